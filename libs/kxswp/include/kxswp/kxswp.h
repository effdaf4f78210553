// The public door of libkxswp: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define KXSWP_EXPORTS(X) \
  X(void, VbLoad, ())

VDK_DECLARE_EXPORTS(KXSWP_EXPORTS)
