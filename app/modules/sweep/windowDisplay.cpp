// Display and placement of the registered windows: placements, layout (deferred while a frame is
// dragged), window states, arrangements, the Close command, colours, copying a window's picture
// and finding the window under a drop point. Drawing and layout go to each kind's routines.
#include <QImage>
#include <QTimer>
#include <utility>

#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/services.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

constexpr int32_t kTextWindows = 12413;  // "windows"
constexpr int32_t kTextCopying = 10023;  // "Copying %s."

}  // namespace

// ---- placement ---------------------------------------------------------------------------------

win::WinPlacement Windows::WinGetDefaultPlacement(int16_t kind) {
  // Zeros mean "not given": WinResize then falls back to the reference size for the client area. A
  // kind other than sweep or screen keeps a reference size of 0 as well.
  win::WinPlacement p{win::kSystemPlaced, win::kSystemPlaced, 0, 0, 0, 0, 0, 0};
  if (kind == swp::kKindSweep) {
    p[6] = win::kSweepRefWidth;
    p[7] = win::kSweepRefHeight;
  } else if (kind == swp::kKindScreen) {
    p[6] = win::kScreenRefWidth;
    p[7] = win::kScreenRefHeight;
  }
  return p;
}

win::WinPlacement Windows::WinSetPlacement(int32_t left, int32_t top, int32_t width, int32_t height,
                                           int32_t refWidth, int32_t refHeight, int32_t graphWidth,
                                           int32_t graphHeight) {
  // The stored order differs from the parameter order: the graph size goes before the reference
  // size. For example (10, 20, 800, 600, 400, 300, 380, 280) is stored as {10, 20, 800, 600, 380,
  // 280, 400, 300}.
  return {left, top, width, height, graphWidth, graphHeight, refWidth, refHeight};
}

win::WinPlacement Windows::WinGetPlacement(int16_t winId) const {
  const SwpWin* w = rec(winId);
  if (!w) return {};
  // The frame is read through normalGeometry, while the reference size comes from the record. An
  // unknown window has already returned all zeros.
  const QRect r = host_ ? host_->normalGeometry(winId) : QRect();
  const QSize g = host_ ? host_->graphSize(winId) : QSize();
  return {r.x(),     r.y(),      r.width(),         r.height(),
          g.width(), g.height(), w->referenceWidth, w->referenceHeight};
}

// Applies the placement stored in the record: settles the reference size, writes it back, moves
// the frame and then sets the client size. WinSetDefaultSize and a cascade later read the
// reference size written here.
void Windows::WinResize(int16_t winId) {
  SwpWin* w = rec(winId);
  if (!w || !host_) return;
  WinSelectForm(winId);
  int32_t width = w->placementG, height = w->placementH;
  // The standard size replaces the stored one only if both values are 0; a single 0 is kept.
  if (w->windowKind == swp::kKindSweep && width == 0 && height == 0) {
    width = win::kSweepRefWidth;
    height = win::kSweepRefHeight;
  } else if (w->windowKind == swp::kKindScreen) {
    if (width == 0 && height == 0) {
      width = win::kScreenRefWidth;
      height = win::kScreenRefHeight;
    }
    // The boxes of a screen window are placed for a stored size too, not only for the standard
    // one.
    host_->placeScreenBoxes(winId, QSize(width, height));
  }
  w->referenceWidth = width;
  w->referenceHeight = height;
  // Only both at 32767 leave the place to the system.
  const bool systemPlaced =
      w->placementA == win::kSystemPlaced && w->placementB == win::kSystemPlaced;
  // The frame is moved only in the normal state, so a minimised or maximised window is not moved
  // by its stored position.
  if (host_->state(winId) == win::kStateNormal && !systemPlaced)
    host_->move(winId, QPoint(w->placementA, w->placementB));
  // One non-zero value is enough to count as given. With E and F at 0 and a reference size of 600
  // by 400, the client area becomes 600 by 400.
  const bool graphGiven = w->placementE != 0 || w->placementF != 0;
  host_->setClientSize(winId,
                       graphGiven ? QSize(w->placementE, w->placementF) : QSize(width, height));
  // The area picks a free place for the frame at its first, smaller size; grown to its own size
  // there, it can reach beyond the area's edges.
  if (systemPlaced) host_->keepInView(winId);
}

