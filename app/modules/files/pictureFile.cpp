/*
 * Recognises picture files by their first bytes, turns pictures into metafiles and back, and moves
 * pictures between screen windows and files. Saving starts in ImSave, which has the window painted
 * into an image and hands it to Qt, to the metafile writer or to the codec. Opening starts in
 * ImOpenPicture, which checks library and size, decodes through ImLoadPicture and then asks for a
 * window. KximgCodec wraps the image library's calls around a raster device context, and status 0
 * means success there. A reason of kFileFailureShown tells ImSave's caller that the user has
 * already seen a message.
 */
#include "modules/files/pictureFile.h"

#include <kximg/kximg.h>
#include <platform/missing.h>
#include <platform/raster_dc.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "modules/files/atomicFile.h"
#include "modules/files/file.h"
#include "modules/files/wmfRender.h"
#include "modules/shell/lib.h"
#include "modules/shell/message.h"
#include "modules/sweep/qtDc.h"

namespace vdk {
namespace {

constexpr int32_t kTextBmpLoad = 10435;  // "Error loading Graphics File (.BMP)."
constexpr int32_t kTextPcxLoad = 10437;  // "Error loading Graphics File (.PCX)."
constexpr int32_t kTextPcxSave = 10438;  // "Error saving Graphics File (.PCX)."
constexpr int32_t kTextWmfLoad = 10439;  // "Error loading Windows Metafile (.WMF)."
constexpr int32_t kTextWmfSave = 10440;  // "Error saving Windows Metafile (.WMF)."
constexpr int32_t kTextPngLoad = 10441;  // "Error loading Graphics File (.PNG)."
constexpr int32_t kTextPngSave = 10442;  // "Error saving Graphics File (.PNG)."

// Reads past the end give zero, so the probe can index fixed header offsets in a file of two bytes
// without testing the length each time.
uint8_t At(std::span<const uint8_t> b, size_t i) {
  return i < b.size() ? b[i] : uint8_t{0};
}

// Takes the positions of the high and the low byte separately, so one helper serves both byte
// orders: PNG and JPEG fields pass (18, 19), GIF and BMP fields pass (7, 6).
int32_t Word(std::span<const uint8_t> b, size_t hi, size_t lo) {
  return At(b, hi) * 256 + At(b, lo);
}

// 0xC4, 0xC8 and 0xCC lie inside the range but open no frame header (0xC4 holds Huffman tables),
// so accepting them would read a size out of unrelated data.
bool IsStartOfFrame(uint8_t m) {
  return (m >= 0xC0 && m <= 0xC3) || (m >= 0xC5 && m <= 0xC7) || (m >= 0xC9 && m <= 0xCB) ||
         (m >= 0xCD && m <= 0xCF);
}

// ---- metafile -----------------------------------------------------------------------------

void Put16(QByteArray& out, uint32_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Low word first and low byte first within it, so 0x9AC6CDD7 goes out as D7 CD C6 9A whatever the
// machine's own byte order.
void Put32(QByteArray& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// No bounds check: the caller must know that both bytes lie inside the array. ImWmfDecode tests
// the length before each group of reads.
uint32_t Get16(const QByteArray& b, qsizetype at) {
  return static_cast<uint8_t>(b[at]) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}

uint32_t Get32(const QByteArray& b, qsizetype at) {
  return Get16(b, at) | (Get16(b, at + 2) << 16);
}

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kMetaSetMapMode = 0x0103, kMetaSetWindowOrg = 0x020B, kMetaSetWindowExt = 0x020C,
                   kMetaStretchDib = 0x0F43;
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint16_t kMapAnisotropic = 8;
// Sizes in bytes, while the metafile's own length fields count 16-bit words; the writer halves and
// the reader doubles to get from one to the other.
constexpr size_t kPlaceableSize = 22, kMetaHeaderSize = 18, kDibHeaderSize = 40;

// Rows of a device-independent bitmap end on a four-byte boundary. A width of 2 gives (6 + 3) & ~3
// = 8, two bytes of padding; a width of 4 gives 15 & ~3 = 12, none. Writer and reader must both
// use this step.
int32_t DibStride(int32_t width) {
  return (width * 3 + 3) & ~3;
}

// ---- the image-file library's surfaces ------------------------------------------------------

std::optional<std::string> LocalPath(const QString& path) {
  return LibraryPathBytes(path);
}

}  // namespace

// ---- header probe -------------------------------------------------------------------------------

ImHeader ImProbeHeader(std::span<const uint8_t> b) {
  ImHeader h;
  if (At(b, 0) == 0x89 && At(b, 1) == 'P' && At(b, 2) == 'N') {
    h.type = 3;
    const uint8_t bits = At(b, 24);
    // The colour type tells how many samples make a pixel: 3 for RGB, 2 for grey with alpha, 4 for
    // RGBA, so 8-bit RGBA gives 32. A palette picture counts as 8 whatever its index width.
    switch (At(b, 25)) {
      case 0:
        h.depth = bits;
        break;
      case 2:
        h.depth = static_cast<uint8_t>(bits * 3);
        break;
      case 3:
        h.depth = 8;
        break;
      case 4:
        h.depth = static_cast<uint8_t>(bits * 2);
        break;
      case 6:
        h.depth = static_cast<uint8_t>(bits * 4);
        break;
      default:
        // An unknown colour type withdraws the recognition; size and depth stay zero and the JPEG
        // scan below still gets its turn.
        h.type = 0;
        break;
    }
    if (h.type == 3) {
      h.width = Word(b, 18, 19);
      h.height = Word(b, 22, 23);
    }
  }
  if (At(b, 0) == 'G' && At(b, 1) == 'I' && At(b, 2) == 'F') {
    h.type = 5;
    h.width = Word(b, 7, 6);
    h.height = Word(b, 9, 8);
    // The low three bits hold the colour table's bit count less one, so 7 means 8 bits, a table of
    // 256 colours.
    h.depth = static_cast<uint8_t>((At(b, 10) & 7) + 1);
  }
  if (At(b, 0) == 'B' && At(b, 1) == 'M') {
    h.type = 1;
    h.width = Word(b, 19, 18);
    h.height = Word(b, 23, 22);
    h.depth = At(b, 28);
  }
  if (h.type != 0) return h;
  // Eleven bytes are held back so that the furthest read, the component count nine bytes after a
  // marker's 0xFF, stays inside the probe window.
  constexpr size_t kEnd = kImProbeBytes - 11;  // 65525
  // Past the data every byte reads as zero, which neither starts an image nor a marker: the scan
  // stops at the data's end with the same result as a scan to the end of the probe window.
  const size_t end = std::min(kEnd, b.size());
  // The start of a JPEG is looked for at each offset, not just at 0, so a picture behind leading
  // bytes is found too.
  size_t i = 0;
  while (i < end && !(At(b, i) == 0xFF && At(b, i + 1) == 0xD8 && At(b, i + 2) == 0xFF)) ++i;
  if (i >= end) return h;
  // The third byte of the match is the 0xFF that opens the first marker after the start of the
  // image.
  size_t p = i + 2;
  while (p < end) {
    if (At(b, p) == 0xFF && At(b, p + 1) != 0xFF) {
      ++p;
      const uint8_t marker = At(b, p);
      if (IsStartOfFrame(marker)) {
        h.type = 5;
        // Counted from the marker byte at p: two bytes of length, one of sample precision, then
        // height, width and the component count. Three components give a depth of 24.
        h.height = Word(b, p + 4, p + 5);
        h.width = Word(b, p + 6, p + 7);
        h.depth = static_cast<uint8_t>(At(b, p + 8) * 8);
        return h;
      }
      // The length counts its own two bytes but not the marker, so the sum lands on the segment's
      // last byte and the other branch steps on. With a marker at 3 and a length of 16, p becomes
      // 19 and the next 0xFF is at 20. A length of zero cannot stall the loop, since p has already
      // moved past the 0xFF.
      p += static_cast<size_t>(Word(b, p + 1, p + 2));
    } else {
      ++p;
    }
  }
  return h;
}

ImHeader ImReadHeader(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = f.read(kImProbeBytes);
  return ImProbeHeader(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(head.constData()), head.size()));
}

// ---- metafile -----------------------------------------------------------------------------------

std::array<uint8_t, 22> ImWmfPlaceableHeader(uint16_t width, uint16_t height) {
  // The words left at zero include the left and top edges, so the picture's box starts at the
  // origin.
  std::array<uint16_t, 11> words{};
  words[0] = kPlaceableKey & 0xFFFF;
  words[1] = kPlaceableKey >> 16;
  words[5] = width;   // right
  words[6] = height;  // bottom
  words[7] = 96;      // units per inch
  // The checksum is the exclusive or of the ten words before it. For 100 x 50 the key's halves
  // combine to 0x5711, the 96 makes that 0x5771 and the two sizes bring it to 0x5727. ImWmfDecode
  // refuses a file whose sum differs.
  uint16_t sum = 0;
  for (size_t i = 0; i < 10; ++i) sum ^= words[i];
  words[10] = sum;
  std::array<uint8_t, 22> out{};
  for (size_t i = 0; i < words.size(); ++i) {
    out[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
    out[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  return out;
}

QByteArray ImWmfBytes(const QImage& image) {
  const int32_t w = image.width(), h = image.height();
  // The limit keeps the sizes within signed 16-bit values. It also bounds the byte count: the
  // largest picture needs 98304 * 32767 bytes, about 3.2 billion, which an unsigned 32-bit number
  // holds and a signed one does not.
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767) return {};
  // Fixes the layout to one QRgb per pixel, which the row loop relies on when it casts the scan
  // lines.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int32_t stride = DibStride(w);
  const uint32_t bits = static_cast<uint32_t>(stride) * static_cast<uint32_t>(h);
  // Records in 16-bit words: map mode 4, window origin 5, extent 5, the bitmap 14 + DIB, end 3.
  const uint32_t dibWords = (kDibHeaderSize + bits + 1) / 2;
  // The 14 words are the record's size (2), its function (1) and eleven words of parameters.
  const uint32_t dibRecord = 14 + dibWords;
  // Counted without the 22-byte placeable header. A 2 x 2 picture has 16 bytes of pixels, so
  // dibWords is 28, dibRecord 42 and the total 9 + 14 + 42 + 3 = 68 words, or 136 bytes.
  const uint32_t total = kMetaHeaderSize / 2 + 4 + 5 + 5 + dibRecord + 3;

  QByteArray out;
  const auto header = ImWmfPlaceableHeader(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
  out.append(reinterpret_cast<const char*>(header.data()), header.size());
  // Metafile header: on disk, 9 words of header, version 3.0, size, no objects, largest record.
  Put16(out, 1);
  Put16(out, 9);
  Put16(out, 0x0300);
  Put32(out, total);
  Put16(out, 0);
  Put32(out, dibRecord);
  Put16(out, 0);
  // Anisotropic mapping over the picture's pixels.
  Put32(out, 4);
  Put16(out, kMetaSetMapMode);
  Put16(out, kMapAnisotropic);
  Put32(out, 5);
  Put16(out, kMetaSetWindowOrg);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 5);
  Put16(out, kMetaSetWindowExt);
  // Height goes before width, since the parameters stand last to first in this record too.
  Put16(out, static_cast<uint32_t>(h));
  Put16(out, static_cast<uint32_t>(w));
  // One source copy of the whole picture as a 24-bit bitmap (parameters in reverse order).
  Put32(out, dibRecord);
  Put16(out, kMetaStretchDib);
  Put32(out, kSrcCopy);
  Put16(out, 0);  // colours are RGB values
  Put16(out, static_cast<uint32_t>(h));
  Put16(out, static_cast<uint32_t>(w));
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(h));
  Put16(out, static_cast<uint32_t>(w));
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, kDibHeaderSize);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // uncompressed
  Put32(out, bits);
  Put32(out, 3780);  // 96 per inch in pixels per metre
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  // One buffer serves all rows; the loop does not write the padding bytes at its end, so they stay
  // zero.
  QByteArray row(stride, '\0');
  for (int32_t y = h - 1; y >= 0; --y) {  // bottom row first
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int32_t x = 0; x < w; ++x) {
      row[3 * x] = static_cast<char>(qBlue(line[x]));
      row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
      row[3 * x + 2] = static_cast<char>(qRed(line[x]));
    }
    out.append(row);
  }
  if ((kDibHeaderSize + bits) % 2) out.append('\0');
  // A record of three words with function 0 ends the metafile; ImWmfDecode stops its walk there.
  Put32(out, 3);
  Put16(out, 0);
  return out;
}

// Checks key, checksum and header size, then walks the records to the first bitmap record and
// decodes or refuses that one. The mapping and the record's rectangles are passed over, so the
// image has the bitmap's own size. When nothing comes back, ImLoadPicture tries ImWmfRender.
std::optional<QImage> ImWmfDecode(const QByteArray& b) {
  const qsizetype n = b.size();
  if (n < static_cast<qsizetype>(kPlaceableSize + kMetaHeaderSize) || Get32(b, 0) != kPlaceableKey)
    return std::nullopt;
  uint16_t sum = 0;
  for (qsizetype i = 0; i < 10; ++i) sum ^= static_cast<uint16_t>(Get16(b, 2 * i));
  if (sum != Get16(b, 20)) return std::nullopt;
  qsizetype at = kPlaceableSize;
  if (Get16(b, at + 2) != 9) return std::nullopt;
  at += kMetaHeaderSize;
  while (at + 6 <= n) {
    const uint32_t words = Get32(b, at);
    const uint32_t function = Get16(b, at + 4);
    if (function == 0) break;
    // A record has at least its three-word head, and a count of zero would keep the walk on the
    // same spot for ever. The product is formed in 64 bits because a large count doubled in 32
    // bits would wrap and pass the comparison.
    if (words < 3 || static_cast<uint64_t>(words) * 2 > static_cast<uint64_t>(n - at))
      return std::nullopt;
    if (function == kMetaStretchDib) {
      // Six bytes of record head and eleven parameter words (22 bytes) come before the bitmap
      // header.
      const qsizetype dib = at + 6 + 22;
      if (dib + static_cast<qsizetype>(kDibHeaderSize) > at + static_cast<qsizetype>(words) * 2)
        return std::nullopt;
      const int32_t w = static_cast<int32_t>(Get32(b, dib + 4));
      const int32_t h = static_cast<int32_t>(Get32(b, dib + 8));
      // A negative height would mean rows stored top first; the copy below assumes bottom first,
      // so such a bitmap is refused.
      if (Get32(b, dib) != kDibHeaderSize || Get16(b, dib + 14) != 24 || Get32(b, dib + 16) != 0 ||
          w <= 0 || h <= 0 || w > 32767 || h > 32767)
        return std::nullopt;
      const qsizetype stride = DibStride(w);
      const qsizetype pixels = dib + kDibHeaderSize;
      // Tested before the image is made, because the copy loop reads the rows without further
      // checks.
      if (pixels + stride * h > at + static_cast<qsizetype>(words) * 2) return std::nullopt;
      QImage out(w, h, QImage::Format_RGB32);
      for (int32_t y = 0; y < h; ++y) {
        // For h = 3 the top line, y = 0, comes from stored row 2.
        const char* row = b.constData() + pixels + (h - 1 - y) * stride;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int32_t x = 0; x < w; ++x)
          line[x] = qRgb(static_cast<uint8_t>(row[3 * x + 2]), static_cast<uint8_t>(row[3 * x + 1]),
                         static_cast<uint8_t>(row[3 * x]));
      }
      return out;
    }
    at += static_cast<qsizetype>(words) * 2;
  }
  return std::nullopt;
}

