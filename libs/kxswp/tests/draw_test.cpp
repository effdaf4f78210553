// Traces, bands and the Smith chart drawn into a raster surface and compared pixel by pixel with
// pictures drawn here by the placement rules; the calls a drawer makes (RecordingDc); the Smith
// chart's positions and hit test; the distance of a point to a segment; the VSWR limit.
#include <gtest/gtest.h>
#include <kxswp/kxswp.h>
#include <platform/raster_dc.h>
#include <platform/recording_dc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"

namespace {
namespace draw_test {

using namespace kxswp::test;
using platform::Color;
using platform::RasterDc;
using platform::RecordingDc;

namespace {

constexpr Color kWhite = 0x00FFFFFF;
// Red sits in the low byte, so this colour reads 0000FF in the recorded call strings.
constexpr Color kInk = 0x000000FF;  // red
// The surface is larger than kGraph by 10 pixels on each side, so drawing that strays past the
// graph edge still shows up in a comparison.
constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 120;

// The expected picture, drawn by the test.
struct Picture {
  // Row by row, indexed y * kWidth + x, the same layout Differences assumes for the pixels of the
  // RasterDc.
  std::vector<Color> px = std::vector<Color>(kWidth * kHeight, kWhite);
  void set(int32_t x, int32_t y) {
    // Points off the surface are dropped, so an expected shape may run past the edge without
    // writing outside the vector.
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) px[y * kWidth + x] = kInk;
  }
  // Both ends are included: row(y, 5, 5) sets one pixel, and x1 below x0 sets none.
  void row(int32_t y, int32_t x0, int32_t x1) {
    for (int32_t x = x0; x <= x1; ++x) set(x, y);
  }
  void rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y) row(y, x0, x1);
  }
};

// The pixels that differ (at most ten), or "" when the pictures are equal.
std::string Differences(const RasterDc& dc, const Picture& expected) {
  std::string out;
  int count = 0;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const Color got = dc.pixels()[y * kWidth + x];
      const Color want = expected.px[y * kWidth + x];
      if (got == want) continue;
      // All differences are counted but only the first ten are spelled out, which keeps the
      // failure message short when a whole picture is wrong.
      if (++count <= 10) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " (%d,%d) %06X not %06X", x, y, got, want);
        out += buf;
      }
    }
  return count ? std::to_string(count) + " pixels differ:" + out : "";
}

bool Blank(const RasterDc& dc) {
  return std::all_of(dc.pixels().begin(), dc.pixels().end(), [](Color c) { return c == kWhite; });
}

// The graph of the golden pictures: pixels 10 .. 190 x 10 .. 110, y from yMin at the bottom to
// yMax at the top, samples 0 .. 100 at x 0 .. 100, values in dBm shown in dBm.
constexpr SwpSwRect kGraph = {10, 10, 190, 110};

// An aggregate, so Graph{20, 80} changes only the x range and keeps y at -100 .. 0. With the
// defaults, sample 50 lands at x = 10 + 180 * 50 / 100 = 100 and -50 at y = 10 + 100 * 50 / 100 =
// 60.
struct Graph {
  double xStart = 0, xStop = 100, yMin = -100, yMax = 0;
  SwpSwPlot plot() const { return Plot(kGraph, xStart, xStop, yMin, yMax); }
  // The placement rules: pixel = edge + (size x offset / range), rounded by adding 0.5.
  int32_t x(int64_t sample) const {
    // 180 is the width of kGraph and the 100 in y() its height; change them together with kGraph.
    return kGraph.left + Rounded(180 * (static_cast<double>(sample) - xStart) / (xStop - xStart));
  }
  int32_t y(double value) const {
    // Pixels grow downwards, so the offset is measured from yMax: the largest value lands on the
    // top edge.
    return kGraph.top + Rounded(100 * (yMax - value) / (yMax - yMin));
  }
};

// Takes a reference so that it can wrap fill() and flat() directly and mark the series they return
// in place.
void InDbm(SwpYserie& d) {
  d.valueUnit = d.displayUnit = kDbm;
}

// A register of 101 samples at x 0 .. 100 whose first trace is one series (detector 1).
struct Trace : Register {
  explicit Trace(std::vector<double> trace1) : Register(0, 0, 100) {
    InDbm(fill(0, 0, trace1));
    rg.trace1.detector = 1;
  }
};

std::vector<double> Flat(double v, int n = 101) {
  return std::vector<double>(static_cast<size_t>(n), v);
}

// Draws the kind into a fresh white surface.
RasterDc Drawn(const Register& r, const SwpSwPlot& plot, int16_t kind = 0) {
  RasterDc dc(kWidth, kHeight, kWhite);
  // Kind 0 is the default and draws the first trace; the tests pass 2 to draw the limit line
  // instead.
  SwpDrawTraces(platform::AsVdkDc(&dc), &r.rg, &plot, kind, kInk);
  return dc;
}

