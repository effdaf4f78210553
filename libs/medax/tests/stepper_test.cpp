// Steppers and rounders, with the examples that the setups rely on.

#include "Settings/Stepper.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Runtime/Compare.h"
#include "Settings/Rounder.h"
#include "Settings/Settings.h"

namespace {
namespace stepper_test {

using namespace Kdl::Common;

namespace {

// Results may differ from the decimal examples by a few ulps (0.9 is 0.1 + 8 steps of 0.1).
::testing::AssertionResult Near(double got, double expected) {
  // Plain equality comes first, so two equal values, zeros of either sign among them, pass without
  // the ulp comparison. NaN equals nothing, so the NaN check on the whole-number rounder uses
  // std::isnan instead of this helper.
  if (got == expected || Sys::AlmostEqual<double>(got, expected, 10))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", expected " << expected;
}

// One row of a stepping table. Because n == 0 selects the overload without a count, a row cannot
// ask for up(x, 0).
struct StepCase {
  const char* what;
  double x;
  int n;  // 0: the one-step operation
  bool up;
  double expected;
};

void RunSteps(const DoubleStepper& stepper, std::initializer_list<StepCase> cases) {
  for (const StepCase& c : cases) {
    // A negative n is passed on unchanged, so a row with up = true and n = -2 really calls up(5,
    // -2) and checks that the stepper itself turns round.
    const double got = c.n == 0 ? (c.up ? stepper.up(c.x) : stepper.down(c.x))
                                : (c.up ? stepper.up(c.x, c.n) : stepper.down(c.x, c.n));
    EXPECT_TRUE(Near(got, c.expected)) << c.what;
  }
}

}  // namespace

TEST(Steppers, DecadeFractions) {
  // Nine steps to a decade give the grid 1, 2, ... 9, 10, 20, 30. The step width changes at 10, so
  // up(8,3) visits 9, 10 and 20, while down(10) must use the lower decade's width and give 9.
  const LogDecadeFractionDoubleStepper nine(9);
  RunSteps(nine, {
                     {"up(1)", 1, 0, true, 2},
                     {"up(9)", 9, 0, true, 10},
                     {"up(10)", 10, 0, true, 20},
                     {"up(95)", 95, 0, true, 100},
                     {"down(10)", 10, 0, false, 9},
                     {"down(1)", 1, 0, false, 0.9},
                     {"up(8,3) crosses into the next decade", 8, 3, true, 20},
                     {"up(8,2) lands on the decade's top", 8, 2, true, 10},
                     {"up(3,4)", 3, 4, true, 7},
                     {"down(20,2)", 20, 2, false, 9},
                     {"down(7,3)", 7, 3, false, 4},
                     {"down(3,2) lands on the decade's bottom", 3, 2, false, 1},
                     {"up(-3)", -3, 0, true, -2},
                     {"down(-3)", -3, 0, false, -4},
                     {"up(5,-2) steps down", 5, -2, true, 3},
                     {"up(0.35) between grid points", 0.35, 0, true, 0.4},
                     {"up(0) has no decade", 0, 0, true, 0},
                 });
  // With ninety steps the width is 0.1 between 1 and 10 and 1 between 10 and 100.
  const LogDecadeFractionDoubleStepper ninety(90);
  RunSteps(ninety, {
                       {"up(1)", 1, 0, true, 1.1},
                       {"up(9.95)", 9.95, 0, true, 10},
                       {"down(10)", 10, 0, false, 9.9},
                       {"up(9.9,3): 10, 11, 12", 9.9, 3, true, 12},
                   });
  // Values within the search tolerance of a decade's end step from that end.
  const double below10 = std::bit_cast<double>(std::bit_cast<uint64_t>(10.0) - 50);
  // Adding to the bit pattern of a positive finite double moves it up by that many representable
  // values, so above1 lies 50 ulps above 1, as below10 lies 50 below 10. The steppers must treat
  // them as 1 and 10: up(below10) gives 20, not 10.
  const double above1 = std::bit_cast<double>(std::bit_cast<uint64_t>(1.0) + 50);
  EXPECT_TRUE(Near(nine.up(below10), 20));
  EXPECT_TRUE(Near(nine.down(above1), 0.9));
  // Very many steps end at infinity or zero instead of looping.
  EXPECT_EQ(nine.up(1, std::numeric_limits<int>::max()), INFINITY);
  // A double reaches about 324 decades below 1, so at nine steps each some 2900 steps already
  // arrive at zero. INT_MAX steps taken one by one would be mostly wasted work.
  EXPECT_EQ(nine.down(1, std::numeric_limits<int>::max()), 0.0);
}

TEST(Steppers, OneTwoFive) {
  // The grid is 1, 2, 5, 10, 20, 50 and so on. A value off the grid first goes to its neighbour:
  // down(7,4) visits 5, 2, 1 and 0.5. For negative values up moves towards zero, so -3 goes to -2.
  const LogSemi125DoubleStepper s;
  RunSteps(s, {
                  {"up(3)", 3, 0, true, 5},
                  {"up(5)", 5, 0, true, 10},
                  {"up(2)", 2, 0, true, 5},
                  {"up(7,2)", 7, 2, true, 20},
                  {"up(1,3)", 1, 3, true, 10},
                  {"up(1,5)", 1, 5, true, 50},
                  {"down(3)", 3, 0, false, 2},
                  {"down(1)", 1, 0, false, 0.5},
                  {"down(2)", 2, 0, false, 1},
                  {"down(10)", 10, 0, false, 5},
                  {"down(100,3)", 100, 3, false, 10},
                  {"down(100,2)", 100, 2, false, 20},
                  {"down(7,4)", 7, 4, false, 0.5},
                  {"up(-3)", -3, 0, true, -2},
                  {"down(-3)", -3, 0, false, -5},
                  {"up(20,-1)", 20, -1, true, 10},
              });
}

TEST(Steppers, ZeroZone) {
  const LogDecadeFractionDoubleStepper nine(9);
  // Between -1 and 1 the zone decides: nine alone would take 0.2 to 0.3, here it goes to 1.
  // Outside, a step of the inner stepper that is too short is widened: from 2.5 nine would reach
  // 3, only 0.5 away, so the result is 2.5 + 1 = 3.5.
  const ZeroZoneDoubleStepper crossing(&nine, 1.0, 1.0, true, true);
  RunSteps(crossing, {
                         {"up(0.2) to the zone's edge", 0.2, 0, true, 1},
                         {"down(0.2)", 0.2, 0, false, -1},
                         {"down(1) onto zero", 1.0, 0, false, 0},
                         {"down(0) across the zone", 0, 0, false, -1},
                         {"up(-1) onto zero", -1.0, 0, true, 0},
                         {"up(3) by the inner stepper", 3, 0, true, 4},
                         {"up(2.5) by at least the minimum step", 2.5, 0, true, 3.5},
                         {"up(-2)", -2, 0, true, -1},
                     });
  // With both flags false, a step that would enter or cross the zone returns its input. Steps that
  // remain outside still work: from 2.5 the inner stepper offers 2, which the minimum step turns
  // into 1.5.
  const ZeroZoneDoubleStepper strict(&nine, 1.0, 1.0, false, false);
  RunSteps(strict, {
                       {"up(0.2) stays", 0.2, 0, true, 0.2},
                       {"down(1) stays at the zone's edge", 1.0, 0, false, 1},
                       {"up(-1) stays at the zone's edge", -1.0, 0, true, -1},
                       {"down(2.5)", 2.5, 0, false, 1.5},
                   });
  const LinearDoubleStepper tenth(0.1);
  // The second argument is the minimum step: the inner stepper offers 2.1, and 2.0 + 1.0 gives the
  // expected 3.0, which 0.5 would not.
  const ZeroZoneDoubleStepper minimum(&tenth, 1.0, 0.5, true, true);
  EXPECT_TRUE(Near(minimum.up(2.0), 3.0));  // the inner step is below the minimum step
}

TEST(Steppers, LinearAndLinked) {
  const LinearDoubleStepper step(0.5);
  EXPECT_EQ(step.up(1.0, 3), 2.5);
  EXPECT_EQ(step.down(1.0, -2), 2.0);  // n as it comes
  EXPECT_EQ(step.down(1.0), 0.5);

  DoubleSetting rbw("Rbw", false, false, 1000.0, 0, 1e9, Sys::Unit::Hertz);
  // The stepper is linked to the setting by address and uses the value it has at each call, so the
  // assignments below change the step without a new stepper. rbw must therefore outlive it.
  const LinkedLinearDoubleStepper linked(&rbw, 0.5, 100.0, 2000.0);
  EXPECT_EQ(linked.up(0.0, 2), 1000.0);  // 2 x (1000 x 0.5)
  rbw.value = 10.0;                      // 5 is raised to the lower limit
  EXPECT_EQ(linked.down(0.0), -100.0);
  rbw.value = 1e6;  // lowered to the upper limit
  EXPECT_EQ(linked.up(0.0), 2000.0);
  // Zero for both limits means no limits: the value is still 1e6, and the full step of 5e5 comes
  // through.
  const LinkedLinearDoubleStepper unlimited(&rbw, 0.5, 0, 0);
  EXPECT_EQ(unlimited.up(0.0), 5e5);

  const LinearUnsignedIntegerStepper five(5);
  // Going down stops at zero instead of wrapping: 3 - 5 and 12 - 15 both give 0.
  EXPECT_EQ(five.down(3u), 0u);
  EXPECT_EQ(five.down(12u, 2), 2u);
  EXPECT_EQ(five.down(12u, 3), 0u);
  EXPECT_EQ(five.up(7u, -1), 2u);
  // 4294967294 + 5 is 4294967299, which is 3 modulo 2^32.
  EXPECT_EQ(five.up(4294967294u), 3u);  // wraps
  EXPECT_EQ(five.up(1u, 3), 16u);
}

TEST(Rounders, StepMode) {
  // Halves go away from zero, so -15 becomes -20. roundUp and roundDown work on the magnitude: -11
  // goes up to -20 and -19.99 goes down to -10.
  const SingleRangeDoubleRounder ten(10.0);
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"round(14.9)", ten.round(14.9), 10},
      {"round(15)", ten.round(15), 20},
      {"round(-15)", ten.round(-15), -20},
      {"round(-14.9)", ten.round(-14.9), -10},
      {"roundUp(10.000001)", ten.roundUp(10.000001), 20},
      {"roundUp(10)", ten.roundUp(10), 10},
      {"roundDown(19.99)", ten.roundDown(19.99), 10},
      {"roundDown(-19.99)", ten.roundDown(-19.99), -10},
      {"roundUp(-11)", ten.roundUp(-11), -20},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(c.got, c.expected)) << c.what;

