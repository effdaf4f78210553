// The one boundary of libmedax's exports: the body runs, and no exception leaves it. The
// family's typed errors are caught first, most specific first (TypeMismatch before the
// ReadError it derives from), then every std::exception as status 7 with its text kept for
// GetExceptionStringSA, then anything else as 7.
//
//   extern "C" void DatasetLoadFile(int16_t* status, const char* const* path) {
//     Kdl::Api::RunExport(status, Kdl::Api::kLoadErrors, [&] { ... });
//   }
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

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

inline void Fail(int16_t* status, int16_t code, bool keepText, const char* what) {
  if (code == 0 || keepText) KeepErrorText(what);
  if (status) *status = code == 0 ? static_cast<int16_t>(kException) : code;
}

}  // namespace detail

template <class F>
void RunExport(int16_t* status, const ErrorCodes& codes, F&& body) noexcept {
  namespace ser = Sys::Serialization;
  try {
    std::forward<F>(body)();
  } catch (const ser::TypeMismatch& e) {
    detail::Fail(status, codes.typeMismatch, codes.keepText, e.what());
  } catch (const ser::ReadError& e) {
    detail::Fail(status, codes.read, codes.keepText, e.what());
  } catch (const ser::WriteError& e) {
    detail::Fail(status, codes.write, codes.keepText, e.what());
  } catch (const ser::PointerError& e) {
    detail::Fail(status, codes.pointer, codes.keepText, e.what());
  } catch (const std::exception& e) {
    detail::Fail(status, 0, true, e.what());
  } catch (...) {
    if (status) *status = kException;
  }
}

// For the exports without a status: the body's value, or `onError` when anything escapes.
template <class R, class F>
R Calculate(R onError, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    return onError;
  }
}

template <class F>
void Calculate(F&& body) noexcept {
  try {
    std::forward<F>(body)();
  } catch (...) {
  }
}

}  // namespace Kdl::Api
