// Setting kinds: what their mutators record and submit, their range checks and validity, what they
// store, the enabled-item walks, and the names later code calls them by.

#include "Settings/Settings.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Common/Exception.h"
#include "Settings/Transaction.h"
#include "bytes_source.h"
#include "test_util.h"
#include "values/EnumSetting.h"

namespace {
namespace settings_test {

using namespace medax_test;
using namespace Kdl::Common;
namespace ser = Sys::Serialization;

namespace {

TransactionManager& manager() {
  return *TransactionManager::instance();
}

// Counts notifications, so a test can tell a change that was announced from one that was only
// stored.
struct Counter : Sys::Observer {
  int calls = 0;
  void update(Sys::Subject&) override { ++calls; }
};

// Rounds to multiples of 0.5.
const SingleRangeDoubleRounder kHalves(0.5);

// Every test leaves the manager idle and empty.
class Settings : public ::testing::Test {
 protected:
  // The manager is a process-wide singleton. Anything left behind by one test would falsify the
  // counts in the next, so it is reported at the test that caused it.
  void TearDown() override {
    EXPECT_FALSE(manager().isTransactionOpen());
    EXPECT_EQ(manager().pendingChangeCount(), 0u);
    EXPECT_EQ(manager().changedSettingCount(), 0u);
  }
};

}  // namespace

// A plain set() does not compare values: the setting is marked changed and its observers are told
// at commit although nothing differs and no record exists. setIfDifferent() is the operation that
// skips equal values.
TEST_F(Settings, EqualAssignmentsStillCountAsChanges) {
  BoolSetting flag("Flag", false, true, true);
  Counter observer;
  flag.attach(&observer, 0);
  {
    Transaction t;
    flag.set(true);  // the same value: an empty submission
    EXPECT_EQ(manager().changedSettingCount(), 1u);
    EXPECT_EQ(manager().pendingChangeCount(), 0u);
    t.commit(0);
  }
  EXPECT_EQ(observer.calls, 1);

  // Without `transactional` a change stays, and nobody hears of it.
  BoolSetting loose("Loose", false, false, false);
  loose.attach(&observer, 0);
  const size_t liveBefore = Change::LiveCount();
  // The three calls give true, then false, then true again, so the final true also proves that the
  // toggle and the switch took effect.
  loose.set(true);
  loose.toggleUnlessLocked();
  loose.switchOnUnlessLocked();
  EXPECT_TRUE(loose.getValue());
  EXPECT_EQ(Change::LiveCount(), liveBefore);
  EXPECT_EQ(manager().changedSettingCount(), 0u);
  // Still the one call from the transaction above; the loose setting added none, though the same
  // observer is attached.
  EXPECT_EQ(observer.calls, 1);

  // With the lock set, the switch and the toggle return without effect. Had just one of them
  // worked, the value would now be false.
  loose.locked = true;
  loose.switchOffUnlessLocked();
  loose.toggleUnlessLocked();
  EXPECT_TRUE(loose.getValue());
}

// Going down stops at 0, but going up wraps modulo 2^32: 4294967290 + 7 is 4294967297, which
// leaves 1. The maximum of 10 plays no part here, since limits are applied by checkRange() and not
// by the step itself.
TEST_F(Settings, UnsignedIncreaseStopsAtZeroAndWrapsUpwards) {
  struct Case {
    uint32_t value;
    int delta;
    uint32_t expected;
  } cases[] = {
      {3, -5, 0},
      {3, -3, 0},
      {4294967290u, 7, 1},
      {10, INT_MIN, 0},
      {4294967295u, INT_MIN, 2147483647u},
      {0, INT_MAX, 2147483647u},
  };
  for (const Case& c : cases) {
    UnsignedIntegerSetting s("Count", false, false, c.value, 0, 10);
    s.increase(c.delta);
    EXPECT_EQ(s.getValue(), c.expected) << c.value << " + " << c.delta;
  }
  UnsignedIntegerSetting s("Count", false, false, 5, 0, 10);
  // Negating INT_MIN does not fit into an int, yet the decrease must act as adding 2147483648: 5 +
  // 2147483648 = 2147483653.
  s.decreaseUnlessLocked(INT_MIN);
  EXPECT_EQ(s.getValue(), 2147483653u);
}

TEST_F(Settings, IntegerStepsWrapAroundThirtyTwoBits) {
  IntegerSetting s("Offset", false, false, INT_MAX, 0, 1023);
  s.increaseUnlessLocked(1);
  EXPECT_EQ(s.getValue(), INT_MIN);
  s.decreaseUnlessLocked(1);
  EXPECT_EQ(s.getValue(), INT_MAX);
  // INT_MAX - INT_MIN is 4294967295, whose 32 bits read as a signed value are -1. The limits 0 and
  // 1023 do not interfere.
  s.decreaseUnlessLocked(INT_MIN);
  EXPECT_EQ(s.getValue(), -1);
  s.locked = true;
  s.setUnlessLocked(5);
  EXPECT_EQ(s.getValue(), -1);
}

// Mode 0 moves the value to the nearest limit, mode 1 raises RangeError and leaves the value
// alone, and mode 2 does neither.
TEST_F(Settings, IntegerRangeChecksClampOrRaise) {
  UnsignedIntegerSetting u("Points", false, false, 12, 0, 10);
  // The id travels with the error as parameterId, so a handler can find the setting without
  // parsing the message.
  u.id = 77;
  EXPECT_FALSE(u.isValid());
  try {
    u.checkRange(1);
    ADD_FAILURE() << "no error";
  } catch (const RangeError& e) {
    EXPECT_STREQ(e.what(), "Points out of range.");
    EXPECT_EQ(e.parameterId, 77u);
  }
  EXPECT_EQ(u.getValue(), 12u);
  u.checkRange(2);
  EXPECT_EQ(u.getValue(), 12u);
  u.checkRange(0);
  EXPECT_EQ(u.getValue(), 10u);
  EXPECT_TRUE(u.isValid());

  IntegerSetting i("Level", false, false, -5, -2, 3);
  EXPECT_THROW(i.checkRange(1), RangeError);
  i.checkRange(0);
  EXPECT_EQ(i.getValue(), -2);
}

TEST_F(Settings, UnsignedStepsUseTheirStepperOrPlainCounts) {
  const LinearUnsignedIntegerStepper five(5);
  UnsignedIntegerSetting s("Count", false, false, 12, 0, 100, &five, nullptr);
  // Two steps of 5: 12 - 10 = 2.
  s.stepDown(2);
  EXPECT_EQ(s.getValue(), 2u);
  s.alternateStepDown(3);  // no alternate stepper: minus 3, stopping at 0
  EXPECT_EQ(s.getValue(), 0u);
  // The main stepper applies again: 0 + 3 * 5 = 15.
  s.stepUp(3);
  EXPECT_EQ(s.getValue(), 15u);
  s.locked = true;
  // stepUp() honours the lock as well, although its name does not say so as the UnlessLocked names
  // do.
  s.stepUp(1);
  s.increaseUnlessLocked(1);
  s.setUnlessLocked(1);
  EXPECT_EQ(s.getValue(), 15u);
}

// 0.5 is the only multiple of 0.5 between 0.2 and 0.9. Rounding after the clamp can therefore
// leave the range again, and mode 0 then rounds the limit inwards to reach 0.5.
TEST_F(Settings, DoubleRangeCheckClampsRoundsAndKeepsInsideTheRange) {
  struct Case {
    double value;
    int mode;
    double expected;  // NaN: RangeError
  } cases[] = {
      {0.95, 0, 0.5},  // clamped to 0.9, rounded to 1.0, above the range: maximum rounded down
      {0.1, 0, 0.5},   // clamped to 0.2, rounded to 0.0, below the range: minimum rounded up
      {0.7, 0, 0.5},   // rounded to nearest; 0.75 would round up to 1.0 and come back to 0.5
      {0.95, 1, NAN},  // outside
      {0.85, 1, NAN},  // inside, but rounds to 1.0
      {0.4, 1, 0.5},   // rounds inside the range and is stored
      {0.95, 3, 0.95},
  };
  for (const Case& c : cases) {
    DoubleSetting s("Att", false, false, c.value, 0.2, 0.9, Sys::Unit::dB, nullptr, nullptr,
                    &kHalves);
    // NaN compares unequal to everything, itself included, so the marker for an expected error
    // needs isnan.
    if (std::isnan(c.expected)) {
      EXPECT_THROW(s.checkRange(c.mode), RangeError) << c.value;
      // A raising check must not leave a half-corrected value: 0.85 stays 0.85 and does not become
      // the 1.0 it rounds to.
      EXPECT_EQ(s.getValue(), c.value);
    } else {
      s.checkRange(c.mode);
      EXPECT_EQ(s.getValue(), c.expected) << c.value << " mode " << c.mode;
    }
  }

  DoubleSetting plain("Span", false, false, 7.0, 0.0, 5.0, Sys::Unit::Hertz);
  EXPECT_FALSE(plain.isValid());
  plain.checkRange(0);
  EXPECT_EQ(plain.getValue(), 5.0);
  // 0.7 lies inside the limits but is no multiple of 0.5, and that alone makes it invalid.
  DoubleSetting offGrid("Att", false, false, 0.7, 0.2, 0.9, Sys::Unit::dB, nullptr, nullptr,
                        &kHalves);
  EXPECT_FALSE(offGrid.isValid());
  EXPECT_FALSE(offGrid.accepts(0.7));
  // Mode 1 rounds up, mode 2 down, and 5 returns the value as it is.
  EXPECT_EQ(offGrid.round(0.7, 1), 1.0);
  EXPECT_EQ(offGrid.round(0.7, 2), 0.5);
  EXPECT_EQ(offGrid.round(0.7, 5), 0.7);
}

TEST_F(Settings, DoubleMutatorsRecordEveryChange) {
  DoubleSetting s("Center", false, true, 1.0, 0.0, 10.0, Sys::Unit::Hertz);
  {
    Transaction t;
    s.setIfDifferent(1.0);  // equal: nothing
    EXPECT_EQ(manager().changedSettingCount(), 0u);
    s.setValueAndUnit(2.0, Sys::Unit::Meter);
    s.setUnit(Sys::Unit::Meter);  // equal units are recorded too
    s.setRange(0.0, 20.0);        // only the maximum differs
    s.assignRange(0.0, 20.0);
    s.stepUp(3);  // no stepper: plus 3
    // Value and unit give two records, the repeated unit one, setRange() one, assignRange() two
    // although nothing differs, and the step one: seven in all.
    EXPECT_EQ(manager().pendingChangeCount(), 7u);
    // The 2.0 set above plus three plain steps of 1.
    EXPECT_EQ(s.getValue(), 5.0);
    t.rollback();
  }
  EXPECT_EQ(s.getValue(), 1.0);
  EXPECT_EQ(s.getUnit(), Sys::Unit::Hertz);
  EXPECT_EQ(s.getMaximum(), 10.0);

  DoubleSetting n("Nan", false, true, NAN, 0.0, 1.0, Sys::Unit::None);
  Counter observer;
  s.attach(&observer, 0);
  {
    Transaction t;
    n.setIfDifferent(NAN);  // NaN on either side counts as different
    // Covers both sides: `n` holds NaN already, and `s` is given one. A test with == or != alone
    // would not settle both cases as intended by accident, so they are counted separately from the
    // values.
    s.setIfDifferent(NAN);
    EXPECT_EQ(manager().changedSettingCount(), 2u);
    t.rollback();
  }
  EXPECT_EQ(s.getValue(), 1.0);
  // The observer was attached before the rolled-back transaction, so this shows that a roll-back
  // notifies nobody.
  EXPECT_EQ(observer.calls, 0);
}

namespace {

// A kind whose class takes its change records itself, outside transactions too.
template <class S>
struct Keeping : S {
  using S::S;
  // Takes ownership of the record, then passes null on, so the base class still learns of the
  // change but has no record to keep. A null record is skipped because undo() dereferences every
  // entry.
  void submitChange(std::unique_ptr<Change> change) override {
    if (change) kept.push_back(std::move(change));
    S::submitChange(nullptr);
  }
  void undo() {
    // Newest first, because a record restores the state just before its own change. For false, set
    // to true, then toggled, the records hold false and true: applied backwards they end at false,
    // applied forwards at true.
    for (; !kept.empty(); kept.pop_back()) kept.back()->apply();
  }
  std::vector<std::unique_ptr<Change>> kept;
};

}  // namespace

// Outside transactions the plain kinds store a value without a record, as nobody reads one; a
// class that overrides submitChange still gets a record of every change, and each undoes it.
TEST_F(Settings, AClassThatTakesTheRecordsGetsEveryOneOutsideTransactions) {
  Keeping<BoolSetting> b("B", false, false, false);
  Keeping<UnsignedIntegerSetting> u("U", false, false, 1, 0, 9);
  Keeping<IntegerSetting> i("I", false, false, -1, -9, 9);
  Keeping<DoubleSetting> d("D", false, false, 1.5, 0, 9, Sys::Unit::dBm);
  Keeping<EnumSetting<OffOnType>> e("E", false, false, OffOnType::Off, false);
  b.set(true);
  b.toggleUnlessLocked();
  u.set(7);
  u.setMaximum(8);
  i.assign(5);
  d.assign(4.0);
  d.setUnit(Sys::Unit::Watt);
  d.setMinimum(1.0);
  e.assign(1);
  e.disableItem(0);
  // Item 0 was just disabled, so the mask is already 2. The equal assignment still has to produce
  // a record.
  e.setEnabledMask(2);
  // Two from `b`, two from `u`, one from `i`, three from `d` and three from `e`.
  EXPECT_EQ(b.kept.size() + u.kept.size() + i.kept.size() + d.kept.size() + e.kept.size(), 11u);
  // 7 + 8 + 5 = 20; the sums here and below check several fields at once.
  EXPECT_EQ(u.getValue() + u.getMaximum() + static_cast<uint32_t>(i.getValue()), 20u);
  EXPECT_EQ(d.getValue() + d.getMinimum(), 5.0);
  EXPECT_EQ(e.getItem() + e.getEnabledMask(), 3u);

  b.undo();
  u.undo();
  i.undo();
  d.undo();
  e.undo();
  EXPECT_FALSE(b.getValue());
  EXPECT_EQ(u.getValue(), 1u);
  EXPECT_EQ(u.getMaximum(), 9u);
  EXPECT_EQ(i.getValue(), -1);
  EXPECT_EQ(d.getValue(), 1.5);
  EXPECT_EQ(d.getUnit(), Sys::Unit::dBm);
  EXPECT_EQ(d.getMinimum(), 0.0);
  EXPECT_EQ(e.getItem(), 0u);
  // Both items are enabled again, although two mask records had to be undone in turn.
  EXPECT_EQ(e.getEnabledMask(), 3u);

  // The plain kinds change the same way.
  BoolSetting pb("B", false, false, false);
  DoubleSetting pd("D", false, false, 1.5, 0, 9, Sys::Unit::dBm);
  EnumSetting<OffOnType> pe("E", false, false, OffOnType::Off, false);
  pb.set(true);
  pd.assign(4.0);
  pd.setUnit(Sys::Unit::Watt);
  pe.assign(1);
  pe.disableItem(0);
  EXPECT_TRUE(pb.getValue());
  EXPECT_EQ(pd.getValue(), 4.0);
  EXPECT_EQ(pd.getUnit(), Sys::Unit::Watt);
  EXPECT_EQ(pe.getItem(), 1u);
  EXPECT_EQ(pe.getEnabledMask(), 2u);
}

// The tracked value is the first one that differed noticeably since the last reset. Later
// assignments move the setting but not the tracked value, so here it stays at 1.0 while the
// setting goes on to 2.0.
TEST_F(Settings, ChangeTrackingKeepsTheFirstSignificantNewValue) {
  DoubleSettingWithChangeTracking s("Level", false, false, 0.0, -10, 10, Sys::Unit::dBm);
  s.resetChangeTracking();
  s.assign(std::bit_cast<double>(uint64_t{5}));  // 5 ulps away from 0
  EXPECT_FALSE(s.isChanged());
  s.set(1.0);  // through the virtual assign
  s.assign(2.0);
  EXPECT_TRUE(s.isChanged());
  EXPECT_EQ(s.getTrackedValue(), 1.0);
  s.resetChangeTracking();
  EXPECT_FALSE(s.isChanged());
  // A reset takes the current value as the new reference; it does not go back to the one before.
  EXPECT_EQ(s.getTrackedValue(), 2.0);

  // Reading a file goes through the same assign.
  DoubleSettingWithChangeTracking source("Level", false, false, 3.0, -10, 10, Sys::Unit::dBm);
  // The flag is stored along with the value. Reading moves `s` from 2.0 to 3.0, which raises its
  // own flag, and the stored false then overwrites it.
  source.changed = false;
  ReadObject(s, WriteObject(source));
  EXPECT_EQ(s.getValue(), 3.0);
  EXPECT_FALSE(s.isChanged());  // member 11 is read after member 0
}

TEST_F(Settings, VectorSettingsKeepTheirCountAfterARead) {
  DoubleVectorSetting s(3, "Limits", false, true, 1.0, 0.0, 10.0, Sys::Unit::dB);
  // Writes a bare vector as member 0, so the stored element count can differ from the one the
  // setting was built with.
  auto stored = [](std::vector<double> values) {
    Probe p;
    p.both = [values](ser::MemberMap& m) mutable { m.add(0, ser::Var(values)); };
    return WriteObject(p);
  };
  {
    Transaction t;
    ReadObject(s, stored({5, 6, 7, 8, 9}));
    // The setting's own count of 3 wins: the surplus 8 and 9 are dropped.
    EXPECT_EQ(s.values, (std::vector<double>{5, 6, 7}));
    EXPECT_EQ(manager().changedSettingCount(), 1u);  // marked changed by the read
    t.commit(0);
  }
  ReadObject(s, stored({4}));
  // Missing elements are refilled with the constructor's 1.0. The 6 and 7 from the previous read
  // do not survive.
  EXPECT_EQ(s.values, (std::vector<double>{4, 1, 1}));
  EXPECT_EQ(s.minimums.size(), 3u);
  {
    Transaction t;  // the read above was submitted with no transaction open
    t.commit(0);
  }
  // Valid indexes are 0 to 2, so 3 is the first one that must be refused.
  EXPECT_THROW(s.set(1.0, 3), std::out_of_range);
}

// Elements are checked in order and corrected as the check goes. An error at index 2 therefore
// leaves 0.7 and 3.1 already rounded to 0.5 and 3.0, and the later elements untouched.
TEST_F(Settings, VectorRangeCheckCorrectsElementsBeforeTheFailingOne) {
  DoubleVectorSetting s(4, "Mask", false, false, 0.0, 0.0, 10.0, Sys::Unit::dB);
  s.rounder = &kHalves;
  s.values = {0.7, 3.1, 11.0, 12.0};
  EXPECT_FALSE(s.isValid());
  try {
    s.checkRange(1);
    ADD_FAILURE() << "no error";
  } catch (const RangeError& e) {
    EXPECT_STREQ(e.what(), "Mask[2] out of range.");
  }
  EXPECT_EQ(s.values, (std::vector<double>{0.5, 3.0, 11.0, 12.0}));
  // Mode 0 does not stop at index 2: both 11.0 and 12.0 come down to the maximum of 10.0, which is
  // a multiple of 0.5 already.
  s.checkRange(0);
  EXPECT_EQ(s.values, (std::vector<double>{0.5, 3.0, 10.0, 10.0}));
  EXPECT_TRUE(s.isValid());
  s.values.pop_back();
  EXPECT_FALSE(s.isValid());  // wrong element count
}

// A read inside a transaction goes through the same recording as an edit, so a roll-back must
// bring back the complete earlier state, the unit included.
TEST_F(Settings, ReadingAFileRecordsChangesLikeAnEdit) {
  BoolSetting b("B", false, true, false);
  UnsignedIntegerSetting u("U", false, true, 1, 0, 9);
  IntegerSetting i("I", false, true, -1, -9, 9);
  DoubleSetting d("D", false, true, 1.5, 0, 9, Sys::Unit::dBm);
  WstringSetting w("W", false, true, u"alt");
  Probe group;
  group.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(b));
    m.add(1, ser::Var(u));
    m.add(2, ser::Var(i));
    m.add(3, ser::Var(d));
    m.add(4, ser::Var(w));
  };
  const std::string before = WriteObject(group);
  EXPECT_EQ(ToHex(WriteObject(d)), "11 00 0D 00 00 00 00 00 00 F8 3F 01 14 01 00 00 00 FF");

