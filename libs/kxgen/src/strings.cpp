// Conversions between 8-bit strings and automation strings, and path splitting.
#include <kxgen/kxgen.h>
#include <platform/autostr.h>
#include <platform/guard.h>
#include <platform/text.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "text_util.h"

namespace kxgen {

// Cuts the path from the front, then looks for the extension in what is left, so a dot in a folder
// is not taken for one. "C:\a.b\c.tar.gz" gives "C:", "\a.b\", "c.tar" and ".gz"; ".profile" gives
// an empty name and the extension ".profile".
PathParts SplitPathParts(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const size_t sep = path.find_last_of("/\\");
  if (sep != std::string_view::npos) {
    parts.folder = std::string(path.substr(0, sep + 1));
    path.remove_prefix(sep + 1);
  }
  const size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) {
    parts.ext = std::string(path.substr(dot));
    path = path.substr(0, dot);
  }
  parts.name = std::string(path);
  return parts;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace kxgen

extern "C" {

char* GenCtoBstrLen(const char* text, char** old, int32_t length, int32_t wide) noexcept {
  return platform::Guard(nullptr, [&]() -> char* {
    // A null text, or a length of zero or less, counts as an empty string rather than an error.
    const std::string_view bytes(text ? text : "", text && length > 0 ? size_t(length) : 0);
    char* made;
    if (wide) {
      // One UTF-16 unit per byte of the code page; sized by the conversion itself.
      const std::u16string units = platform::text::Cp1252ToUtf16(bytes);
      made = reinterpret_cast<char*>(
          AutoStrAllocUtf16(units.data(), static_cast<uint32_t>(units.size())));
    } else {
      made = kxgen::NewBytes(bytes);
    }
    // The old string goes only after the new one exists: text may point into it, and a failed
    // allocation leaves *old as it was. On success *old and the result are the same string, to be
    // freed once.
    if (made && old) {
      AutoStrFree(*old);
      *old = made;
    }
    return made;
  });
}

char* GenCtoBstr(const char* text, char** old, int32_t wide) noexcept {
  const size_t n = text ? std::strlen(text) : 0;
  // The cap keeps the cast from turning a huge length negative, which GenCtoBstrLen would take as
  // empty.
  return GenCtoBstrLen(text, old, static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)), wide);
}

char* GenBtoCstr(const char* bstr, char* buffer, int32_t wide) noexcept {
  return platform::Guard(nullptr, [&]() -> char* {
    std::string bytes;
    if (wide) {
      const std::u16string_view units(reinterpret_cast<const char16_t*>(bstr),
                                      bstr ? AutoStrLen(bstr) : 0);
      auto converted = platform::text::Utf16ToCp1252(units);
      if (!converted) {
        // A character without an 8-bit form is refused, never replaced.
        if (buffer) buffer[0] = '\0';
        return nullptr;
      }
      bytes = std::move(*converted);
    } else if (bstr) {
      bytes.assign(bstr, AutoStrByteLen(bstr));
    }
    // A caller's buffer needs room for the converted bytes and the closing zero. Without one the
    // result comes from malloc and goes back through GenCstrFree.
    char* out = buffer ? buffer : static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!out) return nullptr;
    std::memcpy(out, bytes.data(), bytes.size());
    out[bytes.size()] = '\0';
    return out;
  });
}

void GenCstrFree(char* text) noexcept {
  std::free(text);
}

// Each output may be null to skip that part. Earlier strings in the outputs are overwritten, not
// freed, unlike old in GenCtoBstrLen.
void GenSplitPath(const char* path, char** drive, char** folder, char** name, char** ext) noexcept {
  platform::Guard([&] {
    const kxgen::PathParts parts = kxgen::SplitPathParts(path ? path : "");
    if (drive) *drive = kxgen::NewBytes(parts.drive);
    if (folder) *folder = kxgen::NewBytes(parts.folder);
    if (name) *name = kxgen::NewBytes(parts.name);
    if (ext) *ext = kxgen::NewBytes(parts.ext);
  });
}

}  // extern "C"
