// Number texts: every form in which the program writes a number into a file, the settings file,
// a CSV or Touchstone export or a text on the screen. Each file format keeps its own form (a
// stored file or a reader elsewhere relies on every character), so the forms differ on purpose:
// the rounding of a tie in the last digit, the case of the exponent, a blank or a zero before the
// point. None follows the C library's or Qt's locale; a separator other than the point is passed
// in.
#pragma once

#include <QString>

namespace vdk {

namespace strings {

// Formats a number with a numeric mask: "0" digits always shown, "#" digits shown when not
// zero, one "." for the decimal separator (written as `decimalSep`); characters before the first
// and after the last placeholder are copied. Rounds to the mask's decimals, halves away from zero;
// a negative value that rounds to zero loses its sign. "0.##" of 2 gives "2." as the mask reads.
// A mask with an exponent ("0.0e-0") gives one mantissa digit before the separator, the mask's
// decimals, "e" and the exponent without leading zeros (1.0e-7, 9.9e-1, 1.0e0).
QString FormatMask(double value, const QString& mask, const QString& decimalSep);

// Shortest decimal text of a double with at most 15 significant digits ("1e-20" form for extremes).
QString ShortestText(double value);

// The plain number text: an 8-byte float with at most 15 significant digits (a 4-byte float with
// 7), trailing zeros dropped, `decimalSep` as the separator, no grouping, and the exponent form
// outside 1E-04 .. below 1E+15 (1E+07 for 4-byte floats): "0.0001", "1E-05", "1.5E+15". A tie in
// the last digit rounds to even.
QString StrPlainNumber(double value, const QString& decimalSep);
QString StrPlainNumberSingle(float value, const QString& decimalSep);
// The blank-led number text: the plain text with one blank in front when the number is not
// negative (" 12", "-3").
QString StrBlankLed(const QString& plain);

}  // namespace strings

// ---- the settings file ------------------------------------------------------------------------

// A number in the invariant form ("." as decimal point, no grouping).
QString IniNumberText(double value);
// A 4-byte float with up to 7 significant digits in the invariant form.
QString IniSingleText(float value);

// ---- editor boxes and table CSV files ---------------------------------------------------------

// The value in engineering form with `digits` decimals, trailing zeros of the decimals dropped
// and with them a trailing separator: 3840000 gives "3.84E+6", 0.47 "470E-3", 8000000 "8E+6".
QString EgFormatEngineering(double value, int digits, const QString& decimalSep);
// The point form of a number in a table CSV file: "." as separator, a blank before a number
// that is not negative (" 12", "-3", " .25").
QString EgCsvNumber(double v);
// The text of a number in a cell, and the plain numbers of a standard's CSV file: "." as
// separator, no grouping, up to 15 digits.
QString EgCellNumber(double v);
// A setting number of a standard's CSV file: a blank before a value of zero or more, no zero
// before the point, at most 15 significant digits, "E" exponents. A tie in the last digit rounds
// away from zero (EgCsvNumber rounds it to even).
QString StdSettingNumber(double v);
// A number for a table CSV file: with `regional` false the invariant form with "." and a blank
// in place of the sign of a number that is not negative; with `regional` true the regional form
// (the given decimal separator, no blank). Up to 15 significant digits either way.
QString ModCsvNumber(double value, bool regional, const QString& decimalSep);
// ModCsvNumber's point form in capitals ("1E-05"): the limit table's and the emission mask's CSV
// files.
QString ModCsvNumberUpper(double value);
// A limit's text in the limit-table editor: up to 15 significant digits, capital "E", the given
// separator.
QString LtNumberText(double value, const QString& decimalSep);

// ---- exports ----------------------------------------------------------------------------------

// Significant digits of doubles and of single-precision values.
inline constexpr int kDoubleDigits = 15;
inline constexpr int kFloatDigits = 7;

// `value` with up to `digits` significant digits, trailing zeros dropped, exponent form ("1e+20",
// "1.5e-07") for very large and very small magnitudes, `decimal` as the decimal separator. Not a
// number and the infinities give "".
QString ExportFormatDouble(double value, const QString& decimal, int digits = kDoubleDigits);
// The same text appended to `out`.
void ExportAppendDouble(QString& out, double value, const QString& decimal,
                        int digits = kDoubleDigits);

// "0.00000E+000": one digit, five decimals, the exponent's sign and at least three digits.
// `decimals` gives more digits after the point.
QString TsFormatScientific(double value, int decimals = 5);

// ---- screen texts -----------------------------------------------------------------------------

// A length in the user's units: "0.00" millimetres with `mmText`, else "0.000" inches with
// `inchText`, with the locale's decimal separator.
QString PvFormatLength(float inches, bool metric, const QString& decimalSep, const QString& mmText,
                       const QString& inchText);

}  // namespace vdk
