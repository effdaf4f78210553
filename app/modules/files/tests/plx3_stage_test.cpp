// Staging the tables of an older-generation dataset and the conversion of one file, against a
// dataset library that records what it is handed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/files/plx3Stage.h"
#include "modules/files/tests/plx3_fixture.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk::plx3 {
namespace {

using fixture::Bytes;
using fixture::Kxd;
using fixture::Payload;

// What the conversion handed to the library.
class RecordingPlx3Library : public Plx3Library {
 public:
  // One entry per library call, except that ConvertDataset makes two for its four tables. Counts
  // stay 0 for calls that do not record them, so a 0 under "Standard" or "DataSetInfo" says
  // nothing about the table.
  struct Call {
    std::string name;
    std::string a;  // record names
    std::string b;
    int16_t countA = 0;
    int16_t countB = 0;
  };
  std::vector<Call> calls;
  std::vector<std::string> paths;
  int16_t convertStatus = 0;
  std::vector<uint32_t> freed;
  // Holds copies of the last staged standard and channel table only. Clearing calls does not reset
  // it, so whether something was staged has to be read from calls.
  std::unique_ptr<Plx3Staging> last = std::make_unique<Plx3Staging>();
  // Copied when ConvertDataset runs, so it shows the settings as they are after all staging.
  Plx3SettingsRecord settings{};

  void SaveIsoAntenna(int16_t&, const Plx3TableRecord& a, const Plx3TableRecord& b) override {
    calls.push_back({"IsoAntenna", a.name, b.name, a.count, b.count});
  }
  void SaveTraceData(int16_t&, const Plx3TraceRecord&) override {
    calls.push_back({"TraceData", {}, {}});
  }
  void SaveDataSetInfo(int16_t&, const Plx3TableRecord& r) override {
    calls.push_back({"DataSetInfo", r.name, {}});
  }
  void SaveStandard(int16_t&, const Plx3TableRecord& r) override {
    calls.push_back({"Standard", r.name, {}});
    last->standard = r;
  }
  void SaveChannelTable(int16_t&, const Plx3TableRecord& r) override {
    calls.push_back({"ChannelTable", r.name, "", r.count});
    last->channelTable = r;
  }
  void SaveCableModel(int16_t&, const Plx3TableRecord& r) override {
    calls.push_back({"CableModel", r.name, "", r.count});
  }
  void ConvertDataset(int16_t& status, const std::string& path, Plx3SettingsRecord& s,
                      Plx3AuxRecord&, Plx3TableRecord& l2, Plx3TableRecord& l1, Plx3TableRecord& t1,
                      Plx3TableRecord& t2) override {
    // The tables arrive as l2, l1, t1, t2, the limit lines with the second one first; the two
    // entries keep that argument order.
    calls.push_back({"Convert l2/l1", l2.name, l1.name, l2.count, l1.count});
    calls.push_back({"Convert t1/t2", t1.name, t2.name, t1.count, t2.count});
    paths.push_back(path);
    settings = s;
    status = convertStatus;
    if (status == 0) test::WriteFile(QString::fromStdString(path), "NEW");
  }
  // A fixed handle, so that a test can tell that the block freed later is the one allocated here.
  uint32_t AllocBlock(ByteView) override { return 5; }
  void FreeBlock(uint32_t handle) override { freed.push_back(handle); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
  }
  // Gives the first match, or null if there is none. The pointer goes into calls, so it must not
  // be used after another conversion or a clear.
  const Call* find(const std::string& name) const {
    for (const Call& c : calls)
      if (c.name == name) return &c;
    return nullptr;
  }
};

// A table block: name, description, date, kind bytes, count and points (x, y as floats).
void TableBlock(Payload& p, size_t at, const std::string& name, size_t kinds, int16_t count,
                float firstX = 1e6f) {
  p.text(at, name, 16).text(at + 16, name + " description", 32).text(at + 48, "2004", 4);
  p.text(at + 52, "03", 2).text(at + 54, "15", 2).text(at + 56, "12", 2);
  for (size_t k = 0; k < kinds; ++k) p.byte(at + 62 + k, static_cast<uint8_t>(20 + k));
  // The count follows the kind bytes directly, so its place depends on their number: with one kind
  // byte it is at 63 and the points start at 65, with three at 65 and 67.
  p.i16(at + 62 + kinds, count);
  for (int16_t i = 0; i < count; ++i) {
    const size_t q = at + 64 + kinds + 8 * static_cast<size_t>(i);
    p.f32(q, firstX + static_cast<float>(i)).f32(q + 4, -1.0f * static_cast<float>(i));
  }
}

// Lays blocks of two points end to end from start. The third block's name is the second's with a 3
// added, so "ISO2" gives "ISO23"; there are names for at most three blocks.
Payload TwoBlocks(const std::string& first, const std::string& second, size_t kinds,
                  size_t start = 0, int blocks = 2) {
  Payload p;
  size_t at = start;
  const std::string names[] = {first, second, second + "3"};
  for (int b = 0; b < blocks; ++b) {
    TableBlock(p, at, names[b], kinds, 2);
    // 16 bytes are the two points of 8 bytes each and must agree with the count of 2 passed above.
    // With one kind byte a block takes 81 bytes, so the second starts at start + 81.
    at += 64 + kinds + 16;
  }
  return p;
}

// A small dataset that converts as it stands; tests add nodes to it. Node order matters to them:
// some replace or drop the last node, and one replaces node 25 by its index 2.
struct StageFixture : ::testing::Test {
  StageFixture() {
    kxd.version = 9;
    kxd.mode = 1;
    kxd.node(10, Payload().f64(0, 482e6)).node(11, Payload().f64(0, 482e6));
    kxd.node(25, Payload().byte(0, 1));
    kxd.dataBlocks.push_back(fixture::Block(0x02, Payload().byte(0, 1)));
    kxd.traceBlocks.push_back(fixture::Block(0x0C, Payload().byte(0, 1)));
  }
  // Converts the fixture; true when the file was written.
  bool Convert(const QString& target = {}) {
    const QString source = t.folder + "TEST.012.kxd";
    const Bytes data = kxd.bytes();
    test::WriteFile(
        source, QByteArrayView(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())));
    // Each call makes a new converter, but lib and the shown messages live as long as the test. A
    // test that converts more than once has to clear them before it compares whole lists.
    Plx3DatasetConverter conv(t->msg, lib, {});
    return conv.Plx3ConvertDataset(target.isEmpty() ? t.folder + "out.set" : target, source);
  }
  std::vector<QString> shown() const { return t.presenter->shownTexts(); }
  // Declared before t, which takes its address, because members are constructed in the order of
  // declaration and destroyed in reverse.
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  RecordingPlx3Library lib;
  Kxd kxd;
};

