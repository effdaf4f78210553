// What the shell calls of the subsystems that are built later (the instrument link, the window
// module, the connection and file manager, printing and export, the editors, and the shell's own
// menus, help, tips and remote control). Each entry is optional: an empty one does nothing and
// answers a neutral value, so the shell runs (and is tested) before those subsystems exist.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "modules/shell/commands.h"

class QWidget;

namespace vdk {

class PictureBox;
struct SwPaneRun;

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

  // Document windows: the window registry, placement, colours and sizing of a window's form.
  // WinAllocateId answers a window id of that kind (0 when none), reusing the target when
  // `keep` is set and it can take the content (else `keep` is cleared).
  std::function<int16_t(int16_t kind, int16_t source, int32_t matchSweeps, bool& keep,
                        int16_t target)>
      WinAllocateId;
  std::function<void(int16_t winId, int16_t kind, int16_t source, bool keep,
                     const std::array<int32_t, 8>& placement)>
      WinInitRecord;
  std::function<void(int16_t winId, bool full)> WinRedraw;
  std::function<void(bool modified, int16_t winId)> WinSetModified;
  std::function<void(int16_t winId, const QString& procedure, int16_t error)> WinFailureClose;
  std::function<void(int16_t winId)> WinRelease;
  std::function<int32_t(int16_t winId, int16_t colorIndex)> WinGetColor;
  std::function<uint8_t(int16_t winId)> WinGetMeasMode;
  std::function<std::vector<int16_t>(int16_t kind, int16_t option)> WinBuildPrintList;
  std::function<void(int16_t winId)> SwSetXScrollBar;
  std::function<void(int16_t winId)> SwSetYScrollBar;
  std::function<QWidget*(int16_t winId)> WinGetForm;
  std::function<bool(int16_t winId)> WinIsSizing;
  std::function<void(bool sizing, int16_t winId)> WinSetSizing;
  std::function<void(int16_t winId)> WinRefreshLayout;
  std::function<void(int16_t winId)> WinApplyBackColor;
  std::function<int32_t(int16_t winId)> WinGetBackColor;
  std::function<int32_t(int16_t winId)> WinGetTextColor;
  // The text of a unit number (0 to 43; "Unknown" for others).
  std::function<QString(int16_t unit)> SuUnitToString;

  // Sweep windows: a sweep's scales and colour, the sweep window's form, the y scales.
  std::function<void(int16_t winId, int16_t swId, bool keep)> SwInitSweep;
  // Creates the form of a sweep window when it has none; a new window's graph is cleared.
  std::function<void(int16_t fmId, bool newWindow)> SwFormLoad;
  std::function<void(int16_t fmId)> SwFormUnload;
  std::function<void(PictureBox& box, int16_t fmId)> SwLayoutYScales;
  std::function<int32_t(PictureBox& box, int16_t fmId)> SwGetMaxYCaptionWidth;

  // Sweep presentation: texts, header and footer, panes, markers.
  std::function<void(int16_t winId, int16_t flag)> InitDatasetWindowTexts;
  std::function<int32_t(PictureBox& box)> SwHdGetHeight;
  std::function<int32_t(PictureBox& box)> SwFtGetHeight;
  std::function<int16_t(PictureBox& box, int16_t fmId)> SwHdGetWidthNeed;
  std::function<int16_t(PictureBox& box, int16_t fmId)> SwFtGetWidthNeed;
  std::function<void(PictureBox& box, int16_t fmId, SwPaneRun& run)> SwMeasSetupLayout;
  std::function<void(PictureBox& box, int16_t fmId, SwPaneRun& run)> SwMeasResultsLayout;
  std::function<void(PictureBox& box, int16_t fmId, SwPaneRun& run)> SwMarkerTableLayout;
  std::function<void(PictureBox& box, int16_t fmId)> SwMeasSetupPrepare;
  std::function<bool(int16_t fmId)> SwNeedsMeasSetupPane;
  // Lays out an emission-mask sweep's result list for the graph (rectangle, fill, measure).
  std::function<void(PictureBox& box, int16_t fmId, int16_t rgId)> SwListSemPrepare;
  std::function<uint8_t(int16_t winId, int16_t marker)> SwGetMarkerType;
  std::function<bool(int16_t winId, int16_t marker)> SwGetMarkerEnabled;
  std::function<bool(int16_t winId)> SwIsNoiseMarkerMode;
  std::function<bool(int16_t winId)> SwIsNdbDownMode;
  std::function<int16_t(int16_t winId)> StsGetPaneHeight;

  // Setting and result items.
  std::function<void(int16_t rgId, int32_t itemId, QString& label, QString& value, QString& unit,
                     bool autoPrefix, int16_t index)>
      vlGetItem;
  std::function<void(int16_t rgId, QString& value, QString& unit, bool autoPrefix)> vlGetAmModDepth;
  std::function<double(int16_t rgId)> SwGetCenterFreq;
  std::function<QString(int16_t winId, int16_t mode)> vlCreateStatusStr;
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
