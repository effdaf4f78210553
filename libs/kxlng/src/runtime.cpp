/*
 * Looks up, joins, formats and parses the texts of a string table passed in by the caller.
 * LoadText cuts a text to the buffer size, and FetchText builds on it to join continuations into
 * an owned string, which FormatText can then fill with arguments. ParseCtrlSize works on a plain
 * view and needs no table. No state is kept between calls.
 */
#include "runtime.h"

#include <cstring>
#include <limits>

namespace kxlng {

std::string_view LoadText(const TableView& table, uint32_t id) {
  std::string_view text = table.Find(id);
  // The view points into the table's text block and has no NUL at its end, so use its size.
  return text.substr(0, std::min(text.size(), kMaxTextBytes));
}

std::optional<std::string> FetchText(const TableView& table, uint32_t id) {
  std::string_view first = LoadText(table, id);
  if (first.empty()) return std::nullopt;
  std::string text(first);
  if (text.size() < 2) return text;

  // Each round consumes the next number; the chain ends at the first number without a text.
  uint32_t next = id;
  // A dropped continuation can leave the text empty, and back() needs at least one byte. Stopping
  // at the highest number keeps `next` from wrapping to 0.
  while (!text.empty() && text.back() == '_' && next != std::numeric_limits<uint32_t>::max()) {
    ++next;
    std::string_view more = LoadText(table, next);
    if (more.empty()) break;
    // Removing the "_" first frees its byte for the join: 2045 letters and "_" leave room for 2
    // bytes, so "bbbb" adds "bb".
    text.pop_back();
    if (more.size() >= 2) text.append(more.substr(0, kMaxTextBytes - text.size()));
  }
  return text;
}

std::string FormatText(std::string_view format, std::span<const char* const> args) {
  std::string out;
  out.reserve(std::min(format.size(), kMaxTextBytes));
  size_t used = 0;  // arguments consumed
  // The loop runs only while `out` is below the limit, so this subtraction cannot wrap.
  auto put = [&out](std::string_view s) { out.append(s.substr(0, kMaxTextBytes - out.size())); };
  for (size_t i = 0; i < format.size() && out.size() < kMaxTextBytes; ++i) {
    char c = format[i];
    if (c != '%' || i + 1 == format.size()) {
      out.push_back(c);
      continue;
    }
    char kind = format[i + 1];
    if (kind == 's') {
      const char* arg = used < args.size() ? args[used] : nullptr;
      // Counts null and absent arguments too, which keeps later ones in place: "%s|%s" with null
      // and "b" gives "|b".
      ++used;
      // Read no further into the argument than the room left.
      if (arg) put({arg, strnlen(arg, kMaxTextBytes - out.size())});
      ++i;
    } else if (kind == '%') {
      out.push_back('%');
      ++i;
    } else {
      // Only the "%" is copied; the character after it goes through the next round as ordinary
      // text.
      out.push_back(c);
    }
  }
  return out;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int16_t ParseCtrlSize(std::string_view text, int32_t* const out[4]) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  int16_t count = 0;
  while (count < 4) {
    if (count > 0) {
      skipBlanks();
      if (i == text.size() || text[i] != ',') break;
      ++i;
    }
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // A comma already consumed does not count: "1,,3" stops here with 1.
    if (i == text.size() || !IsDigit(text[i])) break;
    uint32_t value = 0;
    while (i < text.size() && IsDigit(text[i])) value = value * 10u + uint32_t(text[i++] - '0');
    // Unsigned negation is defined for every value: 3 becomes 4294967293, which the cast below
    // turns into -3.
    if (negative) value = 0u - value;
    if (out[count]) *out[count] = static_cast<int32_t>(value);
    ++count;
  }
  return count;
}

}  // namespace kxlng
