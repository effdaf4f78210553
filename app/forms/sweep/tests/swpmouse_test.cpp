// The mouse on a sweep graph over test-built windows and the sweep drawing library's real
// conversions: what lies under a point, the buttons' state machine, drags over a window and the
// y drag.
#include "modules/sweep/swpMouse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/sweep/FmSweepColor.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/swpPopup.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// The plot of every sweep: x 0 to 200 Hz on pixels 100 to 300 (a pixel a hertz), y -100 to 0 dBm
// on pixels 50 to 250 (two pixels a dB): level -50 is row 150.
constexpr SwpSwRect kPlot{100, 50, 300, 250};
// Linear map of the plot's level axis: 0 dBm gives row 50 and -100 gives row 250. The cast cuts
// towards zero, so use levels in half-dB steps, which land exactly on a row.
int32_t Row(double level) {
  return 50 + static_cast<int32_t>(-level * 2);
}

// Stands in for the window side of the mouse code. Calls with an effect to check leave a line in
// `log` in call order, so a test can compare a whole sequence or just the last action. Pointer
// shapes and hint keep only their latest value, and nothing is fed back into the model.
struct View : MouseView {
  void setGraphPointer(int16_t s) override { pointer = s; }
  void setScreenPointer(int16_t s) override { screen = s; }
  void setCustomPointer(const QString& key, bool) override { log.push_back(key.toStdString()); }
  void showHint(const QString& text) override { hint = text; }
  void refreshGraph() override {}
  // Only the size is logged, not the position. An inverted box is erased by inverting it again, so
  // a drawn and removed box shows up as two equal entries.
  void invertBox(const SwpSwRect& r) override {
    log.push_back("box " + std::to_string(r.right - r.left) + "x" +
                  std::to_string(r.bottom - r.top));
  }
  void popupMenu(int16_t w) override { log.push_back("popup " + std::to_string(w)); }
  void updateMenus() override {}
  void startDrag(int16_t w) override { log.push_back("drag " + std::to_string(w)); }
  void zoomToRect(int16_t, const SwpSwRect& r) override {
    log.push_back("zoom " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                  std::to_string(r.right) + "," + std::to_string(r.bottom));
  }
  // The value is cut to a whole number for the log, and the marker in the model does not move. A
  // later hit test therefore still finds it at its old frequency.
  void setMarkerPosition(int16_t, int16_t m, double v) override {
    log.push_back("marker " + std::to_string(m) + " " + std::to_string(static_cast<int>(v)));
  }
  void textsChanged(int16_t) override { log.push_back("texts"); }
  void showMarkerInput(int16_t w) override { log.push_back("marker input " + std::to_string(w)); }
  // The start value -1 marks a pointer that was not set yet.
  int16_t pointer = -1, screen = -1;
  QString hint;
  std::vector<std::string> log;
};

