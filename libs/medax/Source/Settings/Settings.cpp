/*
 * Implements the setting kinds: their mutators, their range checks and the ways their stored
 * members are read and written. A mutator hands the field and its new value to Setting::change, or
 * a ready record to submitChange, so that an open transaction can undo it. checkRange corrects
 * values through the same mutators, which makes a correction an ordinary change. Reading has up to
 * three routes: registered members, direct member tables and a fixed byte form; the last two are
 * shortcuts for objects of exactly one class. Steppers and rounders are optional, and a null one
 * selects plain arithmetic or no rounding.
 */
#include "Settings/Settings.h"

#include <climits>
#include <cmath>
#include <typeinfo>

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "Runtime/Format.h"
#include "Serialization/Members.h"

namespace Kdl::Common {

namespace ser = Sys::Serialization;

namespace {

// Built here but thrown by the caller. It carries the setting's id, so a handler can tell which
// setting failed.
RangeError outOfRange(const Setting& s) {
  return RangeError(Sys::FormatString("%s out of range.", s.name), s.id);
}

// The members of an object of exactly class C from its direct list; false for a derived class.
template <class C, size_t N>
bool ReadDirect(C& object, const ser::DirectMember (&members)[N], ser::Source& source) {
  // A derived object may have members the table does not list: DoubleSettingWithChangeTracking
  // adds 10 and 11 to DoubleSetting's 0 and 1, and they would be lost here.
  if (typeid(object) != typeid(C)) return false;
  void* const parts[] = {&object};
  ser::ReadDirectComposite(source, members, parts);
  return true;
}
template <class C, size_t N>
bool WriteDirect(C& object, const ser::DirectMember (&members)[N], ser::Destination& destination) {
  if (typeid(object) != typeid(C)) return false;
  void* const parts[] = {&object};
  ser::WriteDirectComposite(destination, members, parts);
  return true;
}

template <class C, auto Getter, auto Setter>
constexpr ser::DirectMember Through(uint8_t id) {
  // Getter and setter are template arguments, so an entry needs only plain function pointers and
  // the tables can be constants shared by all objects. Reading goes through the setter and is
  // therefore recorded like any other change.
  return {id, 0, 0, &ser::ReadThroughSetter<C, Getter, Setter>,
          &ser::WriteThroughGetter<C, Getter>};
}

// The tables describe the same stored members as registerMembers. Ids and accessors must be
// changed in both places together, or the two routes would disagree about the written form.
constexpr ser::DirectMember kBoolMembers[] = {
    Through<BoolSetting, &BoolSetting::getValue, &BoolSetting::setValue>(0)};
constexpr ser::DirectMember kUnsignedMembers[] = {
    Through<UnsignedIntegerSetting, &UnsignedIntegerSetting::getValue,
            &UnsignedIntegerSetting::set>(0)};
constexpr ser::DirectMember kDoubleMembers[] = {
    Through<DoubleSetting, &DoubleSetting::getValue, &DoubleSetting::assign>(0),
    Through<DoubleSetting, &DoubleSetting::getUnit, &DoubleSetting::setUnit>(1)};

}  // namespace

bool BoolSetting::readMembersDirect(ser::Source& source) {
  return ReadDirect(*this, kBoolMembers, source);
}
bool BoolSetting::writeMembersDirect(ser::Destination& destination) {
  return WriteDirect(*this, kBoolMembers, destination);
}
bool UnsignedIntegerSetting::readMembersDirect(ser::Source& source) {
  return ReadDirect(*this, kUnsignedMembers, source);
}
bool UnsignedIntegerSetting::writeMembersDirect(ser::Destination& destination) {
  return WriteDirect(*this, kUnsignedMembers, destination);
}
bool DoubleSetting::readMembersDirect(ser::Source& source) {
  return ReadDirect(*this, kDoubleMembers, source);
}
bool DoubleSetting::writeMembersDirect(ser::Destination& destination) {
  return WriteDirect(*this, kDoubleMembers, destination);
}

namespace {

// A setting of exactly class C in its written form, in one pass.
template <class C>
bool ReadFixed(C& setting, ser::Source& source) {
  // takeFixedForm stores through the mutators, so this shortcut submits the same changes as a
  // member by member read.
  return ser::fixed::TakeExactForm(setting, source, C::kFixedBytes, 1,
                                   [&](const unsigned char* at) { setting.takeFixedForm(at); });
}

}  // namespace

bool BoolSetting::readTaggedFixed(ser::Source& source) {
  return ReadFixed(*this, source);
}
bool UnsignedIntegerSetting::readTaggedFixed(ser::Source& source) {
  return ReadFixed(*this, source);
}
bool IntegerSetting::readTaggedFixed(ser::Source& source) {
  return ReadFixed(*this, source);
}
// The 18 bytes are the composite code, id and code before the 8-byte value, id and code before the
// 4-byte unit, and the end byte. A change of the stored members must be followed in kFixedBytes,
// isFixedForm and takeFixedForm.
bool DoubleSetting::readTaggedFixed(ser::Source& source) {
  return ReadFixed(*this, source);
}

// Shared by DoubleSetting::round and DoubleVectorSetting. The rounders mirror negative values, so
// mode 1 with whole numbers takes -1.2 to -2 and mode 2 takes it to -1.
double RoundWith(const DoubleRounder* rounder, double x, int mode) {
  if (!rounder) return x;
  switch (mode) {
    case 0:
      return rounder->round(x);
    case 1:
      return rounder->roundUp(x);
    case 2:
      return rounder->roundDown(x);
    default:
      return x;
  }
}

// ---- BoolSetting

BoolSetting::BoolSetting(const char* n, bool checked, bool isTransactional, bool v)
    : Setting(n, checked, isTransactional), value(v) {}

void BoolSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Fun(*this, &BoolSetting::getValue, &BoolSetting::setValue));
}

