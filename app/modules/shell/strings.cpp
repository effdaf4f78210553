/*
 * Turns measured values into a number text and a unit text, and reads numbers and dates back out
 * of text. The methods that choose by unit pick a resolution exponent r and a prefix exponent p,
 * then hand over to StrFormatValueExp, StrFormatValueTrim or StrFormatValueAuto, which scale the
 * value, build a digit mask and put the prefix before the unit. In those choosing methods the unit
 * argument is read on entry and overwritten on return. Units are recognised by comparison with the
 * language texts, which unitText caches in units_, the one member that changes after construction.
 */
#include "modules/shell/strings.h"

#include <platform/missing.h>
#include <platform/text.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"
#include "modules/shell/support.h"

namespace vdk::strings {

namespace {

// A missing result that some instruments report instead of the largest double.
constexpr double kNoResult = 1e33;

}  // namespace

// Places are counted from the right once the point is removed, so a leading sign does not shift
// them. "12.5" becomes 125 with e = -1: mode 0 gives 1, modes 1 and 2 give -1. Without a non-zero
// digit below the point, mode 1 ends on the last non-zero digit, so "120" gives 1. A text with no
// non-zero digit returns its bare exponent, -2 for "0.00".
int StrCountDecimals(const QString& text, int mode) {
  QString t = text.trimmed();
  int e = 0;
  const qsizetype ePos = t.indexOf('E', 0, Qt::CaseInsensitive);
  if (ePos >= 0) {
    e = t.mid(ePos + 1).toInt();
    t = t.left(ePos);
  }
  const qsizetype dot = t.indexOf('.');
  if (dot >= 0) {
    // Each decimal lowers the weight of the last digit by one power of ten: "1.25E3" becomes 125
    // with e = 1.
    e -= static_cast<int>(t.size() - dot - 1);
    t.remove(dot, 1);
  }
  const int n = static_cast<int>(t.size());
  int result = e;
  for (int k = 1; k <= n; ++k) {
    const QChar c = t[k - 1];
    if (c < '1' || c > '9') continue;
    result = e - k + n;
    if (mode == 0) break;
    if (mode == 1 && result < 0) break;
  }
  return result;
}

namespace {

// The decimal exponent of the first non-zero digit of a checked number text (sign removed), for
// telling an underflow from an overflow.
int LeadingExponent(const std::string& s) {
  int e = 0;
  const auto ePos = s.find_first_of("eE");
  if (ePos != std::string::npos) {
    int x = 0;
    // The cap keeps x * 10 within int however long the exponent is, and is still far beyond the
    // range of a double.
    for (size_t i = ePos + 1; i < s.size(); ++i)
      if (s[i] >= '0' && s[i] <= '9') x = std::min(x * 10 + (s[i] - '0'), 100000);
    e = s[ePos + 1] == '-' ? -x : x;
  }
  const std::string m = s.substr(0, ePos);
  const auto dot = m.find('.');
  const int intLen = static_cast<int>(dot == std::string::npos ? m.size() : dot);
  int pos = 0;  // digit position counted from the left of the integer part
  for (char c : m) {
    if (c == '.') continue;
    // For "0.001e-400" e is -400, intLen is 1 and pos is 3, which gives -403.
    if (c != '0') return e + intLen - 1 - pos;
    ++pos;
  }
  return 0;
}

// The range is tested after rounding, because rounding can step over a limit: 255.5 becomes 256
// and is refused as a byte, while -0.4 becomes zero and is accepted. The test must come before the
// cast, since converting an out-of-range double to an integer is undefined.
template <class T>
std::optional<T> RoundedTo(const QString& text) {
  const std::optional<double> v = EgStrToDouble(text);
  if (!v) return std::nullopt;
  const double r = general::RoundHalfEven(*v);
  if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
      r > static_cast<double>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(r);
}

}  // namespace

std::optional<double> EgStrToDouble(const QString& text) {
  QString t = text.trimmed();
  const qsizetype comma = t.indexOf(',');
  if (comma >= 0) {
    if (t.indexOf(',', comma + 1) >= 0 || t.indexOf('.', comma + 1) >= 0) return std::nullopt;
    // The points go first, so that the one made from the comma is the only one left. Group sizes
    // are not checked: "1.2,5" reads as 12.5.
    t.remove(QChar('.'));
    t.replace(QChar(','), QChar('.'));
  }
  std::string s;
  s.reserve(static_cast<size_t>(t.size()));
  for (QChar c : t) {
    // Refused before the narrowing cast, which would turn U+0131 into the digit '1'.
    if (c.unicode() > 127) return std::nullopt;
    s += static_cast<char>(c.unicode());
  }
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
  const size_t start = i;
  int digits = 0;
  bool dot = false;
  // This scan fixes the accepted form before from_chars runs, which on its own would also take
  // "inf" and "nan". ".5" and "5." pass; a lone "." has no digit and fails.
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      ++digits;
    else if (s[i] == '.' && !dot)
      dot = true;
    else
      break;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t expStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == expStart) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // The sign stays out because from_chars accepts no leading plus; it is applied again on return.
  const std::string number = s.substr(start);
  double v = 0;
  const auto r =
      std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow with the same error, so the place of the leading
    // digit decides: "1e400" is refused, "1e-400" becomes 0.
    if (LeadingExponent(number) > 0) return std::nullopt;  // too large
    v = 0;                                                 // too small: zero
  } else if (r.ec != std::errc() || r.ptr != number.data() + number.size() || !std::isfinite(v)) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