// Each test gets a fresh shell with the real libraries bound, an empty sweep model and a mouse
// environment over both. Tests build windows with Window(), then either call the hit tests through
// `env` or play button events through `menv` and `st`, and read the outcome from the model, `st`
// and `view`.
struct Graph : ::testing::Test {
  Graph() {
    EXPECT_TRUE(bound);
    m.swp.SwSweepColors = {0, 1, 2, 3, 4};
  }
  // Runs before the members are destroyed, so the library is still loaded when the blocks go back
  // to it. It visits sweep numbers 1 to 32 and skips those without a register. The handle and
  // count are cleared after the release so that the model is not left pointing at a freed block.
  ~Graph() override {
    // The samples are the library's blocks, not the model's.
    const auto& gen = shell->libs.kxgen().api();
    for (int16_t s = 1; s <= 32; ++s)
      if (Register* r = m.swp.regOfSweep(s))
        for (SwpYserie* y : {&r->SwRgTab.trace1, &r->SwRgTab.trace1Second}) {
          GenElems h = y->samples;
          if (h != 0) gen.GenElemsFree(&h);
          y->samples = 0;
          y->pointCount = 0;
        }
  }
  // A spectrum window of `n` sweeps, the first active, each a flat trace at `levels`.
  int16_t Window(std::vector<double> levels) {
    // The model decides the sweep numbers, so the levels are matched to the chain by position:
    // levels[0] goes to the first sweep of the window, whatever its number.
    const int16_t id = m.Window(static_cast<int>(levels.size()));
    const std::vector<int16_t> chain = m.swp.chainOfWindow(id);
    for (size_t k = 0; k < chain.size(); ++k) Trace(chain[k], levels[k]);
    m.swp.swWinOfWindow(id)->activeSwId = chain.front();
    SwpSwWin& w = *m.swp.swWinOfWindow(id);
    // The outer pane reaches 10 pixels beyond the plot on each side. Points between the two
    // rectangles are inside the window but outside the plot, which the drag tests depend on.
    w.paneRectB = {90, 40, 310, 260};
    w.paneRectH = kPlot;
    return id;
  }
  // Copies the values into a block allocated by the library, since its conversions read samples
  // through such handles. The caller takes over the handle; once it is stored in trace1 or
  // trace1Second, the destructor of the fixture frees it.
  GenElems Block(const std::vector<double>& v) {
    const auto& gen = shell->libs.kxgen().api();
    GenElems h = 0;
    EXPECT_EQ(gen.GenElemsAlloc(&h, static_cast<int32_t>(v.size()), 8, 0), 0);
    std::memcpy(gen.GenElemsLock(&h), v.data(), v.size() * sizeof(double));
    gen.GenElemsUnlock(&h);
    return h;
  }
  // Sweep `s` shows 201 samples at `level` (a band down to `lower` when given).
  void Trace(int16_t s, double level, double lower = 1) {
    Register& r = m.Reg(s);
    r.RgAdminSettings.instrumentMode = 1;
    r.RgTraceSettings.showTrace = 1;
    SwpSwRg& rg = r.SwRgTab;
    // With 201 samples over 0 to 200 Hz there is one sample per hertz and so one per pixel column.
    // Pixel 150 shows sample 50.
    rg.xFirst = 0;
    rg.xLast = 200;
    for (SwpYserie* y : {&rg.trace1, &rg.trace1Second}) {
      y->valueUnit = 22;
      y->displayUnit = 22;
      y->xUnit = 10;
    }
    rg.trace1.samples = Block(std::vector<double>(201, level));
    rg.trace1.pointCount = 201;
    rg.trace1.detector = 1;
    // A band needs both series: trace1 keeps the upper edge, trace1Second gets the lower one, and
    // the detector value changes from 1 to 0.
    if (lower <= 0) {
      rg.trace1.detector = 0;
      rg.trace1Second.samples = Block(std::vector<double>(201, lower));
      rg.trace1Second.pointCount = 201;
    }
    SwpSwPlot& p = *m.swp.plot(s);
    // Register ids count from 0 while sweep numbers count from 1, so sweep 1 draws register 0.
    p.rgId = static_cast<int16_t>(s - 1);
    p.pixelRect = kPlot;
    p.xStart = 0;
    p.xStop = 200;
    p.yMin = -100;
    p.yMax = 0;
  }

  // The order of these members matters, as they are initialized from top to bottom: `bound` needs
  // the shell, `cv` its libraries, `env` the model and `cv`, and `menv` both `env` and `view`.
  test::TestShell shell{kProgramType, VDK_BIN_DIR};
  bool bound = shell->libs.LibCheckLibraries({kLibKxgen, kLibKxswp});
  test::SweepModel m;
  KxswpHitConversions cv{shell->libs};
  // By default each point is reported as lying in the window asked about. A test that needs
  // another answer replaces winFromPoint.
  HitEnv env{m.swp, cv, [](int16_t w, const QPoint&, int16_t) { return w; }, {}, {}};
  View view;
  // The text lookup returns the id, a space and the argument, so hints can be checked without a
  // language file. An empty argument leaves the trailing space, as in "11013 ".
  MouseEnv menv{env,
                m.swp,
                view,
                {},
                [](int32_t id, const QString& a) {
                  return QString::number(id) + " " + a; },
                {}};
  MouseState st;
};

// The traces lie on rows 150 and 154. Row 152 is 2 pixels from both and goes to the active first
// sweep; row 155 is 5 from the first and 1 from the second, so the second wins although it is not
// active.
TEST_F(Graph, TracesAreHitWithinThreePixelsAndTheActiveSweepWinsATie) {
  const int16_t w = Window({-50, -52});
  const std::vector<int16_t> s = m.swp.chainOfWindow(w);
  const struct {
    QPoint p;
    int16_t hit;
  } cases[] = {
      {{150, Row(-50) - 3}, s[0]},  // 3 pixels above the active trace
      {{150, Row(-50) - 4}, 0},     // 4 pixels: missed, though the search starts at 10
      {{150, Row(-51)}, s[0]},      // 2 pixels from each: the active one keeps it
      {{150, Row(-52) + 1}, s[1]},  // nearer the other sweep
      {{150, Row(-52) + 3}, s[1]}, {{50, Row(-50)}, 0},  // left of the plot: nothing within reach
  };
  for (const auto& c : cases) EXPECT_EQ(HitTrace(env, w, c.p), c.hit) << c.p.x() << "," << c.p.y();
  // A trace that is not shown is never hit.
  m.Reg(s[1]).RgTraceSettings.showTrace = 0;
  // Row 154 lies on the hidden trace and 4 pixels from the active one, just out of reach, so a hit
  // could come only from the hidden sweep.
  EXPECT_EQ(HitTrace(env, w, {150, Row(-52)}), 0);
  // The window under the point must be this one.
  env.winFromPoint = [](int16_t, const QPoint&, int16_t) { return int16_t{0}; };
  EXPECT_EQ(HitTrace(env, w, {150, Row(-50)}), 0);
}

