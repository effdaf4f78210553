// Picture boxes: the stroke glyphs and marks pixel by pixel on the raster surface and on the
// screen surface (offscreen), fills, grey pictures, font stepping and fitting, number widths.
#include "modules/sweep/pictBox.h"

#include <gtest/gtest.h>
#include <platform/raster_dc.h>
#include <platform/recording_dc.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fakes.h"
#include "modules/sweep/qtDc.h"

namespace vdk {
namespace {

constexpr platform::Color kWhite = 0x00FFFFFF;
constexpr platform::Color kInk = 0x00000080;

struct Surface {
  const char* name;
  SurfaceFactory make;
};
void PrintTo(const Surface& s, std::ostream* os) {
  *os << s.name;
}

// The pixels of a box that are not white, as "x,y".
std::set<std::pair<int, int>> Inked(PictureBox& box) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < box.ScaleHeight(); ++y)
    for (int x = 0; x < box.ScaleWidth(); ++x)
      if (box.dc().getPixel(x, y) != kWhite) out.insert({x, y});
  return out;
}

// A picture drawn as rows of text, '#' inked, with its top-left pixel at (left, top).
std::set<std::pair<int, int>> Picture(int left, int top, const std::vector<std::string>& rows) {
  std::set<std::pair<int, int>> out;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') out.insert({left + static_cast<int>(c), top + static_cast<int>(r)});
  return out;
}

class Surfaces : public ::testing::TestWithParam<Surface> {
 protected:
  std::unique_ptr<PictureBox> Box(int w, int h) {
    auto box = std::make_unique<PictureBox>(GetParam().make, w, h, FontCheck{}, kWhite);
    box->SetForeColor(kInk);
    return box;
  }
};

TEST_P(Surfaces, GlyphsAreStrokesLeavingOutTheirEnds) {
  // Each glyph drawn at anchor (10, 10); the pictures span columns 7..13, rows 4..11.
  const std::map<char, std::vector<std::string>> glyphs = {
      {'M', {".#...#.", ".##.##.", ".#.#.#.", ".#.#.#.", ".#...#.", ".#...#.", ".#...#."}},
      {'D', {".####..", ".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#.", ".####.."}},
      {'L', {".#.....", ".#.....", ".#.....", ".#.....", ".#.....", ".#.....", ".#####."}},
      {'1', {"...#...", ".###...", "...#...", "...#...", "...#...", "...#...", "...#..."}},
      {'2', {"..###..", ".#...#.", ".....#.", "....#..", "...#...", "..#....", ".#####."}},
      {'3', {"..###..", ".#...#.", ".....#.", "...###.", ".....#.", ".#...#.", "..###.."}},
      {'4', {".....#.", "....##.", "...#.#.", "..#..#.", ".#####.", ".....#.", "......."}},
      {'5', {".#####.", ".#.....", ".#.....", ".####..", ".....#.", ".#...#.", "..###.."}},
      {'6', {"..###..", ".#...#.", ".#.....", ".####..", ".#...#.", ".#...#.", "..###.."}},
  };
  for (const auto& [glyph, rows] : glyphs) {
    auto box = Box(21, 21);
    PbDrawGlyph(*box, glyph, 10, 10);
    EXPECT_EQ(Inked(*box), Picture(7, 4, rows)) << glyph;
  }
  auto box = Box(21, 21);
  PbDrawGlyph(*box, '7', 10, 10);
  EXPECT_TRUE(Inked(*box).empty());
}

TEST_P(Surfaces, FillRectCoversItsInclusiveRectangleOnly) {
  auto box = Box(12, 12);
  PbFillRect(*box, {5, 2, 5, 8}, kInk);
  EXPECT_EQ(Inked(*box), Picture(5, 2, {"#", "#", "#", "#", "#", "#", "#"}));
  auto wide = Box(12, 12);
  PbFillRect(*wide, {1, 1, 3, 2}, kInk);
  EXPECT_EQ(Inked(*wide), Picture(1, 1, {"###", "###"}));
}

TEST_P(Surfaces, LineMarkerLeftOfThePlot) {
  const PbRect plot{20, 30, 60, 50};
  auto box = Box(70, 55);
  PbDrawLineMarker(*box, plot, 10, 3, 1, 0, 1);
  const auto inked = Inked(*box);
  // No line inside the plot; the triangle points down onto row 29 at x = 18.
  for (const auto& p : inked) EXPECT_LT(p.second, plot.top) << p.first << ',' << p.second;
  std::set<std::pair<int, int>> triangle;
  for (const auto& p : inked)
    if (p.second >= 26 && p.second <= 29) triangle.insert(p);
  EXPECT_EQ(triangle, Picture(14, 26, {".#######.", "..#####..", "...###...", "....#...."}));
  // M at anchor (18, 24), digit 1 at (25, 24).
  EXPECT_TRUE(inked.count({16, 18}) && inked.count({20, 24}));
  EXPECT_TRUE(inked.count({25, 18}) && inked.count({25, 24}));

  // Number 7: the marker glyph but no digit.
  auto seven = Box(70, 55);
  PbDrawLineMarker(*seven, plot, 10, 3, 7, 0, 1);
  const auto inked7 = Inked(*seven);
  EXPECT_TRUE(inked7.count({16, 18}));
  for (const auto& p : inked7) EXPECT_LT(p.first, 22) << p.first << ',' << p.second;

  // Inside the plot: a line from two below the top to the bottom, bottom left out.
  auto inside = Box(70, 55);
  PbDrawLineMarker(*inside, plot, 40, 3, 2, 1, 1);
  const auto in = Inked(*inside);
  EXPECT_FALSE(in.count({40, 31}));
  EXPECT_TRUE(in.count({40, 32}) && in.count({40, 49}));
  EXPECT_FALSE(in.count({40, 50}));
}

