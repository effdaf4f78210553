// The digital-TV measurement result against plain work on the same bytes, in the same run:
// constructing a MeasurementDOB (its 754276-byte block and the objects over it) against a plain
// calloc of that size (the block is had the same way: zeroed only where the C library must), and
// reading a written result from its file against a raw
// read of the file. At the end the ratios to the plain figures are printed.

#include <benchmark/benchmark.h>
#include <ratio_reporter.h>
#include <raw_read.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Serialization/File.h"
#include "data/tv/Measurement.h"
#include "tv_fixtures.h"

namespace ser = Sys::Serialization;
using Sys::Ta::Dvb::MeasurementDOB;
using Sys::Ta::Dvb::MeasurementRecord;

namespace {

// A written result in a temporary file, removed at exit.
struct ResultFile {
  std::filesystem::path path;
  ResultFile() {
    path = std::filesystem::temp_directory_path() /
           ("medax-bench-tv-" + std::to_string(::getpid()) + ".set");
    MeasurementDOB measurement("Ta::Dvb::MeasurementDOB");
    medax_tv_fixtures::FillMeasurement(measurement);
    ser::SaveFile(measurement, path, ser::kCreatorPlx4View);
  }
  ~ResultFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

const ResultFile& File() {
  static const ResultFile file;
  return file;
}

void BM_PlainBlock(benchmark::State& state) {
  for (auto _ : state) {
    void* block = std::calloc(sizeof(MeasurementRecord), 1);
    benchmark::DoNotOptimize(block);
    std::free(block);
  }
}

void BM_ConstructMeasurement(benchmark::State& state) {
  for (auto _ : state) {
    MeasurementDOB measurement("measurementDOB");
    benchmark::DoNotOptimize(measurement.PowerLevel());
  }
}

void BM_RawRead(benchmark::State& state) {
  bench::RawRead(state, File().path);
}

void BM_ReadMeasurement(benchmark::State& state) {
  const auto& path = File().path;
  for (auto _ : state) {
    MeasurementDOB measurement("Ta::Dvb::MeasurementDOB");
    ser::LoadFile(measurement, path);
    benchmark::DoNotOptimize(measurement.MERrms()->getValue());
  }
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

BENCHMARK(BM_PlainBlock)->Name("plain_block");
BENCHMARK(BM_ConstructMeasurement)->Name("construct_measurement");
BENCHMARK(BM_RawRead)->Name("raw_read");
BENCHMARK(BM_ReadMeasurement)->Name("read_measurement");

}  // namespace

int main(int argc, char** argv) {
  // Each figure as a multiple of its plain counterpart.
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    bench::PrintRatio(seconds, "construct_measurement", "plain_block", "a figure, no goal set");
    bench::PrintRatio(seconds, "read_measurement", "raw_read", "a figure, no goal set");
  });
}
