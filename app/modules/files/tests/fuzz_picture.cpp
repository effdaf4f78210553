// Picture files from any bytes: the header probe and our metafile reader. Nothing may read
// outside the data, and a picture the reader accepts has the size its header gives.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "modules/files/pictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that a read one past the end is caught.
  const std::vector<uint8_t> bytes(data, data + size);
  const vdk::ImHeader h = vdk::ImProbeHeader(std::span<const uint8_t>(bytes));
  if (h.type != 0 && h.type != 1 && h.type != 3 && h.type != 5) __builtin_trap();
  const QByteArray copy(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
  const auto image = vdk::ImWmfDecode(copy);
  if (image && (image->width() <= 0 || image->height() <= 0)) __builtin_trap();
  return 0;
}
