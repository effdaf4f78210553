// What the shell calls of the subsystems that are built later (the instrument link, the window
// module, the connection and file manager, printing and export, the editors, and the shell's own
// menus, help, tips and remote control). Each entry is optional: an empty one does nothing and
// answers a neutral value, so the shell runs (and is tested) before those subsystems exist.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace vdk {

struct Neighbours {
  // Instrument link library.
  // Sends a command with the error-code query; status 0 on success, the reply in *reply.
  std::function<int16_t(const QString& command, int32_t timeoutMs, QString* reply)>
      scpiSendRecvCommand;
  std::function<void()> scpiDisconnect;

  // Window module.
  std::function<void()> WinInitAll;
  std::function<bool()> WinCloseAllForExit;
  std::function<bool(int16_t)> WinHasNoSweeps;
  std::function<int16_t()> WinGetActiveId;
  std::function<int16_t(int16_t)> WinGetKind;
  std::function<int16_t(int16_t)> WinGetFmId;
  std::function<bool(int16_t)> WinGetStatusVisible;
  std::function<bool(int16_t)> WinGetDescriptionVisible;
  std::function<void()> RegisterSweepFormats;
  std::function<void()> SmithGridInit;

  // Connection, file managers, repeated acquisition.
  std::function<int16_t()> conFamilyCode;
  // Runs the automatic connect with the saved "connected at last close" flag.
  std::function<void()> AutoConnect;
  std::function<void()> MsUpdateState;
  std::function<void(const QString& iniFile)> LoadConnectionSettings;
  std::function<void(const QString& iniFile)> SaveConnectionSettings;
  std::function<void(const QString& iniFile)> ScIniRead;
  std::function<void(const QString& iniFile)> ScIniWrite;

  // File commands, export, printing.
  // Opens a file like File > Open (origin -1: the command line); true when it was opened.
  std::function<bool(const QString& file, int16_t origin)> FileOpen;
  // Writes a window's sweeps as tab-separated text (destination 0: the clipboard).
  std::function<int16_t(const QString& file, int16_t windowId, int16_t destination)> ExportTabText;
  std::function<void(const QString& iniFile)> PrnIniRead;
  std::function<void(const QString& iniFile)> PrnIniWrite;

  // Sibling programs: asks the first open window of one of them to close.
  std::function<void()> CloseSiblingWindow;

  // Shell parts that come later: menus, help, tips, splash, operator, sweep display settings,
  // remote-control status.
  std::function<void()> MnuUpdateState;
  std::function<void()> MenuSetUp;
  std::function<void()> HelpSetUp;
  std::function<void()> TipUnload;
  std::function<void()> ShowSplash;
  std::function<void()> ApplyBarVisibility;
  std::function<void(int16_t status)> DdeSetStatus;
  std::function<void(const QString& iniFile)> MeasPersonIniRead;
  std::function<void(const QString& iniFile)> MeasPersonIniWrite;
  std::function<void(const QString& iniFile)> SweepIniRead;
  std::function<void(const QString& iniFile)> SweepIniWrite;
  // The help id of the highlighted item of an open menu; nothing when no menu is open.
  std::function<std::optional<int32_t>()> OpenMenuHelpId;
  std::function<void(int32_t helpId)> HlpShowContext;
  std::function<void()> WhatsThisMode;
};

// Calls an optional entry, or answers `otherwise` when it is empty.
template <class R, class F, class... Args>
R CallOr(const F& f, R otherwise, Args&&... args) {
  return f ? static_cast<R>(f(std::forward<Args>(args)...)) : otherwise;
}

template <class F, class... Args>
void CallIf(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

}  // namespace vdk
