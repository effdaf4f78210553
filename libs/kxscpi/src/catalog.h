// Catalog replies of the instrument and the entries they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kxscpi {

// One catalog entry.
struct FileProps {
  std::string name = "<none>";
  std::string extension;  // with its leading "."; empty for folders
  int16_t isDirectory = 0;
  uint64_t size = 0;
  int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // A file's name with the blanks the instrument put at its end (before the extension), when
  // it had any: the name the instrument knows it by. Empty otherwise.
  std::string padded;
};

enum class CatalogKind { Files, Folders };

// At most this many entries are taken from one reply.
inline constexpr size_t kMaxReplyEntries = 2000;
// A text field of an entry holds at most this many characters.
inline constexpr size_t kMaxFieldLength = 254;

struct ParsedCatalog {
  bool headerValid = false;  // a file reply's header held two numbers
  uint64_t usedBytes = 0;
  uint64_t freeBytes = 0;
  std::vector<FileProps> entries;
  size_t refused = 0;  // entries skipped as malformed or with an unsafe name
};

// Parses one collected reply (its final line feed already removed). Entries whose name would
// leave its folder (empty, ".", "..", a separator, a drive colon or a control character) are
// refused like malformed ones.
ParsedCatalog ParseCatalog(std::string_view text, CatalogKind kind);

// The instrument's error code: optional blanks, an optional sign, digits, optional blanks.
// Anything else is no number.
[[nodiscard]] bool ParseErrorCode(std::string_view text, long& code);

}  // namespace kxscpi
