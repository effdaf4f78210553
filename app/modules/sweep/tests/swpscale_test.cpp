// Plot scales and zoom over the model with a fake window module: x and y range setters, zoom
// steps, reset, the zoom box and the Smith chart's magnification and pixel mapping.
#include "modules/sweep/swpScale.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include "modules/shell/lang.h"
#include "modules/shell/project.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

using test::SweepModel;

// A window of one sweep: data x 0..`xStop` at resolution 1 and y 0..100 at resolution 1, shown
// in full.
struct Scales : ::testing::Test {
  int16_t Window(double xStop, int sweeps = 1) {
    id = m.Window(sweeps);
    Fill(xStop);
    return id;
  }
  void Fill(double xStop) {
    // The register gets the range of the data and the plot the part shown, and both start out
    // equal. Zooming is expected to move the plot's part, with the register's range as the full
    // view to return to. Fill can be called again in mid-test to go back to that state.
    for (int16_t s : m.swp.chainOfWindow(id)) {
      SwpSwRg& g = m.Reg(s).SwRgTab;
      g.xFirst = 0;
      g.xLast = xStop;
      g.xStep = 1;
      g.trace1ValueA = 1;
      g.trace1ValueB = 0;
      g.trace1ValueC = 100;
      SwpSwPlot& p = *m.swp.plot(s);
      p.xLogFloor = 1;
      p.xStart = 0;
      p.xStop = xStop;
      p.plotValueA = 1;
      p.yMin = 0;
      p.yMax = 100;
    }
  }
  SwpSwPlot& P(int16_t sw = 1) { return *m.swp.plot(sw); }
  // Mode 2 with format 5 makes the zoom functions treat the sweep as a Smith chart, whose zoom is
  // kept in the measurement settings and not in the plot's x range.
  void Smith(int16_t sw = 1) {
    m.Reg(sw).RgAdminSettings.instrumentMode = 2;
    m.Reg(sw).RgMeasurementSettings.measFormat = 5;
  }
  SweepModel m;
  int16_t id = 0;
};

TEST_F(Scales, ZoomInHalvesTheXSpanDownToTenSteps) {
  Window(1000);
  // The centre of 500 is kept while the span goes from 1000 to 500 and then to 250, hence 250 to
  // 750 and 375 to 625.
  const struct { double start, stop; } steps[] = {{250, 750}, {375, 625}};
  for (const auto& s : steps) {
    SwZoom(m.swp, id, true);
    EXPECT_EQ(+P().xStart, s.start);
    EXPECT_EQ(+P().xStop, s.stop);
  }
  EXPECT_TRUE(SwCanZoomOut(m.swp, id));
  EXPECT_EQ(+P().yMin, 0);  // zoom in leaves y alone
  EXPECT_EQ(m.windows.log.back(), "redraw " + std::to_string(id));

  // The smallest span is ten steps of the resolution, here 10 * 1. Half of 0 to 10 would be
  // narrower than that, so the whole range stays and there is nothing to zoom out of.
  Fill(10);
  SwZoom(m.swp, id, true);  // a tenth of 5 rounds to a step of 0: one resolution instead
  EXPECT_EQ(+P().xStart, 0);
  EXPECT_EQ(+P().xStop, 10);
  EXPECT_FALSE(SwCanZoomOut(m.swp, id));
}

TEST_F(Scales, ZoomOutAtTheFullRangesChangesNothing) {
  Window(1000);
  SwZoom(m.swp, id, false);
  EXPECT_EQ(+P().xStart, 0);
  EXPECT_EQ(+P().xStop, 1000);
  EXPECT_EQ(+P().yMin, 0);
  EXPECT_EQ(+P().yMax, 100);
}

// Zoom out (after which Zoom In may be possible again) tells the menus, after the window's change.
TEST_F(Scales, ZoomOutTellsTheMenusAfterTheWindow) {
  Window(1000);
  // Zooming in comes before the subscription, so that just the changes sent by zooming out are
  // heard.
  SwZoom(m.swp, id, true);
  std::vector<SweepChange::Kind> heard;
  const auto sub =
      m.swp.changes().subscribe([&](const SweepChange& c) { heard.push_back(c.kind); });
  SwZoomOut(m.swp, id);
  using K = SweepChange::Kind;
  EXPECT_EQ(heard, (std::vector<K>{K::ScalesChanged, K::WindowChanged, K::MenusChanged}));
}

