#include <gtest/gtest.h>
#include <platform/raster_dc.h>
#include <platform/recording_dc.h>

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
  EXPECT_EQ(picture(dc),
            "####....\n"
            "####....\n"
            "####....\n"
            "###.....\n"
            "##......\n"
            "#.......\n");
  EXPECT_EQ(dc.getPixel(-1, 0), kInvalidColor);
  EXPECT_EQ(dc.getPixel(0, 6), kInvalidColor);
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
