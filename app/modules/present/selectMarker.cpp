/*
 * Holds the state and rules of a marker dialog for the active window: which slots are on and as
 * which kind, the peak searches, the search range and the readout modes. User actions change the
 * sweep registers' marker settings, and in most cases Refresh then rebuilds the view state v_ from
 * them and redraws. The dialog's own settings are read from the window's first sweep, while
 * searches run on the trace of the active one. The refreshing_ flag keeps actions reached from
 * inside Refresh from starting another. Load has to run first, because it takes the snapshot
 * Cancel puts back and fills the unit lists used later.
 */
#include "modules/present/selectMarker.h"

#include <platform/missing.h>

#include <cmath>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/present/markerSearch.h"
#include "modules/present/present.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

// Prefix texts and the unit texts the lists are made of.
constexpr int32_t kPrefixN = 12336, kPrefixU = 12337, kPrefixM = 12338, kPrefixK = 12339,
                  kPrefixMega = 12340, kPrefixG = 12341;
constexpr int32_t kTextMetre = 12373, kTextFt = 12393, kTextMiles = 12410, kTextOhm = 12361;
constexpr int32_t kTextOff = 10988, kTextOn = 10989;
constexpr int32_t kTextCarrier = 11360, kTextRelative = 11638, kTextAbsolute = 11639;
constexpr uint8_t kDetectorRms = 3, kDetectorSample = 5;
// Passed to the library's search where it expects a threshold; the missing value stands for having
// none.
constexpr double kNoThreshold = platform::kMissingValue;

bool IsSearchable(uint8_t type) {
  return type == kMarkerNormal || type == kMarkerDelta;
}

}  // namespace

SelectMarker::SelectMarker(Swp& swp, Present& present, const Lang& lang,
                           const strings::Strings& str, const Regional& regional,
                           MarkerDialogLibrary& lib)
    : swp_(swp), present_(present), lang_(lang), str_(str), regional_(regional), lib_(lib) {}

// Asked anew on each call, so the dialog follows a change of active window; 0 when the port
// supplies no function.
int16_t SelectMarker::WinId() const {
  return CallOr(swp_.ports().window.WinGetActiveId, int16_t{0});
}

int16_t SelectMarker::fmId() const {
  const SwpWin* w = swp_.win(WinId());
  return w ? w->formId : int16_t{0};
}

// The register whose marker settings the dialog shows and edits. It can be null, so callers test
// it unless an earlier step has done so.
Register* SelectMarker::first() {
  return swp_.regOfSweep(swp_.SwGetFirstSweep(WinId()));
}

// The register whose trace the searches read. It may differ from first() in a window with several
// traces, and it can be null.
Register* SelectMarker::active() {
  return swp_.regOfSweep(swp_.SwGetActiveSweep(WinId()));
}

void SelectMarker::redraw(bool full) {
  swp_.changes().WindowRedrawNow(WinId(), full);
}

// ---- opening, refresh, closing -------------------------------------------------------------

void SelectMarker::Load() {
  // The snapshot is taken before the range is touched. A flag that is already set is brought to 1,
  // since LimitSearch stores 255, and its range is kept. With the flag clear, the range is opened
  // to the window's full x extent, so that switching the limit on later starts from the whole
  // trace.
  const int16_t winId = WinId();
  if (Register* r = first()) {
    // Cancel undoes everything the dialog does, the range set here included.
    saved_ = r->RgMarkerSettings;
    if (r->RgMarkerSettings.markerListOn != 0) {
      r->RgMarkerSettings.markerListOn = 1;
    } else {
      r->RgMarkerSettings.markerListOn = 0;
      SwSetSearchRangeStartPosition(swp_, winId, swp_.SwGetXMin(winId));
      SwSetSearchRangeStopPosition(swp_, winId, swp_.SwGetXMax(winId));
    }
  }
  // Fills the unit lists before Refresh, which picks the impedance unit out of them by index.
  initDialog();
  Refresh();
}

void SelectMarker::initDialog() {
  // While this is set, SelectTrace changes the active sweep without starting a Refresh.
  initializing_ = true;
  const int16_t winId = WinId();
  int k = 0;
  // The view arrays are indexed from 1, like the boxes and the slots; the dialog has boxes for the
  // first four sweeps of the window.
  v_.traceEnabled.fill(false);
  for (int16_t s : swp_.chainOfWindow(winId)) {
    if (++k > 4) break;
    const Register* r = swp_.regOfSweep(s);
    v_.traceEnabled[static_cast<size_t>(k)] = r && r->RgTraceSettings.showTrace != 0;
    if (s == swp_.SwGetActiveSweep(winId)) v_.highlighted = k;
  }
  startEdited_ = stopEdited_ = false;
  fillUnitLists();
  const Register* r = first();
  v_.markerModeItems.clear();
  for (uint8_t m = 0; m <= 7; ++m) v_.markerModeItems << SuToString(lang_, kSuSmithMarkerFormat, m);
  v_.markerModeText =
      SuToString(lang_, kSuSmithMarkerFormat, r ? r->RgMarkerSettings.naMarkerMode : uint8_t{0});
  initializing_ = false;
}

