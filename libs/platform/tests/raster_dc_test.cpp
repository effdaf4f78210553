#include <gtest/gtest.h>
#include <platform/missing.h>
#include <platform/raster_dc.h>
#include <platform/recording_dc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace {
namespace raster_dc_test {

using namespace platform;

namespace {

constexpr Color kWhite = 0x00FFFFFF;
constexpr Color kBlack = 0;
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);

// The surface as rows of characters: '.' white, '#' black, 'r' red, 'b' blue, '?' other.
std::string picture(RasterDc& dc) {
  std::string s;
  for (int y = 0; y < dc.height(); ++y) {
    for (int x = 0; x < dc.width(); ++x) {
      const Color c = dc.getPixel(x, y);
      s += c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
    }
    s += '\n';
  }
  return s;
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct P64 {
  int64_t x = 0;
  int64_t y = 0;
};
P64 Wide(Point p) {
  return {p.x, p.y};
}

// The reference for every line: the integer line walk with one error term, in 64 bits. Calls
// visit(x, y, k) for the points k = 0, 1, ... from `from` towards `to` (the end only when
// `withEnd`) until visit answers false; returns the number of points visited.
template <class Visit>
uint64_t WalkLine(P64 from, P64 to, bool withEnd, Visit visit) {
  int64_t x = from.x, y = from.y;
  const int64_t dx = std::llabs(to.x - from.x), dy = -std::llabs(to.y - from.y);
  const int64_t sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int64_t err = dx + dy;
  for (uint64_t k = 0;; ++k) {
    const bool atEnd = x == to.x && y == to.y;
    if (atEnd && !withEnd) return k;
    if (!visit(x, y, k)) return k;
    if (atEnd) return k + 1;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The dash pen: 18 pixels on, 6 off.
bool DashOn(uint64_t pos) {
  return pos % 24 < 18;
}

// What a pen paints around each point of a walk: its dot, as offsets from the point, read from a
// dot drawn in the middle of a surface (a line of no length).
std::vector<P64> DotOf(const Pen& pen) {
  if (pen.width <= 1) return {{0, 0}};
  const int32_t n = 2 * pen.width + 1;
  RasterDc dc(n, n);
  dc.selectPen({PenStyle::Solid, pen.width, kBlack});
  dc.moveTo(pen.width, pen.width);
  dc.lineTo(pen.width, pen.width);
  std::vector<P64> dot;
  for (int32_t y = 0; y < n; ++y)
    for (int32_t x = 0; x < n; ++x)
      if (dc.getPixel(x, y) == kBlack) dot.push_back({x - pen.width, y - pen.width});
  return dot;
}

// Paints the points of walks on a reference surface as a pen does (copied, or with the
// exclusive or): nothing where a thin dashed pen is off, else its dot.
class RefPen {
 public:
  RefPen(RasterDc& ref, const Pen& pen, Rop2 rop)
      : ref_(ref), pen_(pen), rop_(rop), dot_(DotOf(pen)) {}
  void paint(int64_t x, int64_t y, uint64_t pos) {
    if (pen_.width <= 1 && pen_.style == PenStyle::Dash && !DashOn(pos)) return;
    for (const P64& d : dot_) {
      const auto px = static_cast<int32_t>(x + d.x), py = static_cast<int32_t>(y + d.y);
      const Color old = ref_.getPixel(px, py);
      if (old != kInvalidColor)
        ref_.setPixel(px, py, rop_ == Rop2::XorPen ? old ^ pen_.color : pen_.color);
    }
  }

 private:
  RasterDc& ref_;
  Pen pen_;
  Rop2 rop_;
  std::vector<P64> dot_;
};

std::string Points(std::span<const Point> pts) {
  std::ostringstream s;
  for (const Point& p : pts) s << " (" << p.x << "," << p.y << ")";
  return s.str();
}

// Whether p lies inside the closed polygon under the alternate rule, or on one of its edges.
bool InClosedPolygon(Point p, std::span<const Point> poly) {
  bool in = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Point a = poly[i], b = poly[(i + 1) % poly.size()];
    const int64_t cross =
        (int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) - (int64_t{b.y} - a.y) * (int64_t{p.x} - a.x);
    if (cross == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
        std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y))
      return true;
    // An edge across p's row counts where it crosses the row right of p.
    if ((a.y > p.y) != (b.y > p.y) && (cross > 0) == (b.y > a.y)) in = !in;
  }
  return in;
}

}  // namespace

TEST(RasterDc, LineLeavesOutItsEndPoint) {
  RasterDc dc(6, 3);
  dc.moveTo(0, 1);
  dc.lineTo(5, 1);
  EXPECT_EQ(picture(dc), "......\n#####.\n......\n");
  EXPECT_EQ(dc.currentPosition(), (Point{5, 1}));
  dc.lineTo(5, 1);  // zero length draws nothing
  EXPECT_EQ(dc.getPixel(5, 1), kWhite);
}

TEST(RasterDc, DottedAndWidePens) {
  RasterDc dc(13, 5);
  dc.selectPen({PenStyle::Dot, 1, kBlack});
  dc.moveTo(0, 0);
  dc.lineTo(13, 0);
  dc.selectPen({PenStyle::Dot, 3, kRed});  // wider than 1: solid and round
  dc.moveTo(1, 3);
  dc.lineTo(5, 3);
  EXPECT_EQ(picture(dc),
            "###...###...#\n"
            ".............\n"
            "rrrrrrr......\n"
            "rrrrrrr......\n"
            "rrrrrrr......\n");
}

// A wide pen's dot: the pixels whose centres lie within half the width of the point (for an
// even width the point is the lower right of the four middle pixels).
TEST(RasterDc, WidePenDots) {
  const struct {
    int32_t width;
    const char* picture;
  } cases[] = {
      {2, ".......\n.......\n..##...\n..##...\n.......\n.......\n"},
      {4, ".......\n..##...\n.####..\n.####..\n..##...\n.......\n"},
      {5, ".......\n..###..\n.#####.\n.#####.\n.#####.\n..###..\n"},
  };
  for (const auto& c : cases) {
    RasterDc dc(7, 6);
    dc.selectPen({PenStyle::Solid, c.width, kBlack});
    dc.moveTo(3, 3);
    dc.lineTo(3, 3);
    EXPECT_EQ(picture(dc), c.picture) << c.width;
  }
}

TEST(RasterDc, RectangleEdgesAndFill) {
  RasterDc dc(6, 5);
  dc.selectPen({PenStyle::Solid, 1, kBlack});
  dc.selectBrush({BrushStyle::Solid, kRed});
  dc.rectangle({0, 0, 5, 4});
  EXPECT_EQ(picture(dc),
            "#####.\n"
            "#rrr#.\n"
            "#rrr#.\n"
            "#####.\n"
            "......\n");
  RasterDc nopen(4, 3);
  nopen.selectPen({PenStyle::Null, 1, kBlack});
  nopen.selectBrush({BrushStyle::Solid, kBlue});
  nopen.rectangle({0, 0, 4, 3});  // one pixel smaller without a pen
  EXPECT_EQ(picture(nopen), "bbb.\nbbb.\n....\n");
}

TEST(RasterDc, EllipseStaysInItsBox) {
  RasterDc dc(9, 7);
  dc.selectBrush({BrushStyle::Null, 0});
  dc.ellipse({1, 1, 8, 6});
  const std::string p = picture(dc);
  EXPECT_EQ(dc.getPixel(1, 3), kBlack);  // touches left and right edges at the middle row
  EXPECT_EQ(dc.getPixel(7, 3), kBlack);
  EXPECT_EQ(dc.getPixel(4, 1), kBlack);  // and top and bottom at the middle column
  EXPECT_EQ(dc.getPixel(4, 5), kBlack);
  EXPECT_EQ(dc.getPixel(1, 1), kWhite);  // not the corners
  EXPECT_EQ(dc.getPixel(4, 3), kWhite);  // hollow
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(dc.getPixel(x, 0), kWhite);
    EXPECT_EQ(dc.getPixel(x, 6), kWhite);
  }
  EXPECT_EQ(dc.getPixel(8, 3), kWhite);
}

