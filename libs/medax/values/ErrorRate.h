// Error rates of digital-TV results (bit and packet error ratios and their limits), held the way
// the instrument shows them: two decimal digits and a power of ten, 2.4E-05.
//
// File form: a composite of 0 mantissa (code 9) and 1 exponent (code 8).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "Serialization/Codec.h"
#include "Serialization/Member.h"

namespace Sys {

// x rounded to a multiple of step; halves (and quotients a few ulps below a half) round away
// from zero.
double RoundToStep(double x, double step);

}  // namespace Sys

namespace Sys::Ta {

// The rate is mantissa / 10 * 10^-exponent.
struct ErrorRateType {
  // The leading digits in tenths: 10 to 100 for a rate set from a value in (0, 1), 0 for zero.
  uint32_t mantissa = 0;
  // The negated decimal exponent.
  int32_t exponent = 1;

  ErrorRateType() = default;
  constexpr ErrorRateType(uint32_t m, int32_t e) : mantissa(m), exponent(e) {}
  explicit ErrorRateType(double rate) { setValue(rate); }

  // 0 (and anything within 10 ulps of it) gives (0, 0); a rate in (0, 1) two digits and its
  // exponent; rates of 1 and above, negative rates and NaN (10, 0). Rates below 1e-308, whose
  // power of ten leaves the double range, give (0, 0).
  void setValue(double rate);
  double getValue() const;

  uint32_t getMantissa() const { return mantissa; }
  void setMantissa(uint32_t m) { mantissa = m; }
  int32_t getExponent() const { return exponent; }
  void setExponent(int32_t e) { exponent = e; }

  friend bool operator==(const ErrorRateType&, const ErrorRateType&) = default;
};
static_assert(sizeof(ErrorRateType) == 8 && alignof(ErrorRateType) == 4);

// "1.5E-03": the mantissa in fixed notation with one decimal, "E", the sign of the power and its
// magnitude in at least two digits. The stream's format state is left as it was.
std::ostream& operator<<(std::ostream& os, const ErrorRateType& rate);

// The members of the composite (found by the serialization through argument-dependent lookup).
void registerNonIntrusiveMembers(Serialization::MemberMap& map, ErrorRateType& rate);

}  // namespace Sys::Ta

namespace Sys::Serialization {

// The composite of registerNonIntrusiveMembers; a read takes the two members from a constant list
// instead of member objects per value.
template <>
struct Codec<Ta::ErrorRateType> : CodecBase<Codec<Ta::ErrorRateType>, Ta::ErrorRateType> {
  static constexpr int code = kCodeComposite;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return versioned ? 1 : 0; }
  static void put(Destination& d, const Ta::ErrorRateType& v) {
    NonIntrusiveCompositeWrapper<Ta::ErrorRateType> wrapper(const_cast<Ta::ErrorRateType*>(&v));
    Serialize(wrapper, d);
  }
  static void get(Source& s, Ta::ErrorRateType& v);
};

}  // namespace Sys::Serialization