TEST_P(Surfaces, DisplayLineAboveThePlotDrawsItsMarkOnTheTopEdge) {
  const PbRect plot{5, 20, 40, 40};
  auto box = Box(70, 50);
  PbDisplayLineDraw(*box, plot, 2, 10, 2);
  const auto inked = Inked(*box);
  for (const auto& p : inked) EXPECT_GT(p.first, plot.right) << p.first << ',' << p.second;
  // The triangle at y = 20 in columns 41..43; L at (47, 23), 2 at (53, 23).
  EXPECT_TRUE(inked.count({41, 20}) && inked.count({43, 18}) && inked.count({43, 22}));
  EXPECT_TRUE(inked.count({45, 17}) && inked.count({49, 23}));
  EXPECT_TRUE(inked.count({55, 18}));

  auto onPlot = Box(70, 50);
  PbDisplayLineDraw(*onPlot, plot, 1, 30, 2);
  const auto line = Inked(*onPlot);
  EXPECT_TRUE(line.count({5, 30}) && line.count({39, 30}));
  EXPECT_FALSE(line.count({4, 30}));
}

TEST_P(Surfaces, MarkSymbolSizesItselfFromThePlot) {
  auto box = Box(101, 101);
  box->SetDrawWidth(2);
  box->SetDrawStyle(DrawStyle::Dot);
  PbDrawMarkSymbol(*box, 800, 600, 50, 50, kInk);
  const auto inked = Inked(*box);
  int left = 100, right = 0, top = 100, bottom = 0;
  for (const auto& [x, y] : inked) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  // Arms of 10 drawn with a round pen of width 7 (3 pixels either side of the centre).
  EXPECT_EQ(left, 37);
  EXPECT_EQ(right, 63);
  EXPECT_EQ(top, 37);
  EXPECT_EQ(bottom, 63);
  EXPECT_TRUE(inked.count({60, 53}));
  EXPECT_FALSE(inked.count({60, 54}));
  // Diagonals end at offset 7.
  EXPECT_TRUE(inked.count({59, 59}));
  EXPECT_FALSE(inked.count({61, 61}));
  // The box's own settings are back.
  EXPECT_EQ(box->DrawWidth(), 2);
  EXPECT_EQ(box->GetDrawStyle(), DrawStyle::Dot);
  EXPECT_EQ(box->ForeColor(), kInk);
}

TEST_P(Surfaces, RemapTurnsAPictureIntoInvertedGrey) {
  auto box = Box(3, 1);
  box->dc().setPixel(1, 0, platform::Rgb(255, 0, 0));
  box->dc().setPixel(2, 0, platform::Rgb(0, 0, 255));
  PbRemapColors(*box);
  EXPECT_EQ(box->dc().getPixel(0, 0), platform::Rgb(0, 0, 0));
  EXPECT_EQ(box->dc().getPixel(1, 0), platform::Rgb(179, 179, 179));
  EXPECT_EQ(box->dc().getPixel(2, 0), platform::Rgb(226, 226, 226));
}

TEST_P(Surfaces, CenteredTextWithoutTextIsAFilledFrame) {
  auto box = Box(12, 12);
  PbDrawCenteredText(*box, {2, 3, 6, 6}, platform::Rgb(0, 255, 0), kInk, kInk, QString());
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool frame =
          (x == 2 || x == 6 || y == 3 || y == 6) && x >= 2 && x <= 6 && y >= 3 && y <= 6;
      const bool inside = x > 2 && x < 6 && y > 3 && y < 6;
      const platform::Color want = frame ? kInk : inside ? platform::Rgb(0, 255, 0) : kWhite;
      EXPECT_EQ(box->dc().getPixel(x, y), want) << x << ',' << y;
    }
}

TEST_P(Surfaces, PointMarkerIsACrossWithItsLabels) {
  auto box = Box(45, 35);
  PbDrawPointMarker(*box, 20, 20, 2, 3, 1);
  const auto inked = Inked(*box);
  std::set<std::pair<int, int>> cross;
  for (const auto& p : inked)
    if (p.first <= 23 && p.second <= 23) cross.insert(p);
  EXPECT_EQ(cross, Picture(18, 18, {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}));
  // D at anchor (26, 26), 3 at (33, 26).
  EXPECT_TRUE(inked.count({24, 20}) && inked.count({28, 21}) && inked.count({24, 26}));
  EXPECT_TRUE(inked.count({32, 20}) && inked.count({35, 23}) && inked.count({34, 26}));
}

