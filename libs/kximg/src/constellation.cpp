/*
 * Paints a grid picture and lays a raster of cell codes over it. DrawConstellation turns the cells
 * into RGB bytes, gets the grid from ConstellationGrid, has ResampleRgb combine the two in that
 * bitmap and copies it to the device context. ConstellationGrid fills the bitmap with the
 * background and hands it to one painter, chosen by layout. The painters divide by the raster
 * size, so both entry points check the sizes before any painting.
 */
#include "constellation.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kximg {
namespace {

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int32_t Round(double v) {
  return static_cast<int32_t>(std::floor(v + 0.5));
}

// Each channel is truncated, so 201 at 0.4 gives 80. The factor must stay between 0 and 1, or the
// product may not fit a byte.
Color Scaled(Color c, double f) {
  return platform::Rgb(static_cast<uint8_t>(platform::RedOf(c) * f),
                       static_cast<uint8_t>(platform::GreenOf(c) * f),
                       static_cast<uint8_t>(platform::BlueOf(c) * f));
}

// Layout 0: centre cross and, for grid types 1 and 2, dotted lines at offsets from the centre.
void OneGrid(const ConstellationParams& p, Bitmap& b) {
  const int32_t W = p.width, H = p.height, cw = p.rasterWidth, ch = p.rasterHeight;
  for (int32_t x = 0; x < W; ++x) b.at(x, H / 2) = p.grid;
  for (int32_t y = 0; y < H; ++y) b.at(W / 2, y) = p.grid;
  // The cross is already drawn here, so a spacing of 4 or more, or another grid type, leaves the
  // cross alone.
  if (p.spacing >= 4 || (p.gridType != 1 && p.gridType != 2)) return;

  int32_t k, j;
  if (p.gridType == 1) {
    k = p.spacing == 2 ? 24 : p.spacing == 3 ? 15 : 36;
    j = p.spacing == 2 ? 2 : p.spacing == 3 ? 4 : 1;
  } else {
    k = p.spacing == 2 ? 15 : p.spacing == 3 ? 12 : 18;
    j = p.spacing == 2 ? 2 : p.spacing == 3 ? 4 : 1;
  }
  std::vector<int32_t> offsets;
  const int32_t pairs = p.gridType == 1 ? 1 : 3;
  for (int32_t i = 0; i < pairs; ++i) {
    // Offsets are in raster cells. Type 1 with spacing 0 gives 36 * 2 = 72; type 2 gives 18 * 2,
    // 18 * 4 and 18 * 6, that is 36, 72 and 108, each on both sides of the centre.
    offsets.push_back(k * (j + 1 + 2 * i));
    offsets.push_back(-k * (j + 1 + 2 * i));
  }
  for (const int32_t d : offsets) {
    // Scales a raster position to the picture: with W 300, cw 256 and d 72, 300 * 200 / 256 =
    // 234.4 gives column 234. On a small raster the position can fall outside the picture, hence
    // the range checks below.
    const int32_t col = Round(double(W) * (cw / 2 + d) / cw);
    const int32_t row = Round(double(H) * (ch / 2 + d) / ch);
    if (col >= 0 && col < W)
      for (int32_t y = 0; y < H; y += 2) b.at(col, y) = p.grid;
    if (row >= 0 && row < H)
      for (int32_t x = 0; x < W; x += 2) b.at(x, row) = p.grid;
  }
}

// Layout 1: four quadrants, the bottom right without lines of its own.
void Quadrants(const ConstellationParams& p, Bitmap& b) {
  const int32_t W = p.width, H = p.height, cw = p.rasterWidth, ch = p.rasterHeight;
  // With an odd width or height the last column or row belongs to no quadrant and keeps the
  // bitmap's background.
  const int32_t qw = W / 2, qh = H / 2;
  const Color strong = Scaled(p.grid, 0.6), faint = Scaled(p.grid, 0.4);
  struct Quadrant {
    int32_t left, top;
    uint8_t type;
  };
  const Quadrant quadrants[4] = {
      {0, 0, p.gridType}, {qw, 0, p.gridTypeTopRight}, {0, qh, p.gridTypeBottomLeft}, {qw, qh, 0}};
  for (const Quadrant& q : quadrants) {
    // Type 0 leaves this empty: the quadrant still gets its centre lines, but no dotted ones.
    std::vector<int32_t> offsets;
    if (q.type == 1) offsets = {-72, 72};
    if (q.type == 2) offsets = {-108, -72, -36, 36, 72, 108};
    std::vector<int32_t> lineCols, lineRows;
    for (const int32_t d : offsets) {
      lineCols.push_back((cw / 2 + d) * qw / cw + q.left);
      lineRows.push_back((ch / 2 + d) * qh / ch + q.top);
    }
    const int32_t centreCol = qw / 2 + q.left, centreRow = qh / 2 + q.top;
    for (int32_t y = q.top; y < q.top + qh; ++y) {
      for (int32_t x = q.left; x < q.left + qw; ++x) {
        // Later assignments win: background, then the divider between quadrants, the quadrant's
        // centre lines and finally the dots, which also overwrite the lines they cross.
        Color c = p.background;
        if (x == W / 2 || y == H / 2) c = p.grid;
        if (x == centreCol || y == centreRow) c = strong;
        bool onLine = false;
        for (const int32_t lc : lineCols) onLine |= x == lc && y % 2 == 0;
        for (const int32_t lr : lineRows) onLine |= y == lr && x % 2 == 0;
        if (onLine) c = faint;
        b.at(x, y) = c;
      }
    }
  }
}

// A Bresenham line from a to b. The first point takes `colour`; the others take `second` on every
// other point (even y of a vertical line, even x of a horizontal one, odd x and y of a slanted
// one) and `colour` elsewhere.
void Line(Bitmap& b, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color colour, Color second) {
  const int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const bool vertical = dx == 0, horizontal = dy == 0;
  if (b.inside(x0, y0)) b.at(x0, y0) = colour;
  int32_t err = dx - dy;
  while (x0 != x1 || y0 != y1) {
    // Both tests use the value from before either update, so one pass can step diagonally.
    const int32_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x0 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y0 += sy;
    }
    // A point outside the bitmap is skipped but the walk goes on, because tilted lines may start
    // outside and enter later.
    if (!b.inside(x0, y0)) continue;
    const bool alternate = vertical     ? y0 % 2 == 0
                           : horizontal ? x0 % 2 == 0
                                        : (x0 % 2 != 0 && y0 % 2 != 0);
    b.at(x0, y0) = alternate ? second : colour;
  }
}

