// The status codes of libkxgen's elements blocks and file views (see kxgen/kxgen.h).
#pragma once

#include <platform/status_names.h>

// clang-format off
#define KXGEN_STATUSES(X)                                                                        \
  X(KXGEN_OK, 0)                                                                                 \
  /* An elements block or a file view could not be had, or a copy would pass a block's end. */   \
  X(KXGEN_FAILED, -1)                                                                            \
  /* File views. */                                                                              \
  X(KXGEN_READ_ERROR, 2)                                                                         \
  X(KXGEN_WRITE_ERROR, 3)                                                                        \
  X(KXGEN_DISK_FULL, 10)
// clang-format on

VDK_DECLARE_STATUSES(KxgenStatus, kxgen_status_name, KXGEN_STATUSES)
