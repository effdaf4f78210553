// Older-generation datasets: the code mappers, the trace resampling and the staged records.
#include "api/Plx3.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Compare.h"

namespace {
namespace plx3_test {

namespace Plx3 = Kdl::Api::Plx3;

namespace {

struct MapCase {
  const char* mapper;
  std::function<double(uint8_t)> map;
  uint8_t code;
  double expected;
};

TEST(Plx3Mappers, CaseTable) {
  const MapCase cases[] = {
      {"Unit", Plx3::MapUnit, 26, 23},
      {"Unit", Plx3::MapUnit, 5, 28},
      {"Unit", Plx3::MapUnit, 22, 1},
      {"Unit", Plx3::MapUnit, 36, 11},
      {"ScaleRange", Plx3::MapScaleRange, 0, 100},
      {"ScaleRange", Plx3::MapScaleRange, 20, 100},
      {"ScaleRange", Plx3::MapScaleRange, 26, 1e-9},
      {"ScaleRange", Plx3::MapScaleRange, 40, 300},
      {"ScaleRange", Plx3::MapScaleRange, 41, 0},
      {"OffOn", Plx3::MapOffOn, 0, 0},
      {"OffOn", Plx3::MapOffOn, 200, 1},
      {"ThreeWay", Plx3::MapThreeWay, 1, 1},
      {"ThreeWay", Plx3::MapThreeWay, 2, 2},
      {"ThreeLevels", Plx3::MapThreeLevels, 7, 3},
      {"SweepMode", Plx3::MapSweepMode, 1, 0},
      {"SweepMode", Plx3::MapSweepMode, 2, 1},
      {"Rbw", Plx3::MapRbw, 16, 7000000},
      {"Rbw", Plx3::MapRbw, 17, 0},
      {"Vbw", Plx3::MapVbw, 11, 3000000},
      {"Vbw", Plx3::MapVbw, 12, 0},
      {"MarkerType", Plx3::MapMarkerType, 8, 0},
      {"MarkerType", Plx3::MapMarkerType, 6, 1},
      {"MarkerType", Plx3::MapMarkerType, 9, 2},
      {"AudioDemodMode", Plx3::MapAudioDemodMode, 0, 2},
      {"AudioDemodSelect", Plx3::MapAudioDemodSelect, 5, 2},
      {"PmStandardExt", Plx3::MapPmStandardExt, 9, 3},
      {"PmStandardExt", Plx3::MapPmStandardExt, 10, 10},
      {"PmUserVbw", Plx3::MapPmUserVbw, 3, 3},
      {"PmUserVbw", Plx3::MapPmUserVbw, 4, 4},
      {"TriggerMode", Plx3::MapTriggerMode, 4, 5},
      {"TriggerSource", Plx3::MapTriggerSource, 1, 2},
      {"TriggerSource", Plx3::MapTriggerSource, 7, 0},
      {"TriggerSource", Plx3::MapTriggerSource, 8, 4},
      {"TriggerSlope", Plx3::MapTriggerSlope, 3, 1},
      {"TriggerSlope", Plx3::MapTriggerSlope, 7, 0},
      {"TriggerSlope", Plx3::MapTriggerSlope, 8, 2},
      {"RfInput", Plx3::MapRfInput, 3, 5},
      {"TraceMode", Plx3::MapTraceMode, 2, 3},
      {"Detector", Plx3::MapDetector, 0, 7},
      {"Detector", Plx3::MapDetector, 9, 4},
      {"SaMeasurementMode", Plx3::MapSaMeasurementMode, 10, 4},
      {"SaMeasurementMode", Plx3::MapSaMeasurementMode, 11, 14},
      {"ChannelPowerMode", Plx3::MapChannelPowerMode, 2, 1},
      {"DynamicRange", Plx3::MapDynamicRange, 0, 1},
      {"FreqInputMode", Plx3::MapFreqInputMode, 1, 2},
      {"NaFormat", Plx3::MapNaFormat, 5, 8},
      {"MagnitudeRange", Plx3::MapMagnitudeRange, 0, 6},
      {"MagnitudeRange", Plx3::MapMagnitudeRange, 3, 9},
      {"VswrRange", Plx3::MapVswrRange, 23, 5},
      {"ReflectionRange", Plx3::MapReflectionRange, 40, 8},
      {"ReflectionRange", Plx3::MapReflectionRange, 22, 10},
      {"CableLossRange", Plx3::MapCableLossRange, 34, 5},
      {"CableLossRange", Plx3::MapCableLossRange, 99, 100},
      {"GroupDelayRange", Plx3::MapGroupDelayRange, 31, 5},
      {"GroupDelayRange", Plx3::MapGroupDelayRange, 25, 6},
      {"ReflectionUnit", Plx3::MapReflectionUnit, 37, 0},
      {"ReflectionUnit", Plx3::MapReflectionUnit, 38, 1},
      {"ReflectionUnit", Plx3::MapReflectionUnit, 22, 2},
  };
  for (const MapCase& c : cases)
    EXPECT_EQ(c.map(c.code), c.expected) << c.mapper << "(" << int(c.code) << ")";
}

TEST(Plx3Mappers, PhaseRangeAndPowerSensor) {
  EXPECT_EQ(Plx3::MapPhaseRange(90), 0u);
  EXPECT_EQ(Plx3::MapPhaseRange(90.0001), 1u);
  EXPECT_EQ(Plx3::MapPhaseRange(50000), 8u);
  EXPECT_EQ(Plx3::MapPhaseRange(50001), 9u);
  EXPECT_EQ(Plx3::MapPhaseRange(std::nan("")), 9u);
  EXPECT_EQ(Plx3::MapPowerSensor("A14 A44"), 4u);
  EXPECT_EQ(Plx3::MapPowerSensor("xA18"), 2u);
  EXPECT_EQ(Plx3::MapPowerSensor("A14"), 3u);
  EXPECT_EQ(Plx3::MapPowerSensor("A1"), 1u);
  EXPECT_EQ(Plx3::MapPowerSensor("B2"), 0u);
}

std::vector<float> Resample(const std::vector<double>& targets, const std::vector<double>& x,
                            const std::vector<float>& y) {
  std::vector<float> out(targets.size(), -1.0f);
  Plx3::Interpolate(targets, out, x, y);
  return out;
}

TEST(Plx3Interpolate, Cases) {
  const std::vector<double> x = {0, 10, 20, 30};
  const std::vector<float> y = {0, 10, 30, 0};
  // Inside, on a table point, the last x exactly, extrapolated on both ends.
  EXPECT_EQ(Resample({5, 10, 15, 30}, x, y), (std::vector<float>{5, 10, 20, 0}));
  EXPECT_EQ(Resample({-10, 40}, x, y), (std::vector<float>{-10, -30}));
  // The segment never moves back: a smaller target later extrapolates the current segment.
  EXPECT_EQ(Resample({25, -5}, x, y), (std::vector<float>{15, 105}));
  // One table point: its y everywhere.
  EXPECT_EQ(Resample({-1, 7}, {3}, {4}), (std::vector<float>{4, 4}));
  // Equal x at a segment's ends: y[lo] (no division by zero).
  EXPECT_EQ(Resample({5, 50}, {5, 5}, {1, 9}), (std::vector<float>{1, 1}));
  // A falling table never runs past its end.
  const auto falling = Resample({5, 15}, {10, 0, 20}, {0, 1, 2});
  EXPECT_EQ(falling.size(), 2u);
  // The product is rounded to a float before the addition.
  const float expected = 1.0f + static_cast<float>((2.0f - 1.0f) / 3.0 * 1.0);
  EXPECT_EQ(Resample({1}, {0, 3}, {1, 2})[0], expected);
}

// The resampling's segment search decided by the distance in ulps alone (10 ulps count as
// equal), for comparison with the resampling's quicker test of far values.
std::vector<float> ResampleByUlps(const std::vector<double>& targets, const std::vector<double>& x,
                                  const std::vector<float>& y) {
  const auto near = [](double a, double b) { return Sys::AlmostEqual<double>(a, b, 10); };
  std::vector<float> out(targets.size());
  const size_t m = x.size();
  size_t lo = 0;
  size_t hi = 1;
  for (size_t i = 0; i < targets.size(); ++i) {
    const double v = targets[i];
    if (x[hi] > v && !near(x[hi], v)) {
    } else if (x[0] > v && !near(x[0], v)) {
      lo = 0;
      hi = 1;
    } else if (x[m - 1] < v || near(x[m - 1], v)) {
      lo = m - 2;
      hi = m - 1;
    } else {
      while (hi < m - 1 && (x[hi] < v || near(x[hi], v))) {
        ++lo;
        ++hi;
      }
    }
    const double dx = x[hi] - x[lo];
    out[i] = dx == 0 ? y[lo] : y[lo] + static_cast<float>((y[hi] - y[lo]) / dx * (v - x[lo]));
  }
  return out;
}

TEST(Plx3Interpolate, SegmentsAtTheEdgeOfEqualAsTheUlpDistanceSays) {
  // Targets 8 to 13 ulps either side of each table x (the edge of equal is 10), over tables of
  // normal, tiny, subnormal, huge and infinite x; the y of each point far from the others, so
  // that another segment shows in every resampled value.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<double>> tables = {
      {-3.5, 1.0, 1e6, 7.25e9},         // normal
      {0.0, 1e-300, 3e-300, 1e-290},    // tiny
      {-4e-322, 0.0, 5e-324, 2e-320},   // subnormal
      {-1.7e308, 1e308, 1.7e308, inf},  // huge, differences beyond the largest double
      {1.0, nan, 2.0, 3.0},             // NaN
  };
  const std::vector<float> y = {0, 1000, -1000, 5};
  const auto step = [](double x, int ulps) {
    // The double `ulps` steps away in the order of the numbers.
    for (; ulps > 0; --ulps) x = std::nextafter(x, std::numeric_limits<double>::infinity());
    for (; ulps < 0; ++ulps) x = std::nextafter(x, -std::numeric_limits<double>::infinity());
    return x;
  };
  for (const auto& x : tables) {
    std::vector<double> targets;
    for (const double at : x)
      for (const int ulps : {-13, -11, -10, -9, 8, 10, 11, 13, 0, -11, 11})
        targets.push_back(step(at, ulps));
    targets.push_back(nan);
    targets.push_back(-inf);
    const std::vector<float> expected = ResampleByUlps(targets, x, y);
    const std::vector<float> got = Resample(targets, x, y);
    for (size_t i = 0; i < targets.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "table at " << x[0] << ", target " << targets[i]);
      EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(expected[i]));
    }
  }
}