// ---- the image-file library -------------------------------------------------------------------

bool KximgCodec::present() {
  return libs_.LibCheckLoad(kLibKximg);
}

int16_t KximgCodec::fileInfo(const QString& path, int16_t& kind, int32_t& width, int32_t& height) {
  const auto local = LocalPath(path);
  if (!local) return -1;
  ImgFileInfo info{};
  const int16_t status =
      Bound<int16_t>(-1, [&] { return libs_.kximg().api().ImgGetFileInfo(local->c_str(), &info); });
  // After a failed call these are zeros wherever the library wrote nothing, and a path without a
  // local form leaves them untouched, so the status has to be tested before they are used.
  kind = info.kind;
  width = info.width;
  height = info.height;
  return status;
}

// The size is asked for first because the raster context must exist at the picture's size before
// the library can draw into it.
int16_t KximgCodec::readPng(const QString& path, QImage& out) {
  int16_t kind = 0;
  int32_t w = 0, h = 0;
  int16_t status = fileInfo(path, kind, w, h);
  if (status != 0) return status;
  if (kind != 3 || w <= 0 || h <= 0 || w > 32767 || h > 32767) return -3;
  // fileInfo returns -1 when this conversion yields nothing, so its status of 0 is what permits
  // the dereference below.
  const auto local = LocalPath(path);
  platform::RasterDc dc(w, h);
  status = Bound<int16_t>(
      -1, [&] { return libs_.kximg().api().ImgPngToDc(local->c_str(), platform::AsVdkDc(&dc)); });
  if (status == 0) out = ImageOf(dc);
  return status;
}