TEST(RasterDc, PolygonFillAndClip) {
  RasterDc dc(8, 6);
  dc.selectPen({PenStyle::Null, 1, 0});
  dc.selectBrush({BrushStyle::Solid, kBlack});
  const Point tri[] = {{0, 0}, {8, 0}, {0, 6}};
  dc.setClipRect(Rect{0, 0, 4, 6});
  dc.polygon(tri);
  EXPECT_EQ(dc.getPixel(5, 0), kInvalidColor);  // outside the clip
  dc.setClipRect(std::nullopt);
  // Pixels are the integer points: those inside, and those on the left and top edges.
  EXPECT_EQ(picture(dc),
            "####....\n"
            "####....\n"
            "####....\n"
            "####....\n"
            "###.....\n"
            "##......\n");
  EXPECT_EQ(dc.getPixel(-1, 0), kInvalidColor);
  EXPECT_EQ(dc.getPixel(0, 6), kInvalidColor);
}

// With pen and brush of one colour a polygon is solid: it paints today's walk of each edge and
// every pixel inside the polygon or on it (alternate rule), nothing else; with no brush, the walk
// of its edges alone.
TEST(RasterDcPolygons, FillMeetsTheOutline) {
  struct Case {
    const char* name;
    int32_t w, h;
    std::vector<Point> pts;
  };
  const Case cases[] = {
      {"thin slanted quadrilateral", 20, 40, {{3, 5}, {3, 35}, {6, 32}, {6, 2}}},
      {"thin shallow quadrilateral", 40, 20, {{1, 3}, {37, 12}, {37, 14}, {1, 4}}},
      {"thin steep quadrilateral", 30, 40, {{4, 1}, {6, 1}, {25, 38}, {24, 38}}},
      {"convex hexagon", 40, 30, {{5, 2}, {20, 1}, {33, 9}, {30, 24}, {12, 27}, {2, 14}}},
      {"concave notch", 40, 30, {{2, 2}, {36, 3}, {14, 13}, {35, 27}, {3, 25}}},
      {"triangle of one-pixel sides", 8, 8, {{3, 3}, {4, 3}, {3, 4}}},
      {"sliver with a one-pixel side", 40, 30, {{2, 2}, {3, 2}, {37, 27}}},
      {"sliver with a one-pixel slanted side", 40, 30, {{5, 28}, {6, 27}, {38, 1}}},
      {"self-crossing star", 40, 30, {{20, 1}, {32, 28}, {2, 10}, {38, 10}, {8, 28}}},
      {"partly outside", 20, 15, {{-6, -4}, {25, 3}, {10, 22}}},
      {"one-column step of a band", 16, 40, {{6, 4}, {6, 30}, {7, 22}, {7, 2}}},
      {"band step over two columns", 16, 40, {{3, 9}, {3, 12}, {5, 37}, {5, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RasterDc outline(c.w, c.h);
    for (size_t i = 0; i < c.pts.size(); ++i)
      WalkLine(Wide(c.pts[i]), Wide(c.pts[(i + 1) % c.pts.size()]), false,
               [&](int64_t x, int64_t y, uint64_t) {
                 outline.setPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), kBlack);
                 return true;
               });
    RasterDc solid = outline;
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x)
        if (InClosedPolygon({x, y}, c.pts)) solid.setPixel(x, y, kBlack);

    RasterDc dc(c.w, c.h);
    dc.selectPen({PenStyle::Solid, 1, kBlack});
    dc.selectBrush({BrushStyle::Solid, kBlack});
    dc.polygon(c.pts);
    EXPECT_EQ(picture(dc), picture(solid));
    RasterDc hollow(c.w, c.h);
    hollow.selectBrush({BrushStyle::Null, 0});
    hollow.polygon(c.pts);
    EXPECT_EQ(picture(hollow), picture(outline));
  }
}

