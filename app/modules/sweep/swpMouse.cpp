/*
 * Turns presses, moves and releases of the mouse over a sweep window into marker, display-line,
 * sweep and zoom-box actions. The hit tests come first; they convert between pixels, samples and
 * values through HitConversions, whose library-backed version answers neutral values when a
 * function cannot be bound. SwMouseDown tries the possible actions in a fixed order, and
 * MouseState carries the chosen mode on to SwMouseMove and SwMouseUp, which sets it back to idle.
 * Effects on the screen go through MouseView. The last functions judge where a dragged sweep may
 * be dropped and shift a plot's y scale.
 */
#include "modules/sweep/swpMouse.h"

#include <platform/missing.h>
#include <platform/text.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string_view>
#include <vector>

#include "modules/shell/general.h"
#include "modules/shell/lib.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {

// ---- the library's conversions ------------------------------------------------------------------

namespace {

// Absorbs just the failure to bind a library function; other exceptions pass through. The library
// has to be reached inside f, as the callers do, or the failure would arise before the try. The
// fallback must differ from a real result or be harmless to the hit tests.
template <class F, class T>
T Guard(F f, T fallback) {
  try {
    return f();
  } catch (const platform::BindError&) {
    return fallback;
  }
}

}  // namespace

double KxswpHitConversions::XpixelToXvalue(int32_t x, const SwpSwPlot& plot) {
  return Guard([&] { return libs_.kxswp().api().SwpXpixelToXvalue(x, &plot); },
               platform::kMissingValue);
}
int32_t KxswpHitConversions::XvalueToXpixel(double x, const SwpSwPlot& plot) {
  // Valid recognises this fallback, which lets a hit test drop the point and not treat it as a
  // coordinate.
  return Guard([&] { return libs_.kxswp().api().SwpXvalueToXpixel(x, &plot); }, kHitInvalidPixel);
}
int32_t KxswpHitConversions::XvalueToXsample(double x, const SwpSwRg& rg) {
  return Guard([&] { return libs_.kxswp().api().SwpXvalueToXsample(x, &rg); }, kHitInvalidPixel);
}
int32_t KxswpHitConversions::XsampleToXpixel(int32_t sample, const SwpSwPlot& plot,
                                             const SwpSwRg& rg) {
  return Guard([&] { return libs_.kxswp().api().SwpXsampleToXpixel(sample, &plot, &rg); },
               kHitInvalidPixel);
}
int32_t KxswpHitConversions::XsampleToYpixel(int32_t sample, int16_t series, const SwpSwPlot& plot,
                                             const SwpSwRg& rg) {
  return Guard(
      [&] { return libs_.kxswp().api().SwpXsampleToYpixel(sample, series, &plot, &rg, 0); },
      kHitInvalidPixel);
}
int32_t KxswpHitConversions::YvalueToYpixel(double y, const SwpSwPlot& plot, const SwpSwRg& rg) {
  return Guard([&] { return libs_.kxswp().api().SwpYvalueToYpixel(y, &plot, &rg, 0); },
               kHitInvalidPixel);
}
double KxswpHitConversions::YpixelToYvalue(int32_t y, const SwpSwPlot& plot, const SwpSwRg& rg) {
  return Guard([&] { return libs_.kxswp().api().SwpYpixelToYvalue(y, &plot, &rg, 0); },
               platform::kMissingValue);
}
int16_t KxswpHitConversions::NofYseries(const SwpSwRg& rg) {
  // With 0 series the loop over the curves in HitTrace does not run, so nothing is hit.
  return Guard([&] { return libs_.kxswp().api().SwpGetNofYseries(&rg, 0); }, int16_t{0});
}
int32_t KxswpHitConversions::Distance(const QPoint& p, const QPoint& a, const QPoint& b) {
  // The fallback of 1000 lies far beyond the 10-pixel limit from which HitTrace starts, so it
  // cannot win.
  return Guard(
      [&] { return libs_.kxswp().api().SwpDistance(p.x(), p.y(), a.x(), a.y(), b.x(), b.y()); },
      int32_t{1000});
}
bool KxswpHitConversions::PointOnSmithChart(const QPoint& p, const SwpSwRg& rg,
                                            const SwpSwRg& partner, const SwpSwPlot& plot,
                                            const SwpSuMeasurementSettings& settings) {
  const SwpPoint point{p.x(), p.y()};
  return Guard(
      [&] {
        return libs_.kxswp().api().SwpPointOnSmithChart(&point, &rg, &partner, 0, &plot,
                                                        &settings) != 0;
      },
      false);
}
// Brings a value read in a display unit back to the y value kept in the register. The unit codes
// are those chosen in DragDisplayLineMove, so the two lists have to agree; other codes return the
// value unchanged.
double KxswpHitConversions::UnitToYvalue(double value, uint8_t unit) {
  return Guard(
      [&] {
        const auto& api = libs_.kxswp().api();
        switch (unit) {
          case 26:
            return api.SwpConvertVSWRtoYvalue(value);
          case 35:
            return api.SwpConvertReflCoefRhoToYvalue(value);
          case 36:
            return api.SwpConvertReflCoefMilliRhoToYvalue(value);
          case 25:
            return api.SwpConvertCableLossToYvalue(value);
          default:
            return value;
        }
      },
      platform::kMissingValue);
}

// ---- hit tests ----------------------------------------------------------------------------------