// Works in two steps: the first call loads the file and tells its size, the second draws into a
// context of that size without naming the file. It depends on the first, so the order must stay.
int16_t KximgCodec::readPcx(const QString& path, QImage& out) {
  const auto local = LocalPath(path);
  if (!local) return 3;
  int16_t w = 0, h = 0;
  int16_t status =
      Bound<int16_t>(3, [&] { return libs_.kximg().api().ImgPcxToMem(local->c_str(), &w, &h); });
  if (status != 0) return status;
  if (w <= 0 || h <= 0) return 4;
  platform::RasterDc dc(w, h);
  status = Bound<int16_t>(3, [&] {
    libs_.kximg().api().ImgMemToDc(platform::AsVdkDc(&dc), 0, nullptr);
    return int16_t{0};
  });
  if (status == 0) out = ImageOf(dc);
  return status;
}

int16_t KximgCodec::writePng(const QString& path, const QImage& image) {
  // Cleared first so that an earlier write's reason does not linger. A path without a local form
  // then returns 2 with no reason, and ImSave falls back to the format's own text.
  writeError_ = 0;
  const auto local = LocalPath(path);
  if (!local) return 2;
  auto dc = RasterOf(image);
  // Cleared after the raster is made and right before the call, so that a value left by earlier
  // work is not taken for the library's.
  errno = 0;
  const int16_t status = Bound<int16_t>(2, [&] {
    return libs_.kximg().api().ImgDcToPng(local->c_str(), platform::AsVdkDc(dc.get()),
                                          static_cast<int16_t>(image.height()),
                                          static_cast<int16_t>(image.width()));
  });
  if (status == 2) writeError_ = errno;  // the library leaves the system's reason there
  return status;
}

