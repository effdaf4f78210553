// File times, loading files into blocks, numbers and the text scrambler.
#include <fcntl.h>
#include <kxgen/kxgen.h>
#include <platform/autostr.h>
#include <platform/guard.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "elems.h"
#include "text_util.h"

namespace {

// The scrambler's keys: rotations (0 to 8 bits) and the masks of the two 5-bit codes.
constexpr int32_t kRotations[13] = {3, 7, 1, 8, 5, 0, 2, 6, 4, 1, 7, 3, 5};
constexpr uint8_t kHighKeys[11] = {19, 4, 27, 11, 30, 8, 22, 1, 15, 26, 13};
constexpr uint8_t kLowKeys[7] = {9, 28, 5, 17, 0, 24, 12};

uint8_t RotateLeft(uint8_t b, int r) {
  r &= 7;
  return r == 0 ? b : static_cast<uint8_t>((b << r) | (b >> (8 - r)));
}

uint8_t RotateRight(uint8_t b, int r) {
  return RotateLeft(b, 8 - (r & 7));
}

char CodeChar(int c) {
  return static_cast<char>(c < 26 ? 'A' + c : '0' + (c - 26));
}

int CharCode(char ch) {
  const int x = static_cast<unsigned char>(ch);
  return x >= 'A' && x <= 'Z' ? x - 'A' : x - 22;
}

}  // namespace

extern "C" {

int32_t GenFileDateAndTime(const char* path, int16_t* year, int16_t* month, int16_t* day,
                           int16_t* hour, int16_t* minute, int16_t* second) noexcept {
  struct stat st;
  if (!path || ::stat(path, &st) != 0) return -1;
  std::tm tm{};
  const time_t t = st.st_mtime;
  if (!localtime_r(&t, &tm)) return -1;
  if (year) *year = static_cast<int16_t>(tm.tm_year + 1900);
  if (month) *month = static_cast<int16_t>(tm.tm_mon + 1);
  if (day) *day = static_cast<int16_t>(tm.tm_mday);
  if (hour) *hour = static_cast<int16_t>(tm.tm_hour);
  if (minute) *minute = static_cast<int16_t>(tm.tm_min);
  if (second) *second = static_cast<int16_t>(tm.tm_sec);
  return 0;
}

int32_t GenLdFile(GenElems block, const char* path, int32_t length) noexcept {
  return platform::Guard(1, [&]() -> int32_t {
    kxgen::BlockLock lock(block);
    if (!lock || lock.size() == 0) return 1;
    if (!path) return 2;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 2;
    const size_t want = std::min<size_t>(lock.size(), static_cast<size_t>(std::max(length, 0)));
    size_t got = 0;
    while (got < want) {
      const ssize_t n = ::read(fd, lock.data() + got, want - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got < want ? 3 : 0;
  });
}

int16_t GenVbStrToGlobal(GenElems block, int32_t offset, const char* bytes,
                         int32_t count) noexcept {
  return platform::Guard(1, [&]() -> int16_t {
    if (offset < 0 || count < 0 || (!bytes && count > 0)) return 1;
    kxgen::BlockLock lock(block);
    if (!lock || lock.size() == 0) return 1;
    if (int64_t{offset} + count > int64_t{lock.size()}) return 1;
    if (count > 0) std::memcpy(lock.data() + offset, bytes, static_cast<size_t>(count));
    return 0;
  });
}

int32_t GenSwapBits(int32_t value) noexcept {
  int32_t out = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (value & (1 << bit)) out |= 1 << (7 - bit);
  }
  return out;
}

int32_t GenPower2GE(int32_t n) noexcept {
  if (n < 0 || n > (1 << 30)) return 0;
  int32_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

double GenMultiple(double value, double step) noexcept {
  if (step == 0) return 0;
  const double s = std::fabs(step);
  const double n = std::trunc((std::fabs(value) + s / 2) / s);
  return (value > 0) == (step > 0) ? s * n : -s * n;
}

char* GenEncrypt(const char* bytes, int32_t count) noexcept {
  return platform::Guard(nullptr, [&] {
    const size_t n = bytes && count > 0 ? size_t(count) : 0;
    std::string out(2 * n, '\0');
    for (size_t i = 0; i < n; ++i) {
      const uint8_t b = RotateLeft(static_cast<uint8_t>(bytes[i]), kRotations[i % 13]);
      out[2 * i] = CodeChar((b >> 3) ^ kHighKeys[i % 11]);
      out[2 * i + 1] = CodeChar((b & 0x1F) ^ kLowKeys[i % 7]);
    }
    return kxgen::NewBytes(out);
  });
}

char* GenDecrypt(const char* text, int32_t length) noexcept {
  return platform::Guard(nullptr, [&] {
    const size_t n = text && length > 0 ? size_t(length) / 2 : 0;
    std::string out(n, '\0');
    // Pairs up to the text's NUL, never past the length given.
    for (size_t i = 0; i < n && text[2 * i] && text[2 * i + 1]; ++i) {
      const unsigned high = static_cast<unsigned>(CharCode(text[2 * i]) ^ kHighKeys[i % 11]);
      const unsigned low = static_cast<unsigned>(CharCode(text[2 * i + 1]) ^ kLowKeys[i % 7]);
      const auto b = static_cast<uint8_t>((high << 3) | low);
      out[i] = static_cast<char>(RotateRight(b, kRotations[i % 13]));
    }
    return kxgen::NewBytes(out);
  });
}

}  // extern "C"
