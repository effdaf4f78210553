// The SCPI file channel through the fake transport: command texts, the error check, blocks both
// ways, catalogs and the recursive folder listing.
#include "scpi_link.h"

#include <gtest/gtest.h>
#include <testsupport/locale.h>
#include <testsupport/print.h>

#include <atomic>
#include <chrono>
#include <map>

#include "catalog.h"
#include "fake_transport.h"
#include "handshake.h"
#include "test_util.h"

namespace kxscpi::testing {
namespace {

// Starts each test with a link already connected over a FakeTransport. A test queues the
// instrument's replies or installs an onLine handler before it calls the link, because the calls
// block until they have an answer, a failure or a time-out. Afterwards it compares fake->sent, the
// status and isConnected().
class ScpiLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = std::make_unique<FakeTransport>();
    // The pointer is taken before the move, which leaves t empty. The link owns the transport from
    // then on, so fake may be used only while link lives.
    fake = t.get();
    link = std::make_unique<ScpiLink>(std::move(t));
    link->setProgressSink(&progress);
    // A fatal failure here keeps the test body from running. The open counts in connection as 1,
    // which is why tests that expect one reconnect look for fake->opens == 2.
    ASSERT_EQ(link->connect("127.0.0.1", 5555, 5000), kOk);
  }

  FakeTransport* fake = nullptr;
  std::unique_ptr<ScpiLink> link;
  // Starts outside 0 to 100, so a value in that range shows that the link has written to the sink.
  std::atomic<int32_t> progress{-1};
  TempDir dir;
};

TEST_F(ScpiLinkTest, FileCommandsSendTheirTextAndCheckTheErrorCode) {
  struct Case {
    std::function<Status(ScpiLink&)> op;
    std::string command;
  };
  // These commands have no reply of their own. Success is known only from the error query sent
  // after them as a separate line, whereas query() appends the error query to its own line.
  const Case cases[] = {
      {[](ScpiLink& l) { return l.createDirectory("New Folder"); }, "MMEM:MDIR \"New Folder\""},
      {[](ScpiLink& l) { return l.removeDirectory("old"); }, "MMEM:RDIR \"old\""},
      {[](ScpiLink& l) { return l.removeFile("a.set"); }, "MMEM:DEL \"a.set\""},
      {[](ScpiLink& l) { return l.rename("a.set", "b.set"); }, "MMEM:MOVE \"a.set\",\"b.set\""},
      {[](ScpiLink& l) { return l.nameCommand("ROUT:PATH:KFAC:DEL", "k1"); },
       "ROUT:PATH:KFAC:DEL \"k1\""},
  };
  // A line that is no code answers nothing: the code may still come, so the link is out of step.
  const struct {
    // The 1100 sevens overrun the 1024-byte limit of the line reader, but the line is consumed to
    // its end, so the link stays in step and connected. "abc" is a complete line too, yet the real
    // code may still follow it, so that case takes the link down.
    std::string reply;
    Status status;
    bool staysConnected;
  } codes[] = {{"0\n", kOk, true},
               {" 0\r\n", kOk, true},
               {"-256\n", kInstrumentError, true},
               {"abc\n", kInstrumentError, false},
               {std::string(1100, '7') + "\n", kTooLong, true}};
  for (const auto& c : cases) {
    for (const auto& code : codes) {
      fake->sent.clear();
      fake->reply(code.reply);
      EXPECT_EQ(c.op(*link), code.status) << c.command << " / " << code.reply;
      EXPECT_EQ(fake->sent, c.command + "\nSYST:ERR:CODE?\n");
      EXPECT_EQ(link->isConnected(), code.staysConnected) << c.command << " / " << code.reply;
      // Only the "abc" reply gets here. Without a new connection every later combination would
      // fail on a link that is down.
      if (!link->isConnected()) {
        ASSERT_EQ(link->connect("127.0.0.1", 5555, 5000), kOk);
      }
    }
  }
}

