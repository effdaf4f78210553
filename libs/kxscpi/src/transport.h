// The byte layer under the command link: one TCP connection with deadlines.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "deadline.h"

namespace kxscpi {

enum class Io {
  Ok,
  TimedOut,
  Closed,  // the peer closed the connection in order
  Reset,   // the peer reset the connection (or it is gone)
  Failed,  // any other error, or not open
};

class Transport {
 public:
  virtual ~Transport() = default;

  // Opens a connection to a dotted IPv4 address (no name resolution). The attempt runs in ten
  // slices of a tenth of the time-out and ends early when it succeeds or is refused.
  [[nodiscard]] virtual bool open(const std::string& address, uint16_t port, int32_t timeoutMs) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // True when the peer has closed or reset the connection; never waits.
  virtual bool peerGone() = 0;

  // Sends every byte; each wait for room in the socket may last up to `idle`.
  [[nodiscard]] virtual Io send(const char* data, size_t n, std::chrono::milliseconds idle) = 0;

  // Waits until bytes arrive or the deadline passes, then takes up to `cap` of them
  // (`got` > 0 when the result is Ok). A passed deadline still takes bytes already waiting.
  [[nodiscard]] virtual Io receive(char* buf, size_t cap, size_t& got, Deadline deadline) = 0;

  // Drops the bytes that have arrived and not been taken; never waits. Gives the last byte
  // dropped, or nothing when none was waiting.
  virtual std::optional<char> dropPending() {
    char buf[1024];
    size_t got = 0;
    std::optional<char> last;
    while (receive(buf, sizeof buf, got, Deadline::Now()) == Io::Ok && got > 0) last = buf[got - 1];
    return last;
  }
};

}  // namespace kxscpi
