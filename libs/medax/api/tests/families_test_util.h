// Helpers of the table-family tests through the door.
#pragma once

#include <gtest/gtest.h>
#include <medax/medax.h>
#include <platform/autostr.h>
#include <testsupport/files.h>

#include <string>

#include "Encode.h"
#include "Json.h"

namespace families_test {

using vdk::test::ReadAll;
using vdk::test::TempDir;
using vdk::test::WriteAll;

// An automation string as 8-bit text (each character's low byte), freed.
inline std::string Text(char16_t* s) {
  platform::AutoStr owned(s);
  const std::u16string wide = owned.utf16();
  return std::string(wide.begin(), wide.end());
}

inline std::string ErrorText() {
  int16_t status = 77;
  return Text(GetExceptionStringSA(&status));
}

// The in-text form of the exports.
struct In {
  explicit In(std::string t) : text(std::move(t)), p(text.c_str()) {}
  const char* const* operator&() const { return &p; }
  std::string text;
  const char* p;
};

// The bytes kxcdump --encode makes from the JSON.
inline std::string Encode(const std::string& json) {
  return kxcdump::EncodeBytes(kxcdump::ParseJson(json));
}

// An 8-bit text as the hex of a JSON string member of type 15.
inline std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace families_test
