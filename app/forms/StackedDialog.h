// The base of the program's dialogs: each one takes its place on the dialog stack when it loads
// and leaves it when it unloads.
#pragma once

#include <QDialog>

#include "modules/dialog.h"

namespace vdk {

class Shell;

class StackedDialog : public QDialog, public DialogForm {
  Q_OBJECT

 public:
  explicit StackedDialog(Shell& shell, QWidget* parent = nullptr);
  ~StackedDialog() override;

  void showModal() override;
  void showModeless() override;
  bool requestUnload() override;
  bool isActiveWindow() const override;
  void setPointer(int pointer) override;
  void centerOnScreen() override;
  void trimSystemMenu(bool removeClose) override;

  bool isLoaded() const { return loaded_; }

 public Q_SLOTS:
  void done(int r) override;

 protected:
  // The form's Load and Unload: by default it joins and leaves the stack.
  virtual void formLoad();
  virtual void formUnload();
  void showEvent(QShowEvent* e) override;

  Shell& shell_;

 private:
  void ensureLoaded();
  bool loaded_ = false;
};

}  // namespace vdk
