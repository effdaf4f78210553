/*
 * Answers whether a window's markers, display line, zoom, export and result panes are available,
 * reads and flips its pane switches, and turns arrow keys into marker moves. Many conditions go
 * through ActiveRg, which resolves a window id to the register of its active sweep, and then test
 * that register's mode, format or diagram. The setters write the switch first and then report the
 * window as changed through swp.changes(), so drawing is not called directly from here. No state
 * is kept in this code: it lives in Windows, Swp and their records, which the caller passes in.
 */
#include "modules/sweep/windowCommands.h"

#include <cstring>

#include "modules/shell/instrumentMode.h"
#include "modules/shell/project.h"
#include "modules/shell/services.h"
#include "modules/sweep/description.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

// The register of a sweep window's active sweep; -1 for any other window.
int16_t ActiveRg(const Windows& win, const Swp& swp, int16_t winId) {
  if (!win.WinExists(winId) || win.WinGetKind(winId) != swp::kKindSweep) return -1;
  const int16_t s = swp.SwGetActiveSweep(winId);
  // A sweep window without an active sweep, or whose sweep has no register, gives -1 as well.
  // WinCanUseDisplayLine relies on this when it dereferences swp.reg(rg) without a test.
  return s >= 1 && swp.regOfSweep(s) ? swp.SwGetRgId(s) : int16_t{-1};
}

// A missing register gives None, which lands in the default branch of a mode switch.
InstrumentMode ModeOf(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  return r ? InstrumentModeOf(r->RgAdminSettings.instrumentMode) : InstrumentMode::None;
}

// A missing register reads as format 0, the same as a real format 0, so the callers test rg >= 0
// before they ask.
uint8_t FormatOf(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  return r ? r->RgMeasurementSettings.measFormat : uint8_t{0};
}

bool Zoomable(const Windows& win, const Swp& swp, int16_t winId) {
  const int16_t rg = ActiveRg(win, swp, winId);
  // The order matters: rg is tested first, so neither support query is made with -1.
  return rg >= 0 && SwIsMarkerSupported(swp, rg) && SwHasTraceDiagram(swp, rg);
}

void Redraw(const Windows& win, Swp& swp, int16_t winId, bool unlessMinimized) {
  // A minimised window gets no change notice, but the setter has already stored the new switch
  // value in the record by then.
  if (unlessMinimized && win.WinIsMinimized(winId)) return;
  swp.changes().WindowChanged(winId, true);
}

}  // namespace

bool WinCanUseDeltaMarkers(const Windows& win, const Swp& swp, int16_t winId) {
  const int16_t rg = ActiveRg(win, swp, winId);
  return rg >= 0 && SwIsDeltaMarkerSupported(swp, rg);
}

bool WinCanUseMarkers(const Windows& win, const Swp& swp, int16_t winId) {
  // Tested here although ActiveRg tests it too, because the Distance case below answers true
  // without looking at rg.
  if (!win.WinExists(winId) || win.WinGetKind(winId) != swp::kKindSweep) return false;
  const int16_t rg = ActiveRg(win, swp, winId);
  // The mode comes from the window, not from the register as in WinCanUseDisplayLine, so a
  // Distance window answers true even while it has no active sweep.
  switch (InstrumentModeOf(win.WinGetInstrumentMode(winId))) {
    case InstrumentMode::Spectrum:
      return SwHasTraceDiagram(swp, rg);
    case InstrumentMode::Network:
      return rg >= 0 && FormatOf(swp, rg) != 8;
    case InstrumentMode::Distance:
      return true;
    default:
      return false;
  }
}

bool WinCanUseDisplayLine(const Windows& win, const Swp& swp, int16_t winId) {
  const int16_t rg = ActiveRg(win, swp, winId);
  if (rg < 0) return false;
  const Register& r = *swp.reg(rg);
  switch (ModeOf(swp, rg)) {
    case InstrumentMode::Spectrum:
      // Both ends count: measMode 1 and 5 allow the display line, 0 and 6 do not.
      return r.RgMeasurementSettings.measMode >= 1 && r.RgMeasurementSettings.measMode <= 5;
    case InstrumentMode::Network:
    case InstrumentMode::CableTest:
      return FormatOf(swp, rg) == 6;
    default:
      return false;
  }
}

bool WinCanShowMeasResults(const Windows& win, const Swp& swp, int16_t winId) {
  if (!win.WinExists(winId)) return false;
  const int16_t kind = win.WinGetKind(winId);
  // A sweep window draws its panes from its switches, also one opened from a file while no
  // instrument was connected (no family): its menu items follow the same switches.
  if (kind == swp::kKindSweep) return true;
  if (kind != swp::kKindScreen || win.WinIsMaximized(winId)) return false;
  const int16_t family = win.WinGetFamily(winId);
  const SwpWin* w = swp.win(winId);
  // A screen window needs family 2, 3 or 4 and contentSource 0; a missing record answers false.
  return family >= 2 && family <= 4 && w && w->contentSource == 0;
}

