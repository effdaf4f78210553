// Reply lines, chunks and the error-code suffix, through the fake transport.
#include <gtest/gtest.h>
#include <testsupport/print.h>

#include <chrono>

#include "fake_transport.h"
#include "names.h"
#include "scpi_link.h"
#include "test_util.h"

namespace kxscpi::testing {
namespace {

struct Link {
  FakeTransport* fake;
  std::unique_ptr<ScpiLink> link;
};

Link Connected(int32_t timeoutMs = 5000) {
  auto t = std::make_unique<FakeTransport>();
  FakeTransport* fake = t.get();
  auto link = std::make_unique<ScpiLink>(std::move(t));
  EXPECT_EQ(link->connect("127.0.0.1", 5555, timeoutMs), kOk);
  return {fake, std::move(link)};
}

struct QueryCase {
  const char* name;
  std::string reply;
  Status status;
  const char* text;  // nullptr: no text
  bool staysConnected;
};
VDK_PRINTABLE(QueryCase, name, reply, status, text, staysConnected)

class QueryReply : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryReply, SplitsTheErrorCodeOffTheReply) {
  const QueryCase& c = GetParam();
  Link l = Connected();
  l.fake->reply(c.reply);
  l.fake->closeByPeer();
  const ScpiLink::Reply r = l.link->query("*IDN?", 5000);
  EXPECT_EQ(l.fake->sent, "*IDN?;*WAI;:SYST:ERR:CODE?\n");
  EXPECT_EQ(r.status, c.status);
  ASSERT_EQ(r.text.has_value(), c.text != nullptr);
  if (c.text) {
    EXPECT_EQ(*r.text, c.text);
  }
  EXPECT_EQ(l.link->isConnected(), c.staysConnected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QueryReply,
    ::testing::Values(QueryCase{"ReplyAndZero", "1;0\n", kOk, "1", true},
                      QueryCase{"CodeOnly", "0\n", kOk, "", true},
                      QueryCase{"EmptyLine", "\n", kFailed, nullptr, false},
                      QueryCase{"LastSemicolonSplits", "a;b;0\n", kOk, "a;b", true},
                      QueryCase{"CarriageReturnsDropped", "x\ry;0\r\n", kOk, "xy", true},
                      QueryCase{"QuotesKept", "\"\\Public\";0\n", kOk, "\"\\Public\"", true},
                      QueryCase{"InstrumentError", "id;-113\n", kInstrumentError, "id", true},
                      QueryCase{"NonNumericCodeIsAnError", "id;abc\n", kInstrumentError, "id",
                                true},
                      QueryCase{"CodeWithTrailingText", "id;0x\n", kInstrumentError, "id", true},
                      QueryCase{"BlanksAroundCode", "id; 0 \n", kOk, "id", true},
                      QueryCase{"NoLineEndThenClose", "id;0", kFailed, nullptr, false},
                      QueryCase{"LineWithoutCodeIsNoAnswer", "STALE\n\nid;0\n", kOk, "id", true},
                      QueryCase{"OnlyLinesWithoutCode", "STALE\n", kFailed, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyReader, LineArrivingByteByByteIsAssembled) {
  Link l = Connected();
  l.fake->replyInPieces("NORVALIS,VDK,1,2;0\n", 1);
  const auto r = l.link->query("*IDN?", 5000);
  EXPECT_EQ(r.status, kOk);
  EXPECT_EQ(*r.text, "NORVALIS,VDK,1,2");
}

TEST(ReplyReader, OverlongLineIsConsumedAndReportedSoTheNextReplyStaysInStep) {
  for (const size_t length : {size_t{1024}, size_t{1030}, size_t{100000}}) {
    Link l = Connected();
    l.fake->replyInPieces(std::string(length, 'x') + ";0\n", 700);
    l.fake->reply("next;0\n");
    const auto first = l.link->query("A?", 5000);
    EXPECT_EQ(first.status, kTooLong) << length;
    EXPECT_FALSE(first.text) << length;
    EXPECT_TRUE(l.link->isConnected());
    const auto second = l.link->query("B?", 5000);
    EXPECT_EQ(second.status, kOk);
    EXPECT_EQ(second.text.value_or("?"), "next") << length;
  }
}

TEST(ReplyReader, LongestLineThatFitsIsRead) {
  Link l = Connected();
  const std::string text(1021, 'y');  // with ";0" the line holds 1023 bytes before its end
  l.fake->reply(text + ";0\n");
  const auto r = l.link->query("A?", 5000);
  EXPECT_EQ(r.status, kOk);
  EXPECT_EQ(*r.text, text);
}

TEST(ReplyReader, ChunksEndAtLineFeedOrLimit) {
  FakeTransport fake;
  fake.open("127.0.0.1", 1, 0);
  ReplyReader reader(fake);
  fake.reply("ab\r\ncd" + std::string(1100, 'z') + "\n" + std::string(1023, 'w') + "\n");
  std::string out;
  auto c = reader.chunk(out, Deadline::In(std::chrono::seconds(1)));
  EXPECT_EQ(c.result, ReplyReader::Read::Ok);
  EXPECT_TRUE(c.endsLine);
  EXPECT_EQ(out, "ab\r\n");
  c = reader.chunk(out, Deadline::In(std::chrono::seconds(1)));
  EXPECT_EQ(c.result, ReplyReader::Read::TooLong);
  EXPECT_FALSE(c.endsLine);
  EXPECT_EQ(out.size(), 1024u);
  c = reader.chunk(out, Deadline::In(std::chrono::seconds(1)));
  EXPECT_EQ(c.result, ReplyReader::Read::Ok);
  EXPECT_EQ(out, std::string(78, 'z') + "\n");
  // 1024 bytes with the line feed last: full, but the line is complete.
  c = reader.chunk(out, Deadline::In(std::chrono::seconds(1)));
  EXPECT_EQ(c.result, ReplyReader::Read::TooLong);
  EXPECT_TRUE(c.endsLine);
}

TEST(ReplyReader, ReadsWaitWholeSecondsOfTheTimeOut) {
  for (const auto& [timeoutMs, maxWait, minWait] :
       {std::tuple{999, 0, 0}, std::tuple{1999, 1000, 990}, std::tuple{5000, 5000, 4990}}) {
    Link l = Connected();
    l.fake->reply("1;0\n");
    EXPECT_EQ(l.link->query("A?", timeoutMs).status, kOk);
    ASSERT_FALSE(l.fake->waits.empty());
    EXPECT_LE(l.fake->waits.front(), maxWait) << timeoutMs;
    EXPECT_GE(l.fake->waits.front(), minWait) << timeoutMs;
  }
}

TEST(ReplyReader, TimeOutMidLineReturnsNothingAndMarksTheLinkDown) {
  Link l = Connected();
  l.fake->reply("partial");
  l.fake->timeOut();
  l.fake->reply(";0\n");
  const auto r = l.link->query("A?", 5000);
  EXPECT_EQ(r.status, kFailed);
  EXPECT_FALSE(r.text);
  EXPECT_FALSE(l.link->isConnected());
  // A link marked down sends nothing more.
  l.fake->sent.clear();
  EXPECT_EQ(l.link->sendLine("*IDN?"), kFailed);
  EXPECT_EQ(l.fake->sent, "");
}

TEST(ReplyReader, TimeOutBoundsTheWholeLineNotEachPiece) {
  Link l = Connected();
  // Each piece comes well inside one second, but the line takes longer than that.
  for (int i = 0; i < 6; ++i) l.fake->reply("x", 300);
  l.fake->reply(";0\n");
  const auto start = std::chrono::steady_clock::now();
  const auto r = l.link->query("A?", 1000);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, kFailed);
  EXPECT_LT(took, std::chrono::milliseconds(1500));
}

// An instrument one line ahead: after its text in place of a block comes a second line that
// answers nothing. Wherever its bytes fall around the flush before the next command (with the
// text, waiting before the flush, after it, or during the next query's wait) and wherever the
// line is cut in two, each later query gets its own answer.
TEST(StrayLine, EveryLaterQueryStillGetsItsOwnAnswer) {
  enum class At { WithText, Waiting, AfterFlush, Paused };
  struct Case {
    At first, rest;  // where the two pieces of the cut line arrive
  };
  const Case cases[] = {
      {At::WithText, At::Waiting},   {At::WithText, At::AfterFlush},   {At::Waiting, At::Waiting},
      {At::Waiting, At::AfterFlush}, {At::AfterFlush, At::AfterFlush}, {At::Waiting, At::Paused},
      {At::Paused, At::Paused},
  };
  const std::string text = "-256,\"File name not found\"\n";
  // No error code of its own; its tails " 0" and "0" look like a bare one.
  const std::string stray = "NO DATA 0\n";
  const std::vector<std::pair<std::string, std::string>> queries = {
      {"*IDN?", "NORVALIS,VDK,100001,1.00"}, {"MMEM:CDIR?", "\"\\Public\""}, {"*OPC?", "1"}};
  TempDir dir;
  for (const Case& c : cases) {
    for (size_t cut = 1; cut <= stray.size(); ++cut) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.first) << "/"
                                        << static_cast<int>(c.rest) << " cut at " << cut);
      Link l = Connected();
      l.fake->onLine = [&](FakeTransport& f, const std::string& line) {
        if (line.starts_with("MMEM:FILE?")) {
          const auto place = [&f](At at, std::string bytes) {
            if (bytes.empty()) return;
            if (at == At::Waiting) f.replyWaiting(std::move(bytes));
            if (at == At::AfterFlush) f.reply(std::move(bytes));
            if (at == At::Paused) f.reply(std::move(bytes), 20);
          };
          if (c.first == At::WithText) {
            f.reply(text + stray.substr(0, cut));
          } else {
            f.reply(text);
            place(c.first, stray.substr(0, cut));
          }
          place(c.rest, stray.substr(cut));
          return;
        }
        for (const auto& [command, answer] : queries)
          if (line.starts_with(command)) f.reply(answer + ";0\n");
      };
      EXPECT_EQ(l.link->getFile("a.set", dir / "a.set", 5000), kInstrumentError);
      for (const auto& [command, answer] : queries) {
        const auto r = l.link->query(command, 5000);
        EXPECT_EQ(r.status, kOk) << command;
        EXPECT_EQ(r.text.value_or("(none)"), answer) << command;
      }
      EXPECT_TRUE(l.link->isConnected());
    }
  }
}

