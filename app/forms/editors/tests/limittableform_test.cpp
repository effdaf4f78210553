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
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cmath>
#include <optional>

#include "forms/editors/FmEditorLimitTable.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tvTableLibrary.h"

namespace vdk {
namespace {

TEST(LimitTableFormTest, BoxesFramesAndSave) {
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  const QString out = w.saveFolder();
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

// The unlock boxes show what the table holds: ticked (or unticked), saved and opened again, each
// box as it was left.
TEST(LimitTableFormTest, TheUnlockBoxesShowTheTableSaved) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "ticked" : "unticked");
    test::EditorWorld w;
    TvTableLibrary tv{w.t->libs};
    const QString out = w.saveFolder();
    w.open(23);
    {
      FmEditorLimitTable form(*w.t, w.services, w.csv, w.lib, tv);
      form.showModeless();
      for (const char* name : {"CbDemodUnlock", "CbFECUnlock"}) {
        auto* box = form.findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->click();
        if (box->isChecked() != on) box->click();
        EXPECT_EQ(box->isChecked(), on) << name;
      }
      form.TbName()->setText("UNLOCK");
      Q_EMIT form.TbName()->textEdited("UNLOCK");
      form.BtSave()->click();
      form.close();
    }
    const QStringList saved = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    w.open(23, out + "/" + saved.front());
    FmEditorLimitTable again(*w.t, w.services, w.csv, w.lib, tv);
    again.showModeless();
    for (const char* name : {"CbDemodUnlock", "CbFECUnlock"})
      EXPECT_EQ(again.findChild<QCheckBox*>(name)->isChecked(), on) << name;
    again.close();
  }
}

// A value with more digits than its box shows, inside the box's range: each field its own.
double FineValue(int field) {
  const LtFieldRow& r = LtFields()[size_t(field)];
  if (field == kLtPowerLow || field == kLtPowerHigh) return field == kLtPowerLow ? -40.27 : 80.73;
  if (r.format == LtFormat::Exponent) return 1.2345e-5 * (field + 1);
  const double v = r.min + (r.max - r.min) * (0.31 + field * 0.007);
  return r.format == LtFormat::Integer ? std::floor(v) : std::floor(v * 100) / 100 + 0.05;
}

using Limits = std::array<std::optional<double>, kLtFieldCount>;

// The limits a table file holds, as the library reads them (nothing for a side switched off).
Limits ReadLimits(TvTableLibrary& tv, int16_t standard, const QString& path) {
  int16_t st = 0;
  tv.LimitTableSetTvStandard(st, standard);
  tv.LimitTableClear(st);
  tv.LimitTableSetTvStandard(st, standard);
  tv.LimitTableLoadFile(st, path);
  EXPECT_EQ(st, 0) << path.toStdString();
  Limits out{};
  for (int i = 0; i < kLtFieldCount; ++i) {
    double value = 0;
    bool off = true;
    tv.LimitTableGetLimit(st, LtFields()[size_t(i)].item, LtFields()[size_t(i)].layer, value, off);
    if (!off) out[size_t(i)] = value;
  }
  return out;
}

