// Saving and loading a full sweep-window document through the exports against a raw write and
// read of the same bytes, in the same run. The document: four sweeps, each with two registers of
// 1201-sample traces and every other record set. Both saves go through a temporary file and a
// rename, with the flush to the disk turned off on both sides (it measures the disk, not the
// writer). At the end the ratios to the raw figures are printed; the goal of within 3x is held to
// the save and the load taking turns with their raw counterparts.

#include <benchmark/benchmark.h>
#include <kxgen/kxgen.h>
#include <medax/medax.h>
#include <platform/files.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "flush_switch.h"
#include "other_work.h"
#include "ratio_reporter.h"
#include "turns.h"

namespace {

std::string Folder() {
  static const std::string dir = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("bench-medax-sweepwindow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return dir;
}

GenElems Samples(int32_t n, double first) {
  GenElems block = 0;
  if (GenElemsAlloc(&block, n, 8, 0) != 0) return 0;
  auto* p = static_cast<double*>(GenElemsLock(&block));
  for (int32_t k = 0; k < n; ++k) p[k] = first + 0.01 * k;
  GenElemsUnlock(&block);
  return block;
}

// Every sweep's registers hold two traces of 1201 samples and their second curves.
void FillDocument() {
  SweepFileWindowInit();
  int16_t status = 0;
  for (int16_t s = 0; s < 4; ++s)
    for (int16_t c = 0; c < 2; ++c) {
      SwpSwRg rg{};
      SweepFileWindowGetSwRg(&status, s, c, &rg);
      rg.rgId = static_cast<int16_t>(s * 2 + c);
      for (SwpYserie* y : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second}) {
        y->pointCount = 1201;
        y->samples = Samples(1201, -90.0 + s);
      }
      SweepFileWindowSetSwRg(&status, s, c, &rg);
      SwpSuMarkerSettings markers{};
      SweepFileWindowGetSuMarkerSettings(&status, s, c, &markers);
      markers.searchFrequencyStart = 1e9;
      SweepFileWindowSetSuMarkerSettings(&status, s, c, &markers);
    }
}

const std::string& File() {
  static const std::string path = [] {
    FillDocument();
    const std::string p = Folder() + "/full.swp";
    const char* text = p.c_str();
    int16_t status = 0;
    SweepFileWindowSaveFile(&status, &text);
    return p;
  }();
  return path;
}

const std::string& Contents() {
  static const std::string bytes = [] {
    std::string b;
    if (platform::files::ReadFile(File(), b) != 0) b.clear();  // the benchmarks report it
    return b;
  }();
  return bytes;
}

void BM_Save(benchmark::State& state) {
  File();
  const std::string out = Folder() + "/out.swp";
  const char* text = out.c_str();
  bench::NoFlush noFlush;
  for (auto _ : state) {
    int16_t status = 0;
    SweepFileWindowSaveFile(&status, &text);
    if (status != 0) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Contents().size()));
}

void BM_RawWrite(benchmark::State& state) {
  const std::string out = Folder() + "/out.raw";
  const std::string& bytes = Contents();
  bench::NoFlush noFlush;
  for (auto _ : state)
    if (platform::files::WriteFileAtomically(out, bytes) != 0) state.SkipWithError("write failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Each load hands over new sample blocks; they are freed outside the timing.
void FreeLoadedBlocks() {
  int16_t status = 0;
  for (int16_t s = 0; s < 4; ++s)
    for (int16_t c = 0; c < 2; ++c) {
      SwpSwRg rg{};
      SweepFileWindowGetSwRg(&status, s, c, &rg);
      for (SwpYserie* y : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second})
        GenElemsFree(&y->samples);
      SweepFileWindowSetSwRg(&status, s, c, &rg);
    }
}

void BM_Load(benchmark::State& state) {
  const char* text = File().c_str();
  for (auto _ : state) {
    int16_t status = 0;
    SweepFileWindowLoadFile(&status, &text);
    if (status != 0) state.SkipWithError("load failed");
    state.PauseTiming();
    FreeLoadedBlocks();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Contents().size()));
}

void BM_RawRead(benchmark::State& state) {
  std::string bytes;
  // First touch of the memory, outside the timing.
  if (platform::files::ReadFile(File(), bytes) != 0) {
    state.SkipWithError("read failed");
    return;
  }
  for (auto _ : state) {
    if (platform::files::ReadFile(File(), bytes) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The save and the load held to their goal: each and its raw counterpart take turns, one of each
// a round (bench::TakeTurns), each load after other file work as a user's loads meet it; the time
// shown is the save's or the load's.
void BM_SaveTakingTurns(benchmark::State& state) {
  File();
  const std::string out = Folder() + "/out.swp", raw = Folder() + "/out.raw";
  const char* text = out.c_str();
  const std::string& bytes = Contents();
  bench::NoFlush noFlush;
  bench::TakeTurns(
      state, "sweepwindow/save", 1,
      [&] {
        int16_t status = 0;
        SweepFileWindowSaveFile(&status, &text);
        if (status != 0) state.SkipWithError("save failed");
      },
      [&] {
        if (platform::files::WriteFileAtomically(raw, bytes) != 0)
          state.SkipWithError("write failed");
      });
}

void BM_LoadTakingTurns(benchmark::State& state) {
  const char* text = File().c_str();
  std::string bytes;
  if (platform::files::ReadFile(File(), bytes) != 0) {
    state.SkipWithError("read failed");
    return;
  }
  bench::TakeTurns(
      state, "sweepwindow/load", 1,
      [&] {
        int16_t status = 0;
        SweepFileWindowLoadFile(&status, &text);
        if (status != 0) state.SkipWithError("load failed");
      },
      [&] {
        if (platform::files::ReadFile(File(), bytes) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.data());
      },
      FreeLoadedBlocks, bench::OtherFileWork);
}

BENCHMARK(BM_Save)->Name("sweepwindow/save")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWrite)->Name("sweepwindow/save_raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Name("sweepwindow/load")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRead)->Name("sweepwindow/load_raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTakingTurns)
    ->Name("sweepwindow/save_turns")
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTakingTurns)
    ->Name("sweepwindow/load_turns")
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const int rc = bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    for (const char* name : {"sweepwindow/save", "sweepwindow/load"}) {
      const auto c = seconds.find(name), raw = seconds.find(std::string(name) + "_raw");
      if (c != seconds.end() && raw != seconds.end() && raw->second > 0)
        std::printf("%-18s %.2fx raw, apart (no goal)\n", name, c->second / raw->second);
      bench::PrintTurns(name, "raw", "within 3x");
    }
  });
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
  return rc;
}
