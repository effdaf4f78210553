// The data and datasets of the power-meter, network-analyzer and distance-to-fault modes: reset
// values, the codes the traces derive from their fields, the series in use, the copies between
// traces, the member ids of their stored form (read back with the dump library), the older
// distance-to-fault format member, and fixture datasets written and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Serialization/File.h"
#include "data_fixtures.h"
#include "data_test_util.h"
#include "datasets/DtfDataset.h"
#include "datasets/NaDataset.h"
#include "datasets/PmDataset.h"
#include "test_util.h"

namespace {
namespace data_modes_test {

using namespace Sys;
using namespace Sys::SA;
using data_test::Ids;
using data_test::Join;
using data_test::StoredIds;
using Kdl::SA::DtfDataset;
using Kdl::SA::NaDataset;
using Kdl::SA::PmDataset;
namespace ser = Sys::Serialization;
namespace fx = medax_fixtures;

namespace {

// The member `id` of the composite reached through `path` in a dump.
const kxcdump::Json* Member(const kxcdump::Json& dump, std::initializer_list<int> path, int id) {
  // Null means either that the path leads to no member list or that the list has no such id, so a
  // test that expects a member to be absent can compare the pointer. The dump keeps ids as text,
  // so each is converted before it is compared.
  const kxcdump::Json* list = data_test::Members(dump, path);
  if (!list) return nullptr;
  for (const auto& member : list->items)
    if (std::stoi(member.find("id")->text) == id) return &member;
  return nullptr;
}

// Two objects' blocks are byte for byte the same.
::testing::AssertionResult SameBlock(const LargeDOB& a, const LargeDOB& b) {
  // The sizes are compared first so that memcmp runs only on blocks of equal length and does not
  // read past the shorter one. Names are outside the compared bytes, so two objects with different
  // names can still match.
  if (a.dataSize() == b.dataSize() && std::memcmp(a.data(), b.data(), a.dataSize()) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.name() << " differs";
}

// The trace ids of a spectrum with `series` y series (x series 0, y series 1 .., the trace fields
// from series + 2, 70, 71, the spectrum fields 100 to 120 and 122).
std::vector<int> SpectrumIds(int series) {
  // One id stays unused between the last y series and the trace fields. With 4 series the list is
  // 0 to 4, 6 to 12, 70, 71, 100 to 120 and 122; with 3 series it begins 0 to 3, 5 to 11.
  return Join({Ids(0, series), Ids(series + 2, series + 8, {70, 71}), Ids(100, 120, {122})});
}

template <class T>
std::pair<uint8_t, T*> At(uint8_t id, T& field) {
  // Only the address is kept, so the field has to outlive the pair. T also keeps an array's
  // length: a char[10] is passed on as ten characters and not as a bare char pointer.
  return {id, &field};
}

// A composite of the given members, each stored with its own type.
template <class... T>
medax_test::Probe Composite(std::pair<uint8_t, T*>... members) {
  medax_test::Probe probe;
  // The lambda copies the pairs, not the fields behind them, so those fields must still exist when
  // the probe is written. The fold over the comma adds the members from left to right, in the
  // order of the arguments.
  probe.both = [=](ser::MemberMap& m) { (m.add(members.first, ser::Var(*members.second)), ...); };
  return probe;
}

}  // namespace

// ---- power meter ----

TEST(PowerMeter, ResetValuesTextsAndTypeNames) {
  PmIdentifierDOB id("IdentifierDob");
  PmStatusDOBBase status("StatusDob");
  PmValueDOBBase values("ValueDob");
  EXPECT_EQ(id.typeName(), "PmIdentifierDOB");
  EXPECT_EQ(status.typeName(), "PmStatusDOB");
  EXPECT_EQ(values.typeName(), "PMValueDOB");
  EXPECT_EQ(id.dataSize(), 308u);
  EXPECT_EQ(id.getModel(), PmModel::Type{0});  // zero-filled until reset

  // The buffer is filled to its last byte with no NUL, the longest input a setter can get, so the
  // length check below shows that the setter ends the text itself.
  PmText full;
  std::memset(full, 'A', sizeof full);
  id.setText1(full);
  EXPECT_EQ(std::strlen(id.getText1()), 49u);  // 49 characters and a NUL
  std::strcpy(full, "short");
  id.setText6(full);
  EXPECT_STREQ(static_cast<const PmIdentifierBase&>(id).getText6(), "short");
  id.setValid(true);
  id.setModel(PmModel::Type{3});
  id.reset();
  EXPECT_FALSE(id.isValid());
  EXPECT_EQ(id.getModel(), PmModel::Type{23});
  EXPECT_EQ(id.getText1()[0], '\0');
  EXPECT_EQ(id.getText1()[1], 'A');  // only the first character is cleared
  EXPECT_EQ(id.getText6()[0], '\0');

  // Each field gets a value other than its reset value first, so that a reset that skipped one
  // would show below.
  status.setValid(true);
  status.getStatus().setValue(PmStatus::Type{4});
  status.getErrorCode().setSecondValue(PmErrorCode::Type{9});
  values.setValid(true);
  values.getValue5().setValue(-3.0);
  values.getValue5().setValid(true);
  status.reset();
  values.reset();
  EXPECT_FALSE(status.isValid());
  EXPECT_EQ(status.getStatus().getValue(), PmStatus::Type{0});
  EXPECT_EQ(status.getStatus().getThirdValue(), 1.0);
  // Reset is partial here: the 9 set as second value before the reset is still there, while the
  // third value of the status field above is back at 1.0.
  EXPECT_EQ(status.getErrorCode().getSecondValue(), PmErrorCode::Type{9});
  EXPECT_FALSE(values.isValid());
  EXPECT_EQ(values.getValue5().getValue(), 0.0);
  EXPECT_FALSE(values.getValue5().isValid());
}

TEST(PowerMeter, TextsReadFromFilesOfOtherLengths) {
  PmIdentifierDOB id("IdentifierDob");
  id.reset();
  // Filling both texts with 'x' before the read makes every character that the read leaves alone
  // visible afterwards.
  PmText before;
  std::memset(before, 'x', sizeof before);
  id.setText1(before);
  id.setText2(before);

  char ten[10];
  std::memset(ten, 'a', sizeof ten);
  char sixty[60];
  // Position k holds the digit k % 10, so a shifted or wrongly cut text would not compare equal.
  // Once read, the fifty characters kept are all digits with no NUL among them, which is why they
  // are compared with an explicit length of 50.
  for (int k = 0; k < 60; ++k) sixty[k] = static_cast<char>('0' + k % 10);
  // The model comes after the overlong text on purpose. It can only be read as 4 if the reader has
  // consumed all sixty characters and not just the fifty that it keeps.
  PmModel::Type model{4};
  auto file = Composite(At(1, ten), At(2, sixty), At(3, model));
  data_test::RoundTrip(file, id);
  // Ten characters replace the first ten; the rest stays.
  EXPECT_EQ(std::string(id.getText1(), 12), "aaaaaaaaaaxx");
  // The setter kept 49 characters and a NUL, so index 48 is the last 'x' there can be; the read of
  // ten characters reached only indexes 0 to 9.
  EXPECT_EQ(id.getText1()[48], 'x');
  // Sixty: the first fifty are taken, the rest skipped, and the model after them is read.
  EXPECT_EQ(std::string(id.getText2(), 50), std::string(sixty, 50));
  EXPECT_EQ(id.getModel(), PmModel::Type{4});
}

TEST(PowerMeterDataset, FixtureFileRoundTripAndMemberIds) {
  medax_test::TempDir dir;
  const auto file = dir.path() / "power-meter.set";
  fx::WritePowerMeterFixture(file);
  PmDataset read;
  ser::LoadFile(read, file);
  EXPECT_EQ(read.header.getApplicationName(), fx::kPmApplicationName);
  const PmIdentifierBase& id = *read.getIdentifier();
  EXPECT_TRUE(id.isValid());
  EXPECT_EQ(id.getModel(), PmModel::Type{2});
  EXPECT_STREQ(id.getText1(), "Model 2 text 1");
  EXPECT_STREQ(id.getText4(), "Model 2 text 4");
  EXPECT_STREQ(id.getText6(), "Model 2 text 6");
  const auto& status = read.applicationData.status;
  EXPECT_EQ(status.getStatus().getValue(), PmStatus::Type{1});
  EXPECT_EQ(status.getErrorCode().getValue(), PmErrorCode::Type{7});
  const PmValueBase& values = *read.getValues();
  EXPECT_TRUE(values.isValid());
  const Numeric<double>* numerics[] = {&values.getValue1(), &values.getValue2(),
                                       &values.getValue3(), &values.getValue4(),
                                       &values.getValue5(), &values.getValue6()};
  // The fixture counts its values from 1, hence k + 1: numerics[0] is value 1 and numerics[5] is
  // value 6.
  for (uint32_t k = 0; k < 6; ++k) {
    EXPECT_EQ(numerics[k]->getValue(), fx::FixturePmValue(k + 1)) << k;
    EXPECT_EQ(numerics[k]->getUnit(), Unit::dBm);
  }

  // A second dataset is filled in memory and never written. Comparing its blocks with those read
  // from the file also covers the bytes that no getter above looks at.
  PmDataset from;
  fx::FillPowerMeterDataset(from);
  EXPECT_TRUE(SameBlock(from.applicationData.identifier, read.applicationData.identifier));
  EXPECT_TRUE(SameBlock(from.applicationData.status, read.applicationData.status));
  EXPECT_TRUE(SameBlock(from.applicationData.values, read.applicationData.values));

  // Member 20 of the root is the application data, which holds the setup as member 0, then
  // identifier, status and values as 1, 2 and 3. The paths below go down from there.
  const auto dump = data_test::DumpJson(fx::PowerMeterFixtureBytes());
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20})), Ids(0, 3));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20, 1})), Ids(0, 7));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20, 2})), Ids(0, 2));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20, 2, 1})), Ids(0, 4));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20, 3})), Ids(0, 6));
  // A text is a collection of 50 chars (element code 1), NULs included; text3 is member 4.
  const auto* text3 = Member(dump, {20, 1}, 4);
  // The model takes id 3 in the identifier, so texts 1 and 2 have their own numbers as ids, but
  // from text 3 on the id is one higher than the number.
  ASSERT_NE(text3, nullptr);
  EXPECT_EQ(text3->find("type")->text, "18");
  EXPECT_EQ(text3->find("value")->find("elem")->text, "1");
  EXPECT_EQ(text3->find("value")->find("items")->items.size(), 50u);
  EXPECT_EQ(Member(dump, {20, 1}, 3)->find("type")->text, "20");  // the model

  // Parameter 10: the setup alone; reading that changes no result.
  const std::string setupOnly = fx::PowerMeterFixtureBytes({.param = 10});
  EXPECT_EQ(data_test::IdsOf(data_test::Members(data_test::DumpJson(setupOnly), {20})), Ids(0, 0));
  // The load goes into the dataset that already holds the results of the first file, so the text
  // checked next can only have survived from there.
  data_test::LoadBytes(read, setupOnly);
  EXPECT_STREQ(read.getIdentifier()->getText1(), "Model 2 text 1");
  EXPECT_EQ(read.applicationData.identifier.name(), "IdentifierDob");
  EXPECT_EQ(read.applicationData.status.name(), "StatusDob");
  EXPECT_EQ(read.applicationData.values.name(), "ValueDob");
}

