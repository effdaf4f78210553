// Limits and the TV limit tables: values, grids and ranges, the stored forms, the table files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "bytes_source.h"
#include "data_test_util.h"
#include "setups/tv/LimitTables.h"
#include "setups/tv/Limits.h"
#include "test_util.h"

namespace {
namespace tv_limits_test {

namespace {

using Sys::Ta::ErrorRateType;
using namespace Sys::Ta::Dvb;
using data_test::ContainerBytes;
using data_test::Ids;
using data_test::LoadBytes;
using data_test::StoredIds;
using medax_test::FromHex;
using medax_test::Raises;
using medax_test::ToHex;

// A power-level limit on its own record.
struct DoubleLimit {
  // The record has to stand before the limit: members are initialised in the order of their
  // declaration, and the limit is built on the record's address. A test can go through the limit's
  // checks or change the record directly.
  LimitRecord<double> record{};
  // After the record come minimum, maximum and resolution, then whether the low side exists and
  // whether the high side exists. SideThatDoesNotExistIsRefused shows the order of the two flags:
  // with true, false it is setHigh that raises.
  LimitData<double> limit{&record, -199.9, 99.0, 0.1, true, true};
};

TEST(Limit, NewLimitHasBothSidesOffAtTheEndsOfItsRange) {
  DoubleLimit l;
  EXPECT_EQ(l.limit.getHigh(), std::make_pair(99.0, true));
  EXPECT_EQ(l.limit.getLow(), std::make_pair(-199.9, true));
  EXPECT_TRUE(l.limit.isValid());
  EXPECT_FALSE(l.limit.isChanged());
  // With both sides off nothing counts as outside, not even values far beyond the range from
  // -199.9 to 99.0.
  for (double x : {-1e300, -199.9, 0.0, 99.0, 1e300}) EXPECT_FALSE(l.limit.isOutside(x)) << x;
}

TEST(Limit, SetHighRoundsToTheResolution) {
  struct Case {
    double resolution, x, stored;
  } cases[] = {
      {0.1, 12.345, 12.3},
      {0.1, 12.35, 12.3},  // 12.35 / 0.1 lies just below 123.5
      {0.5, 7.25, 7.5},    // halves away from zero
  };
  // The value is divided by the resolution, rounded to a whole number of steps and scaled back:
  // 12.345 / 0.1 = 123.45 gives 123 steps or 12.3, and 7.25 / 0.5 = 14.5 gives 15 steps or 7.5.
  // Each case gets a zeroed record, so isChanged() can report just this one edit.
  for (const Case& c : cases) {
    LimitRecord<double> record{};
    LimitData<double> limit(&record, -100, 100, c.resolution, true, true);
    limit.setHigh(c.x, false);
    // EXPECT_DOUBLE_EQ leaves room for a few units in the last place, since a multiple of 0.1 need
    // not be the same double as the literal.
    EXPECT_DOUBLE_EQ(limit.getHigh().first, c.stored) << c.x;
    EXPECT_FALSE(limit.isHighOff());
    EXPECT_TRUE(limit.isChanged());
  }
}

TEST(Limit, RefusedValueLeavesTheSideAsItWas) {
  DoubleLimit l;
  // 99.96 is above the maximum of 99.0, whether or not it is first rounded to 100.0.
  EXPECT_TRUE(Raises<std::range_error>([&] { l.limit.setHigh(99.96, false); },
                                       "Limit: Invalid high value"));
  // Neither the value nor the off flag of the refused entry stays.
  EXPECT_EQ(l.limit.getHigh(), std::make_pair(99.0, true));
  EXPECT_FALSE(l.limit.isChanged());

  // With the low side on at 10, a high value of 5 lies inside the range but would cross the low
  // one, so it is refused as long as the high side is to be on.
  l.limit.setLow(10, false);
  EXPECT_TRUE(
      Raises<std::range_error>([&] { l.limit.setHigh(5, false); }, "Limit: Invalid high value"));
  // The same 5 is taken when the side goes in as off, so the stored pair may be crossed (high 5,
  // low 10) as long as one of the two is off.
  l.limit.setHigh(5, true);  // off: only the range counts
  EXPECT_EQ(l.limit.getHigh(), std::make_pair(5.0, true));
  EXPECT_TRUE(
      Raises<std::range_error>([&] { l.limit.setLow(-200, false); }, "Limit: Invalid low value"));
  // The refused -200 lies below the minimum of -199.9, and the low side keeps both its value and
  // its on state.
  EXPECT_EQ(l.limit.getLow(), std::make_pair(10.0, false));
}

TEST(Limit, SideThatDoesNotExistIsRefused) {
  LimitRecord<double> record{};
  LimitData<double> merLimit(&record, 0, 60, 0.1, true, false);
  // Comparing the whole record as bytes also covers the off flags and `changed`, which a
  // comparison of getHigh() alone would miss.
  const LimitRecord<double> before = record;
  EXPECT_TRUE(
      Raises<std::runtime_error>([&] { merLimit.setHigh(5, false); }, "Limit: High not enabled"));
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
  LimitRecord<uint32_t> peRecord{};
  LimitData<uint32_t> pe(&peRecord, 0, 99999, 1, false, true);
  EXPECT_TRUE(Raises<std::runtime_error>([&] { pe.setLow(5, false); }, "Limit: Low not enabled"));

  // A limit with neither side is invalid in itself, although the zero values of its record lie
  // within the range from 0 to 1.
  LimitRecord<double> none{};
  EXPECT_FALSE(LimitData<double>(&none, 0, 1, 0.1, false, false).isValid());
}

TEST(Limit, ComparisonsAreTolerantForDoublesAndExactForUnsigned) {
  DoubleLimit l;
  l.limit.setHigh(20, false);
  const double high = l.limit.getHigh().first;
  // nextafter gives the next double above the limit. One such step still counts as equal, so a
  // measured value that differs by rounding noise does not fail the limit.
  EXPECT_FALSE(l.limit.isAboveHigh(std::nextafter(high, 100.0)));
  // Eleven steps are beyond the tolerance. Together with the check above this pins it to at least
  // one and fewer than eleven representable steps.
  double beyond = high;
  for (int i = 0; i < 11; ++i) beyond = std::nextafter(beyond, 100.0);
  EXPECT_TRUE(l.limit.isAboveHigh(beyond));

  LimitRecord<uint32_t> record{};
  LimitData<uint32_t> pe(&record, 0, 99999, 1, false, true);
  pe.setHigh(100, false);
  EXPECT_FALSE(pe.isAboveHigh(100));
  EXPECT_TRUE(pe.isAboveHigh(101));
  EXPECT_TRUE(pe.isOutside(101));
  EXPECT_FALSE(pe.isBelowLow(0));  // no low side
}

TEST(Limit, ChangedFollowsValuesNotOffFlags) {
  DoubleLimit l;
  // The call turns the side on but stores the same 99.0, so `changed` stays false. Code that
  // relies on isChanged() does not learn of a side that was merely switched on or off.
  l.limit.setHigh(99.0, false);  // the value already held
  EXPECT_FALSE(l.limit.isChanged());
  l.limit.setHighOff(true);
  EXPECT_FALSE(l.limit.isChanged());
  l.limit.setHigh(50, false);
  EXPECT_TRUE(l.limit.isChanged());
  // Writing has a side effect on the limit: it resets `changed`, so the flag means "edited since
  // last written or read".
  medax_test::WriteObject(l.limit);
  EXPECT_FALSE(l.limit.isChanged());
}

TEST(Limit, ClearMovesEveryEnabledSideToItsEndAndOff) {
  LimitRecord<double> record{};
  LimitData<double> limit(&record, 0, 60, 0.1, true, true);
  limit.setLow(5, false);
  limit.setHigh(20, false);
  // The two setters above have raised the flag; it is lowered by hand so that the check after
  // clear() proves that clear() raises it itself.
  record.changed = false;
  limit.clear();
  EXPECT_EQ(limit.getHigh(), std::make_pair(60.0, true));
  EXPECT_EQ(limit.getLow(), std::make_pair(0.0, true));
  EXPECT_TRUE(limit.isChanged());

  // A side out of range (as a file can leave it) does not stop the other side's reset.
  record.low = -5;
  // The low side is now on at -5, below its minimum of 0. Writing to the record goes round the
  // setters, which would refuse this value.
  record.lowOff = false;
  record.changed = false;
  EXPECT_FALSE(limit.isValid());
  limit.clear();
  EXPECT_EQ(limit.getHigh(), std::make_pair(60.0, true));
  EXPECT_EQ(limit.getLow(), std::make_pair(0.0, true));
  EXPECT_TRUE(limit.isValid());
  EXPECT_TRUE(limit.isChanged());
}

// The two integers of an ErrorRateType are tenths of the mantissa and the negated power of ten:
// (10, 15) is 1.0e-15, (99, 1) is 9.9e-1 and (15, 3) is 1.5e-3. One rate can thus be written in
// several ways, and comparisons must go by the rate.
TEST(Limit, ErrorRatesCompareByTheirValues) {
  LimitRecord<ErrorRateType> record{};
  LimitData<ErrorRateType> ber(&record, ErrorRateType(0.0), ErrorRateType(0.99),
                               ErrorRateType(1e-15), false, true);
  EXPECT_EQ(ber.getResolution(), ErrorRateType(10, 15));
  EXPECT_EQ(ber.getMaximum(), ErrorRateType(99, 1));
  ber.setHigh(ErrorRateType(15, 3), false);
  EXPECT_EQ(ber.getHigh().first, ErrorRateType(15, 3));
  ber.setHigh(ErrorRateType(10, 3), false);
  // Lowered by hand, so that the next setter is judged alone: (100, 4) is 10.0e-4, the same as the
  // (10, 3) already held, and must not count as an edit.
  record.changed = false;
  ber.setHigh(ErrorRateType(100, 4), false);  // the same rate, 1e-3
  EXPECT_FALSE(ber.isChanged());
  EXPECT_FALSE(ber.isAboveHigh(ErrorRateType(100, 4)));
  EXPECT_TRUE(ber.isAboveHigh(ErrorRateType(11, 3)));
}

TEST(Limit, StoredFormOfADoubleLimit) {
  DoubleLimit l;
  l.limit.setHigh(12.5, false);
  // 12.5 = 0x4029000000000000, -199.9 = 0xC068FCCCCCCCCCCD
  EXPECT_EQ(ToHex(medax_test::WriteObject(l.limit)),
            "11 0A 0D 00 00 00 00 00 00 29 40 0B 0D CD CC CC CC CC FC 68 C0 "
            "14 00 00 15 00 01 FF");
  // Reading stores what it reads, unchecked, and clears `changed`.
  DoubleLimit copy;
  // Raised first, so that the check below shows that reading lowers it and not that it was never
  // set.
  copy.record.changed = true;
  medax_test::ReadObject(copy.limit,
                         FromHex("11 0A 0D 00 00 00 00 00 00 69 40 14 00 00 FF"));  // 200, on
  // 200 is above the maximum of 99.0 and still gets in, because a read does not go through
  // setHigh(). Whoever loads a limit has to ask isValid() afterwards.
  EXPECT_EQ(copy.limit.getHigh(), std::make_pair(200.0, false));
  EXPECT_FALSE(copy.limit.isValid());
  EXPECT_FALSE(copy.limit.isChanged());
}

// Every limit of a table: off at the ends of its range.
template <class T>
void ExpectFresh(const Limit<T>& limit) {
  // The helper does not ask which sides exist, so a side that a limit lacks must also rest at its
  // end of the range and be off.
  EXPECT_EQ(limit.getHigh(), std::make_pair(limit.getMaximum(), true));
  EXPECT_EQ(limit.getLow(), std::make_pair(limit.getMinimum(), true));
}

TEST(LimitTables, NewTablesCheckNothing) {
  Limits_DVBT_H_DOB dvb("t", 0, false);
  // The sizes of the three tables pin the layout of their records. A field added, removed or
  // resized shows up here before it upsets code that works on the raw block.
  EXPECT_EQ(dvb.dataSize(), 648u);
  EXPECT_EQ(dvb.getName(), "");
  EXPECT_EQ(dvb.getDescription(), "");
  EXPECT_FALSE(dvb.getDemodulatorUnlocked());
  EXPECT_FALSE(dvb.getFECUnlocked());
  EXPECT_EQ(std::string(dvb.record()->tag), "DVBLimitTable");
  EXPECT_TRUE(dvb.isValid());
  EXPECT_FALSE(dvb.isChanged());
  ExpectFresh(dvb.getPowerLevel());
  ExpectFresh(dvb.getPE());
  ExpectFresh(dvb.getBERbeforeViterbi());
  // A high modulation error ratio is a good one, so this limit has a low side and no high side.
  EXPECT_TRUE(dvb.getMERrms().isLowEnabled());
  EXPECT_FALSE(dvb.getMERrms().isHighEnabled());
  EXPECT_EQ(dvb.typeName(), "TaDvbLimits_DVBT_H_DOB");

  Limits_ISDB_T_DOB isdb("t", 0, false);
  Limits_DVBT2_DOB t2("t", 0, false);
  EXPECT_EQ(isdb.dataSize(), 1144u);
  EXPECT_EQ(t2.dataSize(), 816u);
  EXPECT_TRUE(isdb.isValid());
  EXPECT_TRUE(t2.isValid());
  EXPECT_EQ(isdb.typeName(), "TaDvbLimits_ISDB_T_DOB");
  EXPECT_EQ(t2.typeName(), "TaDvbLimits_DVBT2_DOB");
}

TEST(LimitTables, ClearResetsEverythingButTheTag) {
  Limits_ISDB_T_DOB table("t", 0, false);
  table.setName("Name");
  table.setDescription("Text");
  table.setFECUnlocked(true);
  // The unit is moved off its default so that the check for dBm after clear() means something.
  table.setPowerLevelUnit(Sys::Unit::dBuV);
  table.getPowerLevel().setLow(-50, false);
  table.getLayPE(2).setHigh(7, false);
  ContainerBytes(table);  // written: nothing counts as changed now
  EXPECT_FALSE(table.isChanged());

  table.clear();
  EXPECT_EQ(table.getName(), "");
  EXPECT_EQ(table.getDescription(), "");
  EXPECT_FALSE(table.getFECUnlocked());
  EXPECT_EQ(table.getPowerLevelUnit(), Sys::Unit::dBm);
  ExpectFresh(table.getPowerLevel());
  ExpectFresh(table.getLayPE(2));
  // The tag tells the kind of the table and takes part in isValid(), so a clear() that wiped it
  // would leave an invalid table.
  EXPECT_EQ(std::string(table.record()->tag), "DVBLimitTable_ISDB_T");
  EXPECT_TRUE(table.isChanged());
  EXPECT_TRUE(table.isValid());
}

TEST(LimitTables, TextsKeepTheirFirst32Characters) {
  Limits_DVBT_H_DOB table("t", 0, false);
  // Longer texts are cut without an error: of 40 characters 32 stay.
  table.setName(std::string(40, 'n'));
  EXPECT_EQ(table.getName(), std::string(32, 'n'));
  EXPECT_EQ(table.getMaxTextLength(), 32u);
  // A name without terminator (only a file or another process can leave one) reads 32.
  std::memset(table.record()->common.name, 'x', 33);
  EXPECT_EQ(table.getName(), std::string(32, 'x'));
}

TEST(LimitTables, FlagsAreTrackedTheUnitIsNot) {
  Limits_DVBT2_DOB table("t", 0, false);
  table.setPowerLevelUnit(Sys::Unit::dBuV);
  // Setting the unit leaves `changed` alone, so a table whose unit alone was switched does not ask
  // to be saved.
  EXPECT_FALSE(table.isChanged());
  table.setDemodulatorUnlocked(true);
  EXPECT_TRUE(table.isChanged());
  ContainerBytes(table);
  EXPECT_FALSE(table.isChanged());
}

TEST(LimitTables, StoredMemberIds) {
  Limits_DVBT2_DOB t2("t", 0, false);
  EXPECT_EQ(StoredIds(t2), Ids(5, 5, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                      21, 22, 23, 24, 25, 26, 27, 28, 40, 41}));
  Limits_DVBT_H_DOB dvb("t", 0, false);
  EXPECT_EQ(StoredIds(dvb),
            Ids(5, 5, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 40, 41}));