TEST_F(StageFixture, CallOrderAndLimitLinesAsFifthAndSixthArguments) {
  kxd.node(32, Payload().byte(2, 1).byte(3, 1));  // both limit lines on
  kxd.node(33, Payload().byte(0, 1).byte(1, 0));  // first transducer only
  kxd.node(48, [] {
    Payload p;
    // The cable block has an 8-byte number at 62 where the other tables have kind bytes, so its
    // count is at 70 and its single point at 72.
    p.text(0, "CABLE", 16).f64(62, 2.5e8).i16(70, 1).f32(72, 1e9f).f32(76, 3.0f);
    return p;
  }());
  kxd.node(49, TwoBlocks("T1", "T2", 1));
  kxd.node(50, TwoBlocks("LIM1", "LIM2", 3));
  kxd.node(92, Payload(70).text(0, "STD", 16));
  ASSERT_TRUE(Convert());
  // All staging calls come before the conversion. Without node 71 there is no "IsoAntenna" among
  // them.
  EXPECT_EQ(lib.names(),
            (std::vector<std::string>{"TraceData", "DataSetInfo", "Standard", "ChannelTable",
                                      "CableModel", "Convert l2/l1", "Convert t1/t2"}));
  const auto* limits = lib.find("Convert l2/l1");
  EXPECT_EQ(limits->a, "LIM2");  // fifth argument: the second block
  EXPECT_EQ(limits->b, "LIM1");  // sixth: the first
  EXPECT_EQ(std::pair(limits->countA, limits->countB), (std::pair<int16_t, int16_t>(2, 2)));
  const auto* transducers = lib.find("Convert t1/t2");
  EXPECT_EQ(transducers->a, "T1");
  EXPECT_EQ(transducers->countA, 2);
  EXPECT_EQ(transducers->countB, 0);  // switched off: staged with count 0
  EXPECT_EQ(lib.find("CableModel")->countA, 1);
  EXPECT_EQ(test::FileBytes(t.folder + "out.set"), "NEW");
  EXPECT_TRUE(shown().empty());
}

