// Enumerations of the limit-line tables that the limit-line trace and the result objects store
// as opaque 32-bit values (code 20). No value is interpreted by the measurement data.
#pragma once

#include <cstdint>

namespace LimitType {
enum Type : uint32_t {};
}

// The trace that a limit line applies to.
namespace TraceId {
enum Type : uint32_t {};
}

namespace PassFailType {
enum Type : uint32_t {};
}
