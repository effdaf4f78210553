// The spectrum setup against the rest of its dataset, in the same run: building a spectrum setup
// and reading its stored bytes, against building and reading the whole fixture dataset (631-point
// traces, memory traces, limit lines and every result) from memory. The rest of the dataset is the
// whole minus the setup. At the end the setup's share is printed (the goal: the setup costs no
// more than the rest).

#include <benchmark/benchmark.h>
#include <ratio_reporter.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "Serialization/File.h"
#include "data_fixtures.h"
#include "datasets/SaDataset.h"
#include "setups/SaSetup.h"

namespace ser = Sys::Serialization;

namespace {

std::string Bytes(ser::Serializeable& root) {
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 0);
    ser::SerializeFile(root, destination, ser::kCreatorPlx4View);
  }
  return out.str();
}

void Load(ser::Serializeable& root, const std::string& bytes) {
  std::istringstream in(bytes);
  ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
  ser::LoadContainer(root, source);
}

// The fixture dataset, and its setup written alone as a container of its own.
struct Files {
  std::string dataset = medax_fixtures::SpectrumFixtureBytes();
  std::string setup;
  Files() {
    Kdl::SA::SaDataset filled;
    Load(filled, dataset);
    setup = Bytes(*filled.getSetup());
  }
};

const Files& GetFiles() {
  static const Files files;
  return files;
}

void BM_Setup(benchmark::State& state) {
  const std::string& bytes = GetFiles().setup;
  for (auto _ : state) {
    auto setup = std::make_unique<Kdl::SA::SaSetup>();
    Load(*setup, bytes);
    benchmark::DoNotOptimize(setup.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_Dataset(benchmark::State& state) {
  const std::string& bytes = GetFiles().dataset;
  for (auto _ : state) {
    auto dataset = std::make_unique<Kdl::SA::SaDataset>();
    Load(*dataset, bytes);
    benchmark::DoNotOptimize(dataset.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_Setup)->Name("setup/build_and_read")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dataset)->Name("dataset/build_and_read")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    const auto setup = seconds.find("setup/build_and_read");
    const auto whole = seconds.find("dataset/build_and_read");
    if (setup == seconds.end() || whole == seconds.end()) return;
    const double rest = whole->second - setup->second;
    // Both figures in the benchmarks' unit (microseconds).
    std::printf("setup %.1f us, rest of the dataset %.1f us (%zu of %zu bytes are the setup)\n",
                setup->second, rest, GetFiles().setup.size(), GetFiles().dataset.size());
    if (rest > 0)
      std::printf("setup / rest %.2fx (goal: at most 1x)\n", setup->second / rest);
    else
      std::printf("setup / rest: the setup takes the whole time (goal: at most 1x)\n");
  });
}
