#include "forms/shell/StackedDialog.h"

#include <QShowEvent>

#include "modules/shell/frm.h"
#include "modules/shell/ports.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

// A dialog belongs to the dialog that is open (the top of the stack), else to the main window:
// its owner stays visible beneath it and it opens over its owner.
QWidget* OwnerOf(Shell& shell) {
  if (auto* top = dynamic_cast<QWidget*>(shell.dlg.top()); top && top->isVisible()) return top;
  auto* main = dynamic_cast<QWidget*>(shell.mainWindow);
  return main && main->isVisible() ? main : nullptr;
}

}  // namespace

StackedDialog::StackedDialog(Shell& shell, QWidget* parent)
    : QDialog(parent ? parent : OwnerOf(shell)), shell_(shell) {}

StackedDialog::~StackedDialog() {
  // A form destroyed while loaded must not stay on the stack.
  if (loaded_) shell_.dlg.DlgFormUnload(*this);
}

void StackedDialog::ensureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  formLoad();
}

void StackedDialog::showModal() {
  ensureLoaded();
  exec();
}

void StackedDialog::showModeless() {
  ensureLoaded();
  show();
}

bool StackedDialog::requestUnload() {
  if (!isVisible()) {
    if (loaded_) done(result());
    return true;
  }
  return close();
}

bool StackedDialog::isActiveWindow() const {
  return QWidget::isActiveWindow();
}

void StackedDialog::setPointer(int pointer) {
  if (pointer == kPointerBusy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void StackedDialog::centerOnScreen() {
  // A shown dialog is placed again; a new one is placed as it shows, at its final size.
  if (isVisible()) placeOnShow();
}

void StackedDialog::placeOnShow() {
  frm::FrmPlaceDialog(this);
}

void StackedDialog::trimSystemMenu(bool removeClose) {
  // Window flags change only before the window shows (changing them hides a shown window).
  if (!isVisible()) frm::FrmTrimSystemMenu(this, removeClose);
}

void StackedDialog::formLoad() {
  shell_.dlg.DlgFormLoad(*this, false);
}

void StackedDialog::formUnload() {
  shell_.dlg.DlgFormUnload(*this);
}

void StackedDialog::showEvent(QShowEvent* e) {
  ensureLoaded();
  if (!e->spontaneous()) placeOnShow();
  QDialog::showEvent(e);
}

void StackedDialog::setHint(QWidget* control, int32_t textId) {
  setHint(control, [this, textId] { shell_.sb.SbShowHelpTextId(textId); });
}

void StackedDialog::setHint(QWidget* control, std::function<void()> show) {
  if (!control) return;
  control->setMouseTracking(true);
  control->installEventFilter(this);
  hints_[control] = std::move(show);
}

void StackedDialog::trackFormHints() {
  formHints_ = true;
  setMouseTracking(true);
}

bool StackedDialog::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
    const auto it = hints_.find(watched);
    if (it != hints_.end() && it->second) it->second();
  }
  return QDialog::eventFilter(watched, e);
}

void StackedDialog::mouseMoveEvent(QMouseEvent* e) {
  if (formHints_) shell_.sb.SbClearHelpText();
  QDialog::mouseMoveEvent(e);
}

void StackedDialog::done(int r) {
  if (loaded_) {
    loaded_ = false;
    formUnload();
  }
  QDialog::done(r);
}

}  // namespace vdk
