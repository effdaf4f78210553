// Every number-to-text writer's form, pinned by one table and run under the C locale and under a
// comma-decimal locale: a file, the settings file or an export reads the same whichever locale
// the C library and Qt are in. The rows hold the edges where the forms part: a tie in the last
// digit, negative zero, the exponent's case, width and threshold, and what is not a number.
#include "modules/shell/numberText.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdio>
#include <limits>
#include <string>

namespace vdk {
namespace {

using Write = QString (*)(double value, const QString& sep);

struct NumberTextCase {
  const char* writer;  // named when a row fails
  Write write;
  double value;
  const char* sep;  // the separator passed to writers that take one
  const char* text;
};

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Exactly halfway between two texts of 15 significant digits: the forms round it differently.
constexpr double kTie = 24780370153122.25;

constexpr Write kMask = [](double v, const QString& s) {
  return strings::FormatMask(v, "0.00", s);
};
constexpr Write kMaskExp = [](double v, const QString& s) {
  return strings::FormatMask(v, "0.0e-0", s);
};
constexpr Write kShortest = [](double v, const QString&) { return strings::ShortestText(v); };
constexpr Write kPlain = [](double v, const QString& s) { return strings::StrPlainNumber(v, s); };
constexpr Write kPlainSingle = [](double v, const QString& s) {
  return strings::StrPlainNumberSingle(static_cast<float>(v), s);
};
constexpr Write kIni = [](double v, const QString&) { return IniNumberText(v); };
constexpr Write kIniSingle = [](double v, const QString&) {
  return IniSingleText(static_cast<float>(v));
};
constexpr Write kEngineering6 = [](double v, const QString& s) {
  return EgFormatEngineering(v, 6, s);
};
constexpr Write kEngineering2 = [](double v, const QString& s) {
  return EgFormatEngineering(v, 2, s);
};
constexpr Write kTableCsv = [](double v, const QString&) { return EgCsvNumber(v); };
constexpr Write kCell = [](double v, const QString&) { return EgCellNumber(v); };
constexpr Write kSetting = [](double v, const QString&) { return StdSettingNumber(v); };
constexpr Write kModPoint = [](double v, const QString& s) { return ModCsvNumber(v, false, s); };
constexpr Write kModRegional = [](double v, const QString& s) { return ModCsvNumber(v, true, s); };
constexpr Write kModUpper = [](double v, const QString&) { return ModCsvNumberUpper(v); };
constexpr Write kLimit = [](double v, const QString& s) { return LtNumberText(v, s); };
constexpr Write kExport = [](double v, const QString& s) { return ExportFormatDouble(v, s); };
constexpr Write kExportSingle = [](double v, const QString& s) {
  return ExportFormatDouble(v, s, kFloatDigits);
};
constexpr Write kTouchstone = [](double v, const QString&) { return TsFormatScientific(v); };
constexpr Write kTouchstoneFrequency = [](double v, const QString&) {
  return TsFormatScientific(v, 9);
};
constexpr Write kLengthMm = [](double v, const QString& s) {
  return PvFormatLength(static_cast<float>(v), true, s, "mm", "\"");
};
constexpr Write kLengthInch = [](double v, const QString& s) {
  return PvFormatLength(static_cast<float>(v), false, s, "mm", "\"");
};

// clang-format off
const NumberTextCase kCases[] = {
    // Masks round the value's 15 significant digits, halves away from zero.
    {"FormatMask 0.00", kMask, 2.345, ",", "2,35"},
    {"FormatMask 0.00", kMask, -0.004, ".", "0.00"},
    {"FormatMask 0.00", kMask, 1234.5, ".", "1234.50"},
    {"FormatMask 0.00", kMask, kNan, ".", "nan"},
    {"FormatMask 0.0e-0", kMaskExp, 1e-7, ",", "1,0e-7"},
    {"FormatMask 0.0e-0", kMaskExp, -0.0, ".", "0.0e0"},
    {"ShortestText", kShortest, 0.1 + 0.2, ",", "0.3"},
    {"ShortestText", kShortest, 1e-20, ",", "1e-20"},
    {"ShortestText", kShortest, 123456789012345.0, ",", "123456789012345"},
    {"ShortestText", kShortest, kTie, ",", "24780370153122.3"},
    {"ShortestText", kShortest, -0.0, ",", "0"},
    {"ShortestText", kShortest, kInf, ",", "inf"},
    // The plain form rounds a tie to even and writes "E" with two or more exponent digits.
    {"StrPlainNumber", kPlain, 0.0001, ".", "0.0001"},
    {"StrPlainNumber", kPlain, 1e-5, ".", "1E-05"},
    {"StrPlainNumber", kPlain, 999999999999999.0, ".", "999999999999999"},
    {"StrPlainNumber", kPlain, 1.5e15, ",", "1,5E+15"},
    {"StrPlainNumber", kPlain, -2.5e-7, ",", "-2,5E-07"},
    {"StrPlainNumber", kPlain, 1e300, ".", "1E+300"},
    {"StrPlainNumber", kPlain, kTie, ".", "24780370153122.2"},
    {"StrPlainNumber", kPlain, -0.0, ".", "0"},
    {"StrPlainNumber", kPlain, kNan, ".", "nan"},
    {"StrPlainNumberSingle", kPlainSingle, 0.1, ",", "0,1"},
    {"StrPlainNumberSingle", kPlainSingle, 1234567.0, ".", "1234567"},
    {"StrPlainNumberSingle", kPlainSingle, 16777217.0, ".", "1.677722E+07"},
    // The settings file: whole numbers without exponent below 1E15.
    {"IniNumberText", kIni, -1234567.75, ",", "-1234567.75"},
    {"IniNumberText", kIni, 100000000000000.0, ",", "100000000000000"},
    {"IniNumberText", kIni, 1e15, ",", "1e+15"},
    {"IniNumberText", kIni, 2.5e-9, ",", "2.5e-09"},
    {"IniNumberText", kIni, -0.0, ",", "0"},
    {"IniSingleText", kIniSingle, 0.1, ",", "0.1"},
    {"IniSingleText", kIniSingle, 300.25, ",", "300.25"},
    {"IniSingleText", kIniSingle, 1e7, ",", "1e+07"},
    // Engineering form: the exponent a multiple of three, trailing decimals dropped.
    {"EgFormatEngineering 6", kEngineering6, 3840000.0, ",", "3,84E+6"},
    {"EgFormatEngineering 6", kEngineering6, 0.47, ".", "470E-3"},
    {"EgFormatEngineering 6", kEngineering6, 0.0015, ".", "1.5E-3"},
    {"EgFormatEngineering 6", kEngineering6, -8000000.0, ".", "-8E+6"},
    {"EgFormatEngineering 6", kEngineering6, 999.9999996, ".", "1000"},
    {"EgFormatEngineering 6", kEngineering6, -0.0, ".", "0"},
    {"EgFormatEngineering 2", kEngineering2, 1234567.0, ".", "1.23E+6"},
    // Table CSV files: a blank for the sign, no zero before the point, a tie to even.
    {"EgCsvNumber", kTableCsv, 0.25, ",", " .25"},
    {"EgCsvNumber", kTableCsv, -0.25, ",", "-.25"},
    {"EgCsvNumber", kTableCsv, 12.0, ",", " 12"},
    {"EgCsvNumber", kTableCsv, 1e-5, ",", " 1E-05"},
    {"EgCsvNumber", kTableCsv, kTie, ",", " 24780370153122.2"},
    {"EgCsvNumber", kTableCsv, -0.0, ",", " 0"},
    {"EgCellNumber", kCell, 0.25, ",", "0.25"},
    {"EgCellNumber", kCell, 1.7976931348623e308, ",", "1.7976931348623E+308"},
    // A standard's setting numbers look like table CSV numbers but round a tie away from zero.
    {"StdSettingNumber", kSetting, 0.25, ",", " .25"},
    {"StdSettingNumber", kSetting, -0.5, ",", "-.5"},
    {"StdSettingNumber", kSetting, 1e-5, ",", " 1E-05"},
    {"StdSettingNumber", kSetting, 1e20, ",", " 1E+20"},
    {"StdSettingNumber", kSetting, kTie, ",", " 24780370153122.3"},
    {"StdSettingNumber", kSetting, -0.0, ",", " 0"},
    {"ModCsvNumber point", kModPoint, 2.5, ",", " 2.5"},
    {"ModCsvNumber point", kModPoint, -2.5, ",", "-2.5"},
    {"ModCsvNumber point", kModPoint, 0.25, ",", " 0.25"},
    {"ModCsvNumber point", kModPoint, 1e-5, ",", " 1e-05"},
    {"ModCsvNumber point", kModPoint, -0.0, ",", " 0"},
    {"ModCsvNumber regional", kModRegional, 2.5, ",", "2,5"},
    {"ModCsvNumber regional", kModRegional, -0.0, ",", "0"},
    {"ModCsvNumberUpper", kModUpper, 1e-5, ",", " 1E-05"},
    {"ModCsvNumberUpper", kModUpper, kNan, ",", " NAN"},
    {"LtNumberText", kLimit, 1e-15, ",", "1E-15"},
    {"LtNumberText", kLimit, 0.5, ",", "0,5"},
    {"LtNumberText", kLimit, -0.0, ",", "0"},
    // Exports: lower-case exponents, no negative zero, nothing for what is not a number.
    {"ExportFormatDouble", kExport, 1.5e6, ",", "1500000"},
    {"ExportFormatDouble", kExport, 1.0 / 3, ",", "0,333333333333333"},
    {"ExportFormatDouble", kExport, 1e20, ",", "1e+20"},
    {"ExportFormatDouble", kExport, 1.5e-7, ".", "1.5e-07"},
    {"ExportFormatDouble", kExport, kTie, ".", "24780370153122.2"},
    {"ExportFormatDouble", kExport, -0.0, ".", "0"},
    {"ExportFormatDouble", kExport, kNan, ".", ""},
    {"ExportFormatDouble 7", kExportSingle, static_cast<double>(0.1f), ",", "0,1"},
    {"TsFormatScientific", kTouchstone, -12.5, ",", "-1.25000E+001"},
    {"TsFormatScientific", kTouchstone, 1e-300, ",", "1.00000E-300"},
    {"TsFormatScientific", kTouchstone, 0.0, ",", "0.00000E+000"},
    {"TsFormatScientific", kTouchstone, kNan, ",", "0.00000E+000"},
    {"TsFormatScientific 9", kTouchstoneFrequency, 1234567890.5, ",", "1.234567890E+009"},
    // Screen texts.
    {"PvFormatLength mm", kLengthMm, 1.0, ",", "25,40mm"},
    {"PvFormatLength inch", kLengthInch, 8.5, ".", "8.500\""},
    {"PvFormatLength inch", kLengthInch, 0.0005, ",", "0,001\""},
};
// clang-format on

// Runs the table with the C library's and Qt's default locale set to the parameter.
class NumberTexts : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
        << GetParam() << " (scripts/setup generates de_DE.UTF-8)";
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    // The locale is in force: the C library and Qt write its decimal sign.
    const char sign = std::string(GetParam()) == "C" ? '.' : ',';
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    ASSERT_EQ(text[1], sign);
    ASSERT_EQ(QLocale().toString(0.5)[1], QChar(sign));
  }
  void TearDown() override {
    std::setlocale(LC_ALL, saved_.c_str());
    QLocale::setDefault(savedQt_);
  }

 private:
  std::string saved_ = std::setlocale(LC_ALL, nullptr);
  QLocale savedQt_;
};

TEST_P(NumberTexts, EveryWriterKeepsItsForm) {
  for (const NumberTextCase& c : kCases)
    EXPECT_EQ(c.write(c.value, QString::fromLatin1(c.sep)), QString::fromLatin1(c.text))
        << c.writer << " of " << c.value << " with \"" << c.sep << '"';
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberTexts, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return info.index == 0 ? std::string("C") : std::string("German");
                         });

}  // namespace
}  // namespace vdk