bool WinCanSetMarkerToPeak(const Windows& win, const Swp& swp, int16_t winId) {
  return Zoomable(win, swp, winId);
}

bool WinCanZoomIn(const Windows& win, const Swp& swp, int16_t winId) {
  // The shared gate runs first, so the zoom state is only asked for a window whose active sweep
  // has markers and a trace diagram.
  return Zoomable(win, swp, winId) && SwCanZoomIn(swp, winId);
}
bool WinCanZoomOut(const Windows& win, const Swp& swp, int16_t winId) {
  return Zoomable(win, swp, winId) && SwCanZoomOut(swp, winId);
}
bool WinCanZoomReset(const Windows& win, const Swp& swp, int16_t winId) {
  return Zoomable(win, swp, winId) && SwCanZoomReset(swp, winId);
}

bool WinHasExportableSweep(const Windows& win, const Swp& swp, int16_t winId) {
  const int16_t rg = ActiveRg(win, swp, winId);
  // A register alone is not enough: the DigitalStandard mode is excluded, and so is a window that
  // reports no sweeps.
  return rg >= 0 && ModeOf(swp, rg) != InstrumentMode::DigitalStandard &&
         !win.WinHasNoSweeps(winId);
}

// ---- pane switches ------------------------------------------------------------------------------

bool WinGetStatusVisible(const Swp& swp, int16_t winId) {
  const SwpWin* w = swp.win(winId);
  // The three getters from here on get no Windows object, so they judge by the record: windowKind
  // 0 counts as no window, whatever switches the record still holds.
  return w && w->windowKind != 0 && w->showStatusPane != 0;
}
bool WinGetResultTableVisible(const Swp& swp, int16_t winId) {
  const SwpWin* w = swp.win(winId);
  return w && w->windowKind != 0 && w->showResultTable != 0;
}
bool WinGetMarkersVisible(const Swp& swp, int16_t winId) {
  const SwpWin* w = swp.win(winId);
  return w && w->windowKind != 0 && w->showMarkers != 0;
}
bool WinGetGridVisible(const Windows& win, const Swp& swp, int16_t winId) {
  if (!win.WinExists(winId) || win.WinGetKind(winId) != swp::kKindSweep) return false;
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  // The grid has two flags, which WinSetGridVisible writes together. If just one of them is set,
  // the grid reads as hidden.
  return w && w->paneFlagA != 0 && w->paneFlagB != 0;
}
bool WinGetDisplayLineVisible(const Windows& win, const Swp& swp, int16_t winId) {
  if (!win.WinExists(winId) || win.WinGetKind(winId) != swp::kKindSweep) return false;
  return SwIsDisplayLineOn(swp, swp.SwGetActiveSweep(winId));
}

bool WinGetMeasResultsVisible(const Windows& win, const Swp& swp, const Project& prj,
                              int16_t winId) {
  // These tests only mask the switch. showResultsPane keeps its value and counts again as soon as
  // they no longer apply.
  if (prj.PrjDdeBusy || !WinCanShowMeasResults(win, swp, winId)) return false;
  const SwpWin* w = swp.win(winId);
  return w && w->showResultsPane != 0;
}

bool WinGetDescriptionVisible(const Windows& win, const Swp& swp, int16_t winId) {
  const SwpWin* w = win.WinIsNotMaximized(winId) ? swp.win(winId) : nullptr;
  return w && w->showDescription != 0;
}

void WinSetDescriptionVisible(Windows& win, Swp& swp, Description& descr, int16_t winId, bool on) {
  SwpWin* w = win.WinExists(winId) ? swp.win(winId) : nullptr;
  if (!w) return;
  // The text is emptied only when switching on; hiding the description of a maximised window
  // leaves the record's text as it is. The record is cleared before DescrLoadText runs.
  if (on && win.WinIsMaximized(winId)) {
    std::memset(w->description, 0, sizeof w->description);
    descr.DescrLoadText(winId);
  }
  w->showDescription = on ? 1 : 0;
  Redraw(win, swp, winId, true);
}

