// The printed pages: printer measures and their defaults, margins, fitting rectangles, the
// height shares of a picture, cutting a print list into pages, placing pictures from saved
// layouts or by default, and normalising the drawing orders.
#include "modules/files/printPages.h"

#include <gtest/gtest.h>

#include "modules/files/tests/print_fakes.h"

namespace vdk {
namespace {

struct PagesFixture : ::testing::Test {
  test::FakePrnWindows windows;
  std::optional<PrinterCaps> caps;  // no printer
  PrintPages pages{[this] { return caps; }, windows};

  // A4-like sheet at 100 dpi: 8.5 x 11 inches, printable 8.0 x 10.0.
  static PrinterCaps Letter() {
    PrinterCaps c;
    c.dpiX = c.dpiY = 100;
    c.physicalWidth = 850;
    c.physicalHeight = 1100;
    c.printableWidthMm = 8.0 * 25.4;
    c.printableHeightMm = 10.0 * 25.4;
    return c;
  }
  void addPicture(int g, int16_t id) {
    PrnPage& pg = pages.page(g);
    pg.pictures[pg.pictureCount] = PrnPicture{};
    pg.pictures[pg.pictureCount].windowId = id;
    pages.PrnAddPicture(pg.pictureCount, g);
  }
  void save(int g, int index, int16_t kind, PrnRect r, int16_t order) {
    PrnSavedPicture& s = pages.page(g).savedPictures[index];
    s.kind = kind;
    s.rect = r;
    s.order = order;
  }
};

TEST_F(PagesFixture, MeasuresKeepTheirDefaultsWithoutAPrinterAndFollowIt) {
  EXPECT_FLOAT_EQ(pages.PrnGetDpi(true), 150);
  EXPECT_FLOAT_EQ(pages.PrnGetPaperSize(true), 8.25f);
  EXPECT_FLOAT_EQ(pages.PrnGetPaperSize(false), 11.7f);
  EXPECT_FLOAT_EQ(pages.PrnGetMinMargin(true), 1.0f);
  EXPECT_FLOAT_EQ(pages.PrnGetDefaultMargin(), 1.0f);  // min(max(.825, 1), max(1.17, 1))
  pages.PrnClampMargins(0);
  const PrnPage& pg = pages.page(0);
  EXPECT_EQ((std::array{pg.marginLeft, pg.marginTop, pg.marginRight, pg.marginBottom}),
            (std::array{1.0f, 1.0f, 1.0f, 1.0f}));

  caps = Letter();
  EXPECT_FLOAT_EQ(pages.PrnGetPaperSize(true), 8.5f);
  EXPECT_FLOAT_EQ(pages.PrnGetMinMargin(true), 0.25f);
  EXPECT_FLOAT_EQ(pages.PrnGetMinMargin(false), 0.5f);
  EXPECT_FLOAT_EQ(pages.PrnGetDefaultMargin(), 0.85f);
  caps->dpiX = 0;  // a failing measure keeps the default and the values built on it
  EXPECT_FLOAT_EQ(pages.PrnGetDpi(true), 150);
  EXPECT_NEAR(pages.PrnGetPaperSize(true), 850.0 / 150, 1e-5);
}

TEST_F(PagesFixture, MarginsLeaveTwoInchesAndNeverGoBelowTheMinimum) {
  caps = Letter();  // 8.5 wide, min 0.25
  PrnPage& pg = pages.page(3);
  pg.marginLeft = 3.3f;
  pg.marginRight = 3.3f;  // 1.9 printable
  pg.marginTop = 0;
  pg.marginBottom = 9.0f;  // 2.0 - 9.0 < 0: bottom shrinks alone once top is at the minimum
  pages.PrnClampMargins(3);
  EXPECT_NEAR(pg.marginLeft, 3.2f, 1e-5);
  EXPECT_NEAR(pg.marginRight, 3.2f, 1e-5);
  EXPECT_FLOAT_EQ(pg.marginTop, 0.5f);
  EXPECT_GE(11.0f - pg.marginTop - pg.marginBottom, 2.0f);
  EXPECT_LT(11.0f - pg.marginTop - pg.marginBottom, 2.11f);

  pages.PrnCurPage = 7;
  pages.PrnResetPage();
  EXPECT_EQ(pages.PrnCurPage, 0);
  EXPECT_FLOAT_EQ(pages.page(0).marginLeft, 0.25f);
}

TEST_F(PagesFixture, UnsetNeedsAllFourValues) {
  PrnRect r;
  EXPECT_TRUE(PrnIsRectUnset(r));
  r.height = 0;
  EXPECT_FALSE(PrnIsRectUnset(r));
  PrnSetRectUnset(r);
  EXPECT_TRUE(PrnIsRectUnset(r));
}

TEST_F(PagesFixture, FitRectShrinksAndMovesIntoThePrintableArea) {
  pages.PrnClampMargins(0);  // 1 inch on each side of 8.25 x 11.7: 6.25 x 9.7
  PrnRect big{-3, 0, 20, 30};
  pages.PrnFitRect(big, false, 1.0, 0);
  EXPECT_EQ(big, pages.PrnGetPrintableRect(0));
  EXPECT_FLOAT_EQ(big.width, 6.25f);

  // Aspect 2: height follows width first (10 -> 5), then both shrink by 6.25 / 10.
  PrnRect r{5, 8, 10, 1};
  pages.PrnFitRect(r, true, 2.0, 0);
  EXPECT_FLOAT_EQ(r.width, 6.25f);
  EXPECT_FLOAT_EQ(r.height, 3.125f);
  EXPECT_FLOAT_EQ(r.x, 1.0f);
  EXPECT_FLOAT_EQ(r.y, 10.7f - 3.125f);  // pushed up from the bottom margin
}

TEST_F(PagesFixture, SharesHalveAScreenTitleAndSurviveEmptyWindows) {
  windows.windows[1] = {kPrnKindSweep, 400, 200, 30, 0};
  windows.windows[2] = {kPrnKindScreen, 400, 200, 30, 60};
  windows.windows[3] = {kPrnKindSweep, 0, 0, 0, 0};
  PrnPage& pg = pages.page(0);
  for (int16_t id = 1; id <= 3; ++id) {
    pg.pictures[id].windowId = id;
    pg.pictures[id].title = id != 3;
    pages.PrnSetPictureShares(id, 0);
  }
  // Sweep: title 16 + 2 = 18 of 248; screen: 9 of 299.
  EXPECT_FLOAT_EQ(pg.pictures[1].titleShare, 18.0f / 248);
  EXPECT_FLOAT_EQ(pg.pictures[1].graphShare, 200.0f / 248);
  EXPECT_FLOAT_EQ(pg.pictures[2].titleShare, 9.0f / 299);
  EXPECT_FLOAT_EQ(pg.pictures[2].statusShare, 60.0f / 299);
  EXPECT_FLOAT_EQ(pg.pictures[3].graphShare, 1.0f);
  EXPECT_DOUBLE_EQ(pages.PrnGetPictureAspect(3, 0), 1.0);
  // The whole window is 200 / (200 / 248) = 248 high.
  EXPECT_DOUBLE_EQ(pages.PrnGetPictureAspect(1, 0), 400.0 / 248);

  windows.title.reset();  // the title cannot be measured: 18
  pages.PrnSetPictureShares(1, 0);
  EXPECT_FLOAT_EQ(pg.pictures[1].titleShare, 18.0f / 248);

  pg.pictureArea = {0, 0, 2400, 1200};
  EXPECT_EQ(PrintPages::PrnGetDrawWidth(), 700);
  EXPECT_EQ(pages.PrnGetDrawHeight(0), 350);
}

// The canvas a window is drawn on never gives its graph less room than the window does, in
// either direction, and has the shape of the picture's rectangle.
TEST_F(PagesFixture, TheCanvasHoldsTheWindowsPictureInThePicturesShape) {
  struct Case {
    int32_t width, height;  // the window's graph (all of the picture: no bands)
    PrnRect rect;
    int32_t canvasWidth, canvasHeight;
  };
  const Case cases[] = {
      {1600, 800, {1, 1, 6, 3}, 1600, 800},   // the window's shape: its own size
      {1600, 800, {1, 1, 6, 2}, 2400, 800},   // a flatter rectangle: as high, wider
      {1600, 800, {1, 1, 6, 6}, 1600, 1600},  // a squarer one: as wide, higher
      {350, 175, {1, 1, 6, 3}, 350, 175},     // a small window: its own size too
      {1600, 800, {}, 1600, 800},             // no rectangle yet: the window's shape
  };
  PrnPage& pg = pages.page(0);
  pg.pictureCount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect.height);
    windows.windows[1] = {kPrnKindSweep, c.width, c.height};
    pg.pictures[0] = PrnPicture{};
    pg.pictures[0].windowId = 1;
    pg.pictures[0].rect = c.rect;
    pages.PrnSetPictureShares(0, 0);
    int32_t w = 0, h = 0;
    pages.PrnGetCanvasSize(0, 0, w, h);
    EXPECT_EQ(w, c.canvasWidth);
    EXPECT_EQ(h, c.canvasHeight);
  }
}

