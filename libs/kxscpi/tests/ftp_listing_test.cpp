// FTP folder listings: MLSD facts and the Unix and DOS LIST layouts; the FTP channel without
// its library.
#include "ftp_listing.h"

#include <gtest/gtest.h>

#include "ftp_channel.h"
#include "status.h"

namespace kxscpi::testing {
namespace {

TEST(FtpListing, MlsdEntriesWithTypeAndTime) {
  const auto e = ParseMlsd(
      "type=cdir;modify=20200101000000; .\r\n"
      "type=pdir; ..\r\n"
      "modify=20130201102030;perm=r;size=12;type=file; data 1.set\r\n"
      "Type=DIR;Modify=20140131235958; sub\r\n"
      "type=file; ../escape\r\n"
      "type=file;size=1; a\x01"
      "b\r\n"
      "garbage-without-blank\r\n"
      "type=file; plain\r\n");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].name, "data 1.set");
  EXPECT_FALSE(e[0].isDirectory);
  EXPECT_TRUE(e[0].hasTime);
  EXPECT_EQ(e[0].year, 2013);
  EXPECT_EQ(e[0].second, 30);
  EXPECT_EQ(e[1].name, "sub");
  EXPECT_TRUE(e[1].isDirectory);
  EXPECT_EQ(e[1].day, 31);
  EXPECT_EQ(e[2].name, "plain");
  EXPECT_FALSE(e[2].hasTime);
}

TEST(FtpListing, UnixAndDosLines) {
  const auto e = ParseList(
      "drwxr-xr-x   2 owner    group        4096 Feb 01 10:20 sub\r\n"
      "-rw-r--r--   1 owner    group           5 Mar  9  2007 old file.set\r\n"
      "lrwxrwxrwx   1 owner    group           5 Mar  9  2007 link -> /etc\r\n"
      "02-01-13  10:20PM       <DIR>          dosdir\r\n"
      "02-01-13  12:05AM                 1234 dos.set\r\n"
      "-rw-r--r--   1 owner    group           5 Mar  9  2007 ..\r\n"
      "total 12\r\n",
      2024);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_TRUE(e[0].isDirectory);
  EXPECT_EQ(e[0].year, 2024);
  EXPECT_EQ(e[0].hour, 10);
  EXPECT_EQ(e[1].name, "old file.set");
  EXPECT_EQ(e[1].year, 2007);
  EXPECT_EQ(e[2].name, "link");
  EXPECT_TRUE(e[3].isDirectory);
  EXPECT_EQ(e[3].hour, 22);
  EXPECT_EQ(e[3].year, 2013);
  EXPECT_EQ(e[4].name, "dos.set");
  EXPECT_EQ(e[4].hour, 0);
}

// libcurl is loaded when a channel first connects: where it cannot be, the connect says so in a
// status of its own, and the channel stays closed and refuses the file commands.
TEST(FtpChannelLibrary, MissingLibcurlIsReportedByConnectAndTheChannelStaysClosed) {
  FtpChannel channel(21, "libcurl-missing-for-this-test.so.4");
  EXPECT_EQ(channel.connect("127.0.0.1", 5025, 100), kNoFtpLibrary);
  EXPECT_EQ(channel.connect("127.0.0.1", 5025, 100), kNoFtpLibrary);  // asked again: the same
  EXPECT_FALSE(channel.isConnected());
  std::string folder;
  EXPECT_EQ(channel.getCurrentDirectory(folder), kFailed);
  EXPECT_EQ(channel.setCurrentDirectory("sub"), kFailed);
  EXPECT_EQ(channel.getFile("a.set", "/nonexistent/a.set", 100), kFailed);
}

}  // namespace
}  // namespace kxscpi::testing
