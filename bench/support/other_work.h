// Other file work, as a user's machine does it between two loads of the program: a few files
// written, read back and listed, about 4 MB in all, enough to take the caches that a load before
// it left (the L2 of every core and much of a shared L3).
#pragma once

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline void OtherFileWork() {
  static const std::string folder = [] {
    std::string templ = "/tmp/vdk-bench-other-XXXXXX";
    const char* made = ::mkdtemp(templ.data());
    return std::string(made ? made : "/tmp");
  }();
  static std::vector<uint64_t> block(1 << 16);  // 512 KiB
  static uint64_t seed = 0x9E3779B97F4A7C15u;
  for (uint64_t& v : block) v = seed = seed * 6364136223846793005u + 1442695040888963407u;
  for (int k = 0; k < 4; ++k) {
    const std::string path = folder + "/other" + std::to_string(k);
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) continue;
    benchmark::DoNotOptimize(::write(out, block.data(), block.size() * sizeof(uint64_t)));
    ::close(out);
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) continue;
    benchmark::DoNotOptimize(::read(in, block.data(), block.size() * sizeof(uint64_t)));
    ::close(in);
  }
  if (DIR* dir = ::opendir(folder.c_str())) {
    struct stat st {};
    while (const dirent* e = ::readdir(dir)) ::fstatat(::dirfd(dir), e->d_name, &st, 0);
    ::closedir(dir);
  }
  benchmark::ClobberMemory();
}

}  // namespace bench