TEST(TraceGolden, FlatTraceIsOneRowOfTheVisibleSamples) {
  struct Case {
    const char* what;
    Graph graph;
    int64_t first, last;  // visible samples
  };
  // With -50 .. 150 the sweep fills only the middle: sample 0 is at 10 + 180 * 50 / 200 = 55 and
  // sample 100 at 145. With 10.4 .. 30.6 the neighbours just outside the range, 10 and 31, are
  // still drawn, so the line runs about 3.6 pixels past each graph edge.
  const Case cases[] = {
      {"three pixels a sample", {20, 80}, 20, 80},
      {"more samples than pixels", {0, 100}, 0, 100},
      {"range beyond the sweep", {-50, 150}, 0, 100},
      {"ends between samples", {10.4, 30.6}, 10, 31},
  };
  const Trace r(Flat(-50));
  for (const Case& c : cases) {
    Picture want;
    want.row(c.graph.y(-50), c.graph.x(c.first), c.graph.x(c.last));
    EXPECT_EQ(Differences(Drawn(r, c.graph.plot()), want), "") << c.what;
  }
}

TEST(TraceGolden, GapsEndTheLineAndALoneSampleIsOnePixel) {
  std::vector<double> v = Flat(-50);
  v[40] = kMissing;
  // Both signs of the missing marker have to break the line.
  v[69] = v[71] = -kMissing;  // 70 stands alone
  v[100] = kMissing;
  const Trace r(v);
  const Graph g;
  Picture want;
  // Samples 40, 69, 71 and 100 are missing, which leaves these four runs. Sample 70 has no
  // neighbour to join, so its run is the single pixel at x = 10 + 126 = 136.
  for (auto [from, to] : {std::pair{0, 39}, {41, 68}, {70, 70}, {72, 99}})
    want.row(g.y(-50), g.x(from), g.x(to));
  EXPECT_EQ(Differences(Drawn(r, g.plot()), want), "");
}

TEST(TraceGolden, SeriesIsDrawnUpToItsOwnCount) {
  // A limit line shorter than the sweep, and trace math with a shorter second trace.
  Trace r(Flat(-30));
  // Trace index 2 is what kind 2 draws. It has 50 samples, so the line must stop at sample 49
  // although the sweep goes on to 100.
  InDbm(r.flat(2, 0, 50, -70));
  const Graph g;
  Picture line;
  line.row(g.y(-70), g.x(0), g.x(49));
  EXPECT_EQ(Differences(Drawn(r, g.plot(), 2), line), "");

  InDbm(r.flat(1, 0, 60, -50));
  // Mode 2 subtracts the second trace from the first: -30 - (-50) = 20. Only 60 pairs exist, so
  // the result ends at sample 59.
  r.rg.trace1.traceMath = 2;
  // The result of 20 lies above the default yMax of 0, hence the wider y range.
  const Graph wide{0, 100, -100, 100};
  Picture math;
  math.row(wide.y(20), wide.x(0), wide.x(59));
  EXPECT_EQ(Differences(Drawn(r, wide.plot()), math), "");
}

TEST(TraceGolden, TraceMathOfFlatTraces) {
  Trace r(Flat(-30));
  std::vector<double> memory = Flat(-50);
  memory[50] = kMissing;  // a pair without its second operand is missing
  InDbm(r.fill(1, 0, memory));
  const Graph g{0, 100, -100, 100};
  struct Case {
    uint8_t mode;
    double value;
  };
  // Mode 2 is first minus second, -30 + 50 = 20, and mode 3 the reverse, -20. On this graph they
  // land on rows 50 and 70, so a swapped sign cannot pass.
  for (const Case& c : {Case{2, 20}, Case{3, -20}}) {
    r.rg.trace1.traceMath = c.mode;
    Picture want;
    want.row(g.y(c.value), g.x(0), g.x(49));
    want.row(g.y(c.value), g.x(51), g.x(100));
    EXPECT_EQ(Differences(Drawn(r, g.plot()), want), "") << int(c.mode);
  }
}

