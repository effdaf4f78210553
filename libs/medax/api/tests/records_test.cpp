// The byte-image records: reset values, byte-exact copies, both stream forms, the member ids a
// stored record carries, and the sample blocks that travel beside registers.

#include "api/Records.h"

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Encode.h"
#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "data_test_util.h"
#include "record_paths.h"

namespace {
namespace records_test {

namespace ser = Sys::Serialization;
using Kdl::Swp::Field;
using Kdl::Swp::Kind;
using Kdl::Swp::Layout;
using Kdl::Swp::LayoutOf;
using Kdl::Swp::Record;

namespace {

// One record kind behind a common face. The checks below take a kind's description rather than
// the kind as a template argument: the work per kind is only this class's few members.
class AnyRecord {
 public:
  virtual ~AnyRecord() = default;
  virtual ser::Serializeable& object() = 0;
  virtual void in(const std::vector<uint8_t>& bytes) = 0;
  virtual std::vector<uint8_t> out() const = 0;
  virtual void reset() = 0;
  // The record's own bytes.
  virtual uint8_t* bytes() = 0;
};

template <class R>
class Typed final : public AnyRecord {
 public:
  explicit Typed(bool registered) : record(registered) {}
  ser::Serializeable& object() override { return record; }
  void in(const std::vector<uint8_t>& bytes) override {
    R r;
    std::memcpy(&r, bytes.data(), sizeof r);
    record.copyIn(r);
  }
  std::vector<uint8_t> out() const override {
    std::vector<uint8_t> bytes(sizeof(R));
    R r;
    record.copyOut(r);
    std::memcpy(bytes.data(), &r, sizeof r);
    return bytes;
  }
  void reset() override { record.reset(); }
  uint8_t* bytes() override { return reinterpret_cast<uint8_t*>(&record.data()); }
  record_paths::EitherWay<R> record;
};

// A kind's description; `make` makes a record read and written straight from the layout or
// (`registered`) through registered members.
struct Kindinfo {
  std::string name;
  size_t size;
  const Layout& layout;
  std::unique_ptr<AnyRecord> (*make)(bool registered);
};

const std::vector<Kindinfo>& AllKinds() {
  static const std::vector<Kindinfo> kinds = [] {
    std::vector<Kindinfo> all;
#define MEDAX_KIND(R)                                                                              \
  all.push_back({#R, sizeof(R), LayoutOf<R>(), [](bool registered) -> std::unique_ptr<AnyRecord> { \
                   return std::make_unique<Typed<R>>(registered);                                  \
                 }});
    MEDAX_RECORD_KINDS(MEDAX_KIND)
#undef MEDAX_KIND
    return all;
  }();
  return kinds;
}

const Kindinfo& KindNamed(const std::string& name) {
  for (const Kindinfo& kind : AllKinds())
    if (kind.name == name) return kind;
  throw std::invalid_argument("no record kind " + name);
}

// The member ids every stored record carries ("a-b" ranges).
const std::vector<std::pair<std::string, std::string>> kStoredIds = {
    {"SwpSuAdminSettings", "0-12 240"},
    {"SwpSuFrequencySettings", "0-15"},
    {"SwpSuAmplitudeSettings", "0-35 240"},
    {"SwpSuBandwidthSettings", "0-5"},
    {"SwpSuSweepSettings", "0-14"},
    {"SwpSuTraceSettings", "0-9"},
    {"SwpSuChannelAnalysisTraceSettings", "0-16"},
    {"SwpSuLimitLine", "0-7"},
    {"SwpSuDisplayLine", "0-1"},
    {"SwpSuLineSettings", "0-2"},
    {"SwpSuMeasurementSettings", "0-28"},
    {"SwpSuMarker", "0-10 240"},
    {"SwpSuMarkerSettings", "0-24"},
    {"SwpSuPowerMeterSettings", "0-16"},
    {"SwpSuDvbSettings", "0-47 240-242"},
    {"SwpSuGPSSettings", "0-9 240-241"},
    {"SwpSuWCDMASettings", "0-5"},
    {"SwpSuCDMA2000Settings", "1-17 19-23"},
    {"SwpSuSEMSettings", "0-5"},
    {"SwpSuAcpAclrSettings", "0-24 240"},
    {"SwpSuDvbMpegDecoderSettings", "0"},
    {"SwpYserie", "0-39"},
    {"SwpSwRg", "0-26 28-29 31-33"},
    {"SwpMtChannelPowerDob", "0-2 240"},
    {"SwpMtOccupiedBwDob", "0-4"},
    {"SwpMtHarmonicDistortionDob", "0-2"},
    {"SwpMtAMModulationDepthDob", "0-3"},
    {"SwpMtShoulderAttenuationDob", "0-8"},
    {"SwpMtPowerMeterDob", "0-6"},
    {"SwpMtVectorVoltMeterDob", "0-5"},
    {"SwpMtAcpAclrDob", "0-10"},
    {"SwpMtMarker", "0-6"},
    {"SwpMtMarkerDob", "0-5"},
    {"SwpMtLimitLine", "0-1"},
    {"SwpMtLimitLineDob", "0-1"},
    {"SwpMtElectricalCableLength", "0-2"},
    {"SwpMtElectricalCableLengthDob", "0-1"},
    {"SwpMtSEMDob", "0-8"},
    {"SwpMtWCDMAScramblingCodeDob", "0-2"},
    {"SwpMtWCDMADob", "0-23"},
    {"SwpMtCDMA2000OutCDPDob", "0-18"},
    {"SwpMtCDMA2000Dob", "0-16 18-21 40-167"},
    {"SwpMtDvbErrorRate", "0-1"},
    {"SwpMtDvbt2PLP", "0-43 240"},
    {"SwpMtDvbt2L1Pre", "0-53"},
    {"SwpMtDvbt2PLPAuxStream", "0-3"},
    {"SwpMtDvbt2PLPAuxRF", "0-3"},
    {"SwpMtDvbDob", "0-28 50-210 240-245"},
    {"SwpMtDvbEchoPattern", "0-13 240-242"},
    {"SwpMtMpegDob", "0-15 240"},
    {"SwpSwRect", "0-3"},
    {"SwpSwFont", "0-1"},
    {"SwpSwMdiFonts", "0-4"},
    {"SwpWin", "0-26"},
    {"SwpSwWin", "0-44"},
    {"SwpSwPlot", "0-26"},
};

std::vector<int> Ranges(const std::string& text) {
  std::vector<int> ids;
  std::istringstream in(text);
  std::string part;
  while (in >> part) {
    const size_t dash = part.find('-');
    const int first = std::stoi(part.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
    for (int id = first; id <= last; ++id) ids.push_back(id);
  }
  return ids;
}

std::vector<uint8_t> Pattern(size_t n, int seed) {
  std::vector<uint8_t> bytes(n);
  for (size_t k = 0; k < n; ++k) bytes[k] = static_cast<uint8_t>(k * 7 + seed);
  return bytes;
}

// A pattern whose descriptors hold no samples (point count and handle 0).
std::vector<uint8_t> PatternWithoutSamples(const Layout& layout, int seed) {
  std::vector<uint8_t> bytes = Pattern(layout.size, seed);
  for (const Field& f : layout.fields) {
    if (f.kind != Kind::Samples) continue;
    std::memset(bytes.data() + f.offset + offsetof(SwpYserie, pointCount), 0, 4);
    std::memset(bytes.data() + f.offset + offsetof(SwpYserie, samples), 0, 4);
  }
  return bytes;
}

// Marks the bytes that the record's members carry.
void MarkStored(const Layout& layout, size_t base, std::vector<bool>& mask) {
  for (const Field& f : layout.fields) {
    if (f.id == Kdl::Swp::kNotStored || f.kind == Kind::Samples || f.kind == Kind::Handle) continue;
    for (uint32_t k = 0; k < f.count; ++k) {
      const size_t at = base + f.offset + size_t{k} * f.elementSize;
      if (f.kind == Kind::Composite)
        MarkStored(*f.nested, at, mask);
      else
        std::fill_n(mask.begin() + static_cast<ptrdiff_t>(at), f.elementSize, true);
    }
  }
}

std::string Unversioned(ser::Serializeable& object) {
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Unversioned> d(out, 0);
    ser::Serialize(object, d);
  }
  return out.str();
}

void ReadUnversioned(ser::Serializeable& object, const std::string& bytes) {
  std::istringstream in(bytes);
  ser::StreamSource<ser::Binary, ser::Unversioned> s(in, 0);
  ser::Unserialize(object, s);
}

TEST(Records, EveryKindStoresExactlyItsMemberIds) {
  const auto kinds = AllKinds();
  ASSERT_EQ(kinds.size(), kStoredIds.size());
  for (size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE(kinds[k].name);
    ASSERT_EQ(kinds[k].name, kStoredIds[k].first);
    auto record = kinds[k].make(false);
    EXPECT_EQ(data_test::StoredIds(record->object()), Ranges(kStoredIds[k].second));
  }
}

TEST(Records, CopyInAndOutIsByteExact) {
  for (const auto& kind : AllKinds()) {
    SCOPED_TRACE(kind.name);
    auto record = kind.make(false);
    const auto bytes = Pattern(kind.size, 3);
    record->in(bytes);
    EXPECT_EQ(record->out(), bytes);
  }
}

// Written from one pattern and read over another: stored bytes come from the first, every other
// byte (fields without an id, padding, block handles) keeps the reader's.
TEST(Records, BothStreamsCarryEveryStoredByteAndNothingElse) {
  for (const auto& kind : AllKinds()) {
    SCOPED_TRACE(kind.name);
    const auto written = PatternWithoutSamples(kind.layout, 3);
    const auto before = PatternWithoutSamples(kind.layout, 101);
    std::vector<bool> stored(kind.size, false);
    MarkStored(kind.layout, 0, stored);
    std::vector<uint8_t> expected(kind.size);
    for (size_t k = 0; k < kind.size; ++k) expected[k] = stored[k] ? written[k] : before[k];

    auto from = kind.make(false);
    from->in(written);
    auto viaFile = kind.make(false);
    viaFile->in(before);
    data_test::RoundTrip(from->object(), viaFile->object());
    EXPECT_EQ(viaFile->out(), expected);

    auto viaBlock = kind.make(false);
    viaBlock->in(before);
    ReadUnversioned(viaBlock->object(), Unversioned(from->object()));
    EXPECT_EQ(viaBlock->out(), expected);
  }
}

template <class R>
R AfterReset(int seed = 5) {
  Record<R> record;
  R r;
  const auto bytes = Pattern(sizeof(R), seed);
  std::memcpy(&r, bytes.data(), sizeof r);
  record.copyIn(r);
  record.reset();
  record.copyOut(r);
  return r;
}

template <class R>
R Patterned(int seed = 5) {
  R r;
  const auto bytes = Pattern(sizeof(R), seed);
  std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

// A reset taken once as an image gives every kind the bytes the walk over its fields gives,
// whatever the record held before (kept bytes included).
TEST(Records, ResetGivesTheBytesOfTheFieldWalk) {
  for (const Kindinfo& kind : AllKinds()) {
    for (const auto& before :
         {std::vector<uint8_t>(kind.size, 0x00), std::vector<uint8_t>(kind.size, 0xFF),
          Pattern(kind.size, 5), Pattern(kind.size, 11)}) {
      auto expected = before;
      Kdl::Swp::ResetFields(expected.data(), kind.layout);
      auto record = kind.make(false);
      record->in(before);
      record->reset();
      EXPECT_EQ(record->out(), expected) << kind.name;
    }
  }
}

TEST(Records, ResetValues) {
  const auto admin = AfterReset<SwpSuAdminSettings>();
  EXPECT_EQ(admin.year, 2000);
  EXPECT_EQ(admin.month, 1);
  EXPECT_EQ(admin.day, 1);
  EXPECT_EQ(admin.hour, 0);
  EXPECT_EQ(admin.lengthUnit, 27);
  EXPECT_EQ(admin.instrumentMode, 0);
  EXPECT_EQ(admin.typeText[0], '\0');
  EXPECT_EQ(admin.bnc1Mode, Patterned<SwpSuAdminSettings>().bnc1Mode);  // no id: kept

  EXPECT_EQ(AfterReset<SwpSuFrequencySettings>().channelNumberLong, -1);
  EXPECT_EQ(+AfterReset<SwpSuMeasurementSettings>().velocityFactor, 1.0);
  const auto analysis = AfterReset<SwpSuChannelAnalysisTraceSettings>();
  EXPECT_EQ(analysis.trace1Mode, 1);
  EXPECT_EQ(analysis.trace2ModeNotThree, 1);
  EXPECT_EQ(+analysis.trace1Range, 50.0);
  EXPECT_EQ(+analysis.trace2Range, 0.0);
  EXPECT_EQ(AfterReset<SwpSuDvbSettings>().spectrumScaleCode, 3);
  const auto sem = AfterReset<SwpSuSEMSettings>();
  for (uint8_t mode : sem.segmentCheckMode) EXPECT_EQ(mode, 6);
  EXPECT_EQ(+sem.rangeStart[19], 0.0);
  EXPECT_EQ(+AfterReset<SwpSuDvbMpegDecoderSettings>().reserved12, 0);
  const auto trace = AfterReset<SwpSuTraceSettings>();
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&trace),
                                 reinterpret_cast<const uint8_t*>(&trace) + sizeof trace),
            std::vector<uint8_t>(sizeof trace, 0));

