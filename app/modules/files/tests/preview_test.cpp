// The print preview's behaviour: fresh pages on opening, screens per page, insert and delete,
// Cancel and Close, and editing a picture with the keyboard and the mouse.
#include "modules/files/preview.h"

#include <gtest/gtest.h>
#include <platform/raster_dc.h>

#include <Qt>

#include "modules/files/printing.h"
#include "modules/files/tests/print_fakes.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// Drives the preview through its public calls against a fake printer and fake windows. The scale
// makes the 8.5 x 11 inch sheet 340 x 440 pixels, the size of both the client area and the raster,
// so 40 pixels in a test are one inch.
struct PreviewSession : ::testing::Test {
  PreviewSession() {
    pv.PvScale = 40.0f / 96.0f;  // 40 pixels per inch of the 8.5 x 11 inch sheet
    pv.clientWidth = 340;
    pv.clientHeight = 440;
    draw.preview = &raster;
    draw.surfaces = PbRasterSurfaces();
    // Reads the fake windows at call time, so windows a test adds after construction are found at
    // the next open.
    pv.printList = [this](int16_t mask) {
      std::vector<int16_t> out;
      for (const auto& [id, w] : view.windows)
        if (w.kind & mask) out.push_back(id);
      return out;
    };
    pv.tooManyPages = [this] { ++limitMessages; };
    // Plays the selection dialog: it counts calls, notes the preselected position and, when
    // accepted, cuts the list to its first entry. The list must not be empty.
    preview.selectWindows = [this](std::vector<int16_t>& list, int preselect) {
      ++selections;
      lastPreselect = preselect;
      if (!chooseOk) return false;
      list = {list.front()};
      return true;
    };
  }
  // Sweeps get ids from 1 and screens from 50. A second call adds to the windows already there and
  // removes none.
  void windows(int sweeps, int screens) {
    for (int16_t i = 0; i < sweeps; ++i)
      view.windows[static_cast<int16_t>(i + 1)] = {kPrnKindSweep, 400, 200};
    for (int16_t i = 0; i < screens; ++i)
      view.windows[static_cast<int16_t>(i + 50)] = {kPrnKindScreen, 300, 200};
  }
  // Stops at the first empty page, so a gap between pages would show up as a layout that is too
  // short.
  std::vector<std::vector<int16_t>> layout() {
    std::vector<std::vector<int16_t>> out;
    for (int g = 0; g < kPrnPageCount && prn.pages.page(g).pictureCount > 0; ++g) {
      out.emplace_back();
      const PrnPage& pg = prn.pages.page(g);
      for (int k = 0; k < pg.pictureCount; ++k) out.back().push_back(pg.pictures[k].windowId);
    }
    return out;
  }
  // Looks up the current page and selection on each call, so it follows page changes. It needs a
  // selected picture there.
  PrnPicture& selected() {
    PrnPage& pg = prn.pages.page(prn.pages.PrnCurPage);
    return pg.pictures[pg.selectedPicture];
  }

  // Members are built in declaration order and later ones hold references to earlier ones, so the
  // order must stay.
  test::TestShell t;
  test::FakePrinter printer;
  test::FakeWindowView view;
  Printing prn{t->ini, t->msg, t->sb, printer, view};
  PreviewPages pv{prn.pages};
  platform::RasterDc raster{340, 440};
  PreviewDrawing draw{pv, view};
  Preview preview{prn, pv, draw};
  int limitMessages = 0;
  int selections = 0;
  int lastPreselect = -2;
  bool chooseOk = true;
};

TEST_F(PreviewSession, OpeningFillsFreshPagesScreensFirst) {
  windows(6, 2);
  preview.open();
  // Four windows fit on a page: screens 50 and 51 lead, sweeps 1 and 2 fill up. scrollMax is the
  // last page's index, not the count.
  EXPECT_EQ(layout(), (std::vector<std::vector<int16_t>>{{50, 51, 1, 2}, {3, 4, 5, 6}}));
  EXPECT_EQ(pv.scrollMax, 1);
  EXPECT_TRUE(pv.scrollEnabled);
  // A second preview starts again instead of appending.
  preview.open();
  EXPECT_EQ(layout().size(), 2u);
  EXPECT_EQ(pv.scrollMax, 1);
}

TEST_F(PreviewSession, ScreensPerPageRedistributesAndIgnoresBadTexts) {
  windows(6, 2);
  preview.open();
  const auto before = layout();
  preview.setWindowsPerPageText("1");
  const auto one = layout();
  ASSERT_EQ(one.size(), 8u);
  std::vector<int16_t> flat;
  for (const auto& page : before) flat.insert(flat.end(), page.begin(), page.end());
  for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i], std::vector<int16_t>{flat[i]});
  EXPECT_EQ(pv.scrollMax, 7);
  // The setting is 1 by now, so a refused text that fell back to four per page would show up here.
  for (const char* text : {"11", "0", "x", ""}) {
    preview.setWindowsPerPageText(text);
    EXPECT_EQ(preview.windowsPerPage, 1) << text;
    EXPECT_EQ(layout().size(), 8u) << text;
  }
}

TEST_F(PreviewSession, DeletingAPagesOnlyPictureClosesTheGap) {
  windows(4, 0);
  // Set before open(), which fills the pages from this text.
  preview.windowsPerPageText = "1";
  preview.open();
  ASSERT_EQ(pv.scrollMax, 3);
  preview.ShowScrolledPage(2);
  // Noted before the removal, because page 3 then moves down to index 2.
  const int16_t next = prn.pages.page(3).pictures[0].windowId;
  preview.remove();
  EXPECT_EQ(pv.scrollMax, 2);
  EXPECT_EQ(layout().size(), 3u);
  EXPECT_EQ(prn.pages.page(2).pictures[0].windowId, next);
  EXPECT_EQ(preview.currentPage(), 2);
}

