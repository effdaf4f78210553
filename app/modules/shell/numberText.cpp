/*
 * Turns floating-point values into text by two routes: decimal digits from std::to_chars that are
 * then rounded, split and laid out as strings, and QString::number where its own form is wanted.
 * ScientificDigits feeds both ScaledDigits, the rounding step of FormatMask, and PlainText, which
 * sits under StrPlainNumber and the table functions built on it. Digit work is done on text with a
 * plain point, and the caller's separator goes in while the result is put together or just after.
 * No state is kept between calls, so they may come in any order.
 */
#include "modules/shell/numberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

namespace vdk {

namespace strings {
namespace {

// The letter "e" is not a placeholder, so an exponent mask needs a digit after it: "0.0e-0" ends
// at its last 0 and keeps the "e-" inside the core.
bool IsPlaceholder(QChar c) {
  return c == '0' || c == '#' || c == '.';
}

// A number in scientific form with `significant` digits: the digits without the point (after a
// minus sign if negative) and the decimal exponent of the first digit.
template <class T>
std::pair<std::string, int> ScientificDigits(T a, int significant) {
  char buf[64];
  // The precision of the scientific form counts digits after the point, hence one less than
  // `significant`. 12.5 with 15 digits gives "125000000000000" and exponent 1.
  const auto res =
      std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, significant - 1);
  const std::string sci(buf, res.ptr);
  const auto ePos = sci.find('e');
  std::string m;
  // A minus sign would be copied too and shift each digit index, so both callers pass a magnitude.
  for (size_t i = 0; i < ePos; ++i)
    if (sci[i] != '.') m += sci[i];
  return {m, std::stoi(sci.substr(ePos + 1))};
}

// round(|value| * 10^decimals) as a decimal integer text, from the value's 15 significant digits,
// halves away from zero.
std::string ScaledDigits(double a, int decimals) {
  // Keeps zero a single "0", which FormatMask tests for; the general path could return a row of
  // zeros.
  if (a == 0.0) return "0";
  const auto [m, e] = ScientificDigits(a, 15);
  // For 1.005 with 2 decimals s is -12: "100" is kept, the next digit is 5 and the result is
  // "101". The tie is judged on the 15 decimal digits, although the stored binary value lies
  // slightly below 1.005.
  const int s = e - 14 + decimals;  // a * 10^decimals = m * 10^s
  if (s >= 0) return m + std::string(static_cast<size_t>(s), '0');
  const int drop = -s;
  // Beyond 15 the value is under a tenth of the last unit. Exactly 15 goes on with nothing kept:
  // 0.6 at no decimals has first digit 6 and rounds up to "1".
  if (drop > 15) return "0";
  std::string kept = m.substr(0, static_cast<size_t>(15 - drop));
  const char roundDigit = m[static_cast<size_t>(15 - drop)];
  if (roundDigit >= '5') {
    // Carries the one leftwards through nines: 9.996 with 2 decimals keeps "999", which turns to
    // "000" and gets a leading 1, "1000".
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[static_cast<size_t>(i)];
  }
  // Nothing is kept when 0.4 is rounded to no decimals, and that has to come out as "0".
  const auto nz = kept.find_first_not_of('0');
  return nz == std::string::npos ? "0" : kept.substr(nz);
}

// The exponent form of a mask such as "0.0e-0": the mantissa with the decimals of the part
// before the "e", then "e", the exponent's sign (always with "e+", only a minus with "e-") and
// the exponent without leading zeros: 1.0e-7, 9.9e-1, 1.0e0.
QString FormatExponentMask(double value, const QString& core, qsizetype ePos,
                           const QString& decimalSep) {
  const QString mant = core.left(ePos);
  const qsizetype dot = mant.indexOf('.');
  // Both placeholders count alike and trailing zeros stay, so "#" drops nothing in the exponent
  // form.
  const int decimals =
      dot < 0 ? 0 : static_cast<int>(mant.mid(dot + 1).count('0') + mant.mid(dot + 1).count('#'));
  char buf[64];
  if (value == 0) value = 0;  // no "-0.0e0"
  // Rounds the exact binary value, unlike ScaledDigits: 1.005 gives "1.00e0" with "0.00e-0" but
  // "1.01" with "0.00".
  const auto r =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
  const std::string text(buf, r.ptr);
  const size_t e = text.find('e');
  int exponent = 0;
  // std::from_chars accepts a minus but no plus, so a plus is stepped over.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  QString out = QString::fromLatin1(text.substr(0, e)).replace(QChar('.'), decimalSep);
  // Copies the mask's own letter, so a mask with "E" writes "E".
  out += core[ePos];
  const bool plus = ePos + 1 < core.size() && core[ePos + 1] == '+';
  if (exponent < 0)
    out += '-';
  else if (plus)
    out += '+';
  return out + QString::number(std::abs(exponent));
}

// The plain text of a magnitude with `digits` significant digits; the exponent form from
// 10^expLimit on and below 1E-04.
QString PlainText(double value, bool single, const QString& sep) {
  if (!std::isfinite(value)) return QString::number(value);
  if (value == 0) return QStringLiteral("0");
  const int digits = single ? 7 : 15;
  const int expLimit = single ? 7 : 15;
  auto [m, e] = single ? ScientificDigits(std::abs(static_cast<float>(value)), digits)
                       : ScientificDigits(std::abs(value), digits);
  while (m.size() > 1 && m.back() == '0') m.pop_back();
  const QString sepText = sep;
  QString out = value < 0 ? QStringLiteral("-") : QString();
  // The exponent is taken after rounding, so 999999999999999.9 already counts as 10^15 and gives
  // "1E+15".
  if (e >= expLimit || e < -4) {
    out += QChar(m[0]);
    if (m.size() > 1) out += sepText + QString::fromLatin1(m.substr(1));
    const int a = std::abs(e);
    out += QStringLiteral("E") + (e < 0 ? '-' : '+') + (a < 10 ? QStringLiteral("0") : QString()) +
           QString::number(a);
  } else if (e >= 0) {
    // Puts back zeros trimmed from the digits: 1200 has "12" and exponent 3, so four integer
    // digits are needed and two zeros follow.
    const size_t intLen = static_cast<size_t>(e) + 1;
    if (m.size() <= intLen)
      out += QString::fromLatin1(m + std::string(intLen - m.size(), '0'));
    else
      out += QString::fromLatin1(m.substr(0, intLen)) + sepText +
             QString::fromLatin1(m.substr(intLen));
  } else {
    // 0.0025 has digits "25" and exponent -3, which puts two zeros after the separator.
    out += QStringLiteral("0") + sepText + QString(-e - 1, '0') + QString::fromLatin1(m);
  }
  return out;
}

}  // namespace

// Works on one scaled integer and cuts it at the decimals: -1234.5 with "0.00" gives "123450",
// split into "1234" and "50", then the sign is added.
QString FormatMask(double value, const QString& mask, const QString& decimalSep) {
  qsizetype first = -1;
  qsizetype last = -1;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    if (IsPlaceholder(mask[i])) {
      if (first < 0) first = i;
      last = i;
    }
  }
  // A mask without placeholders is plain text and comes back unchanged, whatever the value.
  if (first < 0) return mask;
  if (!std::isfinite(value)) return QString::number(value);
  const QString prefix = mask.left(first);
  const QString suffix = mask.mid(last + 1);
  const QString core = mask.mid(first, last - first + 1);
  if (const qsizetype ePos = core.indexOf(QChar('e'), 0, Qt::CaseInsensitive); ePos > 0)
    return prefix + FormatExponentMask(value, core, ePos, decimalSep) + suffix;
  const qsizetype dot = core.indexOf('.');
  const QString intMask = dot < 0 ? core : core.left(dot);
  const QString fracMask = dot < 0 ? QString() : core.mid(dot + 1);
  // Just the zeros force integer digits; "#" neither adds nor limits any, so "#.00" of 0.5 gives
  // ".50". Other characters inside the core are not written, so "#,##0" does not group.
  const int minInt = static_cast<int>(intMask.count('0'));
  const int fixed = static_cast<int>(fracMask.count('0'));
  const int decimals = static_cast<int>(fracMask.count('0') + fracMask.count('#'));

