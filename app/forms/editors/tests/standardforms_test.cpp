// The standards editor's window and its adjacent-channel dialog offscreen: the rows each type
// shows, the "Auto" boxes enabling their fields, a typed field going through its check, a save
// through the scripted browser, and the dialog's Close and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "forms/editors/FmEditorStandard.h"
#include "forms/editors/FmEditorStandardAdjacent.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/shell/help.h"

namespace vdk {
namespace {

// lib takes w.t->libs in its initializer, so w must stay declared above it: members are built in
// declaration order. GoogleTest builds a new fixture for each test, so the model, the record of
// shown messages and the modified flag start afresh.
struct StandardFormsTest : ::testing::Test {
  StandardFormsTest() { out = w.saveFolder(); }
  test::EditorWorld w;
  MedaxStandardLibrary lib{w.t->libs};
  QString out;
};

TEST_F(StandardFormsTest, EachTypeShowsItsRows) {
  const StdRow all[] = {StdRow::Detector,         StdRow::DvbDetector,
                        StdRow::ChannelBandwidth, StdRow::ChannelBandwidthList,
                        StdRow::BurstLength,      StdRow::PowerUnit,
                        StdRow::AdjacentSettings, StdRow::Bitstream,
                        StdRow::SymbolLoop,       StdRow::ChannelAdaption,
                        StdRow::LockCondition,    StdRow::SidebandPosition,
                        StdRow::T2Profile,        StdRow::FftWindowPos,
                        StdRow::DecodedPLP};
  for (int16_t modelType : {7, 11}) {
    w.open(modelType);
    FmEditorStandard form(*w.t, w.services, lib);
    form.showModeless();
    // Picked once, before the type loop: the check for ".CSV" below then proves that changing the
    // type keeps the chosen extension.
    form.editor().CbExtClick(1);
    for (const EgListEntry& e : w.eg.EgStandardTypes) {
      if (e.Code == kStdCarrierToNoise) continue;
      form.editor().CbStandardTypeClick(e.Text);
      const StdTypeLayout& l = StdLayoutOf(e.Code);
      // The expected visibility is computed from the layout entry of the type, so a row added to
      // the editor must also be added to the list above to be checked here.
      for (StdRow r : all) EXPECT_EQ(form.rowShown(r), StdRowShown(l, r)) << e.Text.toStdString();
      // isVisibleTo(&form) asks whether the control would show if the window did, so a hidden
      // parent in between counts as well as the control's own state.
      EXPECT_EQ(form.ctrl("FrSpan1")->isVisibleTo(&form), l.spanShown);
      EXPECT_EQ(form.ctrl("Frame1")->isVisibleTo(&form), !l.semPage);
      EXPECT_EQ(form.CbExt()->currentText(), ".CSV") << e.Text.toStdString();
      // This type fixes the channel bandwidth: the field is locked and shows 6E+6, whatever type
      // was picked before it.
      if (e.Code == kStdIsdbT) {
        EXPECT_FALSE(form.ctrl("TbCBW1")->isEnabled());
        EXPECT_EQ(static_cast<QLineEdit*>(form.ctrl("TbCBW1"))->text(), "6E+6");
      }
      if (e.Code == kStdDvbTh) {
        EXPECT_TRUE(form.ctrl("TbCBW1")->isEnabled());
      }
    }
    // A grayed "Auto" box disables its field like a ticked one; a clear one enables it.
    auto* rbw = form.ctrl("TbRBW1");
    // The numbers are those of Qt::CheckState: 0 clear, 1 partly checked (grayed), 2 ticked.
    for (uint8_t state : {0, 1, 2}) {
      form.editor().CbAutoClick(&StdModel::autoRbw, state);
      EXPECT_EQ(rbw->isEnabled(), state == 0);
    }
    form.close();
  }
}

TEST_F(StandardFormsTest, TypedFieldsAreCheckedAndSaved) {
  w.open(7);
  FmEditorStandard form(*w.t, w.services, lib);
  form.showModeless();
  EXPECT_EQ(form.windowTitle(), "Standards Editor");
  EXPECT_EQ(static_cast<QComboBox*>(form.ctrl("CbTrcDet1"))->currentText(), "Auto Peak");
  form.TbName()->setText("Form");
  // QLineEdit::setText does not emit textEdited, so the test hands the typed text to the editor
  // itself.
  form.editor().TbNameChange("Form");
  // The click has to clear the "Auto" box first; while it is ticked the field is disabled.
  static_cast<QCheckBox*>(form.ctrl("CbAutoRBW1"))->click();
  auto* rbw = static_cast<QLineEdit*>(form.ctrl("TbRBW1"));
  ASSERT_TRUE(rbw->isEnabled());
  rbw->setText("5");
  // The text goes to the model first, then editingFinished runs the check: the typed 5 comes back
  // as 100.
  form.editor().FieldChange(&StdModel::rbw, "5");
  Q_EMIT rbw->editingFinished();
  EXPECT_EQ(rbw->text(), "100");
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Form.chpstd"));
  // The title shows the extension in upper case, while the file on disk has it in lower case.
  EXPECT_EQ(form.windowTitle(), "Standards Editor - Form.CHPSTD");
  EXPECT_FALSE(w.eg.EgModified);
  form.close();
}

TEST_F(StandardFormsTest, SemPageEditsItsGridAndSaves) {
  w.open(12);
  FmEditorStandard form(*w.t, w.services, lib);
  form.showModeless();
  SemSegmentGrid* g = form.semGrid();
  QWidget* view = form.ctrl("BtView");
  // Opening this model type does not by itself bring up the grid; picking "SEM" below swaps Frame1
  // for the grid and its view button.
  EXPECT_FALSE(g->isVisibleTo(&form));
  EXPECT_FALSE(view->isVisibleTo(&form));
  form.editor().CbStandardTypeClick("SEM");
  EXPECT_TRUE(g->isVisibleTo(&form));
  EXPECT_TRUE(view->isVisibleTo(&form));
  EXPECT_FALSE(form.ctrl("Frame1")->isVisibleTo(&form));
  EXPECT_FALSE(g->numberBox(1)->isVisibleTo(&form));
  // Types into one segment's box and returns the text as the check left it. Columns count from 1,
  // while model.sem counts from 0, so column 1 is sem[0]. setText does not emit textEdited, so the
  // range boxes get that signal by hand before editingFinished.
  const auto type = [&](int column, SemField f, const char* text) {
    QLineEdit* b = g->box(f, column);
    b->setText(text);
    if (f == SemField::RangeStart || f == SemField::RangeStop) Q_EMIT b->textEdited(text);
    Q_EMIT b->editingFinished();
    return b->text();
  };
  // Setting the index from code does not emit activated, which Qt sends only for a user's choice.
  // The mode's value doubles as its index in the combo box.
  const auto mode = [&](int column, uint8_t m) {
    g->modeBox(column)->setCurrentIndex(m);
    Q_EMIT g->modeBox(column)->activated(m);
  };
  EXPECT_EQ(type(1, SemField::RangeStart, "-2000000"), "-2000000");
  EXPECT_EQ(type(1, SemField::RangeStop, "-1000000.4"), "-1000000");
  // The box shows the value rounded to a whole number, but the model keeps the typed fraction.
  EXPECT_EQ(form.editor().model.sem[0].RangeStop, -1000000.4);
  type(1, SemField::RangeStop, "-1000000");
  // The typed bandwidth of 10000 is replaced by 30000 for this segment, and no message appears, as
  // the check of shownIds further down confirms.
  EXPECT_EQ(type(1, SemField::RBW, "10000"), "30000");
  mode(1, kSemAbs);
  EXPECT_TRUE(g->box(SemField::LimitStartAbs, 1)->isEnabled());
  EXPECT_FALSE(g->box(SemField::LimitStartRel, 1)->isEnabled());
  // Limits are shown with one decimal: -30.04 becomes -30.0.
  EXPECT_EQ(type(1, SemField::LimitStartAbs, "-30.04"), "-30.0");
  type(2, SemField::RangeStart, "-1000000");
  type(2, SemField::RangeStop, "1000000");
  type(2, SemField::RBW, "100000");
  mode(2, kSemRefChannel);
  EXPECT_TRUE(w.eg.EgModified);
  EXPECT_TRUE(w.shownIds().empty());
  // Asymmetric: Save refuses.
  form.TbName()->setText("Sem");
  form.editor().TbNameChange("Sem");
  form.BtSave()->click();
  // The segments run from -2000000 to 1000000, so they reach further below 0 than above it.
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10527});
  // A segment too narrow for its mode is refused with the minimum width, nothing stored.
  mode(3, kSemAbs);
  type(3, SemField::RangeStart, "1000000");
  type(3, SemField::RangeStop, "1000001");
  // shownIds keeps growing: the first entry is the refused save, the second this segment of only 1
  // Hz. ASSERT guards the call to back() that follows.
  ASSERT_EQ(w.shownIds().size(), 2u);
  EXPECT_EQ(w.shownIds().back(), 10522);
  EXPECT_TRUE(SemIsEmpty(form.editor().model.sem[2].RangeStop));
  type(3, SemField::RangeStop, "2000000");
  type(3, SemField::RBW, "30000");
  // A start below the stop before it pulls that stop down.
  type(2, SemField::RangeStart, "-1500000");
  EXPECT_EQ(g->box(SemField::RangeStop, 1)->text(), "-1500000");
  // Tab 2 shows the empty segments 6 to 10.
  Q_EMIT g->tabs()->tabBarClicked(1);
  EXPECT_EQ(g->tabs()->currentIndex(), 1);
  EXPECT_EQ(g->box(SemField::RangeStart, 1)->text(), "");
  // Back to the first tab, because box(..., 3) below must mean segment 3 again.
  Q_EMIT g->tabs()->tabBarClicked(0);
  // Now the outer ends are -2000000 and 2000000, and the save goes through, although the inner
  // borders at -1500000 and 1000000 do not mirror each other.
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Sem.semstd"));
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(form.windowTitle(), "Standards Editor - Sem.SEMSTD");
  EXPECT_EQ(g->box(SemField::LimitStopAbs, 3)->text(), "0.0");  // saved as 0
  form.close();
}

