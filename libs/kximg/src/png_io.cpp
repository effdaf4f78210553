/*
 * Decodes and encodes PNG data by driving libpng in short steps. A reader checks the signature,
 * walks the chunk lengths, builds a PngRead over the caller's bytes, reads the header, checks it
 * and only then reads the rows; the writer streams its rows into an atomic file and commits at the
 * end. An error inside a step jumps back to that step, which returns false, and the function above
 * it then cleans up through destructors. The setjmp target lives in the libpng structure, so each
 * step has to set its own before its first libpng call.
 */
#include "png_io.h"

#include <platform/files.h>
#include <platform/raster_dc.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace kximg {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kScreenPaletteSize = 128;
constexpr char kTimeKey[] = "Creation Time";
// 8 << 20 is 8,388,608 bytes, the most libpng may allocate for one chunk; the next constant bounds
// how many ancillary chunks it keeps.
constexpr png_alloc_size_t kMaxChunkBytes = 8 << 20;
constexpr png_uint_32 kMaxAncillaryChunks = 1000;

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// libpng allocates a buffer of a text chunk's declared length before it reads the chunk. Data
// held in memory is walked first: a chunk that claims more bytes than the data holds can never be
// read, and is refused before libpng sees it. The walk ends at the end chunk (or, when only the
// header is wanted, at the first image data chunk).
bool ChunksFitData(std::span<const uint8_t> data, bool stopAtImageData) {
  // The caller must have checked the signature: data.size() - pos is unsigned and would wrap on
  // fewer than 8 bytes. Later rounds keep pos within the data, because a chunk is stepped over
  // only after its whole length was found to fit.
  size_t pos = sizeof kSignature;
  while (data.size() - pos >= 8) {
    const uint32_t length = Be32(&data[pos]);
    const uint8_t* type = &data[pos + 4];
    // Tested before the length, so a file cut off inside its image data can still give its size.
    if (stopAtImageData && std::memcmp(type, "IDAT", 4) == 0) return true;
    if (length > PNG_UINT_31_MAX || data.size() - pos - 8 < size_t{length} + 4) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    // 12 is the length field, the type and the checksum, 4 bytes each. A 13-byte IHDR at 8 moves
    // pos to 8 + 13 + 12 = 33.
    pos += size_t{length} + 12;
  }
  // Data that stops without an end chunk passes here; if libpng then asks for more, ReadFromMemory
  // raises the error.
  return true;
}

