// The connecting window: runs the connect sequence when it shows, reports its progress and its
// outcome, and closes itself when the outcome has been shown (Cancel closes the link).
#pragma once

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/connect.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vdk {

class FmConnecting : public StackedDialog, public ConnectingView {
  Q_OBJECT

 public:
  FmConnecting(Shell& shell, Connection& con, QWidget* parent = nullptr);

  QLineEdit* TbStatus() const { return tbStatus_; }
  QLabel* LbDebug() const { return lbDebug_; }
  QPushButton* BtCancel() const { return btCancel_; }
  bool busy() const { return busy_; }

  // ConnectingView
  void setStatus(const QString& text) override;
  void setDebug(const QString& text) override;
  void pump() override;
  bool cancelled() const override { return cancel_; }

 public Q_SLOTS:
  // Refused while the sequence runs.
  void reject() override;

 protected:
  void formLoad() override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void run();

  Connection& con_;
  QLineEdit* tbStatus_ = nullptr;
  QLabel* lbDebug_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  bool busy_ = false;
  bool cancel_ = false;
  bool started_ = false;
};

}  // namespace vdk
