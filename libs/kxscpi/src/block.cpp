/*
 * Writes block length headers and decodes incoming blocks with a state machine. The decoder keeps
 * its state, remaining digit count and totals between calls to feed, so a block may be split at
 * any byte; payload goes straight to the sink without being stored.
 */
#include "block.h"

#include <platform/numtext.h>

#include <algorithm>

namespace kxscpi {

std::optional<std::string> FormatBlockLength(uint64_t length) {
  if (length > kMaxBlockLength) return std::nullopt;
  const std::string digits = platform::numtext::Format(length);
  // 1234 has four digits and gives "#41234"; 0 gives "#10".
  return "#" + platform::numtext::Format(digits.size()) + digits;
}

size_t BlockDecoder::feed(const char* data, size_t n, const Sink& sink) {
  size_t i = 0;
  while (i < n && state_ != State::Done && state_ != State::Error) {
    const char c = data[i];
    switch (state_) {
      case State::Hash:
        state_ = c == '#' ? State::DigitCount : State::Error;
        ++i;
        break;
      case State::DigitCount:
        if (c >= '1' && c <= '9') {
          digitsLeft_ = c - '0';
          state_ = State::Length;
        } else {
          state_ = State::Error;
        }
        ++i;
        break;
      case State::Length:
        if (c < '0' || c > '9') {
          state_ = State::Error;
          ++i;
          break;
        }
        length_ = length_ * 10 + static_cast<uint64_t>(c - '0');
        ++i;
        // An empty block such as "#10" skips Data, so the sink is not called for it.
        if (--digitsLeft_ == 0) state_ = length_ == 0 ? State::End : State::Data;
        break;
      case State::Data: {
        const size_t take = static_cast<size_t>(std::min<uint64_t>(length_ - received_, n - i));
        // On refusal neither i nor received_ advances, so the refused bytes count as not taken.
        if (!sink(data + i, take)) {
          state_ = State::Error;
          break;
        }
        received_ += take;
        i += take;
        if (received_ == length_) state_ = State::End;
        break;
      }
      case State::End:
        state_ = c == '\n' ? State::Done : c == '\r' ? State::EndAfterCr : State::Error;
        ++i;
        break;
      case State::EndAfterCr:
        state_ = c == '\n' ? State::Done : State::Error;
        ++i;
        break;
      case State::Done:
      case State::Error:
        break;
    }
  }
  return i;
}

}  // namespace kxscpi
