// The settings groups of the setups: each fresh group against its golden text (written from the
// setting tables), the ids it writes, what a read restores, and the cases of the groups' own
// rules. Then the table machinery itself: directions, kinds and entries.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Common/Exception.h"
#include "data_test_util.h"
#include "setup_dump.h"
#include "setups/AmplitudeSetups.h"
#include "setups/CalibrationSetups.h"
#include "setups/DtfGroups.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/HwRelatedAmplitudeSetup.h"
#include "setups/LineSettings.h"
#include "setups/MarkerSetup.h"
#include "setups/ModeAmplitudeSetups.h"
#include "setups/ModeTraceMarkerSetups.h"
#include "setups/NaGroups.h"
#include "setups/NaMeasurementSetup.h"
#include "setups/PmSetup.h"
#include "setups/SaAcpSettings.h"
#include "setups/SaAmDepthSettings.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaGroups.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaSetup.h"
#include "setups/SaThdSpgSettings.h"
#include "setups/SaTraceMarkerSettings.h"
#include "setups/TraceSetup.h"
#include "test_util.h"

namespace {
namespace setups_groups_test {

using namespace Kdl::SA;
using namespace Kdl::Common;
using medax_test::Raises;
namespace ser = Sys::Serialization;

namespace {

// One row of the parameter table below. The defaults describe a group that follows the general
// rules, so a row names only its departures from them.
struct GroupCase {
  // File name in the golden directory; the part before the dot also goes into the test name.
  const char* golden;
  // Called three times by the test, for the fresh, the moved and the reading group, so each call
  // has to build a new, independent group.
  std::function<std::unique_ptr<SettingsGroup>()> make;
  // What a read does to a group beyond restoring what travels (masks widened by the group).
  std::function<void(SettingsGroup&)> asRead = nullptr;
  // Members a fresh group writes beside its settings' paths ("+20") or leaves out although
  // their paths say written ("-20": a condition on the group's state).
  std::vector<std::string> writtenToo = {};
  // What the group's read hooks change in the expected dump after a read: {from, to}.
  std::vector<std::pair<std::string, std::string>> readHooks = {};
};

// GoogleTest finds this function through the namespace of GroupCase and prints the file name for a
// failing case; without it the report would show the raw bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.golden;
}

// These have to stay above kGroups: objects of one source file are initialized in the order of
// their definition, and the table reads members such as kSa.markerCount while it is built.
const SaSetupParameters kSa;
const NaSetupParameters kNa;
const DtfSetupParameters kDtf;

// G is named by the caller and the argument types are deduced. The lambda holds copies of the
// arguments, so it can be called again and again, long after the table row was built.
template <class G, class... A>
std::function<std::unique_ptr<SettingsGroup>()> Make(A... args) {
  return [=] { return std::make_unique<G>(args...); };
}

// The position of a row becomes part of its test name, so inserting a row renames the tests after
// it. Two rows share hw-amplitude-na-dtf.txt: groups built from the network analyzer parameters
// and from the distance-to-fault ones must both match that one text.
const GroupCase kGroups[] = {
    {"bandwidth-sa.txt", Make<SaBandwidthSettings>(kSa)},
    {"bandwidth-na.txt", Make<NaBandwidthSetup>(kNa)},
    {"bandwidth-dtf.txt", Make<DtfBandwidthSetup>(kDtf)},
    {"sweep-sa.txt", Make<SaSweepSettings>(kSa)},
    {"sweep-na.txt", Make<NaSweepSetup>(kNa)},
    {"sweep-dtf.txt", Make<DtfSweepSetup>(kDtf)},
    {"trace.txt", Make<TraceSetup>(false, false, 2u)},
    {"marker-sa.txt", Make<MarkerSetup>(false, false, kSa.markerCount, kSa.minFrequency,
                                        kSa.maxFrequency, kSa.minSweepTime, kSa.maxSweepTime)},
    {"marker-na.txt", Make<MarkerSetup>(false, false, kNa.markerCount, kNa.minFrequency,
                                        kNa.maxFrequency, kNa.minSweepTime, kNa.maxSweepTime)},
    {"hw-amplitude-sa.txt",
     Make<HwRelatedAmplitudeSetup>(false, false, kSa.channelCount, kSa.maxRfAttenuation, true, true,
                                   true, OffOnType::Off, 30.0)},
    {"hw-amplitude-na-dtf.txt",
     Make<HwRelatedAmplitudeSetup>(false, false, kNa.channelCount, kNa.maxRfAttenuation, true, true,
                                   true, OffOnType::On, 30.0)},
    {"hw-amplitude-na-dtf.txt",
     Make<HwRelatedAmplitudeSetup>(false, false, kDtf.channelCount, kDtf.maxRfAttenuation, true,
                                   true, true, OffOnType::On, 30.0)},
    {"frequency-sa.txt", Make<SaFrequencySettings>(kSa)},
    {"frequency-na.txt", Make<NaFrequencySetup>(kNa)},
    {"frequency-dtf.txt", Make<DtfFrequencySetup>(kDtf)},
    {"amplitude-magnitude-dtf.txt",
     Make<AmplitudeSetup<MagnitudeRange>>(false, false, 100.0, 0.0, -100.0, 100.0, 0.1, 1.0)},
    {"amplitude-cable-loss.txt",
     Make<AmplitudeSetup<CableLossRange>>(false, false, 50.0, 0.0, -100.0, 100.0, 0.1, 1.0)},
    {"amplitude-phase-na.txt",
     Make<AmplitudeSetup<PhaseRange>>(false, false, 360.0, 0.0, -100000.0, 100000.0, 0.01, 0.5)},
    {"amplitude-group-delay-na.txt",
     Make<AmplitudeSetup<GroupDelayRange>>(false, false, 1e-7, 0.0, 0.0, 1e-6, 1e-10, 0.5)},
    {"reference-offset.txt", Make<ReferenceOffsetSetup>(false, false)},
    {"channel-table.txt", Make<ChannelTableSetup>(false, false, 1u)},
    {"trace-sa.txt", Make<SaTraceSettings>(kSa)},
    {"marker-functions-sa.txt", Make<SaMarkerSettings>(kSa),
     [](SettingsGroup& g) { static_cast<SaMarkerSettings&>(g).getDisplayMode()->enableItem(1); }},
    {"line-sa.txt", Make<SaLineSettings>(kSa)},
    {"line-na.txt", Make<NaLineSetup>(kNa)},
    {"thd-sa.txt", Make<SaThdSettings>(kSa)},
    {"spectrogram-sa.txt", Make<SaSpgSettings>(kSa)},
    {"am-depth-sa.txt", Make<SaAMModDepthSettings>(kSa)},
    {"sem-sa.txt", Make<SaSemSettings>(kSa)},
    {"measurement-sa.txt", Make<SaMeasurementSettings>(kSa)},
    {"amplitude-sa.txt", Make<SaAmplitudeSettings>(kSa)},
    {"acp-sa.txt", Make<SaAcpSettings>(kSa)},
    {"measurement-na.txt", Make<NaMeasurementSetup>(kNa)},
    {"measurement-dtf.txt", Make<DtfMeasurementSetup>(kDtf), nullptr, {"+20"}},
    {"trace-setup-na.txt", Make<NaTraceSetup>(kNa)},
    {"trace-setup-dtf.txt", Make<DtfTraceSetup>(kDtf)},
    {"marker-setup-na.txt",
     Make<NaMarkerSetup>(kNa),
     nullptr,
     {},
     {{"- DisplayMode enum item=0 count=2 mask=0b01",
       "- DisplayMode enum item=0 count=2 mask=0b11"}}},
    {"marker-setup-dtf.txt", Make<DtfMarkerSetup>(kDtf)},
    {"calibration-common.txt", Make<CalibrationSetup>(false, false), nullptr, {"-20"}},
    {"calibration-dtf.txt", Make<DtfCalibrationSetup>(kDtf), nullptr, {"-10.20"}},
    {"calibration-na.txt", Make<NaCalibrationSetup>(kNa), nullptr, {"-10.20"}},
    {"calibration-preselector-na.txt", Make<NaPreselectorBpfCalibrationSetup>(kNa)},
    {"amplitude-dtf.txt", Make<DtfAmplitudeSetup>(kDtf)},
    {"amplitude-na.txt", Make<NaAmplitudeSetup>(kNa)},
    {"power-meter.txt", Make<PmSetup>(PmSetupParameters{{0, 0}})},
};

// Holds no state; each test builds its groups itself from the parameter.
class Group : public ::testing::TestWithParam<GroupCase> {};

}  // namespace

// Runs in three stages: the fresh dump against the golden text, the stored ids against those
// derived from the golden text, and a round trip of a moved group into a fresh one. The golden
// text rather than the group's own dump feeds the later stages, so a wrong table cannot confirm
// itself.
TEST_P(Group, FreshWrittenAndReadBackAsItsTableSays) {
  const std::string golden = setup_test::Golden(GetParam().golden);
  const auto fresh = GetParam().make();
  EXPECT_EQ(setup_test::DumpSettings(*fresh), golden);
  // Settings built by these cases must have both flags off; either one being set fails. Items
  // without a setting are passed over.
  fresh->walk([](const SettingsGroup::WalkItem& item) {
    if (item.setting) {
      EXPECT_FALSE(item.setting->checkOnCommit || item.setting->transactional);
    }
  });

  // Changes apply to bare paths, without suffixes: "+20" inserts "20" and "-10.20" removes
  // "10.20".
  std::set<std::string> written = setup_test::WrittenPaths(golden);
  for (const std::string& change : GetParam().writtenToo) {
    if (change[0] == '+') written.insert(change.substr(1));
    if (change[0] == '-') written.erase(change.substr(1));
  }
  // The same set serves as expectation and as guide for the descent. A path that was not written
  // is missing from the result, and an unexpected one turns up with a leading "?", so equality
  // covers both directions.
  EXPECT_EQ(setup_test::StoredPaths(data_test::ContainerBytes(*fresh), written), written);

  // Every setting moved off its value: what travels both ways comes back, the rest stays as
  // built in the reading group.
  const auto moved = GetParam().make();
  setup_test::MoveEverySetting(*moved);
  // Has to run after the move and before the dump, so that the widened mask is part of the moved
  // lines from which the expected text is made.
  if (GetParam().asRead) GetParam().asRead(*moved);
  const std::string movedDump = setup_test::DumpSettings(*moved);
  std::istringstream freshLines(golden), movedLines(movedDump);
  // Stops at the shorter text. A difference in length is not lost: ExpectedAfterRead throws when
  // the line counts differ.
  for (std::string a, b; std::getline(freshLines, a) && std::getline(movedLines, b);)
    EXPECT_NE(a, b) << "not moved";
  const auto read = GetParam().make();
  // Writes the moved group and loads the bytes into the untouched one, whose settings still hold
  // the values they were built with.
  data_test::RoundTrip(*moved, *read);
  std::string expected = setup_test::ExpectedAfterRead(golden, movedDump);
  for (const auto& [from, to] : GetParam().readHooks) {
    const size_t at = expected.find(from);
    // This must be an ASSERT: going on with npos would make replace throw and hide which text was
    // not found.
    ASSERT_NE(at, std::string::npos) << from;
    // Replaces the first occurrence only; the marker case turns the mask 0b01 of a never-stored
    // DisplayMode into 0b11.
    expected.replace(at, from.size(), to);
  }
  EXPECT_EQ(setup_test::DumpSettings(*read), expected);
}

INSTANTIATE_TEST_SUITE_P(Setups, Group, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                           // The index keeps names unique where rows share a golden file:
                           // 10_hw_amplitude_na_dtf and 11_hw_amplitude_na_dtf. GoogleTest
                           // requires unique names.
                           std::string name = std::to_string(info.index) + "_";
                           // Copies up to the first dot and replaces the dashes, because only
                           // letters, digits and underscores are allowed in a test name. The cast
                           // matters since isalnum is undefined for negative char values.
                           for (const char* c = info.param.golden; *c && *c != '.'; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// Fixes the ids as numbers written in the test, independent of the golden texts; a changed id
// would make files already stored unreadable in that place.
TEST(SetupGroups, TopLevelIdsOfTheModeGroups) {
  using data_test::Ids;
  using data_test::StoredIds;
  SaSweepSettings saSweep(kSa);
  EXPECT_EQ(StoredIds(saSweep), (std::vector<int>{10, 20, 30, 40, 41}));
  // The second argument is the path of the composite to look into, here the one stored under id
  // 40.
  EXPECT_EQ(StoredIds(saSweep, {40}), Ids(0, 7));
  EXPECT_EQ(StoredIds(*std::make_unique<NaSweepSetup>(kNa)), (std::vector<int>{10, 20, 30}));
  TraceSetup traces(false, false, 2);
  EXPECT_EQ(StoredIds(traces, {10}), Ids(0, 1, {10, 11, 12, 13, 14, 15, 16}));
  // The two traces do not hold the same ids: id 1 and id 15 appear under trace 0 only, id 17 under
  // trace 1 only.
  EXPECT_EQ(StoredIds(traces, {11}), (std::vector<int>{0, 10, 11, 12, 13, 14, 16, 17}));
  HwRelatedAmplitudeSetup hw(false, false, 2, 40, true, true, true, OffOnType::Off, 30);
  EXPECT_EQ(StoredIds(hw), Ids(10, 13, {20, 21, 22, 23, 24, 30, 31, 100, 101}));
}

// The group is written with parameter 10 instead of the usual 0. Id 16, which both traces store in
// the test above, is then missing from both lists.
TEST(SetupGroups, ASetupOnlyWriteLeavesTheMemoryTraceSwitchOut) {
  TraceSetup from(false, false, 2), to(false, false, 2);
  from.getShowMemoryTrace(0)->assign(1);
  from.getShowMemoryTrace(1)->assign(1);
  // A second change that does travel, so the test can tell a switch that was left out from a file
  // that was not read at all.
  from.getTraceMode(1)->assign(3);
  const std::string bytes = data_test::ContainerBytes(from, 10);
  const auto dump = data_test::DumpJson(bytes);
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {10})),
            data_test::Ids(0, 1, {10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {11})),
            (std::vector<int>{0, 10, 11, 12, 13, 14, 17}));
  // The two switches start differently on purpose. The source has both On: had the file carried
  // them, trace 0 would turn On; had the load reset them, trace 1 would turn Off.
  to.getShowMemoryTrace(1)->assign(1);
  data_test::LoadBytes(to, bytes);
  EXPECT_EQ(to.getTraceMode(1)->getValue(), TraceMode{3});
  EXPECT_EQ(to.getShowMemoryTrace(0)->getValue(), OffOnType::Off);  // kept as it was
  EXPECT_EQ(to.getShowMemoryTrace(1)->getValue(), OffOnType::On);
}