// The library's conversions, with a distance measure that fails.
class FailingDistance : public KxswpHitConversions {
 public:
  FailingDistance(Libraries& libs, bool outOfMemory)
      : KxswpHitConversions(libs), outOfMemory_(outOfMemory) {}
  int32_t Distance(const QPoint&, const QPoint&, const QPoint&) override {
    if (outOfMemory_) throw std::bad_alloc();
    throw std::length_error("too long");
  }

 private:
  bool outOfMemory_;
};

// HitTrace must not let an exception out to the event code. It returns 0 and passes its own name
// with an error number to the report callback: 7 for bad_alloc, 5 for length_error.
TEST_F(Graph, AFailedTraceHitTestHitsNothingAndSaysWhatFailed) {
  const int16_t w = Window({-50});
  // Both the procedure name and the number start empty in each round, so a report from the first
  // failure cannot satisfy the checks for the second.
  for (const bool outOfMemory : {true, false}) {
    FailingDistance failing(shell->libs, outOfMemory);
    QString procedure;
    int16_t error = 0;
    HitEnv failingEnv{m.swp, failing, env.winFromPoint, {}, [&](const QString& p, int16_t e) {
                        procedure = p;
                        error = e;
                      }};
    EXPECT_EQ(HitTrace(failingEnv, w, {150, Row(-50)}), 0);
    EXPECT_EQ(procedure, "HitTrace");
    EXPECT_EQ(error, outOfMemory ? 7 : 5);
  }
}

// The band covers rows 70 to 110 and the active trace is on row 150. Row 90 is 20 pixels from both
// edges, yet it hits, because the inside of a band counts as a whole. Row 130 is 20 pixels from
// the band and from the trace and hits neither.
TEST_F(Graph, ABandIsHitInsideAndAMissedBandKeepsTheActiveHit) {
  const int16_t w = Window({-50, -50});
  const std::vector<int16_t> s = m.swp.chainOfWindow(w);
  // Sweep 2 is a band from -10 down to -30, far from the active trace at -50.
  Trace(s[1], -10, -30);
  EXPECT_EQ(HitTrace(env, w, {150, Row(-20)}), s[1]);  // 20 pixels from either edge
  EXPECT_EQ(HitTrace(env, w, {150, Row(-50) + 2}), s[0]);
  EXPECT_EQ(HitTrace(env, w, {150, Row(-40)}), 0);
  // Called directly, the band test gets the best distance so far (10) and lowers it to 0 for a
  // point inside. The 50 is the column within the plot: pixel 150 less the left edge at 100.
  int32_t best = 10;
  EXPECT_EQ(HitBandTrace(env, 50, {150, Row(-20)}, best, s[1]), s[1]);
  EXPECT_EQ(best, 0);
}

// Only the horizontal distance counts, with a reach of 4 pixels: marker 5 at pixel 221 is hit from
// 225 but not from 226. Markers off the plot are taken to stand 2 pixels outside its edge, so they
// can still be grabbed there.
TEST_F(Graph, MarkersNearestFirstThenLowerAndOffPlotAtTheEdge) {
  const int16_t w = Window({-50});
  m.swp.win(w)->showMarkers = 2;
  SwpSuMarkerSettings& ms = m.Reg(m.swp.SwGetFirstSweep(w)).RgMarkerSettings;
  const auto set = [&](int16_t k, double hz) {
    SwMarkerOf(ms, k)->on = 1;
    SwMarkerOf(ms, k)->frequencyPosition = hz;
  };
  set(1, 153);                                  // pixel 253
  set(2, 147);                                  // pixel 247
  set(3, -40);                                  // left of the plot: counts at 98
  set(4, 500);                                  // right of it: 302
  set(5, 121);                                  // pixel 221
  EXPECT_EQ(HitMarker(env, w, {250, 100}), 1);  // 1 and 2 both 3 pixels away
  EXPECT_EQ(HitMarker(env, w, {248, 100}), 2);
  EXPECT_EQ(HitMarker(env, w, {99, 100}), 3);
  EXPECT_EQ(HitMarker(env, w, {304, 100}), 4);
  EXPECT_EQ(HitMarker(env, w, {225, 100}), 5);
  EXPECT_EQ(HitMarker(env, w, {226, 100}), 0);
  // Switching the window's markers off disables the hit test even though the individual markers
  // stay on.
  m.swp.win(w)->showMarkers = 0;
  EXPECT_EQ(HitMarker(env, w, {250, 100}), 0);
}

