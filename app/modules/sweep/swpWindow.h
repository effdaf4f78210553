// A sweep window's graph on screen: the redraw that every change of a window's records ends in
// (its form's persistent picture drawn anew through the pipeline), the layout of the form's graph
// area, and drawing the window into another picture box.
#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "modules/sweep/swpDraw.h"

namespace vdk {

class Description;
class Messages;
class PictureBox;
class Windows;

// What the redraw needs of a window's form.
class SweepGraphView {
 public:
  virtual ~SweepGraphView() = default;
  // The persistent picture of the window's graph, at the size the form shows it; the form is
  // made when the window has none. nullptr when the window has no form.
  virtual PictureBox* graphPicture(int16_t winId) = 0;
  // Shows the picture as it is now.
  virtual void showGraph(int16_t winId) = 0;
};

class SweepScreen {
 public:
  SweepScreen(SweepDraw& draw, Windows& win, Messages& msg, Description& descr,
              SweepGraphView& view)
      : d_(draw), win_(win), msg_(msg), descr_(descr), view_(view) {}

  // Redraws the window's graph (laid out anew when `relayout`). False when nothing was drawn
  // (no such window, drawing off, no form) or a step failed. A failing step never closes the
  // window: the rest is drawn, the records stay, and the failure is reported once until a
  // redraw of that window succeeds again.
  bool DrawSweepWindow(int16_t winId, bool relayout);
  // Draws the window into another box at the box's size, leaving the window as it is.
  void SwPaintTo(int16_t winId, PictureBox& box, bool blackWhite = false);

 private:
  SweepDraw& d_;
  Windows& win_;
  Messages& msg_;
  Description& descr_;
  SweepGraphView& view_;
  // The failure last reported for a window.
  std::map<int16_t, QString> reported_;
};

}  // namespace vdk
