// What the shell calls of the subsystems that are built later (the instrument link, the window
// module, the connection and file manager, printing and export, the editors, and the shell's own
// menus, help, tips and remote control). Each entry is optional: an empty one does nothing and
// answers a neutral value, so the shell runs (and is tested) before those subsystems exist.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "modules/shell/commands.h"

namespace vdk {

struct Neighbours {
  // Instrument link library.
  // Sends a command with the error-code query; status 0 on success, the reply in *reply.
  std::function<int16_t(const QString& command, int32_t timeoutMs, QString* reply)>
      scpiSendRecvCommand;
  std::function<void()> scpiDisconnect;
  // 0 while the link is connected.
  std::function<int16_t()> scpiGetConnected;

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
  // Queries about a window for the menu state (window ids 1 to 200; the active one is asked).
  std::function<bool()> WinAnyMinimized;
  std::function<bool()> WinAnyNotMinimized;
  std::function<bool(int16_t)> WinExists;
  std::function<bool(int16_t)> WinIsNotMaximized;
  std::function<bool(int16_t)> WinCanZoomIn;
  std::function<bool(int16_t)> WinCanZoomOut;
  std::function<bool(int16_t)> WinCanZoomReset;
  std::function<bool(int16_t)> SwCanCopySweep;
  std::function<bool(int16_t)> SwHasNoSweeps;
  std::function<bool(int16_t)> WinCanUseDeltaMarkers;
  std::function<bool(int16_t)> WinCanUseMarkers;
  std::function<bool(int16_t)> WinCanUseDisplayLine;
  std::function<bool(int16_t)> WinCanShowMeasResults;
  std::function<bool(int16_t)> WinCanSetMarkerToPeak;
  std::function<bool(int16_t)> WinHasExportableSweep;
  std::function<bool(int16_t)> WinHasDefaultSize;
  std::function<bool(int16_t)> WinGetDisplayLineVisible;
  std::function<bool(int16_t)> WinGetResultTableVisible;
  std::function<bool(int16_t)> WinGetMeasResultsVisible;
  std::function<bool(int16_t)> WinGetGridVisible;
  std::function<int16_t(int16_t)> SwGetNrOfSweeps;
  std::function<int16_t(int16_t)> WinGetMeasFormat;
  std::function<int16_t(int16_t)> WinGetInstrumentMode;
  std::function<uint8_t(int16_t)> SwGetZoomState;
  // Greys (false) or restores the Close command of a document window (0: every window).
  std::function<void(int16_t windowId, bool enable)> WinEnableCloseBoxes;
  // Tiles the document windows when Auto Tile is on and more than one is open.
  std::function<void()> WinAutoTile;
  // Gives the keyboard focus to a document window (0: the active one).
  std::function<void(int16_t windowId)> WinSetFocus;
  // Timer ticks of the main window: the tip timer and the interval wait.
  std::function<void()> WinTipTimerTick;
  std::function<void()> IntervalTick;

  // Connection, file managers, repeated acquisition.
  std::function<int16_t()> conFamilyCode;
  // Runs the automatic connect with the saved "connected at last close" flag.
  std::function<void()> AutoConnect;
  std::function<void()> MsUpdateState;
  std::function<void(const QString& iniFile)> LoadConnectionSettings;
  std::function<void(const QString& iniFile)> SaveConnectionSettings;
  std::function<void(const QString& iniFile)> ScIniRead;
  std::function<void(const QString& iniFile)> ScIniWrite;

  // The dropped or dragged files and sweeps the program takes: whether a file's extension is
  // one the program opens, and the registered sweep format among a drag's formats ("" when
  // none); a dropped sweep opens in a new sweep window.
  std::function<bool(const QString& file)> FileIsOpenable;
  std::function<QString(const QStringList& formats)> DragDropGetFormat;
  std::function<void(const QByteArray& sweep)> DragDropOpenSweep;

  // File commands, export, printing.
  // Opens a file like File > Open (origin -1: the command line); true when it was opened.
  std::function<bool(const QString& file, int16_t origin)> FileOpen;
  // Writes a window's sweeps as tab-separated text (destination 0: the clipboard).
  std::function<int16_t(const QString& file, int16_t windowId, int16_t destination)> ExportTabText;
  std::function<void(const QString& iniFile)> PrnIniRead;
  std::function<void(const QString& iniFile)> PrnIniWrite;

  // Sibling programs: asks the first open window of one of them to close.
  std::function<void()> CloseSiblingWindow;

  // The commands of menu items and toolbar buttons, by procedure, with their argument (model
  // type, arrangement, help command ...). A subsystem registers the commands it owns here.
  std::map<Cmd, std::function<void(int32_t arg)>> commands;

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