TEST_F(ScpiLinkTest, ErrorCheckWithoutReplyGivesStatusTwoAndLeavesTheLinkDown) {
  fake->timeOut();
  // A missing answer gives the same status as an error code from the instrument. Only
  // isConnected() tells the two apart: it stays true after "-256" and is false here.
  EXPECT_EQ(link->createDirectory("x"), kInstrumentError);
  EXPECT_FALSE(link->isConnected());
}

TEST_F(ScpiLinkTest, InjectionIsRefusedBeforeAnythingIsSent) {
  const std::string local = dir / "local";
  // The local file exists, so putFile below has no reason to fail except the remote name.
  WriteAll(local, "data");
  // Names are sent between double quotes. With "a\nMMEM:DEL \"x", createDirectory would send the
  // line MMEM:MDIR "a and then the complete command MMEM:DEL "x". The name with a zero byte needs
  // its length of 3, since a plain literal would end at the zero and become the valid name "a".
  for (const std::string& bad : std::vector<std::string>{
           "a\"b", "a\nMMEM:DEL \"x", "a\rb", std::string("a\0b", 3), "a\x1b", "\"", "a\x7f"}) {
    EXPECT_EQ(link->setCurrentDirectory(bad), kFailed);
    EXPECT_EQ(link->createDirectory(bad), kFailed);
    EXPECT_EQ(link->removeDirectory(bad), kFailed);
    EXPECT_EQ(link->removeFile(bad), kFailed);
    EXPECT_EQ(link->rename(bad, "ok"), kFailed);
    EXPECT_EQ(link->rename("ok", bad), kFailed);
    EXPECT_EQ(link->getFile(bad, dir / "out", 5000), kFailed);
    EXPECT_EQ(link->putFile(local, bad, 5000), kFailed);
    EXPECT_EQ(link->getBlock("ROUT:PATH:KFAC:CONF?", &bad, dir / "out", 5000), kFailed);
    EXPECT_EQ(link->getFolder("\\Public", bad).status, kFailed);
    EXPECT_EQ(link->getFolder(bad, "x").status, kFailed);
    fake->sent.clear();
  }
  EXPECT_EQ(fake->sent, "");
}

TEST_F(ScpiLinkTest, CurrentDirectoryIsReadBackAndComparedExactly) {
  fake->reply("\"\\Public\";0\n");
  std::string dirText;
  EXPECT_EQ(link->getCurrentDirectory(dirText), kOk);
  EXPECT_EQ(dirText, "\\Public");
  EXPECT_EQ(fake->sent, "MMEM:CDIR?;*WAI;:SYST:ERR:CODE?\n");

  // The instrument reports code 0 both times, so the status depends on the path read back.
  // \PUBLIC\SUB differs from \Public\Sub only in case and still counts as a failure, unlike
  // findFile, which ignores case.
  for (const auto& [reported, status] : {std::pair{"\"\\Public\\Sub\";0\n", kOk},
                                         std::pair{"\"\\PUBLIC\\SUB\";0\n", kInstrumentError}}) {
    fake->sent.clear();
    // Two replies are needed, in this order: the first answers the error query after MMEM:CDIR,
    // the second answers the read-back query.
    fake->reply("0\n");
    fake->reply(reported);
    EXPECT_EQ(link->setCurrentDirectory("\\Public\\Sub"), status) << reported;
    EXPECT_EQ(fake->sent,
              "MMEM:CDIR \"\\Public\\Sub\"\nSYST:ERR:CODE?\nMMEM:CDIR?;*WAI;:SYST:ERR:CODE?\n");
  }
  // A refused change is not read back.
  fake->sent.clear();
  fake->reply("-256\n");
  EXPECT_EQ(link->setCurrentDirectory("\\nowhere"), kInstrumentError);
  EXPECT_EQ(fake->sent, "MMEM:CDIR \"\\nowhere\"\nSYST:ERR:CODE?\n");
}

struct ReceiveCase {
  const char* name;
  std::vector<std::string> pieces;  // "" stands for a time-out
  Status status;
  const char* written;  // nullptr: the old local file stays as it was
};
VDK_PRINTABLE(ReceiveCase, name, pieces, status, written)

