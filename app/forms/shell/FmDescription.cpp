/*
 * Edits the number of characters per description line for one window and previews the result in
 * that window. formLoad picks the window and remembers its limit and text; Apply writes a new
 * limit and shows the cut text while the dialog stays open. OK and Cancel just record the outcome
 * and close, and formUnload then commits the new state or restores the remembered one. Closing
 * without OK therefore undoes earlier uses of Apply. Typed numbers are checked when used, whereas
 * numbers from the arrows and the default button are clamped.
 */
#include "forms/shell/FmDescription.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/shell/Workspace.h"
#include "modules/shell/help.h"

namespace vdk {

FmDescription::FmDescription(Workspace& shell, QWidget* parent)
    : StackedDialog(shell, parent), ws_(shell) {
  setObjectName("FmDescription");
  lbText1_ = control<QLabel>("LbText1");
  lbText2_ = control<QLabel>("LbText2");
  lbDefault_ = control<QLabel>("LbDefault");
  tb_ = control<QLineEdit>("Tb");
  tb_->setMaxLength(5);
  // Plain decimal integers only.
  tb_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), tb_));
  upDown_ = control<QWidget>("UpDown");
  btUp_ = new QToolButton(upDown_);
  btUp_->setArrowType(Qt::UpArrow);
  btDown_ = new QToolButton(upDown_);
  btDown_->setArrowType(Qt::DownArrow);
  auto* arrows = new QVBoxLayout(upDown_);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(btUp_);
  arrows->addWidget(btDown_);
  btClose_ = control<QPushButton>("BtClose");
  // Enter in the number field triggers this button and so the check in closeOk.
  btClose_->setDefault(true);
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  btDefault_ = control<QPushButton>("BtDefault");
  btApply_ = control<QPushButton>("BtApply");

  auto* grid = new QGridLayout(this);
  grid->addWidget(lbText1_, 0, 0, 1, 3);
  grid->addWidget(lbText2_, 1, 0, 1, 3);
  auto* entry = new QHBoxLayout;
  entry->addWidget(tb_);
  entry->addWidget(upDown_);
  entry->addStretch();
  grid->addLayout(entry, 2, 0, 1, 3);
  grid->addWidget(lbDefault_, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {btClose_, btCancel_, btApply_, btDefault_, btHelp_}) buttons->addWidget(b);
  grid->addLayout(buttons, 4, 0, 1, 3);

  // The arrows step from value_, the number last set or accepted, and setValue keeps the result in
  // range. The cast is needed because the sum is an int.
  connect(btUp_, &QToolButton::clicked, this,
          [this] { setValue(static_cast<int16_t>(value_ + 1)); });
  connect(btDown_, &QToolButton::clicked, this,
          [this] { setValue(static_cast<int16_t>(value_ - 1)); });
  connect(btApply_, &QPushButton::clicked, this, [this] { apply(); });
  // This changes the entry alone; the window follows on Apply or OK.
  connect(btDefault_, &QPushButton::clicked, this, [this] { setValue(DescrDefaultChars(kind_)); });
  connect(btClose_, &QPushButton::clicked, this, [this] { closeOk(); });
  connect(btCancel_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 1); });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10013}); });

  setHint(btApply_, 10131);    // "Apply the changes."
  setHint(btDefault_, 10130);  // "Reset number to default value."
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btClose_, [this] { shell_.sb.SbHelpOk(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();
}

void FmDescription::formLoad() {
  // The flag stays set while the dialog is loaded; formUnload clears it as its last step.
  ws_.descr.DescrEditing = true;
  // The id is looked up once and kept, so later steps work on the same window even if another
  // becomes active.
  winId_ = CallOr<int16_t>(shell_.nb.WinGetActiveId, int16_t{0});
  const SwpWin* rec = ws_.swp.win(winId_);
  // Without a record, kind 0 supplies the limits and the default. kind_ must be set before the
  // next line, which may use it for the default.
  kind_ = rec ? rec->windowKind : int16_t{0};
  rememberedChars_ = rec ? rec->windowWord : DescrDefaultChars(kind_);
  rememberedText_ = DescrRecordText(ws_.swp, winId_);

  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(10121));
  btClose_->setText(lang.LangGetStr(10122));
  btCancel_->setText(lang.LangGetStr(10123));
  btHelp_->setText(lang.LangGetStr(10124));
  lbText1_->setText(lang.LangGetStr(10125));
  lbText2_->setText(lang.LangGetStr(10126));
  btDefault_->setText(lang.LangGetStr(10128));
  btApply_->setText(lang.LangGetStr(10129));
  lbDefault_->setText(lang.LangGetStr(10127) + QString::number(DescrDefaultChars(kind_)));
  HlpSetId(this, 10012);
  HlpSetId(btClose_, 10041);
  HlpSetId(btCancel_, 10042);
  HlpSetId(btHelp_, 10043);
  HlpSetId(tb_, 10044);
  HlpSetId(upDown_, 10044);
  HlpSetId(btDefault_, 10045);
  HlpSetId(btApply_, 10046);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);
  // A stored limit outside the range is shown clamped, but rememberedChars_ keeps the original for
  // Cancel.
  setValue(rememberedChars_);
}