// The lines are on rows 150 and 152, with the traces far below on row 230. On row 150 the first
// line is nearer (0 against 2 pixels), but the later sweep wins as long as its line is within
// reach, unlike the nearest-first rule for markers.
TEST_F(Graph, DisplayLinesWithinFourPixelsTheLaterSweep) {
  const int16_t w = Window({-90, -90});
  const std::vector<int16_t> s = m.swp.chainOfWindow(w);
  for (int16_t k : s) m.Reg(k).RgLineSettings.displayLine.on = 1;
  m.Reg(s[0]).RgLineSettings.displayLine.level = -50;
  m.Reg(s[1]).RgLineSettings.displayLine.level = -51;
  EXPECT_EQ(HitDisplayLine(env, w, {200, Row(-50)}), s[1]);
  // Row 146 is 4 pixels from the first line and 6 from the second, so only the first remains in
  // reach; at row 145 both are out.
  EXPECT_EQ(HitDisplayLine(env, w, {200, Row(-50) - 4}), s[0]);
  EXPECT_EQ(HitDisplayLine(env, w, {200, Row(-50) - 5}), 0);
  m.Reg(s[1]).RgLineSettings.displayLine.on = 0;
  EXPECT_EQ(HitDisplayLine(env, w, {200, Row(-50) + 2}), s[0]);
}

// In this mode the area that counts is smithRect rather than the plot. The point (160, 70) is 80
// rows above the flat trace, so the hit on the trace can come only from the square.
TEST_F(Graph, AConstellationsWholeSquareIsTheActiveSweeps) {
  const int16_t w = Window({-50});
  const int16_t s = m.swp.SwGetFirstSweep(w);
  m.Reg(s).RgAdminSettings.instrumentMode = 7;
  m.Reg(s).RgDvbSettings.tvMeasKind = 1;
  m.swp.plot(s)->smithRect = {150, 60, 250, 160};
  EXPECT_EQ(HitPlotArea(env, w, {160, 70}), s);
  EXPECT_EQ(HitTrace(env, w, {160, 70}), s);
  EXPECT_EQ(HitPlotArea(env, w, {260, 200}), 0);  // in the plot, outside the square
  m.Reg(s).RgAdminSettings.instrumentMode = 1;
  EXPECT_EQ(HitPlotArea(env, w, {260, 200}), s);
}

// Covers the two outcomes of a left press, split by the 3 pixel reach of the trace hit test. The
// second trace is on row 190: a press on row 193 selects and drags that sweep, one on row 194
// starts a zoom box.
TEST_F(Graph, APressNearATraceDragsItFartherAZoomBoxWhichZoomsWhenLargeEnough) {
  const int16_t w = Window({-50, -70});
  const std::vector<int16_t> s = m.swp.chainOfWindow(w);
  // 3 pixels from the second sweep: it becomes active and is dragged.
  SwMouseDown(menv, st, w, 1, {150, Row(-70) + 3});
  EXPECT_EQ(m.swp.SwGetActiveSweep(w), s[1]);
  EXPECT_EQ(st.MouseMode, kMouseSweepDrag);
  EXPECT_EQ(view.log.back(), "drag " + std::to_string(w));
  EXPECT_EQ(view.hint, "11013 ");
  // The fake startDrag only logs, so the end of the drag is set by hand before the next press.
  st.MouseMode = kMouseDragDone;
  // 4 pixels away: a zoom box, which a 15 x 15 release ignores.
  view.log.clear();
  const QPoint from(150, Row(-70) + 4);
  SwMouseDown(menv, st, w, 1, from);
  EXPECT_EQ(st.MouseMode, kMouseZoomBox);
  SwMouseMove(menv, st, w, 1, from + QPoint(15, 15));
  SwMouseUp(menv, st, w, 1, from + QPoint(15, 15));
  EXPECT_EQ(st.MouseMode, kMouseIdle);
  // Drawn once, erased by drawing it again; no zoom.
  EXPECT_EQ(view.log, (std::vector<std::string>{"ZOOM_CURSOR", "box 15x15", "box 15x15"}));
  view.log.clear();
  // Dragging up and to the left must still give an ordered rectangle: from (150, 194) to (140,
  // 174) becomes 140,174,150,194. This box is only 10 wide but 20 high and zooms, so one side
  // longer than 15 is enough.
  SwMouseDown(menv, st, w, 1, from);
  SwMouseMove(menv, st, w, 1, from + QPoint(-10, -20));
  SwMouseUp(menv, st, w, 1, from + QPoint(-10, -20));
  EXPECT_EQ(view.log.back(), "zoom 140,174,150,194");
}

