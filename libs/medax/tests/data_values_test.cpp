// Numeric values, single-value data objects and the enumerated setting: copying and resetting,
// what they store under which ids and type codes, and how an enumerated setting keeps its item
// within its enumeration and its enabled items.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Common/Exception.h"
#include "Settings/Transaction.h"
#include "data/Numeric.h"
#include "data/ValueDOB.h"
#include "data_test_util.h"
#include "test_util.h"
#include "values/DataPoint.h"
#include "values/EnumSetting.h"

namespace {
namespace data_values_test {

using namespace Sys;
using Kdl::Common::EnumSetting;
namespace ser = Sys::Serialization;

namespace {

// The type codes of a stored object's members, in id order.
std::vector<int> StoredTypes(ser::Serializeable& object) {
  std::vector<int> types;
  // The codes are taken from the bytes of a complete container, not from the object's member map,
  // so they show what a file would really hold.
  const auto dump = data_test::DumpJson(data_test::ContainerBytes(object));
  for (const auto& member : dump.find("root")->items)
    types.push_back(std::stoi(member.find("type")->text));
  return types;
}

}  // namespace

TEST(NumericValue, AssignCopiesAllButTheSecondValue) {
  NumericField<double> a{}, b{};
  NumericData<double> target(&a), source(&b);
  // The second values differ on purpose, 7.0 here and 99.0 in the source: a copy of that member
  // would turn the target's 7.0 into 99.0.
  target.setSecondValue(7.0);
  source.setValue(-3.5);
  source.setSecondValue(99.0);
  source.setThirdValue(0.25);
  source.setUnit(Unit::dBm);
  source.setValid(true);

  target.assign(source);
  EXPECT_EQ(target.getValue(), -3.5);
  EXPECT_EQ(target.getSecondValue(), 7.0);
  EXPECT_EQ(target.getThirdValue(), 0.25);
  EXPECT_EQ(target.getUnit(), Unit::dBm);
  EXPECT_TRUE(target.isValid());
  // The data class holds nothing of its own: every write lands in the record.
  EXPECT_EQ(static_cast<double>(a.value), -3.5);
}

TEST(NumericValue, ResetKeepsTheSecondValueAndSetsTheThirdToOne) {
  NumericField<OffOnType> field{};
  NumericData<OffOnType> n(&field);
  EXPECT_EQ(n.getThirdValue(), 0.0);  // a zero-filled record before any reset
  n.setValue(OffOnType::On);
  // 5 lies outside the two items of OffOnType. The numeric value takes it unchecked, and reset
  // leaves it alone while the value itself returns to Off.
  n.setSecondValue(OffOnType{5});
  n.setUnit(Unit::dB);
  n.setValid(true);
  n.reset();
  EXPECT_EQ(n.getValue(), OffOnType::Off);
  EXPECT_EQ(n.getSecondValue(), OffOnType{5});
  EXPECT_EQ(n.getThirdValue(), 1.0);
  EXPECT_EQ(n.getUnit(), Unit::None);
  EXPECT_FALSE(n.isValid());
}

TEST(NumericValue, StoredFormAndPartialReads) {
  NumericField<OffOnType> field{OffOnType::On, OffOnType{3}, 2.5, Unit::Hertz, true};
  NumericData<OffOnType> n(&field);
  EXPECT_EQ(data_test::StoredIds(n), (std::vector<int>{0, 1, 2, 3, 4}));
  // Code 20 is an enumerated member, 0 a bool and 13 a double. So ids 0 to 2 hold the two
  // OffOnType values and the unit, id 3 the valid flag and id 4 the third value, although the
  // record lists the third value before the unit and the flag.
  EXPECT_EQ(StoredTypes(n), (std::vector<int>{20, 20, 20, 0, 13}));

  NumericField<float> levelField{};
  NumericData<float> level(&levelField);
  level.setSecondValue(4.0f);
  level.setThirdValue(8.0);
  level.setUnit(Unit::dBm);
  // A composite with only ids 0 and 3 changes value and valid and nothing else.
  medax_test::Probe partial;
  float value = -12.5f;
  bool valid = true;
  // The lambda refers to the two locals, so they must still exist when WriteObject runs it. The
  // value has to be a float like the target's, since the stored type code must match on reading.
  partial.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(value));
    m.add(3, ser::Var(valid));
  };
  medax_test::ReadObject(level, medax_test::WriteObject(partial));
  EXPECT_EQ(level.getValue(), -12.5f);
  EXPECT_TRUE(level.isValid());
  EXPECT_EQ(level.getSecondValue(), 4.0f);
  EXPECT_EQ(level.getThirdValue(), 8.0);
  EXPECT_EQ(level.getUnit(), Unit::dBm);
}

