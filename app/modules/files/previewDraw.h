// Drawing the print preview's page: the dashed margin frame, each picture (its window drawn at
// its own size with its title, description and status blocks, then stretched into the picture's
// rectangle) in stacking order with its outline, the selection handles drawn so that a second
// drawing removes them, and the rubber band of a drag. Drawing is incremental: only pictures
// marked for redrawing are drawn again, and erasing a picture marks what it touched.
#pragma once

#include <platform/dc.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "modules/files/previewPages.h"
#include "modules/sweep/pictBox.h"

namespace vdk {

class PictureBox;
class PrnWindowView;

inline constexpr platform::Color kPvLightGrey = 0x00C0C0C0;

// The points of a screen's vertical twips per pixel make a point size of a pixel height.
float PvPixelsToPoints(int32_t pixels, int32_t tppY);

// Draws the title, description and status blocks of picture p into the box sized width x height
// and answers the rectangle left for the graph (left, top, right, bottom). A box already of that
// size keeps its surface with the blocks' rows cleared: the graph's rows are left as they were.
void PvDrawWindowTexts(PictureBox& box, int32_t width, int32_t height, const PrnPicture& pic,
                       PrnWindowView& windows, int32_t tppY, int32_t rect[4]);
void PvFitTitleFont(PictureBox& box, const QString& title, int32_t band, int32_t width,
                    int32_t tppY);
void PvFitDescriptionFont(PictureBox& box, const QString& font, int32_t width, int32_t chars,
                          int32_t band, int32_t lines, int32_t tppY);
void PvSetStatusFont(PictureBox& box, const QString& font, int32_t width);

class PreviewDrawing {
 public:
  PreviewDrawing(PreviewPages& pv, PrnWindowView& windows) : pv_(pv), windows_(windows) {}

  // The preview's picture; set whenever it is sized.
  platform::Dc* preview = nullptr;
  platform::Color backColor = 0x00FFFFFF;
  // The surfaces the windows are drawn on before they are copied into the preview (set before
  // the first drawing: the window pictures' box is made once and kept).
  SurfaceFactory surfaces = PbScreenSurfaces();
  // The busy state around drawing pictures (pointer and status text 10019), on and off.
  std::function<void(bool)> busy;

  void PvRedrawPage(int g);
  void PvClearPage(int g);
  void PvDrawMarginFrame(int g);
  void PvDrawPictures(int g);
  // Draws the texts of picture p's window at its own size into `scratch` and its graph into a
  // box of its own, which it answers (nothing when no graph fits), with the graph's place `at`
  // in `scratch`.
  std::unique_ptr<PictureBox> PvDrawWindow(int p, int g, PictureBox& scratch, platform::Rect& at);
  void PvDrawPicture(int p, int g);
  void PvDrawOutline(int p, int g);
  void PvDrawSelection(bool show, const PrnPixelRect& r, int g);
  void PvDrawHandle(int32_t x, int32_t y);
  void PvErasePicture(int p, const PrnRect& previous, int g);
  // The rubber band: inverted dotted outline, drawn twice it is gone.
  void DrawDragFrame(const PrnPixelRect& r);

  // The rows of a picture that show its graph alone, once stretched: found again by the graph's
  // drawing (its surface's lineage), its place in the window picture and the sizes, so that a
  // graph drawn again unchanged into a place of the same size is not stretched again.
  struct StretchedGraph {
    uint64_t lineage = 0;
    int32_t sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
    platform::Rect at{};
    std::vector<platform::Color> pixels;  // height rows of width pixels
    std::vector<bool> done;               // the rows worked out
  };

  // The rows of a picture that show its window's texts alone (none of the graph), once shrunk,
  // for each place on the preview: found again by the place, the window's size and the graph's
  // rectangle in it, and taken again while the window's rows they come from are what they were
  // (their copy is kept to compare with), whatever graph is drawn between them.
  struct StretchedTexts {
    PrnPixelRect place{};
    int32_t sourceWidth = 0, sourceHeight = 0;
    platform::Rect at{};
    std::vector<platform::Color> rows;    // the window's rows outside the graph, of sourceWidth
    std::vector<platform::Color> pixels;  // the rows worked out, of width pixels, as they came
    std::vector<int32_t> slot;            // each row's place in `pixels`; -1 until worked out
  };

 private:
  PreviewPages& pv_;
  PrnWindowView& windows_;
  // The window pictures' box, kept between pictures of the same size.
  std::unique_ptr<PictureBox> scratch_;
  // The last picture's graph surface: the next graph of its size is drawn on it.
  std::unique_ptr<platform::Dc> spareGraph_;
  std::vector<StretchedGraph> stretched_;  // the most recently used first
  std::vector<StretchedTexts> texts_;      // the most recently used first
};

}  // namespace vdk
