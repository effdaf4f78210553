// The y-range lists (numbers to the nearest entry's text and texts back, over the shipped English
// texts), the register life cycle and the registers' y scales.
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
  // The table has to stay declared before lang: members are initialised in the order of
  // declaration, and lang is constructed from the table.
  test::TableTexts table;
  Lang lang{table, kProgramType, [] { return int16_t{0}; }};
};

TEST_F(RangeLists, NumbersTakeTheNearestEntryAndTheSmallerOnAMidpoint) {
  using Fn = QString (*)(const Lang&, double);
  // The level list takes a scale type as well. Fixing it to 0 gives the function the same
  // signature as the others, so that it fits into the table. 135 lies midway between 120 and 150
  // and gives 120; values outside the list take its first or last entry.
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
  // The value plays no part for type 1: 5 still gives "Linear". Type 7 is not a known one and
  // gives "100 dB", although 5 is far from 100.
  EXPECT_EQ(SwScaleRangeValueToString(lang, 1, 5), "Linear");
  EXPECT_EQ(SwScaleRangeValueToString(lang, 7, 5), "100 dB");
}

// A text has to match an entry exactly, including its case: "50 NS" is not "50 ns" and falls back
// to 100 ns. Entries of a sister list do not count either, so "0...5 mrho" read as rho gives the
// fallback 1.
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
    // No row expects -1, so a function that left its output alone on an unknown text would fail.
    double v = -1;
    c.fn(lang, QString::fromUtf8(c.text), v);
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
  // 9 is neither kScaleLinear nor kScaleLog, which shows that the type is written as well. The
  // value is written too: "Linear" sets it to 100, and the unknown "20 db" replaces the 20 read
  // before it with 100 on a logarithmic scale.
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
  // A point takes four values in a block, so two points need eight. The other two blocks hold one
  // point each.
  g.trace1.samples = m.blocks.Make({1, 2, 3, 4, 5, 6, 7, 8});
  g.trace2.pointCount = 1;
  g.trace2.samples = m.blocks.Make({1, 2, 3, 4});
  g.limitLine2.pointCount = 1;
  g.limitLine2.samples = m.blocks.Make({1, 2, 3, 4});
  EXPECT_TRUE(SwRgIsDualTrace(g));
  // The second pass meets series whose handles are already 0. It must neither release a block
  // again nor change the emptied state.
  for (int pass = 0; pass < 2; ++pass) {
    m.swp.SwRgFree(0);
    for (const SwpYserie* y :
         {&g.trace1, &g.trace2, &g.trace1Second, &g.trace2Second, &g.limitLine1, &g.limitLine2}) {
      EXPECT_EQ(+y->pointCount, 0);
      // An emptied series is marked with 255 here, not with 0, so code that tests seriesOn for
      // being non-zero would take it for switched on.
      EXPECT_EQ(+y->seriesOn, 255);
      EXPECT_EQ(+y->samples, 0u);
    }
    EXPECT_FALSE(SwRgIsDualTrace(g));
  }
  // The fake block store holds nothing any more, so the three blocks made above were released and
  // not merely forgotten by clearing their handles.
  EXPECT_TRUE(m.blocks.live.empty());
}

TEST(RegisterLife, AdminDefaults) {
  SwpSwRg g{};
  // Old contents are put in first, so that the zeros checked below must come from SwRgInitAdmin
  // and not from the empty record.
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
  // The name is kept as 8-bit text: the letter ë is the one byte EB, where UTF-8 would need two.
  // Characters without such a byte cannot be stored, which the next call relies on.
  EXPECT_STREQ(g.operatorName, "Zo\xEB");
  SwRgInitAdmin(g, 7, 6, 3, QString::fromUtf8("名前"));  // cannot be held: the name stays
  EXPECT_STREQ(g.operatorName, "Zo\xEB");
}