namespace {

// All four edges belong to the rectangle, so a point on a border shared by two panes is inside
// both.
bool Inside(const SwpSwRect& r, const QPoint& p) {
  return p.x() >= r.left && p.x() <= r.right && p.y() >= r.top && p.y() <= r.bottom;
}

// The sweep-window index of a sweep window; 0 for anything else.
int16_t FmOf(const Swp& swp, int16_t winId) {
  // Callers test for at least 1, which rejects other kinds of window and unknown ids together.
  const SwpWin* w = swp.win(winId);
  return w && w->windowKind == swp::kKindSweep ? w->formId : int16_t{0};
}

bool HasSweeps(const Swp& swp, int16_t winId) {
  return FmOf(swp, winId) >= 1 && swp.SwGetNrOfSweeps(winId) > 0;
}

// Without the callback no point is in the graph, so the hit tests report nothing. The flag is 0
// for the text panes and 1 for the graph itself.
bool InGraph(const HitEnv& env, int16_t winId, const QPoint& p, int16_t flag) {
  return env.winFromPoint && env.winFromPoint(winId, p, flag) == winId;
}

bool ResultsShown(const HitEnv& env, int16_t winId) {
  return env.resultsVisible && env.resultsVisible(winId);
}

bool MarkerTableShown(const Swp& swp, int16_t winId) {
  return WinGetMarkersVisible(swp, winId) && SwGetNrOfMarkers(swp, winId) >= 1;
}

// The active sweep and its register when it exists and shows no Smith chart.
int16_t ActiveNoSmith(const Swp& swp, int16_t winId) {
  // Marker and display-line hits need a linear position along x or y, which a Smith chart does not
  // offer, so such a sweep answers 0 as if none were active.
  const int16_t active = swp.SwGetActiveSweep(winId);
  const int16_t rg = swp.SwGetRgId(active);
  return active > 0 && swp.reg(rg) && !SwIsSmithChart(swp, rg) ? active : int16_t{0};
}

bool Valid(int32_t pixel) {
  return pixel != kHitInvalidPixel;
}

}  // namespace

bool HitTextPane(const HitEnv& env, int16_t winId, const QPoint& p) {
  const Swp& swp = env.swp;
  const bool setup = WinGetStatusVisible(swp, winId), results = ResultsShown(env, winId),
             markers = MarkerTableShown(swp, winId);
  if (!setup && !results && !markers) return false;
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  if (!w || !InGraph(env, winId, p, 0)) return false;
  // A pane's rectangle is considered only while the pane is shown; a hidden pane may still hold an
  // old rectangle.
  return (setup && Inside(w->paneRectC, p)) || (results && Inside(w->paneRectD, p)) ||
         (markers && Inside(w->paneRectE, p));
}

int16_t HitMarker(const HitEnv& env, int16_t winId, const QPoint& p) {
  const Swp& swp = env.swp;
  if (!WinGetMarkersVisible(swp, winId) || FmOf(swp, winId) < 1 || !ActiveNoSmith(swp, winId) ||
      !InGraph(env, winId, p, 1))
    return 0;
  const int16_t first = swp.SwGetFirstSweep(winId);
  const SwpSwPlot* plot = first > 0 ? swp.plot(first) : nullptr;
  if (!plot) return 0;
  const SwpSwRect r = plot->pixelRect;
  // The comparison below is strict, so a marker is caught up to 4 pixels away, and of two equally
  // near ones the lower number wins.
  int32_t best = 5;
  int16_t result = 0;
  for (int16_t m = 1; m <= kMarkers; ++m) {
    if (!SwGetMarkerEnabled(swp, winId, m)) continue;
    int32_t x = env.cv.XvalueToXpixel(SwGetMarkerPosition(swp, winId, m), *plot);
    // A marker outside the plot is treated as standing 2 pixels beyond the edge, so it can still
    // be caught there: with the left edge at 100 and the marker at 40, x becomes 98 and a pointer
    // at 101 is 3 pixels away.
    if (x < r.left) x = r.left - 2;
    if (x > r.right) x = r.right + 2;
    const int32_t d = x - p.x();
    if (std::abs(d) < std::abs(best)) {
      best = d;
      result = m;
    }
  }
  return result;
}

int16_t HitDisplayLine(const HitEnv& env, int16_t winId, const QPoint& p) {
  const Swp& swp = env.swp;
  if (FmOf(swp, winId) < 1 || !ActiveNoSmith(swp, winId) || !InGraph(env, winId, p, 1)) return 0;
  int16_t result = 0;
  for (int16_t s : swp.chainOfWindow(winId)) {
    const Register* r = swp.regOfSweep(s);
    if (!r || !SwIsDisplayLineOn(swp, s)) continue;
    // The level is converted as the line is drawn: a phase as it is, never wrapped.
    SwpSwRg rg = r->SwRgTab;
    rg.trace1.phaseUnwrapped = 1;
    const SwpSwPlot& plot = *swp.plot(s);
    const int32_t y = env.cv.YvalueToYpixel(r->RgLineSettings.displayLine.level, plot, rg);
    if (!Valid(y)) continue;
    const SwpSwRect pr = plot.pixelRect;
    // The line counts as lying on the edge when its level is off the plot, so it can be pulled
    // back in. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow. With several lines in reach the last in the chain wins.
    if (std::abs(std::clamp(y, pr.top, std::max(pr.top, pr.bottom)) - p.y()) < 5) result = s;
  }
  return result;
}

