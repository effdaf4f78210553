/*
 * Checks the readers that take big-endian fields from a bounded cursor, and the conversions
 * between calendar fields, texts and automation dates. Field tests wrap a byte vector in a cursor,
 * read it, then compare the value, the bytes consumed and the failure mark. Date tests build the
 * expected number with the chrono calendar, independently of the library, and compare doubles
 * exactly. One sweep runs day by day through the conversions in both directions; the last test
 * repeats key cases under a locale with a decimal comma.
 */
#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/autostr.h>
#include <testsupport/locale.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
namespace decode_dates_test {

namespace {

// The cursor borrows the vector's storage, so the vector must outlive it and must not grow while
// it is in use. The end pointer is one past the last byte, and the failure mark starts clear.
GenCursor Over(const std::vector<uint8_t>& b) {
  return GenCursor{b.data(), b.data() + b.size(), 0};
}

TEST(FieldReaders, DecodeBigEndianFields) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // Every reader is widened to int64_t so that signed and unsigned results share one table:
    // 0xFF000001 stays positive while FF FF FF FE gives -2. The bytes 1, 2, 3, 4 give 16777216 +
    // 131072 + 768 + 4 = 16909060.
    int64_t (*read)(GenCursor*);
    int64_t expected;
    ptrdiff_t consumed;
  } cases[] = {
      {"u1", {0xFE}, [](GenCursor* c) -> int64_t { return GenGetUnsigned1Byte(c); }, 254, 1},
      {"s1", {0xFE}, [](GenCursor* c) -> int64_t { return GenGetSigned1Byte(c); }, -2, 1},
      {"u2",
       {0xFF, 0xFE},
       [](GenCursor* c) -> int64_t { return GenGetUnsigned2Byte(c); },
       65534,
       2},
      {"s2 low 16 bits",
       {0xFF, 0xFE},
       [](GenCursor* c) -> int64_t { return int16_t(GenGetSigned2Byte(c)); },
       -2,
       2},
      {"u4",
       {1, 2, 3, 4},
       [](GenCursor* c) -> int64_t { return GenGetUnsigned4Byte(c); },
       16909060,
       4},
      {"u4 high",
       {0xFF, 0, 0, 1},
       [](GenCursor* c) -> int64_t { return GenGetUnsigned4Byte(c); },
       0xFF000001LL,
       4},
      {"s4",
       {0xFF, 0xFF, 0xFF, 0xFE},
       [](GenCursor* c) -> int64_t { return GenGetSigned4Byte(c); },
       -2,
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GenCursor cur = Over(c.bytes);
    EXPECT_EQ(c.read(&cur), c.expected);
    EXPECT_EQ(cur.next - c.bytes.data(), c.consumed);
    EXPECT_EQ(cur.failed, 0);
  }
}

// The three-byte form is a signed big-endian 16-bit number followed by a signed power of ten: 04
// D2 is 1234 and FE is -2, so the value is 12.34.
TEST(FieldReaders, DecimalFloatsAndDoubles) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* text;
    double value;
  } cases[] = {
      {{0x04, 0xD2, 0xFE}, "1234E-2", 12.34},
      {{0x00, 0x05, 0x03}, "5E3", 5000.0},
      {{0x80, 0x00, 0x80}, "-32768E-128", -32768e-128},
      {{0xFF, 0xFF, 0x00}, "-1E0", -1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    GenCursor cur = Over(c.bytes);
    // The longest text, "-32768E-128", has 11 characters, which with the closing zero fills the
    // buffer exactly.
    char text[12];
    GenGetFloatString(&cur, text);
    EXPECT_STREQ(text, c.text);
    // The text reader has already moved the cursor past the field, so the numeric reader needs a
    // new one.
    cur = Over(c.bytes);
    EXPECT_EQ(GenGetDouble(&cur), c.value);
    EXPECT_EQ(cur.next - c.bytes.data(), 3);
    // The length is passed explicitly because a field may hold zero bytes, as 00 05 03 does.
    platform::AutoStr s = platform::AutoStr::FromBytes(
        std::string(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
    EXPECT_EQ(GenBinStrToSingle(static_cast<const char*>(s.get())), static_cast<float>(c.value));
  }
  // The eight-byte form is an IEEE 754 double with its highest byte first, so no power of ten is
  // involved.
  const std::vector<uint8_t> one = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
  const std::vector<uint8_t> minus = {0xC0, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18};
  GenCursor cur = Over(one);
  EXPECT_EQ(GenGetDouble8Byte(&cur), 1.0);
  cur = Over(minus);
  EXPECT_DOUBLE_EQ(GenGetDouble8Byte(&cur), -3.141592653589793);
}

TEST(FieldReaders, NeverReadPastTheEnd) {
  // Each reader on a buffer one byte too short: nothing consumed, 0, cursor marked failed.
  const std::vector<uint8_t> bytes = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
  struct Case {
    const char* what;
    size_t need;
    // A double holds every 32-bit integer exactly, so integer and floating readers can share this
    // signature.
    double (*read)(GenCursor*);
  } cases[] = {
      {"u1", 1, [](GenCursor* c) -> double { return GenGetUnsigned1Byte(c); }},
      {"s1", 1, [](GenCursor* c) -> double { return GenGetSigned1Byte(c); }},
      {"u2", 2, [](GenCursor* c) -> double { return GenGetUnsigned2Byte(c); }},
      {"s2", 2, [](GenCursor* c) -> double { return GenGetSigned2Byte(c); }},
      {"u4", 4, [](GenCursor* c) -> double { return GenGetUnsigned4Byte(c); }},
      {"s4", 4, [](GenCursor* c) -> double { return GenGetSigned4Byte(c); }},
      {"float", 3, [](GenCursor* c) -> double { return GenGetDouble(c); }},
      {"double", 8, [](GenCursor* c) -> double { return GenGetDouble8Byte(c); }},
      {"float text", 3,
       [](GenCursor* c) -> double {
         // The buffer starts non-empty, so a result of 0 shows that the failed reader wrote an
         // empty text instead of leaving the buffer alone.
         char t[12] = "x";
         GenGetFloatString(c, t);
         return t[0];
       }},
      {"digits", 5,
       [](GenCursor* c) -> double {
         // Here the opposite is expected: 0 means the first character is still 'a', so a failed
         // digit read leaves the output untouched.
         char t[8] = "abcdefg";
         GenGetDigits(c, t, 5);
         return t[0] == 'a' ? 0 : 1;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // For a need of 1 this vector is empty, which also covers a cursor with nothing to read.
    std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.need - 1));
    GenCursor cur = Over(shorter);
    EXPECT_EQ(c.read(&cur), 0);
    EXPECT_EQ(cur.next, shorter.data());
    EXPECT_EQ(cur.failed, 1);
    // The same read with exactly enough bytes succeeds from a fresh cursor.
    std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.need));
    cur = Over(exact);
    c.read(&cur);
    EXPECT_EQ(cur.failed, 0);
    EXPECT_EQ(cur.next, exact.data() + exact.size());
  }
  EXPECT_EQ(GenGetUnsigned1Byte(nullptr), 0);

  // Binary strings are bounded by their own length.
  platform::AutoStr three = platform::AutoStr::FromBytes(std::string("\x01\x02\x03", 3));
  const char* s = static_cast<const char*>(three.get());
  // Each reader takes its bytes from the front: one byte gives 1, two give 0x0102. Four are more
  // than the string holds, so the result is 0, the same as for a null string.
  EXPECT_EQ(GenBinStrToByte(s), 1);
  EXPECT_EQ(GenBinStrToUint(s), 0x0102);
  EXPECT_EQ(GenBinStrToUlong(s), 0u);
  EXPECT_EQ(GenBinStrToUlong(nullptr), 0u);
}

