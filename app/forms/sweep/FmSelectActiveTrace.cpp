/*
 * Offers up to four sweeps of the active window as radio buttons and makes the clicked one active
 * at once. The constructor only builds and wires the controls; fill(), run from formLoad(),
 * records the window, the sweep active at that moment and the sweep behind each button. The click
 * and Cancel handlers depend on those records, so they mean nothing before the form is loaded.
 * Close leaves the last choice standing, and Cancel sets the recorded sweep again.
 */
#include "forms/sweep/FmSelectActiveTrace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/shell/Workspace.h"
#include "modules/shell/help.h"
#include "modules/sweep/sweepDrag.h"

namespace vdk {

FmSelectActiveTrace::FmSelectActiveTrace(Workspace& shell, QWidget* parent)
    : StackedDialog(shell, parent), ws_(shell) {
  setObjectName("FmSelectActiveTrace");
  frame_ = control<QGroupBox>("Fr");
  auto* column = new QVBoxLayout(frame_);
  for (size_t k = 0; k < options_.size(); ++k) {
    options_[k] = new QRadioButton(frame_);
    options_[k]->setObjectName(QStringLiteral("SwAct%1").arg(k));
    column->addWidget(options_[k]);
    // Each option stands for its own sweep, whatever is hidden before it.
    connect(options_[k], &QRadioButton::clicked, this, [this, k] {
      // The sweep is looked up when the click comes, because sweeps_ is still all zero while the
      // buttons are being wired. Zero marks a hidden option and sets nothing.
      if (sweeps_[k] > 0) ws_.swp.SwSetActiveSweep(ws_.win.WinGetFmId(winId_), sweeps_[k]);
    });
  }
  btClose_ = control<QPushButton>("BtClose");
  btClose_->setDefault(true);
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  auto* rows = new QHBoxLayout(this);
  rows->addWidget(frame_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btClose_, btCancel_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  rows->addLayout(buttons);

  connect(btClose_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 0); });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    // If the recorded sweep is no longer valid, nothing is put back and the last one clicked stays
    // active.
    if (ws_.swp.SwIsValidSweep(originalSweep_))
      ws_.swp.SwSetActiveSweep(ws_.win.WinGetFmId(winId_), originalSweep_);
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10137}); });
  setHint(frame_, 12427);  // "Select active sweep."
  setHint(btClose_, [this] { shell_.sb.SbHelpOk(); });
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();
}

void FmSelectActiveTrace::formLoad() {
  const Lang& lang = shell_.lang;
  lang.LangSetForm(this, 12421, 12422);
  frame_->setTitle(lang.LangGetStr(12426));
  btClose_->setText(lang.LangGetStr(12423));
  btCancel_->setText(lang.LangGetStr(12424));
  btHelp_->setText(lang.LangGetStr(12425));
  HlpSetId(this, 10136);
  HlpSetId(frame_, 10171);
  HlpSetId(btClose_, 10168);
  HlpSetId(btCancel_, 10169);
  HlpSetId(btHelp_, 10170);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  fill();
  shell_.dlg.DlgFormLoad(*this, false);
}

void FmSelectActiveTrace::fill() {
  // The window is fixed here: later clicks and Cancel use winId_ and do not ask again which window
  // is active.
  winId_ = ws_.win.WinGetActiveId();
  originalSweep_ = ws_.swp.SwGetActiveSweep(winId_);
  const std::array<ActiveSweepOption, 4> options =
      SwActiveSweepOptions(ws_.swp, shell_.regional, winId_);
  for (size_t k = 0; k < options.size(); ++k) {
    const ActiveSweepOption& o = options[k];
    // Slots keep their position when others are hidden: with only options 0 and 2 shown, for
    // sweeps 5 and 7, sweeps_ becomes {5, 0, 7, 0} and a click on the third button sets sweep 7.
    sweeps_[k] = o.shown ? o.swId : int16_t{0};
    options_[k]->setVisible(o.shown);
    options_[k]->setEnabled(o.shown);
    options_[k]->setText(o.caption);
    // Checking a button from code does not emit clicked, so filling the dialog never changes the
    // active sweep.
    options_[k]->setChecked(o.shown && o.checked);
  }
  adjustSize();
}

int16_t ShowSelectActiveTrace(Workspace& shell) {
  FmSelectActiveTrace dialog(shell);
  return shell.dlg.DlgShowModal(dialog);
}

}  // namespace vdk
