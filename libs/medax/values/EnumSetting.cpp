/*
 * Keeps an enumeration setting's item among the enabled ones and moves that item to and from
 * streams as a plain number. The enabled items are bits of one mask, which the constructor fills
 * and the enable, disable and narrow methods change. Mask changes don't touch the current item;
 * checkRange deals with an item that is no longer valid. The stream methods share one pair of
 * accessors, so reading goes through assign.
 */
#include "values/EnumSetting.h"

#include <sstream>

#include "Serialization/DirectMembers.h"

namespace Kdl::Common {

std::string EnumItemNotEnabledText(uint32_t item, const char* name) {
  std::ostringstream text;
  text << "Item " << item << " of " << (name ? name : "") << " is not enabled.";
  return text.str();
}

// The mask starts with one set bit per item: 5 items give (1 << 5) - 1 = 31. A count of 32 or more
// takes all bits directly, because shifting a 32-bit value by 32 is undefined.
EnumSettingBase::EnumSettingBase(const char* name, bool checkOnCommit, bool transactional,
                                 bool wrapAround, uint32_t itemCount)
    : Setting(name, checkOnCommit, transactional),
      wrap(wrapAround),
      items{itemCount, itemCount >= 32 ? ~0u : (1u << itemCount) - 1u} {}

// Mode 0 repairs an invalid item by assigning the first enabled one, mode 1 throws, and other
// modes leave it as it is.
void EnumSettingBase::checkRange(int mode) {
  if (isValid()) return;
  if (mode == 0) {
    assign(static_cast<uint32_t>(FirstEnabledItem(items)));
  } else if (mode == 1) {
    throw SettingConflict(EnumItemNotEnabledText(getItem(), name), id);
  }
}

namespace {

// Any stored enumeration reads and writes as this one (code 20, the value as an unsigned 32-bit
// number): the item travels as a number, whatever the setting's enumeration.
enum class StoredItem : uint32_t {};

struct ItemAccess {
  static StoredItem get(const EnumSettingBase& setting) {
    return static_cast<StoredItem>(setting.getItem());
  }
  static void set(EnumSettingBase& setting, StoredItem item) {
    setting.assign(static_cast<uint32_t>(item));
  }
};

constexpr Sys::Serialization::DirectMember kItemMembers[] = {
    {0, 0, 0,
     &Sys::Serialization::ReadThroughSetter<EnumSettingBase, &ItemAccess::get, &ItemAccess::set>,
     &Sys::Serialization::WriteThroughGetter<EnumSettingBase, &ItemAccess::get>}};

}  // namespace

void EnumSettingBase::registerItem(Sys::Serialization::MemberMap& map) {
  map.add(0, Sys::Serialization::Fun(*this, &ItemAccess::get, &ItemAccess::set));
}

void EnumSettingBase::readItemDirect(Sys::Serialization::Source& source) {
  void* const parts[] = {static_cast<EnumSettingBase*>(this)};
  Sys::Serialization::ReadDirectComposite(source, kItemMembers, parts);
}

bool EnumSettingBase::readItemFixed(Sys::Serialization::Source& source) {
  return Sys::Serialization::fixed::TakeForm(
      source, kFixedBytes, 1, [](const unsigned char* at) { return isFixedForm(at); },
      [&](const unsigned char* at) { takeFixedForm(at); });
}

void EnumSettingBase::writeItemDirect(Sys::Serialization::Destination& destination) {
  void* const parts[] = {static_cast<EnumSettingBase*>(this)};
  Sys::Serialization::WriteDirectComposite(destination, kItemMembers, parts);
}

void EnumSettingBase::disableItem(uint32_t n) {
  if (recordsUnread()) {
    items.mask &= ~bit(n);
    return;
  }
  // Built before the mask changes, while items still holds the old mask, and submitted only
  // afterwards.
  auto record = std::make_unique<EnumMaskDisableChange>(&items);
  items.mask &= ~bit(n);
  submitChange(std::move(record));
}

void EnumSettingBase::enableItem(uint32_t n) {
  if (recordsUnread()) {
    items.mask |= bit(n);
    return;
  }
  auto record = std::make_unique<EnumMaskEnableChange>(&items);
  items.mask |= bit(n);
  submitChange(std::move(record));
}

// Only clears bits, never sets them. With 4 items and mask 0101, items 1 and 3 are disabled; bits
// from the count upwards are ignored. A transactional setting goes through disableItem for each
// cleared item.
void EnumSettingBase::narrowNewItems(uint32_t mask) {
  const uint32_t all = items.count >= 32 ? ~0u : (1u << items.count) - 1;
  if ((mask & all) == all) return;
  if (!transactional) {
    items.mask &= mask | ~all;
    return;
  }
  for (uint32_t item = 0; item < items.count; ++item)
    if ((mask & bit(item)) == 0) disableItem(item);
}

// Replaces the whole mask as given, without limiting it to the item count.
void EnumSettingBase::setEnabledMask(uint32_t mask) {
  if (recordsUnread()) {
    items.mask = mask;
    return;
  }
  auto record = std::make_unique<EnumMaskSetMaskChange>(&items);
  items.mask = mask;
  submitChange(std::move(record));
}

}  // namespace Kdl::Common
