/*
 * Keeps the visible x and y ranges of a window's sweeps, changes them for zooming, and turns them
 * into y-axis labels. A zoom becomes a requested range that SwSetXRange and SwSetYRange cut to
 * limits, round to ten steps and write into the sweeps' plot records; zooming a Smith chart in or
 * out changes the magnification fields of its measurement settings instead. SwLayoutYScaleColumns
 * has to place the label columns before the drawing functions run, since they read plotRect and
 * paneRectF. Lookups for a register's top, span, step and units complete the set.
 */
#include "modules/sweep/swpScale.h"

#include <platform/missing.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/shell/debug.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpReg.h"

namespace vdk {
namespace {

using general::GnlRoundValue;

// The Smith-chart magnification levels.
constexpr uint8_t kSmithMaxLevel = 2;

// A sweep id of 0 or less means that the window has no active sweep, so the register is looked up
// only for a positive id.
bool ActiveIsSmith(const Swp& swp, int16_t winId) {
  const int16_t active = swp.SwGetActiveSweep(winId);
  return active > 0 && SwIsSmithChart(swp, swp.SwGetRgId(active));
}

void Refresh(Swp& swp, int16_t winId, bool full) {
  swp.changes().ScalesChanged(winId);
  swp.changes().WindowChanged(winId, full);
}

// The y labels of a scale as last formatted. Without a unit or prefix a label's text follows
// from its value, the decimals and the decimal separator alone; the key holds every one of them.
struct YLabelKey {
  double top = 0;
  double bottom = 0;
  int divisions = 0;
  // Passed to the formatter as a power of ten that is 0 or negative: a step of 0.1 gives -1, a
  // step of 1 or more gives 0.
  int decimals = 0;
  QString decimalSep;
  bool operator==(const YLabelKey&) const = default;
};
struct YLabels {
  YLabelKey key;
  std::vector<std::string> texts;  // UTF-8, top to bottom
};

// The label texts of a scale from `top` to `bottom` in `divisions` steps, formatted again only
// when an input changed (a few scales are kept: one per shown sweep and window).
const std::vector<std::string>& YLabelTexts(const strings::Strings& str, double top, double bottom,
                                            int divisions, int decimals) {
  // One cache per thread, so no lock is needed. The returned reference points into a slot and
  // holds only until a later call on the same thread reuses that slot.
  thread_local std::array<YLabels, 16> kept;
  thread_local size_t next = 0;
  const YLabelKey key{top, bottom, divisions, decimals, str.decimalSep()};
  // A slot not yet filled has a key of zeros; the test for empty texts keeps it from matching a
  // real request. A NaN bound would never equal itself and so never hit the cache, but
  // SwDrawYScale turns such bounds away first.
  for (const YLabels& k : kept)
    if (!k.texts.empty() && k.key == key) return k.texts;
  // Slots are reused in turn whatever their last use: the 17th different scale overwrites the
  // first one.
  YLabels& slot = kept[next];
  next = (next + 1) % kept.size();
  slot.key = key;
  slot.texts.clear();
  for (int i = 0; i <= divisions; ++i) {
    // From 0 down to -100 in 10 divisions, i = 3 gives 0 - 100 / 10 * 3 = -30. The loop runs to
    // divisions inclusive, so 10 divisions make 11 texts. The divisor must not be 0; SwDrawYScale
    // passes 5 or 10.
    const double value = top - (top - bottom) / divisions * i;
    QString outUnit;
    slot.texts.push_back(
        str.StrFormatValueExp(value, decimals, 0, QString(), outUnit).toStdString());
  }
  return slot.texts;
}

}  // namespace

double SwGetXResolution(const Swp& swp, int16_t winId) {
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  if (chain.empty()) return 0;
  double v = platform::kMissingValue;
  for (int16_t s : chain) {
    const Register* r = swp.regOfSweep(s);
    // The first sweep without a register ends the search, and the smallest step found up to there
    // is the result. If that is the very first sweep, the missing value comes back.
    if (!r) break;
    v = std::min(v, r->SwRgTab.xStep);
  }
  return v;
}

void SwSetXRange(Swp& swp, int16_t winId, double& start, double& stop) {
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  if (chain.empty()) return;
  start = std::max(start, swp.SwGetXMin(winId));
  stop = std::min(stop, swp.SwGetXMax(winId));
  const double centre = (start + stop) / 2;
  // The first sweep's plot supplies the resolution for the whole chain, so the sweeps of a window
  // keep one identical x range.
  const double resolution = swp.plot(chain.front())->xLogFloor;
  // A request from 0 to 102 with resolution 1 has a tenth of 10.2, which rounds to a step of 10.
  // Five steps on either side of the centre 51 give 1 to 101.
  double step = GnlRoundValue((stop - start) / 10, resolution);
  // A span much smaller than ten resolution steps rounds to a step of 0, which would collapse the
  // range to a point. Using the resolution itself keeps the view at least ten resolution steps
  // wide.
  if (step <= 0) step = resolution;
  for (int16_t s : chain) {
    SwpSwPlot& p = *swp.plot(s);
    p.xStart = centre - 5 * step;
    p.xStop = centre + 5 * step;
  }
}

void SwSetYRange(Swp& swp, int16_t winId, double& low, double& high) {
  const int16_t active = swp.SwGetActiveSweep(winId);
  const Register* ar = swp.regOfSweep(active);
  if (!ar) return;
  const SwpSwRg& ag = ar->SwRgTab;
  const double span = ag.trace1ValueC - ag.trace1ValueB;
  // With data from -100 to 0 the span is 100, so the request may reach from -200 to 100. This
  // happens before the test for an empty visible range, so the caller's values may be limited even
  // if no plot changes.
  low = std::max(low, ag.trace1ValueB - span);
  high = std::min(high, ag.trace1ValueC + span);
  const SwpSwPlot& ap = *swp.plot(active);
  const double visible = ap.yMax - ap.yMin;
  if (visible == 0) return;
  // The request is expressed as fractions of the active sweep's visible range. With 0 to 100
  // visible, a request of 25 to 75 gives 0.25 and 0.75, and another sweep showing -50 to 50 then
  // moves to -25 to 25. Both fractions must be taken before the loop, because the loop also
  // rewrites the active sweep's own yMin and yMax.
  const double fLow = (low - ap.yMin) / visible;
  const double fHigh = (high - ap.yMin) / visible;
  for (int16_t s : swp.chainOfWindow(winId)) {
    SwpSwPlot& p = *swp.plot(s);
    const Register* r = swp.regOfSweep(s);
    if (!r) continue;
    const double resolution = p.plotValueA;
    const double own = p.yMax - p.yMin;
    double lo = p.yMin + own * fLow;
    double hi = p.yMax - (1 - fHigh) * own;
    const double centre = GnlRoundValue((lo + hi) / 2, resolution);
    const double data = r->SwRgTab.trace1ValueC - r->SwRgTab.trace1ValueB;
    // A range wider than the sweep's data shrinks to the data span but keeps its rounded centre;
    // it is not moved onto the middle of the data.
    if (data < hi - lo) {
      hi = centre + data / 2;
      lo = centre - data / 2;
    }
    double step = GnlRoundValue((hi - lo) / 10, resolution);
    if (step <= 0) step = resolution;
    p.yMin = centre - 5 * step;
    p.yMax = centre + 5 * step;
    // The references are overwritten on each pass, so the caller ends up with the range of the
    // last sweep in the chain that has a register, which need not be the active one.
    low = p.yMin;
    high = p.yMax;
  }
}

bool SwIsXZoomed(const Swp& swp, int16_t winId) {
  const int16_t active = swp.SwGetActiveSweep(winId);
  const Register* r = swp.regOfSweep(active);
  if (!r) return false;
  if (SwIsSmithChart(swp, swp.SwGetRgId(active))) return r->RgMeasurementSettings.zoomOn != 0;
  const SwpSwPlot& p = *swp.plot(active);
  // Only the widths are compared, within one x step, to absorb the rounding of SwSetXRange. A
  // range that has moved but kept its full width does not count as zoomed.
  return !general::GnlEqualWithin(p.xStop - p.xStart, swp.SwGetXMax(winId) - swp.SwGetXMin(winId),
                                  r->SwRgTab.xStep);
}

bool SwIsYZoomed(const Swp& swp, int16_t winId) {
  const int16_t active = swp.SwGetActiveSweep(winId);
  const Register* r = swp.regOfSweep(active);
  if (!r) return false;
  if (SwIsSmithChart(swp, swp.SwGetRgId(active))) return r->RgMeasurementSettings.zoomOn != 0;
  const SwpSwPlot& p = *swp.plot(active);
  const SwpSwRg& g = r->SwRgTab;
  // The same width test as for x, here within one step of trace 1's y resolution.
  return !general::GnlEqualWithin(p.yMax - p.yMin, g.trace1ValueC - g.trace1ValueB, g.trace1ValueA);
}

// The current magnification is not looked at: zooming in stays available at the deepest level,
// where SwZoom simply has no further effect on a Smith chart.
bool SwCanZoomIn(const Swp& swp, int16_t winId) {
  const int16_t active = swp.SwGetActiveSweep(winId);
  return swp.SwIsValidSweep(active) && !SwIsDvbConstellation(swp, swp.SwGetRgId(active));
}

bool SwCanZoomOut(const Swp& swp, int16_t winId) {
  return SwIsXZoomed(swp, winId) || SwIsYZoomed(swp, winId);
}

bool SwCanZoomReset(const Swp& swp, int16_t winId) {
  return SwCanZoomOut(swp, winId);
}

void SwZoom(Swp& swp, int16_t winId, bool in) {
  const int16_t active = swp.SwGetActiveSweep(winId);
  if (active <= 0) return;
  if (ActiveIsSmith(swp, winId)) {
    for (int16_t s : swp.chainOfWindow(winId)) {
      Register* r = swp.regOfSweep(s);
      if (!r) continue;
      SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
      // Zooming in runs from off to level 0, 1 and 2 (factors 2, 4, 8) and stays at 2. Zooming out
      // walks the same path back, and a further step from level 0 switches the magnification off.
      // The chart centre is left alone both ways.
      if (in) {
        if (m.zoomOn == 0) {
          m.zoomOn = 1;
          m.zoomCode = 0;
        } else {
          m.zoomCode = std::min<uint8_t>(uint8_t(m.zoomCode + 1), kSmithMaxLevel);
        }
      } else if (m.zoomCode > 0) {
        --m.zoomCode;
      } else {
        m.zoomOn = 0;
        m.zoomCode = 0;
      }
    }
  } else {
    const SwpSwPlot& p = *swp.plot(active);
    const double span = p.xStop - p.xStart;
    if (in) {
      // A quarter comes off each end: 0 to 100 becomes 25 to 75. The y range stays as it is when
      // zooming in.
      double start = p.xStart + span / 4, stop = p.xStop - span / 4;
      SwSetXRange(swp, winId, start, stop);
    } else {
      // Half a span is added at each end, so 0 to 100 asks for -50 to 150. SwSetXRange then cuts
      // this to the full range, which is what stops repeated zooming out.
      double start = p.xStart - span / 2, stop = p.xStop + span / 2;
      SwSetXRange(swp, winId, start, stop);
      const double ySpan = p.yMax - p.yMin;
      // SwSetXRange has written only the x fields of the plot that p refers to, so the y range
      // read here is still the one from before the zoom.
      double low = p.yMin - ySpan / 2, high = p.yMax + ySpan / 2;
      SwSetYRange(swp, winId, low, high);
    }
  }
  Refresh(swp, winId, true);
}

void SwZoomOut(Swp& swp, int16_t winId) {
  SwZoom(swp, winId, false);
  swp.changes().MenusChanged();
}

void SwZoomReset(Swp& swp, int16_t winId) {
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  for (int16_t s : chain) {
    Register* r = swp.regOfSweep(s);
    // The magnification is cleared for each Smith sweep in the chain, whether or not it is the
    // active one.
    if (!r || !SwIsSmithChart(swp, swp.SwGetRgId(s))) continue;
    SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
    m.zoomOn = 0;
    m.zoomCode = 0;
    m.zoomCentreX = 0;
    m.zoomCentreY = 0;
  }
  if (!chain.empty()) {
    // The missing value serves as an open bound on either side; SwSetXRange cuts it to the full x
    // range.
    double start = -platform::kMissingValue, stop = platform::kMissingValue;
    SwSetXRange(swp, winId, start, stop);
    // SwSetYRange limits this to one span beyond the active sweep's data and then cuts the result
    // to the data span. For data from -100 to 0 the limits are -200 and 100, the centre is -50,
    // and the final range is -100 to 0.
    double low = -platform::kMissingValue, high = platform::kMissingValue;
    SwSetYRange(swp, winId, low, high);
  }
  swp.changes().WindowChanged(winId, false);
}

void SwZoomToBox(Swp& swp, PlotMapping& map, const YConvert& convert, int16_t fmId,
                 const SwpSwRect& box) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return;
  const int16_t winId = w->winId;
  const int16_t active = swp.SwGetActiveSweep(winId);
  Register* ar = swp.regOfSweep(active);
  if (!ar) return;
  if (!SwIsSmithChart(swp, swp.SwGetRgId(active))) {
    SwpSwPlot& p = *swp.plot(active);
    // Both pixel edges are converted before SwSetXRange changes the plot; afterwards the same
    // pixels would stand for other x values.
    double xs = map.XValue(box.left, p), xe = map.XValue(box.right, p);
    SwSetXRange(swp, winId, xs, xe);
    // Pixel rows grow downwards, so the bottom of the box gives the lower y value and the top the
    // higher one.
    double yl = map.YValue(box.bottom, p, *ar), yh = map.YValue(box.top, p, *ar);
    // If either edge has no y value, the zoom applies to x alone.
    if (yl != platform::kMissingValue && yh != platform::kMissingValue) {
      const int16_t rgId = swp.SwGetRgId(active);
      const uint8_t stored = ar->SwRgTab.trace1.valueUnit;
      const uint8_t shown = swGetDisplayUnit(swp, rgId);
      // The box values arrive in the stored unit while SwSetYRange works in the unit shown. A unit
      // of 0 means unknown, and without a converter the values are used as they are.
      if (stored != 0 && shown != 0 && stored != shown && convert) {
        const int16_t base =
            SwGetYvalueBaseUnit(SwGetYUnit(swp, rgId, 0), SwGetScaleMode(swp, rgId, 0));
        const double ref = SwGetRefLevel(swp, rgId, 0);
        const uint8_t input = ar->RgAmplitudeSettings.rfInput;
        yl = convert(yl, stored, base, ref, input, shown);
        yh = convert(yh, stored, base, ref, input, shown);
      }
      SwSetYRange(swp, winId, yl, yh);
      swp.changes().ScalesChanged(winId);
    }
    swp.changes().WindowChanged(winId, true);
    return;
  }
  for (int16_t s : swp.chainOfWindow(winId)) {
    Register* r = swp.regOfSweep(s);
    if (!r) continue;
    const SwpSwRect& g = swp.plot(s)->pixelRect;
    SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
    // The old factor must be read before zoomOn and zoomCode are overwritten below. It is 1 while
    // the magnification is off, even if a level is still stored.
    const double old = m.zoomOn ? SwSmithZoomFactor(m.zoomCode) : 1.0;
    const double gw = g.right - g.left, gh = g.bottom - g.top;
    const double bw = box.right - box.left, bh = box.bottom - box.top;
    // The estimate is held in 8 bits: anything above 255 counts as 255 (any estimate above 6
    // already takes the largest level).
    const double estimate = std::clamp(general::RoundHalfEven(gh / bh / 2 + gw / bw), 0.0, 255.0);
    // The estimate is relative to what is on screen, so it is multiplied by the current factor. An
    // estimate of 2 gives 2.5 on an unmagnified chart, which is level 0 (factor 2); on a chart
    // already at factor 2 it gives 5, which is level 1 (factor 4).
    const double wanted = (estimate + 0.5) * old;
    m.zoomOn = 1;
    m.zoomCode = SwSmithZoomLevel(wanted);
    const double now = SwSmithZoomFactor(m.zoomCode);
    // A box as wide (or high) as the graph leaves no free space to place it in: that centre stays.
    const bool fitsX = gw != bw, fitsY = gh != bh;
    // The box position is measured within the free space the box could move in, from -50 at the
    // left to 50 at the right. In a graph 400 pixels wide, a box 100 wide that starts at 150 gives
    // 150 / 300 * 100 - 50 = 0, the middle.
    double fx = fitsX ? (box.left - g.left) / (gw - bw) * 100 - 50 : 0;
    double fy = fitsY ? (box.top - g.top) / (gh - bh) * 100 - 50 : 0;
    // On a chart that was already magnified the box only marks an offset from the present centre,
    // so the offset is divided by the new factor and added to that centre.
    if (old > 1) {
      fx = fx / now + m.zoomCentreX;
      fy = fy / now + m.zoomCentreY;
    }
    // SwSmithCentreFraction maps exactly this range to 0 through 1. A value outside it would push
    // the magnified chart past its own edge and leave an empty strip in the graph.
    if (fitsX) m.zoomCentreX = general::GnlLimitDouble(fx, -50, 50);
    if (fitsY) m.zoomCentreY = general::GnlLimitDouble(fy, -50, 50);
  }
  Refresh(swp, winId, true);
}