  BoolSetting b2("B", false, false, true);
  UnsignedIntegerSetting u2("U", false, false, 7, 0, 9);
  IntegerSetting i2("I", false, false, 5, -9, 9);
  DoubleSetting d2("D", false, false, 4.0, 0, 9, Sys::Unit::Watt);
  WstringSetting w2("W", false, false, u"neu");
  Probe other;
  other.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(b2));
    m.add(1, ser::Var(u2));
    m.add(2, ser::Var(i2));
    m.add(3, ser::Var(d2));
    m.add(4, ser::Var(w2));
  };
  const std::string after = WriteObject(other);

  {
    Transaction t;
    ReadObject(group, after);
    // Comparing stored forms checks all five settings at once, with no need to list their fields.
    EXPECT_EQ(WriteObject(group), after);
    EXPECT_EQ(manager().changedSettingCount(), 5u);
    t.rollback();
  }
  EXPECT_EQ(WriteObject(group), before);

  EXPECT_TRUE(Raises<ser::TypeMismatch>([&] { ReadObject(d, FromHex("11 00 06 01 00 00 00 FF")); },
                                        "Unexpected type found in the source"));
}

namespace {

// The same setting read through registered members: a derived class is not read directly.
template <class S>
class ByMembers final : public S {
 public:
  using S::S;
};

// What a read of `bytes` leaves: the setting's stored form afterwards, the error and the bytes
// left.
template <class S, class... Args>
std::string ReadResult(const std::string& bytes, Args... args) {
  // Starts from a fresh setting for each call, so both reading paths begin in the same state and
  // their result strings can be compared directly.
  S s(args...);
  std::string result;
  try {
    result = "left " + std::to_string(ReadObject(s, bytes));
  } catch (const std::exception& e) {
    // The type name is included so that two paths raising different exception types with the same
    // text still count as different.
    result = std::string(typeid(e).name()) + ": " + e.what();
  }
  // Also reached after an error, so whatever a failed read had already changed takes part in the
  // comparison.
  return result + " / " + ToHex(WriteObject(s)) + " / " + ToHex(WriteObject<UDest>(s));
}

}  // namespace