void SelectMarker::Refresh() {
  // Set for the whole rebuild, because the slot rules and SetImpedance run inside it. The early
  // return below has to clear it again, or later actions would stop refreshing.
  refreshing_ = true;
  const int16_t winId = WinId();
  Register* f = first();
  if (!f) {
    refreshing_ = false;
    return;
  }
  const int16_t firstRg = swp_.SwGetRgId(swp_.SwGetFirstSweep(winId));
  // Latched and not cleared here: once a MER(k) sweep has been the first one, the restrictions
  // stay for the life of this object.
  if (SwIsDvbMerK(swp_, firstRg)) merKSeen_ = true;
  // A MER(k) window has no minimum, no delta markers and no search range, for good.
  v_.minShown = v_.allDeltaOffShown = v_.limitFrameShown = !merKSeen_;

  showTraceBoxes();
  v_.markerModeFrame = SwIsNaComplexMarker(swp_, firstRg);

  // The boxes follow the slots; a box that changes applies its rule, until nothing changes.
  for (int pass = 0; pass < 3 && applySlotRules(); ++pass) {
  }
  // The lowest slot that is a normal marker becomes the selected one, whatever was selected
  // before. If M2 and M4 are normal and M1 is off, the selection is 2. Delta slots do not count,
  // and with no normal marker it is 0, which disables the searches.
  int lowest = 0;
  for (int i = 1; i <= kMarkers; ++i) {
    const size_t k = static_cast<size_t>(i);
    v_.option[k] = v_.marker[k];
    v_.deltaEnabled[k] = i > 1 && !merKSeen_;
    if (v_.marker[k] && lowest == 0) lowest = i;
  }
  // A range limit needs a marker to search with, so the stored flag goes off along with the last
  // normal marker.
  if (lowest == 0) f->RgMarkerSettings.markerListOn = 0;
  v_.selected = lowest;
  v_.searches = lowest != 0;

  // The search range.
  const bool flag = f->RgMarkerSettings.markerListOn != 0;
  v_.limitEnabled = lowest != 0;
  v_.limitChecked = lowest != 0 && flag;
  v_.rangeEnabled = lowest != 0 && flag;
  // Cleared before the check, so that in checkSearchRange the start wins over a smaller stop.
  startEdited_ = stopEdited_ = false;
  checkSearchRange();

  showMarkerModes();
  refreshing_ = false;
  redraw(true);
}

// Compares the boxes with the stored slots and runs the rule of each box that differs. A rule can
// change a slot already passed: if slot 3 turns out to be a delta while M1 is off, its rule
// switches M1 on, the next pass ticks box 1, and the third finds nothing to do. Returns whether a
// box changed, which is what keeps the caller's loop going.
bool SelectMarker::applySlotRules() {
  const int16_t winId = WinId();
  bool applied = false;
  for (int i = 1; i <= kMarkers; ++i) {
    const size_t k = static_cast<size_t>(i);
    const bool on = SwGetMarkerEnabled(swp_, winId, static_cast<int16_t>(i));
    const uint8_t type = SwGetMarkerType(swp_, winId, static_cast<int16_t>(i));
    bool marker = v_.marker[k], delta = v_.delta[k];
    if (on && type == kMarkerNormal) {
      marker = true;
      delta = false;
    } else if (on && type == kMarkerDelta) {
      marker = false;
      delta = true;
    } else if (!on) {
      // An enabled slot of some other type matches none of the branches and keeps its boxes as
      // they were.
      marker = delta = false;
    }
    if (marker != v_.marker[k]) {
      v_.marker[k] = marker;
      markerRule(i, marker);
      applied = true;
    }
    if (delta != v_.delta[k]) {
      v_.delta[k] = delta;
      deltaRule(i, delta);
      applied = true;
    }
  }
  return applied;
}

void SelectMarker::showTraceBoxes() {
  const int16_t winId = WinId();
  const std::vector<int16_t> chain = swp_.chainOfWindow(winId);
  v_.traceShown.fill(false);
  int shown = 0;
  for (size_t k = 1; k <= 4 && k <= chain.size(); ++k)
    if (SwIsTraceShowable(swp_, swp_.SwGetRgId(chain[k - 1]))) {
      v_.traceShown[k] = true;
      ++shown;
    }
  // Choosing a trace makes sense only with at least two to choose from, so the frame stays hidden
  // below that.
  v_.traceFrame = shown >= 2;
  for (size_t k = 1; k <= static_cast<size_t>(shown) && k <= chain.size(); ++k)
    if (chain[k - 1] == swp_.SwGetActiveSweep(winId)) v_.highlighted = static_cast<int>(k);
}

