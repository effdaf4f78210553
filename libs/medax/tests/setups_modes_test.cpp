// The mode groups of the network-analyzer, distance-to-fault and power-meter setups beyond what
// their golden texts show, the channel stepper, and the setup containers as whole files.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "data_fixtures.h"
#include "data_test_util.h"
#include "setup_dump.h"
#include "setups/CalibrationSetups.h"
#include "setups/ChannelStepper.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/DtfSetup.h"
#include "setups/ModeAmplitudeSetups.h"
#include "setups/ModeTraceMarkerSetups.h"
#include "setups/NaMeasurementSetup.h"
#include "setups/NaSetup.h"
#include "setups/PmSetup.h"
#include "setups/SaSetup.h"
#include "test_util.h"

namespace {
namespace setups_modes_test {

using namespace Kdl::SA;
using namespace Kdl::Common;
using medax_test::Raises;
namespace ser = Sys::Serialization;

namespace {

// Default-built parameters shared by the tests below. They are const, so a test that changes its
// setup cannot change what the next test builds from.
const NaSetupParameters kNa;
const DtfSetupParameters kDtf;

// A channel table with band A = channels 5 to 9 and band B = channels 20 to 24.
void FillTwoBands(ChannelTable& table) {
  // The name is part of what makes the table usable: a table with bands but an empty name does not
  // step, as a later test shows.
  table.setName("TV");
  // The bands leave channels 10 to 19 uncovered, and that gap is what the stepper tests cross. The
  // frequencies put channel n at 100 + n MHz, so channel 5 lies at 105 MHz and channel 20 at 120
  // MHz.
  for (int32_t first : {5, 20}) {
    FrequencyBand band;
    band.setFirstChannel(first);
    band.setNumberOfChannels(5);
    band.setFirstCenterFrequency(1e8 + first * 1e6);
    band.setSpacing(1e6);
    table.insertBand(band);
  }
}

// A composite member holding one enum item (any number) under member 0, as an enum setting
// stores it.
struct Item : ser::Serializeable {
  // The cast takes numbers that match no item of the enum. Tests use this to store 9 or 12 and see
  // what a reader makes of them.
  explicit Item(uint32_t v) : value(static_cast<MeasurementFormat::Type>(v)) {}
  void registerMembers(ser::MemberMap& m) override { m.add(0, ser::Var(value)); }
  MeasurementFormat::Type value;
};

// A composite member holding a double and a unit, as a double setting stores them.
struct Number : ser::Serializeable {
  Number(double v, Sys::Unit::Type u) : value(v), unit(u) {}
  void registerMembers(ser::MemberMap& m) override {
    // Id 0 is the value and id 1 the unit; both must be registered for the double setting that
    // reads this to find its two parts.
    m.add(0, ser::Var(value));
    m.add(1, ser::Var(unit));
  }
  double value;
  Sys::Unit::Type unit;
};

}  // namespace

// --- channel stepper ---

TEST(ChannelStepper, StepsThroughTheBandsAndOverTheGaps) {
  ChannelTableSetting setting("ChannelTable", false, false);
  FillTwoBands(setting.getChannelTable());
  const ChannelStepper stepper(setting);
  // Starting at channel x and taking n steps, negative ones downwards, must end at channel `up`. A
  // start outside the bands spends its first step on reaching the nearest band channel in that
  // direction, so 12 goes to 20 or to 9. Steps left over at either end are dropped: from 8, six
  // steps lead over 9 and 20 to 24, and the seventh stays there. Starts from 0x80000000 upwards
  // count as lying above the last band, not as negative numbers.
  struct Case {
    uint32_t x;
    int n;
    uint32_t up;
  };
  // up(x, n); down(x, n) is up(x, -n).
  const Case cases[] = {
      {9, 1, 20},
      {20, -1, 9},
      {24, 1, 24},
      {5, -1, 5},
      {0, 1, 5},
      {100, -1, 24},
      {12, 1, 20},
      {12, -1, 9},
      {6, 3, 9},
      {6, 4, 20},
      {6, -2, 5},
      {6, 0, 6},
      {6, INT_MAX, 24},
      {6, INT_MIN, 5},
      {22, INT_MIN, 5},
      {0x80000000u, -1, 24},
      {0xFFFFFFFFu, 1, 24},
      {8, 7, 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stepper.up(c.x, c.n), c.up) << c.x << " " << c.n;
    // Negating INT_MIN overflows an int, which is undefined behaviour, so the mirrored call is
    // left out for those rows.
    if (c.n != INT_MIN) {
      EXPECT_EQ(stepper.down(c.x, -c.n), c.up) << c.x << " " << c.n;
    }
  }
  // Without a count both calls take a single step, here across the gap in either direction.
  EXPECT_EQ(stepper.up(9), 20u);
  EXPECT_EQ(stepper.down(20), 9u);
}

TEST(ChannelStepper, ATableWithoutBandsOrNameDoesNotStep) {
  // Each table lacks just one of the two requirements, so neither lack can hide behind the other.
  // Channel 7 lies inside band A, so with the nameless table a stepper that ignored the name would
  // answer 8 and fail.
  ChannelTableSetting noBands("ChannelTable", false, false), noName("ChannelTable", false, false);
  noBands.getChannelTable().setName("TV");
  FillTwoBands(noName.getChannelTable());
  noName.getChannelTable().setName("");
  for (const ChannelTableSetting* setting : {&noBands, &noName}) {
    const ChannelStepper stepper(*setting);
    EXPECT_EQ(stepper.up(7), 7u);
    EXPECT_EQ(stepper.down(7), 7u);
    EXPECT_EQ(stepper.up(7, 5), 7u);
  }
}

TEST(ChannelStepper, AHugeBandTakesItsStepsAtOnce) {
  ChannelTableSetting setting("ChannelTable", false, false);
  setting.getChannelTable().setName("wide");
  FrequencyBand band;
  // The first channel is not set; the expected results show that it is 0, which makes INT_MAX - 1
  // the last channel. INT_MAX steps up from 0 would pass it by one and are held there. A stepper
  // that walked channel by channel would need about two billion rounds for this.
  band.setNumberOfChannels(INT_MAX);
  setting.getChannelTable().insertBand(band);
  const ChannelStepper stepper(setting);
  EXPECT_EQ(stepper.up(0, INT_MAX), static_cast<uint32_t>(INT_MAX) - 1);
  EXPECT_EQ(stepper.down(static_cast<uint32_t>(INT_MAX) - 1, INT_MAX), 0u);
}

TEST(ChannelStepper, StepsAChannelNumberSetting) {
  ChannelTableSetting table("ChannelTable", false, false);
  FillTwoBands(table.getChannelTable());
  const ChannelStepper stepper(table);
  // The setting is given the stepper's address, so the stepper is declared before it and outlives
  // it. The range of 0 to 100000 is far wider than the bands, hence the results below come from
  // the stepper and not from the limits.
  UnsignedIntegerSetting channel("Channel Number", false, false, 9, 0, 100000, &stepper);
  channel.stepUp(1);
  EXPECT_EQ(channel.getValue(), 20u);
  // The first step down goes from 20 over the gap to 9, the second to 8.
  channel.stepDown(2);
  EXPECT_EQ(channel.getValue(), 8u);
  // A locked setting ignores the step; unlocked it would move from 8 to 9.
  channel.locked = true;
  channel.stepUp(1);
  EXPECT_EQ(channel.getValue(), 8u);
}

// --- network-analyzer measurement ---

TEST(NaMeasurementSetup, RoundersAndApertureLimits) {
  NaMeasurementSetup m(kNa);
  m.getSmithChartMoveX(1)->set(12.4);
  // With the argument 0 the check corrects the value in place, here by rounding 12.4 to 12. Other
  // tests pass 1 to have a bad value reported by an exception instead.
  m.getSmithChartMoveX(1)->checkRange(0);
  EXPECT_EQ(m.getSmithChartMoveX(1)->getValue(), 12);
  m.getOffsetLength(0)->set(1.234567);
  m.getOffsetLength(0)->checkRange(0);
  // The offset length keeps five decimals. The comparison allows for the last bits, since the
  // rounded result is itself computed.
  EXPECT_DOUBLE_EQ(m.getOffsetLength(0)->getValue(), 1.23457);
  // 0 and 631 are the nearest whole numbers outside the accepted steps, and 630 below is still
  // accepted. isValid reports this without changing the value or throwing.
  for (uint32_t steps : {0u, 631u}) {
    m.getGroupDelayApertureSteps(0)->set(steps);
    EXPECT_FALSE(m.getGroupDelayApertureSteps(0)->isValid()) << steps;
  }
  m.getGroupDelayApertureSteps(0)->set(630);
  EXPECT_TRUE(m.getGroupDelayApertureSteps(0)->isValid());
  EXPECT_THROW(m.getPhaseUnwrap(2), std::out_of_range);
}

TEST(NaMeasurementSetup, OffsetLengthsSurviveAReadAndAWrite) {
  // A file's ids 40 / 41 go into "OffsetLength" and its twin, so a rewrite keeps them.
  Number first(12.5, Sys::Unit::Meter), second(-3.25, Sys::Unit::Meter);
  // The number 9 has no item in the reading setting, which therefore must end at item 0 instead of
  // keeping it.
  Item format(9);
  medax_test::Probe file;
  // The probe plays the part of a file holding just these three ids. Everything else in the
  // reading setup stays as built.
  file.both = [&](ser::MemberMap& map) {
    map.add(27, ser::Var(format));
    map.add(40, ser::Var(first));
    map.add(41, ser::Var(second));
  };
  NaMeasurementSetup read(kNa);
  data_test::RoundTrip(file, read);
  EXPECT_EQ(read.getOffsetLength(0)->getValue(), 12.5);
  EXPECT_EQ(read.getOffsetLengthInMeter(0)->getValue(), 12.5);
  EXPECT_EQ(read.getOffsetLengthInMeter(1)->getValue(), -3.25);
  EXPECT_EQ(read.getMeasurementFormat(0)->getItem(), 0u);  // item 9 is beyond the nine items
  // The probe's bytes are not compared, since it holds three ids while a setup writes its full
  // set. The comparison starts from the setup's own bytes: loading them into a second setup and
  // writing that must reproduce them, and -3.25 must still be in channel 1.
  const std::string bytes = data_test::ContainerBytes(read);
  NaMeasurementSetup again(kNa);
  data_test::LoadBytes(again, bytes);
  EXPECT_EQ(data_test::ContainerBytes(again), bytes);
  EXPECT_EQ(again.getOffsetLength(1)->getValue(), -3.25);
}

// --- distance-to-fault measurement and the older format coding ---

TEST(DtfMeasurementSetup, FormatCodingsBothWays) {
  // Pairs of format and older code. Formats 3, 4 and 9 have codes 1, 2 and 3, while the others
  // listed fall to 0. The way back therefore loses information: format 1 becomes code 0, which
  // converts to format 0.
  const uint32_t toOld[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {7, 0}, {9, 3}, {10, 0}};
  for (const auto& c : toOld)
    EXPECT_EQ(convertToObsoleteDtfMeasurementFormat(MeasurementFormat::Type{c[0]}), c[1]) << c[0];
  // Codes beyond 3, such as 4 and 7, give format 0 instead of an error.
  const uint32_t fromOld[][2] = {{0, 0}, {1, 3}, {2, 4}, {3, 9}, {4, 0}, {7, 0}};
  for (const auto& c : fromOld)
    EXPECT_EQ(convertObsoleteDtfMeasurementFormat(ObsoleteDtfMeasurementFormat::Type{c[0]}), c[1])
        << c[0];
}

TEST(DtfMeasurementSetup, WritesTheOlderCodeForFormatsThatHaveOne) {
  // An empty code means that id 20 must be absent from the file. Formats 1 and 0 both convert to
  // code 0, yet 0 is written for format 0 alone, so a file with format 1 does not carry a code
  // that would read as another format.
  const struct {
    uint32_t format;
    std::optional<uint32_t> code;
  } cases[] = {{0, 0}, {3, 1}, {4, 2}, {1, {}}, {2, {}}, {5, {}}, {6, {}}, {7, {}}, {8, {}}};
  for (const auto& c : cases) {
    DtfMeasurementSetup m(kDtf);
    m.getMeasurementFormat()->assign(c.format);
    const auto dump = data_test::DumpJson(data_test::ContainerBytes(m));
    const std::vector<int> ids = data_test::IdsOf(data_test::Members(dump, {}));
    const bool has20 = std::find(ids.begin(), ids.end(), 20) != ids.end();
    EXPECT_EQ(has20, c.code.has_value()) << c.format;
    // The presence of id 20 is tested again because the check above does not stop the test;
    // without it a missing member would be looked up in the dump.
    if (c.code && has20) {
      const auto* old = data_test::Members(dump, {20});
      ASSERT_NE(old, nullptr);
      EXPECT_EQ(old->items.at(0).find("type")->text, "20");
      EXPECT_EQ(old->items.at(0).find("value")->text, std::to_string(*c.code)) << c.format;
    }
  }
}

TEST(DtfMeasurementSetup, ReadsTheOlderCode) {
  struct Case {
    // `old` goes under id 20 and `current` under id 21; an empty one is left out of the file.
    std::optional<uint32_t> old, current;
    uint32_t format;
  };
  // A lone code 2 reads as format 4. Code 3 converts to 9, yet the setting ends at 0, just as a
  // stored item 9 does in the network-analyzer setup. With both ids present the current one wins:
  // code 1 would give 3, but the stored 0 stands.
  const Case cases[] = {{2, {}, 4}, {1, {}, 3}, {7, {}, 0}, {3, {}, 0}, {1, 0, 0}, {{}, 4, 4}};
  for (const Case& c : cases) {
    // The 0 for an absent number is just a filler; it does not reach the file, because the probe
    // registers a member only when the case has it.
    Item old(c.old.value_or(0)), current(c.current.value_or(0));
    medax_test::Probe file;
    file.both = [&](ser::MemberMap& map) {
      if (c.old) map.add(20, ser::Var(old));
      if (c.current) map.add(21, ser::Var(current));
    };
    DtfMeasurementSetup m(kDtf);
    // 8 is not an expected result in these cases, so a read that left the setting alone would be
    // noticed.
    m.getMeasurementFormat()->assign(8);
    data_test::RoundTrip(file, m);
    EXPECT_EQ(m.getMeasurementFormat()->getItem(), c.format)
        << c.old.value_or(99) << " " << c.current.value_or(99);
  }
}

TEST(DtfMeasurementSetup, AccessorsReachTheirSettings) {
  DtfMeasurementSetup m(kDtf);
  EXPECT_STREQ(m.getBridgeMode()->name, "BridgeMode");
  EXPECT_STREQ(m.getMeasurementPort()->name, "MeasurementPort");
  EXPECT_STREQ(m.getCableLength()->name, "CableLength");
}

// --- markers ---

TEST(DtfMarkerSetup, TheZoomFollowsTheSelectedMarkerAfterARead) {
  for (uint32_t zoom : {0u, 1u}) {
    // Neither setup has its zoom-selected value set by the test; the reader derives it from the
    // other two. With the zoom on it takes the selected marker, 2. With the zoom off it is 6, one
    // past the indices 0 to 5 of the six markers.
    DtfMarkerSetup from(kDtf), to(kDtf);
    from.getMarkerZoomEnabled()->assign(zoom);
    from.getMarkerSelected()->set(2);
    data_test::RoundTrip(from, to);
    EXPECT_EQ(to.getMarkerZoomSelected()->getValue(), zoom == 1 ? 2u : 6u);
  }
}

TEST(NaMarkerSetup, EveryReadWidensTheDisplayMode) {
  NaMarkerSetup markers(kNa);
  EXPECT_EQ(markers.getDisplayMode()->getEnabledMask(), 0b01u);
  // The probe registers no members, so the second item is enabled by the act of reading and does
  // not depend on something stored. The whole-file tests allow for this change through their read
  // hooks.
  medax_test::Probe empty;
  data_test::RoundTrip(empty, markers);
  EXPECT_EQ(markers.getDisplayMode()->getEnabledMask(), 0b11u);
  EXPECT_THROW(markers.getNaMarkerMode(2), std::out_of_range);
}

// --- calibration ---

TEST(CalibrationSetup, TheSerialNumberTravelsOnlyWithValidDataAndNotInShortWrites) {
  for (int32_t param : {0, 5, 8, 10, 1}) {
    for (uint32_t valid : {0u, 1u}) {
      CalibrationSetup from(false, false), to(false, false);
      from.getCalibrationDataValid()->assign(valid);
      from.getSerialNumberDuringCalibration()->assign(u"123456/789");
      // The reader starts with a text of its own, which tells two outcomes apart: a file without a
      // serial number must replace it with "invalid", not leave "earlier" in place.
      to.getSerialNumberDuringCalibration()->assign(u"earlier");
      const std::string bytes = data_test::ContainerBytes(from, param);
      const std::vector<int> ids =
          data_test::IdsOf(data_test::Members(data_test::DumpJson(bytes), {}));
      // Id 20 needs valid data and a write parameter other than 5, 8 and 10. Valid data written
      // with 1 carries the number, whereas the same data written with 8 does not, and its reader
      // ends at "invalid".
      const bool written = valid == 1 && param != 5 && param != 8 && param != 10;
      EXPECT_EQ(std::find(ids.begin(), ids.end(), 20) != ids.end(), written) << param << valid;
      data_test::LoadBytes(to, bytes);
      EXPECT_EQ(to.getSerialNumberDuringCalibration()->getValue(),
                written ? u"123456/789" : u"invalid")
          << param << valid;
    }
  }
}

TEST(CalibrationSetup, ModeItemsAndTheCalKitLength) {
  CalibrationSetup common(false, false);
  EXPECT_EQ(common.getCalibrationEnabled()->getEnabledMask(), 0b01u);

  DtfCalibrationSetup dtf(kDtf);
  // assign stores the number unchecked, so item 2 can be held while it is not enabled. The check
  // with argument 1 then reports it by item and setting name.
  dtf.getRequestedCalibrationType()->assign(2);
  EXPECT_TRUE(Raises<SettingConflict>([&] { dtf.getRequestedCalibrationType()->checkRange(1); },
                                      "Item 2 of RequestedCalibrationType is not enabled."));

  NaCalibrationSetup na(kNa);
  DoubleSetting* length = na.getUserCalKitLength();
  length->set(0.123456);
  // The length is rounded to five decimals, 0.123456 to 0.12346. The 1.5 below lies outside the
  // range and is reported by isValid.
  length->checkRange(0);
  EXPECT_DOUBLE_EQ(length->getValue(), 0.12346);
  length->set(1.5);
  EXPECT_FALSE(length->isValid());

  // Written, never read.
  NaPreselectorBpfCalibrationSetup from(kNa), to(kNa);
  from.getPreselectorBpfCalibrationEnabled()->assign(1);
  const std::string bytes = data_test::ContainerBytes(from);
  // Id 10 is first shown to be in the bytes. Without this step, item 0 in the reader could just as
  // well mean that nothing had been written.
  EXPECT_EQ(data_test::IdsOf(data_test::Members(data_test::DumpJson(bytes), {})),
            std::vector<int>{10});
  data_test::LoadBytes(to, bytes);
  EXPECT_EQ(to.getPreselectorBpfCalibrationEnabled()->getItem(), 0u);
}

// --- amplitude ---

TEST(ModeAmplitudeSetups, PinnedOffsetUnroundedSecondLevelAndLimits) {
  DtfAmplitudeSetup dtf(kDtf);
  // The two levels differ in rounding although they get the same number: the second keeps -20.04,
  // while the first is rounded to one decimal and becomes -20.0.
  dtf.getSecondReferenceLevel()->set(-20.04);
  dtf.getSecondReferenceLevel()->checkRange(0);
  EXPECT_EQ(dtf.getSecondReferenceLevel()->getValue(), -20.04);
  dtf.getReferenceLevel()->set(-20.04);
  dtf.getReferenceLevel()->checkRange(0);
  EXPECT_DOUBLE_EQ(dtf.getReferenceLevel()->getValue(), -20.0);
  // The offset accepts no move to 0.5, although that is a small step; the check reports it as out
  // of range.
  dtf.getReferenceOffset()->set(0.5);
  EXPECT_TRUE(Raises<RangeError>([&] { dtf.getReferenceOffset()->checkRange(1); },
                                 "ReferenceOffset out of range."));
  // 40 is the last accepted attenuation, and 41 already throws.
  dtf.getSavedRfAttenuation()->set(40);
  EXPECT_NO_THROW(dtf.getSavedRfAttenuation()->checkRange(1));
  dtf.getSavedRfAttenuation()->set(41);
  EXPECT_THROW(dtf.getSavedRfAttenuation()->checkRange(1), RangeError);

  NaAmplitudeSetup na(kNa);
  // Both ends of the phase range belong to it, so exactly -180 and 180 pass and 180.5 fails.
  for (double phase : {-180.0, 180.0}) {
    na.getVectorVoltmeterReferencePhase()->set(phase);
    EXPECT_NO_THROW(na.getVectorVoltmeterReferencePhase()->checkRange(1));
  }
  na.getVectorVoltmeterReferencePhase()->set(180.5);
  EXPECT_THROW(na.getVectorVoltmeterReferencePhase()->checkRange(1), RangeError);
  // Setting index 1 leaves index 0 at 360: in memory the phase scales are separate values. They
  // are tied together only on reading, as the magnitude-and-phase test further down shows.
  na.getPhaseScaleRange(1)->set(90);
  EXPECT_EQ(na.getPhaseScaleRange(0)->getValue(), 360);
  EXPECT_THROW(na.getPhaseSetup(2), std::out_of_range);
}

// --- power meter ---

TEST(PmSetup, RoundingLimitsAndItemsFromAFile) {
  PmSetup pm(PmSetupParameters{{0, 0}});
  DoubleSetting* f = pm.getFrequency();
  // One value just above the upper end and one just below the lower end; the check must refuse
  // both, not pull them into the range.
  for (double bad : {18'000'000'001.0, 9'999'999.0}) {
    f->set(bad);
    EXPECT_THROW(f->checkRange(1), RangeError) << bad;
  }
  // The frequency is rounded to a multiple of ten, so the final 89 becomes 90. Whole numbers of
  // this size are exact in a double, which allows the plain comparison.
  f->set(123'456'789);
  f->checkRange(0);
  EXPECT_EQ(f->getValue(), 123'456'790);
  pm.getRefOffset()->set(1.26);
  pm.getRefOffset()->checkRange(0);
  EXPECT_DOUBLE_EQ(pm.getRefOffset()->getValue(), 1.3);
  // The reference gets the same 1.26 as the offset above but is not rounded, so it must come back
  // exactly.
  pm.getReference()->set(1.26);
  pm.getReference()->checkRange(0);
  EXPECT_EQ(pm.getReference()->getValue(), 1.26);

  Item standardExt(12);
  medax_test::Probe file;
  file.both = [&](ser::MemberMap& map) { map.add(8, ser::Var(standardExt)); };
  // Item 3 is set beforehand so that the final 0 must come from the read, which turns the unknown
  // item 12 into item 0.
  pm.getStandardExt()->assign(3);
  data_test::RoundTrip(file, pm);
  EXPECT_EQ(pm.getStandardExt()->getItem(), 0u);
}

// --- the setup containers as whole files ---

namespace {

struct ContainerCase {
  const char* name;
  // A factory and not a finished object, because the test needs five separate setups of the kind,
  // and reading into one must not affect another.
  std::function<std::unique_ptr<SettingsGroup>()> make;
  // The groups' golden texts under the container's ids, in building order.
  std::vector<std::pair<int, const char*>> groups;
  // The ids a fresh setup stores at its top level, compared including their order. They ascend
  // here even where the groups above are built in another order.
  std::vector<int> ids;
  // What a read itself changes in the dump: {from, to} (masks a group widens on every read).
  std::vector<std::pair<std::string, std::string>> readHooks = {};
};

// GoogleTest finds this function through the namespace of its argument and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ContainerCase& c, std::ostream* os) {
  *os << c.name;
}

// Builds the dump expected of a whole container by putting the group's id before the lines of its
// golden text: the line "20 SaDisplayMode ..." of group 7 becomes "7.20 SaDisplayMode ...". Blank
// lines are dropped, as they would otherwise turn into a bare "7.".
std::string Assembled(const ContainerCase& c) {
  std::string text;
  for (const auto& [id, golden] : c.groups) {
    std::istringstream lines(setup_test::Golden(golden));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) text += std::to_string(id) + "." + line + "\n";
  }
  return text;
}

// The order of the groups matters, since their texts are joined in this order and compared with
// the dump as one string. SaSetup therefore lists 8, 11, 9, 10, 3, 12 in building order. Its
// display mode needs two read hooks because the line also names the item, which can be 0 or 1 by
// the time of the read. PmSetup has no golden texts and skips that comparison.
const ContainerCase kContainers[] = {
    {"SaSetup",
     [] { return std::make_unique<SaSetup>(); },
     {{0, "frequency-sa.txt"},
      {1, "amplitude-sa.txt"},
      {2, "bandwidth-sa.txt"},
      {4, "trace-sa.txt"},
      {5, "line-sa.txt"},
      {6, "measurement-sa.txt"},
      {7, "marker-functions-sa.txt"},
      {8, "acp-sa.txt"},
      {11, "sem-sa.txt"},
      {9, "thd-sa.txt"},
      {10, "am-depth-sa.txt"},
      {3, "sweep-sa.txt"},
      {12, "spectrogram-sa.txt"}},
     data_test::Ids(0, 12),
     {{"7.20 SaDisplayMode enum item=0 count=2 mask=0b01",
       "7.20 SaDisplayMode enum item=0 count=2 mask=0b11"},
      {"7.20 SaDisplayMode enum item=1 count=2 mask=0b01",
       "7.20 SaDisplayMode enum item=1 count=2 mask=0b11"}}},
    {"NaSetup",
     [] { return std::make_unique<NaSetup>(kDefaultInstrumentProperties); },
     {{0, "frequency-na.txt"},
      {1, "amplitude-na.txt"},
      {2, "bandwidth-na.txt"},
      {3, "sweep-na.txt"},
      {4, "trace-setup-na.txt"},
      {5, "line-na.txt"},
      {6, "measurement-na.txt"},
      {7, "marker-setup-na.txt"},
      {8, "calibration-na.txt"},
      {9, "calibration-preselector-na.txt"}},
     data_test::Ids(0, 9),
     {{"7.- DisplayMode enum item=0 count=2 mask=0b01",
       "7.- DisplayMode enum item=0 count=2 mask=0b11"}}},
    {"DtfSetup",
     [] { return std::make_unique<DtfSetup>(kDefaultInstrumentProperties); },
     {{0, "frequency-dtf.txt"},
      {1, "amplitude-dtf.txt"},
      {2, "bandwidth-dtf.txt"},
      {3, "sweep-dtf.txt"},
      {4, "trace-setup-dtf.txt"},
      {6, "measurement-dtf.txt"},
      {7, "marker-setup-dtf.txt"},
      {8, "calibration-dtf.txt"}},
     {0, 1, 2, 3, 4, 6, 7, 8}},
    {"PmSetup",
     [] {
       return std::make_unique<PmSetup>(PmSetupParameters{{0, 0}});
     },
     {},
     data_test::Ids(0, 12)},
};

class Container : public ::testing::TestWithParam<ContainerCase> {};

}  // namespace

TEST_P(Container, FreshAndMovedSetupsTravelThroughAFile) {
  const ContainerCase& c = GetParam();
  const auto fresh = c.make();
  if (!c.groups.empty()) {
    EXPECT_EQ(setup_test::DumpSettings(*fresh), Assembled(c));
  }
  // The walk also visits items that hold no setting, hence the null test. A setup built on its own
  // must have no setting that is checked on commit or takes part in transactions.
  fresh->walk([](const SettingsGroup::WalkItem& item) {
    if (item.setting) {
      EXPECT_FALSE(item.setting->checkOnCommit || item.setting->transactional);
    }
  });
  EXPECT_EQ(data_test::StoredIds(*fresh), c.ids);

  // Works on its own copy of the dump and replaces the first match of each hook. A hook whose text
  // does not occur changes nothing, so the entry for item 1 does no harm while the item is 0.
  auto asRead = [&](std::string dump) {
    for (const auto& [from, to] : c.readHooks)
      if (const size_t at = dump.find(from); at != std::string::npos)
        dump.replace(at, from.size(), to);
    return dump;
  };

  // Fresh: the file reads into a fresh setup unchanged and rewrites to the same bytes.
  const std::string freshBytes = data_test::ContainerBytes(*fresh);
  const auto read = c.make();
  data_test::LoadBytes(*read, freshBytes);
  const std::string freshDump = setup_test::DumpSettings(*fresh);
  EXPECT_EQ(setup_test::DumpSettings(*read), asRead(freshDump));
  // The bytes must be equal even where the dumps differ by the widened mask, which shows that the
  // mask is not part of what is stored.
  EXPECT_EQ(data_test::ContainerBytes(*read), freshBytes);

  // Every setting moved: what is stored comes back, the rest stays as built; what was read
  // rewrites to the same bytes.
  const auto moved = c.make();
  setup_test::MoveEverySetting(*moved);
  const auto movedRead = c.make();
  data_test::LoadBytes(*movedRead, data_test::ContainerBytes(*moved));
  // The expected dump combines two sources: stored settings show their moved values, the others
  // the values of a fresh setup. The hooks come last, because the read also widens masks.
  EXPECT_EQ(setup_test::DumpSettings(*movedRead),
            asRead(setup_test::ExpectedAfterRead(freshDump, setup_test::DumpSettings(*moved))));
  // The round trip is measured from the setup that was read, not from the moved one, since a read
  // can itself change values.
  const std::string readBytes = data_test::ContainerBytes(*movedRead);
  const auto again = c.make();
  data_test::LoadBytes(*again, readBytes);
  EXPECT_EQ(data_test::ContainerBytes(*again), readBytes);
}

INSTANTIATE_TEST_SUITE_P(Setups, Container, ::testing::ValuesIn(kContainers),
                         [](const ::testing::TestParamInfo<ContainerCase>& info) {
                           // The name becomes the suffix of the test, as in
                           // Setups/Container.FreshAndMovedSetupsTravelThroughAFile/SaSetup.
                           // GoogleTest requires such names to be unique and to hold nothing but
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

namespace {

// An object stored as `inner` with some of its members replaced and unknown ones added.
struct Altered : ser::Serializeable {
  // Keeps a reference and plain pointers and owns neither, so the inner object and the substitutes
  // must outlive the wrapper, including its serialization.
  Altered(ser::Serializeable& inner, std::vector<std::pair<int, ser::Serializeable*>> members)
      : inner(inner), members(std::move(members)) {}
  void registerMembers(ser::MemberMap& m) override {
    // The substitutes are registered ahead of the inner object's own members; replacing an id
    // depends on the earlier entry being the one used. The cast keeps eight bits, so an id must
    // stay below 256.
    for (auto& [id, member] : members) m.add(static_cast<uint8_t>(id), ser::Var(*member));
    inner.registerMembers(m);
  }
  // Passed on so that members which the inner object registers just for writing are still part of
  // the altered file.
  void registerSerializeMembers(ser::MemberMap& m) override { inner.registerSerializeMembers(m); }
  ser::Serializeable& inner;
  std::vector<std::pair<int, ser::Serializeable*>> members;
};

}  // namespace

TEST(SetupContainers, UnknownIdsAtEveryLevelAreSkipped) {
  // Id 5 and ids above 12 in the container, channel 1 (id 11) in a one-channel bandwidth group,
  // marker 106 beside the six markers.
  DtfSetup source(kDefaultInstrumentProperties);
  setup_test::MoveEverySetting(source);
  Item junk(1);
  Altered rbw(*source.getBandwidthSetup()->getRbw(), {{11, &junk}});
  // The wrappers are nested from the inside out: the altered bandwidth setting goes under id 0 of
  // its group, and that group goes under id 2 of the container. The other members at each level
  // still come from the source.
  Altered bandwidth(*source.getBandwidthSetup(), {{0, &rbw}});
  Altered markers(*source.getMarkerSetup(), {{106, &junk}});
  Altered file(source, {{2, &bandwidth}, {7, &markers}, {5, &junk}, {13, &junk}, {200, &junk}});
  DtfSetup read(kDefaultInstrumentProperties);
  data_test::RoundTrip(file, read);
  const DtfSetup fresh(kDefaultInstrumentProperties);
  // The settings are moved beforehand, so a reader that lost its place after an unknown id would
  // show it in the values that follow. The result must equal a read of the plain source.
  EXPECT_EQ(setup_test::DumpSettings(read),
            setup_test::ExpectedAfterRead(setup_test::DumpSettings(fresh),
                                          setup_test::DumpSettings(source)));
}

TEST(SetupContainers, UnknownIdsInTheSpectrumSetupAreSkipped) {
  // Ids above 12 in the container, marker 106 beside the six markers of the marker functions.
  SaSetup source;
  setup_test::MoveEverySetting(source);
  Item junk(1);
  Altered markers(*source.getMarkerSettings()->getMarkerSetup(), {{106, &junk}});
  Altered functions(*source.getMarkerSettings(), {{10, &markers}});
  Altered file(source, {{7, &functions}, {13, &junk}, {200, &junk}});
  SaSetup read;
  data_test::RoundTrip(file, read);
  // Compared with a plain read of the same source, not with a computed dump. Reading widens the
  // display mode's mask in this setup, and here both sides have gone through a read.
  SaSetup expected;
  data_test::RoundTrip(source, expected);
  EXPECT_EQ(setup_test::DumpSettings(read), setup_test::DumpSettings(expected));
}

TEST(SetupContainers, AMagnitudeAndPhaseSetupSharesItsPhaseScale) {
  // With format 2 the reader copies the phase scale of index 0 to index 1, giving 45, 0.3 and
  // 1000. With format 0 index 1 keeps its own values: the stored -90 and the untouched defaults
  // 0.5 and 360.
  for (uint32_t format : {2u, 0u}) {
    NaSetup from(kDefaultInstrumentProperties), to(kDefaultInstrumentProperties);
    from.getMeasurementSetup()->getClientMeasurementFormat(0)->assign(format);
    NaAmplitudeSetup& a = *from.getAmplitudeSetup();
    a.getPhaseReferenceLevel(0)->set(45);
    a.getPhaseReferencePosition(0)->set(0.3);
    a.getPhaseScaleRange(0)->set(1000);
    a.getPhaseReferenceLevel(1)->set(-90);
    data_test::RoundTrip(from, to);
    const NaAmplitudeSetup& b = *to.getAmplitudeSetup();
    EXPECT_EQ(b.getPhaseReferenceLevel(1)->getValue(), format == 2 ? 45 : -90) << format;
    EXPECT_EQ(b.getPhaseReferencePosition(1)->getValue(), format == 2 ? 0.3 : 0.5) << format;
    EXPECT_EQ(b.getPhaseScaleRange(1)->getValue(), format == 2 ? 1000 : 360) << format;
  }
}

// --- datasets written before the setups were complete, and after ---

TEST(SetupSeeds, DatasetsReadWithTheirSetupsAsBuiltOrAsStored) {
  using namespace medax_fixtures;
  const std::string seeds = "libs/medax/datasets/fuzz/seeds/fuzz_dataset_modes/";
  const DatasetFixtureOptions small{.points = 31};
  struct Case {
    const char* seed;
    std::function<std::unique_ptr<SystemDataSet>()> make;
    std::string rewritten;  // bytes of the same dataset with a setup as built
    // Must fit the seed: a setup-only dataset is written again with 10, the same parameter its
    // expected bytes were made with. The other datasets use 0.
    int32_t param = 0;      // of the rewrite
  };
  const SpectrumFixtureOptions setupOnly{.param = 10};
  // Seeds of one kind share their expected bytes whether their setup is empty or full; the three
  // network-analyzer, distance-to-fault and power-meter pairs show this. Either way of reading
  // must therefore end in the same dataset.
  const Case cases[] = {
      {"../fuzz_dataset_spectrum/spectrum-setup-only.set",
       [] { return std::make_unique<SaDataset>(); }, SpectrumFixtureBytes(setupOnly), 10},
      {"../fuzz_dataset_spectrum/spectrum-setup-only-full.set",
       [] { return std::make_unique<SaDataset>(); }, SpectrumFixtureBytes(setupOnly), 10},
      {"../fuzz_dataset_spectrum/spectrum-31-setup.set",
       [] { return std::make_unique<SaDataset>(); }, SpectrumFixtureBytes(small)},
      {"network-analyzer-31.set", [] { return std::make_unique<NaDataset>(); },
       NetworkAnalyzerFixtureBytes(small)},
      {"distance-to-fault-31.set", [] { return std::make_unique<DtfDataset>(); },
       DistanceToFaultFixtureBytes(small)},
      {"power-meter.set", [] { return std::make_unique<PmDataset>(); }, PowerMeterFixtureBytes()},
      {"network-analyzer-31-setup.set", [] { return std::make_unique<NaDataset>(); },
       NetworkAnalyzerFixtureBytes(small)},
      {"distance-to-fault-31-setup.set", [] { return std::make_unique<DtfDataset>(); },
       DistanceToFaultFixtureBytes(small)},
      {"power-meter-setup.set", [] { return std::make_unique<PmDataset>(); },
       PowerMeterFixtureBytes()},
  };
  for (const Case& c : cases) {
    // An empty setup in the file leaves the dataset's setup as built; a full one is read.
    const auto dataset = c.make();
    data_test::LoadBytes(*dataset, setup_test::SourceFile(seeds + c.seed));
    EXPECT_EQ(data_test::ContainerBytes(*dataset, c.param), c.rewritten) << c.seed;
  }
}

}  // namespace setups_modes_test
}  // namespace
