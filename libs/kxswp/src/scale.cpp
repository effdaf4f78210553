/*
 * Maps sweep samples to pixels and readouts and maps pixels back to axis values. Everything about
 * y starts from the descriptors of a kind: their application and format give a Format class, and
 * that class picks the converter for a value. YAxis settles units and spans once in its
 * constructor, so that mapping a sample is only a conversion and a proportion. A value that cannot
 * be read or converted travels on as the missing value and becomes the invalid pixel at the end,
 * so each step tests for it before doing arithmetic.
 */
#include "scale.h"

#include <kxgen/kxgen.h>
#include <medax/medax.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace kxswp {
namespace {

// The program's unit numbers that the display conversion names.
enum : int16_t {
  kVolt = 1,
  kWatt = 4,
  kPercent = 14,
  kDbm = 22,
  kDb = 25,
  kVoltPerMetre = 31,
  kRho = 35,
  kMilliRho = 36,
  kWattPerSquareMetre = 37,
};

// Applications and formats of a descriptor.
enum : uint8_t { kNetworkAnalyzer = 2, kDistanceToFault = 4, kCableAntennaTester = 10 };
enum : uint8_t { kPhase = 1, kVswr = 3, kReflection = 4, kCableLoss = 6, kGroupDelay = 7 };

// One element through a medax array converter.
template <class F>
double OneElement(F convert, double v) {
  // Starts as the input, so a converter that writes nothing hands the value back unchanged.
  double out = v;
  convert(&out, &v);
  return out;
}

}  // namespace

Descriptors DescriptorsOf(const SwpSwRg& rg, int16_t kind) {
  // The lookup only reads the register; it takes a non-const record for its other callers.
  SwpYserie* out[2] = {nullptr, nullptr};
  // A result of zero or less leaves both descriptors null; callers test for that before reading a
  // field.
  if (GetPointerToYseries(const_cast<SwpSwRg*>(&rg), out, kind) <= 0) return {};
  return {out[0], out[1]};
}

const SwpYserie* SeriesOf(const SwpSwRg& rg, int16_t kind, int16_t series) {
  const Descriptors d = DescriptorsOf(rg, kind);
  if (series == 0) return d.first;
  if (series == 1) return d.second;
  return nullptr;
}

int TraceMathOf(const SwpSwRg& rg, int16_t kind) {
  if (kind != 0) return 0;
  // The mode is stored with trace 1 alone; a value other than 2 or 3 means no trace math.
  const uint8_t mode = rg.trace1.traceMath;
  return mode == 2 || mode == 3 ? mode : 0;
}

double TraceMath(int mode, double trace1, double trace2) {
  // Tested before subtracting, because the difference of a missing value and a real one would pass
  // as a reading. With -10 and -30, mode 2 gives 20 and mode 3 gives -20.
  if (!IsValid(trace1) || !IsValid(trace2)) return kMissingValue;
  return mode == 3 ? trace2 - trace1 : trace1 - trace2;
}

// A format number counts only together with an application that offers it. Format 4 is a
// reflection coefficient for application 2 or 4, but for application 10 it falls through to Other
// and is treated as a plain unit value.
Format FormatOf(const SwpYserie& d) {
  const uint8_t app = d.application;
  const bool na = app == kNetworkAnalyzer;
  const bool naDtf = na || app == kDistanceToFault;
  const bool naDtfCat = naDtf || app == kCableAntennaTester;
  switch (d.format) {
    case kPhase:
      if (na) return Format::Phase;
      break;
    case kVswr:
      if (naDtfCat) return Format::Vswr;
      break;
    case kReflection:
      if (naDtf) return d.reflectionUnit == kRho ? Format::Rho : Format::MilliRho;
      break;
    case kCableLoss:
      if (naDtfCat) return Format::CableLoss;
      break;
    case kGroupDelay:
      if (na) return Format::GroupDelay;
      break;
    default:
      break;
  }
  return Format::Other;
}

