// Trace scans, ranked point lists, the conversions between marker values and point indexes, the
// fast decibels, the resampling of MER(k) and channel-analysis bins onto the display traces, and
// the echo-delay conversions.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "data/DvbTraceResults.h"
#include "data/TraceScans.h"

namespace {
namespace data_scans_test {

using namespace Kdl::SA;

namespace {

constexpr float kMax = FLT_MAX;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A 631-point trace: `fill` everywhere, then the given values from index 0 on.
std::vector<float> Trace631(float fill, std::vector<float> front = {}) {
  std::vector<float> t(kTracePoints, fill);
  std::copy(front.begin(), front.end(), t.begin());
  return t;
}

struct Source : TraceSource {
  std::vector<std::vector<float>> traces;
  const float* getTrace(uint32_t number) const override {
    return number < traces.size() ? traces[number].data() : nullptr;
  }
};

// A MER(k) result over vectors; the carrier block holds exactly `values.size()` places.
struct FakeMerK : Sys::Ta::Dvb::MerKResamplingData {
  std::vector<float> values;
  uint32_t count = 0;
  std::vector<float> first = Trace631(-1.0f), second = Trace631(-1.0f);
  int32_t mode = 0, detector = 0, orientation = 1;
  const float* getCarrierValues() const override { return values.data(); }
  uint32_t getCarrierCount() const override { return count; }
  uint32_t getCarrierCapacity() const override { return static_cast<uint32_t>(values.size()); }
  float* getFirstTrace() override { return first.data(); }
  float* getSecondTrace() override { return second.data(); }
  int32_t getTraceMode() const override { return mode; }
  int32_t getDetector() const override { return detector; }
  int32_t getOrientation() const override { return orientation; }
};

struct FakeChannelAnalysis : Sys::Ta::Dvb::ChannelAnalysisResamplingData {
  struct PerTrace {
    int32_t mode = 0, detector = 0;
    std::vector<float> bins;
    std::vector<float> first = Trace631(0.0f), second = Trace631(0.0f);
    uint32_t done = 0, average = 0;
    bool complete = false;
  } t[2];
  uint32_t binCount = 0;
  int32_t orientation = 1;
  int32_t getOrientation() const override { return orientation; }
  uint32_t getBinCount() const override { return binCount; }
  uint32_t getBinCapacity() const override { return static_cast<uint32_t>(t[0].bins.size()); }
  int32_t getTraceMode(uint32_t i) const override { return t[i].mode; }
  int32_t getDetector(uint32_t i) const override { return t[i].detector; }
  const float* getBinValues(uint32_t i) const override { return t[i].bins.data(); }
  float* getFirstTrace(uint32_t i) override { return t[i].first.data(); }
  float* getSecondTrace(uint32_t i) override { return t[i].second.data(); }
  uint32_t getSweepsDone(uint32_t i) const override { return t[i].done; }
  void setSweepsDone(uint32_t i, uint32_t n) override { t[i].done = n; }
  uint32_t getAverageCount(uint32_t i) const override { return t[i].average; }
  void setComplete(uint32_t i, bool c) override { t[i].complete = c; }
};

// Each point of a trace resampled from `bins` equal carriers holds `level` when it covers a
// carrier and its old value (-1) when it covers none.
void ExpectResampled(const std::vector<float>& trace, uint32_t bins, float level) {
  const float ratio = static_cast<float>(bins / 631.0);
  for (int32_t i = 0; i < 631; ++i) {
    const BinRange r = PointToBinRange(ratio, i);
    if (r.last < r.first)
      ASSERT_EQ(trace[i], -1.0f) << i;
    else
      ASSERT_NEAR(trace[i], level, 1e-3) << i;
  }
}

}  // namespace

TEST(TraceScans, MinimumAndMaximumSkipIndexZero) {
  struct Case {
    std::vector<float> values;
    float min;
    uint32_t minIndex;
    float max;
    uint32_t maxIndex;
  };
  const Case cases[] = {
      {{5, 3, 3, 9}, 3, 1, 9, 3},
      {{-100, 5, 4}, 4, 2, 5, 1},     // the smallest value at index 0 is not seen
      {{0, kNaN, 2, 1}, 1, 3, 2, 2},  // NaN never wins
      {{7, 7, 7}, 7, 1, 7, 1},        // ties: the lowest index
      {{1}, kMax, 0, -kMax, 0},       // one point: the start values
      {{}, kMax, 0, -kMax, 0},
  };
  for (const Case& c : cases) {
    const auto r = FindTraceMinMax(c.values.data(), static_cast<uint32_t>(c.values.size()));
    EXPECT_EQ(r.minimum.value, c.min);
    EXPECT_EQ(r.minimum.index, c.minIndex);
    EXPECT_EQ(r.maximum.value, c.max);
    EXPECT_EQ(r.maximum.index, c.maxIndex);
  }
  const auto t = Trace631(-50.0f, {-90.0f, -60.0f});
  EXPECT_EQ(FindTraceMinMax631(t.data()).minimum.index, 1u);
}

TEST(TraceScans, NextHigherAndNextLowerValues) {
  struct Case {
    std::vector<float> values;
    float x;
    float higher;
    uint32_t higherIndex;
  };
  const Case cases[] = {
      {{4, 2, 3, 2, 5}, 2, 3, 2},
      {{4, 2, 3, 2, 5}, 3, 4, 0},
      {{4, 2, 3, 2, 5}, 5, 2, 1},  // nothing higher: the first overall minimum
      {{4, 2, 3, 2, 5}, -9, 2, 1},
      {{kMax, 1, kNaN}, 1, 1, 1},  // the invalid marker is never a next value
  };
  for (const Case& c : cases) {
    const auto r = FindNextHigherMinimum(c.x, c.values.data(), uint32_t(c.values.size()));
    EXPECT_EQ(r.value, c.higher) << c.x;
    EXPECT_EQ(r.index, c.higherIndex) << c.x;
  }

  auto t = Trace631(-50.0f, {-10.0f, -20.0f, -30.0f});
  EXPECT_EQ(FindNextLowerMaximum631(-10.0f, t.data()).index, 1u);
  EXPECT_EQ(FindNextLowerMaximum631(-50.0f, t.data()).index, 0u);  // wraps to the maximum
  EXPECT_EQ(FindNextHigherMinimum631(t.data(), 1)->index, 0u);
  EXPECT_EQ(FindNextHigherMinimum631(t.data(), 631), std::nullopt);

  Source source;
  source.traces = {t};
  EXPECT_EQ(FindNextLowerMaximumAt(source, 0, 0)->value, -20.0f);
  EXPECT_EQ(FindNextLowerMaximumAt(source, 0, 631), std::nullopt);
  EXPECT_EQ(FindNextLowerMaximumAt(source, 1, 0), std::nullopt);
}

TEST(TraceScans, RankedLists) {
  // Two distinct values: minimum, the other, then the minimum again from index 0 on.
  auto two = Trace631(-40.0f, {-70.0f, -40.0f, -70.0f});
  std::vector<uint32_t> list = {99};
  ListLowestPoints631(two.data(), 6, list);
  EXPECT_EQ(list, (std::vector<uint32_t>{2, 1, 0, 1, 0, 1}));
  ListLowestPoints631(two.data(), 0, list);
  EXPECT_TRUE(list.empty());

  Source source;
  source.traces = {Trace631(-60.0f, {-10.0f, -30.0f, -20.0f, -30.0f})};
  EXPECT_TRUE(ListHighestPoints631(source, 0, 5, list));
  EXPECT_EQ(list, (std::vector<uint32_t>{2, 1, 4, 0, 2}));
  EXPECT_FALSE(ListHighestPoints631(source, 3, 2, list));
  EXPECT_TRUE(list.empty());
}

TEST(TraceScans, RoundingAndFastDecibels) {
  struct Round {
    double x;
    int32_t r;
  };
  for (const Round& c :
       {Round{2.5, 3}, Round{-2.5, -3}, Round{2.49, 2}, Round{-0.4, 0}, Round{1e10, 2147483647},
        Round{-1e10, -2147483647 - 1}, Round{std::nan(""), 0}})
    EXPECT_EQ(RoundToInt(c.x), c.r) << c.x;

  const float one = FastDecibels(1.0f);
  EXPECT_EQ(one, 0.0f);
  EXPECT_TRUE(std::signbit(one));
  EXPECT_EQ(FastDecibels(0.0f), 750.0f);
  // Within the table's resolution (14 mantissa bits) of -10 log10(v).
  for (float v : {0.1f, 0.001f, 3.7f, 1e-9f, 12345.0f, 0.5f})
    EXPECT_NEAR(FastDecibels(v), -10.0 * std::log10(v), 3e-4) << v;
}

TEST(TraceScans, MarkerValuesAndPointIndexes) {
  // type, value, bins, points, orientation, span, centre, offset -> index
  struct ToIndex {
    int32_t type;
    double value;
    uint32_t bins, points;
    int32_t orientation;
    double span, centre, offset;
    int32_t index;
  };
  const ToIndex toIndex[] = {
      {1, 123.0, 0, 631, 1, 0.0, 0, 0, 315},  // no span: the middle point
      {1, 0.0, 0, 1201, 1, 8e6, 0, 0, 600},
      {1, 4e6, 0, 631, 1, 8e6, 0, 0, 631},  // the caller clamps
      {2, 474e6 + 2e6, 0, 631, 1, 8e6, 474e6, 0, 473},
      {2, 474e6 + 1e3, 0, 631, 1, 8e6, 474e6, 1e3, 315},
      {0, 10.0, 631, 631, 1, 0, 0, 0, 10},   // one bin per point
      {0, 10.0, 631, 631, 2, 0, 0, 0, 620},  // reversed
      {0, 3.0, 0, 631, 1, 0, 0, 0, 315},     // no bins: the middle
      {0, 99.6, 6817, 631, 1, 0, 0, 0, 9},
      {5, 10.0, 631, 631, 1, 8e6, 0, 0, 0},  // unknown type
  };
  for (const ToIndex& c : toIndex)
    EXPECT_EQ(MarkerValueToPointIndex(c.type, c.value, c.bins, c.points, c.orientation, c.span,
                                      c.centre, c.offset),
              c.index)
        << c.type << " " << c.value;

  struct ToValue {
    int32_t type, index;
    uint32_t bins, points;
    int32_t orientation;
    double span, centre, offset;
    double value;
  };
  const ToValue toValue[] = {
      {0, 17, 0, 631, 1, 0, 0, 0, 0.0},      // no bins
      {0, 17, 631, 631, 1, 0, 0, 0, 17.0},   // one bin per point
      {0, 17, 631, 631, 2, 0, 0, 0, 613.0},  // reversed
      {0, 0, 1262, 631, 1, 0, 0, 0, 1.0},    // bins 0 and 1: the middle rounded up
      {1, 315, 0, 631, 1, 8e6, 0, 0, 0.0},
      {1, 0, 0, 631, 1, 631.0, 0, 0, -315.0},
      {2, 630, 0, 631, 1, 631.0, 1000.0, 5.0, 1320.0},
      {3, 10, 631, 631, 1, 8e6, 0, 0, 0.0},
  };
  for (const ToValue& c : toValue)
    EXPECT_DOUBLE_EQ(PointIndexToMarkerValue(c.type, c.index, c.bins, c.points, c.orientation,
                                             c.span, c.centre, c.offset),
                     c.value)
        << c.type << " " << c.index;

  // The 631-point forms agree with the general ones, and the two directions meet.
  for (int32_t type : {0, 1, 2})
    for (int32_t index : {0, 1, 314, 315, 630})
      for (int32_t orientation : {1, 2}) {
        const double v = PointIndexToMarkerValue631(index, orientation, 8e6, 474e6, 0, type, 6817);
        EXPECT_EQ(v, PointIndexToMarkerValue(type, index, 6817, 631, orientation, 8e6, 474e6, 0));
        EXPECT_EQ(MarkerValueToPointIndex631(type, 6817, orientation, v, 8e6, 474e6, 0), index)
            << type << " " << index << " " << orientation;
      }
  EXPECT_DOUBLE_EQ(PointIndexToAbsoluteFrequency(631.0, 631, 0, 1000.0, 5.0), 690.0);
  EXPECT_EQ(AbsoluteFrequencyToPointIndex(631.0, 631, 690.0, 1000.0, 5.0), 0);
  EXPECT_EQ(RelativeFrequencyToPointIndex631(0.0, 5.0), 315);
}

TEST(TraceScans, BinRangesOfDisplayPoints) {
  struct Case {
    uint32_t bins;
    int32_t index;
    BinRange plain, clamped;
  };
  const Case cases[] = {
      {631, 5, {5, 5}, {5, 5}},  {1262, 5, {10, 11}, {10, 11}},
      {200, 0, {0, -1}, {0, 0}},  // ratio below 0.5: the first point covers no bin
      {100, 1, {0, -1}, {0, 0}},  // below 0.25 also the second
      {100, 4, {1, 0}, {0, 0}},  {100, 630, {100, 99}, {99, 99}},
  };
  for (const Case& c : cases) {
    const float ratio = static_cast<float>(c.bins / 631.0);
    const BinRange p = PointToBinRange(ratio, c.index);
    const BinRange q = PointToBinRange631(ratio, c.index);
    EXPECT_EQ(p.first, c.plain.first) << c.bins << " " << c.index;
    EXPECT_EQ(p.last, c.plain.last) << c.bins << " " << c.index;
    EXPECT_EQ(q.first, c.clamped.first) << c.bins << " " << c.index;
    EXPECT_EQ(q.last, c.clamped.last) << c.bins << " " << c.index;
  }
  EXPECT_EQ(BinToPointIndex631(0, 7, 1), 315);
  EXPECT_EQ(BinToPointIndex(0, 100, 7, 1), 50);
  EXPECT_EQ(BinToPointIndex631(6817, 0, 2), 630);
}

TEST(MerK, ResamplingIntoTheDisplayTraces) {
  // One carrier per point: each point is the decibels of its carrier.
  FakeMerK merk;
  merk.values.assign(631, 0.01f);
  merk.values[3] = 0.0f;  // no value: point 3 keeps what it held, also when writing
  merk.values[4] = kNaN;
  merk.values[5] = 0.001f;
  merk.count = 631;
  merk.updateTraces();
  EXPECT_NEAR(merk.first[0], 20.0f, 1e-3);
  EXPECT_EQ(merk.first[3], -1.0f);
  EXPECT_EQ(merk.first[4], -1.0f);
  EXPECT_NEAR(merk.first[5], 30.0f, 1e-3);
  EXPECT_EQ(merk.second[0], -1.0f);  // the second trace only with detector 1

  // Trace modes: 1 keeps the smaller value, 2 the larger.
  merk.values[0] = 0.1f;  // 10 dB
  merk.mode = 1;
  merk.updateTraces();
  EXPECT_NEAR(merk.first[0], 10.0f, 1e-3);
  merk.values[0] = 0.01f;
  merk.updateTraces();
  EXPECT_NEAR(merk.first[0], 10.0f, 1e-3);
  merk.mode = 2;
  merk.updateTraces();
  EXPECT_NEAR(merk.first[0], 20.0f, 1e-3);
  merk.mode = 3;  // other modes change nothing
  merk.values[0] = 1.0f;
  merk.updateTraces();
  EXPECT_NEAR(merk.first[0], 20.0f, 1e-3);

  // Detector 1: the largest value into the first trace, the smallest into the second; two
  // carriers per point, reversed (point 630 shows carriers 0 and 1).
  FakeMerK both;
  both.values.resize(1262);
  for (size_t k = 0; k < both.values.size(); ++k) both.values[k] = k % 2 ? 0.1f : 0.01f;
  both.values[0] = 0.001f;
  both.values[1] = 0.0001f;
  both.count = 1262;
  both.detector = 1;
  both.orientation = 2;
  both.updateTraces();
  EXPECT_NEAR(both.first[630], 30.0f, 1e-3);
  EXPECT_NEAR(both.second[630], 40.0f, 1e-3);
  EXPECT_NEAR(both.first[0], 10.0f, 1e-3);
  EXPECT_NEAR(both.second[0], 20.0f, 1e-3);
  // Orientation other than 1 and 2: nothing.
  both.orientation = 0;
  both.first.assign(631, 5.0f);
  both.updateTraces();
  EXPECT_EQ(both.first[0], 5.0f);

  // Fewer carriers than half the points: points that cover no carrier (the first ones among
  // them) stay as they were.
  FakeMerK few;
  few.values.assign(100, 0.1f);
  few.count = 100;
  few.updateTraces();
  EXPECT_EQ(few.first[0], -1.0f);
  ExpectResampled(few.first, 100, 10.0f);

  // A carrier count beyond the block: only the values the block holds are read (the block is
  // exactly as large as its vector, so a read beyond it is an error under the sanitizers).
  FakeMerK bad;
  bad.values.assign(10, 0.1f);
  bad.count = 100000;
  bad.updateTraces();
  ExpectResampled(bad.first, 10, 10.0f);
  EXPECT_NEAR(bad.getAverageMer(), 10.0f, 1e-3);
}

TEST(MerK, AverageMer) {
  struct Case {
    std::vector<float> values;
    float db;
  };
  const Case cases[] = {
      {{0.1f, 0.1f, -5.0f}, 10.0f},  // negative values are left out
      {{-1.0f, -2.0f}, 0.0f},        // all negative
      {{}, 0.0f},
      {{0.0f, 0.0f}, 750.0f},  // a mean of 0
      {{0.05f, 0.15f}, 10.0f},
  };
  for (const Case& c : cases) {
    FakeMerK merk;
    merk.values = c.values;
    merk.count = static_cast<uint32_t>(c.values.size());
    EXPECT_NEAR(merk.getAverageMer(), c.db, 1e-3);
  }
}

TEST(ChannelAnalysis, ResamplingAndAveraging) {
  FakeChannelAnalysis ca;
  ca.binCount = 631;
  for (auto& t : ca.t) t.bins.assign(631, 2.0f);
  ca.t[0].bins[7] = kMax;  // no value: the point stays
  ca.t[1].detector = 1;
  ca.t[1].bins[7] = 8.0f;
  ca.updateTraces();
  EXPECT_EQ(ca.t[0].first[0], 2.0f);
  EXPECT_EQ(ca.t[0].first[7], 0.0f);
  EXPECT_TRUE(ca.t[0].complete);
  EXPECT_EQ(ca.t[1].first[7], 8.0f);
  EXPECT_EQ(ca.t[1].second[7], 8.0f);
  EXPECT_EQ(ca.t[1].second[6], 2.0f);

  // Averaging over 4 sweeps: complete after the fourth; later sweeps weigh 1/4.
  FakeChannelAnalysis avg;
  avg.binCount = 631;
  avg.t[0].bins.assign(631, 0.0f);
  avg.t[1].bins.assign(631, 0.0f);
  avg.t[0].mode = 2;
  avg.t[0].average = 4;
  avg.t[1].detector = 5;  // no resampling, but the trace counts as complete
  const float sweeps[] = {4.0f, 8.0f, 0.0f, 4.0f, 8.0f};
  const float expected[] = {4.0f, 6.0f, 4.0f, 4.0f, 5.0f};
  const bool complete[] = {false, false, false, true, true};
  for (size_t s = 0; s < std::size(sweeps); ++s) {
    avg.t[0].bins.assign(631, sweeps[s]);
    avg.updateTraces();
    EXPECT_FLOAT_EQ(avg.t[0].first[100], expected[s]) << s;
    EXPECT_EQ(avg.t[0].complete, complete[s]) << s;
    EXPECT_EQ(avg.t[0].done, std::min<uint32_t>(s + 1, 4)) << s;
  }
  EXPECT_TRUE(avg.t[1].complete);

  // An average count of 0 averages over one sweep instead of dividing by zero.
  FakeChannelAnalysis zero;
  zero.binCount = 631;
  for (auto& t : zero.t) t.bins.assign(631, 3.0f);
  zero.t[0].mode = 2;
  zero.t[0].done = 9;
  zero.updateTraces();
  EXPECT_EQ(zero.t[0].first[0], 3.0f);
  EXPECT_EQ(zero.t[0].done, 9u);
  EXPECT_TRUE(zero.t[0].complete);

  // Few bins: every point aggregates at least bin 0 (the clamped range); a bin count beyond
  // the blocks reads only what they hold.
  FakeChannelAnalysis few;
  few.binCount = 1000000;
  for (auto& t : few.t) {
    t.bins.assign(3, 0.0f);
    t.bins[0] = 9.0f;
  }
  few.updateTraces();
  EXPECT_EQ(few.t[0].first[0], 9.0f);
  EXPECT_EQ(few.t[0].first[630], 0.0f);
}

TEST(TraceScans, EchoDelays) {
  struct Case {
    double seconds;
    uint32_t unit;
    double distance;
  };
  for (const Case& c : {Case{1e-6, 12, 300.0}, Case{1e-6, 13, 1e-6},
                        Case{2.0, 26, 372822.71534240036}, Case{5.0, 0, 5.0}}) {
    EXPECT_DOUBLE_EQ(SecondsToDistance(c.seconds, c.unit), c.distance) << c.unit;
    EXPECT_DOUBLE_EQ(DistanceToSeconds(c.distance, c.unit), c.seconds) << c.unit;
  }
}

}  // namespace data_scans_test
}  // namespace
