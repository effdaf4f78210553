#include "values/ErrorRate.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "Runtime/Compare.h"
#include "Serialization/DirectMembers.h"
#include "Serialization/Members.h"

namespace Sys {

double RoundToStep(double x, double step) {
  // Added after the half, so that a quotient a few ulps below it still rounds up.
  constexpr double kEpsilon = 2.220446049250313e-16;
  if (x >= 0) return step * std::floor(x / step + 0.5 + kEpsilon);
  return -(step * std::floor(-x / step + 0.5 + kEpsilon));
}

}  // namespace Sys

namespace Sys::Ta {

namespace {
constexpr int kMaxUlps = 10;
// Below this the power of ten that scales a rate into [1, 10) is beyond the double range.
constexpr double kSmallestRate = 1e-308;
}  // namespace

void ErrorRateType::setValue(double rate) {
  if (UlpDistance(rate, 0.0) <= kMaxUlps) {
    mantissa = 0;
    exponent = 0;
    return;
  }
  if (IsDefinitelyGreater(rate, 0.0, kMaxUlps) && IsDefinitelyLess(rate, 1.0, kMaxUlps)) {
    if (rate < kSmallestRate) {
      mantissa = 0;
      exponent = 0;
      return;
    }
    exponent = static_cast<int32_t>(std::ceil(-std::log10(rate)));
    const double scaled = rate * std::pow(10.0, exponent);
    mantissa = static_cast<uint32_t>(RoundToStep(scaled, 0.1) * 10.0);
    return;
  }
  mantissa = 10;
  exponent = 0;
}

double ErrorRateType::getValue() const {
  // The exponent may come from a file: negated as a double, never as an int.
  return std::pow(10.0, -static_cast<double>(exponent)) * (mantissa / 10.0);
}

std::ostream& operator<<(std::ostream& os, const ErrorRateType& rate) {
  const std::ios_base::fmtflags flags = os.flags();
  const std::streamsize precision = os.precision();
  const char fill = os.fill();
  os.flags(std::ios_base::fixed | std::ios_base::dec | std::ios_base::right);
  os.precision(1);
  os.width(2);
  os << rate.mantissa / 10.0 << 'E' << (rate.exponent > 0 ? '-' : '+');
  os.fill('0');
  os.width(2);
  os << std::llabs(static_cast<long long>(rate.exponent));
  os.flags(flags);
  os.precision(precision);
  os.fill(fill);
  return os;
}

void registerNonIntrusiveMembers(Serialization::MemberMap& map, ErrorRateType& rate) {
  using Serialization::VarAs;
  map.add(0, VarAs<Serialization::ULongInt>(rate.mantissa));
  map.add(1, VarAs<Serialization::LongInt>(rate.exponent));
}

}  // namespace Sys::Ta

namespace Sys::Serialization {
namespace {

// A member of registerNonIntrusiveMembers: the field stored as W.
template <class W, auto Field>
void ReadRateField(void* rate, uint32_t, Source& source) {
  W value{};
  Codec<W>::readTagged(source, value);
  static_cast<Ta::ErrorRateType*>(rate)->*Field = value;
}
template <class W, auto Field>
void WriteRateField(void* rate, uint32_t, Destination& destination) {
  Codec<W>::writeTagged(destination, W(static_cast<Ta::ErrorRateType*>(rate)->*Field));
}

constexpr DirectMember kRateMembers[] = {
    {0, 0, 0, &ReadRateField<ULongInt, &Ta::ErrorRateType::mantissa>,
     &WriteRateField<ULongInt, &Ta::ErrorRateType::mantissa>},
    {1, 0, 0, &ReadRateField<LongInt, &Ta::ErrorRateType::exponent>,
     &WriteRateField<LongInt, &Ta::ErrorRateType::exponent>},
};

// The composite read through the list (the hooks of the wrapper are the defaults).
class RateReader final : public NonIntrusiveCompositeWrapper<Ta::ErrorRateType> {
 public:
  explicit RateReader(Ta::ErrorRateType* rate)
      : NonIntrusiveCompositeWrapper<Ta::ErrorRateType>(rate), rate_(rate) {}
  bool readMembersDirect(Source& source) override {
    void* const parts[] = {rate_};
    ReadDirectComposite(source, kRateMembers, parts);
    return true;
  }

 private:
  Ta::ErrorRateType* rate_;
};

}  // namespace

void Codec<Ta::ErrorRateType>::get(Source& s, Ta::ErrorRateType& v) {
  RateReader reader(&v);
  Unserialize(reader, s);
}

}  // namespace Sys::Serialization
