#include "modules/sweep/layout.h"

#include <algorithm>
#include <cmath>

#include "modules/shell/general.h"
#include "modules/shell/services.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpScroll.h"

namespace vdk {

namespace {

// v x size / reference, truncated, then at least 1 and at most v.
int32_t Scale(int32_t v, int32_t size, int32_t reference) {
  if (reference == 0) return std::min(v, int32_t{1});
  const int64_t scaled = int64_t{v} * size / reference;
  return static_cast<int32_t>(std::min<int64_t>(v, std::max<int64_t>(1, scaled)));
}

int32_t HeightOf(const SwpSwRect& r) {
  return r.bottom - r.top + 1;
}
int32_t WidthOf(const SwpSwRect& r) {
  return r.right - r.left + 1;
}

int32_t& PaneWidth(SwpSwWin& w) {
  return w.layoutJ;
}

bool Smaller(const SwpSwFont& a, const SwpSwFont& b) {
  return a.fontSize < b.fontSize;
}

// Runs the three pane layouts from an empty column; answers the height of the panes.
int32_t RunPaneLayouts(PictureBox& box, Swp& swp, int16_t fmId) {
  SwpSwWin& w = *swp.swWin(fmId);
  PaneWidth(w) = 0;
  w.paneRectC = w.paneRectD = w.paneRectE = SwpSwRect{};
  SwPaneRun run;
  const SwpPorts& ports = swp.ports();
  CallIf(ports.present.SwMeasSetupLayout, box, fmId, run);
  CallIf(ports.present.SwMeasResultsLayout, box, fmId, run);
  CallIf(ports.present.SwMarkerTableLayout, box, fmId, run);
  // At the smallest legible font the panes of a narrow window may still be too wide: they keep
  // to their share of the picture and their entries are cut where they are drawn.
  PaneWidth(w) = std::min(PaneWidth(w), SwMaxPaneWidth(w));
  return run.height;
}

}  // namespace

int32_t SwScaleX(const Swp& swp, int16_t fmId, int32_t v) {
  const SwpSwWin* w = swp.swWin(fmId);
  const SwpWin* rec = w ? swp.win(w->winId) : nullptr;
  if (!w || !rec) return std::min(v, int32_t{1});
  return Scale(v, w->paneRectA.bottom, rec->referenceHeight);
}

int32_t SwScaleY(const Swp& swp, int16_t fmId, int32_t v) {
  const SwpSwWin* w = swp.swWin(fmId);
  const SwpWin* rec = w ? swp.win(w->winId) : nullptr;
  if (!w || !rec) return std::min(v, int32_t{1});
  return Scale(v, w->paneRectA.right, rec->referenceWidth);
}

int32_t SwFitFactor(const Swp& swp, int16_t fmId, int32_t a, int32_t b) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w || a == 0 || b == 0) return 1;
  return std::max(1, std::min(WidthOf(w->paneRectB) / a, HeightOf(w->paneRectB) / b));
}

int16_t SwDrawTextLineY(PictureBox& box, const Swp& swp, int16_t fmId, int16_t line) {
  const double h = box.TextHeight({});
  return static_cast<int16_t>(
      general::RoundToInt(line * h + general::RoundToInt(h + 1) / 2 + SwScaleX(swp, fmId, 2)));
}

int32_t SwGetTextLineHeight(PictureBox& box, const Swp& swp, int16_t fmId) {
  return std::max(general::RoundToInt(box.TextHeight({})) / 2 + 2, SwScaleX(swp, fmId, 7));
}

void SwLayoutGraphVertical(PictureBox& box, Swp& swp, int16_t fmId) {
  SwpSwWin* w = swp.swWin(fmId);
  if (!w) return;
  const SwpPorts& ports = swp.ports();
  const auto sx = [&](int32_t v) { return SwScaleX(swp, fmId, v); };
  SwpSwRect& graph = SwGraphRect(*w);
  const SwpSwRect& pic = SwPictureRect(*w);
  graph.top = pic.top + CallOr<int32_t>(ports.present.SwHdGetHeight, 0, box) + sx(7) + sx(3);
  graph.bottom = pic.bottom - sx(7) - sx(3) - CallOr<int32_t>(ports.present.SwFtGetHeight, 0, box) -
                 sx(3) - sx(16);
  // While the x axis is zoomed its scroll bar sits under the x-axis values: the graph makes room
  // for it above the footer.
  ScrollBarModel bar;
  SwPlaceHScroll(swp, w->winId, bar);
  if (bar.visible) graph.bottom -= sx(7) + SwGetHScrollHeight(swp, fmId);
  if (graph.bottom < graph.top + 10) graph.bottom = graph.top + 10;
  if ((graph.bottom - graph.top) % 2 != 0) ++graph.bottom;
  // Each split plot takes H / 2.1 of the graph's height H; in a graph of 20 pixels or less that
  // would make the two share a row, so each keeps below half of it.
  const int32_t height = graph.bottom - graph.top;
  const int32_t half = std::min(general::RoundToInt(height / 2.1), (height - 1) / 2);
  for (int16_t s : swp.chain(*w)) {
    SwpSwPlot& p = *swp.plot(s);
    p.pixelRect.top = graph.top;
    p.pixelRect.bottom = graph.bottom;
    if (p.plotByteA) {
      if (p.plotByteB == 1) p.pixelRect.bottom = graph.top + half;
      if (p.plotByteB == 2) p.pixelRect.top = graph.bottom - half;
    }
    if (SwIsSemOrTvEmissionMask(swp, p.rgId)) SwLayoutSemList(box, swp, s);
  }
}

