/*
 * Edits the settings of a repeated acquisition: how many updates at what interval, which windows
 * receive them, and whether each is saved to a file. Most controls write into MsDialogSettings as
 * soon as they are used, while folder, name and type stay in their widgets until store(). formLoad
 * copies both settings structures first, so that Cancel can put them back. Start and Close both
 * pass through validate() and then store(), which also writes the ini file. The focus takes part
 * too: eventFilter chooses the counted mode and triggers the range check of a number that is left.
 */
#include "forms/instrument/FmMultipleSweep.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/shell/Workspace.h"
#include "modules/files/file.h"
#include "modules/shell/general.h"
#include "modules/shell/help.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {

namespace {

// The file types offered, with the extension each saves as.
struct SaveType {
  int32_t textId;
  const char* text;
};
// The order is that of the combo box, and the first entry is the fallback selection. Each text,
// translated ones included, has to end in the three-letter extension and one closing character,
// because store() cuts the type out of the shown text.
constexpr SaveType kTypes[] = {
    {10176, "Sweep Files (*.SWP)"},      {10174, "ASCII Files (*.CSV)"},
    {10190, "ASCII Files (*.TXT)"},      {10172, "Graphics Files (*.BMP)"},
    {10188, "Graphics Files (*.PCX)"},   {10184, "Graphics Files (*.PNG)"},
    {10182, "Windows Metafiles (*.WMF)"}};

// A small sweep window: frame, title bar (highlighted for the selected window) and a trace.
void DrawWindow(QPainter& p, const QRect& r, bool selected) {
  p.setPen(QColor(64, 64, 64));
  p.setBrush(Qt::white);
  p.drawRect(r);
  p.setBrush(selected ? QColor(0, 84, 166) : QColor(160, 160, 160));
  p.drawRect(QRect(r.left(), r.top(), r.width(), 5));
  p.setPen(QPen(QColor(200, 30, 30), 1.5));
  // The trace stays inside the frame and below the title bar. For a window 44 by 32, h is 20: the
  // middle point rises 16 above the base line, odd points 6 and even ones 3. Multiplying by i
  // before dividing by 8 lets the last point reach the full width of 38; dividing first would stop
  // at 32.
  const int base = r.bottom() - 4, h = r.height() - 12;
  QPolygon trace;
  for (int i = 0; i <= 8; ++i) {
    const int x = r.left() + 3 + i * (r.width() - 6) / 8;
    const int y = base - (i == 4 ? h * 4 / 5 : (i % 2 ? h / 3 : h / 6));
    trace << QPoint(x, y);
  }
  p.drawPolyline(trace);
}

// An arrow from the left into the window: the update that overwrites it.
void DrawUpdateArrow(QPainter& p, const QRect& window) {
  const int y = window.center().y();
  p.setPen(QPen(QColor(0, 128, 0), 2));
  p.drawLine(2, y, window.left() - 3, y);
  p.drawLine(window.left() - 7, y - 4, window.left() - 3, y);
  p.drawLine(window.left() - 7, y + 4, window.left() - 3, y);
}

// The pictures beside the three window options: one new window overwritten by every update, a
// new window for every update, the selected window overwritten.
QPixmap ResultPicture(int option) {
  QPixmap pixmap(72, 44);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (option) {
    case 0: {
      const QRect w(24, 6, 44, 32);
      DrawWindow(p, w, false);
      DrawUpdateArrow(p, w);
      // A new window: the badge in its corner.
      p.setPen(QColor(150, 110, 0));
      p.setBrush(QColor(255, 210, 40));
      p.drawEllipse(QPoint(w.right() - 2, w.top() + 2), 5, 5);
      p.setPen(QPen(QColor(90, 60, 0), 1.5));
      p.drawLine(w.right() - 5, w.top() + 2, w.right() + 1, w.top() + 2);
      p.drawLine(w.right() - 2, w.top() - 1, w.right() - 2, w.top() + 5);
      break;
    }
    case 1:
      // The windows cascade from (6, 2) over (18, 8) to (30, 14) and still fit the 72 by 44
      // picture. The last one lies on top and is the highlighted one, as the newest window would
      // be.
      for (int i = 0; i < 3; ++i) DrawWindow(p, QRect(6 + i * 12, 2 + i * 6, 40, 28), i == 2);
      break;
    default: {
      const QRect w(24, 6, 44, 32);
      DrawWindow(p, w, true);
      DrawUpdateArrow(p, w);
      break;
    }
  }
  return pixmap;
}

}  // namespace

