// The window registry: every document window (sweep window or screen window) has an id 1 to 200
// and a record in the model's window table (Swp::win). The registry hands out ids, initialises and
// releases records, builds titles and captions, asks to save before closing and closes windows
// one by one or all together. It draws nothing; the forms sit behind a WindowHost.
//
// Record fields as used here (see swp.h): windowKind, formId, drawingEnabled, sizing,
// windowValue the creation time (a date number: days since 30 Dec 1899), placementA..H the
// placement (Left, Top, Width, Height, GraphWidth, GraphHeight, RefWidth, RefHeight),
// referenceWidth/Height, windowTitle, modified, windowFlag the owed layout, contentSource, the
// pane switches, description, windowWord the characters per description line, layoutValue the
// family code of the instrument connected when the record was initialised.
#pragma once

#include <medax/records.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "modules/sweep/sweepChanges.h"

class QImage;
class QTimer;
class QWidget;

namespace vdk {

class PictureBox;
class Swp;
class Lang;
class Messages;
class Regional;
class StatusBar;
class Project;
struct FilesPort;
struct InstrumentPort;
struct ScreenPort;
struct ShellPartsPort;
struct WindowViewPort;

// The hooks the window registry reads beside the model's own, each answered by the area named.
struct WindowsPorts {
  const WindowViewPort& view;        // drawing and laying out a window by its kind, scroll bars
  const ScreenPort& screen;          // screen windows' colours, dates, images and unloading
  const InstrumentPort& instrument;  // the connected family, repeated acquisition
  const FilesPort& files;            // Save As of a window asked to close
  const ShellPartsPort& menus;       // the menu state

  // Every port from the one object that joins them all.
  template <class AllPorts>
  static WindowsPorts Of(const AllPorts& all) {
    return {all, all, all, all, all};
  }
};

// The forms of the document windows: created on first selection, unloaded, captioned, placed
// and sized. Sizes and positions are logical pixels; positions are those of the document area.
// The registry's tests use a host without widgets; the defaults answer as a window without a
// form.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Makes the window's form the current one, creating it on first use.
  virtual void select(int16_t winId, int16_t kind) = 0;
  // Unloads a sweep window's form (a screen window's goes through the screen module).
  virtual void unload(int16_t winId) = 0;
  virtual QString caption(int16_t winId) const = 0;
  virtual void setCaption(int16_t winId, const QString& caption) = 0;
  // Lets pending window events run.
  virtual void processEvents() = 0;

  // The window's form (the client of its frame), nullptr when it has none.
  virtual QWidget* form(int16_t) const { return nullptr; }
  // 0 normal, 1 minimised, 2 maximised.
  virtual int state(int16_t) const { return 0; }
  virtual void setState(int16_t, int) {}
  // The frame's normal (restored) place and outer size.
  virtual QRect normalGeometry(int16_t) const { return {}; }
  virtual void move(int16_t, const QPoint&) {}
  // Sizes the frame so that the form's client area has that size.
  virtual void setClientSize(int16_t, const QSize&) {}
  // Moves a normal frame as little as needed to lie within the document area.
  virtual void keepInView(int16_t) {}
  // The graph box, and a screen window's box at the screenshot's own size.
  virtual QSize graphSize(int16_t) const { return {}; }
  virtual QSize defGraphSize(int16_t) const { return {}; }
  // Puts both graph boxes of a screen window at the top left, the second one that size.
  virtual void placeScreenBoxes(int16_t, const QSize&) {}
  // Greys (false) or restores the Close command of the frame; touched only on a change.
  virtual void setCloseEnabled(int16_t, bool) {}
  // Brings the frame to the front.
  virtual void raise(int16_t) {}
  virtual void setFocus(int16_t) {}
  // The main window's arrangements: 0 cascade, 1 tile horizontally, 2 vertically, 3 icons.
  virtual void arrange(int) {}
  virtual bool leftButtonDown() const { return false; }
  // The system's active window is the main window.
  virtual bool mainActive() const { return false; }
  virtual void setBackColor(int16_t, int32_t) {}
  // The frame's icon: an image of the main window by key.
  virtual void setIcon(int16_t, const QString&) {}
  // The picture on the clipboard; false when it could not be put there.
  virtual bool copyImage(const QImage&) { return false; }
  // A point of a form, and one of a graph box, in screen pixels.
  virtual QPoint formToScreen(int16_t, const QPoint& p) const { return p; }
  virtual QPoint graphToScreen(int16_t, const QPoint& p) const { return p; }
  // Handles as the system's window-from-point query gives them: the main window's document
  // area (the background behind the windows) and a window's graph box; 0 when none.
  virtual uintptr_t backgroundHandle() const { return 0; }
  virtual uintptr_t graphHandle(int16_t) const { return 0; }
};