double SwSmithZoomFactor(uint8_t level) {
  switch (level) {
    case 0:
      return 2.0;
    case 1:
      return 4.0;
    case 2:
      return 8.0;
    default:
      return 1.0;
  }
}

// The limits 3 and 6 lie midway between the factors 2, 4 and 8. A value exactly on a limit takes
// the lower level, so 3 gives level 0 and 6 gives level 1.
uint8_t SwSmithZoomLevel(double factor) {
  if (factor > 6) return 2;
  if (factor > 3) return 1;
  return 0;
}

// -50 becomes 0, 0 becomes 0.5 and 50 becomes 1.
double SwSmithCentreFraction(double centre) {
  return (centre + 50) / 100;
}

void SwSmithPointToPixel(double re, double im, const SwpSwPlot& plot,
                         const SwpSuMeasurementSettings& m, int32_t& x, int32_t& y) {
  const SwpSwRect& q = plot.smithRect;
  const bool on = m.zoomOn != 0;
  const double f = SwSmithZoomFactor(m.zoomCode);
  const double w = q.right - q.left;
  // The magnified chart is treated as a larger square laid over the same rectangle. With a width
  // of 200 and factor 2 it is 400 wide, so 200 pixels of it overhang.
  const double bigW = on ? general::RoundToInt(w * f) : w;
  double cx = general::RoundToInt(std::floor(bigW / 2 + 0.5) + q.left);
  // The centre fraction decides how much of the overhang is shifted out to the left. For a
  // rectangle from 100 to 300 at factor 2, the unshifted centre is 300: fraction 0 leaves it there
  // and shows the left half, 0.5 brings it to about 200, and 1 brings it to about 100 and shows
  // the right half.
  if (on) cx = general::RoundToInt(cx - ((bigW - w) * SwSmithCentreFraction(m.zoomCentreX) + 0.5));
  const double h = q.bottom - q.top;
  const double bigH = on ? general::RoundToInt(h * f) : h;
  double cy = general::RoundToInt(std::floor(bigH / 2 + 0.5) + q.top);
  if (on) cy = general::RoundToInt(cy - ((bigH - h) * SwSmithCentreFraction(m.zoomCentreY) + 0.5));
  x = general::RoundToInt(std::floor(bigW / 2 * re + 0.5) + cx);
  // The imaginary part grows upwards on the chart but pixel rows grow downwards, hence the
  // subtraction.
  y = general::RoundToInt(cy - std::floor(bigH / 2 * im + 0.5));
}

}  // namespace vdk

