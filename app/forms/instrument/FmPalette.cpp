/*
 * Builds the two-option palette dialog and forwards its clicks to a PaletteChoice, which holds the
 * state to keep or restore. The constructor does all the work: it creates the controls, gives them
 * texts, help ids and status-bar hints, checks the option that matches the opening palette and
 * connects the signals. A click on an option reaches choose() immediately, so Close has nothing
 * left to store, while Cancel first calls cancel().
 */
#include "forms/instrument/FmPalette.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "modules/instrument/screenShot.h"
#include "modules/shell/help.h"
#include "modules/shell/shell.h"

namespace vdk {

FmPalette::FmPalette(Shell& shell, ScreenShots& sc, int16_t winId, bool& printBlackWhite,
                     QWidget* parent)
    : StackedDialog(shell, parent),
      choice_(std::make_unique<PaletteChoice>(sc, winId, printBlackWhite)) {
  setObjectName("FmPalette");
  const Lang& lang = shell.lang;
  setWindowTitle(lang.LangGetStr(PaletteChoice::captionText(shell.prj.PrjGetProjectType())));
  frPalette_ = control<QGroupBox>("FrPalette");
  frPalette_->setTitle(lang.LangGetStr(10064));  // "Palette"
  auto* inFrame = new QVBoxLayout(frPalette_);
  // The index picks the text here and is also the value the click handlers hand to choose(): 0 for
  // color, 1 for black and white. Changing the order of the options changes what a click sets.
  for (int i = 0; i < 2; ++i) {
    options_[i] = new QRadioButton(frPalette_);
    options_[i]->setObjectName(QStringLiteral("OpPalette%1").arg(i));
    options_[i]->setText(lang.LangGetStr(i == 0 ? 10065 : 10066));  // "&Color", "&Black / White"
    inFrame->addWidget(options_[i]);
  }
  btClose_ = control<QPushButton>("BtClose");
  btClose_->setText(lang.LangGetStr(10062));  // "C&lose"
  btClose_->setDefault(true);
  btCancel_ = control<QPushButton>("BtCancel");
  btCancel_->setText(lang.LangGetStr(10061));  // "Cancel"
  btHelp_ = control<QPushButton>("BtHelp");
  btHelp_->setText(lang.LangGetStr(10063));  // "&Help"
  auto* column = new QVBoxLayout(this);
  column->addWidget(frPalette_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {btClose_, btCancel_, btHelp_}) buttons->addWidget(b);
  column->addLayout(buttons);

  HlpSetId(this, 10005);
  HlpSetId(frPalette_, 10023);
  HlpSetId(btClose_, 10021);
  HlpSetId(btCancel_, 10020);
  HlpSetId(btHelp_, 10022);
  HlpSetId(options_[0], 10024);
  HlpSetId(options_[1], 10025);
  HlpInitButton(shell.prj.PrjGetProjectType(), btHelp_);
  setHint(frPalette_, 10067);   // "Select the color or the black/white palette."
  setHint(options_[0], 10068);  // "Select the color palette."
  setHint(options_[1], 10069);  // "Select the black/white palette."
  setHint(btClose_, [this] { shell_.sb.SbHelpClose(); });
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();

  // Only kPaletteGrey checks option 1; other values fall to option 0. setChecked does not emit
  // clicked, so showing the opening state never reaches choose().
  options_[choice_->opening() == sc::kPaletteGrey ? 1 : 0]->setChecked(true);
  // A click sets the palette even when that option was selected already.
  for (int i = 0; i < 2; ++i)
    connect(options_[i], &QRadioButton::clicked, this,
            [this, i] { choice_->choose(static_cast<int16_t>(i)); });
  connect(btClose_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 0); });
  // Result 1 sets this close apart from the 0 that Close passes.
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    choice_->cancel();
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10006}); });
}

FmPalette::~FmPalette() = default;

}  // namespace vdk