int16_t HitPlotArea(const HitEnv& env, int16_t winId, const QPoint& p) {
  const Swp& swp = env.swp;
  if (!HasSweeps(swp, winId) || !InGraph(env, winId, p, 1)) return 0;
  const int16_t active = swp.SwGetActiveSweep(winId);
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  if (active <= 0 || !w || !swp.plot(active)) return 0;
  // A constellation fills just its square, so clicks beside it must not count. Other displays use
  // the plot rectangle of the active sweep; the rest of the chain is not examined.
  const SwpSwRect area = SwIsDvbConstellation(swp, swp.SwGetRgId(active))
                             ? SwSmithSquare(swp, *w)
                             : swp.plot(active)->pixelRect;
  return Inside(area, p) ? active : int16_t{0};
}

// Tests a trace that has two curves per sample, series 0 above and series 1 below, and counts the
// area between them as part of it. Pixel y grows downwards, so a point in the band lies below
// `upper` and above `lower`. `best` changes only together with a hit, which makes HitTrace return
// at once, so the squared distance stored here is never compared with its plain ones.
int16_t HitBandTrace(const HitEnv& env, int32_t s, const QPoint& p, int32_t& best, int16_t swId) {
  const Register* r = env.swp.regOfSweep(swId);
  const SwpSwPlot* plotPtr = env.swp.plot(swId);
  if (!r || !plotPtr) return 0;
  const SwpSwRg& rg = r->SwRgTab;
  const SwpSwPlot& plot = *plotPtr;
  HitConversions& cv = env.cv;
  const int32_t count = rg.trace1.pointCount;
  if (s < 0 || s >= count) return 0;
  const int32_t x = cv.XsampleToXpixel(s, plot, rg);
  if (!Valid(x)) return 0;
  const int32_t upper = cv.XsampleToYpixel(s, 0, plot, rg);
  const int32_t lower = cv.XsampleToYpixel(s, 1, plot, rg);
  int16_t result = 0;
  // Widened to 64 bits so that the square cannot overflow. Starting from a limit of 10, a sample 3
  // pixels away passes with 9 and one 4 pixels away fails with 16.
  const int64_t dx = static_cast<int64_t>(x) - p.x();
  const int64_t d = dx * dx;
  if (d < best && upper < p.y() && p.y() < lower) {
    best = static_cast<int32_t>(d);
    result = swId;
    if (d == 0) return result;
  }
  // The segments towards the point's side.
  for (const int32_t n : {s - 1, s + 1}) {
    const bool left = n < s;
    // Skips the neighbour that does not exist at either end of the trace and the one on the far
    // side of the point.
    if (left ? !(s >= 1 && p.x() < x) : !(s < count - 1 && p.x() > x)) continue;
    const int32_t xn = cv.XsampleToXpixel(n, plot, rg);
    const int32_t un = cv.XsampleToYpixel(n, 0, plot, rg);
    const int32_t ln = cv.XsampleToYpixel(n, 1, plot, rg);
    if (!Valid(xn) || !Valid(upper) || !Valid(lower) || !Valid(un) || !Valid(ln)) continue;
    double top = 0, bottom = 0;
    if (left ? xn < x : xn > x) {
      // Interpolates both curves at the pointer: with x = 100, xn = 110 and the pointer at 104, f
      // is 0.4, so an upper edge going from 50 to 60 is at 54. The test above guarantees that xn
      // differs from x.
      const double f = static_cast<double>(p.x() - x) / static_cast<double>(xn - x);
      top = upper + (un - upper) * f;
      bottom = lower + (ln - lower) * f;
    } else {
      // When both samples fall on the same column there is no slope, so the overlap of their two
      // spans is used.
      top = std::max(upper, un);
      bottom = std::min(lower, ln);
    }
    if (top < p.y() && p.y() < bottom) {
      best = 0;
      return swId;
    }
  }
  return result;
}

int16_t HitSmithTrace(const HitEnv& env, int16_t winId, const QPoint& p) {
  const Swp& swp = env.swp;
  // A Smith trace is drawn from two registers. The active sweep is accepted without a partner,
  // with its own register standing in, while the other sweeps count only when the partner exists.
  const auto onChart = [&](int16_t s, bool needPartner) {
    const Register* r = swp.regOfSweep(s);
    const SwpSwPlot* plot = swp.plot(s);
    if (!r || !plot || !Inside(plot->pixelRect, p)) return false;
    const Register* partner = swp.reg(SwGetPartnerRgId(swp, swp.SwGetRgId(s)));
    if (needPartner && !partner) return false;
    return env.cv.PointOnSmithChart(p, r->SwRgTab, partner ? partner->SwRgTab : r->SwRgTab, *plot,
                                    r->RgMeasurementSettings);
  };
  const int16_t active = swp.SwGetActiveSweep(winId);
  if (active > 0 && onChart(active, false)) return active;
  for (int16_t s : swp.chainOfWindow(winId))
    if (s != active && SwIsSmithChart(swp, swp.SwGetRgId(s)) && onChart(s, true)) return s;
  return 0;
}

