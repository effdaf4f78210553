/*
 * Keeps an INI file as a list of raw lines, each classified as section header, key or neither, so
 * comments, blank lines and unknown text survive a load and save. Lookups go from a section's
 * header to the keys before the next header, and edits replace, insert or erase whole lines. The
 * Profile functions load the file anew for each call, and a write saves it whole.
 */
#include <platform/files.h>
#include <platform/ini.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>

namespace platform {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Ignores case byte by byte; the unsigned char casts keep bytes above 0x7F within the range
// tolower accepts.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

IniDocument::Line IniDocument::classify(std::string raw) {
  Line line;
  const std::string_view t = trim(raw);
  if (!t.empty() && t.front() == '[') {
    const auto close = t.find(']');
    line.isSection = true;
    // Text after the bracket is ignored, and a missing bracket takes the rest of the line: "[ Main
    // ] x" and "[Main" both give "Main".
    line.section =
        std::string(trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)));
  } else if (!t.empty() && t.front() != ';') {
    const auto eq = t.find('=');
    if (eq != std::string_view::npos) {
      // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c". A line without one
      // stays in the list but is no key.
      line.isKey = true;
      line.key = std::string(trim(t.substr(0, eq)));
    }
  }
  line.raw = std::move(raw);
  return line;
}

bool IniDocument::load(const std::string& path) {
  std::string text;
  const int e = files::ReadFile(path, text, kIniMaxFileBytes);
  // A missing file counts as an empty document, which lets a first write create it. Other errors
  // return false and leave the lines already held untouched.
  if (e == ENOENT) {
    parse({});
    return true;
  }
  if (e) {
    errno = e;  // for the caller's report
    return false;
  }
  parse(text);
  return true;
}

void IniDocument::parse(std::string_view text) {
  lines_.clear();
  // One CR LF anywhere makes `text` write CR LF after each line, so mixed line ends come out
  // uniform.
  eol_ = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // Every CR before the line feed ends the line (a lone one left in the text would make a CR
    // LF with the next write).
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    lines_.push_back(classify(std::string(raw)));
    start = end + 1;
  }
}

std::string IniDocument::text() const {
  std::string out;
  for (const auto& l : lines_) {
    out += l.raw;
    // The last line gets its line end too, even if the file read had none.
    out += eol_;
  }
  return out;
}

int IniDocument::save(const std::string& path) const {
  return files::WriteFileAtomically(path, text());
}

long IniDocument::findSection(std::string_view section) const {
  // The first match wins: keys under a later header of the same name are not seen by lookups.
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && iequals(lines_[i].section, section)) return static_cast<long>(i);
  return -1;
}

long IniDocument::sectionEnd(long header) const {
  long i = header + 1;
  while (i < static_cast<long>(lines_.size()) && !lines_[i].isSection) ++i;
  return i;
}

long IniDocument::findKey(long header, std::string_view key) const {
  const long end = sectionEnd(header);
  for (long i = header + 1; i < end; ++i)
    if (lines_[i].isKey && iequals(lines_[i].key, key)) return i;
  return -1;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
  const long h = findSection(section);
  if (h < 0) return std::nullopt;
  const long k = findKey(h, key);
  if (k < 0) return std::nullopt;
  const std::string& raw = lines_[k].raw;
  // Trimmed before the quotes come off, so blanks inside them survive: `Name = " a "` yields " a "
  // with its blanks. The size check below leaves a lone quote as it is.
  std::string_view v = trim(std::string_view(raw).substr(raw.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

std::string IniDocument::getString(std::string_view section, std::string_view key,
                                   std::string_view def) const {
  auto v = get(section, key);
  return v ? *v : std::string(def);
}

int32_t IniDocument::getInt(std::string_view section, std::string_view key, int32_t def) const {
  const auto v = get(section, key);
  if (!v) return def;
  // The leading sign and digits; the value stops at the first other character.
  std::string_view t = *v;
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  const bool negative = !t.empty() && t.front() == '-';
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  size_t digits = 0;
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
  uint64_t n = 0;
  // With no digits from_chars leaves `n` at 0, so "abc" gives 0 and not `def`, which is for a
  // missing key only. On overflow it leaves `n` alone too, hence the explicit maximum, which is
  // then clamped below.
  if (std::from_chars(t.data(), t.data() + digits, n).ec == std::errc::result_out_of_range)
    n = UINT64_MAX;
  // Clamped before negating, because 2147483648 does not fit int32_t: "-2147483648" takes the
  // INT32_MIN branch, "-12abc" gives -12.
  if (negative) return n >= uint64_t{1} << 31 ? INT32_MIN : -static_cast<int32_t>(n);
  return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string raw = std::string(key) + "=" + std::string(value);
  const long h = findSection(section);
  if (h < 0) {
    // A blank line sets the new section off, unless the document is empty or already ends in one.
    if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(classify(""));
    lines_.push_back(classify("[" + std::string(section) + "]"));
    lines_.push_back(classify(std::move(raw)));
    return;
  }
  const long k = findKey(h, key);
  // The line is rebuilt from the trimmed key, so "  Name = old" becomes "Name=new", without its
  // indent and the blanks around '='.
  if (k >= 0) {
    // Keep the key's spelling as it stands in the file.
    lines_[k] = classify(lines_[k].key + "=" + std::string(value));
    return;
  }
  // After the last non-blank line of the section.
  long at = sectionEnd(h);
  while (at > h + 1 && trim(lines_[at - 1].raw).empty()) --at;
  // Blank lines before the next header stay below the new key: with the header at 3, blanks at 6
  // and 7 and the next header at 8, `at` goes from 8 to 6. It stops at `h + 1`, so the key never
  // lands above its header.
  lines_.insert(lines_.begin() + at, classify(std::move(raw)));
}

void IniDocument::removeKey(std::string_view section, std::string_view key) {
  const long h = findSection(section);
  if (h < 0) return;
  const long k = findKey(h, key);
  if (k >= 0) lines_.erase(lines_.begin() + k);
}

void IniDocument::removeSection(std::string_view section) {
  const long h = findSection(section);
  if (h < 0) return;
  // Takes the header and all up to the next one, comments and blank lines included. A later
  // section of the same name stays and is found from then on.
  lines_.erase(lines_.begin() + h, lines_.begin() + sectionEnd(h));
}

std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> out;
  // In file order; a repeated header is listed each time.
  for (const auto& l : lines_)
    if (l.isSection) out.push_back(l.section);
  return out;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> out;
  const long h = findSection(section);
  if (h < 0) return out;
  const long end = sectionEnd(h);
  for (long i = h + 1; i < end; ++i)
    if (lines_[i].isKey) out.push_back(lines_[i].key);
  return out;
}

bool IniDocument::hasSection(std::string_view section) const {
  return findSection(section) >= 0;
}

std::string ProfileGetString(const std::string& path, std::string_view section,
                             std::string_view key, std::string_view def) {
  IniDocument d;
  // An unreadable file gives the default, just as a missing key does.
  if (!d.load(path)) return std::string(def);
  return d.getString(section, key, def);
}

int32_t ProfileGetInt(const std::string& path, std::string_view section, std::string_view key,
                      int32_t def) {
  IniDocument d;
  if (!d.load(path)) return def;
  return d.getInt(section, key, def);
}

int ProfileWriteString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value) {
  IniDocument d;
  // Returning here keeps a file that exists but could not be read from being replaced by one
  // holding just this key. `load` left the reason in errno.
  if (!d.load(path)) return errno ? errno : EIO;
  d.set(section, key, value);
  return d.save(path);
}

}  // namespace platform
