// Bytes written as hex text, for hand-made fixtures and readable failures.
#pragma once

#include <string>
#include <string_view>

namespace vdk::test {

// "0F 05 00" -> bytes; anything but hex digits is ignored, an odd last digit too.
inline std::string FromHex(std::string_view hex) {
  auto value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  int high = -1;
  for (const char c : hex) {
    const int v = value(c);
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out += static_cast<char>(high * 16 + v);
      high = -1;
    }
  }
  return out;
}

// bytes -> "0F 05 00"
inline std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t k = 0; k < bytes.size(); ++k) {
    if (k) out += ' ';
    const auto b = static_cast<unsigned char>(bytes[k]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace vdk::test
