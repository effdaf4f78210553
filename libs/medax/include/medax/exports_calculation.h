// libmedax, calculations: amplitude, power and echo-delay conversions, marker searches on the
// first trace of a register, marker value conversions, array conversions of stored dB values, and
// the sample blocks of a register's descriptors. Stateless; no status. A result without a value is
// the missing value 1.7976931348623e308. Unit codes are the program's unit numbers (only the low
// byte counts). Array conversions take the half-open range first .. end - 1; out may be in.
#pragma once

#include <medax/records.h>
#include <platform/export.h>
#include <stdint.h>

// clang-format off
#define MEDAX_CALCULATION_EXPORTS(X)                                                             \
  /* value from sourceUnit to targetUnit; impedance 0 is 50 ohm, 1 to 4 75 ohm (others 50). */   \
  X(double, ConvertSaYvalueToUnit, (double value, int16_t sourceUnit, int16_t referenceUnit,     \
                                    double reference, int16_t impedance, int16_t targetUnit))    \
  /* A power in W as W, dBm or dB (other targets leave *out). */                                 \
  X(void, ConvertPower, (double watts, int16_t unit, double referenceDbm, double offsetDb,       \
                         double* out, int16_t targetUnit))                                       \
  X(void, ConvertFdwRflPower, (double forwardWatts, int16_t forwardUnit, double reflected,        \
                               int16_t reflectedUnit, double referenceDbm, double offsetDb,      \
                               double* forwardOut, int16_t forwardTarget, double* reflectedOut,  \
                               int16_t reflectedTarget))                                         \
  /* Echo delays in seconds to metres or miles and back; other units unchanged. */               \
  X(void, ConvertDvbSecondsTo, (double seconds, int16_t unit, double* out))                      \
  X(void, ConvertDvbToSeconds, (double value, int16_t unit, double* out))                        \
  /* Moves marker 0 to 5 (mode 0 peak, 1 next peak, 2 minimum; threshold the missing value for   \
     none) and returns its x; a marker that is off or finds nothing keeps its position. */       \
  X(double, MarkerGetPosition, (const SwpSwRg* rg, int16_t marker,                               \
                                const SwpSuMarkerSettings* settings, int16_t mode,               \
                                double threshold))                                               \
  X(double, MarkerGetNoiseMarker, (int16_t index, const SwpSwRg* rg, double bandwidth))          \
  X(void, MarkerGetNdbDownMarker, (const SwpSwRg* rg, int16_t index, int16_t n, int16_t* left,   \
                                   int16_t* leftFound, int16_t* right, int16_t* rightFound))     \
  /* Mode 0 the minimum, 1 the next higher point from x. */                                     \
  X(double, MarkerGetDvbMerKPosition, (double x, const SwpSwRg* rg, int16_t mode))               \
  /* The echo-pattern marker: mode 0 the main peak, 1 the next peak after x, of the record's   \
     echo pattern over the settings' window (microseconds); 0 when none is found. */             \
  X(double, MarkerGetDvbPosition, (double x, const SwpMtDvbEchoPattern* echoPattern,             \
                                   const SwpSuDvbSettings* settings, int16_t mode))              \
  X(double, ConvertAbsoluteFreqToMarkerType, (int16_t type, double frequency, int16_t bins,      \
                                              int16_t points, int16_t direction, double span,    \
                                              double centre, double offset))                     \
  X(double, ConvertMarkerTypeToAbsoluteFreq, (int16_t type, double value, int16_t bins,          \
                                              int16_t points, int16_t direction, double span,    \
                                              double centre, double offset))                     \
  X(void, IntConvertYvalueToCableLoss, (double* out, const double* in, uint32_t first,           \
                                        uint32_t end))                                           \
  X(void, IntConvertCableLossToYvalue, (double* out, const double* in, uint32_t first,           \
                                        uint32_t end))                                           \
  X(void, IntConvertReflectionCoefficientToYvalue, (double* out, const double* in,               \
                                                    uint32_t first, uint32_t end, int16_t unit)) \
  X(void, IntConvertYvalueToReflectionCoefficient, (double* out, const double* in,               \
                                                    uint32_t first, uint32_t end, int16_t unit)) \
  X(double, IntConvertVswrToYvalue, (double vswr))                                               \
  X(double, IntConvertYvalueToVswr, (double y))                                                  \
  /* xRange points at two doubles: the x of the first and of the last point. */                  \
  X(void, IntConvertYvalueToGroupDelay, (float* out, const double* xRange, const float* phase,   \
                                         int32_t aperture, uint32_t first, uint32_t end,         \
                                         int32_t count))                                         \
  X(void, IntWrapPhase, (float* out, const float* in, uint32_t first, uint32_t end))             \
  X(void, IntUnwrapPhase, (float* out, const float* in, uint32_t first, uint32_t end))           \
  /* The descriptors of kind 0 (trace1, trace1Second), 1 (trace2, trace2Second), 2 (limitLine1,  \
     NULL) and 3 (limitLine2, NULL) into out[0] and out[1]; another kind writes nothing. Returns  \
     the number of descriptors. */                                                               \
  X(int16_t, GetPointerToYseries, (SwpSwRg* rg, SwpYserie** out, int16_t kind))                  \
  /* Blocks of pointCount doubles for the kind's descriptors, locked; without `second` the       \
     kind's second descriptor is freed. 0, or -1 with its own work undone. The register's holder \
     frees the blocks. */                                                                        \
  X(int16_t, SwpSmpsAllocAndLock, (SwpSwRg* rg, int16_t kind, double** first, double** second))  \
  X(void, SwpSmpsUnlock, (SwpSwRg* rg, int16_t kind, double** first, double** second))           \
  X(void, SwpSmpsFree, (SwpSwRg* rg, int16_t kind))                                              \
  /* Frees the descriptor's block (samples becomes 0) and sets pointCount to 0. */               \
  X(void, SwpYserieFree, (SwpYserie* series))
// clang-format on