// A trace band as the sweep drawing draws it (a quadrilateral between each two neighbouring
// columns, pen and brush of one colour) under a clip rectangle paints exactly the unclipped band's
// pixels inside the clip, whichever way each piece is walked.
TEST(RasterDcPolygons, ClippedBandPaintsTheBandInsideTheClip) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int32_t> top(-10, 35), thickness(0, 20);
  std::vector<std::array<Point, 4>> quads;
  int32_t a = 10, b = 15;
  for (int32_t x = -3; x < 70; x += 1 + static_cast<int32_t>(rng() % 2)) {
    const int32_t na = top(rng), nb = na + thickness(rng);
    const int32_t nx = x + 1 + static_cast<int32_t>(rng() % 2);
    quads.push_back({Point{x, a}, Point{x, b}, Point{nx, nb}, Point{nx, na}});
    a = na;
    b = nb;
  }
  const auto draw = [&](std::optional<Rect> clip) {
    RasterDc dc(64, 40);
    dc.selectPen({PenStyle::Solid, 1, kBlack});
    dc.selectBrush({BrushStyle::Solid, kBlack});
    dc.setClipRect(clip);
    for (const auto& q : quads) dc.polygon(q);
    dc.setClipRect(std::nullopt);
    return dc;
  };
  RasterDc whole = draw(std::nullopt);
  const Rect clip{5, 7, 50, 33};
  RasterDc expected(64, 40);
  for (int32_t y = clip.top; y < clip.bottom; ++y)
    for (int32_t x = clip.left; x < clip.right; ++x) expected.setPixel(x, y, whole.getPixel(x, y));
  RasterDc clipped = draw(clip);
  EXPECT_EQ(picture(clipped), picture(expected));
  RasterDc blank(64, 40);
  EXPECT_NE(picture(clipped), picture(blank));
}