std::optional<int16_t> EgStrToInt16(const QString& text) {
  return RoundedTo<int16_t>(text);
}
std::optional<int32_t> EgStrToInt32(const QString& text) {
  return RoundedTo<int32_t>(text);
}
std::optional<uint8_t> EgStrToByte(const QString& text) {
  return RoundedTo<uint8_t>(text);
}

QString Strings::decimalSep() const {
  return regional_.decimalSep();
}
QString Strings::StrPlain(double value) const {
  return StrPlainNumber(value, regional_.decimalSep());
}
QString Strings::StrPlainSingle(float value) const {
  return StrPlainNumberSingle(value, regional_.decimalSep());
}

// Stops at the first null character. Each control or non-ASCII UTF-16 unit becomes one blank, so
// up to that point the length is kept.
QString StrToPrintable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c.unicode() == 0) break;
    out += (c.unicode() < 32 || c.unicode() >= 127) ? QChar(' ') : c;
  }
  return out;
}

bool StrEqualNoCase(const QString& a, const QString& b) {
  return a.trimmed().toLower() == b.trimmed().toLower();
}

QString StrTrimNull(const QString& text) {
  const qsizetype z = text.indexOf(QChar(0));
  return z < 0 ? text : text.left(z);
}

// The separator is '/', and one at most is removed: "a//" gives "a/" and "/" gives an empty path,
// which StrAddBackslash turns back into "/".
QString StrRemoveBackslash(const QString& path) {
  return path.endsWith('/') ? path.left(path.size() - 1) : path;
}

QString StrAddBackslash(const QString& path) {
  return path.endsWith('/') ? path : path + '/';
}

QString StrReplace(const QString& text, const QString& search, const QString& replacement) {
  // An empty search text would otherwise match at every position and scatter the replacement
  // through the text.
  if (text.isEmpty() || search.isEmpty()) return text;
  QString out = text;
  return out.replace(search, replacement, Qt::CaseSensitive);
}

// ---- Strings --------------------------------------------------------------------------------

Strings::Strings(const Lang& lang, const Regional& regional, const Support& gen)
    : lang_(lang), regional_(regional), gen_(gen) {}

// Looks the text up on first use. The returned reference stays valid while other units are added,
// because map nodes do not move.
const QString& Strings::unitText(int32_t id) const {
  auto it = units_.find(id);
  if (it == units_.end()) it = units_.emplace(id, lang_.LangGetStr(id)).first;
  return it->second;
}

bool Strings::isUnit(const QString& u, std::initializer_list<int32_t> ids) const {
  for (int32_t id : ids)
    if (u == unitText(id)) return true;
  return false;
}

