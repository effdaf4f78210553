// Plot scales and zoom: the visible x range that a window's sweeps share and each sweep's visible
// y range, moved within the registers' full ranges; zoom in, out, reset and to a box; the Smith
// chart's magnification and its point-to-pixel mapping.
//
// Fields as used here (see swp.h): sweep record xLogFloor XResolution, xStart/xStop, plotValueA
// Y1Resolution, yMin/yMax, plotValueB Y2Resolution; register record xStep XResolution,
// xFirst/xLast the full x range, trace1ValueA/B/C Y1Resolution, Y1Min, Y1Max (trace2ValueA/B/C
// for trace 2); the measurement settings' zoomOn, zoomCode (level 0..2), zoomCentreX/Y (percent).
#pragma once

#include <medax/records.h>

#include <QString>
#include <cstdint>
#include <functional>

namespace vdk {

class Swp;
class Register;
class Lang;
class PictureBox;
struct SweepDraw;

// The pixel conversions of the graph: the x value of a pixel column and the y value of a pixel
// row of trace 1 in the trace's stored level unit; the missing value when there is none.
// A y value from one unit to another: value, from unit, base unit, reference, impedance code, to
// unit (the dataset library's conversion).
using YConvert = std::function<double(double, int16_t, int16_t, double, int16_t, int16_t)>;

class PlotMapping {
 public:
  virtual ~PlotMapping() = default;
  virtual double XValue(int32_t pixel, const SwpSwPlot& plot) = 0;
  virtual double YValue(int32_t pixel, const SwpSwPlot& plot, const Register& reg) = 0;
};

// The smallest x resolution over the registers of a window's chain; 0 for a window without sweeps.
double SwGetXResolution(const Swp& swp, int16_t winId);

// Limits the request to the full x range, rounds it to 10 steps of the first sweep's resolution
// about its centre and gives it to every sweep of the window; the limited request is written back.
void SwSetXRange(Swp& swp, int16_t winId, double& start, double& stop);
// Limits the request to one data span beyond the active sweep's data and moves every sweep's y
// range by the same fractions of its visible range, each cut to its data span and rounded to 10
// of its own steps. Nothing changes while the active sweep's visible span is 0.
void SwSetYRange(Swp& swp, int16_t winId, double& low, double& high);

bool SwIsXZoomed(const Swp& swp, int16_t winId);
bool SwIsYZoomed(const Swp& swp, int16_t winId);
bool SwCanZoomIn(const Swp& swp, int16_t winId);
bool SwCanZoomOut(const Swp& swp, int16_t winId);
bool SwCanZoomReset(const Swp& swp, int16_t winId);

// One zoom step (in halves the x span; out doubles the x and y spans), then the scroll bars and a
// full redraw.
void SwZoom(Swp& swp, int16_t winId, bool in);
// SwZoom out, then the menu state.
void SwZoomOut(Swp& swp, int16_t winId);
// Back to the full ranges (and the Smith chart unmagnified), then a redraw without a new layout.
void SwZoomReset(Swp& swp, int16_t winId);
// Zooms to a box of graph pixels (left <= right, top <= bottom); the box's y values are
// converted from the stored level unit into the unit shown.
void SwZoomToBox(Swp& swp, PlotMapping& map, const YConvert& convert, int16_t fmId,
                 const SwpSwRect& box);

// Smith chart: magnification of a level (0, 1, 2 -> 2, 4, 8; else 1), the level nearest to a
// magnification, a centre percentage as a fraction 0..1, and the pixel of a reflection
// coefficient.
double SwSmithZoomFactor(uint8_t level);
uint8_t SwSmithZoomLevel(double factor);
double SwSmithCentreFraction(double centre);
void SwSmithPointToPixel(double re, double im, const SwpSwPlot& plot,
                         const SwpSuMeasurementSettings& m, int32_t& x, int32_t& y);

// ---- register scale values --------------------------------------------------------------------

// Top, span and step of a trace's full y range in the unit the trace displays (trace 1 unless
// `trace` is 1).
double SwGetRdYvalueMax(const Swp& swp, const YConvert& convert, int16_t rgId, int16_t trace);
double SwGetRdYvalueRange(const Swp& swp, int16_t rgId, int16_t trace);
double SwGetRdYvalueResolution(const Swp& swp, const Lang& lang, int16_t rgId, int16_t trace);
// The resolution of a multi-trace conversion: 0.1 logarithmic, 1 linear.
double SwGetRdYvalueAccuracy(const Swp& swp, int16_t rgId);
// The unit in which trace 1's y values are shown: W, V, V/m and W/m2 show as dBm on a
// logarithmic scale, a linear scale in %.
uint8_t swGetDisplayUnit(const Swp& swp, int16_t rgId);
// The x unit of a window's first sweep (metres shown as feet when the register counts in feet);
// 0 without one.
uint8_t SwGetXUnit(const Swp& swp, int16_t winId);
// A template as wide as the widest x value of a unit text; `prefixed` the unit it is shown in.
QString SwGetXValueTemplate(const Swp& swp, const Lang& lang, int16_t winId, const QString& unit,
                            QString& prefixed);

// ---- y-axis labels and the All Y-scales view ----------------------------------------------------
//
// Fields (see swp.h, layout.h): layoutWord AllYscales, paneRectF the scale area (picture left to
// the end of the label columns, graph top to bottom), layoutI the end of the label columns (the
// graph's left), fonts.font1 the caption font, font3 the label font, textColour and
// backgroundColour; sweep record plotRect the label column.

// 1 when the window's All Y-scales view is on; 0 for a window that does not exist.
uint8_t SwGetAllYscales(const Swp& swp, int16_t winId);
// Sets the view and the default for new windows, then a full redraw.
void SwSetAllYscales(Swp& swp, int16_t winId, bool on);
void SwToggleAllYscales(Swp& swp, int16_t winId);
// The decade of a value (> 0): a power of ten its exponent, anything else rounded away from 0.
int16_t SwGetDecadeExponent(double v);
// The unit caption of a register's trace 1.
QString SwGetYUnitCaption(const Swp& swp, const Lang& lang, int16_t rgId);
int32_t SwGetYUnitColumnWidth(PictureBox& box, const Swp& swp, const Lang& lang,
                              const SwpSwPlot& plot);
// The widest caption of the sweeps that show labels; 0 when none.
int32_t SwGetYUnitCaptionWidth(PictureBox& box, const Swp& swp, const Lang& lang, int16_t fmId);
// The sweeps' label columns from the picture's left; the graph starts where they end.
void SwLayoutYScaleColumns(PictureBox& box, Swp& swp, const Lang& lang, int16_t fmId);
void SwDrawYScales(PictureBox& box, SweepDraw& d, SwpSwWin& w);
void SwDrawYScale(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& plot, double yMin,
                  double yMax);
void SwDrawYUnitCaption(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& plot);
// The normalised resistance and reactance values on a Smith chart's circles.
void SwDrawSmithLabels(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& plot);

// ---- TV-analyzer axis labels ------------------------------------------------------------------

// A channel analysis: the amplitude labels in the sweep's label column and the phase or group
// delay labels right of the graph frame (each only while its trace is shown; the edges are not
// labelled), and both unit captions.
void SwDrawChannelAnalysisYScales(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& p,
                                  double y1Min, double y1Max, double y2Min, double y2Max);
void SwDrawChannelAnalysisUnits(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& p);
// The x labels of an echo-pattern graph (at 20 to 80 % of the range, with the unit at the right)
// or, for ISDB-T, the segment numbers under a MER(k) diagram in their frequency order.
void SwDrawDvbXScale(PictureBox& box, SweepDraw& d, SwpSwWin& w);
void SwDrawEchoPatternXScale(PictureBox& box, SweepDraw& d, SwpSwWin& w);
void SwDrawMerKXScale(PictureBox& box, SweepDraw& d, SwpSwWin& w);

}  // namespace vdk