INSTANTIATE_TEST_SUITE_P(PictureBox, Surfaces,
                         ::testing::Values(Surface{"raster", PbRasterSurfaces()},
                                           Surface{"screen", PbScreenSurfaces()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 16-pixel label font, transparent, in `ink`.
void SelectLabelFont(QtDc& dc, platform::Color ink) {
  platform::Font f;
  f.face = "MS Sans Serif";
  f.height = -16;
  dc.selectFont(f);
  dc.setBkMode(platform::BkMode::Transparent);
  dc.setTextColor(ink);
}

TEST(PictureBox, ScreenSurfaceDrawsTexts) {
  QtDc dc(120, 40);
  platform::Font f;
  f.face = "MS Sans Serif";
  f.height = -16;
  dc.selectFont(f);
  const platform::Color green = platform::Rgb(0, 255, 0);
  dc.setBkMode(platform::BkMode::Opaque);
  dc.setBkColor(green);
  dc.setTextColor(0);
  const platform::Size s = dc.textExtent("Mg");
  EXPECT_GT(s.cx, 8);
  EXPECT_GE(s.cy, 16);
  dc.textOut(10, 5, "Mg");
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const platform::Color c = dc.getPixel(x, y);
      EXPECT_EQ(c >> 24, 0u) << x << ',' << y;  // the surface's colours stay 0x00BBGGRR
      const bool inBox = x >= 10 && x < 10 + s.cx && y >= 5 && y < 5 + s.cy;
      if (!inBox) {
        EXPECT_EQ(c, kWhite) << x << ',' << y;
      }
      if (inBox && c != green) ++ink;
    }
  EXPECT_GT(ink, 10);
  // A clip rectangle holds for texts too.
  dc.setClipRect(platform::Rect{0, 0, 60, 40});
  dc.setBkMode(platform::BkMode::Transparent);
  dc.textOut(50, 22, "WWWW");
  for (int y = 0; y < 40; ++y)
    for (int x = 60; x < 120; ++x) EXPECT_EQ(dc.getPixel(x, y), platform::kInvalidColor);
  dc.setClipRect(std::nullopt);
  for (int y = 22; y < 40; ++y)
    for (int x = 60; x < 120; ++x) EXPECT_EQ(dc.getPixel(x, y), kWhite) << x << ',' << y;
  EXPECT_EQ(dc.image().pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(dc.image().pixel(11, 6) & 0xFF000000u, 0xFF000000u);
}

// A text drawn again at the same place is copied from its last drawing only over the same pixels
// in the same colours: over another background, with a pixel beneath changed or in another
// colour it is drawn anew.
TEST(PictureBox, ScreenSurfaceRedrawsTextsOverWhatLiesBeneath) {
  constexpr int kW = 80;
  const platform::Color green = platform::Rgb(0, 255, 0), red = platform::Rgb(255, 0, 0);
  const auto draw = [](platform::Color background, platform::Color ink,
                       std::optional<platform::Point> mark) {
    QtDc dc(kW, 30, background);
    SelectLabelFont(dc, ink);
    if (mark) dc.setPixel(mark->x, mark->y, platform::Rgb(0, 255, 0));
    dc.textOut(5, 5, "Mg");
    return dc.pixels();
  };
  const auto reddish = [](platform::Color c) {
    return platform::RedOf(c) > 128 && platform::GreenOf(c) < 100;
  };
  const auto white = draw(kWhite, 0, std::nullopt);
  EXPECT_EQ(draw(kWhite, 0, std::nullopt), white);
  const auto onGreen = draw(green, 0, std::nullopt);
  EXPECT_EQ(std::count(onGreen.begin(), onGreen.end(), kWhite), 0);
  const auto marked = draw(kWhite, 0, platform::Point{5, 5});
  EXPECT_NE(marked[5 * kW + 5], kWhite);
  const auto inRed = draw(kWhite, red, std::nullopt);
  EXPECT_TRUE(std::any_of(inRed.begin(), inRed.end(), reddish));
  EXPECT_FALSE(std::any_of(white.begin(), white.end(), reddish));
  EXPECT_EQ(draw(kWhite, 0, std::nullopt), white);
}

// One surface drawing the same texts again and again (as a window's redraws do) draws each time
// what a new surface draws over the same background: after a first drawing with one text more,
// after a background under one text changed, after one text of the row changed, after the texts
// came in another order, and back.
TEST(PictureBox, ScreenSurfaceRedrawnTextsFollowTheirBackgroundAndTheirOrder) {
  constexpr int kW = 160;
  const platform::Color green = platform::Rgb(0, 255, 0);
  struct Text {
    int32_t x;
    std::string text;
  };
  const auto drawOn = [](QtDc& dc, platform::Color under, const std::vector<Text>& texts) {
    dc.fillRect({0, 0, kW, 30}, kWhite);
    dc.fillRect({40, 0, 80, 30}, under);  // beneath the second text
    SelectLabelFont(dc, 0);
    for (const Text& t : texts) dc.textOut(t.x, 5, t.text);
    return dc.pixels();
  };
  const std::vector<Text> row{{5, "Mg"}, {45, "Wa"}, {85, "ly"}};
  const std::vector<Text> changed{{5, "Mg"}, {45, "Wb"}, {85, "ly"}};
  const std::vector<Text> turned{{85, "ly"}, {45, "Wa"}, {5, "Mg"}};
  const std::vector<Text> more{{120, "Q"}, {5, "Mg"}, {45, "Wa"}, {85, "ly"}};
  QtDc same(kW, 30);
  for (const auto& [under, texts] :
       std::vector<std::pair<platform::Color, std::vector<Text>>>{{kWhite, more},
                                                                  {kWhite, row},
                                                                  {kWhite, row},
                                                                  {green, row},
                                                                  {kWhite, row},
                                                                  {kWhite, changed},
                                                                  {kWhite, row},
                                                                  {kWhite, turned},
                                                                  {green, turned},
                                                                  {kWhite, row}}) {
    QtDc fresh(kW, 30);
    const std::vector<platform::Color> drawn = drawOn(same, under, texts);
    EXPECT_EQ(drawn, drawOn(fresh, under, texts))
        << texts[1].text << (under == green ? " on green" : "");
    // Over green the text blends with green only (no grey of a text drawn over white).
    if (under == green)
      for (int32_t row = 0; row < 30; ++row)
        for (int32_t col = 40; col < 80; ++col) {
          const platform::Color c = drawn[static_cast<size_t>(row * kW + col)];
          EXPECT_TRUE(platform::RedOf(c) == 0 && platform::BlueOf(c) == 0) << col << "," << row;
        }
  }
}

// A text over one colour but for a few pixels (a frame's edge down its first column, a dot) is
// drawn again as it is drawn where it was never drawn before (its own place on a wide surface),
// however those pixels change from drawing to drawing.
TEST(PictureBox, ScreenSurfaceRedrawnTextsFollowTheOddPixelsBeneath) {
  constexpr int kW = 60;
  const platform::Color green = platform::Rgb(0, 255, 0), grey = platform::Rgb(90, 90, 90);
  struct Beneath {
    const char* what;
    int32_t edgeX;  // a line down the whole height; none when negative
    platform::Color edge;
    std::vector<platform::Point> dots;
  };
  // The picture of kW columns from ox.
  const auto drawOn = [](QtDc& dc, int32_t ox, const Beneath& b) {
    dc.fillRect({ox, 0, ox + kW, 30}, kWhite);
    if (b.edgeX >= 0) dc.fillRect({ox + b.edgeX, 0, ox + b.edgeX + 1, 30}, b.edge);
    for (const platform::Point& p : b.dots) dc.setPixel(ox + p.x, p.y, green);
    SelectLabelFont(dc, 0);
    dc.textOut(ox + 5, 5, "Mg");
    std::vector<platform::Color> part;
    for (int32_t y = 0; y < 30; ++y) {
      const auto row = dc.pixels().begin() + y * dc.width() + ox;
      part.insert(part.end(), row, row + kW);
    }
    return part;
  };
  const Beneath steps[] = {
      {"edge", 4, grey, {}},
      {"edge again", 4, grey, {}},
      {"edge in another colour", 4, green, {}},
      {"edge moved", 6, grey, {}},
      {"edge and a dot", 4, grey, {{12, 5}}},
      {"edge and the dot moved", 4, grey, {{13, 5}}},
      {"another dot before it in its row", 4, grey, {{9, 5}, {13, 5}}},
      {"and after it", 4, grey, {{13, 5}, {16, 5}}},
      {"no edge", -1, 0, {}},
      {"edge", 4, grey, {}},
  };
  QtDc same(kW, 30);
  QtDc places(kW * static_cast<int32_t>(std::size(steps) + 1), 30);
  for (size_t i = 0; i < std::size(steps); ++i) {
    const auto want = drawOn(places, kW * static_cast<int32_t>(i + 1), steps[i]);
    EXPECT_EQ(drawOn(same, 0, steps[i]), want) << steps[i].what;
  }
}

// A surface that redraws the same texts after the same drawing copies them without looking
// beneath: whatever else changed beneath a text since its last drawing (a pen's colour alone, an
// argument, the raster operation, a clip, the dash pattern's position carried over from before
// the whole fill, pixels written directly or a picture), the text is drawn as a new surface
// draws it.
TEST(PictureBox, ScreenSurfaceRedrawnTextsFollowAnyChangeBeneath) {
  constexpr int32_t kW = 40, kH = 30;
  const platform::Color green = platform::Rgb(0, 255, 0), grey = platform::Rgb(90, 90, 90);
  using Beneath = std::function<void(QtDc&)>;
  const auto line = [](platform::Color colour, platform::Rop2 rop, int32_t y) {
    return [=](QtDc& dc) {
      dc.selectPen({platform::PenStyle::Solid, 1, colour});
      dc.setRop2(rop);
      dc.moveTo(0, y);
      dc.lineTo(kW, y);
      dc.setRop2(platform::Rop2::CopyPen);
    };
  };
  const auto clipped = [=](int32_t right) {
    return [=](QtDc& dc) {
      dc.setClipRect(platform::Rect{0, 0, right, kH});
      line(green, platform::Rop2::CopyPen, 12)(dc);
      dc.setClipRect(std::nullopt);
    };
  };
  const auto quad = [=](int32_t x) {
    return [=](QtDc& dc) {
      dc.selectPen({platform::PenStyle::Solid, 1, grey});
      dc.selectBrush({platform::BrushStyle::Solid, grey});
      // A band's column: upright left and right edges.
      const platform::Quad q{{{x, 8}, {x, 14}, {x + 3, 14}, {x + 3, 8}}};
      dc.polygons(std::span(&q, 1));
    };
  };
  // A dotted line goes on from where the last one before the fill ended.
  const auto dotted = [=](int32_t before) {
    return [=](QtDc& dc) {
      dc.selectPen({platform::PenStyle::Dot, 1, grey});
      const platform::Point run[] = {{0, 0}, {before, 0}};
      dc.polyline(run);
      dc.fillRect({0, 0, kW, kH}, kWhite);
      dc.moveTo(0, 12);
      dc.lineTo(kW, 12);
    };
  };
  const auto written = [=](int32_t x) {
    return [=](QtDc& dc) { dc.pixels()[12 * kW + x] = green; };
  };
  const auto picture = [=](platform::Color c) {
    return [=](QtDc& dc) {
      const platform::Color px[] = {c, grey, grey, c};
      dc.blit({6, 8, 10, 12}, px, 2, 2);
    };
  };
  const struct {
    const char* what;
    Beneath a, b;
  } cases[] = {
      {"pen colour", line(grey, platform::Rop2::CopyPen, 12),
       line(green, platform::Rop2::CopyPen, 12)},
      {"line's place", line(grey, platform::Rop2::CopyPen, 12),
       line(grey, platform::Rop2::CopyPen, 13)},
      {"raster operation", line(grey, platform::Rop2::CopyPen, 12),
       line(grey, platform::Rop2::XorPen, 12)},
      {"clip", clipped(8), clipped(10)},
      {"quad", quad(8), quad(9)},
      {"dash pattern", dotted(1), dotted(2)},
      {"written directly", written(8), written(9)},
      {"picture", picture(green), picture(grey)},
  };
  const auto drawOn = [](QtDc& dc, const Beneath& beneath) {
    dc.fillRect({0, 0, kW, kH}, kWhite);
    // Something drawn first, in the state as it was.
    dc.setPixel(kW - 1, kH - 1, kWhite);
    beneath(dc);
    SelectLabelFont(dc, 0);
    dc.textOut(5, 5, "Mg");
    return std::as_const(dc).pixels();
  };
  for (const auto& c : cases) {
    QtDc same(kW, kH);
    for (const Beneath* step : {&c.a, &c.a, &c.b, &c.b, &c.a}) {
      QtDc fresh(kW, kH);
      const auto want = drawOn(fresh, *step);
      EXPECT_EQ(drawOn(same, *step), want) << c.what;
      // The kept screen picture follows every change too.
      EXPECT_EQ(same.screenImage(), same.image()) << c.what;
    }
    // The two drawings differ beneath the text.
    QtDc a(kW, kH), b(kW, kH);
    EXPECT_NE(drawOn(a, c.a), drawOn(b, c.b)) << c.what;
  }
}

// More surfaces than pictures are kept (more pixels than an offscreen screen's), painted in turn,
// each drawn anew now and then: each shows its own pixels, also one made where a removed one was.
TEST(PictureBox, ScreenPicturesOfManySurfacesStayApart) {
  std::vector<std::unique_ptr<QtDc>> surfaces;
  for (uint8_t k = 0; k < 6; ++k)
    surfaces.push_back(
        std::make_unique<QtDc>(600 + 10 * k, 1000, platform::Rgb(10 * k, 0, 255 - k)));
  for (int round = 0; round < 4; ++round) {
    for (size_t k = 0; k < surfaces.size(); ++k) {
      QtDc& dc = *surfaces[k];
      if ((round + k) % 3 == 0) dc.fillRect({0, 0, 5, 5}, platform::Rgb(round * 40, 200, k));
      EXPECT_EQ(dc.screenImage(), dc.image()) << "round " << round << " surface " << k;
    }
    surfaces[static_cast<size_t>(round)] = std::make_unique<QtDc>(600 + round, 1000, kWhite);
  }
}

// A surface painted at a place on an image, straight (a painter mapping it pixel for pixel) and
// through a clip (drawn from its kept picture): painted twice with nothing changed it converts
// nothing more, after a drawing once; after pixels written directly, which leave it unable to
// tell, on each paint. Each paint shows its pixels in their place and nothing beside them.
TEST(PictureBox, ScreenSurfacesPaintTheirLatestPixelsConvertedOnce) {
  constexpr int32_t kW = 37, kH = 23;
  const QPoint at(5, 3);
  const struct {
    const char* what;
    std::function<void(QtDc&)> change;
    uint64_t conversions;
  } changes[] = {
      {"nothing", [](QtDc&) {}, 0},
      {"a fill",
       [](QtDc& dc) {
         dc.fillRect({2, 20, 30, 22}, platform::Rgb(0, 90, 200));
       },
       1},
      {"written directly", [](QtDc& dc) { dc.pixels()[kW * (kH - 1) + 3] = 0x00123456; }, 2},
  };
  for (const bool clipped : {false, true})
    for (const auto& c : changes) {
      QtDc dc(kW, kH, platform::Rgb(200, 10, 10));
      dc.fillRect({1, 1, 9, 9}, kInk);
      QImage screen(kW + 10, kH + 10, QImage::Format_RGB32);
      const auto paint = [&] {
        screen.fill(Qt::black);
        QPainter p(&screen);
        p.translate(at);
        if (clipped) p.setClipRect(0, 0, kW, kH);
        dc.paintOn(p);
      };
      paint();
      c.change(dc);
      const uint64_t before = QtDc::screenConversions();
      paint();
      paint();
      EXPECT_EQ(QtDc::screenConversions() - before, c.conversions) << c.what << clipped;
      EXPECT_EQ(screen.copy(QRect(at, QSize(kW, kH))), dc.image()) << c.what << clipped;
      EXPECT_EQ(screen.pixel(at.x() - 1, at.y() - 1), qRgb(0, 0, 0)) << c.what << clipped;
    }
}

// A fill in the surface's background over the outermost row or column of a text's ink covers
// it, whether the text was drawn by Qt or copied from its last drawing.
TEST(PictureBox, ScreenSurfaceFillsCoverTexts) {
  constexpr int32_t kW = 40, kH = 30;
  QtDc dc(kW, kH);
  for (int drawing = 0; drawing < 2; ++drawing)
    for (int side = 0; side < 4; ++side) {
      dc.fillRect({0, 0, kW, kH}, kWhite);
      SelectLabelFont(dc, 0);
      dc.textOut(5, 5, "Mg");
      platform::Rect ink{kW, kH, 0, 0};
      for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
          if (dc.getPixel(x, y) != kWhite)
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
      ASSERT_FALSE(ink.empty());
      const platform::Rect edge = side == 0   ? platform::Rect{ink.left, 0, ink.left + 1, kH}
                                  : side == 1 ? platform::Rect{ink.right - 1, 0, ink.right, kH}
                                  : side == 2 ? platform::Rect{0, ink.top, kW, ink.top + 1}
                                              : platform::Rect{0, ink.bottom - 1, kW, ink.bottom};
      dc.fillRect(edge, kWhite);
      for (int32_t y = edge.top; y < edge.bottom; ++y)
        for (int32_t x = edge.left; x < edge.right; ++x)
          EXPECT_EQ(dc.getPixel(x, y), kWhite) << drawing << ": " << x << ',' << y;
    }
}

// A text cut by the picture's left edge, or by a clip, is drawn again as it was only where it was
// cut the same way: two clips of one width at different places show each its own part.
TEST(PictureBox, ScreenSurfaceRedrawsCutTextsAsCut) {
  constexpr int kW = 40;
  const auto draw = [](std::optional<platform::Rect> clip) {
    QtDc dc(kW, 30);
    SelectLabelFont(dc, 0);
    dc.setClipRect(clip);
    dc.textOut(-6, 5, "WWMW");
    return dc.pixels();
  };
  const auto whole = draw(std::nullopt);
  EXPECT_EQ(draw(std::nullopt), whole);
  const auto within = [&](const std::vector<platform::Color>& px, int32_t from, int32_t to) {
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const size_t i = static_cast<size_t>(y * kW + x);
        const platform::Color want = x >= from && x < to ? whole[i] : kWhite;
        if (px[i] != want) return ::testing::AssertionFailure() << x << ',' << y;
      }
    return ::testing::AssertionSuccess();
  };
  for (int rep = 0; rep < 2; ++rep) {
    EXPECT_TRUE(within(draw(platform::Rect{0, 0, 8, 30}), 0, 8));
    EXPECT_TRUE(within(draw(platform::Rect{8, 0, 16, 30}), 8, 16));
  }
  // Ink in both parts, the first at the picture's edge.
  for (int32_t from : {0, 8}) {
    int ink = 0;
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = from; x < from + 8; ++x)
        ink += whole[static_cast<size_t>(y * kW + x)] != kWhite;
    EXPECT_GT(ink, 5) << from;
  }
}

// An underlined text has its line under the text, wherever the text is placed, and it is drawn
// again (not copied) on every drawing.
TEST(PictureBox, ScreenSurfaceUnderlinesUnderTheText) {
  for (int rep = 0; rep < 2; ++rep) {
    QtDc dc(160, 30);
    platform::Font f;
    f.face = "MS Sans Serif";
    f.height = -11;
    f.underline = true;
    dc.selectFont(f);
    dc.setBkMode(platform::BkMode::Transparent);
    dc.setTextColor(0);
    const platform::Size s = dc.textExtent("Sweep");
    dc.textOut(90, 5, "Sweep");
    int lowest = -1, underRow = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 160; ++x) {
        if (dc.getPixel(x, y) == kWhite) continue;
        EXPECT_TRUE(x >= 89 && x <= 90 + s.cx) << x << ',' << y;  // nothing left of the text
        lowest = std::max(lowest, y);
      }
    for (int x = 90; x < 90 + s.cx; ++x) underRow += dc.getPixel(x, lowest) != kWhite;
    EXPECT_GT(underRow, s.cx * 3 / 4);  // the line runs under the whole text
  }
}

