// The whole library, through its exports, against the simulated instrument on loopback.
#include <gtest/gtest.h>
#include <kxscpi/kxscpi.h>
#include <netinet/in.h>
#include <platform/autostr.h>
#include <platform/binding.h>
#include <platform/text.h>
#include <sys/socket.h>
#include <testsupport/status.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "sim_process.h"
#include "test_util.h"

namespace kxscpi::testing {
namespace {

namespace fs = std::filesystem;

// Builds KxscpiApi from the export list; binding it below looks up the listed names in the built
// library.
VDK_DEFINE_API(KxscpiApi, KXSCPI_EXPORTS);

TEST(Exports, EveryListedExportBindsByName) {
  platform::SharedLibrary lib;
  lib.load("libkxscpi.so", VDK_BIN_DIR);
  KxscpiApi api;
  EXPECT_NO_THROW(api.bind(lib));
  EXPECT_EQ(platform::TestLoadLibrary("libkxscpi.so", VDK_BIN_DIR), "");
}

// Start launches a simulated instrument and connects to it; the helpers wrap the exports, which
// take names by pointer and return a status through one. The exports take no link handle, and a
// connect is refused while a link is open, so TearDown must disconnect before the next test can
// connect.
class LinkTest : public ::testing::Test {
 protected:
  void TearDown() override { scpiDisconnect(); }

  // Connects in mode 1 to a simulated instrument started with `args`.
  void Start(const std::vector<std::string>& args = {}) {
    sim = std::make_unique<Sim>(args);
    ASSERT_TRUE(sim->running());
    int16_t st = -1;
    // The ASSERT macros need a function returning void, so the identification is handed over in
    // idn.
    idn = Text(scpiConnect(&st, 1, "127.0.0.1", static_cast<int16_t>(sim->port()), 5000));
    ASSERT_EQ(KxscpiStatus(st), KXSCPI_OK) << idn;
  }