  // The adjacent-channel settings reset their display mode alone; their result has no reset.
  auto acp = AfterReset<SwpSuAcpAclrSettings>();
  EXPECT_EQ(acp.displayMode, 0);
  acp.displayMode = Patterned<SwpSuAcpAclrSettings>().displayMode;
  const auto acpBefore = Patterned<SwpSuAcpAclrSettings>();
  EXPECT_EQ(std::memcmp(&acp, &acpBefore, sizeof acp), 0);
  const auto acpResult = AfterReset<SwpMtAcpAclrDob>();
  const auto acpResultBefore = Patterned<SwpMtAcpAclrDob>();
  EXPECT_EQ(std::memcmp(&acpResult, &acpResultBefore, sizeof acpResult), 0);

  const auto power = AfterReset<SwpMtChannelPowerDob>();
  EXPECT_EQ(power.valid, 0);
  EXPECT_EQ(+power.value, 0.0);
  EXPECT_EQ(power.settingCode, Patterned<SwpMtChannelPowerDob>().settingCode);
  EXPECT_EQ(+AfterReset<SwpMtHarmonicDistortionDob>().thdPower, -200.0);
  EXPECT_EQ(AfterReset<SwpMtShoulderAttenuationDob>().freqResponseValid, 1);
  EXPECT_EQ(AfterReset<SwpMtAMModulationDepthDob>().thresholdCode,
            Patterned<SwpMtAMModulationDepthDob>().thresholdCode);
  const auto semResult = AfterReset<SwpMtSEMDob>();
  EXPECT_EQ(+semResult.txPower, platform::kMissingValue);
  EXPECT_EQ(semResult.trace.samples, 0u);
  EXPECT_EQ(semResult.trace.pointCount, 0);
  const auto cdma = AfterReset<SwpMtCDMA2000Dob>();
  EXPECT_EQ(+cdma.totalPower, 0.0f);
  EXPECT_EQ(cdma.value76, Patterned<SwpMtCDMA2000Dob>().value76);
  EXPECT_EQ(cdma.pageRelTotal, Patterned<SwpMtCDMA2000Dob>().pageRelTotal);
  EXPECT_EQ(cdma.codeChannel[127].code96, 0);
  const auto echo = AfterReset<SwpMtDvbEchoPattern>();
  EXPECT_EQ(echo.levelDataLength, 0);
  EXPECT_EQ(echo.pattern[8191], Patterned<SwpMtDvbEchoPattern>().pattern[8191]);
  EXPECT_EQ(+echo.extraA, +Patterned<SwpMtDvbEchoPattern>().extraA);
  auto dvb = AfterReset<SwpMtDvbDob>();
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&dvb),
                                 reinterpret_cast<uint8_t*>(&dvb) + sizeof dvb),
            std::vector<uint8_t>(sizeof dvb, 0));

  const auto rg = AfterReset<SwpSwRg>();
  EXPECT_EQ(rg.rgId, -1);
  EXPECT_EQ(rg.title[0], '\0');
  EXPECT_EQ(rg.constellation.samples, 0u);
  EXPECT_EQ(rg.trace2.reserved46, Patterned<SwpSwRg>().trace2.reserved46);
  const auto plot = AfterReset<SwpSwPlot>();
  EXPECT_EQ(plot.rgId, -1);
  EXPECT_EQ(plot.colour, 1111031);
  EXPECT_EQ(plot.smithRect.bottom, 0);
  const auto win = AfterReset<SwpSwWin>();
  EXPECT_EQ(std::memcmp(win.reserved80, Patterned<SwpSwWin>().reserved80, 4), 0);
  EXPECT_EQ(std::memcmp(win.reserved356, Patterned<SwpSwWin>().reserved356, 16), 0);
  EXPECT_EQ(win.fonts.font5.fontSize, 0.0f);
}

