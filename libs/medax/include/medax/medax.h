// The public door of libmedax: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define MEDAX_EXPORTS(X)                                            \
  /* Does nothing: the program calls it to prove the library loads. */ \
  X(void, VbLoad, ())                                                 \
  /* The library's version "a.b.c.d": a static text, not freed. */   \
  X(const char*, VbVersion, ())

VDK_DECLARE_EXPORTS(MEDAX_EXPORTS)
