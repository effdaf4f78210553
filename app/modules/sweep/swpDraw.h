// Drawing a sweep window's graph: the fixed order in which the graph is composed (background,
// traces, scales, and the steps of the presentation area through the neighbours' hooks), the
// rectangular grid and its mark, the Smith-chart grid, the constellation raster, the bridge to
// the sweep drawing library (which traces are drawn, in which order, colour and clip), the plot
// records that the library reads, and drawing a window into another picture box.
//
// Fields as used here (see swp.h, layout.h): sweep-window record paneRectA the picture, paneRectB
// the graph, paneRectH the trace rectangle, paneFlagA ShowXGrid, paneFlagB ShowYGrid; colour
// slots through SwColorSlot. The Smith square of a window is the Smith rectangle of the last
// sweep of its chain. Sweep record pixelRect the plot, smithRect the Smith rectangle, plotByteA
// the split flag, plotByteB the plot position (1 upper, 2 lower). Register: the trace settings'
// traceChanged is the status flag, showTrace the trace shown, the byte after it the memory trace
// shown.
#pragma once

#include <medax/records.h>
#include <platform/dc.h>

#include <QString>
#include <cstdint>
#include <functional>

namespace vdk {

class Lang;
class PictureBox;
class Register;
class Swp;
namespace strings {
class Strings;
}

// What the graph calls of the sweep drawing library and of the image library's constellation
// raster. The program binds them at run time; without a library nothing is drawn.
struct ConstellationCall {
  GenElems raster = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t left = 0;
  int32_t top = 0;
  uint32_t background = 0;
  uint32_t colour = 0;
  uint32_t grid = 0;
  int32_t layers[3] = {7, 7, 7};
  int32_t hierarchy = 0;
  int32_t standard = 0;
  int32_t rotation = 0;
};

class SweepDrawLibrary {
 public:
  virtual ~SweepDrawLibrary() = default;
  // The image library can be loaded (a missing one is reported once by the check).
  virtual bool ImageLibraryPresent() = 0;
  virtual void DrawTraces(platform::Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot, int16_t kind,
                          uint32_t colour) = 0;
  virtual void DrawSmithChart(platform::Dc& dc, const SwpSwRg& rg, const SwpSwRg& partner,
                              int16_t kind, const SwpSwPlot& plot,
                              const SwpSuMeasurementSettings& settings, uint32_t colour) = 0;
  virtual int32_t XvalueToXpixel(double x, const SwpSwPlot& plot) = 0;
  virtual double XsampleToXvalue(int32_t sample, const SwpSwRg& rg) = 0;
  virtual void DrawConstellation(platform::Dc& dc, const ConstellationCall& call) = 0;
  // The verdict of limit line kind 2 or 3 against the trace (0 none, 1 fail, 2 pass); status
  // non-zero when the call failed.
  virtual uint8_t LimitLineResult(int16_t& status, const SwpSwRg& rg, int16_t kind,
                                  int16_t test) = 0;
};

// What drawing a graph needs: the model, the libraries and the texts.
struct SweepDraw {
  Swp& swp;
  SweepDrawLibrary& lib;
  const Lang& lang;
  const strings::Strings& str;
};

// ---- named fields -------------------------------------------------------------------------------

inline SwpSwRect& SwTraceRect(SwpSwWin& w) {
  return w.paneRectH;
}
bool SwTraceShown(const Register& r);
bool SwMemoryShown(const Register& r);
bool SwStatusFlag(const Register& r);
bool SwIsSplit(const SwpSwPlot& p);
// The window's Smith square: the Smith rectangle of the last sweep of its chain.
SwpSwRect SwSmithSquare(const Swp& swp, const SwpSwWin& w);
// Colour indexes of the drawing code (see SwSlotOfColorIndex): background, grid, text, limit
// lines, third extra colour, first memory colour.
inline constexpr int16_t kColBg = 0, kColGrid = 9, kColText = 10, kColLL1 = 14, kColLL2 = 15,
                         kColEx3 = 18, kColMem1 = 5;
uint32_t SwWinColor(const SwpSwWin& w, int16_t index);
// A TV emission mask's limit colour (orange) and the status symbol's red.
inline constexpr uint32_t kTvMaskColour = 33023;
inline constexpr uint32_t kStatusRed = 255;

// ---- grid, mark, Smith grid, constellation --------------------------------------------------

void SwSetTraceRect(Swp& swp, SwpSwWin& w);
void SwDrawMark(PictureBox& box, const Swp& swp, SwpSwWin& w);
void SwDrawGrid(PictureBox& box, Swp& swp, SwpSwWin& w);
void SwSetSmithRects(Swp& swp, SwpSwWin& w);
void SwDrawSmithGrid(PictureBox& box, Swp& swp, SwpSwWin& w);
void SwDrawConstellationFrame(PictureBox& box, Swp& swp, SwpSwWin& w);
void SwDrawConstellation(PictureBox& box, SweepDraw& d, SwpSwWin& w);

// ---- the bridge to the sweep drawing library ----------------------------------------------------

// Fills a sweep record for a window (keep: the sweep keeps its scales and colour).
void SwInitSweep(Swp& swp, SwpSwPlot& plot, int16_t winId, int16_t swId, bool keep);
// Recomputes the plot record of every sweep of the window from its registers; switches the split
// on (never off).
void SwInitPlotScales(Swp& swp, int16_t winId);
void SwDrawLibraryTraces(PictureBox& box, SweepDraw& d, SwpSwWin& w);
void SwDrawChannelAnalysisTraces(PictureBox& box, SweepDraw& d, SwpSwWin& w);
void SwDrawLimitLines(PictureBox& box, SweepDraw& d, SwpSwWin& w, int16_t swId, int16_t rgId);
void SwDrawSamplePositionMarks(PictureBox& box, SweepDraw& d, SwpSwWin& w);
void SwDrawGuideLines(PictureBox& box, Swp& swp, int16_t fmId);

// ---- annotations, limit-line verdicts, lengths --------------------------------------------------

double SwMetreToFeet(double metres);
double SwFeetToMetre(double feet);
// The memory colour of a sweep by its place in the chain; 0 when it is not in its window's chain.
int32_t SwGetMemColor(const Swp& swp, int16_t swId);
bool SwUpdateLimitLineResult(SweepDraw& d, int16_t rgId, int16_t line);
// Both verdicts of every sweep of the window; false after the first sweep whose calls failed.
bool SwGetLimitLineResult(SweepDraw& d, int16_t fmId);
void SwDrawRefLock(PictureBox& box, SweepDraw& d, int16_t swId);
// The two "BwExt" marks of a MER(k) diagram whose carriers run from `start`, `count` of them;
// the labels stay inside the x-text strip.
void SwDrawMerKBwExt(PictureBox& box, SweepDraw& d, SwpSwWin& w, int32_t start, int32_t count);
// The same with any x-pixel conversion of the drawing library.
using XPixelOf = std::function<int32_t(double x, const SwpSwPlot& plot)>;
void SwDrawMerKBwExt(PictureBox& box, Swp& swp, const Lang& lang, const XPixelOf& xPixel,
                     SwpSwWin& w, int32_t start, int32_t count);
// The MER(k) diagram's first carrier and carrier count as the register holds them; false (and
// both 0) when there are no carriers or the values are out of range.
bool SwGetMerKCarriers(const Register& r, int32_t& start, int32_t& count);

// ---- the pipeline ---------------------------------------------------------------------------

void SwDrawGraphBackground(PictureBox& box, SweepDraw& d, SwpSwWin& w);
// Composes the whole graph of the window into the box inside the record's picture rectangle.
// Every step runs even when one before it failed; the answer is the first failure's text, empty
// when everything was drawn.
QString SwDrawGraph(PictureBox& box, SweepDraw& d, int16_t fmId, bool relayout);
// Draws the window's graph into another box, in the target rectangle, laid out anew, and leaves
// the window's records as they were. Black and white: `blackWhite`. False (and the failure's
// text) when a step failed or the window's drawing is disabled.
bool WvGraphToPb(PictureBox& target, SweepDraw& d, int16_t winId, const SwpSwRect& rect,
                 bool blackWhite, QString* error = nullptr);
// Stores a new graph title for the sweep's register (right-trimmed, 61 characters at most) and
// rebuilds the texts; false when nothing changed.
bool SwSetGraphTitle(Swp& swp, const QString& title, int16_t swId, bool redraw);
void SwDeleteSweep(Swp& swp, int16_t swId, bool redraw);

}  // namespace vdk
