// The process-wide endpoint through which client processes watch and drive the settings: one
// record per client port; every published setting change goes to all clients; clients' value
// records (types 0 to 6) and requests (type 7) run inside transactions.
//
// The manager reaches the clients through an IpcTransport (the shared-memory router, or a fake in
// tests) and the settings through a RequestHandler (the application manager):
//
//   auto* manager = Kdl::Common::ConnectionManager::instance();
//   manager->setRequestHandler(&applications);
//   manager->setTransport(&router);      // the router then calls newPort / receive / portClosed
//
// Messages of one port arrive on one thread, in order; a port's transaction belongs to that
// thread. Without a transport nothing is sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "Runtime/Singleton.h"
#include "Settings/Transaction.h"
#include "ipc/Interface.h"
#include "ipc/SettingInterfaces.h"

namespace Kdl::Common {

using IpcPortId = uint32_t;

// Message types of application messages.
enum IpcMessageType : uint32_t {
  kIpcSet = 0,  // 0 to 4: value records (set, step up, step down, increase, decrease)
  kIpcBeginTransaction = 5,
  kIpcCommitTransaction = 6,
  kIpcRequest = 7,
  // Sent to clients: a change record, a reply after success, a reply after an error.
  kIpcChangeRecord = 0,
  kIpcReplySuccess = 2,
  kIpcReplyError = 3,
};

// A value record from a client: word 1 the interface index, the variant from byte 16.
inline constexpr size_t kValueRecordSize = 40;

// The connection manager's way to its clients.
class IpcTransport {
 public:
  virtual ~IpcTransport() = default;
  // Sends an application message on the port's channel towards its client. A synchronous send
  // returns once the client took the message; it raises when the client is gone.
  virtual void send(IpcPortId port, uint32_t type, const void* payload, size_t length,
                    bool synchronous) = 0;
  // With batching on, asynchronous messages are announced to the client in bursts.
  virtual void setBatching(IpcPortId port, bool on) = 0;
};

// What the router reports: a client announced its port ready, an application message from a
// port, a client that is gone.
class IpcListener {
 public:
  virtual ~IpcListener() = default;
  virtual void newPort(IpcPortId port) = 0;
  virtual void receive(IpcPortId port, uint32_t type, const void* payload, size_t length) = 0;
  virtual void portClosed(IpcPortId port) = 0;
};

// The manager's way to the settings: the application manager, or a pair of containers.
class RequestHandler {
 public:
  virtual ~RequestHandler() = default;
  // The container whose category 3 holds setting interface `index` (null when there is none).
  virtual InterfaceContainer* settingContainer(uint32_t index) = 0;
  // A request (type 7) after its two envelope words; raises on failure.
  virtual void handleRequest(Sys::InputMessage& request, Sys::OutputMessage& reply,
                             uint8_t& status) = 0;
  // A client port is ready (the application manager announces its current application).
  virtual void portAdded() {}
};

// Value records with an index below 29 go to the manager's own container, the others and every
// request to the current application's container (null: the index is not found).
class ContainerRequestHandler : public RequestHandler {
 public:
  ContainerRequestHandler(InterfaceContainer* own, InterfaceContainer* application)
      : own_(own), application_(application) {}
  InterfaceContainer* settingContainer(uint32_t index) override {
    return index < 29 ? own_ : application_;
  }
  void handleRequest(Sys::InputMessage& request, Sys::OutputMessage& reply,
                     uint8_t& status) override;
  void setApplication(InterfaceContainer* application) { application_ = application; }

 private:
  InterfaceContainer* own_;
  InterfaceContainer* application_;
};

class ConnectionManager : public IpcListener, public Sys::Singleton<ConnectionManager> {
  friend class Sys::Singleton<ConnectionManager>;

 public:
  ~ConnectionManager() override;

  // Both may be null; a manager without a transport keeps no clients.
  void setTransport(IpcTransport* transport);
  void setRequestHandler(RequestHandler* handler);
  RequestHandler* requestHandler() const;

  // A client announced its port ready: it gets a record (a second announcement keeps it).
  void newPort(IpcPortId port) override;
  // The client of the port is gone: its open transaction is rolled back, its record dropped.
  void portClosed(IpcPortId port) override;
  // An application message from a port. Unknown ports are ignored.
  void receive(IpcPortId port, uint32_t type, const void* payload, size_t length) override;

  // A copy of the record to every client as a change record (word 0 set to 0, word 2 to the
  // client's current request). A failed send is skipped.
  void broadcast(const SettingDescriptor& record);
  void setBatching(bool on);

  // While blocked, application messages are dropped; while closed, new ports wait.
  void setBlocking(bool on) { blocking_.store(on); }
  bool isBlocking() const { return blocking_.load(); }
  void setAdmission(bool open);
  bool admissionOpen() const;

  size_t portCount() const;
  bool hasOpenTransaction(IpcPortId port) const;

 private:
  ConnectionManager() = default;

  struct PortRecord {
    IpcPortId port;
    std::unique_ptr<Transaction> transaction;  // touched only on the port's own thread
    std::atomic<uint32_t> currentRequest{255};
  };

  std::shared_ptr<PortRecord> find(IpcPortId port) const;
  void applyValueRecord(PortRecord& record, uint32_t type, const void* payload, size_t length);
  void handleRequest(PortRecord& record, const void* payload, size_t length);
  void sendTo(IpcPortId port, uint32_t type, const void* payload, size_t length, bool sync);

  mutable std::recursive_mutex mutex_;
  std::map<IpcPortId, std::shared_ptr<PortRecord>> ports_;
  IpcTransport* transport_ = nullptr;
  RequestHandler* handler_ = nullptr;

  std::atomic<bool> blocking_{false};
  mutable std::mutex admissionMutex_;
  std::condition_variable admissionChanged_;
  bool admission_ = true;
};

// The error record of an exception appended to a reply: the framework's errors their own form,
// a serialization error as a FileError, another std::exception as 0 and its text, anything else
// 0xFFFFFFFF and "Unknown and unexpected error". Call inside a catch block.
void AppendCurrentError(Sys::OutputMessage& reply);

}  // namespace Kdl::Common
