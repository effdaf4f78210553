// Picture files: the header probe over hand-made headers, our metafile's bytes and its reading
// back, the writers' failures and the opening of pictures into windows, on a scripted image
// library and on the real one.
#include "modules/files/pictureFile.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <vector>

#include "modules/files/file.h"
#include "modules/files/tests/metafile_fixture.h"
#include "modules/files/wmfRender.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
  std::vector<uint8_t> out;
  for (int v : b) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// A PNG signature and IHDR of 0x0140 x 0x00F0 (the high bytes set, which the probe drops).
std::vector<uint8_t> PngHead(uint8_t colourType, uint8_t bitDepth) {
  std::vector<uint8_t> b(33, 0);
  const uint8_t sig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::copy(std::begin(sig), std::end(sig), b.begin());
  b[17] = 0x7F;  // width 0x007F0140
  b[18] = 0x01;
  b[19] = 0x40;
  b[21] = 0x05;  // height 0x000500F0
  b[22] = 0x00;
  b[23] = 0xF0;
  b[24] = bitDepth;
  b[25] = colourType;
  return b;
}

// A JPEG start, an application segment of 16 bytes, a table segment, then the frame marker.
std::vector<uint8_t> JpegHead(uint8_t frameMarker, size_t at = 0) {
  std::vector<uint8_t> b(at, 0x11);
  const auto head = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10});
  b.insert(b.end(), head.begin(), head.end());
  b.resize(b.size() + 14, 0x22);  // the rest of the 16-byte segment
  const auto table = Bytes({0xFF, 0xC4, 0x00, 0x04, 0xC0, 0xC0});  // C0 inside a table
  b.insert(b.end(), table.begin(), table.end());
  const auto frame = Bytes({0xFF, frameMarker, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03});
  b.insert(b.end(), frame.begin(), frame.end());
  return b;
}

TEST(PictureProbe, KindsSizesAndDepthsFromTheFirstBytes) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    ImHeader want;
  };
  std::vector<uint8_t> gif = Bytes({'G', 'I', 'F', '8', '9', 'a', 0x40, 0x01, 0xF0, 0x00, 0xF5});
  std::vector<uint8_t> bmp(30, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[18] = 0x90;  // width 400
  bmp[19] = 0x01;
  bmp[20] = 0x07;  // a high byte the probe drops
  bmp[22] = 0x2C;  // height 300
  bmp[23] = 0x01;
  bmp[28] = 24;
  // A PNG of colour type 5 is none; the JPEG scan then finds a frame later in its bytes.
  std::vector<uint8_t> png5 = PngHead(5, 8);
  const std::vector<uint8_t> jpegAfter = JpegHead(0xC0);
  png5.insert(png5.end(), jpegAfter.begin(), jpegAfter.end());
  const std::vector<Case> cases = {
      {"png grey 16", PngHead(0, 16), {320, 240, 16, 3}},
      {"png rgb 8", PngHead(2, 8), {320, 240, 24, 3}},
      {"png palette 4", PngHead(3, 4), {320, 240, 8, 3}},
      {"png grey alpha 8", PngHead(4, 8), {320, 240, 16, 3}},
      {"png rgba 16", PngHead(6, 16), {320, 240, 64, 3}},
      {"png type 5 then jpeg", png5, {640, 480, 24, 5}},
      {"png type 5 alone", PngHead(5, 8), {0, 0, 0, 0}},
      {"gif", gif, {320, 240, 6, 5}},
      {"bmp", bmp, {400, 300, 24, 1}},
      {"jpeg baseline", JpegHead(0xC0), {640, 480, 24, 5}},
      {"jpeg progressive", JpegHead(0xC2, 100), {640, 480, 24, 5}},
      {"jpeg lossless arithmetic", JpegHead(0xCF), {640, 480, 24, 5}},
      {"jpeg table marker only", JpegHead(0xC4), {0, 0, 0, 0}},
      {"jpeg start too late", JpegHead(0xC0, kImProbeBytes - 11), {0, 0, 0, 0}},
      {"nothing", Bytes({1, 2, 3}), {0, 0, 0, 0}},
      {"empty", {}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ImHeader h = ImProbeHeader(c.bytes);
    EXPECT_EQ(h.type, c.want.type) << c.what;
    EXPECT_EQ(h.width, c.want.width) << c.what;
    EXPECT_EQ(h.height, c.want.height) << c.what;
    EXPECT_EQ(h.depth, c.want.depth) << c.what;
  }
}

TEST(PictureMetafile, PlaceableHeaderOfA400By300Picture) {
  const auto h = ImWmfPlaceableHeader(400, 300);
  const std::vector<uint8_t> head(h.begin(), h.end());
  const uint16_t sum = 0x5711 ^ 400 ^ 300 ^ 96;
  EXPECT_EQ(head, Bytes({0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0,          0x90,
                         0x01, 0x2C, 0x01, 96,   0, 0, 0, 0, 0, sum & 0xFF, sum >> 8}));
}

TEST(PictureMetafile, OurFormReadsBackPixelExactAndOthersAreRefused) {
  QImage image(5, 3, QImage::Format_RGB32);  // an odd width: rows are padded
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgb(x * 50, y * 80, 7 + x + y));
  const QByteArray bytes = ImWmfBytes(image);
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_EQ(bytes.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4));
  const auto back = ImWmfDecode(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->convertToFormat(QImage::Format_RGB32), image);

  QByteArray wrongSum = bytes;
  wrongSum[20] = static_cast<char>(wrongSum[20] ^ 1);
  QByteArray cut = bytes.left(bytes.size() - 40);
  QByteArray noBitmap = bytes.left(22 + 18);
  noBitmap.append(QByteArray("\x03\x00\x00\x00\x00\x00", 6));
  for (const QByteArray& bad : {wrongSum, cut, noBitmap, QByteArray("GIF89a")})
    EXPECT_FALSE(ImWmfDecode(bad).has_value()) << bad.size();
  EXPECT_TRUE(ImWmfBytes(QImage()).isEmpty());
}