double YvalueToVswr(double dB) {
  return IntConvertYvalueToVswr(dB);
}

double VswrToYvalue(double vswr) {
  return IntConvertVswrToYvalue(vswr);
}

double YvalueToReflection(double dB, int16_t unit) {
  return OneElement(
      [unit](double* out, const double* in) {
        IntConvertYvalueToReflectionCoefficient(out, in, 0, 1, unit);
      },
      dB);
}

double ReflectionToYvalue(double coefficient, int16_t unit) {
  return OneElement(
      [unit](double* out, const double* in) {
        IntConvertReflectionCoefficientToYvalue(out, in, 0, 1, unit);
      },
      coefficient);
}

double YvalueToCableLoss(double dB) {
  return OneElement(
      [](double* out, const double* in) { IntConvertYvalueToCableLoss(out, in, 0, 1); }, dB);
}

double CableLossToYvalue(double cableLoss) {
  return OneElement(
      [](double* out, const double* in) { IntConvertCableLossToYvalue(out, in, 0, 1); }, cableLoss);
}

double WrapPhase(double degrees) {
  // Beyond the float range the narrowing would give an infinity, which the wrap refuses.
  if (!IsValid(degrees) || std::fabs(degrees) > FLT_MAX) return kMissingValue;
  float f = static_cast<float>(degrees);
  IntWrapPhase(&f, &f, 0, 1);
  if (f == FLT_MAX) return kMissingValue;  // the wrap's own marker of a refused value
  return f;
}

double FormatValue(const SwpYserie& d, double v) {
  if (!IsValid(v)) return kMissingValue;
  switch (FormatOf(d)) {
    case Format::Phase:
      // An unwrapped trace may run past 180 degrees, and wrapping would fold it back.
      return d.phaseUnwrapped ? v : WrapPhase(v);
    case Format::Vswr:
      return YvalueToVswr(v);
    case Format::Rho:
      return YvalueToReflection(v, kRho);
    case Format::MilliRho:
      return YvalueToReflection(v, kMilliRho);
    case Format::CableLoss:
      return YvalueToCableLoss(v);
    case Format::GroupDelay:
    case Format::Other:
      break;
  }
  return v;
}

// The negated test also refuses a NaN span. With 11 samples from 0 to 100, x = 26 lies at 2.6 and
// gives sample 3. Rounding truncates toward zero, so x = -10 lies at -1 and still gives sample 0;
// callers that must refuse x below the start have to test x itself.
int32_t Sweep::sample(double x) const {
  const double span = last_ - first_;
  if (!(span > 0)) return kInvalidPixel;
  return Pixel(Round((static_cast<double>(n_) - 1) * (x - first_) / span));
}

XAxis::XAxis(const SwpSwPlot& plot)
    : log_(plot.xScale == 1), left_(plot.pixelRect.left), right_(plot.pixelRect.right) {
  if (!log_) {
    usable_ = true;
    a_ = plot.xStart;
    b_ = plot.xStop;
    inverse_ = b_ != a_ ? 1 / (b_ - a_) : 0;
    return;
  }
  double start = plot.xStart;
  // A start that is zero, negative, NaN or less than a billionth of the floor is replaced by the
  // floor. With a floor of 100, a start of 0 becomes 100 while a start of 1 stays.
  if (!(start > 0) || start < plot.xLogFloor / 1e9) start = plot.xLogFloor;
  // Without two positive ends there is no logarithm to take, so the axis stays unusable and
  // pixel() and value() return their fallback results.
  if (!(start > 0) || !(plot.xStop > 0)) return;
  usable_ = true;
  a_ = std::log10(start);
  b_ = std::log10(plot.xStop);
  inverse_ = b_ != a_ ? 1 / (b_ - a_) : 0;
}

