// The boundary of libmedax's exports that write a status, on platform::Guard: the body runs,
// and no exception leaves it. The family's typed errors are caught first, most specific first
// (TypeMismatch before the ReadError it derives from), then any other exception becomes status 7
// with its text kept for GetExceptionStringSA. Exports without a status take platform::Guard
// directly.
//
//   extern "C" void DatasetLoadFile(int16_t* status, const char* const* path) noexcept {
//     Kdl::Api::RunExport(status, Kdl::Api::kLoadErrors, [&] { ... });
//   }
#pragma once

#include <platform/guard.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>

#include "Serialization/Errors.h"
#include "api/Frame.h"

namespace Kdl::Api {

// The status a family writes for each of the framework's typed errors; 0 leaves the error to
// the general path (status 7, text kept). `keepText`: the typed paths keep the text too.
struct ErrorCodes {
  int16_t typeMismatch = 0;
  int16_t read = 0;
  int16_t write = 0;
  int16_t pointer = 0;
  bool keepText = false;
};

// Dataset loads: 52, 54, 55, the text left as it was.
inline constexpr ErrorCodes kLoadErrors{kTypeMismatch, kReadError, 0, kPointerError, false};
// No typed errors: everything is 7.
inline constexpr ErrorCodes kPlainErrors{};

namespace detail {

inline void SetStatus(int16_t* status, int16_t code) {
  if (status) *status = code;
}

}  // namespace detail

namespace detail {

// The error handling of RunExport, compiled once for every export: runs body(context).
void RunExportBody(int16_t* status, const ErrorCodes& codes, void (*body)(void*),
                   void* context) noexcept;

}  // namespace detail

// Runs an export's body under platform::Guard: the family's typed errors first (a code of 0
// passes the error on), then every other exception as 7 with its text kept in LastError().
template <class F>
void RunExport(int16_t* status, const ErrorCodes& codes, F&& body) noexcept {
  using Body = std::remove_reference_t<F>;
  detail::RunExportBody(
      status, codes, [](void* context) { (*static_cast<Body*>(context))(); },
      const_cast<void*>(static_cast<const void*>(std::addressof(body))));
}

}  // namespace Kdl::Api