TEST(TraceGolden, BandOfConstantSeriesIsAFilledRectangle) {
  Register r(0, 0, 100);
  InDbm(r.flat(0, 0, 101, -40));
  InDbm(r.flat(0, 1, 101, -60));
  r.rg.trace1.detector = 0;  // both series: a band
  for (const Graph& g : {Graph{0, 100}, Graph{20, 80}, Graph{-50, 150}}) {
    Picture want;
    // Only samples that exist can be drawn, so the visible range is cut to 0 .. 100. The casts
    // lose nothing because the bounds used here are whole numbers.
    const int64_t first = std::max<int64_t>(static_cast<int64_t>(g.xStart), 0);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(g.xStop), 100);
    // The filled area includes both edge rows: -40 is at y = 10 + 40 = 50 and -60 at y = 70.
    want.rect(g.x(first), g.y(-40), g.x(last), g.y(-60));
    EXPECT_EQ(Differences(Drawn(r, g.plot()), want), "") << g.xStart;
  }
  // Trace math subtracts the second trace's series pairwise.
  InDbm(r.flat(1, 0, 101, -50));
  InDbm(r.flat(1, 1, 101, -50));
  // The differences are -40 + 50 = 10 and -60 + 50 = -10, so the band spans rows 55 .. 65 on the
  // graph below.
  r.rg.trace1.traceMath = 2;
  const Graph g{0, 100, -100, 100};
  Picture want;
  want.rect(g.x(0), g.y(10), g.x(100), g.y(-10));
  EXPECT_EQ(Differences(Drawn(r, g.plot()), want), "");
}

// Drawings of one thread follow each its own register's x span and plot's x axis, in any order:
// each is what a thread drawing it first draws.
TEST(TraceGolden, EachDrawingFollowsItsOwnXSpanAndAxis) {
  struct Case {
    const char* what;
    int32_t points;
    double xFirst, xLast;
    SwpSwPlot plot;
  };
  // The logarithmic graph starts at 1 because 0 has no logarithm.
  SwpSwPlot log = Graph{1, 100}.plot();
  log.xScale = 1;
  // This axis starts at 0, so it is given an xLogFloor. The plots with floors 2 and 10 differ in
  // nothing else, so a drawing that ignored a change of floor would be caught.
  SwpSwPlot floor = Graph{0, 100}.plot();
  floor.xScale = 1;
  floor.xLogFloor = 2;
  SwpSwPlot floor10 = floor;
  floor10.xLogFloor = 10;
  const Case cases[] = {
      {"reference", 101, 0, 100, Graph{}.plot()},
      {"half the span", 101, 0, 50, Graph{}.plot()},
      {"fewer samples", 61, 0, 100, Graph{}.plot()},
      {"graph moved", 101, 0, 100, Plot({30, 10, 190, 110}, 0, 100, -100, 0)},
      {"zoomed", 101, 0, 100, Graph{20, 60}.plot()},
      {"logarithmic", 101, 1, 100, log},
      {"log floor 2", 101, 1, 100, floor},
      {"log floor 10", 101, 1, 100, floor10},
  };
  // Register, plot and surface are set up anew on each call, so anything carried over from an
  // earlier drawing must come from the drawing code itself.
  const auto draw = [](const Case& c) {
    Register r(c.points, c.xFirst, c.xLast);
    std::vector<double> v(static_cast<size_t>(c.points));
    // A sawtooth from 0 down to -90 that repeats after 37 samples. Its steep jumps make a shifted
    // or rescaled x placement visible, which a flat line would hide.
    for (size_t i = 0; i < v.size(); ++i) v[i] = -static_cast<double>(i % 37) * 2.5;
    InDbm(r.fill(0, 0, v));
    r.rg.trace1.detector = 1;
    RasterDc dc(kWidth, kHeight, kWhite);
    SwpDrawTraces(platform::AsVdkDc(&dc), &r.rg, &c.plot, 0, kInk);
    return dc.pixels();
  };
  std::vector<std::vector<Color>> first;
  for (const Case& c : cases) {
    // A new thread starts with fresh thread-local state, so this picture owes nothing to earlier
    // drawings. Joining at once keeps the push_back calls from overlapping and keeps first in the
    // order of cases.
    std::thread([&] { first.push_back(draw(c)); }).join();
  }
  // Now all drawings run on the test's own thread, first forwards and then backwards, so a case is
  // drawn after its predecessor as well as after its successor.
  for (int round = 0; round < 2; ++round)
    for (size_t k = 0; k < std::size(cases); ++k) {
      const size_t i = round == 0 ? k : std::size(cases) - 1 - k;
      EXPECT_EQ(draw(cases[i]), first[i]) << cases[i].what;
    }
}