// Moves without a button change only the pointer and the hint. Row 170 lies 20 pixels from each
// trace, so on that row only the marker at 20 Hz, pixel 120, can be hit, and pixel 200 gives the
// default shape with an empty hint.
TEST_F(Graph, HintsNameWhatAPressWouldDo) {
  const int16_t w = Window({-50, -70});
  m.swp.win(w)->showMarkers = 2;
  SwMarkerOf(m.Reg(m.swp.SwGetFirstSweep(w)).RgMarkerSettings, 1)->on = 1;
  SwMarkerOf(m.Reg(m.swp.SwGetFirstSweep(w)).RgMarkerSettings, 1)->frequencyPosition = 20;
  const struct {
    QPoint p;
    int16_t pointer;
    QString hint;
  } cases[] = {
      {{150, Row(-70) + 1}, kShapeCross, "11014 "},   // another sweep: select it
      {{150, Row(-50) - 2}, kShapeUpDown, "11013 "},  // the active one: drag it
      {{121, Row(-60)}, kShapeLeftRight, "11012 1"},  // marker 1
      {{200, Row(-60)}, kShapeDefault, ""},
  };
  for (const auto& c : cases) {
    SwMouseMove(menv, st, w, 0, c.p);
    EXPECT_EQ(view.pointer, c.pointer) << c.p.x() << "," << c.p.y();
    EXPECT_EQ(view.hint, c.hint) << c.p.x() << "," << c.p.y();
  }
}

// Marker 2 at 100 Hz stands on pixel 200 and the line on row 150, so the first press hits both and
// shows which is asked first.
TEST_F(Graph, AMarkerWinsOverADisplayLineAndFollowsTheMouse) {
  const int16_t w = Window({-90});
  const int16_t s = m.swp.SwGetFirstSweep(w);
  m.swp.win(w)->showMarkers = 2;
  SwMarkerOf(m.Reg(s).RgMarkerSettings, 2)->on = 1;
  SwMarkerOf(m.Reg(s).RgMarkerSettings, 2)->frequencyPosition = 100;
  m.Reg(s).RgLineSettings.displayLine.on = 1;
  m.Reg(s).RgLineSettings.displayLine.level = -50;
  SwMouseDown(menv, st, w, 1, {200, Row(-50)});
  EXPECT_EQ(st.MouseMode, kMouseMarkerDrag);
  EXPECT_EQ(st.DragMarker, 2);
  // Pixel 400 is held at the plot's right edge, 300, which is 200 Hz. Without the clamp the marker
  // would get a frequency outside the sweep.
  SwMouseMove(menv, st, w, 1, {400, Row(-50)});  // clamped to the plot's right
  EXPECT_EQ(view.log.back(), "marker 2 200");
  SwMouseUp(menv, st, w, 1, {400, Row(-50)});
  EXPECT_EQ(st.DragMarker, 0);
  // Away from the marker the display line is dragged; the level follows the pointer.
  SwMouseDown(menv, st, w, 1, {150, Row(-50) + 2});
  EXPECT_EQ(st.MouseMode, kMouseLineDrag);
  SwMouseMove(menv, st, w, 1, {150, Row(-30)});
  EXPECT_DOUBLE_EQ(m.Reg(s).RgLineSettings.displayLine.level, -30);
  EXPECT_EQ(view.log.back(), "texts");
}

