/*
 * Edits the colours of one sweep window, with a swatch and a button for each colour row.
 * formLoad() decides which rows the window needs, keeps its present colours in kept_ and paints
 * the swatches; choose() then changes a single row and applies it immediately. A row number is
 * also the colour index given to WinGetColor and WinSetColor, so rows are hidden rather than
 * renumbered. Cancel writes kept_ back and Default writes the built-in table, each followed by one
 * redraw for the whole set.
 */
#include "forms/sweep/FmSweepColor.h"

#include <platform/dc.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/shell/Workspace.h"
#include "modules/shell/help.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

constexpr int16_t kTvAnalyzer = 3;
constexpr int32_t kTextRmsLine = 11641, kTextEchoDetect = 11643, kTextGuardLines = 11642,
                  kTextShoulder = 11644, kTextOfdm = 11456, kTextCarrierNoise = 10937;

// The lowest byte is red: 0x10F3F7 gives red 247, green 243 and blue 16.
QColor ColorOf(int32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
// The reverse of ColorOf(); the alpha of the QColor is dropped.
int32_t BgrOf(const QColor& c) {
  return static_cast<int32_t>(platform::Rgb(static_cast<uint8_t>(c.red()),
                                            static_cast<uint8_t>(c.green()),
                                            static_cast<uint8_t>(c.blue())));
}

}  // namespace

// Rows 1 to 4 and rows 5 to 8 each belong to sweeps 1 to 4, and the other rows below 16 do not
// depend on a sweep. With two sweeps, rows 1, 2, 5 and 6 are shown and 3, 4, 7 and 8 are hidden.
// Rows 16 to 19 start hidden with caption 0, and only a TV analyzer window can turn them on.
std::array<ColorRow, kColorRows> ColSweepColorRows(const Swp& swp, int16_t winId,
                                                   int16_t programType) {
  std::array<ColorRow, kColorRows> rows{};
  const int n = swp.SwGetNrOfSweeps(winId);
  for (int i = 0; i < 16; ++i) {
    rows[static_cast<size_t>(i)].captionId = 10042 + i;
    // Maps a row to its sweep, 0 meaning none: row 3 and row 7 both give sweep 3.
    const int sweep = i >= 1 && i <= 4 ? i : i >= 5 && i <= 8 ? i - 4 : 0;
    rows[static_cast<size_t>(i)].shown = sweep == 0 || sweep <= n;
  }
  if (programType != kTvAnalyzer) return rows;
  const auto extra = [&rows](int row, int32_t caption) {
    rows[static_cast<size_t>(row)] = {true, caption};
  };
  // The tests of the window's first sweep; the first that holds wins.
  const int16_t rg = swp.SwGetRgId(swp.SwGetFirstSweep(winId));
  if (SwIsDvbMerK(swp, rg)) {
    extra(18, kTextRmsLine);
  } else if (SwIsDvbEchoPattern(swp, rg)) {
    extra(16, kTextEchoDetect);
    extra(17, kTextGuardLines);
  } else if (SwIsDvbSpectrum(swp, rg)) {
    extra(16, kTextShoulder);
    extra(18, kTextOfdm);
    extra(19, kTextCarrierNoise);
  }
  return rows;
}

// A row outside 0 to 19 gives 0, which is black. Row 0 holds {0, 0, 24} and so gives 0x180000,
// with blue in the high byte.
int32_t ColDefaultColor(int row) {
  static constexpr std::array<std::array<uint8_t, 3>, kColorRows> kRgb = {{
      {0, 0, 24},      {247, 243, 16},  {247, 243, 16},  {247, 243, 16},  {247, 243, 16},
      {247, 243, 247}, {247, 243, 247}, {247, 243, 247}, {247, 243, 247}, {206, 203, 206},
      {247, 243, 247}, {255, 0, 0},     {0, 240, 240},   {0, 240, 240},   {255, 0, 0},
      {255, 0, 0},     {0, 0, 255},     {0, 255, 0},     {0, 243, 247},   {255, 0, 0},
  }};
  if (row < 0 || row >= kColorRows) return 0;
  const auto& c = kRgb[static_cast<size_t>(row)];
  return static_cast<int32_t>(platform::Rgb(c[0], c[1], c[2]));
}