TEST_F(PagesFixture, PrintListsAreCutIntoPagesBySavedLayouts) {
  windows.windows[1] = {kPrnKindSweep};
  windows.windows[2] = {kPrnKindScreen};
  windows.windows[3] = {kPrnKindSweep};
  const auto cut = [this] {
    std::vector<int16_t> list{1, 2, 3};
    std::vector<std::vector<int16_t>> out;
    while (!list.empty()) {
      std::vector<int16_t> pageList;
      pages.PrnTakePageWindows(list, pageList);
      out.push_back(pageList);
    }
    return out;
  };
  EXPECT_EQ(cut(), (std::vector<std::vector<int16_t>>{{1}, {2}, {3}}));
  save(4, 0, kPrnKindSweep, {1, 1, 2, 2}, 0);
  save(9, 5, kPrnKindSweep, {1, 1, 2, 2}, 0);  // counted over all pages
  EXPECT_EQ(cut(), (std::vector<std::vector<int16_t>>{{1, 3}, {2}}));
}

TEST_F(PagesFixture, APictureTakesTheNthSavedEntryOfItsKind) {
  pages.PrnClampMargins(0);
  windows.windows[1] = {kPrnKindSweep};
  windows.windows[2] = {kPrnKindSweep};
  save(0, 1, kPrnKindScreen, {2, 2, 2, 2}, 5);
  save(0, 3, kPrnKindSweep, {1.5f, 1.5f, 3, 2}, 1);
  save(0, 7, kPrnKindSweep, {1.5f, 5, 3, 2}, 4);
  pages.page(0).savedPictures[7].border = false;
  addPicture(0, 1);
  addPicture(0, 2);
  const PrnPicture& second = pages.page(0).pictures[1];
  EXPECT_EQ(second.rect, (PrnRect{1.5f, 5, 3, 2}));
  EXPECT_EQ(second.order, 4 + 2048);
  EXPECT_FALSE(second.border);
  EXPECT_EQ(pages.page(0).pictures[0].order, 1 + 1024);
  EXPECT_EQ(pages.page(0).selectedPicture, 1);
  EXPECT_EQ(pages.page(0).pictureCount, 2);
}

