/*
 * Checks PCX writing and reading from single run codes up to whole files. Surfaces are written
 * with WritePcxFromDc, and file bytes are decoded by DecodePcx into a PcxImage that DrawPcx
 * paints. Hand-made files cover layouts and damage the writer does not produce, while Pillow,
 * where installed, acts as an independent reader and writer, so an error shared by both directions
 * cannot hide. Failed writes must leave an existing file as it was.
 */
#include "pcx.h"

#include <gtest/gtest.h>
#include <platform/raster_dc.h>
#include <sys/resource.h>

#include <csignal>

#include "test_util.h"

namespace {
namespace pcx_test {

using namespace kximg;
using namespace kximg::test;
using platform::RasterDc;

namespace {

Bytes Encoded(const Bytes& line) {
  Bytes out;
  EncodePcxLine(line, out);
  return out;
}

// The view owns nothing. Passing a temporary, as in Span(ReadBytes(...)), works because it lives
// until the whole call statement ends.
std::span<const uint8_t> Span(const Bytes& b) {
  return {b.data(), b.size()};
}

// A hand-made PCX file: header fields that matter plus the given run-length data.
Bytes PcxFile(uint8_t bits, uint8_t planes, uint16_t xmax, uint16_t ymax, uint16_t bytesPerLine,
              const Bytes& data) {
  // Starts from a valid header for a 1 x 1 picture, so each case spoils only the fields it names.
  // The maxima are inclusive: xmax 9 means 10 pixels.
  PcxHeader h = MakePcxHeader(1, 1);
  h.bitsPerPixel = bits;
  h.planes = planes;
  h.xmax = xmax;
  h.ymax = ymax;
  h.bytesPerLine = bytesPerLine;
  const auto head = StorePcxHeader(h);
  Bytes file(head.size() + data.size());
  std::copy(head.begin(), head.end(), file.begin());
  std::copy(data.begin(), data.end(), file.begin() + kPcxHeaderSize);
  return file;
}

// Bytes 4 and 5 of the header are xmin, low byte first.
Bytes WithXmin(Bytes file, uint16_t xmin) {
  file[4] = static_cast<uint8_t>(xmin);
  file[5] = static_cast<uint8_t>(xmin >> 8);
  return file;
}

}  // namespace

TEST(PcxRuns, ByteExamples) {
  struct Case {
    const char* name;
    Bytes line;
    Bytes code;
  };
  // A count byte is 0xC0 plus a length of up to 63, so 100 bytes split into 63 (0xFF) and 37 (0xC0
  // + 0x25 = 0xE5). A value from 0xC0 up would itself read as a count and needs one even when
  // single.
  const Bytes hundred(100, 0x07);
  Bytes sixtyFourHigh(64, 0xD0);
  const Case cases[] = {
      {"100 equal bytes: runs of 63 and 37", hundred, {0xFF, 0x07, 0xE5, 0x07}},
      {"single high byte gets a count", {0xC5}, {0xC1, 0xC5}},
      {"single low byte stays", {0x41}, {0x41}},
      {"0xBF is below the code range", {0xBF}, {0xBF}},
      {"64 high bytes: a run of 63 and a counted single", sixtyFourHigh, {0xFF, 0xD0, 0xC1, 0xD0}},
      {"mixed", {1, 1, 2, 0xC0, 3, 3, 3}, {0xC2, 1, 2, 0xC1, 0xC0, 0xC3, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Encoded(c.line), c.code) << c.name;
}

TEST(PcxWrite, HeaderAndPaddedScanLines) {
  TempDir dir;
  // One even and one odd width: lines are padded to an even length, so 641 pixels take 642 bytes
  // per plane.
  for (const int width : {640, 641}) {
    RasterDc dc(width, 3, platform::Rgb(10, 20, 30));
    const std::string path = dir / "w.pcx";
    ASSERT_EQ(WritePcxFromDc(path, dc, width, 3, {}), kPcxOk);
    const Bytes file = ReadBytes(path);
    ASSERT_GE(file.size(), kPcxHeaderSize);
    const PcxHeader h = LoadPcxHeader(std::span<const uint8_t, kPcxHeaderSize>(file.data(), 128));
    EXPECT_EQ(h.manufacturer, 10);
    EXPECT_EQ(h.version, 5);
    EXPECT_EQ(h.encoding, 1);
    EXPECT_EQ(h.bitsPerPixel, 8);
    EXPECT_EQ(h.planes, 3);
    EXPECT_EQ(h.xmax, width - 1);
    EXPECT_EQ(h.ymax, 2);
    EXPECT_EQ(h.hres, 800);
    EXPECT_EQ(h.vres, 600);
    EXPECT_EQ(h.bytesPerLine, width == 640 ? 640 : 642);
    EXPECT_EQ(h.palette[9 * 3], 255);  // entry 9 is pure red
    EXPECT_EQ(h.palette[8 * 3 + 1], 192);

    PcxImage img;
    // Decoded data still has the file's layout: for each row the red, green and blue planes follow
    // one another, each bytesPerLine long, pad bytes included.
    ASSERT_EQ(DecodePcx(Span(file), img), kPcxOk);
    const size_t bpl = h.bytesPerLine;
    for (size_t plane = 0; plane < 3; ++plane) {
      const uint8_t* line = img.data.data() + plane * bpl;
      // The extra parentheses keep the commas of the braces from splitting the macro's arguments.
      EXPECT_EQ(line[0], (Bytes{10, 20, 30}[plane]));
      if (width == 641) {
        // Pixels fill bytes 0 to 640; byte 641 is the padding.
        EXPECT_EQ(line[641], 0) << "pad byte of plane " << plane;
      }
    }
  }
}

TEST(PcxWrite, ReadBackPixelExactlyByPillow) {
  if (!HavePillow()) GTEST_SKIP() << "/usr/bin/python3 with Pillow is not installed";
  TempDir dir;
  RasterDc dc(77, 31);  // odd width: pad bytes in every plane
  PaintPattern(dc);
  int rows = 0;
  ASSERT_EQ(WritePcxFromDc(dir / "p.pcx", dc, 77, 31, [&] { ++rows; }), kPcxOk);
  // The callback must run once per row, which the progress count of the exports relies on.
  EXPECT_EQ(rows, 31);
  ASSERT_TRUE(RunPython(kPillowToRgb, {dir / "p.pcx", dir / "p.rgb", "PCX"}));
  EXPECT_EQ(ReadBytes(dir / "p.rgb"), RgbOf(dc));
}

TEST(PcxRead, FileWrittenByPillowDrawsPixelExactly) {
  if (!HavePillow()) GTEST_SKIP() << "/usr/bin/python3 with Pillow is not installed";
  TempDir dir;
  // The blue value 0xC7 lies in the count range, so the file must hold it in counted form; the odd
  // width 53 brings in padding as well.
  ASSERT_TRUE(RunPython(R"(
import sys
from PIL import Image
w, h = 53, 19
im = Image.new('RGB', (w, h))
im.putdata([((x * 37 + y * 11) % 256, (x * y) % 256, 0xC7 if x % 3 else 5)
            for y in range(h) for x in range(w)])
im.save(sys.argv[1])
open(sys.argv[2], 'wb').write(im.tobytes())
)",
                        {dir / "in.pcx", dir / "in.rgb"}));
  PcxImage img;
  ASSERT_EQ(DecodePcx(Span(ReadBytes(dir / "in.pcx")), img), kPcxOk);
  EXPECT_EQ(img.width, 53);
  EXPECT_EQ(img.height, 19);
  // The fill colour makes pixels that DrawPcx skips show up in the comparison.
  RasterDc dc(53, 19, 0x123456);
  int rows = 0;
  DrawPcx(img, dc, [&] { ++rows; });
  EXPECT_EQ(rows, 19);
  EXPECT_EQ(RgbOf(dc), ReadBytes(dir / "in.rgb"));
}

TEST(PcxRead, SixteenColoursThroughTheHeaderPalette) {
  // 10 x 2 pixels, four 1-bit planes of 2 bytes per line. Row 0: index 0 except x = 1 (index 9:
  // planes 0 and 3) and x = 9 (index 6: planes 1 and 2). Row 1: all index 15.
  const Bytes data = {
      0x40, 0x00, 0x00, 0x40, 0x00, 0x40, 0x40, 0x00,  // row 0: planes 0 to 3
      0xC8, 0xFF,                                      // row 1
  };
  PcxImage img;
  // In row 0, 0x40 is the second bit from the left, so in a plane's second byte it is x = 8 + 1 =
  // 9. In row 1, 0xC8 repeats 0xFF 8 times, filling four planes of 2 bytes. The last 6 bits of
  // each plane line lie beyond the 10 pixels.
  ASSERT_EQ(DecodePcx(Span(PcxFile(1, 4, 9, 1, 2, data)), img), kPcxOk);
  RasterDc dc(10, 2, platform::Rgb(1, 2, 3));
  DrawPcx(img, dc, {});
  for (int x = 0; x < 10; ++x) {
    const platform::Color expected = x == 1   ? platform::Rgb(255, 0, 0)
                                     : x == 9 ? platform::Rgb(0, 128, 128)
                                              : platform::Rgb(0, 0, 0);
    EXPECT_EQ(dc.getPixel(x, 0), expected) << "x " << x;
    EXPECT_EQ(dc.getPixel(x, 1), platform::Rgb(255, 255, 255)) << "x " << x;
  }
}

TEST(PcxRead, InvalidFilesGiveAStatusNeverACrash) {
  // The first byte is itself a count: 0xCC with the 1 after it gives 12 bytes at once, enough for
  // 2 bytes x 3 planes x 2 rows. Cases using this data therefore fail for their header alone.
  const Bytes twelveBytes = {0xCC, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // a 2 x 2 RGB picture
  Bytes notPcx = PcxFile(8, 3, 1, 1, 2, twelveBytes);
  notPcx[0] = 11;
  struct Case {
    const char* name;
    Bytes file;
    PcxStatus status;
  };
  // Some limits in numbers: xmax 16 means 17 pixels, which need 3 bytes at one bit each, not 2.
  // 0xCB and 7 give 11 of 12 bytes before a count with no value. The last header asks for about
  // 3.2 billion bytes, but 50 pairs of 63 can yield only 3150.
  const Case cases[] = {
      {"header cut short", Bytes(127, 10), kPcxNotReadable},
      {"not a PCX file", notPcx, kPcxNotReadable},
      {"256 colours in one plane", PcxFile(8, 1, 1, 1, 2, twelveBytes), kPcxUnsupported},
      {"xmax below xmin", WithXmin(PcxFile(8, 3, 1, 1, 2, twelveBytes), 2), kPcxNotReadable},
      {"height beyond 16 bits signed", PcxFile(8, 3, 1, 40000, 2, twelveBytes), kPcxNotReadable},
      {"bytes per line shorter than the width", PcxFile(8, 3, 9, 1, 4, Bytes(60, 1)),
       kPcxNotReadable},
      {"16 colours with too few bytes per line", PcxFile(1, 4, 16, 0, 2, Bytes(8, 0)),
       kPcxNotReadable},
      {"data ends early", PcxFile(8, 3, 1, 1, 2, Bytes(11, 1)), kPcxUnsupported},
      {"data ends after a count byte", PcxFile(8, 3, 1, 1, 2, Bytes{0xCB, 7, 0xC1}),
       kPcxUnsupported},
      {"huge header, little data: refused before memory is taken",
       PcxFile(8, 3, 32766, 32766, 32768, Bytes(100, 0xFF)), kPcxUnsupported},
  };
  for (const Case& c : cases) {
    PcxImage img;
    EXPECT_EQ(DecodePcx(Span(c.file), img), c.status) << c.name;
    // A refused file leaves no partly filled picture that a caller could draw.
    EXPECT_TRUE(img.empty()) << c.name;
  }
}

TEST(PcxRead, RunBeyondThePictureIsCutAtItsEnd) {
  // 2 x 2 RGB: 12 bytes wanted; a run of 63 after 10 literal bytes fills only the last two.
  Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFF, 0x33};
  PcxImage img;
  // The surplus of 63 - 2 = 61 bytes is dropped and the status is still success.
  ASSERT_EQ(DecodePcx(Span(PcxFile(8, 3, 1, 1, 2, data)), img), kPcxOk);
  EXPECT_EQ(img.data, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x33, 0x33}));
}

TEST(PcxWrite, FailuresReportStatusTwoAndKeepTheOldFile) {
  TempDir dir;
  RasterDc dc(400, 300);
  PaintPattern(dc);
  const std::string target = dir / "old.pcx";
  const Bytes old = {'o', 'l', 'd'};
  WriteBytes(target, old);

  EXPECT_EQ(WritePcxFromDc(dir / "missing/x.pcx", dc, 400, 300, {}), kPcxCannotWrite);
  EXPECT_EQ(WritePcxFromDc(target, dc, 0, 300, {}), kPcxCannotWrite);

  // A write that fails in the middle of the data (file size limit): status 2, no half file.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
  // write returns an error that the writer can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges.
  small.rlim_cur = 70000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const PcxStatus status = WritePcxFromDc(target, dc, 400, 300, {});
  // The limit and the handler apply to the whole process, so both are put back before the checks
  // and later tests write files.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(status, kPcxCannotWrite);
  EXPECT_EQ(ReadBytes(target), old);
  // The old file must also be the only one left: a leftover temporary file would fail here.
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"old.pcx"});
}

}  // namespace pcx_test
}  // namespace
