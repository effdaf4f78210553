// Limit lines of a sweep-window register: a limit-line file sampled into a register, and the
// test of trace 1 against a sampled limit line.
#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "api/Calculations.h"
#include "api/CodeTables.h"
#include "api/Frame.h"
#include "api/LimitLines.h"
#include "api/SweepWindow.h"
#include "tables/LimitLineSetting.h"

namespace Kdl::Api {

namespace {

// A locked sample block, unlocked when it goes; null data without a block.
class LockedSamples {
 public:
  explicit LockedSamples(GenElems block) : block_(block) {
    if (block_ != 0) data_ = static_cast<const double*>(GenElemsLock(&block_));
  }
  ~LockedSamples() {
    if (data_) GenElemsUnlock(&block_);
  }
  LockedSamples(const LockedSamples&) = delete;
  LockedSamples& operator=(const LockedSamples&) = delete;
  const double* data() const { return data_; }

 private:
  GenElems block_;
  const double* data_ = nullptr;
};

// A sample that a register marks as missing (the interface's marker or the largest double).
bool Missing(double v) {
  return platform::IsMissingValue(v) || v == platform::kMissingDouble;
}

}  // namespace

int16_t SampleLimitLine(const Kdl::SA::LimitLineSetting& setting, SwpSwRg& rg, int16_t kind,
                        double start, double stop) {
  SwpYserie* series = kind == 2 ? &rg.limitLine1 : kind == 3 ? &rg.limitLine2 : nullptr;
  const Kdl::SA::LimitLine& line = setting.getLimitLine();
  if (!series || line.getNumberOfPoints() == 0 || !line.isValid()) return kOk;
  series->detector = 5;
  series->pointCount = std::max(rg.trace1.pointCount, rg.trace1Second.pointCount);
  series->seriesOn = 1;
  series->valueUnit = Codes::kUnit.forward(static_cast<uint32_t>(line.getYUnit()));
  series->xUnit = Codes::kUnit.forward(static_cast<uint32_t>(line.getXUnit()));
  const int32_t n = series->pointCount;
  if (n <= 0) return kOk;
  double* samples = nullptr;
  if (SwpSmpsAllocAndLock(&rg, kind, &samples, nullptr) != 0) return kFailed;
  if (line.getXScale() == XScaling::Relative) {
    // A relative line's x values are distances from the centre of the range.
    const double centre = (start + stop) / 2;
    start -= centre;
    stop -= centre;
  }
  for (int32_t i = 0; i < n; ++i) {
    const double v = line.getLimitValue(start + i * (stop - start) / n);
    samples[i] = std::isinf(v) ? platform::kMissingValue : v;
  }
  SwpSmpsUnlock(&rg, kind, &samples, nullptr);
  return kOk;
}

int16_t SetLimitLine(SwpSwRg& rg, int16_t kind, const std::filesystem::path& file,
                     int16_t limitType, SwpSuLineSettings& lineSettings) {
  if (kind != 2 && kind != 3) return kFailed;
  Kdl::SA::LimitLineSetting setting("debugName");
  setting.loadLimitLine(file);
  if (limitType == 0 || limitType == 1)
    setting.setLimitType(static_cast<LimitType::Type>(limitType));
  SwpSuLimitLine& entry = kind == 2 ? lineSettings.limitLine1 : lineSettings.limitLine2;
  FillLimitLineEntry(entry, setting);
  entry.valid = 1;
  entry.enabled = 1;
  return SampleLimitLine(setting, rg, kind, rg.xFirst, rg.xLast);
}

LimitResult TestLimitLine(const SwpSwRg& rg, int16_t kind, int16_t test) {
  const SwpYserie* limit = kind == 2 ? &rg.limitLine1 : kind == 3 ? &rg.limitLine2 : nullptr;
  if (!limit || (test != 0 && test != 1)) return {};
  const SwpYserie& trace1 = rg.trace1;
  // Test 1 of a band (detector 0) takes its lower curve.
  const SwpYserie& tested = test == 1 && trace1.detector == 0 ? rg.trace1Second : trace1;

  LockedSamples limitSamples(limit->samples);
  if (!limitSamples.data()) return {};
  LockedSamples traceSamples(tested.samples);
  if (!traceSamples.data()) return {};
  // Never past the end of the shorter series.
  const int32_t count = std::max(0, std::min(limit->pointCount, tested.pointCount));

  const double reference = trace1.levelReference;
  int16_t result = 2;
  for (int32_t i = 0; i < count; ++i) {
    const double traceValue = traceSamples.data()[i];
    const double limitValue = limitSamples.data()[i];
    if (Missing(traceValue)) {
      result = 0;
      break;
    }
    if (Missing(limitValue)) continue;
    const double t = ConvertSaYvalueToUnit(traceValue, trace1.valueUnit, trace1.valueUnit,
                                           reference, trace1.impedance, trace1.displayUnit);
    const double l = ConvertSaYvalueToUnit(limitValue, limit->valueUnit, limit->valueUnit,
                                           reference, limit->impedance, trace1.displayUnit);
    if (test == 0 ? l < t : l > t) {
      result = 1;
      break;
    }
  }
  return {result, true};
}

}  // namespace Kdl::Api
