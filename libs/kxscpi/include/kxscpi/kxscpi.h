// The public door of libkxscpi: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define KXSCPI_EXPORTS(X) \
  X(void, VbLoad, ())

VDK_DECLARE_EXPORTS(KXSCPI_EXPORTS)