// The 16-bit casts of the size depend on ImSave having turned away pictures over 32767 pixels; a
// caller without that test would pass wrapped sizes.
int16_t KximgCodec::writePcx(const QString& path, const QImage& image) {
  writeError_ = 0;
  const auto local = LocalPath(path);
  if (!local) return 2;
  auto dc = RasterOf(image);
  errno = 0;
  const int16_t status = Bound<int16_t>(2, [&] {
    return libs_.kximg().api().ImgDcToPcx(local->c_str(), platform::AsVdkDc(dc.get()),
                                          static_cast<int16_t>(image.width()),
                                          static_cast<int16_t>(image.height()), 0, nullptr);
  });
  if (status == 2) writeError_ = errno;
  return status;
}

// ---- saving and opening ------------------------------------------------------------------------

std::optional<PictureKind> PictureFiles::ImKindOfExt(const QString& ext) {
  // The dot is part of the compared text: ".BMP" matches, "BMP" gives nothing.
  const QString e = ext.toLower();
  if (e == ".bmp") return PictureKind::Bmp;
  if (e == ".pcx") return PictureKind::Pcx;
  if (e == ".png") return PictureKind::Png;
  if (e == ".wmf") return PictureKind::Wmf;
  if (e == ".jpg") return PictureKind::Jpg;
  return std::nullopt;
}

