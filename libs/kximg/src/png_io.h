// PNG through libpng: picture files (8-bit RGB and palette pictures read, 8-bit RGB written) and
// the instrument's palette screenshots.
//
// libpng reports errors by a long jump. Every libpng call runs inside a small function whose
// frame owns nothing (only plain locals), with its own jump target, so a jump never passes a C++
// frame that owns resources. Dimensions are capped before any picture memory is taken.
#pragma once

#include <platform/dc.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kximg {

// An RGB picture: 3 bytes per pixel, red first, row 0 on top.
struct RgbImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgb;
};

// Largest picture that is decoded; bigger headers are refused before memory is taken.
struct PngLimits {
  uint32_t maxSide = 16384;
  uint64_t maxPixels = 40'000'000;
};

bool HasPngSignature(std::span<const uint8_t> data);

// Results of DecodePngPicture.
enum PngPictureStatus : int16_t {
  kPngOk = 0,
  kPngUnreadable = -2,   // not a PNG, or it cannot be decoded
  kPngUnsupported = -3,  // a layout other than 8-bit RGB or 8-bit palette, non-interlaced
};

// Reads the image header of a PNG held in memory. False when it cannot be decoded.
bool ReadPngSize(std::span<const uint8_t> data, uint32_t& width, uint32_t& height);

// Decodes an 8-bit RGB or palette PNG into RGB (palette indexes beyond the palette give black).
PngPictureStatus DecodePngPicture(std::span<const uint8_t> data, RgbImage& out,
                                  const PngLimits& limits = {});

// Encodes RGB rows as an 8-bit RGB PNG with no chunks beyond the image's own and writes it
// through a temporary file that replaces `path` on success. Returns 0 or 2.
int16_t WritePngFile(const std::string& path, const RgbImage& img, int* why = nullptr);

// Reads the device context's region (0, 0, width, height) into RGB.
RgbImage RgbFromDc(platform::Dc& dc, int32_t width, int32_t height);

// --- Screenshots ---------------------------------------------------------------------------

inline constexpr int32_t kScreenWidth = 320;
inline constexpr int32_t kScreenHeight = 240;
inline constexpr size_t kScreenPixels = size_t{kScreenWidth} * kScreenHeight;
inline constexpr size_t kPaletteEntries = 256;  // entries of a palette block
inline constexpr size_t kPaletteColours = 64;   // entries that hold colours

// Where a screenshot decoder puts what it decodes. The decoders ask for the memory in the order
// the program's blocks are allocated and hand over the time text as soon as it is known.
class ScreenSink {
 public:
  virtual ~ScreenSink() = default;
  // 76,800 bytes, or null when there is no memory.
  virtual uint8_t* allocPixels() = 0;
  // Palette 0 or 1: 256 colours, or null when there is no memory.
  virtual uint32_t* allocPalette(int which) = 0;
  virtual void releasePixels() = 0;
  virtual void releasePalettes() = 0;
  // The time of the shot as text (day, month, year, hours, minutes, optional seconds).
  virtual void setTime(const char* text) = 0;
};

// Decodes a PNG screenshot: 320 x 240, 8-bit palette of exactly 128 entries, non-interlaced,
// with an optional "Creation Time" text. Returns the bytes consumed, or 0 on any failure (all
// memory released; a time already handed over stays).
int32_t DecodePngScreen(std::span<const uint8_t> data, ScreenSink& sink);

}  // namespace kximg