  // ISDB-T layer 1: BERBefViterbi 51, BERBefRs 52, BERaftRs 53, MERrms 54, PE 55.
  Limits_ISDB_T_DOB isdb("t", 0, false);
  // Each limit of layer 1 gets a value of its own, and MERrms and PE get their own member id as
  // value, so two members swapped in writing or reading would be noticed.
  isdb.getLayBERBefViterbi(1).setHigh(ErrorRateType(0.5), false);
  isdb.getLayBERBefRs(1).setHigh(ErrorRateType(0.25), false);
  isdb.getLayBERaftRs(1).setHigh(ErrorRateType(0.125), false);
  isdb.getLayMERrms(1).setLow(54, false);
  isdb.getLayPE(1).setHigh(55, false);
  EXPECT_NE(&isdb.getLayPE(0), &isdb.getLayPE(1));
  EXPECT_NE(&isdb.getLayPE(1), &isdb.getLayPE(2));
  EXPECT_EQ(StoredIds(isdb), Ids(5, 5, {12, 15, 20, 21, 22, 23, 24, 40, 41, 42, 43, 44, 45, 46,
                                        47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));
  const kxcdump::Json dump = data_test::DumpJson(ContainerBytes(isdb));
  // Inside its table a limit is stored with the ids 10, 11, 20 and 21, the bytes 0A, 0B, 14 and 15
  // in StoredFormOfADoubleLimit.
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {55})), Ids(10, 11, {20, 21}));
  Limits_ISDB_T_DOB copy("t", 0, false);
  LoadBytes(copy, ContainerBytes(isdb));
  EXPECT_EQ(copy.getLayPE(1).getHigh(), std::make_pair(55u, false));
  EXPECT_EQ(copy.getLayMERrms(1).getLow(), std::make_pair(54.0, false));
  EXPECT_EQ(copy.getLayBERaftRs(1).getHigh().first, ErrorRateType(0.125));
  // Layer 0 was not edited, so a value of layer 1 read into the wrong layer would show here.
  ExpectFresh(copy.getLayPE(0));
  // There are three layers, 0 to 2; a larger index raises instead of reaching past them.
  EXPECT_THROW(isdb.getLayPE(3), std::out_of_range);
}

