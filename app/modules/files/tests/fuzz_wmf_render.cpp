// Metafiles of other programs from any bytes, drawn by libwmf. Nothing may read outside the data
// or leak (the leak check is on), and a drawing has a size within the bound asked for. The bound
// is small so that each input is drawn quickly; which records are read does not depend on it.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "modules/files/wmfRender.h"

namespace {
constexpr int kLargestSide = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that a read one past the end is caught.
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto image = vdk::ImWmfRender(bytes, kLargestSide);
  if (image && (image->width() < 1 || image->height() < 1 || image->width() > kLargestSide ||
                image->height() > kLargestSide))
    __builtin_trap();
  return 0;
}