// ---- drawing -----------------------------------------------------------------------------------

void Windows::WinShowAndDraw(int16_t winId) {
  if (!WinExists(winId)) return;
  WinSetDrawEnabled(winId, true);
  WinRedraw(winId, true);
}

void Windows::WinRedraw(int16_t winId, bool full) {
  // Drops a waiting request that this redraw covers: a full redraw covers both sorts, a partial
  // one only a partial request, so a waiting full redraw survives it. This happens before drawing,
  // so requests made by the draw routine itself are kept.
  if (const auto it = pendingRedraws_.find(winId);
      it != pendingRedraws_.end() && (full || !it->second))
    pendingRedraws_.erase(it);
  switch (WinGetKind(winId)) {
    case swp::kKindSweep:
      CallIf(ports_.view.DrawSweepWindow, winId, full);
      break;
    case swp::kKindScreen:
      CallIf(ports_.view.DrawScreenWindow, winId);
      break;
    default:
      break;
  }
}

void Windows::WinRedrawLater(int16_t winId, bool full) {
  if (!WinExists(winId)) return;
  const auto [it, fresh] = pendingRedraws_.try_emplace(winId, full);
  // Requests for the same window merge and full wins: partial then full gives full, and full then
  // partial stays full.
  if (!fresh) it->second = it->second || full;
  // A running timer is not restarted, so a stream of requests cannot keep pushing the redraw back.
  if (!redrawTimer_->isActive()) redrawTimer_->start();
}

void Windows::WinFlushRedraws() {
  // Stopped before drawing, so a WinRedrawLater made from a draw routine finds the timer idle and
  // starts it again.
  redrawTimer_->stop();
  // What a redraw asks for meanwhile waits for the next turn.
  const std::map<int16_t, bool> now = std::exchange(pendingRedraws_, {});
  // The loop walks its own copy, because WinRedraw and WinRedrawLater change pendingRedraws_ while
  // it runs. Each id is checked again, as its window may have closed since the request.
  for (const auto& [winId, full] : now)
    if (WinExists(winId)) WinRedraw(winId, full);
}

// Three answers: no value when nothing waits, false for a partial redraw and true for a full one.
std::optional<bool> Windows::WinPendingRedraw(int16_t winId) const {
  const auto it = pendingRedraws_.find(winId);
  if (it == pendingRedraws_.end()) return std::nullopt;
  return it->second;
}

void Windows::WinPaintTo(int16_t winId, PictureBox& box, bool blackWhite) {
  // The copy shows what the window shows once its changes are drawn.
  WinFlushRedraws();
  switch (WinGetKind(winId)) {
    case swp::kKindSweep:
      CallIf(ports_.view.SwPaintTo, winId, box, blackWhite);
      break;
    case swp::kKindScreen:
      // The black-and-white choice is not passed on for a screen window.
      CallIf(ports_.view.ScPaintTo, winId, box);
      break;
    default:
      break;
  }
}

// ---- layout ------------------------------------------------------------------------------------

void Windows::WinRefreshLayout(int16_t winId) {
  SwpWin* w = rec(winId);
  if (!w) return;
  // The sizing mark guards against re-entry: a layout asked for while one is running is noted in
  // windowFlag instead of being nested.
  if (w->sizing) {
    w->windowFlag = 1;  // refused while the program sizes the window: still owed
    return;
  }
  w->windowFlag = 0;
  WinSelectForm(winId);
  // A minimised window is not laid out, and its owed mark has already been cleared above.
  if (WinGetWindowState(winId) == win::kStateMinimized) return;
  // While this is set, WinOnResize returns at once, so resize events caused by the layout routine
  // do not start another layout.
  w->sizing = 1;
  if (w->windowKind == swp::kKindSweep)
    CallIf(ports_.view.SwLayoutWindow, winId);
  else
    CallIf(ports_.view.ScLayoutWindow, winId);
  // The record is looked up again because the window may be gone after the layout routine; the old
  // pointer must not be used here.
  if (SwpWin* again = rec(winId)) again->sizing = 0;
  updateMenus();
}

void Windows::WinOnResize(int16_t winId) {
  SwpWin* w = rec(winId);
  if (!w || w->sizing) return;
  // Dragging a frame does not lay the window out on every step.
  if (w->drawingEnabled && WinArrangeMode == -1 && host_ && host_->leftButtonDown()) {
    w->windowFlag = 1;
    WinLayoutPending = true;
    return;
  }
  WinRefreshLayout(winId);
}