// A scripted image library.
class ScriptedCodec : public PictureCodec {
 public:
  bool present() override { return true; }
  int16_t fileInfo(const QString&, int16_t& kind, int32_t& w, int32_t& h) override {
    kind = 2;
    w = 4;
    h = 2;
    return infoStatus;
  }
  int16_t readPng(const QString&, QImage& out) override {
    out = QImage(4, 2, QImage::Format_RGB32);
    return 0;
  }
  int16_t readPcx(const QString&, QImage& out) override {
    if (pcxStatus == 0) out = QImage(4, 2, QImage::Format_RGB32);
    return pcxStatus;
  }
  int16_t writePng(const QString&, const QImage&) override { return writeStatus; }
  int16_t writePcx(const QString&, const QImage&) override { return writeStatus; }
  int16_t infoStatus = 0, pcxStatus = 0, writeStatus = 0;
};

struct Opening {
  Opening() {
    pictures.windows.allocate = [this](int16_t, const QImage& picture) {
      allocated.push_back(picture.size());
      return int16_t{7};
    };
    pictures.windows.show = [this](int16_t, double, const QString& caption, bool) {
      captions.push_back(caption);
      return true;
    };
    pictures.windows.paint = [this](int16_t) { return painted; };
  }
  test::TestShell t;
  ScriptedCodec codec;
  PictureFiles pictures{codec, t->msg};
  std::vector<QSize> allocated;
  QStringList captions;
  QImage painted{3, 2, QImage::Format_RGB32};
};