  // Gives the raw status: in these tests 0 is success, 1 a failure or refusal in the library, and
  // 2 an error from the instrument.
  int16_t SetDir(const std::string& d) {
    int16_t st = -1;
    Ref r(d);
    scpiSetCurrentDirectory(&st, &r);
    return st;
  }
  std::string GetDir(int16_t* st) { return Text(scpiGetCurrentDirectory(st)); }
  int16_t Put(const std::string& local, const std::string& remote, int32_t timeout = 10000) {
    int16_t st = -1;
    Ref l(local), r(remote);
    scpiPutFile(&st, &l, &r, timeout);
    return st;
  }
  // Takes the remote name first, in the order of scpiGetFile, while Put takes the local one first.
  // Both are plain strings, so a swapped call still compiles.
  int16_t Get(const std::string& remote, const std::string& local, int32_t timeout = 10000) {
    int16_t st = -1;
    Ref l(local), r(remote);
    scpiGetFile(&st, &r, &l, timeout);
    return st;
  }
  std::string Command(const std::string& c, int16_t* st) {
    Ref r(c);
    return Text(scpiSendCommand(st, &r));
  }
  // Every entry of the catalog walk as "name" (folders "name/") with its date and time.
  std::vector<std::string> WalkCatalog() {
    std::vector<std::string> out;
    for (int guard = 0; guard < 100000; ++guard) {
      int16_t st = -1, dir = 0, last = 0, y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
      const std::string name = Text(scpiGetNextFile(&st, &dir, &last, &y, &mo, &d, &h, &mi, &s));
      if (st != 0) break;
      char when[64];
      // Six 16-bit values take at most 6 characters each, which with 6 separators and the
      // terminator makes 43, within the 64 of the buffer.
      std::snprintf(when, sizeof when, " %04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
      out.push_back(name + (dir ? "/" : "") + when);
      if (last) break;
    }
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    // Cuts at the first blank, so "a.set 2007-03-09 08:05:01" becomes "a.set". A name that itself
    // holds a blank would be cut short as well.
    for (auto& e : WalkCatalog()) out.push_back(e.substr(0, e.find(' ')));
    return out;
  }
  // The instrument's \Public, made the current folder, holding `count` generated files and the
  // folder sub; the status of making it current.
  int16_t StartInAFullFolder(const std::string& count) {
    // The simulator has to run before rootPath can say where its folders are, so sub is added
    // after the start.
    Start({"--many-entries", count});
    fs::create_directories(sim->rootPath("Public/sub"));
    return SetDir("\\Public");
  }
  // The catalogue holds the first 2000 generated files, then the folder.
  void ExpectTheFirstFilesThenTheFolder() {
    const auto names = Names();
    // 2000 files and one folder: sub comes last and is still not lost to the cut.
    ASSERT_EQ(names.size(), 2001u);
    EXPECT_EQ(names.front(), "gen00001.dat");
    EXPECT_EQ(names.back(), "sub/");
  }
  // Take wireLog().size() before a command and pass it here to see only the traffic that followed.
  // A line feed inside a message is logged as a backslash and an n, so each message stays on one
  // line.
  std::vector<std::string> LogLinesFrom(size_t offset) {
    std::vector<std::string> out;
    const std::string log = sim->wireLog().substr(offset);
    size_t pos = 0;
    while (pos < log.size()) {
      const size_t end = log.find('\n', pos);
      // Without a final line feed, end is npos and substr simply stops at the end of the log.
      std::string line = log.substr(pos, end - pos);
      // "1 C: *IDN?" becomes "C: *IDN?". A line with no blank stays whole, since npos + 1 wraps to
      // 0.
      out.push_back(line.substr(line.find(' ') + 1));  // without the connection number
      pos = end == std::string::npos ? log.size() : end + 1;
    }
    return out;
  }

  std::unique_ptr<Sim> sim;
  std::string idn;
  TempDir local;
};

TEST_F(LinkTest, ConnectIdentifiesWithTheErrorCodeQuery) {
  Start();
  EXPECT_EQ(idn, "NORVALIS,VDK,100001,1.00");
  EXPECT_EQ(scpiGetConnected(), 0);
  const auto log = LogLinesFrom(0);
  ASSERT_GE(log.size(), 2u);
  // The error code query travels on the same line as the identification query, so one reply
  // carries both, joined by a semicolon. The ";0" is taken off before the text is returned, as idn
  // shows.
  EXPECT_EQ(log[0], "C: *IDN?;*WAI;:SYST:ERR:CODE?\\n");
  EXPECT_EQ(log[1], "S: NORVALIS,VDK,100001,1.00;0\\n");

  // A second connect does nothing.
  int16_t st = -1;
  EXPECT_EQ(Text(scpiConnect(&st, 1, "127.0.0.1", static_cast<int16_t>(sim->port()), 5000)),
            "<null>");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  // The refused connect leaves the open link as it was.
  EXPECT_EQ(scpiGetConnected(), 0);

  const size_t before = sim->wireLog().size();
  // Command returns the reply as the instrument sent it, quotes included, whereas
  // scpiGetCurrentDirectory returns the bare path.
  EXPECT_EQ(Command("MMEM:CDIR?", &st), "\"\\\"");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(LogLinesFrom(before)[0], "C: MMEM:CDIR?;*WAI;:SYST:ERR:CODE?\\n");
  EXPECT_EQ(scpiCheckConnection(), 0);

  scpiDisconnect();
  EXPECT_EQ(scpiGetConnected(), 1);
  EXPECT_EQ(scpiCheckConnection(), 1);
  scpiDisconnect();  // twice is harmless
}

TEST_F(LinkTest, NothingWorksBeforeAConnect) {
  int16_t st = 7;
  int32_t pct = -1;
  scpiGetPutFileProgress(&st, &pct);
  EXPECT_EQ(pct, 0);
  EXPECT_EQ(st, 7);  // not written without a link
  EXPECT_EQ(scpiGetConnected(), 1);
  EXPECT_EQ(scpiCheckConnection(), 1);
  Ref name("a.set");
  int16_t dir = 5;
  EXPECT_EQ(scpiFindFile(&st, &name, &dir), 0);  // not found, with an error status
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  EXPECT_EQ(scpiFindInKfactorTableFiles(&st, &name, &dir), 0);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  EXPECT_EQ(Text(scpiGetCurrentDirectory(&st)), "<null>");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  int16_t listStatus = 0;
  double used = 0, free = 0;
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  // Unreachable instrument: refused at once on loopback.
  EXPECT_EQ(Text(scpiConnect(&st, 1, "127.0.0.1", 1, 1000)), "<null>");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  EXPECT_EQ(Text(scpiConnect(&st, 1, "not an address", 5555, 1000)), "<null>");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
}

TEST_F(LinkTest, FoldersAreMadeChangedRenamedFoundAndRemoved) {
  Start();
  int16_t st = -1;
  EXPECT_EQ(SetDir("\\Public"), 0);
  EXPECT_EQ(GetDir(&st), "\\Public");
  Ref newFolder("New Folder");
  scpiCreateDirectory(&st, &newFolder);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_TRUE(fs::is_directory(sim->rootPath("Public/New Folder")));
  scpiCreateDirectory(&st, &newFolder);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_INSTRUMENT_ERROR);  // exists already

  int16_t isDir = 0;
  // Find ignores case on this channel, unlike over FTP, and it needs no listing started first.
  Ref lower("new folder");
  EXPECT_EQ(scpiFindFile(&st, &lower, &isDir), 1);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(isDir, 1);

