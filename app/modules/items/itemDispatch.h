// The item dispatcher: an item id (the text number of its label) and a register give the item's
// label, value and unit texts. One entry per id from 10714 to 12916, built once from the rows of
// every family that have a getter; an id without a row is no item (its label alone).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/items/value.h"
#include "modules/shell/inputKey.h"

namespace vdk {

inline constexpr int32_t kFirstItemId = 10714;
inline constexpr int32_t kLastItemId = 12916;
inline constexpr size_t kItemIdCount = kLastItemId - kFirstItemId + 1;

class ItemTable {
 public:
  // Throws std::logic_error naming the id when two rows claim one id, or when a row claims an id
  // outside 10714 to 12916.
  explicit ItemTable(const std::vector<const ItemFamily*>& families);
  // The row of an id; null for a non-item.
  const ItemRow* row(int32_t itemId) const;
  // The item ids, ascending.
  std::vector<int32_t> ids() const;

 private:
  std::array<const ItemRow*, kItemIdCount> rows_{};
};

// The table of vlFamilies(), built at the first call (the program calls it at start).
const ItemTable& vlItemTable();

// Label := the text of the id; Value and Unit as the item forms them (empty for a non-item). A
// negative register id changes nothing. `outputMode`: 0 pane, 1 status form, 2 CSV form.
void vlGetItem(Items& it, int16_t rgId, int32_t itemId, QString& label, QString& value,
               QString& unit, bool autoPrefix, uint8_t outputMode);

// Adds to `key` everything the item getters of a register read besides the item's id: the
// records of the register and of the other sweeps of its window (the chain and their plots),
// their extras, fresh limit-line verdicts, the regional separators and date order, the connected
// family (names in texts), and which seams are there. Equal keys give equal item texts for the
// same ids as long as the text table stays. Runs the limit-line checks as the verdict items do.
void vlGetItemInputs(Items& it, int16_t rgId, InputKey& key);

// A text of 16 or more characters as its first 16 and "..."; a shorter one unchanged.
QString vlShortenText(const QString& text);

}  // namespace vdk
