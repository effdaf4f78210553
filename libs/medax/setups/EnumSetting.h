// The enumerated setting: a current item of a small fixed enumeration E and the set of items
// that may be chosen at the moment (the enabled-item mask).
//
//   EnumSetting<OffOnType> gps("<unknown>", false, false, OffOnType::Off, false);
//   gps.assign(1);            // on; an item at or above the item count becomes item 0
//   gps.disableItem(1);       // the current item stays 1 and is now not valid
//   gps.check(0);             // moves to the lowest enabled item (check(1) would raise)
//
// Stored as a composite with one member, id 0: the current item (code 20), read back through
// assign. The mask and the wrap flag are not stored; a read keeps the mask of construction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Exception.h"
#include "Serialization/Members.h"
#include "Settings/Change.h"
#include "Settings/EnabledItems.h"
#include "Settings/Setting.h"
#include "setups/Enumerations.h"

namespace Kdl::Common {

// "Item <item> of <name> is not enabled."
std::string EnumItemNotEnabledText(uint32_t item, const char* name);

template <class E>
class EnumSetting : public Setting {
 public:
  static constexpr uint32_t kItemCount = EnumTraits<E>::itemCount;
  static_assert(kItemCount >= 1 && kItemCount <= 32, "an enumeration of 1 to 32 items");

  // Every item enabled; the initial item is stored as given.
  EnumSetting(const char* name, bool checkOnCommit, bool transactional, E initial, bool wrapAround)
      : Setting(name, checkOnCommit, transactional),
        wrap(wrapAround),
        item(initial),
        items{kItemCount, kItemCount == 32 ? ~0u : (1u << kItemCount) - 1u} {}

  void registerMembers(Sys::Serialization::MemberMap& map) override {
    map.add(0, Sys::Serialization::Fun(*this, &EnumSetting::getValue, &EnumSetting::assignItem));
  }

  E getValue() const { return item; }

  // Stores the item (0 when it is not below the item count) and submits the change, also when
  // the item does not change. The enabled mask is not consulted.
  void assign(uint32_t newItem) {
    if (newItem >= items.count) newItem = 0;
    submitChange(std::make_unique<Assignment<E>>(&item, static_cast<E>(newItem)));
  }
  void assignItem(E newItem) { assign(static_cast<uint32_t>(newItem)); }

  // The entry point of remote callers: nothing while the setting is read-only.
  void setValue(uint32_t newItem) {
    if (!readOnly) assign(newItem);
  }

  bool isValid() const override { return enabled(static_cast<uint32_t>(item)); }

  // Mode 0 moves a disabled current item to the lowest enabled item (item 0 when none is);
  // mode 1 raises SettingConflict for it; other modes do nothing.
  void checkRange(int mode) override {
    if (isValid()) return;
    if (mode == 0) {
      assign(static_cast<uint32_t>(FirstEnabledItem(items)));
    } else if (mode == 1) {
      throw SettingConflict(EnumItemNotEnabledText(static_cast<uint32_t>(item), name), id);
    }
  }

  void disableItem(uint32_t n) {
    auto change = std::make_unique<EnumMaskDisableChange>(&items);
    items.mask &= ~bit(n);
    submitChange(std::move(change));
  }
  void enableItem(uint32_t n) {
    auto change = std::make_unique<EnumMaskEnableChange>(&items);
    items.mask |= bit(n);
    submitChange(std::move(change));
  }
  void setEnabledMask(uint32_t mask) {
    auto change = std::make_unique<EnumMaskSetMaskChange>(&items);
    items.mask = mask;
    submitChange(std::move(change));
  }
  uint32_t getEnabledMask() const { return items.mask; }
  uint32_t getItemCount() const { return items.count; }
  const EnabledItemMask& getEnabledItems() const { return items; }

  bool wrap;
  E item;
  EnabledItemMask items;

 private:
  static uint32_t bit(uint32_t n) { return n < 32 ? 1u << n : 0u; }
  bool enabled(uint32_t n) const { return (items.mask & bit(n)) != 0; }
};

}  // namespace Kdl::Common
