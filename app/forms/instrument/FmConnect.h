// The connection dialog: picks a stored connection and connects to it, disconnects, maintains
// the list (Add, Edit, Remove), and on its Dataset page opens dataset files from the PC.
#pragma once

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/combo.h"
#include "modules/instrument/transfer.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace vdk {

class Connection;
class DatasetControl;
class InstrumentLink;

class FmConnect : public StackedDialog {
  Q_OBJECT

 public:
  FmConnect(Shell& shell, Connection& con, DatasetControl& datasets, InstrumentLink& link,
            QWidget* parent = nullptr);

  QTabBar* TcConnect() const { return tcConnect_; }
  QTreeWidget* LvIpAddress() const { return lvIpAddress_; }
  QTreeWidget* LvPc() const { return lvPc_; }
  QPushButton* BtCon() const { return btCon_; }
  QPushButton* BtDisc() const { return btDisc_; }
  QPushButton* BtAdd() const { return btAdd_; }
  QPushButton* BtEdit() const { return btEdit_; }
  QPushButton* BtRemove() const { return btRemove_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtHelp() const { return btHelp_; }
  QPushButton* BtOpen() const { return btOpen_; }
  QComboBox* CmbPc() const { return cmbPc_; }
  QPushButton* BtPcDirUp() const { return btPcDirUp_; }
  QPushButton* BtPcDirOpen() const { return btPcDirOpen_; }
  QPushButton* BtPcSel() const { return btPcSel_; }

  void UpdateDialog();
  void CancelDialog();
  // The entry dialog, shown modally (replaceable for tests).
  std::function<void()> showEntryDialog;
  // Fills the Dataset page's PC list from the current PC folder (the file managers' list fill).
  std::function<void(FileList& list)> fillPcList;
  FileList pcList;
  // The folder combo's operations on the current PC folder; unset: the Dataset page has no
  // folder combo.
  FolderCombos* combos = nullptr;

 protected:
  void formLoad() override;
  void formUnload() override;

 private:
  void InitDialog();
  QString selectedEntry() const;
  void connectSelected();
  void editSelected();
  // The Dataset page's folder moves: one level up, into the current folder row, a combo item.
  void pcFolderUp();
  void pcFolderOpen();
  // A double-click on the PC list: a folder opens, a dataset opens in a window.
  void pcDoubleClicked();

  Connection& con_;
  DatasetControl& datasets_;
  InstrumentLink& link_;
  QTabBar* tcConnect_ = nullptr;
  QGroupBox* frIpConfig_ = nullptr;
  QGroupBox* frPc_ = nullptr;
  QTreeWidget* lvIpAddress_ = nullptr;
  QTreeWidget* lvPc_ = nullptr;
  QPushButton* btCon_ = nullptr;
  QPushButton* btDisc_ = nullptr;
  QPushButton* btAdd_ = nullptr;
  QPushButton* btEdit_ = nullptr;
  QPushButton* btRemove_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  QPushButton* btOpen_ = nullptr;
  QComboBox* cmbPc_ = nullptr;
  QPushButton* btPcDirUp_ = nullptr;
  QPushButton* btPcDirOpen_ = nullptr;
  QPushButton* btPcSel_ = nullptr;
  FolderCombo pcCombo_;
  bool updating_ = false;
};

}  // namespace vdk
