/*
 * Forwards the presentation's coordinate, unit and marker calculations to the run-time libraries
 * and turns an absent library into an ordinary return value. Plot and trace conversions go through
 * the kxswp binding, marker calculations through the medax binding, and unit conversions to free
 * functions that take the same Libraries object. Nothing is cached between calls, so an answer
 * depends only on the arguments and the bound libraries.
 */
#include "modules/present/libs.h"

#include <platform/missing.h>

#include "modules/shell/lib.h"
#include "modules/sweep/libs.h"

namespace vdk {

// The fallback is kInvalidPixel although the result is a sample index, so callers test the integer
// conversions against that value and the double ones against kMissingValue.
int32_t KxswpPresentLibrary::XvalueToXsample(double x, const SwpSwRg& rg) {
  return Bound(platform::kInvalidPixel,
               [&] { return libs_.kxswp().api().SwpXvalueToXsample(x, &rg); });
}

double KxswpPresentLibrary::XsampleToXvalue(int32_t sample, const SwpSwRg& rg) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.kxswp().api().SwpXsampleToXvalue(sample, &rg); });
}

double KxswpPresentLibrary::ConvertYvalueToUnit(double value, int16_t fromUnit,
                                                int16_t referenceUnit, double reference,
                                                int16_t impedance, int16_t toUnit) {
  // The vdk:: qualifier is needed: inside this member the plain name finds the member itself,
  // which takes no Libraries argument, and the call would not compile.
  return vdk::ConvertYvalueToUnit(libs_, value, fromUnit, referenceUnit, reference, impedance,
                                  toUnit);
}

double KxswpPresentLibrary::ConvertDb(double dB, uint8_t toUnit) {
  return ConvertDbToUnit(libs_, dB, toUnit);
}

int32_t KxswpPresentLibrary::XvalueToXpixel(double x, const SwpSwPlot& plot) {
  return Bound(platform::kInvalidPixel,
               [&] { return libs_.kxswp().api().SwpXvalueToXpixel(x, &plot); });
}

int32_t KxswpPresentLibrary::YvalueToYpixel(double y, const SwpSwPlot& plot, const SwpSwRg& rg) {
  return Bound(platform::kInvalidPixel,
               [&] { return libs_.kxswp().api().SwpYvalueToYpixel(y, &plot, &rg, 0); });
}

double KxswpPresentLibrary::XvalueToYvalue(double x, int16_t series, const SwpSwRg& rg) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.kxswp().api().SwpXvalueToYvalue(x, series, &rg, 0); });
}

int16_t KxswpPresentLibrary::NofYseries(const SwpSwRg& rg) {
  // With 0 as the fallback, a loop over the series simply runs no pass.
  return Bound(int16_t{0}, [&] { return libs_.kxswp().api().SwpGetNofYseries(&rg, 0); });
}

double KxswpPresentLibrary::XsampleToYvalue(int32_t sample, int16_t series, const SwpSwRg& rg) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.kxswp().api().SwpXsampleToYvalue(sample, series, &rg, 0); });
}

bool KxswpPresentLibrary::SmithPixel(double magnitude, double phase, const SwpSwPlot& plot,
                                     const SwpSuMeasurementSettings& settings, int32_t& x,
                                     int32_t& y) {
  return Bound(false, [&] {
    // The library returns both coordinates in one 64-bit value, x in the low half and y in the
    // high half. 0x0000000500000003 gives x = 3 and y = 5. Going through uint32_t keeps negative
    // pixels: a half of 0xFFFFFFFF becomes -1.
    const auto packed =
        static_cast<uint64_t>(libs_.kxswp().api().SwpAmplValuePhaseValueToXpixelYpixel(
            magnitude, phase, &plot, &settings));
    x = static_cast<int32_t>(static_cast<uint32_t>(packed & 0xFFFFFFFFu));
    y = static_cast<int32_t>(static_cast<uint32_t>(packed >> 32));
    return true;
  });
}

void KxswpPresentLibrary::NdbDown(const SwpSwRg& rg, int16_t sample, int16_t n, int16_t& left,
                                  bool& leftFound, int16_t& right, bool& rightFound) {
  // Cleared before the call, so both sides read as not found when the library cannot be bound;
  // left and right then keep the caller's values.
  leftFound = rightFound = false;
  Bound(0, [&] {
    int16_t lf = 0, rf = 0;
    libs_.medax().api().MarkerGetNdbDownMarker(&rg, sample, n, &left, &lf, &right, &rf);
    leftFound = lf != 0;
    rightFound = rf != 0;
    // A dummy result: Bound works with a value, while this call answers through its reference
    // parameters.
    return 0;
  });
}

double KxswpPresentLibrary::NoiseMarker(int16_t sample, const SwpSwRg& rg, double bandwidth) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.medax().api().MarkerGetNoiseMarker(sample, &rg, bandwidth); });
}

double KxswpPresentLibrary::AbsoluteFreqToMarkerType(int16_t type, double frequency, int16_t bins,
                                                     int16_t points, int16_t direction, double span,
                                                     double centre, double offset) {
  return Bound(platform::kMissingValue, [&] {
    return libs_.medax().api().ConvertAbsoluteFreqToMarkerType(type, frequency, bins, points,
                                                               direction, span, centre, offset);
  });
}

double KxswpPresentLibrary::DvbSecondsTo(double seconds, int16_t unit) {
  return ConvertDvbSecondsTo(libs_, seconds, unit);
}

}  // namespace vdk
