// The marker peak search: highest peak, next peak and minimum over small traces whose x value is
// the point index, with the excursion steps, thresholds and search ranges; the marker checks
// and the traces that cannot be searched.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "data/MarkerPeakSearch.h"
#include "data/NaTraces.h"
#include "data/ValueDOB.h"
#include "test_util.h"

namespace {
namespace data_peak_search_test {

using Kdl::Common::DoubleSetting;
using Kdl::SA::MarkerPeakSearcher;
using Sys::SA::NaSpectrumDOB;

namespace {

constexpr float M = FLT_MAX;    // a missing point
constexpr double kNone = -1.0;  // no range limit, no threshold, no marker move

// A network-analyzer trace (format 9 after reset: series 0 searched) whose point k lies at x = k.
std::unique_ptr<NaSpectrumDOB> MakeTrace(const std::vector<float>& values,
                                         Sys::Unit::Type unit = Sys::Unit::dBm) {
  auto trace = std::make_unique<NaSpectrumDOB>("SpectrumDOB", 0, false);
  trace->reset();
  const auto n = static_cast<uint32_t>(values.size());
  trace->setStateFlag(true);
  trace->setNumberOfPoints(n);
  trace->setValidPointCount(n);
  trace->setXStart(0.0);
  trace->setXStop(n - 1.0);
  auto& y = trace->getYSeries(0);
  y.setUnit(unit);
  std::copy(values.begin(), values.end(), y.getValues());
  return trace;
}

// Six markers, all on, all at x = 0; a search range and a threshold, both off.
struct Markers {
  using OnOff = MarkerPeakSearcher::OnOffSetting;
  std::vector<std::unique_ptr<OnOff>> states;
  std::vector<std::unique_ptr<DoubleSetting>> positions;
  std::vector<OnOff*> statePointers;
  std::vector<DoubleSetting*> positionPointers;
  OnOff rangeOn{"<unknown>", false, false, OffOnType::Off, false};
  DoubleSetting rangeStart, rangeStop;
  OnOff thresholdOn{"<unknown>", false, false, OffOnType::Off, false};
  DoubleSetting threshold;

