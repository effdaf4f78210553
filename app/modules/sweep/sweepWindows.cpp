// Windows for sweeps: choosing and preparing the window a loader fills, adding sweeps, counting
// them, combining windows and closing a sweep window's form.
#include <QString>
#include <exception>
#include <new>

#include "modules/shell/instrumentMode.h"
#include "modules/shell/services.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swp.h"

namespace vdk {

// Allocates the window, initialises its record, prepares the sweep-window record, makes sure a
// first sweep exists and then loads the form. WinAllocateId takes keep by reference, so the later
// steps use the value it leaves there.
int16_t Swp::SwGetWinId(int16_t source, const std::array<int32_t, 8>& placement, bool& keep,
                        int16_t target, int32_t matchSweeps) {
  const int16_t winId = CallOr<int16_t>(ports_.window.WinAllocateId, int16_t{0}, swp::kKindSweep,
                                        source, matchSweeps, keep, target);
  // An id that is not valid goes back to the caller unchanged, before anything has been set up.
  if (!WinIsValidId(winId)) return winId;
  try {
    CallIf(ports_.window.WinInitRecord, winId, swp::kKindSweep, source, keep, placement);
    const int16_t fmId = CallOr<int16_t>(ports_.window.WinGetFmId, int16_t{0}, winId);
    SwInitSweepWindow(fmId, winId, keep);
    int16_t first = SwGetFirstSweep(winId);
    // SwInitSweepWindow has just freed the window's sweeps, so normally a new one is made here.
    if (first <= 0) first = SwNewSweep(winId);
    CallIf(ports_.sweepView.SwInitSweep, winId, first, keep);
    CallIf(ports_.sweepView.SwFormLoad, fmId, !keep);
    return winId;
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so it has to be caught first to keep its own error
    // number.
    CallIf(ports_.window.WinFailureClose, winId, QStringLiteral("SwGetWinId"), int16_t{7});
  } catch (const std::exception&) {
    CallIf(ports_.window.WinFailureClose, winId, QStringLiteral("SwGetWinId"), int16_t{5});
  }
  return 0;
}

void Swp::SwInitSweepWindow(int16_t fmId, int16_t winId, bool keep) {
  SwpSwWin* w = swWin(fmId);
  if (!w) return;
  // Must run while the record still links the old sweeps, as it finds them through that chain.
  SwFreeWindowSweeps(winId);
  w->winId = winId;
  w->swWinWord = fmId;
  SwSetCdctFirstEntry(fmId, 0);
  SwpWin* rec = win(winId);
  // A kept window retains its panes, fonts and colours; only a showMarkers of 1 is raised to 2.
  if (keep) {
    if (rec && rec->showMarkers == 1) rec->showMarkers = 2;
    return;
  }
  if (rec) {
    rec->showStatusPane = defaultWin.showStatusPane;
    rec->showResultsPane = defaultWin.showResultsPane;
    rec->showMarkers = defaultWin.showMarkers;
  }
  w->fonts = SwpSwMdiFonts{};
  w->paneFlagA = defaultSwWin.paneFlagA;
  w->paneFlagB = defaultSwWin.paneFlagB;
  w->layoutWord = defaultSwWin.layoutWord;
  for (int slot = 1; slot <= swp::kColors; ++slot)
    SwSetColorSlot(*w, slot,
                   SwColorMode ? SwColorSlot(defaultSwWin, slot) : SwBlackWhiteColor(slot));
}

// Gives the id of the sweep that follows `after`, or 0 when the window is full or no sweep can be
// made. A sweep already linked behind `after` is used again; otherwise SwNewSweep appends one at
// the end of the chain.
int16_t Swp::SwAddSweep(int16_t winId, int16_t after, bool keep) {
  if (SwGetNrOfSweeps(winId) >= swp::kSweepsPerWindow || after <= 0) return 0;
  const SwpSwPlot* p = plot(after);
  int16_t sw = p ? p->nextSwId : int16_t{0};
  if (sw <= 0) sw = SwNewSweep(winId);
  if (sw <= 0) return 0;
  CallIf(ports_.sweepView.SwInitSweep, winId, sw, keep);
  return sw;
}

int16_t Swp::SwGetNrOfSweeps(int16_t winId) const {
  return static_cast<int16_t>(chainOfWindow(winId).size());
}

void Swp::SwFreeWindowSweeps(int16_t winId) {
  // chainOfWindow returns a copy of the ids, so SwPdFree can unlink sweeps during the loop.
  for (int16_t s : chainOfWindow(winId)) SwPdFree(s);
}

bool Swp::SwCanCombineWindows(int16_t source, int16_t target, bool acceptEmpty) const {
  // Either window is refused when its active sweep has a traceMathMode other than 1. A window
  // whose active sweep has no register passes this test.
  for (int16_t w : {source, target})
    if (const Register* r = regOfSweep(SwGetActiveSweep(w)))
      if (r->RgTraceSettings.traceMathMode != 1) return false;
  const InstrumentMode targetMode =
      InstrumentModeOfWindow(ports_.windowState.WinGetInstrumentMode, target);
  // An empty target has no mode to compare, so this comes before the equality test.
  if (acceptEmpty && targetMode == InstrumentMode::None) return true;
  const InstrumentMode sourceMode =
      InstrumentModeOfWindow(ports_.windowState.WinGetInstrumentMode, source);
  if (sourceMode != targetMode) return false;
  const uint8_t a = CallOr<uint8_t>(ports_.window.WinGetMeasMode, uint8_t{0}, source);
  const uint8_t b = CallOr<uint8_t>(ports_.window.WinGetMeasMode, uint8_t{0}, target);
  switch (sourceMode) {
    case InstrumentMode::Network:
      return false;
    case InstrumentMode::Distance:
      // Only zero against nonzero counts here: modes 1 and 3 combine, 0 and 3 do not.
      return (a == 0) == (b == 0);
    default:
      return a == b;
  }
}

// Empty windows are accepted as targets, and a window needs room for at least one more sweep.
std::vector<int16_t> Swp::SwBuildCopyTargetList(int16_t source) const {
  std::vector<int16_t> out;
  const std::vector<int16_t> listed = CallOr<std::vector<int16_t>>(
      ports_.window.WinBuildPrintList, std::vector<int16_t>{}, swp::kKindSweep, int16_t{0});
  for (int16_t w : listed)
    if (w != source && SwCanCombineWindows(source, w, true) &&
        SwGetNrOfSweeps(w) < swp::kSweepsPerWindow)
      out.push_back(w);
  return out;
}

void Swp::SwCloseWindowForm(int16_t winId) {
  // The form id is looked up through the window, so the unload comes before the release.
  CallIf(ports_.sweepView.SwFormUnload,
         CallOr<int16_t>(ports_.window.WinGetFmId, int16_t{0}, winId));
  CallIf(ports_.window.WinRelease, winId);
}

}  // namespace vdk