  const std::string r = ScaledDigits(std::abs(value), decimals);
  // Tested after rounding, so that -0.001 with "0.00" gives "0.00" without a minus.
  const bool zero = r == "0";
  std::string intPart;
  std::string frac;
  if (static_cast<int>(r.size()) > decimals) {
    intPart = r.substr(0, r.size() - static_cast<size_t>(decimals));
    frac = r.substr(r.size() - static_cast<size_t>(decimals));
  } else {
    // Restores zeros after the point: 0.05 with 2 decimals arrives as "5" and becomes "05", with
    // no integer part yet.
    frac = std::string(static_cast<size_t>(decimals) - r.size(), '0') + r;
  }
  // A zero shows an integer digit only if the mask has a "0" there: "#" of 0 writes nothing, "0"
  // gets its digit back from the padding below.
  if (intPart == "0" && zero) intPart.clear();
  if (static_cast<int>(intPart.size()) < minInt)
    intPart = std::string(static_cast<size_t>(minInt) - intPart.size(), '0') + intPart;
  while (static_cast<int>(frac.size()) > fixed && frac.back() == '0') frac.pop_back();

  QString out = prefix;
  if (value < 0 && !zero) out += '-';
  out += QString::fromStdString(intPart);
  if (dot >= 0) out += decimalSep + QString::fromStdString(frac);
  return out + suffix;
}

