/*
 * Turns a run-length screenshot into palette indexes in blocks obtained from a sink, and paints
 * such indexes on a device context. The decoder checks the header field by field, handing over the
 * time and the palettes on the way, then fills the pixel block row by row. Drawing is a separate
 * step that works from a view of the pixels, maps each index to a colour and passes the RGB rows
 * to the resampler.
 */
#include "screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bitmap.h"

namespace kximg {
namespace {

constexpr char kRleMagic[8] = {'Q', '&', 'T', 'R', 'L', 'E', '0', '1'};
constexpr size_t kTimeOffset = 9;
constexpr size_t kTimeSize = 20;
constexpr size_t kPaletteOffset = kTimeOffset + kTimeSize;
// 29 + 2 * 3 * 64 = 413; two 16-bit sizes follow, which makes the 417 bytes of kRleHeaderSize.
constexpr size_t kSizeOffset = kPaletteOffset + 2 * 3 * kPaletteColours;

uint32_t BigEndian16(const uint8_t* p) {
  return (uint32_t{p[0]} << 8) | p[1];
}

void FillPalette(uint32_t* palette, const uint8_t* rgb) {
  for (size_t k = 0; k < kPaletteEntries; ++k)
    palette[k] =
        k < kPaletteColours ? platform::Rgb(rgb[3 * k], rgb[3 * k + 1], rgb[3 * k + 2]) : 0;
}

}  // namespace

int32_t DecodeKxRle(std::span<const uint8_t> data, ScreenSink& sink) {
  const size_t size = data.size();
  const uint8_t* d = data.data();
  // Short data that matches the magic so far, or is empty, counts as truncated; one differing byte
  // makes it the wrong magic.
  if (size < sizeof kRleMagic)
    return size > 0 && std::memcmp(d, kRleMagic, size) != 0 ? kRleWrongMagic : kRleTruncated;
  if (std::memcmp(d, kRleMagic, sizeof kRleMagic) != 0) return kRleWrongMagic;
  if (size < kPaletteOffset) return kRleTruncated;

  // The time field need not end in a NUL; the converter gets a terminated copy.
  char time[kTimeSize + 12] = {};
  std::memcpy(time, d + kTimeOffset, kTimeSize);
  // Handed over before the full header is checked, so data that ends after the time field still
  // delivers its time.
  sink.setTime(time);
  if (size < kRleHeaderSize) return kRleTruncated;

  uint32_t* pal0 = sink.allocPalette(0);
  if (!pal0) return kRleNoPaletteMemory;
  uint32_t* pal1 = sink.allocPalette(1);
  if (!pal1) {
    sink.releasePalettes();
    return kRleNoPaletteMemory;
  }
  FillPalette(pal0, d + kPaletteOffset);
  FillPalette(pal1, d + kPaletteOffset + 3 * kPaletteColours);

  auto fail = [&](int32_t status) {
    sink.releasePalettes();
    return status;
  };
  if (BigEndian16(d + kSizeOffset) != kScreenWidth ||
      BigEndian16(d + kSizeOffset + 2) != kScreenHeight)
    return fail(kRleWrongSize);
  uint8_t* px = sink.allocPixels();
  if (!px) return fail(kRleNoPixelMemory);

  size_t pos = kRleHeaderSize;
  for (int32_t y = 0; y < kScreenHeight; ++y) {
    uint8_t* row = px + static_cast<size_t>(y) * kScreenWidth;
    int32_t col = 0;
    while (col < kScreenWidth) {
      if (pos >= size) return fail(kRleTruncated);
      const uint8_t code = d[pos++];
      if (code < 0x80) {
        row[col++] = code;
        continue;
      }
      if (pos >= size) return fail(kRleTruncated);
      // Runs are 2 to 257 pixels long and may not cross a row: 0x85 0x03 writes five pixels of
      // value 5.
      const int32_t n = d[pos++] + 2;
      if (col + n > kScreenWidth) return fail(kRlePastRowEnd);
      if (code < 0xC0) {
        std::fill_n(row + col, n, static_cast<uint8_t>(code - 0x80));
      } else if (code == 0xFE || code == 0xFF) {
        const int32_t up = code == 0xFE ? 2 : 1;
        // The copy reads the same columns one or two rows up, so source and target never overlap.
        if (y >= up)
          std::memcpy(row + col, row + col - up * kScreenWidth, static_cast<size_t>(n));
        else
          std::fill_n(row + col, n, uint8_t{0});
      } else {
        return fail(kRleInvalidCode);
      }
      col += n;
    }
  }
  return static_cast<int32_t>(pos);
}

void DrawScreen(const ScreenView& screen, platform::Dc& dc, int32_t x, int32_t y, int32_t w,
                int32_t h) {
  if (!screen.pixels || screen.width <= 0 || screen.height <= 0 || w <= 0 || h <= 0) return;
  if (screen.paletteMode && !screen.palette) return;
  // Sampled before anything is drawn, while the context still shows what lies behind the screen.
  const Color background = dc.getPixel(w / 4, h / 4) & 0x00FFFFFF;
  Color table[kPaletteColours];
  size_t entries;
  if (screen.paletteMode) {
    entries = kPaletteColours;
    std::copy_n(screen.palette, kPaletteColours, table);
  } else {
    entries = 3;
    table[0] = background;
    table[1] = screen.colour1;
    table[2] = screen.colour2;
  }
  const size_t count = static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height);
  std::vector<uint8_t> rgb(count * 3);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t v = screen.pixels[i];
    // Only the first entries of table are set in three-colour mode, so this test also keeps unset
    // ones from being read: value 3 gives the background there, but palette entry 3 in palette
    // mode.
    const Color c = v < entries ? table[v] : background;
    rgb[3 * i] = platform::RedOf(c);
    rgb[3 * i + 1] = platform::GreenOf(c);
    rgb[3 * i + 2] = platform::BlueOf(c);
  }
  DrawRgbStretched(rgb.data(), screen.width, screen.height, dc, x, y, w, h);
}

}  // namespace kximg
