/*
 * Builds the limit boxes from the table LtFields returns and keeps them in step with the texts in
 * editor_.t. The field index is the key shared by the table row, the entry in boxes_ and the text
 * in the editor. Typing goes to FieldChange and leaving a box to FieldValidate; when that accepts,
 * fromEditor writes the editor's state back into the controls. While it does so, filling_ keeps
 * handlers that test it from taking the fill for user input.
 */
#include "forms/editors/FmEditorLimitTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editors/GridKeys.h"
#include "modules/shell/frm.h"
#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

FmEditorLimitTable::FmEditorLimitTable(Shell& shell, EditorServices& services, TableCsv& csv,
                                       TableLibrary& lib, TvTableLibrary& tv, QWidget* parent)
    : TableEditorDialog(shell, editor_, 12873, parent),  // "Limit Table Name"
      editor_(services, shell.regional, shell.str, csv, lib, tv),
      bottom_(new QGroupBox(this)),
      cbType_(control<QComboBox>("CbLimitTableType")),
      cbUnit_(control<QComboBox>("CbPowerLevelUnit")),
      cbDemod_(control<QCheckBox>("CbDemodUnlock")),
      cbFec_(control<QCheckBox>("CbFECUnlock")) {
  wireFrame();
  const Lang& lang = shell.lang;
  BtSort()->hide();
  // A standard's file type selects the standard.
  CbExt()->disconnect();
  // The earlier connections are dropped first, so that a choice reaches CbExtSelect alone.
  connect(CbExt(), &QComboBox::activated, this, [this](int i) {
    if (!filling_) editor_.CbExtSelect(i);
  });
  fields_->addWidget(new QLabel(lang.LangGetStr(12865), this), 2, 0);  // "TV Standard"
  fields_->addWidget(cbType_, 2, 1);
  connect(cbType_, &QComboBox::activated, this, [this](int i) {
    if (!filling_) editor_.CbLimitTableTypeClick(i);
  });

  auto* stack = new QVBoxLayout;
  stack->setSpacing(2);
  const char* frameNames[4] = {"FmCommonTop", "FmDVB", "FmISDB", "FmDVBT2"};
  std::array<QGridLayout*, 4> grids{};
  // The next free row of each frame; the common frame starts at 1 because row 0 holds its column
  // headers.
  std::array<int, 4> rows{1, 0, 0, 0};
  for (size_t f = 0; f < 4; ++f) {
    frames_[f] = new QGroupBox(this);
    frames_[f]->setObjectName(QLatin1String(frameNames[f]));
    grids[f] = new QGridLayout(frames_[f]);
    // Rows close together, as designed, so the tallest standard fits on a screen.
    grids[f]->setVerticalSpacing(1);
    grids[f]->setContentsMargins(6, 2, 6, 2);
    stack->addWidget(frames_[f]);
  }
  const int32_t header[4] = {12911, 12912, 12913, 12914};  // Name, Lower, Upper, Unit
  for (int c = 0; c < 4; ++c)
    grids[0]->addWidget(new QLabel(lang.LangGetStr(header[c]), this), 0, c);
  const auto& fields = LtFields();
  for (int i = 0; i < kLtFieldCount; ++i) {
    const LtFieldRow& r = fields[size_t(i)];
    const size_t f = static_cast<size_t>(r.frame);
    auto* box = control<QLineEdit>(r.box);
    box->setMaxLength(r.maxLength);
    boxes_[size_t(i)] = box;
    // A pair shares its row; a one-sided limit gets the disabled "-" box on the other side.
    const bool pairHigh = r.frame == LtFrame::Common && r.high;
    // An upper limit in the common frame goes back to the row just used, so the table has to list
    // it directly after its lower limit. With the counter at 1, the lower limit takes row 1 and
    // moves the counter to 2, and the upper one lands on 2 - 1 = 1. In the other frames each field
    // takes a new row.
    const int row = pairHigh ? rows[f] - 1 : rows[f]++;
    if (!pairHigh) {
      grids[f]->addWidget(new QLabel(lang.LangGetStr(r.captionId), this), row, 0);
      if (r.frame != LtFrame::Common) {
        auto* other = new QLineEdit(QStringLiteral("-"), this);
        other->setEnabled(false);
        other->setFocusPolicy(Qt::NoFocus);
        grids[f]->addWidget(other, row, r.high ? 1 : 2);
      }
      // A positive unitId is a text id, a negative one gives a slash and text 12346, and 0 means
      // no unit label.
      QString unit = r.unitId > 0   ? lang.LangGetStr(r.unitId)
                     : r.unitId < 0 ? QStringLiteral("/") + lang.LangGetStr(12346)
                                    : QString();
      // The power limits have a selectable unit, so the combo box takes the place of the label,
      // once for the pair.
      if (i == kLtPowerLow)
        grids[f]->addWidget(cbUnit_, row, 3);
      else if (!unit.isEmpty())
        grids[f]->addWidget(new QLabel(unit, this), row, 3);
    }
    grids[f]->addWidget(box, row, r.high ? 2 : 1);
    // textEdited is emitted for typing but not for setText, so the texts fromEditor writes do not
    // come back as changes.
    connect(box, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { editor_.FieldChange(i, t); });
    // editingField is cleared before the check, so a later validateFocused does not take this
    // field for one still open. After a refusal fromEditor is skipped, which leaves the typed text
    // in the box for correcting.
    connect(box, &QLineEdit::editingFinished, this, [this, i] {
      if (filling_) return;
      editor_.validateFailed = false;
      editor_.editingField = -1;
      if (!editor_.FieldValidate(i)) {
        GridKeepFocus(boxes_[size_t(i)]);
        return;
      }
      fromEditor();
    });
  }
  auto* flags = new QGridLayout(bottom_);
  bottom_->setObjectName(QStringLiteral("FmCommonBottom"));
  auto* lbDemod = new QLabel(lang.LangGetStr(12930), this);  // "Demod Unlocked"
  lbDemod->setObjectName(QStringLiteral("LbDemodUnlock"));
  lbFec_ = new QLabel(lang.LangGetStr(12929), this);  // "FEC Unlocked"
  lbFec_->setObjectName(QStringLiteral("LbFECUnlock"));
  flags->addWidget(lbDemod, 0, 0);
  flags->addWidget(cbDemod_, 0, 1);
  flags->addWidget(lbFec_, 1, 0);
  flags->addWidget(cbFec_, 1, 1);
  stack->addWidget(bottom_);
  top_->addLayout(stack, 1, 0);
  connect(cbDemod_, &QCheckBox::clicked, this,
          [this](bool on) { editor_.CbDemodUnlockClick(on ? 1 : 0); });
  connect(cbFec_, &QCheckBox::clicked, this,
          [this](bool on) { editor_.CbFECUnlockClick(on ? 1 : 0); });
  connect(cbUnit_, &QComboBox::activated, this, [this](int i) {
    if (!filling_) editor_.CbPowerLevelUnitClick(i);
  });
  // A box with the focus has its text copied into the editor first, so the check sees what is on
  // the screen. Without one, the field the editor still has marked as being edited is checked; if
  // that is -1, there is nothing to check and the command may go on.
  editor_.validateFocused = [this] {
    for (int i = 0; i < kLtFieldCount; ++i)
      if (boxes_[size_t(i)]->hasFocus()) {
        editor_.editingField = i;
        editor_.t.text[size_t(i)] = boxes_[size_t(i)]->text();
      }
    const int field = editor_.editingField;
    editor_.editingField = -1;
    if (field < 0) return true;
    editor_.validateFailed = false;
    return editor_.FieldValidate(field);
  };
  checkFieldsOn(FieldChecks::OnEveryCommand, nullptr);
}

