#include "forms/present/FmSweepSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "forms/shell/Workspace.h"
#include "modules/shell/help.h"
#include "modules/shell/regional.h"

namespace vdk {
namespace {

void SetList(QComboBox* box, const SweepSettings::List& l) {
  QStringList now;
  for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
  if (now != l.items) {
    box->clear();
    box->addItems(l.items);
  }
  box->setCurrentIndex(box->findText(l.text));
}

void SetText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

// The frame's grid: a row per pair, the label left of its field.
void LabelledRows(QGroupBox* frame, std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
  auto* grid = new QGridLayout(frame);
  int row = 0;
  for (const auto& [label, field] : rows) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    ++row;
  }
}

// The list rows: label name, label text (0 for the design caption), list name, handler.
struct ListRow {
  TraceRow row;
  const char* label;
  int32_t textId;
  const char* caption;
  const char* list;
  void (SweepSettings::*handler)(const QString&);
  SweepSettings::List SweepSettings::View::*view;
};
const ListRow kListRows[] = {
    {TraceRow::Unit, "LbUnit", 12453, "", "CbUnit", &SweepSettings::Unit,
     &SweepSettings::View::unit},
    {TraceRow::Range, "LbRange", 12446, "", "CbRange", &SweepSettings::Range,
     &SweepSettings::View::range},
    {TraceRow::PhaseRange, "LbPhaseRange", 12447, "", "CbPhaseRange", &SweepSettings::PhaseRange,
     &SweepSettings::View::phaseRange},
    {TraceRow::VswrRange, "LbVswrRange", 12448, "", "CbVswrRange", &SweepSettings::VswrRange,
     &SweepSettings::View::vswrRange},
    {TraceRow::RhoRange, "LbReflCoefRhoRange", 12449, "", "CbReflCoefRhoRange",
     &SweepSettings::RhoRange, &SweepSettings::View::rhoRange},
    {TraceRow::MilliRhoRange, "LbReflCoefMilliRhoRange", 12450, "", "CbReflCoefMilliRhoRange",
     &SweepSettings::MilliRhoRange, &SweepSettings::View::milliRhoRange},
    {TraceRow::CableLossRange, "LbCableLossRange", 12451, "", "CbCableLossRange",
     &SweepSettings::CableLossRange, &SweepSettings::View::cableLossRange},
    {TraceRow::GroupDelayRange, "LbGroupDelayRange", 12452, "", "CbGroupDelayRange",
     &SweepSettings::GroupDelayRange, &SweepSettings::View::groupDelayRange},
    {TraceRow::Display, "LbDisplay", 0, "Display", "CbDisplay", &SweepSettings::AclrDisplay,
     &SweepSettings::View::display},
    {TraceRow::Format, "LbMeasFormat", 12471, "", "CbMeasFormat", &SweepSettings::Format,
     &SweepSettings::View::format},
    {TraceRow::TraceMath, "LbTraceMath", 12470, "", "CbTraceMath", &SweepSettings::TraceMath,
     &SweepSettings::View::traceMath},
    {TraceRow::WcdmaDisplay, "LbWCDMAResultSummaryDisplay", 11468, "",
     "CbWCDMAResultSummaryDisplay", &SweepSettings::WcdmaDisplay,
     &SweepSettings::View::wcdmaDisplay},
    {TraceRow::WcdmaPower, "LbWCDMAPowerSettings", 0, "Power", "CbWCDMAPowerSettings",
     &SweepSettings::WcdmaPower, &SweepSettings::View::wcdmaPower},
};

}  // namespace

QString AskLimitLineFile(const Lang& lang, const QString& name, const QString& folder) {
  QFileDialog dialog(QApplication::activeWindow(), lang.LangGetStr(10170));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ReadOnly, true);
  // "*.*LIM" in any case: the instrument writes upper case, other tools lower.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setNameFilter(lang.LangGetStr(12821) + " (*.*LIM)");
  dialog.setDefaultSuffix("kxl");
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!name.isEmpty()) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

