// Text conversion. Every 8-bit text of the system is Windows-1252; UTF-16 is char16_t.
// A character that Windows-1252 cannot hold is reported, never silently replaced.
#pragma once

#include <platform/export.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// The UTF-16 unit of one Windows-1252 byte. The five bytes that the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as Windows does, so
// every byte round-trips.
VDK_EXPORT char16_t Cp1252ToUnit(unsigned char b);

// The Windows-1252 byte of a code point, or nothing when it has none.
VDK_EXPORT std::optional<unsigned char> UnitToCp1252(char32_t cp);

VDK_EXPORT std::u16string Cp1252ToUtf16(std::string_view s);
VDK_EXPORT std::string Cp1252ToUtf8(std::string_view s);

// Nothing when a character cannot be represented; `bad` (if given) receives the first such
// character's position in the input.
[[nodiscard]] VDK_EXPORT std::optional<std::string> Utf16ToCp1252(std::u16string_view s,
                                                                  size_t* bad = nullptr);
[[nodiscard]] VDK_EXPORT std::optional<std::string> Utf8ToCp1252(std::string_view s,
                                                                 size_t* bad = nullptr);

// Between the Unicode forms; ill-formed input (lone surrogates, bad UTF-8) becomes U+FFFD.
VDK_EXPORT std::string Utf16ToUtf8(std::u16string_view s);
VDK_EXPORT std::u16string Utf8ToUtf16(std::string_view s);
VDK_EXPORT bool IsValidUtf8(std::string_view s);

}  // namespace platform::text