// Two series at once give what two calls give, bit for bit: tables with one or no point, equal
// x, targets outside and going back, and series of other lengths (each its own table length).
TEST(Plx3Interpolate, TwoSeriesAsTwoCalls) {
  struct Case {
    std::vector<double> targets, x;
    std::vector<float> y0, y1;
  };
  const std::vector<Case> cases = {
      {{-10, 5, 10, 15, 30, 40, 25, -5}, {0, 10, 20, 30}, {0, 10, 30, 0}, {3, -1, 7, 2}},
      {{5, 50}, {5, 5}, {1, 9}, {2, 4}},
      {{-1, 7}, {3}, {4}, {6}},
      {{1, 2}, {}, {}, {}},
      {{5, 15, 25}, {10, 0, 20}, {0, 1, 2}, {5, 4, 3}},
      {{0.5, 1.5, 2.5}, {0, 1, 2, 3}, {0, 1, 2, 3}, {9, 8}},  // the second series shorter
  };
  for (const Case& c : cases) {
    std::vector<float> both0(c.targets.size(), -1.0f), both1(c.targets.size(), -1.0f);
    Plx3::Interpolate(c.targets, both0, both1, c.x, c.y0, c.y1);
    const std::vector<float> one0 = Resample(c.targets, c.x, c.y0);
    const std::vector<float> one1 = Resample(c.targets, c.x, c.y1);
    for (size_t i = 0; i < c.targets.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "target " << c.targets[i]);
      EXPECT_EQ(std::bit_cast<uint32_t>(both0[i]), std::bit_cast<uint32_t>(one0[i]));
      EXPECT_EQ(std::bit_cast<uint32_t>(both1[i]), std::bit_cast<uint32_t>(one1[i]));
    }
  }
}

