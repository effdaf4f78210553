/*
 * Binds the numeric function ids of messages to the methods of a transducer or channel table
 * setting. Each constructor fills its interface once, and a call then acts on the setting itself,
 * not on a copy. Most ids lead straight to a method; save and load pass through a lambda that
 * first turns the wide text into a path.
 */
#include "tables/TableSettingInterfaces.h"

#include "platform/text.h"

namespace Kdl::Common {

// Fills all three slots with the same variant, so that none keeps what the record held before.
void DescribeWithoutValue(SettingDescriptor& record) {
  const auto none = Sys::IPC_VARIANT::make<uint32_t>(10, 0);
  record.setVariant(SettingDescriptor::kValue, none);
  record.setVariant(SettingDescriptor::kMinimum, none);
  record.setVariant(SettingDescriptor::kMaximum, none);
}

}  // namespace Kdl::Common

namespace Kdl::SA {

using Kdl::Common::Function;
using Kdl::Common::MemberFunction;

std::filesystem::path PathFromMessage(const std::u16string& text) {
  // A narrow string is read in the platform's own path encoding, so this relies on that encoding
  // being UTF-8.
  return std::filesystem::path(platform::text::Utf16ToUtf8(text));
}

TransducerSettingInterface::TransducerSettingInterface(TransducerSetting& setting,
                                                       uint32_t interfaceId, uint32_t extra1,
                                                       uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2) {
  // The lambdas below capture `s` by reference, which binds them to the setting and not to the
  // constructor's parameter: they stay usable after it returns, but only while the setting lives.
  TransducerSetting& s = setting;
  add(58, MemberFunction(s, &TransducerSetting::clear));
  add(83, MemberFunction(s, &TransducerSetting::getTransducerName));
  add(84, MemberFunction(s, &TransducerSetting::getTransducerDescription));
  add(34, MemberFunction(s, &TransducerSetting::getUnit));
  add(55, Function<void(std::u16string)>(
              [&s](const std::u16string& path) { s.saveFile(PathFromMessage(path)); }));
  // On a read-only setting loadFile returns at once, so the call ends without an error and without
  // a new table.
  add(56, Function<void(std::u16string)>(
              [&s](const std::u16string& path) { s.loadFile(PathFromMessage(path)); }));
  add(59, MemberFunction(s, &TransducerSetting::getEnabled));
  add(60, MemberFunction(s, &TransducerSetting::setEnabled));
  add(57, MemberFunction(s, &TransducerSetting::isUsable));
  add(132, MemberFunction(s, &TransducerSetting::isThreeDirectional));
}

ChannelTableSettingInterface::ChannelTableSettingInterface(ChannelTableSetting& setting,
                                                           uint32_t interfaceId, uint32_t extra1,
                                                           uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2) {
  ChannelTableSetting& s = setting;
  add(106, MemberFunction(s, &ChannelTableSetting::getTableName));
  add(107, MemberFunction(s, &ChannelTableSetting::getTableDescription));
  add(108, MemberFunction(s, &ChannelTableSetting::getChannelAt));
  add(109, MemberFunction(s, &ChannelTableSetting::getChannelName));
  add(110, MemberFunction(s, &ChannelTableSetting::getChannelNameAt));
  add(111, MemberFunction(s, &ChannelTableSetting::getChannelFrequency));
  add(112, MemberFunction(s, &ChannelTableSetting::isValidChannel));
  add(55, Function<void(std::u16string)>(
              [&s](const std::u16string& path) { s.saveFile(PathFromMessage(path)); }));
  add(56, Function<void(std::u16string)>(
              [&s](const std::u16string& path) { s.loadFile(PathFromMessage(path)); }));
  // Needs at least one band and a name; unlike isUsable, which has this id on the transducer, it
  // does not run the table's check.
  add(57, MemberFunction(s, &ChannelTableSetting::hasTable));
}

}  // namespace Kdl::SA
