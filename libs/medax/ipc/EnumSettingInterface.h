// The message-call interface of an enumerated setting: functions 44/46 read the item, 45/47 set it,
// 48 reads the enabled mask, 23 answers 3. Value records: set takes a variant of type 3 holding
// the item (then the mask, not read); step up and down move to the next or previous enabled item.
//
// An item at or above the item count is refused with VariantCastError "Item out of range for
// enum", by the value record and by functions 45/47 alike (the setting itself would store item 0).
// The enabled mask is not consulted: the setting's check does that at commit.
#pragma once

#include <cstdint>

#include "Settings/EnabledItems.h"
#include "ipc/SettingInterfaces.h"
#include "values/EnumSetting.h"

namespace Kdl::Common {

// Raises VariantCastError "Item out of range for enum" for an item not below `count`.
void CheckEnumItem(uint32_t item, uint32_t count);
// The record of an enumerated setting: type 3, the item at 20, the enabled mask at 24.
void DescribeEnumSetting(const EnumSettingBase& setting, SettingDescriptor& record);
// The value record's set: type 3 or VariantCastError "Variant must be T_LIST in
// EnumSetting::SetVal", the item checked, then assigned unless the setting is locked.
void SetEnumFromVariant(EnumSettingBase& setting, const Sys::IPC_VARIANT& v);
// Assigns the next (or previous) enabled item unless the setting is locked, also when it is the
// current item.
void StepEnumSetting(EnumSettingBase& setting, bool upwards);

template <class E>
class EnumSettingInterface : public SettingInterfaceBase {
 public:
  EnumSettingInterface(EnumSetting<E>& setting, uint32_t interfaceId, uint32_t extra1,
                       uint32_t extra2)
      : SettingInterfaceBase(setting, interfaceId, extra1, extra2), setting_(setting) {
    EnumSetting<E>& s = setting;
    const auto get = [&s] { return static_cast<uint32_t>(s.getValue()); };
    const auto set = [&s](uint32_t item) {
      CheckEnumItem(item, s.getItemCount());
      s.setValue(item);
    };
    add(44, Function<uint32_t()>(get));
    add(45, Function<void(uint32_t)>(set));
    add(46, Function<uint32_t()>(get));
    add(47, Function<void(uint32_t)>(set));
    add(48, Function<uint32_t()>([&s] { return s.getEnabledMask(); }));
    add(23, MemberFunction(*this, &EnumSettingInterface::interfaceType));
  }

  uint32_t interfaceType() const override { return 3; }
  void setFromVariant(const Sys::IPC_VARIANT& v) override { SetEnumFromVariant(setting_, v); }
  void stepUpFromVariant(const Sys::IPC_VARIANT&) override { StepEnumSetting(setting_, true); }
  void stepDownFromVariant(const Sys::IPC_VARIANT&) override { StepEnumSetting(setting_, false); }
  void describe(SettingDescriptor& record) const override { DescribeEnumSetting(setting_, record); }

  EnumSetting<E>& getEnumSetting() const { return setting_; }

 private:
  EnumSetting<E>& setting_;
};

}  // namespace Kdl::Common
