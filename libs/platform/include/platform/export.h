// Visibility and the export-list mechanism shared by every library.
//
// Each library lists its exports once, as an X-macro:
//
//   #define KXGEN_EXPORTS(X)
//     X(int16_t, GenElemsAlloc, (uint32_t* handle, int32_t count, int32_t size))
//
// VDK_DECLARE_EXPORTS(list) turns the list into the public extern "C" declarations; the program's
// run-time binder (platform/binding.h) turns the same list into a table of function pointers.
//
// In C++ every export is declared noexcept, so its definition must say noexcept too (the compiler
// refuses one that does not), and a body that can throw runs under platform::Guard
// (platform/guard.h). An exception can then never cross the boundary.
#pragma once

#define VDK_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
#define VDK_DECLARE_EXPORT_(ret, name, params) VDK_EXPORT ret name params noexcept;
#define VDK_DECLARE_EXPORTS(list) \
  extern "C" {                    \
  list(VDK_DECLARE_EXPORT_)       \
  }
#else
#define VDK_DECLARE_EXPORT_(ret, name, params) VDK_EXPORT ret name params;
#define VDK_DECLARE_EXPORTS(list) list(VDK_DECLARE_EXPORT_)
#endif

// The names of a list as C strings, for tests that compare a library's symbols with its list:
//   const char* const names[] = {KXGEN_EXPORTS(VDK_EXPORT_NAME_)};
#define VDK_EXPORT_NAME_(ret, name, params) #name,