// ---- register scale values ---------------------------------------------------------------------

namespace vdk {
namespace {

bool In(uint8_t v, std::initializer_list<uint8_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

// Trace numbers other than 1 fall back to trace 0, so the lookups below never pass on a number out
// of range.
int16_t TraceOf(int16_t trace) {
  return trace == 1 ? int16_t{1} : int16_t{0};
}

}  // namespace

double SwGetRdYvalueMax(const Swp& swp, const YConvert& convert, int16_t rgId, int16_t trace) {
  trace = TraceOf(trace);
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return 0;
  // The display formats are tested before the scale mode because each has its own scale fields.
  // The auxiliary value is the reference's position as a fraction from the bottom: reference 0,
  // position 0.5 and range 360 put the top at 180. Cable loss and group delay follow the same
  // pattern.
  if (SwIsPhase(swp, rgId, trace)) return b->phaseReference + (1 - b->phaseAux) * b->phaseRange;
  if (SwIsVswr(swp, rgId, trace)) return b->valueC;
  if (SwIsReflCoefRho(swp, rgId, trace)) return b->reflectionRange;
  if (SwIsReflCoefMilliRho(swp, rgId, trace)) return b->reflectionRange * 1000;
  if (SwIsCableLoss(swp, rgId, trace))
    return b->cableLossReference + (1 - b->cableLossAux) * b->cableLossRange;
  if (SwIsGroupDelay(swp, rgId, trace))
    return b->groupDelayReference + (1 - b->groupDelayAux) * b->groupDelayRange;
  switch (SwGetScaleMode(swp, rgId, trace)) {
    case 0: {
      const uint8_t u = SwGetYUnit(swp, rgId, trace);
      const double ref = SwGetRefLevel(swp, rgId, trace);
      // The part of the range above the reference line. A reference of -20 at position 0.8 with a
      // range of 100 has 20 above it, so the top is 0.
      const double above = (1 - SwGetRefPosition(swp, rgId, trace)) * SwGetRange(swp, rgId, trace);
      if (In(u, {unit::kDb, unit::kDbm, unit::kDbuV, unit::kDbmV, unit::kDbuVm, unit::kDbuAm})) {
        // A reference stored in the unit shown needs no conversion.
        const double top =
            b->valueUnit == u || !convert
                ? ref
                : convert(ref, b->valueUnit, SwGetYvalueBaseUnit(u, 0), ref, b->impedance, u);
        return top + above;
      }
      if (In(u, {unit::kV, unit::kW, unit::kVm, unit::kWPerM2, unit::kIre})) return ref + above;
      // For units in neither list the range is ignored and the top is the reference level itself.
      return ref;
    }
    case 1:
      return 100;
    default:
      debug::DbgFail(QStringLiteral("SwGetRdYvalueMax"));
      return 0;
  }
}

double SwGetRdYvalueRange(const Swp& swp, int16_t rgId, int16_t trace) {
  trace = TraceOf(trace);
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return 0;
  if (SwIsVswr(swp, rgId, trace)) return b->valueC - 1;  // a VSWR scale starts at 1
  return SwGetRange(swp, rgId, trace);
}

double SwGetRdYvalueResolution(const Swp& swp, const Lang& lang, int16_t rgId, int16_t trace) {
  trace = TraceOf(trace);
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return 0;
  // Ranges are recognised by their text in the current language, not by comparing floating-point
  // values. Range texts and compared strings therefore have to come from the same Lang object; a
  // text that matches none gets the coarsest step of its format.
  const auto is = [&lang](const QString& t, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
      if (t == lang.LangGetStr(id)) return true;
    return false;
  };
  if (SwIsVswr(swp, rgId, trace)) {
    const QString t = SwVswrRangeValueToString(lang, b->valueC);
    return is(t, {10818, 10817}) ? 0.01 : 0.1;  // "1...1.1", "1...1.5"
  }
  if (SwIsReflCoefRho(swp, rgId, trace)) {
    const QString t = SwReflCoefRhoRangeValueToString(lang, b->reflectionRange);
    if (is(t, {10821, 10822, 10823})) return 0.01;
    if (is(t, {10824, 10825, 10826})) return 0.001;
    if (is(t, {10827, 10828, 10829})) return 0.0001;
    return 0.1;
  }
  if (SwIsReflCoefMilliRho(swp, rgId, trace)) {
    const QString t = SwReflCoefMilliRhoRangeValueToString(lang, b->reflectionRange * 1000);
    return is(t, {10838, 10839, 10840}) ? 0.1 : 1;  // "0...5 mrho" and below
  }
  if (SwIsCableLoss(swp, rgId, trace)) return 0.1;
  // SwDrawYScale multiplies group delay values by 1e9, the size at which this step counts as 1.
  if (SwIsGroupDelay(swp, rgId, trace)) return 1e-9;
  if (SwIsDvbMerK(swp, rgId) || SwGetScaleMode(swp, rgId, trace) == 1) return 1;
  return 0.1;
}

double SwGetRdYvalueAccuracy(const Swp& swp, int16_t rgId) {
  switch (SwGetScaleMode(swp, rgId, 0)) {
    case 0:
      return 0.1;
    case 1:
      return 1;
    default:
      debug::DbgFail(QStringLiteral("SwGetRdYvalueAccuracy"));
      return 0;
  }
}

uint8_t swGetDisplayUnit(const Swp& swp, int16_t rgId) {
  switch (SwGetScaleMode(swp, rgId, 0)) {
    case 0: {
      const uint8_t u = SwGetYUnit(swp, rgId, 0);
      return In(u, {unit::kV, unit::kW, unit::kVm, unit::kWPerM2}) ? unit::kDbm : u;
    }
    case 1:
      return unit::kPercent;
    default:
      debug::DbgFail(QStringLiteral("swGetDisplayUnit"));
      // 0 also tells SwZoomToBox that there is no unit to convert into.
      return 0;
  }
}

uint8_t SwGetXUnit(const Swp& swp, int16_t winId) {
  const Register* r = swp.regOfSweep(swp.SwGetFirstSweep(winId));
  if (!r) return 0;
  const uint8_t u = r->SwRgTab.trace1.xUnit;
  return u == unit::kMetre && r->RgAdminSettings.lengthUnit == unit::kFeet ? unit::kFeet : u;
}

QString SwGetXValueTemplate(const Swp& swp, const Lang& lang, int16_t winId, const QString& unit,
                            QString& prefixed) {
  if (InstrumentModeOfWindow(swp.ports().windowState.WinGetInstrumentMode, winId) ==
      InstrumentMode::DigitalStandard) {
    prefixed.clear();
    return lang.LangGetStr(11111);  // "prm/sec : CPICH Power"
  }
  prefixed = unit;
  // The decimals match the prefix: nine places after "G" reach down to one whole base unit, and
  // six places after "m" reach a billionth of a second. Lengths get no prefix.
  switch (SuUnitToNumber(lang, unit)) {
    case unit::kMetre:
      return QStringLiteral("-0000.000");
    case unit::kFeet:
      return QStringLiteral("-0000.0000");
    case unit::kSecond:
      prefixed = lang.LangGetStr(12338) + unit;  // "m"
      return QStringLiteral("-000.000000");
    default:
      prefixed = lang.LangGetStr(12341) + unit;  // "G"
      return QStringLiteral("-000.000000000");
  }
}

}  // namespace vdk

// ---- y-axis labels and the All Y-scales view ----------------------------------------------------

namespace vdk {
namespace {

// In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int32_t Nint(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

InstrumentMode ModeOfRg(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  return r ? InstrumentModeOf(r->RgAdminSettings.instrumentMode) : InstrumentMode::None;
}

bool TraceOn(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  return r && SwTraceShown(*r);
}

// A sweep shows a label column: its trace is on and it is split, or all scales are shown, or it
// is the active sweep.
bool ShowsLabels(const Swp& swp, const SwpSwWin& w, const SwpSwPlot& p) {
  return TraceOn(swp, p.rgId) && (SwIsSplit(p) || w.layoutWord != 0 || p.swId == w.activeSwId);
}

// The colour of a sweep's labels: the text colour in a window of one sweep.
uint32_t LabelColour(const Swp& swp, const SwpSwWin& w, const SwpSwPlot& p) {
  return swp.sweepsOf(w).size() < 2 ? SwWinColor(w, kColText)
                                    : static_cast<uint32_t>(p.colour) & 0x00FFFFFFu;
}

int32_t MaxTextWidth(PictureBox& box, const QStringList& texts) {
  int32_t widest = 0;
  for (const QString& t : texts) widest = std::max(widest, Nint(box.TextWidth(t)));
  return widest;
}

}  // namespace

uint8_t SwGetAllYscales(const Swp& swp, int16_t winId) {
  const SwpWin* rec = swp.win(winId);
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  return rec && rec->windowKind == swp::kKindSweep && w && w->layoutWord != 0 ? 1 : 0;
}

void SwSetAllYscales(Swp& swp, int16_t winId, bool on) {
  if (!WinIsValidId(winId)) return;
  SwpSwWin* w = swp.swWinOfWindow(winId);
  if (!w) return;
  w->layoutWord = on ? 1 : 0;
  swp.defaultSwWin.layoutWord = on ? 1 : 0;
  swp.changes().WindowChanged(winId, true);
}

void SwToggleAllYscales(Swp& swp, int16_t winId) {
  if (!WinIsValidId(winId)) return;
  SwSetAllYscales(swp, winId, SwGetAllYscales(swp, winId) != 1);
}

int16_t SwGetDecadeExponent(double v) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values.
  if (!(v > 0)) return 0;
  // The decimal logarithm with a power of ten exactly on its exponent.
  const double e = std::log10(v);
  const double whole = std::round(e);
  // The logarithm of a power of ten can miss the whole number by a tiny amount, so the candidate
  // is checked by raising 10 to it. Without this, a step such as 0.001 could land one decade off.
  if (std::fabs(e - whole) < 1e-12 && std::pow(10.0, whole) == v)
    return static_cast<int16_t>(whole);
  // Adding half before rounding moves the exponent away from 0: 20 has logarithm 1.30 and gives 2,
  // while 0.02 has -1.70 and gives -2.
  return static_cast<int16_t>(std::nearbyint(e >= 0 ? e + 0.5 : e - 0.5));
}

// The display format decides first, then the emission mask's own scale code, then the linear
// scale, and only then the register's y unit. A new format has to be placed above the more general
// cases, or it would get their caption.
QString SwGetYUnitCaption(const Swp& swp, const Lang& lang, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return {};
  if (SwIsPhase(swp, rgId, 0)) return SuUnitToString(lang, 11);
  if (SwIsVswr(swp, rgId, 0)) return SuUnitToString(lang, 26);
  if (SwIsReflCoefRho(swp, rgId, 0)) return SuUnitToString(lang, 35);
  if (SwIsReflCoefMilliRho(swp, rgId, 0)) return SuUnitToString(lang, 36);
  if (SwIsCableLoss(swp, rgId, 0)) return SuUnitToString(lang, 25);
  if (SwIsGroupDelay(swp, rgId, 0)) return lang.LangGetStr(12336) + SuUnitToString(lang, 7);
  if (SwIsEmissionMask(swp, rgId)) {
    switch (r->RgDvbSettings.spectrumScaleCode) {
      case 0:
        return SuUnitToString(lang, 25);
      case 1:
        return lang.LangGetStr(12412);
      default:
        return SuUnitToString(lang, SwGetYUnit(swp, rgId, 0));
    }
  }
  if (SwGetScaleMode(swp, rgId, 0) == 1) return SuUnitToString(lang, 14);
  return SuUnitToString(lang, SwGetYUnit(swp, rgId, 0));
}

// The width depends on the unit and the instrument mode, not on the label values, so the graph's
// left edge does not jump while the scale changes. The text is measured in the font now set in the
// box, which the caller must choose first.
int32_t SwGetYUnitColumnWidth(PictureBox& box, const Swp& swp, const Lang& lang,
                              const SwpSwPlot& plot) {
  const int16_t rg = plot.rgId;
  const uint8_t unit = swp.reg(rg) ? SwGetYUnit(swp, rg, 0) : uint8_t{0};
  if (swp.reg(rg) && unit == 29)
    return MaxTextWidth(box, {QStringLiteral("dBuV/m"), lang.LangGetStr(12396)});
  if (swp.reg(rg) && unit == 28) return MaxTextWidth(box, {QStringLiteral("dBuA/m")});
  QStringList texts;
  for (int32_t id : {12369, 12349, 12387, 12386, 12364, 12348}) texts << lang.LangGetStr(id);
  const InstrumentMode mode = ModeOfRg(swp, rg);
  if (mode == InstrumentMode::Network || mode == InstrumentMode::Distance ||
      mode == InstrumentMode::CableTest)
    texts << lang.LangGetStr(12388);
  else if (mode == InstrumentMode::Spectrum && SwIsEmissionMask(swp, rg))
    texts << lang.LangGetStr(12412);
  return MaxTextWidth(box, texts);
}

int32_t SwGetYUnitCaptionWidth(PictureBox& box, const Swp& swp, const Lang& lang, int16_t fmId) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return 0;
  int32_t widest = 0;
  for (int16_t s : swp.chain(*w))
    if (s == w->activeSwId || w->layoutWord != 0)
      widest =
          std::max(widest, Nint(box.TextWidth(SwGetYUnitCaption(swp, lang, swp.SwGetRgId(s)))));
  return widest;
}