// A right press selects by the plot under the pointer, not by nearness to a trace. Row 200 is
// inside the second sweep's rectangle of 160 to 250, so that sweep becomes active before the menu
// opens, and the menu then applies to it.
TEST_F(Graph, TheRightButtonSelectsAndPopsUpAndItsReleaseKeepsTheMode) {
  const int16_t w = Window({-50, -50});
  const std::vector<int16_t> s = m.swp.chainOfWindow(w);
  // Split plots: the second sweep's plot lies below the first's.
  m.swp.plot(s[0])->pixelRect = {100, 50, 300, 140};
  m.swp.plot(s[1])->pixelRect = {100, 160, 300, 250};
  SwMouseDown(menv, st, w, 2, {150, 200});
  EXPECT_EQ(m.swp.SwGetActiveSweep(w), s[1]);
  EXPECT_EQ(view.log.back(), "popup " + std::to_string(w));
  // Outside every plot: the active sweep stays, the menu still opens.
  view.log.clear();
  SwMouseDown(menv, st, w, 2, {20, 20});
  EXPECT_EQ(m.swp.SwGetActiveSweep(w), s[1]);
  EXPECT_EQ(view.log, (std::vector<std::string>{"popup " + std::to_string(w)}));
  // The mode is forced to a running zoom box to show that releasing the right button records the
  // button and leaves the left button's operation alone.
  st.MouseMode = kMouseZoomBox;
  SwMouseUp(menv, st, w, 2, {20, 20});
  EXPECT_EQ(st.MouseButton, 2);
  EXPECT_EQ(st.MouseMode, kMouseZoomBox);
}

// Columns are measured from the pane's left edge at 10. Pixel 300 gives 290, past the second
// column's start at 200; pixel 50 gives 40 and falls in the first. The click ends in the idle
// mode, so no drag follows.
TEST_F(Graph, AMarkerTableClickPicksTheColumnsSweepAndOpensTheMarkerInput) {
  const int16_t w = Window({-50, -50});
  const std::vector<int16_t> s = m.swp.chainOfWindow(w);
  m.swp.win(w)->showMarkers = 2;
  SwMarkerOf(m.Reg(s[0]).RgMarkerSettings, 1)->on = 1;
  m.swp.swWinOfWindow(w)->paneRectE = {10, 270, 400, 300};
  menv.textColumn = [&](int16_t sw) { return sw == s[1] ? 200 : 0; };
  ASSERT_TRUE(HitTextPane(env, w, {300, 280}));
  SwMouseDown(menv, st, w, 1, {300, 280});  // dx 290: the second sweep's column
  EXPECT_EQ(m.swp.SwGetActiveSweep(w), s[1]);
  EXPECT_EQ(view.log.back(), "marker input " + std::to_string(w));
  SwMouseDown(menv, st, w, 1, {50, 280});
  EXPECT_EQ(m.swp.SwGetActiveSweep(w), s[0]);
  EXPECT_EQ(st.MouseMode, kMouseIdle);
}