// The order of the calls matters: the auto-save frame sets a buddy for a label made in the update
// frame, the buttons' layout takes up all three frames, and connections and hints need every
// widget to exist.
FmMultipleSweep::FmMultipleSweep(Workspace& shell, RepeatedAcquisition& ms, Files& files,
                                 QWidget* parent)
    : StackedDialog(shell, parent), ms_(ms), files_(files), ws_(shell) {
  setObjectName("FmMultipleSweep");
  // A replaceable default: Browse() goes through this member and does nothing when it is empty.
  browseFolder = general::GnlBrowseFolder;
  buildUpdateFrame();
  buildResultFrame();
  buildAutoSaveFrame();
  buildButtons();
  connectControls();
  connectButtons();
  setHints();
}

void FmMultipleSweep::buildUpdateFrame() {
  // Updates: counted (with the number) or continuous, and the interval.
  frUpdate_ = control<QGroupBox>("FrUpdate");
  for (int i = 0; i < 2; ++i) opAcqMode_[i] = control<QRadioButton>("OpAcqMode");
  tbTimes_ = control<QLineEdit>("TbTimes");
  tbInterval_ = control<QLineEdit>("TbInterval");
  for (QLineEdit* e : {tbTimes_, tbInterval_}) {
    e->setMaxLength(4);
    // The validator keeps out letters and signs but still lets 0 or an empty field through while
    // typing. The lower limit of 1 for the number of updates is therefore left to LeaveCheck() and
    // validate().
    e->setValidator(new QIntValidator(0, 9999, e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    e->installEventFilter(this);
  }
  // Watched so that focus on the counted option can be passed on to the number; the continuous
  // option needs no such handling.
  opAcqMode_[0]->installEventFilter(this);
  lbTim_ = control<QLabel>("LbTim");
  lbInt_ = control<QLabel>("LbInt");
  lbInt_->setText(QStringLiteral("Interval"));
  lbIntUnits_ = control<QLabel>("LbIntUnits");
  auto* update = new QGridLayout(frUpdate_);
  update->addWidget(opAcqMode_[0], 0, 0);
  update->addWidget(tbTimes_, 0, 1);
  update->addWidget(lbTim_, 0, 2);
  update->addWidget(opAcqMode_[1], 1, 0, 1, 3);
  update->addWidget(lbInt_, 2, 0);
  update->addWidget(tbInterval_, 2, 1);
  update->addWidget(lbIntUnits_, 2, 2);
  update->setColumnStretch(3, 1);
}

void FmMultipleSweep::buildResultFrame() {
  // Results: the three window options, each with its picture.
  frResult_ = control<QGroupBox>("FrResult");
  auto* result = new QGridLayout(frResult_);
  for (int i = 0; i < 3; ++i) {
    imResult_[i] = control<QLabel>("ImResult");
    imResult_[i]->setPixmap(ResultPicture(i));
    opDispMode_[i] = control<QRadioButton>("OpDispMode");
    result->addWidget(imResult_[i], i, 0);
    result->addWidget(opDispMode_[i], i, 1);
  }
  result->setColumnStretch(1, 1);
}

void FmMultipleSweep::buildAutoSaveFrame() {
  // Saving every update.
  frAutoSave_ = control<QGroupBox>("FrAutoSave");
  btAutoSave_ = control<QCheckBox>("BtAutoSave");
  lbDir_ = control<QLabel>("LbDir");
  tbDir_ = control<QLineEdit>("TbDir");
  btBrowse_ = control<QPushButton>("BtBrowse");
  lbName_ = control<QLabel>("LbName");
  tbName_ = control<QLineEdit>("TbName");
  lbType_ = control<QLabel>("LbType");
  cbType_ = control<QComboBox>("CbType");
  // A mnemonic in this label's text moves the focus to the number, which eventFilter then treats
  // as choosing the counted mode.
  lbTim_->setBuddy(tbTimes_);
  lbDir_->setBuddy(tbDir_);
  lbName_->setBuddy(tbName_);
  lbType_->setBuddy(cbType_);
  auto* save = new QGridLayout(frAutoSave_);
  save->addWidget(btAutoSave_, 0, 0, 1, 3);
  save->addWidget(lbDir_, 1, 0);
  save->addWidget(tbDir_, 1, 1);
  save->addWidget(btBrowse_, 1, 2);
  save->addWidget(lbName_, 2, 0);
  save->addWidget(tbName_, 2, 1, 1, 2);
  save->addWidget(lbType_, 3, 0);
  save->addWidget(cbType_, 3, 1, 1, 2);
  save->setColumnStretch(1, 1);
}

void FmMultipleSweep::buildButtons() {
  // The buttons' column beside the three frames.
  btOk_ = control<QPushButton>("BtOk");
  btOk_->setDefault(true);
  btClose_ = control<QPushButton>("BtClose");
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  auto* column = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{frUpdate_, frResult_, frAutoSave_})
    column->addWidget(w);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btOk_, btClose_, btCancel_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* rows = new QHBoxLayout(this);
  rows->addLayout(column);
  rows->addLayout(buttons);
}

void FmMultipleSweep::connectControls() {
  // The ids given here are stored unchanged as acqMode (0 counted, 1 continuous) and displayMode
  // (0 to 2), so they must stay in step with the button arrays.
  auto* acq = new QButtonGroup(this);
  auto* disp = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) acq->addButton(opAcqMode_[i], i);
  for (int i = 0; i < 3; ++i) disp->addButton(opDispMode_[i], i);

  // Edits go into the dialog's settings at once; Cancel puts back the copy taken at loading.
  MsSettings& s = ms_.MsDialogSettings;
  // idClicked, textEdited and clicked report only the user's actions, not setChecked() or
  // setText(). That lets UpdateControls() write to the widgets without coming back here. The
  // handlers hold a reference into ms_, which must outlive the form; Cancel assigns to the same
  // object, so the reference stays good.
  connect(acq, &QButtonGroup::idClicked, this, [this, &s](int id) {
    s.acqMode = static_cast<int16_t>(id);
    UpdateControls();
  });
  connect(disp, &QButtonGroup::idClicked, this,
          [&s](int id) { s.displayMode = static_cast<int16_t>(id); });
  // An emptied field converts to 0, which is below the allowed minimum and is reported when the
  // field is left or the form is confirmed.
  connect(tbTimes_, &QLineEdit::textEdited, this,
          [&s](const QString& t) { s.acqTimes = t.toInt(); });
  // Four digits give at most 9999, which fits 16 bits.
  connect(tbInterval_, &QLineEdit::textEdited, this,
          [&s](const QString& t) { s.acqInterval = static_cast<int16_t>(t.toInt()); });
  connect(btAutoSave_, &QCheckBox::clicked, this, [this, &s](bool on) {
    s.autoSave = on;
    UpdateControls();
  });
  connect(btBrowse_, &QPushButton::clicked, this, [this] { Browse(); });
}

