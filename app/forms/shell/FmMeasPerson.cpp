/*
 * Lets the user pick a remembered operator name or type a new one. formLoad fills the list from
 * the shell's name store, limitLength trims the text while it is edited, and accept checks the
 * characters before handing the name back to that store. Cancel closes with result 1 and leaves
 * the store untouched.
 */
#include "forms/shell/FmMeasPerson.h"

#include <platform/text.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "modules/shell/help.h"
#include "modules/shell/shell.h"

namespace vdk {

FmMeasPerson::FmMeasPerson(Shell& shell, QWidget* parent) : StackedDialog(shell, parent) {
  setObjectName("FmMeasPerson");
  lbName_ = new QLabel(this);
  lbName_->setObjectName("LbName");
  cbName_ = new QComboBox(this);
  cbName_->setObjectName("CbName");
  cbName_->setEditable(true);
  // Pressing Enter in the field must not add the typed text to the list; names are kept by the
  // shell's store, not by the combo box.
  cbName_->setInsertPolicy(QComboBox::NoInsert);
  cbName_->setMinimumWidth(260);
  lbName_->setBuddy(cbName_);
  btClose_ = new QPushButton(this);
  btClose_->setObjectName("BtClose");
  btClose_->setDefault(true);
  btCancel_ = new QPushButton(this);
  btCancel_->setObjectName("BtCancel");
  btHelp_ = new QPushButton(this);
  btHelp_->setObjectName("BtHelp");

  auto* grid = new QGridLayout(this);
  grid->addWidget(lbName_, 0, 0);
  grid->addWidget(cbName_, 1, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btClose_, btCancel_, btHelp_}) buttons->addWidget(b);
  grid->addLayout(buttons, 2, 0);

  connect(cbName_, &QComboBox::editTextChanged, this, [this] { limitLength(); });
  connect(btClose_, &QPushButton::clicked, this, &FmMeasPerson::accept);
  connect(btCancel_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 1); });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10023}); });
}

void FmMeasPerson::formLoad() {
  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(10218));
  btClose_->setText(lang.LangGetStr(10219));
  btCancel_->setText(lang.LangGetStr(10220));
  btHelp_->setText(lang.LangGetStr(10221));
  lbName_->setText(lang.LangGetStr(10222));
  HlpSetId(this, 10022);
  HlpSetId(btClose_, 10073);
  HlpSetId(btCancel_, 10074);
  HlpSetId(btHelp_, 10075);
  HlpSetId(lbName_, 10076);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);

  cbName_->clear();
  for (const QString& name : shell_.mp.list())
    if (!name.isEmpty()) cbName_->addItem(name);
  // The first name is offered as the current choice, or an empty field if there is none. Setting
  // it raises editTextChanged, so an overlong stored name is trimmed too.
  cbName_->setEditText(cbName_->count() > 0 ? cbName_->itemText(0) : QString());
}

// Does nothing for text within the limit, so normal typing keeps its caret and undo history.
void FmMeasPerson::limitLength() {
  QLineEdit* edit = cbName_->lineEdit();
  const QString text = cbName_->currentText();
  if (!edit || text.size() <= kMeasPersonMaxLength) return;
  const int caret = edit->cursorPosition();
  // setText below would otherwise raise editTextChanged and enter this method again.
  const QSignalBlocker block(cbName_);
  edit->setText(text.left(kMeasPersonMaxLength));
  // setText moves the caret to the end. A caret inside the kept part returns to its place; one
  // beyond the limit ends up after the last character.
  edit->setCursorPosition(std::min(caret, kMeasPersonMaxLength));
}

void FmMeasPerson::accept() {
  const QString name = cbName_->currentText();
  // The name goes into measurement files, which hold 8-bit text.
  size_t bad = 0;
  // The conversion serves as a test and its result is dropped. On failure, bad holds the index of
  // the refused character, which the message quotes, and the early return keeps the dialog open
  // with the text intact.
  if (!platform::text::Utf16ToCp1252(name.toStdU16String(), &bad)) {
    shell_.msg.MsgShowText(QStringLiteral("The operator name cannot hold the character \"%1\".")
                               .arg(name.mid(static_cast<qsizetype>(bad), 1)),
                           0);
    return;
  }
  shell_.mp.MpSetPerson(name);
  shell_.dlg.DlgClose(*this, 0);
}

void MpShowDialog(Shell& shell) {
  CommandBracket command(shell.sb);
  FmMeasPerson dialog(shell);
  shell.dlg.DlgShow(dialog);
}

}  // namespace vdk
