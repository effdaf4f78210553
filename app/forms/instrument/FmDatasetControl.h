// The dataset manager: the datasets and folders of the instrument's current folder beside those
// of a PC folder, transfers both ways, the active dataset, deletes, renames, locks, new folders
// and both folder chains.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/combo.h"
#include "modules/instrument/transfer.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace vdk {

class Connection;
class ControlGeneral;
class DatasetControl;
class InstrumentLink;
class ModelTypes;

class FmDatasetControl : public StackedDialog {
  Q_OBJECT

 public:
  FmDatasetControl(Shell& shell, DatasetControl& datasets, Transfers& tr, FolderCombos& combos,
                   ModelTypes& model, InstrumentLink& link, Connection& con,
                   QWidget* parent = nullptr);

  // Opens a PC dataset in the preview (the dataset viewer); unset: not available yet.
  std::function<void(FileList& pcList)> viewDataset;

  QTreeWidget* LvInstr() const { return lvInstr_; }
  QTreeWidget* LvPc() const { return lvPc_; }
  QComboBox* CmbInstr() const { return cmbInstr_; }
  QComboBox* CmbPc() const { return cmbPc_; }
  QPushButton* button(const char* name) const;

  FileList pcList;
  FileList instrList;

  // Every activation refills both lists (the first one sorts them); a failed start closes.
  void Activate();
  void UpdateButtons();
  // The first activation has filled the lists and no instrument list is being read.
  bool isReady() const { return !firstActivation_ && !activating_ && !reading_; }
  bool readingInstrument() const { return reading_; }

 protected:
  // The table-file manager: the same panes for the current kind of table file.
  FmDatasetControl(Shell& shell, DatasetControl& datasets, Transfers& tr, FolderCombos& combos,
                   ModelTypes& model, InstrumentLink& link, Connection& con, ControlGeneral* tables,
                   QWidget* parent);
  void formLoad() override;
  void formUnload() override;
  void closeEvent(QCloseEvent* e) override;
  void done(int r) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The constructor's parts, in the order the widgets are made: a pane (its frame, folder list,
  // file list and tool row), the table-file manager's two buttons, the middle column, the
  // window's row; then the buttons' pictures and the connections.
  void buildPane(bool instrument);
  void buildTableButtons();
  QVBoxLayout* buildMiddle();
  void layOut(QVBoxLayout* middle);
  void setUpButtons();
  void onClicked(const char* name, std::function<void()> f);
  void connectTransfers();
  void connectListButtons();
  void connectLocks();
  void connectFolderButtons();
  void connectLists();
  void connectFolderCombos();
  void setControlsEnabled(bool enabled);
  void firstActivationSoon();
  void initFolders();
  // The instrument pane as the link is: up, or lost (empty, disabled, the frame says so).
  void showLinkState();
  void setWhatsThisTip();
  void refillPc();
  void refillInstr();
  void runTransfer(int16_t type, int32_t busyTextId);
  void deleteSelected(bool instrument, bool fromKey);
  void instrFolderUp();
  void pcFolderUp();
  void pcFolderOpen();
  void rename(bool instrument, QTreeWidgetItem* item);
  void doubleClicked(bool instrument);
  void sortBy(bool instrument, int section);
  int32_t mask() const;
  void editSelected();
  // The preview of the PC list's current dataset, the controls disabled meanwhile.
  void viewPcDataset();
  void openPcFile(const FileRow& row);

  DatasetControl& datasets_;
  Transfers& tr_;
  FolderCombos& combos_;
  ModelTypes& model_;
  InstrumentLink& link_;
  Connection& con_;
  ControlGeneral* tables_ = nullptr;
  FolderCombo pcCombo_;
  FolderCombo instrCombo_;
  QGroupBox* frInstr_ = nullptr;
  QGroupBox* frPc_ = nullptr;
  QComboBox* cmbInstr_ = nullptr;
  QComboBox* cmbPc_ = nullptr;
  QTreeWidget* lvInstr_ = nullptr;
  QTreeWidget* lvPc_ = nullptr;
  bool firstActivation_ = true;
  bool initOk_ = false;
  bool activating_ = false;
  bool filling_ = false;
  bool busy_ = false;     // a transfer dialog is open
  bool reading_ = false;  // the instrument list is being read
  bool linkShownUp_ = true;
  QString instrTitle_;
  std::optional<int> pendingDone_;
  // A transfer asked for while the list was read: its type and busy text, run once it has ended.
  std::optional<std::pair<int16_t, int32_t>> pendingTransfer_;
};

// The table-file manager of the current kind (ModFileInit has chosen it).
class FmControlGeneral : public FmDatasetControl {
  Q_OBJECT

 public:
  FmControlGeneral(Shell& shell, DatasetControl& datasets, Transfers& tr, FolderCombos& combos,
                   ModelTypes& model, InstrumentLink& link, Connection& con, ControlGeneral& tables,
                   QWidget* parent = nullptr)
      : FmDatasetControl(shell, datasets, tr, combos, model, link, con, &tables, parent) {}

  // Opens a screenshot of the PC list in the viewer; unset: not available yet.
  std::function<void(const QString& path)> showScreenShot;
  friend class FmDatasetControl;
};

}  // namespace vdk