TEST_F(Scales, ResetRestoresEverySweepsFullRanges) {
  Window(100, 2);
  P(1).yMin = 20;
  P(1).yMax = 40;
  P(2).yMin = 20;
  P(2).yMax = 40;
  // Both axes of both sweeps are narrowed, so a reset that reached the first sweep alone, or just
  // x, would be noticed.
  P(1).xStart = P(2).xStart = 40;
  P(1).xStop = P(2).xStop = 60;
  EXPECT_TRUE(SwCanZoomReset(m.swp, id));
  SwZoomReset(m.swp, id);
  for (int16_t s : {1, 2}) {
    EXPECT_EQ(+P(s).xStart, 0) << s;
    EXPECT_EQ(+P(s).xStop, 100) << s;
    EXPECT_EQ(+P(s).yMin, 0) << s;
    EXPECT_EQ(+P(s).yMax, 100) << s;
  }
  EXPECT_FALSE(SwCanZoomReset(m.swp, id));
}

TEST_F(Scales, YRangeIsLimitedToOneSpanBeyondTheData) {
  Window(100);
  // The data runs from 0 to 100, so one span beyond it ends at -100 and -500 is raised to that.
  // The rest, -100 to 50, is wider than 100 and shrinks to 50 either side of -25, giving -75 to
  // 25. The arguments are also outputs and return the limits used.
  double low = -500, high = 50;
  SwSetYRange(m.swp, id, low, high);
  // -100..50 asked: 150 is cut to the data span about the centre -25
  EXPECT_EQ(low, -75);
  EXPECT_EQ(+P().yMin, -75);
  EXPECT_EQ(+P().yMax, 25);
  P().yMax = P().yMin;  // a visible span of 0: nothing moves
  low = 10, high = 20;
  SwSetYRange(m.swp, id, low, high);
  EXPECT_EQ(+P().yMin, -75);
}

TEST_F(Scales, SmithZoomStepsAndReset) {
  Window(100);
  Smith();
  const SwpSuMeasurementSettings& s = m.Reg(1).RgMeasurementSettings;
  // The first step in switches the zoom on at level 0, and level 2 is the last one. Going out,
  // level 0 comes before the zoom is switched off. Further steps at either end change nothing.
  const struct {
    bool in;
    uint8_t on, level;
  } steps[] = {{true, 1, 0},  {true, 1, 1},  {true, 1, 2},  {true, 1, 2},
               {false, 1, 1}, {false, 1, 0}, {false, 0, 0}, {false, 0, 0}};
  for (const auto& st : steps) {
    SwZoom(m.swp, id, st.in);
    EXPECT_EQ(+s.zoomOn, st.on);
    EXPECT_EQ(+s.zoomCode, st.level);
  }
  EXPECT_EQ(+P().xStart, 0);  // the x range is not a Smith chart's zoom
  SwZoom(m.swp, id, true);
  m.Reg(1).RgMeasurementSettings.zoomCentreX = 20;
  SwZoomReset(m.swp, id);
  EXPECT_EQ(+s.zoomOn, 0);
  EXPECT_EQ(+s.zoomCentreX, 0);
}

struct NoMapping : PlotMapping {
  // A pixel stands for its own x value, so box edges can be compared directly with the range. The
  // missing y value stands for a position that has no value.
  double XValue(int32_t px, const SwpSwPlot&) override { return px; }
  double YValue(int32_t, const SwpSwPlot&, const Register&) override {
    return platform::kMissingValue;
  }
};

TEST_F(Scales, ZoomBoxes) {
  Window(1000);
  NoMapping map;
  SwZoomToBox(m.swp, map, {}, 1, {200, 10, 400, 90});  // y not convertible: x only
  EXPECT_EQ(+P().xStart, 200);
  EXPECT_EQ(+P().xStop, 400);
  EXPECT_EQ(+P().yMax, 100);

  Smith();
  // The box is set against this rectangle. The centre of 150 to 250 is 200, the middle of the
  // graph, so both centre offsets are 0.
  P().pixelRect = {0, 0, 400, 400};
  const SwpSuMeasurementSettings& s = m.Reg(1).RgMeasurementSettings;
  SwZoomToBox(m.swp, map, {}, 1, {150, 150, 250, 250});  // a quarter box in the middle
  EXPECT_EQ(+s.zoomOn, 1);
  EXPECT_EQ(+s.zoomCode, 2);
  EXPECT_EQ(+s.zoomCentreX, 0);
  EXPECT_EQ(+s.zoomCentreY, 0);
  SwZoomToBox(m.swp, map, {}, 1, {0, 0, 400, 100});  // as wide as the graph: x centre kept
  EXPECT_EQ(+s.zoomCentreX, 0);
  EXPECT_EQ(+s.zoomCentreY, -6.25);              // the top edge, within the part already shown
  // One pixel in a graph of 400 asks for far more magnification than there is. The level stays at
  // 2 and does not wrap round to a small number.
  SwZoomToBox(m.swp, map, {}, 1, {0, 0, 1, 1});  // an estimate above 255
  EXPECT_EQ(+s.zoomCode, 2);
}

