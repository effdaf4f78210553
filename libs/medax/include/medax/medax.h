// The public door of libmedax: its flat exports, listed once, by family. C types only; no
// exception leaves the library.
//
// Status codes (int16_t, written through the first argument): 0 success; 1 nothing suitable
// loaded, not supported, or failed as a whole; 4 an in-text was null (the operation went on with
// the empty text); 6 older-generation dataset of an unsupported mode; 7 any other error, its text
// kept for GetExceptionStringSA; 52 type mismatch in a container file; 53 write error, or a table
// check refused a save; 54 read error (also a file that cannot be opened or lacks the magic); 55
// null pointer in serialization; 56, 57 a name or description refused; 58 list error; 72 to 75
// transducer checks.
//
// In-texts are `const char* const*`: the address of a variable holding a NUL-terminated
// Windows-1252 text, or NULL. Out-texts are new UTF-16 automation strings (platform/autostr.h)
// of at most 199 characters, freed by the caller with AutoStrFree; NULL on failure.
#pragma once

#include <medax/calculation.h>
#include <medax/dataset.h>
#include <medax/records.h>
#include <platform/export.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

// clang-format off
#define MEDAX_FRAME_EXPORTS(X)                                                                   \
  /* Does nothing: the program calls it to prove the library loads. */                          \
  X(void, VbLoad, (void))                                                                        \
  /* The library's version "a.b.c.d": a static text, not freed. */                              \
  X(const char*, VbVersion, (void))                                                              \
  /* The text of the last exception an export kept (at most 99 characters); status 0. The       \
     caller frees the string. */                                                                 \
  X(char16_t*, GetExceptionStringSA, (int16_t* status))

#define MEDAX_EXPORTS(X) \
  MEDAX_FRAME_EXPORTS(X) \
  MEDAX_DATASET_EXPORTS(X) \
  MEDAX_CALCULATION_EXPORTS(X)
// clang-format on

VDK_DECLARE_EXPORTS(MEDAX_EXPORTS)
