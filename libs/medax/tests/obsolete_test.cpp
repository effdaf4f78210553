// Retired members: conversion of old values on read, values written for older readers, and the
// order in which a retired and a current member meet in a file.

#include "Serialization/Obsolete.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace {
namespace obsolete_test {

using namespace medax_test;
using namespace Sys::Serialization;
using namespace Sys::Serialization::Obsolete;

namespace {

// Two distinct enumeration types let the compiler reject a mix of old and current values. Neither
// names its enumerators; the tests use plain numbers.
enum class OldFormat : uint32_t {};
enum class Format : uint32_t {};

// The current format is member 150; the old coding was member 143.
struct Trace : Serializeable {
  Format format = Format(9);
  bool writeOld = true;

  // Maps an old value to the current coding by table position, for example 2 to 4. The range check
  // must stay ahead of the lookup, because the value comes straight from the file.
  Format convert(OldFormat old) {
    static const uint32_t table[] = {0, 3, 4, 9};
    if (uint32_t(old) > 3) throw std::out_of_range("old format");
    return Format(table[uint32_t(old)]);
  }
  // The reverse of convert() for 3, 4 and 9. Other values become 0, so the way back is lossy: 7 is
  // written as 0.
  static OldFormat toOld(Format f) {
    switch (uint32_t(f)) {
      case 3:
        return OldFormat(1);
      case 4:
        return OldFormat(2);
      case 9:
        return OldFormat(3);
      default:
        return OldFormat(0);
    }
  }
  // Used in both directions. 150 is stored as 96.
  void registerMembers(MemberMap& m) override { m.add(150, Var(format)); }
  void registerUnserializeMembers(MemberMap& m) override {
    // On read the chain is getter, convert() on this object, then setter into format. The action
    // keeps raw pointers to this object and its field, so it must not be used after the object is
    // gone.
    auto action = std::make_unique<FuncConvertAction<OldFormat, OldFormat, Format, Format, Trace>>(
        std::make_unique<PrimitiveGetter<OldFormat>>(),
        std::make_unique<PrimitiveSetter<Format>>(&format), this, &Trace::convert);
    m.add(143, std::make_unique<ObsoleteMemberVar<OldFormat>>(
                   ObsoleteMemberInfo{3, "ObsoleteDtfMeasurementFormat"}, std::move(action)));
  }
  void registerSerializeMembers(MemberMap& m) override {
    // toOld() yields a temporary, so the member has to hold the value itself and cannot refer to a
    // field as Var does. The value is taken at registration.
    if (writeOld) m.add(143, std::make_unique<LocalVar<OldFormat>>(toOld(format)));
  }
};

}  // namespace

TEST(Obsolete, OldValuesAreConvertedOnRead) {
  struct Case {
    const char* name;
    const char* members;
    uint32_t format;
  };
  // 8F is 143 and 96 is 150. In the last case the old value 1 first sets the format to 3, then
  // member 150 replaces it with 6. This works only because the retired id is the lower one.
  const Case cases[] = {
      {"old file: only the retired member", "8F 14 02 00 00 00", 4},
      {"no retired member: unchanged", "", 9},
      {"both: the current member has the higher id and wins", "8F 14 01 00 00 00 96 14 06 00 00 00",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace t;
    ReadObject(t, FromHex(std::string("11 ") + c.members + " FF"));
    EXPECT_EQ(uint32_t(t.format), c.format);
  }
}

TEST(Obsolete, AValueWrittenForOlderReadersDoesNotDisturbTheCurrentOne) {
  Trace t;
  t.format = Format(7);  // the old coding cannot express 7: it writes 0
  const std::string stored = WriteObject(t);
  // The retired entry holds 0 and the current one 7. Reading back therefore sets the format to 0
  // for a moment before 7 arrives.
  EXPECT_EQ(ToHex(stored), "11 8F 14 00 00 00 00 96 14 07 00 00 00 FF");
  Trace back;
  ReadObject(back, stored);
  EXPECT_EQ(uint32_t(back.format), 7u);
}

TEST(Obsolete, FailuresOfTheRetiredMemberPassToTheCaller) {
  Trace t;
  // The retired member expects an enumeration (14) and finds 07, so it fails before any
  // conversion.
  EXPECT_TRUE(Raises<TypeMismatch>([&] { ReadObject(t, FromHex("11 8F 07 01 00 00 00 FF")); },
                                   kErrUnexpectedType));
  EXPECT_EQ(uint32_t(t.format), 9u);  // the action did not run
  // The type is right here, but 5 is beyond the table, and the exception thrown by convert()
  // reaches the caller unchanged.
  EXPECT_THROW(ReadObject(t, FromHex("11 8F 14 05 00 00 00 FF")), std::out_of_range);
}

namespace {

// An old setting stored as a composite, converted through the owner into the current setting.
struct OldSetting : Serializeable {
  uint32_t item = 0;
  uint32_t current() const { return item; }
  void registerMembers(MemberMap& m) override { m.add(0, Var(item)); }
};

struct Setting {
  uint32_t item = 0;
  void set(uint32_t v) { item = v; }
};

struct MeasSetup : Serializeable {
  Setting measurement;
  bool validA = false, validB = false;
  // Doubling makes the conversion visible: a value that was merely copied would not pass the test.
  uint32_t twice(uint32_t old) { return old * 2; }
  // One old flag sets two current ones, which a single setter bound to one field could not do.
  void setValid(bool v) { validA = validB = v; }
  void registerMembers(MemberMap& m) override {
    // Registered in both directions: never written.
    m.add(
        20,
        std::make_unique<ObsoleteMemberVar<OldSetting>>(
            ObsoleteMemberInfo{20, "DtfMeasurementFormat"},
            std::make_unique<FuncConvertAction<OldSetting, uint32_t, Setting, uint32_t, MeasSetup>>(
                std::make_unique<FuncGetter<OldSetting, uint32_t>>(&OldSetting::current),
                std::make_unique<FuncSetter<Setting, uint32_t>>(&measurement, &Setting::set), this,
                &MeasSetup::twice)));
    // A handler receives the value and decides itself where it goes, so this action needs no
    // setter object.
    m.add(10, std::make_unique<ObsoleteMemberVar<bool>>(
                  ObsoleteMemberInfo{10, "Valid"},
                  std::make_unique<HandlerAction<bool, bool, MeasSetup>>(
                      std::make_unique<PrimitiveGetter<bool>>(), this, &MeasSetup::setValid)));
  }
};

}  // namespace

TEST(Obsolete, CompositeCellsAndHandlers) {
  MeasSetup s;
  // 0A 00 01 is member 10, a bool that is true. 14 11 opens the composite with item 15 hex, which
  // is 21 and doubles to 42. Its member 5 is unknown to OldSetting and is skipped before the two
  // end bytes.
  ReadObject(s, FromHex("11 0A 00 01 14 11 00 07 15 00 00 00 05 00 00 FF FF"));
  EXPECT_EQ(s.measurement.item, 42u);  // the whole composite was read before the conversion
  EXPECT_TRUE(s.validA);
  EXPECT_TRUE(s.validB);
  // Both members are retired, so only the object code and the end byte remain.
  EXPECT_EQ(ToHex(WriteObject(s)), "11 FF");
}

}  // namespace obsolete_test
}  // namespace
