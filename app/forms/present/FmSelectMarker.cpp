/*
 * Presents the marker settings as frames of boxes, lists and buttons, and leaves every decision
 * about them to sm_. build creates the widgets once and connects each to a call on sm_; formLoad
 * adds texts, help and hints, then loads sm_. Data comes back one way: mirror copies sm_.view()
 * into the widgets, after loading and on each activation of the window. The handlers use signals
 * that only user actions raise, such as clicked, activated and textEdited, so mirror can set
 * widgets without starting those handlers again.
 */
#include "forms/present/FmSelectMarker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/shell/Workspace.h"
#include "modules/present/markerSearch.h"
#include "modules/shell/help.h"

namespace vdk {
namespace {

// Brings a list in line with items and selects current. The list is rebuilt only if its entries
// differ, so an unchanged one keeps its items. With items "Hz" and "kHz" and current "kHz" the
// index becomes 1; a text that is not in the list gives -1, which leaves the box with no
// selection. Of two equal entries the first is taken.
void SetItems(QComboBox* box, const QStringList& items, const QString& current) {
  QStringList now;
  for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
  if (now != items) {
    box->clear();
    box->addItems(items);
  }
  const int at = box->findText(current);
  box->setCurrentIndex(at);
}

// Equal text is left alone because setText would move the caret to the end and drop the selection
// while the user is typing.
void SetText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

}  // namespace

// Stacks the two arrow buttons without margin or gap so that they read as one control. It holds no
// value and connects nothing: the owner connects up() and down() and decides what a step means.
// Both buttons are children of this widget and are deleted with it.
UpDown::UpDown(QWidget* parent) : QWidget(parent) {
  up_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(this);
  down_->setArrowType(Qt::DownArrow);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(up_);
  l->addWidget(down_);
}

// Only builds the widgets. Their texts and states come in formLoad, so the dialog has nothing
// useful to show before that has run.
FmSelectMarker::FmSelectMarker(Workspace& shell, MarkerDialogLibrary& lib, QWidget* parent)
    : StackedDialog(shell, parent),
      sm_(shell.swp, shell.present, shell.lang, shell.str, shell.regional, lib) {
  setObjectName("FmSelectMarker");
  build();
}

// Creates all widgets, connects them and lays them out; it must run once, before anything else
// touches the member pointers. The widget arrays are filled from index 1, so that the index equals
// the trace or marker number passed to sm_, and the loops in setTexts and mirror start at 1 too.
void FmSelectMarker::build() {
  // Trace boxes.
  frSetTrace_ = control<QGroupBox>("FrSetTrace");
  auto* traceLayout = new QVBoxLayout(frSetTrace_);
  lbHdrTrace_ = control<QLabel>("LbHdrTrace");
  traceLayout->addWidget(lbHdrTrace_);
  for (int k = 1; k <= 4; ++k) {
    QPushButton* b = control<QPushButton>("TbCol2");
    b->setProperty("index", k);
    b->setCheckable(true);
    b->setFlat(true);
    tbCol2_[static_cast<size_t>(k)] = b;
    traceLayout->addWidget(b);
    // A checkable button toggles itself on a click, so its look may differ from the real selection
    // until mirror sets it from v.highlighted. k is captured by value because the handler outlives
    // the loop.
    connect(b, &QPushButton::clicked, this, [this, k] { act([&] { sm_.SelectTrace(k); }); });
  }
  traceLayout->addStretch();

  // Marker, delta and set-marker frames.
  frMarker_ = control<QGroupBox>("FrMarker");
  frDelta_ = control<QGroupBox>("FrDelta");
  frSetMrkr_ = control<QGroupBox>("FrSetMrkr");
  auto* markerLayout = new QVBoxLayout(frMarker_);
  auto* deltaLayout = new QVBoxLayout(frDelta_);
  auto* setLayout = new QGridLayout(frSetMrkr_);
  for (int i = 1; i <= 6; ++i) {
    const size_t k = static_cast<size_t>(i);
    cbMarkers_[k] = control<QCheckBox>("CbMarkers");
    cbDeltas_[k] = control<QCheckBox>("CbDeltas");
    btSetMrkr_[k] = control<QRadioButton>("BtSetMrkr");
    // The casts give the three pointers one common type, without which the braced list would not
    // compile as a loop range.
    for (QWidget* w : {static_cast<QWidget*>(cbMarkers_[k]), static_cast<QWidget*>(cbDeltas_[k]),
                       static_cast<QWidget*>(btSetMrkr_[k])})
      w->setProperty("index", i);
    markerLayout->addWidget(cbMarkers_[k]);
    deltaLayout->addWidget(cbDeltas_[k]);
    // Option i sits in row i - 1, so options 1 to 3 share their rows with the three search buttons
    // in column 1.
    setLayout->addWidget(btSetMrkr_[k], i - 1, 0);
    // The box has already switched when clicked arrives, and on is its new state. clicked is used
    // rather than toggled because toggled would also fire when mirror calls setChecked.
    connect(cbMarkers_[k], &QCheckBox::clicked, this,
            [this, i](bool on) { act([&] { sm_.MarkerBox(i, on); }); });
    connect(cbDeltas_[k], &QCheckBox::clicked, this,
            [this, i](bool on) { act([&] { sm_.DeltaBox(i, on); }); });
    connect(btSetMrkr_[k], &QRadioButton::clicked, this,
            [this, i] { act([&] { sm_.SelectOption(i); }); });
  }
  // The first delta box exists so that loops over 1 to 6 need no special case, but it is not
  // shown. mirror sets its check and enabled state and leaves its visibility alone, so it stays
  // hidden.
  cbDeltas_[1]->hide();
  btPeak_ = control<QPushButton>("BtPeak");
  btNextPeak_ = control<QPushButton>("BtNextPeak");
  btMin_ = control<QPushButton>("BtMin");
  setLayout->addWidget(btPeak_, 0, 1);
  setLayout->addWidget(btNextPeak_, 1, 1);
  setLayout->addWidget(btMin_, 2, 1);
  btAllMarkOff_ = control<QPushButton>("BtAllMarkOff");
  btAllDeltaOff_ = control<QPushButton>("BtAllDeltaOff");
  btAllPeak_ = control<QPushButton>("BtAllPeak");
  connect(btPeak_, &QPushButton::clicked, this, [this] { act([&] { sm_.Search(kSearchPeak); }); });
  connect(btNextPeak_, &QPushButton::clicked, this,
          [this] { act([&] { sm_.Search(kSearchNextPeak); }); });
  connect(btMin_, &QPushButton::clicked, this,
          [this] { act([&] { sm_.Search(kSearchMinimum); }); });
  connect(btAllPeak_, &QPushButton::clicked, this, [this] { act([&] { sm_.AllToPeak(); }); });
  connect(btAllMarkOff_, &QPushButton::clicked, this,
          [this] { act([&] { sm_.AllMarkersOff(); }); });
  connect(btAllDeltaOff_, &QPushButton::clicked, this,
          [this] { act([&] { sm_.AllDeltasOff(); }); });

  // Search range.
  frLimitSearch_ = control<QGroupBox>("FrLimitSearch");
  auto* limitLayout = new QGridLayout(frLimitSearch_);
  cbLimitSearch_ = control<QCheckBox>("CbLimitSearch");
  limitLayout->addWidget(cbLimitSearch_, 0, 0, 1, 4);
  connect(cbLimitSearch_, &QCheckBox::clicked, this,
          [this](bool on) { act([&] { sm_.LimitSearch(on); }); });
  // Builds one row of the search range, for the start or the stop, and stores the new widgets in
  // the members passed by reference. start is copied into each handler and picks the matching sm_
  // method there, so both rows share the same wiring.
  const auto rangeRow = [this, limitLayout](int row, bool start, QLabel*& label, QLineEdit*& box,
                                            UpDown*& ud, QComboBox*& unit) {
    label = control<QLabel>(start ? "LbStartSearch" : "LbStopSearch");
    box = control<QLineEdit>(start ? "TbStartSearch" : "TbStopSearch");
    ud = new UpDown(this);
    ud->setObjectName(start ? "UdStartSearch" : "UdStopSearch");
    unit = control<QComboBox>(start ? "CbUnitStartSearch" : "CbUnitStopSearch");
    limitLayout->addWidget(label, row, 0);
    limitLayout->addWidget(box, row, 1);
    limitLayout->addWidget(ud, row, 2);
    limitLayout->addWidget(unit, row, 3);
    // Typing only hands the raw text to sm_. The value is taken later, by TakeStart or TakeStop,
    // so a half-typed number such as "1." is not judged on every key.
    connect(box, &QLineEdit::textEdited, this, [this, start](const QString& text) {
      if (start)
        sm_.StartEdited(text);
      else
        sm_.StopEdited(text);
    });
    // The handlers below keep this copy of the pointer, as the reference parameter itself ends
    // with the call.
    QComboBox* u = unit;
    // editingFinished comes on Return and also when the box loses the focus, so the widget being
    // entered has to be looked at here. The call passes the unit alone; the number is the text sm_
    // received through textEdited.
    connect(box, &QLineEdit::editingFinished, this, [this, start, u] {
      if (QApplication::focusWidget() == btCancel_) return;  // Cancel undoes everything anyway
      act([&] { start ? sm_.TakeStart(u->currentText()) : sm_.TakeStop(u->currentText()); });
    });
    // A new unit takes the range value again together with the chosen unit, even if the number was
    // not touched.
    connect(unit, &QComboBox::activated, this, [this, start, u] {
      act([&] { start ? sm_.TakeStart(u->currentText()) : sm_.TakeStop(u->currentText()); });
    });
    // The arrows send a direction, 1 or -1, and sm_ works out the size of the step.
    connect(ud->up(), &QToolButton::clicked, this,
            [this, start] { act([&] { start ? sm_.StepStart(1) : sm_.StepStop(1); }); });
    connect(ud->down(), &QToolButton::clicked, this,
            [this, start] { act([&] { start ? sm_.StepStart(-1) : sm_.StepStop(-1); }); });
  };
  rangeRow(1, true, lbStartSearch_, tbStartSearch_, udStartSearch_, cbUnitStartSearch_);
  rangeRow(2, false, lbStopSearch_, tbStopSearch_, udStopSearch_, cbUnitStopSearch_);

  // Marker modes.
  frNoiseMarker_ = control<QGroupBox>("FrNoiseMarker");
  cbNoiseMarker_ = control<QComboBox>("CbNoiseMarker");
  (new QVBoxLayout(frNoiseMarker_))->addWidget(cbNoiseMarker_);
  // The choice is passed as the shown text and not as an index, so the entries must be distinct
  // and match what sm_ put in noiseItems. The other mode and unit lists work the same way.
  connect(cbNoiseMarker_, &QComboBox::activated, this,
          [this] { act([&] { sm_.NoiseMarker(cbNoiseMarker_->currentText()); }); });

  frNdbDown_ = control<QGroupBox>("FrNdbDown");
  cbNdbDown_ = control<QCheckBox>("CbNdbDown");
  tbNdbDown_ = control<QLineEdit>("TbNdbDown");
  upNdbDown_ = new UpDown(this);
  upNdbDown_->setObjectName("UpNdbDown");
  lbNdbDownUnit_ = control<QLabel>("LbNdbDownUnit");
  lbNdbDownUnit_->setText(QStringLiteral("dB"));
  auto* ndbLayout = new QGridLayout(frNdbDown_);
  ndbLayout->addWidget(cbNdbDown_, 0, 0, 1, 3);
  ndbLayout->addWidget(tbNdbDown_, 1, 0);
  ndbLayout->addWidget(upNdbDown_, 1, 1);
  ndbLayout->addWidget(lbNdbDownUnit_, 1, 2);
  connect(cbNdbDown_, &QCheckBox::clicked, this, [this](bool on) { act([&] { sm_.NdbBox(on); }); });
  // Unlike the range and impedance boxes, this one runs its action on every keystroke and has no
  // step at the end of editing. SetText matters here: it leaves the box untouched while view and
  // box agree.
  connect(tbNdbDown_, &QLineEdit::textEdited, this,
          [this](const QString& text) { act([&] { sm_.NdbText(text); }); });
  connect(upNdbDown_->up(), &QToolButton::clicked, this, [this] { act([&] { sm_.NdbStep(1); }); });
  connect(upNdbDown_->down(), &QToolButton::clicked, this,
          [this] { act([&] { sm_.NdbStep(-1); }); });

  frMarkerMode_ = control<QGroupBox>("FrMarkerMode");
  lbMarkerMode_ = control<QLabel>("LbMarkerMode");
  cbMarkerMode_ = control<QComboBox>("CbMarkerMode");
  lbImpedance_ = control<QLabel>("LbImpedance");
  tbImpedance_ = control<QLineEdit>("TbImpedance");
  udImpedance_ = new UpDown(this);
  udImpedance_->setObjectName("UdImpedance");
  cbUnitImpedance_ = control<QComboBox>("CbUnitImpedance");
  auto* modeLayout = new QGridLayout(frMarkerMode_);
  modeLayout->addWidget(lbMarkerMode_, 0, 0);
  modeLayout->addWidget(cbMarkerMode_, 0, 1, 1, 3);
  modeLayout->addWidget(lbImpedance_, 1, 0);
  modeLayout->addWidget(tbImpedance_, 1, 1);
  modeLayout->addWidget(udImpedance_, 1, 2);
  modeLayout->addWidget(cbUnitImpedance_, 1, 3);
  connect(cbMarkerMode_, &QComboBox::activated, this,
          [this] { act([&] { sm_.MarkerMode(cbMarkerMode_->currentText()); }); });
  connect(tbImpedance_, &QLineEdit::textEdited, this,
          [this](const QString& text) { sm_.ImpedanceText(text); });
  // Works like the range boxes: text goes to sm_ while typing and is validated on Return or when
  // the focus leaves. Going to Cancel skips the check, since the entry is about to be dropped.
  connect(tbImpedance_, &QLineEdit::editingFinished, this, [this] {
    if (QApplication::focusWidget() == btCancel_) return;
    act([&] { sm_.ImpedanceValidate(); });
  });
  connect(udImpedance_->up(), &QToolButton::clicked, this,
          [this] { act([&] { sm_.ImpedanceStep(1); }); });
  connect(udImpedance_->down(), &QToolButton::clicked, this,
          [this] { act([&] { sm_.ImpedanceStep(-1); }); });
  connect(cbUnitImpedance_, &QComboBox::activated, this,
          [this] { act([&] { sm_.ImpedanceUnit(cbUnitImpedance_->currentText()); }); });

  frDvbMarkerMode_ = control<QGroupBox>("FrDvbMarkerMode");
  cbDvbMarkerMode_ = control<QComboBox>("CbDvbMarkerMode");
  (new QVBoxLayout(frDvbMarkerMode_))->addWidget(cbDvbMarkerMode_);
  connect(cbDvbMarkerMode_, &QComboBox::activated, this,
          [this] { act([&] { sm_.DvbMarkerMode(cbDvbMarkerMode_->currentText()); }); });

  // Buttons.
  btClose_ = control<QPushButton>("BtClose");
  btDef_ = control<QPushButton>("BtDef");
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  btClose_->setDefault(true);
  // sm_.Close returns nothing that is looked at here, so this button closes the dialog in every
  // case. The second argument of DlgClose is 0 here and 1 for Cancel.
  connect(btClose_, &QPushButton::clicked, this, [this] {
    sm_.Close();
    shell_.dlg.DlgClose(*this, 0);
  });
  // Restore leaves the dialog open, so the user can go on from the restored settings.
  connect(btDef_, &QPushButton::clicked, this, [this] { act([&] { sm_.Restore(); }); });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    sm_.Cancel();
    shell_.dlg.DlgClose(*this, 1);
  });
  // sm_ is told first, so that its Help step is done before the help page opens.
  connect(btHelp_, &QPushButton::clicked, this, [this] {
    act([&] { sm_.Help(); });
    CallIf(shell_.nb.HlpShowContext, int32_t{10143});
  });

  // The frames in their places: the trace frame first (gone when hidden), the marker modes
  // below the marker and delta frames, the buttons on the right.
  auto* grid = new QGridLayout(this);
  // The trace frame spans all three rows of column 0 and the buttons do the same in column 4. An
  // empty grid column takes no width of its own, so hiding the trace frame moves the rest to the
  // left.
  grid->addWidget(frSetTrace_, 0, 0, 3, 1);
  grid->addWidget(frMarker_, 0, 1);
  grid->addWidget(frDelta_, 0, 2);
  grid->addWidget(frSetMrkr_, 0, 3);
  grid->addWidget(btAllMarkOff_, 1, 1);
  grid->addWidget(btAllDeltaOff_, 1, 2);
  grid->addWidget(btAllPeak_, 1, 3);
  auto* modes = new QVBoxLayout;
  modes->addWidget(frNoiseMarker_);
  modes->addWidget(frNdbDown_);
  modes->addWidget(frDvbMarkerMode_);
  modes->addStretch();
  grid->addLayout(modes, 2, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(frLimitSearch_);
  right->addWidget(frMarkerMode_);
  right->addStretch();
  // Spans columns 2 and 3, under the delta and set-marker frames, while the modes keep to column
  // 1.
  grid->addLayout(right, 2, 2, 1, 2);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btClose_);
  buttons->addWidget(btDef_);
  buttons->addStretch();
  buttons->addWidget(btCancel_);
  buttons->addWidget(btHelp_);
  grid->addLayout(buttons, 0, 4, 3, 1);
}