  // The instrument reports the folder in its own case: the change counts as refused.
  EXPECT_EQ(SetDir("\\public\\new folder"), 2);
  // The folder did change in spite of status 2, so that status alone does not mean the old folder
  // is still current. With a missing folder, below, the old one does stay.
  EXPECT_EQ(GetDir(&st), "\\Public\\New Folder");
  EXPECT_EQ(SetDir("\\Public\\New Folder"), 0);
  EXPECT_EQ(SetDir("\\Public\\missing"), 2);
  EXPECT_EQ(GetDir(&st), "\\Public\\New Folder");
  EXPECT_EQ(SetDir("\\Public"), 0);

  Ref oldName("New Folder"), newName("Renamed");
  scpiRename(&st, &oldName, &newName);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_TRUE(fs::is_directory(sim->rootPath("Public/Renamed")));
  Ref renamed("Renamed");
  scpiRemoveDirectory(&st, &renamed);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_FALSE(fs::exists(sim->rootPath("Public/Renamed")));
  scpiRemoveDirectory(&st, &renamed);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_INSTRUMENT_ERROR);
}

// A file the instrument keeps under a name with blanks before its extension: listed without
// them, fetched, renamed and deleted by that name at once, with no time-out and no refusal.
TEST_F(LinkTest, NamesPaddedWithBlanksReachTheirFiles) {
  Start();
  WriteAll(sim->rootPath("Public/pad   .set"), "padded bytes");
  ASSERT_EQ(SetDir("\\Public"), 0);
  int16_t st = -1, listStatus = -1;
  double used = 0, free = 0;
  // Each padded file in this test is listed before it is addressed by its short name; the test
  // does not show the short name working without a listing.
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  ASSERT_EQ(Names(), std::vector<std::string>{"pad.set"});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Get("\\Public\\pad.set", local / "pad.set", 10000), 0);
  EXPECT_EQ(ReadAll(local / "pad.set"), "padded bytes");
  // Waiting out the 10 second time-out would break this bound, so the name must have matched
  // without one.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  Ref oldName("pad.set"), newName("moved.set");
  scpiRename(&st, &oldName, &newName);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  // The bytes under the new name show that the padded file itself was moved.
  EXPECT_EQ(ReadAll(sim->rootPath("Public/moved.set")), "padded bytes");
  WriteAll(sim->rootPath("Public/gone  .set"), "x");
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  Ref gone("gone.set");
  scpiRemoveFile(&st, &gone);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_FALSE(fs::exists(sim->rootPath("Public/gone  .set")));

  // Locked, asked and unlocked by the name the list shows.
  WriteAll(sim->rootPath("Public/lk   .set"), "x");
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  // The second command uses lower case and a leading colon, so both spellings must have the name
  // in quotes matched to the padded file.
  for (const char* c : {"SYST:SET:LOCK \"lk.set\"", ":syst:set:unlock \"lk.set\""}) {
    Ref command(c);
    scpiSend(&st, &command);
    ASSERT_EQ(KxscpiStatus(st), KXSCPI_OK);
    // The first letter picks the expected state: "S" is the lock command and gives "1", ":" the
    // unlock and gives "0".
    EXPECT_EQ(Command("SYST:SET:LOCK? \"lk.set\"", &st), c[0] == 'S' ? "1" : "0") << c;
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK) << c;
  }
}

TEST_F(LinkTest, FilesMoveByteExactBothWays) {
  Start();
  ASSERT_EQ(SetDir("\\Public"), 0);
  // Covers the empty file, a single byte and 64 MiB, which is 67108864 bytes and so
  // file67108864.set.
  for (const size_t size : {size_t{0}, size_t{1}, size_t{64} << 20}) {
    SCOPED_TRACE(size);
    const std::string data = PatternBytes(size, static_cast<uint32_t>(size));
    const std::string name = "file" + std::to_string(size) + ".set";
    WriteAll(local / "up", data);
    EXPECT_EQ(Put(local / "up", name), 0);
    int16_t st = -1;
    int32_t pct = -1;
    scpiGetPutFileProgress(&st, &pct);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
    // Holds for the empty file too, where bytes sent over bytes in total would be 0 / 0.
    EXPECT_EQ(pct, 100);
    EXPECT_TRUE(ReadAll(sim->rootPath("Public/" + name)) == data);
    EXPECT_EQ(Get("\\Public\\" + name, local / "down"), 0);
    EXPECT_TRUE(ReadAll(local / "down") == data);
  }
  // Only "up" and "down" remain, so no temporary file is left beside them. The instrument's
  // incoming folder must be empty as well.
  EXPECT_EQ(FilesIn(local.path()).size(), 2u);
  EXPECT_EQ(FilesIn(sim->rootPath(".system/incoming")).size(), 0u);

  // Remove, then the file is gone and a download of it fails without touching the local file.
  int16_t st = -1;
  Ref name("file1.set");
  scpiRemoveFile(&st, &name);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(Get("file1.set", local / "down"), 2);  // the instrument's answer that it has none
  // "down" still holds the 64 MiB of the last round.
  EXPECT_EQ(ReadAll(local / "down").size(), size_t{64} << 20);
  EXPECT_EQ(scpiGetConnected(), 0);
}