QString ShortestText(double value) {
  return QString::number(value, 'g', 15);
}

QString StrPlainNumber(double value, const QString& decimalSep) {
  return PlainText(value, false, decimalSep);
}
// Widening a float to double is exact, so PlainText can narrow it again without changing the
// value.
QString StrPlainNumberSingle(float value, const QString& decimalSep) {
  return PlainText(value, true, decimalSep);
}

QString StrBlankLed(const QString& plain) {
  return plain.startsWith('-') ? plain : QStringLiteral(" ") + plain;
}

}  // namespace strings

// ---- the settings file ------------------------------------------------------------------------

QString IniNumberText(double value) {
  // NaN fails the comparison with itself and an infinity fails the bound, so both take the general
  // form below.
  if (value == std::floor(value) && std::abs(value) < 1e15) return QString::number(value, 'f', 0);
  return QString::number(value, 'g', 15);
}

QString IniSingleText(float value) {
  // Seven digits hide the tail that widening exposes: 0.1f is about 0.10000000149 as a double but
  // is written "0.1".
  return QString::number(static_cast<double>(value), 'g', 7);
}

// ---- editor boxes and table CSV files ---------------------------------------------------------

QString EgFormatEngineering(double value, int digits, const QString& decimalSep) {
  if (!std::isfinite(value)) return QString::number(value);
  if (value == 0) return QStringLiteral("0");
  digits = std::clamp(digits, 0, 15);
  // 15 significant digits: "d.dddddddddddddde+xx".
  char buf[64];
  const auto sci =
      std::to_chars(buf, buf + sizeof buf, std::abs(value), std::chars_format::scientific, 14);
  const std::string s(buf, sci.ptr);
  const size_t e = s.find('e');
  int exponent = 0;
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
  // Skips the point at index 1, leaving 15 bare digits.
  const std::string digitsText = s.substr(0, 1) + s.substr(2, e - 2);
  // The floor matters for negative exponents: 0.47 has exponent -1, which must go down to -3,
  // where integer division would give 0. The shift is then 2 and the mantissa 470.
  const int engExp = static_cast<int>(std::floor(exponent / 3.0)) * 3;
  const size_t shift = static_cast<size_t>(exponent - engExp);  // 0 to 2
  // Moving the point in the text avoids the rounding error of scaling by a power of ten.
  const std::string mantissaText =
      digitsText.substr(0, shift + 1) + "." + digitsText.substr(shift + 1);
  double mantissa = 0;
  std::from_chars(mantissaText.data(), mantissaText.data() + mantissaText.size(), mantissa);
  const auto fixed =
      std::to_chars(buf, buf + sizeof buf, mantissa, std::chars_format::fixed, digits);
  std::string m(buf, fixed.ptr);
  // Without a point, as with `digits` 0, the zeros belong to the integer: "470" must not become
  // "47".
  if (m.find('.') != std::string::npos) {
    while (m.back() == '0') m.pop_back();
    if (m.back() == '.') m.pop_back();
  }
  QString out = value < 0 ? QStringLiteral("-") : QString();
  out += QString::fromLatin1(m).replace(QChar('.'), decimalSep);
  if (engExp != 0)
    out += QStringLiteral("E") + (engExp > 0 ? '+' : '-') + QString::number(std::abs(engExp));
  return out;
}