// Units that are shown without an SI prefix, the empty unit included. Like isUnit, it expects a
// trimmed unit, as the comparison is exact.
bool Strings::noPrefix(const QString& u) const {
  return u.isEmpty() ||
         isUnit(u, {kUnitDbm, kUnitDbv, kUnitDbw, kUnitDPlus, kUnitDMinus, kUnitRpm, kUnitDegree,
                    kUnitDegC, kUnitDegF, kUnitPercent, kUnitDb, kUnitKelvin, kUnitPercentR,
                    kUnitPercentF, kUnitDbmv, kUnitDbuv, kUnitVswr});
}

// StrFormatValueAuto bars three more units from a prefix; StrFormatValueExp and StrFormatValueTrim
// do not, so their callers must pass p = 0 for these.
bool Strings::noPrefixAuto(const QString& u) const {
  return noPrefix(u) || isUnit(u, {kUnitDbuvm, kUnitDbuam, kUnitIre});
}

QString Strings::noValue() const {
  return lang_.LangGetStr(kTextNoValue);
}

QString Strings::StrGetUnitPrefix(int p) const {
  if (p == 0) return {};
  if (p < -24 || p > 18 || p % 3 != 0) return QStringLiteral("?");
  // -24 "y" (12331) ... -3 "m" (12338), 3 "k" (12339) ... 18 "E" (12344).
  const int32_t id = p < 0 ? 12331 + (p + 24) / 3 : 12338 + p / 3;
  return lang_.LangGetStr(id);
}

// Shows value to a resolution of 10^r with the prefix for 10^p, which takes p - r fixed decimals.
// 12345 with r = 0 and p = 3 is scaled to 12.345 and gets three decimals. If p falls back to 0,
// the decimals follow: r = -1 then gives one.
QString Strings::StrFormatValueExp(double value, int r, int p, const QString& unit,
                                   QString& outUnit) const {
  const QString u = unit.trimmed();
  // Seconds above 1 and feet below 1 stay in the plain unit, so 1500 s is not shown in thousands.
  if (noPrefix(u) || (unit == unitText(kUnitSecond) && value > 1) ||
      (unit == unitText(kUnitFeet) && value < 1))
    p = 0;
  // With the cube root of 1024 as base, p = 3 divides by 1024 and p = 6 by 1024 squared, while p
  // keeps its decimal prefix: 2048 with p = 3 gives 2.
  const double base = u == unitText(kUnitByte) ? std::cbrt(1024.0) : 10.0;
  const double scaled = value * std::pow(base, -p);
  const int d = std::min(p - r, 32);
  const QString mask = d > 0 ? "0." + QString(d, '0') : QStringLiteral("0");
  outUnit = StrGetUnitPrefix(p) + unit;
  return FormatMask(scaled, mask, regional_.decimalSep());
}

// Works as StrFormatValueExp does, but with optional decimals ('#') in place of fixed ones, base
// 10 for every unit and no special case for feet.
QString Strings::StrFormatValueTrim(double value, int r, int p, const QString& unit,
                                    QString& outUnit) const {
  const QString u = unit.trimmed();
  if (noPrefix(u) || (unit == unitText(kUnitSecond) && value > 1)) p = 0;
  const double scaled = value * std::pow(10.0, -p);
  const int d = std::min(p - r, 36);
  const QString mask = d > 0 ? "0." + QString(d, '#') : QStringLiteral("0");
  QString t = FormatMask(scaled, mask, regional_.decimalSep());
  // When no optional decimal is filled, the text can end in a bare separator, which is cut off
  // here.
  if (!t.isEmpty() && !t.back().isDigit()) t.chop(1);
  outUnit = StrGetUnitPrefix(p) + unit;
  return t;
}

