// The mouse on a sweep window's graph: what lies under a point (a text pane, a marker, a display
// line, the active sweep's plot, a trace), and the state machine of the buttons (select the
// active sweep, drag a marker, a display line or a sweep, draw a zoom box, click into the panes).
// Everything here reads the window model and the sweep drawing library's conversions and acts
// on the screen only through a MouseView, so that it runs without widgets.
//
// Fields as used here (see swp.h, swpDraw.h): sweep-window record paneRectC..E the measurement
// setup, results and marker-table panes, paneRectH the trace rectangle; sweep record pixelRect
// the plot, plotByteA the split flag; register RgTraceSettings.showTrace the trace's on flag,
// RgLineSettings.displayLine the display line.
#pragma once

#include <medax/records.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace vdk {

class Libraries;
class Swp;

// The invalid pixel of the conversions.
inline constexpr int32_t kHitInvalidPixel = static_cast<int32_t>(0x80000001u);

// The sweep drawing library's conversions that the mouse needs.
class HitConversions {
 public:
  virtual ~HitConversions() = default;
  virtual double XpixelToXvalue(int32_t x, const SwpSwPlot& plot) = 0;
  virtual int32_t XvalueToXpixel(double x, const SwpSwPlot& plot) = 0;
  virtual int32_t XvalueToXsample(double x, const SwpSwRg& rg) = 0;
  virtual int32_t XsampleToXpixel(int32_t sample, const SwpSwPlot& plot, const SwpSwRg& rg) = 0;
  virtual int32_t XsampleToYpixel(int32_t sample, int16_t series, const SwpSwPlot& plot,
                                  const SwpSwRg& rg) = 0;
  virtual int32_t YvalueToYpixel(double y, const SwpSwPlot& plot, const SwpSwRg& rg) = 0;
  virtual double YpixelToYvalue(int32_t y, const SwpSwPlot& plot, const SwpSwRg& rg) = 0;
  virtual int16_t NofYseries(const SwpSwRg& rg) = 0;
  // The squared distance from a point to a segment.
  virtual int32_t Distance(const QPoint& p, const QPoint& start, const QPoint& end) = 0;
  virtual bool PointOnSmithChart(const QPoint& p, const SwpSwRg& rg, const SwpSwRg& partner,
                                 const SwpSwPlot& plot,
                                 const SwpSuMeasurementSettings& settings) = 0;
  // A display-line value shown as VSWR (26), rho (35), milli-rho (36) or cable loss (25) back to
  // the stored dB value.
  virtual double UnitToYvalue(double value, uint8_t unit) = 0;
};

// The conversions of the program's sweep drawing library. A library that cannot be bound gives
// the invalid pixel (and no hit).
class KxswpHitConversions : public HitConversions {
 public:
  explicit KxswpHitConversions(Libraries& libs) : libs_(libs) {}
  double XpixelToXvalue(int32_t x, const SwpSwPlot& plot) override;
  int32_t XvalueToXpixel(double x, const SwpSwPlot& plot) override;
  int32_t XvalueToXsample(double x, const SwpSwRg& rg) override;
  int32_t XsampleToXpixel(int32_t sample, const SwpSwPlot& plot, const SwpSwRg& rg) override;
  int32_t XsampleToYpixel(int32_t sample, int16_t series, const SwpSwPlot& plot,
                          const SwpSwRg& rg) override;
  int32_t YvalueToYpixel(double y, const SwpSwPlot& plot, const SwpSwRg& rg) override;
  double YpixelToYvalue(int32_t y, const SwpSwPlot& plot, const SwpSwRg& rg) override;
  int16_t NofYseries(const SwpSwRg& rg) override;
  int32_t Distance(const QPoint& p, const QPoint& start, const QPoint& end) override;
  bool PointOnSmithChart(const QPoint& p, const SwpSwRg& rg, const SwpSwRg& partner,
                         const SwpSwPlot& plot, const SwpSuMeasurementSettings& settings) override;
  double UnitToYvalue(double value, uint8_t unit) override;

 private:
  Libraries& libs_;
};

// What the hit tests read: the model, the conversions, the window under a point (flag 1: only
// inside a window's graph area) and whether a window shows its results pane.
struct HitEnv {
  const Swp& swp;
  HitConversions& cv;
  std::function<int16_t(int16_t winId, const QPoint& p, int16_t flag)> winFromPoint;
  std::function<bool(int16_t winId)> resultsVisible;
  // Reports a hit test that failed (the procedure and its run-time error number); a failed test
  // hits nothing.
  std::function<void(const QString& procedure, int16_t errorNumber)> failed;
};

// ---- hit tests (0 or false: nothing hit) -------------------------------------------------------
bool HitTextPane(const HitEnv& env, int16_t winId, const QPoint& p);
// The nearest marker (1 to 6) within 4 pixels; of two equally near the lower number.
int16_t HitMarker(const HitEnv& env, int16_t winId, const QPoint& p);
// The sweep whose display line lies within 4 pixels; the later one of the chain.
int16_t HitDisplayLine(const HitEnv& env, int16_t winId, const QPoint& p);
int16_t HitPlotArea(const HitEnv& env, int16_t winId, const QPoint& p);
// The sweep whose trace passes within 3 pixels; at equal distance the one tested first (the
// active sweep, then the others from the last).
int16_t HitTrace(const HitEnv& env, int16_t winId, const QPoint& p);
// The sweep when the point lies inside the band its register draws around sample `s`; lowers
// `best` (a squared distance).
int16_t HitBandTrace(const HitEnv& env, int32_t s, const QPoint& p, int32_t& best, int16_t swId);
int16_t HitSmithTrace(const HitEnv& env, int16_t winId, const QPoint& p);