// A register's samples: a block of doubles per curve and one-byte cells for the raster.
class RegisterSamples : public ::testing::Test {
 protected:
  void TearDown() override {
    for (GenElems* h : owned_) GenElemsFree(h);
  }
  GenElems* Block(const std::vector<double>& values) {
    auto* h = new GenElems(0);
    owned_.push_back(h);
    EXPECT_EQ(GenElemsAlloc(h, static_cast<int32_t>(values.size()), 8, 0), 0);
    std::memcpy(GenElemsLock(h), values.data(), values.size() * 8);
    GenElemsUnlock(h);
    return h;
  }
  GenElems* Cells(const std::vector<uint8_t>& cells) {
    auto* h = new GenElems(0);
    owned_.push_back(h);
    EXPECT_EQ(GenElemsAlloc(h, static_cast<int32_t>(cells.size()), 1, 0), 0);
    std::memcpy(GenElemsLock(h), cells.data(), cells.size());
    GenElemsUnlock(h);
    return h;
  }
  template <class T>
  std::vector<T> Read(GenElems h, size_t n) {
    owned_.push_back(new GenElems(h));
    const auto* p = static_cast<const T*>(GenElemsLock(owned_.back()));
    std::vector<T> v(p, p + n);
    GenElemsUnlock(owned_.back());
    return v;
  }
  ~RegisterSamples() override {
    for (GenElems* h : owned_) delete h;
  }
  std::vector<GenElems*> owned_;
};

