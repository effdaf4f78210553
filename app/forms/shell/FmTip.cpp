/*
 * Keeps one frameless window for the tips: showTip hides it, refits it to the new text and only
 * then shows it again.
 */
#include "forms/shell/FmTip.h"

#include <QLabel>

#include "modules/shell/tip.h"

namespace vdk {

FmTip::FmTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName("FmTip");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
  p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
  setPalette(p);
  setAutoFillBackground(true);
  lbTip_ = new QLabel(this);
  lbTip_->setObjectName("LbTip");
  lbTip_->setTextFormat(Qt::PlainText);
  lbTip_->move(1, 0);
}

void FmTip::showTip(const QString& text, const QPoint& cursor, int screenWidth) {
  hide();
  lbTip_->setText(text);
  // TipPlace works from the label's size, so the label must first shrink or grow to the new text.
  lbTip_->adjustSize();
  setGeometry(TipPlace(cursor, lbTip_->size(), screenWidth));
  raise();
  show();
}

}  // namespace vdk
