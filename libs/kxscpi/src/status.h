// Status values written through the caller's 16-bit status.
#pragma once

#include <kxscpi/status.h>

#include <cstdint>

namespace kxscpi {

using Status = int16_t;

inline constexpr Status kOk = KXSCPI_OK;
// Not connected, no reply, time-out, refused input or a local file error.
inline constexpr Status kFailed = KXSCPI_FAILED;
// The instrument reported a non-zero (or unreadable) error code.
inline constexpr Status kInstrumentError = KXSCPI_INSTRUMENT_ERROR;
// A reply line or chunk reached the 1024-byte limit.
inline constexpr Status kTooLong = KXSCPI_TOO_LONG;
// The FTP file channel's library (libcurl.so.4) could not be loaded.
inline constexpr Status kNoFtpLibrary = KXSCPI_NO_FTP_LIBRARY;

}  // namespace kxscpi