// A run of polygons handed over at once paints what drawing them one by one paints: bands of
// steps of one to 14 columns whose sides cross, run backwards or reach far beyond the surface,
// under clips, over a patterned picture, with one colour or with pens that are drawn in order;
// a dashed line drawn afterwards goes on with the same dash position.
TEST(RasterDcPolygons, ARunPaintsWhatEachPolygonPaints) {
  struct Case {
    const char* name;
    Pen pen;
    Color brush;
    Rop2 rop;
    int32_t lo, hi;  // the range of the band's rows
    bool far;        // some rows at the ends of the coordinate range
  };
  const Case cases[] = {
      {"one colour", {PenStyle::Solid, 1, kBlack}, kBlack, Rop2::CopyPen, -5, 34, false},
      {"one colour, beyond the surface",
       {PenStyle::Solid, 1, kBlack},
       kBlack,
       Rop2::CopyPen,
       -60,
       90,
       false},
      {"one colour, far rows", {PenStyle::Solid, 1, kBlack}, kBlack, Rop2::CopyPen, -5, 34, true},
      {"pen of another colour", {PenStyle::Solid, 1, kRed}, kBlack, Rop2::CopyPen, -5, 34, false},
      {"dashed pen", {PenStyle::Dash, 1, kBlack}, kBlack, Rop2::CopyPen, -5, 34, false},
      {"exclusive or", {PenStyle::Solid, 1, kBlue}, kBlue, Rop2::XorPen, -5, 34, false},
  };
  const std::optional<Rect> clips[] = {std::nullopt, Rect{3, 4, 41, 26}, Rect{-9, -9, 100, 7}};
  std::mt19937 rng(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uniform_int_distribution<int32_t> row(c.lo, c.hi), band(-12, 25), step(0, 9);
    for (int round = 0; round < 40; ++round) {
      std::vector<Quad> quads;
      const auto pick = [&] {
        if (c.far && rng() % 6 == 0) return rng() % 2 ? kMax - 1 : kMin + 1;
        return row(rng);
      };
      int32_t x = -2, a = pick(), b = c.far ? pick() : a + band(rng);
      while (x < 50) {
        // Mostly one column to the right; now and then two, up to 14, none, or one back.
        const int32_t s = step(rng);
        const int32_t nx = s == 0   ? x - 1
                           : s == 1 ? x + 2
                           : s == 2 ? x
                           : s == 3 ? x + 3 + static_cast<int32_t>(rng() % 12)
                                    : x + 1;
        const int32_t na = pick(), nb = c.far ? pick() : na + band(rng);
        quads.push_back({Point{x, a}, Point{x, b}, Point{nx, nb}, Point{nx, na}});
        x = std::max(nx, x + 1);
        a = na;
        b = nb;
      }
      for (const std::optional<Rect>& clip : clips) {
        const auto draw = [&](bool asRun) {
          RasterDc dc(44, 30);
          for (int32_t y = 0; y < 30; ++y)
            for (int32_t px = (y % 3); px < 44; px += 3) dc.setPixel(px, y, kRed);
          dc.selectPen(c.pen);
          dc.selectBrush({BrushStyle::Solid, c.brush});
          dc.setRop2(c.rop);
          dc.setClipRect(clip);
          if (asRun) {
            dc.polygons(quads);
          } else {
            for (const Quad& q : quads) dc.polygon(q);
          }
          dc.selectPen({PenStyle::Dash, 1, kBlue});
          dc.moveTo(0, 28);
          dc.lineTo(43, 20);
          return picture(dc);
        };
        ASSERT_EQ(draw(true), draw(false)) << "round " << round;
      }
    }
  }
}

