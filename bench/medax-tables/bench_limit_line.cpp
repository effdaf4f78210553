// The limit of a 1000-point limit line at the 631 x values of a trace, against plain
// interpolation of the same arrays (binary search and a straight line between the neighbours),
// in the same run. A line whose x values drop within the tolerance is evaluated by scanning
// from both ends; that figure is shown too. At the end each figure is printed as a multiple of
// the plain interpolation.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "tables/LimitLine.h"

namespace {

constexpr int kLinePoints = 1000;
constexpr int kTracePoints = 631;

// A mask-like line: a rising slope with a vertical step every 50 points.
struct Arrays {
  std::vector<double> xs, ys;
};

Arrays LineArrays() {
  Arrays a;
  double x = 1e9;
  for (int k = 0; k < kLinePoints; ++k) {
    a.xs.push_back(x);
    a.ys.push_back(-60.0 + 20.0 * std::sin(k * 0.05) + (k / 50) * 0.5);
    if (k % 50 != 49) x += 1e6;  // else the next point repeats x: a step
  }
  return a;
}

std::vector<double> TraceXs(const Arrays& a) {
  std::vector<double> xs;
  const double span = a.xs.back() - a.xs.front();
  for (int k = 0; k < kTracePoints; ++k) xs.push_back(a.xs.front() + span * k / (kTracePoints - 1));
  return xs;
}

Kdl::SA::LimitLine MakeLine(const Arrays& a) {
  Kdl::SA::LimitLine line;
  line.setName("Mask");
  for (size_t k = 0; k < a.xs.size(); ++k) {
    const size_t row = line.insertPoint();
    line.setPointX(row, a.xs[k]);
    line.setPointY(row, a.ys[k]);
  }
  return line;
}

void BM_PlainInterpolation(benchmark::State& state) {
  const Arrays a = LineArrays();
  const std::vector<double> xs = TraceXs(a);
  std::vector<double> out(xs.size());
  for (auto _ : state) {
    for (size_t k = 0; k < xs.size(); ++k) {
      const double x = xs[k];
      size_t hi = static_cast<size_t>(std::upper_bound(a.xs.begin(), a.xs.end(), x) - a.xs.begin());
      hi = std::clamp<size_t>(hi, 1, a.xs.size() - 1);
      const size_t lo = hi - 1;
      out[k] = a.xs[hi] == a.xs[lo]
                   ? a.ys[lo]
                   : a.ys[lo] + (x - a.xs[lo]) / (a.xs[hi] - a.xs[lo]) * (a.ys[hi] - a.ys[lo]);
    }
    benchmark::DoNotOptimize(out.data());
  }
}

template <bool TolerantDrop>
void BM_LimitValues(benchmark::State& state) {
  Arrays a = LineArrays();
  // A drop of 5 ulps in the middle: still a valid line, no longer non-decreasing.
  if (TolerantDrop) a.xs[500] = std::bit_cast<double>(std::bit_cast<int64_t>(a.xs[499]) - 5);
  const Kdl::SA::LimitLine line = MakeLine(a);
  const std::vector<double> xs = TraceXs(a);
  std::vector<double> out(xs.size());
  if (!line.isValid()) state.SkipWithError("the line is not valid");
  for (auto _ : state) {
    for (size_t k = 0; k < xs.size(); ++k) out[k] = line.getLimitValue(xs[k]);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_PlainInterpolation)->Name("plain_interpolation");
BENCHMARK_TEMPLATE(BM_LimitValues, false)->Name("limit_values");
BENCHMARK_TEMPLATE(BM_LimitValues, true)->Name("limit_values_tolerant_drop");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    const auto plain = seconds.find("plain_interpolation");
    if (plain == seconds.end() || plain->second <= 0) return;
    for (const auto& [name, s] : seconds)
      if (name != plain->first)
        std::printf("%-28s %7.1fx plain interpolation (%d values, %d points)\n", name.c_str(),
                    s / plain->second, kTracePoints, kLinePoints);
  });
}