TEST_F(RegisterSamples, TravelBesideTheRegisterAndComeBackInNewBlocks) {
  std::vector<double> first(631), second(631);
  for (size_t k = 0; k < first.size(); ++k) {
    first[k] = -40.0 + k * 0.25;
    second[k] = k % 10 ? -80.0 + k : platform::kMissingValue;
  }
  std::vector<uint8_t> cells(48);
  for (size_t k = 0; k < cells.size(); ++k) cells[k] = k % 4;

  Record<SwpSwRg> written;
  SwpSwRg& rg = written.data();
  rg.trace1.pointCount = rg.trace1Second.pointCount = 631;
  rg.trace1.samples = *Block(first);
  rg.trace1Second.samples = *Block(second);
  rg.constellation.pointCount = 48;
  rg.constellation.samples = *Cells(cells);
  const std::string title(61, 'T');
  std::memcpy(rg.title, title.data(), 61);

  const auto bytes = data_test::ContainerBytes(written);
  const auto dump = data_test::DumpJson(bytes);
  const auto* root = data_test::Members(dump, {});
  auto itemsOf = [&](int id) -> const kxcdump::Json* {
    for (const auto& m : root->items)
      if (m.find("id")->text == std::to_string(id)) return m.find("value")->find("items");
    return nullptr;
  };
  EXPECT_EQ(itemsOf(25)->items.size(), 631u);
  EXPECT_EQ(itemsOf(26)->items.size(), 631u);
  EXPECT_EQ(itemsOf(28)->items.size(), 0u);
  ASSERT_EQ(itemsOf(33)->items.size(), 48u);
  EXPECT_EQ(itemsOf(33)->items[7].text, "3");

  Record<SwpSwRg> read;
  read.data().trace2.samples = 777;  // no samples stored for trace2: its handle stays
  data_test::LoadBytes(read, bytes);
  const SwpSwRg& back = read.data();
  EXPECT_EQ(std::string(back.title, 61), title);
  EXPECT_EQ(back.trace2.samples, 777u);
  ASSERT_NE(back.trace1.samples, 0u);
  EXPECT_NE(back.trace1.samples, rg.trace1.samples);
  EXPECT_EQ(Read<double>(back.trace1.samples, 631), first);
  EXPECT_EQ(Read<double>(back.trace1Second.samples, 631), second);
  EXPECT_EQ(Read<uint8_t>(back.constellation.samples, 48), cells);
}

