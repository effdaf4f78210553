// The selectable items of an enumerated setting: an item count and a bit per item (items 0 to 31).
#pragma once

#include <cstdint>

namespace Kdl::Common {

struct EnabledItemMask {
  uint32_t count = 0;  // number of items
  uint32_t mask = 0;   // bit k set when item k is enabled
};

// The lowest enabled item below count; -1 when there is none.
int FirstEnabledItem(const EnabledItemMask& items);

// The next enabled item after `current`, trying (current + i) mod count for i = 1 .. count - 1.
// Without wrap the walk stops where it would pass the last item. `current` when none is found.
uint32_t NextEnabledItem(bool wrap, const EnabledItemMask& items, uint32_t current);
uint32_t NextEnabledItem(bool wrap, uint32_t count, uint32_t mask, uint32_t current);

// The same downwards, trying (count + current - i) mod count.
uint32_t PreviousEnabledItem(bool wrap, const EnabledItemMask& items, uint32_t current);
uint32_t PreviousEnabledItem(bool wrap, uint32_t count, uint32_t mask, uint32_t current);

}  // namespace Kdl::Common