TEST_F(LinkTest, LockDateAndTimeCommandsReachTheInstrument) {
  Start();
  ASSERT_EQ(SetDir("\\Public"), 0);
  WriteAll(local / "up", "dataset");
  ASSERT_EQ(Put(local / "up", "a.set"), 0);
  int16_t st = -1;
  Ref date("MMEM:FILE:DATE \"a.set\", 2007, 3, 9");
  Ref time("MMEM:FILE:TIME \"a.set\", 8, 5, 1");
  scpiSend(&st, &date);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  scpiSend(&st, &time);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(Command("SYST:SET:LOCK \"a.set\"", &st), "");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  Ref ask("SYST:SET:LOCK? \"a.set\"");
  EXPECT_EQ(Text(scpiSendRecvCommand(&st, &ask, 3000)), "1");
  // A locked file cannot be removed; the instrument says so.
  Ref name("a.set");
  scpiRemoveFile(&st, &name);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_INSTRUMENT_ERROR);
  Command("SYST:SET:UNLOCK \"a.set\"", &st);
  EXPECT_EQ(Text(scpiSendRecvCommand(&st, &ask, 3000)), "0");

  int16_t listStatus = -1;
  double used = 0, free = 0;
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(listStatus, 0);
  // The date and time come from the two commands above and not from the upload: 2007, 3, 9 reads
  // 2007-03-09 and 8, 5, 1 reads 08:05:01.
  EXPECT_EQ(WalkCatalog(), (std::vector<std::string>{"a.set 2007-03-09 08:05:01"}));
}

// Runs the same listing test once for each catalogue layout, with the layout's name as the
// parameter.
class CatalogLayouts : public LinkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CatalogLayouts, ListingAndRecursiveFolderListing) {
  // Both memory figures lie above 4294967296, so reading them into 32 bits would show.
  Start({"--catalog-layout", GetParam(), "--memory", "5000000000,6000000000"});
  // \Public\tree\{a.set, sub\{b.set, deeper\{c.set}}, empty\}
  fs::create_directories(sim->rootPath("Public/tree/sub/deeper"));
  fs::create_directories(sim->rootPath("Public/tree/empty"));
  WriteAll(sim->rootPath("Public/tree/a.set"), "a");
  WriteAll(sim->rootPath("Public/tree/sub/b.set"), "b");
  WriteAll(sim->rootPath("Public/tree/sub/deeper/c.set"), "c");
  // A file without an extension must not be taken for a folder.
  WriteAll(sim->rootPath("Public/tree/noext"), "n");
  ASSERT_EQ(SetDir("\\Public\\tree"), 0);

  int16_t st = -1, listStatus = -1, count = -1;
  double used = 0, free = 0;
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(listStatus, 0);
  EXPECT_EQ(used, 5e9);
  EXPECT_EQ(free, 6e9);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.set", "noext", "empty/", "sub/"}));

  Ref parent("\\Public"), folder("tree");
  scpiGetFolder(&st, &parent, &folder, 10000, &listStatus, &count);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(listStatus, 0);
  // Four files (a.set, noext, b.set, c.set) and three folders (empty, sub, deeper); tree itself is
  // not counted.
  EXPECT_EQ(count, 7);
  // Each level gives its folders first, then goes down into them, and gives its own files last. A
  // folder thus comes before anything inside it, and a caller can create folders and files in list
  // order. Paths start with the folder asked for, relative to its parent.
  EXPECT_EQ(Names(), (std::vector<std::string>{"tree\\empty/", "tree\\sub/", "tree\\sub\\deeper/",
                                               "tree\\sub\\deeper\\c.set", "tree\\sub\\b.set",
                                               "tree\\a.set", "tree\\noext"}));
}

INSTANTIATE_TEST_SUITE_P(Both, CatalogLayouts, ::testing::Values("dated", "numeric"));