TEST_F(PreviewSession, InsertAsksOnlyForMoreThanOneWindow) {
  windows(1, 0);
  preview.open();
  preview.insert();
  EXPECT_EQ(selections, 0);
  EXPECT_EQ(layout(), (std::vector<std::vector<int16_t>>{{1, 1}}));  // the same window again

  windows(2, 0);
  chooseOk = false;
  preview.ShowScrolledPage(0);
  preview.insert();
  EXPECT_EQ(selections, 1);
  // A position in the offered list, not a window id: window 2 stands at 1 in {1, 2}.
  EXPECT_EQ(lastPreselect, 1);  // window 2 is not on the page yet
  EXPECT_EQ(preview.currentPage(), 0);
  EXPECT_EQ(layout(), (std::vector<std::vector<int16_t>>{{1, 1}}));
}

TEST_F(PreviewSession, CancelRestoresTheDefaultsAndCloseRemembersLayouts) {
  windows(2, 1);
  prn.pages.PrnDefBorder = true;
  preview.open();
  int result = -1;
  preview.closeDialog = [&result](int r) { result = r; };
  preview.setBorder(false);
  EXPECT_FALSE(selected().border);
  preview.cancel();
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(prn.pages.PrnDefBorder);
  EXPECT_FALSE(selected().border);  // the page keeps its edit
  // Kind 0 marks an entry without a saved layout: cancelling stores none.
  EXPECT_EQ(prn.pages.page(0).savedPictures[0].kind, 0);

  preview.close();
  EXPECT_EQ(result, 0);
  const PrnPage& pg = prn.pages.page(0);
  // The screen was placed first, so it takes entry 0. Three pictures leave entry 3 unset.
  EXPECT_EQ(pg.savedPictures[0].kind, kPrnKindScreen);
  EXPECT_EQ(pg.savedPictures[1].kind, kPrnKindSweep);
  EXPECT_EQ(pg.savedPictures[0].rect, pg.pictures[0].rect);
  EXPECT_TRUE(PrnIsRectUnset(pg.savedPictures[3].rect));
}

TEST_F(PreviewSession, KeyboardResizesCommitsAndSelects) {
  windows(3, 0);
  preview.open();
  const int last = prn.pages.page(0).pictureCount - 1;
  preview.SelectPicture(last, 0);
  // Room all round the picture.
  selected().rect = {2, 2, 3, 2};
  // The inches were set by hand, so the pixels must be worked out again: 3 x 2 inches become 120 x
  // 80.
  selected().preview = pv.PvInchRectToPixels(selected().rect, 0);
  const PrnPixelRect start = selected().preview;
  const PrnRect startInches = selected().rect;
  const std::vector<platform::Color> pixels = raster.pixels();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(preview.keyDown(Qt::Key_Right, Qt::ShiftModifier));
  EXPECT_EQ(selected().preview.width, start.width + 3);
  EXPECT_EQ(selected().rect, startInches);  // not yet committed
  // Releasing Shift commits the three one-pixel steps: 123 / 40 = 3.075 inches.
  preview.keyUp(Qt::Key_Shift);
  EXPECT_EQ(preview.zone, 0);
  EXPECT_FLOAT_EQ(selected().rect.width, startInches.width + 3 / 40.0f);
  // Position 2 shows the right edge, here 2 + 3.075 = 5.075 inches.
  EXPECT_EQ(preview.positions[2], preview.formatLength(selected().rect.x + selected().rect.width));
  EXPECT_NE(raster.pixels(), pixels);  // drawn again at the new size

  // Ctrl+Right on the last picture selects the first.
  EXPECT_TRUE(preview.keyDown(Qt::Key_Right, Qt::ControlModifier));
  EXPECT_EQ(prn.pages.page(0).selectedPicture, 0);
}

TEST_F(PreviewSession, MouseDragsStopAtTheMarginAndEscUndoes) {
  windows(1, 0);
  preview.open();
  // A copy, not a reference, since the drag changes the picture itself.
  PrnPixelRect r = selected().preview;
  const PrnPixelRect area = pv.PvGetPageArea(0);
  const PrnRect inches = selected().rect;
  // Press inside, drag far left: the picture stops at the margin, the origin jumps.
  const int32_t x = r.left + r.width / 2;
  const int32_t y = r.top + r.height / 2;
  // The centre lies clear of the edge zones, so the press starts a move and not a resize.
  preview.mouseDown(1, x, y);
  EXPECT_EQ(preview.zone, kZoneMove);
  preview.mouseMove(1, x - 500, y);
  EXPECT_EQ(selected().preview.left, area.left);
  // The origin follows the mouse even where the picture could not, so the next step counts from
  // the mouse.
  EXPECT_EQ(preview.originX, x - 500);
  // Esc in the middle of the drag: the old place again.
  EXPECT_TRUE(preview.keyDown(Qt::Key_Escape, 0));
  EXPECT_EQ(selected().preview, r);
  EXPECT_EQ(selected().rect, inches);
  EXPECT_EQ(preview.zone, 0);

  // A drag that ends commits the new place.
  preview.mouseDown(1, x, y);
  preview.mouseMove(1, x, y + 8);
  preview.mouseUp();
  EXPECT_EQ(selected().preview.top, r.top + 8);
  // 8 pixels are 0.2 inch. The inches follow only once the button is released.
  EXPECT_FLOAT_EQ(selected().rect.y, inches.y + 8 / 40.0f);
}

}  // namespace
}  // namespace vdk