void BoolSetting::set(bool b) {
  if (b != value)
    toggle();
  else
    submitChange(nullptr);
}

// The flip is done either here or by the ToggleChange, never by both. The record needs only the
// address, since flipping again restores the old value.
void BoolSetting::toggle() {
  if (recordsUnread())
    value = !value;
  else
    submitChange(std::make_unique<ToggleChange>(&value));
}

// The lock is tested only in the ...UnlessLocked operations. set and setValue ignore it, so
// reading a file still changes a locked setting.
void BoolSetting::toggleUnlessLocked() {
  if (!locked) toggle();
}

void BoolSetting::switchOnUnlessLocked() {
  if (!locked) set(true);
}

void BoolSetting::switchOffUnlessLocked() {
  if (!locked) set(false);
}

// ---- UnsignedIntegerSetting

UnsignedIntegerSetting::UnsignedIntegerSetting(const char* n, bool checked, bool isTransactional,
                                               uint32_t v, uint32_t lo, uint32_t hi,
                                               const UnsignedIntegerStepper* s,
                                               const UnsignedIntegerStepper* alternate)
    : Setting(n, checked, isTransactional),
      value(v),
      minimum(lo),
      maximum(hi),
      stepper(s),
      alternateStepper(alternate) {}

void UnsignedIntegerSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Fun(*this, &UnsignedIntegerSetting::getValue, &UnsignedIntegerSetting::set));
}

void UnsignedIntegerSetting::set(uint32_t v) {
  change(value, v);
}

void UnsignedIntegerSetting::setMinimum(uint32_t v) {
  change(minimum, v);
}

void UnsignedIntegerSetting::setMaximum(uint32_t v) {
  change(maximum, v);
}

void UnsignedIntegerSetting::setUnlessLocked(uint32_t v) {
  if (!locked) set(v);
}

// Downwards the result stops at 0: value 3 with d = -5 gives 0, value 10 with d = -4 gives 6. The
// callers pass widened ints, so negating d cannot overflow.
void UnsignedIntegerSetting::add(int64_t d) {
  if (d < 0) {
    const uint64_t magnitude = static_cast<uint64_t>(-d);
    set(value < magnitude ? 0 : static_cast<uint32_t>(value - magnitude));
  } else {
    set(value + static_cast<uint32_t>(d));  // wraps modulo 2^32
  }
}

void UnsignedIntegerSetting::increase(int d) {
  add(d);
}

void UnsignedIntegerSetting::increaseUnlessLocked(int n) {
  if (!locked) add(n);
}

void UnsignedIntegerSetting::decreaseUnlessLocked(int n) {
  // Widened before the negation, because the smallest int has no positive counterpart in 32 bits.
  if (!locked) add(-int64_t{n});
}

