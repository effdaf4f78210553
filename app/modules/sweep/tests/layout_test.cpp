// The layout of a sweep window's picture, from tiny pictures to full screens, with header,
// footer, panes and y scales that need room in the font they are given.
#include "modules/sweep/layout.h"

#include <gtest/gtest.h>

#include "modules/sweep/pictBox.h"
#include "sweep_fakes.h"

namespace vdk {
namespace {

constexpr int32_t kRefWidth = 780;
constexpr int32_t kRefHeight = 520;

int32_t Round(double v) {
  return static_cast<int32_t>(std::lround(v));
}

// A sweep window whose header, footer, panes and scales are measured in the box's fonts.
struct Window {
  explicit Window(int sweeps = 1, bool panes = true) {
    winId = m.Window(sweeps);
    SwpWin& rec = *m.swp.win(winId);
    rec.referenceWidth = kRefWidth;
    rec.referenceHeight = kRefHeight;
    rec.showStatusPane = panes ? 1 : 0;
    rec.showMarkers = panes ? 2 : 0;
    Neighbours& nb = m.nb;
    nb.SwHdGetHeight = [](PictureBox& b) { return Round(b.TextHeight({})) * 4 + 11; };
    nb.SwFtGetHeight = [](PictureBox& b) { return Round(b.TextHeight({})) * 2; };
    nb.SwHdGetWidthNeed = [](PictureBox& b, int16_t) {
      return static_cast<int16_t>(b.TextWidth("Spectrum Analyzer  12/05/2024  Sweep 1"));
    };
    nb.SwFtGetWidthNeed = [](PictureBox& b, int16_t) {
      return static_cast<int16_t>(b.TextWidth("Centre 100 MHz   Span 20 MHz"));
    };
    nb.SwGetMaxYCaptionWidth = [](PictureBox& b, int16_t) {
      return static_cast<int32_t>(b.TextWidth("dBm"));
    };
    nb.SwLayoutYScales = [this](PictureBox& b, int16_t fm) {
      ++scaleLayouts;
      SwpSwWin& w = *m.swp.swWin(fm);
      PbSetFontRec(b, SwScaleFont(w));
      w.layoutI = SwScaleY(m.swp, fm, 3) + static_cast<int32_t>(b.TextWidth("-100.0"));
    };
    // Two panes of ten and six lines, 24 characters wide.
    const auto pane = [this](SwpSwRect& rect, int lines, bool shown) {
      return [this, &rect, lines, shown](PictureBox& b, int16_t fm, SwPaneRun& run) {
        if (!shown) return;
        SwpSwWin& w = *m.swp.swWin(fm);
        const auto h = static_cast<int32_t>(lines * b.TextHeight({}));
        w.layoutJ = std::max(w.layoutJ, static_cast<int32_t>(b.TextWidth(QString(24, 'x'))));
        rect = {0, run.height, w.layoutJ, run.height + h};
        run.height += h + 4;
      };
    };
    SwpSwWin& w = *m.swp.swWin(1);
    nb.SwMeasSetupLayout = pane(w.paneRectC, 10, panes);
    nb.SwMarkerTableLayout = pane(w.paneRectE, 6, panes);
  }

  // Lays out a picture of that size.
  SwpSwWin& Layout(int32_t width, int32_t height) {
    box = std::make_unique<PictureBox>(PbRasterSurfaces(), width, height);
    SwpSwWin& w = *m.swp.swWin(1);
    PbGetPixelSize(*box, SwPictureRect(w));
    SwLayoutGraph(*box, m.swp, 1);
    return w;
  }

