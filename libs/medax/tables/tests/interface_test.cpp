// Message calls of the setting interfaces: dispatch, argument and result encodings, the lock, the
// value-record entry points and the published record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Settings/Transaction.h"
#include "ipc/EnumSettingInterface.h"
#include "ipc/SettingInterfaces.h"
#include "ipc/tests/ipc_test_util.h"
#include "tables/TableSettingInterfaces.h"

namespace {
namespace interface_test {

namespace {

using namespace ipc_test;
using Kdl::Common::BoolSetting;
using Kdl::Common::BoolSettingInterface;
using Kdl::Common::DoubleSetting;
using Kdl::Common::DoubleSettingInterface;
using Kdl::Common::DoubleSettingWithChangeTracking;
using Kdl::Common::DoubleSettingWithChangeTrackingInterface;
using Kdl::Common::EnumSetting;
using Kdl::Common::EnumSettingInterface;
using Kdl::Common::IntegerSetting;
using Kdl::Common::IntegerSettingInterface;
using Kdl::Common::InterfaceContainer;
using Kdl::Common::UnsignedIntegerSetting;
using Kdl::Common::UnsignedIntegerSettingInterface;
using Sys::IPC_VARIANT;
namespace TaEnum = Sys::Ta::Enum;

// The bytes of one double as they appear in a message, to be joined to the address words of a
// request or reply.
Bytes Dbl(double d) {
  return Bytes{} + d;
}

// ---- the container

TEST(InterfaceContainer, AddFindRemoveAndTheirErrors) {
  InterfaceContainer c;
  // An entry is addressed by category and index. The function returns 7 so that the call further
  // down can show which entry answered.
  c.addSubInterface(0, 5, Kdl::Common::Function<uint32_t()>([] { return 7u; }));
  EXPECT_THROW(c.addSubInterface(0, 5, Kdl::Common::Function<uint32_t()>([] { return 8u; })),
               Kdl::Common::SubInterfaceIndexAlreadyUsed);
  // Category 7 is outside the category range and is refused on adding. Category 3, used next, is a
  // legal number that has no entries here.
  EXPECT_THROW(c.addSubInterface(7, 1, Kdl::Common::Function<uint32_t()>([] { return 8u; })),
               std::out_of_range);

  // The two lookups fail with the same exception type, and the text tells whether the category or
  // the index was not found. FAIL() catches the case where nothing is thrown.
  try {
    c.findSubInterface(3, 30);
    FAIL();
  } catch (const Kdl::Common::SubInterfaceNotFound& e) {
    EXPECT_STREQ(e.what(), "No such category (categoryId=3, index=30)");
  }
  try {
    c.findSubInterface(0, 24);
    FAIL();
  } catch (const Kdl::Common::SubInterfaceNotFound& e) {
    EXPECT_STREQ(e.what(), "No such index (categoryId=0, index=24)");
  }
  // A reply repeats the address words and then carries the result. The 7 shows that the refused
  // second registration did not replace the first function.
  EXPECT_EQ(Hex(Call(c, Words({0, 5}))), Hex(Words({0, 5, 7})));

  c.removeSubInterface(0, 5);
  EXPECT_EQ(c.size(0), 0u);
  // Removing an entry that is already gone is an error, not a silent no-op.
  EXPECT_THROW(c.removeSubInterface(0, 5), Kdl::Common::SubInterfaceNotFound);
}

TEST(InterfaceContainer, WideTextArgumentReadsToZeroOrEndAndAnOddByteIsMissingData) {
  std::u16string got;
  InterfaceContainer c;
  c.addSubInterface(
      0, 56,
      Kdl::Common::Function<void(std::u16string)>([&](const std::u16string& s) { got = s; }));
  // Two complete 16-bit units without a terminator: the end of the message ends the text.
  Call(c, Join(Words({0, 56}), Raw({'a', 0, 'b', 0})));
  EXPECT_EQ(got, u"ab");
  // A zero unit ends the text. It counts as part of the argument, so it is not reported as surplus
  // data.
  Call(c, Join(Words({0, 56}), Raw({'x', 0, 0, 0})));
  EXPECT_EQ(got, u"x");
  std::string error;
  // Emptied so that the last check can tell whether the function ran in spite of the error.
  got.clear();
  // Three bytes are one unit and half of another. The call fails before the function is reached,
  // so not even the "a" is delivered.
  Call(c, Join(Words({0, 56}), Raw({'a', 0, 'b'})), &error);
  EXPECT_EQ(error, "Not enough data left in message to read");
  EXPECT_EQ(got, u"");
}

// ---- double interface: the Part's dispatch cases

struct DoubleFixture : ::testing::Test {
  // The setting starts at 5e8 with limits 1e6 and 3e9. It has to be declared before the interface,
  // because members are constructed in declaration order and the interface is built on it.
  DoubleSetting rf{"RF", false, false, 5e8, 1e6, 3e9, Sys::Unit::Hertz};
  DoubleSettingInterface iface{rf, 29, 1, 1};
};

TEST_F(DoubleFixture, DispatchCases) {
  struct Case {
    const char* what;
    Bytes request;
    std::string reply;  // hex
    std::string error;
  };
  // What comes back depends on how far the call got. Once the address pair is read it is repeated,
  // even if the lookup or the arguments then fail. With category 7 or an incomplete pair there is
  // no usable address and the reply is empty. A getter called with surplus bytes returns the error
  // without its value.
  const Case cases[] = {
      {"value", Words({0, 30}), Hex(Join(Words({0, 30}), Dbl(5e8))), ""},
      {"surplus bytes", Join(Words({0, 30}), Words({0})), Hex(Words({0, 30})),
       "Too many arguments in message passed to MemberFunctionInterface"},
      {"short argument", Join(Words({0, 33}), Words({0})), Hex(Words({0, 33})),
       "Not enough data left in message to read"},
      {"category 7", Words({7, 30}), "", "Unsigned integer out of range of ExtensibleEnum"},
      {"category 3", Words({3, 30}), Hex(Words({3, 30})),
       "No such category (categoryId=3, index=30)"},
      {"bool function", Words({0, 24}), Hex(Words({0, 24})),
       "No such index (categoryId=0, index=24)"},
      {"no pair", Words({0}), "", "Not enough data left in message to read"},
      {"type", Words({0, 23}), Hex(Words({0, 23, 2})), ""},
      {"lock", Words({0, 20}), Hex(Words({0, 20})) + " 00", ""},
      {"minimum", Words({0, 28}), Hex(Join(Words({0, 28}), Dbl(1e6))), ""},
      {"value and unit", Words({0, 37}),
       Hex(Join(Join(Words({0, 37}), Dbl(5e8)), Words({Sys::Unit::Hertz, 0}))), ""},
  };
  for (const Case& c : cases) {
    // A new string for each case, so an expected empty text means that this call reported no
    // error.
    std::string error;
    EXPECT_EQ(Hex(Call(iface, c.request, &error)), c.reply) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  // None of the requests may change the value, including the setter 33 that received four bytes
  // where a double needs eight.
  EXPECT_EQ(rf.getValue(), 5e8);
}

TEST_F(DoubleFixture, SettersAndSteppers) {
  // Function 33 replaces the value, while 42 below adds to it: 7e8 + 1e6 = 7.01e8.
  Call(iface, Join(Words({0, 33}), Dbl(7e8)));
  EXPECT_EQ(rf.getValue(), 7e8);
  Call(iface, Join(Words({0, 42}), Dbl(1e6)));
  EXPECT_EQ(rf.getValue(), 7.01e8);
  // Function 36 takes a value followed by a unit word and stores both, so the unit changes from
  // hertz along with the value.
  Call(iface, Join(Words({0, 36}), Dbl(2e8)) + uint32_t{Sys::Unit::dBm});
  EXPECT_EQ(rf.getValue(), 2e8);
  EXPECT_EQ(rf.getUnit(), Sys::Unit::dBm);
  Call(iface, Words({0, 21, 3}));  // no stepper: value + n
  EXPECT_EQ(rf.getValue(), 2e8 + 3);
}

// One setting of each plain kind with its interface.
struct KindsFixture : ::testing::Test {
  DoubleSetting d{"D", false, false, 1.5, 0, 10, Sys::Unit::Volt};
  UnsignedIntegerSetting u{"U", false, false, 4, 0, 100};
  IntegerSetting i{"I", false, false, -4, -100, 100};
  BoolSetting b{"B", false, false, false};
  DoubleSettingInterface di{d, 1, 1, 1};
  UnsignedIntegerSettingInterface ui{u, 2, 1, 1};
  IntegerSettingInterface ii{i, 3, 1, 1};
  BoolSettingInterface bi{b, 4, 1, 1};
};

TEST_F(KindsFixture, LockedSettingIgnoresSettersButAnswersGetters) {
  // The lock belongs to the setting, so message calls and value records have to respect it alike.
  d.locked = u.locked = i.locked = b.locked = true;

  // These functions are sent one word as argument; 33 and 42 follow separately because they take a
  // double.
  for (uint32_t f : {21u, 22u, 38u, 39u, 40u, 41u}) Call(di, Words({0, f, 2}));
  Call(di, Join(Words({0, 33}), Dbl(3)));
  Call(di, Join(Words({0, 42}), Dbl(3)));
  Call(di, Words({0, 35, Sys::Unit::dBm}));
  // 9 differs from both starting values, 4 and -4, so a setter that slipped past the lock would
  // show in the checks below.
  for (uint32_t f : {21u, 22u, 33u, 38u, 39u, 40u, 41u, 42u, 43u}) Call(ui, Words({0, f, 9}));
  for (uint32_t f : {21u, 22u, 33u, 42u, 43u}) Call(ii, Words({0, f, 9}));
  for (uint32_t f : {25u, 27u}) Call(bi, Words({0, f}));
  Call(bi, Words({0, 33, 1}));
  Call(bi, Words({0, 45, 1}));
  // The record entry points bypass message dispatch, so they need to test the lock themselves or
  // the value would change here.
  di.setFromVariant(IPC_VARIANT::make(IPC_VARIANT::Double, 9.0));
  bi.stepUpFromVariant(IPC_VARIANT::make(IPC_VARIANT::Int, 1));

  EXPECT_EQ(d.getValue(), 1.5);
  EXPECT_EQ(d.getUnit(), Sys::Unit::Volt);
  EXPECT_EQ(u.getValue(), 4u);
  EXPECT_EQ(i.getValue(), -4);
  EXPECT_FALSE(b.getValue());
  // Function 20 reports the lock in the last byte of its reply and still answers while the setting
  // is locked.
  for (auto* iface : std::initializer_list<InterfaceContainer*>{&di, &ui, &ii, &bi})
    EXPECT_EQ(Call(*iface, Words({0, 20})).back(), 1);
  // The getters return the unchanged values: 4 for the unsigned setting and 0 for the switch.
  EXPECT_EQ(Hex(Call(ui, Words({0, 30}))), Hex(Words({0, 30, 4})));
  EXPECT_EQ(Hex(Call(bi, Words({0, 44}))), Hex(Words({0, 44, 0})));
}

TEST(SettingInterfaces, KindsRegisterTheirFunctionsOnly) {
  DoubleSettingWithChangeTracking d{"D", false, false, 1, 0, 10, Sys::Unit::Volt};
  UnsignedIntegerSetting u{"U", false, false, 4, 0, 100};
  IntegerSetting i{"I", false, false, -4, -100, 100};
  BoolSetting b{"B", false, false, true};
  DoubleSettingWithChangeTrackingInterface di{d, 1, 1, 1};
  UnsignedIntegerSettingInterface ui{u, 2, 1, 1};
  IntegerSettingInterface ii{i, 3, 1, 1};
  BoolSettingInterface bi{b, 4, 1, 1};
  // Walks the container and joins the indexes into one text, so an entry too many, one too few or
  // a different order shows up in a single comparison.
  const auto indexes = [](const InterfaceContainer& c) {
    std::string out;
    c.forEach([&](uint32_t, uint32_t index, Kdl::Common::Interface&) {
      out += std::to_string(index) + " ";
    });
    return out;
  };
  // The lists pin which functions a client may call for each kind. The integer setting, for
  // instance, has no 38 to 41, and a call to an unlisted index ends in "No such index". A new
  // function therefore needs its number added here.
  EXPECT_EQ(indexes(di), "20 21 22 23 28 29 30 33 34 35 36 37 38 39 40 41 42 43 63 64 65 ");
  EXPECT_EQ(indexes(ui), "20 21 22 23 28 29 30 33 38 39 40 41 42 43 ");
  EXPECT_EQ(indexes(ii), "20 21 22 23 28 29 30 33 42 43 ");
  EXPECT_EQ(indexes(bi), "20 23 24 25 26 27 30 33 44 45 ");
  // Function 24 answers with a single byte, while 23 and 30 answer with whole words.
  EXPECT_EQ(Hex(Call(bi, Words({0, 24}))), Hex(Words({0, 24})) + " 01");
  EXPECT_EQ(Hex(Call(bi, Words({0, 23}))), Hex(Words({0, 23, 7})));
  // A negative value travels as its 32-bit two's complement: -4 is 0xFFFFFFFC.
  EXPECT_EQ(Hex(Call(ii, Words({0, 30}))), Hex(Words({0, 30, 0xFFFFFFFCu})));
}

TEST_F(KindsFixture, VariantEntryPoints) {
  // Short makers for records of the four value types. The type matters as much as the number,
  // since a setting refuses records it cannot convert.
  const auto dv = [](double x) { return IPC_VARIANT::make(IPC_VARIANT::Double, x); };
  const auto iv = [](int32_t n) { return IPC_VARIANT::make(IPC_VARIANT::Int, n); };
  const auto uv = [](uint32_t n) { return IPC_VARIANT::make(IPC_VARIANT::Unsigned, n); };
  const auto bv = [](uint32_t n) { return IPC_VARIANT::make(IPC_VARIANT::Bool, n); };

  struct Case {
    const char* what;
    std::function<void()> apply;
    std::function<std::string()> value;
    std::string expected;
  };
  // Doubles are compared as text with six decimals. Expected and actual value go through the same
  // conversion.
  const auto num = [](auto v) { return std::to_string(v); };
  // The cases share the fixture's settings and build on each other, so their order matters. The
  // double goes 2.5, then 2.5 + 2 = 4.5, then 4.5 - 0.5 = 4.0. The unsigned value goes 9, then 9 -
  // 4 = 5, and stays 5. For the switch any nonzero number sets it; two steps leave it as it was
  // and three flip it.
  const Case cases[] = {
      {"double set", [&] { di.applyVariant(0, dv(2.5)); }, [&] { return num(d.getValue()); },
       num(2.5)},
      {"double step up", [&] { di.applyVariant(1, iv(2)); }, [&] { return num(d.getValue()); },
       num(4.5)},
      {"double decrease", [&] { di.applyVariant(4, dv(0.5)); }, [&] { return num(d.getValue()); },
       num(4.0)},
      {"double set from int", [&] { di.applyVariant(0, iv(2)); }, [] { return std::string(); },
       "Cannot convert IPC_VARIANT to double"},
      {"unsigned set", [&] { ui.applyVariant(0, uv(9)); }, [&] { return num(u.getValue()); }, "9"},
      {"unsigned step down", [&] { ui.applyVariant(2, iv(4)); }, [&] { return num(u.getValue()); },
       "5"},
      {"unsigned increase does nothing", [&] { ui.applyVariant(3, iv(4)); },
       [&] { return num(u.getValue()); }, "5"},
      {"unsigned set from double", [&] { ui.applyVariant(0, dv(1)); }, [] { return std::string(); },
       "Cannot convert IPC_VARIANT to unsigned int"},
      {"int set", [&] { ii.applyVariant(0, iv(-9)); }, [&] { return num(i.getValue()); }, "-9"},
      {"int step up", [&] { ii.applyVariant(1, iv(3)); }, [&] { return num(i.getValue()); }, "-6"},
      {"bool set 2", [&] { bi.applyVariant(0, uv(5)); }, [&] { return num(b.getValue()); }, "1"},
      {"bool set 3", [&] { bi.applyVariant(0, bv(0)); }, [&] { return num(b.getValue()); }, "0"},
      {"bool step 2", [&] { bi.applyVariant(1, iv(2)); }, [&] { return num(b.getValue()); }, "0"},
      {"bool step 3", [&] { bi.applyVariant(2, iv(3)); }, [&] { return num(b.getValue()); }, "1"},
      {"bool set double", [&] { bi.applyVariant(0, dv(1)); }, [] { return std::string(); },
       "Cannot convert IPC_VARIANT to bool"},
  };
  for (const Case& c : cases) {
    std::string got;
    // A refused conversion puts its message in place of the value. Those cases read back an empty
    // text, so a conversion that wrongly succeeds also fails the comparison.
    try {
      c.apply();
      got = c.value();
    } catch (const Sys::VariantCastError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// ---- enumerated settings

using TvStandardSetting = EnumSetting<TaEnum::TvStandard::Type>;

struct EnumFixture : ::testing::Test {
  // The starting standard is item 1, as the first call below reports.
  TvStandardSetting tv{"TvStandard", false, false, TaEnum::TvStandard::DvbTH, false};
  EnumSettingInterface<TaEnum::TvStandard::Type> iface{tv, 738, 1, 1};
  InterfaceContainer host;
  EnumFixture() {
    // The host owns a second interface on the same setting. A call through it needs two address
    // pairs, {3, 738} for the setting and {0, 44} for its function, while iface is called
    // directly.
    host.addSubInterface(
        3, 738, std::make_unique<EnumSettingInterface<TaEnum::TvStandard::Type>>(tv, 738, 1, 1));
  }
};

TEST_F(EnumFixture, CallCases) {
  struct Case {
    const char* what;
    Bytes request;
    std::string reply;
    std::string error;
    uint32_t itemAfter;
  };
  // The cases run in order on one setting, and the last column is the item after each call. It
  // stays 1 until a setter succeeds, becomes 2 and then 3, and is left at 3 by the refused items 4
  // and 9. The mask 15 has bits 0 to 3 set, one for each item. For an unknown setting the reply
  // stops after {3, 739}, because the inner address was never read.
  const Case cases[] = {
      {"item", Words({3, 738, 0, 44}), Hex(Words({3, 738, 0, 44, 1})), "", 1},
      {"item 46", Words({3, 738, 0, 46}), Hex(Words({3, 738, 0, 46, 1})), "", 1},
      {"44 with an argument", Words({3, 738, 0, 44, 0}), Hex(Words({3, 738, 0, 44})),
       "Too many arguments in message passed to MemberFunctionInterface", 1},
      {"45 with 3 bytes", Join(Words({3, 738, 0, 45}), Raw({2, 0, 0})), Hex(Words({3, 738, 0, 45})),
       "Not enough data left in message to read", 1},
      {"45 with 8 bytes", Words({3, 738, 0, 45, 2, 0}), Hex(Words({3, 738, 0, 45})),
       "Too many arguments in message passed to MemberFunctionInterface", 1},
      {"45 item 2", Words({3, 738, 0, 45, 2}), Hex(Words({3, 738, 0, 45})), "", 2},
      {"47 item 3", Words({3, 738, 0, 47, 3}), Hex(Words({3, 738, 0, 47})), "", 3},
      {"45 item 4 is refused", Words({3, 738, 0, 45, 4}), Hex(Words({3, 738, 0, 45})),
       "Item out of range for enum", 3},
      {"47 item 9 is refused", Words({3, 738, 0, 47, 9}), Hex(Words({3, 738, 0, 47})),
       "Item out of range for enum", 3},
      {"mask", Words({3, 738, 0, 48}), Hex(Words({3, 738, 0, 48, 15})), "", 3},
      {"type", Words({3, 738, 0, 23}), Hex(Words({3, 738, 0, 23, 3})), "", 3},
      {"lock", Words({3, 738, 0, 20}), Hex(Words({3, 738, 0, 20})) + " 00", "", 3},
      {"49", Words({3, 738, 0, 49}), Hex(Words({3, 738, 0, 49})),
       "No such index (categoryId=0, index=49)", 3},
      {"unknown setting", Words({3, 739, 0, 44}), Hex(Words({3, 739})),
       "No such index (categoryId=3, index=739)", 3},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Hex(Call(host, c.request, &error)), c.reply) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // Checked after failed calls too, since a wrong argument length or item must not change the
    // selection.
    EXPECT_EQ(tv.getItem(), c.itemAfter) << c.what;
  }
}

TEST_F(EnumFixture, ValueRecordsAndTheLock) {
  // Type 3 marks a list record, whose number is the item.
  const auto list = [](uint32_t item) { return IPC_VARIANT::make<uint32_t>(3, item); };
  iface.setFromVariant(list(2));
  EXPECT_EQ(tv.getItem(), 2u);
  try {
    // Item 4 has the right type but is out of range. The next record, of type 5, is refused for
    // its type although item 1 exists.
    iface.setFromVariant(list(4));
    FAIL();
  } catch (const Sys::VariantCastError& e) {
    EXPECT_STREQ(e.what(), "Item out of range for enum");
  }
  try {
    iface.setFromVariant(IPC_VARIANT::make<uint32_t>(5, 1));
    FAIL();
  } catch (const Sys::VariantCastError& e) {
    EXPECT_STREQ(e.what(), "Variant must be T_LIST in EnumSetting::SetVal");
  }
  // Neither refused record changed the selection.
  EXPECT_EQ(tv.getItem(), 2u);

  // A read-only setting counts as locked: valid records, steps and message calls are ignored
  // without an error.
  tv.readOnly = true;
  iface.setFromVariant(list(1));
  iface.stepUpFromVariant({});
  iface.stepDownFromVariant({});
  Call(host, Words({3, 738, 0, 45, 1}));
  EXPECT_EQ(tv.getItem(), 2u);
  // The record's type is checked even when the setting is read-only, so a wrong type still throws
  // where a valid item is dropped silently.
  EXPECT_THROW(iface.setFromVariant(IPC_VARIANT::make<uint32_t>(5, 1)), Sys::VariantCastError);
  EXPECT_EQ(Call(host, Words({3, 738, 0, 20})).back(), 1);
}

TEST(EnumSettingInterface, StepsThroughEnabledItemsWithAndWithoutWrap) {
  for (const bool wrap : {false, true}) {
    // The setting starts at item 2, the last one left enabled once item 3 is disabled below.
    TvStandardSetting tv{"TvStandard", false, false, TaEnum::TvStandard::IsdbT, wrap};
    EnumSettingInterface<TaEnum::TvStandard::Type> iface{tv, 738, 1, 1};
    tv.disableItem(3);
    iface.stepUpFromVariant({});  // 3 is disabled: no enabled item after 2
    EXPECT_EQ(tv.getItem(), wrap ? 0u : 2u) << wrap;
    // Stepping down with wrap goes from 0 to the top, skips the disabled 3 and lands on 2. Without
    // wrap it goes from 2 to 1.
    iface.stepDownFromVariant({});
    EXPECT_EQ(tv.getItem(), wrap ? 2u : 1u) << wrap;
  }
}

TEST(EnumSettingInterface, RfInputMaskAndPublishedRecord) {
  EnumSetting<RfInput> rf{"RFInput", false, true, RfInput{1}, false};
  EnumSettingInterface<RfInput> iface{rf, 621, 1, 1};
  // 31 has bits 0 to 4 set, so five items are enabled at the start.
  EXPECT_EQ(Hex(Call(iface, Words({0, 48}))), Hex(Words({0, 48, 31})));

  // Declared outside the inner block so that it is still there when the transaction commits and
  // can be asked for what was sent.
  RecordingTransport transport;
  auto* manager = Kdl::Common::ConnectionManager::instance();
  manager->setTransport(&transport);
  manager->newPort(4);
  {
    // Both changes are made within one transaction, and the size check below expects a single
    // record for them.
    Kdl::Common::Transaction t;
    rf.disableItem(0);
    rf.assign(3);
    t.commit(0);
  }
  const auto sent = transport.take();
  // The manager is shared by the whole process and holds a pointer to the local transport, so the
  // pointer has to be cleared before the transport goes out of scope.
  manager->setTransport(nullptr);
  // ASSERT stops the test here, because the next lines index sent[0] and would read past an empty
  // list.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].port, 4u);
  EXPECT_EQ(sent[0].type, 0u);
  EXPECT_FALSE(sent[0].synchronous);
  // The size is asserted before the words are read, since the last one starts at offset 92 and
  // ends at 96.
  ASSERT_EQ(sent[0].payload.size(), 96u);
  EXPECT_EQ(WordAt(sent[0].payload, 4), 621u);
  EXPECT_EQ(sent[0].payload[12], 1);
  EXPECT_EQ(WordAt(sent[0].payload, 8), 255u);  // no request running
  // The value record starts at offset 16 with type 3 for a list, followed by the item 3 that was
  // assigned.
  EXPECT_EQ(WordAt(sent[0].payload, 16), 3u);
  EXPECT_EQ(WordAt(sent[0].payload, 20), 3u);
  // The enabled mask after item 0 was disabled: 31 - 1 = 30.
  EXPECT_EQ(WordAt(sent[0].payload, 24), 30u);
  EXPECT_EQ(WordAt(sent[0].payload, 88), 1u);
  EXPECT_EQ(WordAt(sent[0].payload, 92), 1u);
}

TEST(SettingInterfaces, DescribedRecords) {
  DoubleSetting d{"D", false, false, 1.5, -2, 10, Sys::Unit::Meter};
  UnsignedIntegerSetting u{"U", false, false, 4, 1, 100};
  BoolSetting b{"B", false, false, true};
  DoubleSettingInterface di{d, 11, 5, 6};
  UnsignedIntegerSettingInterface ui{u, 12, 5, 6};
  BoolSettingInterface bi{b, 13, 5, 6};
  Kdl::Common::SettingDescriptor r;
  // describe() fills a record supplied by the caller. The value is at offset 16, the minimum at 40
  // and the maximum at 64, each with its own type word.
  di.describe(r);
  EXPECT_EQ(r.variant(16).type, 5u);
  EXPECT_EQ(r.variant(16).raw<double>(), 1.5);
  EXPECT_EQ(r.variant(40).raw<double>(), -2);
  EXPECT_EQ(r.variant(64).raw<double>(), 10);
  // For a double setting offset 92 carries the unit's code, in the place where the stored
  // descriptor below still has the constructor's last argument.
  EXPECT_EQ(r.word(92), Sys::Unit::toIpcCode(Sys::Unit::Meter));
  Kdl::Common::SettingDescriptor ur;
  ui.describe(ur);
  EXPECT_EQ(ur.variant(40).type, 2u);
  EXPECT_EQ(ur.variant(40).raw<uint32_t>(), 1u);
  Kdl::Common::SettingDescriptor br;
  bi.describe(br);
  // A switch is described with type 3 and the number 1 for on. It has no limits, so the record at
  // 40 keeps type 0.
  EXPECT_EQ(br.variant(16).type, 3u);
  EXPECT_EQ(br.variant(16).raw<uint32_t>(), 1u);
  EXPECT_EQ(br.variant(40).type, 0u);
  // The interface's own descriptor still holds the constructor arguments 11, 5 and 6. The
  // describe() call above wrote to r and left this one alone.
  EXPECT_EQ(di.getDescriptor().word(4), 11u);
  EXPECT_EQ(di.getDescriptor().word(88), 5u);
  EXPECT_EQ(di.getDescriptor().word(92), 6u);  // until published
}

// ---- table settings

TEST(TableSettingInterfaces, ChannelTableAndTransducerCalls) {
  Kdl::SA::ChannelTableSetting table{"Channel Table", false, false};
  // The table gets a name but no bands, so the lookups that follow have nothing to find.
  table.getChannelTable().setName("Europe");
  Kdl::SA::ChannelTableSettingInterface ti{table, 40, 1, 1};
  // The answer -1 for no channel is sent as a 32-bit integer, four FF bytes.
  EXPECT_EQ(Hex(Call(ti, Join(Words({0, 108}), Dbl(1e9)))), Hex(Words({0, 108})) + " FF FF FF FF");
  // Narrow text is returned as its bytes followed by a terminating zero.
  EXPECT_EQ(Hex(Call(ti, Words({0, 106}))), Hex(Words({0, 106})) + " 45 75 72 6F 70 65 00");
  EXPECT_EQ(Hex(Call(ti, Words({0, 112, 5}))), Hex(Words({0, 112})) + " 00");
  std::string error;
  // Table settings do not offer function 23, which the plain settings use to report their type.
  Call(ti, Words({0, 23}), &error);
  EXPECT_EQ(error, "No such index (categoryId=0, index=23)");

  auto transducer = std::make_unique<Sys::SA::Transducer>();
  // The name is set before ownership moves into the setting; afterwards the local pointer is empty
  // and must not be used.
  transducer->setName(u"abc");
  Kdl::SA::TransducerSetting ts{"PrimaryTransducer", false, false, std::move(transducer)};
  Kdl::SA::TransducerSettingInterface xi{ts, 74, 1, 1};
  // Wide text uses two bytes for each character, low byte first, and ends with a two-byte zero.
  EXPECT_EQ(Hex(Call(xi, Words({0, 83}))), Hex(Words({0, 83})) + " 61 00 62 00 63 00 00 00");
  ts.setEnabled(true);
  EXPECT_EQ(Hex(Call(xi, Words({0, 59}))), Hex(Words({0, 59})) + " 01");
  // 60 takes one byte: 0 switches off, any other on; a missing or second byte changes nothing.
  EXPECT_EQ(Hex(Call(xi, Join(Words({0, 60}), Raw({0})))), Hex(Words({0, 60})));
  EXPECT_FALSE(ts.getEnabled());
  Call(xi, Join(Words({0, 60}), Raw({2, 0})), &error);
  EXPECT_EQ(error, "Too many arguments in message passed to MemberFunctionInterface");
  // The error string still holds the previous message, so this comparison also shows that the call
  // replaced it.
  Call(xi, Words({0, 60}), &error);
  EXPECT_EQ(error, "Not enough data left in message to read");
  // Still off: the 2 sent along with a surplus byte would have switched it on if the argument had
  // been applied.
  EXPECT_FALSE(ts.getEnabled());
  Call(xi, Join(Words({0, 60}), Raw({2})));
  EXPECT_TRUE(ts.getEnabled());
  EXPECT_EQ(xi.interfaceType(), 9u);

  Kdl::Common::SettingDescriptor r;
  xi.describe(r);
  // Value, minimum and maximum records all have type 10 for a transducer, unlike the switch, whose
  // minimum record stays at type 0.
  EXPECT_EQ(r.variant(16).type, 10u);
  EXPECT_EQ(r.variant(40).type, 10u);
  EXPECT_EQ(r.variant(64).type, 10u);
}

}  // namespace

}  // namespace interface_test
}  // namespace
