// Named status codes of a library's flat exports, declared once in its public header as a list:
//
//   #define KXSCPI_STATUSES(X) X(KXSCPI_OK, 0) X(KXSCPI_FAILED, 1)
//   VDK_DECLARE_STATUSES(KxscpiStatus, kxscpi_status_name, KXSCPI_STATUSES)
//
// gives `enum KxscpiStatus { KXSCPI_OK = 0, KXSCPI_FAILED = 1 };` (C and C++) and, in C++,
// `const char* kxscpi_status_name(int status)`: the code's symbolic name ("KXSCPI_FAILED"), or
// "unknown status N" for a number the list does not hold (a text of the calling thread, valid
// until its next unknown status). Two codes of one value in a list do not compile. The exports
// keep taking and writing plain integers; the names change no number.
#pragma once

#define VDK_STATUS_ENUMERATOR_(name, value) name = value,

#ifdef __cplusplus

#include <charconv>
#include <cstring>

namespace platform {

// "unknown status N" in a buffer of the calling thread.
inline const char* UnknownStatusName(int status) noexcept {
  thread_local char text[32];
  static constexpr char kPrefix[] = "unknown status ";
  std::memcpy(text, kPrefix, sizeof kPrefix - 1);
  char* end = std::to_chars(text + sizeof kPrefix - 1, text + sizeof text - 1, status).ptr;
  *end = '\0';
  return text;
}

}  // namespace platform

#define VDK_STATUS_CASE_(name, value) \
  case value:                         \
    return #name;
#define VDK_DECLARE_STATUSES(Type, nameFunction, list)          \
  enum Type : int { list(VDK_STATUS_ENUMERATOR_) };             \
  inline const char* nameFunction(int status) noexcept {        \
    switch (status) { list(VDK_STATUS_CASE_) default : break; } \
    return ::platform::UnknownStatusName(status);               \
  }

#else

#define VDK_DECLARE_STATUSES(Type, nameFunction, list) enum Type { list(VDK_STATUS_ENUMERATOR_) };

#endif
