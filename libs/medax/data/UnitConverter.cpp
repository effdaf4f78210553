/*
 * Converts amplitudes by chaining two steps, first unit to dBm and dBm to second unit, with one
 * function per ordered pair of units generated at compile time into an 11 by 11 table. The setters
 * store their value and raise dirty; the next convert asks selectConverter for the function and
 * keeps it until another setter runs. The chosen function receives the converter itself, so
 * impedance, reference and reference unit are read afresh on each call. Pairs that must not use
 * their plain table entry are sorted out in selectConverter before the table is read.
 */
#include "data/UnitConverter.h"

#include <platform/missing.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Kdl::SA {

namespace {

using Sys::Unit::Type;
using Function = UnitConverter::Function;

// The offsets of one impedance; L = 10 log10(R).
struct Offsets {
  double dBmV;  // 30 + L
  double dBuV;  // 90 + L
  double volt;  // -30 + L
  double dBuA;  // 90 - L
};

// Row 0 is 50 ohms with L = 16.9897, row 1 is 75 ohms with L = 18.7506. The four columns of a row
// must come from the same L, because a conversion may subtract one column and add another.
constexpr Offsets kOffsets[2] = {
    {46.98970004336019, 106.98970004336019, -13.010299956639813, 73.01029995663981},
    {48.750612633917, 108.750612633917, -11.249387366082999, 71.249387366083}};
// L = 0: used only where the offsets cancel, so any L gives the same result.
constexpr Offsets kNeutral = {30.0, 90.0, -30.0, 90.0};

constexpr double kFreeSpaceImpedance = 376.73031346177066;
constexpr double kNoValue = UnitConverter::kNoValue;

// How a unit's level depends on the impedance: toDbm holds +L (9), -L (2, 3, 5, 8, 10, 11) or
// no L (1, 4, 7, 17). A pair of the same kind does not depend on the impedance.
constexpr int ImpedanceSign(uint32_t unit) {
  switch (unit) {
    case 2:
    case 3:
    case 5:
    case 8:
    case 10:
    case 11:
      return -1;
    case 9:
      return 1;
    default:
      return 0;
  }
}

// Null tells Composite that the result would depend on an impedance that is not known.
const Offsets* OffsetsFor(int32_t index, bool impedanceFree) {
  if (index == 0 || index == 1) return &kOffsets[index];
  return impedanceFree ? &kNeutral : nullptr;
}

// The divisor of the percentage; 0 when the reference unit has none.
double PercentDivisor(Type referenceUnit) {
  switch (referenceUnit) {
    case Sys::Unit::dBm:
    case Sys::Unit::dBmV:
    case Sys::Unit::dBuV:
    case Sys::Unit::dB:
    case Sys::Unit::Volt:
    case Sys::Unit::dBuV_m:
    case Sys::Unit::dBuA_m:
    case Sys::Unit::Volt_m:
    case Sys::Unit::Percent:
      return 20.0;
    case Sys::Unit::Watt:
    case Sys::Unit::Watt_m2:
      return 10.0;
    default:
      return 0.0;
  }
}

// The test is also false for NaN, so NaN, zero and negative input all give kNoValue.
double Log(double factor, double v) {
  return v > 0 ? factor * std::log10(v) : kNoValue;
}

template <uint32_t U>
double ToDbm(const UnitConverter& c, double v, const Offsets& o, double d) {
  if constexpr (U == 1) return v;
  if constexpr (U == 2) return v - o.dBmV;
  if constexpr (U == 3 || U == 8) return v - o.dBuV;
  if constexpr (U == 4) return v + c.reference;
  if constexpr (U == 5 || U == 10) {
    const double level = Log(20.0, v);
    // kNoValue goes on without the offset, so the second step starts from exactly -1e6: at 50 ohms
    // 0 V becomes -1000000 + 46.9897 = -999953.0103 dBmV, and in watts the power of ten underflows
    // to 0.
    return level == kNoValue ? kNoValue : level - o.volt;
  }
  if constexpr (U == 7) {
    const double level = Log(10.0, v);
    return level == kNoValue ? kNoValue : level + 30.0;
  }
  if constexpr (U == 9) return v - o.dBuA;
  if constexpr (U == 11) {
    // Power density times the free-space impedance is the square of the field strength, so after
    // the root the value is treated like V/m. A negative v makes the root NaN, which Log turns
    // into kNoValue.
    const double level = Log(20.0, std::sqrt(v * kFreeSpaceImpedance));
    return level == kNoValue ? kNoValue : level - o.volt;
  }
  if constexpr (U == 17) {
    // With d = 20 and a reference of -10 dBm, 50 percent is 20 log10(0.5) - 10 = -16.0206 dBm.
    const double level = Log(d, v / 100.0);
    return level == kNoValue ? kNoValue : level + c.reference;
  }
}

template <uint32_t U>
double FromDbm(const UnitConverter& c, double y, const Offsets& o, double d) {
  if constexpr (U == 1) return y;
  if constexpr (U == 2) return y + o.dBmV;
  if constexpr (U == 3 || U == 8) return y + o.dBuV;
  if constexpr (U == 4) return y - c.reference;
  // At 50 ohms 13.0103 dBm makes the exponent 0 and gives 1 V.
  if constexpr (U == 5 || U == 10) return std::pow(10.0, (y + o.volt) / 20.0);
  if constexpr (U == 7) return std::pow(10.0, (y - 30.0) / 10.0);
  if constexpr (U == 9) return y + o.dBuA;
  if constexpr (U == 11) {
    const double e = std::pow(10.0, (y + o.volt) / 20.0);
    return e * e / kFreeSpaceImpedance;
  }
  if constexpr (U == 17) return 100.0 * std::pow(10.0, (y - c.reference) / d);
}

// fromDbm of the second unit over toDbm of the first.
template <uint32_t A, uint32_t B>
double Composite(const UnitConverter& c, double v) {
  // Equal signs mean that L is taken off and added again: unit 2 to unit 3 is v - (30 + L) + (90 +
  // L) = v + 60 for any L.
  const Offsets* o = OffsetsFor(c.impedanceIndex, ImpedanceSign(A) == ImpedanceSign(B));
  if (!o) return platform::kMissingValue;
  double d = 0.0;
  if constexpr (A == 17 || B == 17) {
    d = PercentDivisor(c.referenceUnit);
    if (d == 0.0) return platform::kMissingValue;
  }
  return FromDbm<B>(c, ToDbm<A>(c, v, *o, d), *o, d);
}

double Identity(const UnitConverter&, double v) {
  return v;
}

double DbToPercent(const UnitConverter&, double v) {
  return 100.0 * std::pow(10.0, v / 20.0);
}

double PercentToDb(const UnitConverter&, double v) {
  return Log(20.0, v / 100.0);
}

// Each number here has a branch in ToDbm and in FromDbm. A new unit needs both, and a case in
// ImpedanceSign if its offset holds L.
constexpr std::array<uint32_t, 11> kUnits = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 17};