TEST(PictureOpen, AFileThatCannotBeReadShowsItsKindsMessageOnceAndLeavesNoWindow) {
  struct Case {
    PictureKind kind;
    int16_t infoStatus;
    int16_t pcxStatus;
    int32_t text;
  };
  for (const Case& c : {Case{PictureKind::Pcx, 0, 3, 10437}, Case{PictureKind::Pcx, 1, 0, 10437},
                        Case{PictureKind::Png, 1, 0, 10441}, Case{PictureKind::Bmp, 0, 0, 10435},
                        Case{PictureKind::Wmf, 0, 0, 10439}}) {
    Opening o;
    o.codec.infoStatus = c.infoStatus;
    o.codec.pcxStatus = c.pcxStatus;
    // A file of bytes that is no picture of any kind.
    const QString path = o.t.folder + "junk.pic";
    test::WriteFile(path, "not a picture");
    EXPECT_FALSE(o.pictures.ImOpenPicture(path, c.kind, 4));
    EXPECT_EQ(o.t.presenter->shownIds(), std::vector<int32_t>{c.text});
    EXPECT_TRUE(o.allocated.empty());
  }
  Opening good;
  const QString path = good.t.folder + "ok.pcx";
  test::WriteFile(path, "scripted");
  EXPECT_TRUE(good.pictures.ImOpenPicture(path, PictureKind::Pcx, 4));
  EXPECT_EQ(good.allocated, std::vector<QSize>{QSize(4, 2)});
  EXPECT_EQ(good.captions, QStringList{"ok.pcx"});
}

TEST(PictureMetafile, OtherProgramsMetafilesAreDrawn) {
  for (const bool placeable : {false, true}) {
    const QByteArray bytes = test::ForeignMetafile(placeable);
    // Not the program's own form.
    EXPECT_FALSE(ImWmfDecode(bytes).has_value());
    const auto drawn = ImWmfRender(bytes);
    ASSERT_TRUE(drawn.has_value()) << placeable;
    // The picture covers the placeable header's box (100 by 50 units), else what is drawn (80 by
    // 30): red, the white gap, blue.
    const int w = drawn->width(), h = drawn->height();
    ASSERT_GT(w, 40) << placeable;
    EXPECT_NEAR(double(w) / h, placeable ? 2.0 : 80.0 / 30.0, 0.2) << placeable;
    EXPECT_EQ(drawn->pixel(w * 20 / 100, h / 2), qRgb(255, 0, 0)) << placeable;
    EXPECT_EQ(drawn->pixel(w * 50 / 100, h / 2), qRgb(255, 255, 255)) << placeable;
    EXPECT_EQ(drawn->pixel(w * 85 / 100, h / 2), qRgb(0, 0, 255)) << placeable;
  }
  // A header whose largest record is more than the file holds: libwmf would take room for it
  // (here 8 GB) before reading a record.
  QByteArray claimsTooMuch = test::ForeignMetafile(false);
  claimsTooMuch.replace(12, 4, QByteArray("\xF0\xFF\xFF\xFF", 4));
  for (const QByteArray& bad : {QByteArray(), QByteArray("not a picture"),
                                test::ForeignMetafile(false).left(30), claimsTooMuch})
    EXPECT_FALSE(ImWmfRender(bad).has_value()) << bad.size();
}

TEST(PictureOpen, AMetafileOfAnotherProgramOpensInAWindow) {
  // Without the placeable header the image library does not know the file; it opens all the same.
  for (const bool placeable : {false, true}) {
    Opening o;
    o.codec.infoStatus = placeable ? 0 : 1;
    const QString path = o.t.folder + "drawing.wmf";
    test::WriteFile(path, test::ForeignMetafile(placeable));
    EXPECT_TRUE(o.pictures.ImOpenPicture(path, PictureKind::Wmf, 4)) << placeable;
    EXPECT_TRUE(o.t.presenter->shownIds().empty()) << placeable;
    ASSERT_EQ(o.allocated.size(), 1u);
    EXPECT_GT(o.allocated[0].width(), 20);
    EXPECT_EQ(o.captions, QStringList{"drawing.wmf"});
  }
}

