/*
 * Draws straight marker lines and their labels over the sweep plots of one window. Functions given
 * a window id return quietly if it has no window; they take a scoped pen in the wanted colour,
 * turn values into pixels through LinePixels and hand those to the picture box helpers. The
 * threshold functions walk the window's sweeps, while the channel marks serve just the active
 * sweep and branch on instrument and measurement mode. Registers and plots are read and not
 * changed. Label placement relies on the window's trace rectangle, which must be up to date.
 */
#include "modules/sweep/swpLines.h"

#include <algorithm>
#include <cmath>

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

namespace vdk {
namespace {

// Colour slots: the display line and modulation-depth threshold, the search range, Ex1..Ex4.
constexpr int kSlotLine = 12, kSlotSearch = 13, kSlotEx1 = 16, kSlotEx2 = 17, kSlotEx3 = 18,
              kSlotEx4 = 19;
// The ACLR marks use these fixed colours and not slots of the window's set.
constexpr uint32_t kAclrTx = 0x0000FF, kAclrAdjacent = 0x00DF00;
constexpr int32_t kTextGuardStart = 11621, kTextGuardStop = 11622, kTextEchoThreshold = 11623,
                  kTextPeakListThreshold = 11624;
constexpr int32_t kUnitDb = 12369;
constexpr int kMaxAclrChannels = 12;
// The DVB-T2 bandwidth extension of the TV results: 0 on, 1 off. Only DVB-T2 results (standard
// code 2) carry it; other standards leave the byte as the register was cleared (0).
constexpr uint8_t kBwExtOn = 0;
constexpr uint8_t kTvResultDvbT2 = 2;

// Solid copy-pen drawing in a colour; the pen as it was afterwards.
struct Pen {
  // The keeper is initialised before the body changes anything, so it captures the caller's pen.
  // Pens may nest: SwDrawXRangeLines takes its own inside a caller's, and the caller's colour is
  // back when it returns.
  Pen(PictureBox& box, uint32_t colour) : keep(box) {
    box.SetForeColor(colour);
    box.SetDrawStyle(DrawStyle::Solid);
    box.SetDrawMode(kDrawModeCopyPen);
  }
  PbPenKeeper keep;
};

uint32_t Slot(const SwpSwWin& w, int slot) {
  return static_cast<uint32_t>(SwColorSlot(w, slot)) & 0x00FFFFFFu;
}

// The count of a record's channels, stored as a double, clamped to what the record holds.
int Count(double stored) {
  // NaN and infinity count as no channels, because they have no integer to round to. Otherwise 2.6
  // becomes 3, -1 becomes 0 and 15 becomes 12, so the result can bound an index.
  if (!std::isfinite(stored)) return 0;
  return std::clamp(static_cast<int>(std::lround(stored)), 0, kMaxAclrChannels);
}

// A threshold line labelled at `labelX`.
void LabelledLine(PictureBox& box, const SwpSwPlot& plot, int32_t y, int32_t labelX,
                  const QString& label) {
  PbDrawLabelledHLine(box, plot.pixelRect, y, static_cast<int16_t>(labelX), label);
}

}  // namespace

void SwDrawDisplayLine(PictureBox& box, LineDraw& d, int16_t fmId) {
  SwpSwWin* w = d.swp.swWin(fmId);
  if (!w) return;
  Pen pen(box, Slot(*w, kSlotLine));
  for (int16_t s : d.swp.chain(*w)) {
    const int16_t rgId = d.swp.SwGetRgId(s);
    const Register* r = d.swp.reg(rgId);
    if (!r) continue;
    // One sweep of an unsuitable kind ends the drawing for the whole window, whereas a sweep whose
    // line is merely off is skipped.
    if (!SwIsMarkerSupported(d.swp, rgId) || !SwHasTraceDiagram(d.swp, rgId) ||
        SwIsSmithChart(d.swp, rgId))
      return;
    if (!SwIsDisplayLineOn(d.swp, s)) continue;
    // The level is a phase as it is, never wrapped.
    SwpSwRg rg = r->SwRgTab;
    rg.trace1.phaseUnwrapped = 1;
    const SwpSwPlot& plot = *d.swp.plot(s);
    const int32_t y = d.px.YvalueToYpixel(r->RgLineSettings.displayLine.level, plot, rg);
    const auto number = static_cast<int16_t>(s % 4 == 0 ? 4 : s % 4);
    PbDisplayLineDraw(box, plot.pixelRect, number, y,
                      static_cast<int16_t>(SwScaleX(d.swp, fmId, 3)));
  }
}

void SwDrawSearchRangeLines(PictureBox& box, LineDraw& d, int16_t fmId, double start, double stop) {
  SwpSwWin* w = d.swp.swWin(fmId);
  if (!w || w->activeSwId <= 0) return;
  // The window's first sweep supplies the x scale, as it does for the markers in HitMarker.
  const int16_t first = d.swp.SwGetFirstSweep(w->winId);
  const int16_t rgId = d.swp.SwGetRgId(first);
  const Register* r = d.swp.reg(rgId);
  if (!r || SwIsSmithChart(d.swp, rgId) || SwIsDvbConstellation(d.swp, rgId) ||
      r->RgMarkerSettings.markerListOn == 0)
    return;
  Pen pen(box, Slot(*w, kSlotSearch));
  const SwpSwPlot& plot = *d.swp.plot(first);
  // Outside the emission-mask displays the lines run over the whole graph area, so in a split
  // window they cross both halves.
  const SwpSwRect& area = SwIsSemOrTvEmissionMask(d.swp, rgId) ? plot.pixelRect : SwGraphRect(*w);
  for (double x : {start, stop}) PbDrawVLine(box, area, d.px.XvalueToXpixel(x, plot));
}

void SwDrawModDepthThreshold(PictureBox& box, LineDraw& d, int16_t fmId) {
  SwpSwWin* w = d.swp.swWin(fmId);
  if (!w) return;
  Pen pen(box, Slot(*w, kSlotLine));
  for (int16_t s : d.swp.chain(*w)) {
    const int16_t rgId = d.swp.SwGetRgId(s);
    const Register* r = d.swp.reg(rgId);
    if (!r) continue;
    if (!SwIsAmModulationDepth(d.swp, rgId)) return;
    const SwpMtAMModulationDepthDob& m = r->RgAMModulationDepthDob;
    // The line needs threshold code 1 and a visible trace; a sweep lacking either is passed over
    // and the next one is still tried.
    if (m.thresholdCode != 1 || !SwTraceShown(*r)) continue;
    const SwpSwPlot& plot = *d.swp.plot(s);
    PbDrawHLine(box, plot.pixelRect, d.px.YvalueToYpixel(m.thresholdLevel, plot, r->SwRgTab));
  }
}

void SwDrawEchoThreshold(PictureBox& box, LineDraw& d, int16_t fmId) {
  SwpSwWin* w = d.swp.swWin(fmId);
  if (!w) return;
  Pen pen(box, Slot(*w, kSlotEx1));
  for (int16_t s : d.swp.chain(*w)) {
    const int16_t rgId = d.swp.SwGetRgId(s);
    const Register* r = d.swp.reg(rgId);
    if (!r) continue;
    // An echo result that is not valid ends the loop here, so later sweeps in the chain get no
    // threshold either.
    if (!SwIsDvbEchoPatternGraph(d.swp, rgId) || r->RgDvbEchoPattern.valid == 0) return;
    if (!SwTraceShown(*r)) continue;
    const double threshold = r->RgDvbEchoPattern.echoDetectionThreshold;
    const SwpSwPlot& plot = *d.swp.plot(s);
    const int32_t y = d.px.YvalueToYpixel(threshold, plot, r->SwRgTab);
    QString unit = d.str.unitText(kUnitDb);
    const QString value = d.str.StrFormatValueExp(threshold, -3, 0, unit, unit);
    const QString label =
        d.lang.LangGetStr(kTextEchoThreshold) + " " + value + " " + d.str.unitText(kUnitDb);
    LabelledLine(box, plot, y,
                 general::RoundToInt((plot.pixelRect.left + plot.pixelRect.right) / 2.0), label);
  }
}

void SwDrawPeakListThreshold(PictureBox& box, LineDraw& d, int16_t fmId) {
  SwpSwWin* w = d.swp.swWin(fmId);
  if (!w) return;
  Pen pen(box, Slot(*w, kSlotEx1));
  for (int16_t s : d.swp.chain(*w)) {
    const int16_t rgId = d.swp.SwGetRgId(s);
    const Register* r = d.swp.reg(rgId);
    if (!r) continue;
    if (!SwIsDvbEchoPatternGraph(d.swp, rgId)) return;
    const double threshold = r->RgDvbEchoPattern.peakListThreshold;
    if (!SwTraceShown(*r) || threshold == -50) continue;  // -50: no peak list
    const SwpSwPlot& plot = *d.swp.plot(s);
    const int32_t y = d.px.YvalueToYpixel(threshold, plot, r->SwRgTab);
    QString unit;
    const QString value = d.str.StrFormatValueAuto(threshold, 1, QString(), unit, false);
    const QString label =
        d.lang.LangGetStr(kTextPeakListThreshold) + " " + value + " " + d.str.unitText(kUnitDb);
    // The label sits a tenth of the width in from the left, at 90 for a plot from 40 to 540, while
    // the echo threshold's label is placed at the middle. This keeps their anchors apart when both
    // lines are shown.
    const int32_t width = plot.pixelRect.right - plot.pixelRect.left;
    LabelledLine(box, plot, y, plot.pixelRect.left + width / 10, label);
  }
}

void SwDrawXRangeLines(PictureBox& box, LineDraw& d, const SwpSwPlot& plot, uint32_t colour,
                       double x1, double x2) {
  // A plot without a sweep number has no usable scale, so nothing is converted or drawn.
  if (plot.swId <= 0) return;
  Pen pen(box, colour);
  for (double x : {x1, x2}) PbDrawVLine(box, plot.pixelRect, d.px.XvalueToXpixel(x, plot));
}

// Takes x as the wanted centre in pixels. In a trace area from 100 to 500, a label 60 wide at x =
// 300 starts at 270; at 110 it would start at 80, so it gets the left mark and starts at 101. The
// left side is tested first and therefore wins for a label wider than the area. The text uses the
// box's current pen colour, so the caller must still hold its Pen.
void SwDrawClampedLabel(PictureBox& box, LineDraw& d, int16_t fmId, const QString& label,
                        double x) {
  SwpSwWin* w = d.swp.swWin(fmId);
  if (!w) return;
  const SwpSwRect& t = SwTraceRect(*w);
  const double width = box.TextWidth(label);
  QString text = label;
  if (x - width / 2 < t.left) {
    text = QStringLiteral("<< ") + label;
    x = t.left + 1;
  } else if (x + width / 2 <= t.right) {
    x -= width / 2;
  } else {
    text = label + QStringLiteral(" >>");
    // Measured again with the added mark, because the longer text has to end one pixel inside the
    // right edge.
    x = t.right - box.TextWidth(text) - 1;
  }
  box.dc().textOut(general::RoundToInt(x),
                   general::RoundToInt(t.bottom - (t.bottom - t.top) / 20.0),
                   text.toUtf8().toStdString());
}

namespace {

// The band lies around the centre plus the offset: centre 500, offset 0 and bandwidth 8 give lines
// at 496 and 504.
void CnChannel(PictureBox& box, LineDraw& d, SwpSwWin& w, const SwpSwPlot& plot, const Register& r,
               double centre) {
  const double offset = r.RgDvbSettings.carrierNoiseOffset;
  const double bw = r.RgDvbSettings.carrierNoiseBandwidth;
  const double x1 = centre + offset - bw / 2, x2 = centre + offset + bw / 2;
  SwDrawXRangeLines(box, d, plot, Slot(w, kSlotEx4), x1, x2);
  const int32_t p1 = d.px.XvalueToXpixel(x1, plot), p2 = d.px.XvalueToXpixel(x2, plot);
  const QString label = QStringLiteral("C/N");
  Pen pen(box, Slot(w, kSlotEx4));
  // Each line gets its own label when the gap holds two label widths: 30-pixel labels need 60
  // pixels. Otherwise a single label stands at the band's centre, so that two labels do not run
  // into each other.
  if (2 * box.TextWidth(label) <= p2 - p1) {
    SwDrawClampedLabel(box, d, w.swWinWord, label, p1);
    SwDrawClampedLabel(box, d, w.swWinWord, label, p2);
  } else {
    SwDrawClampedLabel(box, d, w.swWinWord, label, d.px.XvalueToXpixel(centre + offset, plot));
  }
}

void GuardInterval(PictureBox& box, LineDraw& d, SwpSwWin& w, const SwpSwPlot& plot,
                   const Register& r) {
  const SwpMtDvbEchoPattern& e = r.RgDvbEchoPattern;
  const int16_t unit = r.RgDvbSettings.echoSpanUnit;
  // The stored times are divided by a million to get seconds, then converted to the unit of the
  // echo axis before any pixel is computed.
  const double start = d.px.DvbSecondsTo(e.guardStart / 1e6, unit);
  const double stop = d.px.DvbSecondsTo(e.guardStop / 1e6, unit);
  SwDrawXRangeLines(box, d, plot, Slot(w, kSlotEx2), start, stop);
  Pen pen(box, Slot(w, kSlotEx2));
  const SwpSwRect& t = SwTraceRect(w);
  const double h = t.bottom - t.top;
  const auto label = [&](int32_t id, double x, double y) {
    const QString text = d.lang.LangGetStr(id);
    const double width = box.TextWidth(text);
    double left = x - width / 2;
    // The label is shifted and not cut. The right edge is checked last, so it prevails if the text
    // is wider than the area.
    if (left < t.left) left = t.left + 1;
    if (left + width > t.right) left = t.right - width - 1;
    box.dc().textOut(general::RoundToInt(left), general::RoundToInt(y),
                     text.toUtf8().toStdString());
  };
  // One above the other, so that they never overlap.
  label(kTextGuardStart, d.px.XvalueToXpixel(start, plot), t.bottom - h / 20 - h / 10);
  label(kTextGuardStop, d.px.XvalueToXpixel(stop, plot), t.bottom - h / 20);
}

void AclrChannels(PictureBox& box, LineDraw& d, const SwpSwPlot& plot, const Register& r) {
  const SwpSuAcpAclrSettings& a = r.RgAcpAclrSettings;
  // Both counts are clamped before they index the frequency arrays. The adjacent count serves the
  // lower and the upper side alike.
  const int tx = Count(a.txChannelCount), adjacent = Count(a.adjChannelCount);
  for (int i = 0; i < tx; ++i)
    SwDrawXRangeLines(box, d, plot, kAclrTx, a.txChannelStartFreqs[i], a.txChannelStopFreqs[i]);
  for (int i = 0; i < adjacent; ++i)
    SwDrawXRangeLines(box, d, plot, kAclrAdjacent, a.lowerAdjChannelStartFreqs[i],
                      a.lowerAdjChannelStopFreqs[i]);
  for (int i = 0; i < adjacent; ++i)
    SwDrawXRangeLines(box, d, plot, kAclrAdjacent, a.upperAdjChannelStartFreqs[i],
                      a.upperAdjChannelStopFreqs[i]);
}

}  // namespace

void SwDrawChannelMarks(PictureBox& box, LineDraw& d, int16_t fmId) {
  SwpSwWin* w = d.swp.swWin(fmId);
  if (!w || w->activeSwId <= 0) return;
  const int16_t rgId = d.swp.SwGetRgId(w->activeSwId);
  const Register* r = d.swp.reg(rgId);
  if (!r) return;
  const SwpSwPlot& plot = *d.swp.plot(w->activeSwId);
  const uint32_t line = Slot(*w, kSlotLine);
  const SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
      switch (m.measMode) {
        case 1:
          SwDrawXRangeLines(box, d, plot, line, m.chpStartFrequency, m.chpStopFrequency);
          break;
        case 2:
          SwDrawXRangeLines(box, d, plot, line, r->RgOccupiedBwDob.resultValue2,
                            r->RgOccupiedBwDob.resultValue3);
          break;
        case 3:
          SwDrawXRangeLines(box, d, plot, line, m.tdmaStartTime, m.tdmaStopTime);
          break;
        case 5: {
          // Without a centre-frequency accessor the centre falls back to 0.
          const double centre = CallOr<double>(d.swp.ports().items.SwGetCenterFreq, 0.0, rgId);
          const double half = r->RgDvbSettings.channelBandwidth / 2;
          SwDrawXRangeLines(box, d, plot, Slot(*w, kSlotEx3), centre - half, centre + half);
          const SwpMtShoulderAttenuationDob& sh = r->RgShoulderAttenuationDob;
          if (sh.valid != 0) {
            SwDrawXRangeLines(box, d, plot, Slot(*w, kSlotEx1), sh.lowerStartFreq,
                              sh.lowerStopFreq);
            SwDrawXRangeLines(box, d, plot, Slot(*w, kSlotEx1), sh.upperStartFreq,
                              sh.upperStopFreq);
          }
          if (r->RgDvbSettings.carrierNoiseOn == 1) CnChannel(box, d, *w, plot, *r, centre);
          break;
        }
        case 6:
          if (!SwIsAclrResultDisplay(d.swp, rgId)) AclrChannels(box, d, plot, *r);
          break;
        default:
          break;
      }
      break;
    case InstrumentMode::Tv: {
      int32_t start = 0, count = 0;
      if (SwIsDvbEchoPatternGraph(d.swp, rgId) && r->RgDvbEchoPattern.valid == 1)
        GuardInterval(box, d, *w, plot, *r);
      else if (SwIsDvbMerK(d.swp, rgId) && r->RgDvbDob.standard == kTvResultDvbT2 &&
               r->RgDvbDob.bandwidthExtension == kBwExtOn && SwGetMerKCarriers(*r, start, count))
        SwDrawMerKBwExt(
            box, d.swp, d.lang,
            [&d](double x, const SwpSwPlot& p) { return d.px.XvalueToXpixel(x, p); }, *w, start,
            count);
      break;
    }
    default:
      break;
  }
}

}  // namespace vdk
