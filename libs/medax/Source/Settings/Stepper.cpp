/*
 * Computes the value a number of steps above or below a given one, on linear, decade and 1-2-5
 * grids, with an optional dead zone around zero. For the double steppers here, a negative n first
 * switches direction and a negative x is then mirrored, so the helpers work on magnitudes. Grid
 * comparisons allow a few ulps, because a value produced by an earlier step may lie slightly off
 * its grid point.
 */
#include "Settings/Stepper.h"

#include <climits>
#include <cmath>

#include "Runtime/Compare.h"
#include "Settings/Settings.h"

namespace Kdl::Common {
namespace {

constexpr int kUlps = 10;
constexpr int kSearchUlps = 100;

// -INT_MIN does not fit an int, so it becomes INT_MAX, one short of the true count.
int negated(int n) {
  return n == INT_MIN ? INT_MAX : -n;
}

bool definitelyNegative(double x) {
  return Sys::IsDefinitelyLess(x, 0.0, kUlps);
}

// A value that has a decade: positive and finite.
bool hasDecade(double x) {
  return x > 0 && std::isfinite(x);
}

double pow10(long long e) {
  return std::pow(10.0, static_cast<double>(e));
}

}  // namespace

double LinkedLinearDoubleStepper::currentStep() const {
  // Without a linked setting the step starts at 0, which a positive lowerLimit still raises. With
  // value 50, factor 0.1 and lowerLimit 10, the step 5 becomes 10.
  double s = (linkedSetting ? linkedSetting->getValue() : 0.0) * factor;
  if (lowerLimit != 0 && Sys::IsDefinitelyLess(s, lowerLimit, kUlps)) s = lowerLimit;
  if (upperLimit != 0 && Sys::IsDefinitelyGreater(s, upperLimit, kUlps)) s = upperLimit;
  return s;
}

// ---- decade fractions

double LogDecadeFractionDoubleStepper::up(double x, int n) const {
  if (n < 0) return down(x, negated(n));
  if (definitelyNegative(x)) return -downFrom(-x, n);
  return upFrom(x, n);
}

double LogDecadeFractionDoubleStepper::down(double x, int n) const {
  if (n < 0) return up(x, negated(n));
  if (definitelyNegative(x)) return -upFrom(-x, n);
  return downFrom(x, n);
}

// Steps that run past the decade continue from the next decade's first point.
double LogDecadeFractionDoubleStepper::upFrom(double x, int n) const {
  const int m = divisions;
  for (;;) {
    if (!hasDecade(x) || m <= 0) return x;
    const long long e = static_cast<long long>(std::floor(std::log10(x)));
    double lo = pow10(e);
    double hi = pow10(e + 1);
    // A value a hair below a power of ten, or a log10 rounded down, selects the decade underneath;
    // x then counts as the start of the next one.
    if (Sys::AlmostEqual<double>(x, hi, kUlps)) {
      lo = hi;
      hi = pow10(e + 2);
    }
    if (!std::isfinite(hi)) return hi;
    const double step = (hi - lo) / m;
    long long i = static_cast<long long>(std::floor((x - lo) / step));
    double g = lo + static_cast<double>(i) * step;
    // Finds the first grid point clearly above x, with i as its index from lo. With 9 divisions, x
    // = 3 and n = 8, g stops at 4 and i at 3; k = 10 exceeds m, so the search restarts at 10 with
    // n = 1 and returns 20.
    while (x > g || Sys::AlmostEqual<double>(g, x, kSearchUlps)) {
      g += step;
      ++i;
    }
    if (i > m) {  // x lies within the search tolerance of the decade's top: step from there
      x = hi;
      continue;
    }
    const double r = i == m ? hi : g;
    if (n <= 1) return r;
    const long long k = i + n - 1;
    if (k > m) {
      x = hi;
      n = static_cast<int>(k - m);
      continue;
    }
    if (k == m) return hi;
    return r + (n - 1) * step;
  }
}

// Steps that run past the decade continue from the decade below, starting at its top.
double LogDecadeFractionDoubleStepper::downFrom(double x, int n) const {
  const int m = divisions;
  for (;;) {
    if (!hasDecade(x) || m <= 0) return x;
    const long long e = static_cast<long long>(std::ceil(std::log10(x)));
    double hi = pow10(e);
    double lo = pow10(e - 1);
    if (Sys::AlmostEqual<double>(x, lo, kUlps)) {
      hi = lo;
      lo = pow10(e - 2);
    }
    if (!(lo > 0)) return lo;
    const double step = (hi - lo) / m;
    long long i = static_cast<long long>(std::floor((x - lo) / step));
    double g = lo + static_cast<double>(i) * step;
    // Here g ends on the first grid point at or above x, and the answer is the one before it. From
    // 20 with 9 divisions and n = 3, i is 1, so the search restarts at 10 with n = 2 and returns
    // 8.
    while (x > g && Sys::UlpDistance(g, x) > kSearchUlps) {
      g += step;
      ++i;
    }
    if (i <= 0) {  // x lies within the search tolerance of the decade's bottom: step from there
      x = lo;
      continue;
    }
    const double r = i - 1 == 0 ? lo : g - step;
    if (n <= 1) return r;
    if (n > i) {
      x = lo;
      n = static_cast<int>(n - i);
      continue;
    }
    if (n == i) return lo;
    return r - (n - 1) * step;
  }
}

// ---- 1-2-5 series

namespace {

// Integer parts let semiUp and semiDown move along the series without accumulating rounding
// errors.
struct SeriesPoint {
  int mantissa;  // 1, 2 or 5
  long long exponent;
  double value() const { return mantissa * pow10(exponent); }
};

// The first point above x (x positive and finite), then n - 1 points further.
double semiUp(double x, int n) {
  if (!hasDecade(x)) return x;
  const long long e = static_cast<long long>(std::floor(std::log10(x)));
  const double d = pow10(e);
  SeriesPoint p{1, e};
  if (Sys::IsDefinitelyLess(x, 2 * d, kUlps))
    p = {2, e};
  else if (Sys::IsDefinitelyLess(x, 5 * d, kUlps))
    p = {5, e};
  else
    p = {Sys::AlmostEqual<double>(x, pow10(e + 1), kUlps) ? 2 : 1, e + 1};
  // An n below 1 counts as 1. Three points make a decade, so k / 3 moves the exponent and k % 3
  // the mantissa: from 3 with n = 5, the first point 5 and k = 4 give 50, then 100.
  const int k = n < 1 ? 0 : n - 1;
  p.exponent += k / 3;
  if (k % 3 == 1) {
    if (p.mantissa == 1)
      p.mantissa = 2;
    else if (p.mantissa == 2)
      p.mantissa = 5;
    else
      p = {1, p.exponent + 1};
  } else if (k % 3 == 2) {
    if (p.mantissa == 1)
      p.mantissa = 5;
    else if (p.mantissa == 2)
      p = {1, p.exponent + 1};
    else
      p = {2, p.exponent + 1};
  }
  return p.value();
}

// The first point below x, then n - 1 points further down.
double semiDown(double x, int n) {
  if (!hasDecade(x)) return x;
  const long long e = static_cast<long long>(std::floor(std::log10(x)));
  const double d = pow10(e);
  SeriesPoint p{5, e - 1};
  if (Sys::IsDefinitelyGreater(x, 5 * d, kUlps))
    p = {5, e};
  else if (Sys::IsDefinitelyGreater(x, 2 * d, kUlps))
    p = {2, e};
  else if (Sys::IsDefinitelyGreater(x, d, kUlps))
    p = {1, e};
  // From 10 with n = 5, the first point 5 and k = 4 give 0.5, then 0.2.
  const int k = n < 1 ? 0 : n - 1;
  p.exponent -= k / 3;
  if (k % 3 == 1) {
    if (p.mantissa == 1)
      p = {5, p.exponent - 1};
    else if (p.mantissa == 2)
      p.mantissa = 1;
    else
      p.mantissa = 2;
  } else if (k % 3 == 2) {
    if (p.mantissa == 1)
      p = {2, p.exponent - 1};
    else if (p.mantissa == 2)
      p = {5, p.exponent - 1};
    else
      p.mantissa = 1;
  }
  return p.value();
}

}  // namespace

double LogSemi125DoubleStepper::up(double x, int n) const {
  if (n < 0) return down(x, negated(n));
  if (definitelyNegative(x)) return -semiDown(-x, n);
  return semiUp(x, n);
}

double LogSemi125DoubleStepper::down(double x, int n) const {
  if (n < 0) return up(x, negated(n));
  if (definitelyNegative(x)) return -semiUp(-x, n);
  return semiDown(x, n);
}

// ---- zero zone

double ZeroZoneDoubleStepper::up(double x, int n) const {
  if (n < 0) return down(x, negated(n));
  if (definitelyNegative(x)) return -downFrom(-x, n);
  return upFrom(x, n);
}

double ZeroZoneDoubleStepper::down(double x, int n) const {
  if (n < 0) return up(x, negated(n));
  if (definitelyNegative(x)) return -upFrom(-x, n);
  return downFrom(x, n);
}

double ZeroZoneDoubleStepper::upFrom(double x, int n) const {
  // Inside the zone n does not matter and the inner stepper is not asked.
  if (Sys::IsDefinitelyLess(std::fabs(x), zone, kUlps)) return crossZone ? zone : x;
  double y = inner ? inner->up(x, n) : x;
  // The minimum applies to the whole move, not to each of the n steps, and supplies the move when
  // there is no inner stepper.
  if (y - x < minimumStep) y = x + minimumStep;
  if (Sys::IsDefinitelyLess(std::fabs(y), zone, kUlps)) return zeroAllowed ? 0.0 : -zone;
  return y;
}

double ZeroZoneDoubleStepper::downFrom(double x, int n) const {
  if (Sys::IsDefinitelyLess(std::fabs(x), zone, kUlps)) return crossZone ? -zone : x;
  double y = inner ? inner->down(x, n) : x;
  if (x - y < minimumStep) y = x - minimumStep;
  // Only the landing point is tested: with zone 2, a move from 5 to 1 is caught, while one from 5
  // to -3 passes over the zone and stands.
  if (Sys::IsDefinitelyLess(std::fabs(y), zone, kUlps)) return zeroAllowed ? 0.0 : zone;
  return y;
}

// ---- unsigned

uint32_t LinearUnsignedIntegerStepper::down(uint32_t x, int n) const {
  const uint32_t d = static_cast<uint32_t>(n) * step;
  // With step 3, x = 5 goes to 2 for n = 1, and to 0 for n = 2, where plain subtraction would
  // wrap.
  return d > 0 && x < d ? 0 : x - d;
}

}  // namespace Kdl::Common
