// The stateless conversions and calculations of the flat interface: amplitude units, power-meter
// readings, echo delays, marker searches on the first trace of a register, marker value
// conversions, array conversions between stored dB values and VSWR, reflection coefficient,
// cable loss, group delay and phase, and the sample blocks of a register's descriptors.
//
// Unit arguments are the program's unit numbers (only their low byte counts). A missing sample of
// a register, and every result without a value, is platform::kMissingValue; the float arrays
// mark a missing point with the largest float. Sample reads from a register take at most
// min(pointCount, 1201) values of the block; the holder keeps pointCount within its block.
#pragma once

#include <medax/records.h>

#include <cstdint>

namespace Kdl::Api {

// Samples of a register's trace that the marker searches take at most.
inline constexpr int32_t kMaxTracePoints = 1201;

// Impedance code 0 is 50 ohm, 1 to 4 are 75 ohm; any other code is taken as 50 ohm.
int32_t ImpedanceIndex(int16_t code);

double ConvertSaYvalueToUnit(double value, int16_t sourceUnit, int16_t referenceUnit,
                             double reference, int16_t impedance, int16_t targetUnit);
// Writes *out for the targets W, dBm and dB only.
void ConvertPower(double watts, int16_t unit, double referenceDbm, double offsetDb, double* out,
                  int16_t targetUnit);
void ConvertFdwRflPower(double forwardWatts, int16_t forwardUnit, double reflected,
                        int16_t reflectedUnit, double referenceDbm, double offsetDb,
                        double* forwardOut, int16_t forwardTarget, double* reflectedOut,
                        int16_t reflectedTarget);
void ConvertDvbSecondsTo(double seconds, int16_t unit, double* out);
void ConvertDvbToSeconds(double value, int16_t unit, double* out);

// Search mode 0 peak, 1 next peak, 2 minimum; threshold kMissingValue for none. The marker's new
// x position, or its stored one when it is off or nothing was found.
double MarkerGetPosition(const SwpSwRg& rg, int16_t marker, const SwpSuMarkerSettings& settings,
                         int16_t mode, double threshold);
double MarkerGetNoiseMarker(int16_t index, const SwpSwRg& rg, double bandwidth);
void MarkerGetNdbDownMarker(const SwpSwRg& rg, int16_t index, int16_t n, int16_t* left,
                            int16_t* leftFound, int16_t* right, int16_t* rightFound);
// Mode 0 the minimum, 1 the next higher point from x; kMissingValue for an x outside the trace.
double MarkerGetDvbMerKPosition(double x, const SwpSwRg& rg, int16_t mode);

double ConvertAbsoluteFreqToMarkerType(int16_t type, double frequency, int16_t bins, int16_t points,
                                       int16_t direction, double span, double centre,
                                       double offset);
double ConvertMarkerTypeToAbsoluteFreq(int16_t type, double value, int16_t bins, int16_t points,
                                       int16_t direction, double span, double centre,
                                       double offset);

// Elements first .. end - 1; out and in may be the same array.
void IntConvertYvalueToCableLoss(double* out, const double* in, uint32_t first, uint32_t end);
void IntConvertCableLossToYvalue(double* out, const double* in, uint32_t first, uint32_t end);
void IntConvertReflectionCoefficientToYvalue(double* out, const double* in, uint32_t first,
                                             uint32_t end, int16_t unit);
void IntConvertYvalueToReflectionCoefficient(double* out, const double* in, uint32_t first,
                                             uint32_t end, int16_t unit);
// VSWR below 1: kMissingValue; exactly 1: -1000000.
double IntConvertVswrToYvalue(double vswr);
double IntConvertYvalueToVswr(double y);
// xRange points at the x of the first and of the last point. Without a step (fewer than two
// points, or no x span) and for an aperture that spans no point the delay is the largest float.
void IntConvertYvalueToGroupDelay(float* out, const double* xRange, const float* phase,
                                  int32_t aperture, uint32_t first, uint32_t end, int32_t count);
void IntWrapPhase(float* out, const float* in, uint32_t first, uint32_t end);
void IntUnwrapPhase(float* out, const float* in, uint32_t first, uint32_t end);

// The descriptors of kind 0 (trace1, trace1Second), 1 (trace2, trace2Second), 2 (limitLine1) and
// 3 (limitLine2); nothing for another kind. Returns the number of descriptors the kind has.
int16_t GetPointerToYseries(SwpSwRg* rg, SwpYserie** out, int16_t kind);
// 0, or -1 after undoing its own allocations and locks.
[[nodiscard]] int16_t SwpSmpsAllocAndLock(SwpSwRg* rg, int16_t kind, double** first,
                                          double** second);
void SwpSmpsUnlock(SwpSwRg* rg, int16_t kind, double** first, double** second);
void SwpSmpsFree(SwpSwRg* rg, int16_t kind);
void SwpYserieFree(SwpYserie* series);

}  // namespace Kdl::Api
