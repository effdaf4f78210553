// Reading and writing container files against raw reading and writing of the same bytes, in the
// same run: a dataset-like file of 100 traces of 631 floats, and 50 MB of double collections.
// Saves on both sides go through a temporary file and a rename, with the flush to the disk turned
// off on both sides (it measures the disk, not the writer); the flush of the same bytes is
// measured apart. At the end the ratios to the raw figures are printed beside their goals.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <platform/files.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Serialization/File.h"
#include "Serialization/Members.h"
#include "flush_switch.h"
#include "other_work.h"
#include "ratio_reporter.h"
#include "turns.h"

namespace ser = Sys::Serialization;

namespace {

// A trace as the datasets hold it: a few settings and the used part of a 631-point series.
struct Trace : ser::Serializeable {
  double start = 1e9, stop = 2e9;
  uint32_t points = 631;
  bool valid = true;
  float values[631];
  std::unique_ptr<ser::TruncatedCollection<float>> series =
      std::make_unique<ser::TruncatedCollection<float>>(values);

  Trace() {
    for (int k = 0; k < 631; ++k) values[k] = -80.0f + 0.01f * float(k);
  }
  void registerMembers(ser::MemberMap& m) override {
    m.add(0, ser::Var(valid));
    m.add(1, ser::Var(start));
    m.add(2, ser::Var(stop));
    m.add(3, ser::Var(points));
    m.add(4, ser::Var(series));
  }
};

struct Traces : ser::Serializeable {
  Trace traces[100];
  void registerMembers(ser::MemberMap& m) override {
    for (uint8_t k = 0; k < 100; ++k) m.add(k, ser::Var(traces[k]));
  }
};

// 50 collections of 131072 doubles (1 MiB each).
struct Doubles : ser::Serializeable {
  std::vector<double> blocks[50];
  void fill() {
    for (auto& b : blocks) {
      b.resize(131072);
      for (size_t k = 0; k < b.size(); ++k) b[k] = double(k) * 0.5;
    }
  }
  void registerMembers(ser::MemberMap& m) override {
    for (uint8_t k = 0; k < 50; ++k) m.add(k, ser::Var(blocks[k]));
  }
};

std::string Folder() {
  static const std::string dir = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("bench-medax-container-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return dir;
}

template <class Root>
Root& Filled() {
  static Root* root = [] {
    auto* r = new Root();
    if constexpr (requires { r->fill(); }) r->fill();
    return r;
  }();
  return *root;
}

template <class Root>
const std::string& File() {
  static const std::string path = [] {
    const std::string p =
        Folder() + "/" + (std::is_same_v<Root, Doubles> ? "doubles.set" : "traces.set");
    ser::SaveFile(Filled<Root>(), p, ser::kCreatorPlx4View);
    return p;
  }();
  return path;
}

template <class Root>
const std::string& Contents() {
  static const std::string bytes = [] {
    std::string b;
    if (platform::files::ReadFile(File<Root>(), b) != 0)
      throw std::runtime_error("cannot read " + File<Root>());
    return b;
  }();
  return bytes;
}

// Saves create a file each; what the file system does for that depends on the files made and
// removed before (both sides make as many). So the container save and the raw save of the same
// bytes take turns, one of each a round, each timed alone (bench::TakeTurns): the benchmark's time
// is the container save's, and the summary prints the median of the rounds' ratios.
template <class Root>
void BM_WriteAlternating(benchmark::State& state, const char* name) {
  const std::string out = File<Root>() + ".out", raw = File<Root>() + ".raw";
  const std::string& bytes = Contents<Root>();
  bench::NoFlush noFlush;
  bench::TakeTurns(
      state, name, 1, [&] { ser::SaveFile(Filled<Root>(), out, ser::kCreatorPlx4View); },
      [&] {
        if (platform::files::WriteFileAtomically(raw, bytes) != 0)
          state.SkipWithError("write failed");
      });
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_TracesWrite(benchmark::State& state) {
  BM_WriteAlternating<Traces>(state, "traces/write");
}
void BM_DoublesWrite(benchmark::State& state) {
  BM_WriteAlternating<Doubles>(state, "doubles/write");
}

// The flush apart: the same bytes written without it, then only the fsync timed.
template <class Root>
void BM_Flush(benchmark::State& state) {
  const std::string out = File<Root>() + ".flush";
  const std::string& bytes = Contents<Root>();
  for (auto _ : state) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
      state.SkipWithError("write failed");
      if (fd >= 0) ::close(fd);
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const int rc = ::fsync(fd);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ::close(fd);
    if (rc != 0) state.SkipWithError("fsync failed");
  }
}

template <class Root>
void BM_Read(benchmark::State& state) {
  const std::string& in = File<Root>();
  auto root = std::make_unique<Root>();
  ser::LoadFile(*root, in);  // first touch of the memory, outside the timing as for the raw read
  for (auto _ : state) {
    ser::LoadFile(*root, in);
    benchmark::DoNotOptimize(root.get());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Contents<Root>().size()));
}

template <class Root>
void BM_RawRead(benchmark::State& state) {
  const std::string& in = File<Root>();
  std::string bytes;
  // First touch of the memory, outside the timing; the timed reads below are checked.
  std::ignore = platform::files::ReadFile(in, bytes);
  for (auto _ : state) {
    if (platform::files::ReadFile(in, bytes) != 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The read held to its goal: the load and the raw read of the same file take turns, one of each a
// round (bench::TakeTurns), each after other file work as a user's loads meet it; the time shown
// is a load's.
template <class Root>
void BM_ReadTakingTurns(benchmark::State& state) {
  const std::string& in = File<Root>();
  auto root = std::make_unique<Root>();
  ser::LoadFile(*root, in);
  std::string bytes;
  std::ignore = platform::files::ReadFile(in, bytes);
  bench::TakeTurns(
      state, std::is_same_v<Root, Doubles> ? "doubles/read" : "traces/read", 1,
      [&] {
        ser::LoadFile(*root, in);
        benchmark::DoNotOptimize(root.get());
      },
      [&] {
        if (platform::files::ReadFile(in, bytes) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(bytes.data());
      },
      [] {}, bench::OtherFileWork);
}

BENCHMARK(BM_TracesWrite)
    ->Name("traces/write")
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Flush, Traces)
    ->Name("traces/flush")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Read, Traces)->Name("traces/read")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RawRead, Traces)->Name("traces/read_raw")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ReadTakingTurns, Traces)
    ->Name("traces/read_turns")
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoublesWrite)
    ->Name("doubles/write")
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Flush, Doubles)
    ->Name("doubles/flush")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Read, Doubles)->Name("doubles/read")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RawRead, Doubles)->Name("doubles/read_raw")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Each container figure as a multiple of the raw figure, beside its goal; the flush as a time.
  const int rc = bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    const struct {
      const char* name;
      const char* goal;
    } figures[] = {{"doubles/read", "at most 1.5x"}};
    for (const char* name : {"doubles/write", "traces/write"})
      bench::PrintTurns(name, "raw", "at most 1.1x, no flush on either side");
    bench::PrintTurns("traces/read", "raw", "at most 1.5x");
    for (const auto& f : figures) {
      const auto c = seconds.find(f.name), raw = seconds.find(std::string(f.name) + "_raw");
      if (c != seconds.end() && raw != seconds.end() && raw->second > 0)
        std::printf("%-14s %.2fx raw (goal: %s)\n", f.name, c->second / raw->second, f.goal);
    }
    // The flush benchmarks' names carry their iteration count and manual timing.
    for (const auto& [name, unit] : {std::pair{"traces/flush", "us"}, {"doubles/flush", "ms"}})
      for (const auto& [full, value] : seconds)
        if (full.rfind(name, 0) == 0)
          std::printf("%-14s %.3g %s per save, apart (the disk's figure; no goal)\n", name, value,
                      unit);
  });
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
  return rc;
}
