// View > Marker: the markers of the active window, the sweep the searches run on, the searches,
// the search range and the marker modes. The form mirrors SelectMarker; the user's actions go to
// it through clicked, activated and textEdited, and every refill runs under signal blockers.
#pragma once

#include <array>

#include "forms/shell/StackedDialog.h"
#include "modules/present/selectMarker.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vdk {

class Workspace;

class MarkerDialogLibrary;

// The up-down control: two arrow buttons.
class UpDown : public QWidget {
  Q_OBJECT
 public:
  explicit UpDown(QWidget* parent);
  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }

 private:
  QToolButton* up_;
  QToolButton* down_;
};

class FmSelectMarker : public StackedDialog {
  Q_OBJECT

 public:
  FmSelectMarker(Workspace& shell, MarkerDialogLibrary& lib, QWidget* parent = nullptr);

  QGroupBox* FrSetTrace() const { return frSetTrace_; }
  QPushButton* TbCol2(int k) const { return tbCol2_[static_cast<size_t>(k)]; }
  QCheckBox* CbMarkers(int i) const { return cbMarkers_[static_cast<size_t>(i)]; }
  QCheckBox* CbDeltas(int i) const { return cbDeltas_[static_cast<size_t>(i)]; }
  QRadioButton* BtSetMrkr(int i) const { return btSetMrkr_[static_cast<size_t>(i)]; }
  QPushButton* BtPeak() const { return btPeak_; }
  QPushButton* BtNextPeak() const { return btNextPeak_; }
  QPushButton* BtMin() const { return btMin_; }
  QPushButton* BtAllPeak() const { return btAllPeak_; }
  QPushButton* BtAllMarkOff() const { return btAllMarkOff_; }
  QPushButton* BtAllDeltaOff() const { return btAllDeltaOff_; }
  QGroupBox* FrLimitSearch() const { return frLimitSearch_; }
  QCheckBox* CbLimitSearch() const { return cbLimitSearch_; }
  QLineEdit* TbStartSearch() const { return tbStartSearch_; }
  QLineEdit* TbStopSearch() const { return tbStopSearch_; }
  QComboBox* CbUnitStartSearch() const { return cbUnitStartSearch_; }
  QComboBox* CbUnitStopSearch() const { return cbUnitStopSearch_; }
  QGroupBox* FrNoiseMarker() const { return frNoiseMarker_; }
  QGroupBox* FrNdbDown() const { return frNdbDown_; }
  QCheckBox* CbNdbDown() const { return cbNdbDown_; }
  QLineEdit* TbNdbDown() const { return tbNdbDown_; }
  QGroupBox* FrMarkerMode() const { return frMarkerMode_; }
  QLineEdit* TbImpedance() const { return tbImpedance_; }
  QComboBox* CbUnitImpedance() const { return cbUnitImpedance_; }
  QGroupBox* FrDvbMarkerMode() const { return frDvbMarkerMode_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtDef() const { return btDef_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtHelp() const { return btHelp_; }
  SelectMarker& logic() { return sm_; }

 protected:
  void formLoad() override;
  void changeEvent(QEvent* e) override;

 private:
  void build();
  void setTexts();
  void setHelpAndHints();
  // After an action: the form shows the logic's view again.
  void mirror();
  template <class F>
  void act(F f) {
    f();
    mirror();
  }

  SelectMarker sm_;
  QGroupBox* frSetTrace_ = nullptr;
  QLabel* lbHdrTrace_ = nullptr;
  std::array<QPushButton*, 5> tbCol2_{};
  QGroupBox* frMarker_ = nullptr;
  QGroupBox* frDelta_ = nullptr;
  QGroupBox* frSetMrkr_ = nullptr;
  std::array<QCheckBox*, 7> cbMarkers_{};
  std::array<QCheckBox*, 7> cbDeltas_{};
  std::array<QRadioButton*, 7> btSetMrkr_{};
  QPushButton* btAllMarkOff_ = nullptr;
  QPushButton* btAllDeltaOff_ = nullptr;
  QPushButton* btPeak_ = nullptr;
  QPushButton* btNextPeak_ = nullptr;
  QPushButton* btMin_ = nullptr;
  QPushButton* btAllPeak_ = nullptr;
  QGroupBox* frLimitSearch_ = nullptr;
  QCheckBox* cbLimitSearch_ = nullptr;
  QLabel* lbStartSearch_ = nullptr;
  QLineEdit* tbStartSearch_ = nullptr;
  UpDown* udStartSearch_ = nullptr;
  QComboBox* cbUnitStartSearch_ = nullptr;
  QLabel* lbStopSearch_ = nullptr;
  QLineEdit* tbStopSearch_ = nullptr;
  UpDown* udStopSearch_ = nullptr;
  QComboBox* cbUnitStopSearch_ = nullptr;
  QGroupBox* frNoiseMarker_ = nullptr;
  QComboBox* cbNoiseMarker_ = nullptr;
  QGroupBox* frNdbDown_ = nullptr;
  QCheckBox* cbNdbDown_ = nullptr;
  QLineEdit* tbNdbDown_ = nullptr;
  UpDown* upNdbDown_ = nullptr;
  QLabel* lbNdbDownUnit_ = nullptr;
  QGroupBox* frMarkerMode_ = nullptr;
  QLabel* lbMarkerMode_ = nullptr;
  QComboBox* cbMarkerMode_ = nullptr;
  QLabel* lbImpedance_ = nullptr;
  QLineEdit* tbImpedance_ = nullptr;
  UpDown* udImpedance_ = nullptr;
  QComboBox* cbUnitImpedance_ = nullptr;
  QGroupBox* frDvbMarkerMode_ = nullptr;
  QComboBox* cbDvbMarkerMode_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btDef_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

// The marker dialog of the active window, modal.
void WinShowMarkerDialog(Workspace& shell, MarkerDialogLibrary& lib);

}  // namespace vdk
