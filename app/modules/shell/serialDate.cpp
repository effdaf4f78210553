/*
 * Converts between QDateTime and serial days, keeping whole days and time of day apart because the
 * fraction counts forwards on both sides of the epoch.
 */
#include "modules/shell/serialDate.h"

#include <cmath>

namespace vdk {

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
constexpr double kMostDays = 1e9;  // far beyond year 9999, well inside what QDate holds

}  // namespace

double SerialDayOf(const QDateTime& t) {
  const auto days = static_cast<double>(kEpoch.daysTo(t.date()));
  const double frac = t.time().msecsSinceStartOfDay() / kMsPerDay;
  // For 29 December 1899, 06:00, days is -1 and frac 0.25; subtracting gives -1.25.
  return days >= 0 ? days + frac : days - frac;
}

QDateTime DateTimeOfSerialDay(double day, int resolutionMs) {
  if (!std::isfinite(day) || std::fabs(day) > kMostDays || resolutionMs < 1) return {};
  const double whole = std::trunc(day);
  const double frac = std::fabs(day - whole);
  const int64_t steps = std::llround(frac * (kMsPerDay / resolutionMs));
  const int64_t ms = steps * resolutionMs;
  QDate d = kEpoch.addDays(static_cast<qint64>(whole));
  // QTime cannot hold 24:00: at 1000 ms a fraction of 0.999999 rounds to 86400 steps, a full day.
  if (ms >= static_cast<int64_t>(kMsPerDay)) return QDateTime(d.addDays(1), QTime(0, 0));
  return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

}  // namespace vdk
