// What a register holds: the tests by mode and settings, partners of a dual-trace dataset, the
// trace tests and y-axis quantities, and the small conversions.
#include "modules/sweep/rgTests.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <cstring>

#include "sweep_fakes.h"

namespace vdk {
namespace {

using test::SweepModel;

// A network-analyzer register of one dataset: identification, measurement mode and format.
void Dataset(Register& r, const char* name, uint8_t measFormat, uint8_t measMode = 1) {
  r.RgAdminSettings.instrumentMode = 2;
  std::strncpy(r.RgAdminSettings.headerText1, name, sizeof r.RgAdminSettings.headerText1);
  r.RgAdminSettings.year = 2024;
  r.RgMeasurementSettings.measMode = measMode;
  r.RgMeasurementSettings.measFormat = measFormat;
  r.RgFrequencySettings.startFreq = 1e6;
  r.RgFrequencySettings.stopFreq = 1e9;
}

TEST(RegisterTests, ModesAndMeasurementSettings) {
  SweepModel m;
  m.Window(1);
  Register& r = m.Reg(1);
  struct Case {
    uint8_t mode, measMode, tvKind;
    bool (*test)(const Swp&, int16_t);
    bool want;
  } cases[] = {
      {7, 0, 0, SwIsDvbMeasList, true},
      {7, 0, 1, SwIsDvbConstellation, true},
      {7, 0, 4, SwIsDvbEchoPattern, true},
      {7, 0, 4, SwIsDvbEchoPatternGraph, true},
      {7, 0, 5, SwIsDvbMerK, true},
      {7, 0, 6, SwIsDvbAmplPhaseGd, true},
      {1, 0, 5, SwIsDvbMerK, false},
      {8, 0, 0, SwIsWcdma, true},
      {8, 1, 0, SwIsWcdma, false},
      {9, 2, 0, SwIsCdma2000ChannelTable, true},
      {9, 3, 0, SwIsCdma2000ResultSummary, true},
      {1, 5, 0, SwIsDvbSpectrum, true},
      {1, 6, 0, SwIsAclr, true},
      {1, 7, 0, SwIsSem, true},
      {1, 9, 0, SwIsAmModulationDepth, true},
      {1, 11, 0, SwIsTvEmissionMask, true},
      {1, 11, 0, SwIsSemOrTvEmissionMask, true},
      {1, 7, 0, SwIsEmissionMask, false},
      {1, 5, 0, SwIsEmissionMask, true},
      {7, 7, 0, SwIsSem, false},
      {5, 0, 0, SwHasYScale, false},
      {8, 0, 0, SwHasYScale, false},
      {7, 0, 0, SwHasYScale, false},
      {7, 0, 5, SwHasYScale, true},
      {4, 0, 0, SwHasYScale, true},
      {1, 6, 0, SwHasTraceDiagram, true},
      {7, 0, 6, SwIsMarkerSupported, true},
      {7, 0, 0, SwIsMarkerSupported, false},
      {5, 0, 0, SwIsMarkerSupported, false},
      {10, 0, 0, SwIsMarkerSupported, true},
      {7, 0, 1, SwIsDeltaMarkerSupported, false},
      {7, 0, 5, SwIsDeltaMarkerSupported, true},
  };
  for (const Case& c : cases) {
    r.RgAdminSettings.instrumentMode = c.mode;
    r.RgMeasurementSettings.measMode = c.measMode;
    r.RgDvbSettings.tvMeasKind = c.tvKind;
    EXPECT_EQ(c.test(m.swp, 0), c.want) << int(c.mode) << '/' << int(c.measMode) << '/'
                                        << int(c.tvKind) << " case " << (&c - cases);
  }
  // ACLR with the result display has no trace diagram and no delta markers.
  r.RgAdminSettings.instrumentMode = 1;
  r.RgMeasurementSettings.measMode = 6;
  r.RgAcpAclrSettings.displayMode = 1;
  EXPECT_TRUE(SwIsAclrResultDisplay(m.swp, 0));
  EXPECT_FALSE(SwHasTraceDiagram(m.swp, 0));
  EXPECT_FALSE(SwIsDeltaMarkerSupported(m.swp, 0));
  EXPECT_TRUE(SwIsMarkerSupported(m.swp, 0));
  // The echo pattern as a peak list is no graph.
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 4;
  r.RgDvbSettings.echoDisplay = 1;
  EXPECT_FALSE(SwIsDvbEchoPatternGraph(m.swp, 0));
  // Zero span compares exactly; directional sensors are kinds 3 and 4.
  r.RgFrequencySettings.startFreq = r.RgFrequencySettings.stopFreq = 1e9;
  EXPECT_TRUE(SwIsZeroSpan(m.swp, 0));
  r.RgFrequencySettings.stopFreq = 1e9 + 1;
  EXPECT_FALSE(SwIsZeroSpan(m.swp, 0));
  r.RgPowerMeterSettings.sensorKind = 4;
  EXPECT_TRUE(SwIsDirectionalPowerSensor(m.swp, 0));
  // No register: every test answers false.
  for (int16_t rg : {int16_t{-1}, int16_t{5}, int16_t{404}}) {
    EXPECT_FALSE(SwIsZeroSpan(m.swp, rg));
    EXPECT_FALSE(SwHasTraceDiagram(m.swp, rg));
    EXPECT_FALSE(SwIsPhase(m.swp, rg, 0));
    EXPECT_EQ(SwGetPartnerRgId(m.swp, rg), -1);
    EXPECT_EQ(SwGetRange(m.swp, rg, 0), 0);
  }
}

TEST(RegisterTests, PartnersOfADualTraceDataset) {
  SweepModel m;
  const int16_t id = m.Window(3);
  Dataset(m.Reg(1), "set A", 1);  // phase
  Dataset(m.Reg(2), "set A", 0);  // magnitude
  Dataset(m.Reg(3), "set B", 0);  // same settings, another file
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 0), 1);
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 1), 0);
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 2), -1);
  EXPECT_EQ(SwGetSameDatasetRgId(m.swp, 0), 1);
  EXPECT_EQ(SwGetSameDatasetRgId(m.swp, 2), -1);

  // Texts compare up to their first NUL.
  std::strcpy(m.Reg(3).RgAdminSettings.headerText1, "set A");
  m.Reg(3).RgAdminSettings.headerText1[10] = 'x';
  EXPECT_EQ(SwGetSameDatasetRgId(m.swp, 0), 2);  // the last in chain order
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 0), 2);

  // Not partners: another plot, another byte after the format, a measurement mode not 1 or 2,
  // two magnitudes.
  m.swp.plot(3)->plotByteB = 2;
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 0), 1);
  m.Reg(2).RgMeasurementSettings.bridgeMode = 3;
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 0), -1);
  m.Reg(2).RgMeasurementSettings.bridgeMode = 0;
  m.Reg(2).RgMeasurementSettings.measMode = 3;
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 0), -1);
  m.Reg(2).RgMeasurementSettings.measMode = 2;
  m.Reg(1).RgMeasurementSettings.measFormat = 0;
  EXPECT_EQ(SwGetPartnerRgId(m.swp, 0), -1);

  // A Smith chart in one makes both Smith charts; neither counts as electrical length.
  m.Reg(1).RgMeasurementSettings.measFormat = 1;
  m.Reg(2).RgMeasurementSettings.measFormat = 5;
  EXPECT_TRUE(SwIsSmithChart(m.swp, 0));
  EXPECT_TRUE(SwIsSmithChart(m.swp, 1));
  EXPECT_FALSE(SwIsSmithChart(m.swp, 2));
  EXPECT_TRUE(SwWindowHasSmithChart(m.swp, 1));
  m.Reg(1).RgMeasurementSettings.electricalCableLengthOn = 1;
  EXPECT_FALSE(SwIsElectricalLength(m.swp, 0));
  EXPECT_FALSE(SwHasYScale(m.swp, 0));
  m.Reg(2).RgMeasurementSettings.measFormat = 8;
  EXPECT_TRUE(SwIsVectorVoltmeter(m.swp, 0));
  // The trace-shown flag, but not for a phase or group-delay trace of a vector voltmeter.
  m.Reg(1).RgTraceSettings.showTrace = 1;
  // The measurement mode (1 here, as a reflection measurement has) does not hide the trace.
  m.Reg(1).SwRgTab.trace1.measurementKind = 1;
  for (const auto& [format, on] : {std::pair{0, true}, {1, false}, {7, false}, {2, true}}) {
    m.Reg(1).SwRgTab.trace1.format = static_cast<uint8_t>(format);
    EXPECT_EQ(SwIsMemTraceOn(m.swp, 0), on) << format;
  }
  m.Reg(1).RgTraceSettings.showTrace = 0;
  m.Reg(1).SwRgTab.trace1.format = 0;
  EXPECT_FALSE(SwIsMemTraceOn(m.swp, 0));
  EXPECT_FALSE(SwIsMemTraceOn(m.swp, 99));
  m.Reg(2).RgMeasurementSettings.measFormat = 0;
  EXPECT_TRUE(SwIsElectricalLength(m.swp, 0));
  EXPECT_TRUE(SwWindowHasElectricalLength(m.swp, 1));
  (void)id;
}

