/*
 * Passes marker searches and conversions between marker types and frequencies on to the medax
 * library, and collects from a register the TV figures those conversions take. The direct library
 * calls run inside Bound with the missing value as fallback, so callers check the result for that
 * value before using it.
 */
#include "modules/present/markerSearch.h"

#include <platform/missing.h>

#include <cmath>

#include "modules/shell/general.h"
#include "modules/shell/lib.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/swp.h"

namespace vdk {

MerKFigures SwMerKFigures(const Register& r) {
  MerKFigures f;
  const double bins = general::RoundHalfEven(r.RgDvbDob.merKSamples);
  // The range is tested before the cast because converting a double that does not fit int16_t is
  // undefined. NaN, negative numbers and anything above 32767 become 0: 1704.6 gives 1705, 40000
  // gives 0.
  f.bins = static_cast<int16_t>(std::isfinite(bins) && bins >= 0 && bins <= 32767 ? bins : 0);
  f.fftMode = r.RgDvbDob.fftMode;
  f.span = r.RgDvbSettings.channelBandwidth;
  f.centre = r.RgDvbSettings.rfFrequency;
  f.offset = r.RgDvbSettings.freqOffset;
  return f;
}

double MedaxMarkerDialogLibrary::MarkerGetPosition(const SwpSwRg& rg, int16_t slot,
                                                   const SwpSuMarkerSettings& settings,
                                                   int16_t kind, double threshold) {
  return Bound(platform::kMissingValue, [&] {
    return libs_.medax().api().MarkerGetPosition(&rg, slot, &settings, kind, threshold);
  });
}

double MedaxMarkerDialogLibrary::MarkerGetDvbMerKPosition(double x, const SwpSwRg& rg,
                                                          int16_t kind) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.medax().api().MarkerGetDvbMerKPosition(x, &rg, kind); });
}

double MedaxMarkerDialogLibrary::MarkerGetDvbPosition(double x, const SwpMtDvbEchoPattern& echo,
                                                      const SwpSuDvbSettings& settings,
                                                      int16_t kind) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.medax().api().MarkerGetDvbPosition(x, &echo, &settings, kind); });
}

double MedaxMarkerDialogLibrary::DvbSecondsTo(double seconds, int16_t unit) {
  return ConvertDvbSecondsTo(libs_, seconds, unit);
}

double MedaxMarkerDialogLibrary::MarkerTypeToAbsoluteFreq(int16_t type, double value,
                                                          const MerKFigures& f) {
  // Reverse of AbsoluteFreqToMarkerType; a value survives the round trip only if both calls get
  // the same type and figures.
  return Bound(platform::kMissingValue, [&] {
    return libs_.medax().api().ConvertMarkerTypeToAbsoluteFreq(
        type, value, f.bins, f.points, f.fftMode, f.span, f.centre, f.offset);
  });
}

double MedaxMarkerDialogLibrary::AbsoluteFreqToMarkerType(int16_t type, double frequency,
                                                          const MerKFigures& f) {
  // The type decides what the result means, so callers have to keep it together with the number,
  // as merKXText does.
  return Bound(platform::kMissingValue, [&] {
    return libs_.medax().api().ConvertAbsoluteFreqToMarkerType(
        type, frequency, f.bins, f.points, f.fftMode, f.span, f.centre, f.offset);
  });
}

}  // namespace vdk
