#include "Runtime/Format.h"

#include <platform/text.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Sys {

std::string FormatString(const char* format, ...) {
  std::vector<char> buffer(128, '\0');
  for (;;) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (n < 0) return std::string();  // an invalid format: nothing sensible to return
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), size_t(n));
    buffer.assign(static_cast<size_t>(n) + 1, '\0');
  }
}

WideBuffer ToWideString(const std::string& text) {
  const std::u16string wide = platform::text::Cp1252ToUtf16(text);
  WideBuffer out;
  out.data = std::make_unique<char16_t[]>(wide.size() + 1);
  std::memcpy(out.data.get(), wide.data(), wide.size() * sizeof(char16_t));
  out.data[wide.size()] = 0;
  out.length = wide.size();
  return out;
}

std::string ModuleFileName() {
  std::vector<char> buffer(128);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), size_t(n));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace Sys