// Sets the texts in the current language. Numbered widgets take theirs from consecutive ids, so a
// change to one id range shifts a whole group.
void FmSelectMarker::setTexts() {
  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(12486));
  frMarker_->setTitle(lang.LangGetStr(12498));
  frDelta_->setTitle(lang.LangGetStr(12502));
  frSetMrkr_->setTitle(lang.LangGetStr(12506));
  frSetTrace_->setTitle(lang.LangGetStr(12564));
  lbHdrTrace_->setText(lang.LangGetStr(12569));
  for (int i = 1; i <= 6; ++i) {
    const size_t k = static_cast<size_t>(i);
    // The ids run from 12524 to 12529 for the markers, 12537 to 12542 for the deltas and 12549 to
    // 12554 for the options.
    cbMarkers_[k]->setText(lang.LangGetStr(12523 + i));
    cbDeltas_[k]->setText(i == 1 ? lang.LangGetStr(12537) : lang.LangGetStr(12536 + i));
    btSetMrkr_[k]->setText(lang.LangGetStr(12548 + i));
  }
  // Gives 12565 to 12568, the ids between the frame title 12564 and the header 12569.
  for (int k = 1; k <= 4; ++k) tbCol2_[static_cast<size_t>(k)]->setText(lang.LangGetStr(12564 + k));
  btAllMarkOff_->setText(lang.LangGetStr(12492));
  btAllDeltaOff_->setText(lang.LangGetStr(12494));
  btPeak_->setText(lang.LangGetStr(12508));
  btNextPeak_->setText(lang.LangGetStr(12510));
  btMin_->setText(lang.LangGetStr(12512));
  btAllPeak_->setText(lang.LangGetStr(12514));
  cbLimitSearch_->setText(lang.LangGetStr(12518));
  lbStartSearch_->setText(lang.LangGetStr(12520));
  lbStopSearch_->setText(lang.LangGetStr(12522));
  frNoiseMarker_->setTitle(lang.LangGetStr(12570));
  cbNdbDown_->setText(lang.LangGetStr(12571));
  frMarkerMode_->setTitle(lang.LangGetStr(12563));
  lbMarkerMode_->setText(lang.LangGetStr(12561));
  lbImpedance_->setText(lang.LangGetStr(12562));
  frDvbMarkerMode_->setTitle(lang.LangGetStr(11640));
  btClose_->setText(lang.LangGetStr(12487));
  btDef_->setText(lang.LangGetStr(12490));
  btCancel_->setText(lang.LangGetStr(12488));
  btHelp_->setText(lang.LangGetStr(12489));
}

