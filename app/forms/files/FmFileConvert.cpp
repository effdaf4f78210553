/*
 * Asks for the folder and target type of a file conversion. formLoad fills the controls from the
 * sources held in the shared FileConvertState, Browse only changes the folder box, and save hands
 * folder and type to FileConvertSave, which decides whether the dialog may close. The close result
 * carries the answer: 0 after a successful save, 1 for Cancel, and FileShowConvertDialog turns
 * that into true or false.
 */
#include "forms/files/FmFileConvert.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "modules/shell/help.h"
#include "modules/shell/shell.h"

namespace vdk {

FmFileConvert::FmFileConvert(Shell& shell, Files& files, FileConvertState& state, QWidget* parent)
    : StackedDialog(shell, parent), files_(files), state_(state) {
  setObjectName("FmFileConvert");
  lbDir_ = control<QLabel>("LbDir");
  tbDir_ = control<QLineEdit>("TbDir");
  tbDir_->setMinimumWidth(320);
  lbDir_->setBuddy(tbDir_);
  btBrowse_ = control<QPushButton>("BtBrowse");
  lbType_ = control<QLabel>("LbType");
  cbType_ = control<QComboBox>("CbType");
  lbType_->setBuddy(cbType_);
  btClose_ = control<QPushButton>("BtClose");
  btClose_->setDefault(true);
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");

  auto* grid = new QGridLayout(this);
  grid->addWidget(lbDir_, 0, 0);
  grid->addWidget(tbDir_, 1, 0);
  grid->addWidget(btBrowse_, 1, 1);
  grid->addWidget(lbType_, 2, 0);
  grid->addWidget(cbType_, 3, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btClose_, btCancel_, btHelp_}) buttons->addWidget(b);
  grid->addLayout(buttons, 4, 0, 1, 2);

  // The folder chooser is a replaceable function, and browse reads it at the time of the click, so
  // another one can be set after construction. Qt's chooser returns an empty string when it is
  // cancelled.
  browseFolder = [this](const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(this, title, start);
  };
  connect(btBrowse_, &QPushButton::clicked, this, &FmFileConvert::browse);
  connect(btClose_, &QPushButton::clicked, this, &FmFileConvert::save);
  connect(btCancel_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 1); });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10019}); });
}

void FmFileConvert::formLoad() {
  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(10195));
  lbDir_->setText(lang.LangGetStr(10201));
  btBrowse_->setText(lang.LangGetStr(10199));
  lbType_->setText(lang.LangGetStr(10203));
  btClose_->setText(lang.LangGetStr(10196));
  btCancel_->setText(lang.LangGetStr(10197));
  btHelp_->setText(lang.LangGetStr(10198));
  HlpSetId(this, 10018);
  HlpSetId(tbDir_, 10071);
  HlpSetId(btBrowse_, 10070);
  HlpSetId(cbType_, 10072);
  HlpSetId(btClose_, 10067);
  HlpSetId(btCancel_, 10068);
  HlpSetId(btHelp_, 10069);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  for (const auto& [w, id] : {std::pair<QWidget*, int32_t>{lbDir_, 10202},
                              {tbDir_, 10202},
                              {btBrowse_, 10200},
                              {lbType_, 10204},
                              {btClose_, 10205},
                              {btCancel_, 10206}})
    setHint(w, id);
  trackFormHints();
  shell_.dlg.DlgFormLoad(*this, false);

  // The types offered depend on the sources already in the state, so FileConvertSources has to be
  // filled before the dialog is shown.
  const FileConvertChoice choice = FileConvertAllowedTypes(lang, state_.FileConvertSources);
  state_.FileConvertFolder = choice.folder;
  // The extension of an earlier run is dropped at once, so that it does not remain in the state
  // when this dialog is cancelled.
  state_.FileConvertExt.clear();
  tbDir_->setText(QDir::toNativeSeparators(choice.folder));
  cbType_->clear();
  // Each entry carries its text id as data; save reads the type from there, so neither the order
  // nor the language of the entries matters.
  for (const FileConvertType& t : choice.types) cbType_->addItem(t.text, t.textId);
  // When the proposed type is not in the list, findData gives -1 and the combo box stays on its
  // first entry.
  const int shown = cbType_->findData(choice.shownTextId);
  if (shown >= 0) cbType_->setCurrentIndex(shown);
}

void FmFileConvert::browse() {
  if (!browseFolder) return;
  const QString folder = browseFolder(shell_.lang.LangGetStr(10434), tbDir_->text());
  // A cancelled chooser leaves the folder typed so far as it was.
  if (!folder.isEmpty()) tbDir_->setText(folder);
}

void FmFileConvert::save() {
  // With an empty list there is no current entry, and type 0 is passed on.
  const int32_t type = cbType_->currentIndex() >= 0 ? cbType_->currentData().toInt() : 0;
  // A refused save keeps the dialog open and puts the cursor in the folder box, so the user can
  // correct the entry and try again.
  if (!FileConvertSave(files_, shell_.lang, state_, tbDir_->text(), type)) {
    tbDir_->setFocus();
    return;
  }
  shell_.dlg.DlgClose(*this, 0);
}

// Closing with any result other than 0 counts as not saved.
bool FileShowConvertDialog(Shell& shell, Files& files, FileConvertState& state) {
  FmFileConvert dialog(shell, files, state);
  return shell.dlg.DlgShowModal(dialog) == 0;
}

}  // namespace vdk