// --- libpng callbacks: plain frames, nothing owned, so a long jump may pass them -------------

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// A request beyond the data is an error: libpng would otherwise go on with bytes nobody wrote.
void ReadFromMemory(png_structp png, png_bytep out, size_t n) {
  auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when all n bytes are there. pos never
  // exceeds size, which keeps the subtraction from wrapping.
  if (src->size - src->pos < n) png_error(png, "data ends early");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

void WriteToFile(png_structp png, png_bytep data, size_t n) {
  auto* file = static_cast<platform::files::AtomicFileWriter*>(png_get_io_ptr(png));
  // The jump carries no error code; the writer object keeps its own, and WritePngFile fetches it
  // after the failed step.
  if (file->write(data, n) != 0) png_error(png, "write failed");
}

// Has to be passed although it is empty: given a null flush function, libpng falls back to one
// that treats the I/O pointer as a FILE*.
void FlushNothing(png_structp) {}

// Errors jump back to the step that made the call; nothing is printed (libraries never print).
void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
// With a null handler libpng would print warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

// --- Steps: each runs libpng calls under its own jump target and owns nothing -----------------

struct Header {
  png_uint_32 width;
  png_uint_32 height;
  int bitDepth;
  int colourType;
  int interlace;
  int compression;
  int filter;
};

// Reads up to the first image data chunk. The result goes through h into the caller's frame, and
// no local changes after setjmp, so nothing here is indeterminate after a jump.
bool StepReadInfo(png_structp png, png_infop info, Header* h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_get_IHDR(png, info, &h->width, &h->height, &h->bitDepth, &h->colourType, &h->interlace,
               &h->compression, &h->filter);
  return true;
}

bool StepReadImage(png_structp png, png_infop endInfo, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads the chunks behind the image into endInfo. Without it a text stored there would be missed
  // and consumed() would stop short of the end chunk.
  png_read_end(png, endInfo);
  return true;
}

bool StepWrite(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
               png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  // The null info means that no text or time chunk is added after the image.
  png_write_end(png, nullptr);
  return true;
}

// --- Owners of the libpng structures, in the C++ frames above the steps ----------------------

class PngRead {
 public:
  // Any of the three creations can fail, so callers test ok() before use. libpng keeps the address
  // of src_, so the object must stay where it is; the deleted copy operations see to that.
  explicit PngRead(std::span<const uint8_t> data) : src_{data.data(), data.size(), 0} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png_) return;
    info_ = png_create_info_struct(png_);
    end_ = png_create_info_struct(png_);
    // The signature was checked by the caller.
    src_.pos = sizeof kSignature;
    png_set_chunk_malloc_max(png_, kMaxChunkBytes);
    png_set_chunk_cache_max(png_, kMaxAncillaryChunks);
    png_set_read_fn(png_, &src_, ReadFromMemory);
    // Must agree with src_.pos: libpng is told that 8 bytes are already taken and starts at the
    // first chunk.
    png_set_sig_bytes(png_, sizeof kSignature);
  }
  // Copes with a half-built object, since libpng accepts null structures here.
  ~PngRead() { png_destroy_read_struct(&png_, &info_, &end_); }
  PngRead(const PngRead&) = delete;
  PngRead& operator=(const PngRead&) = delete;

  bool ok() const { return png_ && info_ && end_; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }
  png_infop end() const { return end_; }
  size_t consumed() const { return src_.pos; }

 private:
  MemorySource src_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  png_infop end_ = nullptr;
};

class PngWrite {
 public:
  PngWrite() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngWrite() { png_destroy_write_struct(&png_, &info_); }
  PngWrite(const PngWrite&) = delete;
  PngWrite& operator=(const PngWrite&) = delete;

  bool ok() const { return png_ && info_; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const auto la = static_cast<unsigned char>(*a), lb = static_cast<unsigned char>(*b);
    const int ca = (la >= 'A' && la <= 'Z') ? la + 32 : la;
    const int cb = (lb >= 'A' && lb <= 'Z') ? lb + 32 : lb;
    if (ca != cb) return false;
  }
  // One string has ended here; they are equal only if both have, so "Creation" does not match
  // "Creation Time".
  return *a == *b;
}

// The first matching key wins. The text belongs to the info structure, so it is valid only while
// its PngRead lives.
const char* FindTimeText(png_structp png, png_infop info) {
  png_textp texts = nullptr;
  int count = 0;
  png_get_text(png, info, &texts, &count);
  for (int i = 0; i < count; ++i)
    if (texts[i].key && texts[i].text && EqualsIgnoringCase(texts[i].key, kTimeKey))
      return texts[i].text;
  return nullptr;
}

// The pointers borrow base, which must outlive them: with a stride of 320, row 2 starts at base +
// 640.
std::vector<png_bytep> RowPointers(uint8_t* base, size_t stride, size_t rows) {
  std::vector<png_bytep> p(rows);
  for (size_t y = 0; y < rows; ++y) p[y] = base + y * stride;
  return p;
}

}  // namespace

bool HasPngSignature(std::span<const uint8_t> data) {
  return data.size() >= sizeof kSignature &&
         std::memcmp(data.data(), kSignature, sizeof kSignature) == 0;
}

// width and height are written only on success.
bool ReadPngSize(std::span<const uint8_t> data, uint32_t& width, uint32_t& height) {
  if (!HasPngSignature(data) || !ChunksFitData(data, true)) return false;
  PngRead r(data);
  Header h{};
  if (!r.ok() || !StepReadInfo(r.png(), r.info(), &h)) return false;
  width = h.width;
  height = h.height;
  return true;
}

