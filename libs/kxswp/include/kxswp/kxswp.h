// The public door of libkxswp: drawing of sweeps into a device context and the conversions
// between sample index, x value, y value and pixel of a sweep graph, one list per area, joined
// here.
//
// Conventions of every export:
//  - Stateless. The records (medax/records.h) come as const pointers and are never written: the
//    register SwpSwRg with its y-series descriptors, the plot SwpSwPlot, the measurement settings
//    SwpSuMeasurementSettings. A null record gives the result's invalid marker (drawers draw
//    nothing).
//  - Kinds of y-series: 0 trace 1 (trace1, trace1Second), 1 trace 2 (trace2, trace2Second), 2 limit
//    line 1 (limitLine1), 3 limit line 2 (limitLine2); series 0 is the first descriptor of the
//    kind, 1 the second. The samples per sweep n are trace1's pointCount; x = xFirst + i (xLast -
//    xFirst) / (n - 1). Each series is read only up to its own pointCount; a descriptor's block
//    (kxgen, doubles) must hold at least pointCount samples, and it is read only while locked.
//  - Trace math (trace1's traceMath): 2 draws and reads kind 0 as trace 1 minus trace 2, 3 as trace
//    2 minus trace 1; a pair with a missing operand is missing.
//  - A missing value is 1.7976931348623e308 or its negative; an invalid pixel is 0x80000001 (both
//    in platform/missing.h). Pixels are rounded by adding 0.5 and truncating toward zero (-10.7
//    gives -10); a pixel that does not fit 32 bits is the invalid pixel.
//  - Device contexts are VdkDc* (platform/vdk_dc.h); colours 0x00BBGGRR. A drawer selects a solid
//    pen of width 1 in the colour (the band drawer also a solid brush), and restores the pen and
//    brush it found before it returns. Nothing is reported; nothing throws.
#pragma once

#include <kxswp/exports_draw.h>
#include <kxswp/exports_scale.h>
#include <platform/export.h>

// clang-format off
#define KXSWP_BASE_EXPORTS(X)                                          \
  /* Does nothing: the program calls it to prove the library loads. */ \
  X(void, VbLoad, ())                                                  \
  /* The library's version "a.b.c.d": a static text, not freed. */     \
  X(const char*, VbVersion, ())

#define KXSWP_EXPORTS(X) \
  KXSWP_BASE_EXPORTS(X)  \
  KXSWP_SCALE_EXPORTS(X) \
  KXSWP_DRAW_EXPORTS(X)
// clang-format on

VDK_DECLARE_EXPORTS(KXSWP_EXPORTS)
