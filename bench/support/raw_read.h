// The baseline of a load benchmark: reading a file's bytes into memory, nothing else.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// One raw read of the file.
inline void ReadRaw(const std::filesystem::path& path) {
  const auto size = std::filesystem::file_size(path);
  std::string bytes(size, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  benchmark::DoNotOptimize(bytes.data());
}

inline void RawRead(benchmark::State& state, const std::filesystem::path& path) {
  const auto size = std::filesystem::file_size(path);
  for (auto _ : state) ReadRaw(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

}  // namespace bench
