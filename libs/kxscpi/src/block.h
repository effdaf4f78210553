// IEEE 488.2 definite-length blocks: "#", a digit n (1-9), n length digits, the data, then a
// line feed (or carriage return and line feed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kxscpi {

// The largest length that fits nine digits.
inline constexpr uint64_t kMaxBlockLength = 999'999'999;

// "#" + digit count + digits; nothing for a length above kMaxBlockLength.
std::optional<std::string> FormatBlockLength(uint64_t length);

class BlockDecoder {
 public:
  enum class State { Hash, DigitCount, Length, Data, End, EndAfterCr, Done, Error };

  // Receives data bytes; returns false to stop with an error (a failed local write).
  using Sink = std::function<bool(const char* data, size_t n)>;

  // Feeds received bytes. Returns how many were taken: feeding stops at the end of the block
  // or at the first error, so bytes after the block stay with the caller.
  size_t feed(const char* data, size_t n, const Sink& sink);

  State state() const { return state_; }
  bool done() const { return state_ == State::Done; }
  bool failed() const { return state_ == State::Error; }
  uint64_t length() const { return length_; }
  uint64_t received() const { return received_; }

 private:
  State state_ = State::Hash;
  int digitsLeft_ = 0;
  uint64_t length_ = 0;
  uint64_t received_ = 0;
};

}  // namespace kxscpi