  test::SweepModel m;
  int16_t winId = 0;
  int scaleLayouts = 0;
  std::unique_ptr<PictureBox> box;
};

TEST(Layout, MarginsScaleDownNeverUp) {
  Window win;
  SwpSwWin& w = *win.m.swp.swWin(1);
  const auto sx = [&](int32_t v) { return SwScaleX(win.m.swp, 1, v); };
  const auto sy = [&](int32_t v) { return SwScaleY(win.m.swp, 1, v); };
  w.paneRectA = {0, 0, kRefWidth / 2, kRefHeight / 2};
  EXPECT_EQ(sx(7), 3);
  EXPECT_EQ(sx(3), 1);
  EXPECT_EQ(sx(16), 8);
  EXPECT_EQ(sy(16), 8);
  w.paneRectA = {0, 0, 1919, 1079};
  EXPECT_EQ(sx(7), 7);
  EXPECT_EQ(sy(16), 16);
  w.paneRectA = {0, 0, 5, 3};
  EXPECT_EQ(sx(7), 1);
  EXPECT_EQ(sy(3), 1);
  EXPECT_EQ(sx(0), 0);
  win.m.swp.win(win.winId)->referenceHeight = 0;
  EXPECT_EQ(sx(7), 1);
}

TEST(Layout, GraphBelowTheHeaderAboveTheFooter) {
  Window win(1, false);
  // The picture's bottom and right at the reference size: margins as given.
  SwpSwWin& w = win.Layout(kRefWidth + 1, kRefHeight + 1);
  // MS Sans Serif 8.25: 11 pixels; header 55, footer 22.
  EXPECT_STREQ(SwGraphFont(w).fontName, "MS Sans Serif");
  EXPECT_EQ(SwGraphFont(w).fontSize, 8.25f);
  EXPECT_EQ(SwGraphRect(w).top, 55 + 7 + 3);
  EXPECT_EQ(SwGraphRect(w).bottom, 520 - 7 - 3 - 22 - 3 - 16);
  // Left of the graph the y scales (3 + six characters of 5 pixels); right the picture's edge
  // less the margins and the room of the x values.
  EXPECT_EQ(SwGraphRect(w).left, 3 + 30);
  EXPECT_EQ(SwGraphRect(w).right, 780 - 3 - (8 + 16 + 5 + 3));
  EXPECT_EQ(win.m.swp.plot(1)->pixelRect.top, SwGraphRect(w).top);
  EXPECT_EQ(win.m.swp.plot(1)->pixelRect.right, SwGraphRect(w).right);
}

TEST(Layout, FromTinyPicturesToFullScreens) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1},      {12, 8},      {40, 30},   {120, 90},
                                               {200, 400},  {390, 260},   {780, 520}, {800, 150},
                                               {1024, 768}, {1920, 1080}, {3000, 200}};
  for (bool panes : {true, false}) {
    for (const auto& [width, height] : sizes) {
      Window win(2, panes);
      win.m.swp.plot(1)->plotByteA = swp::kSplitPlot;
      win.m.swp.plot(1)->plotByteB = 1;
      win.m.swp.plot(2)->plotByteA = swp::kSplitPlot;
      win.m.swp.plot(2)->plotByteB = 2;
      SwpSwWin& w = win.Layout(width, height);
      const SwpSwRect& g = SwGraphRect(w);
      const std::string at =
          std::to_string(width) + "x" + std::to_string(height) + (panes ? " panes" : "");
      EXPECT_GE(g.right - g.left, 10) << at;
      EXPECT_GE(g.bottom - g.top, 10) << at;
      EXPECT_EQ((g.right - g.left) % 2, 0) << at;
      EXPECT_EQ((g.bottom - g.top) % 2, 0) << at;
      EXPECT_LT(win.scaleLayouts, 60) << at;  // loop B shrinks a font each turn
      // The split plots share the graph's width, one above the other with a gap.
      const SwpSwRect& upper = win.m.swp.plot(1)->pixelRect;
      const SwpSwRect& lower = win.m.swp.plot(2)->pixelRect;
      EXPECT_EQ(upper.top, g.top) << at;
      EXPECT_EQ(lower.bottom, g.bottom) << at;
      EXPECT_LT(upper.bottom, lower.top) << at;
      EXPECT_EQ(upper.left, g.left) << at;
      EXPECT_EQ(lower.right, g.right) << at;
      // Fonts: the graph font is never larger than the others; without panes the pane font
      // keeps the size it was given.
      EXPECT_LE(SwGraphFont(w).fontSize, SwScaleFont(w).fontSize) << at;
      EXPECT_LE(SwGraphFont(w).fontSize, SwPaneFont(w).fontSize) << at;
      if (panes && w.layoutJ != 0) {
        EXPECT_EQ(w.paneRectC.right, width - 1 - SwScaleY(win.m.swp, 1, 3)) << at;
        EXPECT_EQ(w.paneRectC.left, w.paneRectC.right - w.layoutJ) << at;
      }
    }
  }
}