TEST(ValueObject, NamesVariantsAndReset) {
  ValueDOB<bool> flag("DirtyFlag");
  ValueDOB<unsigned> status("TraceStatus");
  ValueDOB<double> power("CHannelPower");
  EXPECT_EQ(flag.typeName(), "bool value");
  EXPECT_EQ(status.typeName(), "unsigned int value");
  EXPECT_EQ(power.typeName(), "double value");
  EXPECT_EQ(power.name(), "CHannelPower");
  EXPECT_TRUE(flag.isValueObject());

  flag.value = true;
  status.value = 0xC100;
  power.value = -23.5;
  // A bool goes out as an Unsigned variant holding 1, while a double keeps its own variant type.
  // Raw reads use a type as wide as the stored value; 0xC100 (49408) fits an int32_t without a
  // change of sign.
  EXPECT_EQ(flag.toIpcVariant().type, IPC_VARIANT::Unsigned);
  EXPECT_EQ(flag.toIpcVariant().raw<int32_t>(), 1);
  EXPECT_EQ(status.toIpcVariant().raw<int32_t>(), 0xC100);
  EXPECT_EQ(power.toIpcVariant().type, IPC_VARIANT::Double);
  EXPECT_EQ(power.toIpcVariant().raw<double>(), -23.5);

  // Flag and unit are set first so that reset has something to undo; unlike the fields, the name
  // is given only to the constructor.
  power.valid = true;
  power.unit = Unit::dBm;
  power.reset();
  EXPECT_FALSE(power.isValid());
  EXPECT_EQ(power.getUnit(), Unit::None);
  EXPECT_EQ(power.value, 0.0);
}

TEST(ValueObject, RoundTripUnderIds015) {
  ValueDOB<double> power("CHannelPower"), copy("CHannelPower");
  power.valid = true;
  power.unit = Unit::dBm;
  power.value = -23.5;
  // Id 0 is the valid flag, id 1 the unit and id 5 the value, with a gap between. Only the code at
  // id 5 follows the template argument: 13 for double here, 7 for unsigned below.
  EXPECT_EQ(data_test::StoredIds(power), (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(StoredTypes(power), (std::vector<int>{0, 20, 13}));
  data_test::RoundTrip(power, copy);
  EXPECT_TRUE(copy.isValid());
  EXPECT_EQ(copy.getUnit(), Unit::dBm);
  EXPECT_EQ(copy.value, -23.5);

  ValueDOB<unsigned> status("TraceStatus"), statusCopy("TraceStatus");
  status.value = 0x4200;
  EXPECT_EQ(StoredTypes(status), (std::vector<int>{0, 20, 7}));
  data_test::RoundTrip(status, statusCopy);
  EXPECT_EQ(statusCopy.value, 0x4200u);
}

TEST(EnumSetting, AssignKeepsItemsWithinTheEnumeration) {
  struct Case {
    uint32_t assigned;
    uint32_t offOn;
    uint32_t bnc;
  };
  // Item 2 separates the two enumerations: it is past the end for OffOnType (2 items) and becomes
  // 0, but is the last of the three Bnc1Mode items and stays. The largest uint32_t would pass a
  // signed upper bound as -1, so the comparison has to be unsigned.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 0, 2}, Case{3, 0, 0},
                        Case{std::numeric_limits<uint32_t>::max(), 0, 0}}) {
    // Both settings start on item 1. A result of 0 therefore proves that an out-of-range item was
    // replaced by item 0, not that the assignment was ignored.
    EnumSetting<OffOnType> offOn("OnOff", false, false, OffOnType::On, false);
    EnumSetting<Bnc1Mode> bnc("Bnc", false, false, Bnc1Mode{1}, false);
    offOn.assign(c.assigned);
    bnc.assign(c.assigned);
    EXPECT_EQ(static_cast<uint32_t>(offOn.getValue()), c.offOn) << c.assigned;
    EXPECT_EQ(static_cast<uint32_t>(bnc.getValue()), c.bnc) << c.assigned;
  }
  EnumSetting<RfInput> rf("Rf", false, false, RfInput{4}, false);
  // The mask has one bit per item, so the five items of RfInput give 0b11111 at the start.
  EXPECT_EQ(rf.getEnabledMask(), 0b11111u);
  EXPECT_TRUE(rf.isValid());
  rf.readOnly = true;
  // A write to a read-only setting is dropped without an exception; item 4 stays.
  rf.setValue(1);
  EXPECT_EQ(rf.getValue(), RfInput{4});
}

