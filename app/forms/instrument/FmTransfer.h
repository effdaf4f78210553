// The transfer dialog: runs the manager's operation once it is shown, shows the item in hand and
// the progress, turns Cancel and the close box into a stop request, refills the list the
// operation changed and closes itself.
#pragma once

#include <functional>

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/transfer.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vdk {

class FmTransfer : public StackedDialog, public TransferProgress {
  Q_OBJECT

 public:
  // `refill` refills the manager's lists after the operation (the list of the transfer type).
  FmTransfer(Shell& shell, Transfers& tr, FileList& pcList, FileList& instrList,
             std::function<void()> refill, QWidget* parent = nullptr);
  ~FmTransfer() override;

  QLabel* LbItem() const { return lbItem_; }
  QProgressBar* ProgressBar() const { return progress_; }
  QPushButton* BtCancel() const { return btCancel_; }

  // TransferProgress
  void setItem(const QString& text) override;
  void setMax(float max) override;
  void setValue(float value) override;
  void pump() override;

  // The first label text and the caption's text of a transfer type.
  static int32_t CaptionId(int16_t type);

 protected:
  void formLoad() override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FmInit();
  void run();
  void requestStop();

  Transfers& tr_;
  FileList& pcList_;
  FileList& instrList_;
  std::function<void()> refill_;
  QLabel* lbItem_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  bool running_ = false;
  bool started_ = false;
  float max_ = 0;
};

}  // namespace vdk
