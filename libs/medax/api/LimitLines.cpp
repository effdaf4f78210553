// Limit-line entries and limit-line sampling.
#include "api/LimitLines.h"

#include <platform/missing.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "api/Calculations.h"
#include "api/CodeTables.h"
#include "api/Frame.h"

namespace Kdl::Api {

void FillLimitLineEntry(SwpSuLimitLine& entry, const Kdl::SA::LimitLineSetting& setting) {
  entry.valid = setting.isLimitLineValid() ? 1 : 0;
  entry.enabled = setting.isEnabled() ? 1 : 0;
  CopyFixedText(entry.name, setting.getLimitLineName(), sizeof(entry.name) - 1);
  entry.xUnit = Codes::kUnit.forward(setting.getXUnit());
  entry.yUnit = Codes::kUnit.forward(setting.getYUnit());
  entry.xScale = Codes::kThreeState.forward(setting.getXScale());
  entry.limitType = Codes::kThreeState.forward(setting.getLimitType());
  entry.traceId = Codes::kThreeState.forward(setting.getLimitLine().getTraceId());
}

int16_t SampleLimitLine(const Kdl::SA::LimitLineSetting& setting, SwpSwRg& rg, int16_t kind,
                        double start, double stop) {
  SwpYserie* series[2] = {};
  if ((kind != 2 && kind != 3) || GetPointerToYseries(&rg, series, kind) != 1) return kOk;
  if (setting.isEmpty() || !setting.isLimitLineValid()) return kOk;
  SwpYserie& d = *series[0];
  d.detector = 5;
  d.pointCount = std::max(rg.trace1.pointCount, rg.trace1Second.pointCount);
  d.seriesOn = 1;
  d.valueUnit = Codes::kUnit.forward(setting.getYUnit());
  d.xUnit = Codes::kUnit.forward(setting.getXUnit());
  double* samples = nullptr;
  if (SwpSmpsAllocAndLock(&rg, kind, &samples, nullptr) != 0) return kFailed;
  // A relative line is centred on the middle of the range: both ends move by it.
  if (setting.getXScale() == XScaling::Relative) {
    const double centre = (start + stop) / 2;
    start -= centre;
    stop -= centre;
  }
  const double step = (stop - start) / d.pointCount;
  for (int32_t i = 0; i < d.pointCount; ++i) {
    const double value = setting.getLimitValue(start + i * step);
    samples[i] = std::isinf(value) ? platform::kMissingValue : value;
  }
  SwpSmpsUnlock(&rg, kind, &samples, nullptr);
  return kOk;
}

}  // namespace Kdl::Api
