// The message-call interfaces of the table-naming settings (type 9): the transducer and the
// channel table. They publish three variants of type 10 (no value) and take no value records.
// File functions 55/56 take a path as a wide text; the settings' own load and clear respect the
// lock.
#pragma once

#include "ipc/SettingInterfaces.h"
#include "tables/TableSettings.h"

namespace Kdl::Common {

// Three variants of type 10.
void DescribeWithoutValue(SettingDescriptor& record);

}  // namespace Kdl::Common

namespace Kdl::SA {

// 58 clear, 83/84 name and description, 34 unit, 55 save, 56 load, 59 enabled, 60 set enabled
// (one byte), 57 usable, 132 three-directional.
class TransducerSettingInterface : public Kdl::Common::SettingInterfaceBase {
 public:
  TransducerSettingInterface(TransducerSetting& setting, uint32_t interfaceId, uint32_t extra1,
                             uint32_t extra2);
  uint32_t interfaceType() const override { return 9; }
  void describe(Kdl::Common::SettingDescriptor& record) const override {
    Kdl::Common::DescribeWithoutValue(record);
  }
};

// 106/107 name and description, 108 channel at a frequency (-1 for none), 109 channel name,
// 110 channel name at a frequency, 111 channel frequency, 112 valid channel, 55 save, 56 load,
// 57 has a table.
class ChannelTableSettingInterface : public Kdl::Common::SettingInterfaceBase {
 public:
  ChannelTableSettingInterface(ChannelTableSetting& setting, uint32_t interfaceId, uint32_t extra1,
                               uint32_t extra2);
  uint32_t interfaceType() const override { return 9; }
  void describe(Kdl::Common::SettingDescriptor& record) const override {
    Kdl::Common::DescribeWithoutValue(record);
  }
};

// A path sent as UTF-16 in the local file-name encoding (UTF-8).
std::filesystem::path PathFromMessage(const std::u16string& text);

}  // namespace Kdl::SA
