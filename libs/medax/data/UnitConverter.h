// Conversion of an amplitude value from one unit to another (units of Sys::Unit::Type): the
// level units dBm, dBmV, dBuV, dBuV/m, dBuA/m, the linear units V, W, V/m, W/m^2, the relative
// unit dB and the percentage, at a reference impedance of 50 or 75 ohms. Every conversion goes
// through dBm; a logarithm of a value that is not positive gives -1e6, which the second step
// carries on.
//
//   Kdl::SA::UnitConverter c;
//   c.setFromUnit(Sys::Unit::dBm);
//   c.setToUnit(Sys::Unit::dBmV);
//   c.setImpedanceIndex(0);            // 0: 50 ohms, 1: 75 ohms
//   double v = c.convert(0.0);         // 46.98970004336019
//
// An impedance index other than 0 and 1 has no offsets: a conversion whose result depends on
// the impedance gives platform::kMissingValue (pairs whose offsets cancel, and pairs without
// one, still convert). A percentage conversion whose reference unit has no divisor gives
// platform::kMissingValue as well.
#pragma once

#include <cstdint>
#include <limits>

#include "Runtime/Unit.h"

namespace Kdl::SA {

struct UnitConverter {
  using Function = double (*)(const UnitConverter&, double);

  // The result of a logarithm of a value that is not positive.
  static constexpr double kNoValue = -1000000.0;

  Sys::Unit::Type fromUnit = Sys::Unit::Unknown;
  Sys::Unit::Type toUnit = Sys::Unit::Unknown;
  int32_t impedanceIndex = 2;
  // The reference of dB and %, in dBm.
  double reference = std::numeric_limits<double>::quiet_NaN();
  // Selects the divisor of the percentage: 20 for dBm, dBmV, dBuV, dB, V, dBuV/m, dBuA/m, V/m
  // and %; 10 for W and W/m^2.
  Sys::Unit::Type referenceUnit = Sys::Unit::Unknown;
  bool dirty = true;
  Function convertFunction = nullptr;

  // The initial values above.
  void init();
  // The older-generation converter's form: reference unit 28.
  void init(Sys::Unit::Type from, Sys::Unit::Type to, int32_t impedance, double referenceLevel);

  void setFromUnit(Sys::Unit::Type unit);
  void setToUnit(Sys::Unit::Type unit);
  void setImpedanceIndex(int32_t index);
  void setReference(double level);
  void setReferenceUnit(Sys::Unit::Type unit);

  // The value in toUnit. The operation is chosen again after a setter ran.
  double convert(double value);

  // The identity for equal units; the operation of the pair, or null when the pair has none.
  static Function selectConverter(Sys::Unit::Type from, Sys::Unit::Type to);
};

}  // namespace Kdl::SA