// Font records set in turn, as the drawing steps do: each gives its own font and size, and its
// name without trailing blanks is written back.
TEST(PictureBox, FontRecordsSetInTurnGiveTheirOwnFont) {
  PictureBox box(PbRasterSurfaces(), 10, 10, [](const QString&) { return true; });
  PbFontRec a{}, b{};
  std::strcpy(a.fontName, "Arial   ");
  a.fontSize = 12;
  std::strcpy(b.fontName, "Courier New");
  b.fontSize = 9;
  for (PbFontRec* rec : {&a, &b, &a, &a, &b}) {
    PbSetFontRec(box, *rec);
    const std::string name = rec == &a ? "Arial" : "Courier New";
    EXPECT_EQ(box.FontName().toStdString(), name);
    EXPECT_EQ(box.dc().font().face, name);
    EXPECT_EQ(box.FontSize(), rec->fontSize);
    EXPECT_STREQ(rec->fontName, name.c_str());
  }
  std::strcpy(a.fontName, "Arial Black ");  // a record renamed in place
  PbSetFontRec(box, a);
  EXPECT_EQ(box.dc().font().face, "Arial Black");
  EXPECT_STREQ(a.fontName, "Arial Black");
}

TEST(PictureBox, PaintPictureCopiesAndStretches) {
  PictureBox from(PbRasterSurfaces(), 2, 1);
  from.dc().setPixel(0, 0, kInk);
  PictureBox same(PbRasterSurfaces(), 4, 2);
  PbPaintPicture(from, same, 0);
  EXPECT_EQ(Inked(same), Picture(0, 0, {"#"}));
  PictureBox stretched(PbRasterSurfaces(), 4, 2);
  PbPaintPicture(from, stretched, 1);
  EXPECT_EQ(Inked(stretched), Picture(0, 0, {"##", "##"}));
}

