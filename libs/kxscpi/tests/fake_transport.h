// A scripted transport for protocol tests: what the peer sends arrives in the given pieces,
// time-outs and closes happen where the script says, and everything sent is recorded.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "transport.h"

namespace kxscpi::testing {

class FakeTransport final : public Transport {
 public:
  struct Event {
    enum class Kind { Data, Timeout, Close, Reset } kind = Kind::Data;
    std::string bytes;
    int delayMs = 0;       // the peer sends this long after the receive starts
    bool waiting = false;  // already in the socket when the next command goes out
  };

  // Script of the peer.
  void reply(std::string bytes, int delayMs = 0) {
    events.push_back({Event::Kind::Data, std::move(bytes), delayMs, false});
  }
  void replyInPieces(const std::string& bytes, size_t piece) {
    for (size_t i = 0; i < bytes.size(); i += piece) reply(bytes.substr(i, piece));
  }
  // Bytes that have arrived before the next command is sent: dropPending takes them.
  void replyWaiting(std::string bytes) {
    events.push_back({Event::Kind::Data, std::move(bytes), 0, true});
  }
  void timeOut() { events.push_back({Event::Kind::Timeout, {}, 0, false}); }
  void closeByPeer() { events.push_back({Event::Kind::Close, {}, 0, false}); }

  // Called with each complete line sent (without its line feed), to script replies to it.
  std::function<void(FakeTransport&, const std::string& line)> onLine;
  // Called before each send with the bytes about to go.
  std::function<void(const char*, size_t)> onSend;

  bool open(const std::string& address, uint16_t port, int32_t timeoutMs) override;
  void close() override { isOpen_ = false; }
  bool isOpen() const override { return isOpen_; }
  bool peerGone() override { return peerGone_; }
  Io send(const char* data, size_t n, std::chrono::milliseconds idle) override;
  Io receive(char* buf, size_t cap, size_t& got, Deadline deadline) override;
  // The script's replies answer commands still to come: only those marked waiting are dropped.
  std::optional<char> dropPending() override;

  std::deque<Event> events;
  std::string sent;        // every byte that went out
  std::vector<int> waits;  // the wait (ms) each receive was given
  int opens = 0;
  bool openSucceeds = true;
  bool peerGone_ = false;
  // Sends fail with sendFailure once `sent` would grow past this many bytes.
  size_t failSendAfter = SIZE_MAX;
  Io sendFailure = Io::Reset;
  int resetNextSends = 0;  // this many next sends fail with Reset

 private:
  bool isOpen_ = false;
  std::string partialLine_;
};

}  // namespace kxscpi::testing