// Goes back to the register's memory copy, not to the state at opening; a Cancel afterwards still
// returns to the snapshot from Load.
void SelectMarker::Restore() {
  if (Register* r = first()) r->RgMarkerSettings = r->mem.RgMarkerSettings;
  if (!refreshing_) {
    Refresh();
    redraw(true);
  }
}

void SelectMarker::Cancel() {
  if (Register* r = first()) r->RgMarkerSettings = saved_;
  if (!refreshing_) redraw(true);
}

// Text typed but not taken is dropped here: checkSearchRange writes the stored range back into
// both fields. The edit flags are cleared after it, because it reads the stop flag to decide which
// end gives way.
void SelectMarker::Close() {
  if (startEdited_ || stopEdited_) {
    checkSearchRange();
    if (!refreshing_) redraw(false);
    startEdited_ = stopEdited_ = false;
  }
}

void SelectMarker::Help() {
  if ((startEdited_ || stopEdited_) && !refreshing_) {
    Refresh();
    redraw(true);
  }
}

// ---- slots -----------------------------------------------------------------------------------

void SelectMarker::markerRule(int slot, bool checked) {
  const int16_t winId = WinId();
  const auto i = static_cast<int16_t>(slot);
  if (checked) {
    SwSetMarkerEnabled(swp_, winId, i, true);
    SwSetMarkerType(swp_, winId, i, kMarkerNormal);
    return;
  }
  // The box also clears when the slot has just become a delta. The type is then no longer normal,
  // and without this test the new delta would be switched off.
  if (SwGetMarkerType(swp_, winId, i) == kMarkerNormal) SwSetMarkerEnabled(swp_, winId, i, false);
  if (slot == 1)  // delta markers do not outlive M1
    for (int16_t j = 1; j <= kMarkers; ++j)
      if (SwGetMarkerType(swp_, winId, j) == kMarkerDelta)
        SwSetMarkerEnabled(swp_, winId, j, false);
}

// A delta is read against M1, so ticking one also enables M1 and makes it normal. Clearing
// switches the slot off only while it is still a delta, so a slot just turned into a normal marker
// stays on.
void SelectMarker::deltaRule(int slot, bool checked) {
  const int16_t winId = WinId();
  const auto i = static_cast<int16_t>(slot);
  if (checked) {
    SwSetMarkerEnabled(swp_, winId, i, true);
    SwSetMarkerType(swp_, winId, i, kMarkerDelta);
    SwSetMarkerEnabled(swp_, winId, 1, true);
    SwSetMarkerType(swp_, winId, 1, kMarkerNormal);
  } else if (SwGetMarkerType(swp_, winId, i) == kMarkerDelta) {
    SwSetMarkerEnabled(swp_, winId, i, false);
  }
}

void SelectMarker::MarkerBox(int slot, bool checked) {
  if (slot < 1 || slot > kMarkers) return;
  v_.marker[static_cast<size_t>(slot)] = checked;
  markerRule(slot, checked);
  if (!refreshing_) {
    Refresh();
    redraw(true);
  }
}

// Slot 1 is refused because it is the reference of the deltas, and a window that has shown MER(k)
// takes none.
void SelectMarker::DeltaBox(int slot, bool checked) {
  if (slot < 2 || slot > kMarkers || merKSeen_) return;
  v_.delta[static_cast<size_t>(slot)] = checked;
  deltaRule(slot, checked);
  if (!refreshing_) {
    Refresh();
    redraw(true);
  }
}

void SelectMarker::AllMarkersOff() {
  const int16_t winId = WinId();
  for (int16_t i = 1; i <= kMarkers; ++i) SwSetMarkerEnabled(swp_, winId, i, false);
  if (!refreshing_) {
    Refresh();
    redraw(false);
  }
}

// Normal markers, M1 included, keep their state; the type alone decides which slots go off.
void SelectMarker::AllDeltasOff() {
  const int16_t winId = WinId();
  for (int16_t i = 1; i <= kMarkers; ++i)
    if (SwGetMarkerType(swp_, winId, i) == kMarkerDelta) SwSetMarkerEnabled(swp_, winId, i, false);
  if (!refreshing_) {
    Refresh();
    redraw(false);
  }
}