void FmMultipleSweep::connectButtons() {
  connect(btOk_, &QPushButton::clicked, this, [this] {
    if (!validate()) {
      btOk_->setFocus();
      return;
    }
    store();
    // The results tell the three ways out apart: 2 for Start, 0 for Close and 1 for Cancel.
    shell_.dlg.DlgClose(*this, 2);
  });
  connect(btClose_, &QPushButton::clicked, this, [this] {
    if (!validate()) return;
    store();
    shell_.dlg.DlgClose(*this, 0);
  });
  // Undoes the edits that went straight into the settings. No validation is done and nothing is
  // written to the ini file, so Cancel works even with a number out of range.
  connect(btCancel_, &QPushButton::clicked, this, [this] {
    ms_.MsDialogSettings = saved_;
    ms_.MsDialogAutoSave = savedSave_;
    shell_.dlg.DlgClose(*this, 1);
  });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10015}); });
}

void FmMultipleSweep::setHints() {
  // Hints: "Specify ..." for each part of the form.
  setHint(frUpdate_, 10140);
  for (QWidget* w : std::initializer_list<QWidget*>{opAcqMode_[0], opAcqMode_[1], tbTimes_, lbTim_})
    setHint(w, 10142);
  for (QWidget* w : std::initializer_list<QWidget*>{lbInt_, tbInterval_, lbIntUnits_})
    setHint(w, 10145);
  setHint(frResult_, 10149);
  for (int i = 0; i < 3; ++i) {
    setHint(opDispMode_[i], 10153);
    setHint(imResult_[i], 10153);
  }
  setHint(frAutoSave_, 10155);
  setHint(btAutoSave_, 10165);
  for (QWidget* w : std::initializer_list<QWidget*>{lbDir_, tbDir_}) setHint(w, 10157);
  setHint(btBrowse_, 10163);
  for (QWidget* w : std::initializer_list<QWidget*>{lbName_, tbName_}) setHint(w, 10159);
  for (QWidget* w : std::initializer_list<QWidget*>{lbType_, cbType_}) setHint(w, 10161);
  setHint(btOk_, 10138);
  setHint(btClose_, [this] { shell_.sb.SbHelpClose(); });
  setHint(btCancel_, [this] { shell_.sb.SbHelpCancel(); });
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  trackFormHints();
}

