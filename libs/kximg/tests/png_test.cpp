/*
 * Checks the PNG writer and two decoders, one that returns an RGB picture and one that fills a
 * screen sink. The input comes from MakePng, from Pillow and from the library's own writer, so a
 * mistake shared by writer and reader can still show up. Broken input is made by cutting or
 * patching a good file at fixed offsets near its start or end. A refused file must leave nothing
 * behind: the picture stays empty, and the sink ends without pixels or palettes.
 */
#include <gtest/gtest.h>
#include <platform/raster_dc.h>
#include <png.h>
#include <zlib.h>

#include "png_io.h"
#include "test_util.h"

namespace {
namespace png_test {

using namespace kximg;
using namespace kximg::test;

namespace {

// The span only points into the vector. A temporary such as Span(MakePng(s)) works because it
// lives until the end of the full expression that holds the decoder call.
std::span<const uint8_t> Span(const Bytes& b) {
  return {b.data(), b.size()};
}

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Walks the chunks after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data
// and a 4-byte checksum, hence the step of 12 + len. The loop condition guarantees that length and
// type can be read; the input must be a well-formed file.
std::vector<std::string> ChunkTypes(const Bytes& png) {
  std::vector<std::string> types;
  for (size_t pos = 8; pos + 8 <= png.size();) {
    const uint32_t len = Be32(&png[pos]);
    types.emplace_back(reinterpret_cast<const char*>(&png[pos + 4]), 4);
    pos += 12 + len;
  }
  return types;
}

// Rewrites the size in the image header (with a correct checksum).
Bytes WithHeaderSize(Bytes png, uint32_t w, uint32_t h) {
  // The signature takes bytes 0 to 7, the header chunk's length 8 to 11 and its type 12 to 15, so
  // the width starts at 16 and the height at 20, both high byte first.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
  }
  // The checksum covers the type and the 13 data bytes, 17 bytes from offset 12, and is stored at
  // 29. Without the new value a decoder could refuse the file for its checksum and the size would
  // go untested.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[12], 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}

// The data up to the end of the image header, then a text chunk that claims a gigabyte.
Bytes WithHugeTextChunk(const Bytes& png) {
  // 33 bytes are the signature (8) plus the whole header chunk (4 + 4 + 13 + 4).
  Bytes out(png.begin(), png.begin() + 33);
  // The length is 0x4000001E, but only three data bytes follow, so a decoder that trusts the
  // length would ask for the memory before noticing the end.
  const uint8_t chunk[] = {0x40, 0x00, 0x00, 0x1E, 't', 'E', 'X', 't', 'C', 'r', 'e'};
  out.insert(out.end(), std::begin(chunk), std::end(chunk));
  return out;
}

}  // namespace

TEST(PngPicture, WrittenFileReadBackPixelExactlyByPillow) {
  TempDir dir;
  const RgbImage img = PatternRgb(61, 17);
  ASSERT_EQ(WritePngFile(dir / "p.png", img), 0);
  const Bytes file = ReadBytes(dir / "p.png");
  const auto types = ChunkTypes(file);
  ASSERT_GE(types.size(), 3u);
  EXPECT_EQ(types.front(), "IHDR");
  EXPECT_EQ(types.back(), "IEND");
  for (size_t i = 1; i + 1 < types.size(); ++i) EXPECT_EQ(types[i], "IDAT");

  RgbImage back;
  ASSERT_EQ(DecodePngPicture(Span(file), back), kPngOk);
  EXPECT_EQ(back.rgb, img.rgb);

  // The skip comes after the library's own round trip, so that part still runs on a machine
  // without Pillow.
  if (!HavePillow()) GTEST_SKIP() << "/usr/bin/python3 with Pillow is not installed";
  ASSERT_TRUE(RunPython(kPillowToRgb, {dir / "p.png", dir / "p.rgb", "PNG"}));
  EXPECT_EQ(ReadBytes(dir / "p.rgb"), img.rgb);
}

TEST(PngPicture, FilesWrittenByPillowDecodePixelExactly) {
  if (!HavePillow()) GTEST_SKIP() << "/usr/bin/python3 with Pillow is not installed";
  TempDir dir;
  ASSERT_TRUE(RunPython(
      R"(
import sys
from PIL import Image
w, h = 45, 28
rgb = Image.new('RGB', (w, h))
rgb.putdata([((x * 5 + y) % 256, (x ^ y) * 3 % 256, (y * 9) % 256)
             for y in range(h) for x in range(w)])
rgb.save(sys.argv[1])
open(sys.argv[2], 'wb').write(rgb.tobytes())
pal = rgb.quantize(colors=23)
pal.save(sys.argv[3])
open(sys.argv[4], 'wb').write(pal.convert('RGB').tobytes())
)",
      {dir / "rgb.png", dir / "rgb.raw", dir / "pal.png", dir / "pal.raw"}));
  // Up to 23 palette colours do not fit 4-bit indexes, which end at 16 entries; a 4-bit palette is
  // among the refused layouts.
  for (const char* name : {"rgb", "pal"}) {
    RgbImage img;
    // The slash binds tighter than the plus, so the suffix is added to the joined path: first dir
    // / "rgb", then ".png".
    ASSERT_EQ(DecodePngPicture(Span(ReadBytes((dir / std::string(name) + ".png"))), img), kPngOk)
        << name;
    EXPECT_EQ(img.width, 45);
    EXPECT_EQ(img.height, 28);
    EXPECT_EQ(img.rgb, ReadBytes((dir / std::string(name) + ".raw"))) << name;
  }
}

TEST(PngPicture, RefusedLayoutsAndBrokenData) {
  const auto small = [](int colourType, int depth, bool interlaced) {
    PngRecipe s;
    s.width = 9;
    s.height = 5;
    s.colourType = colourType;
    s.bitDepth = depth;
    s.interlaced = interlaced;
    // 16 entries are the most that 4-bit indexes can address. The other colour types here write no
    // palette and ignore the value.
    s.paletteEntries = 16;
    return MakePng(s);
  };
  const Bytes good = small(PNG_COLOR_TYPE_RGB, 8, false);
  Bytes badCrc = good;
  // Byte 30 is the second byte of the header checksum, which occupies 29 to 32, so the header
  // fields themselves stay valid.
  badCrc[30] ^= 0xFF;
  struct Case {
    const char* name;
    Bytes data;
    PngPictureStatus status;
  };
  // Valid files in a layout the decoder does not take give kPngUnsupported, damaged or impossible
  // ones kPngUnreadable. Cutting 30 bytes removes the end chunk (12), the image data checksum (4)
  // and 14 bytes of compressed data.
  const Case cases[] = {
      {"16-bit RGB", small(PNG_COLOR_TYPE_RGB, 16, false), kPngUnsupported},
      {"interlaced", small(PNG_COLOR_TYPE_RGB, 8, true), kPngUnsupported},
      {"grey", small(PNG_COLOR_TYPE_GRAY, 8, false), kPngUnsupported},
      {"RGB with alpha", small(PNG_COLOR_TYPE_RGB_ALPHA, 8, false), kPngUnsupported},
      {"4-bit palette", small(PNG_COLOR_TYPE_PALETTE, 4, false), kPngUnsupported},
      {"no signature", Bytes(good.begin() + 1, good.end()), kPngUnreadable},
      {"cut in the image data", Bytes(good.begin(), good.end() - 30), kPngUnreadable},
      {"header checksum wrong", badCrc, kPngUnreadable},
      {"size far beyond the limits", WithHeaderSize(good, 100000, 100000), kPngUnreadable},
      {"zero width", WithHeaderSize(good, 0, 5), kPngUnreadable},
      {"text chunk claiming a gigabyte", WithHugeTextChunk(good), kPngUnreadable},
  };
  for (const Case& c : cases) {
    RgbImage img;
    EXPECT_EQ(DecodePngPicture(Span(c.data), img), c.status) << c.name;
    EXPECT_TRUE(img.rgb.empty()) << c.name;
  }
}

TEST(PngPicture, PaletteIndexesBeyondThePaletteDecodeBlack) {
  PngRecipe s;
  s.width = 4;
  s.height = 1;
  s.paletteEntries = 3;
  // With three entries the valid indexes are 0 to 2, so 3 is the first one outside and 200 lies
  // far outside.
  s.samples = {0, 2, 3, 200};
  RgbImage img;
  ASSERT_EQ(DecodePngPicture(Span(MakePng(s)), img), kPngOk);
  const auto rgb = [](platform::Color c) {
    return Bytes{platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
  };
  Bytes expected = rgb(RecipePaletteColour(0));
  for (const auto& c : {rgb(RecipePaletteColour(2)), Bytes{0, 0, 0}, Bytes{0, 0, 0}})
    expected.insert(expected.end(), c.begin(), c.end());
  EXPECT_EQ(img.rgb, expected);
}

TEST(PngPicture, WriteFailuresKeepTheOldFile) {
  TempDir dir;
  const std::string target = dir / "keep.png";
  WriteBytes(target, Bytes{'o', 'l', 'd'});
  // Writing into a folder that does not exist and writing an empty picture both give 2, the number
  // of KXIMG_PNG_CANNOT_WRITE.
  EXPECT_EQ(WritePngFile(dir / "missing/x.png", PatternRgb(4, 4)), 2);
  RgbImage empty;
  EXPECT_EQ(WritePngFile(target, empty), 2);
  EXPECT_EQ(ReadBytes(target), (Bytes{'o', 'l', 'd'}));
  // The listing also proves that a failed write leaves no half-written or temporary file beside
  // the old one.
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"keep.png"});
}