TEST_F(LinkTest, ActiveDatasetScreenAndListFilesTravelAsBlocks) {
  Start();
  int16_t st = -1;
  WriteAll(local / "active.set", "active dataset");
  Ref activeFile(local / "active.set");
  scpiPutActiveDatasetFile(&st, &activeFile, 10000);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  Ref back(local / "back.set");
  scpiGetActiveDatasetFile(&st, &back, 8000);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(ReadAll(local / "back.set"), "active dataset");

  Ref fetch("DISP:WIND:FETC?");
  // The query is only sent here and its answer stays on the link until scpiGetFileFromStream reads
  // the block. A command between the two would meet the picture in place of its own reply.
  scpiSend(&st, &fetch);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  Ref png(local / "screen.png");
  scpiGetFileFromStream(&st, &png, 5000);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  // Only the eight byte PNG signature is compared.
  EXPECT_EQ(ReadAll(local / "screen.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  // put takes the file and then the name, get the name and then the file. Both arguments have the
  // same type, so the compiler does not notice a swap.
  struct ListCase {
    void (*put)(int16_t*, const char* const*, const char* const*, int32_t);
    void (*get)(int16_t*, const char* const*, const char* const*, int32_t);
    void (*find)(int16_t*, int16_t*, double*, double*);
    const char* name;
  };
  const ListCase lists[] = {
      {scpiPutAntennaListFile, scpiGetAntennaListFile, scpiStartFindAntennaListFiles, ""},
      {scpiPutKfactorTableFile, scpiGetKfactorTableFile, scpiStartFindKfactorTableFiles, "k1"},
      {scpiPutMemoryListFile, scpiGetMemoryListFile, scpiStartFindMemoryListFiles, ""},
      {scpiPutSuppressListFile, scpiGetSuppressListFile, scpiStartFindSuppressListFiles, ""},
  };
  for (const auto& l : lists) {
    // The row number makes each content unique, for example "list k11" for row 1, so a file stored
    // in the wrong list shows up. The loop variable must be a reference for the subtraction to
    // give the row.
    const std::string content = std::string("list ") + l.name + std::to_string(&l - lists);
    WriteAll(local / "list", content);
    Ref file(local / "list"), name(l.name), out(local / "list.back");
    l.put(&st, &file, &name, 10000);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK) << content;
    l.get(&st, &name, &out, 10000);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK) << content;
    EXPECT_EQ(ReadAll(local / "list.back"), content);
    int16_t listStatus = -1;
    double used = 0, free = 0;
    l.find(&st, &listStatus, &used, &free);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
    EXPECT_EQ(listStatus, 0) << content;
  }
  Ref k1("K1"), k2("k2");
  // Starting at 1 shows that the call really writes the 0.
  int16_t isDir = 1;
  EXPECT_EQ(scpiFindInKfactorTableFiles(&st, &k1, &isDir), 1);
  EXPECT_EQ(isDir, 0);
  EXPECT_EQ(scpiFindInKfactorTableFiles(&st, &k2, &isDir), 0);
  Ref exact("k1");
  scpiRemoveKfactorTableFile(&st, &exact);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(scpiFindInKfactorTableFiles(&st, &k1, &isDir), 0);
}

TEST_F(LinkTest, InjectionAttemptsAreRefusedWithNothingSent) {
  Start();
  ASSERT_EQ(SetDir("\\Public"), 0);
  WriteAll(local / "up", "x");
  // Taken after SetDir, so the size compared at the end leaves out the setup traffic.
  const size_t before = sim->wireLog().size();
  int16_t st = -1;
  // A quote would end the quoted name and a line end the whole command; other control bytes, 0x7f
  // included, are refused as well.
  for (const std::string bad : {"a\";MMEM:DEL \"b", "a\nMMEM:DEL \"b\"", "a\r", "a\x01", "a\x7f"}) {
    Ref name(bad), other("ok");
    EXPECT_EQ(SetDir(bad), 1);
    scpiCreateDirectory(&st, &name);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    scpiRemoveDirectory(&st, &name);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    scpiRemoveFile(&st, &name);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    // The bad name goes second here, so the new name is checked as well as the old one.
    scpiRename(&st, &other, &name);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    EXPECT_EQ(Put(local / "up", bad), 1);
    EXPECT_EQ(Get(bad, local / "down"), 1);
    scpiGetKfactorTableFile(&st, &name, &other, 1000);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    scpiRemoveKfactorTableFile(&st, &name);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  }
  // In a whole command quotes are allowed, but they must pair up: the third one opens a string and
  // never closes it.
  for (const std::string bad : {"*RST\n*IDN?", "*RST\r", "SYST:SET:LOCK \"a", "X\x01"}) {
    Ref c(bad);
    scpiSend(&st, &c);
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    EXPECT_EQ(Text(scpiSendCommand(&st, &c)), "<null>");
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
    EXPECT_EQ(Text(scpiSendRecvCommand(&st, &c, 1000)), "<null>");
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  }
  EXPECT_EQ(sim->wireLog().size(), before);
  EXPECT_EQ(scpiGetConnected(), 0);  // refusing is not a link failure
}