// Bands drawn by one thread follow each its own values and y axis, in any order: each is what
// a thread drawing it first draws.
TEST(TraceGolden, EachBandFollowsItsOwnValuesAndYAxis) {
  // The upper values run from -20 down to -42 and the lower ones from -60 up to -44, so the two
  // series do not cross.
  std::vector<double> upper(101), lower(101);
  for (size_t i = 0; i < upper.size(); ++i) {
    upper[i] = -20 - static_cast<double>(i % 23);
    lower[i] = -60 + static_cast<double>(i % 17);
  }
  struct Case {
    const char* what;
    std::vector<double> a, b;
    SwpSwPlot plot;
    uint8_t scaleMode = 0;  // 1 linear, shown in percent of dBm
  };
  std::vector<double> oneChanged = lower;
  // The value here was -60 + 50 % 17 = -44. Only this one of the 101 changes, so a check of just
  // the ends or the length of the series would miss it.
  oneChanged[50] = -90;
  std::vector<double> missing = upper;
  missing[30] = platform::kMissingValue;
  // The last case shows percent, so its y axis runs 0 .. 100 in place of -100 .. 0.
  const Case cases[] = {
      {"reference", upper, lower, Graph{}.plot()},
      {"one value changed", upper, oneChanged, Graph{}.plot()},
      {"a value missing", missing, lower, Graph{}.plot()},
      {"series swapped", lower, upper, Graph{}.plot()},
      {"y span", upper, lower, Graph{0, 100, -80, -10}.plot()},
      {"graph moved", upper, lower, Plot({10, 5, 190, 95}, 0, 100, -100, 0)},
      {"linear scale", upper, lower, Graph{0, 100, 0, 100}.plot(), 1},
  };
  const auto draw = [](const Case& c) {
    Register r(0, 0, 100);
    InDbm(r.fill(0, 0, c.a));
    InDbm(r.fill(0, 1, c.b));
    r.rg.trace1.detector = 0;
    r.rg.trace1.scaleMode = c.scaleMode;
    RasterDc dc(kWidth, kHeight, kWhite);
    SwpDrawTraces(platform::AsVdkDc(&dc), &r.rg, &c.plot, 0, kInk);
    return dc.pixels();
  };
  std::vector<std::vector<Color>> first;
  // One joined thread for each case, as in the test before: these are the reference pictures.
  for (const Case& c : cases) std::thread([&] { first.push_back(draw(c)); }).join();
  // Each variation must look different from the reference case. If two pictures were equal, the
  // loop below could not tell a correct drawing from one that reused old results. The swapped
  // series are included, so the order of the two matters to the picture.
  for (size_t i = 1; i < std::size(cases); ++i) EXPECT_NE(first[i], first[0]) << cases[i].what;
  for (int round = 0; round < 2; ++round)
    for (size_t k = 0; k < std::size(cases); ++k) {
      const size_t i = round == 0 ? k : std::size(cases) - 1 - k;
      EXPECT_EQ(draw(cases[i]), first[i]) << cases[i].what;
    }
}

TEST(TraceGolden, FewerThanThreeVisibleSamplesDrawNothing) {
  Register r(0, 0, 100);
  InDbm(r.flat(0, 0, 101, -40));
  InDbm(r.flat(0, 1, 101, -60));
  struct Case {
    uint8_t detector;  // 1 a line, 0 a band
    double xStart, xStop;
    bool drawn;
  };
  // The range 50 .. 51 shows two samples and draws nothing, 50 .. 52 shows three and draws. At the
  // end of the sweep the kinds part: 99 .. 200 holds only samples 99 and 100, which is enough for
  // the line but not for the band; the band needs 98 .. 200. A range wholly outside the sweep,
  // such as 101 .. 300 or -5 .. -4, draws neither.
  const Case cases[] = {
      {1, 50, 51, false}, {1, 50, 52, true},   {1, 99, 200, true},  // the line tests before the end
      {0, 50, 51, false}, {0, 50, 52, true},   {0, 99, 200, false},  // the band after it
      {0, 98, 200, true}, {1, 100, 300, true}, {1, 101, 300, false}, {1, -5, -4, false},
  };
  for (const Case& c : cases) {
    r.rg.trace1.detector = c.detector;
    const Graph g{c.xStart, c.xStop};
    EXPECT_EQ(!Blank(Drawn(r, g.plot())), c.drawn)
        << int(c.detector) << " " << c.xStart << " " << c.xStop;
  }
}