// Ties widgets to help topics and to hint texts, which are two separate sets of ids. The widgets
// of one range row share a topic, 10223 for the start and 10224 for the stop, so help is the same
// wherever in the row it is asked for.
void FmSelectMarker::setHelpAndHints() {
  HlpSetId(this, 10142);
  const std::pair<QWidget*, int32_t> ids[] = {{btClose_, 10205},
                                              {btCancel_, 10206},
                                              {btHelp_, 10207},
                                              {btDef_, 10208},
                                              {btAllMarkOff_, 10209},
                                              {btAllDeltaOff_, 10210},
                                              {frMarker_, 10212},
                                              {frDelta_, 10214},
                                              {frSetMrkr_, 10216},
                                              {btPeak_, 10217},
                                              {btNextPeak_, 10218},
                                              {btMin_, 10219},
                                              {btAllPeak_, 10220},
                                              {frLimitSearch_, 10221},
                                              {cbLimitSearch_, 10222},
                                              {lbStartSearch_, 10223},
                                              {tbStartSearch_, 10223},
                                              {udStartSearch_, 10223},
                                              {cbUnitStartSearch_, 10223},
                                              {lbStopSearch_, 10224},
                                              {tbStopSearch_, 10224},
                                              {udStopSearch_, 10224},
                                              {cbUnitStopSearch_, 10224},
                                              {cbMarkerMode_, 10225},
                                              {tbImpedance_, 10226},
                                              {udImpedance_, 10226},
                                              {frMarkerMode_, 10227},
                                              {frSetTrace_, 10228}};
  for (const auto& [w, id] : ids) HlpSetId(w, id);
  // Traces 1 to 4 get topics 10229 to 10232, following 10228 of their frame.
  for (int k = 1; k <= 4; ++k) HlpSetId(tbCol2_[static_cast<size_t>(k)], 10228 + k);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);

  const std::pair<QWidget*, int32_t> hints[] = {
      {frMarker_, 12499},      {frDelta_, 12503},       {btAllMarkOff_, 12493},
      {btAllDeltaOff_, 12495}, {frSetMrkr_, 12507},     {btPeak_, 12509},
      {btNextPeak_, 12511},    {btMin_, 12513},         {btAllPeak_, 12515},
      {frLimitSearch_, 12517}, {cbLimitSearch_, 12519}, {lbStartSearch_, 12521},
      {tbStartSearch_, 12521}, {udStartSearch_, 12521}, {lbStopSearch_, 12523},
      {tbStopSearch_, 12523},  {udStopSearch_, 12523},  {btDef_, 12491}};
  for (const auto& [w, id] : hints) setHint(w, id);
  // These three hints come from calls on the shell instead of a text id, so each is produced when
  // the hint is asked for.
  setHint(btClose_, [this] { shell_.sb.SbHelpOk(); });
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();
}