FmSweepSettings::FmSweepSettings(Workspace& shell, SweepSettingsLibrary& lib,
                                 QString* limitLineFolder, QWidget* parent)
    : StackedDialog(shell, parent),
      ss_(shell.swp, shell.nb.commands, shell.lang, shell.regional.decimalSep(), lib,
          [&shell](int32_t textId) { shell.msg.MsgShow(textId); }) {
  setObjectName("FmSweepSettings");
  ss_.messageArg = [&shell](int32_t textId, const QString& a) { shell.msg.MsgShow1Arg(textId, a); };
  ss_.askLimitLineFile = [&shell](const QString& name, const QString& folder) {
    return AskLimitLineFile(shell.lang, name, folder);
  };
  ss_.limitLineFolder = limitLineFolder;
  buildTraceList();
  buildTraceParams();
  buildEcho();
  buildChannelAnalysis();
  buildButtons();
  layOut();
  connectTraceControls();
  connectPanesAndButtons();
}

void FmSweepSettings::buildTraceList() {
  frSetTrace_ = control<QGroupBox>("FrSetTrace");
  auto* traceGrid = new QGridLayout(frSetTrace_);
  lbHdrVisible_ = control<QLabel>("LbHdrVisible");
  lbHdrTrace_ = control<QLabel>("LbHdrTrace");
  traceGrid->addWidget(lbHdrVisible_, 0, 0);
  traceGrid->addWidget(lbHdrTrace_, 0, 1);
  for (int k = 1; k <= 4; ++k) {
    const size_t i = static_cast<size_t>(k);
    cbCol1_[i] = control<QCheckBox>("CbCol1");
    tbCol2_[i] = control<QPushButton>("TbCol2");
    tbCol2_[i]->setCheckable(true);
    tbCol2_[i]->setFlat(true);
    traceGrid->addWidget(cbCol1_[i], k, 0);
    traceGrid->addWidget(tbCol2_[i], k, 1);
  }
  traceGrid->setRowStretch(5, 1);
}

void FmSweepSettings::buildTraceParams() {
  // One grid row per row, in the stacking order.
  frTraceParams_ = control<QGroupBox>("FrTraceParams");
  auto* params = new QGridLayout(frTraceParams_);
  for (const ListRow& r : kListRows) {
    auto* label = control<QLabel>(r.label);
    label->setText(r.textId ? shell_.lang.LangGetStr(r.textId) : QString::fromLatin1(r.caption));
    auto* box = control<QComboBox>(r.list);
    rows_[r.row] = {label, box};
  }
  cbMemTrace_ = control<QCheckBox>("CbMemTrace");
  rows_[TraceRow::MemTrace] = {cbMemTrace_, nullptr};
  cbPhaseUnwrap_ = control<QCheckBox>("CbPhaseUnwrap");
  rows_[TraceRow::PhaseUnwrap] = {cbPhaseUnwrap_, nullptr};
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    frLimitLine_[k] = control<QGroupBox>(i == 0 ? "FrLimitLine0" : "FrLimitLine1");
    cbLimitLine_[k] = control<QCheckBox>(i == 0 ? "CbLimitLine0" : "CbLimitLine1");
    btSelectLine_[k] = control<QPushButton>(i == 0 ? "BtSelectLine0" : "BtSelectLine1");
    auto* g = new QGridLayout(frLimitLine_[k]);
    g->addWidget(cbLimitLine_[k], 0, 0);
    g->addWidget(btSelectLine_[k], 0, 1);
    for (int t = 0; t < 2; ++t) {
      auto* b = control<QRadioButton>(i == 0 ? "BtLimitLine0Type" : "BtLimitLine1Type");
      b->setProperty("index", t);
      btLimitType_[k][static_cast<size_t>(t)] = b;
      g->addWidget(b, 1, t);
    }
    rows_[i == 0 ? TraceRow::LimitLine1 : TraceRow::LimitLine2] = {frLimitLine_[k], nullptr};
  }
  int gridRow = 0;
  for (auto& [row, widgets] : rows_) {
    if (widgets.second) {
      params->addWidget(widgets.first, gridRow, 0);
      params->addWidget(widgets.second, gridRow, 1);
    } else {
      params->addWidget(widgets.first, gridRow, 0, 1, 2);
    }
    ++gridRow;
  }
  params->setRowStretch(gridRow, 1);
}

