// Numbers as text in files and SCPI: "." as the decimal point and no grouping, whatever locale the
// program runs in (the program switches the C library to the user's locale). Built on
// std::to_chars and std::from_chars; never printf, strtod or std::to_string(double). Text that a
// user reads goes through the program's regional settings instead.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform::numtext {

// The shortest text that reads back to exactly `value`: "0.1", "-2.5e-07", "12", "inf", "nan".
template <class T>
void Append(std::string& out, T value) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a number");
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

template <class T>
std::string Format(T value) {
  std::string out;
  Append(out, value);
  return out;
}

// An integer with at least `width` characters, zeros after the sign ("07", "-01", "1f" in base
// 16), as printf's "%0*d" gives.
template <class I>
void AppendPadded(std::string& out, I value, int width, int base = 10) {
  static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>, "an integer");
  using U = std::make_unsigned_t<I>;
  const bool negative = value < 0;
  const U magnitude = negative ? U(0) - static_cast<U>(value) : static_cast<U>(value);
  char buf[72];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, base);
  const int digits = static_cast<int>(r.ptr - buf);
  if (negative) out += '-';
  const int used = digits + (negative ? 1 : 0);
  if (used < width) out.append(static_cast<size_t>(width - used), '0');
  out.append(buf, r.ptr);
}

// Exactly one number that fills the whole text (a leading '+' allowed, no blanks). False, and
// `out` unchanged, for anything else: "", "1,5", "1.5x", a value out of the type's range.
template <class T>
bool Parse(std::string_view text, T& out) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a number");
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  T value{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace platform::numtext
