#include "setups/SaGroups.h"

#include <array>
#include <limits>

// The headers of the other sources of its unity batch (setups_sa in ../CMakeLists.txt): read before
// the using-directive of any of them.
#include "Runtime/Compare.h"
#include "setups/AcpFrequencyMediator.h"
#include "setups/AmplitudeSetups.h"
#include "setups/SaAcpSettings.h"
#include "setups/SaAmDepthSettings.h"
#include "setups/SaSemSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum SweepChannelSlot : size_t {
  kTriggerLevelPercent,
  kTriggerLeveldBm,
  kTdmaTriggerDelay,
  kGatedTriggerSweepTime,
  kGatedTriggerEnabled,
  kGateMode,
  kGateDelay,
  kGateLength,
};
enum FrequencyChannelSlot : size_t { kVisionCarrier, kPilotCarrier, kSidebandPosition, kSavedSpan };

constexpr auto kTriggerLevelPercentNames = KDL_NAMES2("TriggerLevelPercent");
constexpr auto kTriggerLeveldBmNames = KDL_NAMES2("TriggerLeveldBm");
constexpr auto kTdmaTriggerDelayNames = KDL_NAMES2("TdmaTriggerDelay");
constexpr auto kGatedTriggerSweepTimeNames = KDL_NAMES2("GatedTriggerSweepTime");
constexpr auto kGatedTriggerEnabledNames = KDL_NAMES2("GatedTriggerEnabled");
constexpr auto kGateModeNames = KDL_NAMES2("GateMode");
constexpr auto kGateDelayNames = KDL_NAMES2("GateDelay");
constexpr auto kGateLengthNames = KDL_NAMES2("GateLength");
constexpr auto kVisionCarrierNames = KDL_NAMES2("HvmVisionCarrier");
constexpr auto kPilotCarrierNames = KDL_NAMES2("HvmPilotCarrier");
constexpr auto kSidebandPositionNames = KDL_NAMES2("HvmSidebandPosition");
constexpr auto kSavedSpanNames = KDL_NAMES2("HvmSavedSpan");

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestNormal = std::numeric_limits<double>::min();

auto SweepChannelRows(uint32_t i, const SaSetupParameters& p, const DoubleRounder* microseconds) {
  const auto s = Sys::Unit::Second;
  return std::array{
      DoubleRow(Id(0), kTriggerLevelPercentNames.at(i), 50, 0, 100, Sys::Unit::Percent),
      DoubleRow(Id(1), kTriggerLeveldBmNames.at(i), -70, p.minReferenceLevel - 150, 200,
                Sys::Unit::dBm),
      DoubleRow(Id(2), kTdmaTriggerDelayNames.at(i), 0, 0, 100, s, microseconds),
      DoubleRow(Id(7), kGatedTriggerSweepTimeNames.at(i), p.minSweepTime, p.minSweepTime,
                p.maxSweepTime, s),
      EnumRow<OffOnType>(Id(3), kGatedTriggerEnabledNames.at(i), 0, kWrap, 0b01),
      EnumRow<GatedTriggerMode>(Id(4), kGateModeNames.at(i), 1, kNoWrap, 0b10),
      DoubleRow(Id(5), kGateDelayNames.at(i), 0, 0, 100, s, microseconds),
      DoubleRow(Id(6), kGateLengthNames.at(i), 0.0004, 0.00001, 100, s, microseconds),
  };
}

auto FrequencyChannelRows(uint32_t i) {
  const auto hz = Sys::Unit::Hertz;
  return std::array{
      DoubleRow(Id(0), kVisionCarrierNames.at(i), kLargest, kSmallestNormal, kLargest, hz),
      DoubleRow(Id(1), kPilotCarrierNames.at(i), kLargest, kSmallestNormal, kLargest, hz),
      EnumRow<SidebandPosition>(Id(2), kSidebandPositionNames.at(i), 0, kNoWrap),
      DoubleRow(kNotStored, kSavedSpanNames.at(i), kLargest, kSmallestNormal, kLargest, hz),
  };
}

}  // namespace