void SwLayoutYScaleColumns(PictureBox& box, Swp& swp, const Lang& lang, int16_t fmId) {
  SwpSwWin* w = swp.swWin(fmId);
  if (!w) return;
  const int32_t s5 = SwScaleY(swp, fmId, 5), s3 = SwScaleY(swp, fmId, 3);
  const SwpSwRect& graph = SwGraphRect(*w);
  // x is the left edge of the next free column. With the picture at 0, a margin of 3, a width of
  // 40 and a gap of 5, the first column runs from 3 to 43 and the next starts at 49.
  int32_t x = SwPictureRect(*w).left + s3;
  for (int16_t s : swp.chain(*w)) {
    SwpSwPlot& p = *swp.plot(s);
    if (!TraceOn(swp, p.rgId)) continue;
    PbSetFontRec(box, SwScaleFont(*w));
    const int32_t width = SwGetYUnitColumnWidth(box, swp, lang, p);
    SwpSwRect& col = p.plotRect;
    if (SwIsSplit(p)) {
      col.left = x;
      x += width;
      col.right = x;
      if (swp.reg(SwGetPartnerRgId(swp, p.rgId))) x += s5 + 1;
    } else if (w->layoutWord != 0 || s == w->activeSwId) {
      if (SwHasYScale(swp, p.rgId)) {
        col.left = x;
        col.right = x + width;
        x = col.right + s5 + 1;
      } else {
        // A sweep without a y scale gets a column of no width, so later columns move only by the
        // gap.
        col.left = col.right = x;
        x += s5;
      }
    }
    const double th = box.TextHeight({});
    // The first and last labels are centred on the graph's edges, so the column extends half a
    // text height beyond both.
    col.top = Nint(graph.top - th / 2);
    col.bottom = Nint(th / 2 + graph.bottom);
  }
  // The end of the last column becomes the graph's left edge, and the scale area spans from the
  // picture's edge to there. SwDrawYUnitCaption relies on the bottom of that area.
  w->layoutI = x;
  w->paneRectF = {SwPictureRect(*w).left, graph.top, x, graph.bottom};
}