TEST_F(StandardFormsTest, HelpIdsFollowTheFace) {
  std::vector<int32_t> topics;
  // Replaces the help hook, so a click on the help button records its topic number.
  w.t->nb.HlpShowContext = [&](int32_t id) { topics.push_back(id); };
  for (int16_t modelType : {7, 26}) {
    w.open(modelType);
    FmEditorStandard form(*w.t, w.services, lib);
    EXPECT_EQ(HlpGetId(&form), 10153);
    // The name box has a topic that depends on the model type, unlike the window and the detector
    // box.
    EXPECT_EQ(HlpGetId(form.TbName()), modelType == 7 ? 10311 : 10312);
    EXPECT_EQ(HlpGetId(form.ctrl("CbDvbTrcDet")), 10296);
    static_cast<QPushButton*>(form.ctrl("BtHelp"))->click();
  }
  // The button asks for 10159 with both model types, not for the window's own topic 10153.
  EXPECT_EQ(topics, (std::vector<int32_t>{10159, 10159}));
}

TEST_F(StandardFormsTest, AdjacentDialogEditsAndCancels) {
  EgAdjacentRecord rec;
  rec.TxChannelBandwidth = 3840000;
  rec.TxChannelSpacing.fill(5E6);
  rec.AdjChannelBandwidth.fill(3840000);
  rec.AdjChannelSpacing.fill(5E6);
  rec.AdjChannelRelLimit[0] = -900;  // out of range when opened
  // The dialog works on rec itself, so a copy is needed to tell whether Cancel restored it.
  const EgAdjacentRecord opened = rec;
  {
    fmEditorStandardAdjacent dialog(*w.t, rec);
    dialog.showModeless();
    QLineEdit* count = dialog.box(AdjBox::Count, 0);
    count->setText("20");
    Q_EMIT count->editingFinished();
    // The count is limited to 12, the number of adjacent channels, so 20 becomes 12 without a
    // message.
    EXPECT_EQ(count->text(), "12");
    QLineEdit* abs = dialog.box(AdjBox::AbsLimit, 4);
    abs->setText("600");
    Q_EMIT abs->editingFinished();
    EXPECT_EQ(abs->text(), "500.0");
    abs->setText("x");
    Q_EMIT abs->editingFinished();
    // Text that is not a number brings up a message; the limits applied to 20 and 600 above did
    // not.
    EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
    dialog.CbAbsLimitEnabled(4)->click();
    // The record changes at once, before the dialog is closed, which is why Cancel has to put the
    // old values back.
    EXPECT_EQ(rec.AdjChannelAbsLimitEnabled[4], 1);
    // Each limit's box shows its own state: the absolute one on, the relative one still off.
    EXPECT_TRUE(dialog.CbAbsLimitEnabled(4)->isChecked());
    EXPECT_FALSE(dialog.CbRelLimitEnabled(4)->isChecked());
    EXPECT_EQ(rec.NofAdjChannels, 12);
    dialog.BtCancel()->click();
  }
  EXPECT_FALSE(EgAcpDiffers(rec, opened));
  {
    // A second dialog on the restored record, this time left through Close so that the edits stay.
    fmEditorStandardAdjacent dialog(*w.t, rec);
    dialog.showModeless();
    QLineEdit* alt3 = dialog.box(AdjBox::AdjBandwidth, 3);
    alt3->setText("1E6");
    Q_EMIT alt3->editingFinished();
    // A bandwidth typed at index 3 carries on to the later channels: index 11, the last one, held
    // 3840000 and now shows 1E+6.
    EXPECT_EQ(dialog.box(AdjBox::AdjBandwidth, 11)->text(), "1E+6");
    dialog.BtClose()->click();
  }
  EXPECT_EQ(rec.AdjChannelBandwidth[11], 1E6);
  EXPECT_EQ(rec.AdjChannelRelLimit[0], -500);  // kept in range by Close
}

}  // namespace
}  // namespace vdk
