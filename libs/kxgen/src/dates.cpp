// Automation dates (days since 30 December 1899, time of day as the fraction) to and from
// calendar dates, with the Gregorian day count taken from 1 March 1600.
#include <kxgen/kxgen.h>
#include <platform/guard.h>
#include <platform/numtext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

constexpr int64_t kDayOfEpoch = 109511;  // 30 Dec 1899 counted from 1 Mar 1600

// The range of automation dates (1 Jan 100 to 31 Dec 9999). Outside it the formatters refuse,
// which also keeps every conversion below within integer range.
constexpr double kFirstDate = -657434.0;
constexpr double kEndDate = 2958466.0;

double CalendarToDate(int64_t day, int64_t month, int64_t year, int64_t hour, int64_t minute,
                      int64_t second) {
  int64_t y = year - 1600;
  int64_t m;
  if (month <= 2) {
    m = month + 9;
    y -= 1;
  } else {
    m = month - 3;
  }
  const int64_t d = day - 1 + (m * 306 + 5) / 10 + (y * 1461) / 4 - (y / 100 - y / 400);
  return static_cast<double>(d - kDayOfEpoch) +
         static_cast<double>(hour * 3600 + minute * 60 + second) / 86400.0;
}

// Broken-down form of an automation date; false outside the automation date range.
bool DateToTm(double date, std::tm& tm) {
  if (!(date >= kFirstDate && date < kEndDate)) return false;
  const double w = std::trunc(date);
  const double f = date - w;
  const auto s = static_cast<int64_t>(std::trunc(f * 86400.0 + 0.001));
  int64_t e = static_cast<int64_t>(w) + kDayOfEpoch;
  int64_t y = ((e + 3) * 4 + 3) / 1461;
  e = e + (y / 100 - y / 400) - (y * 1461) / 4;
  const int64_t m = (e * 10 + 5) / 306;
  const int64_t day = e - (m * 306 + 5) / 10 + 1;
  int64_t month;
  if (m >= 10) {
    month = m - 10;
    y += 1;
  } else {
    month = m + 2;
  }
  tm = std::tm{};
  tm.tm_sec = static_cast<int>(s % 60);
  tm.tm_min = static_cast<int>((s % 3600) / 60);
  tm.tm_hour = static_cast<int>(s / 3600);
  tm.tm_mday = static_cast<int>(day);
  tm.tm_mon = static_cast<int>(month);
  tm.tm_year = static_cast<int>(y - 300);
  // 30 Dec 1899 was a Saturday; locales that show the weekday need it.
  const int64_t wd = (static_cast<int64_t>(w) + 6) % 7;
  tm.tm_wday = static_cast<int>(wd < 0 ? wd + 7 : wd);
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