struct LinearY : NoMapping {
  // Values fall as pixels go down, so the top edge of a box gives the maximum: 20 becomes 80 and
  // 60 becomes 40. The two have to be put in order before they are used as limits.
  double YValue(int32_t px, const SwpSwPlot&, const Register&) override { return 100 - px; }
};

TEST_F(Scales, ZoomBoxYValuesAreShownInTheDisplayUnit) {
  Window(1000);
  LinearY map;
  SwZoomToBox(m.swp, map, {}, 1, {200, 20, 400, 60});
  EXPECT_EQ(+P().yMin, 40);
  EXPECT_EQ(+P().yMax, 80);

  // Stored in dBuV, shown in dBm: both values are converted.
  m.Reg(1).SwRgTab.trace1.valueUnit = 24;
  m.Reg(1).SwRgTab.trace1.displayUnit = 22;
  // The first box left 40 to 80 behind, so the full range is put back before the second. The box
  // gives 40 and 80 again, and less 107 these are -67 and -27.
  P().yMin = 0;
  P().yMax = 100;
  std::vector<int16_t> to;
  const YConvert convert = [&to](double v, int16_t, int16_t, double, int16_t, int16_t unit) {
    to.push_back(unit);
    return v - 107;
  };
  SwZoomToBox(m.swp, map, convert, 1, {200, 20, 400, 60});
  EXPECT_EQ(to, (std::vector<int16_t>{22, 22}));
  EXPECT_EQ(+P().yMin, -67);
  EXPECT_EQ(+P().yMax, -27);
}

TEST(SmithChart, PointsToPixels) {
  SwpSwPlot p{};
  // The unit circle fills this square: centre 300, radius 200. Imaginary values grow upwards while
  // pixels grow downwards, so 0,1 lands at y 100 and -1,-1 at the lower left corner.
  p.smithRect = {100, 100, 500, 500};
  SwpSuMeasurementSettings ms{};
  const struct {
    double re, im;
    int32_t x, y;
  } cases[] = {{0, 0, 300, 300}, {1, 0, 500, 300}, {0, 1, 300, 100}, {-1, -1, 100, 500}};
  for (const auto& c : cases) {
    int32_t x = 0, y = 0;
    SwSmithPointToPixel(c.re, c.im, p, ms, x, y);
    EXPECT_EQ(x, c.x) << c.re << "," << c.im;
    EXPECT_EQ(y, c.y) << c.re << "," << c.im;
  }
  // Magnified twice about the centre: the chart's centre stays, its edge moves out.
  ms.zoomOn = 1;
  // Level 0 with the zoom on already doubles the chart: the edge moves from 300 + 200 to 300 + 2 *
  // 200 = 700, outside the square. Whether it is magnified at all is told by zoomOn, not by the
  // level.
  ms.zoomCode = 0;
  int32_t x = 0, y = 0;
  SwSmithPointToPixel(0, 0, p, ms, x, y);
  EXPECT_EQ(x, 300);
  SwSmithPointToPixel(1, 0, p, ms, x, y);
  EXPECT_EQ(x, 700);
  EXPECT_EQ(SwSmithZoomLevel(6), 1);
  EXPECT_EQ(SwSmithZoomLevel(6.5), 2);
  EXPECT_EQ(SwSmithZoomLevel(3), 0);
  // Level 3 is beyond the last one and gives a factor of 1, the chart in its plain size.
  EXPECT_EQ(SwSmithZoomFactor(3), 1.0);
}

struct ScaleValues : ::testing::Test {
  SwpYserie& Trace(uint8_t mode, uint8_t format = 0) {
    m.Reg(1).RgAdminSettings.instrumentMode = mode;
    SwpYserie& b = m.Reg(1).SwRgTab.trace1;
    b.application = mode;
    b.format = format;
    // The same trace record is returned on each call with its other fields unchanged, so a
    // reference taken earlier stays usable after the mode or format is switched.
    return b;
  }
  test::TableTexts table;
  Lang lang{table, kProgramType, [] { return int16_t{0}; }};
  SweepModel m;
  int16_t id = m.Window(1);
  std::vector<int16_t> conversions;
  YConvert convert = [this](double v, int16_t from, int16_t, double, int16_t, int16_t to) {
    // Recording the source unit lets a test tell a conversion that changed nothing from one that
    // was not called. Just 24 to 22 shifts the value, by -107.
    conversions.push_back(from);
    return v + (from == 24 && to == 22 ? -107 : 0);
  };
};