void SwDrawYScales(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  Swp& swp = d.swp;
  for (int16_t s : swp.sweepsOf(w)) {
    const SwpSwPlot& p = *swp.plot(s);
    const Register* r = swp.reg(p.rgId);
    if (SwIsDvbAmplPhaseGd(swp, p.rgId)) {
      if (r->RgChannelAnalysisTraceSettings.trace1ModeNotThree != 0 &&
          (s == w.activeSwId || w.layoutWord != 0))
        CallIf(swp.ports().drawSteps.SwDrawChannelAnalysisYScale, box, w.swWinWord, s);
    } else if (r && ShowsLabels(swp, w, p)) {
      SwDrawYScale(box, d, w, p, p.yMin, p.yMax);
      SwDrawYUnitCaption(box, d, w, p);
    }
  }
}

void SwDrawYScale(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& plot, double yMin,
                  double yMax) {
  Swp& swp = d.swp;
  const int16_t rg = plot.rgId;
  const Register* r = swp.reg(rg);
  if (!r || !SwTraceShown(*r)) return;
  if (SwIsSmithChart(swp, rg)) {
    SwDrawSmithLabels(box, d, w, plot);
    return;
  }
  // A copy, because the code-domain-power case below changes the right edge for drawing only.
  SwpSwRect col = plot.plotRect;
  // The column is cleared before the exits below, so labels drawn earlier disappear when the
  // present mode has none.
  PbFillRect(box, col, SwWinColor(w, kColBg));
  const uint8_t unit = SwGetYUnit(swp, rg, 0);
  const InstrumentMode mode =
      InstrumentModeOfWindow(swp.ports().windowState.WinGetInstrumentMode, w.winId);
  const int16_t activeRg = w.activeSwId > 0 ? swp.SwGetRgId(w.activeSwId) : int16_t{-1};
  if (SwGetScaleMode(swp, rg, 0) == 0 && (unit == 4 || unit == 31 || unit == 37 || unit == 1))
    return;
  if (mode == InstrumentMode::Tv && !SwIsDvbEchoPatternGraph(swp, rg) && !SwIsDvbMerK(swp, rg))
    return;
  if (mode == InstrumentMode::DigitalStandard || mode == InstrumentMode::PowerMeter ||
      mode == InstrumentMode::Receiver || SwIsVectorVoltmeter(swp, rg) ||
      !SwHasTraceDiagram(swp, rg))
    return;
  if (mode == InstrumentMode::Wcdma && !SwIsWcdmaScCpichPower(swp, rg)) return;
  if (SwIsCdma2000SpectrumOverview(swp, activeRg) || SwIsCdma2000ChannelTable(swp, activeRg) ||
      SwIsCdma2000ResultSummary(swp, activeRg))
    return;
  // A code-domain-power window has a fixed scale in an 11-point font; the records keep theirs.
  // A scale without values (no reference level) has no labels.
  if (!std::isfinite(yMin) || !std::isfinite(yMax) || platform::IsMissingValue(yMin) ||
      platform::IsMissingValue(yMax))
    return;
  const bool cdp = SwIsCdma2000CodeDomainPower(swp, activeRg);
  double resolution = r->SwRgTab.trace1ValueA;
  PbSetFontRec(box, SwScaleFont(w));
  const float fontSize = box.FontSize();
  if (cdp) {
    yMax = 0;
    yMin = -50;
    resolution = 0.1;
    col.right = 60;
    box.SetFontSize(11);
  }
  const platform::Color fore = box.ForeColor();
  box.SetForeColor(LabelColour(swp, w, plot));
  // A split graph's halves each have their own grid: the labels stand at the sweep's own plot.
  const int n = SwIsSplit(plot) ? 5 : 10;
  const SwpSwRect graph = SwIsSplit(plot) ? plot.pixelRect : SwGraphRect(w);
  const double h = graph.bottom - graph.top;
  double top = yMax, bottom = yMin;
  if (SwIsGroupDelay(swp, rg, 0)) {
    // The bounds and the resolution must be scaled together, since the number of decimals is taken
    // from the resolution.
    top *= 1e9;
    bottom *= 1e9;
    resolution *= 1e9;
  }
  // A resolution of 0.1 gives exponent -1 and so one decimal; 10 gives 1, which is cut to 0
  // because labels are not rounded to tens.
  const int e = resolution > 0 ? SwGetDecadeExponent(resolution) : 0;
  const std::vector<std::string>& texts = YLabelTexts(d.str, top, bottom, n, std::min(e, 0));
  platform::Dc& dc = box.dc();
  for (int i = 0; i <= n; ++i) {
    // The outermost labels of the fixed 0 to -50 scale are left out, so the texts run from -5 to
    // -45.
    if (cdp && (i == 0 || i == n)) continue;
    const std::string& text = texts[static_cast<size_t>(i)];
    const platform::Size extent = dc.textExtent(text);
    const double tw = extent.cx, th = extent.cy;
    // Right-aligned to the column; one wider than the room left of it starts at the picture's
    // edge instead of being cut there.
    const int32_t x = std::max(Nint(col.right - tw), SwPictureRect(w).left);
    // Each label is centred on its grid line: with a graph height of 400 and 10 divisions, label 3
    // stands 120 pixels below the top, less half its own height.
    dc.textOut(x, Nint(graph.top + i * h / n - th / 2), text);
  }
  box.SetForeColor(fore);
  if (cdp) box.SetFontSize(fontSize);
}