// ---- network analyzer ----

TEST(NaSpectrum, ResetValuesAndDerivedCodes) {
  NaSpectrumDOB t("Trace1", 0, false);
  EXPECT_EQ(t.typeName(), "NASpectrumDOB");
  EXPECT_EQ(t.getMeasurementFormat(), MeasurementFormat::Type{0});  // zero-filled until reset
  // These three are moved away from their reset values so that the checks after the reset prove
  // that it clears them.
  t.setFlag140(true);
  t.setFlag164(true);
  t.setUnsignedValue(5);
  t.reset();
  EXPECT_EQ(t.getMeasurementMode(), NaMeasurementMode::Type{3});
  EXPECT_EQ(t.getMeasurementFormat(), MeasurementFormat::Type{9});
  EXPECT_EQ(t.getBridgeMode(), BridgeMode{4});
  EXPECT_EQ(t.getUnsignedValue(), 0u);
  EXPECT_FALSE(t.getFlag140() || t.getFlag141() || t.getFlag154() || t.getFlag164() ||
               t.getFlag165() || t.getFlag166());
  EXPECT_EQ(t.getStatus(), 0u);
  // Bridge mode 4 belongs to neither of the pairs 0/3 and 1/2, so group and class both answer 2,
  // the same as the last row of the bridge table below.
  EXPECT_EQ(t.getBridgeGroup(), 2u);
  EXPECT_EQ(t.getBridgeClass(), 2u);
  EXPECT_FALSE(t.isMeasurementModeZero());
  EXPECT_TRUE(t.isAvailable());
  EXPECT_EQ(t.getNumberOfTraces(), 4u);

  // flags 140, 141, 154, 165 -> status
  struct Status {
    // The rows fit one order of tests. With flag 140 on, flag 141 gives 3; failing that, flag 154
    // on gives 2 and off gives 1. With flag 140 off, flag 165 alone chooses between 4 and 0. The
    // second row has 165 on and still gives 1, because 140 is on.
    bool f140, f141, f154, f165;
    uint32_t code;
  };
  for (const Status& c : {Status{true, false, true, false, 2}, Status{true, false, false, true, 1},
                          Status{true, true, true, true, 3}, Status{false, true, true, true, 4},
                          Status{false, true, true, false, 0}}) {
    // The same trace serves every row, so all four flags are set each time; one left out would
    // carry over from the row before.
    t.setFlag140(c.f140);
    t.setFlag141(c.f141);
    t.setFlag154(c.f154);
    t.setFlag165(c.f165);
    EXPECT_EQ(t.getStatus(), c.code) << c.f140 << c.f141 << c.f154 << c.f165;
  }

  struct Bridge {
    // Group and class split the modes differently. Modes 0 and 1 form group 0, modes 2 and 3 group
    // 1. Modes 1 and 2 form class 0, modes 0 and 3 class 1. Mode 2 is therefore group 1, class 0,
    // and mode 4 is 2 in both.
    uint32_t mode;
    bool zeroOrThree, oneOrTwo;
    uint32_t group, cls;
  };
  for (const Bridge& c :
       {Bridge{0, true, false, 0, 1}, Bridge{1, false, true, 0, 0}, Bridge{2, false, true, 1, 0},
        Bridge{3, true, false, 1, 1}, Bridge{4, false, false, 2, 2}}) {
    t.setBridgeMode(BridgeMode{c.mode});
    EXPECT_EQ(t.isBridgeModeZeroOrThree(), c.zeroOrThree) << c.mode;
    EXPECT_EQ(t.isBridgeModeOneOrTwo(), c.oneOrTwo) << c.mode;
    EXPECT_EQ(t.getBridgeGroup(), c.group) << c.mode;
    EXPECT_EQ(t.getBridgeClass(), c.cls) << c.mode;
  }
  // Just the values 2 and 3 select groups 1 and 2 here; 0 and the negative -1 both fall back to
  // group 0.
  for (auto [spare, group] : {std::pair{2, 1u}, {3, 2u}, {0, 0u}, {-1, 0u}}) {
    t.setSpareInt(spare);
    EXPECT_EQ(t.getSpectrumFieldGroup(), group) << spare;
  }
  t.setMeasurementMode(NaMeasurementMode::Type{1});
  EXPECT_TRUE(t.isMeasurementModeOne());
  EXPECT_FALSE(t.isMeasurementModeTwo());
}

