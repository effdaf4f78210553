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
//
// EnumSettingBase holds everything but the typed item, so that code that serves any enumerated
// setting (message calls, dumps) needs no template.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "Common/Exception.h"
#include "Serialization/Members.h"
#include "Settings/Change.h"
#include "Settings/EnabledItems.h"
#include "Settings/Setting.h"
#include "values/Enumerations.h"

namespace Kdl::Common {

// "Item <item> of <name> is not enabled."
std::string EnumItemNotEnabledText(uint32_t item, const char* name);

class EnumSettingBase : public Setting {
 public:
  // Every item enabled.
  EnumSettingBase(const char* name, bool checkOnCommit, bool transactional, bool wrapAround,
                  uint32_t itemCount);

  // The current item as a number.
  virtual uint32_t getItem() const = 0;
  // Stores the item (0 when it is not below the item count) and submits the change, also when
  // the item does not change. The enabled mask is not consulted.
  virtual void assign(uint32_t newItem) = 0;

  // The entry point of remote callers: nothing while the setting is read-only.
  void setValue(uint32_t newItem) {
    if (!readOnly) assign(newItem);
  }

  bool isValid() const override { return enabled(getItem()); }

  // Mode 0 moves a disabled current item to the lowest enabled item (item 0 when none is);
  // mode 1 raises SettingConflict for it; other modes do nothing.
  void checkRange(int mode) override;

  void disableItem(uint32_t n);
  void enableItem(uint32_t n);
  void setEnabledMask(uint32_t mask);
  // A setting just made: only the items of `mask` stay enabled. Outside transactions nothing
  // records the change, so the mask is set directly; a transactional setting disables item by
  // item, and its narrowing waits for the next transaction as any change does.
  void narrowNewItems(uint32_t mask);
  // The written form of exactly an EnumSetting (Serializeable::readTaggedFixed): 17, 0 the item
  // (code 20), the end byte; its test and its read (through assign, as the member read does).
  static constexpr size_t kFixedBytes = 8;
  static bool isFixedForm(const unsigned char* at) {
    return Sys::Serialization::fixed::IsOneWordForm<Sys::Serialization::kCodeEnum>(at);
  }
  void takeFixedForm(const unsigned char* at) {
    assign(Sys::Serialization::fixed::Load<uint32_t>(at + 3));
  }

  uint32_t getEnabledMask() const { return items.mask; }
  uint32_t getItemCount() const { return items.count; }
  const EnabledItemMask& getEnabledItems() const { return items; }

  bool wrap;
  EnabledItemMask items;

 protected:
  // The stored member of every enumerated setting, whatever its enumeration: the current item
  // (getItem) with code 20, read back through assign. Compiled once here rather than for each
  // enumeration in every source that makes its settings.
  void registerItem(Sys::Serialization::MemberMap& map);
  void readItemDirect(Sys::Serialization::Source& source);
  // The written form taken in one pass; the caller knows the setting's class.
  bool readItemFixed(Sys::Serialization::Source& source);
  void writeItemDirect(Sys::Serialization::Destination& destination);

 private:
  static uint32_t bit(uint32_t n) { return n < 32 ? 1u << n : 0u; }
  bool enabled(uint32_t n) const { return (items.mask & bit(n)) != 0; }
};

template <class E>
class EnumSetting : public EnumSettingBase {
 public:
  static constexpr uint32_t kItemCount = EnumTraits<E>::itemCount;
  static_assert(kItemCount >= 1 && kItemCount <= 32, "an enumeration of 1 to 32 items");

  // Every item enabled; the initial item is stored as given.
  EnumSetting(const char* name, bool checkOnCommit, bool transactional, E initial, bool wrapAround)
      : EnumSettingBase(name, checkOnCommit, transactional, wrapAround, kItemCount),
        item(initial) {}

  void registerMembers(Sys::Serialization::MemberMap& map) override { registerItem(map); }
  // Exactly this class reads and writes its member without a member object (a derived class
  // registers it).
  bool readMembersDirect(Sys::Serialization::Source& source) override {
    if (typeid(*this) != typeid(EnumSetting)) return false;
    readItemDirect(source);
    return true;
  }
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override {
    if (typeid(*this) != typeid(EnumSetting)) return false;
    writeItemDirect(destination);
    return true;
  }
  bool readTaggedFixed(Sys::Serialization::Source& source) override {
    static_assert(Sys::Serialization::QuietReading<EnumSetting>);
    return typeid(*this) == typeid(EnumSetting) && readItemFixed(source);
  }

  E getValue() const { return item; }
  uint32_t getItem() const override { return static_cast<uint32_t>(item); }

  void assign(uint32_t newItem) override {
    if (newItem >= items.count) newItem = 0;
    change(item, static_cast<E>(newItem));
  }
  void assignItem(E newItem) { assign(static_cast<uint32_t>(newItem)); }

  E item;

 protected:
  bool recordsUnread() const override { return unreadAs<EnumSetting>(); }
};

}  // namespace Kdl::Common