TEST(TraceCalls, OneCallPerPixelChangeAndThePenRestored) {
  // 1201 rising samples on a graph 100 pixels wide.
  Register r(0, 0, 1200);
  // Twelve samples share each pixel column, and the values climb from -100 to 0 in steps of 1/12.
  std::vector<double> v(1201);
  for (int i = 0; i <= 1200; ++i) v[i] = -100 + i / 12.0;
  InDbm(r.fill(0, 0, v));
  r.rg.trace1.detector = 1;
  const SwpSwPlot plot = Plot({0, 0, 100, 100}, 0, 1200, -100, 0);

  std::vector<std::string> want;
  char buf[64];
  int32_t px = 0, py = 0;
  // Builds the expected calls independently: each sample is placed by the rounding rule, and a
  // line is expected only when its pixel differs from the previous one.
  for (int i = 0; i <= 1200; ++i) {
    const int32_t x = Rounded(100.0 * i / 1200);
    const int32_t y = Rounded(100 * (0 - v[i]) / 100);
    if (i > 0 && (x != px || y != py)) {
      std::snprintf(buf, sizeof buf, "line %d,%d %d,%d", px, py, x, y);
      want.push_back(buf);
    }
    px = x;
    py = y;
  }
  // After the lines comes a single pixel call at the last position.
  std::snprintf(buf, sizeof buf, "pixel %d,%d %06X", px, py, kInk);
  want.push_back(buf);

  RecordingDc dc;
  const platform::Pen pen{platform::PenStyle::Dash, 3, 0x123456};
  const platform::Brush brush{platform::BrushStyle::Null, 0x654321};
  // A pen and brush unlike those used for drawing make a missing restore visible. The calls are
  // cleared afterwards so that these two selections are not taken for the drawing's own.
  dc.selectPen(pen);
  dc.selectBrush(brush);
  dc.clearCalls();
  EXPECT_EQ(SwpDrawTraces(platform::AsVdkDc(&dc), &r.rg, &plot, 0, kInk), 1);
  std::vector<std::string> drawn;
  // rfind with position 0 tests for a prefix, so this drops the state records and keeps the
  // drawing calls.
  for (const std::string& call : dc.calls())
    if (call.rfind("state", 0) != 0) drawn.push_back(call);
  EXPECT_EQ(drawn, want);
  // The pixel can change at most 100 times in x and 100 times in y; with the closing pixel that
  // makes 201 calls for 1201 samples.
  EXPECT_LT(drawn.size(), 202u);
  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(dc.calls().empty());
  // The ink pen is selected before anything is drawn, and the brush is still the caller's, since a
  // line needs none.
  EXPECT_EQ(dc.calls().front(), "state pen=0/1/0000FF brush=1/654321 rop=0");
  EXPECT_EQ(dc.pen(), pen);
  EXPECT_EQ(dc.brush(), brush);
}

TEST(TraceCalls, PenAndBrushRestoredOnEveryReturn) {
  Register band(0, 0, 100);
  InDbm(band.flat(0, 0, 101, -40));
  InDbm(band.flat(0, 1, 101, -60));
  Register lost(0, 0, 100);  // counts without blocks: nothing can be locked
  lost.rg.trace1.pointCount = lost.rg.trace1Second.pointCount = 101;
  const SwpSwPlot plot = Graph{}.plot();
  const platform::Pen pen{platform::PenStyle::Dot, 1, 0x111111};
  const platform::Brush brush{platform::BrushStyle::Solid, 0x222222};
  // Each detector, line and band, meets a register that can be drawn and one that cannot, so pen
  // and brush are checked after an early return too.
  for (uint8_t detector : {0, 1}) {
    for (Register* r : {&band, &lost}) {
      r->rg.trace1.detector = detector;
      RecordingDc dc;
      dc.selectPen(pen);
      dc.selectBrush(brush);
      SwpDrawTraces(platform::AsVdkDc(&dc), &r->rg, &plot, 0, kInk);
      EXPECT_EQ(dc.pen(), pen);
      EXPECT_EQ(dc.brush(), brush);
      const bool drew = std::any_of(dc.calls().begin(), dc.calls().end(),
                                    [](auto& c) { return c.rfind("state", 0) != 0; });
      // Proves that the two registers really take different paths; without it the restore checks
      // could pass with nothing drawn at all.
      EXPECT_EQ(drew, r == &band) << int(detector);
    }
  }
  // A null device context gives 0, whereas the drawing in the test above returns 1.
  EXPECT_EQ(SwpDrawTraces(nullptr, &band.rg, &plot, 0, kInk), 0);
}

// The Smith chart in (100, 100) .. (300, 300): centre (200, 200), half size 100.
SwpSwPlot SmithPlot(SwpSwRect chart = {100, 100, 300, 300}) {
  // Apart from the chart rectangle this is the plain golden graph.
  SwpSwPlot p = Plot(kGraph, 0, 100, -100, 0);
  p.smithRect = chart;
  return p;
}

platform::Point Unpacked(int64_t v) {
  // x is in the low 32 bits and y in the high 32. Going through unsigned types keeps the sign bits
  // of one half out of the other: y = -200 is stored as FFFFFF38 in the high half and comes back
  // as -200.
  const auto u = static_cast<uint64_t>(v);
  return {static_cast<int32_t>(static_cast<uint32_t>(u)), static_cast<int32_t>(u >> 32)};
}