// The order matters at the end: mirror reads the view that Load prepares, and its adjustSize needs
// the texts already in place to measure the widgets.
void FmSelectMarker::formLoad() {
  setTexts();
  setHelpAndHints();
  shell_.dlg.DlgFormLoad(*this, false);
  sm_.Load();
  mirror();
}

// Qt sends ActivationChange both when the window gains and when it loses activation, so
// isActiveWindow picks out the gain. isLoaded holds the refresh back until the form has been
// loaded.
void FmSelectMarker::changeEvent(QEvent* e) {
  StackedDialog::changeEvent(e);
  // Every activation brings the dialog in line with the records.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && isLoaded()) {
    sm_.Refresh();
    mirror();
  }
}

// Copies the whole view into the widgets and never reads a widget's state back into sm_. It can be
// called at any time after loading, and calling it again with an unchanged view alters nothing the
// user sees.
void FmSelectMarker::mirror() {
  const SelectMarker::View& v = sm_.view();
  frSetTrace_->setVisible(v.traceFrame);
  for (int k = 1; k <= 4; ++k) {
    QPushButton* b = tbCol2_[static_cast<size_t>(k)];
    b->setVisible(v.traceShown[static_cast<size_t>(k)]);
    b->setEnabled(v.traceEnabled[static_cast<size_t>(k)]);
    // At most one trace button ends up checked. If highlighted is 2, button 2 is checked and 1, 3
    // and 4 are released, whatever the click did to them; a value outside 1 to 4 releases all
    // four.
    b->setChecked(v.highlighted == k);
  }
  for (int i = 1; i <= 6; ++i) {
    const size_t k = static_cast<size_t>(i);
    cbMarkers_[k]->setChecked(v.marker[k]);
    cbDeltas_[k]->setChecked(v.delta[k]);
    cbDeltas_[k]->setEnabled(v.deltaEnabled[k]);
    btSetMrkr_[k]->setEnabled(v.option[k]);
  }
  // Radio buttons under one parent exclude each other, so checking the selected one releases the
  // rest. With no selection, 0, the buttons are left as they are, and index 0 of the array is not
  // used.
  if (v.selected > 0) btSetMrkr_[static_cast<size_t>(v.selected)]->setChecked(true);
  for (QPushButton* b : {btPeak_, btNextPeak_, btMin_, btAllPeak_}) b->setEnabled(v.searches);
  btMin_->setVisible(v.minShown);
  btAllDeltaOff_->setVisible(v.allDeltaOffShown);
  frLimitSearch_->setVisible(v.limitFrameShown);
  cbLimitSearch_->setEnabled(v.limitEnabled);
  cbLimitSearch_->setChecked(v.limitChecked);
  // Labels, boxes, arrows and units of both rows are switched together, so the range is either
  // editable as a whole or not at all.
  for (QWidget* w :
       {static_cast<QWidget*>(lbStartSearch_), static_cast<QWidget*>(tbStartSearch_),
        static_cast<QWidget*>(udStartSearch_), static_cast<QWidget*>(cbUnitStartSearch_),
        static_cast<QWidget*>(lbStopSearch_), static_cast<QWidget*>(tbStopSearch_),
        static_cast<QWidget*>(udStopSearch_), static_cast<QWidget*>(cbUnitStopSearch_)})
    w->setEnabled(v.rangeEnabled);
  SetText(tbStartSearch_, v.startText);
  SetText(tbStopSearch_, v.stopText);
  // Both lists offer the same units, but each keeps its own choice, so the start may be in kHz
  // while the stop is in MHz.
  SetItems(cbUnitStartSearch_, v.unitItems, v.startUnit);
  SetItems(cbUnitStopSearch_, v.unitItems, v.stopUnit);
  frNoiseMarker_->setVisible(v.noiseFrame);
  SetItems(cbNoiseMarker_, v.noiseItems, v.noiseText);
  frNdbDown_->setVisible(v.ndbFrame);
  cbNdbDown_->setChecked(v.ndbChecked);
  SetText(tbNdbDown_, v.ndbText);
  frMarkerMode_->setVisible(v.markerModeFrame);
  SetItems(cbMarkerMode_, v.markerModeItems, v.markerModeText);
  SetText(tbImpedance_, v.impedanceText);
  SetItems(cbUnitImpedance_, v.impedanceUnits, v.impedanceUnit);
  frDvbMarkerMode_->setVisible(v.dvbFrame);
  SetItems(cbDvbMarkerMode_, v.dvbItems, v.dvbText);
  // Has to come last: only after the frames are shown or hidden does the layout know the size that
  // fits what is left.
  adjustSize();
}

// The dialog lives on the stack and is destroyed when this function returns, so DlgShow must not
// return before the dialog is done with.
void WinShowMarkerDialog(Workspace& shell, MarkerDialogLibrary& lib) {
  FmSelectMarker dialog(shell, lib);
  shell.dlg.DlgShow(dialog);
}

}  // namespace vdk