// Box n stands for sweep n of the window's chain. The sweep made active here is the one later
// searches run on.
void SelectMarker::SelectTrace(int box) {
  const std::vector<int16_t> chain = swp_.chainOfWindow(WinId());
  if (box < 1 || static_cast<size_t>(box) > chain.size()) return;
  const int16_t swId = chain[static_cast<size_t>(box - 1)];
  const int16_t rgId = swp_.SwGetRgId(swId);
  const Register* r = swp_.reg(rgId);
  if (r && SwIsSmithChart(swp_, rgId) &&
      (r->RgMeasurementSettings.measFormat == 1 || r->RgMeasurementSettings.measFormat == 7))
    return;  // the phase half of a pair is not searched on
  swp_.SwSetActiveSweep(fmId(), swId);
  v_.highlighted = box;
  if (!initializing_) Refresh();
}

void SelectMarker::SelectOption(int slot) {
  // Has to come before the selection is stored, because Refresh puts the selection back to the
  // lowest normal marker.
  if ((startEdited_ || stopEdited_) && !refreshing_) {
    Refresh();
    redraw(true);
  }
  if (slot >= 1 && slot <= kMarkers && v_.option[static_cast<size_t>(slot)]) v_.selected = slot;
  // The TV marker mode is kept per slot, so the mode shown must follow the selection; slot 1
  // stands in when nothing is selected.
  if (dvbMarkerModeApplies()) {
    const Register* f = first();
    showDvbMarkerMode(
        f ? SwMarkerOf(f->RgMarkerSettings, static_cast<int16_t>(v_.selected ? v_.selected : 1))
                ->index
          : uint8_t{0});
  }
}

// ---- searches ----------------------------------------------------------------------------------

bool SelectMarker::searchStart() {
  if ((startEdited_ || stopEdited_) && !refreshing_) {
    Refresh();
    redraw(false);
  }
  return swp_.SwGetActiveSweep(WinId()) > 0 && first() && active();
}

// Searches the active sweep's trace using the marker settings of the first sweep. The library
// counts slots from 0, so M1 goes in as index 0.
double SelectMarker::traceSearch(int slot, int16_t kind) {
  const Register* f = first();
  const Register* a = active();
  const auto index = static_cast<int16_t>(slot - 1);
  if (SwGetXUnit(swp_, WinId()) == unit::kFeet) {
    // The library reads metres: the trace's x range goes in in metres, the result comes back so.
    SwpSwRg rg = a->SwRgTab;
    rg.xFirst = SwFeetToMetre(rg.xFirst);
    rg.xLast = SwFeetToMetre(rg.xLast);
    return SwMetreToFeet(
        lib_.MarkerGetPosition(rg, index, f->RgMarkerSettings, kind, kNoThreshold));
  }
  return lib_.MarkerGetPosition(a->SwRgTab, index, f->RgMarkerSettings, kind, kNoThreshold);
}

// The TV search counts in microseconds while the marker stores seconds: 2.5e-6 s goes in as 2.5,
// and a result of 4 comes back as 4e-6 s before conversion to the window's x unit. The start is
// the time position of the given slot in the active sweep.
double SelectMarker::echoSearch(int slot, int16_t kind) {
  const Register* a = active();
  const double s = SwMarkerOf(a->RgMarkerSettings, static_cast<int16_t>(slot))->timePosition;
  const double t =
      lib_.MarkerGetDvbPosition(s * 1e6, a->RgDvbEchoPattern, a->RgDvbSettings, kind) / 1e6;
  return lib_.DvbSecondsTo(t, SwGetXUnit(swp_, WinId()));
}

void SelectMarker::Search(int16_t kind) {
  if (!searchStart()) return;
  // Read after searchStart, whose Refresh may have changed the selection.
  const int k = v_.selected;
  if (k == 0) return;
  const int16_t winId = WinId();
  const int16_t rgId = swp_.SwGetRgId(swp_.SwGetActiveSweep(winId));
  const Register* a = active();
  const double merKStart =
      SwMarkerOf(a->RgMarkerSettings, static_cast<int16_t>(k))->frequencyPosition;
  // The order of the cases matters. A window in feet goes to the trace search whatever its
  // measurement, since that is where the unit is converted. An echo pattern uses the trace search
  // for the peak and the TV search for every other kind. MER(k) has its own search for peak (0)
  // and next peak (1); other kinds fall through to the trace search.
  double p;
  if (SwGetXUnit(swp_, winId) == unit::kFeet)
    p = traceSearch(k, kind);
  else if (kind == kSearchPeak && SwIsDvbMerK(swp_, rgId))
    p = lib_.MarkerGetDvbMerKPosition(merKStart, a->SwRgTab, 0);
  else if (kind != kSearchPeak && SwIsDvbEchoPattern(swp_, rgId))
    p = echoSearch(k, kSearchNextPeak);  // the TV search knows peak and next peak only
  else if (kind == kSearchNextPeak && SwIsDvbMerK(swp_, rgId))
    p = lib_.MarkerGetDvbMerKPosition(merKStart, a->SwRgTab, 1);
  else
    p = traceSearch(k, kind);
  SwSetMarkerPosition(swp_, winId, static_cast<int16_t>(k), p, true);
}

