// Small helpers shared by the link library's tests.
#pragma once

#include <platform/autostr.h>
#include <platform/text.h>
#include <testsupport/files.h>

#include <string>
#include <utility>

namespace kxscpi::testing {

// Text out of an export, or "<null>".
inline std::string Text(char16_t* s) {
  if (!s) return "<null>";
  platform::AutoStr holder(s);
  return platform::text::Utf16ToUtf8(holder.utf16());
}

// A text argument passed by reference: `&ref` yields the address of a variable that holds the
// text's address, as the program passes it.
struct Ref {
  explicit Ref(std::string s) : text(std::move(s)), ptr(text.c_str()) {}
  std::string text;
  const char* ptr;
  const char* const* operator&() const { return &ptr; }
};

using vdk::test::FilesIn;
using vdk::test::PatternBytes;
using vdk::test::ReadAll;
using vdk::test::TempDir;
using vdk::test::WriteAll;

}  // namespace kxscpi::testing