void FmMultipleSweep::formLoad() {
  // Taken before anything below corrects the settings, so Cancel also brings back a displayMode of
  // 2 that is reset here for a window that cannot take the updates.
  saved_ = ms_.MsDialogSettings;
  savedSave_ = ms_.MsDialogAutoSave;

  // The controls: the third window option only for a sweep window that can take the updates.
  loading_ = true;
  MsSettings& s = ms_.MsDialogSettings;
  const bool third = MsThirdOptionAllowed(ws_.win, ws_.swp, ws_.win.WinGetActiveId());
  opDispMode_[2]->setEnabled(third);
  if (!third && s.displayMode == 2) s.displayMode = 0;
  btAutoSave_->setChecked(s.autoSave);
  tbDir_->setText(ms_.MsDialogAutoSave.path);
  tbName_->setText(ms_.MsDialogAutoSave.name);
  const Lang& lang = shell_.lang;
  // Emptied first, or loading the form again would list every type twice.
  cbType_->clear();
  for (const SaveType& t : kTypes)
    cbType_->addItem(lang.LangGetStrDef(t.textId, QLatin1String(t.text)));
  cbType_->setCurrentIndex(0);
  // Looks for the stored extension inside the shown text: BMP selects "Graphics Files (*.BMP)",
  // index 3. If no entry contains it, the first one stays selected.
  for (int i = 0; i < cbType_->count(); ++i)
    if (cbType_->itemText(i).contains(ms_.MsDialogAutoSave.type)) {
      cbType_->setCurrentIndex(i);
      break;
    }
  loading_ = false;
  UpdateControls();
  // The window opens on Start: the first control would be the counted option, and the focus
  // there chooses the counted mode.
  btOk_->setFocus(Qt::OtherFocusReason);

  // Texts and help.
  setWindowTitle(lang.LangGetStr(10136));
  frUpdate_->setTitle(lang.LangGetStr(10139));
  lbTim_->setText(lang.LangGetStr(10141));
  opAcqMode_[1]->setText(lang.LangGetStr(10143));
  lbIntUnits_->setText(lang.LangGetStr(10147));
  frResult_->setTitle(lang.LangGetStr(10148));
  // The three captions have consecutive text ids, 10150 to 10152, in the order of the options.
  for (int i = 0; i < 3; ++i) opDispMode_[i]->setText(lang.LangGetStr(10150 + i));
  frAutoSave_->setTitle(lang.LangGetStr(10154));
  btAutoSave_->setText(lang.LangGetStr(10164));
  lbDir_->setText(lang.LangGetStr(10156));
  lbName_->setText(lang.LangGetStr(10158));
  lbType_->setText(lang.LangGetStr(10160));
  btBrowse_->setText(lang.LangGetStr(10162));
  btOk_->setText(lang.LangGetStr(10137));
  btClose_->setText(lang.LangGetStr(10134));
  btCancel_->setText(lang.LangGetStr(10133));
  btHelp_->setText(lang.LangGetStr(10135));
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  HlpSetId(this, 10014);
  HlpSetId(frUpdate_, 10051);
  HlpSetId(opAcqMode_[0], 10053);
  HlpSetId(lbTim_, 10052);
  HlpSetId(lbInt_, 10054);
  HlpSetId(tbInterval_, 10055);
  HlpSetId(lbIntUnits_, 10056);
  HlpSetId(frResult_, 10057);
  for (int i = 0; i < 3; ++i) {
    // An option and its picture share one help topic, 10058 to 10060.
    HlpSetId(opDispMode_[i], 10058 + i);
    HlpSetId(imResult_[i], 10058 + i);
  }
  HlpSetId(frAutoSave_, 10061);
  HlpSetId(btAutoSave_, 10066);
  HlpSetId(tbDir_, 10062);
  HlpSetId(btBrowse_, 10065);
  HlpSetId(tbName_, 10063);
  HlpSetId(cbType_, 10064);
  HlpSetId(btOk_, 10050);
  HlpSetId(btClose_, 10048);
  HlpSetId(btCancel_, 10047);
  HlpSetId(btHelp_, 10049);
  shell_.dlg.DlgFormLoad(*this, false);
}

