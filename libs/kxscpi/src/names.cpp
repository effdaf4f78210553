#include "names.h"

namespace kxscpi {

bool HasNoControlBytes(std::string_view text) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool IsSafeQuotedName(std::string_view name) {
  return HasNoControlBytes(name) && name.find('"') == std::string_view::npos;
}

bool IsSafeCommandText(std::string_view text) {
  if (!HasNoControlBytes(text)) return false;
  char open = 0;  // the quote of the string we are in, or 0
  for (char c : text) {
    if (open) {
      if (c == open) open = 0;  // a doubled quote reopens at once: still balanced
    } else if (c == '"' || c == '\'') {
      open = c;
    }
  }
  return open == 0;
}

}  // namespace kxscpi
