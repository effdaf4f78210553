/*
 * Shows dialogs and tracks the open ones in stack_, which a form enters through DlgFormLoad and
 * leaves through DlgFormUnload. DlgClose leaves its code in result_, where the DlgShowModal call
 * that is waiting for the form picks it up.
 */
#include "modules/shell/dialog.h"

#include <algorithm>
#include <exception>

#include "modules/shell/ports.h"
#include "modules/shell/shell.h"

namespace vdk {

int16_t DialogStack::DlgShowModal(DialogForm& form) {
  StatusBar& sb = shell_.sb;
  const bool busy = sb.SbGetBusy();
  const QString panel = sb.panelText(kPanelText);
  sb.SbClearBusy();

  // Kept for nesting: when an inner dialog closes with 5, its caller gets 5 and the outer dialog's
  // result_ is back at its earlier value.
  const int16_t savedResult = result_;
  result_ = kDlgDefaultResult;

  MainWindowPort* main = shell_.mainWindow;
  if (stack_.empty()) {
    CallIf(shell_.nb.TipUnload);
    if (main && main->windowState() == kStateMinimized) main->setVisible(false);
  }

  // A modeless show returns at once, so a remote recall gets the default result 1 unless the form
  // closes while being shown.
  try {
    if (shell_.GnlDdeRecall)
      form.showModeless();
    else
      form.showModal();
  } catch (const std::exception&) {
    shell_.msg.MsgShow(10372);
    result_ = savedResult;
    return kDlgShowFailed;
  }

  if (stack_.empty() && main && !main->isVisible()) main->setVisible(true);

  const int16_t result = result_;
  result_ = savedResult;
  if (busy) {
    sb.SbShowBusyText(panel);
  } else {
    sb.SbShowHelpText(panel);
  }
  return result;
}

void DialogStack::DlgClose(DialogForm& form, int16_t result) {
  result_ = result;
  form.requestUnload();
}

void DialogStack::DlgFormLoad(DialogForm& form, bool removeClose) {
  stack_.push_back(&form);
  form.centerOnScreen();
  form.trimSystemMenu(removeClose);
  CallIf(shell_.nb.MsUpdateState);
  CallIf(shell_.nb.MnuUpdateState);
}

void DialogStack::DlgFormUnload(DialogForm& form) {
  shell_.sb.SbClearHelpText();
  const auto it = std::find(stack_.rbegin(), stack_.rend(), &form);
  // base() of a reverse iterator points one element further on, hence next(): with A, B, C and B
  // found, next(it).base() is B. A form not in the stack is ignored.
  if (it != stack_.rend()) stack_.erase(std::next(it).base());
  CallIf(shell_.nb.MsUpdateState);
  CallIf(shell_.nb.MnuUpdateState);
}

bool DialogStack::DlgIsActiveWindow() const {
  return std::any_of(stack_.rbegin(), stack_.rend(),
                     [](const DialogForm* f) { return f->isActiveWindow(); });
}

bool DialogStack::escapeTarget(bool close) {
  for (DialogForm* f : stack_) {
    if (f->isActiveWindow()) {
      // Returning straight away matters: the unload may erase from stack_ and invalidate the
      // loop's iterator.
      if (close) DlgClose(*f, 1);
      return true;
    }
  }
  return false;
}

bool DialogStack::contains(const DialogForm* form) const {
  return std::find(stack_.begin(), stack_.end(), form) != stack_.end();
}

}  // namespace vdk
