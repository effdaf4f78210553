// The scales of a sweep graph as plain functions and small mappers over the records: sample index
// and x value (Sweep), x value and x pixel (XAxis), stored value, displayed value and y pixel of a
// kind (YAxis), and the readouts. The exports and the drawers share them.
#pragma once

#include <medax/records.h>
#include <platform/missing.h>

#include <cstdint>
#include <optional>

namespace kxswp {

using platform::kInvalidPixel;
using platform::kMissingValue;

// Neither the missing value nor its negative (NaN is valid).
inline bool IsValid(double v) {
  return v != kMissingValue && v != -kMissingValue;
}

// r + 0.5 truncated toward zero; nothing for NaN or a value beyond +-2^62.
std::optional<int64_t> Round(double r);
// base + Round(r) when it fits 32 bits, else the invalid pixel.
int32_t PixelAt(int64_t base, double r);
// A 64-bit coordinate as a pixel: the invalid pixel when it does not fit 32 bits.
int32_t Pixel(std::optional<int64_t> v);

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
  double xValue(int64_t sample) const;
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
  int32_t pixel(double x) const;
  // 0.0 when the axis cannot be mapped.
  double value(int32_t pixel) const;

 private:
  bool log_;
  bool usable_ = false;  // a usable start and stop (for a log axis)
  double a_ = 0;         // start and stop, as logarithms on a log axis
  double b_ = 0;
  int32_t left_;
  int32_t right_;
};

// Y value and y pixel of a kind: its first descriptor decides the display conversion, kind 1
// takes the second axis.
class YAxis {
 public:
  YAxis(const SwpSwPlot& plot, const SwpSwRg& rg, int16_t kind);
  int32_t pixel(double y) const;
  double value(int32_t pixel) const;
  // A stored value in display units (phase wrapped, VSWR and the like, or the display unit);
  // missing when it has none.
  double display(double y) const;

 private:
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
