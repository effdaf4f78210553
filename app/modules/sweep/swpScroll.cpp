/*
 * Converts between the ranges on a sweep window's axes and the integer positions of its scroll
 * bars, in both directions. The set-ups turn the visible part of the full range into maximum, page
 * and value; the user-move handlers undo the same formula and hand the new limits to the range
 * setters. Both directions take the y limits from one helper, so they must change together. Smith
 * charts bypass the ranges and work on a centre percentage instead.
 */
#include "modules/sweep/swpScroll.h"

#include <algorithm>
#include <cmath>

#include "modules/codes/translate.h"
#include "modules/shell/general.h"
#include "modules/shell/services.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpCodeDomain.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

constexpr double kBarLimit = 32767;

// Nearest whole number, halves to even; limited so that it always fits a bar's 16-bit fields.
double Nearest(double v) {
  // std::clamp passes a NaN through, and casting that to an integer is undefined, so NaN becomes 0
  // here. The cut-off is four times the bar limit; ToBar does the final narrowing to
  // -32767..32767.
  if (std::isnan(v)) return 0;
  return general::RoundHalfEven(std::clamp(v, -4.0 * kBarLimit, 4.0 * kBarLimit));
}

int32_t ToBar(double v) {
  return static_cast<int32_t>(std::clamp(Nearest(v), -kBarLimit, kBarLimit));
}

const Register* ActiveRegister(const Swp& swp, int16_t winId, int16_t& active, int16_t& rg) {
  active = swp.SwGetActiveSweep(winId);
  if (active <= 0) return nullptr;
  rg = swp.SwGetRgId(active);
  return swp.reg(rg);
}

// The common end of a set-up: the value within the range, the steps from the page.
void Finish(ScrollBarModel& bar, double value, double page) {
  // std::clamp needs its low bound not to exceed the high one, hence the std::max around a model
  // whose max lies below min.
  bar.value = std::clamp(ToBar(value), bar.min, std::max(bar.min, bar.max));
  bar.smallStep = 1;
  // Written as a negation so that a NaN page also ends up as 1, together with zero, negative and
  // fractional pages.
  if (!(page >= 1))
    bar.pageStep = 1;
  else if (page >= kBarLimit)
    bar.pageStep = static_cast<int32_t>(kBarLimit);
  else
    bar.pageStep = ToBar(page);
}

// Smith chart: both bars run 0..100 about the centre percentage; the last sweep of the chain
// gives page and value.
void SetupSmith(const Swp& swp, int16_t winId, ScrollBarModel& bar, bool horizontal) {
  // With v the visible percentage, the page is chosen so that page / (100 + page) equals v / 100.
  // A zoom factor of 4 gives v = 25 and page 100 * 25 / 75 = 33. An empty chain keeps page 1 and
  // value 50, the middle.
  bar.min = 0;
  bar.max = 100;
  double page = 1, value = 50;
  for (int16_t s : swp.chainOfWindow(winId)) {
    const Register* r = swp.regOfSweep(s);
    if (!r) continue;
    const SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
    const double v = 100 / SwSmithZoomFactor(m.zoomCode);
    // An unmagnified chart has v = 100 and would divide by zero, so it takes the largest page.
    page = v >= bar.max ? kBarLimit : bar.max * v / (bar.max - v);
    const double centre = horizontal ? m.zoomCentreX : m.zoomCentreY;
    value = Nearest(centre + 50);
  }
  Finish(bar, value, page);
}

// The pannable y range of the active sweep: one data span beyond the data on either side.
void YLimits(const Register& r, double& lo, double& hi) {
  // Data from 10 to 20 has a span of 10, so the range runs from 0 to 30. Set-up and SwOnVScroll
  // must use the same limits, or the graph would jump when the user moves the bar.
  const double yMin = r.SwRgTab.trace1ValueB, yMax = r.SwRgTab.trace1ValueC;
  const double span = yMax - yMin;
  lo = yMin - span;
  hi = yMax + span;
}

