/*
 * Carries messages between one router and its named clients over shared-memory channels: a main
 * channel for control messages and a pair of channels per client. A client sends connect and then
 * ready on the main channel; the first makes its port, the second reports newPort to the listener.
 * Application messages from the client's own channel go to the listener's receive. A failed send
 * just marks the port, and checkPort later reports portClosed. mutex_ guards the port table; ports
 * keep their slots until the router is destroyed, so a Port pointer stays valid after the lock is
 * released.
 */
#include "ipc/IpcRouter.h"

#include <cstring>

#include "Runtime/Message.h"

namespace Kdl::Common {

namespace {

// The sender comes first, so the two channels between a client and the router differ in the order
// of the names.
std::u16string ChannelName(std::u16string_view from, std::u16string_view to) {
  std::u16string out(from);
  out += u'_';
  out += to;
  return out;
}

std::u16string MainChannelName() {
  return u"MAIN_" + std::u16string(kRouterName);
}

std::u16string ReadName(const Ring::Message& message) {
  Sys::InputMessage in(message.payload.data(), message.payload.size());
  return in.readWString();
}

}  // namespace

// The zero-filled vector supplies the ending 0 unit: a name of 3 units takes 8 bytes, and a
// minimum of 64 pads it with zeros to 64.
std::vector<unsigned char> WideNamePayload(std::u16string_view name, size_t minimumLength) {
  std::vector<unsigned char> out((name.size() + 1) * 2);
  if (!name.empty()) std::memcpy(out.data(), name.data(), name.size() * 2);
  if (out.size() < minimumLength) out.resize(minimumLength);
  return out;
}

IpcRouter::IpcRouter(std::string nameSpace, IpcListener& listener, ChannelOptions options)
    : nameSpace_(std::move(nameSpace)), listener_(listener), options_(options) {
  options_.create = true;
  opened_.push_back(MainChannelName());
  main_ = std::make_unique<ShmChannel>(
      nameSpace_, MainChannelName(), [this](const Ring::Message& m) { dispatch(std::nullopt, m); },
      options_);
}

IpcRouter::~IpcRouter() {
  main_.reset();
  for (auto& p : ports_) {
    if (!p) continue;
    // Goes before toClient, which the check run by this channel uses.
    p->fromClient.reset();
    p->toClient.reset();
  }
  for (const auto& name : opened_) ShmChannel::Unlink(nameSpace_, name);
}

IpcRouter::Port* IpcRouter::port(IpcPortId id) const {
  std::lock_guard lock(mutex_);
  return id < kMaxPorts ? ports_[id].get() : nullptr;
}

std::optional<IpcPortId> IpcRouter::find(std::u16string_view name) const {
  std::lock_guard lock(mutex_);
  for (IpcPortId id = 0; id < kMaxPorts; ++id) {
    if (ports_[id] && ports_[id]->name == name) return id;
  }
  return std::nullopt;
}

std::vector<std::u16string> IpcRouter::portNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::u16string> out;
  for (const auto& p : ports_) {
    if (p) out.push_back(p->name);
  }
  return out;
}

void IpcRouter::dispatch(std::optional<IpcPortId> from, const Ring::Message& message) {
  if (message.control) {
    switch (message.type) {
      case kIpcConnect:
        connect(ReadName(message));
        return;
      case kIpcPortReady:
        portReady(ReadName(message));
        return;
      case 1:
      case 3:
        return;
      default:
        break;  // other control types are application messages
    }
  }
  // Application messages come through a port; the main channel has no sender to answer.
  if (!from) return;
  listener_.receive(*from, message.type, message.payload.data(), message.payload.size());
}

