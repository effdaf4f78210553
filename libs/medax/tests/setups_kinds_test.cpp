// The setting kinds of the setups and what they are built over: the item counts of the
// enumerations, the extensible enumerations, the unit maps, the vector-of-enum and the
// range-coupled double settings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "data_test_util.h"
#include "setups/EnumDoubleSetting.h"
#include "setups/EnumVectorSetting.h"
#include "setups/UnitMappings.h"
#include "test_util.h"
#include "values/EnumSetting.h"
#include "values/ExtensibleEnum.h"

namespace {
namespace setups_kinds_test {

using namespace Kdl::Common;
using medax_test::Raises;
using medax_test::ToHex;
namespace ser = Sys::Serialization;

namespace {

// One row of an enumeration check: count and mask come from the code under test, expected is
// written by hand in the table, so a new enumerator shows up as a mismatch in both.
struct CountCase {
  const char* name;
  uint32_t count;     // the declared item count
  // Bit n stands for item n, so a setting that starts with everything allowed has its lowest count
  // bits set.
  uint32_t mask;      // a fresh setting's enabled mask
  uint32_t expected;  // the count the enumeration has
};

// Builds a setting over E so that every enumeration instantiates.
#define ITEMS(E, N)                                                         \
  CountCase {                                                               \
#E, EnumTraits < E> ::itemCount,                                        \
        EnumSetting < E>("s", false, false, E{}, false).getEnabledMask(), N \
  }

// Both checks are non-fatal and print the enumeration's name, so one wrong row doesn't hide the
// others.
void ExpectCounts(const std::vector<CountCase>& cases) {
  for (const CountCase& c : cases) {
    EXPECT_EQ(c.count, c.expected) << c.name;
    // For 3 items this is (1 << 3) - 1 = 7. The shift is only defined for counts below 32; the
    // largest count in the tables is 28.
    EXPECT_EQ(c.mask, (1u << c.expected) - 1u) << c.name;
  }
}

}  // namespace

TEST(Enumerations, SetupEnumerationsHaveTheirItemCounts) {
  // The macro turns each enumeration's name into the row label and starts its setting at E{}, the
  // item with value 0.
  ExpectCounts({
      ITEMS(OffOnType, 2),
      ITEMS(GatedTriggerMode, 2),
      ITEMS(NaMeasurementMode::Type, 3),
      ITEMS(BridgeMode, 4),
      ITEMS(MeasurementType::Type, 2),
      ITEMS(MeasurementFormat::Type, 9),
      ITEMS(SmithChartZoomFactor::Type, 3),
      ITEMS(TraceMathMode, 3),
      ITEMS(TraceMathExpr, 2),
      ITEMS(MarkerDispMode, 2),
      ITEMS(AudioDemodMode, 3),
      ITEMS(AudioDemodSelect, 2),
      ITEMS(NaMarkerMode::Type, 8),
      ITEMS(AmptUnit, 9),
      ITEMS(MarkerType, 2),
      ITEMS(PmPowerUnit::Type, 3),
      ITEMS(PmMeasTime::Type, 3),
      ITEMS(PmFwdDispMode::Type, 3),
      ITEMS(PmFwdMeasMode::Type, 2),
      ITEMS(PmRflDispMode::Type, 4),
      ITEMS(PmStandard::Type, 9),
      ITEMS(PmStandardExt::Type, 10),
      ITEMS(PmUserVbw::Type, 4),
      ITEMS(PmModel::Type, 23),
      ITEMS(MeasMode, 14),
      ITEMS(MeasSelect, 13),
      ITEMS(ChannelPowerMode, 2),
      ITEMS(LevelAdjustState, 4),
      ITEMS(ScaleType, 2),
      ITEMS(LengthUnitType, 2),
      ITEMS(GpsPositionFormatType, 2),
      ITEMS(Bnc1Mode, 3),
      ITEMS(ReflectionCoefficientUnit, 2),
      ITEMS(DtfMeasurementMode::Type, 3),
      ITEMS(PortNumber::Type, 2),
      ITEMS(DtfWarnings::Type, 5),
      ITEMS(ObsoleteDtfMeasurementFormat::Type, 3),
      ITEMS(SidebandPosition, 2),
      ITEMS(AdjustSettingsState, 5),
      ITEMS(AcpReferenceMode, 4),
      ITEMS(AcpDisplayMode, 2),
      ITEMS(CalibrationType::Type, 14),
      ITEMS(TraceDetector, 7),
      ITEMS(ThdState, 3),
      ITEMS(SpgColorTable, 6),
      ITEMS(SweepMode, 2),
      ITEMS(TriggerMode, 5),
      ITEMS(TriggerSource, 4),
      ITEMS(TriggerSlope, 2),
      ITEMS(TraceMode, 4),
      ITEMS(AutoRfAttn, 3),
      ITEMS(DynRange, 2),
      ITEMS(PresBand, 10),
      ITEMS(RfInput, 5),
      ITEMS(MatchingPad, 4),
      ITEMS(FreqInputMode, 5),
      ITEMS(CenterFreqStepSizeMode, 2),
      ITEMS(CalibrationPhase::Type, 10),
      ITEMS(AccessoryType, 6),
      ITEMS(Sys::Unit::Type, 28),
      ITEMS(SemLimitCheckMode, 6),
  });
}

TEST(Enumerations, TvAnalyzerEnumerationsHaveTheirItemCounts) {
  namespace Tv = Sys::Ta::Enum;
  ExpectCounts({
      ITEMS(Tv::TvStandard::Type, 4),
      ITEMS(Tv::SelectableTvStandard::Type, 3),
      ITEMS(Tv::TvStandardSwitchState::Type, 10),
      ITEMS(Tv::MeasurementMode::Type, 16),
      ITEMS(Tv::ScaleUnit::Type, 3),
      ITEMS(Tv::DemodBitStream::Type, 6),
      ITEMS(Tv::DemodSymbolLoop::Type, 3),
      ITEMS(Tv::DemodChannelAdaption::Type, 3),
      ITEMS(Tv::DemodLockCondition::Type, 2),
      ITEMS(Tv::SidebandPosition::Type, 2),
      ITEMS(Tv::DemodDvbt2Profile::Type, 2),
      ITEMS(Tv::FreqEntryMode::Type, 2),
      ITEMS(Tv::MeasurementListMode::SignallingInfo::Type, 4),
      ITEMS(Tv::ConstellationDiagramTraceMode::Type, 3),
      ITEMS(Tv::GainControlStatus::Type, 3),
      ITEMS(Tv::GainControlMode::Type, 2),
      ITEMS(Tv::ChannelAnalysisMode::ChannelAnalysisType::Type, 2),
      ITEMS(Tv::ChannelAnalysisMode::Detector::Type, 4),
      ITEMS(Tv::ChannelAnalysisMode::TraceMode::Type, 4),
      ITEMS(Tv::LogStatus::Type, 6),
      ITEMS(Tv::PolyLineAlgorithm::Type, 3),
      ITEMS(Tv::MERk::Detector::Type, 4),
      ITEMS(Tv::MERk::TraceMode::Type, 3),
      ITEMS(Tv::MERk::SpanUnit::Type, 2),
      ITEMS(Tv::MPEGDecoderPIDFormat::Type, 2),
      ITEMS(Tv::MeasurementModeInConfigScreen::Type, 6),
  });
  // An item beyond the TV standards reads back as "no standard".
  EnumSetting<Tv::TvStandard::Type> standard("TvStandard", false, false, Tv::TvStandard::DvbTH,
                                             false);
  // 4 equals the item count of TvStandard, so it is the smallest number that names no item. The
  // setting starts at DvbTH, so the None read back must come from this assignment.
  standard.assign(4);
  EXPECT_EQ(standard.getValue(), Tv::TvStandard::None);
}

// checkRange takes its argument by reference and does two things with a bad value: it corrects it
// in place and still throws. A caller that catches the exception is left holding the last allowed
// value.
TEST(ExtensibleEnum, AValueAtTheBoundBecomesTheLastValueAndRaises) {
  struct Case {
    const ExtensibleEnum& range;
    uint32_t count;
  };
  for (const Case& c : {Case{kSubInterfaceCategories, 7}, Case{kMessageInterfaceIndexes, 894},
                        Case{kInterfaceKeys, 14}}) {
    EXPECT_EQ(c.range.count(), c.count);
    uint32_t value = c.count - 1;
    // The last allowed value passes without a throw and stays as it is; for a count of 7 that is
    // 6.
    c.range.checkRange(value);
    EXPECT_EQ(value, c.count - 1);
    // The count itself is the first value outside, and 0xFFFFFFFF is the largest, which is also
    // what -1 becomes when converted to unsigned.
    for (uint32_t outside : {c.count, 0xFFFFFFFFu}) {
      // The value has to be set again on each pass: the previous check has already pulled it down
      // to count - 1, which would no longer raise.
      value = outside;
      EXPECT_TRUE(Raises<std::out_of_range>([&] { c.range.checkRange(value); },
                                            "Unsigned integer out of range of ExtensibleEnum"));
      EXPECT_EQ(value, c.count - 1) << outside;
    }
  }
}

TEST(UnitMappings, EveryInputFrom0To30MapsAsTheTablesSay) {
  using Map = std::map<uint32_t, uint32_t>;
  struct Case {
    const char* name;
    // A plain function pointer, so one table holds all the maps. The captureless lambdas in the
    // rows convert to it and turn their map's result into a uint32_t.
    uint32_t (*map)(uint32_t);
    Map listed;
    uint32_t otherwise;
  };
  // Keys are items, values are unit numbers. The units have gaps: item 3 is unit 5 and item 4 is
  // unit 7, so units 4 and 6 have no amplitude item and must give the fallback on the way back.
  const Map ampt = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 7}, {5, 8}, {6, 9}, {7, 10}, {8, 11}};
  const Map pmPower = {{0, 1}, {1, 7}, {2, 4}};
  const Map rfl = {{0, 1}, {1, 7}, {2, 23}, {3, 4}};
  // Swaps keys and values, so {3, 5} becomes {5, 3}. This needs distinct units within a table;
  // with a repeated one the later item would overwrite the earlier.
  auto inverse = [](const Map& m) {
    Map out;
    for (auto [item, unit] : m) out[unit] = item;
    return out;
  };
  // The last field is the result for an unlisted input. Towards units it is 28, one past the 28
  // items of Sys::Unit::Type; back from units it is the item count of the target enumeration, such
  // as 9 for AmptUnit or 4 for PmRflDispMode.
  const std::vector<Case> cases = {
      {"AmptUnitToUnitType", [](uint32_t x) -> uint32_t { return Kdl::SA::AmptUnitToUnitType(x); },
       ampt, 28},
      {"UnitTypeToAmptUnit", &Kdl::SA::UnitTypeToAmptUnit, inverse(ampt), 9},
      {"PmPowerUnitToUnitType",
       [](uint32_t x) -> uint32_t { return Kdl::SA::PmPowerUnitToUnitType(x); }, pmPower, 28},
      {"UnitTypeToPmPowerUnit", &Kdl::SA::UnitTypeToPmPowerUnit, inverse(pmPower), 3},
      {"UnitTypeToPmFwdDispMode", &Kdl::SA::UnitTypeToPmFwdDispMode, inverse(pmPower), 3},
      {"PmRflDispModeToUnitType",
       [](uint32_t x) -> uint32_t { return Kdl::SA::PmRflDispModeToUnitType(x); }, rfl, 28},
      {"UnitTypeToPmRflDispMode", &Kdl::SA::UnitTypeToPmRflDispMode, inverse(rfl), 4},
      {"ReflectionCoefficientUnitToUnitType",
       [](uint32_t x) -> uint32_t { return Kdl::SA::ReflectionCoefficientUnitToUnitType(x); },
       {{0, 21}, {1, 22}},
       28},
      {"LengthUnitTypeToUnitType",
       [](uint32_t x) -> uint32_t { return Kdl::SA::LengthUnitTypeToUnitType(x); },
       {{0, 12}, {1, 14}},
       28},
      {"ImpedanceCodeToClass",
       &Kdl::SA::ImpedanceCodeToClass,
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}},
       2},
  };
  for (const Case& c : cases)
    for (uint32_t input = 0; input <= 30; ++input) {
      // Looked up with find because an absent key is a case of its own. With
      // UnitTypeToPmRflDispMode, input 23 is listed and gives 2, while 22 is not and gives 4.
      const auto listed = c.listed.find(input);
      EXPECT_EQ(c.map(input), listed != c.listed.end() ? listed->second : c.otherwise)
          << c.name << "(" << input << ")";
    }
  // The far end of the input range, which the loop doesn't reach, takes the same fallback.
  EXPECT_EQ(Kdl::SA::UnitTypeToAmptUnit(0xFFFFFFFFu), 9u);
  EXPECT_EQ(Kdl::SA::AmptUnitToUnitType(0xFFFFFFFFu), Sys::Unit::Unknown);
}

