// Stand-ins for the presentation's tests: the libraries' conversions as plain arithmetic over
// the register's x grid and the plot's ranges, and a window of sweeps with a presentation.
#pragma once

#include <cmath>
#include <memory>

#include "modules/present/present.h"
#include "modules/sweep/tests/draw_fakes.h"

namespace vdk::test {

class FakePresentLibrary : public PresentLibrary {
 public:
  int32_t XvalueToXsample(double x, const SwpSwRg& rg) override {
    return rg.xStep == 0 ? 0 : static_cast<int32_t>(std::lround((x - rg.xFirst) / rg.xStep));
  }
  double XsampleToXvalue(int32_t sample, const SwpSwRg& rg) override {
    return rg.xFirst + sample * rg.xStep;
  }
  double ConvertYvalueToUnit(double v, int16_t, int16_t, double, int16_t, int16_t) override {
    return v;
  }
  double ConvertDb(double v, uint8_t) override { return v; }
  int32_t XvalueToXpixel(double x, const SwpSwPlot& p) override {
    if (p.xStop == p.xStart) return p.pixelRect.left;
    return static_cast<int32_t>(std::lround((p.pixelRect.right - p.pixelRect.left) *
                                            (x - p.xStart) / (p.xStop - p.xStart))) +
           p.pixelRect.left;
  }
  int32_t YvalueToYpixel(double y, const SwpSwPlot& p, const SwpSwRg&) override {
    if (p.yMax == p.yMin) return p.pixelRect.bottom;
    return p.pixelRect.bottom -
           static_cast<int32_t>(std::lround((p.pixelRect.bottom - p.pixelRect.top) * (y - p.yMin) /
                                            (p.yMax - p.yMin)));
  }
  double XvalueToYvalue(double, int16_t, const SwpSwRg&) override { return yValue; }
  int16_t NofYseries(const SwpSwRg&) override { return series; }

  // The phase: the second series, or the first of a phase trace.
  double XsampleToYvalue(int32_t, int16_t series, const SwpSwRg& rg) override {
    return series == 0 && rg.trace1.format != 1 ? magnitude : phase;
  }
  bool SmithPixel(double a, double p, const SwpSwPlot&, const SwpSuMeasurementSettings&, int32_t& x,
                  int32_t& y) override {
    smithCalls.push_back({a, p});
    x = 300;
    y = 200;
    return true;
  }
  void NdbDown(const SwpSwRg&, int16_t, int16_t, int16_t& left, bool& leftFound, int16_t& right,
               bool& rightFound) override {
    left = edges[0];
    right = edges[1];
    leftFound = left >= 0;
    rightFound = right >= 0;
  }
  double NoiseMarker(int16_t, const SwpSwRg&, double) override { return noise; }
  double AbsoluteFreqToMarkerType(int16_t type, double f, int16_t bins, int16_t points, int16_t,
                                  double, double, double) override {
    merKCalls.push_back({type, bins, points});
    return std::isnan(merKAnswer) ? f : merKAnswer;
  }
  double DvbSecondsTo(double s, int16_t) override { return s; }

  double magnitude = -6, phase = 0, noise = -150;
  int16_t edges[2] = {-1, -1};
  std::vector<std::pair<double, double>> smithCalls;
  double yValue = -50;
  // MER(k) conversions asked (mode, bins, points) and the answer given (NaN: the frequency).
  struct MerKCall {
    int16_t type, bins, points;
  };
  std::vector<MerKCall> merKCalls;
  double merKAnswer = std::nan("");
  int16_t series = 1;
};

// A drawing window with the presentation over it.
struct PresentWindow : DrawWindow {
  explicit PresentWindow(int sweeps = 1) : DrawWindow(sweeps) {}
  FakePresentLibrary plib;
  Present p{m.swp, m.nb, lang, str, regional, plib};
};

}  // namespace vdk::test