PngPictureStatus DecodePngPicture(std::span<const uint8_t> data, RgbImage& out,
                                  const PngLimits& limits) {
  // Emptied first and filled only at the very end, so a failure leaves an empty picture.
  out = RgbImage{};
  if (!HasPngSignature(data) || !ChunksFitData(data, false)) return kPngUnreadable;
  PngRead r(data);
  if (!r.ok()) return kPngUnreadable;
  // Has to come before the header is read, because libpng applies the limits while it reads it.
  png_set_user_limits(r.png(), limits.maxSide, limits.maxSide);
  Header h{};
  if (!StepReadInfo(r.png(), r.info(), &h)) return kPngUnreadable;
  if (h.bitDepth != 8 || h.interlace != PNG_INTERLACE_NONE ||
      h.compression != PNG_COMPRESSION_TYPE_DEFAULT || h.filter != PNG_FILTER_TYPE_DEFAULT)
    return kPngUnsupported;
  if (h.colourType != PNG_COLOR_TYPE_RGB && h.colourType != PNG_COLOR_TYPE_PALETTE)
    return kPngUnsupported;
  // The side limit alone would admit 16384 x 16384 = 268,435,456 pixels. The product is taken in
  // 64 bits so that it cannot wrap.
  if (uint64_t{h.width} * h.height > limits.maxPixels) return kPngUnreadable;

  const size_t w = h.width, rows = h.height;
  std::vector<uint8_t> rgb(w * rows * 3);
  if (h.colourType == PNG_COLOR_TYPE_RGB) {
    auto pointers = RowPointers(rgb.data(), w * 3, rows);
    if (!StepReadImage(r.png(), r.end(), pointers.data())) return kPngUnreadable;
  } else {
    std::vector<uint8_t> indexes(w * rows);
    auto pointers = RowPointers(indexes.data(), w, rows);
    if (!StepReadImage(r.png(), r.end(), pointers.data())) return kPngUnreadable;
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(r.png(), r.info(), &palette, &entries);
    for (size_t i = 0; i < indexes.size(); ++i) {
      // With no palette entries is 0, so each index stops here and the null pointer is never
      // followed.
      if (indexes[i] >= entries) continue;  // stays black
      const png_color c = palette[indexes[i]];
      rgb[i * 3] = c.red;
      rgb[i * 3 + 1] = c.green;
      rgb[i * 3 + 2] = c.blue;
    }
  }
  out.width = static_cast<int32_t>(h.width);
  out.height = static_cast<int32_t>(h.height);
  out.rgb = std::move(rgb);
  return kPngOk;
}

int16_t WritePngFile(const std::string& path, const RgbImage& img, int* why) {
  constexpr int16_t kWritten = 0, kCannotWrite = 2;
  int ignored = 0;
  int& error = why ? *why : ignored;
  error = 0;
  // The row pointers below trust these sizes; a shorter buffer would be read past its end. This
  // refusal leaves the error at 0.
  if (img.width <= 0 || img.height <= 0 ||
      img.rgb.size() != size_t{3} * static_cast<size_t>(img.width) * img.height)
    return kCannotWrite;
  platform::files::AtomicFileWriter file;
  if ((error = file.open(path)) != 0) return kCannotWrite;
  // Declared after file, so it is destroyed first and libpng's pointer to the writer never
  // dangles.
  PngWrite w;
  if (!w.ok()) return kCannotWrite;
  png_set_write_fn(w.png(), &file, WriteToFile, FlushNothing);
  auto rows = RowPointers(const_cast<uint8_t*>(img.rgb.data()), size_t{3} * img.width,
                          static_cast<size_t>(img.height));
  if (!StepWrite(w.png(), w.info(), static_cast<png_uint_32>(img.width),
                 static_cast<png_uint_32>(img.height), rows.data())) {
    error = file.error();
    return kCannotWrite;
  }
  return (error = file.commit()) == 0 ? kWritten : kCannotWrite;
}

