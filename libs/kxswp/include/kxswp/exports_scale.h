// libkxswp, scales: sample index, x value and x pixel; y value and y pixel of a kind; the stored
// and the displayed value at a sample or an x; the number of y-series of a kind; the validity
// test; and the VSWR, reflection-coefficient and cable-loss converters. Nothing to free.
#pragma once

#include <medax/records.h>
#include <platform/export.h>
#include <stdint.h>

// clang-format off
#define KXSWP_SCALE_EXPORTS(X)                                                                   \
  /* Any index, also outside 0 .. n - 1 (extrapolated); the missing value when n < 2. */         \
  X(double, SwpXsampleToXvalue, (int32_t sample, const SwpSwRg* rg))                             \
  /* Not clamped to the sweep; the invalid pixel when xLast is not above xFirst. */              \
  X(int32_t, SwpXvalueToXsample, (double x, const SwpSwRg* rg))                                  \
  /* Linear or logarithmic (xScale 1) over xStart .. xStop into pixelRect's left .. right. */    \
  X(int32_t, SwpXvalueToXpixel, (double x, const SwpSwPlot* plot))                               \
  /* 0.0 when the axis cannot be mapped. */                                                      \
  X(double, SwpXpixelToXvalue, (int32_t xPixel, const SwpSwPlot* plot))                          \
  X(int32_t, SwpXsampleToXpixel, (int32_t sample, const SwpSwPlot* plot, const SwpSwRg* rg))     \
  /* A stored value placed on the kind's axis (kind 1: y2Min .. y2Max) after the display        \
     conversion of its first descriptor: phase wrapped, VSWR, reflection coefficient and cable   \
     loss from dB (not for kind 1), other formats into the display unit. */                      \
  X(int32_t, SwpYvalueToYpixel, (double y, const SwpSwPlot* plot, const SwpSwRg* rg,             \
                                 int16_t kind))                                                  \
  /* The value at a pixel: in display units for phase, VSWR, reflection coefficient, cable loss  \
     and group delay; in the stored unit for other formats. */                                   \
  X(double, SwpYpixelToYvalue, (int32_t yPixel, const SwpSwPlot* plot, const SwpSwRg* rg,        \
                                int16_t kind))                                                   \
  /* The stored sample of series 0 or 1 of the kind, or the missing value. */                    \
  X(double, SwpXsampleToYvalue, (int32_t sample, int16_t series, const SwpSwRg* rg,              \
                                 int16_t kind))                                                  \
  /* The pixel of a sample (kind 0 with trace math: of the difference). */                       \
  X(int32_t, SwpXsampleToYpixel, (int32_t sample, int16_t series, const SwpSwPlot* plot,         \
                                  const SwpSwRg* rg, int16_t kind))                              \
  /* The readout at x in display units (with trace math, the difference; of a band, trace math   \
     gives the larger difference); the missing value outside samples 0 .. 1200, 0.0 when the     \
     kind has no series to read. */                                                              \
  X(double, SwpXvalueToYvalue, (double x, int16_t series, const SwpSwRg* rg, int16_t kind))      \
  /* 0 to 2: 2 means a band of two series. */                                                    \
  X(int16_t, SwpGetNofYseries, (const SwpSwRg* rg, int16_t kind))                                \
  /* 0 for the missing value and its negative, -1 for every other value (NaN included). */       \
  X(int16_t, SwpYvalueIsValid, (double value))                                                   \
  /* The converters of medax (IntConvert...), for one value; rho unit 35, milli-rho 36. */       \
  X(double, SwpConvertYvalueToVSWR, (double dB))                                                 \
  X(double, SwpConvertVSWRtoYvalue, (double vswr))                                               \
  X(double, SwpConvertYvalueToReflCoefRho, (double dB))                                          \
  X(double, SwpConvertReflCoefRhoToYvalue, (double rho))                                         \
  X(double, SwpConvertYvalueToReflCoefMilliRho, (double dB))                                     \
  X(double, SwpConvertReflCoefMilliRhoToYvalue, (double milliRho))                               \
  X(double, SwpConvertYvalueToCableLoss, (double dB))                                            \
  X(double, SwpConvertCableLossToYvalue, (double cableLoss))
// clang-format on
