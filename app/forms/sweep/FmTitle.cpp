/*
 * Edits the title of the active window and the graph title of its active sweep. The event filter
 * applies a field when the focus leaves it, through applyWindow() or applyGraph(), and reload()
 * then shows the text as it was stored. formLoad() keeps the opening titles in remembered_;
 * formUnload() compares them with the present ones after Close, or restores them otherwise.
 * result_ carries that decision, so it has to be set before the dialog is closed.
 */
#include "forms/sweep/FmTitle.h"

#include <platform/text.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>
#include <string_view>

#include "forms/shell/Workspace.h"
#include "modules/shell/frm.h"
#include "modules/shell/help.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

// The most characters the fields take: the window record's title keeps one more than its field,
// the register keeps 61 for the graph title.
constexpr int kWindowTitleChars = 55;
constexpr int kGraphTitleChars = 61;

// Reads a fixed-size Windows-1252 field. strnlen() stops at the terminator or at the end of the
// field, so a completely filled field without a terminator is read no further than its size. A
// field of blanks alone gives an empty text.
QString Trimmed(const char* field, size_t size) {
  QString s = QString::fromStdU16String(
      platform::text::Cp1252ToUtf16(std::string_view(field, strnlen(field, size))));
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

}  // namespace

TitleTexts TtlReadTitles(const Windows& win, const Swp& swp, const Regional& regional,
                         int16_t winId) {
  TitleTexts t;
  // Both the window and its record must exist, or both titles stay empty. A sweep without a
  // register leaves just the graph title empty.
  const SwpWin* w = win.WinExists(winId) ? swp.win(winId) : nullptr;
  if (!w) return t;
  if (const Register* r = swp.regOfSweep(swp.SwGetActiveSweep(winId)))
    t.graph = Trimmed(r->SwRgTab.title, sizeof r->SwRgTab.title);
  t.window = Trimmed(w->windowTitle, sizeof w->windowTitle);
  const QString def = win.WinGetDefaultTitle();
  // The stored title is compared with the default before expansion. An empty title is treated as
  // the default, so the dialog shows the expanded text in either case.
  if (t.window.isEmpty() || t.window == def)
    t.window = TtlExpandTitle(regional, def, win.WinGetKindText(winId), win.WinGetMeasDate(winId));
  return t;
}

FmTitle::FmTitle(Workspace& shell, QWidget* parent) : StackedDialog(shell, parent), ws_(shell) {
  setObjectName("FmTitle");
  lbWin_ = control<QLabel>("LbWin");
  tbWin_ = control<QLineEdit>("TbWin");
  tbWin_->setMaxLength(kWindowTitleChars);
  lbGraph_ = control<QLabel>("LbGraph");
  tbGraph_ = control<QLineEdit>("TbGraph");
  tbGraph_->setMaxLength(kGraphTitleChars);
  lbWin_->setBuddy(tbWin_);
  lbGraph_->setBuddy(tbGraph_);
  btClose_ = control<QPushButton>("BtClose");
  btClose_->setDefault(true);
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  auto* grid = new QGridLayout(this);
  grid->addWidget(lbWin_, 0, 0);
  grid->addWidget(tbWin_, 1, 0);
  grid->addWidget(lbGraph_, 2, 0);
  grid->addWidget(tbGraph_, 3, 0);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btClose_, btCancel_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 1, 4, 1);
  grid->setColumnMinimumWidth(0, 320);
  for (QLineEdit* field : {tbWin_, tbGraph_}) field->installEventFilter(this);
  // Cancel is watched as well, because leaving it for another control has to apply the graph title
  // that was passed over on the way in.
  btCancel_->installEventFilter(this);

  connect(btClose_, &QPushButton::clicked, this, [this] {
    // The field being edited counts first.
    if (QApplication::focusWidget() == tbWin_) applyWindow();
    if (QApplication::focusWidget() == tbGraph_) applyGraph();
    // Set before closing, since formUnload() reads it to choose between keeping and restoring.
    result_ = 0;
    shell_.dlg.DlgClose(*this, 0);
  });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    result_ = 1;
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10132}); });
  setHint(tbWin_, 12233);    // "Specify window title."
  setHint(tbGraph_, 12236);  // "Specify window graph title."
  setHint(btClose_, [this] { shell_.sb.SbHelpOk(); });
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();
}

