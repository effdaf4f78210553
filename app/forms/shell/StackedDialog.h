// The base of the program's dialogs: each one takes its place on the dialog stack when it loads
// and leaves it when it unloads.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <map>

#include "modules/shell/dialog.h"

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
  // Closes the dialog as its Cancel does (the program's termination closes every open one).
  virtual void cancel() { reject(); }

  // A new control of the dialog named as the form names it.
  template <class W>
  W* control(const char* name) {
    auto* w = new W(this);
    w->setObjectName(QString::fromLatin1(name));
    return w;
  }

  // The status-bar hint of a control, shown while the mouse is over it; over the form itself
  // the hint is cleared (call trackFormHints once).
  void setHint(QWidget* control, int32_t textId);
  void setHint(QWidget* control, std::function<void()> show);
  void trackFormHints();

 public Q_SLOTS:
  void done(int r) override;

 protected:
  // The form's Load and Unload: by default it joins and leaves the stack.
  virtual void formLoad();
  virtual void formUnload();
  // Where the dialog goes as it shows: fitted on the screen, centred on its owner.
  virtual void placeOnShow();
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

  Shell& shell_;

 private:
  void ensureLoaded();
  bool loaded_ = false;
  bool formHints_ = false;
  std::map<const QObject*, std::function<void()>> hints_;
};

}  // namespace vdk
