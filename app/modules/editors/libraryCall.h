// Calling the dataset library's table families: a call that answers status 7 with the reason
// when the library cannot be bound, library texts as the program's strings, and the program's
// texts in the code page the library takes.
#pragma once

#include <platform/autostr.h>
#include <platform/binding.h>
#include <platform/text.h>

#include <QString>
#include <optional>
#include <string>
#include <type_traits>

#include "modules/shell/lib.h"

namespace vdk::editors {

// Runs a call of the library; an unbound library answers status 7 with its reason.
template <class F>
auto Call(Libraries& libs, QString& unbound, int16_t& status, F&& f)
    -> decltype(f(libs.medax().api())) {
  using R = decltype(f(libs.medax().api()));
  status = 0;
  try {
    return f(libs.medax().api());
  } catch (const platform::BindError& e) {
    unbound = QString::fromStdString(e.what());
    status = 7;
    if constexpr (!std::is_void_v<R>) return R{};
  }
}

inline QString FromAuto(char16_t* s) {
  const platform::AutoStr holder(s);
  return QString::fromStdU16String(holder.utf16());
}

// A text in the code page, or nothing (status 4) when it cannot be held there.
inline std::optional<std::string> ToCodePage(const QString& text, int16_t& status) {
  auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
  if (!bytes) status = 4;
  return bytes;
}

}  // namespace vdk::editors
