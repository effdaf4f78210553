// Drawing of traces, bands and the Smith chart into a platform::Dc, the Smith-chart position and
// hit test and the distance of a point to a segment. The exports are thin wrappers around these.
#pragma once

#include <medax/records.h>
#include <platform/dc.h>

#include <cstdint>
#include <optional>

namespace kxswp {

// Draws the kind with the one-series drawer or the band drawer; returns the kind's series count.
int32_t DrawTraces(platform::Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot, int16_t kind,
                   platform::Color colour);

// Amplitude (dB) and phase (degrees) to the pixel of the Smith chart of a plot.
class SmithChart {
 public:
  SmithChart(const SwpSwPlot& plot, const SwpSuMeasurementSettings& settings);
  // A coordinate that does not fit 32 bits is the invalid pixel.
  platform::Point position(double amplitude, double phase) const;

 private:
  struct Axis {
    std::optional<int64_t> centre;
    int64_t half = 0;
  };
  static Axis MakeAxis(int32_t low, int32_t high, bool zoom, double factor, double centrePercent);
  Axis x_;
  Axis y_;
};

void DrawSmithChart(platform::Dc& dc, const SwpSwRg& rg, const SwpSwRg& partner, int16_t kind,
                    const SwpSwPlot& plot, const SwpSuMeasurementSettings& settings,
                    platform::Color colour);
bool PointOnSmithChart(platform::Point point, const SwpSwRg& rg, const SwpSwRg& partner,
                       int16_t kind, const SwpSwPlot& plot,
                       const SwpSuMeasurementSettings& settings);

// The squared distance of p to the nearest point of the segment, truncated and limited to 2^31 - 1;
// an end whose y is the invalid pixel takes the other end, 1000 when both are invalid.
int32_t Distance(platform::Point p, platform::Point start, platform::Point end);

}  // namespace kxswp