namespace {

// Limits of all three value types edited: error rates, doubles, unsigned, in each layer.
void EditIsdb(Limits_ISDB_T_DOB& table, uint32_t seed) {
  // Seed 5 gives 15.0 and on, seed 2 gives 12.0 and off, so the two seeds used below differ in the
  // flag as well as in the value.
  table.getPowerLevel().setHigh(10.0 + seed, seed % 2 == 0);
  for (uint32_t layer = 0; layer < 3; ++layer) {
    table.getLayBERBefViterbi(layer).setHigh(ErrorRateType(seed + 1, static_cast<int>(layer) + 3),
                                             false);
    table.getLayMERrms(layer).setLow(20.0 + seed + layer, false);
    // Seed 5 gives 50, 51 and 52 for the three layers, seed 2 gives 20, 21 and 22.
    table.getLayPE(layer).setHigh(seed * 10 + layer, false);
  }
}

// The outcome of one read, compared as a whole: the error, the raw record and the bytes left.
struct TableRead {
  std::string error;
  std::vector<uint8_t> record;
  // Empty when the read failed, so that two failed reads compare equal wherever they stopped.
  std::optional<uint64_t> left;
  bool operator==(const TableRead&) const = default;
};

// `bytes` read over an edited table, `nested` composites deep, with a read-ahead block of `block`
// bytes (0: none, so that every limit is read through its codec).
TableRead ReadIsdb(const std::string& bytes, size_t block, int nested = 0) {
  auto table = std::make_unique<Limits_ISDB_T_DOB>("t", 0, false);
  // The table starts with the values of seed 2, so a member that the input does not reach keeps a
  // value that can be told from both a default and a written one.
  EditIsdb(*table, 2);
  medax_test::BytesSource<Sys::Serialization::Versioned> source(bytes, block);
  // Each guard takes one level of the source's nesting for as long as it lives. The vector is
  // declared after the source, so the guards are gone before the source is destroyed.
  std::vector<std::unique_ptr<Sys::Serialization::Source::NestingGuard>> outer;
  for (int k = 0; k < nested; ++k)
    outer.push_back(std::make_unique<Sys::Serialization::Source::NestingGuard>(source));
  TableRead read;
  try {
    // The type check is inside the try block too, so a damaged first byte becomes a comparable
    // error instead of ending the test.
    Sys::Serialization::CheckType<Sys::Serialization::Serializeable>(source);
    Sys::Serialization::Unserialize(*table, source);
  } catch (const std::exception& e) {
    // The exception's type is part of the text, so two different exceptions with the same message
    // do not pass as alike.
    read.error = std::string(typeid(e).name()) + ": " + e.what();
  }
  // How far a failed read got depends on the read-ahead, not on how the limits are read.
  if (read.error.empty()) read.left = source.remaining();
  // The raw bytes are taken after a failure as well: both ways of reading must leave the same
  // half-read record.
  const auto* at = reinterpret_cast<const uint8_t*>(table->record());
  read.record.assign(at, at + table->dataSize());
  return read;
}

}  // namespace