// Spreads the markers over the peaks in slot order: M1 goes to the highest, M2 to the next peak
// from M1, M3 to the next from M2. Slots that are neither normal nor delta are skipped.
void SelectMarker::AllToPeak() {
  if (!searchStart()) return;
  const int16_t winId = WinId();
  const int16_t rgId = swp_.SwGetRgId(swp_.SwGetActiveSweep(winId));
  const bool merK = SwIsDvbMerK(swp_, rgId);
  const bool echo = SwIsDvbEchoPattern(swp_, rgId);
  double p = 0;
  for (int i = 1; i <= kMarkers; ++i) {
    const auto k = static_cast<int16_t>(i);
    if (!IsSearchable(SwGetMarkerType(swp_, winId, k))) continue;
    // A function rather than a value, so that the position is read after the slot has been moved
    // to p; read earlier, it would give the old place.
    const auto merKStart = [&] {
      return SwMarkerOf(active()->RgMarkerSettings, k)->frequencyPosition;
    };
    if (i == 1) {
      p = merK ? lib_.MarkerGetDvbMerKPosition(merKStart(), active()->SwRgTab, 0)
               : traceSearch(1, kSearchPeak);
    } else if (echo) {
      // Starts from the position stored in the slot before, which is why results are written
      // inside the loop and not gathered for the end.
      p = echoSearch(i - 1, kSearchNextPeak);
    } else {
      // Each marker starts where the previous one ended.
      SwSetMarkerPosition(swp_, winId, k, p, false);
      p = merK ? lib_.MarkerGetDvbMerKPosition(merKStart(), active()->SwRgTab, 1)
               : traceSearch(i, kSearchNextPeak);
    }
    SwSetMarkerPosition(swp_, winId, k, p, false);
  }
  if (!refreshing_) redraw(false);
}

// ---- search range ------------------------------------------------------------------------------

double SelectMarker::ParseXValue(const QString& number, const QString& baseUnit,
                                 const QString& unitItem) const {
  // A number that cannot be read counts as 0, which take then clamps into the window's x range.
  const double v = strings::EgStrToDouble(number).value_or(0);
  const std::pair<int32_t, double> prefixes[] = {{kPrefixN, 1e-9},   {kPrefixU, 1e-6},
                                                 {kPrefixM, 1e-3},   {kPrefixK, 1e3},
                                                 {kPrefixMega, 1e6}, {kPrefixG, 1e9}};
  // The factor is found by comparing whole item texts, so the items must be put together as
  // fillUnitLists does it, prefix then base unit. With Hz as base, 2.4 and the giga item give
  // 2.4e9; an item that matches no prefix leaves the number unscaled.
  for (const auto& [id, factor] : prefixes)
    if (unitItem == lang_.LangGetStr(id) + baseUnit) return v * factor;
  return v;
}

void SelectMarker::LimitSearch(bool checked) {
  // Any non-zero value means limited. Refresh clears it again at once if no normal marker is on.
  if (Register* f = first()) f->RgMarkerSettings.markerListOn = checked ? 255 : 0;
  if (!refreshing_) {
    Refresh();
    redraw(false);
  }
}

// Notes the text and marks it as pending. The stored range does not change until TakeStart; a
// Refresh before that puts the stored value back in the field.
void SelectMarker::StartEdited(const QString& text) {
  v_.startText = text;
  startEdited_ = true;
}

void SelectMarker::StopEdited(const QString& text) {
  v_.stopText = text;
  stopEdited_ = true;
}

// Stores a typed end of the range after converting it to the x unit and clamping it with zero
// steps. The Refresh that follows brings the two ends into order and rewrites both texts.
void SelectMarker::take(bool start, const QString& unitItem) {
  const int16_t winId = WinId();
  const QString base = SuUnitToString(lang_, SwGetXUnit(swp_, winId));
  double x = ParseXValue(start ? v_.startText : v_.stopText, base, unitItem);
  x = swp_.SwClampToXRange(winId, x, 0);
  if (start)
    SwSetSearchRangeStartPosition(swp_, winId, x);
  else
    SwSetSearchRangeStopPosition(swp_, winId, x);
  if (!refreshing_) {
    Refresh();
    redraw(false);
  }
}

void SelectMarker::TakeStart(const QString& unitItem) {
  take(true, unitItem);
}
void SelectMarker::TakeStop(const QString& unitItem) {
  take(false, unitItem);
}