SaBandwidthSettings::SaBandwidthSettings(const SaSetupParameters& p)
    : ModeBandwidthGroup(FlagsOf(p), p.channelCount, {p.rbwMin, p.rbwMax, p.rbwInitial},
                         {p.vbwMin, p.vbwMax, p.vbwInitial}) {
  for (uint32_t c = 0; c < p.channelCount; ++c) {
    getVbw()->getEnabled(c)->assign(1);
    getVbw()->getEnabled(c)->setEnabledMask(0b10);
  }
}

SaSweepSettings::Channel::Channel(SettingFlags flags, uint32_t index, const SaSetupParameters& p,
                                  const DoubleRounder* microseconds)
    : SettingsGroup(flags, SweepChannelRows(index, p, microseconds)) {}

SaSweepSettings::SaSweepSettings(const SaSetupParameters& p)
    : ModeSweepGroup(FlagsOf(p), p.channelCount, p.minSweepTime, p.maxSweepTime, p.minSweepTime,
                     p.initialSweepTime) {
  channels_ = addEntries<Channel>(40, p.channelCount, [&](uint32_t i) {
    return makeGroup<Channel>(flags(), i, p, getTriggerSetup()->getRounder());
  });
}

BoolSetting* SaSweepSettings::getSweepTimeIndicator(uint32_t c) const {
  return getSweepTimeSetup()->getSweepTimeIndicator(c);
}
DoubleSetting* SaSweepSettings::getTriggerLevelPercent(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kTriggerLevelPercent);
}
DoubleSetting* SaSweepSettings::getTriggerLeveldBm(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kTriggerLeveldBm);
}
DoubleSetting* SaSweepSettings::getTdmaTriggerDelay(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kTdmaTriggerDelay);
}
DoubleSetting* SaSweepSettings::getGatedTriggerSweepTime(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kGatedTriggerSweepTime);
}
EnumSetting<OffOnType>* SaSweepSettings::getGatedTriggerEnabled(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kGatedTriggerEnabled);
}
EnumSetting<GatedTriggerMode>* SaSweepSettings::getGateMode(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<GatedTriggerMode>>(kGateMode);
}
DoubleSetting* SaSweepSettings::getGateDelay(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kGateDelay);
}
DoubleSetting* SaSweepSettings::getGateLength(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kGateLength);
}

SaFrequencySettings::Channel::Channel(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, FrequencyChannelRows(index)) {}

SaFrequencySettings::SaFrequencySettings(const SaSetupParameters& p)
    : FrequencyGroup(FlagsOf(p), std::make_unique<CenterFrequencySetup>(
                                     p.checkOnCommit, p.transactional, p.channelCount,
                                     p.minFrequency, p.maxFrequency, p.minSpan)) {
  channelTableSetup_ = addGroup(
      Id(1), makeGroup<ChannelTableSetup>(p.checkOnCommit, p.transactional, p.channelCount));
  channels_ = addEntries<Channel>(10, p.channelCount,
                                  [&](uint32_t i) { return makeGroup<Channel>(flags(), i); });
}

ChannelTableSetting* SaFrequencySettings::getChannelTable() const {
  return channelTableSetup_->getChannelTable();
}
UnsignedIntegerSetting* SaFrequencySettings::getChannelNr(uint32_t c) const {
  return channelTableSetup_->getChannelNr(c);
}
DoubleSetting* SaFrequencySettings::getVisionCarrier(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kVisionCarrier);
}
DoubleSetting* SaFrequencySettings::getPilotCarrier(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kPilotCarrier);
}
EnumSetting<SidebandPosition>* SaFrequencySettings::getSidebandPosition(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<SidebandPosition>>(kSidebandPosition);
}

}  // namespace Kdl::SA
