// Container files: the exact header bytes, what a loader accepts and refuses, and saves that
// leave the previous file intact when they fail.

#include <gtest/gtest.h>
#include <platform/files.h>
#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include "Serialization/File.h"
#include "fuzz/ContainerIo.h"
#include "test_util.h"

namespace {
namespace container_test {

using namespace medax_test;
using namespace Sys::Serialization;

namespace {

struct Root : Serializeable {
  uint32_t value = 0;
  bool failWrite = false;
  void registerMembers(MemberMap& m) override { m.add(0, Var(value)); }
  void afterSerialize() override {
    if (failWrite) throw std::runtime_error("disk went away");
  }
};

using vdk::test::ReadAll;
using vdk::test::WriteAll;

const std::string kMagicHex = "0F 05 00 00 00 54 61 76 69 72";

// Saves `root` to `path` and checks that the file holds `expected`, the stream writer's bytes.
void ExpectSavedAs(Serializeable& root, const std::filesystem::path& path,
                   const std::string& expected) {
  SaveFile(root, path, kCreatorPlx4View);
  std::string saved;
  ASSERT_EQ(platform::files::ReadFile(path.string(), saved), 0);
  ASSERT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected)
      << "first difference at "
      << std::mismatch(saved.begin(), saved.end(), expected.begin()).first - saved.begin();
}

}  // namespace

TEST(Container, WorkedFilesHaveTheirExactBytesAndLoadBack) {
  struct Case {
    std::string creator;
    std::string bytes;
  };
  const Case cases[] = {
      {kCreatorUnknown, kMagicHex + " 0F 0F 00 00 00" +
                            " 55 6E 6B 6E 6F 77 6E 20 63 72 65 61 74 6F 72" +
                            " 11 00 07 07 00 00 00 FF"},
      {kCreatorPlx4View,
       kMagicHex + " 0F 08 00 00 00 50 4C 58 34 56 69 65 77 11 00 07 07 00 00 00 FF"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.creator);
    Root root;
    root.value = 7;
    const auto file = dir.path() / "root.set";
    SaveFile(root, file, c.creator);
    const std::string bytes = ReadAll(file);
    EXPECT_EQ(ToHex(bytes), ToHex(FromHex(c.bytes)));
    EXPECT_EQ(bytes.size(), c.creator == kCreatorUnknown ? 38u : 31u);
    Root back;
    LoadFile(back, file);
    EXPECT_EQ(back.value, 7u);
  }
}

TEST(Container, AnObjectWithoutMembersIsTheHeaderAndTheEndByte) {
  TempDir dir;
  Probe empty;
  SaveFile(empty, dir.path() / "e", "");
  EXPECT_EQ(ToHex(ReadAll(dir.path() / "e")), ToHex(FromHex(kMagicHex + " 0F 00 00 00 00 11 FF")));
}

TEST(Container, LoadingAcceptsAnyCreatorAndIgnoresTrailingBytes) {
  const std::string cases[] = {
      kMagicHex + " 0F 00 00 00 00 11 00 07 07 00 00 00 FF",           // empty creator
      kMagicHex + " 0F 01 00 00 00 58 11 00 07 07 00 00 00 FF 12 34",  // bytes after the root
  };
  TempDir dir;
  for (const std::string& hex : cases) {
    SCOPED_TRACE(hex);
    WriteAll(dir.path() / "f", FromHex(hex));
    Root root;
    LoadFile(root, dir.path() / "f");
    EXPECT_EQ(root.value, 7u);
  }
}

TEST(Container, LoadingRefusesWhatIsNotAContainer) {
  struct Case {
    const char* name;
    std::string hex;
    bool typeMismatch;
    const char* text;
  };
  const std::string rest = " 0F 00 00 00 00 11 FF";
  const Case cases[] = {
      {"empty file", "", false, kErrReading},
      {"ends before five bytes", "0F 05 00", false, kErrReading},
      {"first byte is not a string code", "89 50 4E 47 0D 0A 1A 0A", true, kErrUnexpectedType},
      {"magic in another case", "0F 05 00 00 00 74 61 76 69 72" + rest, false, kErrNotContainer},
      {"magic six long", "0F 06 00 00 00 54 61 76 69 72 21" + rest, false, kErrNotContainer},
      {"magic length beyond the file", "0F FF FF FF 7F 54 61 76 69 72", false, kErrReading},
      {"creator is not a string", kMagicHex + " 07 00 00 00 00 11 FF", true, kErrUnexpectedType},
      {"root is not a composite", kMagicHex + " 0F 00 00 00 00 12 00 00 00 00 07", true,
       kErrUnexpectedType},
      {"file ends inside the root", kMagicHex + " 0F 00 00 00 00 11 00 07 07 00", false,
       kErrReading},
      {"root lacks its end byte", kMagicHex + " 0F 00 00 00 00 11 00 07 07 00 00 00", false,
       kErrReading},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(dir.path() / "f", FromHex(c.hex));
    Root root;
    auto load = [&] { LoadFile(root, dir.path() / "f"); };
    if (c.typeMismatch)
      EXPECT_TRUE(Raises<TypeMismatch>(load, c.text));
    else
      EXPECT_TRUE(Raises<ReadError>(load, c.text));
  }
  Root root;
  EXPECT_TRUE(Raises<ReadError>([&] { LoadFile(root, dir.path() / "missing"); }, kErrOpenRead));
  EXPECT_TRUE(Raises<ReadError>([&] { LoadFile(root, dir.path()); }, kErrOpenRead));
}

TEST(Container, AFailedSaveLeavesThePreviousFileAsItWas) {
  TempDir dir;
  const auto file = dir.path() / "table.cblmod";
  Root root;
  root.value = 1;
  SaveFile(root, file, kCreatorUnknown);
  const std::string before = ReadAll(file);

  root.value = 2;
  root.failWrite = true;
  EXPECT_THROW(SaveFile(root, file, kCreatorUnknown), std::runtime_error);
  EXPECT_EQ(ReadAll(file), before);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left behind

  // Without commit nothing reaches the target either.
  {
    FileDestination d(file, 0);
    d.writeTypeCode(kCodeBool);
  }
  EXPECT_EQ(ReadAll(file), before);
}

TEST(Container, SavingWhereNoFileCanBeCreatedFails) {
  TempDir dir;
  Root root;
  EXPECT_TRUE(Raises<WriteError>(
      [&] { SaveFile(root, dir.path() / "no-such-folder" / "x.set", kCreatorUnknown); },
      kErrOpenWrite));
  EXPECT_TRUE(
      Raises<WriteError>([&] { SaveFile(root, dir.path(), kCreatorUnknown); }, kErrOpenWrite));
}

TEST(Container, LargeFilesReadBackAcrossReadAheadBlocks) {
  // Small values, bulk arrays and skipped members that straddle the file reader's blocks.
  struct Big : Serializeable {
    std::vector<std::string> names;
    std::vector<double> samples;
    std::vector<std::vector<float>> traces;
    uint32_t last = 0;
    void registerMembers(MemberMap& m) override {
      m.add(1, Var(names));
      m.add(2, Var(samples));
      m.add(3, Var(traces));
      m.add(9, Var(last));
    }
  };
  Big out;
  for (int k = 0; k < 20000; ++k) out.names.push_back("n" + std::to_string(k));
  for (int k = 0; k < 50000; ++k) out.samples.push_back(k * 0.25);
  // Short traces, and wide ones that begin inside a block: more than a block and a quarter, so
  // that they are read straight into place wherever they begin.
  constexpr size_t kWide = 24573;
  out.traces.assign(300, std::vector<float>(631));
  for (size_t k = 0; k < 40; ++k) out.traces.push_back(std::vector<float>(kWide + 7 * k));
  for (size_t t = 0; t < out.traces.size(); ++t) {
    out.traces[t][t] = float(t);
    out.traces[t].back() = -float(t);
  }
  out.last = 77;
  TempDir dir;
  SaveFile(out, dir.path() / "big.set", kCreatorPlx4View);

  Big in;
  LoadFile(in, dir.path() / "big.set");
  EXPECT_EQ(in.names, out.names);
  EXPECT_EQ(in.samples, out.samples);
  EXPECT_EQ(in.traces, out.traces);
  EXPECT_EQ(in.last, 77u);

  Probe lastOnly;  // skips members 1 to 3
  uint32_t last = 0;
  lastOnly.both = [&](MemberMap& m) { m.add(9, Var(last)); };
  LoadFile(lastOnly, dir.path() / "big.set");
  EXPECT_EQ(last, 77u);

  // Through a pipe the size is unknown and reads return what the writer has put in so far, so
  // reads straight into place and the read-ahead behind them arrive in pieces; a writer that
  // stops early (inside a wide trace, inside the small values after it) fails the load.
  const std::string bytes = ReadAll(dir.path() / "big.set");
  const auto wide = bytes.size() - kWide * 4 * 3 / 2;
  for (const size_t cut : {bytes.size(), wide, wide + kWide * 4 / 2, bytes.size() - 3}) {
    SCOPED_TRACE(cut);
    const auto pipe = dir.path() / "pipe";
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] {
      // A reader that stops early must fail the test, not end it with SIGPIPE.
      sigset_t block;
      sigemptyset(&block);
      sigaddset(&block, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &block, nullptr);
      std::ofstream out(pipe, std::ios::binary);
      for (size_t at = 0; at < cut; at += 3000)
        out.write(bytes.data() + at, static_cast<std::streamsize>(std::min<size_t>(3000, cut - at)))
            .flush();
    });
    Big piped;
    auto load = [&] { LoadFile(piped, pipe); };
    if (cut == bytes.size()) {
      EXPECT_NO_THROW(load());
      EXPECT_EQ(piped.traces, out.traces);
      EXPECT_EQ(piped.last, 77u);
    } else {
      EXPECT_TRUE(Raises<ReadError>(load, kErrReading));
    }
    writer.join();
  }
}

