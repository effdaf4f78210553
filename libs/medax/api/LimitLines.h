// A limit line of a setup as the program sees it: its description in a line-settings entry.
#pragma once

#include <medax/records.h>

#include <cstdint>

#include "tables/LimitLineSetting.h"

namespace Kdl::Api {

// valid (the line's own check), enabled, name (at most 32 bytes, the rest of them zero, the
// field's last byte untouched), x and y unit (unit table), x scale, limit type and trace
// (three-state table).
void FillLimitLineEntry(SwpSuLimitLine& entry, const Kdl::SA::LimitLineSetting& setting);

// The sampling of a line into a register is SampleLimitLine (SweepWindow.h).

}  // namespace Kdl::Api