TEST_F(RegisterSamples, StoredSamplesBoundThePointCount) {
  Record<SwpSwRg> written;
  written.data().trace1.pointCount = 5;
  written.data().trace1.samples = *Block({1, 2, 3, 4, 5});
  const auto stored = data_test::DumpJson(data_test::ContainerBytes(written));
  // The file holds 5 values for trace 1 and no cells for the raster, whose descriptor claims 631.
  // The series gets a block of exactly its points: the claimed ones, no more than the stored;
  // alike when the values are read ahead with the entries (block 4096) and when not (0).
  struct Case {
    const char* claimed;
    int32_t points;
  };
  for (const size_t ahead : {size_t{0}, size_t{4096}})
    for (const Case c : {Case{"9", 5}, Case{"5", 5}, Case{"3", 3}, Case{"2", 2}}) {
      auto json = stored;
      for (auto& member : json.items[json.keys.size() - 1].items) {
        const int id = std::stoi(member.find("id")->text);
        auto& value = member.items[2];
        if (id == 18) value.items[0].items[2].text = c.claimed;
        if (id == 24) value.items[0].items[2].text = "631";
      }
      std::ostringstream out;
      {
        ser::StreamDestination<ser::Binary, ser::Versioned> d(out, 0);
        kxcdump::EncodeContainer(json, d);
      }
      Record<SwpSwRg> read;
      read.data().constellation.samples = 55;
      const std::string bytes = out.str();
      medax_test::BytesSource<ser::Versioned> source(bytes, ahead);
      ser::LoadContainer(read, source);
      SCOPED_TRACE(std::string(c.claimed) + " claimed, read ahead " + std::to_string(ahead));
      EXPECT_EQ(read.data().trace1.pointCount, c.points);
      const std::vector<double> values{1, 2, 3, 4, 5};
      EXPECT_EQ(Read<double>(read.data().trace1.samples, c.points),
                std::vector<double>(values.begin(), values.begin() + c.points));
      // Blocks hold a power of two of bytes: the one that the points need.
      const auto capacity = static_cast<int32_t>(std::bit_ceil(uint32_t(c.points) * 8u) / 8u);
      GenElems room = *Block(std::vector<double>(16));
      EXPECT_EQ(GenElemsCopy(&read.data().trace1.samples, &room, capacity, 8), 0);
      EXPECT_EQ(GenElemsCopy(&read.data().trace1.samples, &room, capacity + 1, 8), -1);
      EXPECT_EQ(read.data().constellation.pointCount, 0);
      EXPECT_EQ(read.data().constellation.samples, 55u);
      GenElemsFree(&read.data().trace1.samples);
    }
}

