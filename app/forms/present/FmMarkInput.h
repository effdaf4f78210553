// View > Marker Editor: the positions of the active window's markers typed as numbers, one row
// per marker that is on. The form mirrors MarkInput.
#pragma once

#include <array>

#include "forms/shell/StackedDialog.h"
#include "modules/present/markInput.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vdk {

class Workspace;

class MarkerDialogLibrary;

class FmMarkInput : public StackedDialog {
  Q_OBJECT

 public:
  FmMarkInput(Workspace& shell, MarkerDialogLibrary& lib, QWidget* parent = nullptr);

  QLineEdit* TbMark(int row) const { return tbMark_[static_cast<size_t>(row)]; }
  QLabel* LbMark(int row) const { return lbMark_[static_cast<size_t>(row)]; }
  QLabel* LbUnit(int row) const { return lbUnit_[static_cast<size_t>(row)]; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtDef() const { return btDef_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtHelp() const { return btHelp_; }

 protected:
  void formLoad() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void mirror();
  // Validates a row whose text changed; false keeps the focus in it.
  bool leaveRow(int row);

  MarkInput mi_;
  std::array<QLabel*, 6> lbMark_{};
  std::array<QLineEdit*, 6> tbMark_{};
  std::array<QLabel*, 6> lbUnit_{};
  std::array<bool, 6> edited_{};
  bool validating_ = false;
  QPushButton* btClose_ = nullptr;
  QPushButton* btDef_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

// The marker position dialog of the active window, modal.
void WinShowMarkerInput(Workspace& shell, MarkerDialogLibrary& lib);

}  // namespace vdk
