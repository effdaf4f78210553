// Total mappings between the setups' unit enumerations and Sys::Unit::Type. Each takes the item
// or unit as a number, so that any number from a file or a caller maps: an input outside the
// listed items gives the default of its row (unit 28 "?" for the item-to-unit mappings, one past
// the last item for the unit-to-item ones).
#pragma once

#include <cstdint>

#include "Runtime/Unit.h"

namespace Kdl::SA {

// 0 dBm, 1 dbmV, 2 dBuV, 3 V, 4 W, 5 dBuV/m, 6 dBuA/m, 7 V/m, 8 W/m^2; else 28.
Sys::Unit::Type AmptUnitToUnitType(uint32_t item);
// The inverse on those nine units; else 9.
uint32_t UnitTypeToAmptUnit(uint32_t unit);
// Power-meter power unit or forward display mode: 0 dBm, 1 W, 2 dB; else 28.
Sys::Unit::Type PmPowerUnitToUnitType(uint32_t item);
// dBm 0, W 1, dB 2; else 3.
uint32_t UnitTypeToPmPowerUnit(uint32_t unit);
uint32_t UnitTypeToPmFwdDispMode(uint32_t unit);
// 0 dBm, 1 W, 2 no unit (23), 3 dB; else 28.
Sys::Unit::Type PmRflDispModeToUnitType(uint32_t item);
// dBm 0, W 1, no unit (23) 2, dB 3; else 4.
uint32_t UnitTypeToPmRflDispMode(uint32_t unit);
// 0 rho, 1 mrho; else 28.
Sys::Unit::Type ReflectionCoefficientUnitToUnitType(uint32_t item);
// 0 m, 1 Ft; else 28.
Sys::Unit::Type LengthUnitTypeToUnitType(uint32_t item);
// The impedance class of an input-impedance code of the amplitude conversion: 0 the 50-ohm
// class, 1 to 4 the 75-ohm class 1; else 2.
uint32_t ImpedanceCodeToClass(uint32_t code);

}  // namespace Kdl::SA
