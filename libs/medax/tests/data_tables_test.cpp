// The record tables of the measurement data: a reset sets every field of every table-driven record
// to the value pinned here (the values the instrument's files and the program expect), and the
// standard fixture datasets keep their stored bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "data/FieldTable.h"
#include "data/NaTraces.h"
#include "data/PowerMeter.h"
#include "data/SpectrumResults.h"
#include "data_fixtures.h"

namespace {
namespace data_tables_test {

using namespace Sys;
using namespace Sys::SA;
namespace fx = medax_fixtures;

namespace {

constexpr unsigned char kPattern = 0xA5;

// What a reset leaves in the fields of a record, by member id: every element of a stored value
// is 0 unless listed in `values`; the fields in `kept` stay as they were. Objects (numerics,
// markers) are reset by their own reset(), text fields lose their first character.
struct ResetValues {
  std::map<int, double> values = {};
  std::set<int> kept = {};
};

bool HoldsPattern(const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t k = 0; k < size; ++k)
    if (p[k] != kPattern) return false;
  return true;
}

// An element of a stored value as a double. A bool is read as its byte: after the pattern it
// may hold a value that is not a bool.
template <class E>
double AsDouble(const E& element) {
  if constexpr (std::is_same_v<E, bool>) {
    unsigned char byte;
    std::memcpy(&byte, &element, 1);
    return byte;
  } else if constexpr (std::is_enum_v<E>) {
    return static_cast<double>(static_cast<std::underlying_type_t<E>>(element));
  } else {
    return static_cast<double>(element);
  }
}

template <class F, class Fn>
void ForEachElement(const F& field, Fn&& fn) {
  if constexpr (std::is_array_v<F>) {
    for (const auto& element : field) ForEachElement(element, fn);
  } else {
    fn(field);
  }
}

// One row of a record that was filled with the pattern and reset.
template <class Row, class Record>
void ExpectRow(const Row& row, const Record& record, const ResetValues& expected) {
  using Rule = typename Row::RuleType;
  using Field = typename Row::Field;
  const Field& field = record.*row.field;
  const int id = row.id;
  const std::string where =
      id == kNotStored ? "a field not stored" : "member " + std::to_string(id);
  if constexpr (std::is_same_v<Rule, rule::Base>) {
    // The base class's record: reset and checked with the base class's own table.
  } else if constexpr (std::is_same_v<Rule, rule::Kept>) {
    EXPECT_TRUE(expected.kept.count(id)) << where << " is left as it was by a reset";
    EXPECT_TRUE(HoldsPattern(&field, sizeof field)) << where << " changed";
  } else if constexpr (std::is_same_v<Rule, rule::EmptyText>) {
    EXPECT_EQ(field[0], '\0') << where;
    EXPECT_TRUE(HoldsPattern(&field[1], sizeof field - 1)) << where << " changed past its start";
  } else if constexpr (requires { typename Rule::Object; }) {
    // Each element as the object's own reset leaves a patterned element.
    using Element = std::remove_all_extents_t<Field>;
    using Object = typename Rule::Object;
    Element reference;
    std::memset(static_cast<void*>(&reference), kPattern, sizeof reference);
    Object(&reference).reset();
    size_t k = 0;
    ForEachElement(field, [&](const Element& element) {
      EXPECT_EQ(std::memcmp(&element, &reference, sizeof reference), 0)
          << where << " element " << k << " is not reset";
      ++k;
    });
  } else {
    EXPECT_FALSE(expected.kept.count(id)) << where << " is set by a reset";
    const auto value = expected.values.find(id);
    const double want = value == expected.values.end() ? 0.0 : value->second;
    size_t k = 0;
    ForEachElement(field, [&](const auto& element) {
      EXPECT_EQ(AsDouble(element), want) << where << " element " << k;
      ++k;
    });
  }
}

// Fills the object's record with the pattern, resets it, and checks every row of the table.
template <const auto& Table, class Record, class Reset>
void ExpectResetRecord(Record& record, const ResetValues& expected, Reset reset) {
  std::memset(static_cast<void*>(&record), kPattern, sizeof record);
  reset();
  std::set<int> ids;
  Table.rows.forEach([&](const auto& row) {
    ExpectRow(row, record, expected);
    ids.insert(row.id);
  });
  // Pinned values of members the table does not have are stale.
  for (const auto& [id, value] : expected.values) EXPECT_TRUE(ids.count(id)) << "member " << id;
  for (int id : expected.kept) EXPECT_TRUE(ids.count(id)) << "member " << id;
}

// A data object built with an instance name: its block is its record.
template <class Dob>
void ExpectReset(const ResetValues& expected) {
  Dob object("Object");
  SCOPED_TRACE(object.typeName());
  ExpectResetRecord<Dob::kTable>(*object.record(), expected, [&] { object.reset(); });
}

// A marker over a record of its own, and the plain marker's part of an extended one.
template <class MarkerClass>
void ExpectMarkerReset(const char* name) {
  SCOPED_TRACE(name);
  typename MarkerClass::Record record;
  MarkerClass marker(&record);
  ExpectResetRecord<MarkerClass::kTable>(record, {}, [&] { marker.reset(); });
  if constexpr (!std::is_same_v<MarkerClass, MarkerData>)
    ExpectResetRecord<kMarkerFields>(record.marker, {}, [&] { marker.reset(); });
}

// The spectrum fields of every trace: detector 7, trace mode 4, math mode 3, the widest integer
// range, no point-list entries; the spare integer (not stored) stays.
const ResetValues kSpectrumReset = {
    .values = {{102, 7}, {104, 4}, {105, 3}, {106, 2147483647}, {107, -2147483648.0}, {112, -1}},
    .kept = {kNotStored}};

// The FNV-1a hash of a byte string.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3u;
  return hash;
}

}  // namespace

