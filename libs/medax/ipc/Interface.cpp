/*
 * Stores sub-interfaces in a map of categories, each a map by index, and routes calls to them by
 * that pair. An entry may itself be a container, so a call can descend through nested pairs, with
 * every level reading and echoing its own before it passes the rest on. Lookups hand out plain
 * pointers or references; the container stays the owner until an entry is released or removed.
 */
#include "ipc/Interface.h"

#include <cstdio>

#include "values/ExtensibleEnum.h"

namespace Kdl::Common {

namespace {

// snprintf cuts a longer text to the buffer and still ends it with 0. The casts match %d, so index
// 0xFFFFFFFF prints as -1.
std::string NotFoundText(const char* what, uint32_t category, uint32_t index) {
  char text[96];
  std::snprintf(text, sizeof text, "No such %s (categoryId=%d, index=%d)", what,
                static_cast<int>(category), static_cast<int>(index));
  return text;
}

}  // namespace

void InterfaceContainer::addSubInterface(uint32_t category, uint32_t index,
                                         std::unique_ptr<Interface> interface) {
  // Checked before operator[], which would otherwise leave an empty entry for a refused category.
  kSubInterfaceCategories.checkRange(category);
  auto& entries = subInterfaces_[category];
  // emplace would keep the old entry and report nothing, so a duplicate is looked for first.
  if (entries.count(index) != 0) throw SubInterfaceIndexAlreadyUsed();
  entries.emplace(index, std::move(interface));
}

Interface* InterfaceContainer::trySubInterface(uint32_t category, uint32_t index) const {
  const auto c = subInterfaces_.find(category);
  if (c == subInterfaces_.end()) return nullptr;
  const auto i = c->second.find(index);
  return i == c->second.end() ? nullptr : i->second.get();
}

Interface& InterfaceContainer::findSubInterface(uint32_t category, uint32_t index) const {
  const auto c = subInterfaces_.find(category);
  if (c == subInterfaces_.end())
    throw SubInterfaceNotFound(NotFoundText("category", category, index));
  const auto i = c->second.find(index);
  if (i == c->second.end()) throw SubInterfaceNotFound(NotFoundText("index", category, index));
  return *i->second;
}

std::unique_ptr<Interface> InterfaceContainer::releaseSubInterface(uint32_t category,
                                                                   uint32_t index) {
  const auto c = subInterfaces_.find(category);
  if (c == subInterfaces_.end()) return nullptr;
  const auto i = c->second.find(index);
  if (i == c->second.end()) return nullptr;
  // Ownership is taken before erase, which would destroy the interface.
  std::unique_ptr<Interface> taken = std::move(i->second);
  c->second.erase(i);
  if (c->second.empty()) subInterfaces_.erase(c);
  return taken;
}

void InterfaceContainer::removeSubInterface(uint32_t category, uint32_t index) {
  // Called for its exception: releaseSubInterface alone would pass over a missing entry in
  // silence.
  findSubInterface(category, index);
  releaseSubInterface(category, index);
}

void InterfaceContainer::publish() {
  for (auto& [category, entries] : subInterfaces_)
    for (auto& [index, interface] : entries) interface->publish();
}

void InterfaceContainer::call(Sys::InputMessage& request, Sys::OutputMessage& reply,
                              uint8_t* status) {
  uint32_t category = request.readUnsigned();
  // Checked before anything is echoed, so a bad category leaves the reply as it was.
  kSubInterfaceCategories.checkRange(category);
  const uint32_t index = request.readUnsigned();
  reply.writeUnsigned(category);
  reply.writeUnsigned(index);
  findSubInterface(category, index).call(request, reply, status);
}

void InterfaceContainer::forEach(
    const std::function<void(uint32_t, uint32_t, Interface&)>& visit) const {
  for (const auto& [category, entries] : subInterfaces_)
    for (const auto& [index, interface] : entries) visit(category, index, *interface);
}

size_t InterfaceContainer::size(uint32_t category) const {
  const auto c = subInterfaces_.find(category);
  return c == subInterfaces_.end() ? 0 : c->second.size();
}

}  // namespace Kdl::Common
