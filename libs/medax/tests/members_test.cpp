// Members and member maps: the order of stored ids, how a reader matches, skips and keeps, and
// every member kind that the data classes use.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "test_util.h"

namespace {
namespace members_test {

using namespace medax_test;
using namespace Sys::Serialization;

namespace {

// Knows members 5 and 10 (unsigned ints).
struct Two : Serializeable {
  // The starting values 111 and 222 occur in none of the stored inputs, so a field that still
  // holds one was not touched by the read.
  uint32_t five = 111;
  uint32_t ten = 222;
  void registerMembers(MemberMap& m) override {
    // The higher id is registered first on purpose: matching works only if the map puts 5 before
    // 10 itself.
    m.add(10, Var(ten));
    m.add(5, Var(five));
  }
};

struct Point : Serializeable {
  double x = 0;
  double y = 0;
  Point() = default;
  Point(double px, double py) : x(px), y(py) {}
  void registerMembers(MemberMap& m) override {
    m.add(0, Var(x));
    m.add(1, Var(y));
  }
};

// A member that notes its destruction.
struct Noted : Member {
  // Points at a counter owned by the test, which must outlive the member because the destructor
  // writes through it.
  int* destroyed;
  explicit Noted(int* d) : destroyed(d) {}
  ~Noted() override { ++*destroyed; }
  void read(Source&) override {}
  void write(Destination&) override {}
};

}  // namespace

TEST(Members, IdsAreStoredInAscendingOrderWhateverTheRegistrationOrder) {
  Probe p;
  uint8_t a = 1, b = 2, c = 3;
  p.both = [&](MemberMap& m) {
    m.add(20, Var(c));
    m.add(5, Var(a));
    m.add(10, Var(b));
  };
  // 11 opens the object, each entry is id, type code and value, and FF ends it. The ids 5, 10 and
  // 20 come out as 05, 0A and 14, each with the value of its own variable, so the sort moves whole
  // entries and not just ids.
  EXPECT_EQ(ToHex(WriteObject(p)), "11 05 02 01 0A 02 02 14 02 03 FF");
}

TEST(Members, AReaderMatchesStoredIdsInAscendingOrder) {
  struct Case {
    const char* name;
    const char* members;  // stored member entries, before the end byte
    uint32_t five, ten;   // expected fields (111 and 222 before the read)
  };
  // Type code 07 is uint32_t, 0D a double and 11 an object. Skipping an unknown member means
  // decoding its type to find its length; the nested object carries an FF of its own, which must
  // not be taken for the end of the outer one. In the out-of-order case the reader has already
  // moved past 5 when it meets id 10, so the late 5 counts as unknown and the field stays 111.
  const Case cases[] = {
      {"unknown 7 between, a double",
       "05 07 01 00 00 00  07 0D 00 00 00 00 00 00 F0 3F  0A 07 02 00 00 00", 1, 2},
      {"unknown 7 between, an object",
       "05 07 01 00 00 00  07 11 00 0F 01 00 00 00 41 FF  0A 07 02 00 00 00", 1, 2},
      {"unknown ids before and after",
       "00 00 01  05 07 01 00 00 00  0A 07 02 00 00 00  FE 14 00 00 00 00", 1, 2},
      {"10 missing keeps its field", "05 07 01 00 00 00", 1, 222},
      {"nothing stored", "", 111, 222},
      {"10 then 5: the 5 out of order is skipped", "0A 07 02 00 00 00  05 07 01 00 00 00", 111, 2},
      {"5 repeated: the first wins", "05 07 01 00 00 00  05 07 09 00 00 00  0A 07 02 00 00 00", 1,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per case brings back 111 and 222; a reused one would hide a member that was
    // wrongly left unread.
    Two t;
    EXPECT_EQ(ReadObject(t, FromHex(std::string("11 ") + c.members + " FF")), 0u);
    EXPECT_EQ(t.five, c.five);
    EXPECT_EQ(t.ten, c.ten);
  }
}

TEST(Members, AKnownIdWithAnotherTypeFailsAndAnUnknownTypeFails) {
  Two t;
  // Id 5 is bound to a uint32_t (07) but the data announces a double (0D). A known id is not
  // skipped on a type conflict, it raises.
  EXPECT_TRUE(Raises<TypeMismatch>(
      [&] { ReadObject(t, FromHex("11 05 0D 00 00 00 00 00 00 F0 3F FF")); }, kErrUnexpectedType));
  // Id 7 is unknown and would normally be skipped, but type 16 gives no length to skip by, so the
  // read has to fail.
  EXPECT_TRUE(
      Raises<TypeMismatch>([&] { ReadObject(t, FromHex("11 07 16 00 FF")); }, kErrUnknownType));
}

TEST(Members, TheFirstRegistrationOfAnIdWinsAndTheSecondIsDestroyedAtOnce) {
  // Declared outside the inner block because the rejected registration after that block also
  // destroys a Noted and counts here.
  int destroyed = 0;
  {
    WriteMemberMap map(0);
    uint32_t first = 1;
    map.add(3, Var(first));
    map.add(3, std::make_unique<Noted>(&destroyed));
    // Checked while the map is still alive, so the count of 1 can come only from add() dropping
    // the duplicate and not from the map's destructor.
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(map.members().size(), 1u);
    std::ostringstream os;
    VDest d(os, 0);
    // writeComposite writes the entries and the end byte without the leading object code 11, so
    // the text starts at id 03.
    d.writeComposite(map);
    EXPECT_EQ(ToHex(os.str()), "03 07 01 00 00 00 FF");
  }
  // 255 is the end byte FF in the stream. As a member id it would end the object early for a
  // reader, so add() refuses it.
  EXPECT_THROW(ReadMemberMap(0).add(255, std::make_unique<Noted>(&destroyed)),
               std::invalid_argument);
}

TEST(Members, BoundMembersEnterOncePerIdInIdOrderAndNeverAsTheEndByte) {
  struct Case {
    const char* name;
    // Held as int and narrowed at the call. Since the k-th id is bound to the value k + 1, the
    // written value tells which registration an entry came from.
    std::vector<int> ids;  // registered in this order, the k-th bound to a byte of value k + 1
    const char* written;   // the member entries written, before the end byte
    bool refused;          // the last registration raises invalid_argument
  };
  // In {4, 6, 4} the values are 1, 2 and 3; the second 4 is dropped, which leaves 04 with 1 and 06
  // with 2. In {254, 3, 7} the sorted output 03, 07, FE carries 2, 3 and 1. The long lists go
  // beyond the entries that the map keeps in place, so that order and bindings are also checked
  // once it has grown.
  const Case cases[] = {
      {"ascending", {1, 2, 3}, "01 02 01 02 02 02 03 02 03", false},
      {"the last id again is dropped", {4, 4}, "04 02 01", false},
      {"an earlier id again is dropped", {4, 6, 4}, "04 02 01 06 02 02", false},
      {"below the last is placed by id", {254, 3, 7}, "03 02 02 07 02 03 FE 02 01", false},
      {"0 after 0 is dropped", {0, 0}, "00 02 01", false},
      {"255 first", {255}, "", true},
      {"255 after 254", {254, 255}, "FE 02 01", true},
      {"255 after a low id", {1, 255}, "01 02 01", true},
      {"ten in a row, past the entries in place",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       "00 02 01 01 02 02 02 02 03 03 02 04 04 02 05 05 02 06 06 02 07 07 02 08 08 02 09 09 02 0A",
       false},
      {"ten descending: each placed below all the others, past the entries in place",
       {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
       "00 02 0A 01 02 09 02 02 08 03 02 07 04 02 06 05 02 05 06 02 04 07 02 03 08 02 02 09 02 01",
       false},
      {"ten, then one between",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9},
       "00 02 01 01 02 02 02 02 03 03 02 04 04 02 05 05 02 06 06 02 07 07 02 08 08 02 09 09 02 0B "
       "0A 02 0A",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteMemberMap map(0);
    // The members refer to these bytes until writeComposite has run, so each id needs a slot of
    // its own. The longest case has 11 ids, within the 16 places.
    uint8_t values[16] = {};
    bool refused = false;
    for (size_t k = 0; k < c.ids.size(); ++k) {
      values[k] = static_cast<uint8_t>(k + 1);
      try {
        map.add(static_cast<uint8_t>(c.ids[k]), Var(values[k]));
      } catch (const std::invalid_argument&) {
        // True only when the last id raised. If an earlier one raised and the last did not, this
        // assigns false, and the case fails if it expected a refusal.
        refused = k + 1 == c.ids.size();
      }
    }
    EXPECT_EQ(refused, c.refused);
    std::ostringstream os;
    VDest d(os, 0);
    d.writeComposite(map);
    // With no entries the text is FF alone, so the separating space is added only when something
    // precedes it.
    EXPECT_EQ(ToHex(os.str()), std::string(c.written) + (*c.written ? " FF" : "FF"));
  }
}

// No registration function is given to the probe, so the map stays empty in both directions.
TEST(Members, AnObjectWithoutMembersIsTheEndByteAlone) {
  Probe empty;
  EXPECT_EQ(ToHex(WriteObject(empty)), "11 FF");
  EXPECT_EQ(ReadObject(empty, FromHex("11 FF")), 0u);
}

TEST(Members, FixedArraysTakeWhatFitsAndSkipTheRest) {
  enum class E : uint32_t {};
  struct Arrays : Serializeable {
    std::array<E, 12> enums{};
    int32_t ints[4] = {0, 0, 0, 0};
    uint32_t after = 0;
    void registerMembers(MemberMap& m) override {
      m.add(1, Var(enums));
      m.add(2, Var(ints));
      m.add(3, Var(after));
    }
  };
  Arrays a;
  // 99 marks the places that the eight stored values must leave alone.
  for (auto& e : a.enums) e = E(99);
  // After the object code come id 1, collection code 12, a little-endian count of 8 and element
  // code 14 for enumerations. The element code is stored once for the whole collection, so each
  // element is just its four bytes.
  std::string stored = "11 01 12 08 00 00 00 14";  // 8 of 12 enumerations
  // The "0" in front of the digit gives a valid byte only while k is below 10.
  for (int k = 0; k < 8; ++k) stored += " 0" + std::to_string(k) + " 00 00 00";
  // The two surplus ints must still be consumed. If the reader stopped after four, the bytes of
  // the fifth would be taken for the next member's id and type.
  stored += " 02 12 06 00 00 00 06";  // 6 ints for 4 places
  for (int k = 1; k <= 6; ++k) stored += " 0" + std::to_string(k) + " 00 00 00";
  stored += " 03 07 2A 00 00 00 FF";
  EXPECT_EQ(ReadObject(a, FromHex(stored)), 0u);
  // Elements 0 to 7 hold their own index and 8 to 11 keep 99: a short collection does not clear
  // the rest of a fixed array.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(uint32_t(a.enums[size_t(k)]), k < 8 ? uint32_t(k) : 99u);
  EXPECT_EQ(std::vector<int32_t>(a.ints, a.ints + 4), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(a.after, 42u);  // the stream stayed in step

  // A fixed array writes all its places.
  EXPECT_EQ(ToHex(Write([&](Destination& d) { Codec<int32_t[4]>::writeTagged(d, a.ints); })),
            "12 04 00 00 00 06 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00");
}

TEST(Members, VectorsHoldExactlyTheStoredElements) {
  std::vector<double> v = {5, 6, 7};
  // A count of 0 still carries the element code 0D. The three old elements must go, so reading
  // replaces the content and does not append.
  std::istringstream is(FromHex("12 00 00 00 00 0D"));
  VSrc s(is, 0);
  Codec<std::vector<double>>::readTagged(s, v);
  EXPECT_TRUE(v.empty());

  // The stored (x, y) points of a limit line.
  Probe line;
  std::vector<Point> points = {{1.0, 0.5}, {2.0, 0.0}};
  line.both = [&](MemberMap& m) { m.add(0, Var(points)); };
  const std::string stored = WriteObject(line);
  // Element code 11 appears once after the count, so each point starts directly with its id 00 and
  // closes with its own FF. The very last FF closes the probe.
  EXPECT_EQ(ToHex(stored),
            "11 00 12 02 00 00 00 11 "
            "00 0D 00 00 00 00 00 00 F0 3F 01 0D 00 00 00 00 00 00 E0 3F FF "
            "00 0D 00 00 00 00 00 00 00 40 01 0D 00 00 00 00 00 00 00 00 FF FF");
  // Five points with other values make the read both shrink the vector and overwrite what stays.
  points.assign(5, Point(9, 9));
  ReadObject(line, stored);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].x, 2.0);
  EXPECT_EQ(points[0].y, 0.5);
}

namespace {

// The vector that the hook below appends to, or null to switch the hook off. It stands before the
// struct because the hook uses it.
std::vector<struct Grower>* growTarget = nullptr;

// An element whose hook adds to the vector being read.
struct Grower : Serializeable {
  void registerMembers(MemberMap&) override {}
  // Runs once the element has been read, while the vector's own read is still under way, which is
  // how the size can drift from the stored count.
  void afterUnserialize() override {
    if (growTarget) growTarget->emplace_back();
  }
};

}  // namespace

TEST(Members, AVectorWhoseSizeEndsUpOtherThanTheCountFails) {
  std::vector<Grower> v;
  growTarget = &v;
  // One element that has no members, so its body is FF alone. The hook then makes the size 2
  // against a stored count of 1, and the codec reports the mismatch.
  std::istringstream is(FromHex("12 01 00 00 00 11 FF"));
  VSrc s(is, 0);
  EXPECT_TRUE(
      Raises<ReadError>([&] { Codec<std::vector<Grower>>::readTagged(s, v); }, kErrSizeMismatch));
  // Cleared because v dies with this test and the hook would otherwise keep a dangling pointer.
  growTarget = nullptr;
}

TEST(Members, NullPointersFailBeforeAnyByteMoves) {
  Point* none = nullptr;
  std::unique_ptr<Point> owned;
  std::ostringstream os;
  VDest d(os, 0);
  EXPECT_TRUE(Raises<PointerError>([&] { Codec<Point*>::writeTagged(d, none); }, kErrNullPointer));
  EXPECT_TRUE(Raises<PointerError>([&] { Codec<std::unique_ptr<Point>>::writeTagged(d, owned); },
                                   kErrNullPointer));
  // The null check comes before the type code is written; a code without its object would leave a
  // stream that cannot be read on.
  EXPECT_TRUE(os.str().empty());

  std::istringstream is(FromHex("11 FF"));
  VSrc s(is, 0);
  EXPECT_TRUE(Raises<PointerError>([&] { Codec<Point*>::readTagged(s, none); }, kErrNullPointer));
  // Both bytes are still there, so the check also comes before the type code is consumed.
  EXPECT_EQ(*s.remaining(), 2u);

  // A read through a pointer fills the object and never replaces it.
  Point target;
  Point* p = &target;
  std::istringstream is2(FromHex("11 00 0D 00 00 00 00 00 00 F0 3F FF"));
  VSrc s2(is2, 0);
  Codec<Point*>::readTagged(s2, p);
  // The caller's pointer must survive, since other code may refer to the same object.
  EXPECT_EQ(p, &target);
  EXPECT_EQ(target.x, 1.0);
}

TEST(Members, TruncatedCollectionsWriteTheirLimitAndReadWhatFits) {
  float values[631];
  // Each value equals its index, so a shifted or lost element shows up in the checks.
  for (int k = 0; k < 631; ++k) values[k] = float(k);
  auto series = std::make_unique<TruncatedCollection<float>>(values);
  series->limit = 100;
  const std::string hundred =
      Write([&](Destination& d) { Codec<decltype(series)>::writeTagged(d, series); });
  // One byte of collection code, four of count, one of element code and 100 floats of four bytes:
  // 406 bytes, though the array has 631 places.
  EXPECT_EQ(hundred.size(), 1 + 4 + 1 + 100 * 4u);

  float target[631];
  std::fill(std::begin(target), std::end(target), -1.0f);
  auto into = std::make_unique<TruncatedCollection<float>>(target);
  std::istringstream is(hundred);
  VSrc s(is, 0);
  Codec<decltype(into)>::readTagged(s, into);
  EXPECT_EQ(into->count, 100u);
  // Index 99 is the last one stored and 100 the first one beyond, so the pair fixes the boundary
  // from both sides.
  EXPECT_EQ(target[99], 99.0f);
  EXPECT_EQ(target[100], -1.0f);

  // More stored than the limit: the limit is taken and the rest is skipped.
  series->limit = 631;
  // The writer sends 631 values and the reader accepts 300, so 331 floats have to be skipped.
  into->limit = 300;
  const std::string all = Write([&](Destination& d) {
    Codec<decltype(series)>::writeTagged(d, series);
    // An int behind the collection: it reads back as 7 only if the skip ended exactly at the last
    // surplus float.
    d.writeTypeCode(kCodeInt);
    d.write(int32_t{7});
  });
  std::istringstream is2(all);
  VSrc s2(is2, 0);
  Codec<decltype(into)>::readTagged(s2, into);
  EXPECT_EQ(into->count, 300u);
  int32_t next = 0;
  Codec<int32_t>::readTagged(s2, next);
  EXPECT_EQ(next, 7);
}

TEST(Members, UnversionedObjectsRoundTripWithoutIdsOrEnd) {
  struct Three : Serializeable {
    uint8_t a = 0;
    std::string b;
    std::vector<int16_t> c;
    void registerMembers(MemberMap& m) override {
      // Registered out of id order. This format stores no ids, so the ascending order of the map
      // is all that ties a value to its field, and changing an id can change the layout.
      m.add(3, Var(c));
      m.add(1, Var(a));
      m.add(2, Var(b));
    }
  };
  Three out;
  out.a = 9;
  out.b = "ok";
  out.c = {-1, 2};
  const std::string stored = WriteObject<UDest>(out);
  // 09 is a, then comes the length 2 with "ok", then the count 2 with -1 and 2 as 16-bit values.
  // There are no type codes and no end byte.
  EXPECT_EQ(ToHex(stored), "09 02 00 00 00 6F 6B 02 00 00 00 FF FF 02 00");
  Three in;
  EXPECT_EQ(ReadObject<USrc>(in, stored), 0u);
  EXPECT_EQ(in.a, 9);
  EXPECT_EQ(in.b, "ok");
  EXPECT_EQ(in.c, out.c);
}

namespace {

// A plain type stored through getters and setters, as a composite.
struct ErrorRate {
  uint32_t mantissa = 0;
  int32_t exponent = 0;
  // The getter's type decides the stored type: ULongInt is written with code 09 and LongInt with
  // 08, although the fields are a uint32_t and an int32_t.
  ULongInt getMantissa() const { return mantissa; }
  void setMantissa(ULongInt v) { mantissa = v; }
  LongInt getExponent() const { return exponent; }
  void setExponent(LongInt v) {
    // Thrown before the assignment, so a refused value leaves the old exponent in place.
    if (v < -100) throw std::range_error("exponent");
    exponent = v;
  }
};

// Gives Var(rate) its members although ErrorRate has no registerMembers of its own. The accessors
// work on r, which must live as long as the map.
void registerNonIntrusiveMembers(MemberMap& m, ErrorRate& r) {
  m.add(0, Fun(r, &ErrorRate::getMantissa, &ErrorRate::setMantissa));
  m.add(1, Fun(r, &ErrorRate::getExponent, &ErrorRate::setExponent));
}

}  // namespace

TEST(Members, GetterSetterPairsAndWrappedPlainTypes) {
  Probe p;
  ErrorRate rate{25, -6};
  p.both = [&](MemberMap& m) { m.add(4, Var(rate)); };
  const std::string stored = WriteObject(p);
  // The nested 11 opens the composite; 25 is 19 00 00 00 and -6 is FA FF FF FF. The last two FF
  // bytes end the composite and the probe.
  EXPECT_EQ(ToHex(stored), "11 04 11 00 09 19 00 00 00 01 08 FA FF FF FF FF FF");
  // Cleared so that 25 and -6 can come only from the read.
  rate = {};
  ReadObject(p, stored);
  EXPECT_EQ(rate.mantissa, 25u);
  EXPECT_EQ(rate.exponent, -6);

  // The setter's refusal passes through the read unchanged.
  EXPECT_THROW(ReadObject(p, FromHex("11 04 11 01 08 00 FF FF FF FF FF")), std::range_error);
}

TEST(Members, AFieldCanBeStoredAsAnotherType) {
  Probe p;
  int32_t offset = -2;
  // The field is an int32_t, but the file carries code 08, that of LongInt. Reading expects the
  // same code: 06, the code of a plain int, is refused even though its value would fit.
  p.both = [&](MemberMap& m) { m.add(0, VarAs<LongInt>(offset)); };
  EXPECT_EQ(ToHex(WriteObject(p)), "11 00 08 FE FF FF FF FF");
  EXPECT_TRUE(Raises<TypeMismatch>([&] { ReadObject(p, FromHex("11 00 06 01 00 00 00 FF")); },
                                   kErrUnexpectedType));
  ReadObject(p, FromHex("11 00 08 05 00 00 00 FF"));
  EXPECT_EQ(offset, 5);
}

TEST(Members, FixedCollectionsReadAlikeFromAStreamAndFromAReadAheadBlock) {
  // Four places; what is taken, what the collection records, where the data is left, and the
  // error, from a stream without a block and from bytes read in place.
  struct Case {
    const char* name;
    std::string bytes;  // the collection, then an int 7 when it is readable
    uint32_t count;
    const char* error;  // null when the read succeeds
  };
  // 06 is the code of int32_t. This value follows the collection and shows whether the source
  // stopped at the right byte.
  const std::string seven = " 06 07 00 00 00";
  const Case cases[] = {
      {"fewer than the places", "12 03 00 00 00 0C 00 00 80 3F 00 00 00 40 00 00 40 40" + seven, 3,
       nullptr},
      {"none", "12 00 00 00 00 0C" + seven, 0, nullptr},
      {"as many as the places",
       "12 04 00 00 00 0C 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40" + seven, 4, nullptr},
      {"more than the places: the rest skipped",
       "12 06 00 00 00 0C 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40 00 00 A0 40 00 00 C0 40" +
           seven,
       4, nullptr},
      {"another element type", "12 01 00 00 00 0D 00 00 00 00 00 00 F0 3F" + seven, 0,
       kErrUnexpectedType},
      {"a count beyond the data", "12 02 00 00 00 0C 00 00 80 3F", 0, kErrReading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept in a named variable because the block reads these bytes in place and must not outlive
    // them.
    const std::string bytes = FromHex(c.bytes);
    std::istringstream is(bytes);
    VSrc stream(is, 0);
    SpanSource block(bytes, 0);
    // Both sources go through the same Source interface, so a difference in outcome comes from the
    // source and not from the call.
    for (Source* s : {static_cast<Source*>(&stream), static_cast<Source*>(&block)}) {
      SCOPED_TRACE(s == &stream ? "stream" : "block");
      // New places for each source, so the second read cannot pass on values left by the first.
      float places[4] = {-1, -1, -1, -1};
      auto into = std::make_unique<TruncatedCollection<float>>(places);
      const auto read = [&] { Codec<decltype(into)>::readTagged(*s, into); };
      // After an error only the message is compared; the collection and the position in the data
      // are not looked at.
      if (c.error) {
        EXPECT_TRUE(Raises<SerializationError>(read, c.error));
        continue;
      }
      read();
      EXPECT_EQ(into->count, c.count);
      // The stored floats are 1, 2, 3 and so on, so place k holds k + 1 and a place that was not
      // filled keeps -1.
      for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(places[k], k < c.count ? float(k + 1) : -1.0f);
      int32_t next = 0;
      Codec<int32_t>::readTagged(*s, next);
      EXPECT_EQ(next, 7);
      EXPECT_EQ(*s->remaining(), 0u);
    }
  }
}

}  // namespace members_test
}  // namespace