// Limits the text to about `digits` significant digits by choosing the number of decimals. For a
// scaled 12.346 and digits = 4, i is 2 and l is -3, so two decimals remain: 12.35. Digits before
// the separator are never dropped: 123456 has i = 6 and just loses its decimals.
QString Strings::StrFormatValueAuto(double value, int digits, const QString& unit, QString& outUnit,
                                    bool autoPrefix) const {
  int p = autoPrefix ? general::GnlGetExp3(value) : 0;
  if (noPrefixAuto(unit.trimmed())) p = 0;
  const double scaled = value * std::pow(10.0, -p);
  const QString text = ShortestText(scaled);
  const int i = StrCountDecimals(text, 0) + 1;
  const int l = StrCountDecimals(text, 2);
  QString mask = QString(20, '#') + '0';
  // l < 0 means the scaled value has a fraction; without one the mask gets no separator. A last
  // digit below 10^-27 leaves room for a single decimal.
  if (digits - i > 0 && l < 0) mask += "." + (l >= -27 ? QString(digits - i, '#') : QString("#"));
  QString t = FormatMask(scaled, mask, regional_.decimalSep());
  if (!t.isEmpty() && !t.back().isDigit()) t.chop(1);
  outUnit = StrGetUnitPrefix(p) + unit;
  return t;
}

QString Strings::StrValueFormat(double value, QString& unit, bool autoPrefix) const {
  const QString u = unit.trimmed();
  const int p = autoPrefix ? general::GnlGetExp3(value) : 0;
  // unit is also the output, so the helpers read from this copy.
  const QString in = unit;
  if (isUnit(u, {kUnitDb, kUnitDbm, kUnitDbc, kUnitDbuv, kUnitDbmv, kUnitDbuvm, kUnitDbuam}))
    return StrFormatValueExp(value, -1, 0, in, unit);
  if (isUnit(u, {kUnitV, kUnitW, kUnitVm, kUnitWm2}))
    return StrFormatValueAuto(value, 4, in, unit, autoPrefix);
  if (isUnit(u, {kUnitIre})) return StrFormatValueExp(value, 0, 0, in, unit);
  if (isUnit(u, {kUnitSecond}))
    return value >= 1000 ? StrFormatValueExp(value, 0, 0, in, unit)
                         : StrFormatValueAuto(value, 4, in, unit, autoPrefix);
  // With p = 3 this leaves three decimals, down to 1 Hz; with p = 0 or below it leaves none.
  if (isUnit(u, {kUnitHz, kUnitBits}))
    return StrFormatValueTrim(value, p == 0 ? 3 : 0, p, in, unit);
  if (isUnit(u, {kUnitDegree})) return StrFormatValueExp(value, -1, 0, in, unit);
  if (isUnit(u, {kUnitVswr})) return StrFormatValueExp(value, -3, 0, in, unit);
  if (isUnit(u, {kUnitFeet})) return StrFormatValueExp(value, -4, 0, in, unit);
  // Bytes get no text here: number and unit both come back empty.
  if (isUnit(u, {kUnitByte})) {
    unit.clear();
    return {};
  }
  return StrFormatValueExp(value, 0, 0, in, unit);
}

// Covers level, voltage, power and field units only; for any other unit both the text and the unit
// come back empty.
QString Strings::StrFormatSemValue(double value, QString& unit, bool autoPrefix) const {
  const QString u = unit.trimmed();
  const QString in = unit;
  QString t;
  if (isUnit(u, {kUnitDb, kUnitDbm, kUnitDbc, kUnitDbuv, kUnitDbmv, kUnitDbuvm, kUnitDbuam})) {
    t = StrFormatValueExp(value, -2, 0, in, unit);
  } else if (isUnit(u, {kUnitV, kUnitW, kUnitVm, kUnitWm2})) {
    t = StrFormatValueAuto(value, 4, in, unit, autoPrefix);
  } else {
    unit.clear();
    return {};
  }
  // A negative value that reads as zero keeps its minus sign.
  if (value < 0 && !t.isEmpty() && !t.startsWith('-')) {
    // Looks at digits alone, so the separator does not matter: if -0.004 was formatted as "0.00",
    // it becomes "-0.00".
    bool allZero = true;
    for (QChar c : t)
      if (c.isDigit() && c != '0') allZero = false;
    if (allZero) t.prepend('-');
  }
  return t;
}

