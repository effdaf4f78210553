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
  ~RasterDc() override;

  int32_t width() const { return w_; }
  int32_t height() const { return h_; }
  const std::vector<Color>& pixels() const { return px_; }
  // Whoever writes the pixels directly goes through here.
  std::vector<Color>& pixels() {
    solid_.reset();
    lineageKnown_ = false;
    return px_;
  }
  void clear(Color c);

  // A digest of all drawn since the surface was last filled whole, with the drawing state each
  // part was drawn in: at two moments with the same digest the surface holds the same pixels.
  // Nothing while that cannot be told (pixels were written directly since).
  std::optional<uint64_t> lineage() const {
    return lineageKnown_ ? std::optional<uint64_t>(lineage_) : std::nullopt;
  }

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
  void stateChanged() override { stateInLineage_ = false; }
  // The pixels, for a kind of surface that paints some things itself: `what` stands for all
  // that painting depends on besides the drawing state and the pixels beneath.
  std::vector<Color>& paint(std::span<const uint64_t> what, const Rect& reach);

 private:
  // Something is drawn: the last fill no longer stands whole, and the digest takes in what
  // (an operation and its arguments) and the state it is drawn in.
  void drew(uint64_t op, std::span<const uint64_t> args);
  void mix(uint64_t op, std::span<const uint64_t> args);
  void drewPoints(uint64_t op, const void* points, size_t count);
  // The surface is one colour throughout: the digest starts over.
  void filledWhole(Color c);
  // What was just drawn lies within [left, right) x [top, bottom); and within the reach of the
  // pen around the box of the points given.
  void reached(int64_t left, int64_t top, int64_t right, int64_t bottom);
  void reachedAround(int64_t left, int64_t top, int64_t right, int64_t bottom);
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
  uint64_t lineage_ = 0;
  // The colour of the last whole fill and the box of all drawn since (while the digest is
  // known): a fill in that colour outside the box changes nothing.
  Color wholeColour_ = 0;
  Rect drawnSince_;
  bool lineageKnown_ = false;
  bool stateInLineage_ = false;
  // The drawing state as the digest last took it in (all of it, after a whole fill).
  struct Mixed {
    bool all = true;
    Pen pen;
    Brush brush;
    Rop2 rop2 = Rop2::CopyPen;
    std::optional<Rect> clip;
    Color textColor = 0, bkColor = 0;
    BkMode bkMode = BkMode::Opaque;
    uint32_t textAlign = 0;
    Font font;
  };
  Mixed mixed_;
  uint64_t patternPos_ = 0;  // the dash pattern runs on across connected segments
  Scratch scratch_;
  Dot dot_;
};

}  // namespace platform