// The same line read by a file command's error query: no code, so the code asked for may still
// come; the link counts itself out of step rather than hand that code to the next query.
TEST(StrayLine, AnErrorQueryThatReadsItLeavesTheLinkOutOfStep) {
  TempDir dir;
  Link l = Connected();
  l.fake->onLine = [](FakeTransport& f, const std::string& line) {
    if (line.starts_with("MMEM:FILE?")) {
      f.reply("-256,\"File name not found\"\n");
      f.reply("NO DATA 0\n");
    }
    if (line == "SYST:ERR:CODE?") f.reply("0\n");
    if (line.starts_with("*IDN?")) f.reply("NORVALIS,VDK,100001,1.00;0\n");
  };
  EXPECT_EQ(l.link->getFile("a.set", dir / "a.set", 5000), kInstrumentError);
  EXPECT_EQ(l.link->removeFile("b.set"), kInstrumentError);
  const auto r = l.link->query("*IDN?", 5000);
  EXPECT_NE(r.status, kOk) << r.text.value_or("(none)");
  EXPECT_FALSE(l.link->isConnected());
}

TEST(SendLine, ResetConnectionIsOpenedAgainOnceAndTheLineResent) {
  Link l = Connected();
  l.fake->resetNextSends = 1;
  EXPECT_EQ(l.link->sendLine("*RST"), kOk);
  EXPECT_EQ(l.fake->opens, 2);
  EXPECT_EQ(l.fake->sent, "*RST\n");
  EXPECT_TRUE(l.link->isConnected());
}