// Returns the sweep whose curve passes within 9 pixels of the point, or 0. The order of the search
// settles ties, because a later sweep must be strictly nearer to replace an earlier one: the
// active sweep comes first, then the chain from its last entry back. Constellations are decided by
// their area and Smith charts by HitSmithTrace before the curves are walked.
int16_t HitTrace(const HitEnv& env, int16_t winId, const QPoint& p) {
  try {
    const Swp& swp = env.swp;
    if (!HasSweeps(swp, winId) || !InGraph(env, winId, p, 1)) return 0;
    const int16_t fmId = FmOf(swp, winId);
    const int16_t first = swp.SwGetFirstSweep(winId);
    if (SwIsDvbConstellation(swp, swp.SwGetRgId(first))) return HitPlotArea(env, winId, p);
    if (SwWindowHasSmithChart(swp, fmId))
      if (const int16_t s = HitSmithTrace(env, winId, p)) return s;
    const int16_t active = swp.SwGetActiveSweep(winId);
    std::vector<int16_t> order;
    if (active > 0) order.push_back(active);
    const std::vector<int16_t> chain = swp.chainOfWindow(winId);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (*it != active) order.push_back(*it);
    int32_t best = 10;
    int16_t result = 0;
    const SwpSwPlot* activePlot = active > 0 ? swp.plot(active) : nullptr;
    if (!activePlot) return 0;
    // The pointer is turned into an x value once, on the active plot's scale, and each sweep then
    // looks up its own sample for that value, as sweeps may differ in their number of points.
    const double xValue = env.cv.XpixelToXvalue(p.x(), *activePlot);
    HitConversions& cv = env.cv;
    for (int16_t sw : order) {
      const int16_t rgId = swp.SwGetRgId(sw);
      const Register* r = swp.reg(rgId);
      if (!r || SwIsSmithChart(swp, rgId) || r->RgTraceSettings.showTrace != 1) continue;
      const SwpSwRg& rg = r->SwRgTab;
      const SwpSwPlot& plot = *swp.plot(sw);
      int32_t s = cv.XvalueToXsample(xValue, rg);
      const int16_t series = cv.NofYseries(rg);
      if (series > 1)
        if (const int16_t hit = HitBandTrace(env, s, p, best, sw)) return hit;
      const int32_t count = rg.trace1.pointCount;
      if (count < 1) continue;
      // An x value outside the trace starts the walk at the nearest end, so the curve's end can
      // still be hit.
      s = std::clamp(s, 0, count - 1);
      const int32_t x0 = cv.XsampleToXpixel(s, plot, rg);
      if (!Valid(x0)) break;
      const SwpSwRect pr = plot.pixelRect;
      // Parts of a curve beyond the plot are laid on its edge. Invalid pixels pass through
      // unchanged.
      const auto clampY = [&](int32_t y) {
        return Valid(y) ? std::clamp(y, pr.top, std::max(pr.top, pr.bottom)) : y;
      };
      bool stop = false;
      for (int16_t k = 0; k < series && !stop; ++k) {
        const QPoint start(x0, clampY(cv.XsampleToYpixel(s, k, plot, rg)));
        for (const int step : {1, -1}) {
          QPoint last = start;
          int32_t i = s;
          // Walks outwards while the last point is less than `best` pixels beyond the pointer.
          // With the pointer at 200 and a limit of 10, the walk to the right stops once a point
          // reaches 210, and sooner as nearer segments lower the limit.
          while (!stop && (step > 0 ? last.x() - p.x() : p.x() - last.x()) < best &&
                 (step > 0 ? i + 1 < count : i - 1 >= 0)) {
            i += step;
            const int32_t xn = cv.XsampleToXpixel(i, plot, rg);
            if (!Valid(xn)) {
              stop = true;
              break;
            }
            const QPoint next(xn, clampY(cv.XsampleToYpixel(i, k, plot, rg)));
            const int32_t d = cv.Distance(p, last, next);
            if (d < best) {
              best = d;
              result = sw;
              // Nothing can be nearer than 0, so the remaining sweeps need no test.
              if (d == 0) return best > 9 ? int16_t{0} : result;
            }
            last = next;
          }
          if (stop) break;
        }
      }
      if (stop) break;
    }
    return best > 9 ? int16_t{0} : result;
  } catch (const std::bad_alloc&) {
    // The library calls answer their neutral values when unbound (Guard above); what is left to
    // fail is the program's own lists.
    if (env.failed) env.failed(QStringLiteral("HitTrace"), 7);
  } catch (const std::exception&) {
    if (env.failed) env.failed(QStringLiteral("HitTrace"), 5);
  }
  return 0;
}

// ---- the buttons --------------------------------------------------------------------------------