FmSweepColor::FmSweepColor(Workspace& shell, QWidget* parent)
    : StackedDialog(shell, parent), ws_(shell) {
  setObjectName("FmSweepColor");
  frColors_ = control<QGroupBox>("FrColors");
  auto* grid = new QGridLayout(frColors_);
  grid->setVerticalSpacing(4);
  for (int i = 0; i < kColorRows; ++i) {
    auto* swatch = new QPushButton(frColors_);
    swatch->setObjectName(QStringLiteral("PbColor%1").arg(i));
    swatch->setFixedSize(40, 20);
    // The swatch is a second way to press the row's button; without focus of its own it adds no
    // stop to the tab order.
    swatch->setFocusPolicy(Qt::NoFocus);
    auto* button = new QPushButton(frColors_);
    button->setObjectName(QStringLiteral("BtColor%1").arg(i));
    grid->addWidget(swatch, i, 0);
    grid->addWidget(button, i, 1);
    pbColor_[static_cast<size_t>(i)] = swatch;
    btColor_[static_cast<size_t>(i)] = button;
    connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
    connect(swatch, &QPushButton::clicked, this, [this, i] { choose(i); });
  }
  btClose_ = control<QPushButton>("BtClose");
  btClose_->setDefault(true);
  btCancel_ = control<QPushButton>("BtCancel");
  btDef_ = control<QPushButton>("BtDef");
  btHelp_ = control<QPushButton>("BtHelp");
  auto* rows = new QHBoxLayout(this);
  rows->addWidget(frColors_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btClose_, btCancel_, btDef_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  rows->addLayout(buttons);

  connect(btClose_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 0); });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    Windows& win = ws_.win;
    bool changed = false;
    for (int i = 0; i < kColorRows; ++i)
      if (!pbColor_[static_cast<size_t>(i)]->isHidden())
        changed = win.WinSetColor(kept_[static_cast<size_t>(i)], winId_, static_cast<int16_t>(i),
                                  false) == 0 ||
                  changed;
    if (changed) win.WinRedraw(winId_, true);
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btDef_, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < kColorRows; ++i) {
      setSwatch(i, ColDefaultColor(i));
      ws_.win.WinSetColor(ColDefaultColor(i), winId_, static_cast<int16_t>(i), false);
    }
    // The loop sets its colours with false as the last argument, and the window is drawn once here
    // when all are in place.
    CallIf(shell_.nb.DrawSweepWindow, winId_, true);
  });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10003}); });
  // Held in a public function object, so the system dialog can be replaced. A cancelled
  // QColorDialog returns an invalid colour, and the starting colour is then handed back.
  chooseColor = [this](int32_t colour) {
    const QColor c = QColorDialog::getColor(ColorOf(colour), this, shell_.lang.LangGetStr(10032));
    return c.isValid() ? BgrOf(c) : colour;
  };
  setHint(frColors_, 10033);  // "Select colors."
  setHint(btDef_, 10034);     // "Restore default colors."
  setHint(btClose_, [this] { shell_.sb.SbHelpOk(); });
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();
}

// Changes only what the dialog shows; the caller sets the window's colour. The style sheet needs
// the colour as #rrggbb, while the "colour" property keeps the number in its 0x00BBGGRR form.
void FmSweepColor::setSwatch(int row, int32_t colour) {
  QPushButton* swatch = pbColor_[static_cast<size_t>(row)];
  swatch->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(ColorOf(colour).name()));
  swatch->setProperty("colour", colour);
}

void FmSweepColor::formLoad() {
  winId_ = ws_.win.WinGetActiveId();
  const std::array<ColorRow, kColorRows> rows =
      ColSweepColorRows(ws_.swp, winId_, shell_.prj.PrjGetProjectType());
  const Lang& lang = shell_.lang;
  for (int i = 0; i < kColorRows; ++i) {
    const ColorRow& r = rows[static_cast<size_t>(i)];
    QPushButton* b = btColor_[static_cast<size_t>(i)];
    // Hidden rows take no room: the shown ones follow each other.
    for (QPushButton* w : {b, pbColor_[static_cast<size_t>(i)]}) {
      w->setVisible(r.shown);
      w->setEnabled(r.shown);
    }
    if (r.captionId) b->setText(lang.LangGetStr(r.captionId));
    // Hidden rows are read too, so kept_ has a value for each index.
    kept_[static_cast<size_t>(i)] = ws_.win.WinGetColor(winId_, static_cast<int16_t>(i));
    setSwatch(i, kept_[static_cast<size_t>(i)]);
  }
  lang.LangSetForm(this, 10036, 10036);
  btHelp_->setText(lang.LangGetStr(10039));
  btCancel_->setText(lang.LangGetStr(10037));
  btClose_->setText(lang.LangGetStr(10038));
  btDef_->setText(lang.LangGetStr(10041));
  frColors_->setTitle(lang.LangGetStr(10040));
  HlpSetId(this, 10003);
  HlpSetId(btHelp_, 10005);
  HlpSetId(btCancel_, 10003);
  HlpSetId(btClose_, 10004);
  HlpSetId(btDef_, 10007);
  HlpSetId(frColors_, 10006);
  for (int i = 0; i <= 4; ++i) HlpSetId(btColor_[static_cast<size_t>(i)], 10008 + i);
  // Row 9 gets 10013 and row 15 gets 10019, following on from 10012 for row 4.
  for (int i = 9; i <= 15; ++i) HlpSetId(btColor_[static_cast<size_t>(i)], 10013 + i - 9);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  // Sized only after the rows are shown or hidden and the texts are set, as both decide how much
  // room the layout needs.
  adjustSize();
  shell_.dlg.DlgFormLoad(*this, false);
}

// Asks for a colour starting from the window's present one, not from kept_, so repeated changes
// build on each other. After a cancelled chooser the present colour is simply set again.
void FmSweepColor::choose(int row) {
  const int32_t now = ws_.win.WinGetColor(winId_, static_cast<int16_t>(row));
  const int32_t chosen = chooseColor ? chooseColor(now) : now;
  btColor_[static_cast<size_t>(row)]->setFocus();
  setSwatch(row, chosen);
  // Lets the new swatch colour be painted before the window is given its colour.
  QCoreApplication::processEvents();
  ws_.win.WinSetColor(chosen, winId_, static_cast<int16_t>(row), true);
}

int16_t ColShowSweepColors(Workspace& shell) {
  FmSweepColor dialog(shell);
  return shell.dlg.DlgShowModal(dialog);
}

}  // namespace vdk
