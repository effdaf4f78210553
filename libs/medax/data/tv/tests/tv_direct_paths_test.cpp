// The two ways the parameters and the DVB-T2 table records are read and written: straight from
// their field tables, and through registered member objects (what a derived class gets). For any
// bytes both must take the same bytes from the stream, fill the record alike and fail alike; both
// must write the same bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "bytes_source.h"
#include "data/tv/Measurement.h"
#include "data/tv/T2Tables.h"
#include "test_util.h"
#include "tv_fixtures.h"

namespace {
namespace tv_direct_paths_test {

using namespace Sys::Ta::Dvb;
using namespace medax_test;

namespace {

// The class read and written through its registered members.
template <class Data>
class ByMembers final : public Data {
 public:
  using Data::Data;
  bool readMembersDirect(ser::Source&) override { return false; }
  bool writeMembersDirect(ser::Destination&) override { return false; }
};

struct Outcome {
  std::string error;
  std::vector<uint8_t> record;
  std::optional<uint64_t> left;
  bool operator==(const Outcome&) const = default;
};

// A parameter over a record that starts as `start` (so that members missing from the data show).
template <class Data>
struct Held {
  typename Data::Record record;
  Data data;
  explicit Held(const typename Data::Record& start) : record(start), data(&record) {}
};
template <class Data>
requires requires(Data d) {
  d.bind(nullptr);
}
struct Held<Data> {
  typename Data::Record record;
  Data data;
  explicit Held(const typename Data::Record& start) : record(start) { data.bind(&record); }
};

// `nested`: composites the source is inside of already.
template <class Data, class Tag>
Outcome Read(const std::string& input, size_t block, const typename Data::Record& start,
             int nested = 0) {
  auto held = std::make_unique<Held<Data>>(start);
  BytesSource<Tag> source(input, block);
  std::vector<std::unique_ptr<ser::Source::NestingGuard>> outer;
  for (int k = 0; k < nested; ++k)
    outer.push_back(std::make_unique<ser::Source::NestingGuard>(source));
  Outcome o;
  try {
    if constexpr (std::is_same_v<Tag, ser::Versioned>) ser::CheckType<ser::Serializeable>(source);
    ser::Unserialize(held->data, source);
  } catch (const std::exception& e) {
    o.error = std::string(typeid(e).name()) + ": " + e.what();
  }
  o.left = source.remaining();
  const auto* bytes = reinterpret_cast<const uint8_t*>(&held->record);
  o.record.assign(bytes, bytes + sizeof held->record);
  return o;
}

template <class Data, class Tag>
std::string WriteBytes(const typename Data::Record& from) {
  Held<Data> held(from);
  return WriteObject<ser::StreamDestination<ser::Binary, Tag>>(held.data);
}

// A record whose every byte differs from its neighbour's, so that any field read shows.
template <class Record>
Record Pattern(uint8_t seed) {
  Record r;
  auto* bytes = reinterpret_cast<uint8_t*>(&r);
  for (size_t k = 0; k < sizeof r; ++k) bytes[k] = static_cast<uint8_t>(seed + 7 * k);
  return r;
}

// Every input and every front part of it, versioned (with and without read-ahead) and
// unversioned (the unversioned form of the filled record): both paths alike. `valid` makes the
// patterned records valid where a field takes only some values (bool).
template <class Data>
void ExpectPathsAgree(const std::vector<std::string>& versionedInputs,
                      void (*valid)(typename Data::Record&) = nullptr) {
  using Record = typename Data::Record;
  Record filled = Pattern<Record>(3), start = Pattern<Record>(101);
  if (valid) {
    valid(filled);
    valid(start);
  }
  const std::string written = WriteBytes<Data, ser::Versioned>(filled);
  EXPECT_EQ(written, (WriteBytes<ByMembers<Data>, ser::Versioned>(filled)));
  const std::string plain = WriteBytes<Data, ser::Unversioned>(filled);
  EXPECT_EQ(plain, (WriteBytes<ByMembers<Data>, ser::Unversioned>(filled)));

  std::vector<std::string> inputs = versionedInputs;
  inputs.push_back(written);
  for (const std::string& input : inputs)
    for (size_t n = 0; n <= input.size(); ++n)
      for (size_t block : {size_t{0}, size_t{64}, size_t{4096}, kInPlace}) {
        const std::string part = input.substr(0, n);
        ASSERT_EQ((Read<Data, ser::Versioned>(part, block, start)),
                  (Read<ByMembers<Data>, ser::Versioned>(part, block, start)))
            << ToHex(part) << " block " << block;
      }
  for (size_t n = 0; n <= plain.size(); ++n) {
    const std::string part = plain.substr(0, n);
    ASSERT_EQ((Read<Data, ser::Unversioned>(part, 0, start)),
              (Read<ByMembers<Data>, ser::Unversioned>(part, 0, start)))
        << ToHex(part);
  }
}

// The written form with any one byte changed, and read at nesting depths about the limit: read
// with a read-ahead block that holds it all (where the written layout is taken in one pass) as
// through the members without read-ahead.
template <class Data>
void ExpectChangedFormsAgree() {
  using Record = typename Data::Record;
  const Record filled = Pattern<Record>(3), start = Pattern<Record>(101);
  const std::string written = WriteBytes<Data, ser::Versioned>(filled);
  for (size_t k = 0; k < written.size(); ++k)
    for (int change : {0x01, 0x10, 0xFF}) {
      std::string input = written;
      input[k] = static_cast<char>(change == 0xFF ? 0xFF : input[k] ^ change);
      const auto members = Read<ByMembers<Data>, ser::Versioned>(input, 0, start);
      ASSERT_EQ((Read<Data, ser::Versioned>(input, 4096, start)), members)
          << "byte " << k << " changed by " << change;
      ASSERT_EQ((Read<Data, ser::Versioned>(input, kInPlace, start)), members)
          << "byte " << k << " changed by " << change << ", in place";
    }
  for (int nested = ser::kMaxNesting - 4; nested <= ser::kMaxNesting; ++nested)
    EXPECT_EQ((Read<Data, ser::Versioned>(written, 4096, start, nested)),
              (Read<ByMembers<Data>, ser::Versioned>(written, 0, start, nested)))
        << "nested " << nested;
}

}  // namespace

TEST(DirectPaths, WrittenLayoutsReadInOnePassAsTheirMembers) {
  ExpectChangedFormsAgree<ParameterData<uint16_t>>();
  ExpectChangedFormsAgree<ParameterData<double>>();
  ExpectChangedFormsAgree<ParameterData<MeasurementEnum::OnOff::Type>>();
  ExpectChangedFormsAgree<MeasurementData_DVBT2_PLP>();
  ExpectChangedFormsAgree<MeasurementData_DVBT2_AuxRF>();
}

TEST(DirectPaths, ParametersReadAndWriteAsTheirMembers) {
  // Unknown, repeated, out-of-order and missing ids; a wrong type code; a value of another kind.
  const std::vector<std::string> inputs = {
      FromHex("11 09 07 01 00 00 00 0A 05 34 12 0B 0D 00 00 00 00 00 00 F0 3F 0B 0D 00 00 00 00 "
              "00 00 00 40 0E 14 01 00 00 00 0D 14 02 00 00 00 0F 02 05 FF"),
      FromHex("11 0A 06 34 12 00 00 FF"),
      FromHex("11 0C 14 05 00 00 00 FF"),
      FromHex("11 0A 11 FF 0D 14 07 00 00 00 FF"),
  };
  ExpectPathsAgree<ParameterData<uint16_t>>(inputs);
  ExpectPathsAgree<ParameterData<double>>(inputs);
  ExpectPathsAgree<ParameterData<Sys::Ta::ErrorRateType>>(inputs);
  ExpectPathsAgree<ParameterData<MeasurementEnum::OnOff::Type>>(inputs);
  ExpectPathsAgree<ParameterData<Sys::Serialization::ULongInt>>(inputs);
  ExpectPathsAgree<AverageAndMaximumParameterData>(
      {FromHex("11 0A 0D 00 00 00 00 00 00 F0 3F 15 0D 00 00 00 00 00 00 00 40 14 07 09 00 00 00 "
               "16 0D 00 00 00 00 00 00 08 40 FF")});
  // Counts written no larger than the queue.
  std::string twelveDoubles;
  for (int k = 0; k < 12 * 8; ++k) twelveDoubles += "3F ";
  ExpectPathsAgree<QueuedParameterData10>({FromHex(
      "11 32 07 63 00 00 00 34 07 0B 00 00 00 35 12 0C 00 00 00 0D " + twelveDoubles + "FF")});
  ExpectPathsAgree<AveragedParameterData10>({FromHex("11 33 0D 00 00 00 00 00 00 F0 3F FF")});
  using Tracking = ParameterWithChangeTrackingData<MeasurementEnum::LockedUnlocked::Type>;
  ExpectPathsAgree<Tracking>(
      {FromHex("11 0A 14 01 00 00 00 14 00 01 15 14 02 00 00 00 FF"), FromHex("11 14 02 01 FF")},
      [](Tracking::Record& r) { r.changed = true; });
}

TEST(DirectPaths, TableRecordsReadAndWriteAsTheirMembers) {
  ExpectPathsAgree<MeasurementData_DVBT2_AuxRF>(
      {FromHex("11 0B 11 0B 07 05 00 00 00 FF 0A 11 0A 05 02 00 FF FF"),
       FromHex("11 0A 05 01 00 FF")});
  ExpectPathsAgree<MeasurementData_DVBT2_AuxStream>({FromHex("11 0C 11 FF FF")});
  ExpectPathsAgree<MeasurementData_DVBT2_PLP>({FromHex("11 0B 11 0B 05 07 00 FF 1E 11 FF FF")});
  // The parameter objects are built once, whichever thread asks first.
  PlpRecord record{};
  MeasurementData_DVBT2_PLP bound;
  bound.bind(&record);
  const MeasurementData_DVBT2_PLP& view = bound;
  std::vector<const void*> seen(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&view, &seen, t] { seen[t] = view.PlpFrameInterval(); });
  for (auto& thread : threads) thread.join();
  for (const void* p : seen) EXPECT_EQ(p, bound.PlpFrameInterval());
  EXPECT_EQ(bound.PlpId()->getStorage(), &record.PlpId);
  // An unbound record fails alike.
  MeasurementData_DVBT2_PLP unbound;
  EXPECT_THROW(WriteObject(unbound), ser::PointerError);
  EXPECT_THROW(ReadObject(unbound, FromHex("11 FF")), ser::PointerError);
}

namespace {

// A result over a block of its own that starts as a pattern (members missing from the data show).
template <class Data>
struct HeldMeasurement {
  std::unique_ptr<MeasurementRecord> block = std::make_unique<MeasurementRecord>();
  std::unique_ptr<Data> data;
  HeldMeasurement() {
    auto* bytes = reinterpret_cast<uint8_t*>(block.get());
    // Bytes 0 and 1 only: every field, bools and enumerations included, holds a valid value.
    for (size_t k = 0; k < sizeof(MeasurementRecord); ++k)
      bytes[k] = static_cast<uint8_t>(k % 3 == 1);
    data = std::make_unique<Data>(block.get());
  }
};

template <class Data, class Tag>
Outcome ReadMeasurement(const std::string& input, size_t block) {
  HeldMeasurement<Data> held;
  BytesSource<Tag> source(input, block);
  Outcome o;
  try {
    if constexpr (std::is_same_v<Tag, ser::Versioned>) ser::CheckType<ser::Serializeable>(source);
    ser::Unserialize(*held.data, source);
  } catch (const std::exception& e) {
    o.error = std::string(typeid(e).name()) + ": " + e.what();
  }
  o.left = source.remaining();
  const auto* bytes = reinterpret_cast<const uint8_t*>(held.block.get());
  o.record.assign(bytes, bytes + sizeof(MeasurementRecord));
  return o;
}

// Read-ahead only on the versioned form (a block holds type codes as stored).
template <class Tag>
void ExpectMeasurementPathsAgree(const std::string& input, const std::string& what) {
  const bool versioned = std::is_same_v<Tag, ser::Versioned>;
  std::optional<Outcome> whole;
  // 8192: a fixed layout that crosses the block's end is completed behind its unread bytes at
  // their offset within a page.
  for (size_t block : {size_t{0}, size_t{64}, size_t{8192}, size_t{1} << 16, kInPlace}) {
    if (!versioned && block != 0) continue;
    const Outcome direct = ReadMeasurement<MeasurementData, Tag>(input, block);
    const Outcome members = ReadMeasurement<ByMembers<MeasurementData>, Tag>(input, block);
    ASSERT_EQ(direct.error, members.error) << what << " block " << block;
    ASSERT_EQ(direct.left, members.left) << what << " block " << block;
    ASSERT_TRUE(direct.record == members.record) << what << " block " << block;
    // Read in place, the bytes give what the largest block gives (after an error, what is left
    // depends on where the block ended).
    if (block == size_t{1} << 16) whole = direct;
    if (block == kInPlace) {
      ASSERT_EQ(direct.error, whole->error) << what << " in place";
      if (direct.error.empty()) {
        ASSERT_EQ(direct.left, whole->left) << what << " in place";
      }
      ASSERT_TRUE(direct.record == whole->record) << what << " in place";
    }
  }
}

}  // namespace

TEST(DirectPaths, MeasurementReadsAsItsMembers) {
  HeldMeasurement<MeasurementData> filled;
  medax_tv_fixtures::FillMeasurement(*filled.data);
  const std::string written =
      WriteObject<ser::StreamDestination<ser::Binary, ser::Versioned>>(*filled.data);
  HeldMeasurement<ByMembers<MeasurementData>> same;
  std::memcpy(static_cast<void*>(same.block.get()), filled.block.get(), sizeof(MeasurementRecord));
  using VDestination = ser::StreamDestination<ser::Binary, ser::Versioned>;
  EXPECT_TRUE(written == WriteObject<VDestination>(*same.data));
  ExpectMeasurementPathsAgree<ser::Versioned>(written, "written");
  // Cut anywhere: in the trace, the parameters, the parts and the tables.
  for (size_t n = 0; n < written.size(); n += 997 + n / 8)
    ExpectMeasurementPathsAgree<ser::Versioned>(written.substr(0, n),
                                                "cut at " + std::to_string(n));
  // Unknown, repeated, out-of-order and missing ids; wrong codes for a trace field, a parameter
  // and a count; a count larger than the trace.
  for (const char* hex :
       {"11 FF", "11 2A 07 05 00 00 00 2A 07 06 00 00 00 03 09 11 22 33 44 FF",
        "11 2F 11 0A 14 03 00 00 00 FF 0A 11 FF 05 07 01 00 00 00 FF", "11 02 07 01 00 00 00 FF",
        "11 0A 14 01 00 00 00 FF", "11 04 07 FF FF 00 00 47 07 FF FF FF FF FF",
        "11 06 07 01 00 00 00 C8 12 00 00 00 00 11 C9 12 01 00 00 00 11 FF FF"})
    ExpectMeasurementPathsAgree<ser::Versioned>(FromHex(hex), hex);
  // PLP records of another layout amid the array (an unknown first id, a wrong code, bytes
  // changed in the middle and in the last record) between records read as a run.
  const size_t plps = written.find(FromHex("C0 12 00 01 00 00 11"));
  const size_t streams = written.find(FromHex("C8 12 10 00 00 00 11"));
  ASSERT_TRUE(plps != std::string::npos && streams != std::string::npos && streams > plps);
  const size_t first = plps + 7;
  const size_t middle = (first + streams) / 2;
  // A parameter of the plain class (TvStandard, id 47) read in its fixed layout: its own code,
  // a value's code and its end byte changed.
  const size_t standard = written.find(FromHex("2F 11 0A 14"));
  ASSERT_NE(standard, std::string::npos);
  for (auto [at, byte] :
       {std::pair{first, 0x7E}, std::pair{first + 1, 0x07}, std::pair{middle, 0x11},
        std::pair{middle + 1, 0xFF}, std::pair{streams - 2, 0x07}, std::pair{standard + 1, 0x07},
        std::pair{standard + 3, 0x07}, std::pair{standard + 36, 0x0A}}) {
    std::string odd = written;
    odd[at] = static_cast<char>(byte);
    ExpectMeasurementPathsAgree<ser::Versioned>(odd, "changed at " + std::to_string(at));
  }

  const std::string plain =
      WriteObject<ser::StreamDestination<ser::Binary, ser::Unversioned>>(*filled.data);
  ExpectMeasurementPathsAgree<ser::Unversioned>(plain, "unversioned");
  ExpectMeasurementPathsAgree<ser::Unversioned>(plain.substr(0, plain.size() / 3),
                                                "unversioned cut");
}

}  // namespace tv_direct_paths_test
}  // namespace
