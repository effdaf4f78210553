// What lies under the traces of a sweep graph: the plot frames, the mark and the rectangular grid,
// the Smith-chart grid, and the constellation diagram's frame and raster.
#include <QString>
#include <array>
#include <cmath>

#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

// Rounds in the current rounding mode, by default ties to even, so 2.5 gives 2 and 3.5 gives 4.
// The value must fit an int32_t.
int32_t Nint(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

constexpr uint32_t kGreen = platform::Rgb(0, 255, 0);

// Answers -1 without an active sweep, so that the result cannot be taken for register 0.
int16_t ActiveRg(const Swp& swp, const SwpSwWin& w) {
  return w.activeSwId > 0 ? swp.SwGetRgId(w.activeSwId) : int16_t{-1};
}

bool ActiveSplit(const Swp& swp, const SwpSwWin& w) {
  const SwpSwPlot* p = swp.plot(w.activeSwId);
  return p && SwIsSplit(*p);
}

bool IsIsdbtMerK(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  return r && SwIsDvbMerK(swp, rgId) && r->RgDvbDob.standard == 1;
}

// The text helper does the work with an empty label. Because it fills the rectangle, it has to run
// before anything that should stay visible there.
void FillAndFrame(PictureBox& box, const SwpSwWin& w, const SwpSwRect& rect) {
  PbDrawCenteredText(box, rect, SwWinColor(w, kColBg), SwWinColor(w, kColGrid), 0, QString());
}

void Line(PictureBox& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  box.dc().moveTo(x1, y1);
  box.dc().lineTo(x2, y2);
}

// The x of vertical grid line i of n over [left, left + width].
int32_t GridX(int i, int n, int32_t left, int32_t width, bool logarithmic) {
  if (i == 0) return left;
  if (logarithmic) return Nint(std::log10(static_cast<double>(i)) * width + left);
  return Nint(static_cast<double>(i) * width / n + left);
}

}  // namespace

bool SwIsSplit(const SwpSwPlot& p) {
  return p.plotByteA != 0;
}

// Only the low 24 bits are kept, so bits set above the colour in a slot do not reach the drawing
// calls.
uint32_t SwWinColor(const SwpSwWin& w, int16_t index) {
  return static_cast<uint32_t>(SwColorSlot(w, SwSlotOfColorIndex(index))) & 0x00FFFFFFu;
}

bool SwTraceShown(const Register& r) {
  return r.RgTraceSettings.showTrace != 0;
}
bool SwMemoryShown(const Register& r) {
  return r.RgTraceSettings.traceMath != 0;
}
bool SwStatusFlag(const Register& r) {
  return r.RgTraceSettings.traceChanged != 0;
}

// Takes the square of the window's last sweep, which SwSetSmithRects must have refreshed
// beforehand. Without sweeps the result is an all-zero rectangle.
SwpSwRect SwSmithSquare(const Swp& swp, const SwpSwWin& w) {
  const Swp::Chain sweeps = swp.sweepsOf(w);
  if (sweeps.empty()) return {};
  return swp.plot(sweeps.back())->smithRect;
}

// ---- rectangular grid ------------------------------------------------------------------------

void SwSetTraceRect(Swp& swp, SwpSwWin& w) {
  const SwpSwPlot* active = swp.plot(w.activeSwId);
  // An emission-mask display confines the traces to the active plot; others use the whole graph
  // area, even in a split window. The mark, the unsplit grid and the clamped labels read the
  // rectangle stored here, so it has to be set before they are drawn.
  if (w.activeSwId > 0 && active && SwIsSemOrTvEmissionMask(swp, ActiveRg(swp, w)))
    SwTraceRect(w) = active->pixelRect;
  else
    SwTraceRect(w) = SwGraphRect(w);
}