void WinSetStatusVisible(Windows& win, Swp& swp, int16_t winId, bool on) {
  SwpWin* w = win.WinExists(winId) ? swp.win(winId) : nullptr;
  if (!w) return;
  w->showStatusPane = on ? 1 : 0;
  // On a sweep window the choice is also copied to swp.defaultWin, while a screen window leaves
  // that default alone. The switch is written before the window texts are set up again.
  if (w->windowKind == swp::kKindSweep) {
    CallIf(swp.ports().present.InitDatasetWindowTexts, winId, int16_t{0});
    swp.defaultWin.showStatusPane = w->showStatusPane;
  }
  Redraw(win, swp, winId, true);
}

void WinSetMeasResultsVisible(Windows& win, Swp& swp, int16_t winId, bool on) {
  SwpWin* w = win.WinExists(winId) ? swp.win(winId) : nullptr;
  if (!w) return;
  w->showResultsPane = on ? 1 : 0;
  // Same rule as for the status pane: only a sweep window passes its choice on to the default
  // record.
  if (w->windowKind == swp::kKindSweep) {
    CallIf(swp.ports().present.InitDatasetWindowTexts, winId, int16_t{0});
    swp.defaultWin.showResultsPane = w->showResultsPane;
  }
  Redraw(win, swp, winId, true);
}

void WinSetResultTableVisible(Windows& win, Swp& swp, int16_t winId, bool on) {
  SwpWin* w = win.WinExists(winId) ? swp.win(winId) : nullptr;
  if (!w) return;
  w->showResultTable = on ? 1 : 0;
  Redraw(win, swp, winId, true);
}

void WinSetGridVisible(Windows& win, Swp& swp, int16_t winId, bool on) {
  SwpSwWin* w = win.WinExists(winId) ? swp.swWinOfWindow(winId) : nullptr;
  if (!w) return;
  w->paneFlagA = w->paneFlagB = on ? 1 : 0;
  Redraw(win, swp, winId, true);
}

void WinSetDisplayLineVisible(Windows& win, Swp& swp, int16_t winId, bool on) {
  if (!win.WinExists(winId)) return;
  const int16_t s = swp.SwGetActiveSweep(winId);
  // Without an active sweep there is nothing to switch, and no change is reported.
  if (s <= 0) return;
  SwSetDisplayLine(swp, on, s);
  // Unlike the other switches, this one reports the change for a minimised window too.
  Redraw(win, swp, winId, false);
}

// ---- keyboard marker moves ---------------------------------------------------------------------

int16_t WinMarkerStep(int16_t keyCode) {
  // Left and right (37, 39) move by a single trace point, up and down (38, 40) by about a tenth of
  // the trace. Up followed by down adds up to 120 - 121 = -1 point.
  switch (keyCode) {
    case 37:
      return -1;
    case 39:
      return 1;
    case 38:
      return 120;  // 1201 / 10 rounded
    case 40:
      return -121;  // 1201 / 10 rounded up
    default:
      return 0;
  }
}

int16_t WinMarkerOfShift(int16_t shift) {
  // Shift states 0 to 5 select markers 1 to 6, so shift 2 gives marker 3. Any other state gives 0,
  // which WinOnKeyDown takes as no marker.
  return shift >= 0 && shift <= 5 ? static_cast<int16_t>(shift + 1) : int16_t{0};
}

void WinOnKeyDown(const Windows& win, Swp& swp, const Project& prj, int16_t winId, int16_t keyCode,
                  int16_t shift) {
  if (!prj.PrjIsReady() || !WinIsValidId(winId) || !win.WinExists(winId) ||
      !WinGetMarkersVisible(swp, winId))
    return;
  const int16_t step = WinMarkerStep(keyCode);
  const int16_t marker = WinMarkerOfShift(shift);
  // Other keys and shift states outside the range end here, before the view is called.
  if (step == 0 || marker == 0) return;
  CallIf(swp.ports().sweepView.WinMoveMarker, winId, marker, step);
}

// ---- commands -----------------------------------------------------------------------------------

void WinCmdCloseActive(Windows& win) {
  const int16_t active = win.WinGetActiveId();
  // Fetched while the window is still open. It is used only if the host has not made another
  // existing window active after the close.
  const int16_t next = win.WinGetNextId(active);
  if (!WinIsValidId(active) || !win.WinExists(active)) return;
  // A false answer stops the command with the window still open and active.
  if (!win.WinQuerySave(active, true)) return;
  win.WinClose(active);
  // The window the host activated in the closed one's place; else the next open one, or the
  // first when the closed one was the last: while a window is open one is active (the Window
  // menu's items need an active window).
  const int16_t now = win.WinGetActiveId();
  if (now != active && win.WinExists(now))
    win.WinSetActiveIdAndMenus(now);
  else
    win.WinSetActiveIdAndMenus(next > 0 ? next : win.WinGetNextId(0));
}

}  // namespace vdk