TEST(NaSpectrum, SeriesByFormatAndSeriesInUse) {
  NaSpectrumDOB t("Trace1", 0, false);
  t.reset();
  // Format 1 leads to series 1, formats 3, 4 and 6 to series 2, and format 7 to series 3. The
  // others listed, with the reset value 9 and the unknown 77 among them, fall back to series 0.
  for (auto [format, series] : {std::pair{0u, 0u},
                                {1u, 1u},
                                {2u, 0u},
                                {3u, 2u},
                                {4u, 2u},
                                {5u, 0u},
                                {6u, 2u},
                                {7u, 3u},
                                {8u, 0u},
                                {9u, 0u},
                                {77u, 0u}}) {
    // Formats may come as any number, so the value is built from a plain integer. The next check
    // compares addresses, because two different series could hold equal contents after a reset.
    t.setMeasurementFormat(MeasurementFormat::Type{format});
    EXPECT_EQ(&t.formatYSeries(), &t.getYSeries(series)) << format;
  }
  EXPECT_EQ(&t.firstYSeries(), &t.getYSeries(0));
  EXPECT_EQ(&t.secondYSeries(), &t.getYSeries(1));
  EXPECT_EQ(&t.thirdYSeries(), &t.getYSeries(2));

  struct Case {
    // The format alone does not decide which series are in use. Format 5 with mode 1 uses series 0
    // and 1 under bridge mode 0 but none under bridge mode 2, and format 2 uses series 1 as well
    // only when the mode is 1. Formats 9 and 12 give both series 0 and 1 in these rows.
    uint32_t format, mode, bridge;
    std::vector<uint32_t> used;
  };
  const Case cases[] = {
      {0, 0, 4, {0}},    {1, 1, 4, {1}},    {1, 0, 4, {}},      {2, 1, 4, {0, 1}}, {2, 0, 4, {0}},
      {8, 2, 4, {0, 1}}, {3, 0, 3, {2}},    {4, 1, 1, {}},      {5, 1, 0, {0, 1}}, {5, 0, 0, {}},
      {5, 1, 2, {}},     {6, 1, 3, {2}},    {6, 2, 3, {}},      {6, 1, 1, {}},     {7, 1, 4, {3}},
      {7, 0, 4, {}},     {9, 0, 4, {0, 1}}, {12, 3, 4, {0, 1}},
  };
  // The 42 is a marker value: the call has to empty the vector before it fills it, or the 42 and
  // the result of each earlier row would still be in it.
  std::vector<uint32_t> used = {42};
  for (const Case& c : cases) {
    t.setMeasurementFormat(MeasurementFormat::Type{c.format});
    t.setMeasurementMode(NaMeasurementMode::Type{c.mode});
    t.setBridgeMode(BridgeMode{c.bridge});
    t.getUsedTraceIndices(used);
    EXPECT_EQ(used, c.used) << c.format << " " << c.mode << " " << c.bridge;
  }
}

