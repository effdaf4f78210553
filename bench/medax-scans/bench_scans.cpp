// The trace scans and the marker peak search on traces of 631 and 1201 points, against a plain
// loop that finds the minimum and maximum of the same values, in the same run. At the end each
// figure is printed as a multiple of the plain loop's figure for its point count; the searches,
// held to a goal, take turns with the plain loop (see BM_SearchPeak).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/MarkerPeakSearch.h"
#include "data/NaTraces.h"
#include "data/TraceScans.h"
#include "ratio_reporter.h"
#include "turns.h"
#include "values/StoredDOB.h"

namespace {

using Kdl::SA::MarkerPeakSearcher;

// A trace with ripple and a few peaks, as a sweep of a network looks.
std::vector<float> Values(uint32_t points) {
  std::vector<float> v(points);
  for (uint32_t k = 0; k < points; ++k) {
    const double x = static_cast<double>(k) / points;
    v[k] = static_cast<float>(-60.0 + 25.0 * std::sin(9.0 * x) * std::sin(2.3 * x) +
                              3.0 * std::sin(140.0 * x));
  }
  return v;
}

// One float series of 1201 points with the first series in use, for the wider sweeps.
class WideSpectrum : public Sys::SA::SpectrumData<Sys::SA::MarkerData, 0, 1, 1201> {
 public:
  using SpectrumData::SpectrumData;
  void getUsedTraceIndices(std::vector<uint32_t>& indices) const override { indices.assign(1, 0); }
};
using WideRecord = Sys::SA::SpectrumRecord<Sys::SA::MarkerRecord, 0, 1, 1201>;
class WideSpectrumDOB final : public Sys::StoredDOB<WideSpectrum, WideRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "WideSpectrum"; }
};

template <class Trace>
std::unique_ptr<Trace> MakeTrace(const std::vector<float>& values) {
  auto trace = std::make_unique<Trace>("SpectrumDOB");
  trace->reset();
  const auto n = static_cast<uint32_t>(values.size());
  trace->setStateFlag(true);
  trace->setNumberOfPoints(n);
  trace->setValidPointCount(n);
  trace->setXStart(1e9);
  trace->setXStop(2e9);
  auto& y = trace->getYSeries(0);
  y.setUnit(Sys::Unit::dBm);
  std::copy(values.begin(), values.end(), y.getValues());
  return trace;
}

// The baseline: one pass that finds the smallest and largest value. One copy of it for every
// benchmark, its start aligned: inlined into each, the loop ran at up to twice the speed in one
// place than in another.
[[gnu::noinline, gnu::aligned(64)]] void PlainMinMax(const std::vector<float>& v) {
  float lo = v[0], hi = v[0];
  for (float x : v) {
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  }
  benchmark::DoNotOptimize(lo);
  benchmark::DoNotOptimize(hi);
}

void BM_PlainMinMax(benchmark::State& state) {
  const auto v = Values(static_cast<uint32_t>(state.range(0)));
  for (auto _ : state) PlainMinMax(v);
}