  EXPECT_TRUE(ten.accepts(30));
  EXPECT_TRUE(ten.accepts(-30));
  EXPECT_FALSE(ten.accepts(31));
  // Exact multiples whose remainder comes out just below the step.
  const SingleRangeDoubleRounder tenth(0.1);
  // std::fmod(0.3, 0.1) is about 0.09999999999999998, not 0, so a remainder close to the full step
  // has to count as none. At 3000000.3 the spacing of doubles is already near 5e-10, so the
  // tolerance has to allow for the size of x.
  for (double x : {0.3, 0.6, 0.7, 1.2, 2.3, -0.3, 3000000.3}) EXPECT_TRUE(tenth.accepts(x)) << x;
  // 0.3001 misses a multiple by a thousandth of the step and must still be refused, which bounds
  // the tolerance from above.
  for (double x : {0.35, 0.3001, 0.05}) EXPECT_FALSE(tenth.accepts(x)) << x;
}

TEST(Rounders, ScaledAndInteger) {
  // The argument's type picks the mode: a double is a step, a uint64_t a multiplier. Here 1.23456
  // x 1000 = 1234.56 rounds to 1235 and is divided back to 1.235.
  const SingleRangeDoubleRounder milli(uint64_t{1000});
  EXPECT_TRUE(Near(milli.round(1.23456), 1.235));
  EXPECT_TRUE(Near(milli.roundDown(1.23456), 1.234));
  EXPECT_TRUE(Near(milli.roundUp(-1.23416), -1.235));
  EXPECT_TRUE(milli.accepts(1.235));
  EXPECT_FALSE(milli.accepts(1.2355));
  const SingleRangeDoubleRounder fine(uint64_t{10000000000});  // beyond 32 bits
  EXPECT_TRUE(Near(fine.round(0.123456789012), 0.1234567890));
  EXPECT_TRUE(fine.accepts(0.1234567891));

  SingleRangeDoubleRounder switched(0.5);  // its owner may change the mode later
  // Once scaled is set, the multiplier counts and the step of 0.5 does not: 1.3 x 4 = 5.2 rounds
  // to 5, giving 1.25, where the step would give 1.5.
  switched.scaled = true;
  switched.multiplier = 4;
  EXPECT_TRUE(Near(switched.round(1.3), 1.25));

  // The rounder must not go through a 64-bit integer without a range check, or 1e300 would be
  // lost. 2.0000000000000004 is the next double after 2 and counts as 2, so roundUp does not go on
  // to 3.
  const IntegerDoubleRounder whole;
  struct Case {
    const char* what;
    double got, expected;
  } cases[] = {
      {"round(2.5)", whole.round(2.5), 3},
      {"round(-2.5)", whole.round(-2.5), -3},
      {"round(2.4999999)", whole.round(2.4999999), 2},
      {"round(1e300) beyond 64 bits", whole.round(1e300), 1e300},
      {"roundUp(2.1)", whole.roundUp(2.1), 3},
      {"roundUp(2.0000000000000004)", whole.roundUp(2.0000000000000004), 2},
      {"roundDown(2.9)", whole.roundDown(2.9), 2},
      {"roundDown(-2.9)", whole.roundDown(-2.9), -2},
      {"roundUp(-2.1)", whole.roundUp(-2.1), -3},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(c.got, c.expected)) << c.what;
  EXPECT_TRUE(whole.accepts(3.0000000000000004));
  EXPECT_FALSE(whole.accepts(3.001));
  EXPECT_TRUE(std::isnan(whole.round(NAN)));
}

}  // namespace stepper_test
}  // namespace