namespace win {
// Placement of a window that the system places.
inline constexpr int32_t kSystemPlaced = 32767;
// The placement of a window: Left, Top, Width, Height, GraphWidth, GraphHeight, RefWidth,
// RefHeight.
using WinPlacement = std::array<int32_t, 8>;
// Default graph sizes of the kinds.
inline constexpr int32_t kSweepRefWidth = 792, kSweepRefHeight = 560;
inline constexpr int32_t kScreenRefWidth = 642, kScreenRefHeight = 442;
// Window states of a form.
inline constexpr int kStateNormal = 0, kStateMinimized = 1, kStateMaximized = 2;
// Arrangements.
inline constexpr int16_t kArrangeCascade = 0, kArrangeTileHorizontal = 1;
// Tip-timer ticks that a held mouse button may put off a layout.
inline constexpr int16_t kLayoutWaitTicks = 25;
// Source of a screen window that previews a picture.
inline constexpr int16_t kSourcePreview = 4;
// The most windows of a kind (sweep and screen windows), 0 for other kinds.
int16_t WinMaxOfKind(int16_t kind);
// A date number (days since 30 Dec 1899, the fraction the time of day) from a local date-time and
// back; 0 for an invalid date.
double WinDateNumber(int year, int month, int day, int hour, int minute, int second);
}  // namespace win

class Windows {
 public:
  Windows(Swp& swp, const WindowsPorts& ports, const Lang& lang, Messages& msg,
          const Regional& regional, StatusBar& sb, Project& prj);
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  void setHost(WindowHost* host) { host_ = host; }
  const WindowsPorts& ports() const { return ports_; }
  // The current date and time as a date number (replaceable for tests).
  std::function<double()> now;

  // ---- ids and records -------------------------------------------------------------------------
  bool WinExists(int16_t winId) const;
  int16_t WinGetKind(int16_t winId) const;
  int16_t WinGetFmId(int16_t winId) const;
  bool WinIsSweepWindow(int16_t winId) const;
  int16_t WinGetSource(int16_t winId) const;
  int16_t WinGetFamily(int16_t winId) const;
  void WinSetFamily(int16_t winId, int16_t family);
  // Windows of a kind; kind 0 counts all.
  int16_t WinCountByKind(int16_t kind) const;
  // The smallest existing id above `winId` (0 starts from 1); 0 when none.
  int16_t WinGetNextId(int16_t winId) const;
  int16_t WinGetActiveId() const { return WinActiveId; }
  void WinSetActiveId(int16_t winId) { WinActiveId = winId; }
  void WinSetActiveIdAndMenus(int16_t winId);
  void WinClearActiveId();
  // Holds the menu-state updates the windows ask for (a new active window, a layout) while it
  // lives and runs one as it ends when any was asked for: a window being made asks on its way.
  class MenusHeld {
   public:
    explicit MenusHeld(Windows& win) : win_(win) { ++win_.menusHeld_; }
    ~MenusHeld();
    MenusHeld(const MenusHeld&) = delete;
    MenusHeld& operator=(const MenusHeld&) = delete;

   private:
    Windows& win_;
  };
  void WinSelectForm(int16_t winId);
  bool WinIsDrawEnabled(int16_t winId) const;
  void WinSetDrawEnabled(int16_t winId, bool enabled);
  bool WinIsSizing(int16_t winId) const;
  void WinSetSizing(bool sizing, int16_t winId);
  // Id 0: whether any window is modified.
  bool WinIsModified(int16_t winId) const;
  // Id 0: every record.
  void WinSetModified(bool modified, int16_t winId);
  bool WinHasSweeps(int16_t winId) const;
  // True for an id that does not exist; id 0: true when no window holds a sweep.
  bool WinHasNoSweeps(int16_t winId) const;

  // ---- allocation ---------------------------------------------------------------------------
  // The id for new content of a kind: the target when `keep` is set and it can take the content
  // (keep stays set), else a free index of the kind, else the oldest window of the kind after a
  // question (keep cleared); 0 when there is none.
  int16_t WinAllocateId(int16_t kind, int16_t source, int32_t sweeps, bool& keep, int16_t target);
  bool WinCanReuse(int16_t kind, int16_t target, int16_t source, int32_t sweeps) const;
  void WinInitRecord(int16_t winId, int16_t kind, int16_t source, bool keep,
                     const std::array<int32_t, 8>& placement);
  void WinFreeSlot(int16_t winId);
  void WinInitTable();