namespace {

constexpr int32_t kTextDragMarker = 11012, kTextDragSweep = 11013, kTextSelectSweep = 11014,
                  kTextDragLine = 11050;

QString Text(const MouseEnv& env, int32_t id, const QString& arg) {
  return env.text ? env.text(id, arg) : QString();
}

bool Ready(const MouseEnv& env) {
  // A missing callback means ready here, unlike the graph test, where it means no.
  return !env.ready || env.ready();
}

// The active register supports markers and has a trace diagram.
bool TraceDiagram(const Swp& swp, int16_t rgId) {
  return SwIsMarkerSupported(swp, rgId) && SwHasTraceDiagram(swp, rgId);
}

void StartMarkerDrag(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p) {
  // Each Start function begins with this idle test. SwMouseDown can therefore call them one after
  // the other, and the first that finds a target blocks the rest by changing the mode.
  if (st.MouseMode != kMouseIdle || !ActiveNoSmith(env.swp, winId)) return;
  const int16_t m = HitMarker(env.hit, winId, p);
  if (m < 1) return;
  st.DragMarker = m;
  st.MouseMode = kMouseMarkerDrag;
  env.view.setGraphPointer(kShapeLeftRight);
  env.view.refreshGraph();
}

void StartDisplayLineDrag(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p) {
  if (st.MouseMode != kMouseIdle || !ActiveNoSmith(env.swp, winId)) return;
  const int16_t s = HitDisplayLine(env.hit, winId, p);
  if (s < 1) return;
  st.DragSweep = s;
  // The grabbed line's sweep becomes the active one, even if another was active before.
  env.swp.SwSetActiveSweep(FmOf(env.swp, winId), s);
  st.MouseMode = kMouseLineDrag;
  env.view.setGraphPointer(kShapeUpDown);
  env.view.refreshGraph();
}

void BeginDrag(MouseEnv& env, MouseState& st, int16_t winId, int16_t s) {
  // The mode, hint and pointer are in place before startDrag, which comes last.
  st.MouseMode = kMouseSweepDrag;
  env.view.setScreenPointer(kShapeUpDown);
  env.view.showHint(Text(env, kTextDragSweep, SwGetSweepName(env.swp, s)));
  env.view.setCustomPointer(QStringLiteral("DRAG_CURSOR"), true);
  env.view.startDrag(winId);
}

void StartSweepDrag(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p) {
  if (st.MouseMode != kMouseIdle) return;
  const int16_t s = HitTrace(env.hit, winId, p);
  if (s < 1) return;
  // The hit sweep is made active before the drag begins, and the menus are refreshed to match.
  env.swp.SwSetActiveSweep(FmOf(env.swp, winId), s);
  env.view.updateMenus();
  BeginDrag(env, st, winId, s);
}

void StartPlotDrag(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p) {
  if (st.MouseMode != kMouseIdle) return;
  // HitPlotArea answers just the active sweep, so no change of the active sweep is needed here.
  const int16_t s = HitPlotArea(env.hit, winId, p);
  if (s < 1) return;
  BeginDrag(env, st, winId, s);
}

// Inverts the box on the screen, so calling it twice with the same corners restores the picture. A
// box of zero width stands for none. The pointer shows whether a release at this moment would
// zoom.
void DrawZoomBox(MouseEnv& env, const MouseState& st, int16_t winId) {
  if (st.MouseMode != kMouseZoomBox) return;
  const SwpSwRect r = GetZoomRect(env.swp, st, winId);
  if (r.left == r.right) return;
  env.view.invertBox(r);
  env.view.setGraphPointer(IsZoomBoxValid(r) ? kShapeCustom : kShapeDefault);
}

// Inverting again restores the picture.
void EraseZoomBox(MouseEnv& env, MouseState& st, int16_t winId) {
  DrawZoomBox(env, st, winId);
  // Collapsing the width marks the box as gone, so that a second erase does not invert the picture
  // again.
  st.zoomTo.setX(st.zoomFrom.x());
}

void StartZoomBox(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p) {
  if (st.MouseMode != kMouseIdle) return;
  // Selecting comes first because GetZoomRect limits the box to the plot of the active sweep; the
  // box then belongs to the plot under the pointer.
  SwSelectSweepAt(env, winId, p);
  if (!InGraph(env.hit, winId, p, 1)) return;
  // Both corners start at one point, so the erase in the first move finds no box to invert.
  st.zoomFrom = st.zoomTo = p;
  st.MouseMode = kMouseZoomBox;
  env.view.setCustomPointer(QStringLiteral("ZOOM_CURSOR"), false);
}

void ApplyZoomBox(MouseEnv& env, int16_t winId, SwpSwRect r) {
  // The user may drag in any direction: a box from x = 300 back to 120 is passed on as 120 to 300.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  if (env.swp.SwGetFirstSweep(winId) > 0) env.view.zoomToRect(winId, r);
}

void MoveMarkerTo(MouseEnv& env, int16_t winId, int16_t marker, const QPoint& p) {
  const int16_t first = env.swp.SwGetFirstSweep(winId);
  const SwpSwPlot* plot = first > 0 ? env.swp.plot(first) : nullptr;
  if (!plot) return;
  const SwpSwRect r = plot->pixelRect;
  // Keeps the marker inside the plot while the pointer moves beyond it. The first sweep's plot is
  // used, as in HitMarker.
  const int32_t x = std::clamp(p.x(), r.left, std::max(r.left, r.right));
  env.view.setMarkerPosition(winId, marker, env.hit.cv.XpixelToXvalue(x, *plot));
}

void DragDisplayLineMove(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p) {
  // Writes the new level straight into the register of the sweep chosen in StartDisplayLineDrag,
  // so DragSweep must still hold it.
  Register* r = env.swp.regOfSweep(st.DragSweep);
  const SwpSwPlot* plot = env.swp.plot(st.DragSweep);
  if (!r || !plot) return;
  const SwpSwRect pr = plot->pixelRect;
  const int32_t y = std::clamp(p.y(), pr.top, std::max(pr.top, pr.bottom));
  double value = env.hit.cv.YpixelToYvalue(y, *plot, r->SwRgTab);
  const int16_t rgId = env.swp.SwGetRgId(st.DragSweep);
  const Swp& swp = env.swp;
  // For these four display formats the pixel conversion yields a value in the display unit, which
  // has to be converted back before it is stored; 0 means that no conversion is needed.
  uint8_t unit = 0;
  if (SwIsVswr(swp, rgId, 0))
    unit = 26;
  else if (SwIsReflCoefRho(swp, rgId, 0))
    unit = 35;
  else if (SwIsReflCoefMilliRho(swp, rgId, 0))
    unit = 36;
  else if (SwIsCableLoss(swp, rgId, 0))
    unit = 25;
  if (unit != 0) value = env.hit.cv.UnitToYvalue(value, unit);
  r->RgLineSettings.displayLine.level = value;
  env.view.textsChanged(winId);
}

}  // namespace