namespace {

// Drawings of every kind in black on a 30 x 30 surface: wide pens reach around their points, a
// picture and direct writes leave the surface's record of what it holds.
struct Drawing {
  const char* name;
  void (*draw)(RasterDc& dc);
};
const Drawing kDrawings[] = {
    {"line", [](RasterDc& dc) { dc.moveTo(8, 9), dc.lineTo(20, 17); }},
    {"wide line",
     [](RasterDc& dc) {
       dc.selectPen({PenStyle::Solid, 7, kBlack});
       dc.moveTo(10, 12), dc.lineTo(18, 12);
     }},
    {"wide polyline",
     [](RasterDc& dc) {
       dc.selectPen({PenStyle::Solid, 5, kBlack});
       dc.polyline(std::vector<Point>{{9, 9}, {18, 11}, {12, 18}});
     }},
    {"polygon",
     [](RasterDc& dc) {
       dc.polygon(std::vector<Point>{{8, 8}, {20, 9}, {13, 20}});
     }},
    {"run of polygons",
     [](RasterDc& dc) {
       dc.polygons(std::vector<Quad>{{Point{9, 8}, {9, 16}, {10, 15}, {10, 9}},
                                     {Point{10, 9}, {10, 15}, {14, 20}, {14, 7}}});
     }},
    {"wide rectangle",
     [](RasterDc& dc) {
       dc.selectPen({PenStyle::Solid, 4, kBlack});
       dc.rectangle({9, 9, 19, 17});
     }},
    {"wide ellipse",
     [](RasterDc& dc) {
       dc.selectPen({PenStyle::Solid, 3, kBlack});
       dc.ellipse({9, 8, 20, 19});
     }},
    {"wide arc",
     [](RasterDc& dc) {
       dc.selectPen({PenStyle::Solid, 3, kBlack});
       dc.arc({9, 8, 20, 19}, {20, 13}, {9, 13});
     }},
    {"pixel", [](RasterDc& dc) { dc.setPixel(12, 13, kBlack); }},
    {"picture",
     [](RasterDc& dc) {
       const Color one[] = {kBlack};
       dc.blit({10, 10, 14, 13}, one, 1, 1);
     }},
    {"opaque text", [](RasterDc& dc) { dc.textOut(10, 10, "ab"); }},
    {"through the pixels", [](RasterDc& dc) { dc.pixels()[12 * 30 + 12] = kBlack; }},
    {"fill of another colour",
     [](RasterDc& dc) {
       dc.fillRect({10, 11, 15, 14}, kBlack);
     }},
    {"clear", [](RasterDc& dc) { dc.clear(kBlack); }},
};

// A 30 x 30 surface filled white, with a black pen, brush and text background.
RasterDc WhiteForDrawing() {
  RasterDc dc(30, 30, kRed);
  dc.fillRect({0, 0, 30, 30}, kWhite);
  dc.selectPen({PenStyle::Solid, 1, kBlack});
  dc.selectBrush({BrushStyle::Solid, kBlack});
  dc.setBkColor(kBlack);
  dc.setTextColor(kBlack);
  return dc;
}

}  // namespace