void FmSweepSettings::buildEcho() {
  frEcho_ = control<QGroupBox>("FrDvbEchoPatternSettings");
  lbEchoDisplay_ = control<QLabel>("LbEchoPatternDisplay");
  cbEchoDisplay_ = control<QComboBox>("CbEchoPatternDisplay");
  lbCenter_ = control<QLabel>("LbDvbCenter");
  txCenter_ = control<QLineEdit>("TxDvbCenter");
  lbSpan_ = control<QLabel>("LbDvbSpan");
  txSpan_ = control<QLineEdit>("TxDvbSpan");
  lbSpanUnit_ = control<QLabel>("LbSpanUnit");
  cbSpanUnit_ = control<QComboBox>("CbSpanUnit");
  LabelledRows(frEcho_, {{lbEchoDisplay_, cbEchoDisplay_},
                         {lbSpan_, txSpan_},
                         {lbCenter_, txCenter_},
                         {lbSpanUnit_, cbSpanUnit_}});
}

void FmSweepSettings::buildChannelAnalysis() {
  frChannel_ = control<QGroupBox>("FrChannelAnalysis");
  lbCaAmp_ = control<QLabel>("LbCAAmpRange");
  cbCaAmp_ = control<QComboBox>("CbCAAmpRange");
  lbCaPhase_ = control<QLabel>("LbCAPhaseRange");
  cbCaPhase_ = control<QComboBox>("CbCAPhaseRange");
  lbCaGd_ = control<QLabel>("LbCAGDRange");
  cbCaGd_ = control<QComboBox>("CbCAGDRange");
  LabelledRows(frChannel_, {{lbCaAmp_, cbCaAmp_}, {lbCaPhase_, cbCaPhase_}, {lbCaGd_, cbCaGd_}});
}

void FmSweepSettings::buildButtons() {
  btClose_ = control<QPushButton>("BtClose");
  btCancel_ = control<QPushButton>("BtCancel");
  btDefault_ = control<QPushButton>("BtDefault");
  btHelp_ = control<QPushButton>("BtHelp");
  btClose_->setDefault(true);
}

void FmSweepSettings::layOut() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(frSetTrace_, 0, 0, 3, 1);
  grid->addWidget(frTraceParams_, 0, 1);
  grid->addWidget(frEcho_, 1, 1);
  grid->addWidget(frChannel_, 2, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btClose_, btCancel_, btDefault_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2, 3, 1);
}

void FmSweepSettings::connectTraceControls() {
  for (int k = 1; k <= 4; ++k) {
    const size_t i = static_cast<size_t>(k);
    connect(cbCol1_[i], &QCheckBox::clicked, this,
            [this, k](bool on) { act([&] { ss_.Visible(k, on); }); });
    connect(tbCol2_[i], &QPushButton::clicked, this, [this, k] { act([&] { ss_.SelectRow(k); }); });
  }
  for (const ListRow& r : kListRows) {
    QComboBox* box = rows_.at(r.row).second;
    const auto handler = r.handler;
    connect(box, &QComboBox::activated, this,
            [this, box, handler] { act([&] { (ss_.*handler)(box->currentText()); }); });
  }
  connect(cbMemTrace_, &QCheckBox::clicked, this,
          [this](bool on) { act([&] { ss_.MemTrace(on); }); });
  connect(cbPhaseUnwrap_, &QCheckBox::clicked, this,
          [this](bool on) { act([&] { ss_.PhaseUnwrap(on); }); });
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    for (int t = 0; t < 2; ++t)
      connect(btLimitType_[k][static_cast<size_t>(t)], &QRadioButton::clicked, this,
              [this, i, t] { act([&] { ss_.LimitType(i, t); }); });
    connect(cbLimitLine_[k], &QCheckBox::clicked, this,
            [this, i](bool on) { act([&] { ss_.LimitShow(i, on); }); });
    connect(btSelectLine_[k], &QPushButton::clicked, this,
            [this, i] { act([&] { ss_.LoadLimitLine(i); }); });
  }
}

