/*
 * Converts text between Windows-1252, UTF-8 and UTF-16. Unicode input is decoded one code point at
 * a time by nextUtf8() or nextUtf16(), which move the caller's index, and each code point is then
 * re-encoded for the target. Conversions to Windows-1252 stop at the first thing they cannot
 * represent, while those between UTF-8 and UTF-16 put U+FFFD in its place and carry on.
 */
#include <platform/text.h>

#include <array>
#include <cstdint>

namespace platform::text {
namespace {

// 0x80..0x9F of Windows-1252.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte carries the length and the top bits, and each later byte carries six more. U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // Removing 0x10000 leaves 20 bits, split ten and ten over the pair. U+1F600 leaves 0xF600,
    // which gives D83D DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// Decodes one code point from UTF-8 at i; advances i. Ill-formed input yields U+FFFD and
// advances by one byte. Returns false for ill-formed input.
bool nextUtf8(std::string_view s, size_t& i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  int len = 0;
  // Smallest code point that needs this length; anything lower is an overlong form, such as C0 80
  // for zero.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    cp = kReplacement;
    ++i;
    return false;
  }
  // A sequence cut off by the end of the input is caught here, before the loop reads its later
  // bytes.
  if (i + len > s.size()) {
    cp = kReplacement;
    ++i;
    return false;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      cp = kReplacement;
      // Steps past the lead byte only, so the byte that broke the sequence is decoded afresh: C3
      // 41 yields U+FFFD and then "A".
      ++i;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Well-formed bits can still spell an overlong form, a value beyond Unicode or a surrogate, none
  // of which UTF-8 allows.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    cp = kReplacement;
    ++i;
    return false;
  }
  i += len;
  return true;
}

// Decodes one code point from UTF-16 at i; lone surrogates yield U+FFFD.
bool nextUtf16(std::u16string_view s, size_t& i, char32_t& cp) {
  const char16_t u = s[i++];
  if (u < 0xD800 || u > 0xDFFF) {
    cp = u;
    return true;
  }
  // i already points at the unit after u. It is consumed only when it completes a pair, so a lone
  // high surrogate leaves its neighbour to be decoded next.
  if (u <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
    cp = 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{s[i]} - 0xDC00);
    ++i;
    return true;
  }
  cp = kReplacement;
  return false;
}

}  // namespace

char16_t Cp1252ToUnit(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
}

std::optional<unsigned char> UnitToCp1252(char32_t cp) {
  // Outside 0x80..0x9F the byte and the code point are equal. Code points U+0080..U+009F fall
  // through to the table, which holds just the few that map to themselves, so U+0081 converts but
  // U+0080 does not.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == cp) return static_cast<unsigned char>(0x80 + k);
  return std::nullopt;
}

std::u16string Cp1252ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char c : s) out += Cp1252ToUnit(static_cast<unsigned char>(c));
  return out;
}

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) appendUtf8(out, Cp1252ToUnit(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string> Utf16ToCp1252(std::u16string_view s, size_t* bad) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    // The decoder moves i, so the start is kept for reporting. bad counts UTF-16 units here, bytes
    // in Utf8ToCp1252(), and is left untouched on success.
    const size_t at = i;
    char32_t cp;
    const bool ok = nextUtf16(s, i, cp);
    const auto b = ok ? UnitToCp1252(cp) : std::nullopt;
    if (!b) {
      if (bad) *bad = at;
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view s, size_t* bad) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t at = i;
    char32_t cp;
    const bool ok = nextUtf8(s, i, cp);
    const auto b = ok ? UnitToCp1252(cp) : std::nullopt;
    if (!b) {
      if (bad) *bad = at;
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    // The result can be ignored because cp is set to U+FFFD on failure and i still advances, which
    // also ends the loop.
    nextUtf16(s, i, cp);
    appendUtf8(out, cp);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    nextUtf8(s, i, cp);
    appendUtf16(out, cp);
  }
  return out;
}

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    if (!nextUtf8(s, i, cp)) return false;
  }
  return true;
}

}  // namespace platform::text