RgbImage RgbFromDc(platform::Dc& dc, int32_t width, int32_t height) {
  RgbImage img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  img.rgb.resize(size_t{3} * static_cast<size_t>(width) * static_cast<size_t>(height));
  uint8_t* p = img.rgb.data();
  // Writes through a moving pointer, so each path below must call it once per pixel, row by row.
  const auto put = [&p](platform::Color c) {
    *p++ = platform::RedOf(c);
    *p++ = platform::GreenOf(c);
    *p++ = platform::BlueOf(c);
  };
  // A raster surface without a clip is read from its rows, as its getPixel reads them: a call
  // per pixel was a sixteenth of an export. Points off the surface read as its getPixel's.
  const auto* raster = dynamic_cast<const platform::RasterDc*>(&dc);
  if (raster && !raster->clipRect()) {
    const std::vector<platform::Color>& pixels = raster->pixels();
    const int32_t w = raster->width(), h = raster->height();
    const platform::Color off = dc.getPixel(-1, -1);
    for (int32_t y = 0; y < height; ++y) {
      // Null for rows below the surface; those, and columns right of it, get the off-surface
      // colour.
      const platform::Color* row = y < h ? pixels.data() + static_cast<size_t>(y) * w : nullptr;
      for (int32_t x = 0; x < width; ++x) put(row && x < w ? row[x] : off);
    }
    return img;
  }
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) put(dc.getPixel(x, y));
  return img;
}

int32_t DecodePngScreen(std::span<const uint8_t> data, ScreenSink& sink) {
  if (!HasPngSignature(data) || !ChunksFitData(data, false)) return 0;
  PngRead r(data);
  if (!r.ok()) return 0;
  png_set_user_limits(r.png(), kScreenWidth, kScreenHeight);

  // Releases the three blocks on every failure from here on.
  struct Blocks {
    ScreenSink& sink;
    bool keep = false;
    ~Blocks() {
      // Both releases run even if an allocation returned null, so a sink must accept them for
      // blocks it never handed out.
      if (keep) return;
      sink.releasePixels();
      sink.releasePalettes();
    }
  } blocks{sink};

  uint8_t* pixels = sink.allocPixels();
  uint32_t* pal0 = pixels ? sink.allocPalette(0) : nullptr;
  uint32_t* pal1 = pal0 ? sink.allocPalette(1) : nullptr;
  if (!pal1) return 0;

  Header h{};
  if (!StepReadInfo(r.png(), r.info(), &h)) return 0;
  if (h.width != kScreenWidth || h.height != kScreenHeight || h.bitDepth != 8 ||
      h.colourType != PNG_COLOR_TYPE_PALETTE || h.interlace != PNG_INTERLACE_NONE ||
      h.compression != PNG_COMPRESSION_TYPE_DEFAULT || h.filter != PNG_FILTER_TYPE_DEFAULT)
    return 0;
  bool timeFound = false;
  if (const char* t = FindTimeText(r.png(), r.info())) {
    sink.setTime(t);
    timeFound = true;
  }

  png_colorp palette = nullptr;
  int entries = 0;
  // Exactly 128 entries are needed, since the loop below reads up to index 63 + 64 = 127.
  if (!png_get_PLTE(r.png(), r.info(), &palette, &entries) || entries != kScreenPaletteSize)
    return 0;
  for (size_t k = 0; k < kPaletteEntries; ++k) {
    pal0[k] = 0;
    pal1[k] = 0;
  }
  for (size_t k = 0; k < kPaletteColours; ++k) {
    // The file holds both palettes end to end: k = 5 takes entry 5 for palette 0 and entry 69 for
    // palette 1.
    const png_color a = palette[k], b = palette[k + kPaletteColours];
    pal0[k] = platform::Rgb(a.red, a.green, a.blue);
    pal1[k] = platform::Rgb(b.red, b.green, b.blue);
  }

  auto rows = RowPointers(pixels, kScreenWidth, kScreenHeight);
  if (!StepReadImage(r.png(), r.end(), rows.data())) return 0;
  // A text behind the image is known only after the rows are read; one found before them takes
  // precedence.
  if (!timeFound)
    if (const char* t = FindTimeText(r.png(), r.end())) sink.setTime(t);
  blocks.keep = true;
  return static_cast<int32_t>(r.consumed());
}

}  // namespace kximg
