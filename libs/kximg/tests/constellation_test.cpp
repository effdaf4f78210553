/*
 * Draws small constellation pictures and compares them with pictures spelt out as text, one
 * character per pixel. A test fills the parameters and a raster of cell values, lets
 * DrawConstellation paint onto a surface, and reads the surface back through Picture. An all-zero
 * raster leaves the grid bare, so that grid lines and cells can be checked apart.
 * ConstellationGrid yields the grid alone as a bitmap and needs no raster.
 */
#include "constellation.h"

#include <gtest/gtest.h>
#include <platform/raster_dc.h>

#include <map>

namespace {
namespace constellation_test {

using namespace kximg;
using platform::Color;
using platform::RasterDc;
using platform::Rgb;

namespace {

constexpr Color kBackground = Rgb(0, 0, 40);
constexpr Color kGrid = Rgb(200, 100, 50);
constexpr Color kStrong = Rgb(120, 60, 30);  // grid x 0.6
constexpr Color kFaint = Rgb(80, 40, 20);    // grid x 0.4

// Reads the w x h pixels from (x0, y0), top row first. A colour missing from the table becomes
// '?', so an unexpected shade shows up in the failure text instead of stopping the test.
std::vector<std::string> Picture(RasterDc& dc, int x0, int y0, int w, int h) {
  const std::map<Color, char> names = {{kBackground, '.'},    {kGrid, '#'},
                                       {kStrong, 's'},        {kFaint, 'f'},
                                       {Rgb(255, 0, 0), 'r'}, {0x00FFFFFF, 'w'}};
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + h; ++y) {
    std::string row;
    for (int x = x0; x < x0 + w; ++x) {
      const auto it = names.find(dc.getPixel(x, y));
      row += it == names.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

// Fields not set here keep the defaults of ConstellationParams. The raster drawn with the result
// holds one byte per cell, so it must have cw x ch bytes.
ConstellationParams Params(int layout, int w, int h, int cw, int ch) {
  ConstellationParams p;
  p.layout = static_cast<uint8_t>(layout);
  p.width = w;
  p.height = h;
  p.rasterWidth = cw;
  p.rasterHeight = ch;
  p.background = kBackground;
  p.grid = kGrid;
  return p;
}

}  // namespace

TEST(Constellation, OneGridWithDottedLines) {
  // 288 raster units across 16 pixels; grid type 1, spacing code 0: lines at +-72 units.
  ConstellationParams p = Params(0, 16, 16, 288, 288);
  p.gridType = 1;
  p.x = 2;
  p.y = 1;
  const std::vector<uint8_t> empty(288 * 288, 0);
  RasterDc dc(20, 18, 0x00FFFFFF);
  DrawConstellation(empty.data(), p, dc);
  const std::vector<std::string> expected = {
      "....#...#...#...", "........#.......", "....#...#...#...", "........#.......",
      "#.#.#.#.#.#.#.#.", "........#.......", "....#...#...#...", "........#.......",
      "################", "........#.......", "....#...#...#...", "........#.......",
      "#.#.#.#.#.#.#.#.", "........#.......", "....#...#...#...", "........#.......",
  };
  // One pixel covers 288 / 16 = 18 units, so 72 units are 4 pixels: dotted lines at 8 - 4 = 4 and
  // 8 + 4 = 12, solid ones at 8.
  EXPECT_EQ(Picture(dc, 2, 1, 16, 16), expected);
  EXPECT_EQ(dc.getPixel(1, 1), 0x00FFFFFFu);  // nothing outside the picture

  // Spacing code 4 and unknown grid types draw the centre cross only.
  for (const auto& [type, spacing] : {std::pair{1, 4}, std::pair{3, 0}}) {
    p.gridType = static_cast<uint8_t>(type);
    p.spacing = static_cast<uint8_t>(spacing);
    const Bitmap b = ConstellationGrid(p);
    int gridPixels = 0;
    for (const Color c : b.px) gridPixels += c == kGrid;
    // The cross is a full column and a full row of 16 pixels that share their crossing: 16 + 16 -
    // 1 = 31.
    EXPECT_EQ(gridPixels, 31) << type << "/" << spacing;
  }
}

TEST(Constellation, FourQuadrants) {
  ConstellationParams p = Params(1, 16, 16, 288, 288);
  p.gridType = 1;            // top left: +-72
  p.gridTypeTopRight = 2;    // +-36, +-72, +-108
  p.gridTypeBottomLeft = 0;  // none
  const std::vector<uint8_t> empty(288 * 288, 0);
  RasterDc dc(16, 16);
  DrawConstellation(empty.data(), p, dc);
  const std::vector<std::string> expected = {
      "..f.s.f.#fffsfff", "....s...f.f.f.f.", "f.f.f.f.ffffffff", "....s...f.f.f.f.",
      "ssfsssfssfffsfff", "....s...f.f.f.f.", "f.f.f.f.ffffffff", "....s...f.f.f.f.",
      "####s#######s###", "....s...#...s...", "....s...#...s...", "....s...#...s...",
      "ssssssssssssssss", "....s...#...s...", "....s...#...s...", "....s...#...s...",
  };
  // A quadrant squeezes 288 units into 8 pixels, 36 per pixel, so +-72 falls 2 pixels from its
  // centre at 4, and +-36, +-72, +-108 fall 1, 2 and 3 pixels from column 12. Where lines meet,
  // faint dots can win: at row 1, column 8 a dot stands in place of the picture's centre line.
  EXPECT_EQ(Picture(dc, 0, 0, 16, 16), expected);
}

TEST(Constellation, TiltedGrid) {
  // Grid type 5 without rotation: dotted lines every 2 pixels around the centre.
  ConstellationParams p = Params(2, 12, 12, 108, 108);
  p.gridType = 5;
  p.noRotation = 1;
  const std::vector<std::string> straight = {
      "#.#.#.#.#.#.", "##.#.#.#.#.#", "......#.....", "####.#.#.###",
      "......#.....", "############", "......#.....", "####.#.#.###",
      "......#.....", "##.#.#.#.#.#", "......#.....", "##.#.#.#.#.#",
  };
  const std::vector<uint8_t> empty(108 * 108, 0);
  RasterDc dc(12, 12);
  DrawConstellation(empty.data(), p, dc);
  EXPECT_EQ(Picture(dc, 0, 0, 12, 12), straight);

  // Grid type 1 tilted by round(16 x 0.3019 / 2) = 2 pixels, one pair of dotted lines.
  p = Params(2, 16, 12, 300, 300);
  // The parameters were built anew just before, so noRotation is back at its default and the tilt
  // applies.
  p.gridType = 1;
  const std::vector<std::string> tilted = {
      "..#...#...####..", "..#...#.#.#.....", "..####.#...#....", "#......#......##",
      "...#...#..####..", "....#.####..#...", "..####..#...#...", "##.......#....#.",
      ".....#...#####..", "......#.#.......", "..#####...#...#.", "#.....#...#...#.",
  };
  const Bitmap b = ConstellationGrid(p);
  RasterDc tiltedDc(16, 12);
  CopyToDc(b, tiltedDc, 0, 0);
  EXPECT_EQ(Picture(tiltedDc, 0, 0, 16, 12), tilted);
}

TEST(Constellation, CellsCoverTheGridLastRowOnTop) {
  // A 4 x 4 raster over 8 x 8 pixels: each cell covers 2 x 2 pixels.
  ConstellationParams p = Params(0, 8, 8, 4, 4);
  std::vector<uint8_t> cells(16, 0);
  cells[3 * 4 + 0] = 3;  // last row, first column: top left of the picture
  cells[0 * 4 + 3] = 1;  // first row, last column: bottom right
  cells[1 * 4 + 2] = 7;  // unknown values are background: the grid stays
  RasterDc dc(8, 8);
  DrawConstellation(cells.data(), p, dc);
  const std::vector<std::string> expected = {
      "rr..#...", "rr..#...", "....#...", "....#...",
      "########", "....#...", "....#.??", "....#.??",
  };
  EXPECT_EQ(Picture(dc, 0, 0, 8, 8), expected);
  // Cyan has no letter in Picture's table and reads as '?' above, so the colour of value 1 is
  // checked here.
  EXPECT_EQ(dc.getPixel(7, 7), Rgb(0, 255, 255));
}

}  // namespace constellation_test
}  // namespace
