// The emission-mask window offscreen: a CSV mask opens into the grid, a typed box goes through
// the editor's check, a tab shows its segments, Save writes into the folder a scripted browser
// picks and a refusal shows the segment's tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "forms/editors/FmEditorEmissionMask.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tvTableLibrary.h"

namespace vdk {
namespace {

TEST(EmissionMaskFormTest, GridShowsChecksAndSaves) {
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  const QString out = w.saveFolder();
  test::WriteFile(w.t.folder + "m.csv",
                  "Emission Mask Name,Win\r\nTV Standard,ISDB-T\r\n"
                  "Range Start [Hz],-5000000,3000000\r\nRange Stop [Hz],-3000000,5000000\r\n"
                  "RBW [Hz],1,1\r\nLimit check mode,Ref (Channel),Abs\r\n"
                  "Limit Start Abs,0,-20\r\nLimit Stop Abs,0,-20\r\n"
                  "Limit Start Rel,0,0\r\nLimit Stop Rel,0,0\r\n");
  w.open(20, w.t.folder + "m.csv");
  FmEditorEmissionMask form(*w.t, w.services, w.csv, w.lib, tv);
  form.showModeless();
  SemSegmentGrid* g = form.grid();
  EXPECT_EQ(form.TbName()->text(), "Win");
  EXPECT_EQ(g->box(SemField::RangeStop, 2)->text(), "5000000");
  EXPECT_EQ(g->box(SemField::RBW, 1)->text(), "10000");
  EXPECT_FALSE(g->box(SemField::RBW, 1)->isEnabled());
  EXPECT_FALSE(g->box(SemField::LimitStartAbs, 1)->isEnabled());  // a reference segment
  EXPECT_TRUE(g->box(SemField::LimitStartAbs, 2)->isEnabled());
  EXPECT_EQ(g->numberBox(5)->text(), "5");

  g->box(SemField::LimitStopAbs, 2)->setText("-25.04");
  Q_EMIT g->box(SemField::LimitStopAbs, 2)->editingFinished();
  EXPECT_EQ(g->box(SemField::LimitStopAbs, 2)->text(), "-25.0");
  EXPECT_EQ(form.editor().segments[1].LimitStopAbs, -25.04);
  g->box(SemField::RangeStart, 3)->setText("abc");
  Q_EMIT g->box(SemField::RangeStart, 3)->editingFinished();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});

  // A start without a stop on segment 7: Save shows tab 2.
  g->box(SemField::RangeStart, 3)->clear();
  Q_EMIT g->box(SemField::RangeStart, 3)->editingFinished();
  form.editor().TabClick(2);
  EXPECT_EQ(g->numberBox(1)->text(), "6");
  g->box(SemField::RangeStart, 2)->setText("6000000");
  Q_EMIT g->box(SemField::RangeStart, 2)->editingFinished();
  form.editor().TabClick(1);
  w.t.presenter->shown.clear();
  form.BtSave()->click();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
  EXPECT_EQ(g->tabs()->currentIndex(), 1);

  g->box(SemField::RangeStart, 2)->clear();
  Q_EMIT g->box(SemField::RangeStart, 2)->editingFinished();
  form.CbExt()->setCurrentIndex(0);
  Q_EMIT form.CbExt()->activated(0);
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Win.tvsem"));
  EXPECT_FALSE(w.eg.EgModified);
  form.close();
}

// A file that cannot be read at load: the message, and the window stays open with a new mask;
// converting, it closes.
TEST(EmissionMaskFormTest, UnreadableFileAtLoadKeepsTheWindow) {
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  test::WriteFile(w.t.folder + "bad.tvsem", "not a mask");
  w.open(20, w.t.folder + "bad.tvsem");
  FmEditorEmissionMask form(*w.t, w.services, w.csv, w.lib, tv);
  form.showModeless();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.loadFailed());
  EXPECT_FALSE(w.shownIds().empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.TbName()->text(), "");
  EXPECT_FALSE(w.eg.EgModified);
  form.close();

  w.eg.Plx3Converting = true;
  w.open(20, w.t.folder + "bad.tvsem");
  FmEditorEmissionMask converting(*w.t, w.services, w.csv, w.lib, tv);
  converting.showModeless();
  QCoreApplication::processEvents();
  EXPECT_FALSE(converting.isVisible());
  w.eg.Plx3Converting = false;
}

// Save checks the box being edited once and stops on a refusal; New does not check it (the
// typed range is a change: it asks 10458, No here).
TEST(EmissionMaskFormTest, OnlyTheCheckingCommandsCheckTheBoxBeingEdited) {
  for (const auto& [button, shown] : {std::pair{"BtSave", std::vector<int32_t>{10454}},
                                      std::pair{"BtNew", std::vector<int32_t>{10458}}}) {
    SCOPED_TRACE(button);
    test::EditorWorld w;
    TvTableLibrary tv{w.t->libs};
    w.open(20);
    FmEditorEmissionMask form(*w.t, w.services, w.csv, w.lib, tv);
    form.showModeless();
    QApplication::setActiveWindow(&form);
    QLineEdit* box = form.grid()->box(SemField::RangeStart, 1);
    box->setFocus();
    QTest::keyClicks(box, "abc");
    w.t.presenter->shown.clear();
    w.t.presenter->script = {kBtNo};
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.shownIds(), shown);
    w.eg.EgModified = false;
    form.close();
  }
}

}  // namespace
}  // namespace vdk