void FmTitle::formLoad() {
  const Lang& lang = shell_.lang;
  lang.LangSetForm(this, 12226, 12226);
  setWindowTitle(lang.LangGetStr(12230));
  btClose_->setText(lang.LangGetStr(12227));
  btCancel_->setText(lang.LangGetStr(12228));
  btHelp_->setText(lang.LangGetStr(12229));
  lbWin_->setText(lang.LangGetStr(12231));
  lbGraph_->setText(lang.LangGetStr(12234));
  HlpSetId(this, 10131);
  HlpSetId(btClose_, 10110);
  HlpSetId(btCancel_, 10111);
  HlpSetId(btHelp_, 10112);
  HlpSetId(lbWin_, 10113);
  HlpSetId(tbWin_, 10114);
  HlpSetId(lbGraph_, 10115);
  HlpSetId(tbGraph_, 10116);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);
  winId_ = ws_.win.WinGetActiveId();
  // Taken before the first edit can be applied; these are the titles that Cancel returns to.
  remembered_ = TtlReadTitles(ws_.win, ws_.swp, shell_.regional, winId_);
  reload();
}

// Reads the titles back from the window instead of trusting the typed text. A cleared window
// title, for example, reappears as the expanded default if it was stored empty.
void FmTitle::reload() {
  if (!ws_.win.WinExists(winId_)) return;
  const TitleTexts t = TtlReadTitles(ws_.win, ws_.swp, shell_.regional, winId_);
  tbWin_->setText(t.window);
  tbGraph_->setText(t.graph);
}

void FmTitle::applyGraph() {
  if (!ws_.win.WinExists(winId_)) return;
  // An empty text keeps the graph title.
  SwSetGraphTitle(ws_.swp, tbGraph_->text(), ws_.swp.SwGetActiveSweep(winId_), true);
  reload();
}

void FmTitle::applyWindow() {
  Windows& win = ws_.win;
  if (!win.WinExists(winId_)) return;
  win.WinSetTitle(tbWin_->text(), winId_);
  reload();
  // The frame's caption is refreshed after the title is stored, so that it shows the new one.
  win.WinShowCaption(winId_);
}

bool FmTitle::eventFilter(QObject* watched, QEvent* e) {
  // Selecting the whole text on entry lets typing replace the old title.
  if (e->type() == QEvent::FocusIn && (watched == tbWin_ || watched == tbGraph_))
    frm::FrmSelectAllText(static_cast<QLineEdit*>(watched));
  // Focus changes while the form is still loading or no longer visible are not edits and apply
  // nothing.
  if (e->type() == QEvent::FocusOut && isVisible() && isLoaded()) {
    // Leaving a field applies it, unless the focus goes to Cancel; leaving Cancel applies the
    // graph title.
    const bool toCancel = QApplication::focusWidget() == btCancel_;
    if (watched == tbWin_ && !toCancel) applyWindow();
    if (watched == tbGraph_ && !toCancel) applyGraph();
    if (watched == btCancel_) applyGraph();
  }
  return StackedDialog::eventFilter(watched, e);
}

// result_ starts at 1, so a dialog closed by other means than its Close button is treated like
// Cancel. A window that no longer exists is left alone.
void FmTitle::formUnload() {
  Windows& win = ws_.win;
  if (win.WinExists(winId_)) {
    const TitleTexts now = TtlReadTitles(win, ws_.swp, shell_.regional, winId_);
    if (result_ == 0) {
      // Compares the end with the beginning: a title changed from A to B and back to A does not
      // mark the window modified here.
      if (!(now == remembered_)) win.WinSetModified(true, winId_);
    } else {
      const bool graphBack =
          remembered_.graph != now.graph &&
          SwSetGraphTitle(ws_.swp, remembered_.graph, ws_.swp.SwGetActiveSweep(winId_), false);
      win.WinSetTitle(remembered_.window, winId_);
      win.WinShowCaption(winId_);
      // The redraw is for the graph title alone, and only if setting it reported success; the
      // window title needs just its caption refreshed.
      if (graphBack) win.WinRedraw(winId_, true);
    }
  }
  StackedDialog::formUnload();
}

int16_t TtlShowTitles(Workspace& shell) {
  FmTitle dialog(shell);
  const int16_t result = shell.dlg.DlgShowModal(dialog);
  // Runs once the modal dialog has returned, whichever button ended it.
  shell.sb.SbClearBusy();
  return result;
}

}  // namespace vdk
