/*
 * Lets the user mark windows in a list and hands the marked ones back through WinPrintList, which
 * serves as both input and output. fill() moves the candidates from that list into the list widget
 * and empties it; ok() writes the selected ones back, while Cancel leaves it empty. The caller
 * must therefore fill WinPrintList before the dialog loads and read it after the dialog closes.
 * updateButtons() follows each change of the selection, except during filling, when it runs once
 * at the end.
 */
#include "forms/sweep/FmSelectWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/shell/Workspace.h"
#include "modules/shell/help.h"

namespace vdk {

FmSelectWindow::FmSelectWindow(Workspace& shell, QWidget* parent)
    : StackedDialog(shell, parent), ws_(shell) {
  setObjectName("FmSelectWindow");
  list_ = control<QListWidget>("LxWin");
  // In this mode a plain click switches one row on or off without touching the others, so several
  // windows can be marked without holding a key.
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  btOk_ = control<QPushButton>("BtOk");
  btOk_->setDefault(true);
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  btAll_ = control<QPushButton>("BtAll");
  btClear_ = control<QPushButton>("BtClear");

  auto* rows = new QHBoxLayout(this);
  rows->addWidget(list_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btOk_, btCancel_, btAll_, btClear_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  rows->addLayout(buttons);

  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    // Selecting rows in fill() raises this signal too, while the list is still incomplete; the
    // flag holds the update back until the rows are there.
    if (!filling_) updateButtons();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    if (filling_) return;
    updateButtons();
    // Confirms the whole selection, not just the row that was double-clicked.
    ok();
  });
  // All disables itself: the focus goes to OK, so that the Enter that follows confirms the
  // windows chosen rather than pressing Clear beside it.
  connect(btAll_, &QPushButton::clicked, this, [this] {
    list_->selectAll();
    updateButtons();
    btOk_->setFocus();
  });
  connect(btClear_, &QPushButton::clicked, this, [this] {
    list_->clearSelection();
    updateButtons();
  });
  connect(btOk_, &QPushButton::clicked, this, [this] { ok(); });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    // The caller finds an empty list after Cancel, not the candidates it passed in.
    ws_.win.WinPrintList.clear();
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10129}); });

  setHint(btAll_, 10708);    // "Select all windows."
  setHint(btClear_, 10710);  // "Clear all selections."
  setHint(btOk_, 10704);     // "OK"
  setHint(list_, 10712);     // "Select one or more windows."
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();
}

void FmSelectWindow::formLoad() {
  const Lang& lang = shell_.lang;
  lang.LangSetForm(this, 10702, 10703);
  lang.LangSetCtrl(list_, 10711);
  btOk_->setText(lang.LangGetStr(10704));
  btCancel_->setText(lang.LangGetStr(10705));
  btHelp_->setText(lang.LangGetStr(10706));
  btAll_->setText(lang.LangGetStr(10707));
  btClear_->setText(lang.LangGetStr(10709));
  HlpSetId(this, 10128);
  HlpSetId(btOk_, 10098);
  HlpSetId(btCancel_, 10099);
  HlpSetId(btHelp_, 10100);
  HlpSetId(btAll_, 10101);
  HlpSetId(btClear_, 10102);
  HlpSetId(list_, 10103);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);
  fill();
}

void FmSelectWindow::fill() {
  filling_ = true;
  setWindowTitle(shell_.lang.LangGetStr(10703));  // "Window Selection"
  Windows& win = ws_.win;
  int16_t preset = win.WinSelectPreset;
  // A preset of 0 stands for the active window, -1 for every modified window, and another value
  // for the window with that id. With candidates 2, 3 and 5, preset 0 and window 3 active, only
  // row 1 is selected; with preset -1 and windows 2 and 5 modified, rows 0 and 2 are.
  if (preset == 0) preset = win.WinGetActiveId();
  list_->clear();
  int current = 0;
  for (int16_t id : win.WinPrintList) {
    auto* item = new QListWidgetItem(win.WinGetCaptionText(id), list_);
    item->setData(Qt::UserRole, int(id));
    const bool chosen = id == preset || (preset == -1 && win.WinIsModified(id));
    item->setSelected(chosen);
    // The last chosen row becomes the current one; if none is chosen it stays row 0.
    if (chosen) current = list_->count() - 1;
  }
  // NoUpdate moves only the keyboard position. Without it, setting the current row could alter the
  // selection just made.
  if (list_->count() > 0) list_->setCurrentRow(current, QItemSelectionModel::NoUpdate);
  win.WinPrintList.clear();  // the list is the only copy while the dialog is open
  updateButtons();
  filling_ = false;
}

void FmSelectWindow::updateButtons() {
  const int n = static_cast<int>(list_->selectedItems().size());
  btOk_->setEnabled(n >= 1);
  btClear_->setEnabled(n >= 1);
  // With an empty list both counts are 0, so All is disabled along with OK and Clear.
  btAll_->setEnabled(n != list_->count());
}

void FmSelectWindow::ok() {
  std::vector<int16_t>& chosen = ws_.win.WinPrintList;
  chosen.clear();
  // Walking the rows returns the windows in the order of the candidates, whatever order they were
  // clicked in. The ids came from int16_t values, so the cast back loses nothing.
  for (int row = 0; row < list_->count(); ++row)
    if (list_->item(row)->isSelected())
      chosen.push_back(static_cast<int16_t>(list_->item(row)->data(Qt::UserRole).toInt()));
  shell_.dlg.DlgClose(*this, 0);
}

void FmSelectWindow::keyPressEvent(QKeyEvent* e) {
  // For purpose 2 a plain Insert confirms like OK. The keypad modifier is not tested, so Insert on
  // the numeric keypad works as well.
  if (ws_.win.WinSelectPurpose == 2 && e->key() == Qt::Key_Insert &&
      (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
    ok();
    return;
  }
  StackedDialog::keyPressEvent(e);
}

int16_t ShowSelectWindow(Workspace& shell) {
  FmSelectWindow dialog(shell);
  return shell.dlg.DlgShowModal(dialog);
}

}  // namespace vdk