TEST(RegisterTests, ActiveWindowTests) {
  SweepModel m;
  const int16_t id = m.Window(1);
  m.Reg(1).RgAdminSettings.instrumentMode = 7;
  m.Reg(1).RgDvbSettings.tvMeasKind = 5;
  m.windows.active = id;
  EXPECT_TRUE(SwIsActiveDvbMerK(m.swp));
  EXPECT_FALSE(SwIsActiveDvbEchoPattern(m.swp));
  m.windows.active = m.windows.Make(swp::kKindScreen);
  EXPECT_FALSE(SwIsActiveDvbMerK(m.swp));
  m.windows.active = 0;
  EXPECT_FALSE(SwIsActiveDvbMerK(m.swp));
}

// Sets a trace block of register 0 to a network-analyzer format.
SwpYserie& Block(SweepModel& m, int16_t trace, uint8_t format, uint8_t mode = 2) {
  SwpYserie& b = trace == 1 ? m.Reg(1).SwRgTab.trace2 : m.Reg(1).SwRgTab.trace1;
  b.application = mode;
  b.format = format;
  return b;
}

TEST(RegisterTests, TracesAndTheirYQuantities) {
  SweepModel m;
  m.Window(1);
  Register& r = m.Reg(1);
  r.RgAdminSettings.instrumentMode = 2;

  // Phase in the first block and a Smith chart in the second: phase for either index.
  Block(m, 0, 1).phaseRange = 90;
  Block(m, 1, 5);
  EXPECT_TRUE(SwIsPhase(m.swp, 0, 0));
  EXPECT_TRUE(SwIsPhase(m.swp, 0, 1));
  EXPECT_EQ(SwGetYUnit(m.swp, 0, 1), 11);
  EXPECT_EQ(SwGetRange(m.swp, 0, 0), 90);
  Block(m, 1, 3);
  EXPECT_FALSE(SwIsPhase(m.swp, 0, 1));

  struct Case {
    uint8_t mode, format, unit, scale;
    double want;
    uint8_t wantScale;
  } cases[] = {
      {2, 3, 0, 1, 2.5, 0},    // VSWR: its own range, whatever the phase range
      {4, 4, 35, 1, 0.25, 0},  // rho
      {2, 4, 36, 1, 250, 0},   // milli-rho: the rho range times 1000
      {10, 6, 0, 1, 30, 0},    // cable loss
      {2, 7, 0, 1, 1e-6, 0},   // group delay
      {1, 0, 0, 1, 100, 1},    // linear magnitude
      {1, 0, 0, 0, 80, 0},     // logarithmic: the level range
      {1, 0, 0, 3, 0, 3},      // another scale mode
      {1, 4, 35, 0, 80, 0},    // rho is a network analyzer's or distance to fault's only
  };
  for (const Case& c : cases) {
    SwpYserie& b = Block(m, 0, c.format, c.mode);
    b.reflectionUnit = c.unit;
    b.scaleMode = c.scale;
    b.phaseRange = 45;
    b.valueC = 2.5;
    b.reflectionRange = 0.25;
    b.cableLossRange = 30;
    b.groupDelayRange = 1e-6;
    b.levelRange = 80;
    EXPECT_DOUBLE_EQ(SwGetRange(m.swp, 0, 0), c.want) << int(c.mode) << '/' << int(c.format);
    EXPECT_EQ(SwGetScaleMode(m.swp, 0, 0), c.wantScale) << int(c.mode) << '/' << int(c.format);
  }

  // Units and references follow the same choice.
  SwpYserie& b = Block(m, 0, 6, 2);
  b.cableLossReference = -3;
  b.cableLossAux = 5;
  b.levelReference = -20;
  b.displayUnit = 22;
  EXPECT_EQ(SwGetYUnit(m.swp, 0, 0), 25);
  EXPECT_EQ(SwGetRefLevel(m.swp, 0, 0), -3);
  EXPECT_EQ(SwGetRefPosition(m.swp, 0, 0), 5);
  Block(m, 0, 7, 2);
  EXPECT_EQ(SwGetYUnit(m.swp, 0, 0), 7);
  Block(m, 0, 0, 1);
  EXPECT_EQ(SwGetRefLevel(m.swp, 0, 0), -20);
  EXPECT_EQ(SwGetYUnit(m.swp, 0, 0), 22);

  // A TV emission mask in dBc/10kHz is shown in dBm; absolute levels in the trace's unit.
  r.RgAdminSettings.instrumentMode = 1;
  r.RgMeasurementSettings.measMode = 11;
  b.displayUnit = 1;
  r.RgDvbSettings.spectrumScaleCode = 1;
  EXPECT_EQ(SwGetYUnit(m.swp, 0, 0), 22);
  r.RgDvbSettings.spectrumScaleCode = 2;
  EXPECT_EQ(SwGetYUnit(m.swp, 0, 0), 1);

  EXPECT_EQ(SwGetYvalueBaseUnit(4, 1), 4);
  EXPECT_EQ(SwGetYvalueBaseUnit(37, 1), 4);
  EXPECT_EQ(SwGetYvalueBaseUnit(4, 0), 22);
  EXPECT_EQ(SwGetYvalueBaseUnit(1, 1), 22);
  EXPECT_EQ(SwGetRfImpedance(0), 50);
  EXPECT_EQ(SwGetRfImpedance(4), 75);
  EXPECT_EQ(SwGetRfImpedance(5), 0);
}

