/*
 * Holds back user input while the program waits for the instrument, and offers a Cancel box if the
 * wait drags on. begin() sets the busy cursor, installs an event filter on the application and,
 * unless the caller has its own cancel, starts a single-shot timer that opens the box; end()
 * undoes this. Cancel does not end the wait, it just sets cancelled_.
 */
#include "forms/instrument/LinkWaitBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace vdk {

LinkWaitBox::LinkWaitBox(QObject* parent) : QObject(parent) {
  showSoon_.setSingleShot(true);
  showSoon_.setInterval(kShowAfterMs);
  connect(&showSoon_, &QTimer::timeout, this, &LinkWaitBox::showBox);
}

LinkWaitBox::~LinkWaitBox() {
  // Override cursors form a stack, so a wait still active here must be ended or the busy cursor
  // would remain.
  if (active_) end();
  delete box_;
}

QDialog* LinkWaitBox::box() const {
  return box_ && box_->isVisible() ? box_.data() : nullptr;
}

void LinkWaitBox::begin(bool ownCancel) {
  active_ = true;
  ownCancel_ = ownCancel;
  cancelled_ = false;
  // A modal dialog takes precedence as the owner. With neither a modal nor an active window the
  // owner is null, and takesInput then admits no owner window.
  owner_ = QApplication::activeModalWidget();
  if (!owner_) owner_ = QApplication::activeWindow();
  QApplication::setOverrideCursor(Qt::BusyCursor);
  qApp->installEventFilter(this);
  if (!ownCancel_) showSoon_.start();
}

void LinkWaitBox::end() {
  if (!active_) return;
  active_ = false;
  showSoon_.stop();
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  if (box_) box_->hide();
}

void LinkWaitBox::showBox() {
  if (!active_) return;
  // Built at the first long wait and reused afterwards, as end() merely hides it. It has no
  // parent, which is why the destructor deletes it.
  if (!box_) {
    box_ = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    box_->setObjectName(QStringLiteral("FmLinkWait"));
    box_->setWindowTitle(QStringLiteral("Instrument"));
    auto* column = new QVBoxLayout(box_);
    column->addWidget(new QLabel(QStringLiteral("Waiting for the instrument to answer..."), box_));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), box_);
    cancel_->setObjectName(QStringLiteral("BtCancel"));
    row->addWidget(cancel_);
    column->addLayout(row);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
  }
  cancel_->setEnabled(true);
  box_->show();
  box_->raise();
  box_->activateWindow();
  cancel_->setFocus();
}

bool LinkWaitBox::takesInput(QObject* watched) const {
  const QWidget* w = qobject_cast<QWidget*>(watched);
  // Window-system windows pass their input on to their widgets, which are judged there.
  if (!w) return true;
  // Input is judged by top-level window, so a button inside the box counts as the box, while a
  // popup is a window of its own.
  const QWidget* top = w->window();
  if (box_ && top == box_.data()) return true;
  return ownCancel_ && owner_ && top == owner_.data();
}

bool LinkWaitBox::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
      // Returning true consumes the event before its receiver sees it.
      if (!takesInput(watched)) return true;
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        if (const QWidget* w = qobject_cast<QWidget*>(watched); w && box_ && w->window() == box_) {
          // Escape in the box counts as Cancel and stops here, so QDialog does not hide the box
          // itself; end() does that.
          cancelled_ = true;
          return true;
        }
      break;
    case QEvent::Close:
      // A window closed by the user waits for the wait's end; the box closes as a Cancel.
      if (e->spontaneous()) {
        if (box_ && watched == box_.data()) cancelled_ = true;
        e->ignore();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace vdk
