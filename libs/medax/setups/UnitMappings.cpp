/*
 * Translates between item numbers and unit types through fixed lists in which the position is the
 * item number. Both directions of a mapping use the same list, so they agree as long as its units
 * are distinct. The impedance code is classified by comparison instead.
 */
#include "setups/UnitMappings.h"

#include <array>
#include <utility>

namespace Kdl::SA {

namespace {

using Sys::Unit::Type;

// Item k maps to units[k]; the inverse finds the unit's position.
template <size_t N>
struct UnitList {
  // Reordering the list renumbers its items, and appending a unit also moves the "not found"
  // result of toItem, which is N.
  std::array<Type, N> units;

  Type toUnit(uint32_t item) const { return item < N ? units[item] : Sys::Unit::Unknown; }
  // An unlisted unit gives N, which toUnit turns into Unknown: in a list of three, toItem returns
  // 3 and toUnit(3) is Unknown.
  uint32_t toItem(uint32_t unit) const {
    for (uint32_t k = 0; k < N; ++k)
      if (units[k] == unit) return k;
    return N;
  }
};

constexpr UnitList<9> kAmptUnits{{Sys::Unit::dBm, Sys::Unit::dBmV, Sys::Unit::dBuV, Sys::Unit::Volt,
                                  Sys::Unit::Watt, Sys::Unit::dBuV_m, Sys::Unit::dBuA_m,
                                  Sys::Unit::Volt_m, Sys::Unit::Watt_m2}};
constexpr UnitList<3> kPmPowerUnits{{Sys::Unit::dBm, Sys::Unit::Watt, Sys::Unit::dB}};
// NoText at position 2 pushes dB to 3, whereas dB is item 2 in kPmPowerUnits, so item numbers of
// the two lists cannot be exchanged.
constexpr UnitList<4> kPmRflDispModes{
    {Sys::Unit::dBm, Sys::Unit::Watt, Sys::Unit::NoText, Sys::Unit::dB}};
constexpr UnitList<2> kReflectionCoefficientUnits{{Sys::Unit::Rho, Sys::Unit::MilliRho}};
constexpr UnitList<2> kLengthUnits{{Sys::Unit::Meter, Sys::Unit::Feet}};

}  // namespace

Type AmptUnitToUnitType(uint32_t item) {
  return kAmptUnits.toUnit(item);
}
uint32_t UnitTypeToAmptUnit(uint32_t unit) {
  return kAmptUnits.toItem(unit);
}
Type PmPowerUnitToUnitType(uint32_t item) {
  return kPmPowerUnits.toUnit(item);
}
uint32_t UnitTypeToPmPowerUnit(uint32_t unit) {
  return kPmPowerUnits.toItem(unit);
}
// Shares the power unit list, so a change to that list changes the forward display modes too.
uint32_t UnitTypeToPmFwdDispMode(uint32_t unit) {
  return kPmPowerUnits.toItem(unit);
}
Type PmRflDispModeToUnitType(uint32_t item) {
  return kPmRflDispModes.toUnit(item);
}
uint32_t UnitTypeToPmRflDispMode(uint32_t unit) {
  return kPmRflDispModes.toItem(unit);
}
Type ReflectionCoefficientUnitToUnitType(uint32_t item) {
  return kReflectionCoefficientUnits.toUnit(item);
}
Type LengthUnitTypeToUnitType(uint32_t item) {
  return kLengthUnits.toUnit(item);
}
// Code 4 still gives 1 and code 5 gives 2; a negative number converted to uint32_t becomes large
// and also gives 2.
uint32_t ImpedanceCodeToClass(uint32_t code) {
  return code == 0 ? 0 : code <= 4 ? 1 : 2;
}

}  // namespace Kdl::SA