QString SwGetSweepName(const Swp& swp, int16_t swId) {
  const Register* r = swId > 0 ? swp.regOfSweep(swId) : nullptr;
  if (!r) return {};
  const SwpSwRg& rg = r->SwRgTab;
  // The length is bounded by the field, because a title that fills it has no terminating zero.
  const size_t n = strnlen(rg.title, sizeof rg.title);
  QString name =
      QString::fromStdU16String(platform::text::Cp1252ToUtf16(std::string_view(rg.title, n)));
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}

// Limits both corners to the active plot but keeps the direction of the drag, so left may exceed
// right until ApplyZoomBox sorts them. Without an active plot all edges are 0, which DrawZoomBox
// takes as no box.
SwpSwRect GetZoomRect(const Swp& swp, const MouseState& st, int16_t winId) {
  const int16_t active = swp.SwGetActiveSweep(winId);
  const SwpSwPlot* plot = active > 0 ? swp.plot(active) : nullptr;
  const SwpSwRect pr = plot ? plot->pixelRect : SwpSwRect{};
  const auto clampX = [&](int32_t v) {
    return std::clamp(static_cast<int32_t>(static_cast<int16_t>(v)), pr.left,
                      std::max(pr.left, pr.right));
  };
  const auto clampY = [&](int32_t v) {
    return std::clamp(static_cast<int32_t>(static_cast<int16_t>(v)), pr.top,
                      std::max(pr.top, pr.bottom));
  };
  SwpSwRect r;
  r.left = clampX(st.zoomFrom.x());
  r.right = clampX(st.zoomTo.x());
  r.top = clampY(st.zoomFrom.y());
  r.bottom = clampY(st.zoomTo.y());
  return r;
}

bool IsZoomBoxValid(const SwpSwRect& r) {
  const int32_t w = std::abs(r.right - r.left), h = std::abs(r.top - r.bottom);
  // Both sides need 10 pixels and one of them 20: 10 by 20 is accepted and 15 by 15 is not. This
  // keeps a click with a slight movement from zooming.
  return w >= 10 && h >= 10 && (w >= 20 || h >= 20);
}

void SwSelectSweepAt(MouseEnv& env, int16_t winId, const QPoint& p) {
  Swp& swp = env.swp;
  const int16_t active = swp.SwGetActiveSweep(winId);
  const SwpSwPlot* activePlot = active > 0 ? swp.plot(active) : nullptr;
  // A point inside the active plot changes nothing, so overlapping plots do not take the selection
  // from it.
  if (!activePlot || Inside(activePlot->pixelRect, p)) return;
  int16_t candidate = 0;
  const int16_t partner = SwGetPartnerRgId(swp, swp.SwGetRgId(active));
  if (partner >= 0) {
    // Sweep numbers are one higher than register numbers, so register 4 belongs to sweep 5. When a
    // partner exists, it is the sole candidate.
    const int16_t s = static_cast<int16_t>(partner + 1);
    const SwpSwPlot* pp = swp.plot(s);
    if (pp && Inside(pp->pixelRect, p)) candidate = s;
  } else {
    for (int16_t s : swp.chainOfWindow(winId))
      if (Inside(swp.plot(s)->pixelRect, p)) {
        candidate = s;
        break;
      }
  }
  if (candidate > 0 && candidate != active) swp.SwSetActiveSweep(FmOf(swp, winId), candidate);
}

void SwMouseDown(MouseEnv& env, MouseState& st, int16_t winId, int16_t button, const QPoint& p) {
  Swp& swp = env.swp;
  if (!Ready(env) || !WinIsValidId(winId) || FmOf(swp, winId) < 1) return;
  // The menu also opens for a window without sweeps, since the test for sweeps comes afterwards.
  // The function does not return here; the button test below ends it.
  if (button == 2) {
    SwSelectSweepAt(env, winId, p);
    env.view.popupMenu(winId);
  }
  if (!HasSweeps(swp, winId)) return;
  // A finished drag leaves its own mode behind, which the next press clears before the idle test.
  if (st.MouseMode == kMouseDragDone) st.MouseMode = kMouseIdle;
  if (button != 1 || st.MouseMode != kMouseIdle) return;
  st.MouseDownX = p.x();
  st.MouseDownY = p.y();
  if (HitTextPane(env.hit, winId, p)) {
    ClickTextPane(env, st, winId, p);
    return;
  }
  const int16_t active = swp.SwGetActiveSweep(winId);
  const int16_t rgId = swp.SwGetRgId(active);
  if (active <= 0 || !swp.reg(rgId)) return;
  // Displays without markers or a trace diagram have no curve to aim at, so the whole plot area
  // serves as the handle, and zooming is not offered.
  if (!TraceDiagram(swp, rgId)) {
    StartPlotDrag(env, st, winId, p);
    return;
  }
  // The order sets the priority: a marker near a trace is moved before the sweep is dragged, and a
  // zoom box starts where nothing else was hit.
  StartMarkerDrag(env, st, winId, p);
  StartDisplayLineDrag(env, st, winId, p);
  StartSweepDrag(env, st, winId, p);
  StartZoomBox(env, st, winId, p);
}

