#include "forms/instrument/FmMultipleSweep.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "modules/files/file.h"
#include "modules/shell/help.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

// The file types offered, with the extension each saves as.
struct SaveType {
  int32_t textId;
  const char* text;
};
constexpr SaveType kTypes[] = {
    {10176, "Sweep Files (*.SWP)"},      {10174, "ASCII Files (*.CSV)"},
    {10190, "ASCII Files (*.TXT)"},      {10172, "Graphics Files (*.BMP)"},
    {10188, "Graphics Files (*.PCX)"},   {10184, "Graphics Files (*.PNG)"},
    {10182, "Windows Metafiles (*.WMF)"}};

}  // namespace

FmMultipleSweep::FmMultipleSweep(Shell& shell, RepeatedAcquisition& ms, Files& files,
                                 QWidget* parent)
    : StackedDialog(shell, parent), ms_(ms), files_(files) {
  setObjectName("FmMultipleSweep");
  auto* form = new QFormLayout;
  for (int i = 0; i < 2; ++i) opAcqMode_[i] = control<QRadioButton>("OpAcqMode");
  tbTimes_ = control<QLineEdit>("TbTimes");
  tbInterval_ = control<QLineEdit>("TbInterval");
  for (QLineEdit* e : {tbTimes_, tbInterval_}) {
    e->setMaxLength(4);
    e->setValidator(new QIntValidator(0, 9999, e));
  }
  form->addRow(opAcqMode_[0], tbTimes_);
  form->addRow(opAcqMode_[1]);
  form->addRow(QStringLiteral("Interval"), tbInterval_);
  for (int i = 0; i < 3; ++i) {
    opDispMode_[i] = control<QRadioButton>("OpDispMode");
    form->addRow(opDispMode_[i]);
  }
  auto* acq = new QButtonGroup(this);
  auto* disp = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) acq->addButton(opAcqMode_[i], i);
  for (int i = 0; i < 3; ++i) disp->addButton(opDispMode_[i], i);
  btAutoSave_ = control<QCheckBox>("BtAutoSave");
  tbDir_ = control<QLineEdit>("TbDir");
  tbName_ = control<QLineEdit>("TbName");
  cbType_ = control<QComboBox>("CbType");
  form->addRow(btAutoSave_);
  form->addRow(QStringLiteral("Folder"), tbDir_);
  form->addRow(QStringLiteral("Name"), tbName_);
  form->addRow(QStringLiteral("Type"), cbType_);
  btOk_ = control<QPushButton>("BtOk");
  btClose_ = control<QPushButton>("BtClose");
  btCancel_ = control<QPushButton>("BtCancel");
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {btOk_, btClose_, btCancel_}) buttons->addWidget(b);
  column->addLayout(buttons);

  // Edits go into the dialog's settings at once; Cancel puts back the copy taken at loading.
  MsSettings& s = ms_.MsDialogSettings;
  connect(acq, &QButtonGroup::idClicked, this, [this, &s](int id) {
    s.acqMode = static_cast<int16_t>(id);
    UpdateControls();
  });
  connect(disp, &QButtonGroup::idClicked, this,
          [&s](int id) { s.displayMode = static_cast<int16_t>(id); });
  connect(tbTimes_, &QLineEdit::textEdited, this,
          [&s](const QString& t) { s.acqTimes = t.toInt(); });
  connect(tbInterval_, &QLineEdit::textEdited, this,
          [&s](const QString& t) { s.acqInterval = static_cast<int16_t>(t.toInt()); });
  connect(btAutoSave_, &QCheckBox::clicked, this, [this, &s](bool on) {
    s.autoSave = on;
    UpdateControls();
  });
  connect(btOk_, &QPushButton::clicked, this, [this] {
    if (!validate()) return;
    store();
    shell_.dlg.DlgClose(*this, 2);
  });
  connect(btClose_, &QPushButton::clicked, this, [this] {
    if (!validate()) return;
    store();
    shell_.dlg.DlgClose(*this, 0);
  });
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    ms_.MsDialogSettings = saved_;
    ms_.MsDialogAutoSave = savedSave_;
    shell_.dlg.DlgClose(*this, 1);
  });
}

void FmMultipleSweep::formLoad() {
  saved_ = ms_.MsDialogSettings;
  savedSave_ = ms_.MsDialogAutoSave;
  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(10136));
  opAcqMode_[0]->setText(lang.LangGetStr(10141));
  opAcqMode_[1]->setText(lang.LangGetStr(10143));
  for (int i = 0; i < 3; ++i) opDispMode_[i]->setText(lang.LangGetStr(10150 + i));
  btAutoSave_->setText(lang.LangGetStr(10164));
  btOk_->setText(lang.LangGetStr(10137));
  btClose_->setText(lang.LangGetStr(10134));
  btCancel_->setText(lang.LangGetStr(10133));
  HlpSetId(this, 10014);
  shell_.dlg.DlgFormLoad(*this, false);

  loading_ = true;
  MsSettings& s = ms_.MsDialogSettings;
  const bool third = MsThirdOptionAllowed(shell_.win, shell_.swp, shell_.win.WinGetActiveId());
  opDispMode_[2]->setEnabled(third);
  if (!third && s.displayMode == 2) s.displayMode = 0;
  btAutoSave_->setChecked(s.autoSave);
  tbDir_->setText(ms_.MsDialogAutoSave.path);
  tbName_->setText(ms_.MsDialogAutoSave.name);
  cbType_->clear();
  for (const SaveType& t : kTypes)
    cbType_->addItem(lang.LangGetStrDef(t.textId, QLatin1String(t.text)));
  cbType_->setCurrentIndex(0);
  for (int i = 0; i < cbType_->count(); ++i)
    if (cbType_->itemText(i).contains(ms_.MsDialogAutoSave.type)) {
      cbType_->setCurrentIndex(i);
      break;
    }
  loading_ = false;
  UpdateControls();
}

void FmMultipleSweep::UpdateControls() {
  const MsSettings& s = ms_.MsDialogSettings;
  opAcqMode_[s.acqMode == 1 ? 1 : 0]->setChecked(true);
  tbTimes_->setText(QString::number(s.acqTimes));
  tbInterval_->setText(QString::number(s.acqInterval));
  opDispMode_[std::clamp<int>(s.displayMode, 0, 2)]->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{tbDir_, tbName_, cbType_})
    w->setEnabled(s.autoSave);
}

bool FmMultipleSweep::validate() {
  MsAutoSave save{tbDir_->text().trimmed(), tbName_->text().trimmed(), ms_.MsDialogAutoSave.type};
  const int32_t message = MsValidateSettings(ms_.MsDialogSettings, save, files_);
  if (message > 0) shell_.msg.MsgShow(message);
  if (message == 10375) tbTimes_->setFocus();
  if (message == 10374) tbInterval_->setFocus();
  return message == 0;
}

void FmMultipleSweep::store() {
  ms_.MsDialogSettings.autoSave = btAutoSave_->isChecked();
  ms_.MsDialogAutoSave.path = tbDir_->text().trimmed();
  ms_.MsDialogAutoSave.name = tbName_->text().trimmed();
  // The extension in the entry's parentheses: the three characters before its last.
  const QString entry = cbType_->currentText();
  if (entry.size() >= 4) ms_.MsDialogAutoSave.type = entry.mid(entry.size() - 4, 3);
  ms_.MsIniWrite(shell_.ini);
}

}  // namespace vdk
