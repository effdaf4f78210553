// Speed of the picture exports (1920 x 1080) and of screenshot decoding, each measured beside a
// plain memory copy of the same pixels in the same run; the PNG export also beside libpng alone
// writing the same pixels with the same settings into a file of the same size. The flush to the
// disk is off for the export and for libpng alone (it measures the disk). The summary prints the
// PNG export as a multiple of libpng alone (goal: at most 1.1x).
#include <benchmark/benchmark.h>
#include <kximg/kximg.h>
#include <platform/raster_dc.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "flush_switch.h"
#include "ratio_reporter.h"
#include "test_util.h"
#include "turns.h"

using kximg::test::Bytes;
using platform::Color;
using platform::RasterDc;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// What an exported sweep window looks like: a plain background, a grid, a trace and a band of
// busy pixels (text and markers).
RasterDc& Picture() {
  static RasterDc dc = [] {
    RasterDc d(kWidth, kHeight, platform::Rgb(255, 255, 255));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        Color c = platform::Rgb(255, 255, 255);
        if (x % 192 == 0 || y % 108 == 0) c = platform::Rgb(160, 160, 160);
        const int trace = kHeight / 2 + static_cast<int>(300 * std::sin(x / 97.0));
        if (std::abs(y - trace) < 2) c = platform::Rgb(0, 0, 255);
        if (y > 1000) c = kximg::test::PatternColour(x, y);
        d.setPixel(x, y, c);
      }
    return d;
  }();
  return dc;
}

// A screen of a spectrum display: rows repeat often, runs are common.
std::vector<uint8_t> ScreenPixels() {
  std::vector<uint8_t> px(320 * 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t v = 1;
      if (x % 32 == 0 || y % 24 == 0) v = 7;
      const int trace = 120 + static_cast<int>(80 * std::sin(x / 13.0));
      if (std::abs(y - trace) < 2) v = 12;
      if (y < 16) v = static_cast<uint8_t>((x * 7 + y * 3) % 64);  // a line of text
      px[y * 320 + x] = v;
    }
  return px;
}

Bytes EncodeRle(const std::vector<uint8_t>& px) {
  kximg::test::RleBuilder b;
  for (int y = 0; y < 240; ++y) {
    const uint8_t* row = &px[y * 320];
    int x = 0;
    while (x < 320) {
      int same = 0;  // pixels equal to the row above
      while (y > 0 && x + same < 320 && same < 257 && row[x + same] == row[x + same - 320]) ++same;
      int run = 1;
      while (x + run < 320 && run < 257 && row[x + run] == row[x]) ++run;
      if (same >= 2 && same >= run) {
        b.code({0xFF, static_cast<uint8_t>(same - 2)});
        x += same;
      } else if (run >= 2 && row[x] < 64) {
        b.code({static_cast<uint8_t>(0x80 + row[x]), static_cast<uint8_t>(run - 2)});
        x += run;
      } else {
        b.code({row[x]});
        ++x;
      }
    }
  }
  return b.build();
}

void BM_CopyPicture(benchmark::State& state) {
  const std::vector<Color>& src = Picture().pixels();
  std::vector<Color> dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * sizeof(Color));
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(src.size() * sizeof(Color)));
}

void BM_ExportPcx(benchmark::State& state) {
  kximg::test::TempDir dir;
  const std::string path = dir / "bench.pcx";
  for (auto _ : state) {
    if (ImgDcToPcx(path.c_str(), platform::AsVdkDc(&Picture()), kWidth, kHeight, 0, nullptr) != 0)
      state.SkipWithError("PCX export failed");
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}

// The file sizes of the last export and of libpng alone: they must be equal for a fair figure.
uintmax_t g_exportBytes = 0, g_libpngBytes = 0;

void BM_ExportPng(benchmark::State& state) {
  kximg::test::TempDir dir;
  const std::string path = dir / "bench.png";
  bench::NoFlush noFlush;
  for (auto _ : state) {
    if (ImgDcToPng(path.c_str(), platform::AsVdkDc(&Picture()), kHeight, kWidth) != 0)
      state.SkipWithError("PNG export failed");
  }
  g_exportBytes = std::filesystem::file_size(path);
  state.counters["file_bytes"] = static_cast<double>(g_exportBytes);
  state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}

// libpng on its own: 8-bit RGB rows, no interlace, default compression and filters (the export's
// settings), written with stdio. Owns nothing, so the long jump of an error may pass it.
bool LibpngWrite(png_structp png, png_infop info, FILE* file, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// The same pixels as RGB rows, made once before the timing (the export reads its DC in the timing).
struct RgbRows {
  std::vector<png_byte> rgb;
  std::vector<png_bytep> rows;
  RgbRows() : rgb(size_t{3} * kWidth * kHeight), rows(kHeight) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Color c = Picture().getPixel(x, y);
        png_byte* p = &rgb[(size_t{3} * y * kWidth) + size_t{3} * x];
        p[0] = platform::RedOf(c);
        p[1] = platform::GreenOf(c);
        p[2] = platform::BlueOf(c);
      }
    for (int y = 0; y < kHeight; ++y) rows[y] = &rgb[size_t{3} * y * kWidth];
  }
};