namespace {

// The stored form of a list of items at id 0, as another writer would leave it.
template <class E>
std::string StoredList(std::vector<E> items) {
  medax_test::Probe probe;
  // The lambda refers to the local items, so the probe has to be written before this function
  // returns.
  probe.both = [&](ser::MemberMap& m) { m.add(0, ser::Var(items)); };
  return medax_test::WriteObject(probe);
}

}  // namespace

TEST(EnumVectorSetting, ReadsBringTheListBackToItsLengthAndItems) {
  EnumVectorSetting<OffOnType> limits("AcpAdjChannelAbsLimitsEnabled", false, false);
  EXPECT_EQ(limits.size, 12u);
  EXPECT_TRUE(limits.wrap);
  // Id 0, a collection (18) of 12 enumeration values (20), all off.
  std::string twelveOff = "11 00 12 0C 00 00 00 14";
  // Each item takes four bytes. The count before them, 0C 00 00 00, is little-endian, and FF
  // closes the object.
  for (int k = 0; k < 12; ++k) twelveOff += " 00 00 00 00";
  EXPECT_EQ(ToHex(medax_test::WriteObject(limits)), twelveOff + " FF");

  struct Case {
    std::vector<OffOnType> stored;
    std::vector<OffOnType> read;
  };
  const auto on = OffOnType::On, off = OffOnType::Off;
  const std::vector<OffOnType> five = {on, on, off, on, on};
  std::vector<OffOnType> fiveFilled = five;
  // A stored list that is too short keeps its five items and is filled up to twelve.
  fiveFilled.resize(12, off);
  std::vector<OffOnType> fifteen(15, on);
  fifteen[3] = OffOnType{2};  // beyond the two items: off
  std::vector<OffOnType> twelveOn(12, on);
  twelveOn[3] = off;
  // Both cases read into the same setting, so the second also shows that a read replaces the
  // earlier list instead of adding to it. Its fifteen stored items are cut to twelve.
  for (const Case& c : {Case{five, fiveFilled}, Case{fifteen, twelveOn}}) {
    medax_test::ReadObject(limits, StoredList(c.stored));
    EXPECT_EQ(limits.items, c.read);
    EXPECT_TRUE(limits.isValid());
  }

  // Built without a name, the setting takes the one that belongs to its enumeration.
  EnumVectorSetting<SemLimitCheckMode> checks(false, false);
  EXPECT_STREQ(checks.name, "SemLimitCheckModeStandard");
  EXPECT_EQ(checks.size, 20u);
  EXPECT_FALSE(checks.wrap);
  EXPECT_EQ(checks.getItem(19), SemLimitCheckMode::Absolute);
  // Two kinds of repair in one read: 7 is beyond the six items and becomes None, while the 18
  // elements that weren't stored are filled with Absolute.
  medax_test::ReadObject(checks, StoredList(std::vector<SemLimitCheckMode>{
                                     SemLimitCheckMode{7}, SemLimitCheckMode::Relative}));
  EXPECT_EQ(checks.getItem(0), SemLimitCheckMode::None);
  EXPECT_EQ(checks.getItem(1), SemLimitCheckMode::Relative);
  EXPECT_EQ(checks.getItem(2), SemLimitCheckMode::Absolute);  // filled

  // A read that fails half-way leaves a short list: the indexes beyond it raise.
  std::string cut = StoredList(std::vector<SemLimitCheckMode>(20, SemLimitCheckMode::Relative));
  // The 30 bytes are the end mark and 29 bytes of items, that is seven whole items and part of an
  // eighth. The data therefore ends inside an item, with twelve complete ones before it.
  cut.resize(cut.size() - 30);
  EXPECT_ANY_THROW(medax_test::ReadObject(checks, cut));
  EXPECT_FALSE(checks.isValid());
  EXPECT_THROW(checks.getItem(19), std::out_of_range);
  // Mode 0 must cope with a list shorter than size, the state the failed read has just left
  // behind.
  EXPECT_NO_THROW(checks.check(0));
}

