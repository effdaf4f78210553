// The layout of a sweep window's picture: header at the top, footer at the bottom, the sweeps'
// y scales at the left, the text panes in a column at the right and the graph in the middle, and
// the three fonts (graph, pane, scale) chosen so that everything fits. Margins are given for the
// window's reference size and scaled down (never up) to the picture.
//
// The records: the sweep-window record's picture (paneRectA, set by the caller), graph
// (paneRectB), panes (paneRectC..E), graph left (layoutI, left by the y-scale layout), pane width
// (layoutJ) and fonts (font1 graph, font2 pane, font3 scale); each sweep's plot (pixelRect), split
// flag (plotByteA) and plot position (plotByteB).
#pragma once

#include <medax/records.h>

#include <algorithm>
#include <cstdint>

namespace vdk {

class PictureBox;
class Swp;

// The running layout of the text panes: each pane layout adds its pane below the one before.
struct SwPaneRun {
  int32_t x = 0;
  int32_t y = 0;
  int32_t height = 0;
};

// The named fields of a sweep-window record that the layout uses.
inline SwpSwRect& SwPictureRect(SwpSwWin& w) {
  return w.paneRectA;
}
inline SwpSwRect& SwGraphRect(SwpSwWin& w) {
  return w.paneRectB;
}
inline SwpSwFont& SwGraphFont(SwpSwWin& w) {
  return w.fonts.font1;
}
inline SwpSwFont& SwPaneFont(SwpSwWin& w) {
  return w.fonts.font2;
}
inline SwpSwFont& SwScaleFont(SwpSwWin& w) {
  return w.fonts.font3;
}

// The widest the pane column may be: two fifths of the picture (at least 1 pixel). Panes whose
// entries need more at the smallest legible font cut them.
inline int32_t SwMaxPaneWidth(SwpSwWin& w) {
  const SwpSwRect& pic = SwPictureRect(w);
  return std::max<int32_t>(1, (pic.right - pic.left + 1) * 2 / 5);
}

// A vertical margin v (pixels at the reference height) for the picture's height: at least 1, at
// most v.
int32_t SwScaleX(const Swp& swp, int16_t fmId, int32_t v);
// A horizontal margin for the picture's width.
int32_t SwScaleY(const Swp& swp, int16_t fmId, int32_t v);
// The largest whole factor by which an a x b box fits into the graph; at least 1.
int32_t SwFitFactor(const Swp& swp, int16_t fmId, int32_t a, int32_t b);
// The y of text line `line` (from 0) of a pane, and the margin of a pane's text.
int16_t SwDrawTextLineY(PictureBox& box, const Swp& swp, int16_t fmId, int16_t line);
int32_t SwGetTextLineHeight(PictureBox& box, const Swp& swp, int16_t fmId);

void SwLayoutGraph(PictureBox& box, Swp& swp, int16_t fmId);
void SwLayoutGraphVertical(PictureBox& box, Swp& swp, int16_t fmId);
void SwLayoutGraphHorizontal(Swp& swp, int16_t fmId);
void SwLayoutPanes(PictureBox& box, Swp& swp, int16_t fmId);
void SwPlacePanes(PictureBox& box, Swp& swp, int16_t fmId);
void SwLayoutSemList(PictureBox& box, Swp& swp, int16_t swId);

}  // namespace vdk
