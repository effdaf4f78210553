// The public door of libkxlng: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define KXLNG_EXPORTS(X) \
  X(void, VbLoad, ())

VDK_DECLARE_EXPORTS(KXLNG_EXPORTS)
