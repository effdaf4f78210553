// Reading older-generation dataset files: header versions, data blocks by mode, trace blocks,
// checksums, and files cut short or damaged anywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/files/plx3Dataset.h"
#include "modules/files/tests/plx3_fixture.h"
#include "tests/qt_support.h"

namespace vdk::plx3 {
namespace {

using fixture::Block;
using fixture::Bytes;
using fixture::Kxd;
using fixture::Payload;

bool Parse(const Bytes& data, Plx3File& out) {
  std::string name;
  return Plx3ParseDataset(data, out, name);
}

TEST(Plx3Read, HeaderFieldsByVersion) {
  struct Case {
    int version;
    int16_t subMode;
    std::string ident1;
  };
  for (const Case& c : {Case{6, 0, ""}, Case{7, 0, "03"}, Case{8, 201, "03"}}) {
    SCOPED_TRACE(c.version);
    Kxd k;
    k.version = c.version;
    k.subMode = 201;
    k.option = 'q';
    k.mode = 3;
    k.node(10, Payload().f64(0, 1e6));
    Plx3File f;
    ASSERT_TRUE(Parse(k.bytes(), f));
    EXPECT_EQ(f.header.Name, "TEST.012");
    EXPECT_EQ(f.header.Version, c.version);
    EXPECT_EQ(f.header.Stamp[0], 2003);
    EXPECT_EQ(f.header.Stamp[5], 12);
    EXPECT_TRUE(f.header.OptionA);
    EXPECT_FALSE(f.header.OptionB);
    EXPECT_TRUE(f.header.OptionC);
    EXPECT_EQ(f.header.Mode, 3);
    EXPECT_EQ(f.header.SubMode, c.subMode);
    EXPECT_EQ(f.header.Ident1, c.ident1);
    EXPECT_EQ(f.header.Ident3, c.version >= 7 ? "KX-3" : "");
    // The nodes are kept whole, without their "#0".
    EXPECT_EQ(f.Plx3SettingsNodes, fixture::Node(10, Payload().f64(0, 1e6), true));
  }
}

TEST(Plx3Read, OptionLetters) {
  struct Case {
    char letter;
    bool a, b, c;
  };
  for (const Case& c : {Case{'R', false, false, true}, Case{'Q', true, false, true},
                        Case{'y', true, false, false}, Case{'P', false, true, false},
                        Case{'N', false, false, false}, Case{'x', false, false, false}}) {
    Plx3FileHeader h;
    Plx3DecodeOptionLetter(c.letter, h);
    EXPECT_EQ(std::tuple(h.OptionA, h.OptionB, h.OptionC), std::tuple(c.a, c.b, c.c)) << c.letter;
  }
}

TEST(Plx3Read, DataBlocksByMode) {
  const Bytes b1 = Block(0x41, Payload().byte(0, 7).byte(1, 9));
  const Bytes b2 = Block(0x02, Payload().byte(0, 5));
  const Bytes trace = Block(0x0C, Payload().byte(0, 1));
  struct Case {
    int mode;
    int subMode;
    int node84;  // -1: no node 84
    int blocks;  // data blocks in the file
  };
  for (const Case& c :
       {Case{1, 0, -1, 1}, Case{1, 0, 2, 2}, Case{1, 0, 3, 2}, Case{1, 0, 4, 1}, Case{3, 0, -1, 0},
        Case{8, 0, -1, 0}, Case{254, 201, -1, 1}, Case{254, 200, -1, 0}, Case{6, 0, -1, 1}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " node84 " << c.node84);
    Kxd k;
    k.mode = c.mode;
    k.subMode = c.subMode;
    k.node(25, Payload().byte(0, static_cast<uint8_t>(c.mode)));
    if (c.node84 >= 0) k.node(84, Payload().byte(0, static_cast<uint8_t>(c.node84)));
    if (c.blocks >= 1) k.dataBlocks.push_back(b1);
    if (c.blocks >= 2) k.dataBlocks.push_back(b2);
    k.traceBlocks.push_back(trace);
    Plx3File f;
    ASSERT_TRUE(Parse(k.bytes(), f));
    EXPECT_EQ(f.Plx3Block1, c.blocks >= 1 ? Bytes(b1.begin() + 3, b1.end()) : Bytes());
    EXPECT_EQ(f.Plx3Block2, c.blocks >= 2 ? Bytes(b2.begin() + 3, b2.end()) : Bytes());
    EXPECT_EQ(f.header.Block1Flag, c.blocks == 1 ? 7 : 0);  // the flag of the last data block
    // Without a data block the comma after the nodes already starts the trace block.
    EXPECT_EQ(f.Plx3TraceBlocks, Bytes(trace.begin() + 3, trace.end()));
  }
}

TEST(Plx3Read, TraceBlocksAreJoinedAndTheFlagIsTheLastOnes) {
  Kxd k;
  k.mode = 3;
  const Bytes t1 = Block(0x4C, Payload().byte(0, 4).byte(1, 1));
  const Bytes t2 = Block(0x4D, Payload().byte(0, 9));
  k.traceBlocks = {t1, t2};
  Plx3File f;
  Bytes data = k.bytes();
  ASSERT_TRUE(Parse(data, f));
  Bytes want(t1.begin() + 3, t1.end());
  want.insert(want.end(), {0x2C, 0x23, 0x30});
  want.insert(want.end(), t2.begin() + 3, t2.end());
  EXPECT_EQ(f.Plx3TraceBlocks, want);
  EXPECT_EQ(f.header.TraceFlag, 9);

  // One block has no separator; a byte other than a comma ends the blocks.
  k.traceBlocks = {t1};
  data = k.bytes();
  data.push_back('X');
  data.push_back(',');
  ASSERT_TRUE(Parse(data, f));
  EXPECT_EQ(f.Plx3TraceBlocks, Bytes(t1.begin() + 3, t1.end()));
}

TEST(Plx3Read, NodesWithoutPayloadAndMissingNodes) {
  Kxd k;
  k.mode = 3;
  k.node(12, {}).node(13, Payload().byte(0, 1).byte(1, 2)).node(14, Payload().byte(0, 3));
  Plx3File f;
  ASSERT_TRUE(Parse(k.bytes(), f));
  const Bytes& nodes = f.Plx3SettingsNodes;
  // A node of L = 0: its code, two zero bytes and a checksum of 0.
  EXPECT_EQ(Bytes(nodes.begin(), nodes.begin() + 4), (Bytes{12, 0, 0, 0}));
  EXPECT_TRUE(Plx3GetNode(nodes, 12).empty());
  EXPECT_EQ(Plx3FindNode(nodes, 13).index, 4);
  EXPECT_EQ(Plx3FindNode(nodes, 13).length, 2);
  const ByteView p13 = Plx3GetNode(nodes, 13);
  EXPECT_EQ(Bytes(p13.begin(), p13.end()), (Bytes{1, 2}));
  EXPECT_EQ(Plx3FindNode(nodes, 99).index, -1);
  EXPECT_EQ(Plx3FindNode(nodes, 99).length, 0);
  // The walk stops at the last node: a node after it is never found.
  Bytes more = nodes;
  const Bytes after = fixture::Node(99, Payload().byte(0, 1));
  more.insert(more.end(), after.begin(), after.end());
  EXPECT_EQ(Plx3FindNode(more, 99).index, -1);
  // A leading "#0" is skipped; a length past the end gives no payload.
  Bytes marked{'#', '0'};
  marked.insert(marked.end(), nodes.begin(), nodes.end());
  EXPECT_EQ(Plx3FindNode(marked, 13).index, 6);
  EXPECT_TRUE(Plx3GetNode(Bytes{13, 0, 9, 1, 2}, 13).empty());
}

TEST(Plx3Read, ChecksumAndMessageName) {
  EXPECT_EQ(Plx3ByteSum(Bytes{0x80, 0x90, 0x10, 0x00}), 0x20);
  EXPECT_TRUE(PLX3_checksum(Bytes{0x80, 0x90, 0x10, 0x20}));
  EXPECT_FALSE(PLX3_checksum(Bytes{0x80, 0x90, 0x10, 0x21}));
  EXPECT_EQ(Plx3ByteSum(Bytes{5}), 0);
  EXPECT_EQ(Plx3OldDatasetName("TEST.012"), "TEST012.kxd");
  EXPECT_EQ(Plx3OldDatasetName("AB"), "AB.kxd");
}

// Every way a file can be short or damaged fails it whole; the end right after the last trace
// block does not.
TEST(Plx3Read, DamagedFilesFail) {
  Kxd k;
  k.mode = 2;
  k.node(10, Payload().f64(0, 1e6)).node(11, Payload().f64(0, 2e6));
  k.dataBlocks.push_back(Block(0x02, Payload().byte(0, 1)));
  k.traceBlocks.push_back(Block(0x0C, Payload().byte(0, 1).byte(5, 2)));
  const Bytes good = k.bytes();
  Plx3File f;
  ASSERT_TRUE(Parse(good, f));

  // Cut anywhere before the end of the last trace block.
  const size_t traceStart = good.size() - k.traceBlocks[0].size();
  for (size_t n = 0; n < good.size(); ++n) {
    if (n == traceStart) continue;  // the end right after the data block is a file without traces
    Plx3File g;
    EXPECT_FALSE(Parse(Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(n)), g)) << n;
    EXPECT_TRUE(g.Plx3SettingsNodes.empty()) << "nothing half read is handed on";
  }
  // A changed payload byte fails its checksum: in a node, in a data block, in a trace block.
  for (size_t at : {good.size() - 3, traceStart - 2}) {
    Bytes bad = good;
    bad[at] ^= 0x01;
    EXPECT_FALSE(Parse(bad, f)) << at;
  }
  Bytes badNode = good;
  const std::string text(good.begin(), good.end());
  badNode[text.find("#0") + 5] ^= 0x01;
  EXPECT_FALSE(Parse(badNode, f));
  // A header number that is no number, or beyond 16 bits.
  for (const char* version : {"x", "", "40000"}) {
    std::string s = text;
    s.replace(s.find(",8,"), 3, std::string(",") + version + ",");
    std::string name;
    EXPECT_FALSE(Plx3ParseDataset(Bytes(s.begin(), s.end()), f, name)) << version;
    EXPECT_EQ(name, "TEST.012");
  }
}

TEST(Plx3Read, FilesArePickedByExtensionAndSize) {
  test::TempDir dir;
  const QString folder = test::FolderOf(dir);
  Kxd k;
  k.mode = 3;
  const Bytes data = k.bytes();
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(folder + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return folder + name;
  };
  const QByteArray raw(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
  Plx3File f;
  QString failName;
  EXPECT_TRUE(Plx3ReadDatasetFile(write("a.kxd", raw), f, failName));
  EXPECT_EQ(f.header.Name, "TEST.012");
  EXPECT_TRUE(Plx3ReadDatasetFile(write("b.KXD", raw), f, failName));
  const QString wrongExt = write("c.KX", raw);
  EXPECT_FALSE(Plx3ReadDatasetFile(wrongExt, f, failName));
  EXPECT_EQ(failName, wrongExt);
  EXPECT_FALSE(Plx3ReadDatasetFile(folder + "missing.kxd", f, failName));
  // A damaged file is named by its dataset name.
  EXPECT_FALSE(Plx3ReadDatasetFile(write("d.kxd", raw.left(raw.size() - 2)), f, failName));
  EXPECT_EQ(failName, "TEST012.kxd");
  // Too large to be a dataset of that generation.
  QByteArray big = raw;
  big.append(QByteArray(qsizetype(kPlx3MaxFileSize), 'X'));
  EXPECT_FALSE(Plx3ReadDatasetFile(write("e.kxd", big), f, failName));
}

}  // namespace
}  // namespace vdk::plx3
