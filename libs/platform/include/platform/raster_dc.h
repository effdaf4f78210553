// A drawing surface over a 32-bit pixel buffer, following the Windows pixel rules: lines leave
// out their end point, rectangles and ellipses cover [left, right) x [top, bottom), a polygon's
// fill meets its outline, pens of width 1 follow the dash patterns and pens wider than 1 are solid
// and round. Lines are walked only where they can be seen, so an end far outside the surface
// costs nothing.
//
// Text is not rasterised: textOut fills nothing in, textExtent answers a fixed-pitch measure
// (half the font height per character), which keeps layout arithmetic testable.
#pragma once

#include <platform/dc.h>

#include <optional>
#include <vector>

namespace platform {

class VDK_EXPORT RasterDc : public Dc {
 public:
  RasterDc(int32_t width, int32_t height, Color background = 0x00FFFFFF);

  int32_t width() const { return w_; }
  int32_t height() const { return h_; }
  const std::vector<Color>& pixels() const { return px_; }
  // Whoever writes the pixels directly goes through here.
  std::vector<Color>& pixels() {
    solid_.reset();
    return px_;
  }
  void clear(Color c);

  void polyline(std::span<const Point> pts) override;
  void polygon(std::span<const Point> pts) override;
  void polygons(std::span<const Quad> quads) override;
  void rectangle(const Rect& r) override;
  void ellipse(const Rect& box) override;
  void arc(const Rect& box, Point start, Point end) override;
  void fillRect(const Rect& r, Color c) override;
  void textOut(int32_t x, int32_t y, std::string_view utf8) override;
  Size textExtent(std::string_view utf8) override;
  Color getPixel(int32_t x, int32_t y) override;
  void setPixel(int32_t x, int32_t y, Color c) override;
  void blit(const Rect& dest, const Color* pixels, int32_t width, int32_t height) override;
  Size surfaceSize() const override { return {w_, h_}; }

 protected:
  void lineSegment(Point from, Point to) override;

 private:
  bool inside(int32_t x, int32_t y) const;
  void plot(int32_t x, int32_t y, Color c);                   // with the raster operation
  void penDot(int32_t x, int32_t y);                          // one point of the current pen
  void fillSpan(int32_t y, int32_t x0, int32_t x1, Color c);  // [x0, x1)
  void drawLine(Point a, Point b, bool includeEnd);
  void fillPolygon(std::span<const Point> pts, Color c);

  // A polygon edge: the rows [lo, hi) it crosses, its ends, and whether a crossing's product
  // fits in 64 bits.
  struct Edge {
    int64_t lo, hi;
    Point p, q;
    bool narrow;
  };
  // Lists the polygon fill reuses from call to call.
  struct Scratch {
    std::vector<Edge> edges;
    std::vector<const Edge*> active;
    std::vector<int64_t> xs;
  };

  // The runs of a wide pen's dot, row by row, for the width they were made for.
  struct DotRow {
    int32_t dy, from, to;
  };
  struct Dot {
    int32_t width = 0;
    std::vector<DotRow> rows;
  };

  // A visible rectangle whose every pixel holds one colour: the last fill, until anything else
  // is drawn. A fill inside it in that colour changes nothing and is left out.
  struct Solid {
    Rect rect;
    Color colour;
  };

  int32_t w_;
  int32_t h_;
  std::vector<Color> px_;
  std::optional<Solid> solid_;
  uint64_t patternPos_ = 0;  // the dash pattern runs on across connected segments
  Scratch scratch_;
  Dot dot_;
};

}  // namespace platform
