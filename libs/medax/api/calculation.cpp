// The calculation family of the exports: stateless, without a status.
#include <medax/medax.h>
#include <platform/guard.h>
#include <platform/missing.h>

#include "api/Calculations.h"
#include "api/DatasetGetters.h"

namespace Api = Kdl::Api;

namespace {

// Two uses: Guard gets it as the fallback of the calculations that return a double, and the marker
// functions return it directly for a null record. MarkerGetDvbPosition is the one that answers 0
// instead.
constexpr double kMissing = platform::kMissingValue;

}  // namespace

// With C linkage and noexcept, an exception that left this function would end the process through
// std::terminate, so the calculation runs inside Guard. There is no status parameter: the returned
// kMissing is the only sign of a failure.
extern "C" double ConvertSaYvalueToUnit(double value, int16_t sourceUnit, int16_t referenceUnit,
                                        double reference, int16_t impedance,
                                        int16_t targetUnit) noexcept {
  return platform::Guard(kMissing, [&] {
    return Api::ConvertSaYvalueToUnit(value, sourceUnit, referenceUnit, reference, impedance,
                                      targetUnit);
  });
}

// The result travels through out alone, and Guard has no fallback to store here. If the
// calculation throws before it stores anything, *out keeps what the caller had in it, so a caller
// that must notice a failure presets it.
extern "C" void ConvertPower(double watts, int16_t unit, double referenceDbm, double offsetDb,
                             double* out, int16_t targetUnit) noexcept {
  platform::Guard([&] { Api::ConvertPower(watts, unit, referenceDbm, offsetDb, out, targetUnit); });
}

// Both powers are converted under a single Guard, so an exception ends the pair together; the
// reflected half is not tried again on its own. The reference and the offset are shared by both,
// while each has its own source and target unit.
extern "C" void ConvertFdwRflPower(double forwardWatts, int16_t forwardUnit, double reflected,
                                   int16_t reflectedUnit, double referenceDbm, double offsetDb,
                                   double* forwardOut, int16_t forwardTarget, double* reflectedOut,
                                   int16_t reflectedTarget) noexcept {
  platform::Guard([&] {
    Api::ConvertFdwRflPower(forwardWatts, forwardUnit, reflected, reflectedUnit, referenceDbm,
                            offsetDb, forwardOut, forwardTarget, reflectedOut, reflectedTarget);
  });
}

// Here unit belongs to the result; in ConvertDvbToSeconds it belongs to the input. The same unit
// code passed to both therefore describes a round trip.
extern "C" void ConvertDvbSecondsTo(double seconds, int16_t unit, double* out) noexcept {
  platform::Guard([&] { Api::ConvertDvbSecondsTo(seconds, unit, out); });
}

extern "C" void ConvertDvbToSeconds(double value, int16_t unit, double* out) noexcept {
  platform::Guard([&] { Api::ConvertDvbToSeconds(value, unit, out); });
}

// The C interface takes pointers where the calculation takes references, so this wrapper has to
// settle the null case before it dereferences.
extern "C" double MarkerGetPosition(const SwpSwRg* rg, int16_t marker,
                                    const SwpSuMarkerSettings* settings, int16_t mode,
                                    double threshold) noexcept {
  // Tested outside Guard because binding a reference to a null record is undefined behaviour, not
  // an exception that could be caught. The answer is the same as for a failing calculation, so
  // callers handle one case.
  if (!rg || !settings) return kMissing;
  return platform::Guard(
      kMissing, [&] { return Api::MarkerGetPosition(*rg, marker, *settings, mode, threshold); });
}

// The index comes before the register here, while MarkerGetPosition and MarkerGetNdbDownMarker
// take the register first.
extern "C" double MarkerGetNoiseMarker(int16_t index, const SwpSwRg* rg,
                                       double bandwidth) noexcept {
  if (!rg) return kMissing;
  return platform::Guard(kMissing,
                         [&] { return Api::MarkerGetNoiseMarker(index, *rg, bandwidth); });
}

// Four results come back: a left and a right index, each with its own found flag. They are passed
// on as pointers, so the flags have to be read along with the indexes.
extern "C" void MarkerGetNdbDownMarker(const SwpSwRg* rg, int16_t index, int16_t n, int16_t* left,
                                       int16_t* leftFound, int16_t* right,
                                       int16_t* rightFound) noexcept {
  // None of the four outputs is written for a null register. Callers should set the found flags to
  // 0 beforehand, or old values will look like a hit.
  if (!rg) return;
  platform::Guard(
      [&] { Api::MarkerGetNdbDownMarker(*rg, index, n, left, leftFound, right, rightFound); });
}

extern "C" double MarkerGetDvbMerKPosition(double x, const SwpSwRg* rg, int16_t mode) noexcept {
  if (!rg) return kMissing;
  return platform::Guard(kMissing, [&] { return Api::MarkerGetDvbMerKPosition(x, *rg, mode); });
}

// Both records are needed, whatever the mode. A null record and an exception both give 0 rather
// than kMissing, so a caller cannot tell a failure from a position that really is 0.
extern "C" double MarkerGetDvbPosition(double x, const SwpMtDvbEchoPattern* echoPattern,
                                       const SwpSuDvbSettings* settings, int16_t mode) noexcept {
  if (!echoPattern || !settings) return 0;
  return platform::Guard(
      0.0, [&] { return Api::MarkerGetDvbPosition(x, *echoPattern, *settings, mode); });
}

