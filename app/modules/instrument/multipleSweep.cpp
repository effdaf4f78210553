#include "modules/instrument/multipleSweep.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "modules/files/file.h"
#include "modules/instrument/interval.h"
#include "modules/shell/dialog.h"
#include "modules/shell/ini.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/menu.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/regional.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {

namespace {

QString Replaced(QString text, QChar by) {
  static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
  for (QChar& c : text)
    if (kForbidden.contains(c)) c = by;
  return text;
}

}  // namespace

QString MsResultFileName(const MsAutoSave& save, int32_t number, const QString& shortDate,
                         const QString& longTime) {
  const QString base = QDir(save.path).filePath(
      save.name + ' ' + QString::number(number).rightJustified(4, '0') + " (" +
      Replaced(shortDate, '-') + ' ' + Replaced(longTime, '.') + ')');
  const QString ext = '.' + save.type;
  QString file = base + ext;
  for (int n = 2; QFileInfo::exists(file); ++n) file = base + QString(" (%1)").arg(n) + ext;
  return file;
}

int32_t MsValidateSettings(const MsSettings& s, const MsAutoSave& save, Files& files) {
  if (s.acqTimes < 1 || s.acqTimes > 9999) return 10375;        // "Update(s) value out of range."
  if (s.acqInterval < 0 || s.acqInterval > 9999) return 10374;  // "Interval time out of range."
  if (!s.autoSave) return 0;
  const QString folder = save.path.trimmed();
  if (!FileFolderExists(folder) && !files.FileCreateFolder(folder, true)) return -1;
  if (!FileIsValidName(save.name.trimmed())) return 10378;  // "The Session name is not valid"
  return 0;
}

bool MsThirdOptionAllowed(const Windows& win, const Swp& swp, int16_t winId) {
  if (win.WinGetKind(winId) != swp::kKindSweep) return false;
  const InstrumentMode mode = InstrumentModeOf(win.WinGetInstrumentMode(winId));
  return mode != InstrumentMode::PowerMeter && mode != InstrumentMode::Receiver &&
         swp.SwGetNrOfSweeps(winId) < 3;
}

RepeatedAcquisition::RepeatedAcquisition(Menu& mnu, Messages& msg, StatusBar& sb, DialogStack& dlg,
                                         const Project& prj, Windows& win, const Regional& regional,
                                         Files& files, WaitClock& clock,
                                         std::function<int16_t()> linkState)
    : mnu_(mnu),
      msg_(msg),
      sb_(sb),
      dlg_(dlg),
      prj_(prj),
      win_(win),
      regional_(regional),
      files_(files),
      clock_(clock),
      linkState_(std::move(linkState)) {
  MsDialogSettings.displayMode = 0;
}

void RepeatedAcquisition::MsInit(bool fromDialog) {
  if (fromDialog) {
    active_ = MsDialogSettings;
    activeSave_ = MsDialogAutoSave;
  } else {
    active_ = MsSettings{};  // one counted update into a new window, nothing saved
  }
}

void RepeatedAcquisition::MsStart() {
  dlg_.DlgResetStack();
  msg_.MsgResetAnswer();
  running_ = true;
  counter_ = 0;
  MsUpdateState();
  MsResetUpdateCounter();
  startMs_ = clock_.NowMs();
}

void RepeatedAcquisition::MsStop() {
  running_ = false;
  MsUpdateState();
  sb_.SbClearStatus();
}

bool RepeatedAcquisition::MsIsRunning() {
  if (!linkState_ || linkState_() != 0) running_ = false;
  if (mnu_.MnuRunState == kRunStopRequested) {
    running_ = false;
    return false;
  }
  return running_;
}

void RepeatedAcquisition::MsUpdateState() {
  running_ = MsIsRunning();
  mnu_.MnuSetRunState(running_ && dlg_.count() == 0 ? kRunRunning : kRunIdle);
}

void RepeatedAcquisition::MsShowUpdateCount() {
  if (counter_ < 1 || (active_.acqMode == 0 && active_.acqTimes == 1))
    sb_.SbClearPanel4();
  else
    sb_.SbSetPanel4(QString::number(counter_));
}

void RepeatedAcquisition::MsResetUpdateCounter() {
  counter_ = 0;
  MsShowUpdateCount();
}

bool RepeatedAcquisition::MsWaitInterval() {
  ++counter_;
  MsShowUpdateCount();
  bool shown = false;
  for (;;) {
    running_ = MsIsRunning();
    if (prj_.PrjMode != kModeNormal) running_ = false;
    if (!running_) break;
    if (active_.acqMode == 0 && counter_ >= active_.acqTimes) {
      running_ = false;
      break;
    }
    // The interval runs from the start of one update to the start of the next, on the monotonic
    // clock (no midnight wrap to mend).
    const int64_t elapsedMs = std::max<int64_t>(clock_.NowMs() - startMs_, 0);
    const int64_t remainingMs =
        std::max<int64_t>(int64_t{active_.acqInterval} * 1000 - elapsedMs, 0);
    const int64_t remaining = (remainingMs + 999) / 1000;
    if (!shown && remaining > 1) shown = true;
    if (shown) sb_.SbSetPanel3(QString::number(remaining));
    if (remainingMs == 0) break;
    // Events run meanwhile (the Stop button and menus); the countdown moves each second.
    clock_.Pump(static_cast<int32_t>(std::min<int64_t>(remainingMs, 1000 - elapsedMs % 1000)));
  }
  MsUpdateState();
  startMs_ = clock_.NowMs();
  return running_;
}

bool RepeatedAcquisition::MsSaveResultFile(int16_t winId) {
  const QDateTime when = FileDateOfNumber(win_.WinGetMeasDate(winId));
  const QString file =
      MsResultFileName(activeSave_, counter_ + 1, regional_.formatShortDate(when.date()),
                       regional_.formatLongTime(when.time()));
  return files_.FileSave(file, winId, true, true, false);
}

void RepeatedAcquisition::MsIniRead(const Ini& ini) {
  const Settings& s = ini.settings();
  MsDialogSettings.acqMode = s.acqMode;
  MsDialogSettings.acqTimes = s.acqTimes;
  MsDialogSettings.acqInterval = static_cast<int16_t>(std::clamp(s.acqInterval, 0, 9999));
  MsDialogSettings.autoSave = s.autoSave;
  MsDialogAutoSave = {s.autoSavePath, s.autoSaveName, s.autoSaveType};
}

void RepeatedAcquisition::MsIniWrite(Ini& ini) const {
  Settings& s = ini.settings();
  s.acqMode = MsDialogSettings.acqMode;
  s.acqTimes = MsDialogSettings.acqTimes;
  s.acqInterval = MsDialogSettings.acqInterval;
  s.autoSave = MsDialogSettings.autoSave;
  s.autoSavePath = MsDialogAutoSave.path;
  s.autoSaveName = MsDialogAutoSave.name;
  s.autoSaveType = MsDialogAutoSave.type;
}

}  // namespace vdk