void FmSweepSettings::connectPanesAndButtons() {
  connect(cbEchoDisplay_, &QComboBox::activated, this,
          [this] { act([&] { ss_.EchoDisplay(cbEchoDisplay_->currentText()); }); });
  connect(cbSpanUnit_, &QComboBox::activated, this,
          [this] { act([&] { ss_.SpanUnit(cbSpanUnit_->currentText()); }); });
  for (QLineEdit* box : {txCenter_, txSpan_}) {
    connect(box, &QLineEdit::editingFinished, this, [this, box] {
      if (QApplication::focusWidget() == btCancel_) return;
      const bool ok = box == txCenter_ ? ss_.Centre(box->text()) : ss_.Span(box->text());
      if (!ok) {
        box->setFocus();  // no number: the focus stays, no message
        return;
      }
      mirror();
    });
  }
  connect(cbCaAmp_, &QComboBox::activated, this,
          [this] { act([&] { ss_.CaAmpRange(cbCaAmp_->currentText()); }); });
  connect(cbCaPhase_, &QComboBox::activated, this,
          [this] { act([&] { ss_.CaPhaseRange(cbCaPhase_->currentText()); }); });
  connect(cbCaGd_, &QComboBox::activated, this,
          [this] { act([&] { ss_.CaGdRange(cbCaGd_->currentText()); }); });
  connect(btClose_, &QPushButton::clicked, this, [this] {
    ss_.Close();
    shell_.dlg.DlgClose(*this, 0);
  });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    ss_.Cancel();
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btDefault_, &QPushButton::clicked, this, [this] { act([&] { ss_.Default(); }); });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10141}); });
}

QComboBox* FmSweepSettings::list(TraceRow row) const {
  const auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : it->second.second;
}

QWidget* FmSweepSettings::RowWidget(TraceRow row) const {
  const auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : it->second.first;
}

