/*
 * Turns a reflection measured as dB and degrees into complex quantities and display texts.
 * SwCalcSmithMarkerValues fills a SmithValues with the missing value and then computes what the
 * readout mode needs; SwComplexReadout formats two of those values and joins or picks them. Both
 * must be given the same mode, because g, b, rn, xn, gn and bn are filled for one mode each. The
 * formatters keep no state, and take their unit texts and number layout from Strings.
 */
#include "modules/present/readouts.h"

#include <platform/missing.h>

#include <cmath>

#include "modules/shell/lang.h"
#include "modules/shell/strings.h"

namespace vdk {
namespace {

constexpr double kMissing = platform::kMissingValue;
constexpr double kInf = 1e33;
constexpr int32_t kUnitDb = 12369, kUnitVswr = 12388, kUnitRho = 12401, kUnitMrho = 12402,
                  kUnitDegree = 12356, kUnitSecond = 12346, kUnitOhm = 12361, kUnitSiemens = 12406,
                  kUnitMilli = 12338, kTextInf = 11048;

// Either sign of the missing value counts, and so does not-a-number. The 1e33 infinity is a real
// reading here and is handled apart.
bool Missing(double v) {
  return v == kMissing || v == -kMissing || std::isnan(v);
}

QString NoValue(const Lang& lang) {
  return lang.LangGetStr(strings::kTextNoValue);
}

// The formatter writes the unit text, prefix included, through its last argument, so value and
// unit come from one call and belong together.
ValueText Exp(const strings::Strings& str, double v, int resolution, int prefix, int32_t unit) {
  ValueText t;
  t.value = str.StrFormatValueExp(v, resolution, prefix, str.unitText(unit), t.unit);
  return t;
}

ValueText Trim(const strings::Strings& str, double v, int resolution, int32_t unit) {
  ValueText t;
  t.value = str.StrFormatValueTrim(v, resolution, 0, str.unitText(unit), t.unit);
  return t;
}

// Three significant digits: 1.23, 12.3, 123, and two decimals below 1.
QString Significant(const strings::Strings& str, double v) {
  const double a = std::abs(v);
  // The resolution is the power of ten of the last digit: 12.3 has logarithm floor 1, giving -1,
  // one decimal. From 1000 up it would turn positive and round to tens, so the caller's min holds
  // it at 0.
  const int resolution = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) - 2 : -2;
  QString unused;
  return str.StrFormatValueExp(v, std::min(resolution, 0), 0, QString(), unused);
}

}  // namespace

SmithValues SwCalcSmithMarkerValues(double a, double p, double z0, int mode,
                                    const std::function<double(double)>& toTraceUnit) {
  SmithValues v{kMissing, kMissing, kMissing, kMissing, kMissing, kMissing,
                kMissing, kMissing, kMissing, kMissing, kMissing, kMissing};
  if (Missing(a) || Missing(p)) return v;
  double mag = 0, angle = 0;
  // A magnitude of 1e33 leaves mag and angle at 0, so re and im become 0, r equals z0 and x is 0.
  if (a != kInf) {
    angle = p / 360 * 2 * 3.14159265358979;
    // Decibels to a linear ratio: -20 dB gives 0.1. The cap at 1 keeps 1 - re² - im² from going
    // negative beyond rounding, and with it the resistance.
    mag = std::min(1.0, std::pow(10.0, a / 20));
  }
  v.re = mag * std::cos(angle);
  v.im = mag * std::sin(angle);
  const double re = v.re, im = v.im;
  // The squared distance from the point 1 + j0, where impedance is infinite. At 0 dB and 0 degrees
  // it is exactly 0, and r and x stay missing instead of dividing by zero. With -20 dB, 0 degrees
  // and 50 Ohm it is 0.81, so r is 50 * 0.99 / 0.81 = 61.1.
  const double d = im * im + (1 - re) * (1 - re);
  if (d != 0) {
    v.r = z0 * (1 - re * re - im * im) / d;
    v.x = z0 * 2 * im / d;
  }
  // The admittance forms divide by the squared distance from -1 + j0 instead, and have their own
  // zero test.
  const double d2 = im * im + (re + 1) * (re + 1);
  // Modes 3 and 4 need no case, as re, im, r and x are already set above.
  switch (mode) {
    case 0:
      v.magnitude = a;
      v.phase = p;
      break;
    case 1:
      v.phase = p;
      v.magnitude = toTraceUnit ? toTraceUnit(a) : a;
      break;
    case 2:
      v.phase = p;
      // Taken after the cap, so a reflection above 0 dB reads 1 here.
      v.magnitude = std::sqrt(re * re + im * im);
      break;
    case 5:
      if (d2 != 0 && z0 != 0) {
        v.g = (1 / z0) * (1 - re * re - im * im) / d2;
        v.b = (1 / z0) * (-2 * im) / d2;
      }
      break;
    case 6:
      if (d != 0) {
        v.rn = (1 - re * re - im * im) / d;
        v.xn = 2 * im / d;
      }
      break;
    case 7:
      if (d2 != 0) {
        v.gn = (1 - re * re - im * im) / d2;
        v.bn = -2 * im / d2;
      }
      break;
    default:
      break;
  }
  return v;
}

