// The program's own message box: an icon, the text in a label that wraps when too wide, and a row
// of up to five buttons chosen by the style. Driven by the message module.
#pragma once

#include <array>

#include "forms/shell/StackedDialog.h"
#include "modules/shell/message.h"

class QLabel;
class QPushButton;

namespace vdk {

class FmMessage : public StackedDialog {
  Q_OBJECT

 public:
  explicit FmMessage(Shell& shell, QWidget* parent = nullptr);

  QPushButton* button(MsgButton b) const { return buttons_[b]; }
  QLabel* LbMsg() const { return lbMsg_; }
  QLabel* ImQuest() const { return imQuest_; }
  QLabel* ImExcl() const { return imExcl_; }
  // Answers with the box's Cancel, or its No, or its OK, whichever it shows first: never with a
  // Yes that would go on with what the box asks about.
  void cancel() override;

 public Q_SLOTS:
  void reject() override;

 protected:
  void formLoad() override;
  void formUnload() override;
  void placeOnShow() override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void press(MsgButton b);
  void applyLayout();

  std::array<QPushButton*, kMsgButtons> buttons_{};
  QLabel* lbMsg_ = nullptr;
  QLabel* imQuest_ = nullptr;
  QLabel* imExcl_ = nullptr;
  // True while the box may be closed other than by one of its buttons.
  bool allowUnload_ = false;
};

// Shows the program's message box for the message module; with `unattended`, each box is
// answered at once with its default button and its text goes to the standard error stream.
class QtMessagePresenter : public MessagePresenter {
 public:
  QtMessagePresenter(Shell& shell, QWidget* parent, bool unattended);
  void present() override;
  void systemBox(const QString& title, const QString& text, bool exclamation) override;
  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  Shell& shell_;
  QWidget* parent_;
  bool unattended_;
};

// Texts as the widgets show them: a lone carriage return also breaks the line.
QString DisplayText(QString text);

}  // namespace vdk
