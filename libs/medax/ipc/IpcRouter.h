// The instrument side of the settings channel and its clients.
//
// The router owns the main channel "MAIN_Instrument". A client announces itself there with a
// connect (control message 0, its name as UTF-16 text) and gets a port: the channels
// "Instrument_<client>" (towards the client) and "<client>_Instrument" (from it). When it then
// reports the port ready (control message 2, its name) the router tells its listener (the
// connection manager), which from then on receives the port's application messages and sends
// through the router (IpcTransport). A client that connects again under its name gets the same
// port, an emptied ring and a synchronous control message 2 carrying "Instrument".
//
// At most six ports; further connects are ignored, as are bad client names. A client whose
// receiving end is gone is reported to the listener as closed (found when a send to it fails or
// while its channel is idle). Destroying the router stops every channel and removes the names of
// all segments it opened.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/ConnectionManager.h"
#include "ipc/ShmChannel.h"

namespace Kdl::Common {

inline constexpr std::u16string_view kRouterName = u"Instrument";
inline constexpr size_t kMaxPorts = 6;

enum IpcControlType : uint32_t {
  kIpcConnect = 0,    // client to router: its name
  kIpcPortReady = 2,  // client to router: its name; router to a reconnected client: its own name
};

class IpcRouter : public IpcTransport {
 public:
  IpcRouter(std::string nameSpace, IpcListener& listener, ChannelOptions options = {});
  ~IpcRouter() override;
  IpcRouter(const IpcRouter&) = delete;
  IpcRouter& operator=(const IpcRouter&) = delete;

  // Raises ChannelError for an unknown port or a client that is gone.
  void send(IpcPortId port, uint32_t type, const void* payload, size_t length,
            bool synchronous) override;
  void setBatching(IpcPortId port, bool on) override;

  // The client names of the ports, by port id.
  std::vector<std::u16string> portNames() const;

 private:
  struct Port {
    std::u16string name;
    std::unique_ptr<ShmChannel> toClient;
    std::unique_ptr<ShmChannel> fromClient;
    std::atomic<bool> announced{false};  // reported ready and not yet reported closed
    std::atomic<bool> failed{false};     // a send found the client gone
  };

  void dispatch(std::optional<IpcPortId> from, const Ring::Message& message);
  void connect(const std::u16string& name);
  void portReady(const std::u16string& name);
  void checkPort(IpcPortId id);
  void closePort(IpcPortId id);
  Port* port(IpcPortId id) const;
  std::optional<IpcPortId> find(std::u16string_view name) const;

  std::string nameSpace_;
  IpcListener& listener_;
  ChannelOptions options_;
  mutable std::mutex mutex_;
  std::array<std::unique_ptr<Port>, kMaxPorts> ports_;
  std::vector<std::u16string> opened_;  // channel names whose segments the router removes
  std::unique_ptr<ShmChannel> main_;
};

// The client end: opens the host's main channel (which must exist), its own port channels, and
// announces itself (connect, then port ready). Messages from the host reach the handler on the
// client's receiver thread, one at a time; a synchronous one (a reply) is released when the
// handler returns.
class IpcClient {
 public:
  using Handler = std::function<void(const Ring::Message&)>;

  // Raises ChannelError for a bad name, a missing host or a channel of another user.
  IpcClient(std::string nameSpace, std::u16string name, Handler handler,
            ChannelOptions options = {});
  ~IpcClient();
  IpcClient(const IpcClient&) = delete;
  IpcClient& operator=(const IpcClient&) = delete;

  void send(uint32_t type, const void* payload, size_t length, bool synchronous = false);
  // Announces the client again under its name (a reconnect).
  void connect();

 private:
  std::string nameSpace_;
  std::u16string name_;
  std::unique_ptr<ShmChannel> main_;
  std::unique_ptr<ShmChannel> fromRouter_;
  std::unique_ptr<ShmChannel> toRouter_;
};

// The UTF-16 text and its 0 unit, as the control messages carry names.
std::vector<unsigned char> WideNamePayload(std::u16string_view name, size_t minimumLength = 0);

}  // namespace Kdl::Common