template <size_t I, size_t... J>
constexpr std::array<Function, kUnits.size()> Row(std::index_sequence<J...>) {
  return {&Composite<kUnits[I], kUnits[J]>...};
}

template <size_t... I>
constexpr std::array<std::array<Function, kUnits.size()>, kUnits.size()> Table(
    std::index_sequence<I...>) {
  return {Row<I>(std::make_index_sequence<kUnits.size()>{})...};
}

// The row is the unit converted from, the column the unit converted to, both as places in kUnits.
constexpr auto kComposites = Table(std::make_index_sequence<kUnits.size()>{});

// The place of a unit in kUnits; kUnits.size() for a unit without operations.
size_t Place(Type unit) {
  for (size_t k = 0; k < kUnits.size(); ++k)
    if (kUnits[k] == unit) return k;
  return kUnits.size();
}

bool IsFieldLevel(Type unit) {
  return unit == Sys::Unit::dBuV_m || unit == Sys::Unit::dBuA_m;
}
bool IsFieldLinear(Type unit) {
  return unit == Sys::Unit::Volt_m || unit == Sys::Unit::Watt_m2;
}
bool IsField(Type unit) {
  return IsFieldLevel(unit) || IsFieldLinear(unit);
}

}  // namespace

void UnitConverter::init() {
  *this = UnitConverter{};
}

// The reference unit stays Unknown, so percentage pairs that run through Composite give
// platform::kMissingValue until setReferenceUnit is called.
void UnitConverter::init(Type from, Type to, int32_t impedance, double referenceLevel) {
  *this = UnitConverter{};
  fromUnit = from;
  toUnit = to;
  impedanceIndex = impedance;
  reference = referenceLevel;
}

// Writing the public field directly would keep the function of the old pair, since convert selects
// again only when dirty is set.
void UnitConverter::setFromUnit(Type unit) {
  fromUnit = unit;
  dirty = true;
}

void UnitConverter::setToUnit(Type unit) {
  toUnit = unit;
  dirty = true;
}

void UnitConverter::setImpedanceIndex(int32_t index) {
  impedanceIndex = index;
  dirty = true;
}

void UnitConverter::setReference(double level) {
  reference = level;
  dirty = true;
}

void UnitConverter::setReferenceUnit(Type unit) {
  referenceUnit = unit;
  dirty = true;
}

double UnitConverter::convert(double value) {
  if (dirty) {
    convertFunction = selectConverter(fromUnit, toUnit);
    // A pair without an operation passes the value through unchanged, just as equal units do; a
    // caller that must tell them apart can test selectConverter for null.
    if (!convertFunction) convertFunction = &Identity;
    dirty = false;
  }
  return convertFunction(*this, value);
}

UnitConverter::Function UnitConverter::selectConverter(Type from, Type to) {
  // Tested before the table lookup, so equal units convert even when kUnits does not hold them.
  if (from == to) return &Identity;
  const size_t a = Place(from);
  const size_t b = Place(to);
  if (a == kUnits.size() || b == kUnits.size()) return nullptr;
  // Pairs with an operation of their own.
  if (from == Sys::Unit::dB && to == Sys::Unit::Percent) return &DbToPercent;
  // The table entry would bring in the reference and its divisor, and a NaN reference would make
  // the result NaN. Here 10 percent is -20 dB whatever the reference is.
  if (from == Sys::Unit::Percent && to == Sys::Unit::dB) return &PercentToDb;
  // The field level is taken number for number as a dBm level and set against the reference, so no
  // impedance offset enters and any impedance index works.
  if (IsFieldLevel(from) && to == Sys::Unit::Percent) return kComposites[Place(Sys::Unit::dBm)][b];
  if (from == Sys::Unit::Percent && IsFieldLevel(to)) return kComposites[a][Place(Sys::Unit::dBm)];
  // Pairs without an operation.
  if ((from == Sys::Unit::dB && IsField(to)) || (IsField(from) && to == Sys::Unit::dB))
    return nullptr;
  if ((IsFieldLinear(from) && to == Sys::Unit::Percent) ||
      (from == Sys::Unit::Percent && IsFieldLinear(to)))
    return nullptr;
  return kComposites[a][b];
}

}  // namespace Kdl::SA
