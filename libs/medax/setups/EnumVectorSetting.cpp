#include "setups/EnumVectorSetting.h"

#include <sstream>

#include "Common/Exception.h"

namespace Kdl::Common {

std::string EnumVectorItemNotEnabledText(uint32_t item, const char* name, uint32_t index) {
  std::ostringstream text;
  text << "Item " << item << " of " << (name ? name : "") << '[' << index << "] is not enabled.";
  return text.str();
}

EnumVectorSettingBase::EnumVectorSettingBase(const char* name, bool checkOnCommit,
                                             bool transactional, bool wrapAround, uint32_t length,
                                             uint32_t count)
    : Setting(name, checkOnCommit, transactional),
      wrap(wrapAround),
      size(length),
      itemCount(count),
      enabledMask(count >= 32 ? ~0u : (1u << count) - 1u) {}

int EnumVectorSettingBase::firstEnabledItem() const {
  for (uint32_t item = 0; item < itemCount; ++item)
    if (isItemEnabled(item)) return static_cast<int>(item);
  return -1;
}

void EnumVectorSettingBase::checkRange(int mode) {
  if (mode != 0 && mode != 1) return;
  const size_t held = heldSize() < size ? heldSize() : size;
  for (uint32_t index = 0; index < held; ++index) {
    const uint32_t item = getItemNumber(index);
    if (isItemEnabled(item)) continue;
    if (mode == 1) throw SettingConflict(EnumVectorItemNotEnabledText(item, name, index), id);
    const int first = firstEnabledItem();
    if (first != static_cast<int>(item)) setItemNumber(first < 0 ? 0 : first, index);
  }
}

bool EnumVectorSettingBase::isValid() const {
  if (heldSize() != size) return false;
  for (uint32_t index = 0; index < size; ++index)
    if (!isItemEnabled(getItemNumber(index))) return false;
  return true;
}

}  // namespace Kdl::Common
