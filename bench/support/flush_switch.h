// For save benchmarks: the program's saves end with fsync, which measures the disk, not the
// writer. Including this header (in one source of a benchmark program) puts the program's own
// fsync and fdatasync in front of the C library's, so that a benchmark can measure a writer with
// the flush turned off on both sides and measure the flush apart. The flush is on by default.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

namespace bench {

inline bool g_flushOn = true;

// Turns the flush off for its lifetime.
class NoFlush {
 public:
  NoFlush() : was_(g_flushOn) { g_flushOn = false; }
  ~NoFlush() { g_flushOn = was_; }
  NoFlush(const NoFlush&) = delete;
  NoFlush& operator=(const NoFlush&) = delete;

 private:
  bool was_;
};

}  // namespace bench

extern "C" int fsync(int fd) {
  return bench::g_flushOn ? static_cast<int>(::syscall(SYS_fsync, fd)) : 0;
}
extern "C" int fdatasync(int fd) {
  return bench::g_flushOn ? static_cast<int>(::syscall(SYS_fdatasync, fd)) : 0;
}
