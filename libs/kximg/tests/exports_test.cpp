// The flat exports as the program calls them: elements blocks, the in-memory PCX image,
// progress, argument order and null arguments.
#include <gtest/gtest.h>
#include <kximg/kximg.h>
#include <platform/binding.h>
#include <platform/raster_dc.h>
#include <testsupport/locale.h>

#include <filesystem>
#include <optional>

#include "test_util.h"

namespace {
namespace exports_test {

using namespace kximg::test;
using platform::Color;
using platform::RasterDc;
using platform::Rgb;

// Defines KximgApi from the export list; the run-time binding test at the end calls the library
// through it.
VDK_DEFINE_API(KximgApi, KXIMG_EXPORTS);

namespace {

// The exports take a VdkDc pointer, so a test surface has to pass through this conversion first.
// The surface stays owned by the test.
VdkDc* Dc(RasterDc& dc) {
  return platform::AsVdkDc(&dc);
}

// The handle variables the program keeps for one screenshot.
struct Screen {
  // Handle 0 means that no block is held. The decoders receive the addresses of these variables
  // and store their blocks in them.
  GenElems pixels = 0;
  ImgFvPalettes palettes{0, 0};
  // A value no decoded time would give, so a test can tell that the time was left alone.
  double time = -1.0;

  // Runs after failed decodes too, when some or all of the handles are 0; blocks a decoder left
  // behind are released here.
  ~Screen() {
    GenElemsFree(&pixels);
    GenElemsFree(&palettes.palette0);
    GenElemsFree(&palettes.palette1);
  }
  bool allFree() const { return pixels == 0 && palettes.palette0 == 0 && palettes.palette1 == 0; }
  // Needs a decoded screen in pixels, since the lock result is used unchecked. The row length is
  // fixed at 320, so pixel (1, 5) is byte 5 * 320 + 1 = 1601. The value is copied out before the
  // unlock because the pointer is only for use while locked.
  uint8_t pixel(int x, int y) {
    auto* p = static_cast<uint8_t*>(GenElemsLock(&pixels));
    const uint8_t v = p[y * 320 + x];
    GenElemsUnlock(&pixels);
    return v;
  }
  // The record carries pointers to this object's handle variables, not the handles themselves, so
  // it must not outlive the Screen.
  ImgFvScreen record(int16_t mode, int16_t selector) {
    ImgFvScreen s{};
    s.width = 320;
    s.height = 240;
    s.pixels = &pixels;
    s.mode = mode;
    s.paletteSelector = selector;
    s.palette0 = &palettes.palette0;
    s.palette1 = &palettes.palette1;
    return s;
  }
};

// Builds a 320 x 240 screen whose rows differ only in their first pixel, which makes a row mix-up
// visible.
Bytes RleScreen() {
  RleBuilder b;
  b.time = "10.05.2014 08:05:30";
  // The remainder keeps the first pixel's index within 0 to 63: row 100 starts with 36. The low
  // six bits of 0xBF and 0x83 are the indexes 63 and 3 that the decoding test finds further along
  // the row.
  for (int y = 0; y < 240; ++y) b.code({static_cast<uint8_t>(y % 64), 0xBF, 255, 0x83, 60});
  return b.build();
}

// A negative length stands for the full size of data, so a test of negative lengths has to call
// the export directly.
int32_t Rle(const Bytes& data, Screen& s, int32_t length = -1) {
  return ImgKxRleToFv(data.data(), length < 0 ? static_cast<int32_t>(data.size()) : length,
                      &s.pixels, &s.palettes, &s.time);
}

// Announces the whole file; a shortened one needs a direct call to the export.
int32_t Png(const Bytes& data, Screen& s) {
  return ImgPngToFv(data.data(), static_cast<int32_t>(data.size()), &s.pixels, &s.palettes,
                    &s.time);
}

}  // namespace

TEST(ImgKxRleToFv, DecodesIntoBlocksThatTheCallerOwns) {
  const Bytes file = RleScreen();
  Screen s;
  // Success returns the number of bytes read, here the whole file. ASSERT is needed because the
  // lines below lock the pixel block.
  ASSERT_EQ(Rle(file, s), static_cast<int32_t>(file.size()));
  // The text is day first: 10.05.2014 is the 10th of May.
  EXPECT_DOUBLE_EQ(s.time, GenCDTTD(10, 5, 2014, 8, 5, 30));
  EXPECT_EQ(s.pixel(0, 5), 5);
  EXPECT_EQ(s.pixel(1, 5), 63);
  EXPECT_EQ(s.pixel(319, 5), 3);
  EXPECT_EQ(static_cast<uint32_t>(GenElemsLongGet(&s.palettes.palette1, 7)),
            RlePaletteColour(1, 7));

  // Decoding again over the same variables reuses the blocks.
  const GenElems before = s.pixels;
  ASSERT_GT(Rle(file, s), 0);
  // An equal handle shows that the second call did not allocate a new block and lose the old one.
  EXPECT_EQ(s.pixels, before);

  // The length given bounds the read: the same data announced one byte short is incomplete.
  Screen cut;
  EXPECT_EQ(Rle(file, cut, static_cast<int32_t>(file.size()) - 1), -7);
  EXPECT_NE(cut.pixels, 0u);  // rows decoded so far: the caller releases them
  // OR gives 0 only if both handles are 0.
  EXPECT_EQ(cut.palettes.palette0 | cut.palettes.palette1, 0u);
}

TEST(ImgKxRleToFv, ErrorsReleaseWhatTheySay) {
  RleBuilder wrong;
  wrong.width = 240;
  wrong.height = 320;
  Screen sized;
  EXPECT_EQ(Rle(wrong.build(), sized), -2);
  // A wrong size leaves no block behind, unlike the bad data below, which keeps its pixel block.
  EXPECT_TRUE(sized.allFree());
  EXPECT_DOUBLE_EQ(sized.time, GenCDTTD(10, 5, 2014, 8, 5, 30));  // the time is stored first

  Bytes magic = RleScreen();
  magic[0] = 'X';
  Screen bad;
  EXPECT_EQ(Rle(magic, bad), -5);
  // The signature is checked before the time is stored, so the starting value survives.
  EXPECT_EQ(bad.time, -1.0);

  RleBuilder invalid;
  invalid.code({0xC5, 10});
  Screen inv;
  EXPECT_EQ(Rle(invalid.build(), inv), -3);
  EXPECT_NE(inv.pixels, 0u);
  EXPECT_EQ(inv.palettes.palette0 | inv.palettes.palette1, 0u);

  // Null data is refused whatever length is announced with it.
  EXPECT_EQ(ImgKxRleToFv(nullptr, 100, &inv.pixels, &inv.palettes, nullptr), -7);
  // Two other faults are present, a wrong first byte (-5) and null outputs (-6). Getting -7 shows
  // that the length is judged before them.
  EXPECT_EQ(ImgKxRleToFv(magic.data(), -5, nullptr, nullptr, nullptr), -7);
  const Bytes good = RleScreen();
  // Here data and length are good, so only the null outputs can cause the status.
  EXPECT_EQ(ImgKxRleToFv(good.data(), static_cast<int32_t>(good.size()), nullptr, nullptr, nullptr),
            -6);
}

TEST(ScreenshotTimes, ReadTheSameInACommaLocale) {
  vdk::test::CommaDecimalLocale locale;
  // Without an active comma locale the rest would pass while proving nothing.
  ASSERT_TRUE(locale.active());
  Screen rle;
  ASSERT_GT(Rle(RleScreen(), rle), 0);
  // Compared exactly, not with a tolerance: the locale must not change even the last digit.
  EXPECT_EQ(rle.time, GenCDTTD(10, 5, 2014, 8, 5, 30));
  PngRecipe recipe;
  recipe.textBefore = {{"Creation Time", "01.02.2013 04:05:06"}};
  Screen png;
  ASSERT_GT(Png(MakePng(recipe), png), 0);
  EXPECT_EQ(png.time, GenCDTTD(1, 2, 2013, 4, 5, 6));
}

TEST(ImgPngToFv, DecodesWithTimeAndFreesEverythingOnFailure) {
  PngRecipe recipe;
  recipe.textBefore = {{"Creation Time", "01.02.2013 04:05:06"}};
  const Bytes png = MakePng(recipe);
  Screen s;
  ASSERT_EQ(Png(png, s), static_cast<int32_t>(png.size()));
  EXPECT_DOUBLE_EQ(s.time, GenCDTTD(1, 2, 2013, 4, 5, 6));
  // The file holds one palette list and the second palette starts at entry 64, so its entry 3 is
  // entry 64 + 3 = 67 of the file.
  EXPECT_EQ(static_cast<uint32_t>(GenElemsLongGet(&s.palettes.palette1, 3)),
            RecipePaletteColour(67));

  // Without a time text the time stays as it was.
  Screen noTime;
  // A recognisable value that must still be there after a successful decode.
  noTime.time = 123.0;
  ASSERT_GT(Png(MakePng(PngRecipe{}), noTime), 0);
  EXPECT_EQ(noTime.time, 123.0);

  // A refused screenshot over variables that held blocks leaves all three at 0.
  recipe.paletteEntries = 256;
  // s still owns the blocks of the first decode, so this checks that a refusal frees old blocks as
  // well as new ones. Failure is 0 here, not a negative status as with the RLE decoder.
  EXPECT_EQ(Png(MakePng(recipe), s), 0);
  EXPECT_TRUE(s.allFree());
  // Eight bytes are just the PNG signature, with no chunk after it.
  EXPECT_EQ(ImgPngToFv(png.data(), 8, &s.pixels, &s.palettes, &s.time), 0);
}

TEST(ImgFvToDC, DrawsThroughTheSelectedPalette) {
  Screen s;
  ASSERT_GT(Rle(RleScreen(), s), 0);
  RasterDc dc(320, 240, Rgb(1, 2, 3));
  const ImgFvScreen rec = s.record(1, 1);
  ImgFvToDC(Dc(dc), 0, 0, 320, 240, &rec);
  // These rows start with the indexes 0, 100 % 64 = 36 and 239 % 64 = 47, so the first column is
  // looked up at three palette entries.
  for (int y : {0, 100, 239})
    for (int x : {0, 1, 318}) {
      EXPECT_EQ(dc.getPixel(x, y), RlePaletteColour(1, s.pixel(x, y))) << x << "," << y;
    }

  struct Case {
    const char* name;
    int16_t mode, selector, index;
    int32_t colour;
  };
  const Case cases[] = {
      {"palette 0", 1, 0, 9, static_cast<int32_t>(RlePaletteColour(0, 9))},
      {"palette 1", 1, 1, 63, static_cast<int32_t>(RlePaletteColour(1, 63))},
      {"index 64", 1, 0, 64, -1},
      {"negative index", 1, 0, -1, -1},
      {"three-colour mode", 0, 0, 9, -1},
      {"selector 2", 1, 2, 9, -1},
  };
  // Lookups succeed for indexes 0 to 63 in mode 1 with selector 0 or 1; the cases step just
  // outside each limit and expect -1.
  for (const Case& c : cases) {
    const ImgFvScreen r = s.record(c.mode, c.selector);
    EXPECT_EQ(ImgGetPalette(&r, c.index), c.colour) << c.name;
  }

  // Records that cannot be drawn leave the surface alone.
  RasterDc untouched(320, 240, Rgb(1, 2, 3));
  ImgFvScreen badSelector = s.record(1, 2);
  ImgFvScreen tooBig = s.record(1, 0);
  // The block holds 320 * 240 = 76800 bytes, while a 640 x 480 record would need 307200. Drawing
  // it would read past the end.
  tooBig.width = 640;
  tooBig.height = 480;
  ImgFvScreen noPixels = s.record(1, 0);
  noPixels.pixels = nullptr;
  for (const ImgFvScreen* r : {&badSelector, &tooBig, &noPixels}) {
    ImgFvToDC(Dc(untouched), 0, 0, 320, 240, r);
  }
  ImgFvToDC(Dc(untouched), 0, 0, 320, 240, nullptr);
  // The four calls share one surface, so a single comparison catches a pixel painted by any of
  // them.
  EXPECT_EQ(untouched.pixels(), std::vector<Color>(320 * 240, Rgb(1, 2, 3)));
}

TEST(PictureExports, PcxThroughTheInMemoryImageWithProgress) {
  TempDir dir;
  RasterDc src(41, 13);
  PaintPattern(src);
  int32_t progress = 100;
  ASSERT_EQ(ImgDcToPcx((dir / "a.pcx").c_str(), Dc(src), 41, 13, 3, &progress), 0);
  // The step is added to the caller's counter once per row, and the counter is not reset first:
  // 100 + 13 * 3 = 139.
  EXPECT_EQ(progress, 100 + 13 * 3);

  ImgFileInfo info{};
  ASSERT_EQ(ImgGetFileInfo((dir / "a.pcx").c_str(), &info), 0);
  EXPECT_EQ(info.kind, 2);
  EXPECT_EQ(info.width, 41);

  int16_t w = 0, h = 0;
  // The picture is kept inside the library, not in a handle, so the order of the loads and draws
  // below matters.
  ASSERT_EQ(ImgPcxToMem((dir / "a.pcx").c_str(), &w, &h), 0);
  EXPECT_EQ(w, 41);
  EXPECT_EQ(h, 13);
  RasterDc out(41, 13);
  progress = 0;
  ImgMemToDc(Dc(out), 0, &progress);
  // A step of 0 leaves the counter alone although the rows are drawn.
  EXPECT_EQ(progress, 0);
  EXPECT_EQ(out.pixels(), src.pixels());

  // Drawing released the image: a second draw draws nothing.
  RasterDc again(41, 13, Rgb(7, 7, 7));
  ImgMemToDc(Dc(again), 1, &progress);
  EXPECT_EQ(again.getPixel(3, 3), Rgb(7, 7, 7));
  // The step was 1 this time, so an unchanged counter shows that no row was processed.
  EXPECT_EQ(progress, 0);

  // A failed load releases an image loaded before it.
  ASSERT_EQ(ImgPcxToMem((dir / "a.pcx").c_str(), &w, &h), 0);
  // The load just before succeeded, so an image is in memory when this one fails; the draw below
  // would paint it if it had been kept.
  EXPECT_EQ(ImgPcxToMem((dir / "missing.pcx").c_str(), &w, &h), 3);
  ImgMemToDc(Dc(again), 1, &progress);
  EXPECT_EQ(again.getPixel(3, 3), Rgb(7, 7, 7));
}

TEST(PictureExports, PngWithHeightFirst) {
  TempDir dir;
  RasterDc src(37, 11);
  PaintPattern(src);
  // Height comes before width here, whereas ImgDcToPcx takes width first. Unequal sides make a
  // swap visible in the probe below.
  ASSERT_EQ(ImgDcToPng((dir / "a.png").c_str(), Dc(src), 11, 37), 0);
  ImgFileInfo info{};
  ASSERT_EQ(ImgGetFileInfo((dir / "a.png").c_str(), &info), 0);
  EXPECT_EQ(info.kind, 3);
  EXPECT_EQ(info.width, 37);
  EXPECT_EQ(info.height, 11);
  // Larger than the picture, so that pixels beyond its edge can be checked for staying untouched.
  RasterDc out(40, 12, Rgb(9, 9, 9));
  ASSERT_EQ(ImgPngToDc((dir / "a.png").c_str(), Dc(out)), 0);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(out.getPixel(x, y), src.getPixel(x, y));
  EXPECT_EQ(out.getPixel(38, 11), Rgb(9, 9, 9));

  EXPECT_EQ(ImgPngToDc((dir / "missing.png").c_str(), Dc(out)), -2);
  EXPECT_EQ(ImgDcToPng((dir / "b.png").c_str(), Dc(src), 0, 37), 2);
}

// A valid picture followed by gigabytes of zeros (a sparse file) is larger than any picture the
// library reads: probing and loading fail before the file is read, memory stays bounded.
TEST(PictureExports, APictureFileOfGigabytesIsNotRead) {
  TempDir dir;
  RasterDc src(37, 11);
  PaintPattern(src);
  const std::string png = dir / "a.png", pcx = dir / "a.pcx";
  ASSERT_EQ(ImgDcToPng(png.c_str(), Dc(src), 11, 37), 0);
  ASSERT_EQ(ImgDcToPcx(pcx.c_str(), Dc(src), 37, 11, 0, nullptr), 0);
  // 2 GiB, which is 64 times the 32 MiB of memory growth allowed below.
  constexpr uint64_t kHuge = uint64_t{2} << 30;
  // Growing the file keeps its valid start, so nothing but the size gives a reason to refuse it.
  std::filesystem::resize_file(png, kHuge);
  std::filesystem::resize_file(pcx, kHuge);
  RasterDc out(37, 11, Rgb(9, 9, 9));
  ImgFileInfo info{};
  int16_t w = 0, h = 0;
  int16_t pngInfo = 0, pngRead = 0, pcxRead = 0;
  // The statuses are stored in outer variables and checked later, which keeps the measured block
  // to the three calls.
  const uint64_t grown = vdk::test::PeakMemoryGrowth([&] {
    pngInfo = ImgGetFileInfo(png.c_str(), &info);
    pngRead = ImgPngToDc(png.c_str(), Dc(out));
    pcxRead = ImgPcxToMem(pcx.c_str(), &w, &h);
  });
  EXPECT_NE(pngInfo, 0);
  EXPECT_EQ(pngRead, -2);
  EXPECT_EQ(pcxRead, 3);
  EXPECT_LT(grown, uint64_t{32} << 20);
  EXPECT_EQ(out.getPixel(3, 3), Rgb(9, 9, 9));
}

// The export reads each point as the surface answers it: points off the surface or outside its
// clip as the invalid colour's RGB, whichever way the pixels are reached.
TEST(PictureExports, PngHoldsEveryPointAsTheSurfaceAnswersIt) {
  TempDir dir;
  struct Case {
    int32_t width, height;
    std::optional<platform::Rect> clip;
  } cases[] = {
      {37, 11, std::nullopt}, {40, 13, std::nullopt}, {40, 13, platform::Rect{3, 2, 30, 9}}};
  // The surface is 37 x 11. The second case asks for 3 more columns and 2 more rows than it has,
  // and the third adds a clip that also hides points inside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    RasterDc src(37, 11);
    PaintPattern(src);
    src.setClipRect(c.clip);
    ASSERT_EQ(ImgDcToPng((dir / "c.png").c_str(), Dc(src), c.height, c.width), 0);
    RasterDc out(c.width, c.height, Rgb(9, 9, 9));
    ASSERT_EQ(ImgPngToDc((dir / "c.png").c_str(), Dc(out)), 0);
    // Source points are deliberately read beyond the surface and the clip. Only the low 24 bits
    // are compared, because the picture holds no more than RGB.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(out.getPixel(x, y) & 0x00FFFFFF, src.getPixel(x, y) & 0x00FFFFFF)
            << x << "," << y;
  }
}

TEST(PictureExports, ColoursThroughTheDoor) {
  RasterDc dc(4, 4, Rgb(1, 1, 1));
  dc.setPixel(0, 0, Rgb(2, 2, 2));
  uint32_t colours[3] = {};
  // Fifteen pixels have the first colour and one the second, so two colours are found, the more
  // frequent in front.
  EXPECT_EQ(ImgGetColors(Dc(dc), 4, 4, colours), 2);
  EXPECT_EQ(colours[0], Rgb(1, 1, 1));
  RasterDc target(4, 4, 0);
  ImgChangeColor(Dc(dc), Dc(target), 4, 4, Rgb(2, 2, 2), Rgb(0, 0, 99));
  EXPECT_EQ(target.getPixel(0, 0), Rgb(0, 0, 99));
  // Pixels that do not match are not copied: the target keeps its own 0 here, not the source's
  // colour.
  EXPECT_EQ(target.getPixel(1, 0), 0u);
}

TEST(ImgConstellationDivToDC, ArgumentsInTheirPlaces) {
  GenElems raster = 0;
  ASSERT_EQ(GenElemsAlloc(&raster, 16, 1, 0), 0);
  auto* cells = static_cast<uint8_t*>(GenElemsLock(&raster));
  std::fill_n(cells, 16, 0);
  cells[12] = 3;  // last row, first column: top left
  // The cells are complete before the unlock, and the pointer is not used afterwards; the export
  // gets the address of the handle.
  GenElemsUnlock(&raster);

  const Color bg = Rgb(0, 0, 40), grid = Rgb(200, 100, 50);
  RasterDc dc(12, 10, 0x00FFFFFF);
  // 4 x 4 cells into 8 x 8 pixels at (2, 1), layout 0: centre cross at column 4, row 4.
  ImgConstellationDivToDC(&raster, Dc(dc), 4, 4, 0, 0, 0, 0, 8, 8, 2, 1, bg, 0, grid, 0, 0, 0, 0, 0,
                          0);
  EXPECT_EQ(dc.getPixel(2, 1), Rgb(255, 0, 0));
  // Surface position (6, 2) less the origin (2, 1) is picture position (4, 1), on the vertical
  // line of the cross. The next two checks hit its horizontal line and the empty bottom right
  // corner.
  EXPECT_EQ(dc.getPixel(6, 2), grid);
  EXPECT_EQ(dc.getPixel(2 + 7, 1 + 4), grid);
  EXPECT_EQ(dc.getPixel(2 + 7, 1 + 7), bg);
  EXPECT_EQ(dc.getPixel(1, 1), 0x00FFFFFFu);

  // Layout 1 (argument 20): the quadrants' own centres in 0.6 of the grid colour.
  ImgConstellationDivToDC(&raster, Dc(dc), 4, 4, 0, 0, 0, 0, 8, 8, 2, 1, bg, 0, grid, 0, 0, 0, 0, 1,
                          0);
  // Each quadrant is 4 pixels wide, so the left one has its centre line at column 2. The colour is
  // 0.6 of the grid's: 200 becomes 120.
  EXPECT_EQ(dc.getPixel(2 + 2, 1 + 7), Rgb(120, 60, 30));

  RasterDc untouched(4, 4, 0x00FFFFFF);
  GenElems none = 0;
  // Both a handle of 0 and a null pointer to the handle must draw nothing.
  ImgConstellationDivToDC(&none, Dc(untouched), 4, 4, 0, 0, 0, 0, 4, 4, 0, 0, bg, 0, grid, 0, 0, 0,
                          0, 0, 0);
  ImgConstellationDivToDC(nullptr, Dc(untouched), 4, 4, 0, 0, 0, 0, 4, 4, 0, 0, bg, 0, grid, 0, 0,
                          0, 0, 0, 0);
  EXPECT_EQ(untouched.pixels(), std::vector<Color>(16, 0x00FFFFFF));
  GenElemsFree(&raster);
}

TEST(Exports, NullArgumentsGiveStatuses) {
  // Each export keeps its own failure value for null input, so callers cannot test for one common
  // code. The calls without a checked result only have to return.
  EXPECT_EQ(ImgGetFileInfo(nullptr, nullptr), -1);
  EXPECT_EQ(ImgDcToPcx("x.pcx", nullptr, 4, 4, 0, nullptr), 2);
  EXPECT_EQ(ImgPcxToMem(nullptr, nullptr, nullptr), 3);
  ImgMemToDc(nullptr, 1, nullptr);
  EXPECT_EQ(ImgPngToDc(nullptr, nullptr), -2);
  EXPECT_EQ(ImgDcToPng(nullptr, nullptr, 4, 4), 2);
  EXPECT_EQ(ImgGetColors(nullptr, 4, 4, nullptr), 0);
  ImgChangeColor(nullptr, nullptr, 4, 4, 0, 0);
  EXPECT_EQ(ImgPngToFv(nullptr, 100, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(ImgGetPalette(nullptr, 0), -1);
  VbLoad();
}

TEST(Exports, TheListBindsAtRunTime) {
  platform::BoundLibrary<KximgApi> lib("libkximg.so", VDK_BIN_DIR);
  // ASSERT ends the test if binding throws, since the next line calls through the bound functions.
  ASSERT_NO_THROW(lib.api());
  EXPECT_EQ(lib.api().ImgGetPalette(nullptr, 0), -1);
  EXPECT_EQ(platform::TestLoadLibrary("libkximg.so", VDK_BIN_DIR), "");
}

}  // namespace exports_test
}  // namespace