class ReceiveBlock : public ScpiLinkTest, public ::testing::WithParamInterface<ReceiveCase> {};

// Each case runs against an existing target file. The peer closes after the last piece, so a block
// that is still short then ends in a failure and not in a wait, while a whole block is accepted
// before the close is noticed.
TEST_P(ReceiveBlock, WritesTheLocalFileOnlyWhenTheWholeBlockArrived) {
  const ReceiveCase& c = GetParam();
  const std::string local = dir / "target.set";
  WriteAll(local, "old contents");
  for (const auto& p : c.pieces) {
    if (p.empty())
      fake->timeOut();
    else
      fake->reply(p);
  }
  fake->closeByPeer();
  EXPECT_EQ(link->getFile("\\Public\\a.set", local, 5000), c.status);
  // A text in place of the block is the instrument's answer: its error is cleared and the link
  // stays in step; anything else that is no whole block gives the link up.
  const bool answered = c.status == kInstrumentError;
  EXPECT_EQ(fake->sent,
            std::string("MMEM:FILE? \"\\Public\\a.set\"\n") + (answered ? "*CLS\n" : ""));
  // A null written and an empty one differ: null expects the old contents, while "" in the Empty
  // case expects the file to be replaced by one of zero bytes.
  EXPECT_EQ(ReadAll(local), c.written ? c.written : "old contents");
  EXPECT_EQ(FilesIn(dir.path()).size(), 1u) << "a temporary file was left behind";
  EXPECT_EQ(link->isConnected(), c.status == kOk || answered);
}