TEST(PictureBox, RotatedTextReadsUpwardsCentredOnTheTop) {
  PictureBox box(PbScreenSurfaces(), 60, 120, FontCheck{}, kWhite);
  PbFontRec font{};
  std::strcpy(font.fontName, "Arial   ");
  font.fontSize = 12;
  PbTextOutRotated(box, {0, 60, 59, 60}, "Hello", 20, kWhite, kInk, font, 1);
  EXPECT_STREQ(font.fontName, "Arial");  // trailing blanks go
  const int32_t w = PbGetTextWidth(box, "Hello"), h = static_cast<int32_t>(box.TextHeight("Hello"));
  const auto inked = Inked(box);
  ASSERT_FALSE(inked.empty());
  for (const auto& [x, y] : inked) {
    EXPECT_GE(x, 20);
    EXPECT_LT(x, 20 + h);
    EXPECT_GE(y, 60 - w / 2);
    EXPECT_LE(y, 60 - w / 2 + w);
  }
}

TEST(PictureBox, FontSizesAreWholePixelHeights) {
  PictureBox box(PbRasterSurfaces(), 10, 10);
  PbSetFont(box, "MS Sans Serif", 8.25f);
  EXPECT_FLOAT_EQ(box.FontSize(), 8.25f);
  EXPECT_EQ(box.TextHeight({}), 11);
  EXPECT_TRUE(PbStepFontSize(box, 0.1f));
  EXPECT_FLOAT_EQ(box.FontSize(), 9.0f);
  EXPECT_TRUE(PbStepFontSize(box, -0.1f));
  EXPECT_TRUE(PbStepFontSize(box, -0.1f));
  EXPECT_FLOAT_EQ(box.FontSize(), 7.5f);
  // At one pixel nothing is smaller: the size stays where it was.
  box.SetFontSize(0.75f);
  EXPECT_FALSE(PbStepFontSize(box, -0.1f));
  EXPECT_FLOAT_EQ(box.FontSize(), 0.75f);
  // A step that leaves the five-point range changes nothing either.
  box.SetFontSize(8.25f);
  EXPECT_FALSE(PbStepFontSize(box, 6.0f));
  EXPECT_FLOAT_EQ(box.FontSize(), 8.25f);
}