TEST(Records, PlpEntriesRepeatTheirStateBytes) {
  Record<SwpMtDvbt2PLP> plp;
  plp.data().firstValueState = 11;
  plp.data().plpIdState = 12;
  plp.data().plpType = 13;
  plp.data().plpTypeState = 14;
  const auto dump = data_test::DumpJson(data_test::ContainerBytes(plp));
  std::map<int, std::string> values;
  for (const auto& m : data_test::Members(dump, {})->items)
    values[std::stoi(m.find("id")->text)] = m.find("value")->text;
  EXPECT_EQ(values[1], "11");
  EXPECT_EQ(values[3], "11");
  EXPECT_EQ(values[4], "13");
  EXPECT_EQ(values[12], "13");
  EXPECT_EQ(values[13], "14");
  EXPECT_EQ(values[240], "12");  // the PLP id's own state

  // Member 3 read back does not overwrite the PLP id's state: that comes from its own entry.
  Record<SwpMtDvbt2PLP> read;
  read.data().plpIdState = 99;
  data_test::RoundTrip(plp, read);
  EXPECT_EQ(read.data().plpIdState, 12);
  EXPECT_EQ(read.data().firstValueState, 11);
}

// Records read and write their members straight from their layouts; registered members are the
// reference. Any bytes (whole, cut short or changed anywhere) give the same outcome on both
// paths, with and without read-ahead (blocks down to one byte, so entries straddle block ends).
std::vector<std::string> Variants(const std::string& whole) {
  std::vector<std::string> inputs{whole};
  const size_t n = whole.size();
  for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, n / 3, n / 2, n - 1})
    if (cut < n) inputs.push_back(whole.substr(0, cut));
  const size_t step = n <= 300 ? 1 : n / 61;
  for (size_t at = 0; at < n; at += step)
    for (int change : {0, 1, 2}) {
      std::string v = whole;
      const auto b = static_cast<uint8_t>(v[at]);
      v[at] = static_cast<char>(change == 0 ? b ^ 1 : change == 1 ? 0xFF : b + 0x11);
      inputs.push_back(std::move(v));
    }
  return inputs;
}

