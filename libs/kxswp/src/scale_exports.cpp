// The scale family of the exports: thin wrappers over scale.h under the library guard.
#include <kxswp/kxswp.h>
#include <platform/guard.h>

#include "scale.h"

using namespace kxswp;

namespace {

// Both codes go to the same pair of functions, YvalueToReflection and ReflectionToYvalue, and pick
// the unit there. A conversion and its inverse must pass the same code, or a value taken there and
// back changes.
constexpr int16_t kRho = 35;
constexpr int16_t kMilliRho = 36;

}  // namespace

extern "C" double SwpXsampleToXvalue(int32_t sample, const SwpSwRg* rg) noexcept {
  // The lambda dereferences rg, so null is answered before Guard is entered. The function is
  // noexcept, so an exception leaving it would end the program; that is why the work runs inside
  // Guard.
  if (!rg) return kMissingValue;
  return platform::Guard(kMissingValue, [&] { return Sweep(*rg).xValue(sample); });
}

extern "C" int32_t SwpXvalueToXsample(double x, const SwpSwRg* rg) noexcept {
  if (!rg) return kInvalidPixel;
  return platform::Guard(kInvalidPixel, [&] { return Sweep(*rg).sample(x); });
}

extern "C" int32_t SwpXvalueToXpixel(double x, const SwpSwPlot* plot) noexcept {
  if (!plot) return kInvalidPixel;
  return platform::Guard(kInvalidPixel, [&] { return XAxis(*plot).pixel(x); });
}

extern "C" double SwpXpixelToXvalue(int32_t xPixel, const SwpSwPlot* plot) noexcept {
  // A null plot gives 0.0 here, where SwpXsampleToXvalue gives kMissingValue for a null register.
  // Since 0 can also be a real x, a caller has to check the plot itself.
  if (!plot) return 0.0;
  return platform::Guard(0.0, [&] { return XAxis(*plot).value(xPixel); });
}

extern "C" int32_t SwpXsampleToXpixel(int32_t sample, const SwpSwPlot* plot,
                                      const SwpSwRg* rg) noexcept {
  // Both records are needed: Sweep turns the sample into an x value by the register, then XAxis
  // places that x by the plot.
  if (!plot || !rg) return kInvalidPixel;
  return platform::Guard(kInvalidPixel,
                         [&] { return XAxis(*plot).pixel(Sweep(*rg).xValue(sample)); });
}

extern "C" int32_t SwpYvalueToYpixel(double y, const SwpSwPlot* plot, const SwpSwRg* rg,
                                     int16_t kind) noexcept {
  if (!plot || !rg) return kInvalidPixel;
  // The y axis is built from the register and the kind as well as the plot, so SwpYpixelToYvalue
  // undoes a placement only when given the same three.
  return platform::Guard(kInvalidPixel, [&] { return YAxis(*plot, *rg, kind).pixel(y); });
}

extern "C" double SwpYpixelToYvalue(int32_t yPixel, const SwpSwPlot* plot, const SwpSwRg* rg,
                                    int16_t kind) noexcept {
  if (!plot || !rg) return kMissingValue;
  return platform::Guard(kMissingValue, [&] { return YAxis(*plot, *rg, kind).value(yPixel); });
}

extern "C" double SwpXsampleToYvalue(int32_t sample, int16_t series, const SwpSwRg* rg,
                                     int16_t kind) noexcept {
  if (!rg) return kMissingValue;
  return platform::Guard(kMissingValue, [&] { return StoredValue(*rg, kind, series, sample); });
}

extern "C" int32_t SwpXsampleToYpixel(int32_t sample, int16_t series, const SwpSwPlot* plot,
                                      const SwpSwRg* rg, int16_t kind) noexcept {
  if (!plot || !rg) return kInvalidPixel;
  return platform::Guard(kInvalidPixel,
                         [&] { return SampleYpixel(*plot, *rg, kind, series, sample); });
}

extern "C" double SwpXvalueToYvalue(double x, int16_t series, const SwpSwRg* rg,
                                    int16_t kind) noexcept {
  if (!rg) return kMissingValue;
  // Takes an x value where SwpXsampleToYvalue takes a sample index, so the two first arguments are
  // not interchangeable.
  return platform::Guard(kMissingValue, [&] { return ReadoutAt(*rg, kind, series, x); });
}

extern "C" int16_t SwpGetNofYseries(const SwpSwRg* rg, int16_t kind) noexcept {
  if (!rg) return 0;
  // The fallback is spelled int16_t{0} because a plain 0 is an int, not the return type.
  return platform::Guard(int16_t{0}, [&] { return SeriesCount(*rg, kind); });
}

extern "C" int16_t SwpYvalueIsValid(double value) noexcept {
  // Valid is -1, not 1, so callers should test the result against zero.
  return IsValid(value) ? -1 : 0;
}

extern "C" double SwpConvertYvalueToVSWR(double dB) noexcept {
  return platform::Guard(kMissingValue, [&] { return YvalueToVswr(dB); });
}

extern "C" double SwpConvertVSWRtoYvalue(double vswr) noexcept {
  return platform::Guard(kMissingValue, [&] { return VswrToYvalue(vswr); });
}

extern "C" double SwpConvertYvalueToReflCoefRho(double dB) noexcept {
  return platform::Guard(kMissingValue, [&] { return YvalueToReflection(dB, kRho); });
}

extern "C" double SwpConvertReflCoefRhoToYvalue(double rho) noexcept {
  return platform::Guard(kMissingValue, [&] { return ReflectionToYvalue(rho, kRho); });
}

extern "C" double SwpConvertYvalueToReflCoefMilliRho(double dB) noexcept {
  return platform::Guard(kMissingValue, [&] { return YvalueToReflection(dB, kMilliRho); });
}

extern "C" double SwpConvertReflCoefMilliRhoToYvalue(double milliRho) noexcept {
  return platform::Guard(kMissingValue, [&] { return ReflectionToYvalue(milliRho, kMilliRho); });
}

extern "C" double SwpConvertYvalueToCableLoss(double dB) noexcept {
  return platform::Guard(kMissingValue, [&] { return YvalueToCableLoss(dB); });
}

extern "C" double SwpConvertCableLossToYvalue(double cableLoss) noexcept {
  return platform::Guard(kMissingValue, [&] { return CableLossToYvalue(cableLoss); });
}
