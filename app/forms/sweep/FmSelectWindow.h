// The window selection: picks one or more of the candidate windows that the window module listed
// (to print, to preview, the target of a copied sweep). The candidates, the preselection and the
// result are the window module's print list; the dialog keeps nothing.
#pragma once

#include "forms/shell/StackedDialog.h"

class QListWidget;
class QPushButton;

namespace vdk {

class Workspace;

class FmSelectWindow : public StackedDialog {
  Q_OBJECT

 public:
  explicit FmSelectWindow(Workspace& shell, QWidget* parent = nullptr);

  QListWidget* LxWin() const { return list_; }
  QPushButton* BtOk() const { return btOk_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtAll() const { return btAll_; }
  QPushButton* BtClear() const { return btClear_; }

 protected:
  void formLoad() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void fill();
  void updateButtons();
  void ok();

  QListWidget* list_ = nullptr;
  QPushButton* btOk_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  QPushButton* btAll_ = nullptr;
  QPushButton* btClear_ = nullptr;
  bool filling_ = false;
  Workspace& ws_;
};

// Shows the dialog over the window module's print list; its result (0 after OK).
int16_t ShowSelectWindow(Workspace& shell);

}  // namespace vdk