// Sees the focus events of the two number fields and the counted option. Events are not swallowed:
// they go on to the base class, so the widgets still get their normal focus handling.
bool FmMultipleSweep::eventFilter(QObject* watched, QEvent* e) {
  // Only the user's moves count: the focus a window gets back when it is activated again does
  // not choose a mode.
  const auto byUser = [e] {
    // The cast holds only for focus events, so the type must be tested before byUser() is called,
    // as both conditions below do.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
  };
  if (e->type() == QEvent::FocusOut && byUser() &&
      (watched == tbTimes_ || watched == tbInterval_)) {
    // Leaving a number checks it, after the focus has moved; Start and Close check everything
    // themselves and Cancel drops the edits.
    const QWidget* next = QApplication::focusWidget();
    // The next widget may be null when no widget of the program has the focus; the check is queued
    // in that case too.
    if (next != btCancel_ && next != btOk_ && next != btClose_) {
      auto* field = static_cast<QLineEdit*>(watched);
      // Queued because LeaveCheck() can open a message and move the focus, which must not happen
      // in the middle of a focus change. With the form as context, the call is dropped if the form
      // is destroyed first.
      QMetaObject::invokeMethod(
          this, [this, field] { LeaveCheck(field); }, Qt::QueuedConnection);
    }
  }
  if (e->type() == QEvent::FocusIn && byUser()) {
    if (watched == opAcqMode_[0]) {
      // The counted option hands the focus on to its number.
      tbTimes_->setFocus(Qt::TabFocusReason);
    } else if (watched == tbTimes_ || watched == tbInterval_) {
      auto* edit = static_cast<QLineEdit*>(watched);
      if (watched == tbTimes_ && ms_.MsDialogSettings.acqMode != 0) {
        // Taking the number's focus is how the counted mode is chosen again.
        ms_.MsDialogSettings.acqMode = 0;
        UpdateControls();
      }
      // Has to follow UpdateControls(), whose setText() would clear the selection.
      edit->selectAll();
    }
  }
  return StackedDialog::eventFilter(watched, e);
}

