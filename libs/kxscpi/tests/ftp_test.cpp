// The FTP file channel (mode 0) against a real FTP server on loopback; commands still go to the
// simulated instrument.
#include <gtest/gtest.h>
#include <kxscpi/kxscpi.h>
#include <platform/autostr.h>
#include <platform/text.h>
#include <testsupport/status.h>

#include <cstdlib>
#include <filesystem>

#include "sim_process.h"
#include "test_util.h"

namespace kxscpi::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own FTP server on a temporary folder and its own simulated instrument. The
// port passed to scpiConnect is the instrument's; the FTP port reaches the library only through
// KXSCPI_FTP_PORT, so SetUp sets it before a test calls Connect.
class FtpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(served / "");
    server = std::make_unique<FtpServer>(served.path());
    ASSERT_TRUE(server->running());
    sim = std::make_unique<Sim>();
    ASSERT_TRUE(sim->running());
    ::setenv("KXSCPI_FTP_PORT", std::to_string(server->port()).c_str(), 1);
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the link closes first. The variable
    // belongs to the whole process and is removed so that later tests do not inherit the port.
    scpiDisconnect();
    ::unsetenv("KXSCPI_FTP_PORT");
  }
  int16_t Connect() {
    int16_t st = -1;
    // A port above 32767 crosses as a negative number with the same 16 bits, for example 40000 as
    // -25536.
    idn = Text(scpiConnect(&st, 0, "127.0.0.1", static_cast<int16_t>(sim->port()), 5000));
    return st;
  }
  // Drains the listing that scpiStartFindAllFiles opened, up to the first non-zero status and past
  // the entry marked last. A folder gets "/" and the last entry "$", so a final folder reads
  // "inner/$".
  std::vector<std::string> Walk() {
    std::vector<std::string> out;
    // The bound turns a listing that never ends into a failed check instead of a hang.
    for (int guard = 0; guard < 1000; ++guard) {
      int16_t st = -1, dir = 0, last = 0, y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
      const std::string name = Text(scpiGetNextFile(&st, &dir, &last, &y, &mo, &d, &h, &mi, &s));
      if (st != 0) break;
      out.push_back(name + (dir ? "/" : "") + (last ? "$" : ""));
      if (y < 2000) out.back() += " (no date)";
    }
    return out;
  }

  TempDir served;
  TempDir local;
  std::unique_ptr<FtpServer> server;
  std::unique_ptr<Sim> sim;
  std::string idn;
};

TEST_F(FtpTest, FoldersAndFilesGoOverFtpWhileCommandsGoToTheInstrument) {
  ASSERT_EQ(Connect(), 0);
  EXPECT_EQ(idn, "NORVALIS,VDK,100001,1.00");
  EXPECT_EQ(scpiGetConnected(), 0);
  EXPECT_EQ(scpiCheckConnection(), 0);
  int16_t st = -1;
  EXPECT_EQ(Text(scpiGetCurrentDirectory(&st)), "/");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);

  Ref sub("sub");
  scpiCreateDirectory(&st, &sub);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_TRUE(fs::is_directory(served / "sub"));
  scpiSetCurrentDirectory(&st, &sub);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(Text(scpiGetCurrentDirectory(&st)), "/sub");
  Ref missing("missing");
  scpiSetCurrentDirectory(&st, &missing);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  // A refused change leaves the earlier folder current.
  EXPECT_EQ(Text(scpiGetCurrentDirectory(&st)), "/sub");

  int16_t listStatus = -1;
  double used = -1, free = -1;
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(listStatus, 1);  // empty folder
  EXPECT_EQ(used, 0.0);
  EXPECT_EQ(free, 0.0);

  for (const size_t size : {size_t{0}, size_t{1}, size_t{3} << 20}) {
    SCOPED_TRACE(size);
    const std::string data = PatternBytes(size, static_cast<uint32_t>(size) + 7);
    const std::string name = "f" + std::to_string(size) + ".set";
    WriteAll(local / "up", data);
    Ref l(local / "up"), r(name), down(local / "down");
    scpiPutFile(&st, &l, &r, 10000);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing 3 MB of bytes.
    EXPECT_TRUE(ReadAll(served / ("sub/" + name)) == data);
    scpiGetFile(&st, &r, &down, 10000);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
    EXPECT_TRUE(ReadAll(local / "down") == data);
  }
  fs::create_directory(served / "sub/inner");
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(listStatus, 0);
  auto entries = Walk();
  // The last entry stays out of the sort, so the one carrying "$" remains at the back. Three
  // uploads and inner make the four entries.
  std::sort(entries.begin(), entries.end() - 1);
  EXPECT_EQ(entries.size(), 4u);
  // This covers the date too: " (no date)" is appended after "$" and would leave ")" at the end.
  EXPECT_EQ(entries.back().back(), '$');          // the last one says so
  EXPECT_EQ(Walk(), std::vector<std::string>{});  // the listing is closed

  // Find compares names exactly.
  int16_t isDir = -1;
  Ref exact("inner"), upper("F1.SET"), file("f1.set");
  EXPECT_EQ(scpiFindFile(&st, &exact, &isDir), 1);
  EXPECT_EQ(isDir, 1);
  EXPECT_EQ(scpiFindFile(&st, &file, &isDir), 1);
  EXPECT_EQ(isDir, 0);
  // A name that is not there is an answer, not a failure: 0 with an OK status.
  EXPECT_EQ(scpiFindFile(&st, &upper, &isDir), 0);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);

  Ref renamed("g1.set");
  scpiRename(&st, &file, &renamed);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_TRUE(fs::exists(served / "sub/g1.set"));
  scpiRemoveFile(&st, &renamed);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_FALSE(fs::exists(served / "sub/g1.set"));
  Ref inner("/sub/inner");
  scpiRemoveDirectory(&st, &inner);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_FALSE(fs::exists(served / "sub/inner"));
}

TEST_F(FtpTest, FailedDownloadKeepsTheLocalFileAndLineEndsInNamesAreRefused) {
  ASSERT_EQ(Connect(), 0);
  WriteAll(local / "keep.set", "kept");
  int16_t st = -1;
  Ref remote("nothing-here.set"), target(local / "keep.set");
  scpiGetFile(&st, &remote, &target, 10000);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  EXPECT_EQ(ReadAll(local / "keep.set"), "kept");
  // A count of one shows that no partial download is left beside the kept file.
  EXPECT_EQ(FilesIn(local.path()).size(), 1u);

  WriteAll(served / "victim.set", "v");
  // Sent as it stands, the first name would end its own command and start a second one, DELE
  // victim.set. The file surviving below shows that none got through.
  for (const std::string bad : {"x\r\nDELE victim.set", "x\nDELE victim.set", "a\x01"}) {
    Ref name(bad);
    scpiCreateDirectory(&st, &name);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    scpiRemoveFile(&st, &name);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  }
  EXPECT_TRUE(fs::exists(served / "victim.set"));
}

TEST_F(FtpTest, FtpServerThatCannotBeReachedStillReturnsTheIdentification) {
  server.reset();  // nobody listens on the FTP port now
  // The status reports the missing file channel while the identification still comes back, and the
  // link does not count as connected: scpiGetConnected gives 0 for connected and 1 for not.
  EXPECT_EQ(Connect(), 1);
  EXPECT_EQ(idn, "NORVALIS,VDK,100001,1.00");
  EXPECT_EQ(scpiGetConnected(), 1);
}

}  // namespace
}  // namespace kxscpi::testing