TEST(EnumVectorSetting, IndexesBeyondTheListRaise) {
  EnumVectorSetting<OffOnType> limits("AcpAdjChannelRelLimitsEnabled", false, false);
  // The number isn't reduced modulo the item count: 5 % 2 would give 1, which is on. Index 11 is
  // the last of the twelve.
  limits.setItem(OffOnType{5}, 11);  // beyond the items: off
  EXPECT_EQ(limits.getItem(11), OffOnType::Off);
  limits.setItem(OffOnType::On, 11);
  EXPECT_EQ(limits.getItem(11), OffOnType::On);
  EXPECT_THROW(limits.getItem(12), std::out_of_range);
  EXPECT_THROW(limits.setItem(OffOnType::On, 12), std::out_of_range);
  EXPECT_THROW(limits.getItem(0xFFFFFFFFu), std::out_of_range);
}

// The argument of check picks what happens to an element whose item is disabled: 0 moves it to the
// first enabled item, 1 raises SettingConflict, and 2 leaves it alone.
TEST(EnumVectorSetting, CheckMovesOrReportsDisabledElements) {
  EnumVectorSetting<OffOnType> limits("AcpAdjChannelAbsLimitsEnabled", false, false);
  limits.setItem(OffOnType::On, 4);
  limits.enabledMask = 0b10;  // only on
  // Eleven elements still hold item 0, whose bit is now clear; a single one of them is enough to
  // make the list invalid.
  EXPECT_FALSE(limits.isValid());
  EXPECT_EQ(limits.firstEnabledItem(), 1);
  // The message names the item and the index of the first offending element, here element 0.
  EXPECT_TRUE(Raises<SettingConflict>(
      [&] { limits.check(1); }, "Item 0 of AcpAdjChannelAbsLimitsEnabled[0] is not enabled."));
  limits.check(2);
  EXPECT_EQ(limits.getItem(0), OffOnType::Off);
  // The eleven off elements move to item 1, the lowest bit set in the mask; element 4 was on
  // already and stays.
  limits.check(0);
  EXPECT_EQ(limits.items, std::vector<OffOnType>(12, OffOnType::On));
  EXPECT_TRUE(limits.isValid());

  limits.enabledMask = 0;  // nothing allowed: every element becomes item 0, still not valid
  // -1 means that no item is enabled, so callers have to test for it before using the result as an
  // item.
  EXPECT_EQ(limits.firstEnabledItem(), -1);
  limits.check(0);
  EXPECT_EQ(limits.items, std::vector<OffOnType>(12, OffOnType::Off));
  EXPECT_FALSE(limits.isValid());
}

