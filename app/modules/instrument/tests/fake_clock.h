// A wait clock for tests: time moves only when a wait pumps events, by the time the wait asks
// for (at most `slice` ms at once), and every pump is recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "modules/instrument/interval.h"

namespace vdk::test {

class FakeClock : public WaitClock {
 public:
  int64_t NowMs() const override { return now; }
  void Pump(int32_t maxMs) override {
    pumps.push_back(maxMs);
    if (onPump) onPump();
    now += std::min<int64_t>(maxMs, slice);
  }
  int64_t now = 1000;
  int64_t slice = INT64_MAX;
  std::vector<int32_t> pumps;
  // Runs during a pump, as an event handler would.
  std::function<void()> onPump;
};

}  // namespace vdk::test
