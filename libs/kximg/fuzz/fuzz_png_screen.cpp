// PNG screenshot decoder through the export, into elements blocks.
#include <kximg/kximg.h>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);
  GenElems pixels = 0;
  ImgFvPalettes palettes{0, 0};
  double time = 0;
  const int32_t n =
      ImgPngToFv(copy.data(), static_cast<int32_t>(copy.size()), &pixels, &palettes, &time);
  // A result of 0 promises that all three blocks are already freed and their handles cleared; the
  // trap turns a broken promise into a crash the fuzzer reports.
  if (n == 0 && (pixels || palettes.palette0 || palettes.palette1)) __builtin_trap();
  GenElemsFree(&pixels);
  GenElemsFree(&palettes.palette0);
  GenElemsFree(&palettes.palette1);
  return 0;
}