void SwDrawYUnitCaption(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& plot) {
  Swp& swp = d.swp;
  const int16_t rg = plot.rgId;
  const InstrumentMode mode =
      InstrumentModeOfWindow(swp.ports().windowState.WinGetInstrumentMode, w.winId);
  // These exits resemble those of SwDrawYScale but are not the same: Wcdma never gets a caption
  // here, while SwDrawYScale still labels one of its views. A change to one list should be weighed
  // against the other.
  if (mode == InstrumentMode::DigitalStandard || mode == InstrumentMode::PowerMeter ||
      mode == InstrumentMode::Receiver || mode == InstrumentMode::Wcdma)
    return;
  if (mode == InstrumentMode::Tv && !SwIsDvbEchoPatternGraph(swp, rg) && !SwIsDvbMerK(swp, rg))
    return;
  if (SwIsVectorVoltmeter(swp, rg) || SwIsSmithChart(swp, rg) || !SwHasTraceDiagram(swp, rg))
    return;
  PbSetFontRec(box, SwGraphFont(w));
  const QString text = SwGetYUnitCaption(swp, d.lang, rg);
  const double th = box.TextHeight(text), tw = box.TextWidth(text);
  const SwpSwRect& col = plot.plotRect;
  const bool lower = SwIsSplit(plot) && plot.plotByteB == 2;
  // y is the middle line of the text. With a text height of 12 and a column top of 50 it is 26, so
  // the text is drawn from 20. The lower half of a split graph has its caption near the bottom of
  // the scale area, clear of the upper half.
  const int32_t y = lower ? Nint(w.paneRectF.bottom - 1.5 * th) : Nint(col.top - 2 * th);
  const int32_t x = Nint(col.right - tw);
  const int32_t other = lower ? Nint(y - th) : Nint(y + th);
  PbFillRect(box, {x, std::min(y, other), col.right, std::max(y, other)}, SwWinColor(w, kColBg));
  const platform::Color fore = box.ForeColor();
  box.SetForeColor(LabelColour(swp, w, plot));
  PbTextOut(box, x, Nint(y - th / 2), text);
  box.SetForeColor(fore);
}