// Mode 0 moves a value up to the next table entry and pulls anything outside the table to its
// nearest end. Mode 1 also moves up, but raises when the value lies outside. Modes 2 and 5 leave
// the value untouched.
TEST(EnumDoubleSetting, CheckMovesTheValueOntoTheTable) {
  struct Case {
    double value;
    int mode;
    double result;  // NaN: raises RangeError and keeps the value
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Worked through: 7 goes up to 10 and 110 to 120. 150.5 is above the last entry, so mode 0
  // brings it back to 150, whereas 200 in mode 1 raises.
  for (const Case& c :
       {Case{7, 0, 10}, Case{150.5, 0, 150}, Case{0.2, 0, 1}, Case{100, 0, 100}, Case{110, 1, 120},
        Case{100, 1, 100}, Case{200, 1, nan}, Case{0.5, 1, nan}, Case{1000, 0, 150},
        Case{-inf, 0, 1}, Case{inf, 0, 150}, Case{inf, 1, nan}, Case{7, 2, 7}, Case{200, 5, 200},
        // a NaN from a file counts as below the range
        Case{nan, 0, 1}, Case{nan, 1, nan}}) {
    // A fresh setting for each case, since check changes the value it holds.
    EnumDoubleSetting<MagnitudeRange> range("ScaleRange", false, false, c.value);
    if (std::isnan(c.result)) {
      EXPECT_TRUE(Raises<RangeError>([&] { range.check(c.mode); }, "ScaleRange out of range."))
          << c.value;
      // NaN never equals itself, so an unchanged NaN has to be recognised with isnan.
      EXPECT_TRUE(std::isnan(c.value) ? std::isnan(range.getValue()) : range.getValue() == c.value);
    } else {
      range.check(c.mode);
      EXPECT_EQ(range.getValue(), c.result) << c.value << " mode " << c.mode;
    }
  }
  EnumDoubleSetting<ReflectionCoefficientRange> rho("ReflectionCoefficientRange", false, false,
                                                    0.3);
  rho.check(0);
  // Exact comparison of doubles works here because the result is a table entry itself, not a
  // computed number.
  EXPECT_EQ(rho.getValue(), 0.5);
  EnumDoubleSetting<GroupDelayRange> delay(false, false, 3e-8);
  delay.check(0);
  EXPECT_EQ(delay.getValue(), 5e-8);
}

TEST(EnumDoubleSetting, ValidOnlyOnATableEntry) {
  EnumDoubleSetting<MagnitudeRange> magnitude("ScaleRange", false, false, 120);
  EnumDoubleSetting<VswrRange> vswr("VswrRange", false, false, 71);
  EXPECT_TRUE(magnitude.isValid());
  EXPECT_TRUE(vswr.isValid());
  // 110 lies within the range but between the entries 100 and 120, so being in range isn't enough
  // to be valid.
  for (double v : {110.0, 1000.0, std::numeric_limits<double>::quiet_NaN()}) {
    magnitude.setValue(v);
    EXPECT_FALSE(magnitude.isValid()) << v;
  }
  vswr.setValue(70);
  EXPECT_FALSE(vswr.isValid());
  EnumDoubleSetting<ReflectionCoefficientRange> rho("ReflectionCoefficientRange", false, false, 1);
  EXPECT_TRUE(EnumDoubleSetting<VswrRange>("VswrRange", false, false, 21).isValid());
  EXPECT_TRUE(rho.isValid());

  struct Table {
    // A reference to the common base lets settings over different range types share one list. The
    // settings are locals declared before the loop and outlive it.
    const EnumDoubleSettingBase& s;
    double minimum, maximum;
    Sys::Unit::Type unit;
    uint32_t count;
  };
  EnumDoubleSetting<CableLossRange> cable(false, false, 50);
  EnumDoubleSetting<PhaseRange> phase(false, false, 360);
  EnumDoubleSetting<GroupDelayRange> delay(false, false, 1e-7);
  // By now magnitude holds a NaN and vswr holds 70. Limits, unit, count and mask belong to the
  // table and don't depend on the current value.
  for (const Table& t :
       {Table{magnitude, 1, 150, Sys::Unit::dB, 9}, Table{rho, 0.001, 1, Sys::Unit::Rho, 10},
        Table{vswr, 1.1, 71, Sys::Unit::None, 7}, Table{cable, 1, 100, Sys::Unit::dB, 7},
        Table{phase, 90, 100000, Sys::Unit::Degree, 10},
        Table{delay, 1e-8, 1e-4, Sys::Unit::Second, 9}}) {
    EXPECT_EQ(t.s.getMinimum(), t.minimum) << t.s.name;
    EXPECT_EQ(t.s.getMaximum(), t.maximum) << t.s.name;
    EXPECT_EQ(t.s.getUnit(), t.unit) << t.s.name;
    EXPECT_EQ(t.s.itemCount, t.count) << t.s.name;
    // One bit per table entry: 9 entries give 511.
    EXPECT_EQ(t.s.enabledMask, (1u << t.count) - 1) << t.s.name;
  }
  EXPECT_STREQ(phase.name, "ScaleRange");
  // Entries count from 0, so entry 9 is the last of ten and equals the maximum.
  EXPECT_EQ(phase.entry(9), 100000);
  EXPECT_EQ(delay.entry(7), 1e-5);
}

// Mode 0 finds the first entry at or above x and settles for the last one beyond the table. Mode 1
// does the same but finds nothing beyond it. Mode 2 finds the last entry at or below x, so 15
// gives item 3 there and item 4 in modes 0 and 1. NaN finds nothing even in mode 0, although
// check(0) turns it into the minimum.
TEST(EnumDoubleSetting, FindItemPerMode) {
  EnumDoubleSetting<MagnitudeRange> range("ScaleRange", false, false, 100);
  struct Case {
    double x;
    uint32_t mode;
    int item;  // -1: none
  };
  for (const Case& c :
       {Case{15, 0, 4}, Case{15, 1, 4}, Case{15, 2, 3}, Case{200, 0, 8}, Case{200, 1, -1},
        Case{200, 2, 8}, Case{0.5, 2, -1}, Case{0.5, 1, 0}, Case{120, 1, 7}, Case{15, 3, -1},
        Case{std::numeric_limits<double>::quiet_NaN(), 0, -1}}) {
    const auto item = range.findItem(c.x, c.mode);
    // The result may be empty; -1 stands in for that so that found and missing items compare as
    // plain ints.
    EXPECT_EQ(item ? static_cast<int>(*item) : -1, c.item) << c.x << " mode " << c.mode;
  }
}

TEST(EnumDoubleSetting, StoresTheValueAloneAndReadsItUnchecked) {
  EnumDoubleSetting<MagnitudeRange> range("ScaleRange", false, false, 33);
  // Id 0, the type byte 0D, then 33 as an eight-byte little-endian double and the end mark.
  // Neither the table nor the enabled mask is stored.
  EXPECT_EQ(ToHex(medax_test::WriteObject(range)), "11 00 0D 00 00 00 00 00 80 40 40 FF");
  EnumDoubleSetting<MagnitudeRange> read("ScaleRange", false, false, 100);
  medax_test::ReadObject(read, medax_test::WriteObject(range));
  EXPECT_EQ(read.getValue(), 33);
  // 33 is no table entry, and reading doesn't move it onto one. Code that needs a valid value
  // after a read has to call check itself.
  EXPECT_FALSE(read.isValid());

  range.setValueIfDifferent(50);
  EXPECT_EQ(range.getValue(), 50);
  double unit = 4;
  medax_test::Probe wrongType;
  // Writes the number as a float where the setting expects a double. The types have to match
  // exactly; the value isn't widened.
  wrongType.both = [&](ser::MemberMap& m) { m.add(0, ser::VarAs<float>(unit)); };
  EXPECT_TRUE(Raises<ser::TypeMismatch>(
      [&] { medax_test::ReadObject(range, medax_test::WriteObject(wrongType)); },
      ser::kErrUnexpectedType));
  // The mismatch is raised before anything is assigned, so the earlier value survives the failed
  // read.
  EXPECT_EQ(range.getValue(), 50);
}

#undef ITEMS

}  // namespace setups_kinds_test
}  // namespace