// Drawing another program's metafile frees all that libwmf drew: the same metafile of 1000 by
// 750 pixels (3 MB a drawing) opened again and again leaves the heap as it was. (The sanitizer
// build's leak check catches the same on the libwmf fuzz target's repeated draws.)
TEST(PictureOpen, AMetafileOpenedAgainAndAgainLeavesNoDrawingBehind) {
  Opening o;
  o.codec.infoStatus = 1;
  const QString path = o.t.folder + "drawing.wmf";
  test::WriteFile(path, test::ForeignMetafile(true, 1000, 750));
  const auto heap = [] {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
  };
  ASSERT_TRUE(o.pictures.ImOpenPicture(path, PictureKind::Wmf, 4));
  ASSERT_EQ(o.allocated.back(), QSize(1000, 750));
  const size_t before = heap();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(o.pictures.ImOpenPicture(path, PictureKind::Wmf, 4));
  const size_t after = heap();
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(after, before + (size_t{4} << 20)) << "grew by " << (after - before);
#endif
  EXPECT_TRUE(o.t.presenter->shownIds().empty());
}

// A picture of each kind followed by gigabytes of zeros (a damaged or hostile copy) is larger
// than any picture the program reads: refused by its size with the kind's message naming the
// limit, before the library or the metafile reader reads it; no window, bounded memory.
TEST(PictureFilesOnTheLibrary, APictureLargerThanTheLimitIsRefusedBeforeItIsRead) {
  test::TestShell t{kProgramType, VDK_BIN_DIR};
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibKximg}));
  KximgCodec codec(t->libs);
  PictureFiles pictures(codec, t->msg);
  const QImage image(40, 30, QImage::Format_RGB32);
  pictures.windows.paint = [&image](int16_t) { return image; };
  int allocated = 0;
  pictures.windows.allocate = [&allocated](int16_t, const QImage&) {
    ++allocated;
    return int16_t{7};
  };
  pictures.windows.show = [](int16_t, double, const QString&, bool) { return true; };
  struct Case {
    const char* name;
    PictureKind kind;
    int32_t text;  // "Error loading Graphics File (.PNG)." ...
  };
  // Our own metafile and another program's.
  for (const Case& c :
       {Case{"a.png", PictureKind::Png, 10441}, Case{"a.pcx", PictureKind::Pcx, 10437},
        Case{"a.bmp", PictureKind::Bmp, 10435}, Case{"a.wmf", PictureKind::Wmf, 10439},
        Case{"b.wmf", PictureKind::Wmf, 10439}}) {
    const QString path = t.folder + c.name;
    QString reason;
    if (QByteArray(c.name) == "b.wmf")
      test::WriteFile(path, test::ForeignMetafile(true));
    else
      ASSERT_TRUE(pictures.ImSave(path, 1, c.kind, reason)) << c.name << reason.toStdString();
    for (const uint64_t size : {uint64_t{2} << 30, uint64_t{kImMaxFileBytes} + 1}) {
      std::filesystem::resize_file(path.toStdString(), size);
      t.presenter->shown.clear();
      bool opened = true;
      const uint64_t grown =
          test::PeakMemoryGrowth([&] { opened = pictures.ImOpenPicture(path, c.kind, 4); });
      EXPECT_FALSE(opened) << c.name << " " << size;
      EXPECT_LT(grown, uint64_t{64} << 20) << c.name << " " << size;
      ASSERT_EQ(t.presenter->shownIds(), std::vector<int32_t>{c.text}) << c.name << " " << size;
      EXPECT_TRUE(t.presenter->shown[0].text.endsWith("\nFile too large (the limit is 256 MiB)"))
          << t.presenter->shown[0].text.toStdString();
    }
    EXPECT_FALSE(pictures.ImLoadPicture(path, c.kind).has_value()) << c.name;
  }
  EXPECT_EQ(allocated, 0);
}

