// The drawing family of the exports: thin wrappers over draw.h under the library guard.
#include <kxswp/kxswp.h>
#include <platform/guard.h>

#include "draw.h"
#include "scale.h"

using namespace kxswp;

namespace {

// Both halves of a Smith-chart pixel in one value: x in the low 32 bits, y in the high 32 bits.
int64_t Packed(platform::Point p) {
  return static_cast<int64_t>((uint64_t{static_cast<uint32_t>(p.y)} << 32) |
                              static_cast<uint32_t>(p.x));
}

}  // namespace

extern "C" int32_t SwpDrawTraces(VdkDc* dc, const SwpSwRg* rg, const SwpSwPlot* plot, int16_t kind,
                                 uint32_t colour) noexcept {
  if (!dc || !rg || !plot) return 0;
  return platform::Guard(int32_t{0},
                         [&] { return DrawTraces(*platform::DcOf(dc), *rg, *plot, kind, colour); });
}

extern "C" int32_t SwpDrawSmithChart(VdkDc* dc, const SwpSwRg* rg, const SwpSwRg* partner,
                                     int16_t kind, const SwpSwPlot* plot,
                                     const SwpSuMeasurementSettings* settings,
                                     uint32_t colour) noexcept {
  if (!dc || !rg || !partner || !plot || !settings) return 0;
  platform::Guard(
      [&] { DrawSmithChart(*platform::DcOf(dc), *rg, *partner, kind, *plot, *settings, colour); });
  return 0;
}

extern "C" int16_t SwpPointOnSmithChart(const SwpPoint* point, const SwpSwRg* rg,
                                        const SwpSwRg* partner, int16_t kind, const SwpSwPlot* plot,
                                        const SwpSuMeasurementSettings* settings) noexcept {
  if (!point || !rg || !partner || !plot || !settings) return 0;
  return platform::Guard(int16_t{0}, [&]() -> int16_t {
    return PointOnSmithChart({point->x, point->y}, *rg, *partner, kind, *plot, *settings) ? 1 : 0;
  });
}

extern "C" int64_t SwpAmplValuePhaseValueToXpixelYpixel(
    double amplitude, double phase, const SwpSwPlot* plot,
    const SwpSuMeasurementSettings* settings) noexcept {
  const int64_t invalid = Packed({kInvalidPixel, kInvalidPixel});
  if (!plot || !settings) return invalid;
  return platform::Guard(
      invalid, [&] { return Packed(SmithChart(*plot, *settings).position(amplitude, phase)); });
}

extern "C" int32_t SwpDistance(int32_t x, int32_t y, int32_t startX, int32_t startY, int32_t endX,
                               int32_t endY) noexcept {
  return Distance({x, y}, {startX, startY}, {endX, endY});
}

// Kept for callers that bind it: the limit circle has no record to come from, so nothing is read
// and nothing drawn.
extern "C" int32_t SwpDrawVswrLimit(VdkDc*, const void*, uint32_t) noexcept {
  return 0;
}
