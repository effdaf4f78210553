// The base family of libmedax's exports: what every library of the program answers.
#pragma once

#include <platform/export.h>

// clang-format off
#define MEDAX_BASE_EXPORTS(X)                                          \
  /* Does nothing: the program calls it to prove the library loads. */ \
  X(void, VbLoad, ())                                                  \
  /* The library's version "a.b.c.d": a static text, not freed. */    \
  X(const char*, VbVersion, ())
// clang-format on