void Windows::WinCheckPendingLayout() {
  if (!WinLayoutPending) {
    WinLayoutWaitTicks = 0;
    return;
  }
  // The counter rises only while the button is held, since the tests before it short-circuit. With
  // a limit of N, the first N - 1 ticks wait and the Nth lays out even if the button is still
  // down.
  if (host_ && host_->leftButtonDown() && ++WinLayoutWaitTicks < win::kLayoutWaitTicks) return;
  // Cleared before the loop, because the loop sets it again for a window that still owes a layout.
  WinLayoutPending = false;
  WinLayoutWaitTicks = 0;
  for (int16_t id = 1; id <= swp::kWindows; ++id) {
    SwpWin* w = rec(id);
    if (!w || !w->windowFlag) continue;
    w->windowFlag = 0;
    // If the window is being sized, the call refuses and sets windowFlag again; the next line then
    // keeps the layout pending for a later tick.
    WinRefreshLayout(id);
    if (const SwpWin* again = rec(id); again && again->windowFlag) WinLayoutPending = true;
  }
}

void Windows::WinTipTimerTick() {
  WinCheckPendingLayout();
}

// ---- size and state ----------------------------------------------------------------------------

void Windows::WinSetClientSize(int16_t winId, int32_t width, int32_t height) {
  if (!WinExists(winId) || !host_) return;
  // The window returns to the normal state first, with layout suppressed, so that the sizes below
  // apply to a normal frame.
  WinSetWindowState(win::kStateNormal, winId, false);
  // Sized twice: the description's height is asked for after the window has its new width, and is
  // then added on top. For a graph height of 400, a description of 60 and a status pane of 20, the
  // final client height is 480.
  host_->setClientSize(winId, QSize(width, height));
  CallIf(descrSetFont, winId);
  int32_t extra = CallOr<int32_t>(descrHeight, 0, winId);
  if (WinGetKind(winId) == swp::kKindScreen)
    extra += CallOr<int16_t>(swp_.ports().window.StsGetPaneHeight, int16_t{0}, winId);
  host_->setClientSize(winId, QSize(width, height + extra));
  // A layout is run here only if the graph has not already reached the requested size.
  if (!WinGraphHasSize(winId, width, height)) WinRefreshLayout(winId);
}

void Windows::WinSetDefaultSize(int16_t winId) {
  if (const SwpWin* w = rec(winId)) WinSetClientSize(winId, w->referenceWidth, w->referenceHeight);
}

bool Windows::WinIsDefaultSize(int16_t winId) const {
  const SwpWin* w = rec(winId);
  return w && WinGraphHasSize(winId, w->referenceWidth, w->referenceHeight);
}

// Answers false for a minimised or maximised window, even if its graph happens to have the given
// size.
bool Windows::WinGraphHasSize(int16_t winId, int32_t width, int32_t height) const {
  return WinExists(winId) && host_ && WinGetWindowState(winId) == win::kStateNormal &&
         host_->graphSize(winId) == QSize(width, height);
}

void Windows::WinSetWindowState(int state, int16_t winId, bool keepLayout) {
  if (!WinExists(winId) || !host_ || WinGetWindowState(winId) == state) return;
  // The earlier sizing mark is put back rather than cleared, so a call made during a running
  // layout does not lift that layout's guard.
  const bool wasSizing = WinIsSizing(winId);
  if (!keepLayout) WinSetSizing(true, winId);
  host_->setState(winId, state);
  if (!keepLayout) WinSetSizing(wasSizing, winId);
}

int Windows::WinGetWindowState(int16_t winId) const {
  // A missing window or host reads as the normal state, which is why the state tests below check
  // WinExists themselves.
  return WinExists(winId) && host_ ? host_->state(winId) : win::kStateNormal;
}

bool Windows::WinIsMaximized(int16_t winId) const {
  return WinExists(winId) && WinGetWindowState(winId) == win::kStateMaximized;
}

bool Windows::WinIsMinimized(int16_t winId) const {
  return WinExists(winId) && WinGetWindowState(winId) == win::kStateMinimized;
}

