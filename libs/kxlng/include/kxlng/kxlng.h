// The public door of libkxlng: texts of the user interface by number, listed once.
//
// Every text function returns a new automation string (platform/autostr.h) of 8-bit Windows-1252
// bytes, not widened; the caller frees it with AutoStrFree. It is NULL only when memory runs out.
// Texts and arguments go in as NUL-terminated 8-bit strings; a NULL default or argument counts as
// an empty text. "@1" to "@5" inside a text are left for the program to fill in.
//
// Formatting: "%s" takes the next argument, "%%" gives "%", anything else is copied as it stands.
// A "%s" beyond the arguments of the call gives an empty text; arguments are copied verbatim, never
// read as formats. A result holds at most 2047 bytes.
#pragma once

#include <platform/export.h>
#include <stdint.h>

// clang-format off
#define KXLNG_EXPORTS(X)                                                                           \
  /* Does nothing: the program calls it to prove that the library loads. */                        \
  X(void, VbLoad, (void))                                                                          \
  /* The library's version "a.b.c.d": a static text, not freed. */                                \
  X(const char*, VbVersion, (void))                                                                \
  /* Text `id` (continuations joined), or the default as it stands when the table lacks it.        \
     Caller frees the result. */                                                                   \
  X(char*, LngGetStr, (uint32_t id, const char* def))                                              \
  /* Text `id` formatted with a1, or the default unformatted. Caller frees the result. */          \
  X(char*, LngGetStr1Arg, (uint32_t id, const char* def, const char* a1))                          \
  /* As LngGetStr1Arg with two arguments. Caller frees the result. */                              \
  X(char*, LngGetStr2Arg, (uint32_t id, const char* def, const char* a1, const char* a2))          \
  /* As LngGetStr1Arg with three arguments. Caller frees the result. */                            \
  X(char*, LngGetStr3Arg,                                                                          \
    (uint32_t id, const char* def, const char* a1, const char* a2, const char* a3))                \
  /* As LngGetStr1Arg with ten arguments. Caller frees the result. */                              \
  X(char*, LngGetStrArgs,                                                                          \
    (uint32_t id, const char* def, const char* a1, const char* a2, const char* a3,                 \
     const char* a4, const char* a5, const char* a6, const char* a7, const char* a8,               \
     const char* a9, const char* a10))                                                             \
  /* Reads up to four comma-separated integers of text `id` into the outputs in order; returns     \
     how many were read (0 to 4). Outputs behind the count, and NULL outputs, are not written.     \
     Nothing to free. */                                                                           \
  X(int16_t, LngGetCtrlSize,                                                                       \
    (uint32_t id, int32_t* first, int32_t* second, int32_t* third, int32_t* fourth))
// clang-format on

VDK_DECLARE_EXPORTS(KXLNG_EXPORTS)