TEST(EnumSetting, CheckMovesOrReportsADisabledItem) {
  EnumSetting<Bnc1Mode> s("Enabled[1]", false, false, Bnc1Mode{1}, false);
  // Disabling the current item changes the mask but not the item. The setting is just no longer
  // valid until check or a new mask resolves it.
  s.disableItem(1);
  EXPECT_EQ(s.getValue(), Bnc1Mode{1});
  EXPECT_FALSE(s.isValid());
  // The argument of check decides what happens to a disabled current item: 2 leaves it, 1 raises a
  // conflict naming item and setting, and 0 moves to an enabled one.
  s.check(2);
  EXPECT_EQ(s.getValue(), Bnc1Mode{1});
  EXPECT_TRUE(medax_test::Raises<Kdl::Common::SettingConflict>(
      [&] { s.check(1); }, "Item 1 of Enabled[1] is not enabled."));
  // With items 0 and 1 both disabled only bit 2 is left, so the move below must end at item 2.
  s.disableItem(0);
  s.check(0);  // lowest enabled item
  EXPECT_EQ(s.getValue(), Bnc1Mode{2});

  s.setEnabledMask(0);
  s.check(0);  // none enabled: item 0, still not valid
  EXPECT_EQ(s.getValue(), Bnc1Mode{0});
  EXPECT_FALSE(s.isValid());
  s.enableItem(0);
  EXPECT_TRUE(s.isValid());
}

TEST(EnumSetting, FileReadsClampTheItemAndKeepTheMask) {
  EnumSetting<RfInput> s("Rf", false, false, RfInput{1}, false);
  s.disableItem(3);
  // Builds the bytes of a setting by hand: a composite whose id 0 holds the item as an RfInput.
  // This gets an item such as 7 into the stored form, which assigning to a setting would have
  // replaced by 0.
  auto stored = [](uint32_t item) {
    RfInput value{item};
    medax_test::Probe p;
    p.both = [&value](ser::MemberMap& m) { m.add(0, ser::Var(value)); };
    return medax_test::WriteObject(p);
  };
  // Only the item is stored, never the mask, which is why the mask set above outlives each read
  // below.
  EXPECT_EQ(data_test::StoredIds(s), (std::vector<int>{0}));
  medax_test::ReadObject(s, stored(7));  // 5 items: 7 reads as item 0
  EXPECT_EQ(s.getValue(), RfInput{0});
  medax_test::ReadObject(s, stored(3));  // disabled but within the enumeration: kept
  EXPECT_EQ(s.getValue(), RfInput{3});
  EXPECT_EQ(s.getEnabledMask(), 0b10111u);

  // Item 2 would be in range and enabled, but it is stored as a plain unsigned (code 7) instead of
  // an enumerated value (code 20). The read fails on the type and leaves the earlier item 3 in
  // place.
  medax_test::Probe wrongType;
  uint32_t plain = 2;
  wrongType.both = [&](ser::MemberMap& m) { m.add(0, ser::Var(plain)); };
  EXPECT_TRUE(medax_test::Raises<ser::TypeMismatch>(
      [&] { medax_test::ReadObject(s, medax_test::WriteObject(wrongType)); },
      ser::kErrUnexpectedType));
  EXPECT_EQ(s.getValue(), RfInput{3});
}

TEST(EnumSetting, TransactionalChangesRollBack) {
  EnumSetting<OffOnType> s("Gate", true, true, OffOnType::Off, false);
  {
    Kdl::Common::Transaction t;
    s.assign(1);
    // Item 0 is disabled only after the move to item 1, so the state is valid here. What undoes it
    // is the missing commit, not a conflict.
    s.disableItem(0);
    EXPECT_EQ(s.getValue(), OffOnType::On);
  }  // not committed: rolled back
  EXPECT_EQ(s.getValue(), OffOnType::Off);
  EXPECT_EQ(s.getEnabledMask(), 0b11u);

  Kdl::Common::Transaction t;
  // The rollback put the item back to Off, so this disables the current item and commit(1) raises
  // the conflict. The mask is checked while t is still alive: the failed commit itself must have
  // restored it.
  s.disableItem(0);
  EXPECT_THROW(t.commit(1), Kdl::Common::SettingConflict);
  EXPECT_EQ(s.getEnabledMask(), 0b11u);
}

TEST(DataPoint, CollectionsOfPointsRoundTrip) {
  // The target starts with one unrelated point, so loading must replace the collection; appending
  // would give three points instead of two.
  std::vector<Kdl::SA::DataPoint> points = {{1e6, -40.0}, {2e6, -45.5}}, read = {{9.0, 9.0}};
  medax_test::Probe from, to;
  from.both = [&](ser::MemberMap& m) { m.add(4, ser::Var(points)); };
  to.both = [&](ser::MemberMap& m) { m.add(4, ser::Var(read)); };
  const std::string bytes = data_test::ContainerBytes(from);
  const auto dump = data_test::DumpJson(bytes);
  const auto& collection = *data_test::Members(dump, {})->items[0].find("value");
  // 17 is the composite code: each point is stored as a composite of its own, with its coordinates
  // under ids 0 and 1.
  EXPECT_EQ(collection.find("elem")->text, "17");
  ASSERT_EQ(collection.find("items")->items.size(), 2u);
  EXPECT_EQ(data_test::IdsOf(&collection.find("items")->items[1]), (std::vector<int>{0, 1}));
  data_test::LoadBytes(to, bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].x, 2e6);
  EXPECT_EQ(read[1].y, -45.5);
}

}  // namespace data_values_test
}  // namespace
