// The public door of libkxswp: its flat exports, listed once.
#pragma once

#include <platform/export.h>

#include <cstdint>

#define KXSWP_EXPORTS(X)                                               \
  /* Does nothing: the program calls it to prove the library loads. */ \
  X(void, VbLoad, ())                                                  \
  /* The library's version "a.b.c.d": a static text, not freed. */     \
  X(const char*, VbVersion, ())

VDK_DECLARE_EXPORTS(KXSWP_EXPORTS)