TEST(PictureSave, ALibraryWriterThatFailsSaysSoAndAMetafileIsOurs) {
  for (const auto& [kind, text] : std::vector<std::pair<PictureKind, int32_t>>{
           {PictureKind::Png, 10442}, {PictureKind::Pcx, 10438}}) {
    Opening o;
    o.codec.writeStatus = 2;
    QString reason;
    EXPECT_FALSE(o.pictures.ImSave(o.t.folder + "x", 1, kind, reason));
    EXPECT_EQ(reason, kFileFailureShown);
    EXPECT_EQ(o.t.presenter->shownIds(), std::vector<int32_t>{text});
  }
  Opening o;
  QString reason;
  const QString path = o.t.folder + "x.wmf";
  ASSERT_TRUE(o.pictures.ImSave(path, 1, PictureKind::Wmf, reason)) << reason.toStdString();
  EXPECT_EQ(ImWmfDecode(test::FileBytes(path)), o.painted);
  // A window without a picture writes nothing.
  o.painted = QImage();
  EXPECT_FALSE(o.pictures.ImSave(path + "2", 1, PictureKind::Bmp, reason));
  EXPECT_FALSE(QFile::exists(path + "2"));
}

// The real image library: each kind written and read back, pixel for pixel; Pillow reads BMP,
// PNG and PCX, and the metafile tools read the metafile, when they are installed.
TEST(PictureFilesOnTheLibrary, EachKindRoundTripsAndOtherReadersAgree) {
  test::TestShell t{kProgramType, VDK_BIN_DIR};
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibKximg}));
  KximgCodec codec(t->libs);
  PictureFiles pictures(codec, t->msg);
  QImage image(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
  pictures.windows.paint = [&image](int16_t) { return image; };
  const bool pillow =
      QProcess::execute("/usr/bin/python3", {"-c", "import PIL"}) == 0;  // part of the test setup
  for (const char* ext : {".bmp", ".png", ".pcx", ".wmf"}) {
    const QString path = t.folder + "pic" + ext;
    const PictureKind kind = *PictureFiles::ImKindOfExt(ext);
    QString reason;
    ASSERT_TRUE(pictures.ImSave(path, 1, kind, reason)) << ext << reason.toStdString();
    const auto back = pictures.ImLoadPicture(path, kind);
    ASSERT_TRUE(back.has_value()) << ext;
    EXPECT_EQ(back->convertToFormat(QImage::Format_RGB32), image) << ext;
    int16_t found = 0;
    int32_t w = 0, h = 0;
    EXPECT_EQ(codec.fileInfo(path, found, w, h), 0) << ext;
    EXPECT_EQ(found, static_cast<int16_t>(kind)) << ext;
    EXPECT_EQ(QSize(w, h), image.size()) << ext;
    if (pillow && kind != PictureKind::Wmf) {
      // Pillow's view of the pixels: every one equal to ours.
      const QString script = QStringLiteral(
          "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
          "w, h = im.size\nsys.stdout.write('%d %d ' % (w, h) + ' '.join('%d,%d,%d' % "
          "im.getpixel((x, y)) for y in range(h) for x in range(w)))\n");
      QProcess p;
      p.start("/usr/bin/python3", {"-c", script, path});
      ASSERT_TRUE(p.waitForFinished(20000));
      QStringList fields = QString::fromLatin1(p.readAllStandardOutput()).split(' ');
      ASSERT_GE(fields.size(), 2) << ext;
      EXPECT_EQ(fields[0].toInt(), 40) << ext;
      EXPECT_EQ(fields[1].toInt(), 30) << ext;
      int wrong = 0;
      for (int i = 2; i < fields.size(); ++i) {
        const int x = (i - 2) % 40, y = (i - 2) / 40;
        const QRgb c = image.pixel(x, y);
        if (fields[i] != QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)))
          ++wrong;
      }
      EXPECT_EQ(wrong, 0) << ext;
    }
    if (kind == PictureKind::Wmf && !QStandardPaths::findExecutable("wmf2svg").isEmpty()) {
      QProcess p;
      p.start("wmf2svg", {"-o", t.folder + "pic.svg", path});
      ASSERT_TRUE(p.waitForFinished(20000));
      EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
      EXPECT_TRUE(test::FileBytes(t.folder + "pic.svg").contains("<svg"));
    }
  }
  EXPECT_TRUE(t.presenter->shown.empty());
}

}  // namespace
}  // namespace vdk