TEST(Plx3Interpolate, GridOf631) {
  EXPECT_DOUBLE_EQ(Plx3::GridX(0, 1e6, 2e6, 0.5), 1e6);
  EXPECT_DOUBLE_EQ(Plx3::GridX(631, 1e6, 2e6, 0.5), 2e6);
  EXPECT_DOUBLE_EQ(Plx3::GridX(1, 1e6, 1e6, 0.5), 0.5 / 631);
}

TEST(Plx3Staging, CopiesWholeAndEndsEveryText) {
  Plx3TableRecord record;
  std::memset(&record, 'A', sizeof record);
  record.count = 7;
  Plx3::Stage(Plx3::StagedRecords().channelTable, record);
  const Plx3TableRecord& staged = Plx3::StagedRecords().channelTable;
  EXPECT_EQ(+staged.count, 7);
  EXPECT_EQ(Plx3::FieldText(staged.name, sizeof staged.name), std::string(32, 'A'));
  EXPECT_EQ(Plx3::FieldText(staged.description, sizeof staged.description).size(), 32u);
  EXPECT_EQ(Plx3::FieldText(staged.bandNames[14], kPlx3BandNameSize), std::string(15, 'A'));
  Plx3::Stage(Plx3::StagedRecords().isoAntenna1, record);
  Plx3::ResetStaged();
  EXPECT_EQ(+Plx3::StagedRecords().channelTable.count, 0);
  EXPECT_EQ(+Plx3::StagedRecords().isoAntenna1.count, 7);  // antennas stay staged
}

}  // namespace

}  // namespace plx3_test
}  // namespace