TEST(Container, SavedFilesHoldTheBytesOfTheStreamWriterAcrossBlocks) {
  // Every kind of small value, counts and runs of numbers, at every offset to the save's block
  // boundaries (a leading text of 0 to 9 bytes shifts them by up to the longest small value, a
  // code and 8 bytes), and a run longer than a block.
  struct Row : Serializeable {
    bool flag = true;
    char16_t wide = u'\u00e9';
    double level = -12.5;
    LongInt offset = -3;
    uint32_t points = 0;
    std::vector<float> values;
    std::string name;
    void registerMembers(MemberMap& m) override {
      m.add(0, Var(flag));
      m.add(1, Var(wide));
      m.add(2, Var(level));
      m.add(3, Var(offset));
      m.add(4, Var(points));
      m.add(5, Var(values));
      m.add(6, Var(name));
    }
  };
  struct Rows : Serializeable {
    std::string lead;
    std::vector<Row> rows;
    std::vector<double> wide;
    void registerMembers(MemberMap& m) override {
      m.add(0, Var(lead));
      m.add(1, Var(rows));
      m.add(2, Var(wide));
    }
  };
  Rows out;
  out.rows.resize(2300);
  for (size_t k = 0; k < out.rows.size(); ++k) {
    Row& r = out.rows[k];
    r.flag = k % 3 != 0;
    r.points = static_cast<uint32_t>(k);
    r.values.assign(100 + k % 23, float(k));
    r.name.assign(k % 5, 'a');
  }
  out.wide.assign(70000, 0.5);  // 560 000 bytes: more than a block, straight to the file
  TempDir dir;
  for (size_t lead = 0; lead < 10; ++lead) {
    SCOPED_TRACE(lead);
    out.lead.assign(lead, 'x');
    const std::string expected =
        Write([&](Destination& d) { SerializeFile(out, d, kCreatorPlx4View); });
    ASSERT_GT(expected.size(), 2u * 524288 + 560000);  // past two blocks, and the long run
    ExpectSavedAs(out, dir.path() / "rows.set", expected);
    // The fuzz targets' writer into a growing string, across its growth steps too.
    EXPECT_TRUE(medax_fuzz::Write(out) == expected);
  }
}

