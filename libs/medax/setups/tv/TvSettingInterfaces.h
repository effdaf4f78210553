// The message-call interfaces of the TV setup's limit-table and DVB-standard settings. Both are of
// type 9, publish three variants of type 10 (no value) and take no value records.
//
// Limit tables: 106/107 name and description (narrow texts), 94 valid, 177 changed, 57 named.
// DVB standard: 83/84 name and description (UTF-16 texts with a 0 unit).
#pragma once

#include <cstdint>

#include "ipc/SettingInterfaces.h"

namespace Kdl::Ta::Dvb {

class LimitTableSettingBase;
class DVBStandardSetting;

class LimitTableSettingInterface : public Kdl::Common::SettingInterfaceBase {
 public:
  LimitTableSettingInterface(LimitTableSettingBase& setting, uint32_t interfaceId, uint32_t extra1,
                             uint32_t extra2);
  uint32_t interfaceType() const override { return 9; }
  void describe(Kdl::Common::SettingDescriptor& record) const override;
};

class DVBStandardSettingInterface : public Kdl::Common::SettingInterfaceBase {
 public:
  DVBStandardSettingInterface(DVBStandardSetting& setting, uint32_t interfaceId, uint32_t extra1,
                              uint32_t extra2);
  uint32_t interfaceType() const override { return 9; }
  void describe(Kdl::Common::SettingDescriptor& record) const override;
};

}  // namespace Kdl::Ta::Dvb
