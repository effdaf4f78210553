// Picture files: the header probe of picture files, our placeable-metafile writer and reader,
// and the windows' pictures written as BMP, PNG, PCX and WMF files and opened into screen windows.
//
// PNG and PCX go through the image-file library, BMP through QImage, JPEG and GIF through
// QImageReader. The metafile is our own form: a 22-byte placeable header, then a metafile with
// one 24-bit device-independent bitmap record; reading accepts that form only.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace vdk {

class Libraries;
class Messages;
class StatusBar;
class Windows;

// The kinds of picture file, by extension.
enum class PictureKind : int16_t { Bmp = 1, Pcx = 2, Png = 3, Wmf = 4, Jpg = 5 };

// What the header probe found: type 0 not recognised, 1 BMP, 3 PNG, 5 GIF or JPEG.
struct ImHeader {
  int32_t width = 0;
  int32_t height = 0;
  uint8_t depth = 0;  // bits per pixel
  int16_t type = 0;
};
inline constexpr size_t kImProbeBytes = 65536;
// The probe over the first bytes of a file (a shorter buffer counts as zero-filled).
ImHeader ImProbeHeader(std::span<const uint8_t> bytes);
// The probe of a file; type 0 for a file that cannot be read.
ImHeader ImReadHeader(const QString& path);

// The 22-byte placeable header of a width x height metafile at 96 units per inch.
std::array<uint8_t, 22> ImWmfPlaceableHeader(uint16_t width, uint16_t height);
// The picture as a placeable metafile (empty for an empty picture or one wider or higher than
// 32767 pixels).
QByteArray ImWmfBytes(const QImage& image);
// The picture of a metafile of our own form; nothing for any other file.
std::optional<QImage> ImWmfDecode(const QByteArray& bytes);

// The image-file library's part of the picture files, behind an interface that tests replace.
class PictureCodec {
 public:
  virtual ~PictureCodec() = default;
  // Whether the library can be loaded (the check reports a missing one).
  virtual bool present() = 0;
  // 0 and the kind (1 BMP, 2 PCX, 3 PNG, 4 WMF) and size, or the library's status.
  virtual int16_t fileInfo(const QString& path, int16_t& kind, int32_t& width, int32_t& height) = 0;
  // 0 and the picture, or the library's status.
  virtual int16_t readPng(const QString& path, QImage& out) = 0;
  virtual int16_t readPcx(const QString& path, QImage& out) = 0;
  virtual int16_t writePng(const QString& path, const QImage& image) = 0;
  virtual int16_t writePcx(const QString& path, const QImage& image) = 0;
  // The system's reason (an errno value) why the last write failed; 0 when none is known.
  virtual int writeError() const { return 0; }
};

// The library kximg.
class KximgCodec : public PictureCodec {
 public:
  explicit KximgCodec(Libraries& libs) : libs_(libs) {}
  bool present() override;
  int16_t fileInfo(const QString& path, int16_t& kind, int32_t& width, int32_t& height) override;
  int16_t readPng(const QString& path, QImage& out) override;
  int16_t readPcx(const QString& path, QImage& out) override;
  int16_t writePng(const QString& path, const QImage& image) override;
  int16_t writePcx(const QString& path, const QImage& image) override;
  int writeError() const override { return writeError_; }

 private:
  Libraries& libs_;
  int writeError_ = 0;
};

// What the picture files need of the screen windows: a window for a picture (its id, 0 when
// none), and showing it with its date and caption.
struct PictureWindows {
  // A screen window for the picture with that source; 0 when none could be had.
  std::function<int16_t(int16_t source, const QImage& picture)> allocate;
  // Gives the window its date (a date number) and its caption, lays it out when it was reused,
  // shows and draws it. False when it could not be shown.
  std::function<bool(int16_t winId, double date, const QString& caption, bool reused)> show;
  // The window's picture as an image (its graph, panes and description as it is drawn).
  std::function<QImage(int16_t winId)> paint;
  // Screen windows open now.
  std::function<int16_t()> count;
};

// The largest picture file that is read. Pictures are windows and instrument screens, a few MB;
// this holds a picture of 40 million pixels (the largest the image library decodes) stored raw
// at three bytes a pixel, twice over for PCX's run-length code.
inline constexpr int64_t kImMaxFileBytes = 256 << 20;

class PictureFiles {
 public:
  PictureFiles(PictureCodec& codec, Messages& msg) : codec_(codec), msg_(msg) {}

  PictureWindows windows;

  // The picture kind of an extension (".bmp" ...), nothing for others.
  static std::optional<PictureKind> ImKindOfExt(const QString& ext);
  // Writes window `winId`'s picture into `path` in the kind's format. False with the reason, or
  // kFileFailureShown when a message has been shown.
  bool ImSave(const QString& path, int16_t winId, PictureKind kind, QString& reason);
  // Opens a picture file into a screen window with the source code; true when it is shown.
  bool ImOpenPicture(const QString& path, PictureKind kind, int16_t source);
  // The picture of a file of the kind; nothing (and the kind's message shown) when it cannot be
  // read or is larger than kImMaxFileBytes.
  std::optional<QImage> ImLoadPicture(const QString& path, PictureKind kind);

  // The file's last change (local time) as a date number, the present moment when unknown.
  std::function<double(const QString& path)> fileDate;

 private:
  // True, with the kind's message naming the limit, when the file is too large to be read.
  bool refusedForSize(const QString& path, PictureKind kind);

  PictureCodec& codec_;
  Messages& msg_;
};

}  // namespace vdk