TEST_F(Settings, PlainKindsReadAndWriteAsTheirMembers) {
  // Written forms, unknown, repeated and out-of-order ids, missing members, wrong codes, a short
  // input.
  const std::vector<std::string> inputs = {
      "11 00 0D 00 00 00 00 00 00 F8 3F 01 14 01 00 00 00 FF",
      "11 01 14 05 00 00 00 00 0D 00 00 00 00 00 00 10 40 FF",
      "11 00 00 01 FF",
      "11 00 07 09 00 00 00 FF",
      "11 00 14 02 00 00 00 FF",
      "11 07 00 01 00 0D 00 00 00 00 00 00 00 40 00 0D 00 00 00 00 00 00 08 40 FF",
      "11 FF",
      "11 00 06 01 00 00 00 FF",
      "11 00 0D 00 00",
  };
  // Each input is given to every kind below, including kinds it does not fit. No particular result
  // is demanded, only that the direct read and the member read agree on state, error and remaining
  // bytes.
  for (const std::string& hex : inputs) {
    const std::string bytes = FromHex(hex);
    EXPECT_EQ((ReadResult<BoolSetting>(bytes, "B", false, false, true)),
              (ReadResult<ByMembers<BoolSetting>>(bytes, "B", false, false, true)))
        << hex;
    EXPECT_EQ((ReadResult<UnsignedIntegerSetting>(bytes, "U", false, false, 7u, 0u, 9u)),
              (ReadResult<ByMembers<UnsignedIntegerSetting>>(bytes, "U", false, false, 7u, 0u, 9u)))
        << hex;
    EXPECT_EQ((ReadResult<DoubleSetting>(bytes, "D", false, false, 4.0, 0.0, 9.0, Sys::Unit::Watt)),
              (ReadResult<ByMembers<DoubleSetting>>(bytes, "D", false, false, 4.0, 0.0, 9.0,
                                                    Sys::Unit::Watt)))
        << hex;
    EXPECT_EQ((ReadResult<EnumSetting<OffOnType>>(bytes, "E", false, false, OffOnType::On, false)),
              (ReadResult<ByMembers<EnumSetting<OffOnType>>>(bytes, "E", false, false,
                                                             OffOnType::On, false)))
        << hex;
  }
}