// The caller supplies the prefix exponent for seconds, though StrFormatValueTrim drops it for
// values above 1. Metres are shown in thousands with at most one decimal (1200 gives 1.2), miles
// with at most one. Other units return empty texts.
QString Strings::StrFormatAxisValue(double value, QString& unit, int secondsExp) const {
  const QString u = unit.trimmed();
  const QString in = unit;
  if (isUnit(u, {kUnitSecond})) return StrFormatValueTrim(value, 1, secondsExp, in, unit);
  if (isUnit(u, {kUnitMetre})) return StrFormatValueTrim(value, 2, 3, in, unit);
  if (isUnit(u, {kUnitMiles})) return StrFormatValueTrim(value, -1, 0, in, unit);
  unit.clear();
  return {};
}

// Finer than the axis texts: seconds down to 10^-9, so p = -3 allows six decimals; metres in
// thousands down to 1 m; miles to three decimals.
QString Strings::StrFormatMarkerValue(double value, QString& unit) const {
  const QString u = unit.trimmed();
  const QString in = unit;
  if (isUnit(u, {kUnitSecond}))
    return StrFormatValueTrim(value, -9, general::GnlGetExp3(value), in, unit);
  if (isUnit(u, {kUnitMetre})) return StrFormatValueTrim(value, 0, 3, in, unit);
  if (isUnit(u, {kUnitMiles})) return StrFormatValueTrim(value, -3, 0, in, unit);
  unit.clear();
  return {};
}

QString Strings::StrFormatValueUnit(double value, QString& unit, int densityKind, bool density,
                                    bool autoPrefix) const {
  const QString in = unit;
  const QString u = unit.trimmed();
  const int p = autoPrefix ? general::GnlGetExp3(value) : 0;
  QString t;
  if (isUnit(u, {kUnitDb, kUnitDbm, kUnitDbc, kUnitDbuv, kUnitDbmv, kUnitDbuvm, kUnitDbuam})) {
    t = StrFormatValueExp(value, -2, 0, in, unit);
  } else if (isUnit(u, {kUnitV, kUnitW, kUnitVm, kUnitWm2, kUnitIre})) {
    t = StrFormatValueAuto(value, 4, in, unit, autoPrefix);
  } else if (isUnit(u, {kUnitSecond})) {
    // The resolution is 1 s for p above 3, 10^-10 s for p below -8 and 10^-7 s between: p = -9 and
    // p = -6 both allow one decimal, p = -3 allows four.
    t = p > 3    ? StrFormatValueExp(value, 0, 0, in, unit)
        : p < -8 ? StrFormatValueTrim(value, -10, p, in, unit)
                 : StrFormatValueTrim(value, -7, p, in, unit);
  } else if (isUnit(u, {kUnitHz})) {
    // Negative exponents are raised to 0, so frequencies below 1 Hz stay in Hz.
    t = StrFormatValueTrim(value, -1, std::max(p, 0), in, unit);
  } else if (isUnit(u, {kUnitDegree})) {
    t = StrFormatValueExp(value, -2, 0, in, unit);
  } else if (isUnit(u, {kUnitVswr})) {
    if (platform::IsMissingValue(value)) {
      t = noValue();
    } else {
      t = StrFormatValueExp(value, -4, 0, in, unit);
      // The range check comes after formatting, so unit is already set when the text is replaced
      // by the no-value text.
      if (!general::GnlInRangeAtResolution(gen_, value, 0.0, 999.9999, -4)) t = noValue();
    }
  } else if (isUnit(u, {kUnitFeet})) {
    t = StrFormatValueExp(value, -4, 0, in, unit);
  } else if (isUnit(u, {kUnitMetre})) {
    t = StrFormatValueExp(value, -3, 0, in, unit);
  } else if (isUnit(u, {kUnitMiles})) {
    t = StrFormatValueExp(value, -1, 0, in, unit);
  } else if (isUnit(u, {kUnitPercent})) {
    t = StrFormatValueExp(value, -1, 0, in, unit);
    if (!general::GnlInRangeAtResolution(gen_, value, -9999.9, 9999.9, -1)) t = noValue();
  } else if (isUnit(u, {kUnitRho})) {
    t = StrFormatValueTrim(value, -3, 0, in, unit);
  } else if (isUnit(u, {kUnitMrho})) {
    t = StrFormatValueTrim(value, -2, 0, in, unit);
  } else if (isUnit(u, {kUnitFarad})) {
    // Three decimals at most, and nothing finer than 10^-15: p = -12 allows three, p = -15 none.
    // The henry case below stops at 10^-12 in the same way.
    t = StrFormatValueTrim(value, std::max(p - 3, -15), p, in, unit);
  } else if (isUnit(u, {kUnitHenry})) {
    t = StrFormatValueTrim(value, std::max(p - 3, -12), p, in, unit);
  } else {
    unit.clear();
  }

  // Kind 0 is a density per hertz and kind 1 adds a "c"; other kinds leave the unit as it is. The
  // tests use u, the unit as passed in, because unit may carry a prefix by now. Volts are taken
  // per root hertz, and two field units are replaced as a whole instead of extended.
  if (density && (densityKind == 0 || densityKind == 1)) {
    const bool channel = densityKind == 1;
    if (u == unitText(kUnitV)) {
      unit += (channel ? "c/" : "/") + QString(QChar(kSqrtSign)) + "|Hz";
    } else if (u == unitText(kUnitDbuam)) {
      unit = channel ? "dBuAc/Hz" : "dBuA/Hz";
    } else if (u == unitText(kUnitDbuvm)) {
      unit = channel ? "dBuVc/Hz" : "dBuV/Hz";
    } else {
      unit += channel ? "c/Hz" : "/Hz";
    }
  }
  // Must stay last: it undoes the prefix and the density suffix by restoring the unit as it was
  // passed in.
  if (value == kNoResult) {
    unit = in;
    return noValue();
  }
  return t;
}

