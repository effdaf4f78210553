// The export list of the small library that shows run-time binding at work.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define BINDEXAMPLE_EXPORTS(X)                   \
  X(void, VbLoad, ())                            \
  X(int32_t, ExampleAdd, (int32_t a, int32_t b)) \
  X(int32_t, ExampleLoadCount, ())

VDK_DECLARE_EXPORTS(BINDEXAMPLE_EXPORTS)