TEST(RegisterTests, DisplayLineAndWcdmaChannels) {
  SweepModel m;
  m.Window(1);
  EXPECT_FALSE(SwIsDisplayLineOn(m.swp, 1));
  SwSetDisplayLine(m.swp, true, 1);
  EXPECT_TRUE(SwIsDisplayLineOn(m.swp, 1));
  SwSetDisplayLine(m.swp, true, 0);  // no sweep: nothing
  EXPECT_FALSE(SwIsDisplayLineOn(m.swp, 0));

  SwpMtWCDMADob& w = m.Reg(1).RgWCDMADob;
  w.scramblingCode[2] = {1, 41, -71.5f};
  w.scramblingCode[3] = {1, 40, -60.0f};
  w.scramblingCode[4] = {0, 99, 1.0f};
  int16_t group = 7, rest = 7;
  double power = 7;
  SwGetWcdmaChannelCode(m.swp, 1, 2, group, rest, power);
  EXPECT_EQ(group, 2);
  EXPECT_EQ(rest, 9);
  EXPECT_EQ(power, -71.5);
  SwGetWcdmaChannelCode(m.swp, 1, 3, group, rest, power);
  EXPECT_EQ(group, 2);
  EXPECT_EQ(rest, 8);
  EXPECT_TRUE(SwIsWcdmaChannelValid(m.swp, 1, 2));
  EXPECT_FALSE(SwIsWcdmaChannelValid(m.swp, 1, 4));
  // Outside the record's entries: not valid, and the outputs cleared.
  for (int16_t channel : {int16_t{-1}, int16_t{8}, int16_t{9}, int16_t{300}}) {
    EXPECT_FALSE(SwIsWcdmaChannelValid(m.swp, 1, channel)) << channel;
    group = rest = 7;
    power = 7;
    SwGetWcdmaChannelCode(m.swp, 1, channel, group, rest, power);
    EXPECT_EQ(group, 0);
    EXPECT_EQ(rest, 0);
    EXPECT_EQ(power, 0);
  }
}

TEST(RegisterTests, Reactances) {
  const double pi2 = 6.28318530717958;
  EXPECT_DOUBLE_EQ(SwReactanceToCapacitance(1e6, -50), 1 / (pi2 * 1e6 * 50));
  EXPECT_DOUBLE_EQ(SwReactanceToInductance(1e6, 50), 50 / (pi2 * 1e6));
  // Nothing infinite: the missing value.
  EXPECT_EQ(SwReactanceToCapacitance(0, -50), platform::kMissingValue);
  EXPECT_EQ(SwReactanceToCapacitance(1e6, 0), platform::kMissingValue);
  EXPECT_EQ(SwReactanceToInductance(0, 50), platform::kMissingValue);
  EXPECT_EQ(SwReactanceToInductance(1e6, 0), 0);
}

}  // namespace
}  // namespace vdk
