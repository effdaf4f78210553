// Small records built in the tests: a register whose descriptors own their sample blocks, a plot
// and Smith-chart settings.
#pragma once

#include <kxgen/kxgen.h>
#include <medax/records.h>
#include <platform/missing.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kxswp::test {

constexpr double kMissing = platform::kMissingValue;
constexpr int32_t kInvalidPixel = platform::kInvalidPixel;

// Program unit numbers.
enum : uint8_t { kVolt = 1, kWatt = 4, kPercent = 14, kDbm = 22, kDbuv = 24, kDb = 25 };

// A zeroed register that frees the blocks of its descriptors when it goes.
class Register {
 public:
  explicit Register(int32_t points = 0, double xFirst = 0, double xLast = 0) {
    std::memset(&rg, 0, sizeof rg);
    rg.trace1.pointCount = points;
    rg.xFirst = xFirst;
    rg.xLast = xLast;
  }
  ~Register() {
    for (SwpYserie* d : all()) GenElemsFree(&d->samples);
  }
  Register(const Register&) = delete;
  Register& operator=(const Register&) = delete;

  // The descriptor of series 0 or 1 of a kind.
  SwpYserie& series(int kind, int s = 0) {
    switch (kind) {
      case 0:
        return s == 0 ? rg.trace1 : rg.trace1Second;
      case 1:
        return s == 0 ? rg.trace2 : rg.trace2Second;
      case 2:
        return rg.limitLine1;
      default:
        return rg.limitLine2;
    }
  }
  // Gives the series a block holding the samples; pointCount becomes their number.
  SwpYserie& fill(int kind, int s, const std::vector<double>& samples) {
    SwpYserie& d = series(kind, s);
    GenElemsFree(&d.samples);
    if (GenElemsAllocDbl(&d.samples, static_cast<int32_t>(samples.size()), 0) != 0)
      throw std::runtime_error("no block");
    auto* p = static_cast<double*>(GenElemsLock(&d.samples));
    std::memcpy(p, samples.data(), samples.size() * sizeof(double));
    GenElemsUnlock(&d.samples);
    d.pointCount = static_cast<int32_t>(samples.size());
    return d;
  }
  // A series of n samples of one value.
  SwpYserie& flat(int kind, int s, int32_t n, double value) {
    return fill(kind, s, std::vector<double>(static_cast<size_t>(n), value));
  }

  SwpSwRg rg;

 private:
  std::vector<SwpYserie*> all() {
    return {&rg.trace1, &rg.trace1Second, &rg.limitLine1,   &rg.limitLine2,
            &rg.trace2, &rg.trace2Second, &rg.constellation};
  }
};

inline SwpSwPlot Plot(SwpSwRect pixels, double xStart, double xStop, double yMin, double yMax) {
  SwpSwPlot p;
  std::memset(&p, 0, sizeof p);
  p.pixelRect = pixels;
  p.xStart = xStart;
  p.xStop = xStop;
  p.yMin = yMin;
  p.yMax = yMax;
  p.y2Min = yMin;
  p.y2Max = yMax;
  return p;
}

inline SwpSuMeasurementSettings Settings(bool zoomOn = false, uint8_t zoomCode = 0,
                                         double centreX = 0, double centreY = 0) {
  SwpSuMeasurementSettings s;
  std::memset(&s, 0, sizeof s);
  s.zoomOn = zoomOn ? 1 : 0;
  s.zoomCode = zoomCode;
  s.zoomCentreX = centreX;
  s.zoomCentreY = centreY;
  return s;
}

// The rounding rule of pixels, written out for the expectations: add 0.5, truncate toward zero.
inline int32_t Rounded(double r) {
  return static_cast<int32_t>(r + 0.5);
}

}  // namespace kxswp::test