// The common path of the four step methods. A stepper works out the new value from the current
// one; without it n is the amount itself, and a negative n reverses the direction. The result is
// not held to the maximum here.
void UnsignedIntegerSetting::stepWith(const UnsignedIntegerStepper* s, int n, bool upwards) {
  if (locked) return;
  if (s)
    set(upwards ? s->up(value, n) : s->down(value, n));
  else
    add(upwards ? int64_t{n} : -int64_t{n});
}

void UnsignedIntegerSetting::stepUp(int n) {
  stepWith(stepper, n, true);
}
void UnsignedIntegerSetting::stepDown(int n) {
  stepWith(stepper, n, false);
}
void UnsignedIntegerSetting::alternateStepUp(int n) {
  stepWith(alternateStepper, n, true);
}
void UnsignedIntegerSetting::alternateStepDown(int n) {
  stepWith(alternateStepper, n, false);
}

void UnsignedIntegerSetting::checkRange(int mode) {
  if (mode == 0) {
    const uint32_t target = value < minimum ? minimum : value > maximum ? maximum : value;
    // Only a value that has to move is set: with bounds 10 and 100, 5 becomes 10 and 150 becomes
    // 100, while 50 adds no change to the transaction.
    if (target != value) set(target);
  } else if (mode == 1) {
    if (value < minimum || value > maximum) throw outOfRange(*this);
  }
}

// Both bounds belong to the range.
bool UnsignedIntegerSetting::isValid() const {
  return minimum <= value && value <= maximum;
}

// ---- IntegerSetting

IntegerSetting::IntegerSetting(const char* n, bool checked, bool isTransactional, int32_t v,
                               int32_t lo, int32_t hi)
    : Setting(n, checked, isTransactional), value(v), minimum(lo), maximum(hi) {}

void IntegerSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Fun(*this, &IntegerSetting::getValue, &IntegerSetting::assign));
}

void IntegerSetting::assign(int32_t v) {
  change(value, v);
}

void IntegerSetting::setUnlessLocked(int32_t v) {
  if (!locked) assign(v);
}

void IntegerSetting::increaseUnlessLocked(int32_t n) {
  // Added as unsigned numbers because signed overflow is undefined in C++. 2147483647 + 1 comes
  // out as -2147483648.
  if (!locked)
    assign(static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(n)));
}

void IntegerSetting::decreaseUnlessLocked(int32_t n) {
  if (!locked)
    assign(static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(n)));
}

void IntegerSetting::checkRange(int mode) {
  if (mode == 0) {
    const int32_t target = value < minimum ? minimum : value > maximum ? maximum : value;
    if (target != value) assign(target);
  } else if (mode == 1) {
    if (value < minimum || value > maximum) throw outOfRange(*this);
  }
}

bool IntegerSetting::isValid() const {
  return minimum <= value && value <= maximum;
}

// ---- DoubleSetting

DoubleSetting::DoubleSetting()
    : DoubleSetting("<unknown>", false, false, 0, 0, 0, Sys::Unit::None) {}

// The initial value is stored as given, without clamping or rounding. Steppers and rounder are
// kept as plain pointers and not deleted by the setting, so they must outlive it.
DoubleSetting::DoubleSetting(const char* n, bool checked, bool isTransactional, double v, double lo,
                             double hi, Sys::Unit::Type u, const DoubleStepper* s,
                             const DoubleStepper* alternate, const DoubleRounder* r)
    : DoubleSettingBase(n, checked, isTransactional),
      value(v),
      minimum(lo),
      maximum(hi),
      unit(u),
      stepper(s),
      alternateStepper(alternate),
      rounder(r) {}

void DoubleSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Fun(*this, &DoubleSetting::getValue, &DoubleSetting::assign));
  map.add(1, ser::Fun(*this, &DoubleSetting::getUnit, &DoubleSetting::setUnit));
}

void DoubleSetting::checkRounding() {
  if (rounder) (void)rounder->accepts(value);
}

