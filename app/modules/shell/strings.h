// Value and text formatting: measured values become number and unit texts with SI prefixes,
// decimals and the regional separator; small text utilities the program shares.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace vdk {

class Lang;
class Regional;
class Support;

namespace strings {

// The decimal exponent of the leading digit (mode 0), of the first non-zero digit below the
// decimal point (mode 1) or of the last non-zero digit (any other mode) of a number text.
int StrCountDecimals(const QString& text, int mode);

// ---- number texts that ignore the C library's locale ------------------------------------------
// The number of an item or editor text. "," or "." is the decimal separator: when the text holds
// a comma, every point before it is a group mark and is dropped ("1.000,25" is 1000.25); a point
// after the comma, a second comma or a second point is refused ("1,000.25", "1,2,3", "1.2.3").
// Blanks around the number are allowed; the rest is an optional sign, digits with at most one
// separator, and an optional exponent ("1E-05"). Empty when the text is no finite number.
std::optional<double> EgStrToDouble(const QString& text);
// The number rounded to the nearest integer (halves to even); empty when it is no number or
// outside the target's range.
std::optional<int16_t> EgStrToInt16(const QString& text);
std::optional<int32_t> EgStrToInt32(const QString& text);
std::optional<uint8_t> EgStrToByte(const QString& text);

QString StrToPrintable(const QString& text);
bool StrEqualNoCase(const QString& a, const QString& b);
QString StrTrimNull(const QString& text);
// Without one trailing folder separator / with one added (an empty path becomes the separator).
QString StrRemoveBackslash(const QString& path);
QString StrAddBackslash(const QString& path);
QString StrReplace(const QString& text, const QString& search, const QString& replacement);

// Measures the width of a text in a container's font and scale units.
using MeasureText = std::function<double(const QString&)>;

// The character (8-bit code 251) that the text painter draws as a square-root sign.
inline constexpr char16_t kSqrtSign = 0x00FB;

// Unit texts by number.
enum UnitText : int32_t {
  kUnitHz = 12347,
  kUnitV = 12348,
  kUnitDbm = 12349,
  kUnitDbv = 12350,
  kUnitDbw = 12351,
  kUnitDPlus = 12352,
  kUnitDMinus = 12353,
  kUnitRpm = 12354,
  kUnitDegree = 12356,
  kUnitDegC = 12357,
  kUnitDegF = 12358,
  kUnitW = 12364,
  kUnitPercent = 12366,
  kUnitDb = 12369,
  kUnitKelvin = 12371,
  kUnitMetre = 12373,
  kUnitFarad = 12374,
  kUnitPercentR = 12377,
  kUnitPercentF = 12378,
  kUnitDbmv = 12386,
  kUnitDbuv = 12387,
  kUnitVswr = 12388,
  kUnitSecond = 12389,
  kUnitDbuam = 12391,
  kUnitDbuvm = 12392,
  kUnitFeet = 12393,
  kUnitVm = 12396,
  kUnitBits = 12397,
  kUnitIre = 12399,
  kUnitDbc = 12400,
  kUnitRho = 12401,
  kUnitMrho = 12402,
  kUnitWm2 = 12403,
  kUnitHenry = 12407,
  kUnitByte = 12408,
  kUnitMiles = 12410,
};

// Text 11009: a missing result.
inline constexpr int32_t kTextNoValue = 11009;

// The unit texts "Hz", "dB" and "s" as text numbers.
inline constexpr int32_t kTextHz = 12347;
inline constexpr int32_t kTextDb = 12369;
inline constexpr int32_t kTextS = 12389;

class Strings {
 public:
  Strings(const Lang& lang, const Regional& regional, const Support& gen);

  QString StrGetUnitPrefix(int p) const;
  QString StrFormatValueExp(double value, int r, int p, const QString& unit,
                            QString& outUnit) const;
  QString StrFormatValueTrim(double value, int r, int p, const QString& unit,
                             QString& outUnit) const;
  QString StrFormatValueAuto(double value, int digits, const QString& unit, QString& outUnit,
                             bool autoPrefix) const;
  QString StrValueFormat(double value, QString& unit, bool autoPrefix) const;
  QString StrFormatSemValue(double value, QString& unit, bool autoPrefix) const;
  QString StrFormatAxisValue(double value, QString& unit, int secondsExp) const;
  QString StrFormatMarkerValue(double value, QString& unit) const;
  QString StrFormatValueUnit(double value, QString& unit, int densityKind, bool density,
                             bool autoPrefix) const;
  QString StrFormatNoDot(const QString& numberText, const QString& mask, int firstDayOfWeek = 1,
                         int firstWeekOfYear = 1) const;

  // Column widths over the entries 1..n (list index 0 is entry 1); empty entries and entries
  // beyond the list are skipped; 0 when nothing is measured.
  int32_t StrGetMaxTextWidth(const MeasureText& measure, const QStringList& texts, int n) const;
  int32_t StrGetMaxDecPartWidth(const MeasureText& measure, const QStringList& texts, int n,
                                const QString& sep) const;
  int32_t StrGetMaxIntPartWidth(const MeasureText& measure, const QStringList& texts, int n,
                                const QString& sep) const;
  int32_t StrGetMaxTextWidthFrom(const MeasureText& measure, const QStringList& texts, int n,
                                 int start) const;

  // Number-text parts; an empty separator means the regional decimal separator.
  QString StrGetDecPart(const QString& text, const QString& sep) const;
  QString StrGetIntPart(const QString& text, const QString& sep) const;
  QString StrGetDecDigits(const QString& text, const QString& sep) const;

  // Parses an instrument date text in the PC's date order; rewrites it as year, month, day and
  // returns the date number with the time text; 0 on a conversion error.
  double StrParseDate(QString& date, const QString& time) const;

  // The regional decimal separator.
  QString decimalSep() const;

  // The plain number texts with the regional decimal separator.
  QString StrPlain(double value) const;
  QString StrPlainSingle(float value) const;

  // The unit text of a number (cached: the table does not change during a run).
  const QString& unitText(int32_t id) const;

 private:
  bool isUnit(const QString& trimmedUnit, std::initializer_list<int32_t> ids) const;
  bool noPrefix(const QString& trimmedUnit) const;
  bool noPrefixAuto(const QString& trimmedUnit) const;
  QString noValue() const;

  const Lang& lang_;
  const Regional& regional_;
  const Support& gen_;
  mutable std::map<int32_t, QString> units_;
};

}  // namespace strings
}  // namespace vdk