// A connection found reset (an instrument that restarted) is opened again in the folder last
// set: a new connection starts at the root, and the line resent there would name another file.
// Where the folder cannot be set again, the link is down.
TEST(SendLine, AConnectionOpenedAgainIsSetToTheFolderLastSet) {
  for (const bool folderStillThere : {true, false}) {
    SCOPED_TRACE(folderStillThere ? "the folder is there" : "the folder is gone");
    Link l = Connected();
    std::string folder = "\\";
    int opens = l.fake->opens;
    Status lastCode = kOk;
    l.fake->onLine = [&](FakeTransport& f, const std::string& line) {
      if (f.opens != opens) {  // a new connection starts at the root
        opens = f.opens;
        folder = "\\";
      }
      if (line.starts_with("MMEM:CDIR \"")) {
        const std::string wanted = line.substr(11, line.size() - 12);
        lastCode = folderStillThere || opens == 1 ? kOk : kInstrumentError;
        if (lastCode == kOk) folder = wanted;
      }
      if (line == "SYST:ERR:CODE?") f.reply(lastCode == kOk ? "0\n" : "-256\n");
      if (line.starts_with("MMEM:CDIR?")) f.reply("\"" + folder + "\";0\n");
    };
    ASSERT_EQ(l.link->setCurrentDirectory("\\Public"), kOk);
    l.fake->resetNextSends = 1;
    std::string now;
    const Status st = l.link->getCurrentDirectory(now);
    EXPECT_EQ(l.fake->opens, 2);
    if (folderStillThere) {
      EXPECT_EQ(st, kOk);
      EXPECT_EQ(now, "\\Public");
      EXPECT_TRUE(l.link->isConnected());
    } else {
      EXPECT_NE(st, kOk);
      EXPECT_FALSE(l.link->isConnected());
    }
  }
}

