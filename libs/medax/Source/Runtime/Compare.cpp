#include "Runtime/Compare.h"

#include <bit>

namespace Sys {
namespace {

// Maps the bit pattern so that integer order equals the order of the numbers (+0 and -0 → 0).
uint64_t ordered64(double x) {
  const auto bits = std::bit_cast<uint64_t>(x);
  return (bits >> 63) ? uint64_t{0x8000000000000000} - bits : bits;
}

uint32_t ordered32(float x) {
  const auto bits = std::bit_cast<uint32_t>(x);
  return (bits >> 31) ? uint32_t{0x80000000} - bits : bits;
}

}  // namespace

int64_t UlpDistance(double a, double b) {
  const uint64_t d = ordered64(a) - ordered64(b);  // wrapping
  if (d == uint64_t{0x8000000000000000}) return INT64_MAX;
  const auto signedD = static_cast<int64_t>(d);
  return signedD < 0 ? static_cast<int64_t>(uint64_t{0} - d) : signedD;
}

template <>
bool AlmostEqual<double>(double a, double b, int maxUlps) {
  return UlpDistance(a, b) <= maxUlps;
}

template <>
bool AlmostEqual<float>(float a, float b, int maxUlps) {
  const uint32_t d = ordered32(a) - ordered32(b);
  int64_t distance;
  if (d == uint32_t{0x80000000}) {
    distance = INT32_MAX;
  } else {
    const auto signedD = static_cast<int32_t>(d);
    distance = signedD < 0 ? -int64_t{signedD} : int64_t{signedD};
  }
  return distance <= maxUlps;
}

bool IsDefinitelyLess(double a, double b, int maxUlps) {
  return a < b && UlpDistance(a, b) > maxUlps;
}

bool IsDefinitelyGreater(double a, double b, int maxUlps) {
  return a > b && UlpDistance(a, b) > maxUlps;
}

bool IsGreaterOrAlmostEqual(double a, double b, int32_t maxUlps) {
  return a > b || UlpDistance(a, b) <= maxUlps;
}

bool IsLessOrAlmostEqual(double a, double b, int32_t maxUlps) {
  return a < b || UlpDistance(a, b) <= maxUlps;
}

bool IsNaN(double x) {
  const auto bits = std::bit_cast<uint64_t>(x);
  return (bits & 0x7FF0000000000000) == 0x7FF0000000000000 && (bits & 0x000FFFFFFFFFFFFF) != 0;
}

}  // namespace Sys