TEST(NaSpectrum, MemoryTraceResetAndCopies) {
  NaMemoryDOB m("MemTrace1");
  EXPECT_EQ(m.typeName(), "NaMemoryDOB");
  m.reset();
  const double resets[] = {1.0,  0.0, 0.0, 360.0, 0.0, 0.0, 1.0,
                           21.0, 0.0, 1.0, 50.0,  0.0, 0.5, 1e-7};
  // The getters stand in the same order as the expected values above, not in order of id. Ids 149
  // and 156 are missing because they are codes and not doubles; they are checked on their own
  // below the loop.
  const double read[] = {m.getValue148(), m.getValue146(), m.getValue147(), m.getValue150(),
                         m.getValue151(), m.getValue152(), m.getValue155(), m.getValue157(),
                         m.getValue158(), m.getValue159(), m.getValue160(), m.getValue161(),
                         m.getValue162(), m.getValue163()};
  for (size_t k = 0; k < std::size(resets); ++k) EXPECT_EQ(read[k], resets[k]) << k;
  EXPECT_EQ(m.getScaleType149(), ScaleType{2});
  EXPECT_EQ(m.getReflectionCoefficientUnit156(), ReflectionCoefficientUnit{0});
  EXPECT_EQ(m.getMeasurementFormat(), MeasurementFormat::Type{9});

  NaDataset d;
  fx::FillNetworkAnalyzerDataset(d);
  // The two sources come from different channels: the measured trace from the second and the
  // memory trace from the first. They also differ in format, 2 against 9, which tells the two
  // assignments below apart.
  NaSpectrumDOB& trace = *d.getTraceDOB(1);
  NaMemoryDOB& memory = *d.getMemoryTraceDOB(0);

  // A memory trace takes a trace's fields and settings, and keeps its memory values.
  m.assignSpectrum(trace);
  EXPECT_EQ(m.getMeasurementFormat(), MeasurementFormat::Type{2});
  EXPECT_EQ(m.getUnsignedValue(), 41u);
  EXPECT_TRUE(m.getFlag164());
  EXPECT_EQ(m.getBridgeMode(), BridgeMode{3});
  EXPECT_EQ(m.getXStop(), fx::kXStop);
  // 360 is what reset put here, so it shows that taking over a measured trace leaves the memory
  // values alone.
  EXPECT_EQ(m.getValue150(), 360.0);
  EXPECT_EQ(m.getYValues(0)[5], InvalidPoint<float>::value);  // values are not copied
  // From another memory trace also its sixteen values.
  m.assignSpectrum(memory);
  // The fixture's index counts the sixteen values in id order from 146, leaving out 153 and 154,
  // which are not memory values. Id 150 is thus index 4, and id 163 is index 15 and not 17.
  EXPECT_EQ(m.getValue150(), fx::FixtureNaMemoryValue(0, 4));
  EXPECT_EQ(m.getValue163(), fx::FixtureNaMemoryValue(0, 15));
  EXPECT_EQ(m.getMeasurementFormat(), MeasurementFormat::Type{9});
  // Only network-analyzer traces are taken.
  HvmSpectrumDOB spectrum("Trace1");
  EXPECT_THROW(m.assignSpectrum(spectrum), std::invalid_argument);
  // A block copy is stricter than assignSpectrum: a measured trace refuses a memory trace as
  // source, although a memory trace accepts a measured one when settings are assigned.
  EXPECT_THROW(trace.copyDataFrom(memory), std::invalid_argument);
  NaSpectrumDOB copy("Copy", 0, false);
  copy.copyDataFrom(trace);
  EXPECT_TRUE(SameBlock(copy, trace));
}

TEST(NaSpectrum, MarkerValuesAndStoredIds) {
  NaSpectrumDOB t("Trace1", 0, false);
  t.reset();
  // The cast to a reference throws if the marker has another type, so the test ends here and does
  // not go on with a wrong pointer. The reference is used again after the later reset of the
  // trace, which resets its markers in place.
  auto& marker = dynamic_cast<NaMarker&>(*t.getMarker(2));
  marker.setEnabled(true);
  marker.getValue41().setValue(4.5f);
  marker.getValue43().setThirdValue(9.0);
  marker.getValue47().setValue(47.0);
  marker.getMode42().setValue(NaMarkerMode::Type{2});
  // Values 41 and 43 were both set above, yet neither id is in the list: a marker holds them in
  // memory but does not store them.
  EXPECT_EQ(StoredIds(t, {117}), Ids(0, 2, {6, 7, 40, 42, 44, 45, 46, 47, 48, 49}));
  EXPECT_EQ(StoredIds(t, {117, 42}), Ids(0, 4));
  EXPECT_EQ(StoredIds(t),
            Join({SpectrumIds(4), {140, 141, 142, 143, 145, 153, 154, 164, 165, 166}}));
  NaMemoryDOB m("MemTrace1");
  // A memory trace stores 26 ids above the spectrum fields where a measured trace stores 10. The
  // sixteen more are its memory values, 146 to 152 and 155 to 163.
  EXPECT_EQ(StoredIds(m), Join({SpectrumIds(4), Ids(140, 143), Ids(145, 166)}));

  // Written and read back: positions 2 and 5 (ids 41 and 43) keep what the reader held.
  NaSpectrumDOB read("Trace1", 0, false);
  // Reset gives the reader known values, and the -1 set next differs from both the reset value 0
  // and the writer's 4.5, so it shows whether the read touched that field.
  read.reset();
  auto& readMarker = dynamic_cast<NaMarker&>(*read.getMarker(2));
  readMarker.getValue41().setValue(-1.0f);
  data_test::RoundTrip(t, read);
  EXPECT_TRUE(readMarker.isEnabled());
  EXPECT_EQ(readMarker.getValue47().getValue(), 47.0);
  EXPECT_EQ(readMarker.getMode42().getValue(), NaMarkerMode::Type{2});
  EXPECT_EQ(readMarker.getValue41().getValue(), -1.0f);
  // 1.0 is the reader's own reset value; the 9.0 set on the writing side did not travel.
  EXPECT_EQ(readMarker.getValue43().getThirdValue(), 1.0);

  // A file with ids 41 and 43 inside a marker: skipped as unknown.
  float value = 7.0f;
  auto numeric = Composite(At(0, value));
  // The probes nest by address: the trace file points to the marker file, which points to the
  // numeric, which points to the float. All of them have to stay alive until the round trip below
  // has run.
  auto markerFile = Composite(At(41, numeric), At(43, numeric));
  auto traceFile = Composite(At(117, markerFile));
  data_test::RoundTrip(traceFile, read);
  EXPECT_EQ(readMarker.getValue41().getValue(), -1.0f);
  EXPECT_EQ(readMarker.getValue43().getValue(), 0.0f);

  // Marker reset: not enabled, all fourteen numerics reset.
  t.reset();
  EXPECT_FALSE(marker.isEnabled());
  EXPECT_EQ(marker.getValue41().getValue(), 0.0f);
  EXPECT_EQ(marker.getValue43().getThirdValue(), 1.0);
  EXPECT_EQ(marker.getMode42().getValue(), NaMarkerMode::Type{0});
}