// Limits that a read-ahead block holds in their written form are taken in one pass: for the
// written table with any one byte changed, cut anywhere, or read about the nesting limit, the
// same record, error and bytes left as through the limits' codecs.
TEST(LimitTables, LimitsInTheirWrittenFormReadAsThroughTheirCodecs) {
  Limits_ISDB_T_DOB filled("t", 0, false);
  EditIsdb(filled, 5);
  const std::string written = medax_test::WriteObject(filled);
  // The written values differ from the ones read over.
  const TableRead whole = ReadIsdb(written, 0);
  ASSERT_EQ(whole.error, "");
  // Empty input fails at once and leaves the values of seed 2, so this makes sure that a read
  // which stored nothing could not pass for a good one.
  ASSERT_NE(whole.record, ReadIsdb("", 0).record);
  const auto expectAlike = [](const std::string& input, int nested, const std::string& what) {
    // Block size 0 turns the one-pass way off; its result is the reference for the block sizes
    // below.
    const TableRead reference = ReadIsdb(input, 0, nested);
    for (size_t block : {size_t{64}, size_t{4096}, medax_test::kInPlace})
      ASSERT_EQ(ReadIsdb(input, block, nested), reference) << what << ", block " << block;
  };
  for (size_t k = 0; k < written.size(); ++k)
    for (int change : {0x01, 0x10, 0xFF}) {
      std::string input = written;
      // 0x01 and 0x10 flip one bit each, while 0xFF replaces the byte: 0x0D becomes 0x0C, 0x1D and
      // 0xFF.
      input[k] = static_cast<char>(change == 0xFF ? 0xFF : input[k] ^ change);
      expectAlike(input, 0, "byte " + std::to_string(k) + " changed by " + std::to_string(change));
    }
  // The cuts run from empty input to one byte short of the whole.
  for (size_t n = 0; n < written.size(); ++n)
    expectAlike(written.substr(0, n), 0, "cut at " + std::to_string(n));
  // The guards use up all but the last few levels, and the table with its limits needs levels of
  // its own on top, so the limit is met at different points of the read.
  for (int nested = Sys::Serialization::kMaxNesting - 4; nested <= Sys::Serialization::kMaxNesting;
       ++nested)
    expectAlike(written, nested, "nested " + std::to_string(nested));
}

