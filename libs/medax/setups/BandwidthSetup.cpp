#include "setups/BandwidthSetup.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum BandwidthChannelSlot : size_t { kEnabled, kValue, kAuto, kIndicator };

constexpr auto kEnabledNames = KDL_NAMES2("Enabled");
constexpr auto kValueNames = KDL_NAMES2("Value");
constexpr auto kAutoNames = KDL_NAMES2("Auto");
constexpr auto kIndicatorNames = KDL_NAMES2("Indicator");

auto BandwidthChannelRows(uint32_t i, double minimum, double maximum, double initial) {
  return std::array{
      EnumRow<OffOnType>(Id(0), kEnabledNames.at(i), 1, kNoWrap),
      DoubleRow(Id(1), kValueNames.at(i), initial, minimum, maximum, Sys::Unit::Hertz),
      EnumRow<OffOnType>(Id(2), kAutoNames.at(i), 1, kNoWrap),
      BoolRow(Id(3), kIndicatorNames.at(i), false),
  };
}

}  // namespace

BandwidthSetup::Channel::Channel(SettingFlags flags, uint32_t index, double minimum, double maximum,
                                 double initial)
    : SettingsGroup(flags, BandwidthChannelRows(index, minimum, maximum, initial)) {}

BandwidthSetup::BandwidthSetup(bool checkOnCommit, bool transactional, uint32_t channels,
                               double minimum, double maximum, double initial)
    : SettingsGroup({checkOnCommit, transactional}) {
  channels_ = addEntries<Channel>(10, channels, [&](uint32_t i) {
    return makeGroup<Channel>(flags(), i, minimum, maximum, initial);
  });
}

EnumSetting<OffOnType>* BandwidthSetup::getEnabled(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<OffOnType>>(kEnabled);
}
DoubleSetting* BandwidthSetup::getValue(uint32_t channel) const {
  return channels_.at(channel).get<DoubleSetting>(kValue);
}
EnumSetting<OffOnType>* BandwidthSetup::getAuto(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<OffOnType>>(kAuto);
}
BoolSetting* BandwidthSetup::getIndicator(uint32_t channel) const {
  return channels_.at(channel).get<BoolSetting>(kIndicator);
}

}  // namespace Kdl::SA
