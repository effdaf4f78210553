// An in-memory 24-bit picture and the area-averaging resampler that every drawing of the library
// goes through.
#pragma once

#include <platform/dc.h>

#include <cstdint>
#include <vector>

namespace kximg {

using platform::Color;

// A picture of colours (0x00BBGGRR), row 0 on top. Stands in for a 24-bit device-independent
// bitmap: it is what gets copied to a device context in one go.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int32_t w, int32_t h, Color fill)
      : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

  Color& at(int32_t x, int32_t y) { return px[static_cast<size_t>(y) * width + x]; }
  Color at(int32_t x, int32_t y) const { return px[static_cast<size_t>(y) * width + x]; }
  bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  int32_t width = 0;
  int32_t height = 0;
  std::vector<Color> px;
};

// Resamples an RGB source (sw x sh pixels, 3 bytes each, red first, row 0 on top) onto the whole
// of `dst`. Each destination pixel is the area-weighted average of the source pixels its
// footprint covers, measured in 1/64 of a source pixel and truncated; it is written only when
// that average differs from `transparent`.
void ResampleRgb(const uint8_t* src, int32_t sw, int32_t sh, Bitmap& dst, Color transparent);

// Draws an RGB source stretched to dw x dh at (x, y): resampled into a black picture of that size
// (black as the transparent colour) which is then copied to the device context.
void DrawRgbStretched(const uint8_t* src, int32_t sw, int32_t sh, platform::Dc& dc, int32_t x,
                      int32_t y, int32_t dw, int32_t dh);

// Copies a picture to the device context at (x, y) in its own size.
void CopyToDc(const Bitmap& bmp, platform::Dc& dc, int32_t x, int32_t y);

}  // namespace kximg
