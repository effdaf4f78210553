// "Multiple Transfers": the settings of a repeated acquisition (count or continuous, interval,
// window policy, saving each update). Start closes it and runs the acquisition.
#pragma once

#include <QString>
#include <functional>

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/multipleSweep.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vdk {

class Workspace;

class Files;

class FmMultipleSweep : public StackedDialog {
  Q_OBJECT

 public:
  FmMultipleSweep(Workspace& shell, RepeatedAcquisition& ms, Files& files,
                  QWidget* parent = nullptr);

  // The folder chooser behind Browse: the chosen folder, "" when cancelled (the system's folder
  // browser unless replaced).
  std::function<QString(QWidget* owner, const QString& title, const QString& start)> browseFolder;

  QRadioButton* OpAcqMode(int i) const { return opAcqMode_[i]; }
  QRadioButton* OpDispMode(int i) const { return opDispMode_[i]; }
  QLineEdit* TbTimes() const { return tbTimes_; }
  QLineEdit* TbInterval() const { return tbInterval_; }
  QCheckBox* BtAutoSave() const { return btAutoSave_; }
  QLineEdit* TbDir() const { return tbDir_; }
  QLineEdit* TbName() const { return tbName_; }
  QComboBox* CbType() const { return cbType_; }
  QPushButton* BtBrowse() const { return btBrowse_; }
  QLabel* ImResult(int i) const { return imResult_[i]; }
  QPushButton* BtOk() const { return btOk_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The constructor's parts, in the order the controls are made: the three frames, the buttons'
  // column and the window's row; then the connections and the status-bar hints.
  void buildUpdateFrame();
  void buildResultFrame();
  void buildAutoSaveFrame();
  void buildButtons();
  void connectControls();
  void connectButtons();
  void setHints();
  void UpdateControls();
  void Browse();
  // The check of a number field the user left: its message, and the focus back to it.
  void LeaveCheck(QLineEdit* field);
  void store();
  bool validate();

  RepeatedAcquisition& ms_;
  Files& files_;
  MsSettings saved_;
  MsAutoSave savedSave_;
  bool loading_ = false;
  QRadioButton* opAcqMode_[2] = {};
  QRadioButton* opDispMode_[3] = {};
  QLabel* imResult_[3] = {};
  QLabel* lbTim_ = nullptr;
  QLabel* lbInt_ = nullptr;
  QLabel* lbIntUnits_ = nullptr;
  QLabel* lbDir_ = nullptr;
  QLabel* lbName_ = nullptr;
  QLabel* lbType_ = nullptr;
  QPushButton* btBrowse_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  QGroupBox* frUpdate_ = nullptr;
  QGroupBox* frResult_ = nullptr;
  QGroupBox* frAutoSave_ = nullptr;
  QLineEdit* tbTimes_ = nullptr;
  QLineEdit* tbInterval_ = nullptr;
  QCheckBox* btAutoSave_ = nullptr;
  QLineEdit* tbDir_ = nullptr;
  QLineEdit* tbName_ = nullptr;
  QComboBox* cbType_ = nullptr;
  QPushButton* btOk_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  Workspace& ws_;
};

}  // namespace vdk