// The design square of 200 units is scaled to a tenth of the trace rectangle's height, less 2
// pixels. At a height of 420 the scale u is (42 - 2) / 200 = 0.2, so design point 190 lies 38 + 1
// pixels from the corner and the pen is 1.6, rounded to 2 pixels wide.
void SwDrawMark(PictureBox& box, const Swp& swp, SwpSwWin& w) {
  if (SwIsDvbConstellation(swp, ActiveRg(swp, w))) return;
  const SwpSwRect& r = SwTraceRect(w);
  const double h = r.bottom - r.top;
  const double u = (h / 10 - 2) / 200;
  const platform::Color fore = box.ForeColor();
  const int16_t width = box.DrawWidth();
  box.SetDrawWidth(static_cast<int16_t>(Nint(std::max(8 * u, 1.0))));
  box.SetForeColor(SwWinColor(w, kColGrid));
  // Draws one open polyline; a closed shape has to repeat its first point, as the diamond does.
  const auto stroke = [&](std::initializer_list<std::array<int, 2>> design) {
    std::vector<platform::Point> pts;
    for (const auto& p : design)
      pts.push_back({Nint(r.left + 1 + p[0] * u), Nint(r.top + 1 + p[1] * u)});
    box.dc().polyline(pts);
  };
  stroke({{100, 10}, {190, 100}, {100, 190}, {10, 100}, {100, 10}});
  stroke({{55, 144}, {74, 119}, {101, 101}, {119, 74}, {144, 55}});
  // Two small arcs of ten and thirteen points on either side of the diagonal.
  stroke({{60, 100},
          {62, 90},
          {66, 81},
          {72, 73},
          {80, 66},
          {88, 62},
          {96, 60},
          {104, 60},
          {112, 62},
          {120, 66}});
  stroke({{80, 134},
          {88, 138},
          {96, 140},
          {104, 140},
          {112, 138},
          {120, 134},
          {127, 128},
          {133, 121},
          {137, 113},
          {140, 104},
          {140, 96},
          {138, 88},
          {134, 80}});
  box.SetDrawWidth(width);
  box.SetForeColor(fore);
}

// Paints from back to front: filled frames, the mark, then the lines, since a later fill would
// cover them. Smith charts get neither frame nor lines here; SwDrawSmithGrid serves them.
void SwDrawGrid(PictureBox& box, Swp& swp, SwpSwWin& w) {
  const platform::Color fore = box.ForeColor();
  const DrawStyle style = box.GetDrawStyle();
  SwSetTraceRect(swp, w);
  const int16_t rg = ActiveRg(swp, w);
  const Register* active = swp.reg(rg);
  // Measurement format 8 is treated as one pane even when the active plot is split, so frames and
  // lines both follow this flag.
  const bool split =
      ActiveSplit(swp, w) && !(active && active->RgMeasurementSettings.measFormat == 8);
  const Swp::Chain sweeps = swp.sweepsOf(w);

  if (split) {
    for (int16_t s : sweeps)
      if (!SwIsSmithChart(swp, swp.SwGetRgId(s))) FillAndFrame(box, w, swp.plot(s)->pixelRect);
  } else if (!SwIsSmithChart(swp, rg)) {
    FillAndFrame(box, w, SwTraceRect(w));
  }
  SwDrawMark(box, swp, w);

  const bool lines = active && SwHasTraceDiagram(swp, rg) &&
                     (SwIsMarkerSupported(swp, rg) || SwIsCdma2000CodeDomainPower(swp, rg) ||
                      SwIsWcdmaScCpichPower(swp, rg));
  if (lines) {
    const bool xGrid = w.paneFlagA != 0, yGrid = w.paneFlagB != 0;
    const bool logX = !sweeps.empty() && swp.plot(sweeps.front())->xScale == 1;
    const int n = IsIsdbtMerK(swp, rg) ? 13 : 10;
    if (split) {
      for (int16_t s : sweeps) {
        if (SwIsSmithChart(swp, swp.SwGetRgId(s))) continue;
        const SwpSwRect& p = swp.plot(s)->pixelRect;
        const int32_t width = p.right - p.left, h = p.bottom - p.top;
        for (int i = 0; i < 5; ++i) {
          const int32_t y = Nint(h / 2.0 + p.top) + Nint((i - 2.5) * h) / 5;
          if (yGrid && i > 0) Line(box, p.left, y, p.right, y);
        }
        for (int i = 0; i < n; ++i) {
          const int32_t x = GridX(i, n, p.left, width, logX);
          if (xGrid && i > 0) Line(box, x, p.top, x, p.top + h);
        }
      }
    } else if (!SwIsSmithChart(swp, rg)) {
      const SwpSwRect& p = SwTraceRect(w);
      const int32_t width = p.right - p.left, h = p.bottom - p.top;
      const bool cdp = SwIsCdma2000CodeDomainPower(swp, rg);
      // Code domain power keeps 70 pixels at the left free of horizontal lines and gets no
      // vertical ones.
      const int32_t o = cdp ? 70 : 0;
      for (int i = 0; i < 10; ++i) {
        const int32_t y = Nint(h / 2.0 + p.top) + Nint((i - 5.0) * h) / 10;
        if (yGrid && i > 0) Line(box, p.left + o, y, p.right, y);
      }
      // Set after the horizontal lines, so that the green dotted pen applies just to the vertical
      // lines of the 13-column grid.
      if (n == 13) {
        box.SetForeColor(kGreen);
        box.SetDrawStyle(DrawStyle::Dot);
      }
      if (!cdp)
        for (int i = 0; i < n; ++i) {
          const int32_t x = GridX(i, n, p.left, width, logX);
          if (xGrid && i > 0) Line(box, x, p.top, x, p.bottom);
        }
    }
  }
  box.SetForeColor(fore);
  box.SetDrawStyle(style);
}

