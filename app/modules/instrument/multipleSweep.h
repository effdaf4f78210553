// Repeated acquisition: the run state of a Display Sweep command run as a series of updates, the
// interval wait with its countdown, the update counter in the status bar, and each update's
// window saved as a file. The Display Sweep loop reaches it through `Acquisition`.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

#include "modules/sweep/acquisition.h"

namespace vdk {

class DialogStack;
class Files;
class Ini;
class Menu;
class Messages;
class Project;
class Regional;
class StatusBar;
class Swp;
class WaitClock;
class Windows;

// Where each update's window is saved: folder, session name and extension (without the point).
struct MsAutoSave {
  QString path;
  QString name = QStringLiteral("Sweep");
  QString type = QStringLiteral("SWP");
};

// The file of one update: folder, session name, the four-digit update number and the window's
// date and time (short date with \ / : * ? " < > | as "-", long time with them as "."), then the
// extension; an existing file gets " (2)", " (3)" ... before the extension, never overwritten.
QString MsResultFileName(const MsAutoSave& save, int32_t number, const QString& shortDate,
                         const QString& longTime);

// The dialog's checks of its settings: 0 when they can be kept, else the message shown (10375
// updates out of range, 10374 interval out of range, 10378 a session name that is not valid; -1
// an auto-save folder that could not be made, reported by the folder creation). A missing
// auto-save folder is made level by level.
int32_t MsValidateSettings(const MsSettings& s, const MsAutoSave& save, Files& files);
// The third display option (the active window, overwritten) is offered for a sweep window of
// fewer than three sweeps that is no power meter or receiver.
bool MsThirdOptionAllowed(const Windows& win, const Swp& swp, int16_t winId);

class RepeatedAcquisition : public Acquisition {
 public:
  RepeatedAcquisition(Menu& mnu, Messages& msg, StatusBar& sb, DialogStack& dlg, const Project& prj,
                      Windows& win, const Regional& regional, Files& files, WaitClock& clock,
                      std::function<int16_t()> linkState);

  void MsInit(bool fromDialog) override;
  void MsStart() override;
  void MsStop() override;
  bool MsIsRunning() override;
  bool MsWaitInterval() override;
  bool MsSaveResultFile(int16_t winId) override;
  bool MsAddResultLines(int16_t) override { return false; }
  bool MsWriteCsvResults() override { return false; }
  const MsSettings& MsActiveSettings() const override { return active_; }
  int32_t MsUpdateCounter() const override { return counter_; }

  void MsUpdateState();
  void MsResetUpdateCounter();
  void MsShowUpdateCount();
  // The settings file's [Transfer] and auto-save keys into and out of the dialog's settings.
  void MsIniRead(const Ini& ini);
  void MsIniWrite(Ini& ini) const;

  // What the dialog edits; a command started from the dialog runs with it.
  MsSettings MsDialogSettings;
  MsAutoSave MsDialogAutoSave;

 private:
  Menu& mnu_;
  Messages& msg_;
  StatusBar& sb_;
  DialogStack& dlg_;
  const Project& prj_;
  Windows& win_;
  const Regional& regional_;
  Files& files_;
  WaitClock& clock_;
  std::function<int16_t()> linkState_;
  MsSettings active_;
  MsAutoSave activeSave_;
  bool running_ = false;
  int32_t counter_ = 0;
  int64_t startMs_ = 0;
};

}  // namespace vdk
