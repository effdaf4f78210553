// printf-style formatting, 8-bit to wide text, and the path of the running program.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Sys {

// printf-style formatting into a string of any length.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A wide (UTF-16) copy of an 8-bit text, terminated by a 0 unit that `length` does not count.
struct WideBuffer {
  std::unique_ptr<char16_t[]> data;
  size_t length = 0;
};

// Converts Windows-1252 text to UTF-16. Every byte has a character, so this never fails.
WideBuffer ToWideString(const std::string& text);

// The full path of the running program's executable file.
std::string ModuleFileName();

}  // namespace Sys
