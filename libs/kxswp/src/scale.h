// The scales of a sweep graph as plain functions and small mappers over the records: sample index
// and x value (Sweep), x value and x pixel (XAxis), stored value, displayed value and y pixel of a
// kind (YAxis), and the readouts. The exports and the drawers share them.
#pragma once

#include <medax/records.h>
#include <platform/missing.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace kxswp {

using platform::kInvalidPixel;
using platform::kMissingValue;

// Neither the missing value nor its negative (NaN is valid).
inline bool IsValid(double v) {
  return v != kMissingValue && v != -kMissingValue;
}

// r + 0.5 truncated toward zero; nothing for NaN or a value beyond +-2^62. The conversions
// below are inline: a trace converts every sample through them.
inline std::optional<int64_t> Round(double r) {
  constexpr double kLimit = 4611686018427387904.0;  // 2^62
  const double v = std::trunc(r + 0.5);
  if (!(v > -kLimit && v < kLimit)) return std::nullopt;
  return static_cast<int64_t>(v);
}
// A 64-bit coordinate as a pixel: the invalid pixel when it does not fit 32 bits.
inline int32_t Pixel(std::optional<int64_t> v) {
  return v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max()
             ? static_cast<int32_t>(*v)
             : kInvalidPixel;
}
// base + Round(r) when it fits 32 bits, else the invalid pixel.
inline int32_t PixelAt(int64_t base, double r) {
  const std::optional<int64_t> offset = Round(r);
  if (!offset) return kInvalidPixel;
  return Pixel(base + *offset);
}
// PixelAt(base, num / den), mostly without dividing: num times the reciprocal `inverse` of den
// differs from the quotient by a few units in its last place, so wherever a margin thousands of
// times wider still rounds to one pixel, that pixel is the quotient's. Elsewhere (near a half,
// far off, not finite) the quotient decides.
inline int32_t PixelOfQuotient(int64_t base, double num, double den, double inverse) {
  const double r = num * inverse + 0.5;
  if (std::fabs(r) < 0x1p30) {  // false for NaN
    const double margin = (std::fabs(r) + 1) * 0x1p-40;
    const auto lo = static_cast<int64_t>(r - margin), hi = static_cast<int64_t>(r + margin);
    if (lo == hi) return Pixel(base + lo);
  }
  return PixelAt(base, num / den);
}

// The descriptors of a kind (0 to 3), as GetPointerToYseries locates them; both null for another
// kind, second null for the limit lines.
struct Descriptors {
  const SwpYserie* first = nullptr;
  const SwpYserie* second = nullptr;
};
Descriptors DescriptorsOf(const SwpSwRg& rg, int16_t kind);
// Series 0 or 1 of a kind; null when the kind has no such series.
const SwpYserie* SeriesOf(const SwpSwRg& rg, int16_t kind, int16_t series);

// 2 (trace 1 minus trace 2) or 3 (trace 2 minus trace 1) when kind 0 is drawn and read with trace
// math, else 0.
int TraceMathOf(const SwpSwRg& rg, int16_t kind);
// The trace-math value of a pair; missing when either operand is.
double TraceMath(int mode, double trace1, double trace2);

enum class Format { Phase, Vswr, Rho, MilliRho, CableLoss, GroupDelay, Other };
Format FormatOf(const SwpYserie& d);

// The value converters of one sample (the medax exports over one element).
double YvalueToVswr(double dB);
double VswrToYvalue(double vswr);
double YvalueToReflection(double dB, int16_t unit);
double ReflectionToYvalue(double coefficient, int16_t unit);
double YvalueToCableLoss(double dB);
double CableLossToYvalue(double cableLoss);
// Phase wrapped into +-180 degrees in single precision; missing for a value the wrap refuses.
double WrapPhase(double degrees);
// The format conversion of a readout for the class of d: phase wrapped unless unwrapped; VSWR,
// reflection coefficient and cable loss from dB; other classes unchanged. Missing stays missing.
double FormatValue(const SwpYserie& d, double v);

