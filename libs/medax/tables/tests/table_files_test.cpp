// What all table files share: the tolerant compares, byte-exact fresh files, loads of the wrong
// kind or of no container at all that leave the target as it was, and refused saves that leave
// an existing file byte-identical.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "data_test_util.h"
#include "tables/CableModel.h"
#include "tables/ChannelTable.h"
#include "tables/LimitLine.h"
#include "tables/Transducer.h"
#include "tables_test_util.h"

namespace {
namespace table_files_test {

namespace {

namespace ser = Sys::Serialization;
using namespace tables_test;
using Kdl::SA::CableModel;
using Kdl::SA::ChannelTable;
using Kdl::SA::FrequencyBand;
using Kdl::SA::LimitLine;
using Sys::SA::Transducer;

double Ulps(double x, int64_t n) {
  return std::bit_cast<double>(std::bit_cast<int64_t>(x) + n);
}

TEST(TableCompare, GreaterOrLessWithinTenUlps) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double a, b;
    bool greaterOrEqual, lessOrEqual;
  };
  const Case cases[] = {
      {1, 1, true, true},
      {2, 1, true, false},
      {1, 2, false, true},
      {Ulps(1, 10), 1, true, true},   // 10 ulps above: almost equal both ways
      {Ulps(1, -10), 1, true, true},  // 10 ulps below
      {Ulps(1, -11), 1, false, true},
      {Ulps(1, 11), 1, true, false},
      {Ulps(0, 5), -Ulps(0, 5), true, true},  // across zero
      {nan, 1, false, false},
      {1, nan, false, false},
      {inf, std::numeric_limits<double>::max(), true, true},  // 1 ulp apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sys::IsGreaterOrAlmostEqual(c.a, c.b, 10), c.greaterOrEqual) << c.a << " " << c.b;
    EXPECT_EQ(Sys::IsLessOrAlmostEqual(c.a, c.b, 10), c.lessOrEqual) << c.a << " " << c.b;
  }
}

// ---- Fresh files --------------------------------------------------------------------------

TEST(TableFiles, FreshTablesWriteTypeNameAndEmptyNameOnly) {
  struct Case {
    const char* kind;
    std::function<std::string(const TempDir&)> save;
    std::string members;  // after the header
  };
  const std::vector<Case> cases = {
      {"cable model",
       [](const TempDir& d) {
         CableModel t;
         return SavedBytes(t, d);
       },
       "00 0F 0C 00 00 00 53 61 43 61 62 6C 65 4D 6F 64 65 6C  01 0F 00 00 00 00  FF"},
      {"limit line",
       [](const TempDir& d) {
         LimitLine t;
         return SavedBytes(t, d);
       },
       "00 0F 0B 00 00 00 53 61 4C 69 6D 69 74 4C 69 6E 65  01 0F 00 00 00 00  FF"},
      {"channel table",
       [](const TempDir& d) {
         ChannelTable t;
         return SavedBytes(t, d);
       },
       "00 0F 0E 00 00 00 53 61 43 68 61 6E 6E 65 6C 54 61 62 6C 65  01 0F 00 00 00 00  FF"},
      {"transducer",
       [](const TempDir& d) {
         Transducer t(1);
         return SavedBytes(t, d);
       },
       "00 0F 0C 00 00 00 53 61 54 72 61 6E 73 64 75 63 65 72  01 10 00 00 00 00  FF"},
  };
  const size_t sizes[] = {56, 55, 58, 56};
  for (size_t k = 0; k < cases.size(); ++k) {
    TempDir dir;
    const std::string bytes = cases[k].save(dir);
    EXPECT_EQ(ToHex(bytes), ToHex(FromHex(kTableHeader + cases[k].members))) << cases[k].kind;
    EXPECT_EQ(bytes.size(), sizes[k]) << cases[k].kind;
  }
}

// Content the fresh file of each kind must wipe out when read in place.
TEST(TableFiles, ReadingAFreshFileInPlaceEmptiesCableModelAndLimitLine) {
  TempDir dir;
  CableModel emptyModel;
  emptyModel.saveFile(dir.path() / "m");
  LimitLine emptyLine;
  emptyLine.saveFile(dir.path() / "l");

  CableModel model;
  model.setName("Old");
  model.setPropagationVelocity(2e8);
  model.insertPoint();
  ser::LoadFile(model, dir.path() / "m");
  EXPECT_EQ(model.getName(), "");
  EXPECT_EQ(model.getPropagationVelocity(), 0.0);
  EXPECT_EQ(model.getNumberOfPoints(), 0u);
  EXPECT_TRUE(model.isValid());

  LimitLine line;
  line.setName("Old");
  line.setXUnit(Sys::Unit::Meter);
  line.insertPoint();
  ser::LoadFile(line, dir.path() / "l");
  EXPECT_EQ(line.getName(), "");
  EXPECT_EQ(line.getXUnit(), Sys::Unit::Hertz);
  EXPECT_EQ(line.getNumberOfPoints(), 0u);
  EXPECT_TRUE(line.isValid());
}

// "RG58", velocity 2e8, one point (1e9 Hz, 3.5), from the container rules.
const std::string kRg58 =
    kTableHeader +
    "00 0F 0C 00 00 00 53 61 43 61 62 6C 65 4D 6F 64 65 6C "                // 0 "SaCableModel"
    "01 0F 04 00 00 00 52 47 35 38 "                                        // 1 "RG58"
    "02 0F 00 00 00 00 "                                                    // 2 ""
    "03 0D 00 00 00 00 84 D7 A7 41 "                                        // 3 2e8
    "04 12 01 00 00 00 11 "                                                 // 4 one composite
    "   00 0D 00 00 00 00 65 CD CD 41  01 0D 00 00 00 00 00 00 0C 40  FF "  // (1e9, 3.5)
    "FF";

TEST(TableFiles, CableModelWithOnePointIsByteExactAndReadsBackEqual) {
  TempDir dir;
  CableModel model;
  model.setName("RG58");
  model.setPropagationVelocity(2e8);
  const size_t row = model.insertPoint();
  model.setPointFrequency(row, 1e9);
  model.setPointAttenuation(row, 3.5);
  const std::string bytes = SavedBytes(model, dir);
  EXPECT_EQ(bytes.size(), 104u);
  EXPECT_EQ(ToHex(bytes), ToHex(FromHex(kRg58)));

  WriteAll(dir.path() / "rg58.CBLMOD", FromHex(kRg58));
  CableModel back;
  back.loadFile(dir.path() / "rg58.CBLMOD");
  EXPECT_EQ(back.getName(), "RG58");
  EXPECT_EQ(back.getDescription(), "");
  EXPECT_EQ(back.getPropagationVelocity(), 2e8);
  ASSERT_EQ(back.getNumberOfPoints(), 1u);
  EXPECT_EQ(back.getPointFrequency(0), 1e9);
  EXPECT_EQ(back.getPointAttenuation(0), 3.5);
  EXPECT_TRUE(back.isValid());

  const kxcdump::Json dump = data_test::DumpJson(bytes);
  const kxcdump::Json* root = dump.find("root");
  ASSERT_NE(root, nullptr);
  std::vector<int> ids, codes;
  for (const auto& m : root->items) {
    ids.push_back(std::stoi(m.find("id")->text));
    codes.push_back(std::stoi(m.find("type")->text));
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(codes, (std::vector<int>{15, 15, 15, 13, 18}));
  EXPECT_EQ(root->items[4].find("value")->find("elem")->text, "17");
}

// ---- Loads that fail ----------------------------------------------------------------------

ChannelTable FilledChannelTable() {
  ChannelTable t;
  t.setName("Channels");
  t.insertBand(FrequencyBand());
  return t;
}

// Loads the file into a filled table of the kind: the error must be E with the text, and the
// table must save the same bytes as before.
template <class E, class Table>
void ExpectLoadRefused(Table table, const std::filesystem::path& file, const std::string& text) {
  TempDir dir;
  const std::string before = SavedBytes(table, dir);
  EXPECT_TRUE(Raises<E>([&] { table.loadFile(file); }, text)) << file;
  EXPECT_EQ(ToHex(SavedBytes(table, dir)), ToHex(before)) << file;
}

TEST(TableFiles, LoadingAnotherKindOrNoContainerLeavesTheTargetUnchanged) {
  TempDir dir;
  const auto cable = dir.path() / "empty.CBLMOD";
  const auto line = dir.path() / "empty.ABSLIM";
  const auto channels = dir.path() / "empty.CHNTAB";
  const auto transducer = dir.path() / "empty.PRITRD";
  const auto notContainer = dir.path() / "lower-case-magic.CBLMOD";
  CableModel().saveFile(cable);
  LimitLine().saveFile(line);
  ChannelTable().saveFile(channels);
  Transducer(1).saveFile(transducer);
  std::string bytes = ReadAll(cable);
  bytes[5] = 't';  // "tavir"
  WriteAll(notContainer, bytes);

  const std::string wide = ser::kErrUnexpectedType;  // member 1 is wide in a transducer
  ExpectLoadRefused<ser::ReadError>(Line({100, 300}, {0, 20}), cable, "Invalid limit line");
  ExpectLoadRefused<Kdl::Common::FileError>(FilledChannelTable(), line, "Invalid format");
  ExpectLoadRefused<ser::ReadError>(SampleCableModel(), channels, "Invalid cable model");
  for (const auto& other : {cable, line, channels})
    ExpectLoadRefused<ser::TypeMismatch>(SampleTransducer(), other, wide);
  ExpectLoadRefused<ser::TypeMismatch>(SampleCableModel(), transducer, wide);
  ExpectLoadRefused<ser::TypeMismatch>(Line({100, 300}, {0, 20}), transducer, wide);
  ExpectLoadRefused<ser::TypeMismatch>(FilledChannelTable(), transducer, wide);

  const std::string magic = ser::kErrNotContainer;
  ExpectLoadRefused<ser::ReadError>(SampleCableModel(), notContainer, magic);
  ExpectLoadRefused<ser::ReadError>(Line({100, 300}, {0, 20}), notContainer, magic);
  ExpectLoadRefused<ser::ReadError>(FilledChannelTable(), notContainer, magic);
  ExpectLoadRefused<ser::ReadError>(SampleTransducer(), notContainer, magic);
  ExpectLoadRefused<ser::ReadError>(SampleTransducer(), dir.path() / "missing", ser::kErrOpenRead);
}

TEST(TableFiles, TruncatedFilesFailAndLeaveTheTargetUnchanged) {
  TempDir dir;
  const std::string whole = FromHex(kRg58);
  for (size_t cut : {size_t{0}, size_t{9}, size_t{31}, size_t{60}, whole.size() - 1}) {
    const auto file = dir.path() / ("cut" + std::to_string(cut));
    WriteAll(file, whole.substr(0, cut));
    CableModel model = SampleCableModel();
    EXPECT_THROW(model.loadFile(file), ser::SerializationError) << cut;
    EXPECT_EQ(model.getName(), "N") << cut;
    EXPECT_EQ(model.getNumberOfPoints(), 1u) << cut;
  }
}

// ---- Refused saves ------------------------------------------------------------------------

TEST(TableFiles, RefusedSaveRaisesTheKindsErrorAndKeepsTheExistingFile) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> save;
  };
  const std::vector<Case> cases = {
      {"one-point limit line",
       [](const std::filesystem::path& f) {
         LimitLine l;
         l.setName("L");
         l.insertPoint();
         EXPECT_TRUE(Raises<ser::WriteError>([&] { l.saveFile(f); }, "Invalid limit line"));
       }},
      {"named channel table without bands",
       [](const std::filesystem::path& f) {
         ChannelTable t;
         t.setName("T");
         EXPECT_TRUE(Raises<Kdl::Common::ListError>(
             [&] { t.saveFile(f); }, "Channel table shall contain at least one frequency band"));
       }},
      {"cable model with a 33-byte name",
       [](const std::filesystem::path& f) {
         CableModel m = SampleCableModel();
         m.setName(std::string(33, 'n'));
         EXPECT_TRUE(Raises<ser::WriteError>([&] { m.saveFile(f); }, "Invalid cable model"));
       }},
      {"transducer in volts",
       [](const std::filesystem::path& f) {
         Transducer t = SampleTransducer();
         t.setUnit(Sys::Unit::Volt);
         EXPECT_TRUE(Raises<Kdl::Common::FileError>([&] { t.saveFile(f); },
                                                    "Invalid transducer: Invalid Unit."));
       }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto file = dir.path() / "table";
    WriteAll(file, "existing content");
    c.save(file);
    EXPECT_EQ(ReadAll(file), "existing content") << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << c.what << ": a temporary file was left behind";
  }
}

}  // namespace

}  // namespace table_files_test
}  // namespace