// ---- Smith chart -------------------------------------------------------------------------------

void SwSetSmithRects(Swp& swp, SwpSwWin& w) {
  const bool split = ActiveSplit(swp, w);
  for (int16_t s : swp.chain(w)) {
    SwpSwPlot& p = *swp.plot(s);
    SwpSwRect r = SwGraphRect(w);
    if (split) {
      // Both edges are read before either changes. 10.5 / 5 is 2.1, so a height of 420 gives each
      // half 200 pixels, with 20 between them.
      const int32_t t = r.top, b = r.bottom;
      const double h = b - t;
      if (p.plotByteB == 1) r.bottom = Nint(t + h / (10.5 / 5));
      if (p.plotByteB == 2) r.top = Nint(b - h / (10.5 / 5));
    }
    // The longer side is cut equally at both ends: 600 by 200 loses 200 at the left and at the
    // right. An odd difference leaves that side one pixel longer, because d is rounded down.
    const int32_t width = r.right - r.left, h = r.bottom - r.top;
    if (width > h) {
      const int32_t d = (width - h) / 2;
      r.left += d;
      r.right -= d;
    } else if (h > width) {
      const int32_t d = (h - width) / 2;
      r.top += d;
      r.bottom -= d;
    }
    p.smithRect = r;
  }
}

void SwDrawSmithGrid(PictureBox& box, Swp& swp, SwpSwWin& w) {
  SwSetSmithRects(swp, w);
  const Register* active = swp.reg(ActiveRg(swp, w));
  const Swp::Chain sweeps = swp.sweepsOf(w);
  if (active && active->RgMeasurementSettings.zoomOn != 0) {
    SwSetTraceRect(swp, w);
    if (ActiveSplit(swp, w))
      for (int16_t s : sweeps) FillAndFrame(box, w, swp.plot(s)->pixelRect);
    else
      FillAndFrame(box, w, SwTraceRect(w));
  }
  box.SetForeColor(SwWinColor(w, kColGrid));
  platform::Dc& dc = box.dc();
  const std::optional<platform::Rect> clip = dc.clipRect();
  for (int16_t s : sweeps) {
    const Register* r = swp.regOfSweep(s);
    if (!r) continue;
    const SwpSwPlot& p = *swp.plot(s);
    const SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
    const auto at = [&](double re, double im) {
      platform::Point pt;
      SwSmithPointToPixel(re, im, p, m, pt.x, pt.y);
      return pt;
    };
    const auto box2 = [&](double re1, double im1, double re2, double im2) {
      const platform::Point a = at(re1, im1), b = at(re2, im2);
      return platform::Rect{a.x, a.y, b.x, b.y};
    };
    // Circles can reach far beyond the plot, so each sweep gets its own clip. The extra pixel at
    // the right and bottom keeps lines on those edges visible.
    dc.setClipRect(platform::Rect{p.pixelRect.left, p.pixelRect.top, p.pixelRect.right + 1,
                                  p.pixelRect.bottom + 1});
    for (double rv : swp.SwSmithResistance) {
      // A resistance circle has radius 1 / (rv + 1) and touches (1, 0): rv = 1 gives a box from 0
      // to 1 across and from 0.5 to -0.5 down. Equal start and end points make the arc a full
      // circle.
      const double c = 1 / (rv + 1);
      dc.arc(box2(1 - 2 * c, c, 1, -c), at(1, 0), at(1, 0));
    }
    for (double x : swp.SwSmithReactance) {
      // Reactance 0 is a circle of infinite radius, hence the horizontal axis; 1 / x below also
      // needs x to differ from 0.
      if (x == 0) {
        Line(box, at(-1, 0).x, at(-1, 0).y, at(1, 0).x, at(1, 0).y);
        continue;
      }
      // The circle for x is centred at (1, 1/x) and meets the unit circle at `meet`; for x = 2, q
      // is 5 and the point is (0.6, 0.8). Just the piece inside the unit circle is drawn, once for
      // x and once mirrored for -x. The order of the end points selects that piece, so it differs
      // between the two calls.
      const double c = 1 / x, q = x * x + 1;
      const platform::Point meet = at((x * x - 1) / q, 2 * x / q);
      const platform::Point mirror = at((x * x - 1) / q, -2 * x / q);
      dc.arc(box2(1 - c, 2 * c, 1 + c, 0), meet, at(1, 0));
      dc.arc(box2(1 - c, 0, 1 + c, -2 * c), at(1, 0), mirror);
    }
    dc.setClipRect(clip);
  }
}