// Not the plain opposite of WinIsMaximized: for a window that does not exist, both answer false.
bool Windows::WinIsNotMaximized(int16_t winId) const {
  return WinExists(winId) && WinGetWindowState(winId) != win::kStateMaximized;
}

bool Windows::WinAnyMinimized() const {
  for (int16_t id = 1; id <= swp::kWindows; ++id)
    if (WinIsMinimized(id)) return true;
  return false;
}

bool Windows::WinAnyNotMinimized() const {
  for (int16_t id = 1; id <= swp::kWindows; ++id)
    if (WinExists(id) && !WinIsMinimized(id)) return true;
  return false;
}

// ---- activation and focus ----------------------------------------------------------------------

void Windows::WinActivate(int16_t winId) {
  // WinIsMainActive is true only with a host, so host_ needs no test of its own below.
  if (!WinExists(winId) || !WinIsMainActive()) return;
  host_->raise(winId);
  host_->processEvents();
}

void Windows::WinSetFocus(int16_t& winId) {
  // The id is passed by reference: a 0 is replaced by the active window's id, and the caller sees
  // that value even when no focus is set.
  if (winId == 0) winId = WinActiveId;
  if (WinExists(winId) && host_) host_->setFocus(winId);
}

bool Windows::WinIsMainActive() const {
  return host_ && host_->mainActive();
}

bool Windows::WinIsAppActive() const {
  return WinIsMainActive() || CallOr<bool>(dialogActive, false);
}

void Windows::WinEnableCloseBox(int16_t winId, bool enable) {
  if (!host_) return;
  // Id 0 addresses all open windows; any other id only that window.
  if (winId == 0) {
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (WinExists(id)) host_->setCloseEnabled(id, enable);
    return;
  }
  if (WinExists(winId)) host_->setCloseEnabled(winId, enable);
}

// ---- arranging ---------------------------------------------------------------------------------

void Windows::WinArrange(int16_t mode) {
  // The mode is set for the duration of the host call so that WinOnResize does not put layouts
  // off; -1 means no arranging is going on.
  WinArrangeMode = mode;
  if (host_) host_->arrange(mode);
  WinArrangeMode = -1;
  // Only a cascade gives the windows their reference size back; other arrangements keep the sizes
  // the host chose. WinSetClientSize also returns minimised and maximised windows to the normal
  // state.
  if (mode != win::kArrangeCascade) return;
  for (int16_t id = 1; id <= swp::kWindows; ++id)
    if (const SwpWin* w = rec(id)) WinSetClientSize(id, w->referenceWidth, w->referenceHeight);
}

void Windows::WinAutoTile() {
  if (CallOr<bool>(autoTileOn, false) && WinCountByKind(0) > 1)
    WinArrange(win::kArrangeTileHorizontal);
}

// ---- colours -----------------------------------------------------------------------------------

void Windows::WinApplyBackColor(int16_t winId) {
  if (WinExists(winId) && host_) host_->setBackColor(winId, WinGetBackColor(winId));
}

int16_t Windows::WinSetColor(int32_t color, int16_t winId, int16_t index, bool redraw) {
  if (!WinExists(winId)) return 0;
  // The result 1 means nothing had to change: the colour is -1 or already in use. A passed-on
  // change returns 0, and so does a missing window.
  if (color == -1 || color == WinGetColor(winId, index)) return 1;
  if (WinIsSweepWindow(winId))
    swp_.SwSetColor(color, winId, index, redraw);
  else
    CallIf(ports_.screen.ScChangeColor, color, winId, index, redraw);
  return 0;
}

// ---- sizes, icon, copying ----------------------------------------------------------------------

int32_t Windows::WinGetGraphWidth(int16_t winId) const {
  return WinExists(winId) && host_ ? host_->graphSize(winId).width() : 0;
}

int32_t Windows::WinGetGraphHeight(int16_t winId) const {
  return WinExists(winId) && host_ ? host_->graphSize(winId).height() : 0;
}

int32_t Windows::WinGetBoxWidth(int16_t winId) const {
  // For a screen window the size comes from defGraphSize instead of the current graph size;
  // WinCopyGraphics sizes its picture by this.
  if (WinGetKind(winId) != swp::kKindScreen) return WinGetGraphWidth(winId);
  return host_ ? host_->defGraphSize(winId).width() : 0;
}