TEST_F(StageFixture, IsotropicAntennaPath) {
  kxd.node(33, Payload().byte(0, 1).byte(1, 1));
  kxd.node(49, TwoBlocks("T1", "T2", 1));
  // The blocks start at 3 because bytes 0 to 2 are the switches of the three elements: the first
  // two on, the third off.
  kxd.node(71, TwoBlocks("ISO1", "ISO2", 1, 3, 3).byte(0, 1).byte(1, 1).byte(2, 0));
  ASSERT_TRUE(Convert());
  const auto* iso = lib.find("IsoAntenna");
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(lib.names().front(), "IsoAntenna");
  EXPECT_EQ(iso->a, "ISO23");  // element 3, switched off
  EXPECT_EQ(iso->countA, 0);
  EXPECT_EQ(iso->b, "T2");  // the file's second transducer
  const auto* t12 = lib.find("Convert t1/t2");
  // The first two elements take the places that the transducers have otherwise; the second
  // transducer reaches the library through SaveIsoAntenna instead.
  EXPECT_EQ(t12->a, "ISO1");
  EXPECT_EQ(t12->b, "ISO2");
  const uint8_t second = lib.settings.isoAntenna[1];
  EXPECT_EQ(second, 1);
}

TEST_F(StageFixture, StandardsThatAreNotStaged) {
  // "USER" stages none, and a node of 64 bytes neither.
  kxd.node(92, Payload(70).text(0, "USER", 16));
  kxd.version = 12;
  ASSERT_TRUE(Convert());
  EXPECT_EQ(lib.find("Standard"), nullptr);
  lib.calls.clear();
  // Replaces node 92 in place, which works only while it is the last node; node 76 is therefore
  // added after the final replacement below.
  kxd.nodes.back() = {92, Payload(64).text(0, "GSM", 16)};
  ASSERT_TRUE(Convert());
  EXPECT_EQ(lib.find("Standard"), nullptr);
  // 65 bytes stage one, the settings' N28a at block position 40.
  lib.calls.clear();
  kxd.nodes.back() = {92, Payload(65).text(0, "GSM", 16).byte(63, 5).f64(68, 200e3)};
  kxd.node(76, Payload().f64(0, 577e-6));
  ASSERT_TRUE(Convert());
  ASSERT_NE(lib.find("Standard"), nullptr);
  EXPECT_STREQ(lib.last->standard.name, "GSM");
  // The record is filled from two nodes: the bandwidth from position 68 of node 92, the burst
  // length from node 76.
  const double bandwidth = lib.last->standard.channelBandwidth;
  const double burst = lib.last->standard.burstLength;
  EXPECT_EQ(bandwidth, 200e3);
  EXPECT_EQ(burst, 577e-6);
  // Byte 63 of the node is looked up by its offset in the record, so this also fails if a change
  // of the record's layout moves that byte.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&lib.last->standard)[5264], 5);  // the kind byte
}