TEST(NaDataset, FixtureFileRoundTripWithBothChannels) {
  medax_test::TempDir dir;
  const auto file = dir.path() / "network-analyzer.set";
  fx::WriteNetworkAnalyzerFixture(file);
  NaDataset from, read;
  fx::FillNetworkAnalyzerDataset(from);
  data_test::ContainerBytes(from);  // a write marks the traces as written (member 70)
  // Points that a file does not carry stay as they were: start both sides alike.
  auto& b = read.applicationData;
  for (uint32_t c = 0; c < 2; ++c) {
    b.trace[c]->reset();
    b.memTrace[c]->reset();
  }
  b.limitLine1->resetLimitLine();
  b.limitLine2->resetLimitLine();
  ser::LoadFile(read, file);
  auto& a = from.applicationData;
  for (uint32_t c = 0; c < 2; ++c) {
    EXPECT_TRUE(SameBlock(*a.trace[c], *b.trace[c]));
    EXPECT_TRUE(SameBlock(*a.memTrace[c], *b.memTrace[c]));
    // The two channels hold different results so that swapping them would show. The flag is true
    // for channel 1 only, the status is 0x0100 and then 0x0200, the cable length 12.5 and then
    // 13.5, the cable loss -1.5 and then -2.5.
    EXPECT_EQ(b.sweepIncompleteFlag[c]->value, c == 0);
    EXPECT_EQ(b.traceStatus[c]->value, 0x0100u << c);
    EXPECT_EQ(read.getElectricalCableLengthDOB(c)->value, 12.5 + c);
    EXPECT_EQ(read.getCableLossDOB(c)->value, -1.5 - c);
    EXPECT_EQ(read.getCableLossDOB(c)->getUnit(), Unit::dB);
  }
  EXPECT_TRUE(SameBlock(*a.limitLine1, *b.limitLine1));
  EXPECT_TRUE(SameBlock(*a.limitLine2, *b.limitLine2));
  EXPECT_TRUE(SameBlock(*a.vectorVoltmeter, *b.vectorVoltmeter));
  EXPECT_EQ(read.getVectorVoltmeterDOB()->secondValue().getValue(), 45.0);
  EXPECT_EQ(read.getTraceDOB(1)->getYValues(1)[7], fx::FixtureLevel(11, 1, 7, 631));
  EXPECT_EQ(read.getMemoryTraceDOB(1)->getValue162(), fx::FixtureNaMemoryValue(1, 14));
  EXPECT_EQ(read.header.getApplicationName(), fx::kNaApplicationName);

  const auto dump = data_test::DumpJson(fx::NetworkAnalyzerFixtureBytes());
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {})), (std::vector<int>{10, 15, 20}));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20})),
            (std::vector<int>{10, 20, 25, 26, 27, 50, 51, 60, 61, 62, 63, 64, 80, 85, 86, 87}));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20, 63})), Ids(0, 2));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20, 86})), (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(Member(dump, {20, 80}, 143)->find("value")->text, "2");
  EXPECT_EQ(Member(dump, {20, 64}, 5)->find("value")->text, "-2.5");  // channel 2 cable loss
  // The cable losses of channels 1 and 2 are members 62 and 64, with the voltmeter as 63 between
  // them, so a channel's id cannot be found by adding the channel number to the first one.
  EXPECT_EQ(Member(dump, {20, 62}, 5)->find("value")->text, "-1.5");

  // Parameter 10: the setup alone, and reading it leaves the results.
  const std::string setupOnly = fx::NetworkAnalyzerFixtureBytes({.param = 10});
  EXPECT_EQ(data_test::IdsOf(data_test::Members(data_test::DumpJson(setupOnly), {20})),
            (std::vector<int>{10}));
  data_test::LoadBytes(read, setupOnly);
  // The cable loss of channel 2 is still the one from the full file, because a setup-only file has
  // no member for it and a load does not clear what it does not find.
  EXPECT_EQ(read.getCableLossDOB(1)->value, -2.5);
}

TEST(NaDataset, SingleChannelFilesGettersAndNames) {
  // An application data with channel 1 only, the voltmeter (63) and cable loss 2 (64).
  NaDataset source;
  // The source has 31 points, unlike a newly constructed trace with 631, so the point count tells
  // below which trace came from the file.
  fx::FillNetworkAnalyzerDataset(source, {.points = 31});
  auto& s = source.applicationData;
  auto app = Composite(At(20, s.trace[0]), At(63, s.vectorVoltmeter), At(64, s.cableLoss[1]));
  auto root = Composite(At(20, app));
  NaDataset read;
  data_test::LoadBytes(read, data_test::ContainerBytes(root));
  EXPECT_EQ(read.getTraceDOB(0)->getNumberOfPoints(), 31u);
  EXPECT_EQ(read.getTraceDOB(1)->getNumberOfPoints(), 631u);  // as constructed
  EXPECT_EQ(read.getTraceDOB(1)->getMeasurementFormat(), MeasurementFormat::Type{0});
  EXPECT_EQ(read.getVectorVoltmeterDOB()->firstValue().getValue(), -3.25);
  EXPECT_EQ(read.getCableLossDOB(1)->value, -2.5);
  // A member that the file lacks keeps its constructed state: value 0, not valid and without a
  // known unit.
  EXPECT_EQ(read.getCableLossDOB(0)->value, 0.0);
  EXPECT_FALSE(read.getCableLossDOB(0)->isValid());
  EXPECT_EQ(read.getCableLossDOB(0)->getUnit(), Unit::Unknown);

  NaDataset d;
  auto& a = d.applicationData;
  EXPECT_EQ(d.getLimitLineDOB(0), a.limitLine1.get());
  EXPECT_EQ(d.getLimitLineDOB(1)->name(), "Limit Line2");
  // The getters treat a bad index differently. A limit line that does not exist is answered with
  // null, while the trace and cable loss getters throw, so a caller has to test the one and may
  // catch the others.
  EXPECT_EQ(d.getLimitLineDOB(2), nullptr);
  EXPECT_THROW(d.getTraceDOB(2), std::out_of_range);
  EXPECT_THROW(d.getCableLossDOB(5), std::out_of_range);
  EXPECT_EQ(d.getSetup(), a.setup.get());
  const std::vector<std::pair<const DOB*, std::string>> names = {
      {d.getTraceDOB(0), "Trace1"},
      {d.getMemoryTraceDOB(1), "MemTrace2"},
      {d.getSweepIncompleteFlagDOB(1), "SweepIncompleteFlagResult2"},
      {a.traceStatus[0].get(), "TraceStatusResult1"},
      {d.getElectricalCableLengthDOB(1), "ElectricalCableLengthResult2"},
      {d.getCableLossDOB(0), "CableLossNumericalResult1"},
      {d.getVectorVoltmeterDOB(), "VectorVoltmeterNumericalResult"},
      {d.getLimitLineDOB(0), "Limit Line1"}};
  for (const auto& [object, name] : names) EXPECT_EQ(object->name(), name);
  EXPECT_EQ(d.getVectorVoltmeterDOB()->typeName(), "VectorVoltmeterDOB");
}

