/*
 * Finds the first, next or previous enabled item by testing mask bits; the overloads taking an
 * EnabledItemMask forward its count and mask to the plain walks.
 */
#include "Settings/EnabledItems.h"

namespace Kdl::Common {
namespace {

bool enabled(uint32_t mask, uint64_t item) {
  // Shifting a 32-bit value by 32 or more is undefined, so higher items count as disabled.
  return item < 32 && ((mask >> item) & 1u) != 0;
}

}  // namespace

int FirstEnabledItem(const EnabledItemMask& items) {
  for (uint32_t k = 0; k < items.count && k < 32; ++k)
    if (enabled(items.mask, k)) return static_cast<int>(k);
  return -1;
}

uint32_t NextEnabledItem(bool wrap, uint32_t count, uint32_t mask, uint32_t current) {
  for (uint32_t i = 1; i < count; ++i) {
    const uint64_t k = (uint64_t{current} + i) % count;
    if (!wrap && k <= current) break;
    if (enabled(mask, k)) return static_cast<uint32_t>(k);
  }
  return current;
}

uint32_t PreviousEnabledItem(bool wrap, uint32_t count, uint32_t mask, uint32_t current) {
  for (uint32_t i = 1; i < count; ++i) {
    // Adding count first keeps the unsigned difference from going below zero: count 4, current 0
    // and i 1 give 3, which without wrap ends the walk.
    const uint64_t k = (uint64_t{count} + current - i) % count;
    if (!wrap && k >= current) break;
    if (enabled(mask, k)) return static_cast<uint32_t>(k);
  }
  return current;
}

uint32_t NextEnabledItem(bool wrap, const EnabledItemMask& items, uint32_t current) {
  return NextEnabledItem(wrap, items.count, items.mask, current);
}

uint32_t PreviousEnabledItem(bool wrap, const EnabledItemMask& items, uint32_t current) {
  return PreviousEnabledItem(wrap, items.count, items.mask, current);
}

}  // namespace Kdl::Common