// Three files that hold more than the reading group knows: a further channel, a foreign id inside
// a trace and a further marker. Each time a known value has to arrive as well, which proves that
// reading went on past the extra part.
TEST(SetupGroups, IdsAGroupDoesNotHaveAreSkippedAndTheRestRead) {
  // Channel 1 of a two-channel bandwidth group into a one-channel group.
  BandwidthSetup two(false, false, 2, 10, 3e6, 3e6), one(false, false, 1, 10, 3e6, 3e6);
  // Different values per channel show that channel 1 was skipped and not written over channel 0:
  // the result is 1000, not 2000.
  two.getValue(0)->set(1000);
  two.getValue(1)->set(2000);
  data_test::RoundTrip(two, one);
  EXPECT_EQ(one.getValue(0)->getValue(), 1000);
  EXPECT_THROW(one.getValue(1), std::out_of_range);

  // A "ViewMode" (id 1) inside trace 1.
  EnumSetting<TraceMode> mode("TraceMode[1]", false, false, TraceMode{2}, false);
  EnumSetting<OffOnType> view("ViewMode", false, false, OffOnType::On, true);
  // A Probe stands in for a group and maps just the members listed in its function. Nested, these
  // two store the mode at 11.0 and the switch at 11.1.
  medax_test::Probe trace1, traces;
  trace1.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(mode));
    m.add(1, ser::Var(view));
  };
  traces.both = [&](ser::MemberMap& m) { m.add(11, ser::Var(trace1)); };
  TraceSetup readTraces(false, false, 2);
  data_test::RoundTrip(traces, readTraces);
  EXPECT_EQ(readTraces.getTraceMode(1)->getValue(), TraceMode{2});
  // The file says On at 11.1, but trace 1 has no such member, so the group's ViewMode must keep
  // its Off.
  EXPECT_EQ(readTraces.getViewMode()->getValue(), OffOnType::Off);

  // A seventh marker (id 106) beside the marker list.
  EnumSetting<OffOnType> list("MarkerList", false, false, OffOnType::On, true);
  medax_test::Probe markers;
  markers.both = [&](ser::MemberMap& m) {
    m.add(1, ser::Var(list));
    // The trace probe is reused as content of the unknown marker, so the reader has to step over a
    // composite with members of its own, not just over a plain value.
    m.add(106, ser::Var(trace1));
  };
  MarkerSetup readMarkers(false, false, 6, 0, 2e10, 0.005, 1000);
  data_test::RoundTrip(markers, readMarkers);
  EXPECT_EQ(readMarkers.getMarkerList()->getValue(), OffOnType::On);
  EXPECT_THROW(readMarkers.getMarkerEnabled(6), std::out_of_range);
}