// Goes through the drop rules one at a time: a window's own sweep is moved, another window gets a
// copy, and a refusal is kDropNone. Offered data is matched by the kind names in `types`, where
// kind k is entry k - 1.
TEST_F(Graph, DragOverAcceptsByWindowAndKind) {
  const int16_t own = Window({-50});
  const int16_t other = Window({-50, -50});
  // An empty window has no traces and needs its pane set by hand. Having no sweep to match, it
  // takes a foreign kind too, but still refuses data that carries none of the known kinds.
  const int16_t empty = m.Window(0);
  m.swp.swWinOfWindow(empty)->paneRectB = {90, 40, 310, 260};
  QStringList types;
  for (int k = 1; k <= 34; ++k) types << QStringLiteral("kind%1").arg(k);
  const int16_t kind = SwpDragKindOfRegister(m.swp, m.swp.SwGetRgId(m.swp.SwGetFirstSweep(own)));
  // Guards the index kind - 1 below, which would be out of range for a kind of 0.
  ASSERT_GT(kind, 0);
  const QStringList spectrum{types[kind - 1], "text/plain"}, other_kind{types[5], "text/plain"};
  const auto effect = [&](int16_t target, QPoint p, const QStringList& data,
                          bool* preview = nullptr) {
    DragOver d;
    d.target = target;
    d.source = own;
    d.p = p;
    d.offered = data;
    return SwDragOverEffect(m.swp, types, d, preview);
  };
  bool preview = false;
  // The own window tests the plot, enlarged by 3 pixels sideways and 8 up and down: 100 - 3 = 97
  // and 50 - 8 = 42 is the last corner accepted, so x 96 fails.
  EXPECT_EQ(effect(own, {97, 42}, spectrum, &preview), kDropMove);  // widened 3 and 8
  EXPECT_TRUE(preview);
  EXPECT_EQ(effect(own, {96, 42}, spectrum), kDropNone);
  EXPECT_EQ(effect(own, {150, 150}, other_kind), kDropNone);
  EXPECT_EQ(effect(other, {150, 150}, spectrum), kDropCopy);
  EXPECT_EQ(effect(other, {150, 150}, other_kind), kDropNone);
  // Another window is tested against its outer pane, which ends at 310, so pixel 320 is refused.
  EXPECT_EQ(effect(other, {320, 150}, spectrum), kDropNone);
  EXPECT_EQ(effect(empty, {150, 150}, other_kind), kDropCopy);
  EXPECT_EQ(effect(empty, {150, 150}, {"text/plain"}), kDropNone);
  DragOver busy;
  busy.target = other;
  busy.p = {150, 150};
  busy.offered = spectrum;
  busy.busy = true;
  EXPECT_EQ(SwDragOverEffect(m.swp, types, busy), kDropNone);
  // The active sweep's trace mode alone can close the target: with 2 or 3 the same drop that was
  // accepted above is refused. The mode is set back afterwards so that the split checks are not
  // affected.
  for (uint8_t mode : {2, 3}) {
    m.Reg(m.swp.SwGetActiveSweep(other)).RgTraceSettings.traceMode = mode;
    EXPECT_EQ(effect(other, {150, 150}, spectrum), kDropNone) << int{mode};
  }
  m.Reg(m.swp.SwGetActiveSweep(other)).RgTraceSettings.traceMode = 0;
  // A split window: its lower half takes only the lower sweep's kind (a zero span, in seconds).
  const std::vector<int16_t> s = m.swp.chainOfWindow(other);
  m.swp.plot(s[0])->plotByteA = swp::kSplitPlot;
  m.swp.plot(s[0])->plotByteB = 1;
  m.swp.plot(s[1])->plotByteB = 2;
  m.Reg(s[1]).SwRgTab.trace1.xUnit = 7;
  const int16_t zeroSpan = SwpDragKindOfRegister(m.swp, m.swp.SwGetRgId(s[1]));
  // Without two different kinds the checks of the two halves would prove nothing.
  ASSERT_NE(zeroSpan, kind);
  const QStringList zero{types[zeroSpan - 1]};
  EXPECT_EQ(effect(other, {150, 200}, zero), kDropCopy);
  EXPECT_EQ(effect(other, {150, 200}, spectrum), kDropNone);
  EXPECT_EQ(effect(other, {150, 100}, spectrum), kDropCopy);
  // Four sweeps: nothing more.
  const int16_t full = Window({-50, -50, -50, -50});
  EXPECT_EQ(effect(full, {150, 150}, spectrum), kDropNone);
}

// The plot from row 50 to 250 counts 201 pixels, both ends included. Ten pixels of a 100 dB range
// are therefore 10 * 100 / 201 = 4.975 dB, and both limits move down by that amount, keeping the
// range.
TEST_F(Graph, TheYDragShiftsByPixelsOfThePlotAndStoresOnlyWhenAsked) {
  const int16_t w = Window({-50});
  const int16_t s = m.swp.SwGetFirstSweep(w);
  SwpSwPlot& p = *m.swp.plot(s);
  p.winId = w;
  p.fmId = m.swp.win(w)->formId;
  p.pixelRect = {100, 50, 300, 250};  // 201 pixels high
  double low = 0, high = 0;
  ASSERT_TRUE(SwDragYScale(m.swp, s, 10, false, &low, &high));
  EXPECT_DOUBLE_EQ(high, -4.975124378109452);
  EXPECT_DOUBLE_EQ(low, -104.97512437810946);
  // Asking without storing leaves the plot's limits as they were. The unary plus hands the macro a
  // copy of the value instead of a reference to the field.
  EXPECT_EQ(+p.yMax, 0);
  // With a step of 0.01 the stored limits are rounded to it: -4.97512 becomes -4.98. The call
  // starts again from 0 and -100, as the first one stored nothing.
  p.plotValueA = 0.01;
  ASSERT_TRUE(SwDragYScale(m.swp, s, 10, true));
  EXPECT_NEAR(p.yMax, -4.98, 1e-9);
  EXPECT_NEAR(p.yMin, -104.98, 1e-9);
  // Sweep 0 does not exist and is refused.
  EXPECT_FALSE(SwDragYScale(m.swp, 0, 10, true));
}