TEST(Smith, Positions) {
  struct Case {
    const char* what;
    double amplitude, phase;
    SwpSuMeasurementSettings settings;
    platform::Point at;
  };
  // Rounding adds 0.5 and truncates towards zero, so it is not symmetric: at 180 degrees -100
  // becomes -99 and x is 101, while at 0 degrees x is 300. Zoom codes 0, 1 and 2 mean 2, 4 and 8
  // times the half size, so code 1 puts the rim at 200 + 400 = 600. At that zoom a centre of 50
  // moves the picture 300 pixels. A coordinate that does not fit turns invalid by itself; the
  // other one stays.
  const Case cases[] = {
      {"0 dB on the rim", 0, 0, Settings(), {300, 200}},
      {"above 0 dB on the rim", 6, 0, Settings(), {300, 200}},
      {"-200 dB at the centre", -200, 0, Settings(), {200, 200}},
      {"0 dB at 90 degrees on top", 0, 90, Settings(), {200, 100}},
      {"180 degrees: -100 + 0.5 truncated", 0, 180, Settings(), {101, 200}},
      {"270 degrees", 0, 270, Settings(), {200, 299}},
      {"-6 dB", -6, 0, Settings(), {200 + Rounded(100 * std::pow(10, -6 / 20.0)), 200}},
      {"zoom off keeps the size", 0, 0, Settings(false, 1), {300, 200}},
      {"zoom 4 around the same centre", 0, 0, Settings(true, 1), {600, 200}},
      {"zoom 4 at 90 degrees", 0, 90, Settings(true, 1), {200, -200}},
      {"zoom 2", 0, 0, Settings(true, 0), {400, 200}},
      {"zoom 8", 0, 0, Settings(true, 2), {1000, 200}},
      {"another zoom code is 1", 0, 0, Settings(true, 7), {300, 200}},
      {"centre x +50", -200, 0, Settings(true, 1, 50, 0), {-100, 200}},
      {"centre x -50", -200, 0, Settings(true, 1, -50, 0), {500, 200}},
      {"centre y +50 moves up", -200, 0, Settings(true, 1, 0, 50), {200, -100}},
      {"a centre beyond 32 bits", -200, 0, Settings(true, 1, 1e12, 0), {kInvalidPixel, 200}},
  };
  const SwpSwPlot plot = SmithPlot();
  for (const Case& c : cases) {
    const platform::Point at =
        Unpacked(SwpAmplValuePhaseValueToXpixelYpixel(c.amplitude, c.phase, &plot, &c.settings));
    EXPECT_EQ(at, c.at) << c.what << ": " << at.x << "," << at.y;
  }
}

// An amplitude register and its partner with the phases, first trace of each.
struct SmithTrace {
  SmithTrace(const std::vector<double>& amplitude, const std::vector<double>& phase) {
    rg.fill(0, 0, amplitude);
    partner.fill(0, 0, phase);
  }
  // In the tests t.rg.rg is therefore the record inside this Register, the form the exports take.
  Register rg;
  Register partner;
};

TEST(Smith, CircleOfConstantAmplitude) {
  // One sample per degree. Sample 360 falls on sample 0 again and closes the curve.
  std::vector<double> amplitude(361, -6), phase(361);
  for (int i = 0; i <= 360; ++i) phase[i] = i;
  const SmithTrace t(amplitude, phase);
  const SwpSwPlot plot = SmithPlot({40, 0, 160, 120});  // centre (100, 60), half size 60
  const auto settings = Settings();
  RasterDc dc(kWidth, kHeight, kWhite);
  SwpDrawSmithChart(platform::AsVdkDc(&dc), &t.rg.rg, &t.partner.rg, 0, &plot, &settings, kInk);

  // The circle of radius 10^(-6/20) times the half size, placed by the rounding rule.
  const double r = std::pow(10, -6 / 20.0);
  std::vector<platform::Point> circle;
  // Steps of 0.01 degrees are far finer than a pixel at this radius, so the list leaves no gaps.
  for (int k = 0; k < 36000; ++k) {
    const double a = k * std::numbers::pi / 18000;
    circle.push_back({100 + Rounded(60 * r * std::cos(a)), 60 - Rounded(60 * r * std::sin(a))});
  }
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      if (dc.pixels()[y * kWidth + x] == kWhite) continue;
      // One pixel of slack in x and in y allows for how the short chords between vertices are
      // rasterised. An empty picture would pass this check; the vertex loop below rules that out.
      const bool near = std::any_of(circle.begin(), circle.end(), [&](platform::Point p) {
        return std::abs(p.x - x) <= 1 && std::abs(p.y - y) <= 1;
      });
      EXPECT_TRUE(near) << x << "," << y;
    }
  // Every vertex is drawn.
  for (int i = 0; i < 360; ++i) {
    const double a = i * std::numbers::pi / 180;
    const int32_t x = 100 + Rounded(60 * r * std::cos(a));
    const int32_t y = 60 - Rounded(60 * r * std::sin(a));
    EXPECT_EQ(dc.pixels()[y * kWidth + x], kInk) << i;
  }
}