void BM_FindTraceMinMax(benchmark::State& state) {
  const auto v = Values(static_cast<uint32_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(Kdl::SA::FindTraceMinMax(v.data(), static_cast<uint32_t>(v.size())));
}

void BM_FindNextHigherMinimum(benchmark::State& state) {
  const auto v = Values(static_cast<uint32_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        Kdl::SA::FindNextHigherMinimum(-60.0f, v.data(), static_cast<uint32_t>(v.size())));
}

// Six ranked points of a 631-point trace: six scans.
void BM_ListLowestPoints(benchmark::State& state) {
  const auto v = Values(Kdl::SA::kTracePoints);
  std::vector<uint32_t> list;
  for (auto _ : state) {
    Kdl::SA::ListLowestPoints631(v.data(), 6, list);
    benchmark::DoNotOptimize(list.data());
  }
}

// The marker export's road: a searcher over a 631-point network-analyzer trace or a 1201-point
// trace, peak and next peak, each under the trace's read lock. The search and the plain min/max
// loop over the same values take turns, a batch of each per round, so that both meet the machine
// as it is at the time (bench::TakeTurns); the time shown is a batch of 64 searches.
template <bool Next>
void BM_SearchPeak(benchmark::State& state) {
  const auto points = static_cast<uint32_t>(state.range(0));
  const auto values = Values(points);
  std::unique_ptr<Sys::DOB> object;
  if (points == 631) {
    auto na = std::make_unique<Sys::SA::NaSpectrumDOB>("SpectrumDOB", 0, false);
    na->reset();
    na->setStateFlag(true);
    na->setNumberOfPoints(points);
    na->setValidPointCount(points);
    na->setXStart(1e9);
    na->setXStop(2e9);
    na->getYSeries(0).setUnit(Sys::Unit::dBm);
    std::copy(values.begin(), values.end(), na->getYSeries(0).getValues());
    object = std::move(na);
  } else {
    object = MakeTrace<WideSpectrumDOB>(values);
  }
  MarkerPeakSearcher::OnOffSetting on("<unknown>", false, false, OffOnType::On, false);
  MarkerPeakSearcher::OnOffSetting off("<unknown>", false, false, OffOnType::Off, false);
  Kdl::Common::DoubleSetting position, start, stop, threshold;
  MarkerPeakSearcher::OnOffSetting* states[6] = {&on, &on, &on, &on, &on, &on};
  Kdl::Common::DoubleSetting* positions[6] = {&position, &position, &position,
                                              &position, &position, &position};
  MarkerPeakSearcher searcher("Peak Searcher", states, positions, 6, object.get(), object.get(),
                              &off, &start, &stop, &off, &threshold);
  if (!searcher.searchPeak(0, 0)) state.SkipWithError("no peak");
  const double highest = position.getValue();
  const auto search = [&] {
    position.set(highest);
    benchmark::DoNotOptimize(Next ? searcher.searchNextPeak(0, 0) : searcher.searchPeak(0, 0));
  };
  bench::TakeTurns(
      state, std::string(Next ? "search_next_peak/" : "search_peak/") + std::to_string(points), 64,
      search, [&] { PlainMinMax(values); });
}

// MER(k) of 6817 carriers onto the 631 display points.
void BM_ResampleMerK(benchmark::State& state) {
  std::vector<float> carriers(6817);
  for (size_t k = 0; k < carriers.size(); ++k) carriers[k] = 1e-3f * (1.0f + (k % 97) * 0.01f);
  std::vector<float> trace(Kdl::SA::kTracePoints, 0.0f);
  for (auto _ : state) {
    Kdl::SA::ResampleBinsToTraceDb(static_cast<uint32_t>(carriers.size()), carriers.data(),
                                   trace.data(), 1, 0, 0);
    benchmark::DoNotOptimize(trace.data());
  }
}

BENCHMARK(BM_PlainMinMax)->Name("plain_minmax")->Arg(631)->Arg(1201);
BENCHMARK(BM_FindTraceMinMax)->Name("find_trace_minmax")->Arg(631)->Arg(1201);
BENCHMARK(BM_FindNextHigherMinimum)->Name("find_next_higher_minimum")->Arg(631)->Arg(1201);
BENCHMARK(BM_ListLowestPoints)->Name("list_lowest_points_6")->Arg(631);
BENCHMARK_TEMPLATE(BM_SearchPeak, false)
    ->Name("search_peak")
    ->Arg(631)
    ->Arg(1201)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_SearchPeak, true)
    ->Name("search_next_peak")
    ->Arg(631)
    ->Arg(1201)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResampleMerK)->Name("resample_merk_6817")->Arg(631);

}  // namespace

int main(int argc, char** argv) {
  // Each figure as a multiple of the plain loop's figure for the same point count.
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    for (const auto& [name, s] : seconds) {
      const std::string points = name.substr(name.rfind('/') + 1);
      const auto plain = seconds.find("plain_minmax/" + points);
      if (plain == seconds.end() || plain->second <= 0 || name.rfind("plain", 0) == 0) continue;
      if (name.rfind("search_", 0) == 0) continue;
      std::printf("%-32s %6.2fx plain min/max over %s points\n", name.c_str(), s / plain->second,
                  points.c_str());
    }
    for (const char* name :
         {"search_peak/631", "search_next_peak/631", "search_peak/1201", "search_next_peak/1201"}) {
      const std::string points = std::string(name).substr(std::string(name).rfind('/') + 1);
      bench::PrintTurns(name, "plain min/max over " + points + " points", "at most 2x");
    }
  });
}
