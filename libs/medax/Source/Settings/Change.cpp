/*
 * Undoes recorded setting changes, newest first within each setting, and keeps a process-wide
 * count of live records that the base constructor and destructor adjust.
 */
#include "Settings/Change.h"

#include <atomic>

namespace Kdl::Common {
namespace {

std::atomic<size_t> liveChanges{0};

}  // namespace

Change::Change() {
  liveChanges.fetch_add(1, std::memory_order_relaxed);
}

Change::~Change() {
  liveChanges.fetch_sub(1, std::memory_order_relaxed);
}

size_t Change::LiveCount() {
  return liveChanges.load(std::memory_order_relaxed);
}

// Pops from the back so that records die newest first; the vector's own destructor promises no
// order.
ChangeList::~ChangeList() {
  while (!changes_.empty()) changes_.pop_back();
}

void ChangeList::apply() {
  while (!changes_.empty()) {
    // The record leaves the list before it runs, so if it throws, it is gone and the older ones
    // remain.
    std::unique_ptr<Change> last = std::move(changes_.back());
    changes_.pop_back();
    last->apply();
  }
}

void ChangeSet::add(Setting* setting, std::unique_ptr<Change> change) {
  ChangeList& list = lists_[setting];
  if (change) list.add(std::move(change));
}

void ChangeSet::apply() {
  for (auto& [setting, list] : lists_) list.apply();
  lists_.clear();
}

std::vector<Setting*> ChangeSet::settings() const {
  std::vector<Setting*> out;
  out.reserve(lists_.size());
  for (const auto& entry : lists_) out.push_back(entry.first);
  return out;
}

size_t ChangeSet::recordCount() const {
  size_t n = 0;
  for (const auto& entry : lists_) n += entry.second.size();
  return n;
}

}  // namespace Kdl::Common