double XAxis::value(int32_t pixel) const {
  if (!usable_ || right_ == left_) return 0.0;
  // Widened to 64 bits first, since the difference of two 32-bit pixels can overflow. On a log
  // axis from 10 to 1000 over pixels 0 to 200, pixel 100 gives the exponent 2 and so 100.
  const double x = a_ + static_cast<double>(int64_t{pixel} - left_) * (b_ - a_) /
                            static_cast<double>(int64_t{right_} - left_);
  return log_ ? std::pow(10.0, x) : x;
}

YAxis::YAxis(const SwpSwPlot& plot, const SwpSwRg& rg, int16_t kind)
    : d_(DescriptorsOf(rg, kind).first),
      kind_(kind),
      min_(kind == 1 ? plot.y2Min : plot.yMin),
      max_(kind == 1 ? plot.y2Max : plot.yMax),
      top_(plot.pixelRect.top),
      bottom_(plot.pixelRect.bottom) {
  inverse_ = max_ != min_ ? 1 / (max_ - min_) : 0;
  // Without a descriptor same_ stays false, so pixel() goes through display(), which reports
  // missing.
  if (!d_) return;
  format_ = FormatOf(*d_);
  const uint8_t display = d_->displayUnit;
  // On a linear scale a dB trace is converted as dBm.
  source_ = d_->scaleMode == 1 && display == kDb ? int16_t{kDbm} : int16_t{d_->valueUnit};
  switch (d_->scaleMode) {
    case 0:  // logarithmic: linear units are shown in dBm
      target_ = display == kVolt || display == kWatt || display == kVoltPerMetre ||
                        display == kWattPerSquareMetre
                    ? int16_t{kDbm}
                    : int16_t{display};
      reference_ = kDbm;
      break;
    case 1:  // linear: percent of the reference
      target_ = kPercent;
      reference_ = display == kWatt || display == kWattPerSquareMetre ? kWatt : kDbm;
      break;
    default:
      target_ = display;
      reference_ = 0;
      break;
  }
  // Lets pixel() skip display() for each sample. Unit 0 on either side must keep this false,
  // because display() answers missing for it even when both units are equal.
  same_ = format_ == Format::GroupDelay ||
          (format_ == Format::Other && d_->valueUnit != 0 && target_ != 0 && source_ == target_);
}

double YAxis::display(double y) const {
  if (!d_ || !IsValid(y)) return kMissingValue;
  switch (format_) {
    case Format::Phase:
      return kind_ == 1 || d_->phaseUnwrapped ? y : WrapPhase(y);
    case Format::Vswr:
    case Format::Rho:
    case Format::MilliRho:
    case Format::CableLoss:
      return kind_ == 1 ? y : FormatValue(*d_, y);
    case Format::GroupDelay:
      return y;
    case Format::Other:
      break;
  }
  if (d_->valueUnit == 0 || target_ == 0) return kMissingValue;
  // A unit into itself is the value as it is (the conversion looks both units up per sample).
  if (source_ == target_) return y;
  return ConvertSaYvalueToUnit(y, source_, reference_, d_->levelReference, d_->impedance, target_);
}

double YAxis::value(int32_t pixel) const {
  const double range = max_ - min_;
  if (range == 0 || bottom_ == top_ || !d_) return kMissingValue;
  // With a span of -100 to 0 over pixels 0 to 200, pixel 50 gives -25; the top pixel is the
  // maximum.
  const double y = max_ - range * static_cast<double>(int64_t{pixel} - top_) /
                              static_cast<double>(int64_t{bottom_} - top_);
  // For these formats the result stays in display form: a pixel on a VSWR axis gives a VSWR, not
  // dB.
  if (format_ != Format::Other) return y;
  return ConvertSaYvalueToUnit(y, target_, reference_, d_->levelReference, d_->impedance,
                               d_->valueUnit);
}

double StoredValue(const SwpSwRg& rg, int16_t kind, int16_t series, int64_t sample) {
  const Descriptors d = DescriptorsOf(rg, kind);
  const SwpYserie* s = series == 0 ? d.first : series == 1 ? d.second : nullptr;
  // The sample must lie within the first descriptor's count as well as its own series' count.
  if (!s || sample < 0 || sample >= d.first->pointCount || sample >= s->pointCount ||
      s->samples == 0)
    return kMissingValue;
  GenElems block = s->samples;
  return GenElemsDblGet(&block, static_cast<int32_t>(sample));
}

