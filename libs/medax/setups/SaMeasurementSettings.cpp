#include "setups/SaMeasurementSettings.h"

#include <array>

#include "setups/LoadingApplication.h"

// The headers of the other sources of its unity batch (setups_channels in ../CMakeLists.txt): read
// before the using-directive of any of them.
#include "setups/HwRelatedAmplitudeSetup.h"
#include "setups/LineSettings.h"
#include "setups/MarkerSetup.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaThdSpgSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;
namespace TvEnum = Sys::Ta::Enum;

namespace {

// The settings in building order (the channels come between kTdmaStopTime and
// kCarrierNoiseBandwidth).
enum MeasurementSlot : size_t {
  kMeasurementMode,
  kInternalMeasurementMode,
  kPreviousMeasurementMode,
  kTvStandard,
  kRequestedTvStandard,
  kSelectableTvStandard,
  kTvStandardSwitchState,
  kExternalMeasurementMode,
  kEnableOccupiedBandwidthExt,
  kMeasurementState,
  kMeasurementSelect,
  kChannelPowerUnit,
  kChannelPowerMode,
  kChannelPowerPerHertzMode,
  kPercentPowerBandwidth,
  kBurstLength,
  kSemStandard,
  kAcpStandard,
  kChpStandard,
  kObwStandard,
  kTdmaStandard,
  kDvbStandard,
  kSemCompliant,
  kAcpCompliant,
  kChpCompliant,
  kObwCompliant,
  kTdmaCompliant,
  kCnCompliant,
  kDvbCompliant,
  kPowerCompliant,
  kSemCompliant2,
  kStandardNonCompliancyIndicator,
  kCurrentStandardName,
  kForceSynchronicStopChange,
  kSemStandardLoaded,
  kChpLevelAdjust,
  kObwLevelAdjust,
  kTdmaLevelAdjust,
  kSemLevelAdjust,
  kDvbCarrierNoiseEnabled,
  kCarrierNoiseUseDefaultFrequencyOffset,
  kDvbShoulderAttenuationEnabled,
  kDvbOccupiedBandwidthEnabled,
  kDvbFrequencyResponseEnabled,
  kDvbChannelPowerEnabled,
  kLevelAdjustState,
  kChpAttenuatorAdjustmentActive,
  kSavedReferenceLevel,
  kChpStartFrequency,
  kChpStopFrequency,
  kTdmaStartTime,
  kTdmaStopTime,
  kCarrierNoiseBandwidth,
  kCarrierNoiseFrequencyOffset,
};
enum MeasurementChannelSlot : size_t {
  kChannelBandwidth,
  kOccupiedBandwidth,
  kOccupiedBandwidthExt
};

constexpr auto kChannelBandwidthNames = KDL_NAMES2("ChannelBandwidth");
constexpr auto kOccupiedBandwidthNames = KDL_NAMES2("OccupiedBandwidth");
constexpr auto kOccupiedBandwidthExtNames = KDL_NAMES2("OccupiedBandwidthExt");

constexpr uint32_t kMeasurementModeInitial = 0;
constexpr uint32_t kTvStandardInitial = 1;
constexpr double kChannelBandwidthInitial = 3'840'000.0;
// Rounded to 3,651,428.6 Hz by the group's rounder.
constexpr double kOccupiedBandwidthInitial = 25'560'000.0 / 7.0;

// The selectable standard of a TV standard: item 2 gives 1, item 3 gives 2, the others 0.
uint32_t SelectableTvStandardOf(uint32_t tvStandard) {
  return tvStandard == 2 ? 1 : tvStandard == 3 ? 2 : 0;
}

auto LeadingRows(const SaSetupParameters& p) {
  const auto hz = Sys::Unit::Hertz;
  const auto s = Sys::Unit::Second;
  const double fmin = p.minFrequency, fmax = p.maxFrequency;
  return std::array{
      EnumRow<MeasMode>(Id(0), "MeasurementMode", kMeasurementModeInitial, kNoWrap),
      EnumRow<MeasMode>(kNotStored, "InternalMeasurementMode", kMeasurementModeInitial, kNoWrap),
      EnumRow<MeasMode>(kNotStored, "PreviousMeasurementMode", kMeasurementModeInitial, kNoWrap),
      EnumRow<TvEnum::TvStandard::Type>(Id(53), "TvStandard", kTvStandardInitial, kNoWrap),
      EnumRow<TvEnum::TvStandard::Type>(Id(54), "RequestedTvStandard", kTvStandardInitial, kNoWrap),
      EnumRow<TvEnum::SelectableTvStandard::Type>(
          kNotStored, "SelectableTvStandard", SelectableTvStandardOf(kTvStandardInitial), kNoWrap),
      EnumRow<TvEnum::TvStandardSwitchState::Type>(kNotStored, "TvStandardSwitchState", 0, kNoWrap),
      EnumRow<TvEnum::MeasurementMode::Type>(Id(52), "ExternalMeasurementMode", 0, kNoWrap),
      BoolRow(kNotStored, "EnableOccupiedBandwidthExt", false),
      EnumRow<OffOnType>(Id(23), "MeasurementState", 0, kNoWrap),
      EnumRow<MeasSelect>(Id(24), "MeasurementSelect", 0, kNoWrap),
      EnumRow<AmptUnit>(Id(1), "ChannelPowerUnit", 0, kNoWrap),
      EnumRow<ChannelPowerMode>(Id(2), "ChannelPowerMode", 0, kNoWrap),
      EnumRow<OffOnType>(Id(30), "ChannelPowerPerHertzMode", 0, kWrap),
      DoubleRow(Id(3), "%PowerBandwidth", 99.0, 10.0, 99.9, Sys::Unit::Percent),
      DoubleRow(Id(4), "BurstLength", 0.00047, p.minSweepTime / (p.traceLength - 1.0),
                0.95 * p.minSweepTime, s),
      KindRow<SEMStandardSetting>(Id(31), "SEMStandardSetting"),
      KindRow<ACPStandardSetting>(Id(25), "ACPStandardSetting"),
      KindRow<CHPStandardSetting>(Id(5), "CHPStandardSetting"),
      KindRow<OBWStandardSetting>(Id(6), "OBWStandardSetting"),
      KindRow<TDMAStandardSetting>(Id(7), "TDMAStandardSetting"),
      KindRow<Kdl::Ta::Dvb::DVBStandardSetting>(Id(51), "DVBStandardSetting"),
      BoolRow(Id(32), "SEMCompliant", false),
      BoolRow(Id(26), "ACPCompliant", false),
      BoolRow(Id(8), "CHPCompliant", false),
      BoolRow(Id(9), "OBWCompliant", false),
      BoolRow(Id(10), "TDMACompliant", false),
      BoolRow(Id(11), "CNCompliant", false),
      BoolRow(Id(50), "DVBCompliant", false),
      BoolRow(Id(64), "PowerCompliant", false),
      BoolRow(Id(65), "SemCompliant", false),
      BoolRow(Id(12), "StandardNonCompliancyIndicator", false),
      WstringRow(Id(13), "CurrentStandardName"),
      BoolRow(Id(18), "ForceSynchronicStopChange", false),
      EnumRow<OffOnType>(kNotStored, "SEMStandardLoaded", 0, kNoWrap),
      EnumRow<OffOnType>(Id(19), "CHPLevelAdjust", 0, kNoWrap),
      EnumRow<OffOnType>(Id(20), "OBWLevelAdjust", 0, kNoWrap),
      EnumRow<OffOnType>(Id(21), "TDMALevelAdjust", 0, kNoWrap),
      EnumRow<OffOnType>(Id(33), "SEMLevelAdjust", 0, kNoWrap),
      EnumRow<OffOnType>(Id(57), "DvbCarrierNoiseEnabled", 1, kWrap),
      EnumRow<OffOnType>(Id(62), "CarrierNoiseUseDefaultFrequencyOffse", 1, kWrap),
      EnumRow<OffOnType>(Id(58), "DvbShoulderAttenuationEnabled", 1, kWrap),
      EnumRow<OffOnType>(Id(59), "DvbOccupiedBandwidthEnabled", 1, kWrap),
      EnumRow<OffOnType>(Id(60), "DvbFrequencyResponseEnabled", 1, kWrap),
      EnumRow<OffOnType>(Id(61), "DvbChannelPowerEnabled", 1, kWrap),
      EnumRow<LevelAdjustState>(Id(22), "LevelAdjustState", 0, kNoWrap),
      BoolRow(Id(27), "CHPAttenuatorAdjustmentActive", false),
      DoubleRow(Id(28), "SavedReferenceLevel", -20.0, p.minReferenceLevel, p.maxReferenceLevel,
                Sys::Unit::dBm),
      DoubleRow(Id(14), "CHPStartFrequency", fmin, fmin + 83.3 - 100'000'000'000.0,
                fmax - 916.6 + 100'000'000'000.0, hz),
      DoubleRow(Id(15), "CHPStopFrequency", fmin, fmin + 916.6 - 100'000'000'000.0,
                fmax - 83.3 + 100'000'000'000.0, hz),
      DoubleRow(Id(16), "TDMAStartTime", p.minTdmaStartTime, p.minTdmaStartTime, p.maxSweepTime, s),
      DoubleRow(Id(17), "TDMAStopTime", 0.0, 0.0, p.maxSweepTime, s),
  };
}

auto MeasurementChannelRows(uint32_t i, const SaSetupParameters& p, const DoubleRounder* tenths) {
  const auto hz = Sys::Unit::Hertz;
  const double occupied = tenths->round(kOccupiedBandwidthInitial);
  return std::array{
      DoubleRow(Id(0), kChannelBandwidthNames.at(i), kChannelBandwidthInitial, 1000.0 / 1.2,
                (p.maxFrequency - p.minFrequency) / 1.2, hz),
      DoubleRow(Id(1), kOccupiedBandwidthNames.at(i), occupied, 1'000'000.0, 8'000'000.0, hz,
                tenths),
      DoubleRow(Id(2), kOccupiedBandwidthExtNames.at(i), occupied, 1'000'000.0, 8'000'000.0, hz,
                tenths),
  };
}

}  // namespace

SaMeasurementSettings::Channel::Channel(SettingFlags flags, uint32_t index,
                                        const SaSetupParameters& p, const DoubleRounder* tenths)
    : SettingsGroup(flags, MeasurementChannelRows(index, p, tenths)) {}

SaMeasurementSettings::SaMeasurementSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const DoubleRounder* tenths = makeHelper<SingleRangeDoubleRounder>(uint64_t{10});
  const auto leading = LeadingRows(p);
  reserveMembers(leading.size() + p.channelCount + 2);  // the channels, two rows after them
  build(leading);
  getMeasurementMode()->disableItem(7);
  getMeasurementMode()->disableItem(9);
  getMeasurementMode()->disableItem(8);
  getMeasurementMode()->disableItem(4);
  for (uint32_t item : {5u, 6u, 7u, 8u}) getChannelPowerUnit()->disableItem(item);

  channels_ = addEntries<Channel>(
      100, p.channelCount, [&](uint32_t i) { return makeGroup<Channel>(flags(), i, p, tenths); });
  // The carrier-noise offset follows the first channel's bandwidth as it is now.
  const double bandwidth =
      channels_.size() > 0 ? getChannelBandwidth(0)->getValue() : kChannelBandwidthInitial;
  build({
      DoubleRow(Id(55), "CarrierNoiseBandwidth", 100'000.0, 1.0, 10'000'000.0, Sys::Unit::Hertz),
      DoubleRow(Id(56), "CarrierNoiseFrequencyOffset", 0.5 * bandwidth + 500'000.0, -5 * bandwidth,
                5 * bandwidth, Sys::Unit::Hertz),
  });
}

void SaMeasurementSettings::afterUnserialize() {
  if (loadingApplicationNumber() == 9 && getMeasurementMode()->getItem() == 11)
    getMeasurementMode()->assign(12);
}

EnumSetting<MeasMode>* SaMeasurementSettings::getMeasurementMode() const {
  return get<EnumSetting<MeasMode>>(kMeasurementMode);
}
EnumSetting<TvEnum::TvStandard::Type>* SaMeasurementSettings::getTvStandard() const {
  return get<EnumSetting<TvEnum::TvStandard::Type>>(kTvStandard);
}
EnumSetting<TvEnum::SelectableTvStandard::Type>* SaMeasurementSettings::getSelectableTvStandard()
    const {
  return get<EnumSetting<TvEnum::SelectableTvStandard::Type>>(kSelectableTvStandard);
}
EnumSetting<AmptUnit>* SaMeasurementSettings::getChannelPowerUnit() const {
  return get<EnumSetting<AmptUnit>>(kChannelPowerUnit);
}
EnumSetting<ChannelPowerMode>* SaMeasurementSettings::getChannelPowerMode() const {
  return get<EnumSetting<ChannelPowerMode>>(kChannelPowerMode);
}
EnumSetting<OffOnType>* SaMeasurementSettings::getChannelPowerPerHertzMode() const {
  return get<EnumSetting<OffOnType>>(kChannelPowerPerHertzMode);
}
DoubleSetting* SaMeasurementSettings::getPercentPowerBandwidth() const {
  return get<DoubleSetting>(kPercentPowerBandwidth);
}
DoubleSetting* SaMeasurementSettings::getBurstLength() const {
  return get<DoubleSetting>(kBurstLength);
}
SEMStandardSetting* SaMeasurementSettings::getSemStandardSetting() const {
  return get<SEMStandardSetting>(kSemStandard);
}
ACPStandardSetting* SaMeasurementSettings::getAcpStandardSetting() const {
  return get<ACPStandardSetting>(kAcpStandard);
}
CHPStandardSetting* SaMeasurementSettings::getChpStandardSetting() const {
  return get<CHPStandardSetting>(kChpStandard);
}
OBWStandardSetting* SaMeasurementSettings::getObwStandardSetting() const {
  return get<OBWStandardSetting>(kObwStandard);
}
TDMAStandardSetting* SaMeasurementSettings::getTdmaStandardSetting() const {
  return get<TDMAStandardSetting>(kTdmaStandard);
}
Kdl::Ta::Dvb::DVBStandardSetting* SaMeasurementSettings::getDvbStandardSetting() const {
  return get<Kdl::Ta::Dvb::DVBStandardSetting>(kDvbStandard);
}
BoolSetting* SaMeasurementSettings::getStandardNonCompliancyIndicator() const {
  return get<BoolSetting>(kStandardNonCompliancyIndicator);
}
WstringSetting* SaMeasurementSettings::getCurrentStandardName() const {
  return get<WstringSetting>(kCurrentStandardName);
}
DoubleSetting* SaMeasurementSettings::getChpStartFrequency() const {
  return get<DoubleSetting>(kChpStartFrequency);
}
DoubleSetting* SaMeasurementSettings::getChpStopFrequency() const {
  return get<DoubleSetting>(kChpStopFrequency);
}
DoubleSetting* SaMeasurementSettings::getTdmaStartTime() const {
  return get<DoubleSetting>(kTdmaStartTime);
}
DoubleSetting* SaMeasurementSettings::getTdmaStopTime() const {
  return get<DoubleSetting>(kTdmaStopTime);
}
DoubleSetting* SaMeasurementSettings::getChannelBandwidth(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kChannelBandwidth);
}
DoubleSetting* SaMeasurementSettings::getOccupiedBandwidth(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kOccupiedBandwidth);
}
DoubleSetting* SaMeasurementSettings::getOccupiedBandwidthExt(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kOccupiedBandwidthExt);
}
DoubleSetting* SaMeasurementSettings::getCarrierNoiseBandwidth() const {
  return get<DoubleSetting>(kCarrierNoiseBandwidth);
}
DoubleSetting* SaMeasurementSettings::getCarrierNoiseFrequencyOffset() const {
  return get<DoubleSetting>(kCarrierNoiseFrequencyOffset);
}
EnumSetting<OffOnType>* SaMeasurementSettings::getDvbCarrierNoiseEnabled() const {
  return get<EnumSetting<OffOnType>>(kDvbCarrierNoiseEnabled);
}
EnumSetting<OffOnType>* SaMeasurementSettings::getDvbShoulderAttenuationEnabled() const {
  return get<EnumSetting<OffOnType>>(kDvbShoulderAttenuationEnabled);
}
EnumSetting<OffOnType>* SaMeasurementSettings::getDvbOccupiedBandwidthEnabled() const {
  return get<EnumSetting<OffOnType>>(kDvbOccupiedBandwidthEnabled);
}
EnumSetting<OffOnType>* SaMeasurementSettings::getDvbFrequencyResponseEnabled() const {
  return get<EnumSetting<OffOnType>>(kDvbFrequencyResponseEnabled);
}

}  // namespace Kdl::SA
