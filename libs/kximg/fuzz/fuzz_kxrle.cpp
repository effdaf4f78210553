// Run-length screenshot decoder through the export, into elements blocks, then drawn.
#include <kximg/kximg.h>
#include <platform/raster_dc.h>

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy: any read beyond the given length is caught.
  std::vector<uint8_t> copy(data, data + size);
  GenElems pixels = 0;
  ImgFvPalettes palettes{0, 0};
  double time = 0;
  const int32_t n =
      ImgKxRleToFv(copy.data(), static_cast<int32_t>(copy.size()), &pixels, &palettes, &time);
  if (n > 0) {
    ImgFvScreen screen{};
    screen.width = 320;
    screen.height = 240;
    screen.pixels = &pixels;
    screen.mode = static_cast<int16_t>(size % 2);
    screen.palette0 = &palettes.palette0;
    screen.palette1 = &palettes.palette1;
    platform::RasterDc dc(80, 60);
    ImgFvToDC(platform::AsVdkDc(&dc), 0, 0, 80, 60, &screen);
  }
  GenElemsFree(&pixels);
  GenElemsFree(&palettes.palette0);
  GenElemsFree(&palettes.palette1);
  return 0;
}