TEST(PictureBox, UnknownFontsLeaveTheFontAsItWas) {
  PictureBox box(PbRasterSurfaces(), 10, 10);
  EXPECT_TRUE(box.IsFontInstalled("MS Sans Serif"));
  EXPECT_TRUE(box.IsFontInstalled("Courier New"));
  EXPECT_FALSE(box.IsFontInstalled("No Such Font Anywhere"));
  PbSetFont(box, "Courier New", 10);
  PbSetFont(box, "No Such Font Anywhere", 12);
  EXPECT_EQ(box.FontName(), "Courier New");
  EXPECT_FLOAT_EQ(box.FontSize(), 12.0f);
}

TEST(PictureBox, FitFontFallsThroughTheFallbackFonts) {
  struct Case {
    float maxHeight;
    std::set<QString> installed;
    QString font;
    float size;
  } cases[] = {
      {12, {"MS Sans Serif", "MS Dialog Light", "Small Fonts"}, "MS Sans Serif", 8.25f},
      {11, {"MS Sans Serif", "MS Dialog Light", "Small Fonts"}, "MS Sans Serif", 7.5f},
      // Below the smallest height of the first font: the second one.
      {10, {"MS Sans Serif", "MS Dialog Light", "Small Fonts"}, "MS Dialog Light", 6.0f},
      {10, {"MS Sans Serif", "Small Fonts"}, "Small Fonts", 6.75f},
      // Nothing fits: the last font at the smallest legible size, never smaller.
      {5, {"MS Sans Serif", "MS Dialog Light", "Small Fonts"}, "Small Fonts", 6.0f},
  };
  for (const Case& c : cases) {
    PictureBox box(PbRasterSurfaces(), 10, 10,
                   [&c](const QString& name) { return c.installed.count(name) > 0; });
    PbSetFont(box, "Arial", 20);
    PbFitFont(box, c.maxHeight);
    EXPECT_EQ(box.FontName(), c.font) << c.maxHeight;
    EXPECT_FLOAT_EQ(box.FontSize(), c.size) << c.maxHeight;
  }
  PictureBox box(PbRasterSurfaces(), 10, 10, [](const QString&) { return false; });
  EXPECT_EQ(PbSetFallbackFont(box, 0), 0.0f);
  EXPECT_EQ(PbSetFallbackFont(box, 3), -1.0f);
}

