// Hit tests of the toolbar and the status bar: which button a point is on, and which panel's
// hint the mouse is over.
#pragma once

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>

namespace vdk {

class Menu;

// A key of the toolbar, the status bar or a document window (Windows key codes; shift 1 Shift,
// 2 Ctrl, 4 Alt): Escape stops a repeated acquisition, Ctrl+C alone copies the active window's
// graph; every other key is left alone.
void MnuKeyDown(Menu& mnu, int16_t keyCode, int16_t shift);

// A toolbar button's point test in screen pixels: the button's rectangle with its left and top
// edge included, its right and bottom edge excluded; false for an index that is no button.
bool MnuIsPointOnToolbarButton(int index, const QRect& buttonOnScreen, const QPoint& point);

// A status-bar panel's place along the bar, in the bar's units.
struct PanelSpan {
  int left = 0;
  int width = 0;
};

// The hint text of the panel under x: panels 1 to 4 in order, the first with
// left < x < left + width (both borders excluded); 0 over a border or outside the panels.
int32_t MnuStatusBarHintId(int x, const std::array<PanelSpan, 4>& panels);

}  // namespace vdk
