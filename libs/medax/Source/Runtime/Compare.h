// Tolerant comparison of floating-point numbers by units in the last place (ulp). Callers pass
// maxUlps = 10. NaN is compared through its bit pattern like any other value.
#pragma once

#include <cstdint>

namespace Sys {

// The distance of a and b in ulps; +0 and -0 are 0 apart. A difference of exactly 2^63 gives
// 0x7FFFFFFFFFFFFFFF.
int64_t UlpDistance(double a, double b);

template <class T>
bool AlmostEqual(T a, T b, int maxUlps);
template <>
bool AlmostEqual<double>(double a, double b, int maxUlps);
template <>
bool AlmostEqual<float>(float a, float b, int maxUlps);

// a < b by more than maxUlps; false for unordered operands.
bool IsDefinitelyLess(double a, double b, int maxUlps);
// a > b by more than maxUlps; false for unordered operands.
bool IsDefinitelyGreater(double a, double b, int maxUlps);
// a > b, or a within maxUlps of b.
bool IsGreaterOrAlmostEqual(double a, double b, int32_t maxUlps);
// a < b, or a within maxUlps of b.
bool IsLessOrAlmostEqual(double a, double b, int32_t maxUlps);

bool IsNaN(double x);

}  // namespace Sys
