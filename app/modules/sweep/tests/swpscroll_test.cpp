// The scroll bars as pure set-up and placement from the plot scales, and a bar's move turned back
// into a range.
#include "modules/sweep/swpScroll.h"

#include <gtest/gtest.h>

#include "modules/sweep/layout.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/tests/sweep_fakes.h"

namespace vdk {
namespace {

using test::SweepModel;

// A spectrum window of one sweep: x data 0..1000 at resolution 1, y data 0..100 at resolution
// 1, both shown in full; the picture at its reference size, the graph at 100..500 x 50..450.
struct Bars : ::testing::Test {
  Bars() {
    id = m.Window(1);
    SwpSwWin& w = *m.swp.swWinOfWindow(id);
    w.activeSwId = w.firstSwId;
    SwPictureRect(w) = {0, 0, 640, 480};
    SwGraphRect(w) = {100, 50, 500, 450};
    m.swp.win(id)->referenceWidth = 640;
    m.swp.win(id)->referenceHeight = 480;
    Register& r = m.Reg(1);
    r.RgAdminSettings.instrumentMode = 1;
    SwpSwRg& g = r.SwRgTab;
    g.xFirst = 0;
    g.xLast = 1000;
    g.xStep = 1;
    g.trace1ValueA = 1;
    g.trace1ValueB = 0;
    g.trace1ValueC = 100;
    SwpSwPlot& p = P();
    p.pixelRect = SwGraphRect(w);
    p.xLogFloor = 1;
    p.xStart = 0;
    p.xStop = 1000;
    p.plotValueA = 1;
    p.yMin = 0;
    p.yMax = 100;
  }
  SwpSwPlot& P() { return *m.swp.plot(1); }
  const SwpSwWin& W() { return *m.swp.swWinOfWindow(id); }
  ScrollBarModel H() {
    ScrollBarModel bar;
    SwSetupHScroll(m.swp, id, bar);
    SwPlaceHScroll(m.swp, id, bar);
    return bar;
  }
  ScrollBarModel V() {
    ScrollBarModel bar;
    SwSetupVScroll(m.swp, id, bar);
    SwPlaceVScroll(m.swp, id, bar);
    return bar;
  }
  SweepModel m;
  int16_t id = 0;
};

TEST_F(Bars, HorizontalBarFollowsTheVisibleXRange) {
  // Unzoomed: hidden, at least one step, the value at 1.
  ScrollBarModel bar = H();
  EXPECT_FALSE(bar.visible);
  EXPECT_EQ(bar.max, 1);
  EXPECT_EQ(bar.value, 1);

  P().xStart = 250;
  P().xStop = 750;
  bar = H();
  EXPECT_EQ(bar.min, 0);
  EXPECT_EQ(bar.max, 500);
  EXPECT_EQ(bar.value, 250);
  EXPECT_EQ(bar.pageStep, 500);
  EXPECT_EQ(bar.smallStep, 1);
  // Under the x-axis values (the 16 rows under the graph), as wide as the graph; 7 and 16 at
  // the reference size.
  EXPECT_TRUE(bar.visible);
  EXPECT_EQ(bar.left, 100);
  EXPECT_EQ(bar.top, 457 + 16);
  EXPECT_EQ(bar.width, 401);
  EXPECT_EQ(bar.height, 16);
  EXPECT_EQ(SwGetHScrollBottom(m.swp, W()), 476 + 16);

  // More steps than a bar holds: limited to 32767.
  m.Reg(1).SwRgTab.xLast = 1e9;
  bar = H();
  EXPECT_EQ(bar.max, 32767);
  EXPECT_LE(bar.value, bar.max);
}

TEST_F(Bars, NothingToDeriveLeavesTheHorizontalBar) {
  ScrollBarModel bar;
  bar.max = 77;
  bar.value = 5;
  P().xLogFloor = 0;  // no resolution
  SwSetupHScroll(m.swp, id, bar);
  EXPECT_EQ(bar.max, 77);
  EXPECT_EQ(bar.value, 5);
  // A window without an active sweep leaves it entirely.
  m.swp.swWinOfWindow(id)->activeSwId = 0;
  bar.min = 3;
  SwSetupHScroll(m.swp, id, bar);
  SwPlaceHScroll(m.swp, id, bar);
  EXPECT_EQ(bar.min, 3);
}

TEST_F(Bars, VerticalBarPansOverThreeDataSpans) {
  // y data 0..100 shown in full: 300 steps, page 100, the thumb in the middle.
  ScrollBarModel bar = V();
  EXPECT_EQ(bar.max, 200);
  EXPECT_EQ(bar.value, 100);
  EXPECT_EQ(bar.pageStep, 100);
  EXPECT_FALSE(bar.visible);

  P().yMin = 50;
  P().yMax = 100;
  bar = V();
  EXPECT_EQ(bar.max, 250);
  EXPECT_EQ(bar.value, 250 - 150);  // 150 steps above the bottom limit -100
  EXPECT_TRUE(bar.visible);
  EXPECT_EQ(bar.left, 500 + 8 + 5 + 3);
  EXPECT_EQ(bar.top, 50);
  EXPECT_EQ(bar.height, 401);
  EXPECT_EQ(bar.width, 16);

  // A zero y resolution has no steps: the bar stays as it was and is hidden.
  P().plotValueA = 0;
  ScrollBarModel kept;
  kept.max = 9;
  kept.visible = true;
  SwSetupVScroll(m.swp, id, kept);
  SwPlaceVScroll(m.swp, id, kept);
  EXPECT_EQ(kept.max, 9);
  EXPECT_FALSE(kept.visible);
}

TEST_F(Bars, MovingABarPansAndRedrawsWithoutANewLayout) {
  P().xStart = 250;
  P().xStop = 750;
  SwOnHScroll(m.swp, W(), 500, 500);  // the right end
  EXPECT_EQ(+P().xStart, 500);
  EXPECT_EQ(+P().xStop, 1000);
  SwOnHScroll(m.swp, W(), 0, 500);
  EXPECT_EQ(+P().xStart, 0);
  EXPECT_EQ(+P().xStop, 500);
  EXPECT_EQ(m.windows.log.back(), "redraw " + std::to_string(id));

  // VsY at 0 shows the highest range allowed: its top one data span above the data.
  P().yMin = 0;
  P().yMax = 50;
  const ScrollBarModel bar = V();
  SwOnVScroll(m.swp, W(), 0, bar.max);
  EXPECT_EQ(+P().yMax, 200);
  EXPECT_EQ(+P().yMin, 150);
  SwOnVScroll(m.swp, W(), bar.max, bar.max);
  EXPECT_EQ(+P().yMin, -100);

  // Without an active sweep a move does nothing.
  const size_t logged = m.windows.log.size();
  SwpSwWin none = W();
  none.activeSwId = 0;
  SwOnHScroll(m.swp, none, 10, 500);
  EXPECT_EQ(m.windows.log.size(), logged);
}

TEST_F(Bars, SmithChartBarsMoveTheCentre) {
  m.Reg(1).RgAdminSettings.instrumentMode = 2;
  m.Reg(1).RgMeasurementSettings.measFormat = 5;
  SwpSuMeasurementSettings& s = m.Reg(1).RgMeasurementSettings;
  const struct {
    uint8_t level;
    int32_t page;
  } levels[] = {{0, 100}, {1, 33}, {2, 14}};
  for (const auto& c : levels) {
    s.zoomCode = c.level;
    ScrollBarModel bar;
    SwSetupHScroll(m.swp, id, bar);
    EXPECT_EQ(bar.max, 100);
    EXPECT_EQ(bar.pageStep, c.page) << int(c.level);
  }
  s.zoomCentreX = 20;
  s.zoomCentreY = -30;
  ScrollBarModel h, v;
  SwSetupHScroll(m.swp, id, h);
  SwSetupVScroll(m.swp, id, v);
  EXPECT_EQ(h.value, 70);
  EXPECT_EQ(v.value, 20);
  // Shown only while magnified.
  SwPlaceHScroll(m.swp, id, h);
  EXPECT_FALSE(h.visible);
  s.zoomOn = 1;
  SwPlaceHScroll(m.swp, id, h);
  EXPECT_TRUE(h.visible);

  SwOnHScroll(m.swp, W(), 10, 100);
  SwOnVScroll(m.swp, W(), 90, 100);
  EXPECT_EQ(+s.zoomCentreX, -40);
  EXPECT_EQ(+s.zoomCentreY, 40);
}

TEST_F(Bars, ChannelTableListBar) {
  Register& r = m.Reg(1);
  r.RgAdminSettings.instrumentMode = 9;
  r.RgMeasurementSettings.measMode = 2;
  const struct {
    int32_t storedFactor;
    int32_t max;
  } cases[] = {{1, 102}, {0, 38}};  // spreading factor 128, 64
  for (const auto& c : cases) {
    r.RgCDMA2000Settings.value4 = c.storedFactor;
    ScrollBarModel bar;
    bar.value = 120;
    SwSetupCdma2000ListScroll(m.swp, 0, bar, 25);
    EXPECT_EQ(bar.max, c.max);
    EXPECT_EQ(bar.value, c.max);
    EXPECT_EQ(bar.pageStep, 20);
  }
  // Not a channel table: untouched.
  r.RgMeasurementSettings.measMode = 1;
  ScrollBarModel other;
  SwSetupCdma2000ListScroll(m.swp, 0, other, 25);
  EXPECT_EQ(other.pageStep, 1);

  ScrollBarModel list;
  SwPlaceListScroll(m.swp, id, true, list);
  EXPECT_TRUE(list.visible);
  EXPECT_EQ(list.left, 516);
  EXPECT_EQ(list.height, 401);
  SwPlaceListScroll(m.swp, id, false, list);
  EXPECT_FALSE(list.visible);

  SwOnListScroll(m.swp, id, 40);
  EXPECT_EQ(m.swp.SwGetCdctFirstEntry(W().swWinWord), 40);
  SwOnListScroll(m.swp, id, 500);
  EXPECT_EQ(m.swp.SwGetCdctFirstEntry(W().swWinWord), 128);
  EXPECT_EQ(m.windows.log.back(), "redraw " + std::to_string(id));
}

}  // namespace
}  // namespace vdk