// A limit table of every TV standard written through the library with every box of its frames
// holding a value the box shows rounded (the DVB-T/H one with the values a user found rewritten),
// opened in the window, only one MER box and the name edited, saved: every other value is in the
// file as it was read. A name the window refuses at open, then mended, changes nothing of that.
TEST(LimitTableFormTest, UntouchedValuesOfEveryStandardAreSavedAsRead) {
  struct Case {
    int16_t modelType;
    int16_t tvStandard;  // the library's selection
    const char* file;
    LtFrame frame;
    const char* edited;  // the box typed into
    const char* name;    // the name in the file
  } const cases[] = {
      {13, 0, "Dvb.dvblim", LtFrame::Dvb, "TbMERrmsLow", "Dvb"},
      {13, 0, "Dvb.dvblim", LtFrame::Dvb, "TbMERrmsLow", "Bad,Name"},
      {23, 1, "Isdb.isdlim", LtFrame::Isdb, "TbMERTotalrmsLow", "Isdb"},
      {23, 1, "Isdb.isdlim", LtFrame::Isdb, "TbMERTotalrmsLow", "Bad,Name"},
      {27, 2, "T2.dvbt2lim", LtFrame::Dvbt2, "TbMERL1rmsLow", "T2"},
      {27, 2, "T2.dvbt2lim", LtFrame::Dvbt2, "TbMERL1rmsLow", "Bad,Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " named " + c.name);
    test::EditorWorld w;
    TvTableLibrary tv{w.t->libs};
    const QString in = w.t.folder + c.file, out = w.t.folder + "out";
    QDir().mkpath(out);
    int16_t st = 0;
    tv.LimitTableSetTvStandard(st, c.tvStandard);
    tv.LimitTableClear(st);
    tv.LimitTableSetTvStandard(st, c.tvStandard);
    tv.LimitTableSetName(st, c.name);
    tv.LimitTableSetPowerLevelUnit(st, 22);  // dBm
    for (int i = 0; i < kLtFieldCount; ++i) {
      const LtFieldRow& r = LtFields()[size_t(i)];
      if (r.frame == LtFrame::Common || r.frame == c.frame)
        tv.LimitTableSetLimit(st, r.item, r.layer, FineValue(i));
    }
    if (c.frame == LtFrame::Dvb) {
      const std::pair<const char*, double> found[] = {{"TbCrestFactorLow", 0.25},
                                                      {"TbCrestFactorHigh", 29.75},
                                                      {"TbCarrierFrequencyOffsetLow", -999998.6},
                                                      {"TbCarrierFrequencyOffsetHigh", 999998.6},
                                                      {"TbEVMrmsHigh", 99.85},
                                                      {"TbEVMpeakHigh", 99.86}};
      for (const auto& [box, v] : found) {
        const LtFieldRow& r = LtFields()[size_t(LtFieldOf(QLatin1String(box)))];
        tv.LimitTableSetLimit(st, r.item, r.layer, v);
      }
    }
    tv.LimitTableSaveFile(st, in);
    ASSERT_EQ(st, 0);
    Limits expected = ReadLimits(tv, c.tvStandard, in);

    w.open(c.modelType, in);
    w.browseAnswer = out;
    FmEditorLimitTable form(*w.t, w.services, w.csv, w.lib, tv);
    form.showModeless();
    QCoreApplication::processEvents();
    const int edited = LtFieldOf(QLatin1String(c.edited));
    QLineEdit* mer = form.box(edited);
    mer->setText("33.3");
    Q_EMIT mer->textEdited("33.3");
    Q_EMIT mer->editingFinished();
    form.TbName()->setText("Saved");
    Q_EMIT form.TbName()->textEdited("Saved");
    w.t.presenter->shown.clear();
    form.BtSave()->click();
    EXPECT_TRUE(w.shownIds().empty()) << w.shownIds().front();
    const QString saved = out + "/Saved." + QFileInfo(in).suffix();
    ASSERT_TRUE(QFile::exists(saved));
    w.eg.EgModified = false;
    form.close();

    const Limits after = ReadLimits(tv, c.tvStandard, saved);
    ASSERT_TRUE(after[size_t(edited)]);
    EXPECT_NEAR(*after[size_t(edited)], 33.3, 1e-6);
    expected[size_t(edited)] = after[size_t(edited)];
    for (int i = 0; i < kLtFieldCount; ++i) {
      const LtFieldRow& r = LtFields()[size_t(i)];
      if (r.frame != LtFrame::Common && r.frame != c.frame) continue;
      ASSERT_TRUE(expected[size_t(i)]) << r.box << " is not in the file written";
      EXPECT_EQ(after[size_t(i)], expected[size_t(i)]) << r.box;
    }
  }
}

}  // namespace
}  // namespace vdk
