/*
 * Checks how picture files are recognised, how the colours of a surface are counted and replaced,
 * and how RGB data is resampled. The probe test writes real and hand-made files into a temporary
 * directory and compares kind, size and status. The other tests work on small surfaces and bitmaps
 * whose results can be worked out by hand, including regions larger than the surface.
 */
#include "picture.h"

#include <gtest/gtest.h>
#include <platform/raster_dc.h>

#include <cstring>

#include "bitmap.h"
#include "pcx.h"
#include "png_io.h"
#include "test_util.h"

namespace {
namespace picture_test {

using namespace kximg;
using namespace kximg::test;
using platform::Color;
using platform::RasterDc;
using platform::Rgb;

TEST(PictureProbe, KindsAndSizes) {
  TempDir dir;
  ASSERT_EQ(WritePngFile(dir / "a.png", PatternRgb(320, 240)), 0);
  RasterDc dc(33, 7);
  PaintPattern(dc);
  ASSERT_EQ(WritePcxFromDc(dir / "a.pcx", dc, 33, 7, {}), kPcxOk);

  Bytes bmp(200, 0);  // file header, then the information header
  bmp[0] = 'B', bmp[1] = 'M';
  // Numbers are stored low byte first: 0x40, 0x01 is 0x0140 = 320.
  bmp[18] = 0x40, bmp[19] = 0x01;  // width 320
  bmp[22] = 0xF0;                  // height 240
  WriteBytes(dir / "a.bmp", bmp);
  Bytes wmf(200, 0);  // placeable metafile key, bounding box right -3, bottom 500
  const uint8_t key[4] = {0xD7, 0xCD, 0xC6, 0x9A};
  std::memcpy(wmf.data(), key, 4);
  // The box is signed 16-bit: 0xFFFD is -3, which the probe must pass on as negative, and 0x01F4
  // is 500.
  wmf[10] = 0xFD, wmf[11] = 0xFF;
  wmf[12] = 0xF4, wmf[13] = 0x01;
  WriteBytes(dir / "a.wmf", wmf);
  WriteBytes(dir / "text.txt", Bytes(200, 'x'));
  // The value 10 is the first byte of a PCX file, yet 50 bytes are too few for a header, so the
  // result is a read error and no kind.
  WriteBytes(dir / "short.bin", Bytes(50, 10));
  Bytes brokenPng = ReadBytes(dir / "a.png");
  brokenPng[14] ^= 0x55;  // header checksum no longer matches
  WriteBytes(dir / "broken.png", brokenPng);

  struct Case {
    const char* leaf;
    ProbeStatus status;
    int16_t kind;
    int32_t width, height;
  };
  const Case cases[] = {
      {"a.png", kProbeKnown, kKindPng, 320, 240},
      {"a.pcx", kProbeKnown, kKindPcx, 33, 7},
      {"a.bmp", kProbeKnown, kKindBitmap, 320, 240},
      {"a.wmf", kProbeKnown, kKindMetafile, -3, 500},
      {"text.txt", kProbeUnknownKind, 0, 0, 0},
      {"short.bin", kProbeReadError, 0, 0, 0},
      {"broken.png", kProbeReadError, kKindPng, 0, 0},
      {"missing.png", kProbeCannotOpen, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh record per file keeps one result from leaking into the next. For the broken PNG the
    // kind is still reported, with the size left at 0.
    PictureFileInfo info;
    EXPECT_EQ(ProbePictureFile(dir / c.leaf, info), c.status) << c.leaf;
    EXPECT_EQ(info.kind, c.kind) << c.leaf;
    EXPECT_EQ(info.width, c.width) << c.leaf;
    EXPECT_EQ(info.height, c.height) << c.leaf;
  }
}

TEST(PictureColours, CountsUpToFourMostFrequentFirst) {
  const Color a = Rgb(10, 20, 30), b = Rgb(200, 0, 0), c = Rgb(0, 0, 255), d = Rgb(1, 1, 1);
  // Three slots are enough although the count can reach 4: the fourth colour is counted but not
  // stored.
  uint32_t colours[3] = {};

  RasterDc one(5, 4, a);
  EXPECT_EQ(CountColours(one, 5, 4, colours), 1);
  EXPECT_EQ(colours[0], a);

  // 10 x 1: 3 pixels of b first, then 7 of a: two colours, a first.
  RasterDc two(10, 2, d);
  for (int x = 0; x < 10; ++x) two.setPixel(x, 0, x < 3 ? b : a);
  // Only row 0 is scanned, so the colour d that fills row 1 must not be counted.
  EXPECT_EQ(CountColours(two, 10, 1, colours), 2);
  EXPECT_EQ(colours[0], a);
  EXPECT_EQ(colours[1], b);

  RasterDc four(4, 1);
  const Color all[] = {a, b, c, d};
  for (int x = 0; x < 4; ++x) four.setPixel(x, 0, all[x]);
  EXPECT_EQ(CountColours(four, 4, 1, colours), 4);
  // Each colour occurs once here, and the third one met takes the third slot.
  EXPECT_EQ(colours[2], c);

  // A region beyond the surface: unreadable pixels are skipped; with (1, 1) unreadable and
  // nothing scanned, the first colour is white.
  RasterDc tiny(1, 1, c);
  // Of the 2500 points asked for only (0, 0) can be read, so one colour is found.
  EXPECT_EQ(CountColours(tiny, 50, 50, colours), 1);
  EXPECT_EQ(colours[0], c);
  EXPECT_EQ(CountColours(tiny, 0, 0, colours), 0);
  EXPECT_EQ(colours[0], 0x00FFFFFFu);
}

TEST(PictureColours, ChangeColourCopiesOnlyMatchingPixels) {
  RasterDc source(3, 2, Rgb(1, 1, 1));
  source.setPixel(1, 0, Rgb(9, 9, 9));
  source.setPixel(2, 1, Rgb(9, 9, 9));
  RasterDc target(3, 2, Rgb(5, 5, 5));
  ChangeColour(source, target, 3, 2, Rgb(9, 9, 9), Rgb(0, 200, 0));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(target.getPixel(x, y),
                source.getPixel(x, y) == Rgb(9, 9, 9) ? Rgb(0, 200, 0) : Rgb(5, 5, 5));
  // An unreadable source pixel never matches, not even the "invalid" colour itself.
  RasterDc small(1, 1, Rgb(5, 5, 5));
  // Only (0, 0) of this source can be read. Other points answer with the very colour being
  // searched for, so a plain comparison would repaint them.
  ChangeColour(small, target, 3, 2, platform::kInvalidColor, Rgb(7, 7, 7));
  EXPECT_EQ(target.getPixel(2, 0), Rgb(5, 5, 5));
}

TEST(Resample, OwnSizeHalvingEnlargingAndTransparency) {
  const RgbImage src = PatternRgb(6, 4);
  Bitmap same(6, 4, 0);
  ResampleRgb(src.rgb.data(), 6, 4, same, Rgb(1, 2, 3));
  // At equal size each pixel must come through unchanged, with no blending of neighbours.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(same.at(x, y), PatternColour(x, y));

  Bitmap half(3, 2, 0);
  ResampleRgb(src.rgb.data(), 6, 4, half, Rgb(1, 2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      unsigned r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Color c = PatternColour(2 * x + dx, 2 * y + dy);
          r += platform::RedOf(c), g += platform::GreenOf(c), b += platform::BlueOf(c);
        }
      // Each pixel is the mean of its 2 x 2 source block, rounded down. The sums are unsigned
      // because four channels can reach 4 * 255 = 1020, too much for a byte.
      EXPECT_EQ(half.at(x, y), Rgb(static_cast<uint8_t>(r / 4), static_cast<uint8_t>(g / 4),
                                   static_cast<uint8_t>(b / 4)));
    }

  // Enlarged more than 64 times: every pixel takes its source pixel.
  const uint8_t two[6] = {10, 20, 30, 40, 50, 60};
  Bitmap wide(300, 1, 0);
  ResampleRgb(two, 2, 1, wide, 0);
  EXPECT_EQ(wide.at(0, 0), Rgb(10, 20, 30));
  // Two pixels spread over 300 take 150 each: 149 * 2 / 300 gives source 0 and 150 * 2 / 300 gives
  // source 1.
  EXPECT_EQ(wide.at(149, 0), Rgb(10, 20, 30));
  EXPECT_EQ(wide.at(150, 0), Rgb(40, 50, 60));
  EXPECT_EQ(wide.at(299, 0), Rgb(40, 50, 60));

  // The transparent colour is never written.
  Bitmap keep(2, 1, Rgb(7, 7, 7));
  ResampleRgb(two, 2, 1, keep, Rgb(40, 50, 60));
  EXPECT_EQ(keep.at(0, 0), Rgb(10, 20, 30));
  // The second source pixel equals the transparent colour, so the bitmap keeps its own fill there.
  EXPECT_EQ(keep.at(1, 0), Rgb(7, 7, 7));
}

}  // namespace picture_test
}  // namespace