// A known id with the wrong type is an error, unlike an unknown id, which is skipped.
TEST(SetupGroups, AChannelStoredAsAnotherTypeIsRefused) {
  uint32_t notAChannel = 7;
  medax_test::Probe probe;
  // Stores a bare integer under id 10, where the sweep count group expects the composite of a
  // channel.
  probe.both = [&](ser::MemberMap& m) { m.add(10, ser::Var(notAChannel)); };
  SweepCountSetup counts(false, false, 1);
  EXPECT_TRUE(Raises<ser::TypeMismatch>([&] { data_test::RoundTrip(probe, counts); },
                                        ser::kErrUnexpectedType));
  // The refused read must leave the setting as it was built, at 10, and not at the 7 from the
  // file.
  EXPECT_EQ(counts.getSweepCount(0)->getValue(), 10u);
}

// Each call asks for the index just past the last entry, such as marker 6 of the six markers 0 to
// 5, where a check that is off by one would let it through.
TEST(SetupGroups, AccessorsRefuseEntriesThatWereNotBuilt) {
  NaBandwidthSetup na(kNa);
  SaSweepSettings sa(kSa);
  TraceSetup traces(false, false, 2);
  MarkerSetup markers(false, false, 6, 0, 2e10, 0.005, 1000);
  NaFrequencySetup frequency(kNa);
  ChannelTableSetup tables(false, false, 1);
  // The lambdas hold references to the groups above, so those groups have to live until the loop
  // has run.
  std::vector<std::function<void()>> calls = {
      [&] { na.getVbwValue(1); },
      [&] { na.getRbw()->getEnabled(1); },
      [&] { sa.getGateLength(2); },
      [&] { sa.getTriggerDelay(2); },
      [&] { traces.getShowTrace(2); },
      [&] { markers.getMarkerPosition(6); },
      [&] { frequency.getCenterFreq(1); },
      [&] { frequency.getStopFreqRestore(1); },
      [&] { frequency.getChannelTable(2); },
      [&] { tables.getChannelNr(1); },
  };
  // The index printed on failure tells which entry of the list did not throw.
  for (size_t k = 0; k < calls.size(); ++k) EXPECT_THROW(calls[k](), std::out_of_range) << k;
  // Counterpart to the refused index 2: the last existing entry still answers.
  EXPECT_NO_THROW(sa.getGateLength(1));
}

