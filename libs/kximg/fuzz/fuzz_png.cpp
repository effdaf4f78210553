// PNG picture reader: header probe, decode and drawing.
#include <platform/raster_dc.h>

#include "bitmap.h"
#include "png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t w = 0, h = 0;
  kximg::ReadPngSize({data, size}, w, h);
  // Smaller limits than the library's keep each run quick; the checks are the same.
  kximg::PngLimits limits;
  limits.maxSide = 4096;
  limits.maxPixels = 2'000'000;
  kximg::RgbImage img;
  if (kximg::DecodePngPicture({data, size}, img, limits) == kximg::kPngOk) {
    platform::RasterDc dc(24, 24);
    kximg::DrawRgbStretched(img.rgb.data(), img.width, img.height, dc, 0, 0, 24, 24);
  }
  return 0;
}