// Moves from the stored position, not from text still being typed, and leaves the size of a step
// and the limits to SwClampToXRange.
void SelectMarker::step(bool start, int16_t steps) {
  const int16_t winId = WinId();
  const double stored = start ? SwGetSearchRangeStartPosition(swp_, winId)
                              : SwGetSearchRangeStopPosition(swp_, winId);
  const double x = swp_.SwClampToXRange(winId, stored, steps);
  if (start)
    SwSetSearchRangeStartPosition(swp_, winId, x);
  else
    SwSetSearchRangeStopPosition(swp_, winId, x);
  if (!refreshing_) {
    Refresh();
    redraw(false);
  }
}

void SelectMarker::StepStart(int16_t steps) {
  step(true, steps);
}
void SelectMarker::StepStop(int16_t steps) {
  step(false, steps);
}

// Keeps both ends inside the window's x range and start no greater than stop, then stores and
// shows them. If they cross, the start gives way while a stop edit is pending, otherwise the stop
// does: 5 and 3 become 3 and 3 in the first case, 5 and 5 in the second.
void SelectMarker::checkSearchRange() {
  if (!first()) return;
  const int16_t winId = WinId();
  const double lo = swp_.SwGetXMin(winId), hi = swp_.SwGetXMax(winId);
  double start = general::GnlLimitDouble(SwGetSearchRangeStartPosition(swp_, winId), lo, hi);
  double stop = general::GnlLimitDouble(SwGetSearchRangeStopPosition(swp_, winId), lo, hi);
  if (stopEdited_ && start > stop)
    start = stop;
  else if (!stopEdited_ && stop < start)
    stop = start;
  SwSetSearchRangeStartPosition(swp_, winId, start);
  SwSetSearchRangeStopPosition(swp_, winId, stop);
  showXValue(start, v_.startText, v_.startUnit);
  showXValue(stop, v_.stopText, v_.stopUnit);
}

void SelectMarker::showXValue(double value, QString& text, QString& unit) const {
  unit = SuUnitToString(lang_, SwGetXUnit(swp_, WinId()));
  text = str_.StrFormatValueUnit(value, unit, 0, false, true).trimmed();
  unit = unit.trimmed();
}

// Offers the prefixes that suit the x unit: upward for hertz, downward for seconds, none for
// lengths. An x unit outside these leaves the list empty.
void SelectMarker::fillUnitLists() {
  const QString u = SuUnitToString(lang_, SwGetXUnit(swp_, WinId()));
  const auto p = [this, &u](int32_t prefix) { return lang_.LangGetStr(prefix) + u; };
  v_.unitItems.clear();
  if (u == lang_.LangGetStr(strings::kTextHz))
    v_.unitItems << u << p(kPrefixK) << p(kPrefixMega) << p(kPrefixG);
  else if (u == lang_.LangGetStr(strings::kTextS))
    v_.unitItems << p(kPrefixN) << p(kPrefixU) << p(kPrefixM) << u;
  else if (u == lang_.LangGetStr(kTextMetre) || u == lang_.LangGetStr(kTextFt) ||
           u == lang_.LangGetStr(kTextMiles))
    v_.unitItems << u;
  const QString ohm = lang_.LangGetStr(kTextOhm);
  // The order is fixed: SetImpedance and typedImpedance address the entries by index, 0 for
  // milliohm, 1 for ohm and 2 for kilohm.
  v_.impedanceUnits = {lang_.LangGetStr(kPrefixM) + ohm, ohm, lang_.LangGetStr(kPrefixK) + ohm};
  v_.noiseItems = {lang_.LangGetStr(kTextOff), lang_.LangGetStr(kTextOn)};
}

// ---- marker modes ------------------------------------------------------------------------------

bool SelectMarker::dvbMarkerModeApplies() {
  const int16_t rgId = swp_.SwGetRgId(swp_.SwGetFirstSweep(WinId()));
  return SwIsDvbEchoPatternGraph(swp_, rgId) || SwIsDvbMerK(swp_, rgId);
}

