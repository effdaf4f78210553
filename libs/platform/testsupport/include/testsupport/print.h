// Printers for the parameter structs of table-driven tests, so that a failing case shows its
// fields, not its bytes. After the struct, in its namespace, name every member in order:
//
//   struct Case { const char* name; std::string reply; int16_t status; };
//   VDK_PRINTABLE(Case, name, reply, status)
//
// The members are bound in one structured binding, so a member added to the struct and not to
// the list does not compile. Each field prints through GoogleTest's printers.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <type_traits>

namespace vdk::test::print_detail {

inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

template <class T>
void Value(std::ostream& os, const T& v) {
  if constexpr (std::is_convertible_v<const T&, const char*>) {
    const char* s = v;
    if (s)
      os << ::testing::PrintToString(std::string_view(s));
    else
      os << "nullptr";
  } else {
    os << ::testing::PrintToString(v);
  }
}

template <class... T>
void Fields(std::ostream& os, std::string_view names, const T&... values) {
  os << '{';
  bool first = true;
  auto one = [&](const auto& v) {
    const size_t comma = names.find(',');
    const std::string_view name = Trim(names.substr(0, comma));
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    os << (first ? "" : ", ") << name << ": ";
    first = false;
    Value(os, v);
  };
  (one(values), ...);
  os << '}';
}

}  // namespace vdk::test::print_detail

#define VDK_PRINTABLE(Type, ...)                                                        \
  [[maybe_unused]] inline void PrintTo(const Type& vdk_value_, std::ostream* vdk_os_) { \
    const auto& [__VA_ARGS__] = vdk_value_;                                             \
    ::vdk::test::print_detail::Fields(*vdk_os_, #__VA_ARGS__, __VA_ARGS__);             \
  }                                                                                     \
  [[maybe_unused]] inline std::ostream& operator<<(std::ostream& vdk_os_,               \
                                                   const Type& vdk_value_) {            \
    PrintTo(vdk_value_, &vdk_os_);                                                      \
    return vdk_os_;                                                                     \
  }