TEST(SetupGroups, MicrosecondRounderOfTheTriggerAndGateDelays) {
  SaSweepSettings sweep(kSa);
  DoubleSetting* trigger = sweep.getTriggerDelay(1);
  // Compares pointers: the delays share the one rounder object that the trigger setup hands out,
  // instead of each having an equal copy.
  EXPECT_EQ(trigger->rounder, sweep.getTriggerSetup()->getRounder());
  for (DoubleSetting* s : {sweep.getTdmaTriggerDelay(0), sweep.getGateDelay(1),
                           sweep.getGateLength(0), sweep.getTriggerDelay(0)})
    EXPECT_EQ(s->rounder, trigger->rounder) << s->name;
  // A level in percent is no time, so it has no rounder at all.
  EXPECT_EQ(sweep.getTriggerLevelPercent(0)->rounder, nullptr);

  // 2e-6 is a whole number of microseconds, 1.5e-6 is not.
  EXPECT_TRUE(trigger->accepts(2e-6));
  EXPECT_FALSE(trigger->accepts(1.5e-6));
  // Rounds to the nearest microsecond on both sides of zero: 1.4 goes to 1 and -1.4 to -1.
  EXPECT_EQ(trigger->round(1.4e-6, 0), 1e-6);
  EXPECT_EQ(trigger->round(-1.4e-6, 0), -1e-6);
  // set stores the value unrounded, which makes the setting invalid; check(0) then corrects it in
  // place.
  trigger->set(1.4e-6);
  EXPECT_FALSE(trigger->isValid());
  trigger->check(0);
  EXPECT_EQ(trigger->getValue(), 1e-6);
  // Minus one microsecond is a whole number of steps, so the refusal comes from the range and not
  // from the rounder. With argument 1, check throws instead of correcting.
  trigger->set(-1e-6);
  EXPECT_TRUE(Raises<RangeError>([&] { trigger->check(1); }, "TriggerDelay[1] out of range."));

  sweep.getGateLength(0)->set(0.000009);
  EXPECT_TRUE(
      Raises<RangeError>([&] { sweep.getGateLength(0)->check(1); }, "GateLength[0] out of range."));
}

