// The program's side of the sweep drawing library: the plot records it reads, which traces a
// redraw draws in which order, colour and clip, the sample-position marks, and the small
// annotations and limit-line verdicts of a sweep.
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/services.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/swpScroll.h"

namespace vdk {
namespace {

// Rounds by the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
// Pixel positions in the drawing below go through it, so swapping in another rounding can move
// marks and labels by a pixel.
int32_t Nint(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

// The series selectors passed to the library's drawing calls. The limit kinds must stay at 2 and
// 3, because SwUpdateLimitLineResult computes the same numbers as 2 + line.
constexpr int16_t kKindMain = 0, kKindMemory = 1, kKindLimit1 = 2, kKindLimit2 = 3;

// Drops the top byte, so a stored colour of -1 becomes 0xFFFFFF.
uint32_t Rgb(int32_t c) {
  return static_cast<uint32_t>(c) & 0x00FFFFFFu;
}

// Selects the plot's clip region (inclusive rectangle) for the life of the scope, then none.
class PlotClip {
 public:
  // The record's right and bottom edges are still part of the plot while the clip rectangle ends
  // before its own, hence the + 1: left 10 and right 109 become 10 to 110, which is 100 columns.
  PlotClip(platform::Dc& dc, const SwpSwRect& r) : dc_(dc) {
    dc_.setClipRect(platform::Rect{r.left, r.top, r.right + 1, r.bottom + 1});
  }
  // Leaves no clip at all instead of the one that was set before. Two of these scopes must
  // therefore not be nested: the inner one's end would also lift the outer one's clip.
  ~PlotClip() { dc_.setClipRect(std::nullopt); }
  PlotClip(const PlotClip&) = delete;
  PlotClip& operator=(const PlotClip&) = delete;

 private:
  platform::Dc& dc_;
};

// Puts a descriptor in place of another for one call and back on every path.
class SeriesSwap {
 public:
  // Only the descriptor is exchanged, not its samples, so for the life of the scope two
  // descriptors name the same block. Nothing may free or refill the register's blocks meanwhile,
  // and a change made to the slot is lost when the saved copy returns.
  SeriesSwap(SwpYserie& slot, const SwpYserie& replacement) : slot_(slot), saved_(slot) {
    slot_ = replacement;
  }
  ~SeriesSwap() { slot_ = saved_; }
  SeriesSwap(const SeriesSwap&) = delete;
  SeriesSwap& operator=(const SeriesSwap&) = delete;

 private:
  SwpYserie& slot_;
  SwpYserie saved_;
};

bool IsNetwork(const Register& r) {
  return InstrumentModeOf(r.RgAdminSettings.instrumentMode) == InstrumentMode::Network;
}

// Draws the memory trace of one sweep, and nothing when the sweep has no register or its trace or
// memory is hidden. Callers may thus pass a sweep without checking its register first.
void DrawMemory(PictureBox& box, SweepDraw& d, int16_t s) {
  Swp& swp = d.swp;
  Register* r = swp.regOfSweep(s);
  const SwpSwPlot& p = *swp.plot(s);
  if (!r || !SwTraceShown(*r) || !SwMemoryShown(*r)) return;
  const int16_t rg = p.rgId;
  const uint32_t colour = Rgb(SwGetMemColor(swp, s));
  PlotClip clip(box.dc(), p.pixelRect);
  if (SwIsSmithChart(swp, rg)) {
    // A Smith chart takes its points from two registers, this one and its partner, so without a
    // partner nothing is drawn. The return below also keeps such a sweep from falling through to
    // the ordinary curves.
    const Register* partner = swp.reg(SwGetPartnerRgId(swp, rg));
    if (r->SwRgTab.trace1.format != 1 && r->RgMeasurementSettings.measFormat != 7 && partner)
      d.lib.DrawSmithChart(box.dc(), r->SwRgTab, partner->SwRgTab, kKindMemory, p,
                           r->RgMeasurementSettings, colour);
    return;
  }
  SwpSwRg& rec = r->SwRgTab;
  if (IsNetwork(*r) && rec.trace1.format == 1 &&
      (rec.trace2.format == 2 || rec.trace2.format == 5)) {
    // The phase of a magnitude-and-phase memory block is its second series.
    SeriesSwap swap(rec.trace2, rec.trace2Second);
    d.lib.DrawTraces(box.dc(), rec, p, kKindMemory, colour);
    return;
  }
  d.lib.DrawTraces(box.dc(), rec, p, kKindMemory, colour);
}

// Draws the live trace of one sweep and what belongs on top of it. The order matters: the status
// mark goes down first, then the curve, then the reference-lock label and the limit lines over it.
// A Smith chart leaves early and gets none of these extras.
void DrawLive(PictureBox& box, SweepDraw& d, SwpSwWin& w, int16_t s) {
  Swp& swp = d.swp;
  const Register* r = swp.regOfSweep(s);
  const SwpSwPlot& p = *swp.plot(s);
  if (!r || !SwTraceShown(*r)) return;
  const int16_t rg = p.rgId;
  if (SwIsSmithChart(swp, rg)) {
    const Register* partner = swp.reg(SwGetPartnerRgId(swp, rg));
    const uint8_t format = r->RgMeasurementSettings.measFormat;
    if (format != 1 && format != 7 && partner) {
      PlotClip clip(box.dc(), p.pixelRect);
      d.lib.DrawSmithChart(box.dc(), r->SwRgTab, partner->SwRgTab, kKindMain, p,
                           r->RgMeasurementSettings, Rgb(p.colour));
    }
    return;
  }
  // The mark sits a twentieth of the plot's size in from its top right corner: for a plot from 100
  // to 500 across and 50 to 250 down, at x 480 and y 60. For the active sweep it is clipped to the
  // graph. The clip must be lifted again before the plot's own clip is set below.
  if (SwStatusFlag(*r)) {
    const SwpSwRect& q = p.pixelRect;
    const int32_t width = q.right - q.left, h = q.bottom - q.top;
    const SwpSwRect& g = SwGraphRect(w);
    if (s == w.activeSwId)
      box.dc().setClipRect(platform::Rect{g.left, g.top, g.right + 1, g.bottom + 1});
    PbDrawMarkSymbol(box, width, h, Nint(q.right - width / 20.0), Nint(q.top + h / 20.0),
                     kStatusRed);
    box.dc().setClipRect(std::nullopt);
  }
  // This clip lasts to the end of the function, so it also bounds the label and the limit lines.
  // SwDrawLimitLines sets no clip itself and relies on this one.
  PlotClip clip(box.dc(), p.pixelRect);
  d.lib.DrawTraces(box.dc(), r->SwRgTab, p, kKindMain, Rgb(p.colour));
  SwDrawRefLock(box, d, s);
  SwDrawLimitLines(box, d, w, s, rg);
}

}  // namespace

// ---- plot records
// --------------------------------------------------------------------------------

void SwInitSweep(Swp& swp, SwpSwPlot& plot, int16_t winId, int16_t swId, bool keep) {
  // The ids are written whether or not the record is kept. The register id becomes -1 in both
  // cases, so the caller has to attach a register before the sweep can be drawn through it.
  plot.winId = winId;
  plot.fmId = CallOr<int16_t>(swp.ports().window.WinGetFmId, int16_t{0}, winId);
  plot.swId = swId;
  plot.rgId = -1;
  if (keep) return;
  // Resets everything except the ids and the chain link. Losing nextSwId here would cut the sweeps
  // that follow this one out of the window's chain.
  SwpSwPlot fresh{};
  fresh.winId = plot.winId;
  fresh.fmId = plot.fmId;
  fresh.swId = plot.swId;
  fresh.nextSwId = plot.nextSwId;
  fresh.rgId = plot.rgId;
  // The colour follows the sweep's place within its window's block of four ids: sweeps 1 and 5
  // both take colour 1, sweep 8 takes colour 4. Index 0 of the table is not used, hence the + 1.
  // In black and white the colour is 0.
  fresh.colour = swp.SwColorMode ? swp.SwSweepColors[static_cast<size_t>(((swId - 1) & 3) + 1)] : 0;
  plot = fresh;
}

// Copies the scales from the registers into the plot records of a window's sweeps. The x range is
// common to the window, the y ranges are each sweep's own. Nothing changes when the window has no
// sweeps or its first sweep has no register.
void SwInitPlotScales(Swp& swp, int16_t winId) {
  if (winId < 1) return;
  SwpSwWin* w = swp.swWinOfWindow(winId);
  if (!w) return;
  const std::vector<int16_t> sweeps = swp.chain(*w);
  if (sweeps.empty() || !swp.regOfSweep(sweeps.front())) return;
  const uint8_t xScale = swp.plot(sweeps.front())->xScale;
  bool magnitude = false, phase = false;
  for (size_t i = 0; i < sweeps.size(); ++i) {
    const int16_t s = sweeps[i];
    SwpSwPlot& p = *swp.plot(s);
    const Register* r = swp.regOfSweep(s);
    // The common range spans the registers of the window: sweeps covering 1 to 3 and 2 to 5 both
    // get 1 to 5. Together with the first sweep's x scale this puts equal x values of different
    // sweeps on the same pixel.
    p.xStart = swp.SwGetXMin(winId);
    p.xStop = swp.SwGetXMax(winId);
    p.xLogFloor = SwGetXResolution(swp, winId);
    p.plotValueA = r->SwRgTab.trace1ValueA;
    p.yMin = r->SwRgTab.trace1ValueB;
    p.yMax = r->SwRgTab.trace1ValueC;
    p.plotValueB = r->SwRgTab.trace2ValueA;
    p.y2Min = r->SwRgTab.trace2ValueB;
    p.y2Max = r->SwRgTab.trace2ValueC;
    p.xScale = xScale;
    if (IsNetwork(*r) && SwTraceShown(*r)) {
      const uint8_t f = r->RgMeasurementSettings.measFormat;
      if (p.plotByteB == 1 && (f == 0 || f == 2 || f == 3 || f == 4 || f == 6)) magnitude = true;
      if (p.plotByteB == 2 && f == 1) phase = true;
    }
    CallIf(swp.ports().drawSteps.InitWindowTexts, w->swWinWord, p.rgId, s);
    // Looks ahead so that the next pass can use its register without a test. A sweep without one
    // ends the work here, and the split flags below are then left as they were.
    if (i + 1 < sweeps.size() && !swp.regOfSweep(sweeps[i + 1])) return;
  }
  // A window is split when it shows a magnitude at plot position 1 and a phase at position 2, or
  // when one of its sweeps is split already. The flag goes to every sweep of the chain, so they
  // agree on the layout; this function does not clear it.
  bool split = magnitude && phase;
  for (int16_t s : sweeps) split = split || SwIsSplit(*swp.plot(s));
  if (split)
    for (int16_t s : sweeps) swp.plot(s)->plotByteA = swp::kSplitPlot;
}

// ---- traces ------------------------------------------------------------------------------------

void SwDrawLibraryTraces(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  Swp& swp = d.swp;
  const int16_t a = w.activeSwId;
  if (a <= 0) return;
  const int16_t rg = swp.SwGetRgId(a);
  // The tests run from special views to ordinary curves, and each match ends the function. A
  // measurement with a view of its own must be caught before the general drawing at the end, or
  // its samples would be drawn as plain traces as well.
  if ((SwIsWcdma(swp, rg) && !SwIsWcdmaScCpichPower(swp, rg)) ||
      SwIsCdma2000CodeDomainPower(swp, rg)) {
    CallIf(swp.ports().drawSteps.SwDrawCodeDomainView, box, w.swWinWord, rg);
    return;
  }
  if (SwIsCdma2000ChannelTable(swp, rg)) {
    CallIf(swp.ports().drawSteps.SwDrawCodeDomainView, box, w.swWinWord, rg);
    return;
  }
  if (!SwIsMarkerSupported(swp, rg) || SwIsAclrResultDisplay(swp, rg)) return;
  if (SwIsDvbConstellation(swp, rg)) {
    if (d.lib.ImageLibraryPresent()) SwDrawConstellation(box, d, w);
    return;
  }
  if (SwIsDvbAmplPhaseGd(swp, rg)) {
    SwDrawChannelAnalysisTraces(box, d, w);
    return;
  }
  // Memory traces under live ones; the active sweep on top of the others.
  const Swp::Chain sweeps = swp.sweepsOf(w);
  // Visits the chain without the active sweep and stops at the first sweep that has no register.
  // With chain 5, 6, 7 and sweep 6 active, the memory traces are drawn as 5, 7, 6 and then the
  // live ones as 5, 7, 6.
  const auto others = [&](auto draw) {
    for (int16_t s : sweeps) {
      if (!swp.regOfSweep(s)) break;
      if (s != a) draw(s);
    }
  };
  others([&](int16_t s) { DrawMemory(box, d, s); });
  DrawMemory(box, d, a);
  others([&](int16_t s) { DrawLive(box, d, w, s); });
  DrawLive(box, d, w, a);
}

void SwDrawChannelAnalysisTraces(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  const Register* r = d.swp.regOfSweep(w.activeSwId);
  if (!r) return;
  const SwpSwPlot& p = *d.swp.plot(w.activeSwId);
  const SwpSuChannelAnalysisTraceSettings& ca = r->RgChannelAnalysisTraceSettings;
  // The second trace is held in the memory series and is drawn first, so the first trace lies over
  // it where they cross. Each block has its own clip scope, which ends before the next begins.
  if (ca.trace2ModeNotThree != 0) {
    PlotClip clip(box.dc(), p.pixelRect);
    d.lib.DrawTraces(box.dc(), r->SwRgTab, p, kKindMemory, SwWinColor(w, kColEx3));
  }
  if (ca.trace1ModeNotThree != 0) {
    PlotClip clip(box.dc(), p.pixelRect);
    d.lib.DrawTraces(box.dc(), r->SwRgTab, p, kKindMain, Rgb(p.colour));
  }
}

// Draws the enabled limit lines of one sweep and its emission mask within whatever clip the caller
// has set.
void SwDrawLimitLines(PictureBox& box, SweepDraw& d, SwpSwWin& w, int16_t swId, int16_t rgId) {
  const Register* r = d.swp.reg(rgId);
  const SwpSwPlot* p = d.swp.plot(swId);
  if (!r || !p) return;
  bool drawn = false;
  if (r->RgLineSettings.limitLine1.enabled != 0) {
    d.lib.DrawTraces(box.dc(), r->SwRgTab, *p, kKindLimit1, SwWinColor(w, kColLL1));
    drawn = true;
  }
  if (r->RgLineSettings.limitLine2.enabled != 0) {
    d.lib.DrawTraces(box.dc(), r->SwRgTab, *p, kKindLimit2, SwWinColor(w, kColLL2));
    drawn = true;
  }
  // Refreshes the stored verdicts for the sweeps of the whole window, not just for the sweep drawn
  // here.
  if (drawn) SwGetLimitLineResult(d, w.swWinWord);
  if (SwIsEmissionMask(d.swp, rgId)) {
    // The library draws a limit line from the header's limitLine1, so the mask is placed there in
    // a local copy and the register keeps its own line. The copy shares the register's sample
    // blocks and must not free them.
    SwpSwRg copy = r->SwRgTab;
    copy.limitLine1 = r->RgSEMDob.trace;
    d.lib.DrawTraces(box.dc(), copy, *p, kKindLimit1,
                     SwIsTvEmissionMask(d.swp, rgId) ? kTvMaskColour : SwWinColor(w, kColLL2));
  }
}

// Marks below the trace area how far each shown sweep has got, in the sweep's colour. The first
// sweep decides for the whole window whether its kind of measurement has such marks.
void SwDrawSamplePositionMarks(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  Swp& swp = d.swp;
  const Swp::Chain sweeps = swp.sweepsOf(w);
  if (sweeps.empty()) return;
  const int16_t first = swp.SwGetRgId(sweeps.front());
  if (SwIsSmithChart(swp, first) || SwIsDvbConstellation(swp, first) || SwIsWcdma(swp, first) ||
      !SwIsMarkerSupported(swp, first))
    return;
  const platform::Color fore = box.ForeColor();
  const DrawStyle style = box.GetDrawStyle();
  const int32_t rows = SwScaleX(swp, w.swWinWord, 6);
  const SwpSwRect& g = SwGraphRect(w);
  const int32_t y0 = SwTraceRect(w).bottom + 1;
  const auto mark = [&](int16_t s) {
    const Register* r = swp.regOfSweep(s);
    if (!r || !SwTraceShown(*r)) return;
    const SwpSwPlot& p = *swp.plot(s);
    const double x = d.lib.XsampleToXvalue(r->SwRgTab.trace1.pointsB, r->SwRgTab);
    // Holds the mark within the graph when the position lies outside the shown x range. The clamp
    // needs a graph whose left edge is not beyond its right edge.
    const int32_t px = std::clamp(d.lib.XvalueToXpixel(x, p), g.left, g.right);
    box.SetDrawStyle(DrawStyle::Solid);
    box.SetForeColor(Rgb(p.colour));
    // Builds a triangle with its tip at the top: row 0 runs from px to px + 1, row 1 from px - 1
    // to px + 2, row 2 from px - 2 to px + 3.
    for (int32_t k = 0; k < rows; ++k) {
      box.dc().moveTo(px - k, y0 + k);
      box.dc().lineTo(px + 1 + k, y0 + k);
    }
  };
  // The active sweep comes last so that its mark stays visible where several sweeps stand at the
  // same position.
  for (int16_t s : sweeps)
    if (s != w.activeSwId) mark(s);
  mark(w.activeSwId);
  box.SetDrawStyle(style);
  box.SetForeColor(fore);
}

void SwDrawGuideLines(PictureBox& box, Swp& swp, int16_t fmId) {
  CallIf(swp.ports().drawSteps.SwDrawModDepthThreshold, box, fmId);
  CallIf(swp.ports().drawSteps.SwDrawPeakListThreshold, box, fmId);
  CallIf(swp.ports().drawSteps.SwDrawEchoThreshold, box, fmId);
}

// ---- annotations, verdicts, lengths
// --------------------------------------------------------------

double SwMetreToFeet(double metres) {
  return metres / 0.3048;
}
double SwFeetToMetre(double feet) {
  return feet * 0.3048;
}

// Finds the memory colour by the sweep's place in its window's chain, not by its id. Places 1 to 4
// use colour indexes 5 to 8, so in chain 5, 6, 7 sweep 6 is second and takes index 6. The answer
// is 0 when the sweep has no window record or is not in the chain.
int32_t SwGetMemColor(const Swp& swp, int16_t swId) {
  const SwpSwPlot* p = swp.plot(swId);
  const SwpSwWin* w = p ? swp.swWin(p->fmId) : nullptr;
  if (!w) return 0;
  const Swp::Chain sweeps = swp.sweepsOf(*w);
  const auto it = std::find(sweeps.begin(), sweeps.end(), swId);
  if (it == sweeps.end()) return 0;
  const auto pos = static_cast<int16_t>(it - sweeps.begin() + 1);
  return SwColorSlot(*w, SwSlotOfColorIndex(static_cast<int16_t>(4 + pos)));
}

bool SwUpdateLimitLineResult(SweepDraw& d, int16_t rgId, int16_t line) {
  Register* r = d.swp.reg(rgId);
  if (!r || line < 0 || line > 1) return false;
  int16_t status = 0;
  const SwpSuLimitLine& l = line == 0 ? r->RgLineSettings.limitLine1 : r->RgLineSettings.limitLine2;
  const uint8_t verdict =
      d.lib.LimitLineResult(status, r->SwRgTab, static_cast<int16_t>(2 + line), l.limitType);
  r->RgLimitLineDob.limitLines[line].result = verdict;
  return status == 0;
}

// Evaluates both lines of the window's sweeps, passing over sweeps without a register. An unknown
// window counts as success.
bool SwGetLimitLineResult(SweepDraw& d, int16_t fmId) {
  const SwpSwWin* w = d.swp.swWin(fmId);
  if (!w) return true;
  for (int16_t s : d.swp.sweepsOf(*w)) {
    const int16_t rg = d.swp.SwGetRgId(s);
    if (!d.swp.reg(rg)) continue;
    // Both calls are made before either result is tested, so the second line's verdict is stored
    // even when the first line fails. A failure ends the loop, and later sweeps keep their earlier
    // verdicts.
    const bool first = SwUpdateLimitLineResult(d, rg, 0);
    const bool second = SwUpdateLimitLineResult(d, rg, 1);
    if (!first || !second) return false;
  }
  return true;
}

void SwDrawRefLock(PictureBox& box, SweepDraw& d, int16_t swId) {
  const Register* r = d.swp.regOfSweep(swId);
  if (!r || r->RgAdminSettings.bnc1Mode != 1) return;
  const SwpSwWin* w = d.swp.swWin(d.swp.plot(swId)->fmId);
  if (!w) return;
  const QString name = box.FontName();
  const float size = box.FontSize();
  box.SetFontName(QStringLiteral("Arial"));
  // The reference-lock state is not carried by the trace settings record: the label shows the
  // unlocked colour.
  const bool locked = false;
  const uint32_t colour = locked ? 0x0000FFu : 0xF7F300u;
  const SwpSwRect& g = w->paneRectB;
  const double h = g.bottom - g.top;
  const QString text = d.lang.LangGetStr(11989);
  // The width is measured with the label's font already selected, and the added space leaves a gap
  // to the graph's right edge. The label's y is a tenth of the graph's height below its top: with
  // top 50 and height 200, at 70.
  const int32_t x = Nint(g.right - box.TextWidth(text + QStringLiteral(" ")));
  const int32_t y = Nint(g.top + 2 * (h / 20));
  PbTextOutColor(box, x, y, text, colour, 1);
  box.SetFontName(name);
  box.SetFontSize(size);
}

bool SwGetMerKCarriers(const Register& r, int32_t& start, int32_t& count) {
  // The MER(k) result's two 32-bit values follow its rms in the TV result record: the first
  // carrier and the carrier count. Values from a file are refused outside a sane range, so that
  // the positions computed from them cannot overflow.
  constexpr int32_t kMaxCarriers = 1 << 20;
  start = r.RgDvbDob.measurementLong104;
  count = r.RgDvbDob.measurementLong108;
  // A start of 0 is accepted but a count of 0 is not. At the limits, start plus count is 2097152,
  // far inside 32 bits. On refusal both outputs become 0, and SwDrawMerKBwExt draws nothing for
  // that count.
  if (start < 0 || start > kMaxCarriers || count <= 0 || count > kMaxCarriers) {
    start = 0;
    count = 0;
    return false;
  }
  return true;
}

void SwDrawMerKBwExt(PictureBox& box, SweepDraw& d, SwpSwWin& w, int32_t start, int32_t count) {
  // Supplies the library's own pixel mapping to the general form below, which works with any
  // mapping from a value and a plot record to a pixel.
  SwDrawMerKBwExt(
      box, d.swp, d.lang, [&d](double x, const SwpSwPlot& p) { return d.lib.XvalueToXpixel(x, p); },
      w, start, count);
}

void SwDrawMerKBwExt(PictureBox& box, Swp& swp, const Lang& lang, const XPixelOf& xPixel,
                     SwpSwWin& w, int32_t start, int32_t count) {
  SwpSwPlot* p = swp.plot(w.activeSwId);
  if (!p || count <= 0) return;
  const platform::Color fore = box.ForeColor();
  const DrawStyle style = box.GetDrawStyle();
  const int16_t width = box.DrawWidth();
  const double xStart = p->xStart, xStop = p->xStop;
  // The mapping reads its range from the plot record, so the record is switched to carrier
  // numbers, 0 to start + count - 1, while the lines are placed. The measurement's range is put
  // back at the end; a return added in between would leave the sweep with the carrier scale.
  p->xStart = 0;
  p->xStop = static_cast<double>(start) + count - 1;
  const SwpSwRect area = SwXTextRect(w);
  const SwpSwRect& g = p->pixelRect;
  const QString text = lang.LangGetStr(12083);
  const double tw = box.TextWidth(text);
  box.SetForeColor(SwWinColor(w, kColGrid));
  // With start 1000 and count 600 the axis runs from 0 to 1599 and the lines stand at 300 and
  // 1299, equally far from its two ends.
  for (const int32_t pos : {count / 2, start + count / 2 - 1}) {
    const int32_t px = xPixel(pos, *p);
    box.dc().moveTo(px, g.top);
    box.dc().lineTo(px, g.bottom);
    // The label is centred on its line and moved inside the text area when it would stick out:
    // with an area from 0 to 500, a label 80 wide and a line at 480, it would end at 520, so it
    // starts at 419 instead.
    int32_t x = Nint(px - tw / 2);
    if (px + tw / 2 > area.right)
      x = Nint(area.right - tw - 1);
    else if (px - tw / 2 < area.left)
      x = area.left + 1;
    const int32_t y = Nint(area.bottom - (area.bottom - area.top) / 20.0);
    PbTextOut(box, x, y, text);
  }
  p->xStart = xStart;
  p->xStop = xStop;
  box.SetForeColor(fore);
  box.SetDrawStyle(style);
  box.SetDrawWidth(width);
}

}  // namespace vdk
