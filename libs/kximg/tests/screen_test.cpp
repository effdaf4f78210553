/*
 * Tests the decoder for run-length screenshots and the drawing of a decoded screen. RleBuilder
 * assembles a file from hand-written codes, DecodeKxRle fills a VectorSink, and the tests compare
 * pixels, palettes, time and status. The codes seen here are single pixels below 0x80, runs from
 * 0x80 with the value added, and copies from one row up (0xFF) or two rows up (0xFE). Runs and
 * copies have a count byte that stands for a length two greater. The drawing tests need no file:
 * they pass small pixel arrays to DrawScreen and read the result from a RasterDc.
 */
#include "screen.h"

#include <gtest/gtest.h>
#include <platform/raster_dc.h>

#include "test_util.h"

namespace {
namespace screen_test {

using namespace kximg;
using namespace kximg::test;
using platform::Rgb;

namespace {

std::span<const uint8_t> Span(const Bytes& b) {
  return {b.data(), b.size()};
}

// Pixels lie row by row, 320 to a row. The sink must hold pixels, so the callers assert a
// successful decode first.
uint8_t Pixel(const VectorSink& s, int x, int y) {
  return s.pixels[y * 320 + x];
}

// Rows 1 to 239 after the given first rows, in plain runs of value 1.
RleBuilder WithPlainRest(RleBuilder b, int rowsDone) {
  for (int y = rowsDone; y < 240; ++y) b.plainRow(1);
  return b;
}

}  // namespace

TEST(KxRle, RunsFillRowsAndTheHeaderIsRead) {
  RleBuilder b;
  b.time = "10-05-2014 08:05";
  for (int y = 0; y < 240; ++y) b.code({0xBF, 255, 0x85, 61});  // 257 x 63, then 63 x 5
  const Bytes file = b.build();
  Bytes withTail = file;
  withTail.insert(withTail.end(), {0x42, 0x42});

  VectorSink sink;
  // The result is the length of the screenshot alone, without the two bytes behind it.
  ASSERT_EQ(DecodeKxRle(Span(withTail), sink), static_cast<int32_t>(file.size()));
  EXPECT_EQ(sink.time, "10-05-2014 08:05");
  // Columns 256 and 257 are the seam between the two runs of a row, where a length wrong by one
  // would show.
  for (int y : {0, 120, 239}) {
    EXPECT_EQ(Pixel(sink, 0, y), 63);
    EXPECT_EQ(Pixel(sink, 256, y), 63);
    EXPECT_EQ(Pixel(sink, 257, y), 5);
    EXPECT_EQ(Pixel(sink, 319, y), 5);
  }
  for (int k = 0; k < 64; ++k) {
    EXPECT_EQ(sink.palette[0][k], RlePaletteColour(0, k));
    EXPECT_EQ(sink.palette[1][k], RlePaletteColour(1, k));
  }
  for (int k = 64; k < 256; ++k) EXPECT_EQ(sink.palette[0][k] | sink.palette[1][k], 0u);
}

TEST(KxRle, SinglePixelsAndCopiesFromRowsAbove) {
  RleBuilder b;
  // Row 0: values 0..63 five times over as single pixels; row 1: one run of 7.
  for (int i = 0; i < 320; ++i) b.code({static_cast<uint8_t>(i % 64)});
  b.plainRow(7);
  // Row 2: 10 pixels copied from row 0 (two up), 3 single pixels, the rest from row 1 (one up).
  b.code({0xFE, 8, 0x7F, 0x40, 0x00, 0xFF, 255, 0xFF, 48});
  const Bytes file = WithPlainRest(b, 3).build();

  VectorSink sink;
  ASSERT_GT(DecodeKxRle(Span(file), sink), 0);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(Pixel(sink, x, 2), x) << x;
  EXPECT_EQ(Pixel(sink, 10, 2), 0x7F);  // single pixels may lie beyond the palette
  EXPECT_EQ(Pixel(sink, 11, 2), 0x40);
  EXPECT_EQ(Pixel(sink, 12, 2), 0x00);
  for (int x = 13; x < 320; ++x) EXPECT_EQ(Pixel(sink, x, 2), 7) << x;
}

TEST(KxRle, CopiesFromAboveTheImageGiveValueZero) {
  RleBuilder b;
  b.code({0xFF, 255, 0xFE, 61});        // row 0: nothing above
  b.code({0x03, 0xFE, 255, 0xFF, 60});  // row 1: two up is outside, one up is row 0
  const Bytes file = WithPlainRest(b, 2).build();
  VectorSink sink;
  ASSERT_GT(DecodeKxRle(Span(file), sink), 0);
  // The sink's buffer starts out as 0xEE, so a zero proves that the decoder wrote the pixel and
  // did not merely skip it.
  for (int x = 0; x < 320; ++x) EXPECT_EQ(Pixel(sink, x, 0), 0) << x;
  EXPECT_EQ(Pixel(sink, 0, 1), 3);
  for (int x = 1; x < 320; ++x) EXPECT_EQ(Pixel(sink, x, 1), 0) << x;
}

TEST(KxRle, ErrorStatuses) {
  const auto rows = [](std::initializer_list<uint8_t> first) {
    RleBuilder b;
    b.code(first);
    return b;
  };
  RleBuilder wrongSize;
  wrongSize.width = 240;
  wrongSize.height = 320;
  Bytes wrongMagic = WithPlainRest(RleBuilder{}, 0).build();
  wrongMagic[3] = 'X';
  // The header is 417 bytes long: 9 of magic, 20 of time, 384 of palettes and 4 of size. The cuts
  // at 20, 100 and 415 therefore fall inside the time, the palettes and the size.
  const Bytes header = RleBuilder{}.header();

  struct Case {
    const char* name;
    Bytes file;
    int32_t status;
    bool timeSet;
    bool pixelsKept;
  };
  // The row length is checked before the code: 0xC5 with count 10 fits and is invalid, but after
  // 100 pixels a count of 255 makes 357, which is past the end. The copy case exceeds the row by
  // just one pixel, 257 + 64 = 321. Errors in the image data keep the pixels decoded so far, while
  // errors in the header leave none.
  const Case cases[] = {
      {"run past the row end", rows({0x80, 200, 0x81, 119}).build(), kRlePastRowEnd, true, true},
      {"invalid code", rows({0xC5, 10}).build(), kRleInvalidCode, true, true},
      {"invalid code past the row end", rows({0x80, 98, 0xC5, 255}).build(), kRlePastRowEnd, true,
       true},
      {"copy past the row end", rows({0xFF, 255, 0xFE, 62}).build(), kRlePastRowEnd, true, true},
      {"wrong magic", wrongMagic, kRleWrongMagic, false, false},
      {"240 x 320", WithPlainRest(wrongSize, 0).build(), kRleWrongSize, true, false},
      {"header cut in the palettes", Bytes(header.begin(), header.begin() + 100), kRleTruncated,
       true, false},
      {"cut inside the time", Bytes(header.begin(), header.begin() + 20), kRleTruncated, false,
       false},
      {"header cut before the size", Bytes(header.begin(), header.begin() + 415), kRleTruncated,
       true, false},
      {"image data ends early", WithPlainRest(RleBuilder{}, 1).build(), kRleTruncated, true, true},
      {"count byte missing", rows({0x80}).build(), kRleTruncated, true, true},
  };
  for (const Case& c : cases) {
    VectorSink sink;
    EXPECT_EQ(DecodeKxRle(Span(c.file), sink), c.status) << c.name;
    EXPECT_EQ(sink.time.has_value(), c.timeSet) << c.name;
    // Unlike the pixels, palettes are not kept after an error.
    EXPECT_TRUE(sink.palette[0].empty() && sink.palette[1].empty()) << c.name;
    EXPECT_EQ(!sink.pixels.empty(), c.pixelsKept) << c.name;
  }

  VectorSink noPixels;
  noPixels.failPixels = true;
  EXPECT_EQ(DecodeKxRle(Span(WithPlainRest(RleBuilder{}, 0).build()), noPixels), kRleNoPixelMemory);
  EXPECT_TRUE(noPixels.palette[0].empty() && noPixels.palette[1].empty());
  VectorSink noPalette;
  // Palette 0 must be empty too, even though only palette 1 was refused.
  noPalette.failPalette = 1;
  EXPECT_EQ(DecodeKxRle(Span(WithPlainRest(RleBuilder{}, 0).build()), noPalette),
            kRleNoPaletteMemory);
  EXPECT_TRUE(noPalette.palette[0].empty());
}

TEST(KxRle, EveryCutOfAFileIsAnErrorWithoutReadingBeyondIt) {
  RleBuilder b;
  // A row is one single pixel, a copy of 102 and a run of 217, together 320. The cuts thus fall
  // before a code as well as between a code and its count.
  for (int y = 0; y < 240; ++y) b.code({0x05, 0xFF, 100, 0x81, 215});
  const Bytes file = b.build();
  for (size_t n = 0; n < file.size(); ++n) {
    // An exact-size copy so that a read beyond the cut is caught by the sanitizers.
    const Bytes cut(file.begin(), file.begin() + static_cast<ptrdiff_t>(n));
    VectorSink sink;
    // A cut within the magic, or an empty file, also counts as truncated and not as wrong magic.
    ASSERT_EQ(DecodeKxRle(Span(cut), sink), kRleTruncated) << n;
  }
}

// --- Drawing a decoded screen ---------------------------------------------------------------

TEST(ScreenDraw, PaletteModeInItsOwnSizeIsPixelForPixel) {
  std::vector<uint8_t> pixels(6 * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 3 % 64);
  // Palette entry 64 is 0, which is black, so drawing it from the table would differ from the
  // expected background.
  pixels[5] = 64;  // beyond the palette: background
  std::vector<uint32_t> palette(256);
  for (int k = 0; k < 64; ++k) palette[k] = Rgb(static_cast<uint8_t>(k * 4), 7, 200);

  platform::RasterDc dc(10, 8, Rgb(1, 2, 3));
  // 6 / 4 and 4 / 4 both truncate to 1. The point is counted from the DC's origin, not from the
  // target's corner at (2, 3).
  dc.setPixel(1, 1, Rgb(9, 9, 9));  // (w / 4, h / 4): the background
  ScreenView view{pixels.data(), 6, 4, true, palette.data()};
  DrawScreen(view, dc, 2, 3, 6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const uint8_t v = pixels[y * 6 + x];
      EXPECT_EQ(dc.getPixel(2 + x, 3 + y), v < 64 ? palette[v] : Rgb(9, 9, 9)) << x << "," << y;
    }
  EXPECT_EQ(dc.getPixel(0, 0), Rgb(1, 2, 3));  // outside the target rectangle
}

TEST(ScreenDraw, ThreeColourModeAndHalving) {
  // 4 x 2 pixels of indexes 0, 1, 2 and 9 (beyond the table) drawn halved into 2 x 1.
  const std::vector<uint8_t> pixels = {1, 1, 2, 0, 1, 1, 9, 2};
  platform::RasterDc dc(4, 4, Rgb(100, 100, 100));
  ScreenView view;
  view.pixels = pixels.data();
  view.width = 4;
  view.height = 2;
  view.colour1 = Rgb(200, 0, 10);
  view.colour2 = Rgb(0, 40, 0);
  // The background point is now (0, 0), which the drawing itself overwrites, so it must be read
  // first. Read later, it would bring colour 1 into the second pixel and give a red of 100 instead
  // of 50.
  DrawScreen(view, dc, 0, 0, 2, 1);
  EXPECT_EQ(dc.getPixel(0, 0), Rgb(200, 0, 10));
  // (colour 2 + background + background + colour 2) / 4, truncated
  EXPECT_EQ(dc.getPixel(1, 0), Rgb(50, 70, 50));
  EXPECT_EQ(dc.getPixel(0, 1), Rgb(100, 100, 100));
}

}  // namespace screen_test
}  // namespace