TEST(LimitTables, FileOfAnotherKindOrWithoutTagIsInvalid) {
  Limits_DVBT_H_DOB dvb("t", 0, false);
  Limits_ISDB_T_DOB isdb("t", 0, false);
  // Loading a table of another kind does not raise here; it brings the foreign tag along, and
  // isValid() then fails on it.
  LoadBytes(isdb, ContainerBytes(dvb));
  EXPECT_EQ(std::string(isdb.record()->tag), "DVBLimitTable");
  EXPECT_FALSE(isdb.isValid());

  // Tag of 21 characters into the array of 20: the rest is skipped, the ids after it read.
  Limits_ISDB_T_DOB isdbFile("t", 0, false);
  isdbFile.setName("ISDB");
  Limits_DVBT2_DOB t2("t", 0, false);
  LoadBytes(t2, ContainerBytes(isdbFile));
  // The tag fills all 20 characters and leaves no room for a terminator, so the length has to be
  // given; a string built from the bare pointer would read on into the next field.
  EXPECT_EQ(std::string(t2.record()->tag, 20), "DVBLimitTable_ISDB_T");
  EXPECT_EQ(t2.tagKind(), LimitTableKind::IsdbT);
  EXPECT_EQ(t2.getName(), "ISDB");
  EXPECT_FALSE(t2.isValid());
  // A DVB-T2 file into a DVB-T/H table meets an error rate where a double is stored.
  EXPECT_THROW(LoadBytes(dvb, ContainerBytes(t2)), Sys::Serialization::TypeMismatch);

  Limits_DVBT_H_DOB fresh("t", 0, false);
  medax_test::Probe noTag;
  // Written from the same table that is loaded below. The bytes are complete before the load
  // starts, so the table can be source and target.
  noTag.both = [&](Sys::Serialization::MemberMap& m) {
    m.add(15, Sys::Serialization::Var(fresh.getPowerLevel()));
  };
  LoadBytes(fresh, ContainerBytes(noTag));
  // A new table carries its tag from the start, so the load must have cleared it. The power level
  // is valid, which leaves the missing tag as the reason for the invalid table.
  EXPECT_EQ(fresh.tagKind(), LimitTableKind::None);
  EXPECT_TRUE(fresh.getPowerLevel().isValid());
  EXPECT_FALSE(fresh.isValid());
}