TEST(PictureBox, ShrinkFontRecordsTheSmallerFont) {
  PictureBox box(PbRasterSurfaces(), 10, 10);
  PbFontRec font{};
  std::strcpy(font.fontName, "MS Sans Serif");
  font.fontSize = 8.25f;
  EXPECT_TRUE(PbShrinkFontRec(box, font));
  EXPECT_STREQ(font.fontName, "MS Sans Serif");
  EXPECT_FLOAT_EQ(font.fontSize, 7.5f);
  // Down to the smallest legible size, then no further.
  int steps = 0;
  while (PbShrinkFontRec(box, font)) ASSERT_LT(++steps, 40);
  EXPECT_STREQ(font.fontName, "MS Dialog Light");
  EXPECT_EQ(PbPixelsOfSize(font.fontSize), PbPixelsOfSize(kPbLegibleFontSize));
}

// A surface whose characters have the widths of a table.
class WidthsDc : public platform::RecordingDc {
 public:
  platform::Size textExtent(std::string_view s) override {
    int32_t w = 0;
    for (char c : s) w += c == '.' ? 3 : c == '-' ? 4 : c == ',' ? 2 : 7;
    return {w, 10};
  }
};

TEST(PictureBox, NumbersAreMeasuredAndAlignedOnTheirSeparator) {
  test::TestShell t;
  std::vector<WidthsDc*> made;
  PictureBox box(
      [&made](int32_t, int32_t, platform::Color) {
        auto dc = std::make_unique<WidthsDc>();
        made.push_back(dc.get());
        return std::unique_ptr<platform::Dc>(std::move(dc));
      },
      100, 20);
  EXPECT_EQ(PbGetNumberWidth(box, "-12.5", "."), 28.0f);
  EXPECT_EQ(PbGetNumberWidth(box, "125", "."), 21.0f);
  EXPECT_EQ(PbGetNumberWidth(box, "-1,5", ","), 20.0f);

  made.back()->clearCalls();
  PbTextOutNumber(box, 50, 0, "12.5", t->str);
  PbTextOutNumber(box, 50, 10, "3.25", t->str);
  PbTextOutNumber(box, 50, 20, "", t->str);
  std::vector<std::string> texts;
  for (const std::string& c : made.back()->calls())
    if (c.rfind("text", 0) == 0) texts.push_back(c);
  EXPECT_EQ(texts, (std::vector<std::string>{"text 36,0 12.5", "text 43,10 3.25"}));
}

