#include "modules/shell/statusBar.h"

#include "modules/shell/dialog.h"
#include "modules/shell/lang.h"
#include "modules/shell/ports.h"
#include "modules/shell/shell.h"

namespace vdk {

void StatusBar::SbCommandBegin() {
  if (depth_++ > 0) return;
  ready_ = false;
  SbClearHelpText();
  SbClearPanel4();
  CallIf(shell_.nb.MnuUpdateState);
}

void StatusBar::SbCommandEnd() {
  if (depth_ == 0) return;
  if (--depth_ > 0) return;
  ready_ = true;
  CallIf(shell_.nb.MnuUpdateState);
  SbClearBusy();
}

bool StatusBar::SbSetReady(bool ready) {
  const bool previous = ready_;
  ready_ = ready;
  depth_ = ready ? 0 : std::max(depth_, 1);
  return previous;
}

void StatusBar::SbShowBusyText(const QString& text) {
  busy_ = true;
  SbSetText(text);
  MouseSetPointer();
}

void StatusBar::SbShowBusyTextId(int32_t textId) {
  SbShowBusyText(shell_.lang.LangGetStr(textId));
}

void StatusBar::SbShowBusyText1Arg(int32_t textId, const QString& arg) {
  SbShowBusyText(shell_.lang.LangGetStr1Arg(textId, arg));
}

void StatusBar::SbClearBusy() {
  SbSetText({});
  busy_ = false;
  MouseSetPointer();
}

void StatusBar::SbClearStatus() {
  SbSetPanel3({});
  SbClearBusy();
}

QString StatusBar::panelText(int panel) const {
  return shell_.statusView ? shell_.statusView->panelText(panel) : QString();
}

void StatusBar::setPanel(int panel, const QString& text) {
  if (shell_.statusView) shell_.statusView->setPanelText(panel, text);
}

void StatusBar::SbSetText(const QString& text) {
  const QString shown = text.startsWith(' ') ? text : ' ' + text;
  if (panelText(kPanelText) != shown) setPanel(kPanelText, shown);
}

void StatusBar::SbSetPanel3(const QString& text) {
  if (panelText(kPanelCountdown) == text) return;
  setPanel(kPanelCountdown, text);
  SbShowBusyTextId(10011);
}

void StatusBar::SbSetPanel4(const QString& text) {
  setPanel(kPanelCounter, text);
}

void StatusBar::SbShowHelpText(const QString& text) {
  if (busy_) return;
  const bool appActive =
      shell_.dlg.DlgIsActiveWindow() || (shell_.mainWindow && shell_.mainWindow->isActive());
  if (text.isEmpty() || appActive) SbSetText(text);
}

void StatusBar::SbShowHelpTextId(int32_t textId) {
  SbShowHelpText(shell_.lang.LangGetStr(textId));
}

void StatusBar::MouseSetPointer() {
  MouseSetPointerOf(busy_ ? kPointerBusy : kPointerDefault);
}

void StatusBar::MouseSetPointerOf(int pointer) {
  if (DialogForm* top = shell_.dlg.top()) {
    top->setPointer(pointer);
  } else if (shell_.mainWindow) {
    shell_.mainWindow->setPointer(pointer);
  }
}

void StatusBar::MouseOnForm() {
  SbClearHelpText();
  MouseSetPointer();
}

}  // namespace vdk
