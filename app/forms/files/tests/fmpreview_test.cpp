// The Print Preview dialog offscreen: pages, scroll bar and switches after opening, the page
// picture's shape, Cancel, and a picture of the dialog when VDK_SCREENSHOT_DIR names a folder.
#include "forms/files/FmPreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "modules/files/preview.h"
#include "modules/files/printing.h"
#include "modules/files/tests/print_fakes.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

TEST(FmPreviewDialog, OpensOnThePagesAndCancels) {
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  test::FakePrinter printer;
  test::FakeWindowView view;
  for (int16_t id = 1; id <= 6; ++id) view.windows[id] = {kPrnKindSweep, 400, 200};
  view.windows[50] = view.windows[51] = {kPrnKindScreen, 300, 240};
  view.descriptions[1] = {"alpha"};
  Printing prn{t->ini, t->msg, t->sb, printer, view};
  PreviewPages pv{prn.pages};
  PreviewDrawing draw{pv, view};
  Preview preview{prn, pv, draw};
  pv.printList = [&view](int16_t mask) {
    std::vector<int16_t> out;
    for (const auto& [id, w] : view.windows)
      if (w.kind & mask) out.push_back(id);
    return out;
  };
  prn.pages.PrnDefTitle = true;

  FmPreview dialog(*t, prn, pv, draw, preview);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(prn.pages.page(0).pictures[0].windowId, 50);
  EXPECT_EQ(dialog.VsNrPages()->maximum(), 1);
  EXPECT_EQ(dialog.TbNrOfWindows()->text(), "4");
  EXPECT_TRUE(dialog.BtDel()->isEnabled());
  EXPECT_EQ(dialog.BtPrint()->text(), "&Print");
  // The picture has the paper's shape: 8.5 x 11 inches.
  const QSize s = dialog.PbPreview()->size();
  EXPECT_NEAR(static_cast<double>(s.width()) / s.height(), 8.5 / 11, 0.01);
  // As large as its area lets it be: 4 pixels from the area's edges in one direction, with the
  // page scroll bar at its right.
  const QWidget* area = dialog.PbPreview()->parentWidget();
  const QRect page = dialog.PbPreview()->geometry().united(dialog.VsNrPages()->geometry());
  EXPECT_TRUE(area->rect().contains(page));
  const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
  EXPECT_TRUE((near(page.top(), 4) && near(area->height() - page.bottom() - 1, 4)) ||
              (near(page.left(), 4) && near(area->width() - page.right() - 1, 4)))
      << page.x() << "," << page.y() << " " << page.width() << "x" << page.height() << " in "
      << area->width() << "x" << area->height();
  EXPECT_FALSE(dialog.LbPosVal(0)->text().isEmpty());

  dialog.VsNrPages()->setValue(1);
  EXPECT_EQ(preview.currentPage(), 1);

  if (const QString dir = qEnvironmentVariable("VDK_SCREENSHOT_DIR"); !dir.isEmpty())
    dialog.grab().save(QDir(dir).filePath("print-preview.png"));

  prn.pages.PrnDefBorder = true;
  ASSERT_TRUE(dialog.ChTitle()->isChecked());
  dialog.ChOutline()->click();
  EXPECT_FALSE(prn.pages.PrnDefBorder);
  // Back on the page, its picture's switches show each its own setting: Outline off, Title on.
  dialog.VsNrPages()->setValue(0);
  dialog.VsNrPages()->setValue(1);
  EXPECT_FALSE(dialog.ChOutline()->isChecked());
  EXPECT_TRUE(dialog.ChTitle()->isChecked());
  dialog.BtCancel()->click();
  EXPECT_TRUE(prn.pages.PrnDefBorder);
  EXPECT_EQ(dialog.result(), 1);
}

// Black/White opens on the setting the active window gives, either way, and a click on it turns
// the setting over.
TEST(FmPreviewDialog, BlackWhiteShowsTheSettingAndAClickTurnsIt) {
  for (const bool blackWhite : {false, true}) {
    SCOPED_TRACE(blackWhite);
    test::TableTexts table;
    test::TestShell t{kProgramType, {}, &table};
    test::FakePrinter printer;
    test::FakeWindowView view;
    view.windows[1] = {kPrnKindSweep, 400, 200};
    Printing prn{t->ini, t->msg, t->sb, printer, view};
    PreviewPages pv{prn.pages};
    PreviewDrawing draw{pv, view};
    Preview preview{prn, pv, draw};
    pv.printList = [](int16_t) { return std::vector<int16_t>{1}; };
    preview.activeIsBlackWhite = [blackWhite] { return blackWhite; };

    FmPreview dialog(*t, prn, pv, draw, preview);
    dialog.show();
    QApplication::processEvents();
    QCheckBox* box = dialog.ChBw();
    EXPECT_EQ(box->isChecked(), blackWhite);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    EXPECT_EQ(box->isChecked(), !blackWhite);
    EXPECT_EQ(prn.pages.PrnBlackWhite, !blackWhite);
    EXPECT_EQ(prn.pages.page(0).blackWhite, !blackWhite);
    dialog.BtCancel()->click();
  }
}

}  // namespace
}  // namespace vdk