// A setting that a read-ahead block holds in its written form is taken in one pass through its
// mutators, as the member read takes it: inside a transaction each records its change (a
// roll-back restores it). An object of a derived class is left to its members, nothing taken.
TEST_F(Settings, OnePassReadRecordsChangesLikeTheMemberRead) {
  BoolSetting b("B", false, true, false);
  UnsignedIntegerSetting u("U", false, true, 1, 0, 9);
  IntegerSetting i("I", false, true, -1, -9, 9);
  DoubleSetting d("D", false, true, 1.5, 0, 9, Sys::Unit::dBm);
  EnumSetting<OffOnType> e("E", false, true, OffOnType::Off, false);
  BoolSetting b2("B", false, false, true);
  UnsignedIntegerSetting u2("U", false, false, 7, 0, 9);
  IntegerSetting i2("I", false, false, 5, -9, 9);
  DoubleSetting d2("D", false, false, 4.0, 0, 9, Sys::Unit::Watt);
  EnumSetting<OffOnType> e2("E", false, false, OffOnType::On, false);
  // First the transactional target, then the setting whose stored form it will read.
  const std::vector<std::pair<Setting*, Setting*>> read = {
      {&b, &b2}, {&u, &u2}, {&i, &i2}, {&d, &d2}, {&e, &e2}};
  std::vector<std::string> before;
  for (const auto& [setting, from] : read) before.push_back(WriteObject(*setting));
  {
    Transaction t;
    for (const auto& [setting, from] : read) {
      const std::string bytes = WriteObject(*from);
      BytesSource<ser::Versioned> source(bytes, kInPlace);
      EXPECT_TRUE(setting->readTaggedFixed(source)) << setting->name;
      // Nothing may be left over: after a true result the caller goes on behind the setting.
      EXPECT_EQ(source.remaining(), 0u) << setting->name;
      EXPECT_EQ(WriteObject(*setting), bytes) << setting->name;
    }
    EXPECT_EQ(manager().changedSettingCount(), read.size());
    t.rollback();
  }
  for (size_t k = 0; k < read.size(); ++k)
    EXPECT_EQ(WriteObject(*read[k].first), before[k]) << read[k].first->name;

  // The derived class adds nothing, but its type differs, and it could have members that a
  // one-pass read would miss.
  ByMembers<DoubleSetting> derived("D", false, false, 0, 0, 9, Sys::Unit::None);
  const std::string bytes = WriteObject(d2);
  BytesSource<ser::Versioned> source(bytes, kInPlace);
  EXPECT_FALSE(derived.readTaggedFixed(source));
  // A refusal must not consume anything, because the member read then starts at the first byte.
  EXPECT_EQ(source.remaining(), bytes.size());
}