// A fresh record of the kind (straight or registered) holding `bytes`.
std::unique_ptr<AnyRecord> Holding(const Kindinfo& kind, bool registered,
                                   const std::vector<uint8_t>& bytes) {
  auto record = kind.make(registered);
  record->in(bytes);
  return record;
}

// Both paths over `inputs`, read into a record that starts from a pattern of its own.
template <class Tag>
void CompareReadPaths(const Kindinfo& kind, const std::vector<std::string>& inputs,
                      std::initializer_list<size_t> blocks = {0, 5, 64, 4096}) {
  using namespace record_paths;
  const auto start = PatternWithoutSamples(kind.layout, 101);
  auto read = [&](bool registered, const std::string& input, size_t block) {
    auto record = Holding(kind, registered, start);
    return ReadOutcomeOf<Tag>(record->object(), record->bytes(), kind.layout, kind.size, input,
                              block);
  };
  for (size_t k = 0; k < inputs.size(); ++k) {
    for (size_t block : blocks) {
      const Outcome expected = read(true, inputs[k], block);
      const Outcome actual = read(false, inputs[k], block);
      if (actual == expected) continue;
      ADD_FAILURE() << kind.name << ": input " << k << " of " << inputs.size() << ", block "
                    << block << ", error '" << actual.error << "', expected '" << expected.error
                    << "'" << (actual.bytes == expected.bytes ? "" : ", other record bytes")
                    << (actual.left == expected.left ? "" : ", other bytes left");
      return;
    }
  }
}

// Every descriptor with samples gets three values (cells) in a block of its own.
std::vector<GenElems> GiveSamples(const Layout& layout, std::vector<uint8_t>& bytes) {
  std::vector<GenElems> blocks;
  for (const Field& f : layout.fields) {
    if (f.kind != Kind::Samples) continue;
    GenElems block = 0;
    const int16_t cell = f.byteCells ? 1 : 8;
    EXPECT_EQ(GenElemsAlloc(&block, 3, cell, 0), 0);
    auto* p = static_cast<uint8_t*>(GenElemsLock(&block));
    for (int k = 0; k < 3 * cell; ++k) p[k] = static_cast<uint8_t>(k + 1);
    GenElemsUnlock(&block);
    const int32_t count = 3;
    std::memcpy(bytes.data() + f.offset + offsetof(SwpYserie, pointCount), &count, sizeof count);
    std::memcpy(bytes.data() + f.offset + offsetof(SwpYserie, samples), &block, sizeof block);
    blocks.push_back(block);
  }
  return blocks;
}

template <class Tag>
void CheckPaths(const std::string& name) {
  using namespace record_paths;
  const Kindinfo& kind = KindNamed(name);
  auto written = PatternWithoutSamples(kind.layout, 3);
  auto blocks = GiveSamples(kind.layout, written);
  const std::string whole = WriteBytesOf<Tag>(Holding(kind, false, written)->object());
  const std::string registered = WriteBytesOf<Tag>(Holding(kind, true, written)->object());
  EXPECT_EQ(whole, registered) << name;
  if (whole == registered) CompareReadPaths<Tag>(kind, Variants(whole));
  for (GenElems& b : blocks) GenElemsFree(&b);
}