QString EgCsvNumber(double v) {
  QString t = strings::StrPlainNumber(v, QStringLiteral("."));
  // No zero before the point of a magnitude below 1.
  if (t.startsWith(QStringLiteral("0."))) t.remove(0, 1);
  // Removes the zero behind the sign, "-0.5" to "-.5". Both removals come before the blank is
  // added, since they match at the start of the text.
  if (t.startsWith(QStringLiteral("-0."))) t.remove(1, 1);
  return strings::StrBlankLed(t);
}

QString EgCellNumber(double v) {
  return strings::StrPlainNumber(v, QStringLiteral("."));
}

QString StdSettingNumber(double v) {
  // Negative zero compares equal to 0 and is replaced by plain zero, so the text is " 0" and not "
  // -0".
  if (v == 0) v = 0;
  QString t = QString::number(v, 'g', 15).replace('e', 'E');
  if (t.startsWith(QStringLiteral("0."))) t.remove(0, 1);
  if (t.startsWith(QStringLiteral("-0."))) t.remove(1, 1);
  return v < 0 ? t : ' ' + t;
}

// Keeps the zero before the point, unlike StdSettingNumber: 0.5 gives " 0.5" here and " .5" there.
QString ModCsvNumber(double value, bool regional, const QString& decimalSep) {
  if (value == 0) value = 0;  // no "-0"
  QString text = QString::number(value, 'g', 15);
  if (regional) return text.replace('.', decimalSep);
  return value < 0 ? text : ' ' + text;
}

QString ModCsvNumberUpper(double value) {
  return ModCsvNumber(value, false, QStringLiteral(".")).toUpper();
}

QString LtNumberText(double value, const QString& decimalSep) {
  // Capitals come before the separator goes in, so the caller's separator is left as given.
  return QString::number(value, 'g', 15).toUpper().replace(QChar('.'), decimalSep);
}

// ---- exports ----------------------------------------------------------------------------------

void ExportAppendDouble(QString& out, double value, const QString& decimal, int digits) {
  // Leaves `out` untouched, which is how ExportFormatDouble comes to return an empty text for
  // these values.
  if (!std::isfinite(value)) return;
  if (value == 0) value = 0;  // no "-0"
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  if (r.ec != std::errc()) return;
  // Without a point, as in "12" or "1e+20", this is the end of the text, and the first append
  // below writes everything.
  char* dot = std::find(buf, r.ptr, '.');
  // A one-character ASCII separator goes in place; any other takes the point's place around it.
  if (dot != r.ptr && decimal.size() == 1 && decimal[0].unicode() < 0x80) {
    *dot = char(decimal[0].unicode());
    // Marks the point as dealt with, so the whole buffer is appended at once and the function
    // returns before adding `decimal` again.
    dot = r.ptr;
  }
  out.append(QLatin1String(buf, dot - buf));
  if (dot == r.ptr) return;
  out.append(decimal);
  out.append(QLatin1String(dot + 1, r.ptr - dot - 1));
}

QString ExportFormatDouble(double value, const QString& decimal, int digits) {
  QString s;
  ExportAppendDouble(s, value, decimal, digits);
  return s;
}

QString TsFormatScientific(double value, int decimals) {
  // NaN and the infinities are written as zero too, so the field still holds a number; negative
  // zero loses its sign here.
  if (value == 0 || !std::isfinite(value)) return "0." + QString(decimals, '0') + "E+000";
  char buf[64];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
  if (r.ec != std::errc()) return {};
  const QString s = QString::fromLatin1(buf, r.ptr - buf);  // "-1.25000e+01"
  const qsizetype e = s.indexOf('e');
  const QString mantissa = s.left(e);
  const QChar sign = s[e + 1];
  // The exponent arrives with at least two digits and is padded to three: "-1.25000e+01" becomes
  // "-1.25000E+001".
  QString digits = s.mid(e + 2);
  while (digits.size() < 3) digits.prepend('0');
  return mantissa + "E" + sign + digits;
}

// ---- screen texts -----------------------------------------------------------------------------

QString PvFormatLength(float inches, bool metric, const QString& decimalSep, const QString& mmText,
                       const QString& inchText) {
  // The conversion to millimetres is done in double: 1.5 inches gives "38.10", or "1.500" when not
  // metric, each followed by its unit text.
  QString text = metric ? QString::number(static_cast<double>(inches) * 25.4, 'f', 2) + mmText
                        : QString::number(static_cast<double>(inches), 'f', 3) + inchText;
  return text.replace(QLatin1Char('.'), decimalSep);
}

}  // namespace vdk