void SwMouseMove(MouseEnv& env, MouseState& st, int16_t winId, int16_t buttons, const QPoint& p) {
  if (!Ready(env) || !WinIsValidId(winId) || FmOf(env.swp, winId) < 1) return;
  if (buttons == 0) {
    ShowMouseHint(env, winId, p);
    return;
  }
  switch (st.MouseMode) {
    case kMouseZoomBox:
      // The old box has to be erased with its old corner before zoomTo changes, or its inverted
      // pixels would remain on the screen.
      EraseZoomBox(env, st, winId);
      st.zoomTo = p;
      DrawZoomBox(env, st, winId);
      break;
    case kMouseMarkerDrag:
      if (st.DragMarker >= 1) MoveMarkerTo(env, winId, st.DragMarker, p);
      break;
    case kMouseLineDrag:
      DragDisplayLineMove(env, st, winId, p);
      break;
    default:
      break;
  }
}

void SwMouseUp(MouseEnv& env, MouseState& st, int16_t winId, int16_t button, const QPoint& p) {
  // Recorded before the tests, so it is set even when the release is otherwise ignored.
  st.MouseButton = button;
  if (!Ready(env) || !WinIsValidId(winId) || FmOf(env.swp, winId) < 1 || button != 1) return;
  if (st.MouseMode == kMouseZoomBox) {
    // The rectangle is read first because the erase collapses zoomTo.
    const SwpSwRect r = GetZoomRect(env.swp, st, winId);
    EraseZoomBox(env, st, winId);
    // Follows the erase, which may itself set the zoom pointer.
    env.view.setGraphPointer(kShapeDefault);
    if (IsZoomBoxValid(r)) ApplyZoomBox(env, winId, r);
  } else if (st.MouseMode == kMouseMarkerDrag) {
    st.DragSweep = 0;
    st.DragMarker = 0;
  }
  // Comes after the zoom branch, since DrawZoomBox does nothing once the mode has changed.
  st.MouseMode = kMouseIdle;
  ShowMouseHint(env, winId, p);
}

// Tests the targets in the same order as SwMouseDown, so that pointer and hint announce what a
// press would do. Changes here and there belong together.
void ShowMouseHint(MouseEnv& env, int16_t winId, const QPoint& p) {
  const Swp& swp = env.swp;
  MouseView& v = env.view;
  const auto set = [&](int16_t pointer, const QString& text) {
    v.setGraphPointer(pointer);
    v.showHint(text);
  };
  if (HitTextPane(env.hit, winId, p)) return set(kShapeCross, {});
  if (const int16_t m = HitMarker(env.hit, winId, p))
    return set(kShapeLeftRight, Text(env, kTextDragMarker, QString::number(m)));
  if (HitDisplayLine(env.hit, winId, p)) return set(kShapeUpDown, Text(env, kTextDragLine, {}));
  if (FmOf(swp, winId) < 1) return;
  const int16_t active = swp.SwGetActiveSweep(winId);
  const int16_t rgId = swp.SwGetRgId(active);
  if (active <= 0 || !swp.reg(rgId)) return set(kShapeDefault, {});
  if (!TraceDiagram(swp, rgId)) {
    if (HitPlotArea(env.hit, winId, p) == active)
      return set(kShapeUpDown, Text(env, kTextDragSweep, SwGetSweepName(swp, active)));
    return set(kShapeDefault, {});
  }
  const int16_t s = HitTrace(env.hit, winId, p);
  if (s > 0 && s != active)
    return set(kShapeCross, Text(env, kTextSelectSweep, SwGetSweepName(swp, s)));
  if (s == active) return set(kShapeUpDown, Text(env, kTextDragSweep, SwGetSweepName(swp, active)));
  set(kShapeDefault, {});
}

// Makes the sweep whose text column was clicked the active one, and opens the marker input if the
// click was in the marker table. The columns are walked in chain order, and the first whose right
// bound lies beyond the click is chosen.
void ClickTextPane(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p) {
  if (st.MouseMode != kMouseIdle) return;
  Swp& swp = env.swp;
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  if (!w) return;
  const bool setup = WinGetStatusVisible(swp, winId), results = ResultsShown(env.hit, winId),
             markers = MarkerTableShown(swp, winId);
  const int n = int{setup} + int{results} + int{markers};
  SwpSwRect pane{};
  int32_t dx = 0, dy = 0;
  bool markerTable = false;
  const std::pair<bool, SwpSwRect> panes[] = {
      {setup, w->paneRectC}, {results, w->paneRectD}, {markers, w->paneRectE}};
  for (size_t i = 0; i < 3; ++i) {
    if (!panes[i].first) continue;
    pane = panes[i].second;
    if (Inside(pane, p)) {
      dx = p.x() - pane.left;
      dy = p.y() - pane.top;
      if (i == 2) markerTable = true;
    }
  }
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  int c = 0;
  // Counts the sweeps whose memory-trace test holds; the count decides between one and two rows of
  // text, and at 0 the active sweep is left as it is.
  for (int16_t s : chain) c += SwIsMemTraceOn(swp, swp.SwGetRgId(s)) ? 1 : 0;
  const int16_t fmId = FmOf(swp, winId);
  const int32_t four = SwScaleY(swp, fmId, 4);
  const auto column = [&](int16_t s) { return env.textColumn ? env.textColumn(s) : 0; };
  const auto half = static_cast<int32_t>(general::RoundHalfEven((pane.bottom - pane.top) / 2.0));
  int16_t chosen = 0;
  for (size_t k = 0; k < chain.size(); ++k) {
    int16_t s = chain[k];
    const int i = static_cast<int>(k) + 1;
    int32_t bound = pane.right;
    const int16_t next = k + 1 < chain.size() ? chain[k + 1] : int16_t{0};
    // A column ends a small margin before the next one starts. In a single pane the sweeps stand
    // in pairs, so an even entry has nothing to its right and extends to the pane's edge.
    if ((n > 1 || i % 2 == 1) && next > 0) {
      if (SwIsMemTraceOn(swp, swp.SwGetRgId(next)))
        bound = column(next) - four;
      else if (k + 2 < chain.size() && SwIsMemTraceOn(swp, swp.SwGetRgId(chain[k + 2])))
        bound = column(chain[k + 2]) - four;
    }
    if (dx >= bound) continue;
    // More than two such sweeps in a single pane form two rows. The first two entries are taken
    // just for a click in the upper half; for one in the lower half the walk goes on to the third.
    if (n == 1 && c > 2) {
      if (i >= 3 || dy < half) {
        chosen = s;
        break;
      }
      continue;
    }
    const int16_t rgId = swp.SwGetRgId(s);
    if ((SwIsVectorVoltmeter(swp, rgId) || SwIsSmithChart(swp, rgId)) && i == 2 && s % 2 == 0 &&
        next > 0)
      s = next;
    chosen = s;
    break;
  }
  env.view.setGraphPointer(kShapeBusy);
  if (c > 0) swp.SwSetActiveSweep(fmId, chosen);
  env.view.setGraphPointer(kShapeDefault);
  if (markerTable) env.view.showMarkerInput(winId);
}

