// libkxswp, drawing: traces (one series as a line, two as a filled band), the Smith chart and its
// hit test, the distance of a point to a segment, and the VSWR limit. Nothing to free.
#pragma once

#include <medax/records.h>
#include <platform/export.h>
#include <platform/vdk_dc.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A point in pixels.
typedef struct SwpPoint {
  int32_t x;
  int32_t y;
} SwpPoint;

#ifdef __cplusplus
}
#endif

// clang-format off
#define KXSWP_DRAW_EXPORTS(X)                                                                    \
  /* Draws the kind's samples between xStart and xStop: one series as a line, two as a band.     \
     Returns the kind's number of series (drawn or not). */                                      \
  X(int32_t, SwpDrawTraces, (VdkDc* dc, const SwpSwRg* rg, const SwpSwPlot* plot, int16_t kind,  \
                             uint32_t colour))                                                   \
  /* Amplitude (dB) of the kind's first series in rg against phase (degrees) of, for kind 1,     \
     trace2Second of rg, else the kind's first series of partner, into plot's smithRect. */      \
  X(int32_t, SwpDrawSmithChart, (VdkDc* dc, const SwpSwRg* rg, const SwpSwRg* partner,           \
                                 int16_t kind, const SwpSwPlot* plot,                            \
                                 const SwpSuMeasurementSettings* settings, uint32_t colour))     \
  /* 1 when the point lies within 3 pixels of a segment of the Smith-chart trace (phase always   \
     from partner), else 0. */                                                                   \
  X(int16_t, SwpPointOnSmithChart, (const SwpPoint* point, const SwpSwRg* rg,                    \
                                    const SwpSwRg* partner, int16_t kind, const SwpSwPlot* plot, \
                                    const SwpSuMeasurementSettings* settings))                   \
  /* The Smith-chart pixel, x in the low 32 bits, y in the high 32 bits. */                      \
  X(int64_t, SwpAmplValuePhaseValueToXpixelYpixel, (double amplitude, double phase,              \
                                                    const SwpSwPlot* plot,                       \
                                                    const SwpSuMeasurementSettings* settings))   \
  /* The squared distance from (x, y) to the nearest point of the segment, truncated (at most    \
     2^31 - 1). An end whose y is the invalid pixel takes the other end; 1000 when both are. */  \
  X(int32_t, SwpDistance, (int32_t x, int32_t y, int32_t startX, int32_t startY, int32_t endX,   \
                           int32_t endY))                                                        \
  /* Draws nothing and reads nothing; returns 0. */                                              \
  X(int32_t, SwpDrawVswrLimit, (VdkDc* dc, const void* record, uint32_t colour))
// clang-format on