// Expects the first register to exist, which Refresh has tested; the active one may be missing,
// and the n dB frame then stays hidden.
void SelectMarker::showMarkerModes() {
  const int16_t winId = WinId();
  Register* f = first();
  const Register* a = active();
  // Noise marker.
  const uint8_t detector = f->RgTraceSettings.detector;
  v_.noiseFrame = InstrumentModeOf(f->RgAdminSettings.instrumentMode) == InstrumentMode::Spectrum &&
                  (detector == kDetectorRms || detector == kDetectorSample);
  v_.noiseText = lang_.LangGetStr(SwGetMarkerNoiseState(swp_, winId, 1) ? kTextOn : kTextOff);
  // n dB down: the value and the box are the marker record's; the frame follows the sweep the
  // searches run on.
  const SwpSuMarker& m1 = f->RgMarkerSettings.marker1;
  v_.ndbText = strings::StrPlainNumber(m1.nDbDown, regional_.decimalSep());
  v_.ndbChecked = m1.nDbDownOn != 0;
  v_.ndbFrame = false;
  if (a) {
    const InstrumentMode mode = InstrumentModeOf(a->RgAdminSettings.instrumentMode);
    // Offered for a spectrum sweep, or a network sweep in format 0, with a frequency span other
    // than zero and the noise marker off.
    v_.ndbFrame = (mode == InstrumentMode::Spectrum ||
                   (mode == InstrumentMode::Network && a->RgMeasurementSettings.measFormat == 0)) &&
                  a->RgFrequencySettings.stopFreq - a->RgFrequencySettings.startFreq != 0 &&
                  m1.noiseOn == 0;
  }
  // TV marker mode.
  v_.dvbFrame = dvbMarkerModeApplies();
  if (v_.dvbFrame)
    showDvbMarkerMode(
        SwMarkerOf(f->RgMarkerSettings, static_cast<int16_t>(v_.selected ? v_.selected : 1))
            ->index);
  // Reference impedance: limited and rounded at every refresh.
  double z = f->RgMarkerSettings.referenceImpedance;
  // Works on a local copy and stores it if limiting or rounding changed it. As refreshing_ is set
  // here, that does not start a nested Refresh.
  SetImpedance(z);
  v_.markerModeText = SuToString(lang_, kSuSmithMarkerFormat, f->RgMarkerSettings.naMarkerMode);
}

// The stored mode is the position in the list, and the list depends on the measurement: 1 means
// relative for MER(k) but absolute for an echo pattern. A mode beyond the end of the list shows
// the none text.
void SelectMarker::showDvbMarkerMode(uint8_t mode) {
  const bool merK = SwIsDvbMerK(swp_, swp_.SwGetRgId(swp_.SwGetFirstSweep(WinId())));
  const QString carrier = lang_.LangGetStr(kTextCarrier),
                relative = lang_.LangGetStr(kTextRelative),
                absolute = lang_.LangGetStr(kTextAbsolute);
  v_.dvbItems = merK ? QStringList{carrier, relative, absolute} : QStringList{relative, absolute};
  v_.dvbText = mode < v_.dvbItems.size() ? v_.dvbItems[mode] : lang_.LangGetStr(kTextNone);
}

void SelectMarker::DvbMarkerMode(const QString& text) {
  const qsizetype found = v_.dvbItems.indexOf(text);
  // A text that is not in the list counts as mode 0.
  const auto m = static_cast<uint8_t>(found < 0 ? 0 : found);
  Register* f = first();
  if (!f) return;
  SwpSuMarker* mk =
      SwMarkerOf(f->RgMarkerSettings, static_cast<int16_t>(v_.selected ? v_.selected : 1));
  v_.dvbText = text;
  if (mk->index == m) return;
  mk->index = m;
  if (!refreshing_) redraw(true);
}

void SelectMarker::NoiseMarker(const QString& text) {
  const uint8_t v = SuToNumber(lang_, kSuBool, text);
  // The noise state is written to all slots alike, so showMarkerModes can read it from slot 1
  // alone.
  for (int16_t i = 1; i <= kMarkers; ++i) SwSetMarkerNoiseState(swp_, WinId(), i, v);
  v_.noiseText = text;
  if (!refreshing_) redraw(true);
}

void SelectMarker::NdbBox(bool checked) {
  Register* f = first();
  if (!f) return;
  const std::optional<double> typed = strings::EgStrToDouble(v_.ndbText);
  // Limited to -100..100 and rounded to a whole number, with halves going to the even neighbour:
  // 2.5 becomes 2 and 3.5 becomes 4. Unreadable text gives 3.
  const double n = typed ? general::RoundHalfEven(general::GnlLimitDouble(*typed, -100, 100)) : 3;
  SwpSuMarker& m1 = f->RgMarkerSettings.marker1;
  m1.nDbDown = n;
  m1.nDbDownOn = checked ? 1 : 0;
  m1.countOn = 0;
  v_.ndbChecked = checked;
  if (checked)
    MarkerBox(1, true);  // n dB down always has its marker
  else if (!refreshing_)
    redraw(true);
}

// Text that cannot be read stays in the field and leaves the stored value alone. A readable number
// is stored limited and rounded, and shown that way: 150 becomes 100.
void SelectMarker::NdbText(const QString& text) {
  v_.ndbText = text;
  const std::optional<double> typed = strings::EgStrToDouble(text);
  Register* f = first();
  if (!typed || !f) return;
  const double n = general::RoundHalfEven(general::GnlLimitDouble(*typed, -100, 100));
  v_.ndbText = strings::StrPlainNumber(n, regional_.decimalSep());
  f->RgMarkerSettings.marker1.nDbDown = n;
  if (!refreshing_) redraw(true);
}

