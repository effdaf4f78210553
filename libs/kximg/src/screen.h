// The instrument's screenshots: the run-length format decoder and the drawing of a decoded
// screen through its colour table.
#pragma once

#include <platform/dc.h>

#include <cstdint>
#include <span>

#include "bitmap.h"
#include "png_io.h"

namespace kximg {

// Results of DecodeKxRle below 0.
enum KxRleStatus : int32_t {
  kRleNoPixelMemory = -1,
  kRleWrongSize = -2,
  kRleInvalidCode = -3,
  kRlePastRowEnd = -4,
  kRleWrongMagic = -5,
  kRleNoPaletteMemory = -6,
  kRleTruncated = -7,  // the data ends before the header or the image is complete
};

inline constexpr size_t kRleHeaderSize = 417;

// Decodes a run-length screenshot of `data.size()` bytes, never reading beyond them. Returns the
// bytes consumed, or a status above. On -1 to -4 and -7 both palettes are released; after -3,
// -4 and a -7 within the rows the pixel block holds the rows decoded so far and the caller
// releases it. A copy from a row above the first row copies pixel value 0.
int32_t DecodeKxRle(std::span<const uint8_t> data, ScreenSink& sink);

// What a decoded screen is drawn from.
struct ScreenView {
  const uint8_t* pixels = nullptr;  // width x height palette indexes, top row first
  int32_t width = 0;
  int32_t height = 0;
  bool paletteMode = false;           // else three colours: background, colour 1, colour 2
  const uint32_t* palette = nullptr;  // the selected palette (palette mode)
  Color colour1 = 0;
  Color colour2 = 0;
};

// Draws the screen scaled to w x h at (x, y). The background is the device context's colour at
// (w / 4, h / 4); pixel values beyond the colour table are drawn in it.
void DrawScreen(const ScreenView& screen, platform::Dc& dc, int32_t x, int32_t y, int32_t w,
                int32_t h);

}  // namespace kximg
