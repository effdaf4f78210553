// Options > Sweep Settings (and a double click on a sweep window's graph): how the sweeps of the
// active window are presented. The form mirrors SweepSettings; user actions reach it through
// clicked, activated and editingFinished.
#pragma once

#include <array>
#include <map>

#include "forms/shell/StackedDialog.h"
#include "modules/present/sweepSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vdk {

class Workspace;

class Lang;

class FmSweepSettings : public StackedDialog {
  Q_OBJECT

 public:
  // `limitLineFolder`: the folder last chosen for limit-line files, kept by the caller.
  FmSweepSettings(Workspace& shell, SweepSettingsLibrary& lib, QString* limitLineFolder = nullptr,
                  QWidget* parent = nullptr);

  QGroupBox* FrTraceParams() const { return frTraceParams_; }
  QGroupBox* FrSetTrace() const { return frSetTrace_; }
  QComboBox* CbUnit() const { return list(TraceRow::Unit); }
  QComboBox* CbRange() const { return list(TraceRow::Range); }
  QComboBox* CbMeasFormat() const { return list(TraceRow::Format); }
  QComboBox* CbTraceMath() const { return list(TraceRow::TraceMath); }
  QCheckBox* CbMemTrace() const { return cbMemTrace_; }
  QCheckBox* CbLimitLine(int i) const { return cbLimitLine_[static_cast<size_t>(i)]; }
  QPushButton* BtSelectLine(int i) const { return btSelectLine_[static_cast<size_t>(i)]; }
  QRadioButton* BtLimitLineType(int i, int type) const {
    return btLimitType_[static_cast<size_t>(i)][static_cast<size_t>(type)];
  }
  QCheckBox* CbCol1(int k) const { return cbCol1_[static_cast<size_t>(k)]; }
  QPushButton* TbCol2(int k) const { return tbCol2_[static_cast<size_t>(k)]; }
  QGroupBox* FrDvbEchoPatternSettings() const { return frEcho_; }
  QLineEdit* TxDvbCenter() const { return txCenter_; }
  QLineEdit* TxDvbSpan() const { return txSpan_; }
  QComboBox* CbSpanUnit() const { return cbSpanUnit_; }
  QGroupBox* FrChannelAnalysis() const { return frChannel_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtDefault() const { return btDefault_; }
  QPushButton* BtHelp() const { return btHelp_; }
  // The row's widgets (label or check box or frame, and its list), for the tests.
  QWidget* RowWidget(TraceRow row) const;
  SweepSettings& logic() { return ss_; }

 protected:
  void formLoad() override;

 private:
  QComboBox* list(TraceRow row) const;
  void addListRow(TraceRow row, const char* label, const char* name,
                  void (SweepSettings::*handler)(const QString&));
  // The constructor's parts, in this order: the widgets and layouts of the trace list, the trace
  // parameters, the echo pattern and channel analysis panes and the buttons; the dialog's layout;
  // the controls' connections.
  void buildTraceList();
  void buildTraceParams();
  void buildEcho();
  void buildChannelAnalysis();
  void buildButtons();
  void layOut();
  void connectTraceControls();
  void connectPanesAndButtons();
  void mirror();
  template <class F>
  void act(F f) {
    f();
    mirror();
  }

  SweepSettings ss_;
  QGroupBox* frTraceParams_ = nullptr;
  QGroupBox* frSetTrace_ = nullptr;
  std::map<TraceRow, std::pair<QWidget*, QComboBox*>> rows_;
  QCheckBox* cbMemTrace_ = nullptr;
  QCheckBox* cbPhaseUnwrap_ = nullptr;
  std::array<QGroupBox*, 2> frLimitLine_{};
  std::array<QCheckBox*, 2> cbLimitLine_{};
  std::array<QPushButton*, 2> btSelectLine_{};
  std::array<std::array<QRadioButton*, 2>, 2> btLimitType_{};
  QLabel* lbHdrTrace_ = nullptr;
  QLabel* lbHdrVisible_ = nullptr;
  std::array<QCheckBox*, 5> cbCol1_{};
  std::array<QPushButton*, 5> tbCol2_{};
  QGroupBox* frEcho_ = nullptr;
  QComboBox* cbEchoDisplay_ = nullptr;
  QLabel* lbCenter_ = nullptr;
  QLineEdit* txCenter_ = nullptr;
  QLabel* lbSpan_ = nullptr;
  QLineEdit* txSpan_ = nullptr;
  QLabel* lbSpanUnit_ = nullptr;
  QComboBox* cbSpanUnit_ = nullptr;
  QLabel* lbEchoDisplay_ = nullptr;
  QGroupBox* frChannel_ = nullptr;
  QLabel* lbCaAmp_ = nullptr;
  QComboBox* cbCaAmp_ = nullptr;
  QLabel* lbCaPhase_ = nullptr;
  QComboBox* cbCaPhase_ = nullptr;
  QLabel* lbCaGd_ = nullptr;
  QComboBox* cbCaGd_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btDefault_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

// The open-file dialog of limit-line files: the chosen path, "" on cancel.
QString AskLimitLineFile(const Lang& lang, const QString& name, const QString& folder);

// `ShowSweepSettings`: the dialog on the active window, modal.
void ShowSweepSettings(Workspace& shell, SweepSettingsLibrary& lib,
                       QString* limitLineFolder = nullptr);

}  // namespace vdk