// A line's label keeps to the line's rectangle: one that fits interrupts the line, a longer one
// is cut with an ellipsis at the right edge and no line is drawn beyond it.
TEST(PictureBox, ALabelledLineKeepsItsLabelInsideItsRectangle) {
  std::vector<WidthsDc*> made;
  PictureBox box(
      [&made](int32_t, int32_t, platform::Color) {
        auto dc = std::make_unique<WidthsDc>();
        made.push_back(dc.get());
        return std::unique_ptr<platform::Dc>(std::move(dc));
      },
      300, 60);
  const PbRect rect{0, 10, 99, 50};
  const auto draw = [&](const QString& label) {
    made.back()->clearCalls();
    PbDrawLabelledHLine(box, rect, 30, 50, label);
    std::vector<std::string> out;
    for (const std::string& c : made.back()->calls())
      if (c.rfind("text", 0) == 0 || c.rfind("line", 0) == 0) out.push_back(c);
    return out;
  };
  EXPECT_EQ(draw(QStringLiteral("ab")),
            (std::vector<std::string>{"line 0,30 50,30", "text 50,25 ab", "line 64,30 99,30"}));
  // 105 pixels from the middle of a 100-pixel rectangle: "Thre" and the ellipsis (3 bytes).
  EXPECT_EQ(draw(QStringLiteral("Threshold 10 dB")),
            (std::vector<std::string>{"line 0,30 50,30", "text 50,25 Thre\u2026"}));
}

}  // namespace
}  // namespace vdk

namespace vdk {
namespace {

// Texts reach the surface as UTF-8, ASCII or not, whichever came before: measured by their
// characters, written as they are.
// Pictures between Qt and the raster surface: each channel keeps its place both ways (an image
// with alpha loses it), a copy onto a smaller surface or at an offset keeps to both pictures and
// leaves the rest of the target as it was.
TEST(PictureBox, PicturesCrossBetweenQtAndTheRasterSurface) {
  QImage argb(3, 2, QImage::Format_ARGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) argb.setPixel(x, y, qRgba(10 * x + 1, 20 * y + 2, 30 + x + y, 255));
  argb.setPixel(2, 1, qRgba(0x12, 0x34, 0x56, 0x80));
  const auto dc = RasterOf(argb);
  ASSERT_EQ(dc->width(), 3);
  ASSERT_EQ(dc->height(), 2);
  EXPECT_EQ(dc->getPixel(1, 0), platform::Rgb(11, 2, 31));
  EXPECT_EQ(dc->getPixel(0, 1), platform::Rgb(1, 22, 31));
  const QImage back = ImageOf(*dc);
  EXPECT_EQ(back.format(), QImage::Format_RGB32);
  EXPECT_EQ(back.pixel(1, 0), qRgb(11, 2, 31));
  EXPECT_EQ(back.pixel(2, 1), argb.convertToFormat(QImage::Format_RGB32).pixel(2, 1));
  // Rows long enough for the conversion's wide steps and a rest come back pixel for pixel.
  QImage wide(19, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 19; ++x) wide.setPixel(x, y, qRgb(13 * x, 7 * y + x, 255 - x - y));
  EXPECT_EQ(ImageOf(*RasterOf(wide)), wide);

  platform::RasterDc small(2, 1, kInk);
  RasterOf(argb, small);
  EXPECT_EQ(small.pixels(), (std::vector<platform::Color>{dc->getPixel(0, 0), dc->getPixel(1, 0)}));
  platform::RasterDc tall(1, 3, kInk);
  RasterOf(argb, tall);
  EXPECT_EQ(tall.pixels(),
            (std::vector<platform::Color>{dc->getPixel(0, 0), dc->getPixel(0, 1), kInk}));

  for (const QPoint at : {QPoint(1, 1), QPoint(-1, 2), QPoint(3, -1), QPoint(9, 0)}) {
    QImage page(4, 3, QImage::Format_RGB32);
    page.fill(qRgb(7, 7, 7));
    ImageOf(*dc, page, at);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        const QPoint from = QPoint(x, y) - at;
        const bool inside = from.x() >= 0 && from.x() < 3 && from.y() >= 0 && from.y() < 2;
        EXPECT_EQ(page.pixel(x, y), inside ? back.pixel(from) : qRgb(7, 7, 7))
            << at.x() << ',' << at.y() << ": " << x << ',' << y;
      }
  }
}

TEST(PictureBox, TextsReachTheSurfaceAsUtf8) {
  auto dc = std::make_unique<platform::RecordingDc>();
  platform::RecordingDc* rec = dc.get();
  PictureBox box([&dc](int32_t, int32_t, platform::Color) { return std::move(dc); }, 100, 20);
  const QString texts[] = {QStringLiteral("dBm"), QStringLiteral("dB\u00B5V"),
                           QStringLiteral("\u00B0"), QStringLiteral("ab")};
  for (const QString& t : texts) {
    rec->clearCalls();
    PbTextOut(box, 1, 2, t);
    EXPECT_EQ(rec->calls(), std::vector<std::string>{"text 1,2 " + t.toStdString()});
    // The recording surface measures bytes: two for each of these non-ASCII characters.
    EXPECT_EQ(box.TextWidth(t), box.TextWidth(QString(t.toUtf8().size(), u'x')));
  }
}

}  // namespace
}  // namespace vdk
