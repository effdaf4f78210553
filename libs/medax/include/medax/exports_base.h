// The base family of libmedax's exports: what every library of the program answers, and the text
// of the last error.
#pragma once

#include <platform/export.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

// clang-format off
#define MEDAX_BASE_EXPORTS(X)                                                                    \
  /* Does nothing: the program calls it to prove the library loads. */                          \
  X(void, VbLoad, ())                                                                            \
  /* The library's version "a.b.c.d": a static text, not freed. */                              \
  X(const char*, VbVersion, ())                                                                  \
  /* The text of the last error an export kept (at most 99 characters, not cleared by a          \
     success); status 0. A new automation string the caller frees (AutoStrFree). */              \
  X(char16_t*, GetExceptionStringSA, (int16_t* status))
// clang-format on
