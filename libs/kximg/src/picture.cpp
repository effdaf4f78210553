/*
 * Tells a picture file's kind from its leading bytes, and counts or replaces colours on a device
 * context. The probe reads one fixed-size head and settles PCX, bitmap and metafile from it alone;
 * a PNG makes it read the file again in full and pass the bytes to the PNG reader. The colour
 * functions go pixel by pixel and keep nothing between calls.
 */
#include "picture.h"

#include <fcntl.h>
#include <platform/files.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "png_io.h"

namespace kximg {
namespace {

constexpr size_t kProbeSize = 128;
constexpr uint32_t kMetafileKey = 0x9AC6CDD7;

// Owns one descriptor, so each early return of the probe closes it. Copying is deleted because two
// owners would close the same number twice.
class Fd {
 public:
  explicit Fd(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to n bytes; fewer only at the end of the file. -1 on a read error.
ssize_t ReadUpTo(int fd, uint8_t* buf, size_t n) {
  size_t got = 0;
  // read may deliver less than asked before the end of the file, so the loop goes on until n bytes
  // or a zero return; an interrupted call is repeated.
  while (got < n) {
    const ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

ProbeStatus ProbePictureFile(const std::string& path, PictureFileInfo& info) {
  Fd fd(path);
  if (fd.get() < 0) return kProbeCannotOpen;
  uint8_t head[kProbeSize];
  if (ReadUpTo(fd.get(), head, kProbeSize) != static_cast<ssize_t>(kProbeSize))
    return kProbeReadError;

  if (head[0] == 10) {  // PCX
    info.kind = kKindPcx;
    // Both corners are inclusive, hence the + 1: columns 0 to 639 give 639 - 0 + 1 = 640.
    info.width = Le16(head + 8) - Le16(head + 4) + 1;
    info.height = Le16(head + 10) - Le16(head + 6) + 1;
    return kProbeKnown;
  }
  if (head[0] == 'B' && head[1] == 'M') {  // file header of 14 bytes, then the information header
    info.kind = kKindBitmap;
    info.width = static_cast<int32_t>(Le32(head + 14 + 4));
    info.height = static_cast<int32_t>(Le32(head + 14 + 8));
    return kProbeKnown;
  }
  if (Le32(head) == kMetafileKey) {  // right and bottom of the bounding box
    info.kind = kKindMetafile;
    info.width = static_cast<int16_t>(Le16(head + 10));
    info.height = static_cast<int16_t>(Le16(head + 12));
    return kProbeKnown;
  }
  if (!HasPngSignature({head, kProbeSize})) return kProbeUnknownKind;
  info.kind = kKindPng;
  std::string bytes;
  // The PNG reader walks the chunks before the image data, which can reach past the bytes in head.
  if (platform::files::ReadFile(path, bytes, kMaxPictureFileBytes) != 0) return kProbeReadError;
  uint32_t w = 0, h = 0;
  if (!ReadPngSize({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, w, h))
    return kProbeReadError;
  info.width = static_cast<int32_t>(w);
  info.height = static_cast<int32_t>(h);
  return kProbeKnown;
}

int16_t CountColours(platform::Dc& dc, int32_t width, int32_t height, uint32_t colours[3]) {
  const platform::Color first = dc.getPixel(1, 1);
  // Survives only when no pixel of the region can be read and the result is 0; otherwise the first
  // colour found overwrites it.
  colours[0] = first == platform::kInvalidColor ? 0x00FFFFFF : first;
  uint32_t found[3] = {};
  int64_t counts[3] = {};
  int16_t n = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const platform::Color c = dc.getPixel(x, y);
      if (c == platform::kInvalidColor) continue;
      int16_t i = 0;
      while (i < n && found[i] != c) ++i;
      if (i == n) {
        if (n == 3) return 4;
        found[n] = c;
        colours[n] = c;
        counts[n] = 0;
        ++n;
      }
      ++counts[i];
    }
  }
  // Counts of 30 and 70 bring the second colour to the front; a tie keeps the order of discovery.
  if (n >= 2 && counts[0] < counts[1]) std::swap(colours[0], colours[1]);
  return n;
}

void ChangeColour(platform::Dc& source, platform::Dc& target, int32_t width, int32_t height,
                  uint32_t from, uint32_t to) {
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const platform::Color c = source.getPixel(x, y);
      if (c != platform::kInvalidColor && c == from) target.setPixel(x, y, to);
    }
}

}  // namespace kximg