TEST(Smith, MissingPairBreaksTheCurve) {
  const double a = -6;
  // Sample 1 lacks its amplitude and sample 3 its phase. That leaves samples 0 and 2, each without
  // a neighbour, so two pixels and no line are expected.
  const SmithTrace t({a, kMissing, a, a}, {0, 90, 180, -kMissing});
  const SwpSwPlot plot = SmithPlot();
  const auto settings = Settings();
  RecordingDc dc;
  SwpDrawSmithChart(platform::AsVdkDc(&dc), &t.rg.rg, &t.partner.rg, 0, &plot, &settings, kInk);
  const int32_t d = Rounded(100 * std::pow(10, a / 20));
  // Rounded on its own and not written as -d, because adding 0.5 treats negative offsets
  // differently.
  const int32_t left = Rounded(-100 * std::pow(10, a / 20));
  const std::vector<std::string> want = {
      "pixel " + std::to_string(200 + d) + ",200 0000FF",
      "pixel " + std::to_string(200 + left) + ",200 0000FF",
  };
  std::vector<std::string> drawn;
  for (const std::string& call : dc.calls())
    if (call.rfind("state", 0) != 0) drawn.push_back(call);
  EXPECT_EQ(drawn, want);
  // The centre lies on the straight line between the two lone points, so a hit here would mean
  // that the hit test had joined them across the gap.
  const SwpPoint centre{200, 200};
  EXPECT_EQ(SwpPointOnSmithChart(&centre, &t.rg.rg, &t.partner.rg, 0, &plot, &settings), 0);
}

TEST(Smith, EachSeriesReadUpToItsOwnCount) {
  // Kind 1 takes its phase from the register's own second series of trace 2.
  Register rg(0, 0, 1);
  // Three amplitudes meet two phases, so only two pairs exist. At 0 dB they sit on the rim at 0
  // and 90 degrees, (300, 200) and (200, 100), which gives one line and its closing pixel.
  rg.fill(1, 0, {0, 0, 0});
  rg.fill(1, 1, {0, 90});
  Register unused;
  const SwpSwPlot plot = SmithPlot();
  const auto settings = Settings();
  RecordingDc dc;
  SwpDrawSmithChart(platform::AsVdkDc(&dc), &rg.rg, &unused.rg, 1, &plot, &settings, kInk);
  std::vector<std::string> drawn;
  for (const std::string& call : dc.calls())
    if (call.rfind("state", 0) != 0) drawn.push_back(call);
  EXPECT_EQ(drawn, (std::vector<std::string>{"line 300,200 200,100", "pixel 200,100 0000FF"}));
}

TEST(Smith, HitTestNearSegments) {
  // Chart half size 1000 around (1000, 1000); magnitudes 0.2 .. 0.6 at one phase.
  const SwpSwPlot plot = SmithPlot({0, 0, 2000, 2000});
  const auto settings = Settings();
  // The inverse of the 10^(dB / 20) used for the radius, so the segments can be stated as
  // magnitudes.
  auto dB = [](double magnitude) { return 20 * std::log10(magnitude); };
  struct Segment {
    const char* what;
    double phase, from, to;  // magnitudes
  };
  // The square roots make the diagonal land on whole pixels: 0.2 * sqrt(2) at 45 degrees is an
  // offset of 200 in both directions, which is (1200, 800).
  const Segment segments[] = {
      {"horizontal (1200,1000)-(1600,1000)", 0, 0.2, 0.6},
      {"vertical (1000,800)-(1000,400)", 90, 0.2, 0.6},
      {"diagonal (1200,800)-(1600,400)", 45, 0.2 * std::sqrt(2.0), 0.6 * std::sqrt(2.0)},
  };
  struct Probe {
    int segment;
    SwpPoint point;
    int16_t hit;
  };
  // The probes bracket the hit limit. (1000, 397) is 3 pixels past its end, a squared distance of
  // 9, and hits; (1400, 996) is 4 away, 16, and misses. On the diagonal, (1402, 602) gives 8 and
  // hits, (1403, 603) gives 18 and misses.
  const Probe probes[] = {
      {0, {1400, 1000}, 1}, {0, {1400, 1002}, 1}, {0, {1400, 996}, 0}, {0, {1602, 1000}, 1},
      {0, {1605, 1000}, 0}, {1, {1000, 600}, 1},  {1, {1002, 600}, 1}, {1, {996, 600}, 0},
      {1, {1000, 397}, 1},  {2, {1400, 600}, 1},  {2, {1401, 601}, 1}, {2, {1402, 602}, 1},
      {2, {1403, 603}, 0},  {2, {1397, 597}, 0},
  };
  for (const Probe& p : probes) {
    const Segment& s = segments[p.segment];
    // Two samples at one phase make a curve of exactly one straight segment along a radius.
    const SmithTrace t({dB(s.from), dB(s.to)}, {s.phase, s.phase});
    EXPECT_EQ(SwpPointOnSmithChart(&p.point, &t.rg.rg, &t.partner.rg, 0, &plot, &settings), p.hit)
        << s.what << " at " << p.point.x << "," << p.point.y;
  }
}

