/*
 * Shows the shell's current message in a box with an icon and up to six buttons, or answers it
 * without a window in unattended mode. The presenter chooses the way; the box reads text and style
 * from the shared message state, has its layout computed from measured sizes, and reports the
 * pressed button back to that state. A flag blocks closing until a button is pressed, unless the
 * style permits it from the start.
 */
#include "forms/shell/FmMessage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <iostream>

#include "modules/shell/frm.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

constexpr int kIconLeft = 16;
constexpr int kIconSize = 32;
// 16 + 32 + 16 puts the text at 64 pixels, with equal gaps on both sides of the icon.
constexpr int kLabelLeft = kIconLeft + kIconSize + 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;

// The order must match MsgButton: the loop index picks the name here and is cast to that type for
// the handlers.
const char* const kButtonNames[kMsgButtons] = {"BtOk",     "BtYes",   "BtNo",
                                               "BtYesAll", "BtNoAll", "BtCancel"};

}  // namespace

// CR LF has to be replaced first; the other way round, each pair would become two line breaks.
// "a", CR LF, "b", CR, "c" gives three lines.
QString DisplayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(13), QChar(10));
  return text;
}

FmMessage::FmMessage(Shell& shell, QWidget* parent) : StackedDialog(shell, parent) {
  setObjectName("FmMessage");
  // Tracking delivers mouse moves without a pressed button, which mouseMoveEvent needs to clear
  // the hint once the pointer leaves a button.
  setMouseTracking(true);
  lbMsg_ = new QLabel(this);
  lbMsg_->setObjectName("LbMsg");
  lbMsg_->setTextFormat(Qt::PlainText);
  lbMsg_->setMouseTracking(true);
  const int iconPx = kIconSize;
  imQuest_ = new QLabel(this);
  imQuest_->setObjectName("ImQuest");
  imQuest_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconPx, iconPx));
  imExcl_ = new QLabel(this);
  imExcl_->setObjectName("ImExcl");
  imExcl_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconPx, iconPx));
  for (auto* icon : {imQuest_, imExcl_}) icon->setGeometry(kIconLeft, 16, kIconSize, kIconSize);
  for (int i = 0; i < kMsgButtons; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(kButtonNames[i]);
    b->setFixedSize(kButtonWidth, kButtonHeight);
    b->installEventFilter(this);
    const auto which = static_cast<MsgButton>(i);
    connect(b, &QPushButton::clicked, this, [this, which] { press(which); });
    buttons_[static_cast<size_t>(i)] = b;
  }
}

void FmMessage::formLoad() {
  Messages& msg = shell_.msg;
  msg.onLoad();
  const int16_t style = msg.MsgStyle();
  // Looks at the low three bits alone: style 48 leaves 0 and the box may be closed freely, style 4
  // leaves 4 and a button must be pressed.
  allowUnload_ = (style & 7) == 0;
  for (int i = 0; i < kMsgButtons; ++i)
    shell_.lang.LangSetCtrl(buttons_[static_cast<size_t>(i)],
                            MsgCaptionIdOf(static_cast<MsgButton>(i)));
  setProperty("helpContextId", msg.MsgTextId());
  lbMsg_->setProperty("helpContextId", msg.MsgTextId());
  imQuest_->setProperty("helpContextId", 10078);
  imExcl_->setProperty("helpContextId", 10079);
  shell_.dlg.DlgFormLoad(*this, !allowUnload_);

  unsetCursor();
  const bool question = MsgIsQuestionIcon(style);
  imQuest_->setVisible(question);
  imExcl_->setVisible(!question);
  setWindowTitle(shell_.prj.PrjProgramName);
  // Wrapping must be off before applyLayout, which takes the label's size hint as the natural,
  // unwrapped size.
  lbMsg_->setWordWrap(false);
  lbMsg_->setText(DisplayText(msg.MsgText()));
  applyLayout();
}

void FmMessage::applyLayout() {
  const QSize text = lbMsg_->sizeHint();
  MsgLayoutInput in;
  in.style = shell_.msg.MsgStyle();
  in.labelLeft = kLabelLeft;
  in.labelWidth = text.width();
  in.labelHeight = text.height();
  in.iconSize = kIconSize;
  in.buttonWidth = kButtonWidth;
  in.buttonHeight = kButtonHeight;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  in.screenWidth = screen ? screen->geometry().width() : 1280;
  // The label reports a wrapped height just when wrapping is on, so this callback switches it on
  // as a side effect. The computed l.wrap sets the final state afterwards.
  in.wrappedHeight = [this](int32_t width) {
    lbMsg_->setWordWrap(true);
    return static_cast<int32_t>(lbMsg_->heightForWidth(width));
  };
  const MsgLayout l = MsgComputeLayout(in);

  lbMsg_->setWordWrap(l.wrap);
  lbMsg_->setGeometry(kLabelLeft, l.labelTop, l.labelWidth, l.labelHeight);
  imQuest_->move(kIconLeft, l.iconTop);
  imExcl_->move(kIconLeft, l.iconTop);
  for (int i = 0; i < kMsgButtons; ++i) {
    QPushButton* b = buttons_[static_cast<size_t>(i)];
    b->setVisible(false);
    b->setDefault(false);
    // An empty position means the button is not part of this box, so it stays hidden. Fractions
    // are rounded down: 100.5 becomes 100.
    const auto& left = l.buttonLeft[static_cast<size_t>(i)];
    b->move(left ? static_cast<int>(std::floor(*left)) : 0, l.buttonTop);
    if (left) b->setVisible(true);
  }
  if (l.defaultButton) {
    buttons_[*l.defaultButton]->setDefault(true);
    buttons_[*l.defaultButton]->setFocus();
  }
  setFixedSize(l.clientWidth, l.clientHeight);
  placeOnShow();
}