TEST(FieldReaders, DigitsAreCopiedUnchanged) {
  const std::vector<uint8_t> bytes = {'2', '0', 0, '9', 'x'};
  GenCursor cur = Over(bytes);
  char out[6] = "-----";
  GenGetDigits(&cur, out, 4);
  // The zero byte is copied like a digit, and the dash left in fifth place shows that no
  // terminator is added. In the literal, the octal escape ends after three digits, so the 9 is a
  // character of its own.
  EXPECT_EQ(std::string(out, 5), std::string("20\0009-", 5));
  EXPECT_EQ(cur.next, bytes.data() + 4);
}

using namespace std::chrono;

// Day zero of automation dates; earlier days have negative numbers.
constexpr sys_days kEpoch = sys_days{1899y / December / 30};

// Adds the time as a fraction of a day, so 1 January 2000 at noon is 36526 + 43200 / 86400.0 =
// 36526.5. Automation dates before day zero count the fraction away from zero instead, so use this
// with a time only from day zero on.
double Reference(year_month_day d, int secs) {
  return double((sys_days{d} - kEpoch).count()) + secs / 86400.0;
}

// Takes three numbers whatever the format uses; snprintf ignores the surplus, so callers pass 0
// for those they don't need.
std::string Fmt(const char* f, int a, int b, int c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

TEST(Dates, PartExamples) {
  EXPECT_EQ(GenCDTTD(30, 12, 1899, 0, 0, 0), 0.0);
  EXPECT_EQ(GenCDTTD(1, 1, 2000, 12, 0, 0), 36526.5);
  EXPECT_EQ(GenCDTTD(1, 3, 1600, 0, 0, 0), -109511.0);
  EXPECT_EQ(GenCDTTD(1, 1, 2000, 25, 0, 0), 36527 + 1 / 24.0);  // hours beyond a day just add

  struct TextCase {
    const char* date;
    const char* time;
    year_month_day day;
    int secs;
  } texts[] = {
      {"14-05-10", "8:05:30", 2014y / May / 10, 8 * 3600 + 5 * 60 + 30},
      {"85/1/2", "0:0:0", 1985y / January / 2, 0},
      {"79.12.31", "23.59.59", 2079y / December / 31, 86399},
      {"2024-02-29", "12:00", 2024y / February / 29, 43200},  // no seconds: 0
      {"2024-02-29", "", 2024y / February / 29, 0},
  };
  // Two-digit years land in either century: 14 is read as 2014 and 79 as 2079, but 85 as 1985. The
  // separators may be dashes, slashes or dots, and both functions must agree on each text.
  for (const auto& t : texts) {
    SCOPED_TRACE(t.date);
    EXPECT_EQ(GenStrToDateC(t.date, t.time), Reference(t.day, t.secs));
    EXPECT_EQ(GenStrToDate(t.date, t.time), Reference(t.day, t.secs));
  }
  // This form has the day first and holds date and time in one text.
  EXPECT_EQ(GenPngStrToDateC("10.05.2014 08:05"), Reference(2014y / May / 10, 8 * 3600 + 300));
  EXPECT_EQ(GenPngStrToDateC("10.05.14 08:05:07"), Reference(2014y / May / 10, 8 * 3600 + 307));
  // Texts that end early or hold other characters never read past their end.
  EXPECT_EQ(GenPngStrToDateC("3"), GenCDTTD(3, 0, 2000, 0, 0, 0));
  // Missing fields count as 0 and then carry over: month 0 of 2000 is December 1999, and day 0 of
  // that is 30 November 1999. In the next case the overlong year ends up as 999999999 and the
  // letters as 0.
  EXPECT_EQ(GenStrToDateC(nullptr, nullptr), GenCDTTD(0, 0, 2000, 0, 0, 0));
  EXPECT_EQ(GenStrToDateC("99999999999999999999-1-1", "x:y:z"), GenCDTTD(1, 1, 999999999, 0, 0, 0));

  char out[16];
  struct FormatCase {
    double date;
    const char* hhmmss;
    const char* yyyymmdd;
  } formats[] = {
      {0.75, "180000", "18991230"}, {0.5 - 1 / 86400.0, "115959", "18991230"},
      {0, "000000", "18991230"},    {36526.5, "120000", "20000101"},
      {-1.0, "000000", "18991229"},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.date);
    // The result is the number of characters written, without the closing zero.
    EXPECT_EQ(GenDate_HHMMSS(f.date, out), 6);
    EXPECT_STREQ(out, f.hhmmss);
    EXPECT_EQ(GenDate_YYYYMMDD(f.date, out), 8);
    EXPECT_STREQ(out, f.yyyymmdd);
  }
}

