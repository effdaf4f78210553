/*
 * Lets the user type marker positions in up to six rows of label, number box and unit, with mi_
 * holding the rows and judging the entries. formLoad loads mi_ and copies its rows into the
 * widgets through mirror. From then on typed text goes to mi_ at once and sets the row's edited_
 * flag, but the check waits until the box loses focus or Return is pressed. An accepted entry runs
 * mirror again, which shows mi_'s text and clears the flags.
 */
#include "forms/present/FmMarkInput.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "forms/shell/Workspace.h"
#include "modules/shell/help.h"

namespace vdk {

FmMarkInput::FmMarkInput(Workspace& shell, MarkerDialogLibrary& lib, QWidget* parent)
    : StackedDialog(shell, parent),
      mi_(shell.swp, shell.lang, shell.regional, lib,
          [&shell](int32_t textId) { shell.msg.MsgShow(textId); }) {
  setObjectName("FmMarkInput");
  auto* grid = new QGridLayout;
  for (int row = 0; row < 6; ++row) {
    const size_t i = static_cast<size_t>(row);
    lbMark_[i] = control<QLabel>("LbMark");
    tbMark_[i] = control<QLineEdit>("TbMark");
    lbUnit_[i] = control<QLabel>("LbUnit");
    tbMark_[i]->setProperty("index", row);
    tbMark_[i]->installEventFilter(this);
    grid->addWidget(lbMark_[i], row, 0);
    grid->addWidget(tbMark_[i], row, 1);
    grid->addWidget(lbUnit_[i], row, 2);
    // textEdited fires for typing but not for setText, so mirror can rewrite a box without marking
    // its row as edited.
    connect(tbMark_[i], &QLineEdit::textEdited, this, [this, row, i](const QString& text) {
      edited_[i] = true;
      mi_.SetText(row, text);
    });
  }
  grid->setRowStretch(6, 1);
  btClose_ = control<QPushButton>("BtClose");
  btDef_ = control<QPushButton>("BtDef");
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  btClose_->setDefault(true);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btClose_, btDef_, btCancel_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(grid, 1);
  top->addLayout(buttons);

  connect(btClose_, &QPushButton::clicked, this, [this] {
    // Close can refuse: a focusRow of 0 or more names the box to go back to, a negative one leaves
    // the focus alone. r.close alone decides whether the dialog goes away.
    const MarkInput::CloseResult r = mi_.Close();
    mirror();
    if (r.focusRow >= 0) tbMark_[static_cast<size_t>(r.focusRow)]->setFocus();
    if (r.close) shell_.dlg.DlgClose(*this, 0);
  });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    mi_.Cancel();
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btDef_, &QPushButton::clicked, this, [this] {
    mi_.Restore();
    shell_.dlg.DlgClose(*this, 0);
  });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10353}); });
}

void FmMarkInput::formLoad() {
  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(12486));
  btClose_->setText(lang.LangGetStr(13207));
  btCancel_->setText(lang.LangGetStr(12488));
  btHelp_->setText(lang.LangGetStr(12489));
  btDef_->setText(lang.LangGetStr(12490));
  HlpSetId(this, 10164);
  HlpSetId(btDef_, 10354);
  HlpSetId(btClose_, 10351);
  HlpSetId(btCancel_, 10352);
  HlpSetId(btHelp_, 10353);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);
  // Load has to come before mirror and the loop below, since both read mi_'s rows.
  mi_.Load();
  mirror();
  for (size_t i = 0; i < 6; ++i) {
    const bool shown = mi_.Rows()[i].shown;
    lbMark_[i]->setVisible(shown);
    tbMark_[i]->setVisible(shown);
    lbUnit_[i]->setVisible(shown);
  }
  adjustSize();
}

void FmMarkInput::formUnload() {
  mi_.Unload();
  StackedDialog::formUnload();
}

void FmMarkInput::mirror() {
  for (size_t i = 0; i < 6; ++i) {
    const MarkInput::Row& r = mi_.Rows()[i];
    lbMark_[i]->setText(r.label);
    lbUnit_[i]->setText(r.unit);
    QLineEdit* box = tbMark_[i];
    if (box->text() != r.text) {
      box->setText(r.text);
      // The start of the number (its sign) in view, however narrow the box.
      box->setCursorPosition(0);
    }
    // Wide enough for the whole number, with room for one more digit.
    const int text = box->fontMetrics().horizontalAdvance(r.text + QStringLiteral("0"));
    const QMargins m = box->textMargins();
    // For a text 60 pixels wide, no margins and a frame of 1, this gives 60 + 2 * 1 + 8 = 70.
    const int want = text + m.left() + m.right() +
                     2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    // The minimum only grows, so a box does not shrink when its number gets shorter.
    if (box->minimumWidth() < want) box->setMinimumWidth(want);
    edited_[i] = false;
  }
}

// Unedited rows pass unchecked. validating_ lets a nested call pass as well: a message shown
// during Validate can take the focus and bring the row back here. After a refusal edited_ stays
// set, so the next attempt to leave checks the row again.
bool FmMarkInput::leaveRow(int row) {
  const size_t i = static_cast<size_t>(row);
  if (!edited_[i] || validating_) return true;
  validating_ = true;
  const bool ok = mi_.Validate(row);
  validating_ = false;
  if (ok) mirror();
  return ok;
}

// Qt has already moved the focus when FocusOut arrives, so focusWidget() names the widget being
// entered. For a refused Return the filter returns true, which swallows the key before it can
// press the default button.
bool FmMarkInput::eventFilter(QObject* watched, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && (e->type() == QEvent::FocusOut || e->type() == QEvent::KeyPress)) {
    const int row = box->property("index").toInt();
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return StackedDialog::eventFilter(watched, e);
      if (!leaveRow(row)) return true;
      return StackedDialog::eventFilter(watched, e);
    }
    // Moving to Cancel skips the check; a refused entry keeps the focus.
    if (QApplication::focusWidget() != btCancel_ && isVisible() && !leaveRow(row)) box->setFocus();
  }
  return StackedDialog::eventFilter(watched, e);
}

void WinShowMarkerInput(Workspace& shell, MarkerDialogLibrary& lib) {
  FmMarkInput dialog(shell, lib);
  shell.dlg.DlgShow(dialog);
}

}  // namespace vdk
