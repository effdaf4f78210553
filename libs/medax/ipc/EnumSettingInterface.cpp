/*
 * Translates between value records and an enumerated setting: describes it as a variant, sets its
 * item from one, and steps to a neighbouring enabled item.
 */
#include "ipc/EnumSettingInterface.h"

namespace Kdl::Common {

namespace {
// The variant type of an item and its mask.
constexpr uint32_t kListVariant = 3;
}  // namespace

// Items count from 0, so with a count of 4 item 3 passes and item 4 raises.
void CheckEnumItem(uint32_t item, uint32_t count) {
  if (item >= count) throw Sys::VariantCastError("Item out of range for enum");
}

void DescribeEnumSetting(const EnumSettingBase& setting, SettingDescriptor& record) {
  record.setWord(SettingDescriptor::kValue, kListVariant);
  record.setWord(SettingDescriptor::kValue + 4, setting.getItem());
  record.setWord(SettingDescriptor::kValue + 8, setting.getEnabledMask());
}

void SetEnumFromVariant(EnumSettingBase& setting, const Sys::IPC_VARIANT& v) {
  if (v.type != kListVariant)
    throw Sys::VariantCastError("Variant must be T_LIST in EnumSetting::SetVal");
  const auto item = v.raw<uint32_t>();
  CheckEnumItem(item, setting.getItemCount());
  // A locked setting ignores the item without an error, but type and range were checked before, so
  // bad input raises either way.
  if (!setting.readOnly) setting.assign(item);
}

void StepEnumSetting(EnumSettingBase& setting, bool upwards) {
  if (setting.readOnly) return;
  const uint32_t current = setting.getItem();
  setting.assign(upwards ? NextEnabledItem(setting.wrap, setting.items, current)
                         : PreviousEnabledItem(setting.wrap, setting.items, current));
}

}  // namespace Kdl::Common