// ---- the buttons -------------------------------------------------------------------------------

// Pointer shapes.
inline constexpr int16_t kShapeDefault = 0, kShapeCross = 2, kShapeUpDown = 7, kShapeLeftRight = 9,
                         kShapeBusy = 13, kShapeNoDrop = 12, kShapeCustom = 99;
// Mouse modes.
inline constexpr int16_t kMouseIdle = 0, kMouseZoomBox = 1, kMouseMarkerDrag = 2,
                         kMouseSweepDrag = 3, kMouseDragDone = 4, kMouseLineDrag = 5;

// The mouse state of one sweep window's form.
struct MouseState {
  int16_t MouseMode = kMouseIdle;
  // The button of the last release over the graph (1 left, 2 right, 4 middle).
  int16_t MouseButton = 0;
  int16_t DragSourceWindow = -1;
  int16_t DragMarker = 0;
  int16_t DragSweep = 0;
  int32_t MouseDownX = 0;
  int32_t MouseDownY = 0;
  // The zoom box's corners.
  QPoint zoomFrom;
  QPoint zoomTo;
};

// What the buttons do on the screen and beyond the model.
class MouseView {
 public:
  virtual ~MouseView() = default;
  virtual void setGraphPointer(int16_t shape) = 0;
  virtual void setScreenPointer(int16_t shape) = 0;
  // The custom pointer picture by key ("DRAG_CURSOR" for the screen, "ZOOM_CURSOR" the graph).
  virtual void setCustomPointer(const QString& key, bool screen) = 0;
  // The status bar's hint panel; empty clears it.
  virtual void showHint(const QString& text) = 0;
  virtual void refreshGraph() = 0;
  // Draws a dotted rectangle outline inverting the graph's pixels.
  virtual void invertBox(const SwpSwRect& r) = 0;
  virtual void popupMenu(int16_t winId) = 0;
  virtual void updateMenus() = 0;
  // Runs a drag of the window's active sweep until it is dropped (the drag ends the mode).
  virtual void startDrag(int16_t winId) = 0;
  // Zooms the window to a box of graph pixels (ordered), as a command.
  virtual void zoomToRect(int16_t winId, const SwpSwRect& r) = 0;
  // A marker's new position in the window's x unit, stored and redrawn.
  virtual void setMarkerPosition(int16_t winId, int16_t marker, double value) = 0;
  // The window's texts rebuilt and the window redrawn (a display line moved).
  virtual void textsChanged(int16_t winId) = 0;
  virtual void showMarkerInput(int16_t winId) = 0;
};

struct MouseEnv {
  HitEnv hit;
  Swp& swp;
  MouseView& view;
  // No command runs and no dialog is open.
  std::function<bool()> ready;
  // A text with its "%s" replaced.
  std::function<QString(int32_t textId, const QString& arg)> text;
  // The x position of a sweep's column in the text panes, from the pane's left.
  std::function<int32_t(int16_t swId)> textColumn;
};

// A sweep's display name: its register's graph title without trailing blanks.
QString SwGetSweepName(const Swp& swp, int16_t swId);

void SwMouseDown(MouseEnv& env, MouseState& st, int16_t winId, int16_t button, const QPoint& p);
// `buttons` the buttons held (0 none).
void SwMouseMove(MouseEnv& env, MouseState& st, int16_t winId, int16_t buttons, const QPoint& p);
void SwMouseUp(MouseEnv& env, MouseState& st, int16_t winId, int16_t button, const QPoint& p);
void ShowMouseHint(MouseEnv& env, int16_t winId, const QPoint& p);
// The sweep a right press selects: the partner's sweep (when the active register has a partner)
// or the first sweep whose plot holds the point, when the point lies outside the active plot.
void SwSelectSweepAt(MouseEnv& env, int16_t winId, const QPoint& p);
void ClickTextPane(MouseEnv& env, MouseState& st, int16_t winId, const QPoint& p);
// The zoom box clamped into the active plot; valid when both sides are 10 pixels or more and
// one of them 20 or more.
SwpSwRect GetZoomRect(const Swp& swp, const MouseState& st, int16_t winId);
bool IsZoomBoxValid(const SwpSwRect& r);

// ---- dragging a sweep onto a window
// --------------------------------------------------------------

// 1 the upper plot, 2 the lower (a split window's point at or below its trace rectangle's
// middle).
int16_t GraphHalf(const Swp& swp, int16_t winId, const QPoint& p);
// Drop effects.
inline constexpr int16_t kDropNone = 0, kDropCopy = 1, kDropMove = 2;
struct DragOver {
  int16_t target = 0;
  int16_t source = -1;  // the window the running drag started from (-1 another program)
  QPoint p;
  bool leave = false;
  bool busy = false;
  QStringList offered;  // the data's MIME types
};
// What a drag over a sweep window may do. Over its own window a move previews the y shift
// (`preview` set); elsewhere a copy when the window can take the kind.
int16_t SwDragOverEffect(const Swp& swp, const QStringList& sweepTypes, const DragOver& d,
                         bool* preview = nullptr);

// The y limits of a sweep after its y axis was dragged `distance` pixels (positive: down),
// rounded to the sweep's y resolution; stored with `store`. False for a sweep without window.
bool SwDragYScale(Swp& swp, int16_t swId, int32_t distance, bool store, double* yMin = nullptr,
                  double* yMax = nullptr);

}  // namespace vdk
