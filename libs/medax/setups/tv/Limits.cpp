/*
 * Judges values against a limit with a low and a high side, and edits and serializes that limit.
 * Its state sits in a packed record supplied by the caller, and the object keeps just a pointer to
 * it, so the record must outlive the object. The constructor fills the record, after which setHigh
 * and setLow go through one checked path. Reading writes the stored fields without a check, so a
 * limit that came from a file needs isValid before it is relied on. The member map, the direct
 * member list and the fixed-layout reader all handle the same four members.
 */
#include "setups/tv/Limits.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "Runtime/Compare.h"
#include "Serialization/DirectMembers.h"
#include "Serialization/Members.h"

namespace Sys::Ta::Dvb {

namespace {

constexpr int kUlps = 10;

// The comparisons of a value type: tolerant (10 ulps) for doubles and for error rates through
// their double values, exact for unsigned.
template <class T>
struct Compare;

template <>
struct Compare<double> {
  static double value(double x) { return x; }
  static double round(double x, double step) { return Sys::RoundToStep(x, step); }
};

// Rounding goes through the double value and back into an error rate, so the result is again a
// mantissa and exponent pair.
template <>
struct Compare<ErrorRateType> {
  static double value(ErrorRateType x) { return x.getValue(); }
  static ErrorRateType round(ErrorRateType x, ErrorRateType step) {
    return ErrorRateType(Sys::RoundToStep(x.getValue(), step.getValue()));
  }
};

// A value that differs from the limit by no more than the tolerance does not count as greater, so
// a reading that sits on the limit is no violation.
template <class T>
bool Greater(T a, T b) {
  if constexpr (std::is_same_v<T, uint32_t>)
    return a > b;
  else
    return Sys::IsDefinitelyGreater(Compare<T>::value(a), Compare<T>::value(b), kUlps);
}
template <class T>
bool Less(T a, T b) {
  if constexpr (std::is_same_v<T, uint32_t>)
    return a < b;
  else
    return Sys::IsDefinitelyLess(Compare<T>::value(a), Compare<T>::value(b), kUlps);
}
// Accepts near equality, so a value that rounding left a hair outside an end of the range still
// passes the range test.
template <class T>
bool AtLeast(T a, T b) {
  if constexpr (std::is_same_v<T, uint32_t>)
    return a >= b;
  else
    return Sys::IsGreaterOrAlmostEqual(Compare<T>::value(a), Compare<T>::value(b), kUlps);
}
template <class T>
bool AtMost(T a, T b) {
  if constexpr (std::is_same_v<T, uint32_t>)
    return a <= b;
  else
    return Sys::IsLessOrAlmostEqual(Compare<T>::value(a), Compare<T>::value(b), kUlps);
}
template <class T>
bool Equal(T a, T b) {
  if constexpr (std::is_same_v<T, uint32_t>)
    return a == b;
  else
    return Sys::AlmostEqual<double>(Compare<T>::value(a), Compare<T>::value(b), kUlps);
}
// Unsigned values are whole already, so their resolution is not applied.
template <class T>
T Rounded(T x, T resolution) {
  if constexpr (std::is_same_v<T, uint32_t>)
    return x;
  else
    return Compare<T>::round(x, resolution);
}

template <class V, class Get, class Set>
std::unique_ptr<Sys::Serialization::Member> Field(Get get, Set set) {
  return std::make_unique<Sys::Serialization::MemberFun<V>>(get, set);
}

}  // namespace

// Writes every field, so whatever the record held before is lost. Both sides start off at the ends
// of the range, which is a valid state as long as at least one side is enabled.
template <class T>
LimitData<T>::LimitData(Record* record, T minimum, T maximum, T resolution, bool lowEnabled,
                        bool highEnabled)
    : record_(record) {
  record_->changed = false;
  record_->lowEnabled = lowEnabled;
  record_->highEnabled = highEnabled;
  record_->padding1 = 0;
  record_->high = maximum;
  record_->low = minimum;
  record_->maximum = maximum;
  record_->minimum = minimum;
  record_->resolution = resolution;
  record_->lowOff = true;
  record_->highOff = true;
  record_->padding2[0] = record_->padding2[1] = 0;
}

// Enabled says that the limit has this side at all, off that the side is currently not applied. An
// off side passes whatever value it holds, and the order of the sides counts only while both are
// on. With neither side enabled the limit is invalid.
template <class T>
bool LimitData<T>::isValid() const {
  const Record r = *record_;
  const bool ordered = r.lowOff || r.highOff || AtLeast(r.high, r.low);
  const bool lowInRange = r.lowOff || (AtLeast(r.low, r.minimum) && AtMost(r.low, r.maximum));
  const bool highInRange = r.highOff || (AtLeast(r.high, r.minimum) && AtMost(r.high, r.maximum));
  if (r.lowEnabled && r.highEnabled) return ordered && lowInRange && highInRange;
  if (r.highEnabled) return highInRange;
  if (r.lowEnabled) return lowInRange;
  return false;
}

// A missing or switched-off side reports no violation, whatever value is stored in it.
template <class T>
bool LimitData<T>::isAboveHigh(T x) const {
  if (!record_->highEnabled || record_->highOff) return false;
  return Greater(x, record_->high);
}

template <class T>
bool LimitData<T>::isBelowLow(T x) const {
  if (!record_->lowEnabled || record_->lowOff) return false;
  return Less(x, record_->low);
}

template <class T>
void LimitData<T>::setHigh(T x, bool off) {
  setSide(true, x, off);
}

template <class T>
void LimitData<T>::setLow(T x, bool off) {
  setSide(false, x, off);
}

// Stores first and validates after, because isValid looks at the record as a whole. Example: with
// low on at 10, setting high to 5 and on fails the order test, so the old record comes back and
// range_error is thrown. The same call with off set skips that test.
template <class T>
void LimitData<T>::setSide(bool high, T x, bool off) {
  Record& r = *record_;
  if (!(high ? r.highEnabled : r.lowEnabled))
    throw std::runtime_error(high ? "Limit: High not enabled" : "Limit: Low not enabled");
  const Record before = r;
  const T value = Rounded(x, r.resolution);
  if (high) {
    r.high = value;
    r.highOff = off;
  } else {
    r.low = value;
    r.lowOff = off;
  }
  if (!isValid()) {
    // A refused entry leaves the side exactly as it was, off flag included.
    r = before;
    throw std::range_error(high ? "Limit: Invalid high value" : "Limit: Invalid low value");
  }
  // The marker follows the value after rounding: an entry that lands on the old value does not set
  // it, nor does switching off alone. It is never reset here.
  if (!Equal(high ? before.high : before.low, value)) r.changed = true;
}

template <class T>
void LimitData<T>::clear() {
  // The end state is set directly: a limit read from a file can hold a side out of range, which
  // the checked entry of the other side would refuse. Off at both ends is always valid.
  Record& r = *record_;
  // Works on ordinary copies, since the packed fields may be misaligned for a reference to T. A
  // high side at 20 with maximum 99 moves to 99 and sets the marker; one already at 99 leaves the
  // marker alone.
  auto moveTo = [&r](T& side, bool& off, T end) {
    const T value = Rounded(end, r.resolution);
    if (!Equal(side, value)) r.changed = true;
    side = value;
    off = true;
  };
  if (r.highEnabled) {
    T high = r.high;
    bool off = r.highOff;
    moveTo(high, off, r.maximum);
    r.high = high;
    r.highOff = off;
  }
  if (r.lowEnabled) {
    T low = r.low;
    bool off = r.lowOff;
    moveTo(low, off, r.minimum);
    r.low = low;
    r.lowOff = off;
  }
}

// Range, resolution and enabled sides are not stored; they stay as the constructor set them. The
// accessors capture the record pointer, so the map must not be used after the record is gone.
template <class T>
void LimitData<T>::registerMembers(Sys::Serialization::MemberMap& map) {
  // The record is packed: its fields travel by value.
  Record* r = record_;
  map.add(10, Field<T>([r] { return r->high; }, [r](T v) { r->high = v; }));
  map.add(11, Field<T>([r] { return r->low; }, [r](T v) { r->low = v; }));
  map.add(20, Field<bool>([r] { return r->highOff; }, [r](bool v) { r->highOff = v; }));
  map.add(21, Field<bool>([r] { return r->lowOff; }, [r](bool v) { r->lowOff = v; }));
}

namespace {

// The stored fields of a limit's packed record by number (high, low, high off, low off), copied
// by value both ways.
template <class T>
void ReadLimitField(void* record, uint32_t field, Sys::Serialization::Source& source) {
  LimitRecord<T>& r = *static_cast<LimitRecord<T>*>(record);
  // Fields 0 and 1 are values of type T, 2 and 3 are flags.
  if (field < 2) {
    T value{};
    Sys::Serialization::Codec<T>::readTagged(source, value);
    if (field == 0)
      r.high = value;
    else
      r.low = value;
  } else {
    bool off = false;
    Sys::Serialization::Codec<bool>::readTagged(source, off);
    if (field == 2)
      r.highOff = off;
    else
      r.lowOff = off;
  }
}
template <class T>
void WriteLimitField(void* record, uint32_t field, Sys::Serialization::Destination& destination) {
  const LimitRecord<T>& r = *static_cast<const LimitRecord<T>*>(record);
  if (field < 2) {
    // The braces copy the packed field into a plain T before the choice is made.
    const T value = field == 0 ? T{r.high} : T{r.low};
    Sys::Serialization::Codec<T>::writeTagged(destination, value);
  } else {
    const bool off = field == 2 ? bool{r.highOff} : bool{r.lowOff};
    Sys::Serialization::Codec<bool>::writeTagged(destination, off);
  }
}

// What registerMembers gives.
template <class T>
constexpr Sys::Serialization::DirectMember kLimitMembers[] = {
    {10, 0, 0, &ReadLimitField<T>, &WriteLimitField<T>},
    {11, 0, 1, &ReadLimitField<T>, &WriteLimitField<T>},
    {20, 0, 2, &ReadLimitField<T>, &WriteLimitField<T>},
    {21, 0, 3, &ReadLimitField<T>, &WriteLimitField<T>}};

}  // namespace

template <class T>
bool LimitData<T>::readMembersDirect(Sys::Serialization::Source& source) {
  // One part is enough, as all four members lie in the same record.
  void* const parts[] = {record_};
  Sys::Serialization::ReadDirectComposite(source, kLimitMembers<T>, parts);
  return true;
}

namespace {

// A value as it lies in a limit's written form: its type code, then its bytes (an error rate: a
// composite of its mantissa and exponent).
template <class T>
struct FixedValue {
  static_assert(std::is_arithmetic_v<T>, "a number: its code, then its bytes");
  // 9 bytes for a double, 5 for a uint32_t.
  static constexpr size_t kBytes = 1 + sizeof(T);
  static constexpr int kDepth = 0;
  static bool matches(const unsigned char* at) {
    return at[0] == Sys::Serialization::Codec<T>::code;
  }
  // Copied bytewise, because the value can start at any address in the buffer.
  static T value(const unsigned char* at) {
    T v;
    std::memcpy(&v, at + 1, sizeof v);
    return v;
  }
};
template <>
struct FixedValue<ErrorRateType> {
  // 17, 0 mantissa (code 9), 1 exponent (code 8), the end byte.
  static constexpr size_t kBytes = 14;
  // An error rate is a composite inside the limit's composite, so it needs one more nesting level
  // than a number.
  static constexpr int kDepth = 1;
  static bool matches(const unsigned char* at) {
    using namespace Sys::Serialization;
    // Bytes 3 to 6 hold the mantissa and 9 to 12 the exponent, between the ids and codes tested
    // here.
    return at[0] == kCodeComposite && at[1] == 0 && at[2] == kCodeULong && at[7] == 1 &&
           at[8] == kCodeLong && at[13] == kEndOfComposite;
  }
  static ErrorRateType value(const unsigned char* at) {
    ErrorRateType v;
    std::memcpy(&v.mantissa, at + 3, sizeof v.mantissa);
    std::memcpy(&v.exponent, at + 9, sizeof v.exponent);
    return v;
  }
};

}  // namespace

// Short cut for a limit written in exactly the expected order and types. On false nothing has been
// consumed or stored, so the caller can still read the same bytes the general way.
template <class T>
bool LimitData<T>::readTaggedFixed(Sys::Serialization::Source& source) {
  using namespace Sys::Serialization;
  using V = FixedValue<T>;
  // 17, then 10 high, 11 low, 20 highOff (code 0), 21 lowOff (code 0), the end byte.
  constexpr size_t kLow = 2 + V::kBytes, kHighOff = kLow + 1 + V::kBytes, kLowOff = kHighOff + 3;
  // For a double: low's id at 11, highOff's at 21, lowOff's at 24, 28 bytes in all. For an error
  // rate: 16, 31, 34 and 38.
  constexpr size_t kBytes = kLowOff + 4;
  // Must come before the bytes are looked at; it ensures that the whole layout is in the buffer.
  if (!source.ensureBuffered(kBytes)) return false;
  const auto* at = reinterpret_cast<const unsigned char*>(source.bufferedBegin());
  if (at[0] != kCodeComposite || at[1] != 10 || !V::matches(at + 2) || at[kLow] != 11 ||
      !V::matches(at + kLow + 1) || at[kHighOff] != 20 || at[kHighOff + 1] != kCodeBool ||
      at[kLowOff] != 21 || at[kLowOff + 1] != kCodeBool || at[kBytes - 1] != kEndOfComposite)
    return false;
  if (!source.isVersioned() || !source.canNest(1 + V::kDepth)) return false;
  // The record is touched only after every test has passed, and the values are taken before
  // consumeBuffered gives up the bytes that `at` points to.
  record_->high = V::value(at + 2);
  record_->low = V::value(at + kLow + 1);
  record_->highOff = at[kHighOff + 2] != 0;
  record_->lowOff = at[kLowOff + 2] != 0;
  source.consumeBuffered(kBytes);
  // As afterUnserialize.
  record_->changed = false;
  return true;
}

// Uses the same list as readMembersDirect, so both directions agree on ids and types.
template <class T>
bool LimitData<T>::writeMembersDirect(Sys::Serialization::Destination& destination) {
  void* const parts[] = {record_};
  Sys::Serialization::WriteDirectComposite(destination, kLimitMembers<T>, parts);
  return true;
}

// The template bodies are in this source file, so a limit of another value type needs its own
// instantiation here to link.
template class LimitData<double>;
template class LimitData<uint32_t>;
template class LimitData<Sys::Ta::ErrorRateType>;

}  // namespace Sys::Ta::Dvb
