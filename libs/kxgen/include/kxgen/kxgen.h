// The public door of libkxgen: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define KXGEN_EXPORTS(X) \
  X(void, VbLoad, ())

VDK_DECLARE_EXPORTS(KXGEN_EXPORTS)