  // ---- titles and captions -------------------------------------------------------------------
  QString WinGetDefaultTitle() const;
  QString WinGetKindText(int16_t winId) const;
  QString WinBuildCaption(int16_t winId) const;
  void WinShowCaption(int16_t winId);
  void WinSetTitle(const QString& title, int16_t winId);
  QString WinGetCaptionText(int16_t winId) const;
  double WinGetMeasDate(int16_t winId) const;

  // ---- what the active sweep holds -----------------------------------------------------------
  int16_t WinGetInstrumentMode(int16_t winId) const;
  int16_t WinGetMeasMode(int16_t winId) const;
  int16_t WinGetMeasFormat(int16_t winId) const;

  // ---- colours and the print list ------------------------------------------------------------
  // Sweep window: 0 background, 1..4 the sweeps' colours, 10 text; screen window: its palette.
  int32_t WinGetColor(int16_t winId, int16_t index) const;
  int32_t WinGetBackColor(int16_t winId) const;
  int32_t WinGetTextColor(int16_t winId) const;
  // The open windows whose kind shares a bit with the mask (previews only with mask 3 or when
  // included), newest first.
  std::vector<int16_t> WinBuildPrintList(int16_t mask, bool previews) const;
  // Lets the user choose among the open windows of the mask (without previews) when there are
  // two or more: the choice is left in WinPrintList (empty when nothing was chosen). `purpose` 2
  // lets the Insert key confirm; a `preselect` above 0 preselects the active window, else every
  // modified one.
  void WinSelectPrintWindows(int16_t mask, int16_t purpose, int16_t preselect);
  // Shows the window selection over `candidates` for `purpose`, with `preset` (a window id, 0
  // for the active window, -1 for the modified ones) chosen; the choice is left in WinPrintList
  // (empty after Cancel).
  void WinSelectWindows(std::vector<int16_t> candidates, int16_t purpose, int16_t preset);
  // The window selection dialog over WinPrintList; its result (0 after OK).
  std::function<int16_t()> selectDialog;

  // ---- display and placement ------------------------------------------------------------------
  static win::WinPlacement WinGetDefaultPlacement(int16_t kind);
  static win::WinPlacement WinSetPlacement(int32_t left, int32_t top, int32_t width, int32_t height,
                                           int32_t refWidth, int32_t refHeight, int32_t graphWidth,
                                           int32_t graphHeight);
  // The live window: the frame's normal place and size, the graph's size, the record's reference
  // size.
  win::WinPlacement WinGetPlacement(int16_t winId) const;
  // The record's placement applied to the form (its reference size made effective first).
  void WinResize(int16_t winId);
  // The first display of a filled window: drawing on, then drawn in full.
  void WinShowAndDraw(int16_t winId);
  // Draws the window now (a pending redraw that this one covers is dropped).
  void WinRedraw(int16_t winId, bool full);
  // What the model's changes ask for: the window is drawn once on the next event-loop turn,
  // however often it changed (in full when any change asked for it).
  void WinRedrawLater(int16_t winId, bool full);
  // Draws the pending windows now: for whoever needs the pictures at once (copy, print, export).
  void WinFlushRedraws();
  // The redraw a window waits for: nothing, or whether it is in full.
  std::optional<bool> WinPendingRedraw(int16_t winId) const;
  // Draws the window into another box (copy, export, preview); the window stays as it is. A
  // sweep window drawn in black and white gets the fixed black-and-white colours.
  void WinPaintTo(int16_t winId, PictureBox& box, bool blackWhite = false);
  void WinRefreshLayout(int16_t winId);
  // The form's resize event: laid out now, or owed while the left mouse button is held.
  void WinOnResize(int16_t winId);
  // One step of the owed layouts, on every tip-timer tick.
  void WinCheckPendingLayout();
  void WinTipTimerTick();
  // Normal state and a graph of width x height (the panes around it added).
  void WinSetClientSize(int16_t winId, int32_t width, int32_t height);
  void WinSetDefaultSize(int16_t winId);
  bool WinIsDefaultSize(int16_t winId) const;
  bool WinGraphHasSize(int16_t winId, int32_t width, int32_t height) const;
  // Unless `keepLayout`, the resize that the change causes does not lay out.
  void WinSetWindowState(int state, int16_t winId, bool keepLayout);
  int WinGetWindowState(int16_t winId) const;
  bool WinIsMaximized(int16_t winId) const;
  bool WinIsMinimized(int16_t winId) const;
  bool WinIsNotMaximized(int16_t winId) const;
  bool WinAnyMinimized() const;
  bool WinAnyNotMinimized() const;
  void WinActivate(int16_t winId);
  // Id 0 stands for the active window (and is replaced by it).
  void WinSetFocus(int16_t& winId);
  bool WinIsMainActive() const;
  bool WinIsAppActive() const;
  // Id 0: every window.
  void WinEnableCloseBox(int16_t winId, bool enable);
  void WinArrange(int16_t mode);
  void WinAutoTile();
  void WinApplyBackColor(int16_t winId);
  // 1 when nothing was to do (colour -1 or unchanged), else 0.
  int16_t WinSetColor(int32_t color, int16_t winId, int16_t index, bool redraw);
  int32_t WinGetGraphWidth(int16_t winId) const;
  int32_t WinGetGraphHeight(int16_t winId) const;
  int32_t WinGetBoxWidth(int16_t winId) const;
  int32_t WinGetBoxHeight(int16_t winId) const;
  void WinSetScreenIcon(int16_t winId);
  // Shows a busy text with the window's caption (id 0: "windows") as its argument.
  void WinGetPrintTitle(int16_t winId, int32_t busyTextId);
  // The window's picture on the clipboard; `blackWhite` draws it in the black-and-white colours.
  // True when the window's picture went to the clipboard.
  bool WinCopyGraphics(int16_t winId, bool blackWhite = false);
  // The window of the source's kind whose graph lies under a point of the source's form: -1 the
  // document area's background, 0 none. With `frame` 1 a sweep window's graph frame (widened 3
  // pixels sideways and 8 upwards) must hold the point.
  int16_t WinIdFromPoint(int16_t sourceId, const QPoint& point, int16_t frame) const;
  // Closes a window whose loading failed and reports the failure.
  void WinFailureClose(int16_t winId, const QString& procedure, int16_t error);
  QWidget* WinGetForm(int16_t winId) const;

