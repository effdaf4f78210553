// The program's drawing surface for the screen: a picture in memory whose lines, rectangles,
// fills and shapes follow the raster surface's pixel rules exactly (it is one), and whose texts
// Qt draws in the named font (through the program's font aliases).
#pragma once

#include <platform/raster_dc.h>

#include <QImage>
#include <QPoint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QFont;
class QPainter;
class QRect;
class QTransform;

namespace vdk {

// Pictures between Qt and the raster surface (0x00BBGGRR pixels).
// The image's pixels on a new surface of its size.
std::unique_ptr<platform::RasterDc> RasterOf(const QImage& image);
// The image's pixels on `into` from its top-left corner, as far as both reach.
void RasterOf(const QImage& image, platform::RasterDc& into);
// The surface's pixels as an opaque RGB32 image of its size.
QImage ImageOf(const platform::RasterDc& dc);
// The surface's pixels on `into` (RGB32) with its top-left corner at `at`; what lies outside
// `into` is left out, and the rest of `into` is not touched.
void ImageOf(const platform::RasterDc& dc, QImage& into, QPoint at = {});

class QtDc : public platform::RasterDc {
 public:
  QtDc(int32_t width, int32_t height, platform::Color background = 0x00FFFFFF);
  ~QtDc() override;

  void textOut(int32_t x, int32_t y, std::string_view utf8) override;
  platform::Size textExtent(std::string_view utf8) override;

  // A copy of the picture for the screen.
  QImage image() const;
  // The picture for the screen, kept for the surfaces painted last as far as the pixels of the
  // screens reach (a window's repaints without a new drawing, for every window tiled on them,
  // while many windows' surfaces are not doubled): converted again only when the surface may
  // hold other pixels than at its last conversion (its digest differs, or is not known). Valid
  // until the next call for another surface. For the program's own thread.
  const QImage& screenImage() const;
  // Paints the picture at the painter's origin: the kept picture (as screenImage() keeps it),
  // converted first where the surface may hold other pixels than at its last conversion. Where
  // the painter maps it pixel for pixel onto an opaque 32-bit image (a window's backing store),
  // that conversion also writes the rows the painter's system clip reaches across, from the same
  // read, instead of a second pass over the picture.
  void paintOn(QPainter& p) const;
  // How often a surface's pixels were converted into its kept picture, over the process.
  static uint64_t screenConversions();

  // Metrics of one face and pixel height, made once for the process.
  struct Metrics;
  // A text as Qt drew it over the pixels beneath it, kept with its font's metrics.
  struct KeptText;

 private:
  struct DrawnKey;
  struct DrawnKeyHash;
  QFont qfont() const;
  const Metrics& metrics();
  // The painter over the surface's pixels as paint() handed them out.
  QPainter& painter(platform::Color* pixels);

  // A text's drawing, step by step.
  struct TextRun;
  // The text with the surface's state, clip and digest as they are now.
  TextRun startText(int32_t x, int32_t y, std::string_view utf8);
  // The surface's pixels, for the text to be drawn into within `reach`.
  platform::Color* textPixels(const TextRun& t, const QRect& reach);
  // The text's place in the order of the last drawing; the order's size where it is not in it.
  size_t findInOrder(const TextRun& t) const;
  // The text with its drawing in the order of this drawing.
  void rememberInOrder(const TextRun& t, const std::shared_ptr<const KeptText>& d);
  // Draws the text as kept from an earlier drawing over the same pixels, when there is one.
  bool replayKept(TextRun& t);
  // Draws the text with Qt into the surface's pixels within `touched`.
  void drawWithQt(const TextRun& t, const QRect& box, const QTransform& place, platform::Color* px,
                  const QRect& touched);
  // Keeps a text's drawing for this surface's next drawing and for other surfaces.
  void keepText(const TextRun& t, const std::shared_ptr<const KeptText>& kept);
  // The metrics of the font last asked for, while the font stays the same.
  struct Current {
    std::string face;
    int32_t weight;
    bool italic;
    bool underline;
    int32_t height;
    uint64_t generation;
    std::shared_ptr<const Metrics> metrics;
  };
  std::optional<Current> current_;
  // The texts this surface kept last, in the order it drew them, with their drawings: a redraw
  // draws the same texts in the same order and finds each one here without a lookup.
  struct Replayed;
  std::vector<Replayed> replay_;
  size_t cursor_ = 0;
  std::unique_ptr<QImage> view_;
  std::unique_ptr<QPainter> painter_;
  // Tells this surface's kept picture from that of an earlier surface at the same address.
  const uint64_t serial_;
};

}  // namespace vdk
