/*
 * Checks file views, which place a base offset and an optional length over an open file, using
 * real files in a temporary directory. Tests open the fixture's view, set its base or length
 * directly, then seek, read or write and compare with a generated pattern. Transfers run in chunks
 * of 16384 bytes, so many sizes sit on or just past a chunk border. The fixture closes the view
 * after each test, and write failures come from a full device, a read-only descriptor and a
 * file-size limit.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/autostr.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <testsupport/files.h>
#include <testsupport/status.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
namespace fileview_test {

namespace {

// Gives the bytes a patterned file holds from position from onwards. Multiplying by 7 alone would
// repeat every 256 bytes, so a chunk read from 16384 bytes too far would look right; the division
// by 251 shifts the values and exposes it.
std::vector<uint8_t> Pattern(size_t n, size_t from = 0) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<uint8_t>(((from + i) * 7 + (from + i) / 251) & 0xFF);
  return v;
}

class FileViewTest : public testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early. The path string outlives the close and has to be
  // freed separately.
  void TearDown() override {
    GenFvClose(&view_, "x");
    AutoStrFree(view_.path);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_ / name;
    vdk::test::WriteBytes(path, bytes);
    return path;
  }
  std::vector<uint8_t> Read(const std::string& path) { return vdk::test::ReadBytes(path); }

  vdk::test::TempDir dir_{"kxgen-fv"};
  // Matches the state of a closed view: no path and descriptor -1.
  GenFileView view_{nullptr, -1, 0, 0, 0, 0};
};

TEST_F(FileViewTest, ReadsAcrossChunksWithinAView) {
  const auto file = Pattern(50000);
  const std::string path = Write("data.bin", file);
  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "rb"), 0);
  EXPECT_EQ(std::string(view_.path, AutoStrByteLen(view_.path)), path);

  struct Case {
    int32_t base, offset, count, expected;
  } cases[] = {
      {0, 0, 40000, 40000},      // 16,384 + 16,384 + 7,232
      {0, 30000, 40000, 20000},  // ends at the end of the file
      {512, 0, 16384, 16384},    // one whole chunk after a base
      {512, 100, 32769, 32769},  // one byte into a third chunk
      {49990, 5, 100, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " offset " << c.offset);
    // The base can change while the view is open; the seek that follows places the file position
    // relative to it.
    view_.base = c.base;
    ASSERT_EQ(GenFvSeek(&view_, c.offset, 0), 0);
    EXPECT_EQ(GenFvTell(&view_), c.offset);
    EXPECT_EQ(GenFvTellFile(&view_), c.base + c.offset);
    std::vector<uint8_t> buf(size_t(c.count), 0xEE);
    int16_t status = -1;
    // Running into the end of the file is not an error here: the count is smaller and the status
    // stays KXGEN_OK. With base 49990 and offset 5, 5 of the 50000 bytes remain.
    EXPECT_EQ(GenFvReadBytes(&view_, buf.data(), c.count, &status), c.expected);
    EXPECT_EQ(KxgenStatus(status), KXGEN_OK);
    const size_t start = size_t(c.base + c.offset);
    EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + c.expected, file.begin() + start));
    // The exact read fails where the file ends early.
    ASSERT_EQ(GenFvSeek(&view_, c.offset, 0), 0);
    // The exact read reports 2 for an early end, the same code GenReadOneByteInt gives at the end
    // of the file.
    EXPECT_EQ(GenReadBytes(&view_, buf.data(), c.count), c.expected == c.count ? 0 : 2);
  }
}

TEST_F(FileViewTest, SeekOriginsRespectBaseAndLength) {
  const std::string path = Write("data.bin", Pattern(4096));
  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "rb"), 0);
  view_.base = 512;
  EXPECT_EQ(GenFvSeek(&view_, 0, 0), 0);
  EXPECT_EQ(GenFvTellFile(&view_), 512);
  EXPECT_EQ(GenFvTell(&view_), 0);
  EXPECT_EQ(GenFvSeek(&view_, 10, 1), 0);
  EXPECT_EQ(GenFvTell(&view_), 10);
  view_.length = 1000;  // the end of the view, whatever the offset
  EXPECT_EQ(GenFvSeek(&view_, -7, 2), 0);
  // Base 512 plus length 1000 is 1512; the -7 has no effect.
  EXPECT_EQ(GenFvTellFile(&view_), 1512);
  view_.length = 0;  // no length: the end of the file
  EXPECT_EQ(GenFvSeek(&view_, -96, 2), 0);
  // With no length the offset does count: 4096 - 96 = 4000.
  EXPECT_EQ(GenFvTellFile(&view_), 4000);
  EXPECT_EQ(GenFvSeekFile(&view_, 100, 0), 0);
  // GenFvSeekFile ignores the base, so a position in front of it reads back as negative, here
  // -412.
  EXPECT_EQ(GenFvTell(&view_), 100 - 512);
  EXPECT_EQ(GenFvSeek(&view_, -1000, 0), -1);  // before the start of the file
  EXPECT_EQ(GenFvSeek(&view_, 0, 3), -1);

  // Reusing the open view with an empty path goes back to its base and keeps it open.
  EXPECT_EQ(GenFvOpen(&view_, "", "ignored"), 0);
  EXPECT_EQ(GenFvTellFile(&view_), 512);
  EXPECT_EQ(GenFvClose(&view_, ""), 0);
  EXPECT_GE(view_.descriptor, 0);
}

TEST_F(FileViewTest, OpenModesAndClose) {
  const std::string path = Write("data.bin", {0x34, 0x12, 0xFF});
  // Non-zero values show that even a refused open resets these fields.
  view_.base = 9;
  view_.length = 9;
  view_.reserved = 9;
  EXPECT_EQ(GenFvOpen(&view_, path.c_str(), "r"), -1);
  EXPECT_EQ(GenFvOpen(&view_, path.c_str(), "wb"), -1);
  EXPECT_EQ(view_.base, 0);
  EXPECT_EQ(view_.length, 0);
  EXPECT_EQ(view_.reserved, 0);
  EXPECT_EQ(view_.descriptor, -1);
  EXPECT_EQ(view_.path, nullptr);
  EXPECT_EQ(GenFvOpen(&view_, (dir_ / "missing").c_str(), "rb"), -1);
  EXPECT_LT(view_.descriptor, 0);

  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "rb"), 0);
  int32_t v = -1;
  EXPECT_EQ(GenReadTwoByteInt(&view_, &v), 0);
  // Two-byte integers are stored low byte first, unlike the cursor fields: 34 12 reads as 0x1234.
  EXPECT_EQ(v, 0x1234);
  EXPECT_EQ(GenReadOneByteInt(&view_, &v), 0);
  EXPECT_EQ(v, 0xFF);
  EXPECT_EQ(GenReadOneByteInt(&view_, &v), 2);  // end of file
  // A failed read leaves the caller's variable unchanged.
  EXPECT_EQ(v, 0xFF);
  EXPECT_EQ(GenFvClose(&view_, "x"), 0);
  EXPECT_EQ(view_.descriptor, -1);
  EXPECT_EQ(GenFvClose(&view_, "x"), 0);

  // "wb+" creates and truncates; "rb+" keeps the content.
  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "rb+"), 0);
  // Only the low byte is written, so 0x1AB is stored as AB.
  EXPECT_EQ(GenWriteOneByteInt(&view_, 0x1AB), 0);
  GenFvClose(&view_, "x");
  EXPECT_EQ(Read(path), (std::vector<uint8_t>{0xAB, 0x12, 0xFF}));
  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "wb+"), 0);
  GenFvClose(&view_, "x");
  EXPECT_TRUE(Read(path).empty());
}

TEST_F(FileViewTest, WritesAcrossChunksAtABase) {
  const std::string path = dir_ / "out.bin";
  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "wb+"), 0);
  const auto head = Pattern(100, 5000);
  EXPECT_EQ(GenWriteBytes(&view_, head.data(), 100), 0);
  view_.base = 100;
  ASSERT_EQ(GenFvSeek(&view_, 0, 0), 0);
  const auto body = Pattern(40000);
  int16_t status = -1;
  EXPECT_EQ(GenFvWriteBytes(&view_, body.data(), 40000, &status), 40000);
  EXPECT_EQ(KxgenStatus(status), KXGEN_OK);
  // The position is relative to the base, so the 100 leading bytes are not counted.
  EXPECT_EQ(GenFvTell(&view_), 40000);
  GenFvClose(&view_, "x");
  auto all = head;
  all.insert(all.end(), body.begin(), body.end());
  EXPECT_EQ(Read(path), all);
}

TEST_F(FileViewTest, FullDiskAndRefusedWrites) {
  const auto data = Pattern(40000);
  int16_t status = -1;
  // The kernel's always-full device: every write fails with ENOSPC.
  if (access("/dev/full", W_OK) == 0) {
    ASSERT_EQ(GenFvOpen(&view_, "/dev/full", "rb+"), 0);
    EXPECT_EQ(GenFvWriteBytes(&view_, data.data(), 100, &status), -1);
    EXPECT_EQ(KxgenStatus(status), KXGEN_DISK_FULL);
    // GenWriteBytes turns a full disk into 10; the read-only case below shows 3 for another write
    // error.
    EXPECT_EQ(GenWriteBytes(&view_, data.data(), 100), 10);
    GenFvClose(&view_, "x");
  } else {
    ADD_FAILURE() << "/dev/full is needed to show a full disk";
  }

  // A descriptor opened for reading refuses writes for another reason.
  const std::string path = Write("ro.bin", {1, 2, 3});
  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "rb"), 0);
  EXPECT_EQ(GenFvWriteBytes(&view_, data.data(), 10, &status), -1);
  EXPECT_EQ(KxgenStatus(status), KXGEN_WRITE_ERROR);
  EXPECT_EQ(GenWriteOneByteInt(&view_, 1), 3);
  GenFvClose(&view_, "x");
}

TEST_F(FileViewTest, FailedWriteKeepsEarlierChunks) {
  // A file-size limit cuts the second chunk short: the first chunk stays written.
  const std::string path = dir_ / "limited.bin";
  ASSERT_EQ(GenFvOpen(&view_, path.c_str(), "wb+"), 0);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process when a write passes the limit; ignored, it lets the
  // write fail with an error instead.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lies inside the second chunk, which runs from 16384 to 32768. Only the soft limit is lowered,
  // so the old one can be put back.
  small.rlim_cur = 20000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto data = Pattern(40000);
  int16_t status = -1;
  const int32_t n = GenFvWriteBytes(&view_, data.data(), 40000, &status);
  // Limit and handler are process-wide, so both are restored before any check can end the test.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(KxgenStatus(status), KXGEN_WRITE_ERROR);
  GenFvClose(&view_, "x");
  const auto written = Read(path);
  // Part of the second chunk may also have reached the file, so the size has only a lower bound;
  // whatever is there must match the data.
  ASSERT_GE(written.size(), 16384u);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), data.begin()));
}

}  // namespace

}  // namespace fileview_test
}  // namespace
