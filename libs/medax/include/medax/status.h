// The status codes of libmedax (int16_t, written through the first argument of an export).
#pragma once

#include <platform/status_names.h>

// clang-format off
#define MEDAX_STATUSES(X)                                                                        \
  X(MEDAX_OK, 0)                                                                                 \
  /* Nothing suitable loaded, not supported, or failed as a whole. */                            \
  X(MEDAX_FAILED, 1)                                                                             \
  /* An in-text was null; the operation went on with the empty text. */                          \
  X(MEDAX_NULL_TEXT, 4)                                                                          \
  /* An older-generation dataset of an unsupported mode. */                                      \
  X(MEDAX_UNSUPPORTED_MODE, 6)                                                                   \
  /* Any other error; its text is kept for GetExceptionStringSA. */                              \
  X(MEDAX_EXCEPTION, 7)                                                                          \
  /* Type mismatch in a container file. */                                                       \
  X(MEDAX_TYPE_MISMATCH, 52)                                                                     \
  /* Write error, or a table check refused a save. */                                            \
  X(MEDAX_WRITE_ERROR, 53)                                                                       \
  /* Read error, also a file that cannot be opened or lacks the magic. */                        \
  X(MEDAX_READ_ERROR, 54)                                                                        \
  /* Null pointer in serialization. */                                                           \
  X(MEDAX_POINTER_ERROR, 55)                                                                     \
  /* The channel table refused a name or a description. */                                      \
  X(MEDAX_NAME_REFUSED, 56)                                                                      \
  X(MEDAX_DESCRIPTION_REFUSED, 57)                                                               \
  /* A list error (a channel band). */                                                           \
  X(MEDAX_LIST_ERROR, 58)                                                                        \
  /* The transducer checks: unit, number of directions, number of factors, ascending order. */  \
  X(MEDAX_TRANSDUCER_UNIT, 72)                                                                   \
  X(MEDAX_TRANSDUCER_DIRECTIONS, 73)                                                             \
  X(MEDAX_TRANSDUCER_FACTORS, 74)                                                                \
  X(MEDAX_TRANSDUCER_ORDER, 75)
// clang-format on

VDK_DECLARE_STATUSES(MedaxStatus, medax_status_name, MEDAX_STATUSES)