// One file written by libpng alone, with stdio.
bool LibpngFile(const std::string& path, RgbRows& rows) {
  FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = file && info && LibpngWrite(png, info, file, rows.rows.data());
  png_destroy_write_struct(&png, &info);
  if (file) std::fclose(file);
  return written;
}

void BM_LibpngAlone(benchmark::State& state) {
  kximg::test::TempDir dir;
  const std::string path = dir / "libpng.png";
  RgbRows rows;
  for (auto _ : state)
    if (!LibpngFile(path, rows)) state.SkipWithError("libpng alone failed");
  g_libpngBytes = std::filesystem::file_size(path);
  state.counters["file_bytes"] = static_cast<double>(g_libpngBytes);
  state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}

// The export held to its goal: it and libpng alone take turns, one file each a round
// (bench::TakeTurns); the time shown is the export's.
void BM_ExportPngTakingTurns(benchmark::State& state) {
  kximg::test::TempDir dir;
  const std::string path = dir / "bench.png", alone = dir / "libpng.png";
  bench::NoFlush noFlush;
  RgbRows rows;
  bench::TakeTurns(
      state, "BM_ExportPng", 1,
      [&] {
        if (ImgDcToPng(path.c_str(), platform::AsVdkDc(&Picture()), kHeight, kWidth) != 0)
          state.SkipWithError("PNG export failed");
      },
      [&] {
        if (!LibpngFile(alone, rows)) state.SkipWithError("libpng alone failed");
      });
  g_exportBytes = std::filesystem::file_size(path);
  g_libpngBytes = std::filesystem::file_size(alone);
}

void BM_CopyScreen(benchmark::State& state) {
  const std::vector<uint8_t> src = ScreenPixels();
  std::vector<uint8_t> dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(src.size()));
}

void DecodeScreens(benchmark::State& state, const Bytes& data,
                   int32_t (*decode)(const uint8_t*, int32_t, GenElems*, ImgFvPalettes*, double*)) {
  GenElems pixels = 0;
  ImgFvPalettes palettes{0, 0};
  double time = 0;
  for (auto _ : state) {
    if (decode(data.data(), static_cast<int32_t>(data.size()), &pixels, &palettes, &time) <= 0)
      state.SkipWithError("screenshot not decoded");
  }
  GenElemsFree(&pixels);
  GenElemsFree(&palettes.palette0);
  GenElemsFree(&palettes.palette1);
  state.SetBytesProcessed(state.iterations() * 320 * 240);
}

void BM_DecodeRleScreen(benchmark::State& state) {
  DecodeScreens(state, EncodeRle(ScreenPixels()), ImgKxRleToFv);
}

void BM_DecodePngScreen(benchmark::State& state) {
  kximg::test::PngRecipe recipe;
  recipe.samples = ScreenPixels();
  recipe.textBefore = {{"Creation Time", "10.05.2014 08:05:30"}};
  DecodeScreens(state, kximg::test::MakePng(recipe), ImgPngToFv);
}

}  // namespace

BENCHMARK(BM_CopyPicture);
BENCHMARK(BM_ExportPcx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPngTakingTurns)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyScreen);
BENCHMARK(BM_DecodeRleScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodePngScreen)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds&) {
    bench::PrintTurns("BM_ExportPng", "BM_LibpngAlone", "at most 1.1x");
    if (g_exportBytes != g_libpngBytes)
      std::printf("the two PNG files differ in size (%ju and %ju bytes): not the same work\n",
                  g_exportBytes, g_libpngBytes);
  });
}
