// The Edit, View and Window commands on the active window, the pane switches they toggle, the
// keyboard marker moves of a graph, and the conditions the menu state reads for the window
// items. Every condition takes a window id and answers false for one that is not there.
#pragma once

#include <cstdint>

namespace vdk {

class Description;
class Swp;
class Windows;
class Project;

// ---- conditions ---------------------------------------------------------------------------------
bool WinCanUseDeltaMarkers(const Windows& win, const Swp& swp, int16_t winId);
bool WinCanUseMarkers(const Windows& win, const Swp& swp, int16_t winId);
bool WinCanUseDisplayLine(const Windows& win, const Swp& swp, int16_t winId);
bool WinCanShowMeasResults(const Windows& win, const Swp& swp, int16_t winId);
bool WinCanSetMarkerToPeak(const Windows& win, const Swp& swp, int16_t winId);
bool WinCanZoomIn(const Windows& win, const Swp& swp, int16_t winId);
bool WinCanZoomOut(const Windows& win, const Swp& swp, int16_t winId);
bool WinCanZoomReset(const Windows& win, const Swp& swp, int16_t winId);
bool WinHasExportableSweep(const Windows& win, const Swp& swp, int16_t winId);

// ---- pane switches ------------------------------------------------------------------------------
bool WinGetStatusVisible(const Swp& swp, int16_t winId);
bool WinGetResultTableVisible(const Swp& swp, int16_t winId);
bool WinGetMarkersVisible(const Swp& swp, int16_t winId);
bool WinGetGridVisible(const Windows& win, const Swp& swp, int16_t winId);
bool WinGetDisplayLineVisible(const Windows& win, const Swp& swp, int16_t winId);
// False while a remote-control command runs; else the switch where the window can show them.
bool WinGetMeasResultsVisible(const Windows& win, const Swp& swp, const Project& prj,
                              int16_t winId);
// The switch of a window that is not maximised.
bool WinGetDescriptionVisible(const Windows& win, const Swp& swp, int16_t winId);
void WinSetStatusVisible(Windows& win, Swp& swp, int16_t winId, bool on);
void WinSetMeasResultsVisible(Windows& win, Swp& swp, int16_t winId, bool on);
void WinSetResultTableVisible(Windows& win, Swp& swp, int16_t winId, bool on);
void WinSetGridVisible(Windows& win, Swp& swp, int16_t winId, bool on);
void WinSetDisplayLineVisible(Windows& win, Swp& swp, int16_t winId, bool on);
// Showing the description of a maximised window empties its text (record and box) first.
void WinSetDescriptionVisible(Windows& win, Swp& swp, Description& descr, int16_t winId, bool on);

// ---- keyboard marker moves ---------------------------------------------------------------------
// The step of an arrow key in trace points (0 for other keys) and the marker of a shift state.
int16_t WinMarkerStep(int16_t keyCode);
int16_t WinMarkerOfShift(int16_t shift);
// Moves a marker by an arrow key while the program is ready and the window shows its markers.
void WinOnKeyDown(const Windows& win, Swp& swp, const Project& prj, int16_t winId, int16_t keyCode,
                  int16_t shift);

// ---- commands -----------------------------------------------------------------------------------
// Closes the active window after the save question; the next open window becomes active.
void WinCmdCloseActive(Windows& win);

}  // namespace vdk
