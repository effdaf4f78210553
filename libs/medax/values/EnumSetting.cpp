#include "values/EnumSetting.h"

#include <sstream>

namespace Kdl::Common {

std::string EnumItemNotEnabledText(uint32_t item, const char* name) {
  std::ostringstream text;
  text << "Item " << item << " of " << (name ? name : "") << " is not enabled.";
  return text.str();
}

EnumSettingBase::EnumSettingBase(const char* name, bool checkOnCommit, bool transactional,
                                 bool wrapAround, uint32_t itemCount)
    : Setting(name, checkOnCommit, transactional),
      wrap(wrapAround),
      items{itemCount, itemCount >= 32 ? ~0u : (1u << itemCount) - 1u} {}

void EnumSettingBase::checkRange(int mode) {
  if (isValid()) return;
  if (mode == 0) {
    assign(static_cast<uint32_t>(FirstEnabledItem(items)));
  } else if (mode == 1) {
    throw SettingConflict(EnumItemNotEnabledText(getItem(), name), id);
  }
}

void EnumSettingBase::disableItem(uint32_t n) {
  auto change = std::make_unique<EnumMaskDisableChange>(&items);
  items.mask &= ~bit(n);
  submitChange(std::move(change));
}

void EnumSettingBase::enableItem(uint32_t n) {
  auto change = std::make_unique<EnumMaskEnableChange>(&items);
  items.mask |= bit(n);
  submitChange(std::move(change));
}

void EnumSettingBase::setEnabledMask(uint32_t mask) {
  auto change = std::make_unique<EnumMaskSetMaskChange>(&items);
  items.mask = mask;
  submitChange(std::move(change));
}

}  // namespace Kdl::Common