TEST_F(Settings, EnabledItemWalks) {
  // With mask 0b0101 items 0 and 2 are enabled: going on from 2 stays at 2 without wrap and
  // reaches 0 with it. The row with 32 items uses the whole mask, where shifting a 32-bit value by
  // the count would be undefined.
  struct Case {
    bool next;
    bool wrap;
    uint32_t count, mask, current, expected;
  } cases[] = {
      {true, false, 4, 0b0101, 2, 2},  {true, true, 4, 0b0101, 2, 0},
      {false, false, 4, 0b0110, 1, 1}, {false, true, 4, 0b0110, 1, 2},
      {true, false, 3, 0b101, 0, 2},   {false, false, 3, 0b101, 2, 0},
      {false, true, 3, 0b101, 0, 2},   {true, true, 1, 0b1, 0, 0},
      {true, true, 0, 0, 0, 0},        {true, true, 32, 0x80000001u, 31, 0},
  };
  for (const Case& c : cases) {
    const EnabledItemMask items{c.count, c.mask};
    const uint32_t got = c.next ? NextEnabledItem(c.wrap, items, c.current)
                                : PreviousEnabledItem(c.wrap, items, c.current);
    EXPECT_EQ(got, c.expected) << (c.next ? "next" : "previous") << " wrap " << c.wrap << " mask "
                               << c.mask << " from " << c.current;
  }
  // Bit 0 is set but the count is 0, so bits beyond the count do not name items.
  EXPECT_EQ(FirstEnabledItem({0, 0b1}), -1);
  EXPECT_EQ(FirstEnabledItem({4, 0}), -1);
  EXPECT_EQ(FirstEnabledItem({4, 0b1100}), 2);

  // Mask records keep count and bits; undo restores the bits only.
  EnabledItemMask items{3, 0b111};
  // The record captures the mask 0b111 on construction, so it has to be made before the mask is
  // altered.
  EnumMaskDisableChange change(&items);
  items.mask &= ~0b010u;
  items.count = 9;
  change.apply();
  EXPECT_EQ(items.mask, 0b111u);
  EXPECT_EQ(items.count, 9u);
}