// Nested records whose stored fields are all single numbers of one run are read whole while
// they have that one fixed form: as a member of their own (the cdma2000 result's code channels)
// and as the elements of a collection (the DVB result's PLP table). Every byte of the first
// such member or element changed (its id, codes, values, end byte, the next one's start), and
// the bytes cut inside it, read as through registered members. Returns the forms the record has
// ('m' a member, 'c' a collection).
std::string CheckFixedFormComposites(const Kindinfo& kind) {
  using namespace record_paths;
  const std::string whole = WriteBytesOf<ser::Versioned>(
      Holding(kind, false, PatternWithoutSamples(kind.layout, 7))->object());
  std::string forms;
  for (const Field& f : kind.layout.fields) {
    if (f.kind != Kind::Composite || f.id == Kdl::Swp::kNotStored) continue;
    const Layout& nested = *f.nested;
    if (nested.runs.size() != 1 || nested.runs[0].count != nested.stored.size()) continue;
    const char form = f.array ? 'c' : 'm';
    if (forms.find(form) != std::string::npos) continue;
    std::string header{static_cast<char>(f.id)};
    if (f.array) {
      header += static_cast<char>(ser::kCodeCollection);
      header.append(reinterpret_cast<const char*>(&f.count), 4);
    }
    header += static_cast<char>(ser::kCodeComposite);
    header += static_cast<char>(nested.stored[0].id);
    header += static_cast<char>(nested.stored[0].code);
    const size_t first = whole.find(header);
    EXPECT_NE(first, std::string::npos) << kind.name << " member " << f.id;
    if (first == std::string::npos) continue;
    forms += form;
    // The member's id on, through the first element and the start of the next (a PLP record
    // takes 137 bytes).
    const size_t end = std::min(whole.size(), first + header.size() + 160);
    std::vector<std::string> inputs;
    for (size_t at = first; at < end; ++at) {
      inputs.push_back(whole.substr(0, at));
      for (int change : {0, 1}) {
        std::string v = whole;
        v[at] = static_cast<char>(change == 0 ? v[at] ^ 1 : 0xFF);
        inputs.push_back(std::move(v));
      }
    }
    // Read ahead in blocks that hold an element whole, and in blocks that cut it.
    CompareReadPaths<ser::Versioned>(kind, inputs, {64, 4096});
  }
  return forms;
}

// Four tests per record kind, one after another in one suite, so that a run in parts (sharded,
// every n-th test) deals each kind's long checks out to different parts.

// With the 32-byte gathers where the CPU has them, or with the 16-byte ones; the DVB result has
// the collection form, the cdma2000 result the member form.
void CheckFixedForms(const std::string& name, bool wide) {
  const bool was = Kdl::Swp::UseWideGathers(wide);
  const std::string forms = CheckFixedFormComposites(KindNamed(name));
  Kdl::Swp::UseWideGathers(was);
  if (name == "SwpMtDvbDob") {
    EXPECT_NE(forms.find('c'), std::string::npos);
  } else if (name == "SwpMtCDMA2000Dob") {
    EXPECT_NE(forms.find('m'), std::string::npos);
  }
}

#define MEDAX_READ_PATHS_TESTS(R)                                           \
  TEST(RecordReadPaths, R##FixedFormCompositesWideGathers) {                \
    CheckFixedForms(#R, true);                                              \
  }                                                                         \
  TEST(RecordReadPaths, R##StraightAsThroughRegisteredMembersVersioned) {   \
    CheckPaths<ser::Versioned>(#R);                                         \
  }                                                                         \
  TEST(RecordReadPaths, R##FixedFormComposites16ByteGathers) {              \
    CheckFixedForms(#R, false);                                             \
  }                                                                         \
  TEST(RecordReadPaths, R##StraightAsThroughRegisteredMembersUnversioned) { \
    CheckPaths<ser::Unversioned>(#R);                                       \
  }
MEDAX_RECORD_KINDS(MEDAX_READ_PATHS_TESTS)
#undef MEDAX_READ_PATHS_TESTS

}  // namespace

}  // namespace records_test
}  // namespace
