/*
 * Builds the standard editor's settings, emission-mask page and buttons and ties them to StdModel.
 * addText, addChoice and addAutoFrame record each control together with a pointer to its model
 * member, and fromEditor walks these records to show the model, then shows or hides parts by the
 * layout of the current type. User input goes to the editor, with filling_ holding back the
 * handlers of the settings while they are being filled. The build methods must run before
 * assignHelpIds and connectEditor, which use the controls they create.
 */
#include "forms/editors/FmEditorStandard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/editors/FmEditorStandardAdjacent.h"
#include "forms/editors/GridKeys.h"
#include "modules/codes/translate.h"
#include "modules/shell/help.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

// These three model types get other labels for the name and the type box, and another help id for
// the name and file type.
bool ProfileFace(int16_t modelType) {
  return modelType == 11 || modelType == 22 || modelType == 26;
}

// A row's field: the main control with its unit label to the right.
QWidget* WithUnit(QWidget* parent, QWidget* main, QLabel* unit) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(main, 1);
  h->addWidget(unit);
  return w;
}

}  // namespace

// The label is chosen from services rather than editor_, because the base class is constructed
// before editor_ exists.
FmEditorStandard::FmEditorStandard(Shell& shell, EditorServices& services, StandardLibrary& lib,
                                   QWidget* parent)
    : TableEditorDialog(shell, editor_,
                        ProfileFace(services.eg.EgModelType) ? 12859 : 12858,  // name label
                        parent),
      editor_(services, lib, shell.regional.decimalSep()) {
  setObjectName(QStringLiteral("FmEditorStandard"));
  wireFrame();
  BtSort()->hide();
  buildTypeBox();
  buildSettings();
  buildSemPage();
  buildButtons();
  assignHelpIds();
  connectEditor();
  setWindowTitle(editor_.caption);
}

void FmEditorStandard::buildTypeBox() {
  const EditorGeneral& eg = editor_.services().eg;
  // The type box: the list without carrier to noise.
  cbStandardType_ = control<QComboBox>("CbStandardType");
  // Leaving out an entry means that a position in the box need not match the one in
  // EgStandardTypes. That is why the type is passed to the editor, and looked up in fromEditor, by
  // its text.
  for (const EgListEntry& e : eg.EgStandardTypes)
    if (e.Code != kStdCarrierToNoise) cbStandardType_->addItem(e.Text);
  const int32_t typeLabel = ProfileFace(eg.EgModelType) ? 12865 : 12772;
  fields_->addWidget(new QLabel(shell_.lang.LangGetStr(typeLabel), this), 2, 0);
  fields_->addWidget(cbStandardType_, 2, 1, 1, 2);
}

