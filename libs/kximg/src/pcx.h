// PCX picture files: 24-bit pictures (three 8-bit planes) are written; 24-bit and 16-colour
// (four 1-bit planes) pictures are read.
#pragma once

#include <platform/dc.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bitmap.h"

namespace kximg {

inline constexpr size_t kPcxHeaderSize = 128;
inline constexpr uint8_t kPcxManufacturer = 10;

// Results of the PCX functions (the codes the program sees).
enum PcxStatus : int16_t {
  kPcxOk = 0,
  kPcxNoMemory = 1,
  kPcxCannotWrite = 2,
  kPcxNotReadable = 3,  // cannot be opened, no complete or valid header, not a PCX file
  kPcxUnsupported = 4,  // a layout other than 24-bit or 16-colour, or data that ends early
};

struct PcxHeader {
  uint8_t manufacturer = 0;
  uint8_t version = 0;
  uint8_t encoding = 0;
  uint8_t bitsPerPixel = 0;
  uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  uint16_t hres = 0, vres = 0;
  std::array<uint8_t, 48> palette{};
  uint8_t reserved = 0;
  uint8_t planes = 0;
  uint16_t bytesPerLine = 0;
  uint16_t paletteInfo = 0;
  std::array<uint8_t, 58> filler{};
};

// The header of a 24-bit picture as this library writes it, fixed 16-colour palette included.
PcxHeader MakePcxHeader(int32_t width, int32_t height);
std::array<uint8_t, kPcxHeaderSize> StorePcxHeader(const PcxHeader& h);
PcxHeader LoadPcxHeader(std::span<const uint8_t, kPcxHeaderSize> bytes);

// Appends the run-length code of one scan line: runs of equal bytes up to 63 long; a run longer
// than one, or a single byte of 0xC0 or more, becomes 0xC0 | length and the byte.
void EncodePcxLine(std::span<const uint8_t> line, std::vector<uint8_t>& out);

// A decoded picture: the scan lines of all planes, bytes-per-line x planes x height bytes.
struct PcxImage {
  PcxHeader header;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> data;

  bool empty() const { return data.empty(); }
  bool sixteenColours() const { return header.planes == 4; }
  // The colour of a pixel, and for 16 colours its palette index (colours are compared by index).
  Color colorAt(int32_t x, int32_t y) const;
  uint32_t keyAt(int32_t x, int32_t y) const;
};

// Decodes a whole PCX file held in memory into `out` (left empty on failure).
PcxStatus DecodePcx(std::span<const uint8_t> file, PcxImage& out);

// Called after each scan line of a long loop (progress and message pumping).
using RowHook = std::function<void()>;

// Writes the device context's region (0, 0, width, height) as a 24-bit PCX file, through a
// temporary file that replaces `path` only when every byte was written.
PcxStatus WritePcxFromDc(const std::string& path, platform::Dc& dc, int32_t width, int32_t height,
                         const RowHook& afterRow, int* why = nullptr);

// Draws the picture at the origin: a background fill in the colour of pixel (0, 0), then every
// pixel that differs from it.
void DrawPcx(const PcxImage& img, platform::Dc& dc, const RowHook& afterRow);

}  // namespace kximg