TEST(Dates, AgreeWithTheCalendarFrom1899To2100) {
  // Forward over every day (exact from 1 March 1600 on), back and through the texts over the
  // range where the back conversion is exact.
  char hhmmss[7], yyyymmdd[9];
  int checked = 0;
  for (sys_days d = sys_days{1600y / March / 1}; d <= sys_days{2100y / February / 28};
       d += days{1}) {
    const year_month_day ymd{d};
    const int y = int(ymd.year()), m = int(unsigned(ymd.month())), dd = int(unsigned(ymd.day()));
    const int n = (d - kEpoch).count();
    // Gives each day from day zero on its own time: day 1 gets 7919 seconds, or 02:11:59. As 7919
    // and 86400 share no factor, no time repeats within 86400 days, more than the sweep covers.
    // Earlier days stay at midnight, where the sign rule for fractions plays no part.
    const int secs = n >= 0 ? int((uint32_t(n) * 7919u) % 86400u) : 0;
    const int h = secs / 3600, mi = secs / 60 % 60, s = secs % 60;
    const double expected = Reference(ymd, secs);
    ASSERT_EQ(GenCDTTD(dd, m, y, h, mi, s), expected) << y << "-" << m << "-" << dd;
    if (d < sys_days{1899y / March / 1}) continue;

    ASSERT_EQ(GenDate_YYYYMMDD(expected, yyyymmdd), 8);
    ASSERT_EQ(yyyymmdd, Fmt("%04d%02d%02d", y, m, dd));
    ASSERT_EQ(GenDate_HHMMSS(expected, hhmmss), 6);
    ASSERT_EQ(hhmmss, Fmt("%02d%02d%02d", h, mi, s));

    ASSERT_EQ(GenStrToDateC(Fmt("%04d-%02d-%02d", y, m, dd).c_str(),
                            Fmt("%02d:%02d:%02d", h, mi, s).c_str()),
              expected);
    // Built from three pieces because the text needs six numbers and Fmt takes three.
    const std::string png =
        Fmt("%02d.%02d.", dd, m, 0) + Fmt("%04d %02d:%02d", y, h, mi) + Fmt(":%02d", s, 0, 0);
    ASSERT_EQ(GenPngStrToDateC(png.c_str()), expected) << png;
    ++checked;
  }
  // Guards against a loop that skips its checks; the range from 1 March 1899 to 28 February 2100
  // has 73414 days.
  EXPECT_GT(checked, 73000);
}

