// Number text for files and SCPI under a comma-decimal locale: "." and exact round trips.
#include <gtest/gtest.h>
#include <platform/ini.h>
#include <platform/missing.h>
#include <platform/numtext.h>
#include <testsupport/locale.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace {
namespace numtext_test {

namespace numtext = platform::numtext;

namespace {

// Under a locale that writes 0.5 as "0,5", text made by Format must hold no comma and parse back
// to the same bits. The values include the smallest subnormal, both ends of the normal range and
// negative zero.
TEST(NumberText, RoundTripsExactlyWithADecimalPointInACommaLocale) {
  vdk::test::CommaDecimalLocale locale;
  // Without the comma locale the test would pass without proving anything.
  ASSERT_TRUE(locale.active());
  const double doubles[] = {0.1,     1.0 / 3,  -2.5e-7, 123456789.125, 1e21,   -0.0, DBL_MIN,
                            DBL_MAX, 4.9e-324, 0.5,     -1.5,          1e-300, 12.0};
  for (const double v : doubles) {
    const std::string text = numtext::Format(v);
    SCOPED_TRACE(text);
    EXPECT_EQ(text.find(','), std::string::npos);
    double back = 7;
    ASSERT_TRUE(numtext::Parse(text, back));
    // Bits are compared because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v));
  }
  EXPECT_EQ(numtext::Format(0.5), "0.5");
  EXPECT_EQ(numtext::Format(-2.5e-7), "-2.5e-07");
  for (const float v : {0.1f, FLT_MAX, FLT_MIN, -3.25f}) {
    float back = 0;
    ASSERT_TRUE(numtext::Parse(numtext::Format(v), back));
    EXPECT_EQ(back, v);
  }
  EXPECT_EQ(numtext::Format(0.1f), "0.1");
  EXPECT_EQ(numtext::Format(std::numeric_limits<int64_t>::min()), "-9223372036854775808");

  // The reader takes only the "." form, whatever the locale says.
  double d = 7;
  EXPECT_TRUE(numtext::Parse("+1.5", d));
  EXPECT_EQ(d, 1.5);
  // The whole text must be one number: no comma, leading space, second sign or trailing letter,
  // and nothing beyond the range of a double.
  for (const char* bad : {"1,5", "", "+", "1.5x", " 1", "+-1", "1e999"}) {
    d = 7;
    EXPECT_FALSE(numtext::Parse(bad, d)) << bad;
    // A failed parse leaves the output as it was.
    EXPECT_EQ(d, 7);
  }
  int32_t i = 0;
  // One more than INT32_MAX is refused, not wrapped; the next line's INT32_MIN still fits.
  EXPECT_FALSE(numtext::Parse("2147483648", i));
  EXPECT_TRUE(numtext::Parse("-2147483648", i));
  EXPECT_EQ(i, INT32_MIN);
}

TEST(NumberText, PaddedIntegersAsPrintfGivesThem) {
  vdk::test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  struct Case {
    int64_t value;
    int width;
    int base;
    const char* text;
  };
  // The width counts the sign, so -5 at width 4 becomes "-005". It is a minimum: 123 at width 2
  // keeps its three digits.
  for (const Case& c : {Case{7, 2, 10, "07"},
                        {-1, 2, 10, "-1"},
                        {-5, 4, 10, "-005"},
                        {123, 2, 10, "123"},
                        {31, 4, 16, "001f"},
                        {8, 3, 8, "010"},
                        {INT64_MIN, 1, 10, "-9223372036854775808"}}) {
    // Starts non-empty to show that the text is appended, not assigned.
    std::string out = "x";
    numtext::AppendPadded(out, c.value, c.width, c.base);
    EXPECT_EQ(out, std::string("x") + c.text);
  }
  std::string out;
  // Taken as unsigned: a signed reading would give -1 here.
  numtext::AppendPadded(out, UINT64_MAX, 16, 16);
  EXPECT_EQ(out, "ffffffffffffffff");
}

TEST(NumberText, SettingsFileNumbersInACommaLocale) {
  vdk::test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  platform::IniDocument doc;
  doc.set("Sweep", "Start", numtext::Format(platform::kMissingValue));
  doc.set("Sweep", "Points", numtext::Format(-1201));
  EXPECT_NE(doc.text().find("Start=1.7976931348623e+308"), std::string::npos) << doc.text();
  double start = 0;
  ASSERT_TRUE(numtext::Parse(doc.getString("Sweep", "Start", ""), start));
  // The 14 digits written are enough to get the missing-value marker back exactly, so comparing
  // with == works.
  EXPECT_EQ(start, platform::kMissingValue);
  EXPECT_EQ(doc.getInt("Sweep", "Points", 0), -1201);
  // The leading number of a value, clamped to 32 bits.
  doc.parse("[S]\nA=12,5\nB=-99999999999\nC=+7x\nD=-\n");
  // Reading stops at the comma, so "12,5" gives 12.
  EXPECT_EQ(doc.getInt("S", "A", 0), 12);
  EXPECT_EQ(doc.getInt("S", "B", 0), INT32_MIN);
  EXPECT_EQ(doc.getInt("S", "C", 0), 7);
  // The key exists but its value has no digits, so the result is 0 and not the default 5.
  EXPECT_EQ(doc.getInt("S", "D", 5), 0);
}

}  // namespace

}  // namespace numtext_test
}  // namespace
