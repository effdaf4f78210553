// The preview's page arithmetic: inches and preview pixels, the page area, filling pages from the
// window list, the grid arrangement and default layout, redraw marking, length texts, and the
// hit test, grab zones, limits and resizing of picture editing.
#include "modules/files/previewPages.h"

#include <gtest/gtest.h>

#include "modules/files/tests/print_fakes.h"
#include "modules/shell/numberText.h"

namespace vdk {
namespace {

struct PreviewFixture : ::testing::Test {
  PreviewFixture() {
    // 40 preview pixels per inch at 15 twips per pixel; the sheet is 8.25 x 11.7 inches.
    pv.PvScale = 40.0f / 96.0f;
    pv.clientWidth = 330;
    pv.clientHeight = 468;
    pages.PrnClampMargins(0);  // 1 inch: the page area is (40, 40, 250, 388)
    pv.printList = [this](int16_t mask) {
      std::vector<int16_t> out;
      for (const auto& [id, w] : windows.windows)
        if (w.kind & mask) out.push_back(id);
      return out;
    };
    pv.tooManyPages = [this] { ++pageLimitMessages; };
  }
  test::FakePrnWindows windows;
  std::optional<PrinterCaps> caps;  // no printer
  PrintPages pages{[this] { return caps; }, windows};
  PreviewPages pv{pages};
  int pageLimitMessages = 0;

