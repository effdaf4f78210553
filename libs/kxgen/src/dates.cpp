// Automation dates (days since 30 December 1899, time of day as the fraction) to and from
// calendar dates, on the proleptic Gregorian calendar of <chrono>.
#include <kxgen/kxgen.h>
#include <platform/guard.h>
#include <platform/numtext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days kEpoch = std::chrono::year{1899} / std::chrono::December / 30;

// The range of automation dates (1 Jan 100 to 31 Dec 9999). Outside it the formatters refuse,
// which also keeps every conversion below within integer range.
constexpr double kFirstDate = -657434.0;
constexpr double kEndDate = 2958466.0;

// Whole years of 400 (146097 days) repeat the calendar: years beyond what <chrono> holds are
// counted in them.
constexpr int64_t kCycleYears = 400;
constexpr int64_t kCycleDays = 146097;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Fields outside their ranges carry over, as calendar arithmetic does: month 0 is December of
// the year before, month 13 January of the next, day 0 the last day of the month before, hours
// beyond 23 the next day.
double CalendarToDate(int64_t day, int64_t month, int64_t year, int64_t hour, int64_t minute,
                      int64_t second) {
  const int64_t months = year * 12 + (month - 1);
  const int64_t y = FloorDiv(months, 12);
  const auto m = static_cast<unsigned>(months - y * 12 + 1);
  const int64_t cycles = FloorDiv(y - 1600, kCycleYears);
  const auto inCycle = static_cast<int>(y - cycles * kCycleYears);  // 1600 to 1999
  const sys_days first = std::chrono::year{inCycle} / std::chrono::month{m} / 1;
  const int64_t n = (first - kEpoch).count() + cycles * kCycleDays + (day - 1);
  return static_cast<double>(n) + static_cast<double>(hour * 3600 + minute * 60 + second) / 86400.0;
}

// Broken-down form of an automation date; false outside the automation date range. The time of
// day is the fraction's seconds, truncated after adding a millisecond, with the date's sign.
bool DateToTm(double date, std::tm& tm) {
  if (!(date >= kFirstDate && date < kEndDate)) return false;
  const double w = std::trunc(date);
  const double f = date - w;
  const auto s = static_cast<int64_t>(std::trunc(f * 86400.0 + 0.001));
  const sys_days day = kEpoch + days{static_cast<int64_t>(w)};
  const year_month_day ymd{day};
  tm = std::tm{};
  tm.tm_sec = static_cast<int>(s % 60);
  tm.tm_min = static_cast<int>((s % 3600) / 60);
  tm.tm_hour = static_cast<int>(s / 3600);
  tm.tm_mday = static_cast<int>(unsigned(ymd.day()));
  tm.tm_mon = static_cast<int>(unsigned(ymd.month())) - 1;
  tm.tm_year = int(ymd.year()) - 1900;
  // Locales that show the weekday need it.
  tm.tm_wday = static_cast<int>(std::chrono::weekday{day}.c_encoding());
  return true;
}

// One field of a date or time text: a run of decimal digits (empty: 0), then exactly one
// separator character is skipped, never the terminating NUL.
int64_t NextField(const char*& p) {
  constexpr int64_t kCap = 999999999;
  int64_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = std::min<int64_t>(v * 10 + (*p - '0'), kCap);
    ++p;
  }
  if (*p) ++p;
  return v;
}

int64_t FullYear(int64_t y) {
  if (y < 100) return y < 80 ? 2000 + y : 1900 + y;
  return y;
}

// Puts as much of the text as fits into a buffer of `size` bytes, NUL-terminated; its length.
int32_t Written(const std::string& text, char* out, int32_t size) {
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int32_t>(n);
}

// The fields as zero-padded decimal numbers, "%02d%02d%02d" in the C locale.
std::string Digits(std::initializer_list<std::pair<int, int>> fields) {
  std::string text;
  for (const auto& [value, width] : fields) platform::numtext::AppendPadded(text, value, width);
  return text;
}

int32_t Empty(char* out) {
  if (out) out[0] = '\0';
  return 0;
}

int32_t FormatTm(double date, char* out, int32_t size, const char* format) {
  if (!out || size <= 0) return 0;
  std::tm tm;
  if (!DateToTm(date, tm)) {
    out[0] = '\0';
    return 0;
  }
  const size_t n = std::strftime(out, static_cast<size_t>(size), format, &tm);
  if (n == 0) out[0] = '\0';
  return static_cast<int32_t>(n);
}

}  // namespace

extern "C" {

double GenCDTTD(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                int32_t second) noexcept {
  return CalendarToDate(day, month, year, hour, minute, second);
}

double GenStrToDateC(const char* date, const char* time) noexcept {
  const char* d = date ? date : "";
  const char* t = time ? time : "";
  const int64_t year = FullYear(NextField(d));
  const int64_t month = NextField(d);
  const int64_t day = NextField(d);
  const int64_t hour = NextField(t);
  const int64_t minute = NextField(t);
  const int64_t second = NextField(t);
  return CalendarToDate(day, month, year, hour, minute, second);
}

double GenStrToDate(const char* date, const char* time) noexcept {
  return GenStrToDateC(date, time);
}

double GenPngStrToDateC(const char* text) noexcept {
  const char* p = text ? text : "";
  const int64_t day = NextField(p);
  const int64_t month = NextField(p);
  const int64_t year = FullYear(NextField(p));
  const int64_t hour = NextField(p);
  const int64_t minute = NextField(p);
  const int64_t second = NextField(p);  // 0 when the text ends after the minutes
  return CalendarToDate(day, month, year, hour, minute, second);
}

int32_t GenDateShortDate(double date, char* out, int32_t size) noexcept {
  return FormatTm(date, out, size, "%x");
}

int32_t GenDateLongTime(double date, char* out, int32_t size) noexcept {
  return FormatTm(date, out, size, "%X");
}

int32_t GenDate_HHMMSS(double date, char* out) noexcept {
  std::tm tm;
  if (!out || !DateToTm(date, tm)) return Empty(out);
  // Bounded: a negative date gives signed fields that would not fit.
  return platform::Guard(
      [out] { return Empty(out); },
      [&] {
        return Written(Digits({{tm.tm_hour, 2}, {tm.tm_min, 2}, {tm.tm_sec, 2}}), out, 7);
      });
}

int32_t GenDate_YYYYMMDD(double date, char* out) noexcept {
  std::tm tm;
  if (!out || !DateToTm(date, tm)) return Empty(out);
  return platform::Guard(
      [out] { return Empty(out); },
      [&] {
        return Written(Digits({{tm.tm_year + 1900, 4}, {tm.tm_mon + 1, 2}, {tm.tm_mday, 2}}), out,
                       9);
      });
}

}  // extern "C"
