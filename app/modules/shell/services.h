// The shell's ports: what the shell, the bottom area, calls of the areas above it, and the
// commands of menu items and toolbar buttons. The composition root (app/program) wires each hook
// to the area that answers it:
// - LinkPort: the instrument link library (commands, queries, connection state);
// - WindowPort, MenuQueryPort, WindowViewPort: the window registry, the menu state's queries about
//   a window, the window views (scroll bars, redraws);
// - SweepViewPort, PresentPort, DrawStepsPort: sweep windows' scales and forms, the sweep
//   presentation (texts, panes, markers), the steps that draw a graph;
// - ItemsPort: setting and result items and their texts;
// - ScreenPort, InstrumentPort: the screen windows, the connection and file managers and repeated
//   acquisition;
// - FilesPort, EditorsPort: dropped and dragged files and sweeps, the table editors' conversion;
// - ShellPartsPort: the shell's own menus, help, tips, splash, operator and remote-control status.
//
// Each port is one list: X(name, return type, parameters...). Neighbours joins them, and
// VDK_NEIGHBOURS walks every list. An empty hook does nothing and answers a neutral value
// (CallOr), so that a test of a lower area runs without the areas above. NbUnwiredHooks names the
// empty ones; a program test composes the real program and compares them with its list of hooks
// the program leaves empty, so a hook that is not wired fails.
//
// An area wires the hooks it answers where it is composed, from the services it takes (as
// MeasPerson takes Ini&), never from the whole shell. Code that calls one area takes that
// area's port, so that its tests fake only that one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/shell/commands.h"

class QWidget;