// Needs no library, only the model. The rows shown depend on the sweeps, on the program type
// passed in and on the measurement mode of the register.
TEST(SweepColors, RowsFollowTheSweepsAndTheTvMeasurement) {
  test::SweepModel m;
  const int16_t w = m.Window(2);
  Register& r = m.Reg(m.swp.SwGetFirstSweep(w));
  const auto shown = [&](int16_t type) {
    std::vector<int> rows;
    const auto all = ColSweepColorRows(m.swp, w, type);
    for (int i = 0; i < kColorRows; ++i)
      if (all[static_cast<size_t>(i)].shown) rows.push_back(i);
    return rows;
  };
  const std::vector<int> base = {0, 1, 2, 5, 6, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(shown(2), base);
  // Works only for extra rows above 15 given in rising order, because shown() lists the rows by
  // index.
  const auto with = [&](std::vector<int> extra) {
    std::vector<int> v = base;
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
  };
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 5;  // MER(k)
  EXPECT_EQ(shown(3), with({18}));
  EXPECT_EQ(shown(2), base);       // only the TV analyzer's program shows them
  r.RgDvbSettings.tvMeasKind = 4;  // echo pattern
  EXPECT_EQ(shown(3), with({16, 17}));
  r.RgAdminSettings.instrumentMode = 1;
  r.RgMeasurementSettings.measMode = 5;  // TV spectrum
  EXPECT_EQ(shown(3), with({16, 18, 19}));
  EXPECT_EQ(ColSweepColorRows(m.swp, w, 3)[19].captionId, 10937);
}

// Checks each program type with and without a link. Items follow the link only where the type has
// them; type 4 sets the limit control disabled in both cases.
TEST(ClientPopup, InstrumentItemsFollowTheLinkByProgramType) {
  // Folds three states into a number: 0 and 1 are an explicit setting, -1 means that the item is
  // absent or its enabled state was left alone.
  const auto enabled = [](const std::map<QString, ItemState>& m, const char* item) {
    const auto it = m.find(QString::fromLatin1(item));
    return it == m.end() || !it->second.enabled ? -1 : int{*it->second.enabled};
  };
  for (const bool connected : {false, true}) {
    ClientPopupInputs in;
    in.connected = connected;
    in.showToolbar = true;
    const int on = connected ? 1 : 0;
    for (int16_t type : {1, 2, 3, 4}) {
      in.programType = type;
      const auto m = MnuClientPopupState(in);
      EXPECT_EQ(enabled(m, "ClMnInstrDispSc"), on);
      EXPECT_EQ(enabled(m, "ClMnInstrDispSw"), type == 1 ? -1 : on) << type;
      EXPECT_EQ(enabled(m, "ClMnInstrLimitControl"), type == 1 ? -1 : type == 4 ? 0 : on) << type;
      EXPECT_EQ(enabled(m, "ClMnInstrProfileControl"), type == 3 ? on : -1) << type;
      EXPECT_EQ(enabled(m, "ClMnFileOpen"), -1);  // never touched
      EXPECT_EQ(*m.at("ClMnInstrConnect").captionId, connected ? 10300 : 10299);
      EXPECT_TRUE(*m.at("ClMnViewToolbar").checked);
      EXPECT_FALSE(*m.at("ClMnViewStatusBar").checked);
    }
  }
}

TEST(ClientPopup, PicturesOnlyWhereTheProgramTypeSetsTheItem) {
  // A result of -2 covers an absent item and one present without a picture. A -1, in contrast, is
  // a value the state itself holds, which tells the menu to show none.
  const auto picture = [](int16_t type, const char* item) {
    ClientPopupInputs in;
    in.programType = type;
    const auto m = MnuClientPopupState(in);
    const auto it = m.find(QString::fromLatin1(item));
    return it == m.end() || !it->second.picture ? -2 : int{*it->second.picture};
  };
  struct Case {
    const char* item;
    std::array<int, 4> byType;  // program types 1 to 4; -1 no picture, -2 not touched
  } cases[] = {
      {"ClMnFileOpen", {2, 2, 2, 2}},
      {"ClMnInstrDispSc", {29, 29, 29, 29}},
      {"ClMnInstrDispSw", {-1, 30, 30, 30}},
      {"ClMnInstrDatasetControl", {-1, 7, 39, 45}},
      {"ClMnInstrLimitControl", {-1, 10, 10, -1}},
      {"ClMnInstrProfileControl", {-1, -1, 37, -1}},
      {"ClMnInstrDataLogControl", {-1, -1, 18, -1}},
      {"ClMnInstrConnect", {-1, 0, 0, 46}},
      {"ClMnInstrAntennaListControl", {-2, -2, -2, -2}},
      {"ClMnViewToolbar", {-2, -2, -2, -2}},
  };
  for (const Case& c : cases)
    for (int16_t type = 1; type <= 4; ++type)
      EXPECT_EQ(picture(type, c.item), c.byType[size_t(type - 1)]) << c.item << " type " << type;
}

}  // namespace
}  // namespace vdk
