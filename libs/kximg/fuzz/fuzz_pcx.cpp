// PCX reader: decode any bytes as a PCX file and draw what decodes.
#include <platform/raster_dc.h>

#include "pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kximg::PcxImage img;
  if (kximg::DecodePcx({data, size}, img) == kximg::kPcxOk) {
    platform::RasterDc dc(32, 32);
    kximg::DrawPcx(img, dc, {});
  }
  return 0;
}