namespace vdk {

class InputKey;
class PictureBox;
struct StdCsvForm;
struct SwPaneRun;

// clang-format off
#define VDK_LINK_PORT(X)                                                                           \
  /* Instrument link library. Sends a command with the error-code query; status 0 on success,      \
     the reply in *reply. scpiGetConnected answers 0 while the link is connected. */               \
  X(scpiSendRecvCommand, int16_t, const QString& command, int32_t timeoutMs, QString* reply)       \
  X(scpiDisconnect, void)                                                                          \
  X(scpiGetConnected, int16_t)

#define VDK_WINDOW_PORT(X)                                                                         \
  /* The window registry (window ids, records, placement, colours, closing). */                    \
  X(WinInitAll, void)                                                                              \
  X(WinCloseAllForExit, bool)                                                                      \
  X(WinHasNoSweeps, bool, int16_t)                                                                 \
  X(WinGetActiveId, int16_t)                                                                       \
  X(WinGetKind, int16_t, int16_t)                                                                  \
  X(WinGetFmId, int16_t, int16_t)                                                                  \
  X(WinGetStatusVisible, bool, int16_t)                                                            \
  X(WinGetDescriptionVisible, bool, int16_t)                                                       \
  X(RegisterSweepFormats, void)                                                                    \
  X(SmithGridInit, void)                                                                           \
  /* Greys (false) or restores the Close command of a document window (0: every window). */        \
  X(WinEnableCloseBoxes, void, int16_t windowId, bool enable)                                      \
  /* Tiles the document windows when Auto Tile is on and more than one is open. */                 \
  X(WinAutoTile, void)                                                                             \
  /* Gives the keyboard focus to a document window (0: the active one). */                         \
  X(WinSetFocus, void, int16_t windowId)                                                           \
  /* The main window's tip-timer tick. */                                                          \
  X(WinTipTimerTick, void)                                                                         \
  /* Document windows: the window registry, placement, colours and sizing of a window's            \
     form. WinAllocateId answers a window id of that kind (0 when none), reusing the target        \
     when `keep` is set and it can take the content (else `keep` is cleared). */                   \
  X(WinAllocateId, int16_t, int16_t kind, int16_t source, int32_t matchSweeps, bool& keep,         \
    int16_t target)                                                                                \
  X(WinInitRecord, void, int16_t winId, int16_t kind, int16_t source, bool keep,                   \
    const std::array<int32_t, 8>& placement)                                                       \
  X(WinSetModified, void, bool modified, int16_t winId)                                            \
  X(WinFailureClose, void, int16_t winId, const QString& procedure, int16_t error)                 \
  X(WinRelease, void, int16_t winId)                                                               \
  X(WinGetColor, int32_t, int16_t winId, int16_t colorIndex)                                       \
  X(WinGetMeasMode, uint8_t, int16_t winId)                                                        \
  X(WinBuildPrintList, std::vector<int16_t>, int16_t kind, int16_t option)                         \
  X(WinGetForm, QWidget*, int16_t winId)                                                           \
  X(WinIsSizing, bool, int16_t winId)                                                              \
  X(WinSetSizing, void, bool sizing, int16_t winId)                                                \
  X(WinRefreshLayout, void, int16_t winId)                                                         \
  X(WinApplyBackColor, void, int16_t winId)                                                        \
  X(WinGetBackColor, int32_t, int16_t winId)                                                       \
  X(WinGetTextColor, int32_t, int16_t winId)                                                       \
  /* The height of a window's status pane (a screen window has one). */                            \
  X(StsGetPaneHeight, int16_t, int16_t winId)

#define VDK_MENU_QUERY_PORT(X)                                                                     \
  /* Queries about a window for the menu state (window ids 1 to 200; the active one is asked). */  \
  X(WinAnyMinimized, bool)                                                                         \
  X(WinAnyNotMinimized, bool)                                                                      \
  X(WinExists, bool, int16_t)                                                                      \
  X(WinIsNotMaximized, bool, int16_t)                                                              \
  X(WinCanZoomIn, bool, int16_t)                                                                   \
  X(WinCanZoomOut, bool, int16_t)                                                                  \
  X(WinCanZoomReset, bool, int16_t)                                                                \
  X(SwCanCopySweep, bool, int16_t)                                                                 \
  X(SwHasNoSweeps, bool, int16_t)                                                                  \
  X(WinCanUseDeltaMarkers, bool, int16_t)                                                          \
  X(WinCanUseMarkers, bool, int16_t)                                                               \
  X(WinCanUseDisplayLine, bool, int16_t)                                                           \
  X(WinCanShowMeasResults, bool, int16_t)                                                          \
  X(WinCanSetMarkerToPeak, bool, int16_t)                                                          \
  X(WinHasExportableSweep, bool, int16_t)                                                          \
  X(WinHasDefaultSize, bool, int16_t)                                                              \
  X(WinGetDisplayLineVisible, bool, int16_t)                                                       \
  X(WinGetResultTableVisible, bool, int16_t)                                                       \
  X(WinGetMeasResultsVisible, bool, int16_t)                                                       \
  X(WinGetGridVisible, bool, int16_t)                                                              \
  X(SwGetNrOfSweeps, int16_t, int16_t)                                                             \
  X(WinGetMeasFormat, int16_t, int16_t)                                                            \
  X(WinGetInstrumentMode, int16_t, int16_t)                                                        \
  X(SwGetAllYscales, uint8_t, int16_t)

#define VDK_WINDOW_VIEW_PORT(X)                                                                    \
  X(SwSetXScrollBar, void, int16_t winId)                                                          \
  X(SwSetYScrollBar, void, int16_t winId)                                                          \
  /* Drawing and layout of a window by its kind (a sweep window in full is laid out first),        \
     drawing it into another box, and the colour setter of a screen window. */                     \
  X(DrawSweepWindow, void, int16_t winId, bool full)                                               \
  X(SwLayoutWindow, void, int16_t winId)                                                           \
  X(SwPaintTo, void, int16_t winId, PictureBox& box, bool blackWhite)                              \
  X(DrawScreenWindow, void, int16_t winId)                                                         \
  X(ScLayoutWindow, void, int16_t winId)                                                           \
  X(ScPaintTo, void, int16_t winId, PictureBox& box)

#define VDK_SWEEP_VIEW_PORT(X)                                                                     \
  /* Sweep windows: a sweep's scales and colour, the sweep window's form (SwFormLoad creates it    \
     when it has none; a new window's graph is cleared), the y scales. */                          \
  X(SwInitSweep, void, int16_t winId, int16_t swId, bool keep)                                     \
  X(SwFormLoad, void, int16_t fmId, bool newWindow)                                                \
  X(SwFormUnload, void, int16_t fmId)                                                              \
  /* The y scales of a register from its traces (reference, range, unit, scale mode). */           \
  X(SwRgSetYScales, void, int16_t rgId)                                                            \
  X(SwLayoutYScales, void, PictureBox& box, int16_t fmId)                                          \
  X(SwGetMaxYCaptionWidth, int32_t, PictureBox& box, int16_t fmId)                                 \
  /* Moves a marker (1 to 6) of a window by a step in trace points (the marker module). */         \
  X(WinMoveMarker, void, int16_t winId, int16_t marker, int16_t step)                              \
  /* The sweep window form's input that the shell and sweep commands handle: the program's         \
     shortcut keys of a window (Windows key codes) and the Delete key's removal of the active      \
     sweep (asking first when `ask`). */                                                           \
  X(MnuKeyDown, void, int16_t keyCode, int16_t shift)                                              \
  /* The x of a sweep's column in the text panes, from the pane's left; the sweep window's         \
     context menu. */                                                                              \
  X(SwGetTextColumn, int32_t, int16_t swId)                                                        \
  X(MnuSweepPopup, void, int16_t winId)                                                            \
  X(SwCmdDeleteActiveSweep, void, int16_t winId, bool ask)                                         \
  /* View > Marker and View > Marker Editor: the marker dialog and the marker input of a window    \
     (the marker module). */                                                                       \
  X(WinShowMarkerDialog, void, int16_t winId)                                                      \
  X(WinShowMarkerInput, void, int16_t winId)

#define VDK_PRESENT_PORT(X)                                                                        \
  /* Sweep presentation: texts, header and footer, panes, markers. SwListSemPrepare lays out an    \
     emission-mask sweep's result list for the graph (rectangle, fill, measure). */                \
  X(InitDatasetWindowTexts, void, int16_t winId, int16_t flag)                                     \
  X(SwHdGetHeight, int32_t, PictureBox& box)                                                       \
  X(SwFtGetHeight, int32_t, PictureBox& box)                                                       \
  X(SwHdGetWidthNeed, int16_t, PictureBox& box, int16_t fmId)                                      \
  X(SwFtGetWidthNeed, int16_t, PictureBox& box, int16_t fmId)                                      \
  X(SwMeasSetupLayout, void, PictureBox& box, int16_t fmId, SwPaneRun& run)                        \
  X(SwMeasResultsLayout, void, PictureBox& box, int16_t fmId, SwPaneRun& run)                      \
  X(SwMarkerTableLayout, void, PictureBox& box, int16_t fmId, SwPaneRun& run)                      \
  X(SwMeasSetupPrepare, void, PictureBox& box, int16_t fmId)                                       \
  X(SwNeedsMeasSetupPane, bool, int16_t fmId)                                                      \
  X(SwListSemPrepare, void, PictureBox& box, int16_t fmId, int16_t rgId)                           \
  X(SwGetMarkerType, uint8_t, int16_t winId, int16_t marker)                                       \
  X(SwGetMarkerEnabled, bool, int16_t winId, int16_t marker)                                       \
  X(SwIsNoiseMarkerMode, bool, int16_t winId)                                                      \
  X(SwIsNdbDownMode, bool, int16_t winId)

#define VDK_DRAW_STEPS_PORT(X)                                                                     \
  /* Sweep drawing: the steps of a graph that the presentation area draws, in the order the        \
     graph is composed; the code-domain views, the channel-analysis y scales and the texts of a    \
     window's sweep. */                                                                            \
  X(SwHdInit, void, PictureBox& box, int16_t fmId)                                                 \
  X(SwFtInit, void, PictureBox& box, int16_t fmId)                                                 \
  X(SwDrawEchoMerScaleTexts, void, PictureBox& box, int16_t fmId)                                  \
  X(SwDrawChannelMarks, void, PictureBox& box, int16_t fmId)                                       \
  X(SwFtDraw, void, PictureBox& box, int16_t fmId)                                                 \
  X(SwHdDraw, void, PictureBox& box, int16_t fmId)                                                 \
  X(SwMeasSetupDraw, void, PictureBox& box, int16_t fmId)                                          \
  X(SwMeasResultsDraw, void, PictureBox& box, int16_t fmId)                                        \
  X(SwMarkerTableDraw, void, PictureBox& box, int16_t fmId)                                        \
  X(SwDrawSearchRangeLines, void, PictureBox& box, int16_t fmId)                                   \
  X(SwDrawResultLists, void, PictureBox& box, int16_t fmId)                                        \
  X(SwMarkersDraw, void, PictureBox& box, int16_t fmId)                                            \
  X(SwDrawDisplayLine, void, PictureBox& box, int16_t fmId)                                        \
  X(SwDrawModDepthThreshold, void, PictureBox& box, int16_t fmId)                                  \
  X(SwDrawPeakListThreshold, void, PictureBox& box, int16_t fmId)                                  \
  X(SwDrawEchoThreshold, void, PictureBox& box, int16_t fmId)                                      \
  X(SwDrawCodeDomainView, void, PictureBox& box, int16_t fmId, int16_t rgId)                       \
  X(SwDrawChannelAnalysisYScale, void, PictureBox& box, int16_t fmId, int16_t swId)                \
  X(InitWindowTexts, void, int16_t fmId, int16_t rgId, int16_t swId)

#define VDK_ITEMS_PORT(X)                                                                          \
  /* Setting and result items and the texts formed from them. */                                   \
  /* The text of a unit number (0 to 43; "Unknown" for others). */                                 \
  X(SuUnitToString, QString, int16_t unit)                                                         \
  X(vlGetItem, void, int16_t rgId, int32_t itemId, QString& label, QString& value,                 \
    QString& unit, bool autoPrefix, uint8_t outputMode)                                            \
  /* Adds what the item texts of a register are formed from to a key (equal keys, equal texts). */ \
  X(vlGetItemInputs, void, int16_t rgId, InputKey& key)                                            \
  X(vlGetAmModDepth, void, int16_t rgId, QString& value, QString& unit, bool autoPrefix)           \
  X(SwGetCenterFreq, double, int16_t rgId)                                                         \
  /* Empties the items' own per-register texts (uplink, downlink) when a register is cleared. */   \
  X(ItemsClearExtras, void, int16_t rgId)                                                          \
  /* The status text of a sweep (output mode 1 status form, 2 CSV form) with its separator. */     \
  X(vlCreateStatusStr, QString, int16_t swId, uint8_t outputMode, const QString& separator)        \
  /* What the status texts take from the presentation, the CSV export and the screen windows:      \
     a sweep's setup and results item lists built for an output mode into the given lists (the     \
     window's own lists and panes stay as they are), the marker lines of the CSV form, and the     \
     status box of a screen window. */                                                             \
  X(SwGetStatusItemLists, void, int16_t swId, int16_t outputMode, std::vector<int32_t>* setup,     \
    std::vector<int32_t>* results)                                                                 \
  X(CsvAddMarkerLines, void, QString* text, int16_t swId, const QString& separator)

#define VDK_SCREEN_PORT(X)                                                                         \
  /* The screen windows. */                                                                        \
  /* What remote control asks of the screen windows: the instrument's screen fetched into a new    \
     screen window (its window id, 0 when none). */                                                \
  X(ScDisplayScreen, int16_t)                                                                      \
  /* The palette dialog of a screen window (what the colour command opens for one). */             \
  X(ScSetColor, void, int16_t winId)                                                               \
  /* What the window registry asks of the screen windows: unload a screen window's form, free      \
     its image, its screenshot's date. */                                                          \
  X(ScUnloadWindow, void, int16_t winId)                                                           \
  X(ScChangeColor, void, int32_t color, int16_t winId, int16_t colorIndex, bool redraw)            \
  X(ScFreeImage, void, int16_t winId)                                                              \
  X(ScGetDate, double, int16_t winId)                                                              \
  X(ScGetColor, int32_t, int16_t winId, int16_t colorIndex)                                        \
  X(ScGetBackColor, int32_t, int16_t winId)                                                        \
  X(ScSetStatusText, void, int16_t winId, const QString& text)                                     \
  /* A screen window's status pane as printing shows it: the three head labels, then the           \
     status text (rows by CR LF, fields by TAB). */                                                \
  X(ScGetStatusTexts, QStringList, int16_t winId)

#define VDK_INSTRUMENT_PORT(X)                                                                     \
  /* Connection, file managers, repeated acquisition. AutoConnect runs the automatic connect       \
     with the saved "connected at last close" flag. */                                             \
  X(conFamilyCode, int16_t)                                                                        \
  X(AutoConnect, void)                                                                             \
  X(MsUpdateState, void)                                                                           \
  X(LoadConnectionSettings, void, const QString& iniFile)                                          \
  X(SaveConnectionSettings, void, const QString& iniFile)                                          \
  X(ScIniRead, void, const QString& iniFile)                                                       \
  X(ScIniWrite, void, const QString& iniFile)                                                      \
  /* The main window's interval-wait tick, and the end of a repeated acquisition. */               \
  X(IntervalTick, void)                                                                            \
  X(MsResetRepeatCount, void)                                                                      \
  /* The dataset preview (file managers): it shows a dataset, and its mode (1 compact). */         \
  X(DvPreviewActive, bool)                                                                         \
  X(DvPreviewMode, int16_t)

#define VDK_FILES_PORT(X)                                                                          \
  /* The dropped or dragged files and sweeps the program takes: whether a file's extension is      \
     one the program opens, and the registered sweep format among a drag's formats ("" when        \
     none); a dropped sweep opens in a new sweep window. */                                        \
  X(FileIsOpenable, bool, const QString& file)                                                     \
  X(DragDropGetFormat, QString, const QStringList& formats)                                        \
  X(DragDropOpenSweep, void, const QByteArray& sweep)                                              \
  /* Sweeps dragged between sweep windows: the MIME types of the sweep kinds (kind k at k - 1),    \
     a sweep's drag block (empty when it cannot be made), a block taken into a window's graph      \
     half, and a window's sweeps as tab-separated text. */                                         \
  X(DragDropSweepTypes, QStringList)                                                               \
  X(DragDropSweepToBar, QByteArray, int16_t swId)                                                  \
  X(DragDropBarToWindow, void, const QByteArray& sweep, int16_t winId, int16_t graphHalf)          \
  X(SwDragText, QString, int16_t winId)                                                            \
  /* File commands, export, printing. FileOpen opens a file like File > Open (origin -1: the       \
     command line) and answers whether it was opened; ExportTabText writes a window's sweeps as    \
     tab-separated text (destination 0: the clipboard). */                                         \
  X(FileOpen, bool, const QString& file, int16_t origin)                                           \
  X(ExportTabText, int16_t, const QString& file, int16_t windowId, int16_t destination)            \
  X(PrnIniRead, void, const QString& iniFile)                                                      \
  X(PrnIniWrite, void, const QString& iniFile)                                                     \
  /* The Save As of a window (true when it was saved), and a sweep-window file loaded for remote   \
     control (false when it cannot be opened). */                                                  \
  X(FileSaveAs, bool, int16_t winId)                                                               \
  X(SweepFileLoad, bool, const QString& file)

#define VDK_EDITORS_PORT(X)                                                                        \
  /* The table editors' conversion mode for older-generation table files: the editor of the        \
     model type loads `source`, saves it into `folder` under its own name (replacing a file        \
     there only with `overwrite`) and closes; true when it saved. */                               \
  X(EgConvertTable, bool, int16_t modelType, const QString& source, const QString& folder,         \
    bool overwrite)                                                                                \
  /* Editors: opens the editor of a model type on a file ("" for a new table), or starts the       \
     sibling program of the type; returns when it has closed. */                                   \
  X(OpenModelEditor, void, int16_t modelType, const QString& file)                                 \
  /* The standard CSV file of the standards and profile editors (model type `modelType`),          \
     written from or read into the editor's settings; false after the file's message. */           \
  X(StdExportCsv, bool, const QString& path, const StdCsvForm& form, int16_t modelType)            \
  X(StdImportCsv, bool, const QString& path, StdCsvForm& form, int16_t modelType)                  \
  /* Sibling programs: asks the first open window of one of them to close. */                      \
  X(CloseSiblingWindow, void)

#define VDK_SHELL_PARTS_PORT(X)                                                                    \
  /* Shell parts: menus, help, tips, splash, operator, sweep display settings, remote-control      \
     status. OpenMenuHelpId answers the help id of the highlighted item of an open menu, nothing   \
     when no menu is open. */                                                                      \
  X(MnuUpdateState, void)                                                                          \
  X(MenuSetUp, void)                                                                               \
  X(HelpSetUp, void)                                                                               \
  X(TipUnload, void)                                                                               \
  X(ShowSplash, void)                                                                              \
  X(ApplyBarVisibility, void)                                                                      \
  X(DdeSetStatus, void, int16_t status)                                                            \
  /* Remote control: the settings text of a sweep (401: the fetched screen) as the DDESettings     \
     item, and the colour mode a remote command shows windows in (true: colour). */                \
  X(DdeSetStatusText, void, int16_t swIndex)                                                       \
  X(DdeGetColor, bool)                                                                             \
  X(MeasPersonIniRead, void, const QString& iniFile)                                               \
  X(MeasPersonIniWrite, void, const QString& iniFile)                                              \
  X(SweepIniRead, void, const QString& iniFile)                                                    \
  X(SweepIniWrite, void, const QString& iniFile)                                                   \
  X(OpenMenuHelpId, std::optional<int32_t>)                                                        \
  X(HlpShowContext, void, int32_t helpId)                                                          \
  X(WhatsThisMode, void)

// Every hook, port by port (what NbUnwiredHooks walks).
#define VDK_NEIGHBOURS(X)                                                                          \
  VDK_LINK_PORT(X) VDK_WINDOW_PORT(X) VDK_MENU_QUERY_PORT(X) VDK_WINDOW_VIEW_PORT(X)               \
  VDK_SWEEP_VIEW_PORT(X) VDK_PRESENT_PORT(X) VDK_DRAW_STEPS_PORT(X) VDK_ITEMS_PORT(X)              \
  VDK_SCREEN_PORT(X) VDK_INSTRUMENT_PORT(X) VDK_FILES_PORT(X) VDK_EDITORS_PORT(X)                  \
  VDK_SHELL_PARTS_PORT(X)
// clang-format on

#define VDK_HOOK_MEMBER(name, ret, ...) std::function<ret(__VA_ARGS__)> name;
struct LinkPort {
  VDK_LINK_PORT(VDK_HOOK_MEMBER)
};
struct WindowPort {
  VDK_WINDOW_PORT(VDK_HOOK_MEMBER)
};
struct MenuQueryPort {
  VDK_MENU_QUERY_PORT(VDK_HOOK_MEMBER)
};
struct WindowViewPort {
  VDK_WINDOW_VIEW_PORT(VDK_HOOK_MEMBER)
};
struct SweepViewPort {
  VDK_SWEEP_VIEW_PORT(VDK_HOOK_MEMBER)
};
struct PresentPort {
  VDK_PRESENT_PORT(VDK_HOOK_MEMBER)
};
struct DrawStepsPort {
  VDK_DRAW_STEPS_PORT(VDK_HOOK_MEMBER)
};
struct ItemsPort {
  VDK_ITEMS_PORT(VDK_HOOK_MEMBER)
};
struct ScreenPort {
  VDK_SCREEN_PORT(VDK_HOOK_MEMBER)
};
struct InstrumentPort {
  VDK_INSTRUMENT_PORT(VDK_HOOK_MEMBER)
};
struct FilesPort {
  VDK_FILES_PORT(VDK_HOOK_MEMBER)
};
struct EditorsPort {
  VDK_EDITORS_PORT(VDK_HOOK_MEMBER)
};
struct ShellPartsPort {
  VDK_SHELL_PARTS_PORT(VDK_HOOK_MEMBER)
};
#undef VDK_HOOK_MEMBER

// Every port together: what the shell composes and wires. Code that needs one area's hooks takes
// that port, and a test fakes only that one.
struct Neighbours : public LinkPort,
                    public WindowPort,
                    public MenuQueryPort,
                    public WindowViewPort,
                    public SweepViewPort,
                    public PresentPort,
                    public DrawStepsPort,
                    public ItemsPort,
                    public ScreenPort,
                    public InstrumentPort,
                    public FilesPort,
                    public EditorsPort,
                    public ShellPartsPort {
  // The commands of menu items and toolbar buttons, by procedure, with their argument (model
  // type, arrangement, help command ...). An area registers the commands it owns here.
  CommandTable commands;
};

// The hooks nobody has wired, port by port in list order.
std::vector<std::string> NbUnwiredHooks(const Neighbours& nb);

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
