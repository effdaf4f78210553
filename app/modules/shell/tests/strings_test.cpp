/*
 * Pins down how numbers, units and dates become text and are read back. The fixture builds a
 * Strings object on a Lang and on test doubles for regional settings and date helpers; the plain
 * TEST cases call free functions that need none of these. Many formatters take the unit as an
 * in-out argument: they choose a prefix or a unit rule, return the value text and overwrite the
 * unit, so the tests compare both. An empty text with an empty unit means that a formatter has no
 * rule for the unit.
 */
#include "modules/shell/strings.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include "fakes.h"
#include "modules/shell/numberText.h"

namespace vdk::strings {
namespace {

class StringsTest : public ::testing::Test {
 protected:
  test::FakeTexts texts;
  test::FakeRegional regional;
  test::FakeSupport gen;
  Lang lang{texts, kProgramType, [] { return int16_t{0}; }};
  Strings str{lang, regional, gen};

  // value and unit texts of one formatter call
  using Pair = std::pair<QString, QString>;
  // r is the power of ten of the resolution and p that of the prefix, so p - r decimals are shown:
  // with r = 3 and p = 6, 1234567 Hz becomes 1.234567 MHz and, with three decimals, 1.235. trim
  // takes the same arguments but drops closing zeros.
  Pair exp(double v, int r, int p, const QString& u) {
    QString out;
    const QString t = str.StrFormatValueExp(v, r, p, u, out);
    return {t, out};
  }
  Pair trim(double v, int r, int p, const QString& u) {
    QString out;
    const QString t = str.StrFormatValueTrim(v, r, p, u, out);
    return {t, out};
  }
};

TEST_F(StringsTest, UnitPrefixes) {
  // Prefixes exist for multiples of three from -24 to 18; 1 lies between two steps, and 21 and -27
  // lie beyond the ends, which gives "?".
  const std::pair<int, const char*> cases[] = {{0, ""},   {3, "k"},   {-6, "u"}, {1, "?"},
                                               {21, "?"}, {-24, "y"}, {18, "E"}, {-27, "?"}};
  for (const auto& [p, text] : cases) EXPECT_EQ(str.StrGetUnitPrefix(p), text) << p;
}

TEST_F(StringsTest, FixedAndOptionalDecimals) {
  EXPECT_EQ(exp(1234567, 3, 6, "Hz"), Pair("1.235", "MHz"));
  // Without the prefix p counts as 0, and 0 - 3 decimals come to none; the value is not rounded to
  // thousands.
  EXPECT_EQ(exp(1234567, 3, 6, "dBm"), Pair("1234567", "dBm"));  // no prefix for dBm
  EXPECT_EQ(exp(2048, 0, 3, "B"), Pair("2.000", "kB"));          // kilo is 1024 for bytes
  EXPECT_EQ(exp(3 * 1024 * 1024, -1, 6, "B"), Pair("3.0000000", "MB"));
  EXPECT_EQ(trim(1.5e6, 0, 6, "Hz"), Pair("1.5", "MHz"));
  EXPECT_EQ(trim(2e6, 0, 6, "Hz"), Pair("2", "MHz"));  // the separator left alone is removed
  // Seconds above 1 and feet below 1 get no prefix.
  EXPECT_EQ(exp(2.5, -3, -3, "s"), Pair("2.500", "s"));
  EXPECT_EQ(trim(2.5, -3, -3, "s"), Pair("2.5", "s"));
  // Dropping the prefix changes the decimals too: feet get 0 + 4 = 4 places, while metres keep
  // milli and get -3 + 4 = 1, hence 500.0.
  EXPECT_EQ(exp(0.5, -4, -3, "ft"), Pair("0.5000", "ft"));
  EXPECT_EQ(exp(0.5, -4, -3, "m"), Pair("500.0", "mm"));
}

TEST_F(StringsTest, RoundingAndSeparator) {
  EXPECT_EQ(exp(0.125, -2, 0, "").first, "0.13");  // halves away from zero
  EXPECT_EQ(exp(-0.125, -2, 0, "").first, "-0.13");
  EXPECT_EQ(exp(1.005, -2, 0, "").first, "1.01");     // as the value reads, not as it is stored
  EXPECT_EQ(exp(-0.004, -2, 0, "dB").first, "0.00");  // no sign for a rounded zero
  EXPECT_EQ(exp(9.9996, -3, 0, "").first, "10.000");
  regional.decimal = ",";
  EXPECT_EQ(exp(1234567, 3, 6, "Hz").first, "1,235");
  EXPECT_EQ(trim(1.5e6, 0, 6, "Hz").first, "1,5");
  EXPECT_EQ(trim(2e6, 0, 6, "Hz").first, "2");
}

TEST_F(StringsTest, SignificantDigits) {
  // Four significant digits are kept and closing zeros dropped. Rounding can shorten the text:
  // 99999 V is 99.999 kV, which rounds to 100.0 and shows as 100. Zero and the dB unit get no
  // prefix.
  struct Case {
    double value;
    const char* unit;
    bool autoPrefix;
    const char* text;
    const char* outUnit;
  } cases[] = {
      {0.0012345, "V", true, "1.235", "mV"},    {1234.5, "W", true, "1.235", "kW"},
      {1234.5, "W", false, "1235", "W"},        {0, "V", true, "0", "V"},
      {12.5, "dBuV/m", true, "12.5", "dBuV/m"}, {3e-6, "V", true, "3", "uV"},
      {99999, "V", true, "100", "kV"},          {-0.5, "V", true, "-500", "mV"},
  };
  for (const auto& c : cases) {
    QString out;
    EXPECT_EQ(str.StrFormatValueAuto(c.value, 4, c.unit, out, c.autoPrefix), c.text) << c.value;
    EXPECT_EQ(out, c.outUnit) << c.value;
  }
}

TEST_F(StringsTest, CountDecimals) {
  // Mode 0 gives the power of ten of the leading digit: 0.01 is -2 and 1.5E3 is 3. Mode 2 gives
  // that of the last digit that is not zero: 1.5E3 is 1500, so 2.
  struct Case {
    const char* text;
    int mode;
    int result;
  } cases[] = {{"0.01", 0, -2},   {"100", 0, 2},  {"100", 2, 2}, {"1.5E3", 0, 3},  {"1.5E3", 2, 2},
               {"123.45", 1, -1}, {"-1.5", 0, 0}, {"0", 0, 0},   {"1e-20", 0, -20}};
  for (const auto& c : cases) EXPECT_EQ(StrCountDecimals(c.text, c.mode), c.result) << c.text;
}

// The unit rules of the formatters that choose by unit.
TEST_F(StringsTest, UnitRulesOfSettingValues) {
  // The unit picks the rule: one decimal for dBm and degrees, none for IRE and for an unknown unit
  // such as xyz. Seconds get a prefix below 1 but not at 2000, and metres stay without kilo. A
  // plain B has no rule here and empties both texts.
  struct Case {
    double value;
    const char* unit;
    bool autoPrefix;
    const char* text;
    const char* outUnit;
  } cases[] = {
      {-23.456, "dBm", true, "-23.5", "dBm"}, {0.0012345, "V", true, "1.235", "mV"},
      {12.6, "IRE", true, "13", "IRE"},       {2000, "s", true, "2000", "s"},
      {0.0025, "s", true, "2.5", "ms"},       {1.5e6, "Hz", true, "1.5", "MHz"},
      {1.5e6, "Hz", false, "1500000", "Hz"},  {2.5e6, "bit/s", true, "2.5", "Mbit/s"},
      {12.34, "\xB0", true, "12.3", "\xB0"},  {1.23456, "(VSWR)", true, "1.235", "(VSWR)"},
      {0.5, "ft", true, "0.5000", "ft"},      {1234.5, "m", true, "1235", "m"},
      {3.6, "xyz", true, "4", "xyz"},         {100, "B", true, "", ""},
  };
  for (const auto& c : cases) {
    // The degree sign is the single byte B0, which is Latin-1 and not valid UTF-8, so the
    // conversion has to be named.
    QString unit = QString::fromLatin1(c.unit);
    EXPECT_EQ(str.StrValueFormat(c.value, unit, c.autoPrefix), c.text) << c.unit;
    EXPECT_EQ(unit, QString::fromLatin1(c.outUnit)) << c.unit;
  }
}

TEST_F(StringsTest, UnitRulesOfResultValues) {
  // Dashes stand for a value that is missing or too large for its unit, such as 10000 % or a
  // (VSWR) of 1000.5, and the unit is kept. bit/s, known to StrValueFormat, has no rule here, so
  // text and unit are emptied.
  struct Case {
    double value;
    const char* unit;
    const char* text;
    const char* outUnit;
  } cases[] = {
      {-23.456, "dBm", "-23.46", "dBm"},
      {1234567.8, "Hz", "1.2345678", "MHz"},
      {2e-9, "s", "2", "ns"},
      {12.34, "%", "12.3", "%"},
      {10000, "%", "--.-", "%"},
      {platform::kMissingValue, "(VSWR)", "--.-", "(VSWR)"},
      {1000.5, "(VSWR)", "--.-", "(VSWR)"},
      {1.2345, "(VSWR)", "1.2345", "(VSWR)"},
      {0.5, "rho", "0.5", "rho"},
      {4.7e-9, "F", "4.7", "nF"},
      {2.5e6, "bit/s", "", ""},
      {1e33, "dBm", "--.-", "dBm"},
  };
  for (const auto& c : cases) {
    QString unit = QString::fromLatin1(c.unit);
    EXPECT_EQ(str.StrFormatValueUnit(c.value, unit, 0, false, true), c.text) << c.value;
    EXPECT_EQ(unit, c.outUnit) << c.value;
  }
}

TEST_F(StringsTest, DensityUnits) {
  QString unit = "V";
  EXPECT_EQ(str.StrFormatValueUnit(3e-6, unit, 0, true, true), "3");
  // The prefix is chosen first, making uV, and the density part is then added behind it.
  EXPECT_EQ(unit, QString("uV/") + QChar(kSqrtSign) + "|Hz");
  unit = "V";
  str.StrFormatValueUnit(3e-6, unit, 1, true, true);
  EXPECT_EQ(unit, QString("uVc/") + QChar(kSqrtSign) + "|Hz");
  const std::tuple<const char*, int, const char*> cases[] = {
      {"dBuA/m", 0, "dBuA/Hz"},  {"dBuA/m", 1, "dBuAc/Hz"}, {"dBuV/m", 0, "dBuV/Hz"},
      {"dBuV/m", 1, "dBuVc/Hz"}, {"dBm", 0, "dBm/Hz"},      {"dBm", 1, "dBmc/Hz"},
      {"dBm", 2, "dBm"}};
  // Kind 1 puts a c behind the unit, kind 2 leaves it alone. A closing /m is replaced by /Hz, not
  // extended.
  for (const auto& [in, kind, out] : cases) {
    unit = in;
    str.StrFormatValueUnit(-50, unit, kind, true, true);
    EXPECT_EQ(unit, out) << in << kind;
  }
}

TEST_F(StringsTest, AxisMarkerAndEmissionMaskValues) {
  QString unit = "s";
  // 12.5 ms is shown without decimals, and the half goes up to 13.
  EXPECT_EQ(str.StrFormatAxisValue(0.0125, unit, -3), "13");
  EXPECT_EQ(unit, "ms");
  unit = "m";
  EXPECT_EQ(str.StrFormatAxisValue(1500, unit, 0), "1.5");
  EXPECT_EQ(unit, "km");
  unit = "dBm";
  EXPECT_EQ(str.StrFormatAxisValue(1, unit, 0), "");
  EXPECT_EQ(unit, "");
  unit = "s";
  EXPECT_EQ(str.StrFormatMarkerValue(1.5e-6, unit), "1.5");
  EXPECT_EQ(unit, "us");
  unit = "m";
  EXPECT_EQ(str.StrFormatMarkerValue(1234.5678, unit), "1.235");
  EXPECT_EQ(unit, "km");
  unit = "dB";
  // Differs from StrFormatValueExp, which shows -0.004 dB as 0.00. The next case checks that a
  // sign already there is not doubled.
  EXPECT_EQ(str.StrFormatSemValue(-0.004, unit, true), "-0.00");  // the sign is put back
  unit = "dB";
  EXPECT_EQ(str.StrFormatSemValue(-1.004, unit, true), "-1.00");
  unit = "Hz";
  EXPECT_EQ(str.StrFormatSemValue(1, unit, true), "");
}

TEST_F(StringsTest, NumberTextParts) {
  // The split is at the last separator, and a colon counts as one, so a time gives its seconds. An
  // empty second argument stands for the regional separator.
  EXPECT_EQ(str.StrGetDecPart("12.34", ""), ".34");
  EXPECT_EQ(str.StrGetDecPart("12:34:56", ""), ":56");
  EXPECT_EQ(str.StrGetDecPart("1234", ""), "");
  EXPECT_EQ(str.StrGetIntPart("12.34", ""), "12");
  EXPECT_EQ(str.StrGetIntPart("12:34:56", ""), "12:34");
  EXPECT_EQ(str.StrGetIntPart("1234", ""), "1234");
  EXPECT_EQ(str.StrGetDecDigits("12.34", ""), "34");
  EXPECT_EQ(str.StrGetDecDigits("12,5", ","), "5");
  regional.decimal = ",";
  EXPECT_EQ(str.StrGetDecPart("12,34", ""), ",34");

  // Widths measured as ten units per character; the empty entry is skipped.
  const MeasureText measure = [](const QString& s) { return s.size() * 10.0; };
  const QStringList col = {"1.5", "", "12.25", "7"};
  EXPECT_EQ(str.StrGetMaxTextWidth(measure, col, 4), 50);
  EXPECT_EQ(str.StrGetMaxTextWidth(measure, col, 9), 50);  // positions beyond the list skipped
  EXPECT_EQ(str.StrGetMaxDecPartWidth(measure, col, 4, "."), 30);
  EXPECT_EQ(str.StrGetMaxIntPartWidth(measure, col, 4, "."), 20);
  // The last number is the start, counted from 0, and the one before it the number of entries:
  // "12.25" and "7" give 50. A start of 4 lies behind the four entries and gives 0.
  EXPECT_EQ(str.StrGetMaxTextWidthFrom(measure, col, 2, 2), 50);
  EXPECT_EQ(str.StrGetMaxTextWidthFrom(measure, col, 2, 4), 0);
  EXPECT_EQ(str.StrGetMaxTextWidth(measure, {}, 3), 0);
}

TEST_F(StringsTest, InstrumentDatesInRegionalOrder) {
  // Order 0 is month first, 1 day first, 2 year first. The date is rewritten in place with the
  // year in front, keeping its separator and adding no zeros: 5.3.2024 becomes 2024.3.5. A leading
  // four-digit year overrides the order, as in 2015/12/31 with order 0.
  struct Case {
    const char* date;
    int order;
    const char* rewritten;
  } cases[] = {
      {"31.12.2015", 1, "2015.12.31"}, {"2015/12/31", 0, "2015/12/31"},
      {"12/31/2015", 0, "2015/12/31"}, {"2015-12-31", 2, "2015-12-31"},
      {"31-12-15", 1, "15-12-31"},     {"5.3.2024", 1, "2024.3.5"},
  };
  for (const auto& c : cases) {
    regional.order = c.order;
    QString date = c.date;
    const double n = str.StrParseDate(date, "10:20:30");
    EXPECT_EQ(date, c.rewritten) << c.date;
    EXPECT_GT(n, 0) << c.date;
    EXPECT_EQ(gen.dates.back().second, "10:20:30");
  }
  QString bad = "31.xx.2015";
  EXPECT_EQ(str.StrParseDate(bad, "00:00:00"), 0.0);
  // A date that cannot be read gives 0 and leaves the caller's text as it was.
  EXPECT_EQ(bad, "31.xx.2015");
  QString digits = "20151231";
  EXPECT_EQ(str.StrParseDate(digits, "00:00:00"), 0.0);
}

TEST(StringUtilities, TextCleaning) {
  EXPECT_EQ(StrToPrintable(QString("a\tb") + QChar(0) + "rest"), "a b");
  EXPECT_EQ(StrToPrintable(QString::fromLatin1("x\x7F\xE9")), "x  ");
  EXPECT_EQ(StrTrimNull(QString("ab") + QChar(0) + "c"), "ab");
  EXPECT_TRUE(StrEqualNoCase("  Hello ", "hELLO"));
  // Matches are taken from the left without overlap: the first two letters become b and the third
  // stays.
  EXPECT_EQ(StrReplace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(StrReplace("abc", "", "x"), "abc");
  EXPECT_EQ(StrAddBackslash(""), "/");
  EXPECT_EQ(StrAddBackslash("/tmp/x"), "/tmp/x/");
  EXPECT_EQ(StrRemoveBackslash("/tmp/x/"), "/tmp/x");
  EXPECT_EQ(FormatMask(2, "0.##", "."), "2.");
  EXPECT_EQ(FormatMask(2.5, "0.##", "."), "2.5");
  // The exponent form.
  EXPECT_EQ(FormatMask(1E-7, "0.0e-0", "."), "1.0e-7");
  EXPECT_EQ(FormatMask(0.99, "0.0e-0", ","), "9,9e-1");
  EXPECT_EQ(FormatMask(1, "0.0e-0", "."), "1.0e0");
  EXPECT_EQ(FormatMask(-0.0, "0.0e-0", "."), "0.0e0");
  // 9.96 rounds to 10.0, so the mantissa goes back to 1.0 and the exponent rises from -3 to -2.
  EXPECT_EQ(FormatMask(9.96E-3, "0.0e-0", "."), "1.0e-2");
  EXPECT_EQ(FormatMask(1.5E12, "0.0e+0", "."), "1.5e+12");
  EXPECT_EQ(FormatMask(7, "0%", "."), "7%");
  EXPECT_EQ(FormatMask(0.5, "#.##", "."), ".5");
}

TEST(NumberTexts, ReadEitherSeparatorAndRefuseTheRest) {
  // With a comma present, dots before it are grouping, so 1.000,25 is 1000.25. Without one a
  // single dot is the decimal point, so 1.000 is 1 and 1.2.3 is refused. A value too small for a
  // double reads as 0, one too large is refused.
  const std::pair<const char*, double> accepted[] = {{"12,5", 12.5},
                                                     {"12.5", 12.5},
                                                     {"1.000,25", 1000.25},
                                                     {"1.000.000,5", 1000000.5},
                                                     {" -3 ", -3},
                                                     {"+7", 7},
                                                     {".5", 0.5},
                                                     {"5.", 5},
                                                     {",5", 0.5},
                                                     {"1E-05", 1e-5},
                                                     {"1e+15", 1e15},
                                                     {"-0", 0},
                                                     {"1.7976931348623E+308", 1.7976931348623e308},
                                                     {"1E-400", 0},
                                                     {"1.000", 1}};
  for (const auto& [text, want] : accepted) {
    const auto got = EgStrToDouble(text);
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(*got, want) << text;
  }
  for (const char* text : {"", " ", "-", "1,000.25", "1,2,3", "1.2.3", "12a", "abc", "1E", "1E+",
                           "inf", "nan", "0x10", "- 5", "1E400", "1 2", "--1", "1,5,"})
    EXPECT_FALSE(EgStrToDouble(text).has_value()) << text;
}

TEST(NumberTexts, IntegersRoundHalfToEvenAndStayInRange) {
  EXPECT_EQ(EgStrToInt16("4,5"), 4);
  EXPECT_EQ(EgStrToInt16("5.5"), 6);
  EXPECT_EQ(EgStrToInt16("-2.5"), -2);
  EXPECT_EQ(EgStrToInt16("32767"), 32767);
  EXPECT_FALSE(EgStrToInt16("32767.5").has_value());  // rounds to 32768
  EXPECT_FALSE(EgStrToInt16("100000").has_value());
  EXPECT_FALSE(EgStrToInt16("1e9").has_value());
  EXPECT_EQ(EgStrToInt32("-2147483648"), -2147483648LL);
  EXPECT_FALSE(EgStrToInt32("2147483648").has_value());
  EXPECT_EQ(EgStrToByte("255"), 255);
  EXPECT_FALSE(EgStrToByte("-1").has_value());
}

TEST(NumberTexts, PlainAndBlankLedTexts) {
  // Up to 15 significant digits are kept, which turns 0.1 + 0.2 into 0.3. The exponent form begins
  // at 1E+15 and below 0.0001, with at least two exponent digits.
  const std::pair<double, const char*> doubles[] = {{0, "0"},
                                                    {-0.0, "0"},
                                                    {0.0001, "0.0001"},
                                                    {0.00001, "1E-05"},
                                                    {1e15, "1E+15"},
                                                    {999999999999999, "999999999999999"},
                                                    {123456789012345678.0, "1.23456789012346E+17"},
                                                    {-12.5, "-12.5"},
                                                    {0.1 + 0.2, "0.3"},
                                                    {1.5e-100, "1.5E-100"},
                                                    {40.3543307086614, "40.3543307086614"},
                                                    {1500000, "1500000"}};
  for (const auto& [v, want] : doubles) EXPECT_EQ(StrPlainNumber(v, "."), want) << want;
  EXPECT_EQ(StrPlainNumber(1.5, ","), "1,5");
  EXPECT_EQ(StrPlainNumber(-2.5e-7, ","), "-2,5E-07");
  EXPECT_EQ(StrPlainNumberSingle(-12.5f, "."), "-12.5");
  EXPECT_EQ(StrPlainNumberSingle(0.1f, "."), "0.1");
  EXPECT_EQ(StrPlainNumberSingle(1234567.0f, "."), "1234567");
  // Single values keep 7 digits, so eight digits before the point already need the exponent form.
  EXPECT_EQ(StrPlainNumberSingle(12345678.0f, "."), "1.234568E+07");
  EXPECT_EQ(StrBlankLed("12"), " 12");
  EXPECT_EQ(StrBlankLed("0"), " 0");
  EXPECT_EQ(StrBlankLed("-3"), "-3");
}

TEST_F(StringsTest, NoDotMasks) {
  EXPECT_EQ(str.StrFormatNoDot("12", "####0"), "12");
  // The mask alone would leave "3."; the separator with nothing behind it is removed.
  EXPECT_EQ(str.StrFormatNoDot("3", "0."), "3");
  EXPECT_EQ(str.StrFormatNoDot("2.75", "0.0"), "2.8");
}

}  // namespace
}  // namespace vdk::strings
