// The constellation raster of a digital-TV measurement drawn over its grid.
#pragma once

#include <platform/dc.h>

#include <cstdint>

#include "bitmap.h"

namespace kximg {

struct ConstellationParams {
  int32_t rasterWidth = 0;   // cw
  int32_t rasterHeight = 0;  // ch
  int32_t width = 0;         // W, the picture
  int32_t height = 0;        // H
  int32_t x = 0;
  int32_t y = 0;
  Color background = 0;
  Color grid = 0;
  uint8_t gridType = 0;  // layouts 0 and 2; the top-left quadrant in layout 1
  uint8_t gridTypeTopRight = 0;
  uint8_t gridTypeBottomLeft = 0;
  uint8_t spacing = 0;     // layout 0
  uint8_t layout = 0;      // 1 quadrants, 2 tilted, anything else one grid
  uint8_t noRotation = 0;  // layout 2
};

// The grid of the chosen layout on the background, before the raster is laid over it.
Bitmap ConstellationGrid(const ConstellationParams& p);

// Draws the raster (rasterWidth x rasterHeight cells, its last row at the top; 1 cyan, 2 yellow,
// 3 red, anything else background) averaged over the grid, with the grid showing wherever the
// averaged cells are background.
void DrawConstellation(const uint8_t* cells, const ConstellationParams& p, platform::Dc& dc);

}  // namespace kximg