// Controls for all types are created once here, and fromEditor later shows those the type needs.
// The detector and the channel bandwidth each have two rows with the same label, one for each form
// of the setting.
void FmEditorStandard::buildSettings() {
  const Lang& lang = shell_.lang;
  const EditorGeneral& eg = editor_.services().eg;
  frame1_ = control<QGroupBox>("Frame1");
  auto* frame = new QVBoxLayout(frame1_);
  const int32_t hz = 12347, sec = 12346;
  // As an argument, addText is finished before the body of addAutoFrame starts, so its box is then
  // the last entry in texts_. addAutoFrame relies on this when it records the unit label.
  frame->addWidget(addAutoFrame("FrRBW1", 12884, addText("TbRBW1", &StdModel::rbw, StdField::RBW),
                                &StdModel::autoRbw, hz));
  frame->addWidget(addAutoFrame("FrVBW1", 12888, addText("TbVBW1", &StdModel::vbw, StdField::VBW),
                                &StdModel::autoVbw, hz));
  frame->addWidget(addAutoFrame("FrSWT1", 12767, addText("TbSWT1", &StdModel::swt, StdField::SWT),
                                &StdModel::autoSwt, sec));
  frSpan_ = addAutoFrame("FrSpan1", 12770, addText("TbSpan1", &StdModel::span, StdField::Span),
                         &StdModel::autoSpan, hz);
  frame->addWidget(frSpan_);
  rows_ = new QFormLayout;
  frame->addLayout(rows_);
  frame->addStretch();

  const auto label = [&](int32_t id) { return new QLabel(lang.LangGetStr(id), frame1_); };
  const auto unit = [&](const char* name, int32_t id) {
    auto* l = control<QLabel>(name);
    l->setText(lang.LangGetStr(id));
    return l;
  };
  // The field widget is kept as the key to its row: the form layout finds the row by it and hides
  // the label along with it.
  const auto row = [&](StdRow r, QLabel* l, QWidget* field) {
    rows_->addRow(l, field);
    rowFields_[r] = field;
  };
  row(StdRow::Detector, label(12768),
      addChoice("CbTrcDet1", &StdModel::detector, eg.EgDetectors, true));
  row(StdRow::DvbDetector, label(12768),
      addChoice("CbDvbTrcDet", &StdModel::dvbDetector, eg.EgDvbDetectors, false));
  QLineEdit* cbw = addText("TbCBW1", &StdModel::cbw, StdField::CBW);
  lbCbwUnit_ = unit("LbCBWUnit1", hz);
  row(StdRow::ChannelBandwidth, label(12765), WithUnit(frame1_, cbw, lbCbwUnit_));
  QComboBox* cbwList =
      addChoice("CbChannelBW", &StdModel::channelBw, eg.EgChannelBandwidths, false);
  row(StdRow::ChannelBandwidthList, label(12765),
      WithUnit(frame1_, cbwList,
               new QLabel(lang.LangGetStr(12340) + lang.LangGetStr(hz), frame1_)));  // "MHz"
  QLineEdit* burst = addText("TbBurstLength1", &StdModel::burst, StdField::BurstLength);
  row(StdRow::BurstLength, label(12773), WithUnit(frame1_, burst, unit("LbBurstLengthUnit1", sec)));
  QComboBox* powerUnit = addChoice("CbCHPUnit1", &StdModel::powerUnit, eg.EgPowerUnits, true);
  row(StdRow::PowerUnit, label(12771), powerUnit);
  btEdit_ = control<QPushButton>("BtEdit");
  btEdit_->setText(lang.LangGetStr(12764));
  btEdit_->setAutoDefault(false);
  row(StdRow::AdjacentSettings, label(12962), btEdit_);
  row(StdRow::Bitstream, label(11208),
      addChoice("CbBitstream1", &StdModel::bitstream, eg.EgBitstreams, false));
  row(StdRow::SymbolLoop, label(11215),
      addChoice("CbSymbolLoop1", &StdModel::symbolLoop, eg.EgSymbolLoops, false));
  row(StdRow::ChannelAdaption, label(11219),
      addChoice("CbChannelAdaption1", &StdModel::channelAdaption, eg.EgChannelAdaptions, false));
  row(StdRow::LockCondition, label(11223),
      addChoice("CbLockCondition1", &StdModel::lockCondition, eg.EgLockConditions, false));
  row(StdRow::SidebandPosition, new QLabel(QStringLiteral("Sideband Position"), frame1_),
      addChoice("CbSidebandPosition", &StdModel::sideband, eg.EgSidebandPositions, false));
  row(StdRow::T2Profile, label(12163),
      addChoice("CbDvbT2Profile", &StdModel::t2Profile, eg.EgT2Profiles, false));
  QGroupBox* fft = addAutoFrame("FrFftWindowPos", 12886,
                                addText("TbFftWindowPos", &StdModel::fft, StdField::FftWindowPos),
                                &StdModel::autoFft, 12366);
  // The frame carries its own title, so the label is left empty and only fills the label column.
  row(StdRow::FftWindowPos, new QLabel(frame1_), fft);
  QGroupBox* plp = addAutoFrame("FrDecodedPLP", 13001,
                                addText("TbDecodedPLPID", &StdModel::plp, StdField::DecodedPLPID),
                                &StdModel::autoPlp, 0);
  row(StdRow::DecodedPLP, new QLabel(frame1_), plp);
  top_->addWidget(frame1_, 1, 0);
}