// --- Screenshots ----------------------------------------------------------------------------

TEST(PngScreen, DecodesPixelsPalettesAndTime) {
  PngRecipe recipe;
  // The odd capitals show that the key is matched without regard to case.
  recipe.textBefore = {{"creation TIME", "10.05.2014 08:05"}};
  const Bytes png = MakePng(recipe);
  Bytes withTail = png;
  withTail.insert(withTail.end(), {1, 2, 3});

  VectorSink sink;
  // The result is the number of bytes the PNG takes up, so the three bytes behind it are not
  // counted.
  ASSERT_EQ(DecodePngScreen(Span(withTail), sink), static_cast<int32_t>(png.size()));
  EXPECT_EQ(sink.time, "10.05.2014 08:05");
  ASSERT_EQ(sink.pixels.size(), kScreenPixels);
  // The expected value is MakePng's own formula for generated samples; at i = 997 it gives (6979 +
  // 3) % 128 = 70.
  for (size_t i = 0; i < kScreenPixels; i += 997)
    EXPECT_EQ(sink.pixels[i], (i * 7 + i / 320) % 128);
  // The file's 128 entries are split in two: 0 to 63 go to the first palette, 64 to 127 to the
  // second.
  for (int k = 0; k < 64; ++k) {
    EXPECT_EQ(sink.palette[0][k], RecipePaletteColour(k));
    EXPECT_EQ(sink.palette[1][k], RecipePaletteColour(k + 64));
  }
  // VectorSink fills new palettes with a nonzero value, so zeros here mean that the decoder
  // cleared the unused entries itself.
  for (int k = 64; k < 256; ++k) EXPECT_EQ(sink.palette[0][k] | sink.palette[1][k], 0u);
}