TEST_F(PagesFixture, NewPicturesTakeTheDefaultThenCascade) {
  pages.PrnClampMargins(0);  // printable 1..7.25 x 1..10.7
  pages.PrnDefBorder = false;
  windows.windows[1] = {kPrnKindSweep, 400, 100};  // aspect 4
  windows.windows[2] = {kPrnKindSweep, 400, 100};
  windows.windows[3] = {kPrnKindSweep, 400, 100};
  addPicture(0, 1);
  const PrnPage& pg = pages.page(0);
  // Default margin 1.0: 6.25 wide, 6.25 / 4 high, not moved by the cascade.
  EXPECT_EQ(pg.pictures[0].rect, (PrnRect{1, 1, 6.25f, 6.25f / 4}));
  EXPECT_FALSE(pg.pictures[0].border);
  EXPECT_EQ(pg.pictures[0].order, kPrnNewOrder);
  // The second lends the first's size and goes 0.1 below it.
  addPicture(0, 2);
  EXPECT_FLOAT_EQ(pg.pictures[1].rect.x, 1);
  EXPECT_FLOAT_EQ(pg.pictures[1].rect.y, 1 + 6.25f / 4 + 0.1f);

  // No room below the previous picture: 0.2 right of and below it, then fitted inside.
  pages.page(0).pictures[1].rect.y = 8.5f;
  addPicture(0, 3);
  EXPECT_FLOAT_EQ(pg.pictures[2].rect.y, 8.7f);
  EXPECT_FLOAT_EQ(pg.pictures[2].rect.x, 1.0f);  // 1.2 + 6.25 passes the margin: moved back
}

TEST_F(PagesFixture, SortGroupsBySavedEntryAndRenumbers) {
  PrnPage& pg = pages.page(0);
  pg.pictureCount = 3;
  const int16_t orders[] = {5120, 259, 512};
  for (int16_t k = 0; k < 3; ++k) {
    pg.pictures[k].windowId = static_cast<int16_t>(k + 1);
    pg.pictures[k].order = orders[k];
  }
  pg.selectedPicture = 0;
  pages.PrnSortPictures(0);
  EXPECT_EQ((std::array{pg.pictures[0].windowId, pg.pictures[1].windowId, pg.pictures[2].windowId}),
            (std::array<int16_t, 3>{2, 3, 1}));
  EXPECT_EQ((std::array{pg.pictures[0].order, pg.pictures[1].order, pg.pictures[2].order}),
            (std::array<int16_t, 3>{1, 0, 2}));
  EXPECT_EQ(pg.selectedPicture, 2);  // follows its picture
  EXPECT_EQ(pages.PrnGetTopPicture(0), 2);

  // Equal orders keep their index order.
  pg.pictures[0].order = pg.pictures[1].order = pg.pictures[2].order = 7;
  pages.PrnSortPictures(0);
  EXPECT_EQ((std::array{pg.pictures[0].order, pg.pictures[1].order, pg.pictures[2].order}),
            (std::array<int16_t, 3>{0, 1, 2}));
  pg.pictureCount = 1;
  EXPECT_EQ(pages.PrnGetTopPicture(0), 0);
}

TEST_F(PagesFixture, ClearingPicturesKeepsMarginsAndSavedLayouts) {
  pages.PrnClampMargins(2);
  save(2, 0, kPrnKindSweep, {1, 1, 2, 2}, 0);
  windows.windows[1] = {kPrnKindSweep};
  addPicture(2, 1);
  pages.PrnClearPictures();
  EXPECT_EQ(pages.page(2).pictureCount, 0);
  EXPECT_EQ(pages.page(2).savedPictures[0].kind, kPrnKindSweep);
  EXPECT_FLOAT_EQ(pages.page(2).marginLeft, 1.0f);
}

}  // namespace
}  // namespace vdk