// A surface made after others went (whose pixels it may take over) holds its background colour
// in every pixel and starts the same digest as a surface made first: smaller, equal and larger
// than the one before, in black (which a new buffer already holds) and in a colour.
TEST(RasterDc, ANewSurfaceIsItsBackgroundWhateverWentBefore) {
  const struct {
    int32_t w, h;
    Color background;
  } cases[] = {{120, 80, kBlack}, {120, 80, kRed},   {100, 70, kBlack},
               {110, 75, kWhite}, {130, 90, kBlack}, {64, 64, kRed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " in " << c.background);
    {
      // The surface before it, drawn over in other colours.
      RasterDc before(120, 80, kBlue);
      before.fillRect({0, 0, 60, 80}, c.background == kRed ? kWhite : kRed);
      before.setPixel(119, 79, kWhite);
    }
    const RasterDc dc(c.w, c.h, c.background);
    const std::vector<Color>& px = dc.pixels();
    ASSERT_EQ(px.size(), static_cast<size_t>(c.w) * static_cast<size_t>(c.h));
    EXPECT_EQ(std::count(px.begin(), px.end(), c.background), std::ssize(px));
    EXPECT_EQ(dc.lineage(), RasterDc(c.w, c.h, c.background).lineage());
  }
}

// A fill repeated over a filled area changes nothing and may be left out; after anything else
// was drawn there (by any drawing call, or through the pixels), the fill covers it again.
TEST(RasterDc, AFillCoversWhatWasDrawnSinceTheLastFill) {
  for (const Drawing& c : kDrawings) {
    SCOPED_TRACE(c.name);
    RasterDc dc = WhiteForDrawing();
    dc.fillRect({1, 1, 29, 29}, kWhite);
    c.draw(dc);
    RasterDc white(30, 30, kWhite);
    ASSERT_NE(picture(dc), picture(white));
    dc.fillRect({1, 1, 29, 29}, kWhite);
    dc.setClipRect(Rect{0, 0, 30, 30});
    dc.fillRect({0, 0, 30, 30}, kWhite);
    EXPECT_EQ(picture(dc), picture(white));
  }
}

// A fill in the colour of the last whole fill, of only the outermost row or column of what was
// drawn since, covers it there.
TEST(RasterDc, AFillInTheWholeFillsColourCoversTheEdgesOfWhatWasDrawn) {
  for (const Drawing& c : kDrawings) {
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(::testing::Message() << c.name << ", side " << side);
      RasterDc dc = WhiteForDrawing();
      c.draw(dc);
      // The box of the ink, and its outermost line on this side.
      Rect ink{30, 30, 0, 0};
      for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x)
          if (dc.getPixel(x, y) != kWhite)
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
      ASSERT_FALSE(ink.empty());
      const Rect edge = side == 0   ? Rect{ink.left, 0, ink.left + 1, 30}
                        : side == 1 ? Rect{ink.right - 1, 0, ink.right, 30}
                        : side == 2 ? Rect{0, ink.top, 30, ink.top + 1}
                                    : Rect{0, ink.bottom - 1, 30, ink.bottom};
      dc.fillRect(edge, kWhite);
      for (int32_t y = edge.top; y < edge.bottom; ++y)
        for (int32_t x = edge.left; x < edge.right; ++x)
          EXPECT_EQ(dc.getPixel(x, y), kWhite) << x << ',' << y;
    }
  }
}