  PrnPage& page0() { return pages.page(0); }
  // Pictures on page 0 at pixel rectangles, orders in index order, the last one selected.
  void pictures(std::initializer_list<PrnPixelRect> rects, int16_t kind = kPrnKindSweep) {
    PrnPage& pg = page0();
    pg.pictureCount = 0;
    for (const PrnPixelRect& r : rects) {
      const int16_t id = static_cast<int16_t>(pg.pictureCount + 1);
      windows.windows[id] = {kind, 300, 200};
      PrnPicture& pic = pg.pictures[pg.pictureCount];
      pic = PrnPicture{};
      pic.windowId = id;
      pic.preview = r;
      pic.order = pg.pictureCount;
      ++pg.pictureCount;
    }
    pg.selectedPicture = static_cast<int16_t>(pg.pictureCount - 1);
  }
};

TEST_F(PreviewFixture, InchesAndPixelsMeetInThePageArea) {
  EXPECT_EQ(pv.PvInchToPixel(2.0f, true), 80);
  EXPECT_FLOAT_EQ(pv.PvPixelToInch(80, false), 2.0f);
  EXPECT_EQ(pv.PvGetPageArea(0), (PrnPixelRect{40, 40, 250, 388}));

  // Past the right margin: shortened; left of the margin: moved, then shortened.
  PrnPixelRect r{200, 100, 100, 50};
  pv.PvClampToPageArea(r, 0);
  EXPECT_EQ(r, (PrnPixelRect{200, 100, 90, 50}));
  r = {10, 100, 100, 50};
  pv.PvClampToPageArea(r, 0);
  EXPECT_EQ(r, (PrnPixelRect{40, 100, 100, 50}));
  r = {0, 30, 300, 20};
  pv.PvClampToPageArea(r, 0);
  EXPECT_EQ(r, (PrnPixelRect{40, 40, 250, 20}));

  // Back to inches: clamped in place, then fitted.
  PrnPixelRect p{20, 80, 120, 40};
  const PrnRect inch = pv.PvPixelRectToInches(p, 0);
  EXPECT_EQ(p, (PrnPixelRect{40, 80, 120, 40}));
  EXPECT_FLOAT_EQ(inch.x, 1.0f);
  EXPECT_FLOAT_EQ(inch.width, 3.0f);
  EXPECT_EQ(pv.PvInchRectToPixels(inch, 0), p);
}

TEST_F(PreviewFixture, RectangleTests) {
  const PrnPixelRect a{0, 0, 10, 10};
  EXPECT_FALSE(PreviewPages::PvRectsIntersect(a, {9, 0, 10, 10}));  // one shared column
  EXPECT_TRUE(PreviewPages::PvRectsIntersect(a, {8, 0, 10, 10}));
  EXPECT_FALSE(PreviewPages::PvRectsIntersect(a, {0, 9, 10, 10}));
  struct Case {
    int32_t x, y;
    bool hit;
  };
  for (const Case c : {Case{-2, 5, true}, Case{-3, 5, false}, Case{11, 11, true},
                       Case{12, 5, false}, Case{5, -3, false}})
    EXPECT_EQ(PreviewPages::PvHitRect(c.x, c.y, a), c.hit) << c.x << "," << c.y;
  EXPECT_TRUE(PreviewPages::PvRectChanged({1, 1, 1, 1}, {1, 1, 1, 2}));
  EXPECT_FALSE(PreviewPages::PvRectChanged({1, 1, 1, 1}, {1, 1, 1, 1}));
}

TEST(PreviewLength, MetricAndInchTexts) {
  EXPECT_EQ(PvFormatLength(2.0f, true, ".", "mm", "\""), "50.80mm");
  EXPECT_EQ(PvFormatLength(2.0f, false, ".", "mm", QString(QChar(0x2033))),
            QString("2.000") + QChar(0x2033));
  EXPECT_EQ(PvFormatLength(1.0f, true, ",", "mm", "\""), "25,40mm");
}

bool Overlap(const PrnRect& a, const PrnRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Windows that no saved layout places would be cascaded over each other: their page is laid out
// automatically instead. A saved layout stays as it was, overlaps and all.
TEST_F(PreviewFixture, PicturesWithoutASavedPlaceAreLaidOutApart) {
  for (int16_t id = 1; id <= 4; ++id) windows.windows[id] = {kPrnKindSweep, 400, 300};
  pv.windowsPerPage = 4;
  pv.PvBuildPages();
  const PrnPage& pg = page0();
  ASSERT_EQ(pg.pictureCount, 4);
  for (int i = 0; i < 4; ++i)
    for (int k = i + 1; k < 4; ++k)
      EXPECT_FALSE(Overlap(pg.pictures[i].rect, pg.pictures[k].rect)) << i << " over " << k;

  pages.PrnClearPictures();
  pages.PrnCurPage = 0;
  const PrnRect a{1, 1, 5, 4}, b{1.5f, 1.5f, 5, 4};
  page0().savedPictures[0] = {kPrnKindSweep, a, false, true, 0};
  page0().savedPictures[1] = {kPrnKindSweep, b, false, true, 1};
  windows.windows.erase(3);
  windows.windows.erase(4);
  pv.PvBuildPages();
  ASSERT_EQ(page0().pictureCount, 2);
  EXPECT_EQ(page0().pictures[0].rect, a);
  EXPECT_EQ(page0().pictures[1].rect, b);
}

TEST_F(PreviewFixture, PagesFillScreensFirstAndStopAtTheLastPage) {
  for (int16_t id = 1; id <= 6; ++id) windows.windows[id] = {kPrnKindSweep};
  windows.windows[20] = {kPrnKindScreen};
  windows.windows[21] = {kPrnKindScreen};
  EXPECT_EQ(pv.PvBuildPages(), 1);
  ASSERT_EQ(pages.page(0).pictureCount, 4);
  ASSERT_EQ(pages.page(1).pictureCount, 4);
  EXPECT_EQ(pages.page(0).pictures[0].windowId, 20);
  EXPECT_EQ(pages.page(0).pictures[1].windowId, 21);
  EXPECT_EQ(pages.page(0).pictures[2].windowId, 1);
  EXPECT_EQ(pages.page(1).pictures[3].windowId, 6);
  EXPECT_EQ(pv.scrollMax, 1);
  EXPECT_TRUE(pv.scrollEnabled);
  EXPECT_EQ(pages.page(2).pictureCount, 0);
  // The shown page's orders are normalised and its top picture selected.
  EXPECT_EQ(pages.page(1).selectedPicture, pages.PrnGetTopPicture(1));
  EXPECT_TRUE(pages.page(1).pictures[0].redraw);

  // A window that would need a 501st page: the message, page 499, the rest left out.
  for (int g = 0; g < kPrnPageCount; ++g) pages.page(g).pictureCount = 4;
  pages.PrnCurPage = 498;
  EXPECT_FALSE(pv.PvPlaceWindows({1, 2}, 4));
  EXPECT_EQ(pageLimitMessages, 1);
  EXPECT_EQ(pages.PrnCurPage, 499);
}

TEST_F(PreviewFixture, OnePictureFillsTheWidthOrTheHeight) {
  windows.windows[1] = {kPrnKindSweep, 400, 100};  // wide
  windows.windows[2] = {kPrnKindSweep, 100, 400};  // tall
  for (int16_t id : {int16_t{1}, int16_t{2}}) {
    page0().pictureCount = 0;
    pv.PvPlaceWindows({id}, 4);
    pv.PvDefaultLayout(0);
    const PrnRect& r = page0().pictures[0].rect;
    EXPECT_FLOAT_EQ(r.x, 1.0f);
    EXPECT_FLOAT_EQ(r.y, 1.0f);
    if (id == 1) {
      EXPECT_FLOAT_EQ(r.width, 6.25f);  // W - 2m
      EXPECT_FLOAT_EQ(r.height, 6.25f / 4);
    } else {
      EXPECT_FLOAT_EQ(r.height, 9.7f);  // H - 2m
      EXPECT_FLOAT_EQ(r.width, 9.7f / 4);
    }
  }
}

TEST_F(PreviewFixture, DefaultLayoutTakesTheLargestAreaAndKeepsReadingOrder) {
  // Indexes hold D, C, A, B of a grid read column by column: A, B, C down the left, D right.
  pictures({{200, 50, 20, 20}, {50, 350, 20, 20}, {50, 50, 20, 20}, {50, 200, 20, 20}});
  for (int16_t id = 1; id <= 4; ++id) windows.windows[id] = {kPrnKindSweep, 200, 200};
  page0().selectedPicture = 1;  // C
  // Squares on 6.25 x 9.7 inside the margins: three rows (two columns) give the largest area.
  EXPECT_EQ(pv.PvDefaultLayout(0), 3);
  const PrnPage& pg = page0();
  EXPECT_EQ((std::array{pg.pictures[0].windowId, pg.pictures[1].windowId, pg.pictures[2].windowId,
                        pg.pictures[3].windowId}),
            (std::array<int16_t, 4>{3, 4, 2, 1}));
  EXPECT_FLOAT_EQ(pg.pictures[0].rect.x, 1.0f);
  EXPECT_FLOAT_EQ(pg.pictures[2].rect.x, 1.0f);
  EXPECT_GT(pg.pictures[2].rect.y, pg.pictures[1].rect.y);
  EXPECT_GT(pg.pictures[3].rect.x, 1.0f);
  // The selection follows its window and lies on top.
  EXPECT_EQ(pg.pictures[pg.selectedPicture].windowId, 2);
  EXPECT_EQ(pg.pictures[pg.selectedPicture].order, 3);
}

TEST_F(PreviewFixture, EqualAreasKeepTheSmallerRowCount) {
  // A square sheet: two squares side by side or one above the other cover the same area.
  caps = PrinterCaps{100, 100, 1000, 1000, 9 * 25.4, 9 * 25.4};
  pictures({{50, 50, 20, 20}, {50, 100, 20, 20}});
  windows.windows[1] = windows.windows[2] = {kPrnKindSweep, 100, 100};
  EXPECT_EQ(pv.PvDefaultLayout(0), 1);
  EXPECT_FLOAT_EQ(page0().pictures[0].rect.y, page0().pictures[1].rect.y);
}

TEST_F(PreviewFixture, ErasingMarksWhatItTouchesTransitively) {
  pictures({{50, 50, 40, 40}, {85, 85, 40, 40}, {120, 120, 40, 40}, {200, 300, 10, 10}});
  pv.PvMarkOverlapping({40, 40, 20, 20}, 0);
  const PrnPage& pg = page0();
  EXPECT_TRUE(pg.pictures[0].redraw);
  EXPECT_TRUE(pg.pictures[1].redraw);
  EXPECT_TRUE(pg.pictures[2].redraw);
  EXPECT_FALSE(pg.pictures[3].redraw);
}

TEST_F(PreviewFixture, HitTestPrefersTheSelectionThenTheTopmost) {
  pictures({{50, 50, 100, 100}, {100, 100, 100, 100}, {120, 120, 20, 20}});
  page0().selectedPicture = 0;
  EXPECT_EQ(pv.HitTestPicture(125, 125, 0), 0);  // the selection before the pictures above
  EXPECT_EQ(pv.HitTestPicture(180, 180, 0), 1);
  page0().selectedPicture = 1;
  EXPECT_EQ(pv.HitTestPicture(130, 130, 0), 1);
  EXPECT_EQ(pv.HitTestPicture(60, 60, 0), 0);
  EXPECT_EQ(pv.HitTestPicture(47, 60, 0), -1);  // 3 left of the edge

  struct Case {
    int32_t x, y;
    int16_t zone;
  };
  for (const Case c : {Case{48, 100, 7}, Case{47, 100, 0}, Case{100, 48, 1}, Case{148, 100, 3},
                       Case{146, 100, 9}, Case{147, 100, 3}, Case{52, 52, 8}, Case{149, 50, 2},
                       Case{149, 149, 4}, Case{100, 147, 5}, Case{50, 151, 6}, Case{100, 100, 9}})
    EXPECT_EQ(pv.GetHitZone(0, c.x, c.y, 0), c.zone) << c.x << "," << c.y;
  EXPECT_EQ(pv.GetHitZone(5, 100, 100, 0), 0);
}

TEST_F(PreviewFixture, StepsStopAtTheMargin) {
  pictures({{45, 100, 50, 50}});
  int32_t dx = -10;
  int32_t dy = 0;
  EXPECT_TRUE(pv.ClampStep(kZoneMove, dx, dy, 0));
  EXPECT_EQ(dx, -5);
  dx = -10;
  EXPECT_FALSE(pv.ClampStep(kZoneRight, dx, dy, 0));  // the right edge does not go left here
  EXPECT_EQ(dx, -10);
  dx = 0;
  dy = 500;
  EXPECT_TRUE(pv.ClampStep(kZoneBottom, dx, dy, 0));
  EXPECT_EQ(100 + 50 + dy, 40 + 388);
}

TEST_F(PreviewFixture, ResizingKeepsAScreenPicturesAspect) {
  struct Case {
    int32_t graphWidth, graphHeight;
    int16_t zone;
    int32_t dx, dy;
    PrnPixelRect expected;
  };
  const Case cases[] = {
      {300, 200, 3, 30, 0, {100, 100, 90, 60}},    // a = 1.5: right +30, height +20
      {400, 200, 4, 10, 40, {100, 100, 140, 70}},  // a = 2: the vertical step leads
      {400, 200, 6, -20, 5, {80, 100, 80, 40}},    // the horizontal step leads
      {400, 200, 1, 0, 10, {100, 110, 40, 20}},    // top down 10: width -20
  };
  for (const Case& c : cases) {
    pictures({{100, 100, 60, c.zone == 3 ? 40 : 30}}, kPrnKindScreen);
    windows.windows[1] = {kPrnKindScreen, c.graphWidth, c.graphHeight};
    pv.ResizeByZone(c.zone, c.dx, c.dy, 0);
    EXPECT_EQ(page0().pictures[0].preview, c.expected) << "zone " << c.zone;
  }

  // Sweep pictures resize freely, never below 8 x 8, never out of the page area.
  pictures({{100, 100, 60, 30}});
  pv.ResizeByZone(4, -100, -100, 0);
  EXPECT_EQ(page0().pictures[0].preview, (PrnPixelRect{100, 100, 8, 8}));
  pv.ResizeByZone(7, -100, 0, 0);  // the left edge would pass the margin: refused
  EXPECT_EQ(page0().pictures[0].preview, (PrnPixelRect{100, 100, 8, 8}));
}

}  // namespace
}  // namespace vdk
