// The timer-driven wait on a fake clock: its steps, and waits started while another runs.
#include "modules/instrument/interval.h"

#include <gtest/gtest.h>

#include "modules/instrument/tests/fake_clock.h"

namespace vdk {
namespace {

// Runs Interval against a fake clock whose time starts at 1000 and whose pumps list records the
// milliseconds requested by each step. IntWait cuts a wait into steps of at most 60000 ms: 150000
// gives 60000, 60000 and 30000, while zero and negative waits take no step. The later tests let
// events cut a step short, wait again inside a handler, and use the timer without a wait.
TEST(IntervalWait, RunsInStepsOfAtMostAMinute) {
  struct Case {
    int32_t ms;
    std::vector<int32_t> steps;
  };
  for (const Case& c : {Case{150000, {60000, 60000, 30000}}, Case{60001, {60000, 1}},
                        Case{60000, {60000}}, Case{1000, {1000}}, Case{0, {}}, Case{-5, {}}}) {
    test::FakeClock clock;
    Interval in(clock);
    in.IntWait(c.ms);
    EXPECT_EQ(clock.pumps, c.steps) << c.ms;
    EXPECT_EQ(clock.now - 1000, std::max(c.ms, 0)) << c.ms;
    EXPECT_TRUE(in.IntIsIdle()) << c.ms;
  }
}

TEST(IntervalWait, EventsRunUntilTheTimeHasPassed) {
  test::FakeClock clock;
  // Each step ends early and the remainder is requested again, so 1000 shrinks by 300 to 100.
  clock.slice = 300;  // events arrive every 300 ms
  Interval in(clock);
  in.IntWait(1000);
  EXPECT_EQ(clock.pumps, (std::vector<int32_t>{1000, 700, 400, 100}));
  EXPECT_EQ(clock.now, 2000);
}

TEST(IntervalWait, ANestedWaitDoesNotEndTheOuterStep) {
  test::FakeClock clock;
  clock.slice = 100;
  Interval in(clock);
  bool nested = false;
  int64_t nestedEnd = 0;
  // The nested wait pumps too, so the flag stops the hook from recursing.
  clock.onPump = [&] {
    if (nested) return;
    nested = true;
    in.IntWait(300);  // a handler that waits while the outer wait runs
    nestedEnd = clock.now;
  };
  in.IntWait(1000);
  EXPECT_EQ(nestedEnd, 1300);
  EXPECT_GE(clock.now, 2000);
}

TEST(IntervalWait, TheTimerStartsOnceAndStopsAtItsTickOrItsTime) {
  test::FakeClock clock;
  Interval in(clock);
  EXPECT_TRUE(in.IntIsIdle());
  in.IntStartTimer(500);
  EXPECT_FALSE(in.IntIsIdle());
  // Had 50 replaced 500, the timer would be idle at the next check, 100 ms on.
  in.IntStartTimer(50);  // already running: unchanged
  clock.now += 100;
  EXPECT_FALSE(in.IntIsIdle());
  clock.now += 400;
  EXPECT_TRUE(in.IntIsIdle());
  in.IntStartTimer(500);
  in.IntTimerTick();
  EXPECT_TRUE(in.IntIsIdle());
}

}  // namespace
}  // namespace vdk