// The arguments after the second are the same, in the same order, as those of
// ConvertMarkerTypeToAbsoluteFreq. Keep the two lists alike, so that a value can be converted and
// brought back with one set of arguments.
extern "C" double ConvertAbsoluteFreqToMarkerType(int16_t type, double frequency, int16_t bins,
                                                  int16_t points, int16_t direction, double span,
                                                  double centre, double offset) noexcept {
  return platform::Guard(kMissing, [&] {
    return Api::ConvertAbsoluteFreqToMarkerType(type, frequency, bins, points, direction, span,
                                                centre, offset);
  });
}

extern "C" double ConvertMarkerTypeToAbsoluteFreq(int16_t type, double value, int16_t bins,
                                                  int16_t points, int16_t direction, double span,
                                                  double centre, double offset) noexcept {
  return platform::Guard(kMissing, [&] {
    return Api::ConvertMarkerTypeToAbsoluteFreq(type, value, bins, points, direction, span, centre,
                                                offset);
  });
}

// The destination comes before the source, as in the other array conversions below. When both
// arrays are non-const, a call with the two swapped still compiles and overwrites the input.
extern "C" void IntConvertYvalueToCableLoss(double* out, const double* in, uint32_t first,
                                            uint32_t end) noexcept {
  platform::Guard([&] { Api::IntConvertYvalueToCableLoss(out, in, first, end); });
}

extern "C" void IntConvertCableLossToYvalue(double* out, const double* in, uint32_t first,
                                            uint32_t end) noexcept {
  platform::Guard([&] { Api::IntConvertCableLossToYvalue(out, in, first, end); });
}

// The two reflection conversions take a unit, which the cable-loss pair does without; pass the
// same unit in both directions to get back to the starting values.
extern "C" void IntConvertReflectionCoefficientToYvalue(double* out, const double* in,
                                                        uint32_t first, uint32_t end,
                                                        int16_t unit) noexcept {
  platform::Guard([&] { Api::IntConvertReflectionCoefficientToYvalue(out, in, first, end, unit); });
}

extern "C" void IntConvertYvalueToReflectionCoefficient(double* out, const double* in,
                                                        uint32_t first, uint32_t end,
                                                        int16_t unit) noexcept {
  platform::Guard([&] { Api::IntConvertYvalueToReflectionCoefficient(out, in, first, end, unit); });
}

// Converts one value and returns it, unlike the array conversions above, so here a failure does
// show, as kMissing.
extern "C" double IntConvertVswrToYvalue(double vswr) noexcept {
  return platform::Guard(kMissing, [&] { return Api::IntConvertVswrToYvalue(vswr); });
}

extern "C" double IntConvertYvalueToVswr(double y) noexcept {
  return platform::Guard(kMissing, [&] { return Api::IntConvertYvalueToVswr(y); });
}

// first and end are unsigned, while aperture and count are signed. A negative start would arrive
// as a huge index, so callers clamp before the call. The x values are double although the phase
// and the result are float.
extern "C" void IntConvertYvalueToGroupDelay(float* out, const double* xRange, const float* phase,
                                             int32_t aperture, uint32_t first, uint32_t end,
                                             int32_t count) noexcept {
  platform::Guard(
      [&] { Api::IntConvertYvalueToGroupDelay(out, xRange, phase, aperture, first, end, count); });
}

extern "C" void IntWrapPhase(float* out, const float* in, uint32_t first, uint32_t end) noexcept {
  platform::Guard([&] { Api::IntWrapPhase(out, in, first, end); });
}

extern "C" void IntUnwrapPhase(float* out, const float* in, uint32_t first, uint32_t end) noexcept {
  platform::Guard([&] { Api::IntUnwrapPhase(out, in, first, end); });
}

// Hands back a pointer to a series through out instead of copying one. The fallback is written
// int16_t{0} so that its type matches the body's result; 0 is thus also what a caller sees after
// an exception.
extern "C" int16_t GetPointerToYseries(SwpSwRg* rg, SwpYserie** out, int16_t kind) noexcept {
  return platform::Guard(int16_t{0}, [&] { return Api::GetPointerToYseries(rg, out, kind); });
}

// An exception gives -1 here, not the 0 of GetPointerToYseries, so the two results cannot share
// one failure test.
extern "C" int16_t SwpSmpsAllocAndLock(SwpSwRg* rg, int16_t kind, double** first,
                                       double** second) noexcept {
  return platform::Guard(int16_t{-1},
                         [&] { return Api::SwpSmpsAllocAndLock(rg, kind, first, second); });
}

// Takes the addresses of the caller's two pointers, like SwpSmpsAllocAndLock, and should be given
// the same register and kind. It returns nothing, so a failure in it goes unreported.
extern "C" void SwpSmpsUnlock(SwpSwRg* rg, int16_t kind, double** first, double** second) noexcept {
  platform::Guard([&] { Api::SwpSmpsUnlock(rg, kind, first, second); });
}

extern "C" void SwpSmpsFree(SwpSwRg* rg, int16_t kind) noexcept {
  platform::Guard([&] { Api::SwpSmpsFree(rg, kind); });
}

extern "C" void SwpYserieFree(SwpYserie* series) noexcept {
  platform::Guard([&] { Api::SwpYserieFree(series); });
}