// ---- dragging a sweep onto a window
// --------------------------------------------------------------

int16_t GraphHalf(const Swp& swp, int16_t winId, const QPoint& p) {
  // Gives 1 for the upper half and 2 for the lower, with the dividing line counted as lower: for
  // 100 to 300, y = 200 gives 2. An unsplit window answers 1.
  const SwpSwWin* w = swp.swWinOfWindow(winId);
  const int16_t active = swp.SwGetActiveSweep(winId);
  const SwpSwPlot* plot = active > 0 ? swp.plot(active) : nullptr;
  if (!w || !plot || !SwIsSplit(*plot)) return 1;
  const SwpSwRect t = w->paneRectH;
  return (t.top + t.bottom) / 2.0 <= p.y() ? int16_t{2} : int16_t{1};
}

// A drop within the source window is a move and needs the format of the half under the pointer. A
// drop on another window is a copy: an empty window takes any known type, while a filled one must
// have room, must not have its active trace in mode 2 or 3, and must match the format.
int16_t SwDragOverEffect(const Swp& swp, const QStringList& sweepTypes, const DragOver& d,
                         bool* preview) {
  if (preview) *preview = false;
  if (d.busy || d.leave) return kDropNone;
  const SwpSwWin* w = swp.swWinOfWindow(d.target);
  if (!w) return kDropNone;
  const auto holds = [&](int16_t kind) {
    // Kinds count from 1 and the list from 0; a kind outside the list matches nothing.
    return kind >= 1 && kind <= sweepTypes.size() &&
           d.offered.contains(sweepTypes[static_cast<qsizetype>(kind - 1)]);
  };
  const QPoint& p = d.p;
  const auto within = [&p](const SwpSwRect& r) {
    // Allows 3 pixels sideways and 8 above and below, so a pointer slightly off the area still
    // counts.
    return p.x() >= r.left - 3 && p.x() <= r.right + 3 && p.y() >= r.top - 8 &&
           p.y() <= r.bottom + 8;
  };
  if (d.target == d.source) {
    const int16_t active = swp.SwGetActiveSweep(d.target);
    const SwpSwPlot* plot = active > 0 ? swp.plot(active) : nullptr;
    if (!plot || !holds(DragDropGetSweepFormat(swp, d.target, GraphHalf(swp, d.target, p))) ||
        !within(plot->pixelRect))
      return kDropNone;
    if (preview) *preview = true;
    return kDropMove;
  }
  if (!within(w->paneRectB)) return kDropNone;
  if (swp.SwGetNrOfSweeps(d.target) == 0) {
    for (const QString& type : sweepTypes)
      if (d.offered.contains(type)) return kDropCopy;
    return kDropNone;
  }
  if (swp.SwGetNrOfSweeps(d.target) >= swp::kSweepsPerWindow) return kDropNone;
  const Register* active = swp.regOfSweep(swp.SwGetActiveSweep(d.target));
  if (active && (active->RgTraceSettings.traceMode == 2 || active->RgTraceSettings.traceMode == 3))
    return kDropNone;
  return holds(DragDropGetSweepFormat(swp, d.target, GraphHalf(swp, d.target, p))) ? kDropCopy
                                                                                   : kDropNone;
}

bool SwDragYScale(Swp& swp, int16_t swId, int32_t distance, bool store, double* yMin,
                  double* yMax) {
  SwpSwPlot* plot = swId > 0 ? swp.plot(swId) : nullptr;
  if (!plot || plot->winId <= 0 || plot->fmId <= 0) return false;
  const SwpSwRect r = plot->pixelRect;
  const YDragLimits l = SwDragYScaleLimits(plot->yMin, plot->yMax, r.bottom - r.top + 1, distance);
  const double range = plot->yMax - plot->yMin;
  const double top = general::GnlRoundValue(l.yMax, plot->plotValueA);
  // Only the top is rounded and the bottom follows from it, so the span stays the same: for a
  // scale from -100 to 0 whose new top is rounded to 12, the bottom becomes -88.
  const double bottom = top - range;
  if (yMin) *yMin = bottom;
  if (yMax) *yMax = top;
  // Without `store` the plot stays as it is, and the caller gets the new limits through the
  // pointers, either of which may be null.
  if (store) {
    plot->yMin = bottom;
    plot->yMax = top;
  }
  return true;
}

}  // namespace vdk
