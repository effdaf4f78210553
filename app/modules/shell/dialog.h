// The stack of open dialogs: every dialog is shown, closed and tracked here, so the program knows
// whether one is open, passes each dialog's result back to the code that showed it, and keeps the
// status bar and the pointer right around a modal dialog.
#pragma once

#include <cstdint>
#include <vector>

namespace vdk {

class Shell;

// A dialog as the stack sees it. The dialog calls DlgFormLoad when it loads and DlgFormUnload
// when it unloads.
class DialogForm {
 public:
  virtual ~DialogForm() = default;
  // Shows the form modally; returns once it has been unloaded.
  virtual void showModal() = 0;
  // Shows the form and returns at once.
  virtual void showModeless() = 0;
  // Asks the form to unload; false when it refuses.
  virtual bool requestUnload() = 0;
  virtual bool isActiveWindow() const = 0;
  virtual void setPointer(int pointer) = 0;
  virtual void centerOnScreen() = 0;
  virtual void trimSystemMenu(bool removeClose) = 0;
};

// Results of a dialog: its own codes; 1 when it ends without DlgClose; 3 when it could not be
// shown.
inline constexpr int16_t kDlgDefaultResult = 1;
inline constexpr int16_t kDlgShowFailed = 3;

class DialogStack {
 public:
  explicit DialogStack(Shell& shell) : shell_(shell) {}

  int16_t DlgShow(DialogForm& form) { return DlgShowModal(form); }
  int16_t DlgShowModal(DialogForm& form);
  void DlgClose(DialogForm& form, int16_t result);
  void DlgFormLoad(DialogForm& form, bool removeClose);
  void DlgFormUnload(DialogForm& form);
  bool DlgIsOpen() const { return !stack_.empty(); }
  bool DlgIsActiveWindow() const;
  void DlgResetStack() { stack_.clear(); }
  // Escape: closes the stacked dialog that is the active window with result 1.
  void DlgCloseOnEscape() { escapeTarget(true); }
  // Whether the active window is a stacked dialog; with `close`, that dialog is closed with 1.
  bool escapeTarget(bool close);

  DialogForm* top() const { return stack_.empty() ? nullptr : stack_.back(); }
  int count() const { return static_cast<int>(stack_.size()); }
  bool contains(const DialogForm* form) const;

 private:
  Shell& shell_;
  // The open dialogs in load order; the last is the top. It grows as needed and a dialog leaves
  // it by identity, whatever its place.
  std::vector<DialogForm*> stack_;
  int16_t result_ = kDlgDefaultResult;
};

}  // namespace vdk
