// Lines on a 1920 x 1080 raster surface whose ends lie at the edge of the coordinate range, each
// beside a short line that paints the same number of pixels, in the same run. At the end each far
// line's figure is printed as a multiple of its short line's figure: near 1 when the cost follows
// the visible length.

#include <benchmark/benchmark.h>
#include <platform/raster_dc.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "ratio_reporter.h"

namespace {

using platform::PenStyle;
using platform::Point;
using platform::RasterDc;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kT = 429496729;  // 5 kT = 2^31 - 3

struct Line {
  const char* name;
  PenStyle style;
  Point from, to;
};

// Pairs of a short line and a far one. "across": 1800 points of the step (5, 3) from the corner,
// and the same line drawn from far before the surface to far beyond it: the same pixels.
// "to_corner": about 540 points towards the lower right from the middle, and the line from the
// middle to the far corner of the coordinate range.
const Line kLines[] = {
    {"across_short", PenStyle::Solid, {0, 0}, {1800, 1080}},
    {"across_far", PenStyle::Solid, {-5 * kT, -3 * kT}, {5 * kT, 3 * kT}},
    {"across_dashed_short", PenStyle::Dash, {0, 0}, {1800, 1080}},
    {"across_dashed_far", PenStyle::Dash, {-5 * kT, -3 * kT}, {5 * kT, 3 * kT}},
    {"to_corner_short", PenStyle::Solid, {960, 540}, {1500, 1080}},
    {"to_corner_far", PenStyle::Solid, {960, 540}, {kMax, kMax}},
    {"outside_short", PenStyle::Solid, {0, -5}, {1920, -5}},
    {"outside_far", PenStyle::Solid, {kMin, -5}, {kMax, -5}},
};

void BM_Line(benchmark::State& state, const Line& line) {
  RasterDc dc(1920, 1080);
  dc.selectPen({line.style, 1, 0});
  for (auto _ : state) {
    dc.moveTo(line.from.x, line.from.y);
    dc.lineTo(line.to.x, line.to.y);
    benchmark::DoNotOptimize(dc.pixels().data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const Line& line : kLines) benchmark::RegisterBenchmark(line.name, BM_Line, line);
  // Each far line's figure as a multiple of its short line's figure.
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    const std::string far = "_far";
    for (const auto& [name, s] : seconds) {
      if (name.size() < far.size() || name.compare(name.size() - far.size(), far.size(), far))
        continue;
      const auto base = seconds.find(name.substr(0, name.size() - far.size()) + "_short");
      if (base != seconds.end() && base->second > 0)
        std::printf("%-24s %6.2fx its short line\n", name.c_str(), s / base->second);
    }
  });
}