TEST(SendLine, PeerThatHasGoneIsTreatedAsReset) {
  Link l = Connected();
  l.fake->peerGone_ = true;
  EXPECT_EQ(l.link->sendLine("*RST"), kOk);
  EXPECT_EQ(l.fake->opens, 2);
  EXPECT_EQ(l.fake->sent, "*RST\n");
}

TEST(SendLine, FailedReconnectMarksTheLinkDown) {
  Link l = Connected();
  l.fake->resetNextSends = 1;
  l.fake->openSucceeds = false;
  EXPECT_EQ(l.link->sendLine("*RST"), kFailed);
  EXPECT_FALSE(l.link->isConnected());
  EXPECT_EQ(l.fake->sent, "");
}

TEST(SendLine, OtherSendErrorMarksTheLinkDownWithoutReconnect) {
  Link l = Connected();
  l.fake->failSendAfter = 0;
  l.fake->sendFailure = Io::TimedOut;
  EXPECT_EQ(l.link->sendLine("*RST"), kFailed);
  EXPECT_EQ(l.fake->opens, 1);
  EXPECT_FALSE(l.link->isConnected());
}

TEST(CommandText, OnlyTextThatCannotEndAStringOrACommandIsSent) {
  struct Case {
    std::string text;
    bool safe;
  };
  const Case cases[] = {
      {"MMEM:CDIR?", true},
      {"SYST:SET:LOCK \"a b.set\"", true},
      {"A \"x\"\"y\";B 'z'", true},  // doubled quotes stay inside the string
      {"", true},
      {"*RST\n*IDN?", false},
      {"*RST\r", false},
      {std::string("A\0B", 3), false},
      {"A\x01", false},
      {"A\x7f", false},
      {"SYST:SET:LOCK \"a", false},  // the appended error query would become string text
      {"X 'a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeCommandText(c.text), c.safe) << c.text;
  EXPECT_TRUE(IsSafeQuotedName("\\Public\\data 1.set"));
  for (const char* bad : {"a\"b", "a\nb", "a\rb", "a\tb", "\x1b"}) {
    EXPECT_FALSE(IsSafeQuotedName(bad)) << bad;
  }
}

}  // namespace
}  // namespace kxscpi::testing
