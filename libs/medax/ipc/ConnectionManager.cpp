/*
 * Keeps one record per client port and runs that port's messages inside transactions on the
 * settings. receive looks up the record and passes value records to applyValueRecord and requests
 * to handleRequest; both open a transaction when the port has none and end it themselves, unless a
 * begin message leaves it open for later messages. mutex_ guards the port map, the transport and
 * the handler; receive does not hold it while a message is carried out. Admission has a mutex of
 * its own, so a port waiting to be let in does not hold mutex_.
 */
#include "ipc/ConnectionManager.h"

#include <cstring>
#include <vector>

#include "Common/Exception.h"
#include "Serialization/Errors.h"
#include "values/ExtensibleEnum.h"

namespace Kdl::Common {

// Rethrows the exception being handled so that the catch clauses sort it by type; outside a catch
// block the bare throw would end the process. The first matching clause wins, so the general
// std::exception stands after the framework's types.
void AppendCurrentError(Sys::OutputMessage& reply) {
  try {
    throw;
  } catch (const Exception& e) {
    e.writeTo(reply);
  } catch (const Sys::Serialization::SerializationError& e) {
    FileError(e.what()).writeTo(reply);
  } catch (const std::exception& e) {
    reply.writeUnsigned(0);
    reply.writeString(e.what());
  } catch (...) {
    reply.writeUnsigned(0xFFFFFFFFu);
    reply.writeString("Unknown and unexpected error");
  }
}

void ContainerRequestHandler::handleRequest(Sys::InputMessage& request, Sys::OutputMessage& reply,
                                            uint8_t& status) {
  if (!application_) throw std::logic_error("No current application");
  application_->call(request, reply, &status);
}

ConnectionManager::~ConnectionManager() {
  std::lock_guard lock(mutex_);
  for (auto& [port, record] : ports_) {
    if (record->transaction) {
      // An exception leaving a destructor ends the process, and one failed rollback must not keep
      // the other ports from theirs.
      try {
        record->transaction->rollback();
      } catch (...) {
      }
    }
  }
  ports_.clear();
}

void ConnectionManager::setTransport(IpcTransport* transport) {
  std::vector<IpcPortId> gone;
  {
    std::lock_guard lock(mutex_);
    // portClosed erases from ports_, which would invalidate the iterator of this loop, so the
    // ports are copied first and closed after it.
    for (const auto& [port, record] : ports_) gone.push_back(port);
  }
  for (IpcPortId port : gone) portClosed(port);
  std::lock_guard lock(mutex_);
  transport_ = transport;
}

void ConnectionManager::setRequestHandler(RequestHandler* handler) {
  std::lock_guard lock(mutex_);
  handler_ = handler;
}

RequestHandler* ConnectionManager::requestHandler() const {
  std::lock_guard lock(mutex_);
  return handler_;
}

void ConnectionManager::setAdmission(bool open) {
  {
    std::lock_guard lock(admissionMutex_);
    // Written under the mutex the waiters use, so a port between its check and its sleep cannot
    // miss the change.
    admission_ = open;
  }
  admissionChanged_.notify_all();
}

bool ConnectionManager::admissionOpen() const {
  std::lock_guard lock(admissionMutex_);
  return admission_;
}

void ConnectionManager::newPort(IpcPortId port) {
  {
    std::unique_lock admission(admissionMutex_);
    // Returns at once when admission is open; otherwise blocks the calling thread until
    // setAdmission(true).
    admissionChanged_.wait(admission, [this] { return admission_; });
  }
  RequestHandler* handler;
  {
    std::lock_guard lock(mutex_);
    if (!transport_) return;
    if (ports_.count(port) == 0) {
      auto record = std::make_shared<PortRecord>();
      record->port = port;
      ports_.emplace(port, std::move(record));
    }
    handler = handler_;
  }
  if (handler) handler->portAdded();
}

void ConnectionManager::portClosed(IpcPortId port) {
  std::shared_ptr<PortRecord> record;
  {
    std::lock_guard lock(mutex_);
    auto found = ports_.find(port);
    if (found == ports_.end()) return;
    // The record leaves the map before the rollback, so a second close of the port finds nothing,
    // and the rollback runs without the lock.
    record = std::move(found->second);
    ports_.erase(found);
  }
  if (record->transaction) {
    try {
      record->transaction->rollback();
    } catch (...) {
    }
    record->transaction.reset();
  }
}

std::shared_ptr<ConnectionManager::PortRecord> ConnectionManager::find(IpcPortId port) const {
  std::lock_guard lock(mutex_);
  auto found = ports_.find(port);
  return found == ports_.end() ? nullptr : found->second;
}

size_t ConnectionManager::portCount() const {
  std::lock_guard lock(mutex_);
  return ports_.size();
}

bool ConnectionManager::hasOpenTransaction(IpcPortId port) const {
  auto record = find(port);
  return record && record->transaction != nullptr;
}

void ConnectionManager::receive(IpcPortId port, uint32_t type, const void* payload, size_t length) {
  if (blocking_.load()) return;
  // Holding a shared_ptr keeps the record alive even when the port is erased from the map
  // meanwhile.
  std::shared_ptr<PortRecord> record = find(port);
  if (!record) return;
  if (type <= kIpcCommitTransaction) {
    try {
      applyValueRecord(*record, type, payload, length);
    } catch (...) {
      // Value records have no reply.
    }
  } else if (type == kIpcRequest) {
    handleRequest(*record, payload, length);
  }
}

// Types 5, 0, 6 in a row share one transaction and commit at the end; a lone type 0 opens and
// commits its own. A begin while one is open changes nothing.
void ConnectionManager::applyValueRecord(PortRecord& record, uint32_t type, const void* payload,
                                         size_t length) {
  bool opened = false;
  if (!record.transaction) {
    record.transaction = std::make_unique<Transaction>();
    opened = true;
  }
  if (type == kIpcBeginTransaction) return;
  if (type == kIpcCommitTransaction) {
    // Moved out first, so the port has no transaction left even when commit raises.
    auto transaction = std::move(record.transaction);
    transaction->commit(0);
    return;
  }
  try {
    // The length is checked before any field is copied; memcpy is used because the payload need
    // not be aligned.
    if (length < kValueRecordSize) throw Sys::InputMessage::OutOfDataError();
    const auto* bytes = static_cast<const unsigned char*>(payload);
    uint32_t index;
    std::memcpy(&index, bytes + 4, sizeof index);
    kMessageInterfaceIndexes.checkRange(index);
    RequestHandler* handler = requestHandler();
    InterfaceContainer* container = handler ? handler->settingContainer(index) : nullptr;
    if (!container) throw SubInterfaceNotFound("No setting container");
    auto* target = dynamic_cast<SettingInterfaceBase*>(&container->findSubInterface(3, index));
    if (!target) throw std::logic_error("Not a setting interface");
    Sys::IPC_VARIANT value;
    std::memcpy(&value, bytes + 16, sizeof value);
    target->applyVariant(type, value);
  } catch (...) {
    // A failed operation takes back what its own transaction holds.
    if (opened) {
      auto transaction = std::move(record.transaction);
      transaction->rollback();
    }
    // In a transaction the client began, the error leaves it open with its earlier changes.
    throw;
  }
  if (opened) {
    auto transaction = std::move(record.transaction);
    transaction->commit(0);
  }
}

void ConnectionManager::handleRequest(PortRecord& record, const void* payload, size_t length) {
  Sys::OutputMessage reply;
  bool opened = false;
  bool failed = false;
  try {
    if (!record.transaction) {
      record.transaction = std::make_unique<Transaction>();
      opened = true;
    }
    Sys::InputMessage request(payload, length);
    const uint32_t a = request.readUnsigned();
    const uint32_t b = request.readUnsigned();
    reply.writeUnsigned(a);
    reply.writeUnsigned(b);
    // broadcast copies this number into change records, so those sent during a commit with d 18
    // carry a; after the reset to 255 below they carry 255.
    record.currentRequest.store(a);
    bool control = false;
    const size_t afterEnvelope = request.position();
    if (request.length() - afterEnvelope >= 8) {
      // A second reader looks ahead without moving request. Words a, b, 0, 17 are a control
      // request; with a, b, 3, 240 the handler still starts reading at 3.
      Sys::InputMessage probe(static_cast<const unsigned char*>(payload) + afterEnvelope,
                              length - afterEnvelope);
      const uint32_t c = probe.readUnsigned();
      const uint32_t d = probe.readUnsigned();
      if (c == 0 && (d == 17 || d == 18 || d == 19)) {
        control = true;
        request.readUnsigned();
        request.readUnsigned();
        reply.writeUnsigned(c);
        reply.writeUnsigned(d);
        if (d == 18) {
          // Read before the transaction is moved, so a missing mode leaves a transaction the
          // client began in place.
          const auto mode = static_cast<int>(request.readUnsigned());
          auto transaction = std::move(record.transaction);
          transaction->commit(mode);
        } else if (d == 19) {
          auto transaction = std::move(record.transaction);
          transaction->rollback();
        }
        opened = false;  // a transaction this request opened stays open
      }
    }
    record.currentRequest.store(255);
    if (!control) {
      RequestHandler* handler = requestHandler();
      if (!handler) throw std::logic_error("No request handler");
      uint8_t status = 0;
      handler->handleRequest(request, reply, status);
      if (opened) {
        auto transaction = std::move(record.transaction);
        transaction->commit(0);
      }
    }
  } catch (...) {
    failed = true;
    record.currentRequest.store(255);
    // Result bytes written before the failure stay in the reply, ahead of the error record.
    AppendCurrentError(reply);
    // The record is already empty when a commit or rollback that raised had taken the transaction
    // out.
    if (opened && record.transaction) {
      auto transaction = std::move(record.transaction);
      try {
        transaction->rollback();
      } catch (...) {
      }
    }
  }
  try {
    sendTo(record.port, failed ? kIpcReplyError : kIpcReplySuccess, reply.bytes().data(),
           reply.bytes().size(), true);
  } catch (...) {
    // The transport reports a client that is gone through portClosed.
  }
}

void ConnectionManager::sendTo(IpcPortId port, uint32_t type, const void* payload, size_t length,
                               bool sync) {
  // Copied out so the lock is not held while a synchronous send waits for the client.
  IpcTransport* transport;
  {
    std::lock_guard lock(mutex_);
    transport = transport_;
  }
  if (transport) transport->send(port, type, payload, length, sync);
}

void ConnectionManager::broadcast(const SettingDescriptor& record) {
  std::lock_guard lock(mutex_);
  if (!transport_) return;
  // IpcRouter::send marks a failed port instead of calling portClosed, which would erase from the
  // map during this loop.
  for (const auto& [port, client] : ports_) {
    SettingDescriptor copy = record;
    copy.setWord(0, 0);
    copy.setWord(8, client->currentRequest.load());
    try {
      transport_->send(port, kIpcChangeRecord, copy.bytes.data(), copy.bytes.size(), false);
    } catch (...) {
      // Runs inside a commit: a client that is gone is reported by the transport instead.
    }
  }
}

void ConnectionManager::setBatching(bool on) {
  std::lock_guard lock(mutex_);
  if (!transport_) return;
  for (const auto& [port, client] : ports_) {
    try {
      transport_->setBatching(port, on);
    } catch (...) {
    }
  }
}

}  // namespace Kdl::Common
