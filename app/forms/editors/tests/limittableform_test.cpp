// The limit-table window offscreen: the boxes come from the field table, a left box is checked
// and rewritten, the standard shows its frame and keeps the hidden texts, Save writes into the
// folder a scripted browser picks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "forms/editors/FmEditorLimitTable.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tvTableLibrary.h"

namespace vdk {
namespace {

TEST(LimitTableFormTest, BoxesFramesAndSave) {
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  const QString out = w.t.folder + "out";
  QDir().mkpath(out);
  w.browseAnswer = out;
  w.open(23);
  FmEditorLimitTable form(*w.t, w.services, w.csv, w.lib, tv);
  form.showModeless();
  EXPECT_FALSE(form.frame(1)->isHidden());  // DVB-T/H whatever the kind
  EXPECT_TRUE(form.frame(2)->isHidden());
  const auto leave = [&](const char* box, const QString& text) {
    QLineEdit* b = form.box(LtFieldOf(QLatin1String(box)));
    b->setText(text);
    Q_EMIT b->textEdited(text);
    Q_EMIT b->editingFinished();
    return b->text();
  };
  EXPECT_EQ(leave("TbMERrmsLow", "75"), "60.0");
  form.CbLimitTableType()->setCurrentIndex(1);
  Q_EMIT form.CbLimitTableType()->activated(1);
  EXPECT_TRUE(form.frame(1)->isHidden());
  EXPECT_FALSE(form.frame(2)->isHidden());
  EXPECT_EQ(form.CbExt()->currentText(), ".ISDLIM");
  EXPECT_EQ(leave("TbPERLayBHigh", "12.6"), "13");
  EXPECT_EQ(form.box(LtFieldOf("TbMERrmsLow"))->text(), "60.0");  // hidden, kept
  form.TbName()->setText("WIN");
  Q_EMIT form.TbName()->textEdited("WIN");
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/WIN.isdlim"));
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(form.box(LtFieldOf("TbPERLayBHigh"))->text(), "13");
  form.close();
}

// Every command checks the box being edited first: a refusal shows once and stops the command.
TEST(LimitTableFormTest, EveryCommandChecksTheBoxBeingEditedOnce) {
  for (const char* button : {"BtNew", "BtSave", "BtClose"}) {
    SCOPED_TRACE(button);
    test::EditorWorld w;
    TvTableLibrary tv{w.t->libs};
    w.open(23);
    FmEditorLimitTable form(*w.t, w.services, w.csv, w.lib, tv);
    form.showModeless();
    QApplication::setActiveWindow(&form);
    form.TbName()->setText("Kept");
    QLineEdit* box = form.box(LtFieldOf(QLatin1String("TbMERrmsLow")));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "x");
    w.t.presenter->shown.clear();
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.TbName()->text(), "Kept");
    w.eg.EgModified = false;
    form.close();
  }
}

// DVB-T2 has no FEC row: its label goes with its box. A file that cannot be read at load leaves
// the window open with an empty table.
TEST(LimitTableFormTest, Dvbt2RowsAndUnreadableFile) {
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  test::WriteFile(w.t.folder + "bad.dvblim", "not a table");
  w.open(13, w.t.folder + "bad.dvblim");
  FmEditorLimitTable form(*w.t, w.services, w.csv, w.lib, tv);
  form.showModeless();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.loadFailed());
  EXPECT_FALSE(w.shownIds().empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(w.eg.EgModified);
  auto* label = form.findChild<QLabel*>("LbFECUnlock");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isHidden());
  const int t2 = form.CbLimitTableType()->findText("DVB-T2");
  ASSERT_GE(t2, 0);
  form.CbLimitTableType()->setCurrentIndex(t2);
  Q_EMIT form.CbLimitTableType()->activated(t2);
  EXPECT_TRUE(label->isHidden());
  EXPECT_TRUE(form.findChild<QCheckBox*>("CbFECUnlock")->isHidden());
  EXPECT_FALSE(form.findChild<QLabel*>("LbDemodUnlock")->isHidden());
  form.close();
}

}  // namespace
}  // namespace vdk
