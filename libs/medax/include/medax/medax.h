// The public door of libmedax: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define MEDAX_EXPORTS(X) \
  X(void, VbLoad, ())

VDK_DECLARE_EXPORTS(MEDAX_EXPORTS)