// A text that does not parse as a number is returned as it stands, apart from a final point. With
// "," as separator "1,5" is read as 1.5, but "1.000,5" turns into "1.000.5" and fails to parse.
QString Strings::StrFormatNoDot(const QString& numberText, const QString& mask, int, int) const {
  QString n = numberText.trimmed();
  n.replace(regional_.decimalSep(), ".");
  bool ok = false;
  const double v = n.toDouble(&ok);
  QString t = ok ? FormatMask(v, mask, regional_.decimalSep()) : numberText;
  if (t.endsWith('.')) t.chop(1);
  return t;
}

int32_t Strings::StrGetMaxTextWidth(const MeasureText& measure, const QStringList& texts,
                                    int n) const {
  int32_t best = 0;
  for (int i = 0; i < n && i < texts.size(); ++i) {
    if (texts[i].isEmpty()) continue;
    best = std::max(best, static_cast<int32_t>(general::RoundHalfEven(measure(texts[i]))));
  }
  return best;
}

int32_t Strings::StrGetMaxDecPartWidth(const MeasureText& measure, const QStringList& texts, int n,
                                       const QString& sep) const {
  int32_t best = 0;
  for (int i = 0; i < n && i < texts.size(); ++i) {
    if (texts[i].isEmpty()) continue;
    const QString part = StrGetDecPart(texts[i], sep);
    best = std::max(best, static_cast<int32_t>(general::RoundHalfEven(measure(part))));
  }
  return best;
}

int32_t Strings::StrGetMaxIntPartWidth(const MeasureText& measure, const QStringList& texts, int n,
                                       const QString& sep) const {
  int32_t best = 0;
  for (int i = 0; i < n && i < texts.size(); ++i) {
    if (texts[i].isEmpty()) continue;
    const QString part = StrGetIntPart(texts[i], sep);
    best = std::max(best, static_cast<int32_t>(general::RoundHalfEven(measure(part))));
  }
  return best;
}

int32_t Strings::StrGetMaxTextWidthFrom(const MeasureText& measure, const QStringList& texts, int n,
                                        int start) const {
  // start counts from 1, and the whole window must lie inside the list: n = 3 from start 2 needs
  // four entries, otherwise the width is 0.
  if (start < 1 || start + n - 1 > texts.size()) return 0;
  return StrGetMaxTextWidth(measure, texts.mid(start - 1, n), n);
}

