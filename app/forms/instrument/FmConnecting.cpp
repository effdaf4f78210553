/*
 * Runs the connect sequence inside its own window. Showing the window queues run, which hands the
 * window to RunConnecting as its view; setStatus and setDebug display progress, and pump processes
 * pending events. Cancel only sets a flag that cancelled reports, while busy_ blocks closing until
 * run has the result.
 */
#include "forms/instrument/FmConnecting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "modules/shell/help.h"
#include "modules/shell/shell.h"

namespace vdk {

FmConnecting::FmConnecting(Shell& shell, Connection& con, QWidget* parent)
    : StackedDialog(shell, parent), con_(con) {
  setObjectName("FmConnecting");
  tbStatus_ = control<QLineEdit>("TbStatus");
  tbStatus_->setReadOnly(true);
  tbStatus_->setMinimumWidth(320);
  lbDebug_ = control<QLabel>("LbDebug");
  btCancel_ = control<QPushButton>("BtCancel");
  auto* column = new QVBoxLayout(this);
  column->addWidget(tbStatus_);
  column->addWidget(lbDebug_);
  column->addWidget(btCancel_, 0, Qt::AlignRight);
  // Cancel ends a wait for the instrument at once; the link is closed once the outcome has been
  // shown.
  connect(btCancel_, &QPushButton::clicked, this, [this] { cancel_ = true; });
}

void FmConnecting::formLoad() {
  const Lang& lang = shell_.lang;
  lang.LangSetForm(this, 10070, 10071);  // "Connect"
  btCancel_->setText(lang.LangGetStr(10072));
  lbDebug_->clear();
  HlpSetId(this, 10007);
  HlpSetId(btCancel_, 10026);
  shell_.dlg.DlgFormLoad(*this, false);
  busy_ = true;
  cancel_ = false;
  lbDebug_->hide();
}

void FmConnecting::showEvent(QShowEvent* e) {
  StackedDialog::showEvent(e);
  // A window can be shown more than once; started_ is never reset, so one object runs the sequence
  // once.
  if (started_) return;
  started_ = true;
  // The zero timer lets showEvent return first, so the sequence starts from the event loop.
  QTimer::singleShot(0, this, &FmConnecting::run);
}

void FmConnecting::run() {
  const int16_t result = con_.RunConnecting(*this);
  // Must be cleared before DlgClose, because closeEvent ignores a close while busy_ is set.
  busy_ = false;
  shell_.dlg.DlgClose(*this, result);
}

void FmConnecting::setStatus(const QString& text) {
  tbStatus_->setText(text);
}

void FmConnecting::setDebug(const QString& text) {
  lbDebug_->setText(text);
}

void FmConnecting::pump() {
  QCoreApplication::processEvents();
}

void FmConnecting::reject() {
  if (busy_) return;
  StackedDialog::reject();
}

void FmConnecting::closeEvent(QCloseEvent* e) {
  if (busy_) {
    e->ignore();
    return;
  }
  StackedDialog::closeEvent(e);
}

}  // namespace vdk
