// Every export runs its body through Guard: no exception crosses the library boundary.
#pragma once

#include <utility>

namespace kxgen {

template <class R, class F>
R Guard(R onError, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    return onError;
  }
}

template <class F>
void GuardVoid(F&& body) noexcept {
  try {
    std::forward<F>(body)();
  } catch (...) {
  }
}

}  // namespace kxgen
