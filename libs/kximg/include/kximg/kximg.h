// The public door of libkximg: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define KXIMG_EXPORTS(X) \
  X(void, VbLoad, ())

VDK_DECLARE_EXPORTS(KXIMG_EXPORTS)
