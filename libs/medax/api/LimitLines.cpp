// Limit-line entries.
#include "api/LimitLines.h"

#include "api/CodeTables.h"
#include "api/Frame.h"

namespace Kdl::Api {

// The description is filled in even when the line is invalid or disabled.
void FillLimitLineEntry(SwpSuLimitLine& entry, const Kdl::SA::LimitLineSetting& setting) {
  entry.valid = setting.isLimitLineValid() ? 1 : 0;
  entry.enabled = setting.isEnabled() ? 1 : 0;
  // A name of 32 bytes or more leaves no terminator among the copied bytes, so the field's last
  // byte must already be zero for the text to end there.
  CopyFixedText(entry.name, setting.getLimitLineName(), sizeof(entry.name) - 1);
  entry.xUnit = Codes::kUnit.forward(setting.getXUnit());
  entry.yUnit = Codes::kUnit.forward(setting.getYUnit());
  entry.xScale = Codes::kThreeState.forward(setting.getXScale());
  entry.limitType = Codes::kThreeState.forward(setting.getLimitType());
  entry.traceId = Codes::kThreeState.forward(setting.getLimitLine().getTraceId());
}

}  // namespace Kdl::Api