TEST(Container, LongRunsWrittenStraightToTheFileHoldTheStreamWritersBytes) {
  // Runs long enough to go straight to the file, after texts that leave the save's block empty,
  // barely started, just short of 64 KiB into the file, or nearly full; runs of a whole
  // number of 64 KiB and of a few bytes more, one right after another.
  struct Runs : Serializeable {
    std::string lead;
    uint32_t marker = 1;
    std::string fill;
    std::vector<double> whole = std::vector<double>(32768, 1.5);  // 262144 bytes
    uint16_t between = 7;
    std::vector<double> longer = std::vector<double>(131075, -2.0);
    std::vector<float> odd = std::vector<float>(70001, 3.25f);
    std::vector<double> last = std::vector<double>(40000, 0.25);
    void registerMembers(MemberMap& m) override {
      m.add(0, Var(lead));
      m.add(1, Var(marker));
      m.add(2, Var(fill));
      m.add(3, Var(whole));
      m.add(4, Var(between));
      m.add(5, Var(longer));
      m.add(6, Var(odd));
      m.add(7, Var(last));
    }
  };
  TempDir dir;
  Runs out;
  // The leading text and the fill: the last two write a full block at an odd offset (the
  // marker does not fit after the lead) and fill the next one to a few bytes short of its end
  // before the first run.
  const std::pair<size_t, size_t> cases[] = {
      {0, 0},      {1, 0},      {17, 0},     {65500, 0},       {65536 - 23, 0},
      {300000, 0}, {510000, 0}, {524000, 0}, {524249, 524200}, {524249, 524270}};
  for (const auto& [lead, fill] : cases) {
    SCOPED_TRACE(std::to_string(lead) + " " + std::to_string(fill));
    out.lead.assign(lead, 'y');
    out.fill.assign(fill, 'z');
    for (size_t k = 0; k < out.longer.size(); k += 4099) out.longer[k] = double(k + lead);
    const std::string expected =
        Write([&](Destination& d) { SerializeFile(out, d, kCreatorPlx4View); });
    ExpectSavedAs(out, dir.path() / "runs.set", expected);
  }
}

}  // namespace container_test
}  // namespace