void SwDrawSmithLabels(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& plot) {
  Swp& swp = d.swp;
  const Register* r = swp.reg(plot.rgId);
  if (!r || !SwIsSmithChart(swp, plot.rgId)) return;
  const platform::Color fore = box.ForeColor();
  box.SetForeColor(LabelColour(swp, w, plot));
  PbSetFontRec(box, SwScaleFont(w));
  const SwpSwRect& g = SwGraphRect(w);
  const auto write = [&](const QString& text, double re, double im, int align, bool above) {
    int32_t px = 0, py = 0;
    SwSmithPointToPixel(re, im, plot, r->RgMeasurementSettings, px, py);
    const int32_t tw = Nint(box.TextWidth(text));
    const int32_t th = Nint(box.TextHeight(text));
    const int32_t x = align < 0 ? px : align == 0 ? px - tw / 2 : px - tw;
    const int32_t y = above ? py - th : py;
    // A label that would stick out of the graph is dropped whole. On a magnified chart many points
    // fall outside, and their labels would otherwise be drawn over the surroundings.
    if (x >= g.left && x + tw <= g.right && y >= g.top && y + th <= g.bottom)
      PbTextOut(box, x, y, text);
  };
  const auto format = [&](double v) {
    QString unit;
    return d.str.StrFormatValueExp(v, -1, 0, QString(), unit);
  };
  for (double rv : swp.SwSmithResistance)
    write(format(rv), 1 - 2 / (rv + 1), 0, rv == 0 ? -1 : 0, false);
  for (double x : swp.SwSmithReactance) {
    // Zero reactance meets the rim at the same point as zero resistance, which is already
    // labelled.
    if (x == 0) continue;
    const double q = x * x + 1;
    // The point on the rim is ((x * x - 1) / q, 2x / q), so 0.5 lies at (-0.6, 0.8) and 1 at the
    // very top. Labels on the left start at their point, those near the top are centred and those
    // on the right end there, which keeps the text inside the circle.
    const int align = x <= 0.75 ? -1 : x <= 1.333 ? 0 : 1;
    write(format(x), 1 - 2 / q, 2 * x / q, align, false);
    // The mirrored point in the lower half takes the same text with a minus sign, and the label
    // stands above its point so that it too lies inside the circle.
    write(QStringLiteral("-") + format(x), 1 - 2 / q, -2 * x / q, align, true);
  }
  box.SetForeColor(fore);
}

}  // namespace vdk