void DoubleSetting::checkRange(int mode) {
  // Clamping uses the virtual getters, so a derived class that overrides them decides the limits.
  const double lo = getMinimum();
  const double hi = getMaximum();
  double result = value;
  if (mode == 0) {
    result = value < lo ? lo : value > hi ? hi : value;
    result = round(result, roundingMode);
    // Rounding can push a clamped value out again. With step 0.5 and maximum 1.3, a value of 2 is
    // clamped to 1.3, rounds to 1.5 and ends at 1.0. With minimum 0.2, a value of 0 is clamped to
    // 0.2, rounds back to 0 and ends at 0.5.
    if (result > hi)
      result = rounder ? rounder->roundDown(hi) : hi;
    else if (result < lo)
      result = rounder ? rounder->roundUp(lo) : lo;
  } else if (mode == 1) {
    if (lo > value || hi < value) throw outOfRange(*this);
    // Mode 1 does not clamp but it does round: with step 0.5 and bounds 0 and 2, 1.3 passes and is
    // stored as 1.5. With maximum 1.3 the same value passes the first test and fails the second.
    result = round(value, roundingMode);
    if (result < minimum || result > maximum) throw outOfRange(*this);
  }
  // A result equal to the value is not assigned, so a check that corrects nothing adds no change
  // record.
  if (result != value) assign(result);
}

// The bounds are compared exactly; only the rounder may bring a tolerance of its own.
bool DoubleSetting::isValid() const {
  if (minimum > value || maximum < value) return false;
  return !rounder || rounder->accepts(value);
}

void DoubleSetting::setIfDifferent(double x) {
  if (!(x == value)) set(x);
}

bool DoubleSetting::accepts(double x) const {
  return !rounder || rounder->accepts(x);
}

double DoubleSetting::round(double x, int mode) const {
  return RoundWith(rounder, x, mode);
}

// The mutators, steps, range corrections and file reads of this class all store the value through
// this virtual method, so a derived class can watch them by overriding it alone.
void DoubleSetting::assign(double x) {
  change(value, x);
}

// Only the unit changes; the number is not converted.
void DoubleSetting::setUnit(Sys::Unit::Type u) {
  change(unit, u);
}

void DoubleSetting::setUnitUnlessLocked(Sys::Unit::Type u) {
  if (!locked) setUnit(u);
}

// Submits just what differs. If both are equal nothing is submitted, and the setting does not
// count as changed; assignValueAndUnit submits both regardless.
void DoubleSetting::setValueAndUnit(double x, Sys::Unit::Type u) {
  if (u != unit) setUnit(u);
  setIfDifferent(x);
}

void DoubleSetting::assignValueAndUnit(double x, Sys::Unit::Type u) {
  setUnit(u);
  assign(x);
}

void DoubleSetting::setValueAndUnitUnlessLocked(double x, Sys::Unit::Type u) {
  // One test guards both parts, so a locked setting never takes the unit without the value.
  if (locked) return;
  setUnit(u);
  assign(x);
}

void DoubleSetting::setUnlessLocked(double x) {
  if (!locked) assign(x);
}

void DoubleSetting::increaseUnlessLocked(double d) {
  if (!locked) assign(getValue() + d);
}

void DoubleSetting::decreaseUnlessLocked(double d) {
  if (!locked) assign(getValue() - d);
}

void DoubleSetting::stepWith(const DoubleStepper* s, int n, bool upwards) {
  if (locked) return;
  const double x = getValue();
  if (s)
    assign(upwards ? s->up(x, n) : s->down(x, n));
  else
    assign(upwards ? x + n : x - n);
}

void DoubleSetting::stepUp(int n) {
  stepWith(stepper, n, true);
}
void DoubleSetting::stepDown(int n) {
  stepWith(stepper, n, false);
}
void DoubleSetting::alternateStepUp(int n) {
  stepWith(alternateStepper, n, true);
}
void DoubleSetting::alternateStepDown(int n) {
  stepWith(alternateStepper, n, false);
}

void DoubleSetting::setMinimum(double x) {
  change(minimum, x);
}

void DoubleSetting::setMaximum(double x) {
  change(maximum, x);
}

// Each bound gets its own record. The value is not checked against the new range here, so it may
// lie outside until checkRange runs.
void DoubleSetting::setRange(double lo, double hi) {
  if (lo != minimum) setMinimum(lo);
  if (hi != maximum) setMaximum(hi);
}

void DoubleSetting::assignRange(double lo, double hi) {
  setMinimum(lo);
  setMaximum(hi);
}

// ---- DoubleSettingWithChangeTracking