void FmEditorStandard::buildSemPage() {
  // The emission-mask page: the segment grid ("Spectrum Emission Mask") without segment
  // numbers, and View.
  QStringList modes;
  for (uint8_t m = 0; m <= kSemAbsAndRel; ++m) modes << SuLimitCheckModeToString(shell_.lang, m);
  frSem_ = new SemSegmentGrid(shell_.lang,
                              {12985,
                               {0, 12969, 12970, 12971, 12972, 12977, 12978, 12979, 12980},
                               {12981, 12982, 12983, 12984},
                               false},
                              modes, this);
  top_->addWidget(frSem_, 2, 0);
}

void FmEditorStandard::buildButtons() {
  btView_ = addButton("BtView", 12761);
  btHelp_ = addButton("BtHelp", 12762);  // "&Help"
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
}

// Controls are looked up by object name, so each has to exist under exactly the name its build
// method gave it. The two detector boxes share one help id, being two forms of the same setting.
void FmEditorStandard::assignHelpIds() {
  // The help ids of the form and its controls.
  HlpSetId(this, 10153);
  HlpSetId(ctrl("BtClose"), 10283);
  HlpSetId(btHelp_, 10291);
  HlpSetId(BtSave(), 10286);
  HlpSetId(ctrl("BtNew"), 10287);
  HlpSetId(ctrl("BtOpen"), 10285);
  HlpSetId(btEdit_, 10293);
  HlpSetId(TbDescr(), 10302);
  if (ProfileFace(editor_.services().eg.EgModelType)) {
    HlpSetId(TbName(), 10312);
    HlpSetId(CbExt(), 10312);
  } else {
    HlpSetId(TbName(), 10311);
    HlpSetId(CbExt(), 10311);
  }
  HlpSetId(cbStandardType_, 10299);
  HlpSetId(ctrl("FrRBW1"), 10320);
  HlpSetId(ctrl("FrVBW1"), 10322);
  HlpSetId(ctrl("FrSWT1"), 10295);
  HlpSetId(ctrl("FrSpan1"), 10297);
  HlpSetId(ctrl("CbTrcDet1"), 10296);
  HlpSetId(ctrl("CbDvbTrcDet"), 10296);
  HlpSetId(ctrl("TbCBW1"), 10294);
  HlpSetId(ctrl("CbCHPUnit1"), 10298);
  HlpSetId(ctrl("TbBurstLength1"), 10300);
  HlpSetId(ctrl("FrFftWindowPos"), 10321);
}

void FmEditorStandard::connectEditor() {
  connect(cbStandardType_, &QComboBox::activated, this, [this] {
    if (!filling_) editor_.CbStandardTypeClick(cbStandardType_->currentText());
  });
  frSem_->text = [this](int s, SemField f) { return editor_.SemFieldText(s, f); };
  frSem_->validate = [this](int s, SemField f, const QString& t) {
    editor_.validateFailed = false;
    return editor_.SemFieldValidate(s, f, t);
  };
  frSem_->rangeEdited = [this] { editor_.SemRangeChange(); };
  frSem_->modeChosen = [this](int s, uint8_t m) { editor_.SemModeValidate(s, m); };
  frSem_->tabChosen = [this](int t) {
    frSem_->commitFocused();  // a box being typed into is checked before its tab goes
    editor_.SemTabClick(t);
  };
  connect(btView_, &QPushButton::clicked, this, [this] { editor_.BtViewClick(); });
  // The unit goes in as plain text and may come back with a prefix, so the value is formatted
  // before the two are joined.
  editor_.formatWidth = [this](double hz) {
    QString unit = shell_.lang.LangGetStr(12347);  // "Hz", with its prefix
    const QString value = shell_.str.StrValueFormat(hz, unit, true);
    return value + QChar(' ') + unit;
  };
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10159}); });
  connect(btEdit_, &QPushButton::clicked, this, [this] { editor_.BtEditClick(); });
  // The dialog lives on the stack, so it and the reference to the record are needed only until the
  // modal call returns.
  editor_.showAdjacent = [this](EgAdjacentRecord& rec) {
    fmEditorStandardAdjacent dialog(shell_, rec, this);
    shell_.dlg.DlgShowModal(dialog);
  };
  // Save, Sort and View first ask the field that has the focus.
  editor_.validateFocused = [this] {
    // The grid is asked first, and its refusal ends the check. Of the text boxes only the one with
    // the focus is checked; when none has it, there is nothing pending and the answer is true.
    if (!frSem_->commitFocused()) return false;
    for (const Text& t : texts_)
      if (t.box->hasFocus()) {
        editor_.validateFailed = false;
        return editor_.FieldValidate(t.check);
      }
    return true;
  };
  // One number names the target: a StdField code for a text box, -1 for the name, -2 for the
  // description, or a code that StdSemFocusOf splits into segment and box. The tests are not
  // chained with else, so these ranges must not overlap.
  editor_.setFocusHandler([this](int field) {
    for (const Text& t : texts_)
      if (int(t.check) == field) t.box->setFocus();
    if (field == -1) TbName()->setFocus();
    if (field == -2) TbDescr()->setFocus();
    int segment = 0;
    SemField box = SemField::RangeStart;
    if (StdSemFocusOf(field, segment, box)) {
      const SemPlace p = SemPlaceOf(segment);
      // The segment may be on a tab that is not showing, so its tab is brought up before the box
      // is focused.
      frSem_->showSegments(p.tab, editor_.model.sem);
      frSem_->focusBox(p.column, box);
    }
  });
}