TEST_F(LinkTest, HostileNamesFromTheInstrumentAreRefused) {
  Start({"--hostile-names"});
  fs::create_directories(sim->rootPath("Public/top/sub"));
  WriteAll(sim->rootPath("Public/top/ok.set"), "ok");
  ASSERT_EQ(SetDir("\\Public\\top"), 0);
  int16_t st = -1, listStatus = -1, count = -1;
  double used = 0, free = 0;
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  // Names that are refused are left out of the listing without making it fail.
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ok.set", "sub/"}));
  Ref parent("\\Public"), folder("top");
  scpiGetFolder(&st, &parent, &folder, 10000, &listStatus, &count);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(Names(), (std::vector<std::string>{"top\\sub/", "top\\ok.set"}));
}

TEST_F(LinkTest, ThousandsOfEntriesAreCutToTheLimitWithoutATimeOut) {
  // 2500 files against a limit of 2000, so 500 are dropped.
  ASSERT_EQ(StartInAFullFolder("2500"), 0);
  int16_t st = -1, listStatus = -1;
  double used = 0, free = 0;
  const auto start = std::chrono::steady_clock::now();
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  ExpectTheFirstFilesThenTheFolder();
}

// A reply above the collected limit (200000 entries, some 9 MB): the first entries are kept, the
// rest is read and dropped, and the link answers the next command.
TEST_F(LinkTest, AVeryFullFolderStillListsItsFirstEntries) {
  ASSERT_EQ(StartInAFullFolder("200000"), 0);
  int16_t st = -1, listStatus = -1;
  double used = 0, free = 0;
  scpiStartFindAllFiles(&st, &listStatus, &used, &free);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(listStatus, 0);
  ExpectTheFirstFilesThenTheFolder();
  // Getting its own answer here shows that nothing of the long reply was left on the link.
  EXPECT_EQ(GetDir(&st), "\\Public");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
}

// ---- fault switches: each gives a clear status and loses nothing ----

TEST_F(LinkTest, ConnectionClosedMidDownloadKeepsTheLocalFile) {
  // The connection closes after 100000 bytes of a file of 1048576, in the middle of the block.
  Start({"--fault-on", "MMEM:FILE?", "--close-after", "100000"});
  WriteAll(sim->rootPath("Public/big.set"), PatternBytes(1 << 20));
  WriteAll(local / "big.set", "the copy from yesterday");
  EXPECT_EQ(Get("\\Public\\big.set", local / "big.set"), 1);
  EXPECT_EQ(ReadAll(local / "big.set"), "the copy from yesterday");
  // The partial download must not stay behind under another name.
  EXPECT_EQ(FilesIn(local.path()).size(), 1u);
  EXPECT_EQ(scpiGetConnected(), 1);
  EXPECT_EQ(scpiCheckConnection(), 1);
}

TEST_F(LinkTest, ConnectionClosedMidUploadKeepsTheInstrumentsFile) {
  // The instrument hangs up after 1000000 of 16777216 bytes, well before the upload is complete.
  Start({"--fault-on", "MMEM:FILE", "--close-after-recv", "1000000"});
  WriteAll(sim->rootPath("Public/big.set"), "the instrument's copy");
  WriteAll(local / "big.set", PatternBytes(16 << 20));
  EXPECT_EQ(Put(local / "big.set", "\\Public\\big.set"), 1);
  EXPECT_EQ(scpiGetConnected(), 1);
  EXPECT_EQ(ReadAll(sim->rootPath("Public/big.set")), "the instrument's copy");
  // Gives the simulator time to notice the lost connection and clear its incoming folder.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(FilesIn(sim->rootPath(".system/incoming")).size(), 0u);
}

TEST_F(LinkTest, SlowAnswerTimesOutAndMarksTheLinkDown) {
  Start({"--fault-on", "MMEM:CDIR?", "--delay", "2500"});
  int16_t st = -1;
  Ref c("MMEM:CDIR?");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Text(scpiSendRecvCommand(&st, &c, 1000)), "<null>");
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  EXPECT_GE(took, std::chrono::milliseconds(900));
  // The upper bound lies below the 2500 ms delay, so the call cannot have waited for the answer.
  EXPECT_LT(took, std::chrono::milliseconds(2000));
  // The late answer may still arrive and would then be read as the reply to the next command, so
  // the link is no longer used.
  EXPECT_EQ(scpiGetConnected(), 1);
}

TEST_F(LinkTest, OverlongReplyIsReportedAndTheLinkStaysInStep) {
  Start({"--fault-on", "MMEM:CDIR?", "--overlong", "1030"});
  int16_t st = -1;
  EXPECT_EQ(Command("MMEM:CDIR?", &st), "<null>");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_TOO_LONG);
  EXPECT_EQ(scpiGetConnected(), 0);
  // A correct identification shows that the rest of the overlong reply was read and dropped.
  EXPECT_EQ(Command("*IDN?", &st), "NORVALIS,VDK,100001,1.00");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
}