// The other names are not copies: a write through one must be visible through the other, also when
// made through a base class reference.
TEST_F(Settings, OtherNamesReachTheSameFieldsAndOperations) {
  DoubleSettingWithChangeTracking s("Ref", false, false, 0.0, -10, 10, Sys::Unit::dBm);
  Setting& base = s;
  base.checkOnCommit = true;
  base.readOnly = true;
  EXPECT_TRUE(s.rangeChecked);
  EXPECT_TRUE(s.locked);
  DoubleSettingBase& d = s;
  // Takes effect although `locked` was set through readOnly above, since only some operations
  // respect the lock.
  d.setValue(4.0);  // reaches the tracking assign
  EXPECT_TRUE(s.isChanged());
  d.setValueIfDifferent(4.0);
  // A direct write skips the mutators, which is how a value beyond the maximum of 10 gets in for
  // check(0) to clamp.
  s.value = 20.0;
  base.check(0);
  EXPECT_EQ(s.getValue(), 10.0);

  DoubleVectorSetting v(2, "V", false, false, 0.0, 0.0, 1.0, Sys::Unit::None);
  v.setValue(0.5, 1);
  v.setValueIfDifferent(0.5, 1);
  EXPECT_EQ(v.getValue(1), 0.5);
}

}  // namespace settings_test
}  // namespace