// ---- constellation
// -------------------------------------------------------------------------------

void SwDrawConstellationFrame(PictureBox& box, Swp& swp, SwpSwWin& w) {
  SwSetSmithRects(swp, w);
  FillAndFrame(box, w, SwSmithSquare(swp, w));
}

// Expects SwDrawConstellationFrame to have set the square already. Without an active sweep and its
// register nothing is drawn, and the font changes are undone at the end.
void SwDrawConstellation(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  const SwpSwRect q = SwSmithSquare(d.swp, w);
  const int32_t l = q.left, t = q.top, r = q.right, b = q.bottom;
  const platform::Color fore = box.ForeColor();
  const QString fontName = box.FontName();
  const float fontSize = box.FontSize();
  box.SetFontName(QStringLiteral("Arial"));
  box.SetFontSize(static_cast<float>((b - t) / 45.0));

  const SwpSwPlot* sweep = d.swp.plot(w.activeSwId);
  const Register* reg = w.activeSwId > 0 ? d.swp.regOfSweep(w.activeSwId) : nullptr;
  if (sweep && reg) {
    const SwpMtDvbDob& tv = reg->RgDvbDob;
    ConstellationCall call;
    call.raster = reg->SwRgTab.constellation.samples;
    call.columns = tv.constellationColumns;
    call.rows = tv.constellationRows;
    // One pixel stays free on each side, so that the raster does not paint over the frame.
    call.width = r - l - 1;
    call.height = b - t - 1;
    call.left = l + 1;
    call.top = t + 1;
    call.background = SwWinColor(w, kColBg);
    call.colour = static_cast<uint32_t>(sweep->colour) & 0x00FFFFFFu;
    call.grid = SwWinColor(w, kColGrid);
    for (int i = 0; i < 3; ++i) {
      const uint8_t state = tv.constellationState[i];
      // A layer's constellation code is passed on in state 2 or 4; in other states the library
      // gets 7.
      call.layers[i] = state == 2 || state == 4 ? tv.constellation[i] : 7;
    }
    call.hierarchy = tv.hierarchy;
    call.standard = tv.standard;
    call.rotation = tv.rotation;
    // The raster must fit the block it claims: columns x rows cells of one byte each.
    const int64_t cells = int64_t{call.columns} * int64_t{call.rows};
    // The product is taken in 64 bits because 50000 by 50000 cells would overflow an int32_t. If
    // the block does not fit, the raster is left out but the mark and legend are still drawn.
    if (call.columns > 0 && call.rows > 0 && cells <= reg->SwRgTab.constellation.pointCount)
      d.lib.DrawConstellation(box.dc(), call);

    const int32_t width = r - l, h = b - t;
    if (SwStatusFlag(*reg))
      PbDrawMarkSymbol(box, width, h, Nint(r - width / 20.0), Nint(t + h / 20.0), box.ForeColor());
    if (tv.standard == 1) {
      // The legend keeps to a legible size in a small square, and to the square.
      if (box.FontSize() < kPbLegibleFontSize) box.SetFontSize(kPbLegibleFontSize);
      // Has to live until the last PbTextOut, as this object keeps the legend inside the square.
      const PbTextBounds inside(box, PbRect{l, t, r, b});
      box.SetForeColor(kGreen);
      const double th = box.TextHeight(QStringLiteral(" "));
      PbTextOut(box, l, Nint(t + th / 2), QStringLiteral("  A"));
      PbTextOut(box, Nint(l + width / 2.0), Nint(t + th / 2), QStringLiteral("  B"));
      PbTextOut(box, l, Nint(t + h / 2.0 + th / 2), QStringLiteral("  C"));
      PbTextOut(box, Nint(l + width / 2.0), Nint(t + h / 2.0 + th / 2),
                QStringLiteral("  A + B + C"));
    }
  }
  box.SetForeColor(fore);
  box.SetFontSize(fontSize);
  box.SetFontName(fontName.trimmed());
  // The size is set again so that changing the font name cannot leave a different size behind.
  box.SetFontSize(fontSize);
}

}  // namespace vdk