TEST_F(StageFixture, ChannelTable) {
  // Mode byte 0: staged with name, description and date only.
  Payload p;
  p.byte(0, 0).i16(2, 33).text(5, "EUROPE", 16).text(21, "desc", 32).text(53, "2005", 5);
  kxd.node(78, p);
  ASSERT_TRUE(Convert());
  // This name keeps its blanks up to 16 characters, unlike the standard's name, which is compared
  // as plain "GSM".
  EXPECT_STREQ(lib.last->channelTable.name, "EUROPE          ");
  EXPECT_EQ(lib.find("ChannelTable")->countA, 0);
  const uint8_t inputMode = lib.settings.freqInputMode;
  EXPECT_EQ(inputMode, 0);
  // The date is text in the file, and its year arrives as a number.
  const int16_t year = lib.last->channelTable.headerNumbers[0];
  EXPECT_EQ(year, 2005);

  // No node 78: mode, channel and band fixed 0, the table name blank.
  kxd.nodes.pop_back();
  ASSERT_TRUE(Convert());
  Plx3Settings none;
  none.rec = lib.settings;
  EXPECT_EQ(none.text(F::ChannelTableName), std::string(16, ' '));
  EXPECT_EQ(none.i(F::Channel), 0);

  // Two bands that both hold the centre: the later one gives the channel.
  Payload two;
  two.byte(0, 1).text(5, "TV", 16).i16(68, 2);
  for (size_t b = 0; b < 2; ++b) {
    // A band takes 36 bytes: name at 0, first channel at 16, start frequency at 18, a number at 26
    // and the channel spacing at 28.
    const size_t at = 70 + 36 * b;
    two.text(at, b == 0 ? "LOW" : "HIGH", 16).i16(at + 16, b == 0 ? 21 : 121);
    two.f64(at + 18, 474e6).i16(at + 26, 49).f64(at + 28, 8e6);
  }
  kxd.node(78, two);
  lib.calls.clear();
  ASSERT_TRUE(Convert());
  EXPECT_EQ(lib.find("ChannelTable")->countA, 2);
  EXPECT_STREQ(lib.last->channelTable.bandNames[1], "HIGH");
  Plx3Settings s;
  s.rec = lib.settings;
  // The centre of 482 MHz lies (482 - 474) / 8 = 1 channel above the band's start, so HIGH gives
  // 121 + 1 = 122; LOW would have given 22.
  EXPECT_EQ(s.i(F::Channel), 122);
  EXPECT_EQ(s.b(F::ChannelFound), 1);
  EXPECT_EQ(s.text(F::ChannelBandName).substr(0, 4), "HIGH");
}

TEST_F(StageFixture, FailuresNameTheFileAndKeepTheOldOne) {
  const QString target = t.folder + "old.set";
  test::WriteFile(target, "OLD");
  // Mode without a conversion, a library failure, a table the records cannot hold.
  lib.convertStatus = 6;
  EXPECT_FALSE(Convert(target));
  // Status 6 has a message of its own, while 7 gives the general reading error. The name is shown
  // without the first dot of TEST.012.kxd.
  EXPECT_EQ(shown(), std::vector<QString>{"Can not convert this dataset TEST012.kxd"});
  lib.convertStatus = 7;
  t.presenter->shown.clear();
  EXPECT_FALSE(Convert(target));
  EXPECT_EQ(shown(), std::vector<QString>{"Error reading from file TEST012.kxd"});
  lib.convertStatus = 0;
  t.presenter->shown.clear();
  lib.calls.clear();
  kxd.node(33, Payload().byte(0, 1));
  Payload big;
  TableBlock(big, 0, "BIG", 1, 301);
  kxd.node(49, big);
  EXPECT_FALSE(Convert(target));
  EXPECT_EQ(shown(), std::vector<QString>{"Error reading from file TEST012.kxd"});
  // The table is refused before the first library call, so not even the trace data has been handed
  // over.
  EXPECT_TRUE(lib.calls.empty()) << "nothing is staged for a refused file";
  EXPECT_EQ(test::FileBytes(target), "OLD");
  // Failed conversions leave no partial or temporary file in the folder.
  EXPECT_EQ(QDir(t.folder).entryList(QDir::Files).size(), 2);  // source and old target only

  // A damaged file: the reader's message.
  t.presenter->shown.clear();
  // Drops the oversized table, so that the missing data and trace blocks are what is refused now.
  kxd.nodes.pop_back();
  kxd.traceBlocks.clear();
  kxd.dataBlocks.clear();
  EXPECT_FALSE(Convert(target));
  EXPECT_EQ(shown(), std::vector<QString>{"Error reading from file TEST012.kxd"});
  EXPECT_EQ(test::FileBytes(target), "OLD");
}

TEST_F(StageFixture, TheRawAreaBlockIsFreed) {
  kxd.mode = 255;
  // Index 2 is node 25, the third one the fixture's constructor adds; its byte 0 is set to the
  // same mode as the header.
  kxd.nodes[2] = {25, Payload().byte(0, 255)};
  kxd.dataBlocks.clear();
  Payload raw(8322);
  raw.byte(0, 0);
  kxd.traceBlocks = {fixture::Block(0x3D, raw)};
  lib.convertStatus = 6;
  EXPECT_FALSE(Convert());
  // The block is freed exactly once although the conversion itself failed with status 6.
  EXPECT_EQ(lib.freed, std::vector<uint32_t>{5});
}

}  // namespace
}  // namespace vdk::plx3