// Records the box with its model member and the code used to check it. Typing updates the member
// through FieldChange; the check waits until editing is finished. The unit stays null unless
// addAutoFrame adds one.
QLineEdit* FmEditorStandard::addText(const char* name, QString StdModel::*field, StdField check) {
  auto* box = control<QLineEdit>(name);
  texts_.push_back({box, nullptr, field, check});
  connect(box, &QLineEdit::textEdited, this, [this, field](const QString& t) {
    if (!filling_) editor_.FieldChange(field, t);
  });
  // The handler keeps the index, not a reference to the entry, because later push_back calls may
  // move the entries of texts_.
  const size_t i = texts_.size() - 1;
  connect(box, &QLineEdit::editingFinished, this, [this, i] {
    if (!filling_) validate(texts_[i]);
  });
  return box;
}

// The model is shown again after a refusal too, so the box then holds the text the editor has
// kept. The focus is asked for last, once fromEditor has set what is visible and enabled.
void FmEditorStandard::validate(const Text& t) {
  editor_.validateFailed = false;
  const bool ok = editor_.FieldValidate(t.check);
  fromEditor();
  if (!ok) {
    QLineEdit* box = t.box;
    GridKeepFocus(box);
  }
}

// The model member holds the text of the chosen entry, not its index. choices_ keeps the address
// of the list, so the list has to outlive the window and must not be a temporary.
QComboBox* FmEditorStandard::addChoice(const char* name, QString StdModel::*field,
                                       const EgList& list, bool marks) {
  auto* box = control<QComboBox>(name);
  for (const EgListEntry& e : list) box->addItem(e.Text);
  choices_.push_back({box, field, &list, marks});
  connect(box, &QComboBox::activated, this, [this, box, field, marks] {
    if (!filling_) editor_.ChoiceClick(field, box->currentText(), marks);
  });
  return box;
}