TEST(Layout, PaneFontNeverShrinksWithThePanesOff) {
  // A picture wide enough for the graph but short: loop B shrinks the graph and scale fonts for
  // the header's width; the pane font, with no pane shown, stays at the graph font of step 4.
  Window off(1, false);
  SwpSwWin& w = off.Layout(200, 520);
  EXPECT_EQ(w.layoutJ, 0);
  EXPECT_LT(SwGraphFont(w).fontSize, 8.25f);
  EXPECT_EQ(SwPaneFont(w).fontSize, 8.25f);

  Window on(1, true);
  SwpSwWin& v = on.Layout(200, 520);
  EXPECT_LT(SwPaneFont(v).fontSize, 8.25f);
}

TEST(Layout, EmissionMaskListTakesRoomAboveThePlot) {
  Window win(1, false);
  Register& r = win.m.Reg(1);
  r.RgAdminSettings.instrumentMode = 1;
  r.RgMeasurementSettings.measMode = 7;
  r.RgSEMSettings.segmentCount = 4;
  const uint8_t kinds[] = {0, 3, 6, 4};
  std::copy(std::begin(kinds), std::end(kinds), r.RgSEMSettings.segmentCheckMode);
  r.RgSEMSettings.segmentCheckMode[4] = 5;  // beyond the count
  int prepared = 0;
  win.m.nb.SwListSemPrepare = [&](PictureBox& b, int16_t, int16_t) {
    ++prepared;
    PbSetFont(b, "Small Fonts", 3);  // the list may change the font; it is put back
  };
  win.m.windows.active = win.winId;
  win.m.nb.WinGetMeasResultsVisible = [](int16_t) { return false; };
  SwpSwWin& w = win.Layout(kRefWidth, kRefHeight);
  EXPECT_EQ(prepared, 0);
  EXPECT_EQ(win.m.swp.plot(1)->pixelRect.top, SwGraphRect(w).top);

  win.m.nb.WinGetMeasResultsVisible = [](int16_t) { return true; };
  SwpSwWin& v = win.Layout(kRefWidth, kRefHeight);
  EXPECT_GT(prepared, 0);
  // Two ranges of kinds other than 0, 1, 2 and 6: five lines of the list's font.
  EXPECT_EQ(win.m.swp.plot(1)->pixelRect.top, SwGraphRect(v).top + 5 * PbPixelsOfSize(3));
  EXPECT_STREQ(SwGraphFont(v).fontName, "MS Sans Serif");
}

TEST(Layout, NothingWithoutAnActiveSweep) {
  Window win;
  win.m.swp.swWin(1)->activeSwId = 0;
  SwpSwWin& w = win.Layout(kRefWidth, kRefHeight);
  EXPECT_EQ(SwGraphRect(w).bottom, 0);
  EXPECT_EQ(win.scaleLayouts, 0);
}

TEST(Layout, TextLinesAndFitFactor) {
  Window win;
  SwpSwWin& w = *win.m.swp.swWin(1);
  w.paneRectA = {0, 0, kRefWidth, kRefHeight};
  w.paneRectB = {10, 10, 109, 59};  // 100 x 50
  EXPECT_EQ(SwFitFactor(win.m.swp, 1, 20, 10), 5);
  EXPECT_EQ(SwFitFactor(win.m.swp, 1, 30, 10), 3);
  EXPECT_EQ(SwFitFactor(win.m.swp, 1, 300, 10), 1);
  EXPECT_EQ(SwFitFactor(win.m.swp, 1, 0, 10), 1);
  PictureBox box(PbRasterSurfaces(), 10, 10);
  PbSetFont(box, "MS Sans Serif", 8.25f);  // 11 pixels
  EXPECT_EQ(SwDrawTextLineY(box, win.m.swp, 1, 0), 6 + 2);
  EXPECT_EQ(SwDrawTextLineY(box, win.m.swp, 1, 2), 22 + 6 + 2);
  EXPECT_EQ(SwGetTextLineHeight(box, win.m.swp, 1), 7);
  PbSetFont(box, "MS Sans Serif", 24);  // 32 pixels
  EXPECT_EQ(SwGetTextLineHeight(box, win.m.swp, 1), 18);
}

}  // namespace
}  // namespace vdk