  // What the display needs of the description area and the settings (set by the shell): the
  // description font, the description's height, the Autotile option; and the system's window
  // under a screen point.
  std::function<void(int16_t winId)> descrSetFont;
  std::function<int32_t(int16_t winId)> descrHeight;
  std::function<bool()> autoTileOn;
  std::function<bool()> dialogActive;
  std::function<uintptr_t(const QPoint& screen)> windowFromPoint;

  // ---- closing --------------------------------------------------------------------------------
  // True when closing may go on.
  bool WinQuerySave(int16_t winId, bool single);
  bool WinCanUnload(int16_t winId);
  void WinClose(int16_t winId);
  void WinRelease(int16_t winId);
  // False when the user cancelled.
  bool WinCloseAll();

  // Module state.
  int16_t WinActiveId = 0;
  int16_t WinNewId = 0;
  int16_t WinArrangeMode = -1;
  bool WinLayoutPending = false;
  int16_t WinLayoutWaitTicks = 0;
  // The windows chosen for printing or preview, and the selection dialog's preselection (0 the
  // active window, -1 every modified one) and purpose (0 print, 2 preview, 3 copy a sweep).
  std::vector<int16_t> WinPrintList;
  int16_t WinSelectPreset = 0;
  int16_t WinSelectPurpose = 0;

 private:
  SwpWin* rec(int16_t winId);
  const SwpWin* rec(int16_t winId) const;
  int16_t findFreeIndex(int16_t kind) const;
  int16_t takeFreeSlot(int16_t kind, int16_t index, int16_t source);
  // The menus' states brought up to date, or owed while they are held.
  void updateMenus();

  Swp& swp_;
  WindowsPorts ports_;
  const Lang& lang_;
  Messages& msg_;
  const Regional& regional_;
  StatusBar& sb_;
  Project& prj_;
  WindowHost* host_ = nullptr;
  // Window id to `full` of the redraws that wait for the next turn.
  std::map<int16_t, bool> pendingRedraws_;
  std::unique_ptr<QTimer> redrawTimer_;
  SweepChanges::Subscription changes_;
  int menusHeld_ = 0;
  bool menusOwed_ = false;
};

// Expands a title: "%w" the kind word; with a date other than 0 "%d" the short date and "%t" the
// long time, with date 0 both removed; trailing blanks dropped.
QString TtlExpandTitle(const Regional& regional, const QString& title, const QString& kind,
                       double date);

}  // namespace vdk
