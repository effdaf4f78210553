/*
 * Holds the attributes of a limit line, validates them together with its points, and evaluates the
 * limit at a given x. Setters store without testing and then call forgetChecks; contentValid
 * judges the line as a whole. getLimitValue does not ask contentValid: it needs only points in
 * ascending order, so it also evaluates a line that fails validation for another reason, such as
 * its unit.
 */
#include "tables/LimitLine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "Runtime/Compare.h"
#include "Serialization/Members.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;

namespace {

constexpr const char* kInvalidLimitLine = "Invalid limit line";

bool IsXUnit(Sys::Unit::Type unit) {
  return unit == Sys::Unit::Meter || unit == Sys::Unit::Second || unit == Sys::Unit::Hertz;
}

bool IsYUnit(Sys::Unit::Type unit) {
  switch (unit) {
    case Sys::Unit::dBm:
    case Sys::Unit::dBmV:
    case Sys::Unit::dBuV:
    case Sys::Unit::dB:
    case Sys::Unit::Volt:
    case Sys::Unit::Watt:
    case Sys::Unit::dBuV_m:
    case Sys::Unit::dBuA_m:
    case Sys::Unit::Volt_m:
    case Sys::Unit::Watt_m2:
    case Sys::Unit::Degree:
      return true;
    default:
      return false;
  }
}

// The stored enumerations are compared as signed 32-bit values.
template <class E>
bool BelowTwo(E value) {
  return static_cast<int32_t>(value) < 2;
}

bool Near(double a, double b) {
  return Sys::UlpDistance(a, b) <= kTableUlps;
}

}  // namespace

LimitLine::LimitLine() : PointTable("SaLimitLine", kInvalidLimitLine) {
  // A virtual call in a constructor does not reach a derived override, so this runs
  // LimitLine::clear.
  clear();
}

void LimitLine::clear() {
  clearShape();
  xUnit = Sys::Unit::Hertz;
  yUnit = Sys::Unit::dBm;
  xScaling = XScaling::Absolute;
  limitType = LimitType::Upper;
  traceId = TraceId::Type{};
}

void LimitLine::setXUnit(Sys::Unit::Type unit) {
  xUnit = unit;
  forgetChecks();
}

void LimitLine::setYUnit(Sys::Unit::Type unit) {
  yUnit = unit;
  forgetChecks();
}

void LimitLine::setXScale(XScaling::Type scaling) {
  xScaling = scaling;
  forgetChecks();
}

void LimitLine::setLimitType(LimitType::Type type) {
  limitType = type;
  forgetChecks();
}

void LimitLine::setTraceId(TraceId::Type id) {
  traceId = id;
  forgetChecks();
}

void LimitLine::setPointX(size_t row, double x) {
  pointAt(row).x = x;
  // Moving a point can break the x order that contentValid and getLimitValue rely on, so earlier
  // check results must not survive the write.
  forgetChecks();
}

void LimitLine::setPointY(size_t row, double y) {
  pointAt(row).y = y;
  forgetChecks();
}

void LimitLine::loadFile(const std::filesystem::path& file) {
  LoadTableFile(*this, LimitLine(), file);
}

void LimitLine::registerContent(ser::MemberMap& map) {
  map.add(2, ser::Var(description));
  map.add(3, ser::Var(xUnit));
  map.add(4, ser::Var(yUnit));
  map.add(5, ser::Var(xScaling));
  map.add(6, ser::Var(limitType));
  map.add(7, ser::Var(traceId));
  map.add(8, ser::Var(points));
}

bool LimitLine::contentValid() const {
  // The order test covers the x values only, so y needs its own finiteness test. Two points are
  // the minimum for a valid line.
  return textsFit() && IsXUnit(xUnit) && IsYUnit(yUnit) && BelowTwo(xScaling) &&
         BelowTwo(limitType) && BelowTwo(traceId) && points.size() >= 2 && isAscending() &&
         std::all_of(points.begin(), points.end(),
                     [](const DataPoint& p) { return std::isfinite(p.y); });
}

double LimitLine::getLimitValue(double x) const {
  const double noLimit = limitType == LimitType::Upper ? std::numeric_limits<double>::infinity()
                                                       : -std::numeric_limits<double>::infinity();
  // NaN is rejected first because it compares false with everything and would slip through the
  // range tests below.
  if (points.empty() || std::isnan(x) || !isAscending()) return noLimit;
  if (Sys::IsDefinitelyLess(x, points.front().x, kTableUlps) ||
      Sys::IsDefinitelyGreater(x, points.back().x, kTableUlps))
    return noLimit;

  // lo: the first point at or above x, or the one before it when that point is not at x.
  // hi: the last point at or below x, or the one after it when that point is not at x.
  const auto atOrAbove = [x](const DataPoint& p) { return p.x > x || Near(p.x, x); };
  const auto atOrBelow = [x](const DataPoint& p) { return p.x < x || Near(p.x, x); };
  const size_t n = points.size();
  size_t first = n;  // first point at or above x
  size_t last = n;   // last point at or below x
  if (isNonDecreasing()) {
    // Both tests change their answer once along the points: search.
    first = static_cast<size_t>(
        std::partition_point(points.begin(), points.end(), std::not_fn(atOrAbove)) -
        points.begin());
    const size_t below = static_cast<size_t>(
        std::partition_point(points.begin(), points.end(), atOrBelow) - points.begin());
    // With no point at or below x, last stays n and the check after the branches returns noLimit.
    if (below > 0) last = below - 1;
  } else {
    // Drops within the tolerance: scan from both ends.
    for (size_t i = 0; i < n && first == n; ++i)
      if (atOrAbove(points[i])) first = i;
    // i runs one above the index, so the unsigned counter can stop at 0 without wrapping.
    for (size_t i = n; i > 0 && last == n; --i)
      if (atOrBelow(points[i - 1])) last = i - 1;
  }
  if (first == n || last == n) return noLimit;
  // For points (0, 10) and (10, 20) and x = 5, first is 1 and last is 0; neither is at x, so lo
  // becomes 0, hi becomes 1 and the result is 10 + 5 / 10 * 10 = 15.
  const size_t lo = Near(points[first].x, x) ? first : first - 1;
  const size_t hi = Near(points[last].x, x) ? last : last + 1;
  // first - 1 wraps to a huge value when first is 0, and last + 1 can reach n; this one test
  // catches both before the points are indexed.
  if (lo >= n || hi >= n) return noLimit;

  const DataPoint& a = points[lo];
  const DataPoint& b = points[hi];
  if (lo == hi) return a.y;
  if (!Sys::AlmostEqual<double>(a.x, b.x, kTableUlps))
    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
  return limitType == LimitType::Upper ? std::min(a.y, b.y) : std::max(a.y, b.y);
}

}  // namespace Kdl::SA