// Plain geometry: the squared distance to the nearest point of the segment, truncated.
int32_t Geometric(double x, double y, double sx, double sy, double ex, double ey) {
  const double vx = ex - sx, vy = ey - sy;
  const double length = vx * vx + vy * vy;
  // t is the position of the nearest point along the segment, 0 at the start and 1 at the end;
  // clamping it makes points beyond an end measure to that end. A segment of no length would
  // divide by zero, so it uses its start.
  const double t = length == 0 ? 0 : std::clamp(((x - sx) * vx + (y - sy) * vy) / length, 0.0, 1.0);
  const double dx = x - (sx + t * vx), dy = y - (sy + t * vy);
  // The small addition keeps a whole result that came out a hair too low, such as 24.9999999999,
  // from being cut to 24.
  return static_cast<int32_t>(std::floor(dx * dx + dy * dy + 1e-9));
}

TEST(Distance, SquaredDistanceToTheSegment) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* what;
    int32_t x, y, sx, sy, ex, ey, distance;
  };
  // An end whose y is kInvalidPixel counts as missing; with both missing the answer is a fixed
  // 1000. Fractions are cut: from (0, 3) to the segment (0, 0)-(2, 1) the nearest point is (1.2,
  // 0.6), and 1.44 + 5.76 = 7.2 gives 7. Results too large for 32 bits stop at the maximum. In the
  // last case the squared length exceeds even a signed 64-bit integer, yet the distance must still
  // be 1.
  const Case cases[] = {
      {"both ends missing", 5, 5, 0, kInvalidPixel, 9, kInvalidPixel, 1000},
      {"start missing: the end", 3, 4, 100, kInvalidPixel, 0, 0, 25},
      {"end missing: the start", 3, 4, 0, 0, 100, kInvalidPixel, 25},
      {"before the start", -10, 0, 0, 0, 4, 0, 100},
      {"past the end", 14, 0, 0, 0, 4, 0, 100},
      {"above", 2, 3, 0, 0, 4, 0, 9},
      {"below", 2, -3, 0, 0, 4, 0, 9},
      {"on it", 2, 0, 0, 0, 4, 0, 0},
      {"an end", 4, 0, 0, 0, 4, 0, 0},
      {"a point segment", 8, 9, 5, 5, 5, 5, 25},
      {"0.4 truncated", 1, 1, 0, 0, 3, 1, 0},
      {"7.2 truncated", 0, 3, 0, 0, 2, 1, 7},
      {"beyond 32 bits", std::numeric_limits<int32_t>::min(), 0, kMax, 5, kMax, -5, kMax},
      {"far segment, near point", 0, 1, -kMax, 0, kMax, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SwpDistance(c.x, c.y, c.sx, c.sy, c.ex, c.ey), c.distance) << c.what;

  // Horizontal, vertical, sloping both ways, and a single point. The grid of -12 .. 12 reaches
  // beyond the ends of them all, so the clamped cases are covered too.
  const int32_t segments[][4] = {{0, 0, 4, 0}, {0, 0, 0, 4},   {1, 1, 7, 4},
                                 {3, 3, 3, 3}, {-5, 2, 6, -7}, {9, -2, -3, 11}};
  for (const auto& s : segments)
    for (int32_t y = -12; y <= 12; ++y)
      for (int32_t x = -12; x <= 12; ++x)
        ASSERT_EQ(SwpDistance(x, y, s[0], s[1], s[2], s[3]),
                  Geometric(x, y, s[0], s[1], s[2], s[3]))
            << x << "," << y << " to " << s[0] << "," << s[1] << " " << s[2] << "," << s[3];
}

TEST(VswrLimit, ChangesNothing) {
  RasterDc dc(kWidth, kHeight, kWhite);
  // A pattern on each seventh pixel, so that overwriting with either white or ink would show.
  for (size_t i = 0; i < dc.pixels().size(); i += 7) dc.pixels()[i] = 0x00123456;
  const std::vector<Color> before = dc.pixels();
  std::vector<int32_t> record(100, 0);
  // The rectangle 20, 20 .. 120, 100 lies inside the surface, so if it were drawn the comparison
  // would notice.
  record[73] = 20;  // a rectangle at bytes 292 .. 307
  record[74] = 20;
  record[75] = 120;
  record[76] = 100;
  EXPECT_EQ(SwpDrawVswrLimit(platform::AsVdkDc(&dc), record.data(), kInk), 0);
  EXPECT_EQ(dc.pixels(), before);
  RecordingDc log;
  EXPECT_EQ(SwpDrawVswrLimit(platform::AsVdkDc(&log), nullptr, kInk), 0);
  // The list is not filtered here: not even a pen or brush selection may be recorded.
  EXPECT_TRUE(log.calls().empty());
}

}  // namespace

}  // namespace draw_test
}  // namespace
