// Private profile (INI) files with the Windows semantics: sections and keys case-insensitive,
// defaults when absent, order and comments kept on write, CR LF files read, a missing file is an
// empty profile, a failed write leaves the old file intact. Text is 8-bit (Windows-1252) as stored.
#pragma once

#include <platform/export.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The largest profile that is read: the program's settings file holds a few hundred keys (some
// tens of KB), and a larger file is none of its profiles. A larger one reads as unreadable.
inline constexpr uint64_t kIniMaxFileBytes = 4u << 20;

class VDK_EXPORT IniDocument {
 public:
  // Reads a file. A missing file gives an empty document and true; an unreadable one (or one
  // larger than kIniMaxFileBytes) false.
  [[nodiscard]] bool load(const std::string& path);
  void parse(std::string_view text);
  // Writes the document safely (temporary file, then rename). Returns 0 or an errno value.
  [[nodiscard]] int save(const std::string& path) const;
  std::string text() const;

  // The value of a key: surrounding blanks trimmed and one pair of enclosing quotes removed.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  std::string getString(std::string_view section, std::string_view key, std::string_view def) const;
  // The leading decimal number of the value (0 when it has none); `def` when the key is absent.
  int32_t getInt(std::string_view section, std::string_view key, int32_t def) const;

  // Replaces the value in place, or adds the key at the end of its section, or adds the section.
  void set(std::string_view section, std::string_view key, std::string_view value);
  void removeKey(std::string_view section, std::string_view key);
  void removeSection(std::string_view section);

  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;
  bool hasSection(std::string_view section) const;

 private:
  struct Line {
    std::string raw;      // the line as it stands, without its end
    std::string section;  // for a section header: its name
    std::string key;      // for a key line: its name
    bool isSection = false;
    bool isKey = false;
  };
  static Line classify(std::string raw);
  // Index of the header of a section, or -1.
  long findSection(std::string_view section) const;
  // Index range [begin, end) of the lines after a header up to the next header.
  long sectionEnd(long header) const;
  long findKey(long header, std::string_view key) const;

  std::vector<Line> lines_;
  std::string eol_ = "\n";
};

// Windows-style single calls on a file (each reads the file; writes save it at once).
VDK_EXPORT std::string ProfileGetString(const std::string& path, std::string_view section,
                                        std::string_view key, std::string_view def);
VDK_EXPORT int32_t ProfileGetInt(const std::string& path, std::string_view section,
                                 std::string_view key, int32_t def);
// Returns 0 or an errno value.
[[nodiscard]] VDK_EXPORT int ProfileWriteString(const std::string& path, std::string_view section,
                                                std::string_view key, std::string_view value);

}  // namespace platform
