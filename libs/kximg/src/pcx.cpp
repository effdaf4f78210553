/*
 * Converts pictures between a device context and run-length-coded PCX bytes. Writing collects
 * pixels into separate red, green and blue planes, encodes them line by line and commits the file
 * at the end. Reading checks the header against the amount of data, expands the runs and keeps the
 * planes as stored; colorAt and keyAt pick pixels out of them for DrawPcx. These two do no range
 * checks, so they need a successfully decoded image and coordinates inside it.
 */
#include "pcx.h"

#include <platform/files.h>

#include <algorithm>
#include <new>

namespace kximg {
namespace {

// The 16-colour palette stored in every file this library writes.
constexpr std::array<uint8_t, 48> kFixedPalette = {
    0, 0,   0,   128, 0,   0,   0,   128, 0,   128, 128, 0,   0,   0,   128, 128,
    0, 128, 0,   128, 128, 128, 128, 128, 192, 192, 192, 255, 0,   0,   0,   255,
    0, 255, 255, 0,   0,   0,   255, 255, 0,   255, 0,   255, 255, 255, 255, 255};

// The longest length that fits in the six bits below the 0xC0 mark.
constexpr size_t kMaxRun = 63;
constexpr int32_t kMaxSide = 32767;  // sizes travel as 16-bit integers
constexpr size_t kFlushSize = 64 * 1024;

// Low byte first: 800, or 0x0320, is stored as 0x20 0x03.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

PcxHeader MakePcxHeader(int32_t width, int32_t height) {
  PcxHeader h;
  h.manufacturer = kPcxManufacturer;
  h.version = 5;
  h.encoding = 1;
  h.bitsPerPixel = 8;
  // The maxima are inclusive, so a width of 640 is stored as 639; both sides must be at least 1.
  h.xmax = static_cast<uint16_t>(width - 1);
  h.ymax = static_cast<uint16_t>(height - 1);
  h.hres = 800;
  h.vres = 600;
  h.palette = kFixedPalette;
  h.planes = 3;
  // Rounded up to an even count: 5 becomes 6, and 6 stays. The largest width, 32767, gives 32768,
  // which still fits 16 bits.
  h.bytesPerLine = static_cast<uint16_t>((width + 1) & ~1);
  return h;
}

// Stored field by field, so neither struct padding nor the machine's byte order reaches the file.
// The offsets must match those in LoadPcxHeader; the 58 filler bytes from 70 complete the 128.
std::array<uint8_t, kPcxHeaderSize> StorePcxHeader(const PcxHeader& h) {
  std::array<uint8_t, kPcxHeaderSize> b{};
  b[0] = h.manufacturer;
  b[1] = h.version;
  b[2] = h.encoding;
  b[3] = h.bitsPerPixel;
  Put16(&b[4], h.xmin);
  Put16(&b[6], h.ymin);
  Put16(&b[8], h.xmax);
  Put16(&b[10], h.ymax);
  Put16(&b[12], h.hres);
  Put16(&b[14], h.vres);
  std::copy(h.palette.begin(), h.palette.end(), b.begin() + 16);
  b[64] = h.reserved;
  b[65] = h.planes;
  Put16(&b[66], h.bytesPerLine);
  Put16(&b[68], h.paletteInfo);
  std::copy(h.filler.begin(), h.filler.end(), b.begin() + 70);
  return b;
}

PcxHeader LoadPcxHeader(std::span<const uint8_t, kPcxHeaderSize> b) {
  PcxHeader h;
  h.manufacturer = b[0];
  h.version = b[1];
  h.encoding = b[2];
  h.bitsPerPixel = b[3];
  h.xmin = Get16(&b[4]);
  h.ymin = Get16(&b[6]);
  h.xmax = Get16(&b[8]);
  h.ymax = Get16(&b[10]);
  h.hres = Get16(&b[12]);
  h.vres = Get16(&b[14]);
  std::copy(b.begin() + 16, b.begin() + 64, h.palette.begin());
  h.reserved = b[64];
  h.planes = b[65];
  h.bytesPerLine = Get16(&b[66]);
  h.paletteInfo = Get16(&b[68]);
  std::copy(b.begin() + 70, b.end(), h.filler.begin());
  return h;
}

void EncodePcxLine(std::span<const uint8_t> line, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < line.size()) {
    const uint8_t v = line[i];
    // 70 equal bytes are split into runs of 63 and 7.
    size_t n = 1;
    while (n < kMaxRun && i + n < line.size() && line[i + n] == v) ++n;
    // A single byte of 0xC0 or more needs a count too, or the decoder would take it for one: 0xC5
    // is written as 0xC1 0xC5.
    if (n > 1 || v >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
    out.push_back(v);
    i += n;
  }
}

Color PcxImage::colorAt(int32_t x, int32_t y) const {
  const size_t bpl = header.bytesPerLine;
  const size_t line = static_cast<size_t>(y) * bpl * header.planes;
  if (!sixteenColours())
    return platform::Rgb(data[line + x], data[line + bpl + x], data[line + 2 * bpl + x]);
  const uint32_t i = keyAt(x, y);
  return platform::Rgb(header.palette[i * 3], header.palette[i * 3 + 1], header.palette[i * 3 + 2]);
}

uint32_t PcxImage::keyAt(int32_t x, int32_t y) const {
  // This function and colorAt call each other, but for opposite kinds of picture, so the calls
  // never loop.
  if (!sixteenColours()) return colorAt(x, y);
  const size_t bpl = header.bytesPerLine;
  const size_t at = static_cast<size_t>(y) * bpl * 4 + static_cast<size_t>(x / 8);
  // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
  const int bit = 7 - x % 8;
  uint32_t index = 0;
  // Plane k supplies bit k of the index, so a pixel set in planes 0 and 2 has index 5.
  for (size_t k = 0; k < 4; ++k) index |= ((data[at + k * bpl] >> bit) & 1u) << k;
  return index;
}

PcxStatus DecodePcx(std::span<const uint8_t> file, PcxImage& out) {
  out = PcxImage{};
  if (file.size() < kPcxHeaderSize) return kPcxNotReadable;
  const PcxHeader h = LoadPcxHeader(file.first<kPcxHeaderSize>());
  if (h.manufacturer != kPcxManufacturer) return kPcxNotReadable;
  // Only these two pairs pass, which is why the plane count alone later tells the two kinds apart.
  const bool sixteen = h.bitsPerPixel == 1 && h.planes == 4;
  const bool rgb = h.bitsPerPixel == 8 && h.planes == 3;
  if (!sixteen && !rgb) return kPcxUnsupported;
  // The header must describe a picture that fits the sizes the program handles, with scan lines
  // long enough for its width.
  if (h.xmax < h.xmin || h.ymax < h.ymin) return kPcxNotReadable;
  const int32_t width = h.xmax - h.xmin + 1;
  const int32_t height = h.ymax - h.ymin + 1;
  if (width > kMaxSide || height > kMaxSide) return kPcxNotReadable;
  // Bits are rounded up to whole bytes: 10 pixels need 2 bytes in a 1-bit plane and 10 in an 8-bit
  // one.
  const size_t needBytes = (static_cast<size_t>(width) * h.bitsPerPixel + 7) / 8;
  if (h.bytesPerLine < needBytes) return kPcxNotReadable;

  const size_t total = size_t{h.bytesPerLine} * h.planes * static_cast<size_t>(height);
  const std::span<const uint8_t> codes = file.subspan(kPcxHeaderSize);
  // Two code bytes yield at most 63 bytes: data too short for the picture fails before any
  // memory is taken for it.
  if (total > codes.size() / 2 * kMaxRun + codes.size() % 2) return kPcxUnsupported;

  std::vector<uint8_t> data;
  try {
    data.assign(total, 0);
  } catch (const std::bad_alloc&) {
    return kPcxNoMemory;
  }
  size_t pos = 0, o = 0;
  // Stops once the picture is full, so bytes after it are ignored. A count of 0 adds nothing but
  // still consumes two bytes, so the loop always moves on.
  while (o < total) {
    if (pos >= codes.size()) return kPcxUnsupported;
    const uint8_t b = codes[pos++];
    if ((b & 0xC0) == 0xC0) {
      if (pos >= codes.size()) return kPcxUnsupported;
      const uint8_t v = codes[pos++];
      // A run never reaches beyond the picture.
      const size_t n = std::min<size_t>(b & 0x3F, total - o);
      std::fill_n(data.begin() + static_cast<ptrdiff_t>(o), n, v);
      o += n;
    } else {
      data[o++] = b;
    }
  }
  // Filled only now, so every earlier return leaves the image empty.
  out.header = h;
  out.width = width;
  out.height = height;
  out.data = std::move(data);
  return kPcxOk;
}

PcxStatus WritePcxFromDc(const std::string& path, platform::Dc& dc, int32_t width, int32_t height,
                         const RowHook& afterRow, int* why) {
  int ignored = 0;
  // Gives the code below one place to store the error, even if the caller passed no pointer.
  int& error = why ? *why : ignored;
  error = 0;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return kPcxCannotWrite;
  const PcxHeader h = MakePcxHeader(width, height);
  const size_t bpl = h.bytesPerLine;
  const size_t lineBytes = bpl * 3;
  std::vector<uint8_t> planes;
  try {
    // The zeros remain in the padding: at width 5 the sixth byte of each plane is never set.
    planes.assign(lineBytes * static_cast<size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    return kPcxNoMemory;
  }
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* line = planes.data() + static_cast<size_t>(y) * lineBytes;
    for (int32_t x = 0; x < width; ++x) {
      const Color c = dc.getPixel(x, y);
      line[x] = platform::RedOf(c);
      line[bpl + x] = platform::GreenOf(c);
      line[2 * bpl + x] = platform::BlueOf(c);
    }
    if (afterRow) afterRow();
  }

  platform::files::AtomicFileWriter file;
  // Opened only after all pixels are read, so running out of memory for the planes never touches
  // the file.
  if ((error = file.open(path)) != 0) return kPcxCannotWrite;
  const auto header = StorePcxHeader(h);
  std::vector<uint8_t> out(header.begin(), header.end());
  // The buffer is below the flush size before each line, and a line at most doubles when encoded,
  // so this room avoids regrowth.
  out.reserve(kFlushSize + 2 * lineBytes);
  for (int32_t y = 0; y < height; ++y) {
    // All three planes are encoded as one span, so a run may cross from one plane into the next;
    // the decoder accepts that.
    EncodePcxLine({planes.data() + static_cast<size_t>(y) * lineBytes, lineBytes}, out);
    if (out.size() >= kFlushSize) {
      if ((error = file.write(out.data(), out.size())) != 0) return kPcxCannotWrite;
      out.clear();
    }
  }
  if ((error = file.write(out.data(), out.size())) != 0) return kPcxCannotWrite;
  return (error = file.commit()) == 0 ? kPcxOk : kPcxCannotWrite;
}

void DrawPcx(const PcxImage& img, platform::Dc& dc, const RowHook& afterRow) {
  if (img.empty() || img.width <= 0 || img.height <= 0) return;
  const Color background = img.colorAt(0, 0);
  // Pixels are compared by key, so in a 16-colour picture another index with the same colour is
  // still drawn, with the same result.
  const uint32_t backgroundKey = img.keyAt(0, 0);
  dc.fillRect({0, 0, img.width, img.height}, background);
  for (int32_t y = 0; y < img.height; ++y) {
    for (int32_t x = 0; x < img.width; ++x)
      if (img.keyAt(x, y) != backgroundKey) dc.setPixel(x, y, img.colorAt(x, y));
    if (afterRow) afterRow();
  }
}

}  // namespace kximg