// Brings the widgets in line with the settings. The numbers are rewritten from their stored
// values, so a typed 007 becomes 7 and an empty field becomes 0. The auto-save check box itself is
// not set here, only the fields that depend on it.
void FmMultipleSweep::UpdateControls() {
  MsSettings& s = ms_.MsDialogSettings;
  opAcqMode_[s.acqMode == 1 ? 1 : 0]->setChecked(true);
  tbTimes_->setText(QString::number(s.acqTimes));
  tbInterval_->setText(QString::number(s.acqInterval));
  // The active window may have been given further sweeps meanwhile.
  if (s.displayMode == 2 && ws_.swp.SwGetNrOfSweeps(ws_.win.WinGetActiveId()) >= 3)
    s.displayMode = 0;
  // Clamped because the value serves as an array index.
  opDispMode_[std::clamp<int>(s.displayMode, 0, 2)]->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{lbDir_, tbDir_, lbName_, tbName_, lbType_,
                                                    cbType_, btBrowse_})
    w->setEnabled(s.autoSave);
}

// Tests the stored values rather than the text, as each edit has already been converted. An empty
// number of updates counts as 0 and is refused, while an empty interval counts as 0 and passes.
void FmMultipleSweep::LeaveCheck(QLineEdit* field) {
  // The call was queued, so the form may have been closed in the meantime.
  if (!isVisible()) return;
  const MsSettings& s = ms_.MsDialogSettings;
  if (field == tbTimes_ && (s.acqTimes < 1 || s.acqTimes > 9999)) {
    shell_.msg.MsgShow(10375);  // "Update(s) value out of range."
    UpdateControls();
    // This focus reason counts as the user's move in eventFilter, so returning to the number also
    // chooses the counted mode again and selects the text.
    tbTimes_->setFocus(Qt::OtherFocusReason);
  } else if (field == tbInterval_ && (s.acqInterval < 0 || s.acqInterval > 9999)) {
    shell_.msg.MsgShow(10374);  // "Interval time out of range."
    tbInterval_->setFocus(Qt::OtherFocusReason);
  }
}

void FmMultipleSweep::Browse() {
  if (!browseFolder) return;
  const QString chosen = browseFolder(this, shell_.lang.LangGetStr(10377), tbDir_->text());
  // An empty result leaves the folder as it was. The new one reaches the settings only through
  // store().
  if (!chosen.isEmpty()) tbDir_->setText(chosen);
}

// Checks the trimmed folder and name without storing them, so a refused attempt leaves
// MsDialogAutoSave unchanged. Only 0 lets the form close; a positive result is the id of the
// message to show, and a negative one refuses without a message from here.
bool FmMultipleSweep::validate() {
  MsAutoSave save{tbDir_->text().trimmed(), tbName_->text().trimmed(), ms_.MsDialogAutoSave.type};
  const int32_t message = MsValidateSettings(ms_.MsDialogSettings, save, files_);
  if (message > 0) shell_.msg.MsgShow(message);
  if (message == 10375) tbTimes_->setFocus();
  if (message == 10374) tbInterval_->setFocus();
  return message == 0;
}

// Called only after validate() has succeeded, since it makes the edits permanent.
void FmMultipleSweep::store() {
  ms_.MsDialogSettings.autoSave = btAutoSave_->isChecked();
  ms_.MsDialogAutoSave.path = tbDir_->text().trimmed();
  ms_.MsDialogAutoSave.name = tbName_->text().trimmed();
  // The extension in the entry's parentheses: the three characters before its last.
  const QString entry = cbType_->currentText();
  // For "Sweep Files (*.SWP)", 19 characters long, this takes three characters from position 15,
  // which gives SWP. An entry shorter than four characters leaves the stored type alone.
  if (entry.size() >= 4) ms_.MsDialogAutoSave.type = entry.mid(entry.size() - 4, 3);
  ms_.MsIniWrite(shell_.ini);
}

}  // namespace vdk