// Sample index and x value of a register.
class Sweep {
 public:
  explicit Sweep(const SwpSwRg& rg)
      : n_(rg.trace1.pointCount), first_(rg.xFirst), last_(rg.xLast) {}
  int32_t samples() const { return n_; }
  // Missing when n < 2.
  double xValue(int64_t sample) const {
    if (n_ < 2) return kMissingValue;
    return first_ + static_cast<double>(sample) * (last_ - first_) / (n_ - 1);
  }
  // Not clamped; the invalid pixel without an x span or when it does not fit.
  int32_t sample(double x) const;

 private:
  int32_t n_;
  double first_;
  double last_;
};

// X value and x pixel of a plot.
class XAxis {
 public:
  explicit XAxis(const SwpSwPlot& plot);
  int32_t pixel(double x) const {
    if (x == kMissingValue || !usable_) return kInvalidPixel;
    if (log_) {
      if (!(x > 0)) return kInvalidPixel;
      x = std::log10(x);
    }
    if (b_ - a_ == 0) return kInvalidPixel;
    const double width = static_cast<double>(int64_t{right_} - left_);
    return PixelOfQuotient(left_, width * (x - a_), b_ - a_, inverse_);
  }
  // 0.0 when the axis cannot be mapped.
  double value(int32_t pixel) const;

 private:
  bool log_;
  bool usable_ = false;  // a usable start and stop (for a log axis)
  double a_ = 0;         // start and stop, as logarithms on a log axis
  double b_ = 0;
  double inverse_ = 0;  // 1 / (b - a)
  int32_t left_;
  int32_t right_;
};

// Y value and y pixel of a kind: its first descriptor decides the display conversion, kind 1
// takes the second axis.
class YAxis {
 public:
  YAxis(const SwpSwPlot& plot, const SwpSwRg& rg, int16_t kind);
  int32_t pixel(double y) const {
    const double v = same_ ? (IsValid(y) ? y : kMissingValue) : display(y);
    if (!IsValid(v)) return kInvalidPixel;
    const double range = max_ - min_;
    if (range == 0) return kInvalidPixel;
    const double height = static_cast<double>(int64_t{bottom_} - top_);
    return PixelOfQuotient(top_, height * (max_ - v), range, inverse_);
  }
  double value(int32_t pixel) const;
  // Whether stored values are shown as they are: a pixel then depends on the value and the span
  // alone.
  bool showsStoredValues() const { return same_; }
  struct Span {
    double min, max;
    int32_t top, bottom;
  };
  Span span() const { return {min_, max_, top_, bottom_}; }
  // A stored value in display units (phase wrapped, VSWR and the like, or the display unit);
  // missing when it has none.
  double display(double y) const;

 private:
  // The display value of a valid stored value is the value itself.
  bool same_ = false;
  double inverse_ = 0;  // 1 / (max - min)
  const SwpYserie* d_;
  int16_t kind_;
  Format format_ = Format::Other;
  double min_;
  double max_;
  int32_t top_;
  int32_t bottom_;
  // The unit conversion of the other formats: stored unit to display.
  int16_t source_ = 0;
  int16_t reference_ = 0;
  int16_t target_ = 0;
};

// The stored sample (SwpXsampleToYvalue).
double StoredValue(const SwpSwRg& rg, int16_t kind, int16_t series, int64_t sample);
// The y pixel of a sample, of the trace-math difference for kind 0 (SwpXsampleToYpixel).
int32_t SampleYpixel(const SwpSwPlot& plot, const SwpSwRg& rg, int16_t kind, int16_t series,
                     int64_t sample);
// The readout at x (SwpXvalueToYvalue).
double ReadoutAt(const SwpSwRg& rg, int16_t kind, int16_t series, double x);
// 0 to 2 (SwpGetNofYseries).
int16_t SeriesCount(const SwpSwRg& rg, int16_t kind);

}  // namespace kxswp