// Layout 2: a grid tilted by the constellation's rotation.
void Tilted(const ConstellationParams& p, Bitmap& b) {
  const int32_t W = p.width, H = p.height, cw = p.rasterWidth;
  double s = 0, t = 0;
  int32_t n = 0;
  switch (p.gridType) {
    case 0:
      s = 82.976, t = 0.5543090105056763, n = 0;
      break;
    case 1:
      s = 37.108, t = 0.30191799998283386, n = 1;
      break;
    case 2:
      s = 18.1068, t = 0.15123577415943146, n = 3;
      break;
    case 5:
      s = 9, t = 0.0625, n = 7;
      break;
    default:
      break;
  }
  // Half the sideways shift of a line across the picture: W 300 with type 2 gives 22.7, rounded to
  // 23. An unlisted grid type has t and n at 0 and yields an upright cross.
  const int32_t m = p.noRotation == 0 ? Round(W * t / 2) : 0;
  const Color g = p.grid, bg = p.background;
  Line(b, W / 2 - m, 0, W / 2 + m, H - 1, g, g);
  Line(b, 0, H / 2 - 1 + m, W - 1, H / 2 - 1 - m, g, g);
  for (int32_t i = 1; i <= n; ++i) {
    // The distance comes from the width for both directions, so rows and columns are equally far
    // apart in pixels whatever the height.
    const int32_t v = static_cast<int32_t>(std::trunc(W * 2.0 * i * s / cw + 0.5));
    Line(b, W / 2 + v - m, 0, W / 2 + v + m, H - 1, g, bg);
    Line(b, W / 2 - v - m, 0, W / 2 - v + m, H - 1, g, bg);
    Line(b, 0, H / 2 - 1 + v + m, W - 1, H / 2 - 1 + v - m, g, bg);
    Line(b, 0, H / 2 - 1 - v + m, W - 1, H / 2 - 1 - v - m, g, bg);
  }
}

}  // namespace

Bitmap ConstellationGrid(const ConstellationParams& p) {
  Bitmap b(p.width, p.height, p.background);
  if (p.width <= 0 || p.height <= 0 || p.rasterWidth <= 0 || p.rasterHeight <= 0) return b;
  switch (p.layout) {
    case 1:
      Quadrants(p, b);
      break;
    case 2:
      Tilted(p, b);
      break;
    default:
      OneGrid(p, b);
      break;
  }
  return b;
}

void DrawConstellation(const uint8_t* cells, const ConstellationParams& p, platform::Dc& dc) {
  if (!cells || p.width <= 0 || p.height <= 0 || p.rasterWidth <= 0 || p.rasterHeight <= 0) return;
  const size_t cw = static_cast<size_t>(p.rasterWidth), ch = static_cast<size_t>(p.rasterHeight);
  std::vector<uint8_t> rgb(cw * ch * 3);
  for (size_t row = 0; row < ch; ++row) {
    // The cells carry no length, so the caller must supply rasterWidth * rasterHeight bytes.
    const uint8_t* src = cells + (ch - 1 - row) * cw;  // the raster's last row on top
    uint8_t* out = rgb.data() + row * cw * 3;
    for (size_t col = 0; col < cw; ++col) {
      Color c;
      switch (src[col]) {
        case 1:
          c = platform::Rgb(0, 255, 255);
          break;
        case 2:
          c = platform::Rgb(255, 255, 0);
          break;
        case 3:
          c = platform::Rgb(255, 0, 0);
          break;
        default:
          c = p.background;
          break;
      }
      out[3 * col] = platform::RedOf(c);
      out[3 * col + 1] = platform::GreenOf(c);
      out[3 * col + 2] = platform::BlueOf(c);
    }
  }
  // The grid has to be in the bitmap before resampling, since it must show through where cells are
  // background.
  Bitmap b = ConstellationGrid(p);
  ResampleRgb(rgb.data(), p.rasterWidth, p.rasterHeight, b, p.background & 0x00FFFFFF);
  CopyToDc(b, dc, p.x, p.y);
}

}  // namespace kximg
