// Spectrum result objects: their type names and member ids, which accessor a file member fills,
// the resets, and the shoulder attenuation's flag of the older layout.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "data/SpectrumResults.h"
#include "data_test_util.h"
#include "test_util.h"

namespace {
namespace data_results_test {

using namespace Sys;
using namespace Sys::SA;
using data_test::Ids;
using data_test::Join;
using data_test::StoredIds;
using Sys::Ta::Dvb::ShoulderAttenuationDOB;
namespace ser = Sys::Serialization;

// Id lists are compared whole, so adding, dropping or renumbering a stored member fails here. Ids
// includes both of its ends: Ids(152, 163) stands for twelve ids, the last being 163. Gaps are
// part of the layout: AmModDepthDOB stores 0 and 2 but not 1.
TEST(Results, TypeNamesAndStoredIds) {
  FreqCountDOB freq("FreqCount");
  COccupiedBandwidthDOBBase obw("OccupiedBandwidth");
  AdjacentChannelPowerDOB acp("AdjacentChannelPower");
  AdjacentChannelPowerLimitsDOB limits("AdjacentChannelPowerLimits");
  ThdResultDOB thd("ThdResultDOB");
  AmModDepthDOB am("AmModDepthDOB");
  SemLimitsDOB sem("SemLimits");
  ShoulderAttenuationDOB shoulder("ShoulderAttenuationData");
  // Both references are bound to the same object, once through each base: the type name is read
  // through DOB, the member ids through Serializeable.
  struct Case {
    DOB& object;
    ser::Serializeable& stored;
    const char* typeName;
    std::vector<int> ids;
  };
  for (const Case& c : {
           Case{freq, freq, "SAFreqCountDOB", Ids(0, 2)},
           Case{obw, obw, "SAOccupiedBandwidthDOB", Ids(0, 3)},
           Case{acp, acp, "AdjacentChannelPowerDOB",
                Join({Ids(0, 6), Ids(10, 141), Ids(152, 163)})},
           Case{limits, limits, "AdjacentChannelPowerLimitsDOB",
                Join({Ids(0, 1), Ids(3, 6), Ids(10, 33)})},
           Case{thd, thd, "ThdResultDOB", Ids(0, 2)},
           Case{am, am, "AmModDepthDOB", {0, 2}},
           Case{sem, sem, "SemLimitsDOB",
                Join({Ids(0, 3), Ids(10, 29), Ids(40, 59), Ids(70, 89), Ids(100, 119)})},
           Case{shoulder, shoulder, "TaDvbShoulderAttenuationDOB", Join({Ids(8, 9), Ids(11, 25)})},
       }) {
    EXPECT_EQ(c.object.typeName(), c.typeName);
    EXPECT_EQ(StoredIds(c.stored), c.ids) << c.typeName;
  }
  // The enabled and pass/fail arrays are collections of 12 enumerations.
  const auto dump = data_test::DumpJson(data_test::ContainerBytes(limits));
  // The index is a position in the member list, not an id: the list expected above starts 0, 1, 3,
  // 4, 5, 6, so position 5 is id 6.
  const auto& passFail = *data_test::Members(dump, {})->items[5].find("value");
  EXPECT_EQ(passFail.find("elem")->text, "20");
  EXPECT_EQ(passFail.find("items")->items.size(), 12u);
}

// clang-format misreads the "-> auto& {" lambdas of this test and would mark its braces as the
// ends of the file's namespaces.
// clang-format off
TEST(Results, FileMembersFillTheirAccessors) {
  using Getter = std::function<const Numeric<double>&(const CAdjacentChannelPower&)>;
  struct Case {
    int id;
    Getter get;
  };
  // Ids run in blocks of twelve channels, and the block of side 1 precedes that of side 0:
  // getAdjacentValueC(1, 0) is id 22, getAdjacentValueC(0, 0) is id 46. Within a block the channel
  // is added to the first id, so channel 3 of the block at 10 is id 13. Side 7 reads the side 0
  // block, ending at 69. The "auto&" return type matters: a lambda returning by value would leave
  // the reference returned by Getter dangling.
  const std::vector<Case> cases = {{5, [](const auto& a) -> auto& {return a.getTotalPower();
}
}
, {6, [](const auto& a) -> auto& {return a.getTotalValueA();
}
}
, {13, [](const auto& a) -> auto& {return a.getTxPower(3);
}
}
, {22, [](const auto& a) -> auto& {return a.getAdjacentValueC(1, 0);
}
}
, {46, [](const auto& a) -> auto& {return a.getAdjacentValueC(0, 0);
}
}
, {45, [](const auto& a) -> auto& {return a.getAdjacentValueD(1, 11);
}
}
, {69, [](const auto& a) -> auto& {return a.getAdjacentValueD(7, 11);
}
}
, {81, [](const auto& a) -> auto& {return a.getTxValueA(11);
}
}
, {82, [](const auto& a) -> auto& {return a.getTxValueB(0);
}
}
, {94, [](const auto& a) -> auto& {return a.getAdjacentValueA(1, 0);
}
}
, {129, [](const auto& a) -> auto& {return a.getAdjacentValueA(0, 11);
}
}
, {130, [](const auto& a) -> auto& {return a.getAdjacentValueB(0, 0);
}
}
, {163, [](const auto& a) -> auto& {return a.getTxValueC(11);
}
}
,
}
;
// One numeric composite per id, its value the id.
std::vector<NumericField<double>> fields(cases.size());
// Each numeric is handed the address of its element in fields, so that vector has its full size
// beforehand; growing it later could move the elements and invalidate those addresses.
std::vector<std::unique_ptr<NumericData<double>>> numerics;
for (size_t k = 0; k < cases.size(); ++k) {
  numerics.push_back(std::make_unique<NumericData<double>>(&fields[k]));
  numerics.back()->setValue(cases[k].id);
}
uint32_t reference1 = 4, reference0 = 9;
medax_test::Probe file;
file.both = [&](ser::MemberMap& m) {
  // The same side order holds here: member 3 belongs to side 1 and member 4 to side 0. The two
  // values differ so that a swap shows.
  m.add(3, ser::Var(reference1));
  m.add(4, ser::Var(reference0));
  for (size_t k = 0; k < cases.size(); ++k)
    m.add(static_cast<uint8_t>(cases[k].id), ser::Var(*numerics[k]));
};
AdjacentChannelPowerDOB acp("AdjacentChannelPower");
data_test::RoundTrip(file, acp);
// As each value equals its id, a member that lands in the wrong accessor shows up as the id of
// another.
for (const Case& c : cases) EXPECT_EQ(c.get(acp).getValue(), c.id) << c.id;
EXPECT_EQ(acp.getReferenceTxChannel(1), 4u);
EXPECT_EQ(acp.getReferenceTxChannel(0), 9u);
EXPECT_EQ(acp.getReferenceTxChannel(2), 9u);  // any side but 1 is side 0
// Channels run from 0 to 11. Unlike the side, a channel out of range is not mapped to a valid one
// but throws.
EXPECT_THROW(acp.getTxPower(12), std::out_of_range);
}
// clang-format on

TEST(Results, ResetsKeepOrClearTheValidFlag) {
  FreqCountDOB freq("FreqCount");
  COccupiedBandwidthDOBBase obw("OccupiedBandwidth");
  ThdResultDOB thd("ThdResultDOB");
  AmModDepthDOB am("AmModDepthDOB");
  freq.setValid(true);
  obw.setValid(true);
  thd.setValid(true);
  am.setValid(true);
  freq.getNumeric2().setValue(5.0);
  am.getNumeric1().setValue(5.0);
  freq.reset();
  obw.reset();
  thd.reset();
  am.reset();
  // Whether reset clears the valid flag depends on the type: these three keep it, while the
  // occupied bandwidth and the types below that are checked for it drop it.
  EXPECT_TRUE(freq.isValid());
  EXPECT_TRUE(thd.isValid());
  EXPECT_TRUE(am.isValid());
  EXPECT_FALSE(obw.isValid());
  EXPECT_EQ(freq.getNumeric2().getValue(), 0.0);
  // A reset numeric is not all zeros: its value is 0 but its third value is 1.
  EXPECT_EQ(freq.getNumeric2().getThirdValue(), 1.0);
  EXPECT_EQ(obw.getNumeric3().getThirdValue(), 1.0);
  EXPECT_EQ(am.getNumeric1().getValue(), 0.0);

  AdjacentChannelPowerDOB acp("AdjacentChannelPower");
  acp.setValid(true);
  acp.setCountB(3);
  acp.setReferenceTxChannel(1, 2);
  acp.reset();
  EXPECT_FALSE(acp.isValid());
  // The two counts reset differently, A to 1 and B to 0.
  EXPECT_EQ(acp.getCountA(), 1u);
  EXPECT_EQ(acp.getCountB(), 0u);
  EXPECT_EQ(acp.getReferenceTxChannel(1), 0u);
  EXPECT_EQ(acp.getAdjacentValueD(0, 11).getThirdValue(), 1.0);

  AdjacentChannelPowerLimitsDOB limits("AdjacentChannelPowerLimits");
  SemLimitsDOB sem("SemLimits");
  // Index 11 is the last of the twelve enabled entries, so a reset that stops short of the end is
  // noticed.
  limits.setEnabledB(11, OffOnType::On);
  limits.setPassFail(1, 4, PassFailType::Type{2});
  limits.setCount(3);
  sem.setPassFail(19, PassFailType::Type{1});
  sem.setValid(true);
  limits.reset();
  sem.reset();
  EXPECT_EQ(limits.getEnabledB(11), OffOnType::Off);
  EXPECT_EQ(limits.getPassFail(1, 4), PassFailType::Type{0});
  EXPECT_EQ(limits.getCount(), 0u);
  EXPECT_EQ(limits.getLimitB(11).getThirdValue(), 1.0);
  EXPECT_EQ(sem.getPassFail(19), PassFailType::Type{0});
  EXPECT_FALSE(sem.isValid());
  EXPECT_EQ(sem.getRangeValueD(19).getThirdValue(), 1.0);
}

// Id 10 is read but not among the ids the object stores. When present it decides both flags,
// whatever 8 and 9 said: false, false, then 10 true gives true for both, and 10 false clears two
// true flags. Without it, 8 and 9 each set their own flag.
TEST(ShoulderAttenuation, TheOlderFlagSetsBothFlags) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> stored;
    bool valid, valid2;
  };
  for (const Case& c : {Case{"older layout", {{10, true}}, true, true},
                        Case{"both layouts", {{8, false}, {9, false}, {10, true}}, true, true},
                        Case{"older flag false", {{8, true}, {9, true}, {10, false}}, false, false},
                        Case{"current layout", {{8, true}, {9, false}}, true, false}}) {
    medax_test::Probe file;
    // Storage for the members the probe refers to; it has to outlive the round trip and hold the
    // longest list above, three entries.
    bool flags[3];
    file.both = [&](ser::MemberMap& m) {
      for (size_t k = 0; k < c.stored.size(); ++k) {
        flags[k] = c.stored[k].second;
        m.add(static_cast<uint8_t>(c.stored[k].first), ser::Var(flags[k]));
      }
    };
    ShoulderAttenuationDOB shoulder("ShoulderAttenuationData");
    data_test::RoundTrip(file, shoulder);
    EXPECT_EQ(shoulder.getValid(), c.valid) << c.name;
    EXPECT_EQ(shoulder.getValid2(), c.valid2) << c.name;
  }

  ShoulderAttenuationDOB shoulder("ShoulderAttenuationData"), copy("ShoulderAttenuationData");
  shoulder.setValid(true);
  shoulder.setValid2(true);
  shoulder.setLowerStopFreq(467.5e6);
  shoulder.setWord3(3);
  shoulder.setExtra4(0.4);
  data_test::RoundTrip(shoulder, copy);
  // Comparing the raw data block also covers the fields not set here, which must match in both
  // objects.
  EXPECT_EQ(std::memcmp(shoulder.data(), copy.data(), shoulder.dataSize()), 0);
  shoulder.reset();
  const auto* bytes = static_cast<const unsigned char*>(shoulder.data());
  // Here reset leaves every byte zero, unlike the results with numerics above. ASSERT stops at the
  // first byte that differs instead of reporting each one.
  for (uint32_t k = 0; k < shoulder.dataSize(); ++k) ASSERT_EQ(bytes[k], 0) << k;
}

}  // namespace data_results_test
}  // namespace