// Fields outside their ranges carry over as calendar arithmetic does, over every year the
// fields can hold; the calendar holds before 1600 too.
TEST(Dates, FieldsCarryOverAndEveryYearCounts) {
  // Months count on from 0, which is December of the year before, so month -11 of 2000 is January
  // 1999. 29 February 1500 becomes 1 March because the Gregorian leap rule, applied backwards,
  // gives 1500 no leap day.
  struct Case {
    int32_t day, month, year;
    year_month_day expected;
  } cases[] = {
      {0, 3, 2024, 2024y / February / 29}, {32, 1, 2023, 2023y / February / 1},
      {1, 0, 2000, 1999y / December / 1},  {1, 13, 2000, 2001y / January / 1},
      {1, 15, 2000, 2001y / March / 1},    {1, 25, 2000, 2002y / January / 1},
      {1, -11, 2000, 1999y / January / 1}, {365, 1, 2023, 2023y / December / 31},
      {1, 1, 100, 100y / January / 1},     {15, 10, 1582, 1582y / October / 15},
      {29, 2, 1500, 1500y / March / 1},    {31, 12, 9999, 9999y / December / 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GenCDTTD(c.day, c.month, c.year, 0, 0, 0), Reference(c.expected, 0))
        << c.year << "-" << c.month << "-" << c.day;
  // Years beyond any calendar type: 400 years are 146097 days wherever they fall.
  EXPECT_EQ(GenCDTTD(1, 1, 999999999, 0, 0, 0) - GenCDTTD(1, 1, 999999599, 0, 0, 0), 146097.0);
  EXPECT_EQ(GenCDTTD(1, 1, -40000, 0, 0, 0) - GenCDTTD(1, 1, -40400, 0, 0, 0), 146097.0);
  // The first and last automation dates format; the day before and after do not.
  char out[9];
  EXPECT_EQ(GenDate_YYYYMMDD(-657434.0, out), 8);
  EXPECT_STREQ(out, "01000101");
  EXPECT_EQ(GenDate_YYYYMMDD(2958465.0, out), 8);
  EXPECT_STREQ(out, "99991231");
  EXPECT_EQ(GenDate_YYYYMMDD(-657435.0, out), 0);
  EXPECT_EQ(GenDate_YYYYMMDD(2958466.0, out), 0);
}

TEST(Dates, FormattersStayInTheirBuffers) {
  // Dates whose fields would not fit, and dates that are not dates at all.
  const double odd[] = {-0.5,
                        -657434.5,
                        1e300,
                        -1e300,
                        std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()};
  for (double d : odd) {
    SCOPED_TRACE(d);
    // Sized exactly for the digits and the closing zero. The tests accept either a formatted or a
    // refused date, as long as the zero sits at the returned length.
    std::vector<char> six(7, '#'), eight(9, '#');
    const int32_t a = GenDate_HHMMSS(d, six.data());
    const int32_t b = GenDate_YYYYMMDD(d, eight.data());
    EXPECT_LE(a, 6);
    EXPECT_LE(b, 8);
    EXPECT_EQ(six[size_t(a)], '\0');
    EXPECT_EQ(eight[size_t(b)], '\0');
  }
  char out[32];
  EXPECT_EQ(GenDateShortDate(1e300, out, sizeof out), 0);
  EXPECT_STREQ(out, "");
}

TEST(Dates, LocaleFormatsInTheCLocale) {
  // The program's locale decides these; in the C locale they are fixed.
  char out[32];
  EXPECT_EQ(GenDateShortDate(36526.5, out, sizeof out), 8);
  EXPECT_STREQ(out, "01/01/00");
  EXPECT_EQ(GenDateLongTime(36526.5 + 1 / 86400.0, out, sizeof out), 8);
  EXPECT_STREQ(out, "12:00:01");
  EXPECT_EQ(GenDateLongTime(0.5, out, 4), 0);  // too small a buffer
  EXPECT_STREQ(out, "");
}

TEST(NumberText, ReadersAndWritersInACommaLocale) {
  vdk::test::CommaDecimalLocale locale;
  // Without an active comma locale the checks below would pass without proving anything.
  ASSERT_TRUE(locale.active());
  const std::vector<uint8_t> field = {0x04, 0xD2, 0xFE};  // 1234E-2
  GenCursor cur = Over(field);
  char text[12];
  GenGetFloatString(&cur, text);
  EXPECT_STREQ(text, "1234E-2");
  cur = Over(field);
  EXPECT_EQ(GenGetDouble(&cur), 12.34);
  // None of these bytes is zero, so a plain literal carries the whole field.
  const platform::AutoStr bytes = platform::AutoStr::FromBytes("\x04\xD2\xFE");
  EXPECT_EQ(GenBinStrToSingle(static_cast<const char*>(bytes.get())), 12.34f);

  const double noon = 36526.5 + 61 / 86400.0;  // 1 January 2000, 12:01:01
  char out[16];
  EXPECT_EQ(GenDate_YYYYMMDD(noon, out), 8);
  EXPECT_STREQ(out, "20000101");
  EXPECT_EQ(GenDate_HHMMSS(noon, out), 6);
  EXPECT_STREQ(out, "120101");
  EXPECT_EQ(GenStrToDateC("2000-01-01", "12:01:01"), noon);
  EXPECT_EQ(GenPngStrToDateC("01.01.2000 12:01:01"), noon);
}

}  // namespace

}  // namespace decode_dates_test
}  // namespace