// A window with two sweeps; the first sweep's register (id 0) is the one set up.
struct YScales : ::testing::Test {
  // Instrument mode, TV measurement kind, measurement format.
  void Holds(uint8_t mode, uint8_t tvKind = 0, uint8_t format = 0) {
    r.RgAdminSettings.instrumentMode = mode;
    r.RgDvbSettings.tvMeasKind = tvKind;
    r.RgMeasurementSettings.measFormat = format;
    // The mode is held twice, in the settings and in the trace, and both are kept in step here.
    // Trace 2 is not touched, so a test that needs it sets its application itself.
    g.trace1.application = mode;
  }
  void Set() { SwRgSetYScales(m.swp, services, 0); }
  test::TableTexts table;
  Lang lang{table, kProgramType, [] { return int16_t{0}; }};
  test::SweepModel m;
  // The window must exist before r and g are bound to its first register, so the order of these
  // three members matters.
  int16_t id = m.Window(2);
  Register& r = m.Reg(1);
  SwpSwRg& g = r.SwRgTab;
  // The y conversion hands values back unchanged, so expected levels can be read straight from the
  // settings. The other function turns seconds into metres with 3e8 for unit 27 and leaves them as
  // they are for other units.
  YScaleServices services{
      lang, [](double v, int16_t, int16_t, double, int16_t, int16_t) { return v; },
      [](double seconds, int16_t unit) { return seconds * (unit == 27 ? 3e8 : 1); }};
};

TEST_F(YScales, ChannelAnalysisHasItsFixedShape) {
  Holds(7, 6);
  SwpSuChannelAnalysisTraceSettings& c = r.RgChannelAnalysisTraceSettings;
  // A range of 50 is laid symmetrically around zero: the reference becomes 25 and the scale runs
  // from -25 to 25. In the same way, a phase range of 360 gives -180 to 180.
  c.trace1Range = 50;
  c.trace1Detector = 0;  // no second amplitude curve
  c.trace2Detector = 2;
  c.trace2Mode = 3;
  // The x axis is the occupied bandwidth around the centre: 500 MHz plus and minus 4 MHz gives 496
  // to 504 MHz, in steps of 1/1200 of the 8 MHz.
  r.RgDvbSettings.rfFrequency = 500e6;
  r.RgDvbSettings.occupiedBandwidth = 8e6;
  r.RgAmplitudeSettings.referenceLevel = -20;  // not for a channel analysis
  const struct {
    uint8_t format;
    double range, y2Max;
    uint8_t unit;
  } cases[] = {{1, 100e-9, 50, 7}, {0, 360, 180, 11}};  // group delay in ns, phase
  for (const auto& k : cases) {
    c.display = k.format;
    c.trace2Range = k.range;
    Set();
    EXPECT_EQ(+g.trace1.levelReference, 25);
    EXPECT_EQ(+g.trace1.levelRange, 50);
    EXPECT_EQ(+g.trace1.levelAux, 1.0);
    EXPECT_EQ(+g.trace1.displayUnit, 25);
    EXPECT_EQ(+g.trace1.xUnit, 10);
    EXPECT_EQ(+g.trace1.pointCount, 631);
    EXPECT_EQ(+g.trace1Second.pointCount, 0);
    EXPECT_EQ(+g.trace1Second.seriesOn, 0);
    EXPECT_EQ(+g.trace2Second.pointCount, 631);
    EXPECT_EQ(+g.trace2Second.pointsB, 631);
    EXPECT_EQ(+g.trace2.valueUnit, k.unit);
    EXPECT_EQ(+g.trace2.traceMode, 3);
    EXPECT_EQ(+g.trace1ValueC, 25);
    EXPECT_EQ(+g.trace1ValueB, -25);
    // The group delay range is given in seconds but the scale is in nanoseconds: 100e-9 becomes
    // 100 ns, half of it on either side of zero.
    EXPECT_DOUBLE_EQ(+g.trace2ValueC, k.y2Max);
    EXPECT_DOUBLE_EQ(+g.trace2ValueB, -k.y2Max);
    EXPECT_EQ(+g.xFirst, 496e6);
    EXPECT_EQ(+g.xLast, 504e6);
    EXPECT_EQ(+g.xStep, 8e6 / 1200);
  }
}

