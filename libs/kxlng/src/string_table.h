// A compiled string table: entries sorted by id, each pointing into one block of 8-bit text.
// lngtextgen writes the tables; the runtime only reads them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kxlng {

struct Entry {
  uint32_t id;
  uint32_t offset;  // into the text block
  uint32_t length;  // bytes, never 0
};

class TableView {
 public:
  constexpr TableView(std::span<const Entry> entries, const char* text)
      : entries_(entries), text_(text) {}

  // The stored text of `id`, or an empty view when the table lacks it.
  std::string_view Find(uint32_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint32_t key) { return e.id < key; });
    if (it == entries_.end() || it->id != id) return {};
    return {text_ + it->offset, it->length};
  }

  std::span<const Entry> entries() const { return entries_; }

 private:
  std::span<const Entry> entries_;
  const char* text_;
};

// The English table of the library (generated from texts/enu.tsv).
const TableView& BuiltinTable();

}  // namespace kxlng
