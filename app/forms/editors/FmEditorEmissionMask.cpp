/*
 * Connects the emission-mask editor to its window through callbacks: the segment grid asks the
 * editor for its texts and hands back edited texts, ranges, modes and tab choices. The editor
 * holds the data, and fromEditor paints the grid again from its segments and current tab. In the
 * other direction, validateFocused lets the editor have the focused box committed.
 */
#include "forms/editors/FmEditorEmissionMask.h"

#include <QGridLayout>
#include <QPushButton>

#include "modules/codes/translate.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

// The code of a mode is also its position in the list, so the codes have to run from 0 to
// kSemAbsAndRel without gaps.
QStringList ModeTexts(const Lang& lang) {
  QStringList out;
  for (uint8_t m = 0; m <= kSemAbsAndRel; ++m) out << SuLimitCheckModeToString(lang, m);
  return out;
}

}  // namespace

FmEditorEmissionMask::FmEditorEmissionMask(Shell& shell, EditorServices& services, TableCsv& csv,
                                           TableLibrary& lib, TvTableLibrary& tv, QWidget* parent)
    : TableEditorDialog(shell, editor_, 12862, parent),  // "Emission Mask Name"
      editor_(services, shell.regional.decimalSep(), csv, lib, tv),
      grid_(new SemSegmentGrid(shell.lang,
                               {12986,
                                {12987, 12988, 12989, 12990, 12991, 12992, 12993, 12994, 12995},
                                {12996, 12997, 12998, 12999},
                                true},
                               ModeTexts(shell.lang), this)) {
  wireFrame();
  top_->addWidget(grid_, 1, 0);
  grid_->setRbwEnabled(false);  // every RBW is the standard's
  // Sort and View are this editor's own: its Save leaves the sorting to the check.
  BtSort()->disconnect();
  // The disconnect must follow wireFrame, since it drops only connections that already exist. A
  // refused box ends the command here, before the editor sorts.
  connect(BtSort(), &QPushButton::clicked, this, [this] {
    if (!grid_->commitFocused()) return;
    editor_.BtSortClick();
  });
  QPushButton* view = addButton("BtView", 12761);
  connect(view, &QPushButton::clicked, this, [this] {
    if (!grid_->commitFocused()) return;
    editor_.BtViewClick();
  });
  editor_.validateFocused = [this] { return grid_->commitFocused(); };
  checkFieldsOn(FieldChecks::OnCheckingCommands, nullptr);
  // StrValueFormat may change the unit, so the value is formatted in its own statement before the
  // unit is appended.
  editor_.formatWidth = [&shell](double hz) {
    QString unit = shell.lang.LangGetStr(12347);  // "Hz", with its prefix
    const QString value = shell.str.StrValueFormat(hz, unit, true);
    return value + QChar(' ') + unit;
  };
  grid_->text = [this](int s, SemField f) { return editor_.fieldText(s, f); };
  grid_->validate = [this](int s, SemField f, const QString& t) {
    editor_.validateFailed = false;
    return editor_.FieldValidate(s, f, t);
  };
  grid_->rangeEdited = [this] { editor_.RangeChange(); };
  grid_->modeChosen = [this](int s, uint8_t m) { editor_.ModeValidate(s, m); };
  grid_->tabChosen = [this](int t) { editor_.TabClick(t); };
}

bool FmEditorEmissionMask::closesOnFailedLoad() {
  return editor_.services().eg.Plx3Converting;
}

void FmEditorEmissionMask::fromEditor() {
  TableEditorDialog::fromEditor();
  grid_->showSegments(editor_.tab, editor_.segments);
}

void FmEditorEmissionMask::focusField(int field) {
  // Grid boxes are coded as segment * 16 + SemField: 37 is segment 2, box 5. Codes below 16,
  // negative ones included, belong to the base class.
  if (field >= 16) {
    const SemPlace p = SemPlaceOf(field / 16);
    grid_->showSegments(p.tab, editor_.segments);
    grid_->focusBox(p.column, static_cast<SemField>(field % 16));
    return;
  }
  TableEditorDialog::focusField(field);
}

}  // namespace vdk