TEST_F(LinkTest, ErrorCodesOfTheInstrumentAreReported) {
  // An error query answered by a line that is no code: the code asked for may still come, so
  // the link counts itself out of step and later commands fail instead of reading it.
  const struct {
    const char* code;
    KxscpiStatus queryStatus;
    const char* queryText;
    int16_t connected;
  } cases[] = {{"-200", KXSCPI_INSTRUMENT_ERROR, "", 0}, {"abc", KXSCPI_FAILED, "<null>", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Start needs a free link, and the round before left its own behind. On the first round
    // nothing is open and the call does no harm.
    scpiDisconnect();
    Start({"--fault-on", "MMEM:MDIR", "--error-code", c.code});
    int16_t st = -1;
    Ref name("x");
    scpiCreateDirectory(&st, &name);
    // Both codes give the same status here; only the link state and the next command tell them
    // apart.
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_INSTRUMENT_ERROR);
    EXPECT_EQ(scpiGetConnected(), c.connected);
    EXPECT_EQ(Command("MMEM:MDIR \"y\"", &st), c.queryText);
    EXPECT_EQ(KxscpiStatus(st), c.queryStatus);
    EXPECT_EQ(scpiGetConnected(), c.connected);
  }
  scpiDisconnect();
  Start({"--fault-on", "MMEM:FILE", "--error-code", "-257"});
  WriteAll(local / "up", "x");
  EXPECT_EQ(Put(local / "up", "refused.set"), 2);
}

// Runs the same download once for each kind of malformed block.
class BadBlocks : public LinkTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadBlocks, DownloadFailsCleanly) {
  Start({"--fault-on", "MMEM:FILE?", "--bad-block", GetParam()});
  WriteAll(sim->rootPath("Public/a.set"), PatternBytes(5000));
  WriteAll(local / "a.set", "kept");
  // An error text in place of the block is an answer: the link stays and the error is cleared.
  const bool answer = std::string_view(GetParam()) == "text";
  // "text" gives status 2 and keeps the link. After the other four the position in the stream is
  // unknown, so they give 1 and the link is down.
  EXPECT_EQ(Get("\\Public\\a.set", local / "a.set", 1000), answer ? 2 : 1);
  EXPECT_EQ(ReadAll(local / "a.set"), "kept");
  EXPECT_EQ(FilesIn(local.path()).size(), 1u);
  EXPECT_EQ(scpiGetConnected(), answer ? 0 : 1);
  if (answer) {
    int16_t st = -1;
    EXPECT_EQ(Command("SYST:ERR:CODE?", &st), "0");  // the instrument's error was cleared
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  }
}