// Hardware that is not available leaves item 0 of its switch as the only enabled one, mask 0b01;
// available hardware keeps both items, 0b11.
TEST(SetupGroups, HardwareAvailabilityNarrowsTheSwitches) {
  struct Case {
    bool preamplifier, preselector;
    uint32_t preamplifierMask, preselectorMask;
  };
  // Each case turns off one or both options, so a mix-up of the two flags would show as swapped
  // masks.
  for (const Case& c : {Case{false, true, 0b01, 0b11}, Case{true, false, 0b11, 0b01},
                        Case{false, false, 0b01, 0b01}}) {
    HwRelatedAmplitudeSetup hw(false, false, 2, 40, c.preamplifier, c.preselector, true,
                               OffOnType::Off, 30);
    EXPECT_EQ(hw.getPreAmplifierAvailable()->getValue(), c.preamplifier);
    EXPECT_EQ(hw.getPreselectorAvailable()->getValue(), c.preselector);
    for (uint32_t channel : {0u, 1u}) {
      EXPECT_EQ(hw.getPreAmplifierEnabled(channel)->getEnabledMask(), c.preamplifierMask);
      EXPECT_EQ(hw.getPreselectorEnabled(channel)->getEnabledMask(), c.preselectorMask);
      // The requested state is not narrowed: it keeps both items even where the hardware is
      // absent.
      EXPECT_EQ(hw.getPreAmplifierRequested(channel)->getEnabledMask(), 0b11u);
    }
  }
  HwRelatedAmplitudeSetup hw(false, false, 1, 40, true, true, true, OffOnType::On, 30);
  UnsignedIntegerSetting* dac = hw.getPreselectorTuningDac(0);
  // 4095 is the last accepted value, and 4096 is refused rather than clipped when checked with 1.
  dac->set(4095);
  EXPECT_NO_THROW(dac->check(1));
  dac->set(4096);
  EXPECT_TRUE(Raises<RangeError>([&] { dac->check(1); }, "PreselectorTuningDac[0] out of range."));
  // The attenuation goes in whole steps, so 12.6 becomes 13.
  EXPECT_EQ(hw.getTrackingGeneratorAttenuation()->round(12.6, 0), 13);
}

TEST(SetupGroups, ReferenceLevelsRoundToTheirResolution) {
  struct Case {
    double resolution, level, rounded;
  };
  for (const Case& c :
       {Case{0.1, -20.04, -20.0}, Case{0.01, 12.345, 12.35}, Case{1e-10, 3.00000000004e-7, 3e-7},
        Case{1.0, 2.6, 3.0}, Case{1.0000000000000002, -2.4, -2.0}, Case{5.0, 12.0, 10.0}}) {
    ReferenceLevelSetup setup(false, false, c.level, -1e6, 1e6, Sys::Unit::dB, c.resolution, 0.5);
    DoubleSetting* level = setup.getReferenceLevel();
    level->check(0);
    EXPECT_DOUBLE_EQ(level->getValue(), c.rounded) << c.resolution;
    DoubleSetting* position = setup.getReferencePosition();
    // The position starts at 0.5, the last constructor argument, and two steps of 0.1 give 0.7. It
    // has its own step, independent of the resolution of the level, so the result is the same for
    // each case.
    position->stepUp(2);
    EXPECT_DOUBLE_EQ(position->getValue(), 0.7);
    position->set(0.44);
    position->check(0);
    EXPECT_DOUBLE_EQ(position->getValue(), 0.4);
  }

  ReferenceOffsetSetup offset(false, false);
  DoubleSetting* value = offset.getReferenceOffset();
  // Both limits belong to the range; 100.05 just above is refused.
  for (double accepted : {-100.0, 100.0}) {
    value->set(accepted);
    EXPECT_NO_THROW(value->check(1)) << accepted;
  }
  value->set(100.05);
  EXPECT_TRUE(Raises<RangeError>([&] { value->check(1); }, "ReferenceOffset out of range."));
  // Inside the range the offset is rounded to tenths, 12.34 to 12.3.
  value->set(12.34);
  value->check(0);
  EXPECT_DOUBLE_EQ(value->getValue(), 12.3);
}

