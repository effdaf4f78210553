#include "catalog.h"

#include <platform/paths.h>

#include <charconv>

namespace kxscpi {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Position of the n-th comma (1-based) in s, or npos.
size_t NthComma(std::string_view s, int n) {
  size_t pos = std::string_view::npos;
  for (int i = 0; i < n; ++i) {
    pos = s.find(',', pos == std::string_view::npos ? 0 : pos + 1);
    if (pos == std::string_view::npos) break;
  }
  return pos;
}

bool Digits(std::string_view s, int16_t& out) {
  if (s.empty()) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = static_cast<int16_t>(v);
  return true;
}

bool Unsigned(std::string_view s, uint64_t& out) {
  s = TrimBlanks(s);
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Leading decimal digits as a number (the size field); 0 when there are none.
uint64_t LeadingNumber(std::string_view s) {
  s = TrimBlanks(s);
  uint64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// A text field: blanks around it dropped, at most kMaxFieldLength characters.
bool Field(std::string_view raw, std::string& out) {
  const std::string_view f = TrimBlanks(raw);
  if (f.size() > kMaxFieldLength) return false;
  out.assign(f);
  return true;
}

// Date as DD-MM-YYYY or YYYY-MM-DD (told apart by the third character).
bool ParseDate(std::string_view s, FileProps& e) {
  s = TrimBlanks(s);
  if (s.size() != 10) return false;
  if (s[2] == '-') {
    return s[5] == '-' && Digits(s.substr(0, 2), e.day) && Digits(s.substr(3, 2), e.month) &&
           Digits(s.substr(6, 4), e.year);
  }
  return s[4] == '-' && s[7] == '-' && Digits(s.substr(0, 4), e.year) &&
         Digits(s.substr(5, 2), e.month) && Digits(s.substr(8, 2), e.day);
}

// Time as HH:MM:SS; characters after the eighth are ignored.
bool ParseTime(std::string_view s, FileProps& e) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.size() < 8) return false;
  return Digits(s.substr(0, 2), e.hour) && Digits(s.substr(3, 2), e.minute) &&
         Digits(s.substr(6, 2), e.second);
}

// Splits an entry (without its final comma) into its comma-separated fields.
std::vector<std::string_view> Fields(std::string_view entry) {
  std::vector<std::string_view> out;
  for (;;) {
    const size_t c = entry.find(',');
    out.push_back(entry.substr(0, c));
    if (c == std::string_view::npos) break;
    entry.remove_prefix(c + 1);
  }
  return out;
}

// The character `offset` places after the n-th comma is "-": the dated layout.
bool DatedLayout(std::string_view rest, int comma, size_t offset) {
  const size_t pos = NthComma(rest, comma);
  return pos != std::string_view::npos && pos + offset < rest.size() && rest[pos + offset] == '-';
}

bool SafeEntryName(const FileProps& e) {
  return !e.name.empty() && platform::paths::IsSafeLeafName(e.name + e.extension);
}

// Parses one entry of the given layout; false when it is malformed.
bool ParseEntry(std::string_view entry, CatalogKind kind, bool dated, FileProps& e) {
  const auto f = Fields(entry);
  const bool files = kind == CatalogKind::Files;
  e = FileProps{};
  e.isDirectory = files ? 0 : 1;
  e.extension.clear();
  if (files) {
    if (f.size() != (dated ? 5u : 9u)) return false;
    if (!Field(f[0], e.name) || !Field(f[1], e.extension)) return false;
    // Trailing blanks of the name are the instrument's own: it is asked for the file with them.
    std::string_view withBlanks = f[0];
    while (!withBlanks.empty() && withBlanks.front() == ' ') withBlanks.remove_prefix(1);
    if (withBlanks.size() != e.name.size() && withBlanks.size() <= kMaxFieldLength)
      e.padded.assign(withBlanks);
    e.size = LeadingNumber(f[2]);
    if (dated) {
      if (!e.padded.empty()) e.padded += e.extension;
      return ParseDate(f[3], e) && ParseTime(f[4], e);
    }
    // Numeric layout: the extension comes without its dot; the six numbers are taken by
    // position, so one-digit parts fail.
    if (!e.extension.empty() && e.extension.front() != '.') e.extension.insert(0, ".");
    if (!e.padded.empty()) e.padded += e.extension;
    const std::string date = std::string(TrimBlanks(f[3])) + "-" + std::string(TrimBlanks(f[4])) +
                             "-" + std::string(TrimBlanks(f[5]));
    const std::string time = std::string(TrimBlanks(f[6])) + ":" + std::string(TrimBlanks(f[7])) +
                             ":" + std::string(TrimBlanks(f[8]));
    return ParseDate(date, e) && ParseTime(time, e);
  }
  if (dated) {
    return f.size() == 3 && Field(f[0], e.name) && ParseDate(f[1], e) && ParseTime(f[2], e);
  }
  if (f.size() != 7) return false;
  if (!Field(f[0], e.name)) return false;
  const std::string date = std::string(f[1]) + "-" + std::string(f[2]) + "-" + std::string(f[3]);
  const std::string time = std::string(f[4]) + ":" + std::string(f[5]) + ":" + std::string(f[6]);
  return ParseDate(date, e) && ParseTime(time, e);
}

}  // namespace

bool ParseErrorCode(std::string_view text, long& code) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  return ec == std::errc() && p == text.data() + text.size();
}

ParsedCatalog ParseCatalog(std::string_view text, CatalogKind kind) {
  ParsedCatalog out;
  const size_t second = NthComma(text, 2);
  if (second == std::string_view::npos) return out;  // header without its two commas
  const std::string_view header = text.substr(0, second + 1);
  std::string_view rest = text.substr(second + 1);

  if (kind == CatalogKind::Files) {
    const size_t first = header.find(',');
    if (!Unsigned(header.substr(0, first), out.usedBytes) ||
        !Unsigned(header.substr(first + 1, second - first - 1), out.freeBytes)) {
      out.usedBytes = out.freeBytes = 0;
      return out;
    }
  }
  out.headerValid = true;
  if (rest.empty() || rest == "\n") return out;

  const bool files = kind == CatalogKind::Files;
  while (!rest.empty() && out.entries.size() < kMaxReplyEntries) {
    const bool dated = files ? DatedLayout(rest, 3, 4) : DatedLayout(rest, 1, 4);
    const int commas = files ? (dated ? 5 : 9) : (dated ? 3 : 7);
    const size_t end = NthComma(rest, commas);
    const std::string_view entry = rest.substr(0, end);
    FileProps e;
    if (ParseEntry(entry, kind, dated, e) && SafeEntryName(e)) {
      out.entries.push_back(std::move(e));
    } else {
      ++out.refused;
    }
    if (end == std::string_view::npos) break;  // the entry did not end with a comma
    rest.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace kxscpi
