/*
 * Builds the fixtures for the image tests: patterned pictures, PNG files written through libpng,
 * run-length screenshots and a sink that can be told to fail. The colour functions depend only on
 * their arguments, so a test can work out the expected pixels again instead of storing them.
 * MakePng prepares all buffers and leaves the libpng calls to WritePngSteps, which holds the error
 * jump. RleBuilder joins a generated header to whatever row codes a test supplied.
 */
#include "test_util.h"

#include <dirent.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace kximg::test {

bool HavePillow() {
  // Evaluated once per process, since starting Python is slow. The second check does not run when
  // the interpreter is missing.
  static const bool have = access("/usr/bin/python3", X_OK) == 0 &&
                           std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
  return have;
}

bool RunPython(const std::string& code, const std::vector<std::string>& args) {
  TempDir dir;
  const std::string script = dir / "run.py";
  vdk::test::WriteAll(script, code);
  std::string cmd = "/usr/bin/python3 '" + script + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  // The call waits for Python to finish, so the script's temporary folder still exists while it
  // runs. A failed Python assert gives a nonzero exit code and thus false.
  return std::system(cmd.c_str()) == 0;
}

platform::Color PatternColour(int32_t x, int32_t y) {
  if (y % 5 == 0) return platform::Rgb(200, 201, 202);  // whole rows of one colour: long runs
  if (x < 7) return platform::Rgb(0xC5, 0x41, 0xFF);    // short runs, high single bytes
  // Unsigned arithmetic wraps by definition, so the noise is the same on every platform. The final
  // mask keeps the 24 colour bits.
  uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h & 0x00FFFFFF;
}

void PaintPattern(platform::RasterDc& dc) {
  for (int32_t y = 0; y < dc.height(); ++y)
    for (int32_t x = 0; x < dc.width(); ++x) dc.setPixel(x, y, PatternColour(x, y));
}

// Rows run from the top down with three bytes per pixel and no padding, so the result compares
// directly with RgbOf after PaintPattern at the same size.
RgbImage PatternRgb(int32_t width, int32_t height) {
  RgbImage img;
  img.width = width;
  img.height = height;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const platform::Color c = PatternColour(x, y);
      img.rgb.push_back(platform::RedOf(c));
      img.rgb.push_back(platform::GreenOf(c));
      img.rgb.push_back(platform::BlueOf(c));
    }
  return img;
}

Bytes RgbOf(platform::RasterDc& dc) {
  Bytes out;
  out.reserve(dc.pixels().size() * 3);
  for (const platform::Color c : dc.pixels()) {
    out.push_back(platform::RedOf(c));
    out.push_back(platform::GreenOf(c));
    out.push_back(platform::BlueOf(c));
  }
  return out;
}

// The casts keep the low 8 bits: k = 200 gives red 400 - 256 = 144, green 55 and blue 1400 % 256 =
// 120. Green alone differs for every k from 0 to 255, so no two entries are equal.
platform::Color RecipePaletteColour(int k) {
  return platform::Rgb(static_cast<uint8_t>(k * 2), static_cast<uint8_t>(255 - k),
                       static_cast<uint8_t>(k * 7));
}

