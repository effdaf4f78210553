/*
 * Answers message calls on a limit-table or DVB-standard setting by binding function numbers to
 * the setting's getters at construction. A call with a number that is added here runs the getter
 * on the live setting, not on a copy, so the setting must outlive its interface.
 */
#include "setups/tv/TvSettingInterfaces.h"

#include "setups/tv/LimitTableSettings.h"
#include "tables/TableSettingInterfaces.h"
#include "tables/TableSettings.h"

namespace Kdl::Ta::Dvb {

using Kdl::Common::MemberFunction;

LimitTableSettingInterface::LimitTableSettingInterface(LimitTableSettingBase& setting,
                                                       uint32_t interfaceId, uint32_t extra1,
                                                       uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2) {
  LimitTableSettingBase& s = setting;
  add(106, MemberFunction(s, &LimitTableSettingBase::getName));
  add(107, MemberFunction(s, &LimitTableSettingBase::getDescription));
  add(94, MemberFunction(s, &LimitTableSettingBase::isValid));
  add(177, MemberFunction(s, &LimitTableSettingBase::isChanged));
  add(57, MemberFunction(s, &LimitTableSettingBase::hasName));
}

void LimitTableSettingInterface::describe(Kdl::Common::SettingDescriptor& record) const {
  Kdl::Common::DescribeWithoutValue(record);
}

DVBStandardSettingInterface::DVBStandardSettingInterface(DVBStandardSetting& setting,
                                                         uint32_t interfaceId, uint32_t extra1,
                                                         uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2) {
  const DVBStandardSetting& s = setting;
  // Capturing the local reference by reference reaches the setting itself, not the constructor's
  // variable, so the function can still be called once the constructor has returned.
  add(83, Kdl::Common::Function<std::u16string()>([&s] { return s.getStandardName(); }));
  add(84, Kdl::Common::Function<std::u16string()>([&s] { return s.getStandardDescription(); }));
}

// The record is filled without a value, because the standard's name and description are read
// through functions 83 and 84 instead.
void DVBStandardSettingInterface::describe(Kdl::Common::SettingDescriptor& record) const {
  Kdl::Common::DescribeWithoutValue(record);
}

}  // namespace Kdl::Ta::Dvb