// Puts a text box, its "Auto" check box and an optional unit label into one titled frame. The box
// must be the one added last by addText, and a unitId of 0 means no unit.
QGroupBox* FmEditorStandard::addAutoFrame(const char* name, int32_t title, QLineEdit* box,
                                          uint8_t StdModel::*state, int32_t unitId) {
  auto* g = control<QGroupBox>(name);
  g->setTitle(shell_.lang.LangGetStr(title));
  auto* h = new QHBoxLayout(g);
  box->setParent(g);
  h->addWidget(box, 1);
  auto* check = new QCheckBox(shell_.lang.LangGetStr(12775), g);  // "Auto"
  // FrRBW1 has CbAutoRBW1 ..., FrDecodedPLP has CbAutoPLPID.
  const QString n = QString::fromLatin1(name);
  // mid(2) cuts off the leading "Fr": "FrFftWindowPos" becomes "FftWindowPos" and then
  // "CbAutoFftWindowPos".
  check->setObjectName(n == QLatin1String("FrDecodedPLP")
                           ? QStringLiteral("CbAutoPLPID")
                           : n.mid(2).prepend(QStringLiteral("CbAuto")));
  h->addWidget(check);
  // These widgets are enabled or disabled with the state. The check box is not among them, so it
  // can still be clicked while they are disabled.
  std::vector<QWidget*> governs{box};
  if (unitId != 0) {
    auto* unit = new QLabel(shell_.lang.LangGetStr(unitId), g);
    h->addWidget(unit);
    governs.push_back(unit);
    texts_.back().unit = unit;
  }
  autos_.push_back({check, state, governs});
  // A click passes on only 0 or 1. State 2 comes from the model alone, and isChecked is true for a
  // partly checked box, so that counts as 1.
  connect(check, &QCheckBox::clicked, this, [this, check, state] {
    if (!filling_) editor_.CbAutoClick(state, check->isChecked() ? 1 : 0);
  });
  return g;
}

// The search covers nested frames as well, so a control is found wherever its layout has put it.
// An unknown name gives null.
QWidget* FmEditorStandard::ctrl(const char* name) const {
  return findChild<QWidget*>(QString::fromLatin1(name));
}

// A row that was never added counts as not shown.
bool FmEditorStandard::rowShown(StdRow row) const {
  const auto it = rowFields_.find(row);
  return it != rowFields_.end() && rows_->isRowVisible(it->second);
}

void FmEditorStandard::fromEditor() {
  TableEditorDialog::fromEditor();
  filling_ = true;
  const StdModel& m = editor_.model;
  const StdTypeLayout& l = StdLayoutOf(editor_.code());
  // findText gives -1 for a type the box does not list, such as the one left out in buildTypeBox;
  // max turns this into 0, the first entry.
  cbStandardType_->setCurrentIndex(std::max(0, cbStandardType_->findText(m.type)));
  for (const Text& t : texts_)
    if (t.box->text() != m.*t.field) t.box->setText(m.*t.field);
  // A text missing from the list leaves the box at its present entry instead of clearing it.
  for (const Choice& c : choices_) {
    const int i = c.box->findText(m.*c.field);
    if (i >= 0) c.box->setCurrentIndex(i);
  }
  // One layout pass: the type's rows, the "Auto" boxes' fields, the channel bandwidth's state.
  frame1_->setVisible(!l.semPage);
  // The mask page and the settings frame exclude each other, so a type shows one or the other. The
  // grid is filled only when it is on display.
  frSem_->setVisible(l.semPage);
  btView_->setVisible(l.semPage);
  if (l.semPage) frSem_->showSegments(m.semTab, m.sem);
  if (!l.semPage) frame1_->setTitle(m.type);
  // The span frame sits outside the form rows, so the loop over rowFields_ does not reach it and
  // it has its own flag in the layout.
  frSpan_->setVisible(l.spanShown);
  for (const auto& [r, field] : rowFields_) rows_->setRowVisible(field, StdRowShown(l, r));
  for (const Auto& a : autos_) {
    const uint8_t state = m.*a.state;
    // State 0 is unchecked, 2 partly checked, and every other value checked. StdAutoEnables
    // decides separately whether the field and its unit can be used.
    a.box->setCheckState(state == 0   ? Qt::Unchecked
                         : state == 2 ? Qt::PartiallyChecked
                                      : Qt::Checked);
    for (QWidget* w : a.governs) w->setEnabled(StdAutoEnables(state));
  }
  QWidget* cbw = ctrl("TbCBW1");
  // Enabled turns the box on, while Fixed6MHz and Disabled turn it off; any other state leaves it
  // as it was. The box is in no "Auto" frame, so the loop above does not change it.
  if (l.cbw == StdCbwState::Enabled) cbw->setEnabled(true);
  if (l.cbw == StdCbwState::Fixed6MHz || l.cbw == StdCbwState::Disabled) cbw->setEnabled(false);
  filling_ = false;
  // The size is taken last, when the visible rows are settled, so that the window fits the type
  // now shown.
  adjustSize();
}

}  // namespace vdk