// The preconditions the two placements share: a register behind the active sweep that shows a
// graph with markers.
bool ShowsGraph(const Swp& swp, int16_t winId, int16_t& active, int16_t& rg) {
  // active and rg are outputs and may already be overwritten when the result is false.
  if (swp.SwGetFirstSweep(winId) <= 0) return false;
  if (!ActiveRegister(swp, winId, active, rg)) return false;
  return SwIsMarkerSupported(swp, rg) && SwHasTraceDiagram(swp, rg);
}

}  // namespace

SwpSwRect SwXTextRect(const SwpSwWin& w) {
  const SwpSwRect strip = w.paneRectG;
  // A strip without positive width and height counts as unset, and the graph rectangle stands in
  // for it.
  if (strip.right > strip.left && strip.bottom > strip.top) return strip;
  return w.paneRectB;
}

int32_t SwGetHScrollTop(const Swp& swp, int16_t fmId) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return 0;
  // Below the x-axis values: without a strip of their own they take the rows the layout keeps
  // for them under the graph.
  const SwpSwRect strip = w->paneRectG;
  // The same test as in SwXTextRect. The two must agree, since the bar's left comes from there and
  // its top from here.
  const bool own = strip.right > strip.left && strip.bottom > strip.top;
  const int32_t bottom = own ? strip.bottom : w->paneRectB.bottom + SwScaleX(swp, fmId, 16);
  return bottom + SwScaleX(swp, fmId, 7);
}

int32_t SwGetHScrollHeight(const Swp& swp, int16_t fmId) {
  return SwScaleX(swp, fmId, 16);
}

int32_t SwGetHScrollBottom(const Swp& swp, const SwpSwWin& w) {
  const int16_t fmId = w.swWinWord;
  return SwGetHScrollTop(swp, fmId) + SwGetHScrollHeight(swp, fmId) + SwScaleX(swp, fmId, 3);
}

int32_t SwGetVScrollLeft(const Swp& swp, int16_t fmId) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return 0;
  // The 8 is in plain pixels and does not follow the window's scale; the other two gaps do.
  return w->paneRectB.right + 8 + SwScaleY(swp, fmId, 5) + SwScaleX(swp, fmId, 3);
}

int32_t SwGetVScrollWidth(const Swp& swp, int16_t fmId) {
  return SwScaleY(swp, fmId, 16);
}

void SwSetupHScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar) {
  int16_t active = 0, rg = -1;
  if (!ActiveRegister(swp, winId, active, rg)) return;
  if (SwIsDvbConstellation(swp, rg) || SwIsDvbMeasList(swp, rg) || SwIsDvbMpegDecoderSet(swp, rg))
    return;
  if (SwIsSmithChart(swp, rg)) {
    SetupSmith(swp, winId, bar, true);
    return;
  }
  // For a full range 0..100, a visible part 25..50 and resolution 1: steps = 100, page = 25, max =
  // 75 and value = 25 * 75 / 75 = 25. At the right end, 75..100, the value equals max.
  const SwpSwPlot& p = *swp.plot(active);
  const double xMin = swp.SwGetXMin(winId), xMax = swp.SwGetXMax(winId);
  const double full = xMax - xMin;
  const double xStart = p.xStart, xStop = p.xStop, resolution = p.xLogFloor;
  const double visible = xStop - xStart;
  bar.min = 0;
  // Also rejects a quotient that overflows or is NaN. By now min has been set to 0, but max, value
  // and steps keep what they had.
  if (resolution == 0 || !std::isfinite(full / resolution)) return;
  const double steps = Nearest(full / resolution);
  if (full == 0) return;
  const double page = full * steps == 0 ? 0 : Nearest(visible / full * steps);
  // At least 1, because the handlers ignore a bar whose max is 0. A range with more steps than the
  // limit gets coarser positions; the value below is scaled by this limited max and so must come
  // after it.
  bar.max = static_cast<int32_t>(std::clamp(steps - page, 1.0, kBarLimit));
  const double value =
      full - visible == 0 ? 1 : Nearest((xStart - xMin) * bar.max / (full - visible));
  Finish(bar, value, page);
}

void SwSetupVScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar) {
  int16_t active = 0, rg = -1;
  const Register* r = ActiveRegister(swp, winId, active, rg);
  if (!r || !SwIsMarkerSupported(swp, rg) || !SwHasTraceDiagram(swp, rg) ||
      SwIsDvbConstellation(swp, rg))
    return;
  if (SwIsSmithChart(swp, rg)) {
    SetupSmith(swp, winId, bar, false);
    return;
  }
  const SwpSwPlot& p = *swp.plot(active);
  double lo = 0, hi = 0;
  YLimits(*r, lo, hi);
  const double full = hi - lo;
  const double yMin = p.yMin, yMax = p.yMax, resolution = p.plotValueA;
  const double visible = yMax - yMin;
  bar.min = 0;
  // A zero resolution has no steps: the bar is hidden by its placement.
  if (resolution == 0 || !std::isfinite(full / resolution)) return;
  const double steps = Nearest(full / resolution);
  const double page = full * steps == 0 ? 0 : Nearest(visible / full * steps);
  bar.max = static_cast<int32_t>(std::clamp(steps - page, 1.0, kBarLimit));
  // The bar counts downwards while y grows upwards, so the position is subtracted from max. With
  // limits 0..30, 10..20 visible and resolution 1, max is 20 and value is 20 - 10 = 10; with
  // 20..30 visible the value is 0.
  const double value =
      full - visible == 0 ? 1 : bar.max - Nearest((yMin - lo) * bar.max / (full - visible));
  Finish(bar, value, page);
}

void SwPlaceHScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar) {
  int16_t active = 0, rg = -1;
  // Without a sweep or register the model stays untouched, visibility included; only the next test
  // hides the bar.
  if (swp.SwGetFirstSweep(winId) <= 0 || !ActiveRegister(swp, winId, active, rg)) return;
  if (!ShowsGraph(swp, winId, active, rg) || !SwIsXZoomed(swp, winId)) {
    bar.visible = false;
    return;
  }
  const SwpSwWin& w = *swp.swWinOfWindow(winId);
  const int16_t fmId = w.swWinWord;
  const SwpSwRect graph = swp.plot(active)->pixelRect;
  bar.left = SwXTextRect(w).left;
  bar.top = SwGetHScrollTop(swp, fmId);
  // Both edge pixels belong to the graph, so left 10 and right 109 make a width of 100.
  bar.width = graph.right - graph.left + 1;
  bar.height = SwGetHScrollHeight(swp, fmId);
  bar.visible = true;
}

void SwPlaceVScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar) {
  int16_t active = 0, rg = -1;
  if (swp.SwGetFirstSweep(winId) <= 0 || !ActiveRegister(swp, winId, active, rg)) return;
  const double resolution = swp.plot(active)->plotValueA;
  // SwSetupVScroll derives no range from a zero resolution. Smith charts are exempt, as their bar
  // does not depend on it.
  const bool noSteps = !SwIsSmithChart(swp, rg) && resolution == 0;
  if (!ShowsGraph(swp, winId, active, rg) || noSteps || !SwIsYZoomed(swp, winId)) {
    bar.visible = false;
    return;
  }
  const SwpSwWin& w = *swp.swWinOfWindow(winId);
  const int16_t fmId = w.swWinWord;
  const SwpSwRect frame = w.paneRectB;
  bar.left = SwGetVScrollLeft(swp, fmId);
  bar.top = frame.top;
  bar.height = frame.bottom - frame.top + 1;
  bar.width = SwGetVScrollWidth(swp, fmId);
  bar.visible = true;
}

