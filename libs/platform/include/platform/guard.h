// The one guard of every library boundary: an export runs its body under Guard, and any exception
// becomes the export's status or neutral value. Nothing thrown ever crosses `extern "C"`.
//
//   int16_t GenElemsAlloc(...) noexcept {
//     return platform::Guard(-1, [&] { return table.Alloc(...); });
//   }
//   void GenElemsFree(GenElems* h) noexcept {
//     platform::Guard([&] { table.Free(*h); });        // a void export has nothing to report
//   }
//   char* DatasetName(...) noexcept {
//     return platform::Guard(nullptr, [&] { ... }, LastError());  // also keeps the text
//   }
//
// `onError` is either the value to return (converted to the body's result type) or a callable
// without arguments that returns it; a callable that returns nothing gives the result type's
// empty value (R{}). A callable may write the caller's status first. It runs inside the handler, so
// it may ask OutOfMemory(). It must not throw: the guard is noexcept, and an escaping exception
// ends the program rather than cross.
#pragma once

#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

// The last failure's text of a library that reports one (what() of the exception). Thread-safe;
// setting it never throws (without memory it keeps a fixed text).
class ErrorText {
 public:
  void set(const char* text) noexcept {
    std::scoped_lock lock(mutex_);
    try {
      text_ = text ? text : "";
      outOfMemory_ = false;
    } catch (...) {
      outOfMemory_ = true;
    }
  }
  void clear() noexcept { set(""); }
  // A copy of the text; "" when nothing failed yet. Throws only std::bad_alloc.
  std::string get() const {
    std::scoped_lock lock(mutex_);
    return outOfMemory_ ? std::string("out of memory") : text_;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
  bool outOfMemory_ = false;
};

// Inside an onError callable: whether the exception being handled is std::bad_alloc.
inline bool OutOfMemory() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

namespace guard_detail {

template <class R, class E>
R Fail(E& onError) noexcept {
  if constexpr (std::is_invocable_v<E&>) {
    if constexpr (std::is_void_v<R>) {
      onError();
    } else if constexpr (std::is_void_v<std::invoke_result_t<E&>>) {
      onError();
      return R{};
    } else {
      return static_cast<R>(onError());
    }
  } else {
    static_assert(!std::is_void_v<R>, "a void body takes Guard(body) or a callable onError");
    return static_cast<R>(onError);
  }
}

inline void Record(ErrorText& text) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    text.set(e.what());
  } catch (...) {
    text.set("unknown error");
  }
}

}  // namespace guard_detail

// Runs body(); on any exception returns (or runs) onError instead.
template <class E, class F>
std::invoke_result_t<F&> Guard(E&& onError, F&& body) noexcept {
  using R = std::invoke_result_t<F&>;
  try {
    return body();
  } catch (...) {
    return guard_detail::Fail<R>(onError);
  }
}

// As above, and keeps the exception's text in `lastError`.
template <class E, class F>
std::invoke_result_t<F&> Guard(E&& onError, F&& body, ErrorText& lastError) noexcept {
  using R = std::invoke_result_t<F&>;
  try {
    return body();
  } catch (...) {
    guard_detail::Record(lastError);
    return guard_detail::Fail<R>(onError);
  }
}

// A void export with nothing to report: any exception is dropped at the boundary.
template <class F>
void Guard(F&& body) noexcept {
  static_assert(std::is_void_v<std::invoke_result_t<F&>>, "a body with a result needs onError");
  try {
    body();
  } catch (...) {
  }
}

}  // namespace platform