bool PictureFiles::ImSave(const QString& path, int16_t winId, PictureKind kind, QString& reason) {
  // An unset paint callback counts like a window without a picture: both end in the null image
  // tested next.
  const QImage image = windows.paint ? windows.paint(winId) : QImage();
  if (image.isNull() || image.width() > 32767 || image.height() > 32767) {
    reason = QStringLiteral("The window has no picture to save.");
    return false;
  }
  // Shows the message at once and leaves the marker as the reason, so that the caller need not
  // show another.
  const auto failed = [this, &reason](int32_t textId) {
    msg_.MsgShow(textId);
    reason = kFileFailureShown;
    return false;
  };
  // A write the system refused (a full disk) is named as the CSV save names it; a failure
  // without a reason keeps the format's own text.
  const auto refused = [this, &reason, &failed](int32_t textId) {
    if (const int e = codec_.writeError()) {
      reason = FileSystemErrorText(e);
      return false;
    }
    return failed(textId);
  };
  switch (kind) {
    case PictureKind::Bmp: {
      // Encoded in memory first, so a failed encoding returns before the target file is touched.
      QByteArray bytes;
      QBuffer buffer(&bytes);
      if (!buffer.open(QIODevice::WriteOnly) ||
          !image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) {
        reason = buffer.errorString();
        return false;
      }
      return AtomicWriteFile(path, bytes, reason);
    }
    case PictureKind::Png:
      // present() reports a missing library itself, which is why the reason is just the marker.
      if (!codec_.present()) {
        reason = kFileFailureShown;
        return false;
      }
      return codec_.writePng(path, image) == 0 || refused(kTextPngSave);
    case PictureKind::Pcx:
      if (!codec_.present()) {
        reason = kFileFailureShown;
        return false;
      }
      return codec_.writePcx(path, image) == 0 || refused(kTextPcxSave);
    case PictureKind::Wmf: {
      const QByteArray bytes = ImWmfBytes(image);
      if (bytes.isEmpty()) return failed(kTextWmfSave);
      // A write the system refused is named (the reason the file save shows).
      return AtomicWriteFile(path, bytes, reason);
    }
    case PictureKind::Jpg:
      break;
  }
  reason = QStringLiteral("Pictures are not saved in this format.");
  return false;
}

