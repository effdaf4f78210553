/*
 * Rounds doubles to multiples of a step or of 1 / multiplier and tests whether a value already is
 * one. The public methods take off the sign, work on the magnitude and put the sign back. The two
 * classes lean on each other: scaled mode multiplies and asks the shared integer rounder, which
 * hands magnitudes too large for int64_t to a shared step rounder of 1.0. That one runs in step
 * mode and never calls back, so the recursion ends there.
 */
#include "Settings/Rounder.h"

#include <cmath>
#include <cstdint>

#include "Runtime/Compare.h"

namespace Kdl::Common {
namespace {

constexpr int kUlps = 10;

bool definitelyNegative(double x) {
  return Sys::IsDefinitelyLess(x, 0.0, kUlps);
}

// The scaled rounders' integer rounding and, beyond the 64-bit range, the integer rounder's
// (immutable, so shared by all).
const IntegerDoubleRounder& Integer() {
  // Built on first use, so rounders used while other static objects are constructed find it ready.
  static const IntegerDoubleRounder shared;
  return shared;
}
const SingleRangeDoubleRounder& WholeSteps() {
  static const SingleRangeDoubleRounder shared(1.0);
  return shared;
}

}  // namespace

SingleRangeDoubleRounder::SingleRangeDoubleRounder(double s) : step(s) {}

// The argument type alone picks the mode: a double is a step, a uint64_t a multiplier. A plain int
// would be ambiguous. `step` stays 0 here, so scaled mode must branch off before the fmod lines.
SingleRangeDoubleRounder::SingleRangeDoubleRounder(uint64_t m) : multiplier(m), scaled(true) {}

SingleRangeDoubleRounder::~SingleRangeDoubleRounder() = default;

double SingleRangeDoubleRounder::round(double x) const {
  return definitelyNegative(x) ? -roundMagnitude(-x) : roundMagnitude(x);
}

double SingleRangeDoubleRounder::roundUp(double x) const {
  return definitelyNegative(x) ? -upMagnitude(-x) : upMagnitude(x);
}

double SingleRangeDoubleRounder::roundDown(double x) const {
  return definitelyNegative(x) ? -downMagnitude(-x) : downMagnitude(x);
}

bool SingleRangeDoubleRounder::accepts(double x) const {
  return acceptsMagnitude(definitelyNegative(x) ? -x : x);
}

double SingleRangeDoubleRounder::roundMagnitude(double x) const {
  if (scaled) {
    const double m = static_cast<double>(multiplier);
    // With multiplier 100, 1.236 becomes 123.6, then 124, then 1.24. Dividing by the whole number
    // avoids the error that a step of 0.01, which has no exact binary form, would bring in.
    return Integer().round(m * x) / m;
  }
  const double r = std::fmod(x, step);
  // A remainder of half a step, or too close to half to tell, goes up: with step 0.5, 1.3 leaves
  // 0.3 and gives 1.5.
  return Sys::IsDefinitelyLess(r, step * 0.5, kUlps) ? x - r : x - r + step;
}

double SingleRangeDoubleRounder::upMagnitude(double x) const {
  if (scaled) {
    const double m = static_cast<double>(multiplier);
    return Integer().roundUp(m * x) / m;
  }
  const double r = roundMagnitude(x);
  // Only a value clearly above its nearest multiple moves on, so noise on an exact multiple does
  // not cost a whole step. With step 0.5, 1.1 goes to 1.0 and then 1.5.
  return Sys::IsDefinitelyGreater(x, r, kUlps) ? r + step : r;
}

double SingleRangeDoubleRounder::downMagnitude(double x) const {
  if (scaled) {
    const double m = static_cast<double>(multiplier);
    return Integer().roundDown(m * x) / m;
  }
  const double r = roundMagnitude(x);
  return Sys::IsDefinitelyLess(x, r, kUlps) ? r - step : r;
}

bool SingleRangeDoubleRounder::acceptsMagnitude(double x) const {
  // The product may miss the whole number slightly: 0.29 * 100 gives 28.999999999999996, which the
  // integer rounder's tolerance still accepts.
  if (scaled) return Integer().accepts(static_cast<double>(multiplier) * x);
  const double r = std::fmod(x, step);
  // The remainder of an exact multiple lands near 0 or, for steps that have no exact binary
  // form, just below the step.
  return Sys::AlmostEqual<double>(x, x - r, kUlps) ||
         Sys::AlmostEqual<double>(x, x - r + step, kUlps);
}

IntegerDoubleRounder::IntegerDoubleRounder() = default;

IntegerDoubleRounder::~IntegerDoubleRounder() = default;

double IntegerDoubleRounder::roundMagnitude(double x) const {
  const double t = x + 0.5;
  // The cast cuts off the fraction, so 2.5 becomes 3.0 and then 3. It is undefined for values
  // outside int64_t, hence the test before it.
  if (static_cast<long double>(t) < 9223372036854775807.0L)
    return static_cast<double>(static_cast<int64_t>(t));
  // Doubles of this size have no fraction left, so the step rounder returns x unchanged.
  return WholeSteps().round(x);
}

double IntegerDoubleRounder::round(double x) const {
  return definitelyNegative(x) ? -roundMagnitude(-x) : roundMagnitude(x);
}

double IntegerDoubleRounder::roundUp(double x) const {
  if (definitelyNegative(x)) return -roundUp(-x);
  const double r = roundMagnitude(x);
  return Sys::IsDefinitelyGreater(x, r, kUlps) ? r + 1 : r;
}

double IntegerDoubleRounder::roundDown(double x) const {
  if (definitelyNegative(x)) return -roundDown(-x);
  const double r = roundMagnitude(x);
  return Sys::IsDefinitelyLess(x, r, kUlps) ? r - 1 : r;
}

bool IntegerDoubleRounder::accepts(double x) const {
  return Sys::UlpDistance(x, round(x)) <= kUlps;
}

}  // namespace Kdl::Common