TEST(PngScreen, TimeAfterTheImageOrNone) {
  PngRecipe after;
  after.textAfter = {{"Creation Time", "01.02.2013 04:05:06"}};
  VectorSink sink;
  EXPECT_GT(DecodePngScreen(Span(MakePng(after)), sink), 0);
  EXPECT_EQ(sink.time, "01.02.2013 04:05:06");

  PngRecipe none;
  // The text is a valid time but stands under another key, so setTime must not be called at all.
  none.textBefore = {{"Comment", "10.05.2014 08:05"}};
  VectorSink untouched;
  EXPECT_GT(DecodePngScreen(Span(MakePng(none)), untouched), 0);
  EXPECT_FALSE(untouched.time.has_value());
}

TEST(PngScreen, RefusalsReleaseEverything) {
  const auto recipe = [](auto change) {
    PngRecipe s;
    s.textBefore = {{"Creation Time", "10.05.2014 08:05"}};
    change(s);
    return MakePng(s);
  };
  const Bytes good = recipe([](PngRecipe&) {});
  Bytes damaged = good;
  // The last 12 bytes are the end chunk and the 4 before them a checksum, so the 20th byte from
  // the end is still image data.
  damaged[damaged.size() - 20] ^= 0x5A;  // inside the last image data chunk
  struct Case {
    const char* name;
    Bytes data;
    bool timeSeen;
  };
  // A wrong palette count is noticed only after the time was passed on, while a wrong size or
  // layout stops the decoder earlier. 127 and 256 are refused, whereas the default of 128 passes.
  // The file cut in half yields no time, although its text stands before the image data.
  const Case cases[] = {
      {"256 palette entries", recipe([](PngRecipe& s) { s.paletteEntries = 256; }), true},
      {"127 palette entries", recipe([](PngRecipe& s) { s.paletteEntries = 127; }), true},
      {"640 x 480", recipe([](PngRecipe& s) { s.width = 640, s.height = 480; }), false},
      {"240 x 320", recipe([](PngRecipe& s) { s.width = 240, s.height = 320; }), false},
      {"RGB", recipe([](PngRecipe& s) { s.colourType = PNG_COLOR_TYPE_RGB; }), false},
      {"interlaced", recipe([](PngRecipe& s) { s.interlaced = true; }), false},
      {"cut in the image data", Bytes(good.begin(), good.begin() + good.size() / 2), false},
      {"image data damaged", damaged, true},
      {"no signature", Bytes(good.begin() + 8, good.end()), false},
      {"text chunk claiming a gigabyte", WithHugeTextChunk(good), false},
  };
  for (const Case& c : cases) {
    VectorSink sink;
    EXPECT_EQ(DecodePngScreen(Span(c.data), sink), 0) << c.name;
    EXPECT_TRUE(sink.pixels.empty() && sink.palette[0].empty() && sink.palette[1].empty())
        << c.name;
    EXPECT_EQ(sink.time.has_value(), c.timeSeen) << c.name;
  }

  VectorSink noMemory;
  // When the second palette cannot be had, the pixels and the first palette must not stay behind.
  noMemory.failPalette = 1;
  EXPECT_EQ(DecodePngScreen(Span(good), noMemory), 0);
  EXPECT_TRUE(noMemory.pixels.empty() && noMemory.palette[0].empty());
}

}  // namespace png_test
}  // namespace