// ---- distance to fault ----

TEST(DtfSpectrum, ResetValuesAndAnswers) {
  DtfSpectrumDOB t("Trace");
  DtfMemoryDOB m("MemTrace");
  EXPECT_EQ(t.typeName(), "DTFSpectrumDOB");
  EXPECT_EQ(m.typeName(), "DTFMemoryDOB");
  // The memory trace is 72 bytes larger, which matches its ten scaling values: eight doubles make
  // 64 bytes and two four-byte codes make 8.
  EXPECT_EQ(t.dataSize(), 8588u);
  EXPECT_EQ(m.dataSize(), 8660u);
  EXPECT_EQ(t.getMeasurementFormat(), MeasurementFormat::Type{0});  // zero-filled until reset
  EXPECT_EQ(t.getDtfMeasurementMode(), DtfMeasurementMode::Type{0});
  EXPECT_THROW(t.toIpcVariant(), DOB::NoIpcVariant);

  t.reset();
  m.reset();
  EXPECT_EQ(t.getDtfMeasurementMode(), DtfMeasurementMode::Type{3});
  EXPECT_EQ(t.getMeasurementFormat(), MeasurementFormat::Type{9});
  EXPECT_EQ(t.getStatus(), 4u);  // flag 165 is on after reset
  // This reads the record itself, since getBridgeMode answers 0 whatever is stored.
  EXPECT_EQ(t.dtfRecord()->bridgeMode, BridgeMode{4});
  EXPECT_EQ(t.getNumberOfTraces(), 3u);
  EXPECT_EQ(t.getDetectorSeriesCount(), 1u);
  EXPECT_FALSE(t.isMeasurementModeZero());
  EXPECT_FALSE(t.isAvailable());
  // Format 9 leads to series 2 here, while the same format leads to series 0 in a network-analyzer
  // trace.
  EXPECT_EQ(&t.formatYSeries(), &t.getYSeries(2));
  EXPECT_EQ(&t.thirdYSeries(), &t.getYSeries(2));
  // The number in these names is not the index of the series: dtfTraceSeries4 gives index 2 and
  // dtfTraceSeries2 gives index 1.
  EXPECT_EQ(&t.dtfTraceSeries4(), &t.getYSeries(2));
  EXPECT_EQ(&t.dtfTraceSeries2(), &t.getYSeries(1));
  const double resets[] = {m.getScaleRange(),
                           m.getReferenceLevel(),
                           m.getReferencePosition(),
                           m.getReflectionCoefficientRange(),
                           m.getVswrScaleRange(),
                           m.getCableLossReferenceLevel(),
                           m.getCableLossReferencePosition(),
                           m.getCableLossScaleRange()};
  const double expected[] = {1.0, 0.0, 0.0, 1.0, 21.0, 0.0, 1.0, 50.0};
  for (size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(resets[k], expected[k]) << k;
  EXPECT_EQ(m.getScaleType(), ScaleType{2});

  // The stored bridge mode travels with files only; the trace answers 0.
  t.setBridgeMode(BridgeMode{2});
  // Group 0 and class 1 follow from the answered mode 0 and not from the stored 2, which would
  // give group 1 and class 0 by the network analyzer's table.
  EXPECT_EQ(t.getBridgeMode(), BridgeMode{0});
  EXPECT_EQ(t.getBridgeGroup(), 0u);
  EXPECT_EQ(t.getBridgeClass(), 1u);
  DtfSpectrumDOB read("Trace");
  data_test::RoundTrip(t, read);
  EXPECT_EQ(read.dtfRecord()->bridgeMode, BridgeMode{2});

  struct Status {
    // The flags stand in another order than in the network-analyzer table, with 154 before 141,
    // but the five rows give the same codes for the same flags.
    bool f140, f154, f141, f165;
    uint32_t code;
  };
  for (const Status& c : {Status{true, true, false, false, 2}, Status{true, true, true, false, 3},
                          Status{true, false, false, true, 1}, Status{false, true, true, true, 4},
                          Status{false, true, true, false, 0}}) {
    t.setFlag140(c.f140);
    t.setFlag154(c.f154);
    t.setFlag141(c.f141);
    t.setFlag165(c.f165);
    EXPECT_EQ(t.getStatus(), c.code);
  }

  struct Used {
    // The mode is looked at before the format. Mode 3, the reset value, and the unknown mode 7 use
    // no series. Format 6 uses series 0 and 1 in mode 0 but series 2 in mode 1, and mode 2 gives
    // series 0 for both formats tried.
    uint32_t mode, format;
    std::vector<uint32_t> used;
  };
  const Used cases[] = {
      {3, 9, {}},     {0, 9, {0, 1}}, {0, 0, {0}},          {0, 3, {2}},
      {0, 4, {2}},    {0, 6, {0, 1}}, {1, 6, {2}},          {1, 0, {0}},
      {1, 5, {0, 1}}, {2, 3, {0}},    {2, 0xFFFFFFFF, {0}}, {0, 0xFFFFFFFF, {0, 1}},
      {7, 0, {}},
  };
  std::vector<uint32_t> used = {42};
  for (const Used& c : cases) {
    t.setDtfMeasurementMode(DtfMeasurementMode::Type{c.mode});
    t.setMeasurementFormat(MeasurementFormat::Type{c.format});
    t.getUsedTraceIndices(used);
    EXPECT_EQ(used, c.used) << c.mode << " " << c.format;
  }
}

TEST(DtfSpectrum, CopiesBetweenTraces) {
  DtfDataset d;
  fx::FillDistanceToFaultDataset(d);
  DtfSpectrumDOB& trace = *d.getTraceDOB();
  DtfMemoryDOB& memory = *d.getMemoryTraceDOB();

  DtfSpectrumDOB target("Trace");
  target.reset();
  // Both flags are switched off so that the assignment can show its effect. Reset leaves 165 on,
  // so without this step finding it on afterwards would prove nothing.
  target.setFlag154(false);
  target.setFlag165(false);
  target.setMeasurementFormat(MeasurementFormat::Type{6});
  target.assignDtfSettings(trace);
  EXPECT_FALSE(target.getFlag154());  // flag 154 and the format are not copied
  EXPECT_EQ(target.getMeasurementFormat(), MeasurementFormat::Type{6});
  EXPECT_TRUE(target.getFlag140());
  EXPECT_TRUE(target.getFlag166());
  EXPECT_TRUE(target.getFlag165());
  EXPECT_EQ(target.getDtfMeasurementMode(), DtfMeasurementMode::Type{0});
  EXPECT_EQ(target.dtfRecord()->bridgeMode, BridgeMode{0});  // the source answers 0

  // Unlike assignDtfSettings, this also takes over the format, which changes from 6 to 3, and the
  // x range.
  target.assign(trace);
  EXPECT_EQ(target.getMeasurementFormat(), MeasurementFormat::Type{3});
  EXPECT_EQ(target.getXStop(), fx::kDtfXStop);

  // A measured trace into a memory trace: the ten scaling values stay.
  DtfMemoryDOB mem("MemTrace");
  // The reset gives the scaling values known defaults, such as 21.0 for the VSWR range, and these
  // must still be there after a measured trace is assigned.
  mem.reset();
  mem.assignSpectrum(trace);
  EXPECT_EQ(mem.getMeasurementFormat(), MeasurementFormat::Type{3});
  EXPECT_EQ(mem.getVswrScaleRange(), 21.0);
  EXPECT_EQ(mem.getScaleType(), ScaleType{2});
  mem.assignSpectrum(memory);
  EXPECT_EQ(mem.getVswrScaleRange(), fx::FixtureDtfMemoryValue(6));
  EXPECT_EQ(mem.getCableLossScaleRange(), fx::FixtureDtfMemoryValue(9));
  EXPECT_EQ(mem.getReflectionCoefficientUnit(), ReflectionCoefficientUnit{1});
  EXPECT_EQ(mem.getMeasurementFormat(), MeasurementFormat::Type{4});

  NaSpectrumDOB na("Trace1", 0, false);
  // Being a spectrum is not enough: a distance-to-fault memory trace refuses a network-analyzer
  // trace as its source.
  EXPECT_THROW(mem.assignSpectrum(na), std::invalid_argument);
  EXPECT_THROW(trace.copyDataFrom(memory), std::invalid_argument);
  DtfMemoryDOB copy("MemTrace");
  copy.copyDataFrom(memory);
  EXPECT_TRUE(SameBlock(copy, memory));
}

TEST(DtfSpectrum, ObsoleteFormatMemberIsReadAndConverted) {
  struct Case {
    const char* name;
    // The older codes 0, 1, 2 and 3 become formats 0, 3, 4 and 9, and one out of range becomes 0.
    // If member 158 is there too it wins: with 143 = 1 and 158 = 9 the result is 9 and not 3.
    int64_t old143;   // -1: absent
    int64_t new158;   // -1: absent
    uint32_t format;  // as read, starting from format 5
  };
  const Case cases[] = {
      {"older layout: 2 alone", 2, -1, 4}, {"older layout: 0", 0, -1, 0},
      {"older layout: 1", 1, -1, 3},       {"older layout: 3", 3, -1, 9},
      {"out of range", 7, -1, 0},          {"current value wins", 1, 9, 9},
      {"current alone", -1, 6, 6},         {"neither: the field stays", -1, -1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto old = ObsoleteDtfMeasurementFormat::Type(c.old143);
    auto current = MeasurementFormat::Type(c.new158);
    medax_test::Probe file;
    file.both = [&](ser::MemberMap& m) {
      // The -1 of an absent member has also been cast to a code above, but these conditions keep
      // it out of the file. The lambda refers to the variables of this pass of the loop, which is
      // enough because the file is built and read within it.
      if (c.old143 >= 0) m.add(143, ser::Var(old));
      if (c.new158 >= 0) m.add(158, ser::Var(current));
    };
    // Both trace types must convert the older member alike, so each case runs on a measured and on
    // a memory trace through their common base.
    for (bool memory : {false, true}) {
      DtfMemoryDOB m("MemTrace");
      DtfSpectrumDOB t("Trace");
      DtfSpectrumData& trace = memory ? static_cast<DtfSpectrumData&>(m) : t;
      // No conversion in the table gives 5, and no case stores it as the current format, so
      // finding 5 after the read means that the field was left alone.
      trace.setMeasurementFormat(MeasurementFormat::Type{5});
      data_test::LoadBytes(trace, data_test::ContainerBytes(file));
      EXPECT_EQ(trace.getMeasurementFormat(), MeasurementFormat::Type{c.format});
    }
  }

  // Member 143 stored with another type fails, and the trace's lock is released.
  uint32_t wrong = 2;
  // A plain unsigned integer is stored with another type than the enumeration the trace expects
  // under this id, so the read throws even though 2 would be a valid older code.
  auto file = Composite(At(143, wrong));
  DtfSpectrumDOB t("Trace");
  EXPECT_TRUE(medax_test::Raises<ser::TypeMismatch>([&] { data_test::RoundTrip(file, t); },
                                                    ser::kErrUnexpectedType));
  t.lockWrite();
  t.unlockWrite();
}

TEST(DtfSpectrum, ObsoleteFormatMemberIsWrittenForOlderReaders) {
  struct Case {
    // Writing reverses the reading for formats 0, 3 and 4 only. Format 9 gets no older member,
    // although an older 3 is read as 9, so the two directions are not symmetric.
    uint32_t format;
    int old143;  // -1: not written
  };
  for (const Case& c : {Case{0, 0}, Case{3, 1}, Case{4, 2}, Case{9, -1}, Case{1, -1}, Case{2, -1},
                        Case{5, -1}, Case{6, -1}, Case{7, -1}, Case{8, -1}, Case{0xFFFFFFFF, -1}}) {
    DtfSpectrumDOB t("Trace");
    t.reset();
    t.setMeasurementFormat(MeasurementFormat::Type{c.format});
    const auto dump = data_test::DumpJson(data_test::ContainerBytes(t));
    // The trace itself is the root of this container, so the empty path already leads to its own
    // members.
    const auto* old = Member(dump, {}, 143);
    EXPECT_EQ(old != nullptr, c.old143 >= 0) << c.format;
    if (old) {
      EXPECT_EQ(old->find("type")->text, "20");
      EXPECT_EQ(old->find("value")->text, std::to_string(c.old143)) << c.format;
    }
    // The current member is written for every format in the table, whether or not 143 goes with
    // it. Even 0xFFFFFFFF is kept, and appears in the dump as 4294967295.
    EXPECT_EQ(Member(dump, {}, 158)->find("value")->text, std::to_string(c.format));
  }

  // An older file with 143 = 3 reads as format 9, and written back loses 143.
  ObsoleteDtfMeasurementFormat::Type old{3};
  auto file = Composite(At(143, old));
  DtfMemoryDOB m("MemTrace");
  data_test::RoundTrip(file, m);
  EXPECT_EQ(m.getMeasurementFormat(), MeasurementFormat::Type{9});
  const auto ids = StoredIds(m);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 143), 0);

  // The member ids: a measured trace has none of 144 to 157 but 148, 152 to 154; a memory trace
  // has them all.
  DtfSpectrumDOB t("Trace");
  t.reset();
  // Member 143 is written only for some formats. Reset leaves format 9, which would drop 143 from
  // the list, so format 4 is set for the measured trace and format 3 for the memory trace.
  t.setMeasurementFormat(MeasurementFormat::Type{4});
  EXPECT_EQ(StoredIds(t), Join({SpectrumIds(3), {140, 141, 142, 143, 148, 152, 153, 154, 158}}));
  m.setMeasurementFormat(MeasurementFormat::Type{3});
  // The range has no gaps: the ten ids that the measured trace lacks, 144 to 147, 149 to 151 and
  // 155 to 157, are the scaling values.
  EXPECT_EQ(StoredIds(m), Join({SpectrumIds(3), Ids(140, 158)}));
  // A marker here stores five ids, without the further ones from 40 on that a network-analyzer
  // marker has.
  EXPECT_EQ(StoredIds(t, {115}), (std::vector<int>{0, 1, 2, 6, 7}));
}

