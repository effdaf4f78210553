/*
 * Lets the user enter or change one connection entry, which is kept as one string of name, address
 * and port joined by colons. The constructor builds and wires the widgets, formLoad() then sets
 * the translated texts and splits the selected entry into the three boxes. OK hands the box texts
 * to the Connection, which answers 0 or the number of a message to show, and the dialog closes
 * with 0 on success and with 1 on Cancel.
 */
#include "forms/instrument/FmConnection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "modules/instrument/connect.h"
#include "modules/shell/help.h"
#include "modules/shell/shell.h"

namespace vdk {

// The shell and the connection are held by reference, so both must outlive the dialog.
FmConnection::FmConnection(Shell& shell, Connection& con, QWidget* parent)
    : StackedDialog(shell, parent), con_(con) {
  setObjectName("FmConnection");
  frIpConfig_ = control<QGroupBox>("FrIpConfig");
  lbName_ = new QLabel(frIpConfig_);
  lbName_->setObjectName("LbConnectionName");
  lbAddress_ = new QLabel(frIpConfig_);
  lbAddress_->setObjectName("LbIpAddress");
  lbPort_ = new QLabel(frIpConfig_);
  lbPort_->setObjectName("LbIpPort");
  tbName_ = new QLineEdit(frIpConfig_);
  tbName_->setObjectName("TbConnectionName");
  tbAddress_ = new QLineEdit(frIpConfig_);
  tbAddress_->setObjectName("TbIpAddress");
  tbPort_ = new QLineEdit(frIpConfig_);
  tbPort_->setObjectName("TbIpPort");
  auto* grid = new QGridLayout(frIpConfig_);
  grid->addWidget(lbName_, 0, 0);
  grid->addWidget(tbName_, 0, 1);
  grid->addWidget(lbAddress_, 1, 0);
  grid->addWidget(tbAddress_, 1, 1);
  grid->addWidget(lbPort_, 2, 0);
  grid->addWidget(tbPort_, 2, 1);
  btOk_ = control<QPushButton>("BtOk");
  // Enter in one of the text boxes presses the default button and so runs ok().
  btOk_->setDefault(true);
  btDefault_ = control<QPushButton>("BtDefault");
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  auto* column = new QVBoxLayout(this);
  column->addWidget(frIpConfig_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btOk_, btDefault_, btCancel_, btHelp_}) buttons->addWidget(b);
  column->addLayout(buttons);

  connect(btOk_, &QPushButton::clicked, this, &FmConnection::ok);
  // Fills the boxes and stores nothing: the entry changes when OK is pressed. The constant must
  // split into at least three parts, as they are indexed without a check.
  connect(btDefault_, &QPushButton::clicked, this, [this] {
    const QStringList parts = kDefaultLanEntry.split(':');
    tbName_->setText(parts[0]);
    tbAddress_->setText(parts[1]);
    tbPort_->setText(parts[2]);
  });
  connect(btCancel_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 1); });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10011}); });
}

void FmConnection::formLoad() {
  const Lang& lang = shell_.lang;
  lang.LangSetForm(this, 10073, 10111);  // "Configure Lan Instrument"
  lbName_->setText(lang.LangGetStr(10116));
  lbAddress_->setText(lang.LangGetStr(10117));
  lbPort_->setText(lang.LangGetStr(10118));
  frIpConfig_->setTitle(lang.LangGetStr(10084));
  btOk_->setText(lang.LangGetStr(10112));
  btDefault_->setText(lang.LangGetStr(10113));
  btCancel_->setText(lang.LangGetStr(10114));
  btHelp_->setText(lang.LangGetStr(10115));
  HlpSetId(this, 10010);
  HlpSetId(btOk_, 10037);
  HlpSetId(btDefault_, 10038);
  HlpSetId(btCancel_, 10039);
  HlpSetId(btHelp_, 10040);
  const int16_t type = shell_.prj.PrjGetProjectType();
  HlpInitButton(type, btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);

  const QStringList parts = con_.conSelectedEntry.split(':');
  // An entry counts when it has exactly three parts: "Lab:host:1234" fills the boxes with Lab,
  // host and 1234. With nothing selected the split gives one empty part, so the boxes start empty.
  const bool three = parts.size() == 3;
  tbName_->setText(three ? parts[0] : QString());
  tbAddress_->setText(three ? parts[1] : QString());
  tbPort_->setText(three ? parts[2] : QString());
  // This family's instruments listen on the one port: a new entry takes it, an edited one keeps
  // the port it holds (the box is hidden, so nobody could have changed it).
  const bool family = type >= 2 && type <= 4;
  if (family && !three) tbPort_->setText(QString::number(kDefaultPort));
  // Hiding the box keeps its text, so ok() still passes the port on.
  lbPort_->setVisible(!family);
  tbPort_->setVisible(!family);
}

// On a message the dialog stays open with the typed texts, so the user can correct them.
void FmConnection::ok() {
  const int32_t message =
      con_.ConnectionDialogOk(tbName_->text(), tbAddress_->text(), tbPort_->text());
  if (message != 0) {
    shell_.msg.MsgShow(message);
    return;
  }
  shell_.dlg.DlgClose(*this, 0);
}

}  // namespace vdk