// In a block header the digit after # says how many length digits follow: "#15hello" has one
// digit, 5, then five bytes, and "#3100" has three digits, 100, of which only 40 bytes come. "#0"
// announces no length and is refused. BadEnd has its five bytes but an X where the line end
// belongs.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ReceiveBlock,
    ::testing::Values(
        ReceiveCase{"Lf", {"#15hello\n"}, kOk, "hello"},
        ReceiveCase{"CrLf", {"#15hello\r\n"}, kOk, "hello"},
        ReceiveCase{"Empty", {"#10\n"}, kOk, ""},
        ReceiveCase{"SplitEverywhere", {"#", "1", "5", "he", "llo", "\r", "\n"}, kOk, "hello"},
        ReceiveCase{"Indefinite", {"#0hello\n"}, kFailed, nullptr},
        ReceiveCase{"ErrorText", {"-256,\"File name not found\"\n"}, kInstrumentError, nullptr},
        ReceiveCase{"ShortThenTimeOut", {"#3100" + std::string(40, 'd'), ""}, kFailed, nullptr},
        ReceiveCase{"ShortThenClosed", {"#3100" + std::string(40, 'd')}, kFailed, nullptr},
        ReceiveCase{"BadEnd", {"#15helloX\n"}, kFailed, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop request ends a block transfer in either direction: the local file stays, and a fresh
// connection, back in the current folder, keeps the rest of the block from being read as replies.
TEST_F(ScpiLinkTest, AStopRequestLeavesTheFilesAndStartsAFreshConnection) {
  // The handlers below set this flag from inside the link's own calls, so the stop falls at a
  // fixed point of the transfer and the test needs no second thread.
  std::atomic<bool> cancel{false};
  link->setCancelFlag(&cancel);
  fake->onLine = [&](FakeTransport& f, const std::string& line) {
    if (line == "SYST:ERR:CODE?") f.reply("0\n");
    if (line.rfind("MMEM:CDIR?", 0) == 0) f.reply("\"\\Public\";0\n");
    if (line.rfind("MMEM:FILE?", 0) == 0) cancel = true;  // as the first piece is awaited
  };
  fake->onSend = [&](const char* p, size_t n) {
    if (std::string_view(p, n).rfind("MMEM:FILE \"", 0) == 0) cancel = true;
  };
  // Gives the link a folder to go back to. The reconnects below repeat this change and its
  // read-back, which is the text held in restore.
  ASSERT_EQ(link->setCurrentDirectory("\\Public"), kOk);
  const std::string restore =
      "MMEM:CDIR \"\\Public\"\nSYST:ERR:CODE?\nMMEM:CDIR?;*WAI;:SYST:ERR:CODE?\n";
  const std::string local = dir / "target.set";
  WriteAll(local, "old contents");
  WriteAll(dir / "up.set", PatternBytes(2048));

  fake->sent.clear();
  EXPECT_EQ(link->getFile("a.set", local, 5000), kFailed);
  EXPECT_EQ(fake->sent, "MMEM:FILE? \"a.set\"\n" + restore);
  EXPECT_EQ(ReadAll(local), "old contents");
  EXPECT_EQ(FilesIn(dir.path()).size(), 2u) << "a temporary file was left behind";
  EXPECT_EQ(fake->opens, 2);

  fake->sent.clear();
  EXPECT_EQ(link->putFile(dir / "up.set", "up.set", 5000), kFailed);
  // Only the header went out: 4 length digits, then 2048. No data and no error query follow on the
  // old connection, where the instrument would have taken them as part of the block.
  EXPECT_EQ(fake->sent, "MMEM:FILE \"up.set\", #42048" + restore);
  EXPECT_EQ(fake->opens, 3);
  EXPECT_TRUE(link->isConnected());

  // The next transfer starts without the old request.
  fake->onSend = nullptr;
  // The old handler would set cancel again at the next MMEM:FILE? line. The test never sets cancel
  // back to false itself, so the success below depends on the link dropping the earlier request.
  fake->onLine = nullptr;
  fake->reply("#15hello\n");
  EXPECT_EQ(link->getFile("a.set", local, 5000), kOk);
  EXPECT_EQ(ReadAll(local), "hello");
  EXPECT_EQ(progress.load(), 100);
}

// An instrument that sends nothing for a request has no block for it: the link opens a fresh
// connection (a late block would be taken for replies) and stays up.
TEST_F(ScpiLinkTest, NothingInPlaceOfABlockLeavesTheLinkOnAFreshConnection) {
  const std::string local = dir / "target.set";
  WriteAll(local, "old contents");
  // No reply is queued at all. Silence before the first byte counts as the instrument's refusal
  // and the link recovers, whereas a time-out inside a block gives kFailed and a link that is
  // down.
  EXPECT_EQ(link->getFile("a.set", local, 1000), kInstrumentError);
  EXPECT_EQ(ReadAll(local), "old contents");
  EXPECT_EQ(FilesIn(dir.path()).size(), 1u);
  EXPECT_EQ(fake->opens, 2);
  EXPECT_TRUE(link->isConnected());

  // A connection that cannot be opened again leaves the link down.
  fake->openSucceeds = false;
  EXPECT_EQ(link->getFile("a.set", local, 1000), kFailed);
  EXPECT_FALSE(link->isConnected());
}

// Bytes that arrived before a command answer none: the command gets its own answer. The
// leftover follows a block, a text in place of a block, or a catalog.
TEST_F(ScpiLinkTest, BytesLeftOverBeforeACommandAreNotItsAnswer) {
  // The stale line arrives in the same piece as the block and is already waiting when query()
  // discards old input. NEXT is a separate piece that arrives after that, so it survives as the
  // answer.
  fake->reply("#12ab\nSTALE;0\n");
  fake->reply("NEXT;0\n");
  EXPECT_EQ(link->receiveBlock(dir / "x", 5000), kOk);
  EXPECT_EQ(ReadAll(dir / "x"), "ab");
  EXPECT_EQ(link->query("*IDN?", 5000).text.value_or("?"), "NEXT");

  fake->reply("-256,\"File name not found\"\nSTALE;0\n");
  fake->reply("\"\\Public\";0\n");
  EXPECT_EQ(link->getFile("a.set", dir / "y", 5000), kInstrumentError);
  std::string now;
  EXPECT_EQ(link->getCurrentDirectory(now), kOk);
  EXPECT_EQ(now, "\\Public");
}

TEST_F(ScpiLinkTest, UnwritableLocalFileSendsNoRequest) {
  // The local side is checked before the request goes out. Had the request been sent first, a
  // block would be on its way with nowhere to put it.
  EXPECT_EQ(link->getFile("a.set", dir / "missing-folder/x.set", 5000), kFailed);
  EXPECT_EQ(fake->sent, "");
  EXPECT_TRUE(link->isConnected());
}

TEST_F(ScpiLinkTest, BlockForAnUnwritableFileIsStillReadWhole) {
  // receiveBlock sends no request, so the block is already coming when the local file proves
  // unwritable. Its bytes must still be read to the end, or the next query would take them for its
  // reply.
  fake->reply("#15hello\n");
  fake->reply("NEXT;0\n");
  EXPECT_EQ(link->receiveBlock(dir / "missing-folder/x.set", 5000), kFailed);
  EXPECT_TRUE(link->isConnected());
  EXPECT_EQ(link->query("*IDN?", 5000).text.value_or("?"), "NEXT");
}

TEST_F(ScpiLinkTest, PutSendsHeaderDataAndErrorQuery) {
  const std::string data = PatternBytes(2048);
  WriteAll(dir / "up.set", data);
  fake->reply("0\n");
  EXPECT_EQ(link->putFile(dir / "up.set", "up.set", 5000), kOk);
  // The error query shares the line with the block, joined by a semicolon after the last data
  // byte, so the line feed comes only at the very end.
  EXPECT_EQ(fake->sent, "MMEM:FILE \"up.set\", #42048" + data + ";*WAI;:SYST:ERR:CODE?\n");
  EXPECT_EQ(progress.load(), 100);

  fake->sent.clear();
  WriteAll(dir / "empty", "");
  fake->reply("0\n");
  // A null name leaves out the quoted name and its comma. The empty file gives the header "#10":
  // one length digit, 0, and no data.
  EXPECT_EQ(link->putBlock("SYST:SET", nullptr, dir / "empty", 5000), kOk);
  EXPECT_EQ(fake->sent, "SYST:SET #10;*WAI;:SYST:ERR:CODE?\n");
  EXPECT_EQ(progress.load(), 100);
}

TEST_F(ScpiLinkTest, NumbersOnTheWireIgnoreACommaLocale) {
  vdk::test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  // Written: block headers.
  const std::string data = PatternBytes(123456);
  WriteAll(dir / "up.set", data);
  fake->reply("0\n");
  EXPECT_EQ(link->putFile(dir / "up.set", "up.set", 5000), kOk);
  // The first 20 characters are the command, the quoted name and ", "; the other 8 are "#6123456",
  // six length digits and then 123456 without any grouping mark.
  EXPECT_EQ(fake->sent.substr(0, 28), "MMEM:FILE \"up.set\", #6123456");
  // Read: catalog sizes and free space, error codes, block lengths.
  const ParsedCatalog parsed =
      ParseCatalog("123456789012,98765,data,.set,4096, 01-02-2013, 10:20:30,", CatalogKind::Files);
  // 123456789012 does not fit in 32 bits, so the sizes have to be parsed and kept in a wider type.
  EXPECT_EQ(parsed.usedBytes, 123456789012u);
  EXPECT_EQ(parsed.freeBytes, 98765u);
  ASSERT_EQ(parsed.entries.size(), 1u);
  EXPECT_EQ(parsed.entries[0].size, 4096u);
  long code = 0;
  EXPECT_TRUE(ParseErrorCode(" +5 ", code));
  EXPECT_EQ(code, 5);
  // A number parser that follows the locale could read this as minus one and a half. It has to be
  // refused as no whole code.
  EXPECT_FALSE(ParseErrorCode("-1,5", code));
  fake->sent.clear();
  fake->reply("#212hello, world\n");
  EXPECT_EQ(link->getFile("\\Public\\a.set", dir / "down.set", 5000), kOk);
  EXPECT_EQ(ReadAll(dir / "down.set"), "hello, world");
}

TEST_F(ScpiLinkTest, PutReportsTheInstrumentsAnswer) {
  WriteAll(dir / "up.set", "x");
  for (const auto& [reply, status] :
       {std::pair{"-257\n", kInstrumentError}, std::pair{"junk\n", kInstrumentError},
        std::pair{"", kFailed}}) {
    if (*reply)
      fake->reply(reply);
    else
      fake->timeOut();
    // With no answer an upload gives kFailed, while createDirectory gives kInstrumentError for the
    // same silence.
    EXPECT_EQ(link->putFile(dir / "up.set", "up.set", 5000), status) << reply;
  }
  EXPECT_FALSE(link->isConnected());  // no answer at all
}

TEST_F(ScpiLinkTest, ProgressClimbsTo100WithSixtyFourBitArithmetic) {
  const std::string data = PatternBytes(1'000'000);
  WriteAll(dir / "big", data);
  std::vector<int32_t> seen;
  // Samples the progress at every send. The values may repeat but must not fall, and there must be
  // at least four of them, so the climb is observed during the transfer and not just at its end.
  fake->onSend = [&](const char*, size_t) { seen.push_back(progress.load()); };
  fake->reply("0\n");
  EXPECT_EQ(link->putFile(dir / "big", "big", 5000), kOk);
  EXPECT_EQ(progress.load(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.size(), 3u);
  for (int32_t p : seen) EXPECT_LE(p, 100);
}

TEST_F(ScpiLinkTest, UploadFailingMidBlockSendsNothingMoreAndLeavesTheLinkDown) {
  WriteAll(dir / "up.set", PatternBytes(600'000));
  fake->failSendAfter = 300'000;
  EXPECT_EQ(link->putFile(dir / "up.set", "up.set", 5000), kFailed);
  EXPECT_FALSE(link->isConnected());
  // The instrument still expects the rest of the 600,000 bytes, so an error query sent now would
  // be swallowed as file data. The link goes down instead, and the byte count below stays at
  // exactly 300,000.
  EXPECT_EQ(fake->sent.find("SYST:ERR:CODE?"), std::string::npos);
  EXPECT_EQ(link->sendLine("*IDN?"), kFailed);
  EXPECT_EQ(fake->sent.size(), 300'000u);
}

TEST_F(ScpiLinkTest, PutOfAMissingFileOrNotConnectedSendsNothing) {
  EXPECT_EQ(link->putFile(dir / "nope", "x", 5000), kFailed);
  EXPECT_EQ(link->putFile(dir.path(), "x", 5000), kFailed);  // a folder
  EXPECT_EQ(fake->sent, "");
  EXPECT_TRUE(link->isConnected());
}

// An instrument whose folders answer from a map: folder path -> (sub-folders, files).
void ServeTree(FakeTransport& fake, std::map<std::string, std::pair<std::string, std::string>> tree,
               std::string cwd = "\\") {
  // The handler keeps its own copies of the tree and the current folder. It must be mutable
  // because a folder change in one line decides what the later lines answer.
  fake.onLine = [tree, cwd](FakeTransport& f, const std::string& line) mutable {
    if (line.rfind("MMEM:CDIR \"", 0) == 0) {
      // The command up to and including the opening quote has 11 characters, and 12 also counts
      // the closing one. MMEM:CDIR "\Public" is 19 long, so 7 characters from position 11 give
      // \Public.
      cwd = line.substr(11, line.size() - 12);
    } else if (line == "SYST:ERR:CODE?") {
      // An unknown folder is still stored as the current one; it is this query that reports it as
      // an error.
      f.reply(tree.count(cwd) ? "0\n" : "-256\n");
    } else if (line == "MMEM:CDIR?;*WAI;:SYST:ERR:CODE?") {
      f.reply("\"" + cwd + "\";0\n");
    } else if (line == "MMEM:CAT:DIR?") {
      f.reply("0,0," + tree[cwd].first + "\n");
    } else if (line == "MMEM:CAT?") {
      f.reply("1000,2000," + tree[cwd].second + "\n");
    }
  };
}

// Drains the listing into short marks: "/" after a folder, "$" after the entry flagged as last. It
// stops at any status but kOk, so a failure looks like the end of the list.
std::vector<std::string> Walk(FileChannel& ch) {
  std::vector<std::string> out;
  FileProps e;
  bool last = false;
  std::string name;
  while (ch.getNextFile(e, last, name) == kOk) {
    out.push_back(name + (e.isDirectory ? "/" : "") + (last ? "$" : ""));
  }
  return out;
}

TEST_F(ScpiLinkTest, CatalogOfFilesAndFoldersEndingInACommaCostsNoTimeOut) {
  ServeTree(*fake, {{"\\",
                     {"sub, 31-01-2014, 23:59:58,",
                      "data,.set,12, 01-02-2013, 10:20:30,"
                      "b,set,3,2013,02,01,10,20,30,"}}});
  CatalogSummary s;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link->startFindAllFiles(s), kOk);
  // The time-out is 5000 ms. Staying under 500 shows that the line feed ends each catalog and that
  // the trailing comma does not make the link wait for another entry.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(fake->sent, "MMEM:CAT?\nMMEM:CAT:DIR?\n");
  EXPECT_EQ(s.listStatus, 0);
  // The file catalog answers 1000,2000 and the folder catalog 0,0, so these totals must come from
  // the file catalog.
  EXPECT_EQ(s.usedBytes, 1000.0);
  EXPECT_EQ(s.freeBytes, 2000.0);
  EXPECT_EQ(Walk(*link), (std::vector<std::string>{"data.set", "b.set", "sub/$"}));
  FileProps e;
  bool last = false;
  std::string name;
  EXPECT_EQ(link->getNextFile(e, last, name), kFailed);  // past the end
}

TEST_F(ScpiLinkTest, CatalogLongerThanAChunkIsCollected) {
  std::string files;
  // Each entry takes 35 or 36 bytes, about 3600 in all, so the line spans several chunks of 1024
  // bytes and some entries are cut between two of them.
  for (int i = 0; i < 100; ++i)
    files += "file" + std::to_string(i) + ",.set,1, 01-01-2020, 00:00:00,";
  ServeTree(*fake, {{"\\", {"", files}}});
  CatalogSummary s;
  EXPECT_EQ(link->startFindAllFiles(s), kOk);
  EXPECT_EQ(Walk(*link).size(), 100u);
}

TEST_F(ScpiLinkTest, EmptyFolderListsNothing) {
  ServeTree(*fake, {{"\\", {"", ""}}});
  CatalogSummary s;
  EXPECT_EQ(link->startFindAllFiles(s), kOk);
  // An empty folder is no failure: the call returns kOk and listStatus 1 says that there is
  // nothing to fetch.
  EXPECT_EQ(s.listStatus, 1);
}

TEST_F(ScpiLinkTest, FindIgnoresCaseAndFailsWithoutALink) {
  ServeTree(*fake, {{"\\", {"Sub, 31-01-2014, 23:59:58,", "data,.set,12, 01-02-2013, 10:20:30,"}}});
  // Both start at the opposite of what the first search should give, so a call that leaves them
  // untouched is noticed.
  bool found = false, isDir = true;
  EXPECT_EQ(link->findFile("DATA.SET", found, isDir), kOk);
  EXPECT_TRUE(found);
  EXPECT_FALSE(isDir);
  EXPECT_EQ(link->findFile("sub", found, isDir), kOk);
  EXPECT_TRUE(found);
  EXPECT_TRUE(isDir);
  // A name that does not exist still gives kOk, so callers have to look at found and not only at
  // the status.
  EXPECT_EQ(link->findFile("other.set", found, isDir), kOk);
  EXPECT_FALSE(found);

  link->markDown();
  found = true;
  EXPECT_EQ(link->findFile("DATA.SET", found, isDir), kFailed);
  EXPECT_FALSE(found);
}

TEST_F(ScpiLinkTest, FolderListingNamesEntriesBelowTheFolderDepthFirst) {
  ServeTree(
      *fake,
      {{"\\Public\\top",
        {"a, 01-01-2020, 00:00:00,b, 01-01-2020, 00:00:00,", "t,.set,1, 01-01-2020, 00:00:00,"}},
       {"\\Public\\top\\a", {"", "x,.set,1, 01-01-2020, 00:00:00,"}},
       {"\\Public\\top\\b", {"", ""}}});
  const auto r = link->getFolder("\\Public", "top");
  EXPECT_EQ(r.status, kOk);
  EXPECT_EQ(r.listStatus, 0);
  EXPECT_EQ(r.entryCount, 4);
  // Names start at the requested folder, without \Public. Each folder is followed at once by its
  // contents, and a folder's own files come after its sub-folders, the reverse of
  // startFindAllFiles.
  EXPECT_EQ(Walk(*link),
            (std::vector<std::string>{"top\\a/", "top\\a\\x.set", "top\\b/", "top\\t.set$"}));
}

TEST_F(ScpiLinkTest, FolderListingIsBoundedInDepthAndSize) {
  // Every folder holds a folder "d": an endless tree.
  fake->onLine = [](FakeTransport& f, const std::string& line) {
    if (line == "SYST:ERR:CODE?")
      f.reply("0\n");
    else if (line.rfind("MMEM:CDIR?", 0) == 0)
      f.reply("\"\\x\";0\n");
    else if (line == "MMEM:CAT:DIR?")
      f.reply("0,0,d, 01-01-2020, 00:00:00,\n");
    else if (line == "MMEM:CAT?")
      f.reply("0,0,\n");
  };
  auto deep = link->getFolder("\\", "root");
  EXPECT_EQ(deep.status, kFailed);
  // Each level adds one entry, and levels 0 to kMaxFolderDepth are listed before the walk gives
  // up. The entries found so far are still counted although the status is kFailed.
  EXPECT_EQ(deep.entryCount, kMaxFolderDepth + 1);

  // Every folder holds 2000 folders: the tree outgrows the entry count.
  std::string many = "0,0,";
  for (int i = 0; i < 2000; ++i) many += "d" + std::to_string(i) + ", 01-01-2020, 00:00:00,";
  fake->onLine = [many](FakeTransport& f, const std::string& line) {
    if (line == "SYST:ERR:CODE?")
      f.reply("0\n");
    else if (line.rfind("MMEM:CDIR?", 0) == 0)
      f.reply("\"\\x\";0\n");
    else if (line == "MMEM:CAT:DIR?")
      f.reply(many + "\n");
    else if (line == "MMEM:CAT?")
      f.reply("0,0,\n");
  };
  auto wide = link->getFolder("\\", "root");
  EXPECT_EQ(wide.status, kFailed);
  // Entries are added 2000 at a time, yet the count stops exactly at the limit, so the limit
  // applies to each entry and not just between folders.
  EXPECT_EQ(static_cast<size_t>(wide.entryCount), kMaxTreeEntries);
}

TEST(ServiceHandshake, CollectsTheLinesAfterTheScpiRequest) {
  FakeTransport fake;
  fake.reply("Welcome\r\nOK\r\n");
  fake.onLine = [](FakeTransport& f, const std::string& line) {
    if (line == "scpi") f.reply("ack\r\nfirst\rOK\n");
  };
  const HandshakeResult r = ServiceHandshake(fake, "127.0.0.1", 1234, 2000);
  EXPECT_EQ(r.status, kOk);
  // The "ack" line is left out, the text begins with a space, and another space stands where the
  // bare carriage return was. Code that compares this text has to allow for both.
  EXPECT_EQ(r.text.value_or("?"), " first OK");
  EXPECT_EQ(fake.sent, "scpi\n");
  EXPECT_FALSE(fake.isOpen());

  FakeTransport silent;
  silent.reply("Welcome\r\n");
  silent.timeOut();
  const HandshakeResult failed = ServiceHandshake(silent, "127.0.0.1", 1234, 2000);
  EXPECT_EQ(failed.status, kFailed);
  EXPECT_FALSE(failed.text);
  // The request waits for the greeting's OK. Here only the Welcome line comes before the time-out,
  // so nothing is sent.
  EXPECT_EQ(silent.sent, "");
}

}  // namespace
}  // namespace kxscpi::testing
