// The echo-pattern peak search: bins, gaps, peaks, and the read lock of the data object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "data/tv/EchoPatternPeakSearcher.h"

namespace {
namespace tv_peak_search_test {

using Kdl::Ta::Dvb::EchoPatternPeakSearcher;
using namespace Sys::Ta::Dvb;

namespace {

constexpr float E = EchoPatternPeakSearcher::kEmptyBin;

struct Pattern {
  std::unique_ptr<EchoPatternRecord> record = std::make_unique<EchoPatternRecord>();
  EchoPatternData echo{record.get()};

  // count samples from time `first` in steps of `step`, sample i = level(i).
  template <class F>
  Pattern(float first, float step, uint32_t count, F level) {
    echo.setValid(true);
    echo.setFirstSampleTime(first);
    echo.setSampleStepSize(step);
    echo.setLevelDataLength(count);
    for (uint32_t i = 0; i < count; ++i) echo.LevelData()[i] = level(i);
  }
  void peaks(std::vector<float> times, std::vector<float> levels) {
    echo.setPeakCount(static_cast<uint32_t>(times.size()));
    std::copy(times.begin(), times.end(), echo.PeakTimes());
    std::copy(levels.begin(), levels.end(), echo.PeakLevels());
  }
};

EchoPatternPeakSearcher Searcher(int32_t bins, float center, float span) {
  EchoPatternPeakSearcher s(0, 0, bins, 500, 0.0f, 50.0f);
  s.center = center;
  s.span = span;
  return s;
}

}  // namespace

TEST(EchoPeakSearch, FillGaps) {
  // Six bins of width 1 from 0; samples at 1 (level 2) and 4 (level 8).
  Pattern p(1.0f, 3.0f, 2, [](uint32_t i) { return i ? 8.0f : 2.0f; });
  auto s = Searcher(6, 2.5f, 5.0f);
  s.run(p.echo);
  EXPECT_EQ(s.getBins(), (std::vector<float>{E, 2, E, E, 8, E}));
  s.fillGaps();
  EXPECT_EQ(s.getBins(), (std::vector<float>{E, 2, 4, 6, 8, E}));
}

TEST(EchoPeakSearch, EachBinKeepsTheLargestOfItsSamples) {
  const auto level = [](uint32_t i) { return static_cast<float>((i * 7919u) % 1000u) - 500.0f; };
  Pattern p(0.0f, 1.0f, 8192, level);
  // 1201 bins of width 6 from -600: samples 0 to 6600 fall into bins 100 to 1200, sample i into
  // bin 100 + (i + 3) / 6 (halves round up).
  auto s = Searcher(1201, 3000.0f, 7200.0f);
  s.run(p.echo);
  std::vector<float> expected(1201, E);
  for (uint32_t i = 0; i <= 6600; ++i) {
    float& bin = expected[100 + (i + 3) / 6];
    bin = std::max(bin, level(i));
  }
  EXPECT_EQ(s.getBins(), expected);
  s.fillGaps();
  EXPECT_EQ(s.getBins()[99], E);
  EXPECT_EQ(s.getBins()[100], expected[100]);
}

TEST(EchoPeakSearch, UnusablePatternsLeaveTheBins) {
  Pattern p(0.0f, 1.0f, 100, [](uint32_t) { return -5.0f; });
  p.peaks({10.0f}, {-5.0f});
  auto s = Searcher(631, 50.0f, 100.0f);
  s.run(p.echo);
  const std::vector<float> before = s.getBins();
  ASSERT_LT(std::count(before.begin(), before.end(), E), 631);
  std::vector<float> times;
  float t = 0, l = 0;

  const auto breakIt = std::vector<std::function<void()>>{
      [&] { p.echo.setValid(false); },
      [&] { p.echo.setLevelDataLength(0); },
      [&] { p.echo.setSampleStepSize(0.0f); },
      [&] { p.echo.setSampleStepSize(-1.0f); },
      [&] { p.echo.setSampleStepSize(std::numeric_limits<float>::quiet_NaN()); },
      [&] { p.echo.setSampleStepSize(std::numeric_limits<float>::infinity()); },
  };
  for (size_t k = 0; k < breakIt.size(); ++k) {
    Pattern fresh(0.0f, 1.0f, 100, [](uint32_t) { return 9.0f; });
    fresh.peaks({10.0f}, {9.0f});
    p.echo.Assign(fresh.echo);
    breakIt[k]();
    s.run(p.echo);
    EXPECT_FALSE(s.isValid()) << k;
    EXPECT_EQ(s.getBins(), before) << k;
    EXPECT_FALSE(s.getFirstPeak(t, l)) << k;
    EXPECT_FALSE(s.findNextPeak(10.0f, t, l)) << k;
    EXPECT_FALSE(s.collectPeakTimes(times, 3)) << k;
  }

  // A window beside the samples: the pattern is usable, the bins stay.
  Pattern q(0.0f, 1.0f, 100, [](uint32_t) { return 1.0f; });
  auto beside = Searcher(631, 1000.0f, 100.0f);
  beside.run(q.echo);
  EXPECT_TRUE(beside.isValid());
  EXPECT_FALSE(beside.binsDone());
  EXPECT_EQ(beside.getBins(), std::vector<float>(631, E));
}

TEST(EchoPeakSearch, Peaks) {
  // Samples at 1 per time unit; the peaks lie on samples with their own levels.
  const std::vector<float> times = {10, 20, 20.05f, 30, 40};
  const std::vector<float> levels = {-10, -20, -25, -30, -40};
  Pattern p(0.0f, 1.0f, 100, [&](uint32_t i) {
    for (size_t k = 0; k < times.size(); ++k)
      if (times[k] == static_cast<float>(i)) return levels[k];
    return -100.0f;
  });
  p.peaks(times, levels);
  auto s = Searcher(631, 50.0f, 100.0f);
  s.run(p.echo);
  struct Case {
    float from, time, level;
  };
  for (const Case& c : {
           Case{10, 20, -20},   // the next weaker peak
           Case{20, 30, -30},   // 20.05 lies in the same column as 20
           Case{40, 10, -10},   // from the weakest: round to the strongest
           Case{500, 10, -10},  // outside the samples: the strongest
           Case{-1, 10, -10},
       }) {
    float t = 0, l = 0;
    ASSERT_TRUE(s.findNextPeak(c.from, t, l)) << c.from;
    EXPECT_EQ(t, c.time) << c.from;
    EXPECT_EQ(l, c.level) << c.from;
  }
  std::vector<float> collected;
  p.peaks({1, 2, 3}, {-1, -2, -3});
  ASSERT_TRUE(s.collectPeakTimes(collected, 5));
  EXPECT_EQ(collected, (std::vector<float>{1, 2, 3, 1, 2}));
  ASSERT_TRUE(s.collectPeakTimes(collected, 0));
  EXPECT_TRUE(collected.empty());
}

TEST(EchoPeakSearch, LevelsStayInsideTheSamples) {
  // 8192 samples; a position a few ulps after the last reads the last sample, not what lies
  // behind the array.
  Pattern p(0.0f, 1.0f, 8192, [](uint32_t i) { return i == 8191 ? -3.0f : 0.0f; });
  p.echo.setLevelOffset(12345.0f);
  auto s = Searcher(631, 4096.0f, 8192.0f);
  s.run(p.echo);
  float level = 0;
  ASSERT_TRUE(s.levelAt(std::nextafter(8191.0f, 9000.0f), level));
  EXPECT_EQ(level, -3.0f);
  ASSERT_TRUE(s.levelAt(std::nextafter(0.0f, -1.0f), level));
  EXPECT_EQ(level, 0.0f);
  EXPECT_FALSE(s.levelAt(8200.0f, level));
  ASSERT_TRUE(s.levelAt(8190.5f, level));
  EXPECT_EQ(level, -1.5f);
}

namespace {

// Records whether the echo pattern is fetched while the read lock is held.
class WatchedMeasurement : public MeasurementDOB {
 public:
  using MeasurementDOB::EchoPattern;
  using MeasurementDOB::MeasurementDOB;
  void lockRead() override {
    MeasurementDOB::lockRead();
    ++readers;
  }
  void unlockRead() override {
    --readers;
    MeasurementDOB::unlockRead();
  }
  Sys::Ta::Dvb::EchoPattern* EchoPattern(uint32_t index) override {
    readersSeen = readers;
    return MeasurementDOB::EchoPattern(index);
  }
  int readers = 0;
  int readersSeen = -1;
};

}  // namespace

TEST(EchoPeakSearch, UpdateReadsUnderTheReadLock) {
  WatchedMeasurement m("measurementDOB");
  EchoPattern& echo = *m.EchoPattern(2);
  echo.setValid(true);
  echo.setSampleStepSize(1.0f);
  echo.setLevelDataLength(10);
  echo.setPeakCount(1);
  echo.PeakTimes()[0] = 4.0f;
  EchoPatternPeakSearcher s;
  s.center = 5.0f;
  s.update(m, 2);
  EXPECT_EQ(m.readersSeen, 1);
  EXPECT_EQ(m.readers, 0);
  float t = 0, l = 0;
  EXPECT_TRUE(s.getFirstPeak(t, l));
  EXPECT_EQ(t, 4.0f);
  // A bad number raises, and the lock is given back.
  EXPECT_THROW(s.update(m, 3), std::out_of_range);
  EXPECT_EQ(m.readers, 0);
}

}  // namespace tv_peak_search_test
}  // namespace
