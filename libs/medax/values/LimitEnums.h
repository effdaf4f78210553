// Enumerations of the limit-line tables, stored as 32-bit values (code 20). The limit-line trace
// and the result objects keep them opaque; the limit-line table interprets them.
#pragma once

#include <cstdint>

// An upper line must not be exceeded, a lower line not undercut.
namespace LimitType {
enum Type : uint32_t { Upper = 0, Lower = 1 };
}

// Whether a limit line's x values are absolute or relative to a reference.
namespace XScaling {
enum Type : uint32_t { Absolute = 0, Relative = 1 };
}

// The trace that a limit line applies to.
namespace TraceId {
enum Type : uint32_t {};
}

namespace PassFailType {
enum Type : uint32_t {};
}