bool FmEditorLimitTable::closesOnFailedLoad() {
  return editor_.services().eg.Plx3Converting;
}

void FmEditorLimitTable::fromEditor() {
  TableEditorDialog::fromEditor();
  filling_ = true;
  const EditorGeneral& eg = editor_.services().eg;
  cbType_->clear();
  for (const EgListEntry& e : eg.EgTvStandards) cbType_->addItem(e.Text);
  cbType_->setCurrentIndex(editor_.t.standard);
  cbUnit_->clear();
  for (const EgListEntry& e : eg.EgYUnits) cbUnit_->addItem(e.Text);
  cbUnit_->setCurrentIndex(editor_.t.powerUnit);
  // Equal texts are left alone, because setText moves the cursor to the end and clears the undo
  // history.
  for (int i = 0; i < kLtFieldCount; ++i)
    if (boxes_[size_t(i)]->text() != editor_.t.text[size_t(i)])
      boxes_[size_t(i)]->setText(editor_.t.text[size_t(i)]);
  // The standard's code is also its frame index: code 2 shows frames_[2] and hides 1 and 3. Frame
  // 0 holds the common limits and is not touched. The titles are read from cbType_, so its index
  // has to be set before this.
  const uint8_t code = editor_.code();
  for (size_t f = 1; f < 4; ++f) {
    frames_[f]->setVisible(f == code);
    frames_[f]->setTitle(cbType_->currentText());
  }
  cbDemod_->setChecked(editor_.t.demodUnlock == 1);
  cbFec_->setChecked(editor_.t.fecUnlock == 1);
  cbFec_->setVisible(code != 3);  // no FEC row for DVB-T2
  lbFec_->setVisible(code != 3);
  filling_ = false;
  // The window takes the height of the standard's frame, inside the screen and centred again.
  if (isVisible()) {
    // The size is settled before the window is placed, since centring depends on it. A window not
    // yet shown skips both.
    frm::FrmFitOnScreen(this, true);
    frm::FrmPlaceDialog(this);
  }
}

void FmEditorLimitTable::focusField(int field) {
  if (field >= 0 && field < kLtFieldCount) {
    boxes_[size_t(field)]->setFocus();
    return;
  }
  TableEditorDialog::focusField(field);
}

}  // namespace vdk
