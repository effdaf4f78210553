#include "setups/ChannelStepper.h"

#include <algorithm>
#include <limits>

namespace Kdl::SA {

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// The stored number as a channel: numbers of 2^31 and more stay above every channel.
int32_t AsChannel(uint32_t x) {
  return static_cast<int32_t>(std::min<int64_t>(x, kInt32Max));
}

}  // namespace

uint32_t ChannelStepper::up(uint32_t x) const {
  if (!table_->hasTable()) return x;
  return static_cast<uint32_t>(table_->getChannelTable().getNextChannelUp(AsChannel(x)));
}

uint32_t ChannelStepper::down(uint32_t x) const {
  if (!table_->hasTable()) return x;
  return static_cast<uint32_t>(table_->getChannelTable().getNextChannelDown(AsChannel(x)));
}

uint32_t ChannelStepper::up(uint32_t x, int n) const {
  return n < 0 ? steps(x, -int64_t{n}, false) : steps(x, n, true);
}

uint32_t ChannelStepper::down(uint32_t x, int n) const {
  return n < 0 ? steps(x, -int64_t{n}, true) : steps(x, n, false);
}

uint32_t ChannelStepper::steps(uint32_t x, int64_t n, bool upwards) const {
  // INT_MIN turned round is one more than the largest count; it counts as the largest.
  int64_t left = std::min(n, kInt32Max);
  if (left == 0 || !table_->hasTable()) return x;
  const ChannelTable& table = table_->getChannelTable();
  while (left > 0) {
    // Inside a band every step moves by one channel up to the band's end: take them at once.
    const int32_t band = x <= kInt32Max ? table.findBandOfChannel(static_cast<int32_t>(x)) : -1;
    if (band >= 0) {
      const FrequencyBand& b = table.getBand(static_cast<size_t>(band));
      const int64_t room =
          upwards ? b.getLastChannel() - int64_t{x} : int64_t{x} - b.getFirstChannel();
      if (room > 0) {
        const int64_t stride = std::min(room, left);
        x = static_cast<uint32_t>(upwards ? int64_t{x} + stride : int64_t{x} - stride);
        left -= stride;
        continue;
      }
    }
    const uint32_t next = upwards ? up(x) : down(x);
    if (next == x) break;
    x = next;
    --left;
  }
  return x;
}

}  // namespace Kdl::SA
