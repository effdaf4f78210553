// The scroll bars of a sweep window: the zoom bars HsX (x) and VsY (y) that pan a zoomed graph or
// move the visible part of a magnified Smith chart, and the list bar of the cdma2000 channel
// table. The bars keep no state of their own: a set-up derives range, value and steps from the
// plot scales, a placement derives geometry and visibility from the layout, and a user's move is
// turned back into a range through the range setters.
//
// Set-up and placement are pure functions on a ScrollBarModel; the form applies a model to its
// widget with the change signals blocked, so that setting a bar up never pans or redraws. Only a
// user's move reaches SwOnHScroll / SwOnVScroll / SwOnListScroll.
//
// Fields as used here (see swp.h, layout.h, swpScale.h): the graph rectangle paneRectB is the
// graph frame, and the x-text strip under it (paneRectG, the graph rectangle while no layout has
// set it) gives the horizontal bar's left and top; sweep record xLogFloor XResolution, plotValueA
// Y1Resolution; register trace1ValueB/C the data's Y1Min/Y1Max; the measurement settings'
// zoomCode and zoomCentreX/Y for a Smith chart.
#pragma once

#include <medax/records.h>

#include <cstdint>

namespace vdk {

class Swp;

struct ScrollBarModel {
  int32_t min = 0;
  int32_t max = 0;
  int32_t value = 0;
  int32_t smallStep = 1;
  int32_t pageStep = 1;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool visible = false;
};

// The strip under the graph that holds the x-axis texts.
SwpSwRect SwXTextRect(const SwpSwWin& w);

int32_t SwGetHScrollTop(const Swp& swp, int16_t fmId);
int32_t SwGetHScrollHeight(const Swp& swp, int16_t fmId);
// The first free pixel row below the horizontal bar.
int32_t SwGetHScrollBottom(const Swp& swp, const SwpSwWin& w);
int32_t SwGetVScrollLeft(const Swp& swp, int16_t fmId);
int32_t SwGetVScrollWidth(const Swp& swp, int16_t fmId);

// Range, value and steps of a window's bars from its plot scales; the bar is left as it is where
// nothing can be derived (no active sweep, a view without a graph, a zero resolution or span).
void SwSetupHScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar);
void SwSetupVScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar);
// Geometry and visibility: a bar shows only while its axis is zoomed (a Smith chart while it is
// magnified). A sweep whose y resolution is 0 has no vertical bar.
void SwPlaceHScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar);
void SwPlaceVScroll(const Swp& swp, int16_t winId, ScrollBarModel& bar);

// A user moved a bar to `value` (of a bar whose maximum is `max`): pans the window's x or y
// range (a Smith chart: its centre) and redraws it without a new layout.
void SwOnHScroll(Swp& swp, const SwpSwWin& w, int32_t value, int32_t max);
void SwOnVScroll(Swp& swp, const SwpSwWin& w, int32_t value, int32_t max);

// The channel table's list bar: placed where the vertical bar goes (shown or hidden), and its
// range for a register's spreading factor with `rows` visible rows.
void SwPlaceListScroll(const Swp& swp, int16_t winId, bool show, ScrollBarModel& bar);
void SwSetupCdma2000ListScroll(const Swp& swp, int16_t rgId, ScrollBarModel& bar, int32_t rows);
// A user moved the list bar: the window's first channel-table entry, then a redraw.
void SwOnListScroll(Swp& swp, int16_t winId, int32_t value);

}  // namespace vdk
