// File views: a window onto an open file, over POSIX descriptors, moving data in 16 KB chunks.
#include <fcntl.h>
#include <kxgen/kxgen.h>
#include <platform/autostr.h>
#include <platform/guard.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int32_t kChunk = 16384;

constexpr int16_t kOk = KXGEN_OK, kReadError = KXGEN_READ_ERROR, kWriteError = KXGEN_WRITE_ERROR,
                  kDiskFull = KXGEN_DISK_FULL;

bool IsEmpty(const char* s) {
  return !s || !*s;
}

int32_t ToResult(off_t pos) {
  return pos < 0 || pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}

int32_t SeekTo(const GenFileView* view, int64_t offset, int whence) {
  if (!view || view->descriptor < 0) return -1;
  return lseek(view->descriptor, static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
}

// Writes all of n bytes, going on after short writes; false with errno on failure.
bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) {
      errno = EIO;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

extern "C" {

int32_t GenFvOpen(GenFileView* view, const char* path, const char* mode) noexcept {
  if (!view) return -1;
  return platform::Guard(-1, [&]() -> int32_t {
    if (IsEmpty(path)) {
      // Reuse the view a caller opened: back to its base.
      return SeekTo(view, view->base, SEEK_SET);
    }
    view->reserved = 0;
    view->base = 0;
    view->length = 0;
    int flags;
    if (mode && std::strcmp(mode, "rb") == 0) {
      flags = O_RDONLY;
    } else if (mode && std::strcmp(mode, "rb+") == 0) {
      flags = O_RDWR;
    } else if (mode && std::strcmp(mode, "wb+") == 0) {
      flags = O_RDWR | O_CREAT | O_TRUNC;
    } else {
      return -1;
    }
    char* name = AutoStrAllocBytes(path, static_cast<uint32_t>(std::strlen(path)));
    if (!name) return -1;
    const int fd = ::open(path, flags | O_CLOEXEC, 0666);
    view->descriptor = fd;
    if (fd < 0) {
      AutoStrFree(name);
      return -1;
    }
    AutoStrFree(view->path);
    view->path = name;
    return 0;
  });
}

int32_t GenFvClose(GenFileView* view, const char* path) noexcept {
  if (!view) return -1;
  // An empty path leaves a view open that the caller's caller owns.
  if (IsEmpty(path) || view->descriptor == -1) return 0;
  const int fd = view->descriptor;
  view->descriptor = -1;
  return ::close(fd) == 0 ? 0 : -1;
}

int32_t GenFvSeek(GenFileView* view, int32_t offset, int32_t origin) noexcept {
  if (!view) return -1;
  switch (origin) {
    case 0:
      return SeekTo(view, int64_t{view->base} + offset, SEEK_SET);
    case 1:
      return SeekTo(view, offset, SEEK_CUR);
    case 2:
      if (view->length > 0) return SeekTo(view, int64_t{view->base} + view->length, SEEK_SET);
      return SeekTo(view, offset, SEEK_END);
    default:
      return -1;
  }
}

int32_t GenFvSeekFile(GenFileView* view, int32_t offset, int32_t origin) noexcept {
  if (origin < 0 || origin > 2) return -1;
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  return SeekTo(view, offset, kWhence[origin]);
}

int32_t GenFvTellFile(GenFileView* view) noexcept {
  if (!view || view->descriptor < 0) return -1;
  return ToResult(lseek(view->descriptor, 0, SEEK_CUR));
}

int32_t GenFvTell(GenFileView* view) noexcept {
  const int32_t pos = GenFvTellFile(view);
  return pos < 0 ? -1 : pos - view->base;
}

int32_t GenFvReadBytes(GenFileView* view, void* buffer, int32_t count, int16_t* status) noexcept {
  int16_t dummy;
  if (!status) status = &dummy;
  if (!view || (!buffer && count > 0)) {
    *status = kReadError;
    return -1;
  }
  char* out = static_cast<char*>(buffer);
  int32_t total = 0;
  while (total < count) {
    const int32_t want = std::min(count - total, kChunk);
    const ssize_t got = ::read(view->descriptor, out + total, static_cast<size_t>(want));
    if (got < 0) {
      if (errno == EINTR) continue;
      *status = kReadError;
      return -1;
    }
    total += static_cast<int32_t>(got);
    if (got < want) break;  // end of file
  }
  *status = kOk;
  return total;
}

int32_t GenFvWriteBytes(GenFileView* view, const void* data, int32_t count,
                        int16_t* status) noexcept {
  int16_t dummy;
  if (!status) status = &dummy;
  if (!view || (!data && count > 0)) {
    *status = kWriteError;
    return -1;
  }
  const char* in = static_cast<const char*>(data);
  int32_t total = 0;
  while (total < count) {
    const int32_t chunk = std::min(count - total, kChunk);
    if (!WriteAll(view->descriptor, in + total, static_cast<size_t>(chunk))) {
      *status = errno == ENOSPC ? kDiskFull : kWriteError;
      return -1;
    }
    total += chunk;
  }
  *status = kOk;
  return total;
}

int16_t GenReadBytes(GenFileView* view, void* buffer, int32_t count) noexcept {
  int16_t status = kOk;
  const int32_t n = GenFvReadBytes(view, buffer, count, &status);
  if (n == count) return kOk;
  return status != kOk ? status : kReadError;
}

int16_t GenWriteBytes(GenFileView* view, const void* data, int32_t count) noexcept {
  int16_t status = kOk;
  const int32_t n = GenFvWriteBytes(view, data, count, &status);
  if (n == count) return kOk;
  return status != kOk ? status : kWriteError;
}

int16_t GenReadOneByteInt(GenFileView* view, int32_t* value) noexcept {
  unsigned char b = 0;
  const int16_t status = GenReadBytes(view, &b, 1);
  if (status == kOk && value) *value = b;
  return status;
}

int16_t GenReadTwoByteInt(GenFileView* view, int32_t* value) noexcept {
  unsigned char b[2] = {0, 0};
  const int16_t status = GenReadBytes(view, b, 2);
  if (status == kOk && value) *value = b[0] | (b[1] << 8);
  return status;
}

int16_t GenWriteOneByteInt(GenFileView* view, int32_t value) noexcept {
  const unsigned char b = static_cast<unsigned char>(value & 0xFF);
  return GenWriteBytes(view, &b, 1);
}

}  // extern "C"