bool PictureFiles::refusedForSize(const QString& path, PictureKind kind) {
  // A missing file has size 0 and passes, so its error comes from the reader that follows. A file
  // of exactly kImMaxFileBytes, 268435456 bytes, is still accepted.
  if (QFileInfo(path).size() <= kImMaxFileBytes) return false;
  // Indexed by the PictureKind values, Bmp = 1 to Wmf = 4, so the order must follow the enum. Jpg
  // = 5 falls outside and takes the other branch.
  static constexpr int32_t kByKind[] = {0, kTextBmpLoad, kTextPcxLoad, kTextPngLoad, kTextWmfLoad};
  const auto k = static_cast<size_t>(kind);
  // Any other kind (JPEG) has no text of its own: the file's name says which.
  if (k < std::size(kByKind) && kByKind[k] != 0)
    msg_.MsgShowFileTooLarge(kByKind[k], {}, kImMaxFileBytes);
  else
    msg_.MsgShowErrorText(
        0, QFileInfo(path).fileName() + "\n\n" + MsgFileTooLargeText(kImMaxFileBytes));
  return true;
}

// Each kind shows its message before returning nothing, so ImOpenPicture adds none. PNG and PCX go
// to the codec without asking present(); ImOpenPicture has done that before it gets here.
std::optional<QImage> PictureFiles::ImLoadPicture(const QString& path, PictureKind kind) {
  if (refusedForSize(path, kind)) return std::nullopt;
  QImage out;
  switch (kind) {
    case PictureKind::Bmp:
      if (out.load(path, "BMP") && !out.isNull()) return out;
      msg_.MsgShow(kTextBmpLoad);
      return std::nullopt;
    case PictureKind::Png:
      if (codec_.readPng(path, out) == 0 && !out.isNull()) return out;
      msg_.MsgShow(kTextPngLoad);
      return std::nullopt;
    case PictureKind::Pcx:
      if (codec_.readPcx(path, out) == 0 && !out.isNull()) return out;
      msg_.MsgShow(kTextPcxLoad);
      return std::nullopt;
    case PictureKind::Wmf: {
      QFile f(path);
      std::optional<QImage> image;
      if (f.open(QIODevice::ReadOnly)) {
        // No further than the limit, should the file have grown since it was looked at.
        const QByteArray bytes = f.read(kImMaxFileBytes);
        // The program's own one-bitmap form first, exactly; any other metafile through libwmf.
        image = ImWmfDecode(bytes);
        if (!image) image = ImWmfRender(bytes);
      }
      if (!image) msg_.MsgShow(kTextWmfLoad);
      return image;
    }
    case PictureKind::Jpg: {
      QImageReader reader(path);
      // The content decides, not the extension, so a GIF under a .jpg name is read as a GIF.
      reader.setDecideFormatFromContent(true);
      if (reader.read(&out) && !out.isNull()) return out;
      msg_.MsgShowErrorText(0, QFileInfo(path).fileName() + "\n\n" + reader.errorString());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool PictureFiles::ImOpenPicture(const QString& path, PictureKind kind, int16_t source) {
  if (!codec_.present()) return false;
  // Tested here so that an oversized file is refused before the library opens it; ImLoadPicture
  // tests again for callers that come to it directly.
  if (refusedForSize(path, kind)) return false;
  if (kind != PictureKind::Jpg) {
    int16_t found = 0;
    int32_t width = 0, height = 0;
    // A metafile without the placeable header is none the image library knows: the metafile
    // reader decides on it.
    if (codec_.fileInfo(path, found, width, height) != 0 && kind != PictureKind::Wmf) {
      static constexpr int32_t kByKind[] = {0, kTextBmpLoad, kTextPcxLoad, kTextPngLoad,
                                            kTextWmfLoad};
      // Jpg was excluded above, so the index is 1 to 4 and stays inside the table.
      msg_.MsgShow(kByKind[static_cast<int>(kind)]);
      return false;
    }
  }
  // The picture is read before a window is taken: a file that cannot be read leaves none.
  const std::optional<QImage> image = ImLoadPicture(path, kind);
  if (!image) return false;
  // Counted before and after the allocation: three windows before and three after mean that one
  // was reused, four after that a new one was made. show is told which.
  const int16_t before = windows.count ? windows.count() : int16_t{0};
  const int16_t winId = windows.allocate ? windows.allocate(source, *image) : int16_t{0};
  if (winId <= 0) return false;
  const bool reused = (windows.count ? windows.count() : int16_t{0}) == before;
  const double date = fileDate ? fileDate(path) : 0.0;
  return windows.show && windows.show(winId, date, QFileInfo(path).fileName(), reused);
}

}  // namespace vdk