// The constructor takes start and stop and derives the rest: center is their mean and span their
// difference. For 8819567197 and 11180432803 that is 1e10 and 2360865606.
TEST(SetupGroups, CenterFrequencyFromStartAndStop) {
  struct Case {
    double start, stop;
    double center, span;
    OffOnType zeroSpan, fullSpan;
  };
  for (const Case& c :
       {Case{0, 2e10, 1e10, 2e10, OffOnType::Off, OffOnType::On},
        Case{8'819'567'197, 11'180'432'803, 1e10, 2'360'865'606, OffOnType::Off, OffOnType::Off},
        Case{5e9, 5e9, 5e9, 0, OffOnType::On, OffOnType::Off}}) {
    CenterFrequencySetup setup(false, false, 1, 0, 2e10, 10, c.start, c.stop);
    EXPECT_DOUBLE_EQ(setup.getCenterFreq(0)->getValue(), c.center) << c.start;
    EXPECT_DOUBLE_EQ(setup.getSpan(0)->getValue(), c.span) << c.start;
    EXPECT_EQ(setup.getZeroSpan(0)->getValue(), c.zeroSpan) << c.start;
    EXPECT_EQ(setup.getFullSpan(0)->getValue(), c.fullSpan) << c.start;
  }
  // Start and stop count as equal up to 10 units in the last place.
  for (int ulps : {10, 11}) {
    double stop = 5e9;
    // nextafter moves by exactly one representable value, about 1e-6 Hz at 5e9, so the loop builds
    // a distance of exactly 10 or 11 units, one on each side of the limit.
    for (int k = 0; k < ulps; ++k) stop = std::nextafter(stop, 1e10);
    CenterFrequencySetup setup(false, false, 1, 0, 2e10, 10, 5e9, stop);
    EXPECT_EQ(setup.getZeroSpan(0)->getValue(), ulps <= 10 ? OffOnType::On : OffOnType::Off);
  }
  // Start and stop can be left out. The second channel adds id 11 beside id 10.
  CenterFrequencySetup setup(false, false, 2, 0, 2e10, 10);
  EXPECT_EQ(data_test::StoredIds(setup), (std::vector<int>{0, 1, 2, 3, 10, 11}));
  EnumSetting<FreqInputMode>* mode = setup.getFreqInputMode();
  // assign accepts an item that the setting does not offer; only isValid reports it.
  mode->assign(4);
  EXPECT_EQ(mode->getValue(), FreqInputMode::VisionCarrier);
  EXPECT_FALSE(mode->isValid());
}

// The offset passes its check as built, and already 1 is out of range for these two modes, while
// the spectrum group takes 1e11.
TEST(SetupGroups, PinnedFrequencyOffsetOfTheNetworkAnalyzerAndDistanceToFault) {
  NaFrequencySetup na(kNa);
  DtfFrequencySetup dtf(kDtf);
  SaFrequencySettings sa(kSa);
  for (DoubleSetting* offset : {na.getFreqOffset(), dtf.getFreqOffset()}) {
    EXPECT_NO_THROW(offset->check(1));
    offset->set(1);
    EXPECT_TRUE(Raises<RangeError>([&] { offset->check(1); }, "FreqOffset out of range."));
  }
  sa.getFreqOffset()->set(1e11);
  EXPECT_NO_THROW(sa.getFreqOffset()->check(1));
  DoubleSetting* restore = na.getStartFreqRestore(0);
  // Start and stop keep a distance of 10: the highest start is 2e10 - 10, so that a stop can still
  // lie above it, and the lowest stop is 1e5 + 10. check(0) moves a value beyond the limit onto
  // it.
  restore->set(2e10);
  restore->check(0);
  EXPECT_EQ(restore->getValue(), 2e10 - 10);
  na.getStopFreqRestore(0)->set(0);
  na.getStopFreqRestore(0)->check(0);
  EXPECT_EQ(na.getStopFreqRestore(0)->getValue(), 1e5 + 10);
}

TEST(SetupGroups, ChannelTableGroups) {
  ChannelTableSetup one(false, false, 1);
  UnsignedIntegerSetting* number = one.getChannelNr(0);
  number->set(100'000);
  EXPECT_NO_THROW(number->check(1));
  number->set(100'001);
  EXPECT_TRUE(Raises<RangeError>([&] { number->check(1); }, "ChannelNr[0] out of range."));
  // One table too many is refused by the constructor, not at the first access.
  EXPECT_THROW(ChannelTableSetup(false, false, 3), std::out_of_range);

  // The owners answer with the settings of their channel-table groups: the spectrum group's
  // channel numbers, the network analyzer's tables 0 and 1 stored under ids 1 and 2.
  SaFrequencySettings sa(kSa);
  EXPECT_STREQ(sa.getChannelNr(1)->name, "ChannelNr[1]");
  NaFrequencySetup na(kNa);
  na.getChannelTable(1)->getChannelTable().setName("TV");
  const std::string dump = setup_test::DumpSettings(na);
  // The leading newline ties the path to the start of a line, so that "1.0" cannot match the end
  // of a longer path such as "11.0".
  EXPECT_NE(dump.find("\n1.0 ChannelTable channeltable name=\"\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\n2.0 ChannelTable channeltable name=\"TV\""), std::string::npos) << dump;
}

// The marker groups are built for 0 to 2e10 in frequency and 0.005 to 1000 in time, with six
// markers.
TEST(SetupGroups, MarkerRanges) {
  MarkerSetup markers(false, false, 6, 0, 2e10, 0.005, 1000);
  // A marker position may be negative although the lowest frequency is 0, so it is not bound to
  // the frequency range.
  markers.getMarkerPosition(5)->set(-3e9);
  EXPECT_TRUE(markers.getMarkerPosition(5)->isValid());
  // 0.001 lies below the shortest sweep time of 0.005, so a time position does follow the limits
  // given.
  markers.getMarkerTimeAbsPosition(0)->set(0.001);
  EXPECT_FALSE(markers.getMarkerTimeAbsPosition(0)->isValid());
  EXPECT_TRUE(markers.getSearchRangeTimeStart()->isValid());
  markers.getMarkerSelected()->set(7);
  EXPECT_TRUE(Raises<RangeError>([&] { markers.getMarkerSelected()->check(1); },
                                 "MarkerSelected out of range."));
  TraceSetup traces(false, false, 2);
  // Traces count from 0, so with two of them 2 is the first invalid selection.
  traces.getSelectedTrace()->set(2);
  EXPECT_FALSE(traces.getSelectedTrace()->isValid());
}

// The mode offers only item 1 of the switch, mask 0b10, yet reading Off must neither fail nor be
// turned back into On.
TEST(SetupGroups, ModeVideoBandwidthSwitches) {
  SaBandwidthSettings sa(kSa);
  // A file may bring the item that the mode does not offer; it is kept and reported.
  EnumSetting<OffOnType> off("Enabled[0]", false, false, OffOnType::Off, false);
  // Three nested probes rebuild the path 1.10.0, down to the switch of channel 0.
  medax_test::Probe channel, vbw, group;
  channel.both = [&](ser::MemberMap& m) { m.add(0, ser::Var(off)); };
  vbw.both = [&](ser::MemberMap& m) { m.add(10, ser::Var(channel)); };
  group.both = [&](ser::MemberMap& m) { m.add(1, ser::Var(vbw)); };
  data_test::RoundTrip(group, sa);
  EXPECT_EQ(sa.getVbw()->getEnabled(0)->getValue(), OffOnType::Off);
  // The read brings in the item but does not widen the mask, which is why the setting is invalid
  // afterwards.
  EXPECT_EQ(sa.getVbw()->getEnabled(0)->getEnabledMask(), 0b10u);
  EXPECT_FALSE(sa.getVbw()->getEnabled(0)->isValid());
  // The file holds nothing for channel 1, so it stays as built.
  EXPECT_EQ(sa.getVbw()->getEnabled(1)->getValue(), OffOnType::On);
}

namespace {

// A group with one member of each direction, and one written only when asked.
struct DirectionGroup : SettingsGroup {
  // The condition receives the base class, so it casts back; that is valid because only this
  // group's table uses it.
  static bool WriteWhenOn(const SettingsGroup& group, int32_t) {
    return static_cast<const DirectionGroup&>(group).writeFlag;
  }
  DirectionGroup()
      : SettingsGroup({false, false}, {UnsignedRow(Id(0), "Both", 1, 0, 9),
                                       UnsignedRow(ReadOnlyId(1), "Read", 2, 0, 9),
                                       UnsignedRow(WriteOnlyId(2), "Written", 3, 0, 9),
                                       UnsignedRow(WrittenIf(3, &WriteWhenOn), "Asked", 4, 0, 9),
                                       AbsentRow(), UnsignedRow(kNotStored, "Never", 5, 0, 9)}) {}
  uint32_t value(size_t slot) const { return get<UnsignedIntegerSetting>(slot)->getValue(); }
  // Off at first, so id 3 is read but not written until a test sets it.
  bool writeFlag = false;
};

}  // namespace

// Follows one value, 8, through a round trip, then fills the read-only member from a probe and
// checks the dump.
TEST(SettingsGroupTable, MembersTravelInTheirDirections) {
  DirectionGroup from, to;
  // 8 is none of the start values, so an 8 in the reading group can only have come from the file.
  // Slot 4 is left out because get throws for it.
  for (size_t slot : {0, 1, 2, 3, 5}) from.get<UnsignedIntegerSetting>(slot)->set(8);
  // Id 1 is only read and the condition for id 3 is still off, so 0 and 2 remain.
  EXPECT_EQ(data_test::StoredIds(from), (std::vector<int>{0, 2}));
  from.writeFlag = true;
  EXPECT_EQ(data_test::StoredIds(from), (std::vector<int>{0, 2, 3}));

  // What comes back: 0 and 3 (read always); 1 is read but nothing wrote it; 2 is never read.
  data_test::RoundTrip(from, to);
  EXPECT_EQ(to.value(0), 8u);
  EXPECT_EQ(to.value(1), 2u);
  EXPECT_EQ(to.value(2), 3u);
  EXPECT_EQ(to.value(3), 8u);
  EXPECT_EQ(to.value(5), 5u);
  // A reader of id 1 fills it.
  medax_test::Probe probe;
  // The probe writes id 1, which DirectionGroup itself never does; there is no other way to see
  // the read-only member filled.
  UnsignedIntegerSetting carrier("Read", false, false, 7, 0, 9);
  probe.both = [&](ser::MemberMap& m) { m.add(1, ser::Var(carrier)); };
  data_test::RoundTrip(probe, to);
  EXPECT_EQ(to.value(1), 7u);

  // The suffixes r, w and c and the "-" come from the direction of each row; the absent row leaves
  // no line.
  EXPECT_EQ(setup_test::DumpSettings(to),
            "0 Both unsigned value=8 min=0 max=9\n"
            "1r Read unsigned value=7 min=0 max=9\n"
            "2w Written unsigned value=3 min=0 max=9\n"
            "3c Asked unsigned value=8 min=0 max=9\n"
            "- Never unsigned value=5 min=0 max=9\n");
}

// get checks both the slot and the type. Asking for the base class Setting is allowed, while
// another concrete kind is a logic_error.
TEST(SettingsGroupTable, SlotsAnswerOnlyWithTheirKind) {
  DirectionGroup group;
  EXPECT_NO_THROW(group.get<UnsignedIntegerSetting>(0));
  EXPECT_NO_THROW(group.get<Setting>(0));
  EXPECT_THROW(group.get<DoubleSetting>(0), std::logic_error);
  EXPECT_THROW(group.get<UnsignedIntegerSetting>(4), std::out_of_range);  // the absent row
  // Six rows make slots 0 to 5, so 6 is the first one past the end.
  EXPECT_THROW(group.get<UnsignedIntegerSetting>(6), std::out_of_range);
  // Id 255 ends a composite.
  EXPECT_THROW(SettingsGroup({false, false}, {BoolRow(Id(255), "End", false)}),
               std::invalid_argument);
  // More entries than names: the group is not built.
  EXPECT_THROW(BandwidthSetup(false, false, 3, 10, 3e6, 3e6), std::out_of_range);
}

// Compares with bytes written out by hand, because a round trip would still pass if writing and
// reading changed together.
TEST(SettingsGroupTable, HandWrittenBytesOfAGroup) {
  // Id 10 the offset (a composite: 0 the double, 1 the unit as an enumeration), id 15 the flag.
  const std::string written =
      "11 0A 11 00 0D 00 00 00 00 00 00 00 00 01 14 04 00 00 00 FF 0F 11 00 00 00 FF FF";
  ReferenceOffsetSetup offset(false, false);
  EXPECT_EQ(medax_test::ToHex(medax_test::WriteObject(offset)), written);
  // 12.5 dB (00 00 00 00 00 00 29 40) with the flag on, in a file that also holds an id 20.
  medax_test::ReadObject(offset, medax_test::FromHex("11 0A 11 00 0D 00 00 00 00 00 00 29 40 FF"
                                                     " 0F 11 00 00 01 FF 14 07 05 00 00 00 FF"));
  EXPECT_EQ(offset.getReferenceOffset()->getValue(), 12.5);
  EXPECT_EQ(offset.getReferenceOffset()->getUnit(), Sys::Unit::dB);
  EXPECT_TRUE(offset.getRefOffsetIndicator()->getValue());
}

namespace {

// A setup-like group with sub-groups (one of them under `lastId`, the entries under 1 and 2):
// placed in its own storage (makeGroup), or each on the heap.
struct GroupsSetup : SettingsGroup {
  GroupsSetup(bool placed, int lastId) : SettingsGroup({false, false}) {
    // Must come before the first makeGroup, which places groups in the storage opened here. The
    // scope ends with the constructor, also when that ends by an exception.
    const SetupStorageScope scope = placeSettingsHere();
    if (placed) {
      first = addGroup(Id(0), makeGroup<DirectionGroup>());
      // The arguments are the first id and the number of entries, so the two groups are stored
      // under ids 1 and 2.
      entries =
          addEntries<DirectionGroup>(1, 2, [](uint32_t) { return makeGroup<DirectionGroup>(); });
      addGroup(Id(lastId), makeGroup<DirectionGroup>());
    } else {
      first = addGroup(Id(0), std::make_unique<DirectionGroup>());
      entries = addEntries<DirectionGroup>(
          1, 2, [](uint32_t) { return std::make_unique<DirectionGroup>(); });
      addGroup(Id(lastId), std::make_unique<DirectionGroup>());
    }
  }
  // Points to the group adopted by addGroup; it does not own it.
  DirectionGroup* first = nullptr;
  Entries<DirectionGroup> entries;
};

}  // namespace

// Gives both variants the same changes and expects equal bytes and equal dumps, so the place of a
// group in memory must not show in the stored form.
TEST(SettingsGroupTable, SubGroupsPlacedInTheSetupsStorageAreStoredAsOnTheHeap) {
  GroupsSetup placed(true, 3), onHeap(false, 3);
  placed.first->get<UnsignedIntegerSetting>(0)->set(8);
  // Index 1 is the second entry, which is stored under id 2.
  placed.entries.at(1).get<UnsignedIntegerSetting>(0)->set(7);
  onHeap.first->get<UnsignedIntegerSetting>(0)->set(8);
  onHeap.entries.at(1).get<UnsignedIntegerSetting>(0)->set(7);
  EXPECT_EQ(medax_test::WriteObject(placed), medax_test::WriteObject(onHeap));
  EXPECT_EQ(setup_test::DumpSettings(placed), setup_test::DumpSettings(onHeap));
  // A group refused for its id goes at once, the groups adopted before it with the setup: in
  // place when placed, deleted from the heap otherwise (the sanitizer build sees a wrong free
  // or a leak).
  for (bool inStorage : {true, false})
    EXPECT_THROW(GroupsSetup(inStorage, 255), std::invalid_argument) << inStorage;
}

namespace {

// A setup-like group that makes a whole setup while its own storage is open, keeps its own row
// after it, and hands the setup on to outlive it.
struct Outer : SettingsGroup {
  explicit Outer(std::unique_ptr<SaSetup>& kept) : SettingsGroup({false, false}) {
    const SetupStorageScope scope = placeSettingsHere();
    build({UnsignedRow(Id(0), "Before", 1, 0, 9)});
    // The setup is handed to a pointer of the caller, so it outlives both the scope and the outer
    // group.
    kept = std::make_unique<SaSetup>();
    build({UnsignedRow(Id(1), "After", 2, 0, 9)});
  }
};

}  // namespace

TEST(SettingsGroupTable, ASetupMadeInsideAnotherKeepsItsOwnSettings) {
  // Reference bytes from a setup made on its own, before any outer group exists.
  const std::string fresh = medax_test::WriteObject(*std::make_unique<SaSetup>());
  std::unique_ptr<SaSetup> kept;
  auto outer = std::make_unique<Outer>(kept);
  // Slot 1 is the row built after the inner setup; its value 2 shows that the row joined the outer
  // group.
  EXPECT_EQ(outer->get<UnsignedIntegerSetting>(1)->getValue(), 2u);
  // Destroys the outer group and its storage first. Writing the kept setup afterwards goes through
  // its settings, so one that had been placed in the outer storage would be touched after its end.
  outer.reset();
  // Every setting of the setup is still its own (the sanitizer build sees a freed one).
  EXPECT_EQ(medax_test::WriteObject(*kept), fresh);
  // The scope ended with the outer constructor: a group made now is on its own.
  DirectionGroup alone;
  // Removing the setup must not affect the group made last, which would lose its value if it had
  // been placed in the storage of the setup.
  kept.reset();
  EXPECT_EQ(alone.value(0), 1u);
}

}  // namespace setups_groups_test
}  // namespace