int32_t SampleYpixel(const SwpSwPlot& plot, const SwpSwRg& rg, int16_t kind, int16_t series,
                     int64_t sample) {
  double v = StoredValue(rg, kind, series, sample);
  // Here the stored values are subtracted first and the axis then converts the difference; the
  // partner is the same series of kind 1.
  if (const int mode = TraceMathOf(rg, kind))
    v = TraceMath(mode, v, StoredValue(rg, 1, series, sample));
  if (!IsValid(v)) return kInvalidPixel;
  return YAxis(plot, rg, kind).pixel(v);
}

double ReadoutAt(const SwpSwRg& rg, int16_t kind, int16_t series, double x) {
  if (kind < 0 || kind > 3) return kMissingValue;
  const int16_t count = SeriesCount(rg, kind);
  // A kind without series reads 0.0, not missing.
  if (count != 1 && count != 2) return 0.0;
  // The kind-0 descriptor of the series decides the conversions, whatever the kind.
  const SwpYserie* decides = SeriesOf(rg, 0, series);
  if (!SeriesOf(rg, kind, series) || !decides) return kMissingValue;
  const Sweep sweep(rg);
  // Needed besides the index test, because x slightly below the start still rounds to sample 0.
  // The negated form also refuses NaN.
  if (!(x >= sweep.xValue(0))) return kMissingValue;
  const int32_t i = sweep.sample(x);
  if (i < 0 || i > 1200) return kMissingValue;

  auto shown = [&](double v) { return kind == 1 ? v : FormatValue(*decides, v); };
  const int mode = TraceMathOf(rg, kind);
  if (count == 1) {
    const double v = shown(StoredValue(rg, kind, series, i));
    double p = 0;
    if (mode) {
      const SwpYserie* partner = SeriesOf(rg, 1, series);
      // The partner is converted by its own descriptor, so both operands are in display form
      // before they are subtracted.
      p = partner ? FormatValue(*partner, StoredValue(rg, 1, series, i)) : kMissingValue;
    }
    // Without trace math p is still 0 and passes this test.
    if (!IsValid(v) || !IsValid(p)) return kMissingValue;
    if (mode == 2) return v - p;
    if (mode == 3) return p - v;
    return v;
  }
  const double a = shown(StoredValue(rg, kind, 0, i));
  const double b = shown(StoredValue(rg, kind, 1, i));
  const double pa = mode ? StoredValue(rg, 1, 0, i) : 0.0;
  const double pb = mode ? StoredValue(rg, 1, 1, i) : 0.0;
  if (!IsValid(a) || !IsValid(b) || !IsValid(pa) || !IsValid(pb)) return kMissingValue;
  // The larger signed difference wins, not the larger magnitude. With a = 5, b = 3, pa = 1 and pb
  // = -4, mode 2 takes 7 from 4 and 7, and mode 3 takes -4 from -4 and -7.
  if (mode == 2) return std::max(a - pa, b - pb);
  if (mode == 3) return std::max(pa - a, pb - b);
  return a;
}

int16_t SeriesCount(const SwpSwRg& rg, int16_t kind) {
  // Answered without looking for a descriptor, so a count of 1 does not prove that the series
  // exists.
  if (kind == 2 || kind == 3) return 1;
  const SwpYserie* d = DescriptorsOf(rg, kind).first;
  if (!d) return 0;
  // The detector number is read differently for measurement kind 6: there 0 means one series and 1
  // means two, while for the others 0 means two and 1 to 6 mean one.
  if (d->measurementKind == 6) return d->detector == 0 ? 1 : d->detector == 1 ? 2 : 0;
  if (d->detector == 0) return 2;
  return d->detector <= 6 ? 1 : 0;
}

}  // namespace kxswp