// Needs kind_ to be set, as the bounds depend on it. At the upper bound a further step up leaves
// the number unchanged.
void FmDescription::setValue(int16_t v) {
  value_ = std::clamp(v, DescrMinChars(kind_), DescrMaxChars(kind_));
  tb_->setText(QString::number(value_));
}

// Leaves value_ alone; the callers store the number. On a bad entry the focus returns to the field
// and the callers stop, so the dialog stays open for a correction.
std::optional<int16_t> FmDescription::validEntry() {
  const int16_t low = DescrMinChars(kind_), high = DescrMaxChars(kind_);
  bool ok = false;
  const QString text = tb_->text();
  const int v = text.toInt(&ok);
  // toInt also accepts a sign or surrounding blanks, so "+12" would parse; the digit test refuses
  // it. Five digits can reach 99999, beyond int16_t, so the range is checked on the int before it
  // is narrowed.
  if (ok && !text.isEmpty() && text.size() <= 5 &&
      std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) && v >= low &&
      v <= high)
    return static_cast<int16_t>(v);
  // 10426: "You must specify a number between %s and %s."
  shell_.msg.MsgShow2Arg(10426, QString::number(low), QString::number(high));
  tb_->setFocus();
  return std::nullopt;
}

// Starts from the remembered text each time, not from what the box shows. Raising the limit after
// a lower one thus brings back characters that were cut.
void FmDescription::showLimitedText(int16_t chars) {
  QString text = rememberedText_;
  // Lines are cut in CR LF form and turned back afterwards. The remembered text is expected to
  // have bare line feeds, since a CR already there would be doubled.
  text.replace('\n', QStringLiteral("\r\n"));
  text = DescrLimitLines(text, chars);
  while (text.endsWith(' ')) text.chop(1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (QPlainTextEdit* box = DescrTextBox(CallOr<QWidget*>(shell_.nb.WinGetForm, nullptr, winId_)))
    box->setPlainText(text);
}

// Stores the limit but not the cut text; the record's text is first written in formUnload after
// OK.
void FmDescription::apply() {
  const std::optional<int16_t> v = validEntry();
  if (!v) return;
  value_ = *v;
  if (SwpWin* rec = ws_.swp.win(winId_)) rec->windowWord = value_;
  showLimitedText(value_);
  CallIf(shell_.nb.WinRefreshLayout, winId_);
}

void FmDescription::closeOk() {
  const std::optional<int16_t> v = validEntry();
  if (!v) return;
  value_ = *v;
  // Must be set before the close, because formUnload reads it to choose between commit and
  // restore.
  closedOk_ = true;
  shell_.dlg.DlgClose(*this, 0);
}

void FmDescription::formUnload() {
  // The record is looked up again and may be gone by now, as may the text box, so each use is
  // guarded.
  SwpWin* rec = ws_.swp.win(winId_);
  QPlainTextEdit* box = DescrTextBox(CallOr<QWidget*>(shell_.nb.WinGetForm, nullptr, winId_));
  if (!closedOk_) {
    if (rec) rec->windowWord = rememberedChars_;
    CallIf(shell_.nb.WinRefreshLayout, winId_);
    if (box) box->setPlainText(rememberedText_);
  } else {
    if (rec) rec->windowWord = value_;
    CallIf(shell_.nb.WinRefreshLayout, winId_);
    showLimitedText(value_);
    // The text is read back from the box, so the record receives the shortened version.
    if (box) DescrSetRecordText(ws_.swp, winId_, box->toPlainText());
  }
  shell_.dlg.DlgFormUnload(*this);
  ws_.descr.DescrEditing = false;
}

void DescrShowOptions(Workspace& shell) {
  CommandBracket command(shell.sb);
  {
    FmDescription dialog(shell);
    shell.dlg.DlgShowModal(dialog);
  }
  shell.sb.SbClearBusy();
}

}  // namespace vdk
