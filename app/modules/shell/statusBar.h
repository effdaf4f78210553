// The status bar's busy texts and hints, the busy mouse pointer, and the command bracket that
// every user command runs in.
#pragma once

#include <QString>
#include <cstdint>

namespace vdk {

class Shell;

// Status-bar panels by index.
enum StatusPanel : int { kPanelText = 1, kPanelCountdown = 3, kPanelCounter = 4 };

class StatusBar {
 public:
  explicit StatusBar(Shell& shell) : shell_(shell) {}

  // Command bracket. Brackets nest: only the outermost begin makes the program busy and only
  // the matching end makes it ready again; an end without a begin does nothing.
  void SbCommandBegin();
  void SbCommandEnd();
  bool SbGetReady() const { return ready_; }
  // Stores the ready state and returns the previous one.
  bool SbSetReady(bool ready);

  void SbShowBusyText(const QString& text);
  void SbShowBusyTextId(int32_t textId);
  void SbShowBusyText1Arg(int32_t textId, const QString& arg);
  void SbClearBusy();
  void SbClearStatus();
  void SbSetBusy(bool busy) { busy_ = busy; }
  bool SbGetBusy() const { return busy_; }
  void SbSetText(const QString& text);
  void SbSetPanel3(const QString& text);
  void SbSetPanel4(const QString& text);
  void SbClearPanel4() { SbSetPanel4({}); }

  void SbShowHelpText(const QString& text);
  void SbShowHelpTextId(int32_t textId);
  void SbClearHelpText() { SbShowHelpText({}); }
  void SbHelpOk() { SbShowHelpTextId(10166); }
  void SbHelpCancel() { SbShowHelpTextId(10167); }
  void SbHelpClose() { SbShowHelpTextId(10168); }
  void SbHelpHelp() { SbShowHelpTextId(10169); }
  void SbHelpColors() { SbShowHelpTextId(10033); }

  // Mouse pointer: the hourglass while a busy text shows, else the arrow, on the top dialog of
  // the dialog stack or on the main window.
  void MouseSetPointer();
  void MouseSetPointerOf(int pointer);
  void MouseOnForm();

  // The text of a panel as the view holds it ("" without a view).
  QString panelText(int panel) const;

 private:
  void setPanel(int panel, const QString& text);

  Shell& shell_;
  bool ready_ = true;
  bool busy_ = false;
  int depth_ = 0;
};

// Runs one user command: begins the bracket when made and ends it when it goes, on every way
// out of the command.
class CommandBracket {
 public:
  explicit CommandBracket(StatusBar& sb) : sb_(sb) { sb_.SbCommandBegin(); }
  ~CommandBracket() { sb_.SbCommandEnd(); }
  CommandBracket(const CommandBracket&) = delete;
  CommandBracket& operator=(const CommandBracket&) = delete;

 private:
  StatusBar& sb_;
};

}  // namespace vdk