TEST(LimitTableFiles, SavedTableReadsBackValidAndUnchanged) {
  medax_test::TempDir dir;
  const auto file = dir.path() / "table.DVBLIM";
  Limits_DVBT_H_DOB table("LimitTable", 1, false);
  SaveLimitTableFile(table, file);
  Limits_DVBT_H_DOB loaded("LimitTable", 1, false);
  // The file holds an empty name; "old" must give way to it, so an empty text is stored and read
  // like any other.
  loaded.setName("old");
  EXPECT_EQ(LoadLimitTableFile(loaded, file), LimitTableKind::DvbTH);
  EXPECT_TRUE(loaded.isValid());
  EXPECT_FALSE(loaded.isChanged());
  EXPECT_EQ(loaded.getName(), "");

  // Values travel; the creator is "PLX4View".
  table.setName("Edited");
  table.getMERrms().setLow(25.5, false);
  SaveLimitTableFile(table, file);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.substr(15, 8), "PLX4View");
  EXPECT_EQ(LoadLimitTableFile(loaded, file), LimitTableKind::DvbTH);
  EXPECT_EQ(loaded.getName(), "Edited");
  EXPECT_EQ(loaded.getMERrms().getLow(), std::make_pair(25.5, false));
}

TEST(LimitTableFiles, ForeignOrDamagedFilesLeaveTheTableAsItWas) {
  medax_test::TempDir dir;
  Limits_DVBT2_DOB t2("t", 0, false);
  t2.setName("T2 table");
  SaveLimitTableFile(t2, dir.path() / "t2.DVBT2LIM");
  Limits_DVBT_H_DOB dvb("t", 0, false);
  dvb.setName("Mine");
  dvb.getPE().setHigh(12, false);
  // The whole block as bytes, so "as it was" covers names, flags and `changed` along with the
  // limits.
  auto block = [&] { return std::string(static_cast<const char*>(dvb.data()), dvb.dataSize()); };
  const std::string before = block();

  // The wrong kind is reported through the return value and not by an exception. A caller has to
  // compare it with the kind it wanted, because the table silently keeps its old contents.
  EXPECT_EQ(LoadLimitTableFile(dvb, dir.path() / "t2.DVBT2LIM"), LimitTableKind::DvbT2);
  EXPECT_EQ(block(), before);

  // A file of the right kind cut in the middle of its limits.
  SaveLimitTableFile(dvb, dir.path() / "mine.DVBLIM");
  std::ifstream mine(dir.path() / "mine.DVBLIM", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(mine)), {});
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(dir.path() / "cut.DVBLIM", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // Now the table differs from the file it was saved to, so a load that had stored the first half
  // before failing would change the block.
  dvb.setName("Other");
  const std::string named = block();
  EXPECT_THROW(LoadLimitTableFile(dvb, dir.path() / "cut.DVBLIM"), Sys::Serialization::ReadError);
  EXPECT_EQ(block(), named);
  EXPECT_THROW(LoadLimitTableFile(dvb, dir.path() / "missing.DVBLIM"),
               Sys::Serialization::ReadError);
}

}  // namespace

}  // namespace tv_limits_test
}  // namespace