void IpcRouter::connect(const std::u16string& name) {
  if (!Ring::IsValidClientName(name)) return;
  if (auto existing = find(name)) {
    // The client connects again: the old connection is over.
    Port* p = port(*existing);
    // exchange tells whether this call ended the announced state, so a checkPort at the same time
    // does not report the close again.
    if (p->announced.exchange(false)) listener_.portClosed(*existing);
    p->failed.store(false);
    // Messages left for the old connection must not reach the new one.
    p->toClient->clearRing();
    const auto payload = WideNamePayload(kRouterName, Ring::kPayloadMax);
    try {
      p->toClient->send(kIpcPortReady, true, payload.data(), payload.size(), true);
    } catch (const ChannelError&) {
      // Takes effect once the client's ready message sets announced: the next checkPort then
      // closes the port.
      p->failed.store(true);
    }
    return;
  }
  IpcPortId id = 0;
  {
    std::lock_guard lock(mutex_);
    while (id < kMaxPorts && ports_[id]) ++id;
    if (id == kMaxPorts) return;
  }
  auto p = std::make_unique<Port>();
  p->name = name;
  const std::u16string toName = ChannelName(kRouterName, name);
  const std::u16string fromName = ChannelName(name, kRouterName);
  try {
    p->toClient = std::make_unique<ShmChannel>(nameSpace_, toName, nullptr, options_);
    p->fromClient = std::make_unique<ShmChannel>(
        nameSpace_, fromName, [this, id](const Ring::Message& m) { dispatch(id, m); }, options_,
        [this, id] { checkPort(id); });
  } catch (const ChannelError&) {
    // A segment of another user, or a second receiver: no port for this client.
    return;
  }
  std::lock_guard lock(mutex_);
  opened_.push_back(toName);
  opened_.push_back(fromName);
  // Stored last, once both channels exist; until then checkPort finds no port and returns.
  ports_[id] = std::move(p);
}

void IpcRouter::portReady(const std::u16string& name) {
  auto id = find(name);
  if (!id) return;
  // Set before the listener is told, since closePort reports a close just for an announced port.
  port(*id)->announced.store(true);
  listener_.newPort(*id);
}

void IpcRouter::checkPort(IpcPortId id) {
  Port* p = port(id);
  if (!p || !p->announced.load()) return;
  if (p->failed.load() || !p->toClient->receiverAttached()) closePort(id);
}

// The slot, its name and its channels stay, so the client can connect again under the same id.
void IpcRouter::closePort(IpcPortId id) {
  Port* p = port(id);
  if (p && p->announced.exchange(false)) listener_.portClosed(id);
}

void IpcRouter::send(IpcPortId id, uint32_t type, const void* payload, size_t length,
                     bool synchronous) {
  Port* p = port(id);
  if (!p) throw ChannelError("No such port");
  // A client found gone stays gone until it connects again: each further send would wait out a
  // whole slice before finding that out, and a broadcast of many records would stall the others.
  if (p->failed.load()) throw ChannelError("The client of the port is gone");
  try {
    p->toClient->send(type, false, payload, length, synchronous);
  } catch (const ChannelError&) {
    // Reported to the listener from the port's own thread (this send may run inside its lock).
    p->failed.store(true);
    throw;
  }
}

void IpcRouter::setBatching(IpcPortId id, bool on) {
  // An unknown port is ignored here, whereas send raises.
  if (Port* p = port(id)) p->toClient->setBatching(on);
}

IpcClient::IpcClient(std::string nameSpace, std::u16string name, Handler handler,
                     ChannelOptions options)
    : nameSpace_(std::move(nameSpace)), name_(std::move(name)) {
  // Checked here because the router drops an invalid name without an answer.
  if (!Ring::IsValidClientName(name_)) throw ChannelError("Invalid client name");
  ChannelOptions mainOptions = options;
  mainOptions.create = false;
  main_ = std::make_unique<ShmChannel>(nameSpace_, MainChannelName(), nullptr, mainOptions);
  options.create = true;
  // The receiving channel is made before connect announces the port, since checkPort closes an
  // announced port that has no receiver attached.
  fromRouter_ = std::make_unique<ShmChannel>(nameSpace_, ChannelName(kRouterName, name_),
                                             std::move(handler), options);
  toRouter_ =
      std::make_unique<ShmChannel>(nameSpace_, ChannelName(name_, kRouterName), nullptr, options);
  connect();
}

IpcClient::~IpcClient() {
  // With the receiver gone, checkPort on the router's side reports the port closed.
  fromRouter_.reset();
}

// The connect message must go first: portReady ignores a name that has no port yet. Calling this
// again starts a new connection on the same port and ends the old one.
void IpcClient::connect() {
  const auto payload = WideNamePayload(name_);
  main_->send(kIpcConnect, true, payload.data(), payload.size(), false);
  main_->send(kIpcPortReady, true, payload.data(), payload.size(), false);
}

void IpcClient::send(uint32_t type, const void* payload, size_t length, bool synchronous) {
  toRouter_->send(type, false, payload, length, synchronous);
}

}  // namespace Kdl::Common