// Vertices at the edge of the coordinate range: the crossings of the rows need more than 64 bits.
TEST(RasterDcPolygons, FarVerticesFillExactly) {
  struct Case {
    const char* name;
    std::vector<Point> pts;
    bool (*filled)(int32_t x, int32_t y);
  };
  const Case cases[] = {
      // The diagonal is a left edge: it is filled.
      {"right of the diagonal",
       {{kMin, kMin}, {kMax, kMax}, {kMax, kMin}},
       [](int32_t x, int32_t y) { return x >= y; }},
      // Its edge x = y / 2 crosses odd rows half-way between two pixels.
      {"right of a steep edge",
       {{-(1 << 30), kMin}, {(1 << 30) - 1, kMax - 1}, {kMax, kMin}},
       [](int32_t x, int32_t y) { return 2 * x >= y; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RasterDc dc(40, 30), expected(40, 30);
    dc.selectPen({PenStyle::Null, 1, 0});
    dc.selectBrush({BrushStyle::Solid, kBlack});
    dc.polygon(c.pts);
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < 40; ++x)
        if (c.filled(x, y)) expected.setPixel(x, y, kBlack);
    EXPECT_EQ(picture(dc), picture(expected));
  }
}

// Polylines with ends up to a few hundred pixels beyond the surface, and rings just outside the
// surface and the clip rectangle, with and without that clip, under thin, dashed and wide pens:
// the clipped walk paints exactly what today's walk of the whole line paints, the dash phase
// running on across the segments.
TEST(RasterDcLines, ClippedWalkPaintsWhatTheWholeWalkPaints) {
  struct PenCase {
    Pen pen;
    Rop2 rop;
  };
  const PenCase pens[] = {{{PenStyle::Solid, 1, kBlack}, Rop2::CopyPen},
                          {{PenStyle::Dash, 1, kBlack}, Rop2::CopyPen},
                          {{PenStyle::Solid, 3, kRed}, Rop2::XorPen},
                          {{PenStyle::Solid, 4, kBlue}, Rop2::CopyPen}};
  const Rect clip{5, 4, 31, 22};
  std::vector<std::vector<Point>> lines;
  for (const Rect& r : {Rect{0, 0, 40, 30}, clip})
    for (int32_t d = 1; d <= 2; ++d) {
      const int32_t l = r.left - d, t = r.top - d, rt = r.right - 1 + d, b = r.bottom - 1 + d;
      lines.push_back({{l, t}, {rt, t}, {rt, b}, {l, b}, {l, t}});
    }
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> nearX(-12, 52), nearY(-12, 42), farX(-250, 290),
      farY(-250, 280), coin(0, 1);
  auto point = [&] {
    return coin(rng) ? Point{nearX(rng), nearY(rng)} : Point{farX(rng), farY(rng)};
  };
  for (int n = 0; n < 150; ++n) lines.push_back({point(), point(), point()});

  for (const PenCase& pc : pens)
    for (const std::optional<Rect> c : {std::optional<Rect>{}, std::optional<Rect>{clip}})
      for (const auto& pts : lines) {
        RasterDc dc(40, 30), ref(40, 30);
        dc.selectPen(pc.pen);
        dc.setRop2(pc.rop);
        dc.setClipRect(c);
        ref.setClipRect(c);
        dc.polyline(pts);
        RefPen refPen(ref, pc.pen, pc.rop);
        uint64_t pos = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
          pos += WalkLine(Wide(pts[i]), Wide(pts[i + 1]), pc.pen.width > 1,
                          [&](int64_t x, int64_t y, uint64_t k) {
                            refPen.paint(x, y, pos + k);
                            return true;
                          });
        ASSERT_TRUE(dc.pixels() == ref.pixels())
            << "pen width " << pc.pen.width << ", clip " << c.has_value() << ", polyline"
            << Points(pts) << "\n"
            << picture(dc) << "expected\n"
            << picture(ref);
      }
}

// Lines with ends at the edge of the coordinate range on a 40 x 30 surface, against walks of their
// visible parts only. A walk from an end inside stops where the line leaves the surface. A line
// from far to far is made of whole repeats of the step (5, 3) or (1, 1): its visible part is the
// walk of a few repeats from a point of it, with the phase of the points before.
TEST(RasterDcLines, FarEndsPaintTheVisiblePart) {
  struct Walk {
    Point from, to;
    uint64_t phase;
  };
  struct Case {
    const char* name;
    std::vector<Point> drawn;
    std::vector<Walk> visible;
  };
  constexpr int32_t t = 429496729;  // 5 t = 2^31 - 3
  const Case cases[] = {
      {"inside to the far corner", {{3, 5}, {kMax, kMax}}, {{{3, 5}, {kMax, kMax}, 0}}},
      {"inside to the invalid pixel",
       {{30, 20}, {kInvalidPixel, kInvalidPixel}},
       {{{30, 20}, {kInvalidPixel, kInvalidPixel}, 0}}},
      {"across, far to far",
       {{2 - 5 * t, 4 - 3 * t}, {2 + 5 * t, 4 + 3 * t}},
       {{{-8, -2}, {52, 34}, uint64_t{t - 2} * 5}}},
      {"corner to corner of the range",
       {{kMin, kMin}, {kMax, kMax}},
       {{{-2, -2}, {40, 40}, (uint64_t{1} << 31) - 2}}},
      {"through the surface's corner pixel only",
       {{kMin + 1, kMax}, {kMax, kMin + 1}},
       {{{-1, 1}, {2, -2}, (uint64_t{1} << 31) - 2}}},
      {"passing by the surface's corner", {{kMin, kMax}, {kMax, kMin}}, {}},
      {"out and back beyond 2^32 points",
       {{5, 5}, {kMin, 5}, {kMax, 5}},
       {{{5, 5}, {-1, 5}, 0}, {{0, 5}, {40, 5}, (uint64_t{1} << 32) + 5}}},
  };
  for (const Pen& pen : {Pen{PenStyle::Solid, 1, kBlack}, Pen{PenStyle::Dash, 1, kBlack}})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (pen.style == PenStyle::Dash ? ", dashed" : ""));
      RasterDc dc(40, 30), ref(40, 30);
      dc.selectPen(pen);
      dc.polyline(c.drawn);
      RefPen refPen(ref, pen, Rop2::CopyPen);
      for (const Walk& w : c.visible) {
        bool entered = false;
        WalkLine(Wide(w.from), Wide(w.to), false, [&](int64_t x, int64_t y, uint64_t k) {
          const bool in = x >= 0 && x < 40 && y >= 0 && y < 30;
          if (entered && !in) return false;
          entered = entered || in;
          refPen.paint(x, y, w.phase + k);
          return k < 1000;
        });
      }
      EXPECT_EQ(picture(dc), picture(ref));
    }
}

