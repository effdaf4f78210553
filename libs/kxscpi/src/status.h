// Status values written through the caller's 16-bit status.
#pragma once

#include <cstdint>

namespace kxscpi {

using Status = int16_t;

inline constexpr Status kOk = 0;
// Not connected, no reply, time-out, refused input or a local file error.
inline constexpr Status kFailed = 1;
// The instrument reported a non-zero (or unreadable) error code.
inline constexpr Status kInstrumentError = 2;
// A reply line or chunk reached the 1024-byte limit.
inline constexpr Status kTooLong = 3;

}  // namespace kxscpi