void SwOnHScroll(Swp& swp, const SwpSwWin& w, int32_t value, int32_t max) {
  const int16_t active = w.activeSwId;
  const int16_t winId = w.winId;
  if (active <= 0 || !swp.regOfSweep(active)) return;
  if (SwIsSmithChart(swp, swp.SwGetRgId(active))) {
    // Undoes the centre + 50 of SetupSmith and writes to every register of the chain, so that all
    // its sweeps share one centre.
    for (int16_t s : swp.chainOfWindow(winId))
      if (Register* r = swp.regOfSweep(s)) r->RgMeasurementSettings.zoomCentreX = value - 50.0;
  } else {
    if (max <= 0) return;
    const double xMin = swp.SwGetXMin(winId), xMax = swp.SwGetXMax(winId);
    const SwpSwPlot& p = *swp.plot(active);
    const double xStart = p.xStart, xStop = p.xStop;
    const double full = xMax - xMin, visible = xStop - xStart;
    // The inverse of SwSetupHScroll: value 50 of 75 with 25 of 100 visible gives start 50 and stop
    // 75. The cast prevents an integer division.
    double start = static_cast<double>(value) / max * (full - visible) + xMin;
    start = std::max(start, xMin);
    double stop = start + visible;
    // At the upper limit the whole window shifts back instead of being cut, so panning keeps the
    // zoom width.
    if (stop > xMax) {
      stop = xMax;
      start = stop - visible;
    }
    SwSetXRange(swp, winId, start, stop);
  }
  CallIf(swp.nb().WinRedraw, winId, false);
}

void SwOnVScroll(Swp& swp, const SwpSwWin& w, int32_t value, int32_t max) {
  const int16_t active = w.activeSwId;
  const int16_t winId = w.winId;
  const Register* r = active > 0 ? swp.regOfSweep(active) : nullptr;
  if (!r) return;
  if (SwIsSmithChart(swp, swp.SwGetRgId(active))) {
    for (int16_t s : swp.chainOfWindow(winId))
      if (Register* sr = swp.regOfSweep(s)) sr->RgMeasurementSettings.zoomCentreY = value - 50.0;
  } else {
    if (max <= 0) return;
    double lo = 0, hi = 0;
    YLimits(*r, lo, hi);
    const SwpSwPlot& p = *swp.plot(active);
    const double yMin = p.yMin, yMax = p.yMax;
    const double full = hi - lo, visible = yMax - yMin;
    // Mirrors the subtraction in SwSetupVScroll: value 0 puts the window at the upper limit, value
    // max at the lower one.
    double low = static_cast<double>(max - value) / max * (full - visible) + lo;
    low = std::max(low, lo);
    double high = low + visible;
    if (high > hi) {
      high = hi;
      low = high - visible;
    }
    SwSetYRange(swp, winId, low, high);
  }
  CallIf(swp.nb().WinRedraw, winId, false);
}

void SwPlaceListScroll(const Swp& swp, int16_t winId, bool show, ScrollBarModel& bar) {
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  // Only visibility changes here; the old geometry stays in the model.
  if (!show || !w) {
    bar.visible = false;
    return;
  }
  const int16_t fmId = w->swWinWord;
  const SwpSwRect frame = w->paneRectB;
  bar.visible = true;
  bar.top = frame.top;
  bar.height = frame.bottom - frame.top + 1;
  bar.left = SwGetVScrollLeft(swp, fmId);
  bar.width = SwGetVScrollWidth(swp, fmId);
}

void SwSetupCdma2000ListScroll(const Swp& swp, int16_t rgId, ScrollBarModel& bar, int32_t rows) {
  if (!SwIsCdma2000ChannelTable(swp, rgId)) return;
  bar.min = 0;
  // Never below 0: a factor of 64 with 70 rows gives 0, which leaves the list at its first entry.
  // The value is not derived but kept from before and pulled into the new range.
  bar.max = std::max(0, SuGetCdmaSpreadingFactor(swp, rgId) - rows - 1);
  bar.value = std::clamp(bar.value, bar.min, bar.max);
  bar.pageStep = 20;
  bar.smallStep = 1;
}

void SwOnListScroll(Swp& swp, int16_t winId, int32_t value) {
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  if (!w) return;
  // The bar's value is the entry index itself, stored under the form's id, whereas the redraw goes
  // by window id.
  swp.SwSetCdctFirstEntry(w->swWinWord, value);
  CallIf(swp.nb().WinRedraw, winId, false);
}

}  // namespace vdk
