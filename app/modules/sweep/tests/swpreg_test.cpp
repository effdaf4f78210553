// The y-range lists: numbers to the nearest entry's text and texts back, over the shipped English
// texts.
#include "modules/sweep/swpReg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "modules/shell/lang.h"
#include "modules/shell/project.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

struct RangeLists : ::testing::Test {
  test::TableTexts table;
  Lang lang{table, kProgramType, [] { return int16_t{0}; }};
};

TEST_F(RangeLists, NumbersTakeTheNearestEntryAndTheSmallerOnAMidpoint) {
  using Fn = QString (*)(const Lang&, double);
  const auto level = [](const Lang& l, double v) { return SwScaleRangeValueToString(l, 0, v); };
  const struct {
    Fn fn;
    double value;
    const char* text;
  } cases[] = {
      {level, 135, "120 dB"},
      {level, 135.0001, "150 dB"},
      {level, 1000, "150 dB"},
      {level, -3, "1 dB"},
      {SwPhaseRangeValueToString, 680, "360°"},
      {SwPhaseRangeValueToString, 681, "1000°"},
      {SwVswrRangeValueToString, 1.3, "1...1.1"},
      {SwVswrRangeValueToString, 1.31, "1...1.5"},
      {SwReflCoefRhoRangeValueToString, 0.3, "0...0.2 rho"},
      {SwReflCoefMilliRhoRangeValueToString, 5, "0...5 mrho"},
      {SwCableLossRangeValueToString, 100, "100 dB"},
      {SwGroupDelayRangeValueToString, 7.5e-8, "50 ns"},
      {SwGroupDelayRangeValueToString, 7.6e-8, "100 ns"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.fn(lang, c.value), QString::fromUtf8(c.text)) << c.text << " " << c.value;
  EXPECT_EQ(SwScaleRangeValueToString(lang, 1, 5), "Linear");
  EXPECT_EQ(SwScaleRangeValueToString(lang, 7, 5), "100 dB");
}

TEST_F(RangeLists, TextsReadBackOrFallBack) {
  using Fn = void (*)(const Lang&, const QString&, double&);
  const struct {
    Fn fn;
    const char* text;
    double value;
  } cases[] = {
      {SwStringToPhaseRange, "180°", 180},
      {SwStringToPhaseRange, "181°", 360},
      {SwStringToVswrRange, "1...1.5", 1.5},
      {SwStringToVswrRange, "", 21},
      {SwStringToReflCoefRhoRange, "0...0.005 rho", 0.005},
      {SwStringToReflCoefRhoRange, "0...5 mrho", 1},
      {SwStringToReflCoefMilliRhoRange, "0...5 mrho", 5},
      {SwStringToReflCoefMilliRhoRange, "0...0.005 rho", 1000},
      {SwStringToCableLossRange, "50 dB", 50},
      {SwStringToCableLossRange, "150 dB", 100},
      {SwStringToGroupDelayRange, "50 ns", 5e-8},
      {SwStringToGroupDelayRange, "50 NS", 1e-7},
  };
  for (const auto& c : cases) {
    double v = -1;
    c.fn(lang, QString::fromUtf8(c.text), v);
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
  uint8_t type = 9;
  double v = 0;
  SwStringToScaleRange(lang, "Linear", type, v);
  EXPECT_EQ(type, kScaleLinear);
  EXPECT_EQ(v, 100);
  SwStringToScaleRange(lang, "20 dB", type, v);
  EXPECT_EQ(type, kScaleLog);
  EXPECT_EQ(v, 20);
  SwStringToScaleRange(lang, "20 db", type, v);
  EXPECT_EQ(type, kScaleLog);
  EXPECT_EQ(v, 100);
}

TEST(RegisterLife, FreeingLeavesEmptySeriesAndIsHarmlessTwice) {
  test::SweepModel m;
  m.Window(1);
  Register& r = m.Reg(1);
  SwpSwRg& g = r.SwRgTab;
  g.trace1.pointCount = 2;
  g.trace1.samples = m.blocks.Make({1, 2, 3, 4, 5, 6, 7, 8});
  g.trace2.pointCount = 1;
  g.trace2.samples = m.blocks.Make({1, 2, 3, 4});
  g.limitLine2.pointCount = 1;
  g.limitLine2.samples = m.blocks.Make({1, 2, 3, 4});
  EXPECT_TRUE(SwRgIsDualTrace(g));
  for (int pass = 0; pass < 2; ++pass) {
    m.swp.SwRgFree(0);
    for (const SwpYserie* y :
         {&g.trace1, &g.trace2, &g.trace1Second, &g.trace2Second, &g.limitLine1, &g.limitLine2}) {
      EXPECT_EQ(+y->pointCount, 0);
      EXPECT_EQ(+y->seriesOn, 255);
      EXPECT_EQ(+y->samples, 0u);
    }
    EXPECT_FALSE(SwRgIsDualTrace(g));
  }
  EXPECT_TRUE(m.blocks.live.empty());
}

TEST(RegisterLife, AdminDefaults) {
  SwpSwRg g{};
  g.trace1ValueC = 5;
  g.xLast = 9;
  std::strcpy(g.title, "old");
  SwRgInitAdmin(g, 7, 6, 3, QString::fromUtf8("Zoë"));
  EXPECT_EQ(+g.trace1ValueC, 0);
  EXPECT_EQ(+g.xLast, 0);
  EXPECT_EQ(+g.swId, 7);
  EXPECT_EQ(+g.rgId, 6);
  EXPECT_EQ(+g.kindB, 3);
  EXPECT_EQ(+g.title[0], 0);
  EXPECT_STREQ(g.operatorName, "Zo\xEB");
  SwRgInitAdmin(g, 7, 6, 3, QString::fromUtf8("名前"));  // cannot be held: the name stays
  EXPECT_STREQ(g.operatorName, "Zo\xEB");
}

}  // namespace
}  // namespace vdk