TEST(DtfDataset, FixtureFileRoundTripFreshStateAndSetupOnly) {
  DtfDataset fresh;
  // The three results have different value types, so they are cast to their common base to be
  // checked in one loop.
  for (auto* value : {static_cast<GenericValueDOBBase*>(fresh.getDirtyFlagDOB()),
                      static_cast<GenericValueDOBBase*>(fresh.applicationData.traceStatus.get()),
                      static_cast<GenericValueDOBBase*>(fresh.getCableLossDOB())}) {
    EXPECT_FALSE(value->valid);
    EXPECT_EQ(value->unit, Unit::Unknown);
  }
  EXPECT_FALSE(fresh.getDirtyFlagDOB()->value);
  EXPECT_EQ(fresh.applicationData.traceStatus->value, 0u);
  EXPECT_EQ(fresh.getCableLossDOB()->value, 0.0);
  EXPECT_EQ(fresh.getTraceDOB()->name(), "Trace");
  EXPECT_EQ(fresh.getMemoryTraceDOB()->name(), "MemTrace");
  EXPECT_EQ(fresh.getDirtyFlagDOB()->name(), "DirtyFlag");
  EXPECT_EQ(fresh.applicationData.traceStatus->name(), "TraceStatus");
  EXPECT_EQ(fresh.getCableLossDOB()->name(), "CableLossNumericalResult");
  EXPECT_EQ(fresh.getSetup(), fresh.applicationData.setup.get());

  medax_test::TempDir dir;
  const auto file = dir.path() / "distance-to-fault.set";
  fx::WriteDistanceToFaultFixture(file);
  DtfDataset from, read;
  fx::FillDistanceToFaultDataset(from);
  data_test::ContainerBytes(from);  // a write marks the traces as written (member 70)
  // The reader's traces are reset before the load so that whatever the file does not carry starts
  // out the same as in the filled dataset; otherwise the comparison of whole blocks below could
  // differ there.
  read.getTraceDOB()->reset();
  read.getMemoryTraceDOB()->reset();
  ser::LoadFile(read, file);
  EXPECT_TRUE(SameBlock(*from.getTraceDOB(), *read.getTraceDOB()));
  EXPECT_TRUE(SameBlock(*from.getMemoryTraceDOB(), *read.getMemoryTraceDOB()));
  EXPECT_TRUE(read.getDirtyFlagDOB()->value);
  EXPECT_EQ(read.applicationData.traceStatus->value, 0x0200u);
  EXPECT_EQ(read.getCableLossDOB()->value, -2.75);
  EXPECT_EQ(read.getTraceDOB()->getYValues(2)[9], fx::FixtureLevel(30, 2, 9, 631));
  EXPECT_EQ(read.getTraceDOB()->getStatus(), 2u);
  EXPECT_EQ(read.header.getApplicationName(), fx::kDtfApplicationName);

  const auto dump = data_test::DumpJson(fx::DistanceToFaultFixtureBytes());
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {})), (std::vector<int>{10, 15, 20}));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20})),
            (std::vector<int>{10, 20, 25, 26, 27, 60}));
  // The measured trace has format 3 and the memory trace format 4, so the older member holds 1 and
  // 2 for them.
  EXPECT_EQ(Member(dump, {20, 20}, 143)->find("value")->text, "1");
  EXPECT_EQ(Member(dump, {20, 25}, 143)->find("value")->text, "2");
  EXPECT_EQ(Member(dump, {20, 20}, 152)->find("value")->text, "2");

  const std::string setupOnly = fx::DistanceToFaultFixtureBytes({.param = 10});
  EXPECT_EQ(data_test::IdsOf(data_test::Members(data_test::DumpJson(setupOnly), {20})),
            (std::vector<int>{10}));
  data_test::LoadBytes(read, setupOnly);
  // The blocks still match after the setup-only load, so it changed no byte of the traces read
  // before.
  EXPECT_TRUE(SameBlock(*from.getTraceDOB(), *read.getTraceDOB()));
  EXPECT_EQ(read.getCableLossDOB()->value, -2.75);
}

}  // namespace data_modes_test
}  // namespace