void FmMessage::placeOnShow() {
  // The box is centred on its screen.
  frm::FrmCenter(this);
  frm::FrmFitOnScreen(this);
}

// A pending wish for No as default is applied when the box becomes active, overriding the default
// chosen by the layout. It is cleared on that activation even if No is hidden, so it cannot carry
// over to a later one.
void FmMessage::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    QPushButton* no = buttons_[kBtNo];
    if (shell_.msg.MsgDefaultNo() && no->isVisible() && no->isEnabled()) {
      no->setDefault(true);
      no->setFocus();
    }
    shell_.msg.clearDefaultNo();
  }
  StackedDialog::changeEvent(e);
}

void FmMessage::press(MsgButton b) {
  shell_.msg.onButton(b);
  // Closing is unlocked before DlgClose, because reject and closeEvent turn a request down while
  // this is false.
  allowUnload_ = true;
  shell_.dlg.DlgClose(*this, 0);
}

// Presses the first visible button in this order, so a box with Yes and No answers No. isVisibleTo
// asks about the button itself and works even while the box is not on screen.
void FmMessage::cancel() {
  for (const MsgButton b : {kBtCancel, kBtNo, kBtNoAll, kBtOk}) {
    if (buttons_[b]->isVisibleTo(this)) {
      press(b);
      return;
    }
  }
  press(kBtCancel);
}

// Escape has no effect until closing is allowed; closeEvent applies the same rule to the window's
// close button.
void FmMessage::reject() {
  if (allowUnload_) StackedDialog::reject();
}

void FmMessage::closeEvent(QCloseEvent* e) {
  if (!allowUnload_) {
    e->ignore();
    return;
  }
  StackedDialog::closeEvent(e);
}

void FmMessage::formUnload() {
  shell_.dlg.DlgFormUnload(*this);
  shell_.msg.onUnload();
}

void FmMessage::mouseMoveEvent(QMouseEvent* e) {
  shell_.sb.SbClearHelpText();
  StackedDialog::mouseMoveEvent(e);
}

// Watches the buttons for hints and for keys on OK. Events pass on to the base class, except a key
// that has cancelled the box.
bool FmMessage::eventFilter(QObject* watched, QEvent* e) {
  for (int i = 0; i < kMsgButtons; ++i) {
    if (watched != buttons_[static_cast<size_t>(i)]) continue;
    const auto b = static_cast<MsgButton>(i);
    if (e->type() == QEvent::Enter) {
      if (b == kBtOk)
        shell_.sb.SbHelpOk();
      else
        shell_.sb.SbShowHelpTextId(MsgHintIdOf(b));
    } else if (b == kBtOk && e->type() == QEvent::KeyPress) {
      // A character key on OK cancels the box.
      const auto* k = static_cast<QKeyEvent*>(e);
      const bool confirm =
          k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space;
      // Keys without text, such as the arrows or Shift alone, still work as usual; typing "x"
      // presses Cancel.
      if (!confirm && !k->text().isEmpty()) {
        press(kBtCancel);
        return true;
      }
    }
    break;
  }
  return StackedDialog::eventFilter(watched, e);
}

// ---- presenter --------------------------------------------------------------------------------

QtMessagePresenter::QtMessagePresenter(Shell& shell, QWidget* parent, bool unattended)
    : shell_(shell), parent_(parent), unattended_(unattended) {}

void QtMessagePresenter::present() {
  Messages& msg = shell_.msg;
  // Unattended mode runs the same onLoad, onButton and onUnload sequence as the box, so the
  // message state ends up as after a real answer.
  if (unattended_) {
    msg.onLoad();
    std::cerr << shell_.prj.PrjProgramName.toStdString() << ": "
              << DisplayText(msg.MsgText()).toStdString() << std::endl;
    const auto def = MsgDefaultButtonOf(msg.MsgStyle());
    // A default of Yes becomes No when No was requested; other defaults stand. Without a default
    // button no answer is recorded.
    if (def) msg.onButton(msg.MsgDefaultNo() && *def == kBtYes ? kBtNo : *def);
    msg.onUnload();
    return;
  }
  FmMessage box(shell_, parent_);
  shell_.dlg.DlgShow(box);
}

// Works without the dialog stack and the message state in shell_. The text goes to the error
// stream in both modes, and unattended mode stops there instead of waiting for a click.
void QtMessagePresenter::systemBox(const QString& title, const QString& text, bool exclamation) {
  std::cerr << title.toStdString() << ": " << DisplayText(text).toStdString() << std::endl;
  if (unattended_) return;
  QMessageBox box(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                  DisplayText(text), QMessageBox::Ok, parent_);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace vdk