  explicit Markers(uint32_t count = 6) {
    for (uint32_t k = 0; k < count; ++k) {
      states.push_back(std::make_unique<OnOff>("<unknown>", false, false, OffOnType::On, false));
      positions.push_back(std::make_unique<DoubleSetting>());
      statePointers.push_back(states.back().get());
      positionPointers.push_back(positions.back().get());
    }
  }
  void setRange(double start, double stop) {
    rangeOn.assign(1);
    rangeStart.set(start);
    rangeStop.set(stop);
  }
  void setThreshold(double level) {
    thresholdOn.assign(1);
    threshold.set(level);
  }
  MarkerPeakSearcher searcher(Sys::DOB* trace, uint32_t count = 6) {
    return MarkerPeakSearcher("Peak Searcher", statePointers.data(), positionPointers.data(), count,
                              trace, trace, &rangeOn, &rangeStart, &rangeStop, &thresholdOn,
                              &threshold);
  }
};

enum class Mode { Peak, NextPeak, Minimum };

}  // namespace

TEST(MarkerPeakSearch, PeaksNextPeaksAndMinima) {
  struct Case {
    const char* name;
    std::vector<float> values;
    Mode mode;
    double marker;  // the marker's position before the search
    double rangeStart, rangeStop, threshold;
    double found;  // kNone: nothing found, the marker stays
    Sys::Unit::Type unit = Sys::Unit::dBm;
  };
  const std::vector<float> twoEqual = {-50, -50, -20, -50, -50, -20, -50, -50};
  const std::vector<float> three = {-60, -60, -20, -60, -60, -30, -60, -60, -25, -60, -60};
  // Longer than the runs in which the range is scanned (64 points): its 9 dB range (a step of
  // 0.9 dB) is settled only in the third run. At 5.4 dB the peak at 64 falls by 6 and counts,
  // the higher one at 170 falls by 5 and does not.
  std::vector<float> longTrace(200, -50.0f);
  longTrace[64] = -44.0f;
  longTrace[150] = -52.0f;
  longTrace[170] = -43.0f;
  std::fill(longTrace.begin() + 171, longTrace.end(), -48.0f);
  // A rise over points 1 to 8 to the peak at 8, whose fall is confirmed by point 9, the first of
  // a run that rises from there on to a lower peak at 16.
  const std::vector<float> peakAtRunStart = {-60, -59, -58, -57, -56, -55, -54, -53, -52,
                                             -70, -69, -68, -67, -66, -65, -64, -63, -80,
                                             -80, -80, -80, -80, -80, -80, -80};
  const Case cases[] = {
      {"a peak made by the first point of a rising run", peakAtRunStart, Mode::Peak, 0, kNone,
       kNone, kNone, 8},
      {"flat trace", {-50, -50, -50, -50}, Mode::Peak, 0, kNone, kNone, kNone, kNone},
      {"two equal peaks: the left one", twoEqual, Mode::Peak, 0, kNone, kNone, kNone, 2},
      {"two equal peaks: next is the right one", twoEqual, Mode::NextPeak, 2, kNone, kNone, kNone,
       5},
      {"highest peak", three, Mode::Peak, 0, kNone, kNone, kNone, 2},
      {"next peak: the highest below", three, Mode::NextPeak, 2, kNone, kNone, kNone, 8},
      {"next peak: the next lower again", three, Mode::NextPeak, 8, kNone, kNone, kNone, 5},
      {"next peak from the lowest: back to the highest", three, Mode::NextPeak, 5, kNone, kNone,
       kNone, 2},
      {"next peak without a marker position in the trace", three, Mode::NextPeak, 99, kNone, kNone,
       kNone, 2},
      // A peak at the marker's level right of it gives way to a later lower peak.
      {"next peak: equal level, then lower",
       {-60, -20, -60, -20, -60, -25, -60},
       Mode::NextPeak,
       1,
       kNone,
       kNone,
       kNone,
       5},
      // At excursion 6 dB only the peak at 1 is confirmed; the higher one at 4 falls by 3 dB
      // only, which counts from 2 dB on: the first excursion with a peak decides.
      {"excursion order",
       {-70, -50, -65, -60, -40, -43, -43},
       Mode::Peak,
       0,
       kNone,
       kNone,
       kNone,
       1},
      // At 3 dB the peak at 1 falls by 3.5 and counts; the higher one at 4 falls by exactly 3
      // and does not.
      {"a fall of exactly the excursion is not enough",
       {-70, -50, -53.5, -53.5, -40, -43, -43},
       Mode::Peak,
       0,
       kNone,
       kNone,
       kNone,
       1},
      {"peak 3 dB above the rest",
       {-70, -60, -40, -43, -43},
       Mode::Peak,
       0,
       kNone,
       kNone,
       kNone,
       2},
      // dBm: steps of at most 1 dB, so the 7 dB fall after -40 counts; without a dB unit the
      // step is a tenth of the 70-unit range and only the deep fall after -60 does.
      {"dBm step", {-110, -60, -110, -40, -47, -47}, Mode::Peak, 0, kNone, kNone, kNone, 3},
      {"linear step",
       {-110, -60, -110, -40, -47, -47},
       Mode::Peak,
       0,
       kNone,
       kNone,
       kNone,
       1,
       Sys::Unit::None},
      {"missing points are skipped",
       {-60, -30, M, -60, -60},
       Mode::Peak,
       0,
       kNone,
       kNone,
       kNone,
       1},
      {"threshold below the highest peak", three, Mode::Peak, 0, kNone, kNone, -25, 2},
      {"threshold equal to the peak", three, Mode::Peak, 0, kNone, kNone, -20, 2},
      {"threshold above every peak", three, Mode::Peak, 0, kNone, kNone, -10, kNone},
      {"search range", three, Mode::Peak, 0, 4, 10, kNone, 8},
      {"range start below the trace: the stop alone", three, Mode::Peak, 0, -50, 6, kNone, 2},
      {"range stop beyond the trace: the start alone", three, Mode::Peak, 0, 3, 500, kNone, 8},
      {"range outside the trace", three, Mode::Peak, 0, -50, -20, kNone, kNone},
      {"range inside a flank", three, Mode::Peak, 0, 3, 4, kNone, kNone},
      {"a long trace", longTrace, Mode::Peak, 0, kNone, kNone, kNone, 64},
      // The range leaves out the first point: 9 dB (steps of 0.9), not 52. At 5.4 dB only the
      // peak at 2 (a fall of 5.5) counts; with steps of 1 the higher one at 4 (5.2) would at 5.
      {"the first point is outside the range",
       {-100, -57, -50, -55.5, -48, -53.2, -53.2},
       Mode::Peak,
       0,
       kNone,
       kNone,
       kNone,
       2},
      {"the first point is outside the range: minimum",
       {-5, -48, -55, -49.5, -57, -51.8, -51.8},
       Mode::Minimum,
       0,
       kNone,
       kNone,
       kNone,
       2},
      {"a long trace: minimum", longTrace, Mode::Minimum, 0, kNone, kNone, kNone, 150},
      {"minimum", {-20, -40, -20, -50, -20, -30, -20}, Mode::Minimum, 0, kNone, kNone, kNone, 3},
      {"minimum in a range", {-20, -40, -20, -50, -20, -30, -20}, Mode::Minimum, 0, 4, 6, kNone, 5},
      {"minimum ignores the threshold",
       {-20, -40, -20, -50, -20, -30, -20},
       Mode::Minimum,
       0,
       kNone,
       kNone,
       0,
       3},
      {"no minimum on a rising trace",
       {-50, -40, -30, -20},
       Mode::Minimum,
       0,
       kNone,
       kNone,
       kNone,
       kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto trace = MakeTrace(c.values, c.unit);
    Markers markers;
    if (c.rangeStart != kNone) markers.setRange(c.rangeStart, c.rangeStop);
    if (c.threshold != kNone) markers.setThreshold(c.threshold);
    markers.positions[3]->set(c.marker);
    auto searcher = markers.searcher(trace.get());
    const bool found = c.mode == Mode::Peak       ? searcher.searchPeak(3, 0)
                       : c.mode == Mode::NextPeak ? searcher.searchNextPeak(3, 0)
                                                  : searcher.searchMinimum(3, 0);
    EXPECT_EQ(found, c.found != kNone);
    EXPECT_EQ(markers.positions[3]->getValue(), c.found != kNone ? c.found : c.marker);
    EXPECT_EQ(markers.positions[0]->getValue(), 0.0);  // the other markers stay
  }
}

// Long traces are searched a run of points at a time where a run changes nothing but the lowest
// point. A point that is not a number changes nothing in a search and keeps its run from being
// taken whole: the same trace with one after every seventh point is searched point by point, and
// gives the same peaks, next peaks and minima (shifted by the points put in). Random walks with
// flat stretches, jumps and missing points, and smooth swept traces whose flanks rise and fall
// for many points on end, in dBm and without a unit.
TEST(MarkerPeakSearch, RunsTakenWholeFindWhatPointByPointFinds) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % 1000u;
  };
  // Steps near the excursions of the passes (6 dB, then 5 .. 1): crests whose fall within a run
  // makes a peak or just fails to, and lows the trace rises from by just more or less.
  constexpr float kNearExcursion[] = {1.0f, 2.0f, 3.0f, -1.0f, -3.0f, -5.5f, -6.5f, 5.5f, 6.5f};
  for (int walk = 0; walk < 40; ++walk) {
    SCOPED_TRACE("walk " + std::to_string(walk));
    std::vector<float> values(540);
    float level = -60.0f;
    const float scale = walk % 3 == 0 ? 0.25f : 1.5f;  // ripple under or over the excursion
    for (size_t k = 0; k < values.size() && walk >= 24 && walk < 32; ++k) {
      const double t = static_cast<double>(k) / values.size(), f = 3.0 + (walk - 24) * 2.0;
      values[k] = static_cast<float>(-60.0 + 25.0 * std::sin(f * t) * std::sin(2.3 * t) +
                                     (walk % 3 + 1) * std::sin(60.0 * f * t));
      if (walk % 4 == 1 && next() % 97 == 0) values[k] = M;
    }
    for (float& v : values) {
      if (walk < 32) break;
      level += (walk % 2 ? 0.5f : 1.0f) * kNearExcursion[next() % std::size(kNearExcursion)];
      v = level;
    }
    for (float& v : values) {
      if (walk >= 24) break;
      const uint32_t roll = next();
      if (roll < 300) {
        // flat
      } else if (roll < 995) {
        level += scale * (static_cast<float>(next() % 9) - 4.0f);
      } else {
        level += static_cast<float>(next() % 41) - 20.0f;
      }
      v = walk % 4 == 1 && roll % 97 == 0 ? M : level;
    }
    std::vector<float> laced;
    for (size_t k = 0; k < values.size(); ++k) {
      laced.push_back(values[k]);
      if (k % 7 == 6) laced.push_back(std::numeric_limits<float>::quiet_NaN());
    }
    const auto lacedIndex = [](double k) { return k + std::floor(k / 7); };
    const Sys::Unit::Type unit = walk % 2 ? Sys::Unit::None : Sys::Unit::dBm;
    auto trace = MakeTrace(values, unit), pointwise = MakeTrace(laced, unit);
    for (Mode mode : {Mode::Peak, Mode::Minimum, Mode::NextPeak}) {
      Markers a, b;
      auto whole = a.searcher(trace.get());
      auto single = b.searcher(pointwise.get());
      if (mode == Mode::NextPeak) {
        if (!whole.searchPeak(3, 0)) continue;  // no peak at all (checked above)
        b.positions[3]->set(lacedIndex(a.positions[3]->getValue()));
      }
      // Next peak walks down the peaks, each of them in turn: one missed or made up shows.
      for (int step = 0; step < (mode == Mode::NextPeak ? 24 : 1); ++step) {
        const bool found = mode == Mode::Peak      ? whole.searchPeak(3, 0)
                           : mode == Mode::Minimum ? whole.searchMinimum(3, 0)
                                                   : whole.searchNextPeak(3, 0);
        const bool foundSingly = mode == Mode::Peak      ? single.searchPeak(3, 0)
                                 : mode == Mode::Minimum ? single.searchMinimum(3, 0)
                                                         : single.searchNextPeak(3, 0);
        EXPECT_EQ(found, foundSingly) << static_cast<int>(mode) << " step " << step;
        EXPECT_EQ(lacedIndex(a.positions[3]->getValue()), b.positions[3]->getValue())
            << static_cast<int>(mode) << " step " << step;
        if (!found) break;
      }
    }
  }
}

TEST(MarkerPeakSearch, MarkersAndTracesThatCannotBeSearched) {
  const std::vector<float> peak = {-60, -20, -60, -60};
  auto trace = MakeTrace(peak);
  {
    Markers markers;
    auto searcher = markers.searcher(trace.get());
    EXPECT_TRUE(medax_test::Raises<Kdl::Common::ExecutionError>([&] { searcher.searchPeak(6, 0); },
                                                                "Marker index out of range"));
    markers.states[2]->assign(0);
    EXPECT_TRUE(medax_test::Raises<Kdl::Common::ExecutionError>(
        [&] { searcher.searchMinimum(2, 0); }, "Marker with specified index not enabled"));
    EXPECT_FALSE(searcher.searchPeak(1, 2));  // trace 0 or 1 only
    EXPECT_TRUE(searcher.searchPeak(1, 1));
    EXPECT_EQ(markers.positions[1]->getValue(), 1.0);
  }
  {
    // More markers than the six entries: those beyond are refused, never looked up.
    Markers markers(8);
    auto searcher = markers.searcher(trace.get(), 8);
    EXPECT_TRUE(medax_test::Raises<Kdl::Common::ExecutionError>([&] { searcher.searchPeak(6, 0); },
                                                                "Marker index out of range"));
    EXPECT_TRUE(searcher.searchPeak(5, 0));
    // Fewer: a marker at the count is out of range.
    auto two = markers.searcher(trace.get(), 2);
    EXPECT_TRUE(medax_test::Raises<Kdl::Common::ExecutionError>([&] { two.searchPeak(2, 0); },
                                                                "Marker index out of range"));
  }

  struct Case {
    const char* name;
    std::function<void(NaSpectrumDOB&)> change;
    bool rangeAtZero = false;
  };
  const Case refused[] = {
      {"state flag off", [](NaSpectrumDOB& t) { t.setStateFlag(false); }},
      {"no valid points", [](NaSpectrumDOB& t) { t.setValidPointCount(0); }},
      {"no points", [](NaSpectrumDOB& t) { t.setNumberOfPoints(0); }},
      // Format 1 in mode 0 lists no series in use.
      {"no series in use",
       [](NaSpectrumDOB& t) {
         t.setMeasurementFormat(MeasurementFormat::Type{1});
         t.setMeasurementMode(NaMeasurementMode::Type{0});
       }},
      // A search range on a trace without span has no point index.
      {"no span", [](NaSpectrumDOB& t) { t.setXStop(0.0); }, true},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    auto t = MakeTrace(peak);
    c.change(*t);
    Markers markers;
    markers.positions[0]->set(7.5);
    if (c.rangeAtZero) markers.setRange(0.0, 0.0);
    auto searcher = markers.searcher(t.get());
    EXPECT_FALSE(searcher.searchPeak(0, 0));
    EXPECT_FALSE(searcher.searchNextPeak(0, 0));
    EXPECT_FALSE(searcher.searchMinimum(0, 0));
    EXPECT_EQ(markers.positions[0]->getValue(), 7.5);
  }

  // A trace object that is not a spectrum, and none at all.
  Sys::ValueDOB<double> value("value");
  Markers markers;
  auto notSpectrum = markers.searcher(&value);
  EXPECT_FALSE(notSpectrum.searchPeak(0, 0));
  auto none = markers.searcher(nullptr);
  EXPECT_FALSE(none.searchPeak(0, 1));

  // The lock is released after every search, found or not.
  auto flat = MakeTrace({-50, -50, -50});
  auto searcher = markers.searcher(flat.get());
  EXPECT_FALSE(searcher.searchPeak(0, 0));
  flat->lockWrite();
  flat->unlockWrite();
}

}  // namespace data_peak_search_test
}  // namespace
