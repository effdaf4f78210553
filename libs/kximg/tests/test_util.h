// Helpers shared by the library's tests: temporary folders, the independent reader (Pillow),
// test pictures and hand-made screenshot fixtures.
#pragma once

#include <platform/raster_dc.h>
#include <testsupport/files.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "png_io.h"

namespace kximg::test {

using Bytes = std::vector<uint8_t>;

using vdk::test::FilesIn;
using vdk::test::ReadBytes;
using vdk::test::TempDir;
using vdk::test::WriteBytes;

// Whether the system Python with Pillow is there (the pyenv python3 on PATH has no Pillow).
bool HavePillow();
// Runs a Python snippet under the system Python; sys.argv[1:] are `args`. True on exit code 0.
bool RunPython(const std::string& code, const std::vector<std::string>& args);
// Python: opens argv[1], checks that Pillow sees format argv[3], writes its RGB bytes to argv[2].
inline constexpr const char* kPillowToRgb = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
assert im.format == sys.argv[3], im.format
open(sys.argv[2], 'wb').write(im.convert('RGB').tobytes())
)";

// A picture with long runs, single bytes of 0xC0 and above, and noise.
platform::Color PatternColour(int32_t x, int32_t y);
void PaintPattern(platform::RasterDc& dc);
RgbImage PatternRgb(int32_t width, int32_t height);

// The DC's pixels as RGB bytes.
Bytes RgbOf(platform::RasterDc& dc);

// A PNG in memory, written with libpng: 8-bit palette or RGB (or other layouts for refusals).
struct PngRecipe {
  uint32_t width = 320;
  uint32_t height = 240;
  int bitDepth = 8;
  int colourType = 3;  // palette
  bool interlaced = false;
  int paletteEntries = 128;
  std::vector<uint8_t> samples;  // rows of samples; generated when empty
  std::optional<std::pair<std::string, std::string>> textBefore;  // key, text
  std::optional<std::pair<std::string, std::string>> textAfter;
};
Bytes MakePng(const PngRecipe& recipe);
// The palette colour of entry k in MakePng's palettes.
platform::Color RecipePaletteColour(int k);

// A screen sink over plain vectors that records what the decoders do.
struct VectorSink : ScreenSink {
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> palette[2];
  std::optional<std::string> time;
  bool failPixels = false;
  int failPalette = -1;

  uint8_t* allocPixels() override;
  uint32_t* allocPalette(int which) override;
  void releasePixels() override { pixels.clear(); }
  void releasePalettes() override {
    palette[0].clear();
    palette[1].clear();
  }
  void setTime(const char* text) override { time = text; }
};

// Builds run-length screenshots.
struct RleBuilder {
  std::string time = "10.05.2014 08:05:30";
  uint16_t width = 320;
  uint16_t height = 240;
  Bytes rows;

  RleBuilder& code(std::initializer_list<uint8_t> bytes) {
    rows.insert(rows.end(), bytes);
    return *this;
  }
  // A row of 320 pixels of one value, in runs.
  RleBuilder& plainRow(uint8_t value);
  Bytes header() const;
  Bytes build() const;
};
// Colour of entry k of palette `which` in RleBuilder's header.
platform::Color RlePaletteColour(int which, int k);

}  // namespace kximg::test
