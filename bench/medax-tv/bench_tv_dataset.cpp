// Loading the TV-analyzer dataset fixture against a raw read of the same file (the two taking
// turns) and from its bytes in memory against the file load, and the setup alone (constructed and
// read from the setup's own bytes) against the same raw read of its bytes. At the end the ratios
// to the raw reads are printed.

#include <benchmark/benchmark.h>
#include <other_work.h>
#include <platform/files.h>
#include <ratio_reporter.h>
#include <raw_read.h>
#include <turns.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Serialization/File.h"
#include "setups/tv/Dataset.h"
#include "tv_fixtures.h"
#include "tv_setup_fixtures.h"

namespace ser = Sys::Serialization;

namespace {

// The fixture dataset and its setup alone, in temporary files removed at exit.
struct Files {
  std::filesystem::path dataset;
  std::filesystem::path setup;
  Files() {
    const auto base = std::filesystem::temp_directory_path() /
                      ("medax-bench-tvset-" + std::to_string(::getpid()));
    dataset = base.string() + ".set";
    setup = base.string() + "-setup.set";
    tv_setup_fixtures::WriteDatasetFixture(dataset);
    Kdl::Ta::Dvb::Setup filled(nullptr);
    tv_setup_fixtures::FillSetup(filled);
    ser::SaveFile(filled, setup, ser::kCreatorPlx4View);
  }
  ~Files() {
    std::error_code ec;
    std::filesystem::remove(dataset, ec);
    std::filesystem::remove(setup, ec);
  }
};

const Files& GetFiles() {
  static const Files files;
  return files;
}

void BM_RawReadDataset(benchmark::State& state) {
  bench::RawRead(state, GetFiles().dataset);
}

void BM_RawReadSetup(benchmark::State& state) {
  bench::RawRead(state, GetFiles().setup);
}

void LoadDataset(const std::filesystem::path& path) {
  auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
  ser::LoadFile(*dataset, path);
  benchmark::DoNotOptimize(dataset.get());
}

void BM_LoadDataset(benchmark::State& state) {
  const auto& path = GetFiles().dataset;
  for (auto _ : state) LoadDataset(path);
}

// The load held to its goal: the load and the raw read of the same file take turns, one of each a
// round (bench::TakeTurns), each after other file work as a user's loads meet it; the time shown
// is a load's.
void BM_LoadDatasetTakingTurns(benchmark::State& state) {
  const auto& path = GetFiles().dataset;
  bench::TakeTurns(
      state, "load_dataset", 1, [&] { LoadDataset(path); }, [&] { bench::ReadRaw(path); }, [] {},
      bench::OtherFileWork);
}

// The same dataset's bytes, read from memory.
void BM_LoadDatasetFromMemory(benchmark::State& state) {
  std::string bytes;
  if (platform::files::ReadFile(GetFiles().dataset.string(), bytes) != 0) {
    state.SkipWithError("cannot read the dataset");
    return;
  }
  for (auto _ : state) {
    auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
    ser::SpanSource source(bytes, 0);
    ser::LoadContainer(*dataset, source);
    benchmark::DoNotOptimize(dataset.get());
  }
}

// The setup's parsing alone: its bytes read from memory into a constructed setup, beside the
// construction alone (the raw read of a 4.9 kB file is mostly its open and close).
void BM_ConstructSetup(benchmark::State& state) {
  for (auto _ : state) {
    Kdl::Ta::Dvb::Setup setup(nullptr);
    benchmark::DoNotOptimize(&setup);
  }
}

void BM_ParseSetup(benchmark::State& state) {
  std::string bytes;
  if (platform::files::ReadFile(GetFiles().setup.string(), bytes) != 0) {
    state.SkipWithError("cannot read the setup");
    return;
  }
  for (auto _ : state) {
    Kdl::Ta::Dvb::Setup setup(nullptr);
    ser::SpanSource source(bytes, 0);
    ser::LoadContainer(setup, source);
    benchmark::DoNotOptimize(&setup);
  }
}

void BM_LoadSetup(benchmark::State& state) {
  const auto& path = GetFiles().setup;
  for (auto _ : state) {
    Kdl::Ta::Dvb::Setup setup(nullptr);
    ser::LoadFile(setup, path);
    benchmark::DoNotOptimize(&setup);
  }
}

BENCHMARK(BM_RawReadDataset)->Name("raw_read_dataset");
BENCHMARK(BM_LoadDataset)->Name("load_dataset_apart");
BENCHMARK(BM_LoadDatasetTakingTurns)
    ->Name("load_dataset")
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDatasetFromMemory)->Name("load_dataset_from_memory");
BENCHMARK(BM_RawReadSetup)->Name("raw_read_setup");
BENCHMARK(BM_LoadSetup)->Name("load_setup");
BENCHMARK(BM_ConstructSetup)->Name("construct_setup");
BENCHMARK(BM_ParseSetup)->Name("parse_setup");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    bench::PrintTurns("load_dataset", "raw_read_dataset", "at most 2.5x");
    bench::PrintRatio(seconds, "load_dataset_from_memory", "load_dataset_apart", "at most 1.2x");
    bench::PrintRatio(seconds, "load_setup", "raw_read_setup",
                      "a figure: the raw read is mostly open and close");
    bench::PrintRatio(seconds, "parse_setup", "construct_setup",
                      "a figure: construction and parsing over construction alone");
    const auto parse = seconds.find("parse_setup"), make = seconds.find("construct_setup");
    if (parse != seconds.end() && make != seconds.end())
      std::printf("%-24s %8.2f us to parse the setup's bytes, construction left out (no goal)\n",
                  "setup_parsing", (parse->second - make->second) / 1e3);
  });
}