TEST_F(YScales, LevelTracesAndTheZeroSpanTimeAxis) {
  Holds(1);
  g.trace1.xUnit = 7;
  g.trace1.countB = 12;  // the display word of trace 1a
  r.RgAmplitudeSettings.referenceLevel = -10;
  r.RgAmplitudeSettings.amplitudeUnit = 22;
  g.trace1.valueUnit = 22;
  // The position is the reference's place on the scale, with 1 at the top. The maximum is
  // reference + (1 - position) * range = -10 + 0 * 100 = -10, and the minimum lies 100 below it at
  // -110.
  r.RgAmplitudeSettings.referencePosition = 1;
  r.RgAmplitudeSettings.scaleRange = 100;
  r.RgBandwidthSettings.rbw = 3e4;
  r.RgTraceSettings.traceMathMode = 2;
  r.RgSweepSettings.triggerDelay = 0.002;
  r.RgSweepSettings.sweepTime = 0.1;
  g.trace2ValueC = 7;  // trace 2 is empty: its range stays
  const struct {
    uint8_t timeAxis;
    double start;
  } cases[] = {{1, 0.002}, {2, 0.002}, {0, 0}, {3, 0}};
  // Trigger sources 1 and 2 start the time axis at the trigger delay, 0 and 3 at zero. The length
  // stays the sweep time of 0.1 s in each case, so the step does not change.
  for (const auto& c : cases) {
    r.RgSweepSettings.triggerSource = c.timeAxis;
    Set();
    EXPECT_DOUBLE_EQ(+g.xFirst, c.start);
    EXPECT_DOUBLE_EQ(+g.xLast, c.start + 0.1);
    EXPECT_DOUBLE_EQ(+g.xStep, 0.1 / 1200);
  }
  EXPECT_EQ(+g.trace1ValueC, -10);
  EXPECT_EQ(+g.trace1ValueB, -110);
  EXPECT_EQ(+g.trace1ValueA, 0.1);
  EXPECT_EQ(+g.trace2ValueC, 7);
  // Some settings are stored in the limit line records under unrelated names: the bandwidth in
  // limitLine1.valueB, trace 1's display word in limitLine2.countB. Code that clears these records
  // loses them.
  EXPECT_EQ(+g.limitLine1.valueB, 3e4);
  EXPECT_EQ(+g.limitLine1.traceMath, 2);
  EXPECT_EQ(+g.limitLine2.countB, 12);
  EXPECT_EQ(+g.limitLine2.application, 1);
}

TEST_F(YScales, DistancesInMetresOrFeet) {
  Holds(4);
  g.trace1.xUnit = 27;
  r.RgMeasurementSettings.cableLength = 30.48;
  r.RgMarkerSettings.zoomCenter = 10;
  r.RgMarkerSettings.zoomSpan = 4;
  r.RgMeasurementSettings.value24 = 1;
  r.RgMeasurementSettings.value25 = 2;
  const struct {
    uint8_t mode, lengthUnit, zoom;
    double start, stop;
  } cases[] = {{4, 27, 0, 0, 30.48}, {4, 30, 0, 0, 100},
               {4, 27, 1, 8, 12},    {4, 30, 1, 8 / 0.3048, 12 / 0.3048},
               {10, 27, 1, 1, 2},    {10, 30, 0, 1 / 0.3048, 2 / 0.3048}};
  // Lengths are set in metres and divided by 0.3048 for unit 30, so 30.48 becomes 100. The zoom of
  // 4 around 10 shows 8 to 12. Mode 10 runs from value24 to value25 instead, and keeps 1 to 2 even
  // with the zoom on.
  for (const auto& c : cases) {
    Holds(c.mode);
    r.RgAdminSettings.lengthUnit = c.lengthUnit;
    r.RgMarkerSettings.zoomOn = c.zoom;
    Set();
    EXPECT_DOUBLE_EQ(+g.xFirst, c.start) << +c.mode << " " << +c.lengthUnit << " " << +c.zoom;
    EXPECT_DOUBLE_EQ(+g.xLast, c.stop) << +c.mode << " " << +c.lengthUnit << " " << +c.zoom;
  }
}

