// The status codes that libkxscpi's exports write through `status` (see kxscpi/kxscpi.h).
#pragma once

#include <platform/status_names.h>

// clang-format off
#define KXSCPI_STATUSES(X)                                                                       \
  X(KXSCPI_OK, 0)                                                                                \
  /* Not connected, no reply, time-out, refused text or a local file error. */                   \
  X(KXSCPI_FAILED, 1)                                                                            \
  /* The instrument reported an error code (or an unreadable one), or sent a text or nothing in  \
     place of a requested block. */                                                              \
  X(KXSCPI_INSTRUMENT_ERROR, 2)                                                                  \
  /* A reply line reached 1024 bytes; it was read to its end and dropped. */                     \
  X(KXSCPI_TOO_LONG, 3)                                                                          \
  /* Connect in mode 0: the FTP file channel's library (libcurl.so.4) could not be loaded. */ \
  X(KXSCPI_NO_FTP_LIBRARY, 4)
// clang-format on

VDK_DECLARE_STATUSES(KxscpiStatus, kxscpi_status_name, KXSCPI_STATUSES)