int32_t Windows::WinGetBoxHeight(int16_t winId) const {
  if (WinGetKind(winId) != swp::kKindScreen) return WinGetGraphHeight(winId);
  return host_ ? host_->defGraphSize(winId).height() : 0;
}

void Windows::WinSetScreenIcon(int16_t winId) {
  if (WinGetKind(winId) != swp::kKindScreen || !host_) return;
  host_->setIcon(winId, WinGetSource(winId) == win::kSourcePreview ? QStringLiteral("MDI_IMAGE")
                                                                   : QStringLiteral("MDI_SCREEN"));
}

// Shows a busy text in the status bar and returns nothing. Id 0 stands for no single window, so a
// general word takes the place of the caption.
void Windows::WinGetPrintTitle(int16_t winId, int32_t busyTextId) {
  sb_.SbShowBusyText1Arg(busyTextId,
                         winId == 0 ? lang_.LangGetStr(kTextWindows) : WinBuildCaption(winId));
}

bool Windows::WinCopyGraphics(int16_t winId, bool blackWhite) {
  if (!WinExists(winId)) return false;
  bool copied = false;
  WinGetPrintTitle(winId, kTextCopying);  // "Copying %s."
  // Without a host or with an empty size nothing is painted and the result stays false, but the
  // busy text is still cleared at the end.
  const int32_t width = WinGetBoxWidth(winId), height = WinGetBoxHeight(winId);
  if (host_ && width > 0 && height > 0) {
    PictureBox print(PbScreenSurfaces(), width, height);
    WinPaintTo(winId, print, blackWhite);
    // Only a QtDc holds an image that can be handed to the host; with another drawing surface the
    // copy counts as not made.
    if (const auto* dc = dynamic_cast<const QtDc*>(&print.dc()))
      copied = host_->copyImage(dc->image());
  }
  sb_.SbClearBusy();
  return copied;
}

// ---- drop target -------------------------------------------------------------------------------

int16_t Windows::WinIdFromPoint(int16_t sourceId, const QPoint& point, int16_t frame) const {
  // Returns 0 for no target, -1 for the background and otherwise the id of a window of the same
  // kind as the source. The source itself can be the target.
  if (!host_ || !windowFromPoint) return 0;
  const QPoint screen = host_->formToScreen(sourceId, point);
  const uintptr_t under = windowFromPoint(screen);
  if (under == 0) return 0;
  if (under == host_->backgroundHandle()) return -1;
  const int16_t kind = WinGetKind(sourceId);
  int16_t target = 0;
  for (int16_t id = 1; id <= swp::kWindows && target == 0; ++id)
    if (WinExists(id) && WinGetKind(id) == kind && host_->graphHandle(id) == under) target = id;
  // Only a sweep target with frame 1 is narrowed further, to the area of paneRectB.
  if (target == 0 || kind != swp::kKindSweep || frame != 1) return target;
  const SwpSwWin* sw = swp_.swWin(WinGetFmId(target));
  if (!sw) return 0;
  const SwpSwRect r = sw->paneRectB;
  // The pane's corners are relative to the graph, so they are converted to screen coordinates
  // before being compared with the screen point.
  const QPoint topLeft = host_->graphToScreen(target, QPoint(r.left, r.top));
  const QPoint bottomRight = host_->graphToScreen(target, QPoint(r.right, r.bottom));
  // The area is widened by 3 on the left and right and by 8 above, but not below. Corners at (100,
  // 50) and (400, 300) accept x from 97 to 402 and y from 42 to 299.
  const bool inside = topLeft.x() - 3 <= screen.x() && screen.x() < bottomRight.x() + 3 &&
                      topLeft.y() - 8 <= screen.y() && screen.y() < bottomRight.y();
  return inside ? target : int16_t{0};
}

// ---- failures and forms ------------------------------------------------------------------------

void Windows::WinFailureClose(int16_t winId, const QString& procedure, int16_t error) {
  // The window is closed before the message is shown, so winId must not be used as an open window
  // afterwards.
  WinClose(winId);
  msg_.MsgShowError(procedure, error);
}

QWidget* Windows::WinGetForm(int16_t winId) const {
  return WinExists(winId) && host_ ? host_->form(winId) : nullptr;
}

}  // namespace vdk
