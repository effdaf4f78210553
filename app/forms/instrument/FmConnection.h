// The entry dialog: creates a connection entry (nothing selected) or edits the selected one.
#pragma once

#include "forms/shell/StackedDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vdk {

class Connection;

// The widgets belong to Qt's parent chain, so the raw pointers below are set once in the
// constructor and need no delete.
class FmConnection : public StackedDialog {
  Q_OBJECT

 public:
  FmConnection(Shell& shell, Connection& con, QWidget* parent = nullptr);

  QLineEdit* TbConnectionName() const { return tbName_; }
  QLineEdit* TbIpAddress() const { return tbAddress_; }
  QLineEdit* TbIpPort() const { return tbPort_; }
  QPushButton* BtOk() const { return btOk_; }
  QPushButton* BtDefault() const { return btDefault_; }
  QPushButton* BtCancel() const { return btCancel_; }

 protected:
  // Reads the selected entry, so the selection must be made before the dialog loads.
  void formLoad() override;

 private:
  // Closes the dialog after the connection has accepted the three texts.
  void ok();

  // Borrowed, and used again when OK is pressed.
  Connection& con_;
  QGroupBox* frIpConfig_ = nullptr;
  QLabel* lbName_ = nullptr;
  QLabel* lbAddress_ = nullptr;
  QLabel* lbPort_ = nullptr;
  QLineEdit* tbName_ = nullptr;
  QLineEdit* tbAddress_ = nullptr;
  QLineEdit* tbPort_ = nullptr;
  QPushButton* btOk_ = nullptr;
  QPushButton* btDefault_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

}  // namespace vdk
