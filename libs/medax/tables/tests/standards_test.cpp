// The standards: byte-exact fresh files, named standards of every kind through their files,
// standards that fail their check are never written, loads of another kind leave the target as
// it was, and the rules of each kind as case tables.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data_test_util.h"
#include "tables/ACPStandard.h"
#include "tables/CHPStandard.h"
#include "tables/DVBStandard.h"
#include "tables/OBWStandard.h"
#include "tables/SEMStandard.h"
#include "tables/TDMAStandard.h"
#include "tables_test_util.h"

namespace {
namespace standards_test {

namespace {

namespace ser = Sys::Serialization;
namespace Tv = Sys::Ta::Enum;
using namespace tables_test;
using data_test::Ids;
using data_test::StoredIds;
using Kdl::SA::ACPStandard;
using Kdl::SA::CHPStandard;
using Kdl::SA::OBWStandard;
using Kdl::SA::SEMStandard;
using Kdl::SA::Standard;
using Kdl::SA::TDMAStandard;
using Kdl::Ta::Dvb::DVBStandard;

// The text belongs to the standard doing the reading or writing, not to the kind found in the
// file: a channel-power file loaded as occupied bandwidth reports the second text.
constexpr const char* kInvalid = "Invalid standard";
constexpr const char* kInvalidObw = "Invalid occupied bandwidth standard";

// Moves a positive finite x by n neighbouring doubles, which places a value just inside or just
// outside a comparison tolerance. The rule tables below pass positive values only, because for a
// negative x the direction would be reversed.
double Ulps(double x, int64_t n) {
  return std::bit_cast<double>(std::bit_cast<int64_t>(x) + n);
}

// The members every standard starts with: empty name and description, version 1, then type
// name `typeHex` (code 15, length, bytes).
std::string BaseMembers(const std::string& typeHex) {
  // The pieces are joined as hex text and parsed later by FromHex. The callers in this file end
  // typeHex with the closing FF, as nothing is added after it here.
  return "00 10 00 00 00 00  01 10 00 00 00 00  02 07 01 00 00 00  05 0F " + typeHex;
}

// ---- Files ------------------------------------------------------------------------------------

TEST(Standards, FreshFilesAreByteExact) {
  // The spaces at both ends let this text be joined directly between two member ids; without them
  // neighbouring bytes would run together.
  const std::string zero = " 0D 00 00 00 00 00 00 00 00 ";
  const std::string dvbMembers =
      "00 10 00 00 00 00  01 10 00 00 00 00  02 07 01 00 00 00  04 09 00 00 00 00 "
      "05 0F 0B 00 00 00 44 76 62 53 74 61 6E 64 61 72 64 "  // "DvbStandard"
      "06 14 01 00 00 00 "                                   // TV standard 1
      "0A 14 00 00 00 00  0B 14 00 00 00 00  0C 14 00 00 00 00 "
      "0D" +
      zero + "0E" + zero + "0F" + zero + "10 14 00 00 00 00  11" + zero +
      "12 14 01 00 00 00 "  // power unit dBm
      "13 14 01 00 00 00  14 14 01 00 00 00  15 14 01 00 00 00  16 14 00 00 00 00 "
      "17 14 00 00 00 00  18" +
      zero + "19 14 00 00 00 00  1A 00 01  1B" + zero +
      "1C 14 00 00 00 00  1D 00 01  1E 02 00  1F 14 00 00 00 00 FF";
  struct Case {
    const char* kind;
    std::function<void(const std::filesystem::path&)> save;
    std::string members;
    size_t size;
  };
  // The expected members of CHP and ACP are identical, so a fresh file does not tell these two
  // kinds apart. The TDMA file is one byte longer than the others of 62 because its type name has
  // 14 bytes and not 13.
  const std::vector<Case> cases = {
      {"CHP", [](const auto& f) { CHPStandard().saveFile(f); },
       BaseMembers("0D 00 00 00 53 61 43 68 70 53 74 61 6E 64 61 72 64 FF"), 62},
      {"ACP", [](const auto& f) { ACPStandard().saveFile(f); },
       BaseMembers("0D 00 00 00 53 61 43 68 70 53 74 61 6E 64 61 72 64 FF"), 62},
      {"OBW", [](const auto& f) { OBWStandard().saveFile(f); },
       BaseMembers("0D 00 00 00 53 61 4F 62 77 53 74 61 6E 64 61 72 64 FF"), 62},
      {"SEM", [](const auto& f) { SEMStandard().saveFile(f); },
       BaseMembers("0D 00 00 00 53 61 53 45 4D 53 74 61 6E 64 61 72 64 FF"), 62},
      {"TDMA", [](const auto& f) { TDMAStandard().saveFile(f); },
       BaseMembers("0E 00 00 00 53 61 54 64 6D 61 53 74 61 6E 64 61 72 64 FF"), 63},
      {"DVB", [](const auto& f) { DVBStandard().saveFile(f); }, dvbMembers, 219},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.save(dir.path() / "fresh.std");
    const std::string bytes = ReadAll(dir.path() / "fresh.std");
    EXPECT_EQ(ToHex(bytes), ToHex(FromHex(kStandardHeader + c.members))) << c.kind;
    // The size is written as a plain number, so it also catches a mistake in the expected hex text
    // that the byte comparison would share.
    EXPECT_EQ(bytes.size(), c.size) << c.kind;
  }
  // The channel-power file of the issue, byte for byte.
  TempDir dir;
  // This check spells out the header too, so it does not depend on kStandardHeader or BaseMembers
  // being right.
  CHPStandard().saveFile(dir.path() / "chp");
  EXPECT_EQ(ToHex(ReadAll(dir.path() / "chp")),
            "0F 05 00 00 00 54 61 76 69 72 0F 08 00 00 00 50 4C 58 34 56 69 65 77 11 00 10 00 00 "
            "00 00 01 10 00 00 00 00 02 07 01 00 00 00 05 0F 0D 00 00 00 53 61 43 68 70 53 74 61 "
            "6E 64 61 72 64 FF");
}

// The file with the time stamp of a digital-TV standard (id 4) set to 0; other files unchanged.
std::string WithoutTimeStamp(const std::string& bytes) {
  // The files of the other kinds have no member 4, so one helper serves the round trip of each
  // kind.
  return EditMember(bytes, 4, [](kxcdump::Json& member) { ValueOf(member).text = "0"; });
}

// Saves `original`, loads the file into a fresh standard, and compares what both write (but for
// the time stamp that a load sets).
template <class S>
void ExpectRoundTrip(S original, const std::vector<int>& ids, const char* kind) {
  // The sequence is save, load into a fresh object, save again, compare the two files. A member
  // lost or altered on the way in makes the second file differ, even where no getter is compared.
  // The original is taken by value, so the caller's object is not touched by saving.
  TempDir dir;
  original.saveFile(dir.path() / "a.std");
  S back;
  back.loadFile(dir.path() / "a.std");
  EXPECT_TRUE(back.isValid()) << kind;
  EXPECT_EQ(back.getName(), original.getName()) << kind;
  back.saveFile(dir.path() / "b.std");
  // The time stamp is zeroed on both sides, since loading a digital-TV standard changes it and the
  // second file would otherwise differ.
  EXPECT_EQ(ToHex(WithoutTimeStamp(ReadAll(dir.path() / "b.std"))),
            ToHex(WithoutTimeStamp(ReadAll(dir.path() / "a.std"))))
      << kind;
  // Two files that both lack a member would still be equal, so the list of stored ids is compared
  // with a fixed expectation as well.
  EXPECT_EQ(StoredIds(original), ids) << kind;
}

TEST(Standards, NamedStandardsOfEveryKindTravelWithTheirIds) {
  // The ids that the five kinds below share; with() puts them in front of the ids of one kind. The
  // digital-TV standard also stores 4 and 6, so its list is written out in full.
  const std::vector<int> base = {0, 1, 2, 5};
  auto with = [&](std::vector<int> own) {
    std::vector<int> all = base;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  ExpectRoundTrip(SampleChp(), with(Ids(10, 20)), "CHP");
  ExpectRoundTrip(SampleAcp(), with(Ids(10, 20, {95, 96, 97, 98, 99, 100, 101, 102})), "ACP");
  ExpectRoundTrip(SampleObw(), with(Ids(10, 19)), "OBW");
  ExpectRoundTrip(SampleTdma(), with(Ids(10, 17)), "TDMA");
  ExpectRoundTrip(SampleSem(), with(Ids(9, 18)), "SEM");
  ExpectRoundTrip(SampleDvb(), {0,  1,  2,  4,  5,  6,  10, 11, 12, 13, 14, 15, 16, 17,
                                18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
                  "DVB");

  // Values arrive, not only ids: an adjacent-channel standard with every vector used.
  ACPStandard acp = SampleAcp();
  // Indexes 10 and 11 are the last ones of the transmit spacings and of the adjacent channels.
  // Values placed there would be lost if a vector were stored only up to the two channels in use.
  acp.setTxChannelSpacing(10, 3e5);
  acp.setAdjChannelAbsLimit(11, -499.5);
  acp.setAdjChannelAbsLimitEnabled(11, OffOnType::On);
  acp.setAdjChannelRelLimit(3, 12.5);
  acp.setAdjChannelRelLimitEnabled(3, OffOnType::On);
  TempDir dir;
  acp.saveFile(dir.path() / "acp");
  ACPStandard back;
  back.loadFile(dir.path() / "acp");
  EXPECT_EQ(back.getNofAdjChannels(), 2u);
  EXPECT_EQ(back.getTxChannelSpacing(10), 3e5);
  EXPECT_EQ(back.getAdjChannelAbsLimit(11), -499.5);
  EXPECT_EQ(back.getAdjChannelAbsLimitEnabled(11), OffOnType::On);
  EXPECT_EQ(back.getAdjChannelRelLimit(3), 12.5);
  EXPECT_EQ(back.getAdjChannelRelLimitEnabled(3), OffOnType::On);
  EXPECT_EQ(back.getPowerUnit(), AmptUnit::dBm);
}

// Checks three things for each failing save: the error text, the untouched old file, and that no
// further file is left in the directory.
TEST(Standards, AStandardThatFailsItsCheckIsNeverWritten) {
  struct Case {
    const char* kind;
    std::function<Standard*()> make;
    const char* text;
  };
  // Named, all values zero: each kind fails its check.
  const std::vector<Case> cases = {
      {"CHP", [] { return new CHPStandard; }, kInvalid},
      {"ACP", [] { return new ACPStandard; }, kInvalid},
      {"OBW", [] { return new OBWStandard; }, kInvalidObw},
      {"TDMA", [] { return new TDMAStandard; }, kInvalid},
      {"SEM",
       [] {
         // A mask without segments passes its check, so the count has to be raised for this kind
         // to fail; the other kinds fail with their fresh values.
         auto* s = new SEMStandard;
         s->setNrOfSegments(2);  // two counted segments
         return s;
       },
       kInvalid},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Standard> s(c.make());
    // An unnamed standard counts as valid whatever it holds. Without a name the saves below would
    // succeed.
    s->setName(u"N");
    ASSERT_FALSE(s->isValid()) << c.kind;
    TempDir dir;
    // With an old file in place, the test can tell a refused save from one that empties or
    // replaces the target before it fails.
    WriteAll(dir.path() / "old.std", "old bytes");
    EXPECT_TRUE(Raises<ser::WriteError>([&] { s->saveFile(dir.path() / "old.std"); }, c.text))
        << c.kind;
    EXPECT_EQ(ReadAll(dir.path() / "old.std"), "old bytes") << c.kind;
    // Exactly one directory entry, the old file, so a temporary file left by the failed save would
    // be noticed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1)
        << c.kind;
    // Inside a setup as well.
    EXPECT_TRUE(Raises<ser::WriteError>([&] { medax_test::WriteObject(*s); }, c.text)) << c.kind;
  }
  // The digital-TV standard writes whatever it holds.
  DVBStandard dvb;
  // The check fails here just as for the kinds above, yet all 28 members are written, the same
  // number as in the round-trip list of this kind.
  dvb.setName(u"N");
  EXPECT_FALSE(dvb.isValid());
  EXPECT_EQ(StoredIds(dvb).size(), 28u);
}

TEST(Standards, NamesAndDescriptionsAreCutTo32Units) {
  CHPStandard s;
  s.setName(u"0123456789012345678901234567890123456789");
  // 40 units go in and the first 32 remain, without an error.
  EXPECT_EQ(s.getName(), u"01234567890123456789012345678901");
  // A pair at units 32 and 33 goes whole.
  const std::u16string pair = std::u16string(31, u'a') + u"\U0001F600";
  s.setDescription(pair);
  EXPECT_EQ(s.getDescription(), std::u16string(31, u'a'));
  // 30 units and the pair make exactly 32, so the pair fits. Above, 31 units and the pair made 33;
  // cutting at 32 would have split the pair, so only 31 units remained.
  s.setDescription(std::u16string(30, u'a') + u"\U0001F600");
  EXPECT_EQ(s.getDescription().size(), 32u);
}

// Each target starts as a filled sample, so a failed load that had already changed something would
// show in its bytes.
TEST(Standards, LoadsOfAnotherKindLeaveTheTargetUnchanged) {
  TempDir dir;
  const auto file = [&](const char* name) { return dir.path() / name; };
  SampleObw().saveFile(file("named.OBWSTD"));
  OBWStandard().saveFile(file("unnamed.OBWSTD"));
  SampleTdma().saveFile(file("named.TDMSTD"));
  SampleChp().saveFile(file("named.CHPSTD"));
  CHPStandard().saveFile(file("unnamed.CHPSTD"));
  DVBStandard().saveFile(file("fresh.DVBSTD"));

  struct Case {
    const char* what;
    std::function<Standard*()> target;
    const char* file;
    bool typeMismatch;  // else ReadError with `text`
    const char* text;
  };
  // Named files carry members of their kind, and a member of another type under the same id gives
  // a type mismatch. Unnamed files of the simple kinds hold only the shared members, so nothing
  // clashes while reading and the refusal is the general text of the target kind.
  const std::vector<Case> cases = {
      {"named OBW as TDMA", [] { return new TDMAStandard(SampleTdma()); }, "named.OBWSTD", true,
       ser::kErrUnexpectedType},
      {"named TDMA as OBW", [] { return new OBWStandard(SampleObw()); }, "named.TDMSTD", true,
       ser::kErrUnexpectedType},
      {"unnamed OBW as TDMA", [] { return new TDMAStandard(SampleTdma()); }, "unnamed.OBWSTD",
       false, kInvalid},
      {"CHP as OBW", [] { return new OBWStandard(SampleObw()); }, "named.CHPSTD", false,
       kInvalidObw},
      {"named CHP as ACP", [] { return new ACPStandard(SampleAcp()); }, "named.CHPSTD", false,
       kInvalid},
      {"fresh DVB as CHP", [] { return new CHPStandard(SampleChp()); }, "fresh.DVBSTD", true,
       ser::kErrUnexpectedType},
      {"unnamed CHP as DVB", [] { return new DVBStandard(SampleDvb()); }, "unnamed.CHPSTD", false,
       kInvalid},
      {"no container", [] { return new CHPStandard(SampleChp()); }, "missing", false,
       ser::kErrOpenRead},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Standard> target(c.target());
    // The full stored form is kept and not just a few getters, so a change to any stored member is
    // found by the comparison after the failed load.
    const std::string before = data_test::ContainerBytes(*target);
    auto load = [&] { target->loadFile(file(c.file)); };
    if (c.typeMismatch)
      EXPECT_TRUE(Raises<ser::TypeMismatch>(load, c.text)) << c.what;
    else
      EXPECT_TRUE(Raises<ser::ReadError>(load, c.text)) << c.what;
    EXPECT_EQ(ToHex(data_test::ContainerBytes(*target)), ToHex(before)) << c.what;
  }

  // An adjacent-channel file serves the channel-power standard.
  SampleAcp().saveFile(file("named-acp.CHPSTD"));
  // This works in one direction only: the table above shows that a channel-power file is refused
  // by the adjacent-channel standard.
  CHPStandard chp;
  chp.loadFile(file("named-acp.CHPSTD"));
  EXPECT_EQ(chp.getName(), u"ACP");
  EXPECT_EQ(chp.getChannelBandwidth(), 100000);
}

// Contrasts ser::LoadFile, which reads into the object as it stands, with the loadFile member.
// Members missing from the source can keep their old values here, and that is why a file refused
// by loadFile can be accepted.
TEST(Standards, ReadingInPlaceKeepsWhatTheKindKeeps) {
  TempDir dir;
  SampleChp().saveFile(dir.path() / "chp");
  // A channel-power file read into an existing adjacent-channel standard keeps its channels.
  ACPStandard acp = SampleAcp();
  // A value of its own for channel 4 shows later that the channels were really kept and not set
  // again to the sample's spacing.
  acp.setAdjChannelSpacing(4, 7e5);
  ser::LoadFile(acp, dir.path() / "chp");
  EXPECT_EQ(acp.getName(), u"CHP");
  EXPECT_EQ(acp.getAdjChannelSpacing(4), 7e5);
  // The power unit comes from the channel-power file, while the spacing above is still the
  // target's own: the result is a mixture of both, and it is valid.
  EXPECT_EQ(acp.getPowerUnit(), AmptUnit::dBuV);
  EXPECT_TRUE(acp.isValid());

  // Name and description of the other kinds go when the source lacks them; the digital-TV
  // standard keeps them.
  const std::string chpNoName = EditMember(data_test::ContainerBytes(acp), 0, nullptr);
  data_test::LoadBytes(acp, chpNoName);
  EXPECT_EQ(acp.getName(), u"");
  DVBStandard source = SampleDvb();
  source.setChannelBandwidth(6e6);
  const std::string dvbNoTexts =
      EditMember(EditMember(data_test::ContainerBytes(source), 0, nullptr), 1, nullptr);
  DVBStandard dvb = SampleDvb();
  dvb.setName(u"Kept");
  dvb.setDescription(u"D");
  data_test::LoadBytes(dvb, dvbNoTexts);
  EXPECT_EQ(dvb.getName(), u"Kept");
  EXPECT_EQ(dvb.getDescription(), u"D");
  // The bandwidth shows that the read took place; the name and description were kept because the
  // source lacks them and not because nothing was read.
  EXPECT_EQ(dvb.getChannelBandwidth(), 6e6);
}

// A file without a version member counts as version 1, so it loads like a current one. An explicit
// 0 is kept as 0 and makes the adjacent-channel standard refuse a file that the channel-power
// standard accepts.
TEST(Standards, FileVersion) {
  ACPStandard sample = SampleAcp();
  const std::string acp = data_test::ContainerBytes(sample);
  const std::string noVersion = EditMember(acp, 2, nullptr);
  const std::string version0 =
      EditMember(acp, 2, [](kxcdump::Json& member) { ValueOf(member).text = "0"; });
  TempDir dir;
  WriteAll(dir.path() / "no-version", noVersion);
  WriteAll(dir.path() / "version-0", version0);
  ACPStandard s;
  s.loadFile(dir.path() / "no-version");
  EXPECT_TRUE(s.isVersionAtLeast(1));
  EXPECT_FALSE(s.isVersionAtLeast(2));
  // Version 0: a valid channel-power standard, no valid adjacent-channel standard.
  EXPECT_TRUE(Raises<ser::ReadError>([&] { s.loadFile(dir.path() / "version-0"); }, kInvalid));
  CHPStandard chp;
  chp.loadFile(dir.path() / "version-0");
  EXPECT_FALSE(chp.isVersionAtLeast(1));
  // Written again as version 1.
  chp.saveFile(dir.path() / "again");
  EXPECT_TRUE(chp.isVersionAtLeast(1));
  CHPStandard again;
  again.loadFile(dir.path() / "again");
  EXPECT_TRUE(again.isVersionAtLeast(1));
}

// ---- Rules ------------------------------------------------------------------------------------

template <class S>
struct RuleCase {
  const char* what;
  std::function<void(S&)> change;
  bool valid;
};

// Applies each change to its own copy of a valid sample, so the rows do not affect one another and
// a failing row points at one change.
template <class S>
void ExpectRules(S sample, const std::vector<RuleCase<S>>& cases) {
  ASSERT_TRUE(sample.isValid());
  for (const RuleCase<S>& c : cases) {
    S s = sample;
    c.change(s);
    EXPECT_EQ(s.isValid(), c.valid) << c.what;
    // The cached result follows every setter.
    s.setName(u"");
    EXPECT_TRUE(s.isValid()) << c.what << " (unnamed)";
  }
}

TEST(ChpStandard, Rules) {
  // Span limits are compared with a tolerance: one ulp above 2e10 passes and 11 ulps below 100
  // fails. The resolution bandwidth has none, since a single ulp beside 300 is already refused. A
  // value whose auto flag is on is not checked.
  ExpectRules<CHPStandard>(
      SampleChp(),
      {
          {"sample", [](CHPStandard&) {}, true},
          {"fresh values",
           [](CHPStandard& s) {
             // The assignment replaces the whole sample, name included, so the name has to be set
             // again or the fresh values would pass as an unnamed standard.
             s = CHPStandard();
             s.setName(u"N");
           },
           false},
          {"span 2e10", [](CHPStandard& s) { s.setSpan(2e10); }, true},
          {"span 1 ulp above 2e10", [](CHPStandard& s) { s.setSpan(Ulps(2e10, 1)); }, true},
          {"span 2.0000001e10", [](CHPStandard& s) { s.setSpan(2.0000001e10); }, false},
          {"span 100", [](CHPStandard& s) { s.setSpan(100); }, true},
          {"span 11 ulps below 100", [](CHPStandard& s) { s.setSpan(Ulps(100, -11)); }, false},
          {"span NaN", [](CHPStandard& s) { s.setSpan(std::nan("")); }, false},
          {"span 0 with auto span",
           [](CHPStandard& s) {
             // 0 is far below the lower limit for the span, so only the auto flag lets this row
             // pass.
             s.setSpan(0);
             s.setAutoSpan(OffOnType::On);
           },
           true},
          {"RBW 300", [](CHPStandard& s) { s.setResolutionBandwidth(300); }, true},
          {"RBW 299.9999", [](CHPStandard& s) { s.setResolutionBandwidth(299.9999); }, false},
          {"RBW 1 ulp off 300", [](CHPStandard& s) { s.setResolutionBandwidth(Ulps(300, 1)); },
           false},
          {"RBW 299.9999 with auto RBW",
           [](CHPStandard& s) {
             // The same 299.9999 fails in the row above, which makes the flag the only difference
             // between the two results.
             s.setResolutionBandwidth(299.9999);
             s.setAutoResolutionBandwidth(OffOnType::On);
           },
           true},
          {"VBW 10", [](CHPStandard& s) { s.setVideoBandwidth(10); }, true},
          {"VBW 20", [](CHPStandard& s) { s.setVideoBandwidth(20); }, false},
          {"VBW 20 with auto VBW",
           [](CHPStandard& s) {
             s.setVideoBandwidth(20);
             s.setAutoVideoBandwidth(OffOnType::On);
           },
           true},
          {"sweep time 0.0001", [](CHPStandard& s) { s.setSweepTime(0.0001); }, true},
          {"sweep time 0.00001", [](CHPStandard& s) { s.setSweepTime(0.00001); }, false},
          {"sweep time 1000.001", [](CHPStandard& s) { s.setSweepTime(1000.001); }, false},
          {"sweep time inf with auto",
           [](CHPStandard& s) {
             // Not even an infinite sweep time matters while the flag is on; the stored number is
             // left out of the check.
             s.setSweepTime(std::numeric_limits<double>::infinity());
             s.setAutoSweepTime(OffOnType::On);
           },
           true},
          {"detector 5", [](CHPStandard& s) { s.setTraceDetector(TraceDetector{5}); }, true},
          {"detector 4", [](CHPStandard& s) { s.setTraceDetector(TraceDetector{4}); }, false},
          {"channel bandwidth 99", [](CHPStandard& s) { s.setChannelBandwidth(99); }, false},
          {"any power unit", [](CHPStandard& s) { s.setPowerUnit(AmptUnit{77}); }, true},
      });
}

TEST(AcpStandard, Rules) {
  // The adjacent-channel rules come on top of the channel-power ones, as the span row shows.
  // Spacing has to reach the bandwidth, with a tolerance of 10 ulps: for 1e5, ten doubles below
  // still pass and eleven fail.
  ExpectRules<ACPStandard>(
      SampleAcp(),
      {
          {"12 channels in use", [](ACPStandard& s) { s.setNofAdjChannels(12); }, true},
          {"13 channels in use", [](ACPStandard& s) { s.setNofAdjChannels(13); }, false},
          {"channel-power rule", [](ACPStandard& s) { s.setSpan(0); }, false},
          {"2 in use, zero channels behind",
           [](ACPStandard& s) {
             // Only two channels are in use, yet zero values in the other ten make the standard
             // invalid. All twelve channels must hold acceptable values whatever the count says.
             for (size_t i = 2; i < 12; ++i) {
               s.setAdjChannelBandwidth(i, 0);
               s.setAdjChannelSpacing(i, 0);
             }
           },
           false},
          {"spacing equal to bandwidth", [](ACPStandard& s) { s.setAdjChannelSpacing(5, 1e5); },
           true},
          {"spacing 10 ulps below bandwidth",
           [](ACPStandard& s) { s.setAdjChannelSpacing(5, Ulps(1e5, -10)); }, true},
          {"spacing 11 ulps below bandwidth",
           [](ACPStandard& s) { s.setAdjChannelSpacing(5, Ulps(1e5, -11)); }, false},
          {"adjacent bandwidth above 2e10",
           [](ACPStandard& s) {
             // Spacing is raised together with the bandwidth, so the rule that spacing must not be
             // smaller is met and the bandwidth limit alone decides.
             s.setAdjChannelBandwidth(0, 3e10);
             s.setAdjChannelSpacing(0, 3e10);
           },
           false},
          {"tx spacing below the channel bandwidth",
           [](ACPStandard& s) { s.setTxChannelSpacing(10, 99999); }, false},
          {"tx spacing equal to the channel bandwidth",
           [](ACPStandard& s) { s.setTxChannelSpacing(10, 100000); }, true},
          {"abs limit 600, off", [](ACPStandard& s) { s.setAdjChannelAbsLimit(11, 600); }, true},
          {"abs limit 600, on",
           [](ACPStandard& s) {
             // The row above sets the same 600 with the flag off and passes: a limit is checked
             // only when it is enabled.
             s.setAdjChannelAbsLimit(11, 600);
             s.setAdjChannelAbsLimitEnabled(11, OffOnType::On);
           },
           false},
          {"rel limit -500, on",
           [](ACPStandard& s) {
             // The lower end is accepted at -500 and refused at -600 in the next row, both with
             // the limit enabled.
             s.setAdjChannelRelLimit(0, -500);
             s.setAdjChannelRelLimitEnabled(0, OffOnType::On);
           },
           true},
          {"rel limit -600, on",
           [](ACPStandard& s) {
             s.setAdjChannelRelLimit(0, -600);
             s.setAdjChannelRelLimitEnabled(0, OffOnType::On);
           },
           false},
      });
}

// Files whose vectors hold another element count than the standard needs.
TEST(AcpStandard, FilesWithShortVectorsAreRefused) {
  ACPStandard sample = SampleAcp();
  const std::string bytes = data_test::ContainerBytes(sample);
  auto dropLast = [](kxcdump::Json& member) {
    // find() hands out a pointer to const, but the member itself came in as a modifiable
    // reference, so casting const away to remove its last item is well defined.
    auto& items = const_cast<kxcdump::Json&>(*ValueOf(member).find("items")).items;
    items.pop_back();
  };
  TempDir dir;
  for (int id : {96, 97, 98, 99, 100, 101, 102}) {
    WriteAll(dir.path() / "short", EditMember(bytes, id, dropLast));
    ACPStandard s = SampleAcp();
    // The sample uses 2 channels, so the 7 marks this object. Finding 7 after the failed load
    // shows that the target was not replaced.
    s.setNofAdjChannels(7);
    EXPECT_TRUE(Raises<ser::ReadError>([&] { s.loadFile(dir.path() / "short"); }, kInvalid)) << id;
    EXPECT_EQ(s.getNofAdjChannels(), 7u) << id;
    // Read in place, the standard holds the short vector and stays invalid.
    EXPECT_THROW(ser::LoadFile(s, dir.path() / "short"), ser::ReadError) << id;
    EXPECT_FALSE(s.isValid()) << id;
  }
  // Unnamed, the same file is a valid (unused) standard.
  WriteAll(dir.path() / "short-unnamed",
           EditMember(EditMember(bytes, 96, dropLast), 0,
                      [](kxcdump::Json& member) { ValueOf(member).text = ""; }));
  ACPStandard unnamed;
  unnamed.loadFile(dir.path() / "short-unnamed");
  EXPECT_TRUE(unnamed.isValid());
  // Member 96 lost its last element, so index 10 is now past the end. The accessor goes by the
  // actual size of the vector, and a standard that counts as valid can still throw here.
  EXPECT_THROW(unnamed.getTxChannelSpacing(10), std::out_of_range);
}

TEST(Standards, IndexedAccessorsStayInsideTheVectors) {
  ACPStandard acp = SampleAcp();
  EXPECT_EQ(acp.getTxChannelSpacing(10), 2e5);
  EXPECT_THROW(acp.getTxChannelSpacing(11), std::out_of_range);
  EXPECT_THROW(acp.setTxChannelSpacing(11, 1), std::out_of_range);
  EXPECT_THROW(acp.setAdjChannelBandwidth(12, 1), std::out_of_range);
  // Cut to 32 bits this index would become 0 and be accepted, so the bounds test has to work on
  // the full size_t.
  EXPECT_THROW(acp.getAdjChannelRelLimitEnabled(size_t{1} << 40), std::out_of_range);
  // The refused setters above left the values as they were, so the sample still passes its check.
  EXPECT_TRUE(acp.isValid());

  SEMStandard sem;
  // A fresh mask already has 20 segments with default values, index 19 being the last. The number
  // in use is a separate count.
  EXPECT_EQ(sem.getRBW(0), 30000);
  EXPECT_EQ(sem.getRangeStart(19), -500000);
  EXPECT_EQ(sem.getLimitCheckMode(19), SemLimitCheckMode::ReferenceChannel);
  EXPECT_THROW(sem.getRangeStop(20), std::out_of_range);
  EXPECT_THROW(sem.setLimitStopRel(20, 0), std::out_of_range);
  EXPECT_THROW(sem.setLimitCheckMode(65535, SemLimitCheckMode::None), std::out_of_range);
}

TEST(ObwTdmaStandard, Rules) {
  // Sweep time may go down to 0.000001 for this kind, while the occupied-bandwidth table below
  // refuses 0.00001.
  ExpectRules<TDMAStandard>(
      SampleTdma(),
      {
          {"sweep time 0.00001", [](TDMAStandard& s) { s.setSweepTime(0.00001); }, true},
          {"sweep time 0.000001", [](TDMAStandard& s) { s.setSweepTime(0.000001); }, true},
          {"sweep time 0.0000009", [](TDMAStandard& s) { s.setSweepTime(0.0000009); }, false},
          {"burst length 0 with every auto on",
           [](TDMAStandard& s) {
             // The auto flags cover both bandwidths and the sweep time only; a burst length of 0
             // is refused even with all three switched on.
             s.setBurstLength(0);
             s.setAutoResolutionBandwidth(OffOnType::On);
             s.setAutoVideoBandwidth(OffOnType::On);
             s.setAutoSweepTime(OffOnType::On);
           },
           false},
          {"burst length 1000", [](TDMAStandard& s) { s.setBurstLength(1000); }, true},
          {"RBW 50", [](TDMAStandard& s) { s.setResolutionBandwidth(50); }, false},
          {"VBW 3e6", [](TDMAStandard& s) { s.setVideoBandwidth(3e6); }, true},
          {"detector 6", [](TDMAStandard& s) { s.setTraceDetector(TraceDetector{6}); }, false},
      });
  ExpectRules<OBWStandard>(
      SampleObw(),
      {
          {"sweep time 0.00001", [](OBWStandard& s) { s.setSweepTime(0.00001); }, false},
          {"sweep time 0.00001 with auto",
           [](OBWStandard& s) {
             // The row above fails with the same 0.00001, so the flag is what removes the sweep
             // time from the check.
             s.setSweepTime(0.00001);
             s.setAutoSweepTime(OffOnType::On);
           },
           true},
          {"span 99", [](OBWStandard& s) { s.setSpan(99); }, false},
          {"channel bandwidth 2e10", [](OBWStandard& s) { s.setChannelBandwidth(2e10); }, true},
      });
}

// Segment i of a mask: range, mode, RBW; limits 0.
struct Segment {
  double start, stop;
  SemLimitCheckMode mode;
  // The same value as in a fresh mask, so rows that leave it out test the ranges and modes without
  // bringing in the bandwidth rule.
  double rbw = 30000;
};

// Builds a named mask, since an unnamed one would pass whatever its segments are. The setters
// throw from index 20 on, so at most 20 segments can be given.
SEMStandard Mask(SEMStandard::SEMType::Type type, const std::vector<Segment>& segments) {
  SEMStandard s;
  s.setName(u"M");
  s.setType(type);
  s.setNrOfSegments(static_cast<uint32_t>(segments.size()));
  for (size_t i = 0; i < segments.size(); ++i) {
    s.setRangeStart(i, segments[i].start);
    s.setRangeStop(i, segments[i].stop);
    s.setLimitCheckMode(i, segments[i].mode);
    s.setRBW(i, segments[i].rbw);
  }
  return s;
}

TEST(SemStandard, Rules) {
  using T = SEMStandard::SEMType;
  constexpr auto Off = SemLimitCheckMode::None;
  constexpr auto Ref = SemLimitCheckMode::ReferenceChannel;
  constexpr auto Peak = SemLimitCheckMode::ReferencePeak;
  constexpr auto Abs = SemLimitCheckMode::Absolute;
  struct Case {
    const char* what;
    SEMStandard mask;
    bool validSa, validTv;
  };
  // Puts v into the stop limit of the first segment, which is checked, or of the second, which is
  // in mode 0. The limit range holds in both: -401 fails even where the segment is not checked.
  auto limits = [](double v, bool checked) {
    SEMStandard s = Mask(T::SpectrumAnalyzer, {{-500000, 0, Ref}, {0, 500000, Off}});
    s.setLimitStopRel(checked ? 0 : 1, v);
    return s;
  };
  // Works on a copy, so one constant mask can be tried as three types.
  auto type = [](SEMStandard s, T::Type t) {
    s.setType(t);
    return s;
  };
  // A mask with segments needs exactly one in a reference mode: two fail, and so does a lone
  // segment in mode 0. Segments may touch or leave a gap but not overlap, and the whole range must
  // be symmetric about 0. Narrow segments are accepted when their mode is None.
  const std::vector<Case> cases = {
      {"no segments", Mask(T::Other, {}), true, true},
      {"one segment", Mask(T::SpectrumAnalyzer, {{-500000, 500000, Ref}}), true, true},
      {"two counted", Mask(T::SpectrumAnalyzer, {{-500000, -100000, Ref}, {100000, 500000, Peak}}),
       false, false},
      {"one counted", Mask(T::SpectrumAnalyzer, {{-500000, -100000, Ref}, {100000, 500000, Off}}),
       true, true},
      {"touching", Mask(T::SpectrumAnalyzer, {{-500000, 0, Ref}, {0, 500000, Off}}), true, true},
      {"overlapping", Mask(T::SpectrumAnalyzer, {{-500000, 10000, Ref}, {0, 500000, Off}}), false,
       false},
      {"not symmetric", Mask(T::SpectrumAnalyzer, {{-400000, 500000, Ref}}), false, false},
      {"narrow", Mask(T::SpectrumAnalyzer, {{-25000, 25000, Ref}}), false, true},
      {"zero width, checked",
       Mask(T::SpectrumAnalyzer, {{-25000, 25000, Ref}, {25000, 25000, Off}, {25000, 25000, Abs}}),
       false, false},
      {"narrow but not checked",
       Mask(T::SpectrumAnalyzer, {{-500000, -499990, Off}, {-499990, 500000, Ref}}), true, true},
      {"width exactly the minimum", Mask(T::SpectrumAnalyzer, {{-50000, 50000, Ref}}), true, true},
      {"only a segment in mode 0", Mask(T::SpectrumAnalyzer, {{-500000, 500000, Off}}), false,
       false},
      {"RBW 10000", Mask(T::SpectrumAnalyzer, {{-500000, 500000, Ref, 10000}}), false, true},
      {"RBW 3e6", Mask(T::SpectrumAnalyzer, {{-500000, 500000, Ref, 3e6}}), false, false},
      {"limit 400", limits(400, true), true, true},
      {"limit 401", limits(401, true), false, false},
      {"limit -401 in a mode-0 segment", limits(-401, false), false, false},
      {"21 segments",
       [] {
         // Only the count is raised to 21, because Mask would throw while filling the segment at
         // index 20.
         SEMStandard s = Mask(T::SpectrumAnalyzer, {{-500000, 500000, Ref}});
         s.setNrOfSegments(21);
         return s;
       }(),
       false, false},
      {"mask 1.99e10 wide", Mask(T::SpectrumAnalyzer, {{-0.995e10, 0.995e10, Ref}}), true, true},
      {"mask wider than 1.99e10", Mask(T::SpectrumAnalyzer, {{-1e10, 1e10, Ref}}), false, false},
      {"NaN range", Mask(T::SpectrumAnalyzer, {{std::nan(""), 500000, Ref}}), false, false},
  };
  for (const Case& c : cases) {
    // The two types differ in strictness: a 50000 wide segment with the default bandwidth, or a
    // bandwidth of 10000, passes for Tv and fails for SpectrumAnalyzer.
    EXPECT_EQ(type(c.mask, T::SpectrumAnalyzer).isValid(), c.validSa) << c.what;
    EXPECT_EQ(type(c.mask, T::Tv).isValid(), c.validTv) << c.what;
    // The third type accepts no segments at all, so its expected result follows from the count and
    // needs no column in the table.
    EXPECT_EQ(type(c.mask, T::Other).isValid(), c.mask.getNrOfSegments() == 0) << c.what;
  }
}

TEST(DvbStandard, Rules) {
  // Fresh and unnamed, the standard is valid with these defaults; giving it a name below is enough
  // to make the same values fail.
  DVBStandard fresh;
  EXPECT_TRUE(fresh.isValid());
  EXPECT_EQ(fresh.getTvStandard(), Tv::TvStandard::DvbTH);
  EXPECT_EQ(fresh.getPowerUnit(), Sys::Unit::dBm);
  EXPECT_TRUE(fresh.getFFTWindowPositionAuto());
  EXPECT_TRUE(fresh.getDecodedPLPIDAuto());
  EXPECT_TRUE(fresh.getUseChannelBandwidth());
  fresh.setName(u"N");
  EXPECT_FALSE(fresh.isValid());

  using D = DVBStandard;
  auto tv = [](Tv::TvStandard::Type t, double bandwidth) {
    // The returned closure runs after tv has returned, so it has to hold copies of t and bandwidth
    // and not references to them.
    return [=](D& s) {
      s.setTvStandard(t);
      s.setChannelBandwidth(bandwidth);
    };
  };
  // The permitted bandwidths depend on the TV standard: 1.7 MHz passes for DVB-T2 and fails for
  // DVB-T/H. Position 51 fails only once the automatic setting is switched off.
  ExpectRules<D>(
      SampleDvb(),
      {
          {"TV standard 0", [](D& s) { s.setTvStandard(Tv::TvStandard::None); }, false},
          {"1.7 MHz, DVB-T2", tv(Tv::TvStandard::DvbT2, 1.7e6), true},
          {"1.7 MHz, DVB-T/H", tv(Tv::TvStandard::DvbTH, 1.7e6), false},
          {"5 MHz, ISDB-T", tv(Tv::TvStandard::IsdbT, 5e6), true},
          {"6.5 MHz, DVB-T2", tv(Tv::TvStandard::DvbT2, 6.5e6), false},
          {"video bandwidth 30", [](D& s) { s.setVideoBandwidth(30); }, false},
          {"video bandwidth 30 with auto",
           [](D& s) {
             // 30 is refused in the row above; with the flag on it is not looked at.
             s.setVideoBandwidth(30);
             s.setAutoVideoBandwidth(OffOnType::On);
           },
           true},
          {"power unit 4 (dB)", [](D& s) { s.setPowerUnit(Sys::Unit::dB); }, false},
          {"power unit W/m^2", [](D& s) { s.setPowerUnit(Sys::Unit::Watt_m2); }, true},
          {"span -1", [](D& s) { s.setSpan(-1); }, false},
          {"span 1e300", [](D& s) { s.setSpan(1e300); }, true},
          {"FFT position 50",
           [](D& s) {
             // The sample has the automatic position on, so it must be switched off first or the
             // number would not be checked. 50 passes and 51 in the next row does not.
             s.setFFTWindowPositionAuto(false);
             s.setFFTWindowPosition(50);
           },
           true},
          {"FFT position 51",
           [](D& s) {
             s.setFFTWindowPositionAuto(false);
             s.setFFTWindowPosition(51);
           },
           false},
          {"FFT position 51, auto", [](D& s) { s.setFFTWindowPosition(51); }, true},
          {"sweep time 0.000001", [](D& s) { s.setSweepTime(0.000001); }, true},
          {"bit stream 5", [](D& s) { s.setBitstream(Tv::DemodBitStream::Type{5}); }, true},
          {"bit stream 6", [](D& s) { s.setBitstream(Tv::DemodBitStream::Type{6}); }, false},
          {"symbol loop 3", [](D& s) { s.setSymbolLoop(Tv::DemodSymbolLoop::Type{3}); }, false},
          {"channel adaption 3",
           [](D& s) { s.setChannelAdaption(Tv::DemodChannelAdaption::Type{3}); }, false},
          {"lock condition 2", [](D& s) { s.setLockCondition(Tv::DemodLockCondition::Type{2}); },
           false},
          {"sideband 2", [](D& s) { s.setSidebandPosition(Tv::SidebandPosition::Type{2}); }, false},
          {"profile 2", [](D& s) { s.setDVBT2Profile(Tv::DemodDvbt2Profile::Type{2}); }, false},
          {"PLP 255", [](D& s) { s.setDecodedPLPID(255); }, true},
          {"detector 4", [](D& s) { s.setTraceDetector(TraceDetector{4}); }, false},
      });
}

uint32_t TimeStampOf(DVBStandard& s) {
  // Reads the time stamp from the stored form, by its id 4, so the tests see the value that would
  // be written to a file.
  const kxcdump::Json dump = data_test::DumpJson(data_test::ContainerBytes(s));
  for (const auto& member : dump.find("root")->items)
    if (member.find("id")->text == "4")
      return static_cast<uint32_t>(std::stoul(member.find("value")->text));
  // Marks the test as failed and carries on. A fatal assertion cannot be used in a function that
  // returns a value, so a 0 follows.
  ADD_FAILURE() << "no time stamp";
  return 0;
}

// It lives outside the test so that the clock function, a lambda without captures, can read it and
// the test can change the time between loads.
uint32_t clockValue = 0;

TEST(DvbStandard, EveryLoadStampsTheTime) {
  // Creating the guard installs the test clock and keeps the previous one; its destructor puts
  // that back however the test ends. Otherwise later tests would go on using the test clock.
  struct ClockGuard {
    Kdl::Ta::Dvb::StandardClock previous =
        Kdl::Ta::Dvb::SetStandardClock([] { return clockValue; });
    ~ClockGuard() { Kdl::Ta::Dvb::SetStandardClock(previous); }
  } guard;
  TempDir dir;
  clockValue = 1000;
  DVBStandard stamped = SampleDvb();
  SampleDvb().saveFile(dir.path() / "zero");  // time stamp 0
  // The file holds 0 and the clock says 1000. They differ, so the clock value is taken as it is.
  stamped.loadFile(dir.path() / "zero");
  EXPECT_EQ(TimeStampOf(stamped), 1000u);
  stamped.saveFile(dir.path() / "1000");

  DVBStandard s;
  s.loadFile(dir.path() / "1000");  // the clock equals the stored value
  // When the clock equals the stored stamp, one is added, 1000 + 1 = 1001, so a load gives a stamp
  // that differs from the one in the file.
  EXPECT_EQ(TimeStampOf(s), 1001u);
  clockValue = 5000;
  s.loadFile(dir.path() / "1000");  // a later clock
  EXPECT_EQ(TimeStampOf(s), 5000u);
  // Clock and stored stamp are both the largest 32-bit value, so adding one wraps round to 0,
  // which still differs from the stored stamp.
  clockValue = 0xFFFFFFFF;
  WriteAll(dir.path() / "max", EditMember(ReadAll(dir.path() / "1000"), 4, [](kxcdump::Json& m) {
             ValueOf(m).text = "4294967295";
           }));
  s.loadFile(dir.path() / "max");
  EXPECT_EQ(TimeStampOf(s), 0u);

  // A failed load leaves the time stamp; a read in place does not stamp.
  CHPStandard().saveFile(dir.path() / "chp");
  // Moving the clock to 7000 makes a wrongly set stamp visible: the refused load must leave 0, and
  // the read in place must give the 1000 from the file.
  clockValue = 7000;
  EXPECT_TRUE(Raises<ser::ReadError>([&] { s.loadFile(dir.path() / "chp"); }, kInvalid));
  EXPECT_EQ(TimeStampOf(s), 0u);
  ser::LoadFile(s, dir.path() / "1000");
  EXPECT_EQ(TimeStampOf(s), 1000u);
}

}  // namespace

}  // namespace standards_test
}  // namespace
