// An older-generation dataset of typical content (settings nodes of version 12, a transducer and
// two limit lines of 300 points, a channel table, a trace block) read from its file, mapped,
// its trace header decoded and its tables staged, with the dataset library replaced by one that
// only takes the records; beside reading the file's bytes, in the same run. The summary prints
// the conversion as a multiple of the raw read (goal: 5 ms a file at most).
#include <benchmark/benchmark.h>

#include <QString>
#include <filesystem>
#include <fstream>

#include "modules/files/plx3Dataset.h"
#include "modules/files/plx3Settings.h"
#include "modules/files/plx3Stage.h"
#include "modules/files/plx3Trace.h"
#include "modules/files/tests/plx3_fixture.h"
#include "ratio_reporter.h"
#include "raw_read.h"

namespace {

using namespace vdk::plx3;
using fixture::Payload;

// Stands in for the dataset library so that the timing covers the reading, mapping and staging but
// no conversion behind the interface. No method writes to its int16_t& argument, so the caller
// keeps whatever value it put there.
class NoLibrary : public Plx3Library {
 public:
  void SaveIsoAntenna(int16_t&, const Plx3TableRecord&, const Plx3TableRecord&) override {}
  // Passing the address to DoNotOptimize makes the record count as used, so the compiler can't
  // drop the work that filled it.
  void SaveTraceData(int16_t&, const Plx3TraceRecord& t) override { benchmark::DoNotOptimize(&t); }
  void SaveDataSetInfo(int16_t&, const Plx3TableRecord&) override {}
  void SaveStandard(int16_t&, const Plx3TableRecord&) override {}
  void SaveChannelTable(int16_t&, const Plx3TableRecord& t) override {
    benchmark::DoNotOptimize(&t);
  }
  void SaveCableModel(int16_t&, const Plx3TableRecord&) override {}
  void ConvertDataset(int16_t&, const std::string&, Plx3SettingsRecord&, Plx3AuxRecord&,
                      Plx3TableRecord&, Plx3TableRecord&, Plx3TableRecord&,
                      Plx3TableRecord&) override {}
  // Every block gets the handle 0 and nothing is allocated, so FreeBlock has nothing to release.
  uint32_t AllocBlock(ByteView) override { return 0; }
  void FreeBlock(uint32_t) override {}
};

// Two table blocks of 300 points each (kinds: 1 transducer, 3 limit line).
Payload Tables(size_t kinds) {
  Payload p;
  size_t at = 0;
  for (int b = 0; b < 2; ++b) {
    p.text(at, "TABLE", 16).text(at + 48, "2004", 4).i16(at + 62 + kinds, 300);
    // Each point is a pair of 4-byte floats, x then y: x climbs in steps of 1e6 from 0 to 299e6
    // while y stays 1.
    for (size_t i = 0; i < 300; ++i)
      p.f32(at + 64 + kinds + 8 * i, 1e6f * static_cast<float>(i)).f32(at + 68 + kinds + 8 * i, 1);
    at += 64 + kinds + 8 * 300;
  }
  return p;
}

// The file is written on the first call only; later calls return the same path, so both benchmarks
// read identical bytes.
const std::filesystem::path& Fixture() {
  static const std::filesystem::path path = [] {
    fixture::Kxd k;
    k.version = 12;
    k.mode = 1;
    for (uint8_t code = 10; code < 100; ++code) k.node(code, Payload(64).f64(0, 1e6 * code));
    k.node(25, Payload().byte(0, 1));
    k.node(32, Payload().byte(2, 1).byte(3, 1));
    k.node(33, Payload().byte(0, 1).byte(1, 1));
    k.node(49, Tables(1));
    k.node(50, Tables(3));
    Payload channels;
    channels.byte(0, 1).text(5, "EUROPE", 16).i16(68, 15);
    // Fifteen records of 36 bytes follow the count at 68. Record 1 starts at 70 + 36 = 106, so its
    // two doubles lie at 124 and 134.
    for (size_t b = 0; b < 15; ++b)
      channels.i16(70 + 36 * b + 16, 21)
          .f64(70 + 36 * b + 18, 474e6)
          .i16(70 + 36 * b + 26, 49)
          .f64(70 + 36 * b + 28, 8e6);
    k.node(78, channels);
    k.dataBlocks.push_back(fixture::Block(0x02, Payload(64)));
    k.traceBlocks.push_back(fixture::Block(0x4C, Payload(2400)));
    const fixture::Bytes bytes = k.bytes();
    const auto p = std::filesystem::temp_directory_path() / "vdkview-bench-plx3.kxd";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anyone can open the path.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p;
  }();
  return path;
}

void BM_ConvertOldDataset(benchmark::State& state) {
  // Fixture() is called ahead of the loop, which keeps writing the file out of the measured time.
  const QString path = QString::fromStdString(Fixture().string());
  Plx3MapServices services;
  // Returns the level unchanged, so no unit conversion adds to the time.
  services.convertY = [](double v, int16_t, int16_t, double, int16_t, int16_t) { return v; };
  NoLibrary lib;
  Plx3Settings settings;
  Plx3TraceInfo info;
  for (auto _ : state) {
    Plx3File file;
    QString fail;
    if (!Plx3ReadDatasetFile(path, file, fail)) state.SkipWithError("fixture not read");
    // Must precede the trace step, which consults the mapped settings to decide whether there is a
    // header to decode.
    Plx3MapSettingsNodes(file.Plx3SettingsNodes, settings, file.header.Version, file.header.Ident1,
                         services);
    // `info` outlives the iteration, so it is emptied here to start each decoding without the
    // previous pass's entries.
    info.clear();
    if (Plx3HasTraceInfo(settings)) Plx3DecodeTraceInfo(info, settings, file.Plx3TraceBlocks, {});
    // A new staging area for each pass puts its allocation and release inside the measured time.
    auto staging = std::make_unique<Plx3Staging>();
    if (!Plx3StageAll(file, settings, *staging, services)) state.SkipWithError("not staged");
    Plx3SendStaging(lib, *staging);
    benchmark::DoNotOptimize(staging.get());
  }
}
BENCHMARK(BM_ConvertOldDataset)->Unit(benchmark::kMicrosecond);

void BM_RawReadOfTheFile(benchmark::State& state) {
  bench::RawRead(state, Fixture());
}
BENCHMARK(BM_RawReadOfTheFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = bench::RunWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintRatio(s, "BM_ConvertOldDataset", "BM_RawReadOfTheFile", "5 ms a file at most");
    const auto it = s.find("BM_ConvertOldDataset");
    // Without a result under this name the line is left out.
    if (it != s.end())
      std::printf("%-24s %8.1f us a file (goal 5000 us)\n", "BM_ConvertOldDataset", it->second);
  });
  // Runs after the benchmarks, since both need the file. If neither ran, this call itself creates
  // the file and then removes it.
  std::filesystem::remove(Fixture());
  return result;
}