// An instrument one answer ahead (a second line after its text in place of a block): every
// later query still gets its own answer, never the line left over.
TEST_F(LinkTest, ALineAfterATextInPlaceOfABlockIsNeverTakenAsTheNextAnswer) {
  Start({"--fault-on", "MMEM:FILE?", "--bad-block", "text", "--extra-line", "STALE;0"});
  ASSERT_EQ(SetDir("\\Public"), 0);
  WriteAll(local / "a.set", "kept");
  // One line left over in each round would put later answers further out of step, so the rounds
  // also show that nothing piles up.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(Get("\\Public\\a.set", local / "a.set", 2000), 2);
    int16_t st = -1;
    EXPECT_EQ(GetDir(&st), "\\Public");
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
    EXPECT_EQ(Command("*IDN?", &st), "NORVALIS,VDK,100001,1.00");
    EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
    EXPECT_EQ(scpiCheckConnection(), 0);
  }
  EXPECT_EQ(ReadAll(local / "a.set"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadBlocks,
                         ::testing::Values("indefinite", "letter", "short", "text", "trailer"));

TEST_F(LinkTest, DroppedLinkThatCannotBeReopenedReportsFailure) {
  Start();
  sim->stop();
  int16_t st = -1;
  Ref c("*RST");
  scpiSend(&st, &c);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  EXPECT_EQ(scpiGetConnected(), 1);
}

TEST_F(LinkTest, RestartedInstrumentIsReachedAgainBySend) {
  // The instrument closes each connection after its first reply; a send that finds the link
  // reset opens it again once.
  Start({"--fault-on", "*IDN?", "--close-after", "27"});  // the identification line
  // Lets the close arrive first, so that the send meets a link already reset.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int16_t st = -1;
  Ref c("MMEM:MDIR \"after\"");
  scpiSend(&st, &c);
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  // Gives the instrument time to carry out the command before the disk is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(fs::is_directory(sim->rootPath("after")));
}

// An instrument restarted between two copies starts in its root folder; the next copy reads the
// folder set before, as the link sets it again on the new connection.
TEST_F(LinkTest, ACopyAfterTheInstrumentRestartedReadsTheFolderSetBefore) {
  Start();
  TempDir local;
  // The same name in both folders with different contents tells which folder a copy was read from.
  WriteAll(sim->rootPath("a.set"), "root");
  WriteAll(sim->rootPath("Public/a.set"), "public");
  ASSERT_EQ(KxscpiStatus(SetDir("\\Public")), KXSCPI_OK);
  ASSERT_EQ(KxscpiStatus(Get("a.set", local / "first.set")), KXSCPI_OK);
  EXPECT_EQ(ReadAll(local / "first.set"), "public");
  ASSERT_TRUE(sim->restart());
  // The bare name depends on the current folder; without setting it again this copy would read
  // "root".
  ASSERT_EQ(KxscpiStatus(Get("a.set", local / "second.set")), KXSCPI_OK) << sim->wireLog();
  EXPECT_EQ(ReadAll(local / "second.set"), "public");
  int16_t st = -1;
  EXPECT_EQ(GetDir(&st), "\\Public");
}

// A peer on loopback that runs a script on its first connection.
class LoopbackPeer {
 public:
  // The port is left at 0, so the system picks a free one and getsockname reads it back. The
  // socket already listens when the constructor returns, so a client may connect before the thread
  // reaches accept.
  explicit LoopbackPeer(std::function<void(int fd)> script) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(listener_, 1);
    socklen_t len = sizeof sa;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    // The script is captured by copy because the thread outlives the constructor's parameter.
    thread_ = std::thread([this, script] {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) {
        script(fd);
        ::close(fd);
      }
    });
  }
  // The shutdown wakes a thread still waiting in accept, which would otherwise block the join for
  // good. The listener is closed only after the join, as the thread uses it until then. A running
  // script is waited for, so it has to end by itself.
  ~LoopbackPeer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  int16_t port() const { return static_cast<int16_t>(port_); }

  static bool Send(int fd, const std::string& s) {
    // MSG_NOSIGNAL makes a send to a closed connection return an error instead of ending the test
    // process with SIGPIPE.
    return ::send(fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
  }
  // Reads one byte at a time so that nothing after the line feed is consumed. It also returns when
  // the connection closes, and it keeps a carriage return.
  static std::string ReadLine(int fd) {
    std::string line;
    char c;
    while (::recv(fd, &c, 1, 0) == 1 && c != '\n') line += c;
    return line;
  }

 private:
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
};

TEST_F(LinkTest, ReplyThatNeverEndsIsBoundedAsAWhole) {
  LoopbackPeer peer([](int fd) {
    LoopbackPeer::ReadLine(fd);
    LoopbackPeer::Send(fd, "NORVALIS,VDK,1,1;0\n");
    LoopbackPeer::ReadLine(fd);
    // Twenty bytes take 4 seconds, and each arrives long before a 1000 ms wait for a single read
    // would run out. Only a deadline over the whole reply ends the call within the 1600 ms checked
    // below.
    for (int i = 0; i < 20; ++i) {  // a byte every 200 ms, never a line feed
      if (!LoopbackPeer::Send(fd, "x")) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  int16_t st = -1;
  ASSERT_EQ(Text(scpiConnect(&st, 1, "127.0.0.1", peer.port(), 5000)), "NORVALIS,VDK,1,1");
  Ref c("MMEM:CDIR?");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Text(scpiSendRecvCommand(&st, &c, 1000)), "<null>");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_FAILED);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1600));
  // Closing the link makes the peer's sends fail, which ends its loop early; its destructor waits
  // for that loop.
  scpiDisconnect();
}

TEST_F(LinkTest, ServiceHandshakeCollectsTheLinesAfterScpi) {
  std::string request;
  int16_t st = -1;
  {
    // The peer's thread writes request, so the inner block ends first: the destructor joins the
    // thread before request is read.
    LoopbackPeer peer([&request](int fd) {
      LoopbackPeer::Send(fd, "Service ready\r\nOK\r\n");
      request = LoopbackPeer::ReadLine(fd);
      LoopbackPeer::Send(fd, "accepted\r\nline one\r\nOK\r\n");
    });
    // The first line after the request, "accepted", is dropped; each later one is added with a
    // blank in front, up to and including "OK".
    EXPECT_EQ(Text(scpiStart(&st, "127.0.0.1", peer.port(), 2000)), " line one OK");
  }
  // ReadLine keeps a carriage return, so the request went out ended by a line feed alone.
  EXPECT_EQ(request, "scpi");
  EXPECT_EQ(KxscpiStatus(st), KXSCPI_OK);
  EXPECT_EQ(scpiGetConnected(), 1);  // a connection of its own
}

}  // namespace
}  // namespace kxscpi::testing
