// Four kinds of 1201 samples (a trace, a band, two limit lines) and a 1201-point Smith chart drawn
// through the exports into a raster surface, beside a replay of the drawing calls they make,
// captured once and drawn straight through the surface, in the same run. The summary prints the
// drawing as a multiple of the replay; the goal is within 3x.
#include <benchmark/benchmark.h>
#include <kxgen/kxgen.h>
#include <kxswp/kxswp.h>
#include <platform/raster_dc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "ratio_reporter.h"

namespace {

using platform::Point;
using platform::RasterDc;

constexpr int32_t kPoints = 1201;
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
constexpr uint32_t kColour = 0x0000FF;

// A register of 1201 samples at 1 .. 2 GHz: trace 1 one series, trace 2 a band, two limit lines;
// and a partner register whose first trace holds the phases of the Smith chart.
struct Sweep {
  Sweep() {
    std::memset(&rg, 0, sizeof rg);
    std::memset(&partner, 0, sizeof partner);
    std::memset(&plot, 0, sizeof plot);
    std::memset(&settings, 0, sizeof settings);
    rg.xFirst = 1e9;
    rg.xLast = 2e9;
    auto wave = [](double base, double depth, double turns) {
      std::vector<double> v(kPoints);
      for (int32_t i = 0; i < kPoints; ++i)
        v[i] = base + depth * std::sin(turns * 6.283185307179586 * i / (kPoints - 1));
      return v;
    };
    Fill(rg.trace1, wave(-40, 20, 7));
    Fill(rg.trace2, wave(-50, 15, 3));
    Fill(rg.trace2Second, wave(-70, 15, 3));
    Fill(rg.limitLine1, std::vector<double>(kPoints, -20));
    Fill(rg.limitLine2, wave(-90, 5, 1));
    rg.trace1.detector = 1;
    rg.trace2.detector = 0;
    std::vector<double> phase(kPoints);
    for (int32_t i = 0; i < kPoints; ++i) phase[i] = -180 + 720.0 * i / (kPoints - 1);
    Fill(partner.trace1, phase);

    plot.pixelRect = {40, 20, 1240, 620};
    plot.smithRect = {340, 20, 940, 620};
    plot.xStart = rg.xFirst;
    plot.xStop = rg.xLast;
    plot.yMin = plot.y2Min = -120;
    plot.yMax = plot.y2Max = 0;
  }
  ~Sweep() {
    for (SwpYserie* d : {&rg.trace1, &rg.trace2, &rg.trace2Second, &rg.limitLine1, &rg.limitLine2,
                         &partner.trace1})
      GenElemsFree(&d->samples);
  }
  static void Fill(SwpYserie& d, const std::vector<double>& v) {
    if (GenElemsAllocDbl(&d.samples, kPoints, 0) != 0) std::abort();
    std::memcpy(GenElemsLock(&d.samples), v.data(), v.size() * sizeof(double));
    GenElemsUnlock(&d.samples);
    d.pointCount = kPoints;
    d.valueUnit = d.displayUnit = 22;  // dBm
  }
  void draw(RasterDc& dc) const {
    VdkDc* v = platform::AsVdkDc(&dc);
    for (int16_t kind = 0; kind < 4; ++kind) SwpDrawTraces(v, &rg, &plot, kind, kColour);
    SwpDrawSmithChart(v, &rg, &partner, 0, &plot, &settings, kColour);
  }

  SwpSwRg rg;
  SwpSwRg partner;
  SwpSwPlot plot;
  SwpSuMeasurementSettings settings;
};

const Sweep& TheSweep() {
  static const Sweep sweep;
  return sweep;
}

// The calls a drawing makes, captured once. A run of polygons (a trace band's columns) is one
// call, its quads kept apart in the order drawn.
struct Call {
  enum Kind { Line, Pixel, Polygon, Polygons } kind;
  Point a, b, c, d;
  size_t first = 0, count = 0;  // Polygons: the run's quads
};

class CaptureDc : public RasterDc {
 public:
  CaptureDc() : RasterDc(1, 1) {}
  std::vector<Call> calls;
  void setPixel(int32_t x, int32_t y, platform::Color) override {
    calls.push_back({Call::Pixel, {x, y}, {}, {}, {}});
  }
  void polygon(std::span<const Point> p) override {
    if (p.size() == 4) calls.push_back({Call::Polygon, p[0], p[1], p[2], p[3]});
  }
  // Without this the surface's own run fill took the band's quads and none reached the replay.
  void polygons(std::span<const platform::Quad> run) override {
    calls.push_back({Call::Polygons, {}, {}, {}, {}, quads.size(), run.size()});
    quads.insert(quads.end(), run.begin(), run.end());
  }
  std::vector<platform::Quad> quads;

 protected:
  void lineSegment(Point from, Point to) override {
    calls.push_back({Call::Line, from, to, {}, {}});
  }
};

const CaptureDc& Captured() {
  static CaptureDc capture;
  [[maybe_unused]] static const bool drawn = (TheSweep().draw(capture), true);
  return capture;
}

void BM_DrawThroughExports(benchmark::State& state) {
  RasterDc dc(kWidth, kHeight);
  for (auto _ : state) {
    TheSweep().draw(dc);
    benchmark::DoNotOptimize(dc.pixels().data());
  }
  state.counters["calls"] = static_cast<double>(Captured().calls.size());
}

void BM_ReplayPixels(benchmark::State& state) {
  RasterDc dc(kWidth, kHeight);
  const std::vector<Call>& calls = Captured().calls;
  const std::vector<platform::Quad>& quads = Captured().quads;
  for (auto _ : state) {
    const platform::Pen pen = dc.selectPen({platform::PenStyle::Solid, 1, kColour});
    const platform::Brush brush = dc.selectBrush({platform::BrushStyle::Solid, kColour});
    for (const Call& c : calls) {
      switch (c.kind) {
        case Call::Line:
          dc.moveTo(c.a.x, c.a.y);
          dc.lineTo(c.b.x, c.b.y);
          break;
        case Call::Pixel:
          dc.setPixel(c.a.x, c.a.y, kColour);
          break;
        case Call::Polygon: {
          const Point quad[] = {c.a, c.b, c.c, c.d};
          dc.polygon(quad);
          break;
        }
        case Call::Polygons:
          dc.polygons(std::span(quads).subspan(c.first, c.count));
          break;
      }
    }
    dc.selectPen(pen);
    dc.selectBrush(brush);
    benchmark::DoNotOptimize(dc.pixels().data());
  }
}

BENCHMARK(BM_DrawThroughExports);
BENCHMARK(BM_ReplayPixels);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    const auto draw = seconds.find("BM_DrawThroughExports");
    const auto replay = seconds.find("BM_ReplayPixels");
    if (draw == seconds.end() || replay == seconds.end() || replay->second <= 0) return;
    std::printf("drawing through the exports: %.2fx the replay of its calls (goal: within 3x)\n",
                draw->second / replay->second);
  });
}