void SwLayoutSemList(PictureBox& box, Swp& swp, int16_t swId) {
  SwpSwPlot* p = swp.plot(swId);
  Register* r = swp.regOfSweep(swId);
  SwpSwWin* w = p ? swp.swWin(p->fmId) : nullptr;
  if (!r || !w) return;
  const SwpSuSEMSettings& sem = r->RgSEMSettings;
  const SwpPorts& ports = swp.ports();
  if (sem.segmentCount < 1 ||
      !CallOr<bool>(ports.windowState.WinGetMeasResultsVisible, false,
                    CallOr<int16_t>(ports.window.WinGetActiveId, int16_t{0})))
    return;
  PbFontRec font{};
  PbGetFontRec(box, font);
  CallIf(ports.present.SwListSemPrepare, box, p->fmId, p->rgId);
  int32_t count = 0;
  const int n = std::min<int>(sem.segmentCount, static_cast<int>(std::size(sem.segmentCheckMode)));
  for (int i = 0; i < n; ++i) {
    const uint8_t kind = sem.segmentCheckMode[i];
    if (kind != 0 && kind != 1 && kind != 2 && kind != 6) ++count;
  }
  p->pixelRect.top = SwGraphRect(*w).top + general::RoundToInt((count + 3) * box.TextHeight(" "));
  PbSetFontRec(box, font);
}

void SwLayoutGraphHorizontal(Swp& swp, int16_t fmId) {
  SwpSwWin* w = swp.swWin(fmId);
  if (!w) return;
  const auto sx = [&](int32_t v) { return SwScaleX(swp, fmId, v); };
  const auto sy = [&](int32_t v) { return SwScaleY(swp, fmId, v); };
  SwpSwRect& graph = SwGraphRect(*w);
  graph.left = w->layoutI;
  graph.right = SwPictureRect(*w).right - sy(3);
  if (PaneWidth(*w) != 0) graph.right -= sy(5) + PaneWidth(*w);
  graph.right -= 8 + sy(16) + sy(5) + sx(3);
  if (graph.right < graph.left + 10) graph.right = graph.left + 10;
  if ((graph.right - graph.left) % 2 != 0) ++graph.right;
  for (int16_t s : swp.chain(*w)) {
    SwpSwPlot& p = *swp.plot(s);
    p.pixelRect.left = graph.left;
    p.pixelRect.right = graph.right;
  }
}

void SwLayoutPanes(PictureBox& box, Swp& swp, int16_t fmId) {
  SwpSwWin* w = swp.swWin(fmId);
  if (!w) return;
  const SwpPorts& ports = swp.ports();
  if (CallOr<bool>(ports.present.SwNeedsMeasSetupPane, false, fmId))
    CallIf(ports.present.SwMeasSetupPrepare, box, fmId);
  PbSetFontRec(box, SwPaneFont(*w));
  int32_t height = RunPaneLayouts(box, swp, fmId);
  const SwpSwRect& pic = SwPictureRect(*w);
  while (PaneWidth(*w) != 0) {
    if (height + SwScaleX(swp, fmId, 3) + general::RoundToInt(box.TextHeight({})) / 2 + pic.top <=
        pic.bottom - SwScaleX(swp, fmId, 3))
      break;
    if (!PbShrinkFontRec(box, SwPaneFont(*w))) break;
    height = RunPaneLayouts(box, swp, fmId);
  }
}