namespace {

// Position of the second occurrence of `sep` in `text`, or -1.
qsizetype SecondOf(const QString& text, const QString& sep) {
  if (sep.isEmpty()) return -1;
  const qsizetype first = text.indexOf(sep);
  return first < 0 ? -1 : text.indexOf(sep, first + sep.size());
}

}  // namespace

// The part begins with the separator: "12.34" gives ".34". A text without it is split at its
// second time separator, so "10:20:30" gives ":30" and "10:20" gives nothing. StrGetIntPart splits
// at the same place, so the two parts add up to the text.
QString Strings::StrGetDecPart(const QString& text, const QString& sep) const {
  if (text.isEmpty()) return {};
  const QString s = sep.isEmpty() ? regional_.decimalSep() : sep;
  qsizetype at = text.indexOf(s);
  if (at < 0) at = SecondOf(text, regional_.timeSep());
  return at < 0 ? QString() : text.mid(at);
}

QString Strings::StrGetIntPart(const QString& text, const QString& sep) const {
  if (text.isEmpty()) return {};
  const QString s = sep.isEmpty() ? regional_.decimalSep() : sep;
  qsizetype at = text.indexOf(s);
  if (at < 0) at = SecondOf(text, regional_.timeSep());
  return at < 0 ? text : text.left(at);
}

QString Strings::StrGetDecDigits(const QString& text, const QString& sep) const {
  const QString s = sep.isEmpty() ? regional_.decimalSep() : sep;
  const QString part = StrGetDecPart(text, s);
  return part.isEmpty() ? QString() : part.mid(s.size());
}

double Strings::StrParseDate(QString& date, const QString& time) const {
  qsizetype sepAt = -1;
  for (qsizetype i = 0; i < date.size(); ++i) {
    // Digits outside ASCII count as separators too. The first separator found must occur a second
    // time, or the result is 0.
    if (!date[i].isDigit() || date[i].unicode() > '9') {
      sepAt = i;
      break;
    }
  }
  if (sepAt < 0) return 0.0;
  const QChar sep = date[sepAt];
  const qsizetype second = date.indexOf(sep, sepAt + 1);
  if (second < 0) return 0.0;
  const QString parts[3] = {date.left(sepAt), date.mid(sepAt + 1, second - sepAt - 1),
                            date.mid(second + 1)};
  int v[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    const double d = parts[i].trimmed().toDouble(&ok);
    if (!ok) return 0.0;
    const double r = general::RoundHalfEven(d);
    if (r < -32768 || r > 32767) return 0.0;
    v[i] = static_cast<int>(r);
  }
  int a = v[0], b = v[1], c = v[2];
  // From here a is the month, b the day and c the year. Order 1 turns 15, 3, 2024 into 3, 15,
  // 2024, and order 2 does the same for 2024, 3, 15; any other order is taken as month, day, year.
  const int order = regional_.dateOrder();
  if (order == 1) {
    std::swap(a, b);
  } else if (order == 2) {
    std::swap(a, c);
    std::swap(a, b);
  }
  // Repairs a text that does not follow the regional order. 15, 3, 2024 read as month first
  // becomes 2024, 3, 15, then 3, 2024, 15, and the day test below makes it 3, 15, 2024. A day of
  // 12 or less cannot be told from a month, so 5, 3, 2024 keeps the regional order.
  if (a > 12) std::swap(a, c);
  if (a > 12) std::swap(a, b);
  if (b > 31) std::swap(b, c);
  // date is rewritten before the conversions below, so it can be changed even when the result is
  // 0; the earlier returns leave it alone.
  date = QString::number(c) + sep + QString::number(a) + sep + QString::number(b);
  const auto d8 = platform::text::Utf16ToCp1252(date.toStdU16String());
  const auto t8 = platform::text::Utf16ToCp1252(time.toStdU16String());
  if (!d8 || !t8) return 0.0;
  return gen_.GenStrToDate(*d8, *t8);
}

}  // namespace vdk::strings
