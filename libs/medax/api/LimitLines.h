// A limit line of a setup as the program sees it: its description in a line-settings entry, and
// its values sampled into a limit-line descriptor of a register (kind 2 limitLine1, 3 limitLine2).
// Shared by the dataset getters and the sweep-window document.
#pragma once

#include <medax/records.h>

#include <cstdint>

#include "tables/LimitLineSetting.h"

namespace Kdl::Api {

// valid (the line's own check), enabled, name (at most 32 bytes, the rest of them zero, the
// field's last byte untouched), x and y unit (unit table), x scale, limit type and trace
// (three-state table).
void FillLimitLineEntry(SwpSuLimitLine& entry, const Kdl::SA::LimitLineSetting& setting);

// Samples the line into the descriptor of `kind` (2 or 3; another kind writes nothing) when it
// has points and is valid: detector 5, seriesOn 1, the units of the line, and pointCount (the
// larger of trace1's and trace1Second's) samples at start + i * (stop - start) / pointCount, a
// relative line's range first moved so that its middle is 0. A sample where the line sets no
// limit is the missing value. The new block belongs to the register's holder. Returns 1 when the
// block cannot be had (the descriptor's fields are written by then), else 0, also for an empty
// or invalid line that left everything as it was.
[[nodiscard]] int16_t SampleLimitLine(const Kdl::SA::LimitLineSetting& setting, SwpSwRg& rg,
                                      int16_t kind, double start, double stop);

}  // namespace Kdl::Api
