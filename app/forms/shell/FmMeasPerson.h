// Options > Operator: chooses or types the name of the person responsible for the measurements.
#pragma once

#include "forms/shell/StackedDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vdk {

class FmMeasPerson : public StackedDialog {
  Q_OBJECT

 public:
  explicit FmMeasPerson(Shell& shell, QWidget* parent = nullptr);

  QComboBox* CbName() const { return cbName_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }

 protected:
  void formLoad() override;

 private:
  void limitLength();
  void accept() override;

  QComboBox* cbName_ = nullptr;
  QLabel* lbName_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

// `MpShowDialog`: the operator dialog as a user command.
void MpShowDialog(Shell& shell);

}  // namespace vdk