namespace {

// libpng calls this many times for one file; the I/O pointer is the vector that MakePng
// registered.
void AppendToVector(png_structp png, png_bytep data, size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

bool WritePngSteps(png_structp png, png_infop info, const PngRecipe* recipe, png_colorp palette,
                   png_textp before, png_textp after, png_bytepp rows) {
  // An error inside libpng jumps back here and ends in false. The function handles only plain
  // pointers and numbers, because a jump over C++ objects with destructors would be undefined
  // behaviour.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, recipe->width, recipe->height, recipe->bitDepth, recipe->colourType,
               recipe->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (recipe->colourType == PNG_COLOR_TYPE_PALETTE)
    png_set_PLTE(png, info, palette, recipe->paletteEntries);
  // Text set before png_write_info lands ahead of the image data; text set after the rows is
  // written by png_write_end, behind it.
  if (before) png_set_text(png, info, before, 1);
  png_write_info(png, info);
  const int passes = recipe->interlaced ? png_set_interlace_handling(png) : 1;
  // An interlaced image takes several passes, and libpng wants all rows in each of them, picking
  // out the pixels it needs.
  for (int p = 0; p < passes; ++p)
    for (uint32_t y = 0; y < recipe->height; ++y) png_write_row(png, rows[y]);
  if (after) png_set_text(png, info, after, 1);
  png_write_end(png, info);
  return true;
}

}  // namespace

Bytes MakePng(const PngRecipe& recipe) {
  const int channels = recipe.colourType == PNG_COLOR_TYPE_RGB          ? 3
                       : recipe.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                       : recipe.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                        : 1;
  // Bits are rounded up to whole bytes: 9 pixels of 4 bits are 36 bits, so (36 + 7) / 8 = 5 bytes.
  const size_t stride = (size_t{recipe.width} * channels * recipe.bitDepth + 7) / 8;
  // Samples given by the recipe must fill stride * height bytes, as the row pointers below reach
  // that far.
  std::vector<uint8_t> samples = recipe.samples;
  if (samples.empty()) {
    samples.resize(stride * recipe.height);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<uint8_t>(
          recipe.colourType == PNG_COLOR_TYPE_PALETTE ? (i * 7 + i / 320) % 128 : i * 13);
  }
  std::vector<png_bytep> rows(recipe.height);
  for (uint32_t y = 0; y < recipe.height; ++y) rows[y] = samples.data() + y * stride;
  std::vector<png_color> palette(256);
  for (int k = 0; k < 256; ++k) {
    const platform::Color c = RecipePaletteColour(k);
    palette[k] = {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
  }
  // Yields null for an absent text, which WritePngSteps skips. Otherwise `out` points into the
  // recipe's strings, so both must live until the file is written.
  auto text = [](const std::optional<std::pair<std::string, std::string>>& t, png_text& out) {
    if (!t) return static_cast<png_textp>(nullptr);
    out = {};
    out.compression = PNG_TEXT_COMPRESSION_NONE;
    out.key = const_cast<char*>(t->first.c_str());
    out.text = const_cast<char*>(t->second.c_str());
    out.text_length = t->second.size();
    return &out;
  };
  png_text before, after;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Bytes out;
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  const bool ok = WritePngSteps(png, info, &recipe, palette.data(), text(recipe.textBefore, before),
                                text(recipe.textAfter, after), rows.data());
  png_destroy_write_struct(&png, &info);
  // Thrown only after the libpng structures are freed, so a failure does not leak them.
  if (!ok) throw std::runtime_error("test PNG not written");
  return out;
}

uint8_t* VectorSink::allocPixels() {
  if (failPixels) return nullptr;
  // The filler makes pixels that a decoder never wrote stand out.
  pixels.assign(kScreenPixels, 0xEE);
  return pixels.data();
}

uint32_t* VectorSink::allocPalette(int which) {
  // The default of -1 matches neither palette, so nothing fails unless a test asks for it.
  if (failPalette == which) return nullptr;
  palette[which].assign(kPaletteEntries, 0xDEADBEEF);
  return palette[which].data();
}

// Red is at most 63 in palette 0 and always 255 in palette 1, so swapped palettes are noticed.
platform::Color RlePaletteColour(int which, int k) {
  return which == 0 ? platform::Rgb(static_cast<uint8_t>(k), static_cast<uint8_t>(k * 3), 9)
                    : platform::Rgb(255, static_cast<uint8_t>(k), static_cast<uint8_t>(k * 4));
}

// The value must be 0 to 63 to stay within the run codes 0x80 to 0xBF. For 7 the row is 0x87, 255,
// 0x87, 61.
RleBuilder& RleBuilder::plainRow(uint8_t value) {
  // 320 = 257 + 63
  return code({static_cast<uint8_t>(0x80 + value), 255, static_cast<uint8_t>(0x80 + value), 61});
}

Bytes RleBuilder::header() const {
  Bytes b = {'Q', '&', 'T', 'R', 'L', 'E', '0', '1', 0};
  Bytes t(20, 0);
  // A shorter time is padded with zeros and a longer one cut at 20 bytes, which then has no
  // terminator.
  std::memcpy(t.data(), time.data(), std::min<size_t>(time.size(), 20));
  b.insert(b.end(), t.begin(), t.end());
  for (int which = 0; which < 2; ++which)
    for (int k = 0; k < 64; ++k) {
      const platform::Color c = RlePaletteColour(which, k);
      b.push_back(platform::RedOf(c));
      b.push_back(platform::GreenOf(c));
      b.push_back(platform::BlueOf(c));
    }
  // The size is stored high byte first: 320 becomes 0x01, 0x40.
  b.push_back(static_cast<uint8_t>(width >> 8));
  b.push_back(static_cast<uint8_t>(width & 0xFF));
  b.push_back(static_cast<uint8_t>(height >> 8));
  b.push_back(static_cast<uint8_t>(height & 0xFF));
  return b;
}

// The rows are appended unchecked, which lets tests build files with broken or missing image data.
Bytes RleBuilder::build() const {
  Bytes b = header();
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

}  // namespace kximg::test