TEST(RasterDc, InvertedDrawingUndoesItself) {
  RasterDc dc(5, 1);
  dc.fillRect({0, 0, 2, 1}, kRed);
  dc.setRop2(Rop2::Not);
  dc.moveTo(0, 0);
  dc.lineTo(4, 0);
  EXPECT_EQ(dc.getPixel(0, 0), 0x00FFFF00u);
  EXPECT_EQ(dc.getPixel(3, 0), kBlack);
  dc.moveTo(0, 0);
  dc.lineTo(4, 0);
  EXPECT_EQ(picture(dc), "rr...\n");
  dc.setRop2(Rop2::XorPen);
  dc.selectPen({PenStyle::Solid, 1, kRed});
  dc.moveTo(0, 0);
  dc.lineTo(5, 0);
  dc.moveTo(0, 0);
  dc.lineTo(5, 0);
  EXPECT_EQ(picture(dc), "rr...\n");
}

TEST(RasterDc, BlitStretchesAndArcIsPartial) {
  RasterDc dc(4, 4);
  const Color src[] = {kBlack, kRed, kBlue, kWhite};
  dc.blit({0, 0, 4, 4}, src, 2, 2);
  EXPECT_EQ(picture(dc), "##rr\n##rr\nbb..\nbb..\n");
  // Partly off the surface and clipped: the stretch still counts from the destination's corner.
  RasterDc clipped(4, 4);
  clipped.setClipRect(Rect{1, 1, 3, 4});
  clipped.blit({-2, -2, 6, 6}, src, 2, 2);
  clipped.setClipRect(std::nullopt);
  EXPECT_EQ(picture(clipped), "....\n.#r.\n.b..\n.b..\n");

  RasterDc arc(11, 11);
  // The upper half: from the right-hand point counter-clockwise to the left-hand point.
  arc.arc({0, 0, 11, 11}, {10, 5}, {0, 5});
  EXPECT_EQ(arc.getPixel(5, 0), kBlack);
  EXPECT_EQ(arc.getPixel(5, 10), kWhite);
}

TEST(RecordingDc, LogsCalls) {
  RecordingDc dc;
  dc.moveTo(1, 2);
  dc.lineTo(3, 4);
  dc.fillRect({0, 0, 2, 2}, kRed);
  ASSERT_EQ(dc.calls().size(), 2u);
  EXPECT_EQ(dc.calls()[0], "line 1,2 3,4");
  EXPECT_EQ(dc.calls()[1], "fill 0,0 2,2 0000FF");
}

}  // namespace raster_dc_test
}  // namespace