ComplexText SwFormatMarkerComplex(const strings::Strings& str, const Lang& lang, double re,
                                  double im, ComplexKind kind) {
  ComplexText t;
  const QString plain = kind == ComplexKind::Impedance    ? str.unitText(kUnitOhm)
                        : kind == ComplexKind::Admittance ? str.unitText(kUnitSiemens)
                                                          : QStringLiteral(" ");
  t.unit = plain;
  if (Missing(re) || Missing(im)) {
    t.real = NoValue(lang);
    t.imag = NoValue(lang);
    return t;
  }
  // Tested before any milli scaling. One part out of range replaces both texts, so 1500 with j2
  // reads as infinite twice, without a sign.
  if (std::abs(re) > 999 || std::abs(im) > 999) {
    t.real = lang.LangGetStr(kTextInf);
    t.imag = lang.LangGetStr(kTextInf);
    return t;
  }
  // Milli units for small parts (by magnitude: a large negative part is not scaled).
  if (kind != ComplexKind::Normalised && std::abs(re) < 1 && std::abs(im) < 1) {
    // Both parts share one unit, so both must be small: 0.02 and -0.005 S become 20.0 and - j5.00
    // in milli units, while 0.5 with j20 stays unscaled.
    re *= 1000;
    im *= 1000;
    t.unit = str.unitText(kUnitMilli) + plain;
  }
  t.real = Significant(str, re) + QStringLiteral(" ");
  // The sign stands before the j, so the number itself is formatted without one. Zero takes the
  // minus form.
  t.imag =
      (im > 0 ? QStringLiteral("+ j") : QStringLiteral("- j")) + Significant(str, std::abs(im));
  if (kind == ComplexKind::Normalised) t.imag += QStringLiteral(" ");
  return t;
}

ValueText SwFormatMarkerDb(const strings::Strings& str, const Lang&, double v) {
  return Exp(str, v, -2, 0, kUnitDb);
}

ValueText SwFormatMarkerVswr(const strings::Strings& str, const Lang& lang, double v) {
  // Caught before formatting, since 1e33 stands for infinity and would otherwise be printed as a
  // number.
  if (v == kInf || v == -kInf)
    return {(v > 0 ? QStringLiteral("+") : QStringLiteral("-")) + lang.LangGetStr(kTextInf),
            str.unitText(kUnitVswr)};
  return Exp(str, v, -3, 0, kUnitVswr);
}

ValueText SwFormatMarkerRho(const strings::Strings& str, const Lang&, double v) {
  return Trim(str, v, -3, kUnitRho);
}

ValueText SwFormatMarkerMilliRho(const strings::Strings& str, const Lang&, double v) {
  return Trim(str, v, -2, kUnitMrho);
}

ValueText SwFormatMarkerPhase(const strings::Strings& str, const Lang&, double v) {
  return Exp(str, v, -2, 0, kUnitDegree);
}

ValueText SwFormatMarkerGroupDelay(const strings::Strings& str, const Lang&, double v) {
  // The last digit is 1e-10 s and the prefix is fixed at nano: 2.34e-8 s reads 23.4 ns.
  return Exp(str, v, -10, -9, kUnitSecond);
}

ValueText SwFormatMarkerReal(const strings::Strings& str, const Lang&, double v) {
  return Exp(str, v, -2, 0, kUnitRho);
}

ValueText SwFormatMarkerImag(const strings::Strings& str, const Lang&, double v) {
  ValueText t = Exp(str, std::abs(v), -2, 0, kUnitRho);
  t.value = (v > 0 ? QStringLiteral("+ j") : QStringLiteral("- j")) + t.value;
  return t;
}

ValueText SwComplexReadout(const strings::Strings& str, const Lang& lang, const SmithValues& v,
                           int mode, bool smith, bool phaseTrace) {
  // Both halves start as the no-value text, so an unknown mode falls through the switch with a
  // defined result.
  ValueText first{NoValue(lang), QStringLiteral(" ")}, second = first;
  const auto pair = [&](double re, double im, ComplexKind kind) {
    const ComplexText c = SwFormatMarkerComplex(str, lang, re, im, kind);
    first = {c.real, c.unit};
    second = {c.imag, c.unit};
  };
  switch (mode) {
    // Mode 0 follows the display: impedance on a Smith chart, otherwise dB and phase.
    case 0:
      if (smith) {
        pair(v.r, v.x, ComplexKind::Impedance);
      } else {
        first = SwFormatMarkerDb(str, lang, v.magnitude);
        second = SwFormatMarkerPhase(str, lang, v.phase);
      }
      break;
    case 1:
      first = SwFormatMarkerDb(str, lang, v.magnitude);
      second = SwFormatMarkerPhase(str, lang, v.phase);
      break;
    case 2:
      first = SwFormatMarkerRho(str, lang, v.magnitude);
      second = SwFormatMarkerPhase(str, lang, v.phase);
      break;
    case 3:
      first = SwFormatMarkerReal(str, lang, v.re);
      second = SwFormatMarkerImag(str, lang, v.im);
      break;
    case 4:
      pair(v.r, v.x, ComplexKind::Impedance);
      break;
    case 5:
      pair(v.g, v.b, ComplexKind::Admittance);
      break;
    case 6:
      pair(v.rn, v.xn, ComplexKind::Normalised);
      break;
    case 7:
      pair(v.gn, v.bn, ComplexKind::Normalised);
      break;
    default:
      break;
  }
  ValueText out;
  // The first unit goes inside the text and the second becomes the unit of the whole line, because
  // a ValueText has room for one unit.
  if (smith) {
    out = {first.value + QStringLiteral(" ") + first.unit + QStringLiteral(" ") + second.value,
           second.unit};
  } else {
    out = phaseTrace ? second : first;
  }
  // A placeholder gets a blank unit, so no "dB" or degree sign stands behind it.
  if (out.value == NoValue(lang)) out.unit = QStringLiteral(" ");
  return out;
}

}  // namespace vdk
