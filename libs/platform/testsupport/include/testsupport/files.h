// Temporary folders and whole files for tests.
#pragma once

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vdk::test {

// A fresh folder under the system's temporary folder, removed with its contents at the end
// (unless keep() was called, to look at what a failing test left).
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "vdk-test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    if (keep_) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of an entry of the folder, as text.
  std::string operator/(std::string_view leaf) const { return (path_ / leaf).string(); }
  void keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

// The whole file; "" when it cannot be read.
// Read in blocks: tests build without optimisation, where a character iterator over a file of
// tens of megabytes costs seconds (minutes under the sanitizers).
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string out;
  std::vector<char> block(size_t{1} << 16);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    out.append(block.data(), static_cast<size_t>(in.gcount()));
  }
  return out;
}

// Replaces the file with the bytes; throws when it cannot be written.
inline void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Writes `head`, then makes the file `size` bytes long with a hole: it reads as zeros after the
// head and takes no disk, whatever its size.
inline void WriteSparse(const std::filesystem::path& path, std::string_view head, uint64_t size) {
  WriteAll(path, head);
  std::filesystem::resize_file(path, size);
}

// How far the process's peak resident memory rose while `run` ran, in bytes. Judged from the
// high-water mark: a reader that takes a file of gigabytes into memory raises it by about that,
// as a test process's earlier peak never lies gigabytes above its present size.
template <class Run>
uint64_t PeakMemoryGrowth(Run&& run) {
  const auto peak = [] {
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    return static_cast<uint64_t>(use.ru_maxrss) * 1024;  // KiB on Linux
  };
  const uint64_t before = peak();
  run();
  return peak() - before;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  const std::string s = ReadAll(path);
  return {s.begin(), s.end()};
}

inline void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  WriteAll(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// The names in a folder, sorted (for checks that nothing was left behind).
inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Reproducible bytes of every value.
inline std::string PatternBytes(size_t n, uint32_t seed = 1) {
  std::string out(n, '\0');
  std::mt19937 gen(seed);
  for (size_t i = 0; i < n; i += 4) {
    const uint32_t v = gen();
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    std::memcpy(out.data() + i, bytes, std::min<size_t>(4, n - i));
  }
  return out;
}

}  // namespace vdk::test