void SwPlacePanes(PictureBox& box, Swp& swp, int16_t fmId) {
  SwpSwWin* w = swp.swWin(fmId);
  if (!w || PaneWidth(*w) == 0) return;
  const SwpSwRect& pic = SwPictureRect(*w);
  int32_t offset = SwGraphRect(*w).top;
  const int32_t lowest = std::max({w->paneRectC.bottom, w->paneRectD.bottom, w->paneRectE.bottom});
  if (lowest + offset > pic.bottom - SwScaleX(swp, fmId, 3)) {
    PbSetFontRec(box, SwPaneFont(*w));
    offset = SwScaleX(swp, fmId, 3) + general::RoundToInt(box.TextHeight({})) / 2 + pic.top;
  }
  const int32_t right = pic.right - SwScaleY(swp, fmId, 3);
  // Panes taller than the picture (at the smallest legible font) end at its bottom.
  const int32_t bottom = pic.bottom - SwScaleX(swp, fmId, 3);
  for (SwpSwRect* r : {&w->paneRectC, &w->paneRectD, &w->paneRectE}) {
    r->left = right - PaneWidth(*w);
    r->right = right;
    r->top = std::min(r->top + offset, bottom);
    r->bottom = std::min(r->bottom + offset, bottom);
  }
}

void SwLayoutGraph(PictureBox& box, Swp& swp, int16_t fmId) {
  SwpSwWin* w = swp.swWin(fmId);
  if (!w || w->activeSwId <= 0) return;
  const SwpPorts& ports = swp.ports();
  SwpSwFont& graphFont = SwGraphFont(*w);
  SwpSwFont& paneFont = SwPaneFont(*w);
  SwpSwFont& scaleFont = SwScaleFont(*w);
  const SwpSwRect& pic = SwPictureRect(*w);
  const SwpSwRect& graph = SwGraphRect(*w);

  PbSetFont(box, QStringLiteral("MS Sans Serif"), 8.25f);
  // A: the graph font, until the graph is at least a tenth of the picture high and as high as
  // the widest y-axis caption.
  for (;;) {
    PbGetFontRec(box, graphFont);
    SwLayoutGraphVertical(box, swp, fmId);
    const int32_t height = graph.bottom - graph.top;
    if (height >= 0.1 * HeightOf(pic) &&
        CallOr<int32_t>(ports.sweepView.SwGetMaxYCaptionWidth, 0, box, fmId) <= height)
      break;
    if (!PbShrinkFont(box)) break;
  }

  // The panes' preparation fits their font to the graph's width: a width of this picture, not
  // the one a layout for another size (or none, in a new window) left in the record.
  PaneWidth(*w) = 0;
  w->layoutI = pic.left;
  SwLayoutGraphHorizontal(swp, fmId);
  PbCopyFontRec(graphFont, paneFont);
  SwLayoutPanes(box, swp, fmId);
  if (Smaller(paneFont, graphFont)) PbCopyFontRec(paneFont, graphFont);
  PbSetFontRec(box, graphFont);
  SwLayoutGraphVertical(box, swp, fmId);

  PbFitFont(box, static_cast<float>(HeightOf(pic) / 10.0 + 0.1));
  PbGetFontRec(box, scaleFont);
  if (Smaller(graphFont, scaleFont))
    PbCopyFontRec(graphFont, scaleFont);
  else if (Smaller(scaleFont, graphFont))
    PbCopyFontRec(scaleFont, graphFont);

  // B: until the graph is a third of the picture wide and header and footer fit its width,
  // shrinking one font at a time.
  for (;;) {
    CallIf(ports.sweepView.SwLayoutYScales, box, fmId);
    SwLayoutGraphHorizontal(swp, fmId);
    PbSetFontRec(box, graphFont);
    SwLayoutGraphVertical(box, swp, fmId);
    PbSetFontRec(box, graphFont);
    const int32_t width = graph.right - graph.left;
    if (width >= 0.33 * WidthOf(pic) &&
        CallOr<int16_t>(ports.present.SwFtGetWidthNeed, int16_t{0}, box, fmId) <= width &&
        CallOr<int16_t>(ports.present.SwHdGetWidthNeed, int16_t{0}, box, fmId) <= width)
      break;
    if (PaneWidth(*w) != 0 && !Smaller(paneFont, graphFont) && PbShrinkFontRec(box, paneFont)) {
      SwLayoutPanes(box, swp, fmId);
      if (Smaller(paneFont, graphFont)) PbCopyFontRec(paneFont, graphFont);
      if (Smaller(paneFont, scaleFont)) PbCopyFontRec(paneFont, scaleFont);
    } else if (!Smaller(scaleFont, graphFont) && PbShrinkFontRec(box, scaleFont)) {
      PbCopyFontRec(scaleFont, graphFont);
    } else if (PbShrinkFontRec(box, graphFont)) {
      PbCopyFontRec(graphFont, scaleFont);
    } else {
      break;
    }
  }
  SwPlacePanes(box, swp, fmId);
}

}  // namespace vdk