TEST(RecordTables, AResetSetsEveryFieldOfEveryResult) {
  ExpectReset<FreqCountDOB>({.kept = {0}});
  ExpectReset<ThdResultDOB>({.kept = {0}});
  ExpectReset<AmModDepthDOB>({.kept = {0}});
  ExpectReset<COccupiedBandwidthDOBBase>({});
  ExpectReset<AdjacentChannelPowerDOB>({.values = {{1, 1}}});
  ExpectReset<AdjacentChannelPowerLimitsDOB>({});
  ExpectReset<SemLimitsDOB>({});
  ExpectReset<Ta::Dvb::ShoulderAttenuationDOB>({});
  ExpectReset<PmIdentifierDOB>({.values = {{3, 23}}});
  ExpectReset<PmStatusDOBBase>({});
  ExpectReset<PmValueDOBBase>({});
  ExpectReset<CVectorVoltmeterDOBBase>({.kept = {0}});
}

TEST(RecordTables, AResetSetsEveryFieldOfEveryMarkerAndTrace) {
  ExpectMarkerReset<MarkerData>("marker");
  ExpectMarkerReset<HvmMarkerData>("spectrum-mode marker");
  ExpectMarkerReset<NaMarkerData>("network-analyzer marker");

  ExpectReset<HvmSpectrumDOB>(kSpectrumReset);
  ExpectReset<HvmMemoryDOB>({.values = {{145, 1}, {146, 2}, {144, 9}}});
  ExpectReset<NaSpectrumDOB>({.values = {{142, 3}, {143, 9}, {153, 4}}});
  ExpectReset<NaMemoryDOB>({.values = {{148, 1},
                                       {149, 2},
                                       {150, 360},
                                       {155, 1},
                                       {157, 21},
                                       {159, 1},
                                       {160, 50},
                                       {162, 0.5},
                                       {163, 1e-7}}});
  ExpectReset<DtfSpectrumDOB>({.values = {{153, 1}, {142, 3}, {158, 9}, {152, 4}}});
  ExpectReset<DtfMemoryDOB>(
      {.values = {{146, 1}, {147, 2}, {149, 1}, {151, 21}, {156, 1}, {157, 50}}});

  // The spectrum part of the memory traces (the plain traces hold it as their whole record).
  HvmMemoryDOB memory("MemoryTrace");
  NaMemoryDOB na("NaMemory");
  DtfMemoryDOB dtf("DtfMemory");
  ExpectResetRecord<kSpectrumFields<HvmMarkerData, 0, 4, kSpectrumPoints>>(
      memory.record()->spectrum, kSpectrumReset, [&] { memory.reset(); });
  ExpectResetRecord<kSpectrumFields<NaMarkerData, 0, 4, kNaPoints>>(
      na.record()->trace.spectrum, kSpectrumReset, [&] { na.reset(); });
  ExpectResetRecord<kSpectrumFields<MarkerData, 0, 3, kDtfPoints>>(
      dtf.record()->trace.spectrum, kSpectrumReset, [&] { dtf.reset(); });

  // A limit line resets with resetLimitLine (its reset() does nothing).
  LimitLineTraceDOBBase<double, float, 631> line("LimitLine[0]");
  ExpectResetRecord<decltype(line)::kTable>(*line.record(), {.values = {{101, 2}, {102, 2}}},
                                            [&] { line.resetLimitLine(); });
}

// The bytes of the standard fixture datasets as this library wrote them when the record tables
// came in. A change here changes what the instrument and older versions read: compare the
// kxcdump output of medax_make_fixtures before and after, and pin the new hashes only for a
// deliberate change of the file format.
TEST(StoredBytes, StandardFixturesKeepTheirBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t size;
    uint64_t hash;
  };
  for (const Case& c : {
           Case{"spectrum", fx::SpectrumFixtureBytes(), 70997, 0xe8972d554a3d3143},
           Case{"spectrum setup only", fx::SpectrumFixtureBytes({.param = 10}), 6857,
                0x78d2a5ce20c4c834},
           Case{"power meter", fx::PowerMeterFixtureBytes(), 1146, 0xc4c9fbb38235aead},
           Case{"network analyzer", fx::NetworkAnalyzerFixtureBytes(), 52741, 0x3766a3ce8afefcc2},
           Case{"distance to fault", fx::DistanceToFaultFixtureBytes(), 10643, 0xca658e21983b8b01},
       }) {
    EXPECT_EQ(c.bytes.size(), c.size) << c.name;
    EXPECT_EQ(Fnv1a(c.bytes), c.hash) << c.name << std::hex << " 0x" << Fnv1a(c.bytes);
  }
}

}  // namespace data_tables_test
}  // namespace