// Steps from the text shown and hands the result to NdbText to store; 98 plus 5 stops at 100.
// Nothing happens while the text is unreadable.
void SelectMarker::NdbStep(int16_t step) {
  const std::optional<double> typed = strings::EgStrToDouble(v_.ndbText);
  if (!typed || !first()) return;
  const double v = general::GnlLimitDouble(*typed + step, -100, 100);
  NdbText(strings::StrPlainNumber(v, regional_.decimalSep()));
}

void SelectMarker::MarkerMode(const QString& text) {
  const uint8_t m = SuToNumber(lang_, kSuSmithMarkerFormat, text);
  Register* f = first();
  v_.markerModeText = text;
  if (!f || m == f->RgMarkerSettings.naMarkerMode) return;
  f->RgMarkerSettings.naMarkerMode = m;
  // Run after the new mode is stored, so that the window's texts are set up with it.
  present_.InitDatasetWindowTexts(WinId());
  if (!refreshing_) {
    Refresh();
    redraw(true);
  }
}

// Brings z, in ohms, into 0.001 to 10000, rounds it to what the field can show, and hands the
// result back through the reference. 0.0504 becomes 0.05, shown as 50 milliohm; 75.1234 becomes
// 75.123 ohm; 1234.6 becomes 1235, shown as 1.235 kilohm.
void SelectMarker::SetImpedance(double& z) {
  const QString sep = regional_.decimalSep();
  double shown;
  int unit;  // index into the unit items: 0 mOhm, 1 Ohm, 2 kOhm
  // Written as a negation so that a NaN also lands on the lower limit.
  if (!(z >= 0.001)) {
    z = 0.001;
    shown = 1;
    unit = 0;
  } else if (z < 1) {
    shown = general::RoundHalfEven(z * 1000);
    z = shown / 1000;
    unit = 0;
  } else if (z < 1000) {
    z = general::RoundHalfEven(z * 1000) / 1000;
    shown = z;
    unit = 1;
  } else if (z <= 10000) {
    z = general::RoundHalfEven(z);
    shown = z / 1000;
    unit = 2;
  } else {
    z = 10000;
    shown = 10;
    unit = 2;
  }
  Register* f = first();
  if (f && f->RgMarkerSettings.referenceImpedance != z) {
    // Stored before Refresh, which calls this method again through showMarkerModes; the inner call
    // then finds the value unchanged and goes no further.
    f->RgMarkerSettings.referenceImpedance = z;
    present_.InitDatasetWindowTexts(WinId());
    if (!refreshing_) {
      Refresh();
      redraw(true);
    }
  }
  v_.impedanceText = strings::StrPlainNumber(shown, sep);
  v_.impedanceUnit = v_.impedanceUnits.value(unit);
}

// The typed number in ohms, read in the given unit: 2 with the kilohm item gives 2000. No value
// when the text is not a number, so callers can fall back on the stored impedance.
std::optional<double> SelectMarker::typedImpedance(const QString& unitItem) const {
  const std::optional<double> v = strings::EgStrToDouble(v_.impedanceText);
  if (!v) return std::nullopt;
  if (unitItem == v_.impedanceUnits.value(0)) return *v * 0.001;
  if (unitItem == v_.impedanceUnits.value(2)) return *v * 1000;
  return *v;
}

void SelectMarker::ImpedanceStep(int16_t step) {
  Register* f = first();
  if (!f) return;
  double z = f->RgMarkerSettings.referenceImpedance;
  // The step counts in ohms whatever unit is shown: one step up from 2 kilohm gives 2.001 kilohm.
  // With unreadable text the stored value is shown again unstepped.
  if (const std::optional<double> typed = typedImpedance(v_.impedanceUnit)) z = *typed + step;
  SetImpedance(z);
}

void SelectMarker::ImpedanceValidate() {
  Register* f = first();
  if (!f) return;
  double z = typedImpedance(v_.impedanceUnit).value_or(f->RgMarkerSettings.referenceImpedance);
  SetImpedance(z);
}

// Choosing a unit reinterprets the typed number and does not convert it: 50 ohm switched to kilohm
// reads as 50000 and is limited to 10 kilohm. The chosen unit stays as it is when the value equals
// the stored one; otherwise SetImpedance picks the unit to show.
void SelectMarker::ImpedanceUnit(const QString& unitItem) {
  Register* f = first();
  if (!f) return;
  const std::optional<double> typed = typedImpedance(unitItem);
  v_.impedanceUnit = unitItem;
  double z = typed.value_or(f->RgMarkerSettings.referenceImpedance);
  if (!typed || z != f->RgMarkerSettings.referenceImpedance) SetImpedance(z);
}

}  // namespace vdk