void FmSweepSettings::formLoad() {
  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(12438));
  frTraceParams_->setTitle(lang.LangGetStr(12478));
  cbMemTrace_->setText(lang.LangGetStr(12454));
  cbPhaseUnwrap_->setText(lang.LangGetStr(12472));
  for (size_t i = 0; i < 2; ++i) {
    frLimitLine_[i]->setTitle(lang.LangGetStr(i == 0 ? 12483 : 12484));
    cbLimitLine_[i]->setText(lang.LangGetStr(12456));
    btSelectLine_[i]->setText(lang.LangGetStr(12444));
    btLimitType_[i][0]->setText(lang.LangGetStr(12481));
    btLimitType_[i][1]->setText(lang.LangGetStr(12482));
  }
  frSetTrace_->setTitle(lang.LangGetStr(12473));
  lbHdrTrace_->setText(lang.LangGetStr(12480));
  lbHdrVisible_->setText(lang.LangGetStr(12479));
  for (int k = 1; k <= 4; ++k) tbCol2_[static_cast<size_t>(k)]->setText(lang.LangGetStr(12473 + k));
  frEcho_->setTitle(QStringLiteral("Dvb Echo Pattern Settings"));
  lbEchoDisplay_->setText(lang.LangGetStr(11636));
  lbCenter_->setText(lang.LangGetStr(11635));
  lbSpan_->setText(lang.LangGetStr(11634));
  lbSpanUnit_->setText(lang.LangGetStr(11616));
  frChannel_->setTitle(QStringLiteral("Dvb Phase/GroupDelay Settings"));
  lbCaAmp_->setText(QStringLiteral("Amplitude range"));
  lbCaPhase_->setText(QStringLiteral("Phase range"));
  lbCaGd_->setText(QStringLiteral("GD range"));
  btClose_->setText(lang.LangGetStr(12439));
  btCancel_->setText(lang.LangGetStr(12440));
  btDefault_->setText(lang.LangGetStr(12442));
  btHelp_->setText(lang.LangGetStr(12441));

  HlpSetId(this, 10140);
  const std::pair<QWidget*, int32_t> ids[] = {{btClose_, 10174},
                                              {btCancel_, 10175},
                                              {btHelp_, 10176},
                                              {btDefault_, 10177},
                                              {btSelectLine_[0], 10178},
                                              {btSelectLine_[1], 10178},
                                              {CbRange(), 10179},
                                              {list(TraceRow::PhaseRange), 10180},
                                              {list(TraceRow::VswrRange), 10181},
                                              {list(TraceRow::RhoRange), 10182},
                                              {list(TraceRow::MilliRhoRange), 10183},
                                              {CbUnit(), 10186},
                                              {cbMemTrace_, 10187},
                                              {cbLimitLine_[0], 10188},
                                              {cbLimitLine_[1], 10188},
                                              {CbTraceMath(), 10196},
                                              {CbMeasFormat(), 10197},
                                              {cbPhaseUnwrap_, 10198},
                                              {frSetTrace_, 10199},
                                              {frTraceParams_, 10204}};
  for (const auto& [w, id] : ids) HlpSetId(w, id);
  for (int k = 1; k <= 4; ++k) {
    HlpSetId(cbCol1_[static_cast<size_t>(k)], 10199 + k);
    HlpSetId(tbCol2_[static_cast<size_t>(k)], 10199 + k);
  }
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  const std::pair<QWidget*, int32_t> hints[] = {
      {btDefault_, 12443},      {btSelectLine_[0], 12445}, {btSelectLine_[1], 12445},
      {cbLimitLine_[0], 12457}, {cbLimitLine_[1], 12457},  {cbMemTrace_, 12455}};
  for (const auto& [w, id] : hints) setHint(w, id);
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btClose_, [this] { shell_.sb.SbHelpOk(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();

  shell_.dlg.DlgFormLoad(*this, false);
  ss_.Begin();
  mirror();
}

void FmSweepSettings::mirror() {
  const SweepSettings::View& v = ss_.view();
  frTraceParams_->setVisible(v.traceParams);
  for (auto& [row, widgets] : rows_) {
    const bool shown = std::find(v.rows.begin(), v.rows.end(), row) != v.rows.end();
    widgets.first->setVisible(shown);
    if (widgets.second) widgets.second->setVisible(shown);
  }
  for (const ListRow& r : kListRows) {
    const SweepSettings::List& l = v.*(r.view);
    QComboBox* box = rows_[r.row].second;
    SetList(box, l);
    box->setEnabled(l.enabled);
    rows_[r.row].first->setEnabled(l.enabled);
  }
  CbTraceMath()->setEnabled(v.traceMathEnabled);
  rows_[TraceRow::TraceMath].first->setEnabled(v.traceMathEnabled);
  cbMemTrace_->setEnabled(v.memEnabled);
  cbMemTrace_->setChecked(v.memChecked);
  cbPhaseUnwrap_->setChecked(v.phaseUnwrap);
  for (size_t i = 0; i < 2; ++i) {
    const SweepSettings::Limit& l = v.limits[i];
    cbLimitLine_[i]->setChecked(l.checked);
    cbLimitLine_[i]->setEnabled(l.enabled);
    for (size_t t = 0; t < 2; ++t) btLimitType_[i][t]->setEnabled(l.optionsEnabled);
    if (l.checked) btLimitType_[i][static_cast<size_t>(l.type)]->setChecked(true);
  }
  frSetTrace_->setVisible(v.traceList);
  for (size_t k = 1; k <= 4; ++k) {
    cbCol1_[k]->setVisible(v.rowShown[k]);
    tbCol2_[k]->setVisible(v.rowShown[k]);
    cbCol1_[k]->setChecked(v.visible[k]);
    tbCol2_[k]->setChecked(v.activeRow == static_cast<int>(k));
  }
  frEcho_->setVisible(v.echoFrame);
  for (QWidget* w : {static_cast<QWidget*>(lbCenter_), static_cast<QWidget*>(txCenter_),
                     static_cast<QWidget*>(lbSpan_), static_cast<QWidget*>(txSpan_),
                     static_cast<QWidget*>(lbSpanUnit_), static_cast<QWidget*>(cbSpanUnit_)})
    w->setVisible(v.echoDiagram);
  SetList(cbEchoDisplay_, v.echoDisplay);
  SetList(cbSpanUnit_, v.spanUnit);
  SetText(txCenter_, v.centreText);
  SetText(txSpan_, v.spanText);
  frChannel_->setVisible(v.caFrame);
  SetList(cbCaAmp_, v.caAmp);
  SetList(cbCaPhase_, v.caPhase);
  SetList(cbCaGd_, v.caGd);
  lbCaPhase_->setVisible(!v.caGroupDelay);
  cbCaPhase_->setVisible(!v.caGroupDelay);
  lbCaGd_->setVisible(v.caGroupDelay);
  cbCaGd_->setVisible(v.caGroupDelay);
  cbCaPhase_->setEnabled(v.caPhase.enabled);
  cbCaGd_->setEnabled(v.caGd.enabled);
  adjustSize();
}

void ShowSweepSettings(Workspace& shell, SweepSettingsLibrary& lib, QString* limitLineFolder) {
  FmSweepSettings dialog(shell, lib, limitLineFolder);
  shell.dlg.DlgShowModal(dialog);
  shell.sb.SbClearBusy();
}

}  // namespace vdk