TEST_F(ScaleValues, LevelTraces) {
  SwpYserie& b = Trace(1);
  b.displayUnit = 22;
  b.valueUnit = 22;
  b.levelReference = -10;
  b.levelAux = 1;
  b.levelRange = 100;
  EXPECT_EQ(SwGetRdYvalueMax(m.swp, convert, 0, 0), -10);
  EXPECT_EQ(SwGetRdYvalueRange(m.swp, 0, 0), 100);
  EXPECT_EQ(SwGetRdYvalueResolution(m.swp, lang, 0, 0), 0.1);
  EXPECT_TRUE(conversions.empty());
  b.valueUnit = 24;  // the reference stored in dBuV
  b.levelReference = 97;
  b.levelAux = 0.5;
  // The reference is converted before the share above it is added: 97 - 107 = -10, then (1 - 0.5)
  // * 100 = 50 more, so 40.
  EXPECT_EQ(SwGetRdYvalueMax(m.swp, convert, 0, 0), -10 + 50);
  EXPECT_EQ(conversions, std::vector<int16_t>{24});

  b.displayUnit = 4;  // W on a logarithmic scale: shown in dBm, no conversion
  EXPECT_EQ(swGetDisplayUnit(m.swp, 0), 22);
  EXPECT_EQ(SwGetRdYvalueMax(m.swp, convert, 0, 0), 97 + 50);
  // The scale mode decides for display unit 4: while it is logarithmic the unit is 22, and now it
  // becomes 14 with a fixed maximum of 100 and a resolution of 1, whatever the reference says.
  b.scaleMode = 1;
  EXPECT_EQ(swGetDisplayUnit(m.swp, 0), 14);
  EXPECT_EQ(SwGetRdYvalueMax(m.swp, convert, 0, 0), 100);
  EXPECT_EQ(SwGetRdYvalueResolution(m.swp, lang, 0, 0), 1);
}

TEST_F(ScaleValues, NetworkTraces) {
  SwpYserie& b = Trace(2, 3);
  b.valueC = 1.5;
  EXPECT_EQ(SwGetRdYvalueMax(m.swp, convert, 0, 0), 1.5);
  // This format's scale starts at 1, not 0, so a maximum of 1.5 leaves a range of 0.5. The
  // resolution follows the maximum: 0.01 at 1.5, but 0.1 at 6.
  EXPECT_EQ(SwGetRdYvalueRange(m.swp, 0, 0), 0.5);
  EXPECT_EQ(SwGetRdYvalueResolution(m.swp, lang, 0, 0), 0.01);
  b.valueC = 6;
  EXPECT_EQ(SwGetRdYvalueResolution(m.swp, lang, 0, 0), 0.1);

  Trace(2, 4);
  b.reflectionUnit = 36;
  // The range is stored in rho whatever the unit. Unit 36 shows it times 1000, so 0.005 becomes 5
  // with a resolution of 0.1; in unit 35 the same resolution is 0.0001.
  b.reflectionRange = 0.005;
  EXPECT_EQ(SwReflCoefMilliRhoRangeValueToString(lang, b.reflectionRange * 1000), "0...5 mrho");
  EXPECT_EQ(SwGetRdYvalueMax(m.swp, convert, 0, 0), 5);
  EXPECT_EQ(SwGetRdYvalueResolution(m.swp, lang, 0, 0), 0.1);
  b.reflectionUnit = 35;
  EXPECT_EQ(SwGetRdYvalueResolution(m.swp, lang, 0, 0), 0.0001);

  Trace(2, 1);  // phase
  b.phaseReference = 0;
  b.phaseAux = 0.5;
  b.phaseRange = 360;
  EXPECT_EQ(SwGetRdYvalueMax(m.swp, convert, 0, 0), 180);
  EXPECT_EQ(SwGetRdYvalueResolution(m.swp, lang, 0, 0), 0.1);
}

TEST_F(ScaleValues, XUnitAndTemplates) {
  Trace(4).xUnit = 27;
  m.Reg(1).RgAdminSettings.lengthUnit = 30;
  // The trace holds 27, but the register's length unit of 30 wins. A window without sweeps has no
  // trace to ask and gives 0.
  EXPECT_EQ(SwGetXUnit(m.swp, id), 30);
  EXPECT_EQ(SwGetXUnit(m.swp, m.Window(0)), 0);
  const struct {
    const char* unit;
    const char* text;
    const char* prefixed;
  } cases[] = {{"Hz", "-000.000000000", "GHz"},
               {"m", "-0000.000", "m"},
               {"ft", "-0000.0000", "ft"},
               {"s", "-000.000000", "ms"}};
  for (const auto& c : cases) {
    QString prefixed;
    // The decimals belong to the prefixed unit, not to the one passed in: nine decimals of a GHz
    // reach down to 1 Hz, six of a ms to 1 ns. Lengths keep their unit.
    EXPECT_EQ(SwGetXValueTemplate(m.swp, lang, id, c.unit, prefixed), c.text);
    EXPECT_EQ(prefixed, c.prefixed);
  }
}

}  // namespace
}  // namespace vdk
