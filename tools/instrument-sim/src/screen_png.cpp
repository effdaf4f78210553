/*
 * Draws a picture pixel by pixel, compresses its rows with zlib and wraps them in the chunks of a
 * PNG. The same bytes come out on each call, as nothing but constants goes in.
 */
#include "screen_png.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace sim {
namespace {

// PNG stores its numbers with the highest byte first, whatever the machine's own order.
void Be32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// The length counts the data alone, while the checksum covers the type and the data.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Be32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  Be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                        static_cast<uInt>(body.size()))));
}

}  // namespace

std::string MakeTestScreenPng() {
  constexpr int kW = 320, kH = 240;
  // Rows of RGB pixels, each after its filter byte: a dark screen with a grid and a trace.
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<size_t>(kH) * (1 + kW * 3));
  for (int y = 0; y < kH; ++y) {
    raw.push_back(0);
    for (int x = 0; x < kW; ++x) {
      unsigned char r = 16, g = 24, b = 40;
      if (x % 32 == 0 || y % 24 == 0) r = g = b = 80;
      // At x = 160 this gives 200 - 7 - 120 = 73, inside the peak. The smallest value possible is
      // 28, so the trace stays below the title bar.
      const int ty = 200 - ((x * 7) % 53) - (x > 150 && x < 170 ? 120 : 0);
      if (y == ty || y == ty + 1) {
        r = 250;
        g = 220;
        b = 40;
      }
      if (y < 16) r = g = b = 200;  // title bar
      raw.push_back(r);
      raw.push_back(g);
      raw.push_back(b);
    }
  }
  uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
  std::string z(zlen, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &zlen, raw.data(), static_cast<uLong>(raw.size()),
            6);
  // compress2 has replaced the upper bound in zlen by the real length, and the unused tail must
  // go.
  z.resize(zlen);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  Be32(ihdr, kW);
  Be32(ihdr, kH);
  ihdr += '\x08';  // bit depth
  ihdr += '\x02';  // RGB
  ihdr += std::string(3, '\0');
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace sim
