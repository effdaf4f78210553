// Absolute, monotonic deadlines for every wait of the link.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace kxscpi {

using Clock = std::chrono::steady_clock;

class Deadline {
 public:
  static Deadline In(std::chrono::milliseconds d) { return Deadline(Clock::now() + d); }
  static Deadline Now() { return Deadline(Clock::now()); }

  // Milliseconds left, rounded up; 0 once passed.
  int remainingMs() const {
    const auto left = at_ - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<int64_t>(ms, INT32_MAX));
  }
  bool passed() const { return Clock::now() >= at_; }

 private:
  explicit Deadline(Clock::time_point at) : at_(at) {}
  Clock::time_point at_;
};

// Reads wait the whole seconds of a millisecond time-out: below one second a read only takes
// what has already arrived.
inline std::chrono::milliseconds ReadWait(int32_t timeoutMs) {
  return std::chrono::seconds(timeoutMs > 0 ? timeoutMs / 1000 : 0);
}

// How long a send may wait for room in the socket before the link counts as stalled.
inline std::chrono::milliseconds SendWait(int32_t timeoutMs) {
  return std::chrono::milliseconds(std::max<int32_t>(timeoutMs, 1000));
}

}  // namespace kxscpi