void DoubleSettingWithChangeTracking::registerMembers(ser::MemberMap& map) {
  // The base's members are registered ahead of the tracking fields. Reading member 0 runs the
  // overriding assign, which may set both fields; stored members 10 and 11 read after it put the
  // saved state back.
  DoubleSetting::registerMembers(map);
  map.add(10, ser::Var(trackedValue));
  map.add(11, ser::Var(changed));
}

void DoubleSettingWithChangeTracking::assign(double x) {
  // Must be tested before the base stores x, as afterwards the two would be equal. From 1.0,
  // assigning 2.0 tracks 2.0; a following 3.0 leaves 2.0 tracked. The two fields are written
  // directly, without a change record.
  if (Sys::UlpDistance(x, value) > 10) {
    if (!changed) trackedValue = x;
    changed = true;
  }
  // recordsUnread answers for exactly DoubleSetting, so for this class a record is made and
  // submitted even outside transactions.
  DoubleSetting::assign(x);
}

void DoubleSettingWithChangeTracking::resetChangeTracking() {
  changed = false;
  trackedValue = getValue();
}

// ---- DoubleVectorSetting

DoubleVectorSetting::DoubleVectorSetting(uint32_t n, const char* name, bool checked,
                                         bool isTransactional, double v, double lo, double hi,
                                         Sys::Unit::Type u)
    : Setting(name, checked, isTransactional),
      count(n),
      values(n, v),
      defaultValue(v),
      minimums(n, lo),
      defaultMinimum(lo),
      maximums(n, hi),
      defaultMaximum(hi),
      unit(u) {}

void DoubleVectorSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(values));
  map.add(1, ser::Var(unit));
}

void DoubleVectorSetting::afterUnserialize() {
  // A file may bring another number of elements. With count 4, two read values are followed by two
  // defaults, and of six the last two are dropped.
  values.resize(count, defaultValue);
  minimums.resize(count, defaultMinimum);
  maximums.resize(count, defaultMaximum);
  // The vector and the unit are read straight into their fields, past the mutators. This empty
  // submission is what tells the transaction that the setting changed.
  submitChange(nullptr);
}

void DoubleVectorSetting::set(double x, uint32_t i) {
  // A bad index throws here, before anything is submitted. The record takes the address of this
  // element, so the vector must not move its storage while the record can still be undone.
  double& element = values.at(i);
  change(element, x);
}

void DoubleVectorSetting::setIfDifferent(double x, uint32_t i) {
  if (!(x == values.at(i))) set(x, i);
}

void DoubleVectorSetting::checkRange(int mode) {
  // The second condition covers a vector that is shorter than count, as it can be after a read and
  // before afterUnserialize has resized it.
  for (uint32_t i = 0; i < count && i < values.size(); ++i) {
    const double v = values[i];
    const double lo = minimums.at(i);
    const double hi = maximums.at(i);
    double result = v;
    if (mode == 0) {
      result = RoundWith(rounder, v < lo ? lo : v > hi ? hi : v, roundingMode);
    } else if (mode == 1) {
      if (v < lo || v > hi)
        throw RangeError(Sys::FormatString("%s[%u] out of range.", name, i), id);
      result = RoundWith(rounder, v, roundingMode);
    }
    // Each corrected element is submitted as a change of its own; untouched ones add none.
    if (result != v) set(result, i);
  }
}

bool DoubleVectorSetting::isValid() const {
  // Tested first, so the unchecked values[i] in the loop stays within the vector.
  if (values.size() != count) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const double v = values[i];
    // Here the bounds have a tolerance of 10 ulps, whereas DoubleSetting::isValid and this class's
    // checkRange compare exactly.
    if (Sys::IsDefinitelyLess(v, minimums.at(i), 10) ||
        Sys::IsDefinitelyGreater(v, maximums.at(i), 10))
      return false;
    if (rounder && !rounder->accepts(v)) return false;
  }
  return true;
}

// ---- WstringSetting

WstringSetting::WstringSetting(const char* n, bool checked, bool isTransactional,
                               const std::u16string& v)
    : Setting(n, checked, isTransactional), value(v) {}

void WstringSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Fun(*this, &WstringSetting::getValue, &WstringSetting::assign));
}

void WstringSetting::assign(const std::u16string& text) {
  // This kind does not override recordsUnread, so a record is made even outside transactions,
  // where submitChange then destroys it.
  change(value, text);
}

}  // namespace Kdl::Common