TEST_F(YScales, NetworkAnalyzerSecondTraceTakesItsSecondCurvesScale) {
  Holds(2, 0, 1);  // trace 1 phase
  r.RgAmplitudeSettings.phaseReferenceLevel = 0;
  r.RgAmplitudeSettings.phaseReferencePosition = 0.5;
  r.RgAmplitudeSettings.phaseScaleRange = 360;
  g.trace2.seriesOn = 1;
  g.trace2.application = 2;
  g.trace2.format = 2;
  g.trace2.phaseReference = 99;  // with trace 1 in phase, trace 2 shows phase too
  g.trace2.phaseRange = 360;
  // Copying first keeps the two curves alike except for the three phase values set next. The scale
  // then comes from the copy: 10 + (1 - 1) * 90 = 10 at the top and 10 - 90 = -80 at the bottom.
  g.trace2Second = g.trace2;
  g.trace2Second.phaseReference = 10;
  g.trace2Second.phaseAux = 1;
  g.trace2Second.phaseRange = 90;
  Set();
  EXPECT_EQ(+g.trace1ValueC, 180);
  EXPECT_EQ(+g.trace1ValueB, -180);
  EXPECT_EQ(+g.trace2ValueC, 10);
  EXPECT_EQ(+g.trace2ValueB, -80);
  EXPECT_EQ(+g.trace2.phaseReference, 99);  // put back
}

TEST_F(YScales, OtherRegistersOnlyGetTheirDate) {
  Holds(5);  // a power meter
  g.trace1ValueC = 3;
  r.RgAmplitudeSettings.scaleRange = 100;
  SwpSuAdminSettings& a = r.RgAdminSettings;
  const struct {
    int16_t year, month, day;
    // The date is a serial day number with the time as its fraction, so 10 o'clock adds 10/24. A
    // day or month that does not exist gives 0 and is not carried over into the next month or
    // year.
    double date;
  } cases[] = {{2009, 2, 28, 39872 + 10 / 24.0}, {2009, 2, 30, 0}, {2009, 13, 1, 0}};
  for (const auto& c : cases) {
    a.year = c.year;
    a.month = c.month;
    a.day = c.day;
    a.hour = 10;
    Set();
    EXPECT_DOUBLE_EQ(+g.valueA, c.date) << c.year << "/" << c.month << "/" << c.day;
  }
  // The scale range of 100 set above is not taken over: this mode's y scale stays as it was.
  EXPECT_EQ(+g.trace1ValueC, 3);
  EXPECT_EQ(+g.trace1.levelRange, 0);
}

TEST_F(YScales, SweepsOfAWindowShareTheFirstSweepsMarkers) {
  Register& second = m.Reg(2);
  r.RgMarkerSettings.marker1.on = 1;
  r.RgMarkerSettings.marker1.frequencyPosition = 5e6;
  r.RgMarkerSettings.marker1.countOn = 1;
  r.RgMarkerSettings.zoomOn = 1;
  // The first register's marker 1 has countOn set and this one has not, so copying the marker as a
  // whole would show up here. Position, on state and zoom are shared, countOn is kept per
  // register.
  second.RgMarkerSettings.marker1.countOn = 0;
  second.RgMarkerSettings.marker4.countOn = 1;
  SwRgShareMarkers(m.swp, 1);
  EXPECT_EQ(+second.RgMarkerSettings.marker1.on, 1);
  EXPECT_EQ(+second.RgMarkerSettings.marker1.frequencyPosition, 5e6);
  EXPECT_EQ(+second.RgMarkerSettings.zoomOn, 1);
  EXPECT_EQ(+second.RgMarkerSettings.marker1.countOn, 0);  // its own
  EXPECT_EQ(+second.RgMarkerSettings.marker4.countOn, 1);
  EXPECT_EQ(+r.RgMarkerSettings.marker1.countOn, 1);
}

}  // namespace
}  // namespace vdk
