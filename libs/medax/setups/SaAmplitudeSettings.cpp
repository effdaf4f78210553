#include "setups/SaAmplitudeSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum AmplitudeSlot : size_t {
  kReferenceOffset,
  kPrimaryTransducer,
  kSecondaryTransducer,
  kIsotropicMeasurement,  // built after the channels and traces
};
enum AmplitudeChannelSlot : size_t { kReferenceLevel, kInternalReferenceLevel, kRefLevelIndicator };
enum TraceSlot : size_t {
  kAmplitudeUnit,
  kScaleUnit,
  kScaleType,
  kScaleRange,
  kReferencePosition,
};

constexpr auto kReferenceLevelNames = KDL_NAMES2("HvmReferenceLevel");
constexpr auto kInternalReferenceLevelNames = KDL_NAMES2("HvmInternalReferenceLevel");
constexpr auto kRefLevelIndicatorNames = KDL_NAMES2("HvmRefLevelIndicator");
constexpr auto kAmplitudeUnitNames = KDL_NAMES2("HvmAmplitudeUnit");
constexpr auto kScaleUnitNames = KDL_NAMES2("HvmScaleUnit");
constexpr auto kScaleTypeNames = KDL_NAMES2("HvmScaleType");
constexpr auto kScaleRangeNames = KDL_NAMES2("HvmScaleRange");
constexpr auto kReferencePositionNames = KDL_NAMES2("HvmReferencePosition");

// A transducer setting owning a new, empty transducer with one direction.
Setting* MakeTransducerSetting(const SettingRow& row, SettingFlags flags,
                               Kdl::Common::SetupStorage* storage) {
  return NewSetting<TransducerSetting>(storage, row.name, flags.checkOnCommit, flags.transactional,
                                       std::make_unique<Sys::SA::Transducer>(1));
}

SettingRow TransducerRow(MemberId id, const char* name) {
  return {.name = name, .make = &MakeTransducerSetting, .id = id};
}

auto AmplitudeChannelRows(uint32_t i, const SaSetupParameters& p) {
  return std::array{
      DoubleRow(Id(10), kReferenceLevelNames.at(i), -20.0, p.minReferenceLevel, p.maxReferenceLevel,
                Sys::Unit::dBm),
      DoubleRow(Id(12), kInternalReferenceLevelNames.at(i), -20.0, p.minReferenceLevel,
                p.maxReferenceLevel, Sys::Unit::dBm),
      BoolRow(Id(11), kRefLevelIndicatorNames.at(i), false),
  };
}

auto TraceRows(uint32_t i, const DoubleStepper* stepper, const DoubleRounder* rounder) {
  return std::array{
      EnumRow<AmptUnit>(Id(0), kAmplitudeUnitNames.at(i), 0, kNoWrap),
      EnumRow<Sys::Ta::Enum::ScaleUnit::Type>(Id(4), kScaleUnitNames.at(i), 1, kNoWrap),
      EnumRow<ScaleType>(Id(1), kScaleTypeNames.at(i), 1, kNoWrap),
      EnumDoubleRow<MagnitudeRange>(Id(2), kScaleRangeNames.at(i), 100.0),
      DoubleRow(Id(3), kReferencePositionNames.at(i), 1.0, 0.0, 1.0, Sys::Unit::None, rounder,
                stepper, stepper),
  };
}

}  // namespace

SaAmplitudeSettings::Channel::Channel(SettingFlags flags, uint32_t index,
                                      const SaSetupParameters& p)
    : SettingsGroup(flags, AmplitudeChannelRows(index, p)) {}

SaAmplitudeSettings::Trace::Trace(SettingFlags flags, uint32_t index, const DoubleStepper* stepper,
                                  const DoubleRounder* rounder)
    : SettingsGroup(flags, TraceRows(index, stepper, rounder)) {
  for (uint32_t item : {5u, 6u, 7u, 8u})
    get<EnumSetting<AmptUnit>>(kAmplitudeUnit)->disableItem(item);
}

SaAmplitudeSettings::SaAmplitudeSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const DoubleStepper* tenthStep = makeHelper<LinearDoubleStepper>(0.1);
  const DoubleRounder* tenths = makeHelper<SingleRangeDoubleRounder>(uint64_t{10});
  // The hardware group, three rows, the channels, the traces, one row.
  reserveMembers(1 + 3 + p.channelCount + p.traceCount + 1);
  hardware_ =
      addGroup(Id(10), makeGroup<HwRelatedAmplitudeSetup>(
                           p.checkOnCommit, p.transactional, p.channelCount, p.maxRfAttenuation,
                           p.preamplifierAvailable, p.preselectorAvailable, p.logDetectorAvailable,
                           OffOnType::Off, 30.0));
  hardware_->getTrackingGeneratorEnabled()->setEnabledMask(0b01);
  build({
      DoubleRow(Id(20), "HvmReferenceOffset", 0.0, -100.0, 100.0, Sys::Unit::dB),
      TransducerRow(Id(30), "HvmPrimaryTransducer"),
      TransducerRow(Id(31), "HvmSecondaryTransducer"),
  });
  channels_ = addEntries<Channel>(100, p.channelCount,
                                  [&](uint32_t i) { return makeGroup<Channel>(flags(), i, p); });
  traces_ = addEntries<Trace>(
      110, p.traceCount,
      [&](uint32_t i) { return makeGroup<Trace>(flags(), i, tenthStep, tenths); }, 10);
  build({EnumRow<OffOnType>(Id(32), "IsotropicMeasurement", 0, kWrap)});
}

EnumSetting<RfInput>* SaAmplitudeSettings::getRfInput() const {
  return hardware_->getRfInput();
}
DoubleSetting* SaAmplitudeSettings::getRfImpedanceManual() const {
  return hardware_->getRfImpedanceManual();
}
BoolSetting* SaAmplitudeSettings::getPreAmplifierAvailable() const {
  return hardware_->getPreAmplifierAvailable();
}
BoolSetting* SaAmplitudeSettings::getPreselectorAvailable() const {
  return hardware_->getPreselectorAvailable();
}
EnumSetting<AutoRfAttn>* SaAmplitudeSettings::getAutoRfAttenuationMode(uint32_t c) const {
  return hardware_->getAutoRfAttenuationMode(c);
}
EnumSetting<OffOnType>* SaAmplitudeSettings::getAutoRfAttenuation(uint32_t c) const {
  return hardware_->getAutoRfAttenuation(c);
}
EnumSetting<DynRange>* SaAmplitudeSettings::getDynamicRange(uint32_t c) const {
  return hardware_->getDynamicRange(c);
}
DoubleSetting* SaAmplitudeSettings::getRfAttenuation(uint32_t c) const {
  return hardware_->getRfAttenuation(c);
}
BoolSetting* SaAmplitudeSettings::getRfAttenuationIndicator(uint32_t c) const {
  return hardware_->getRfAttenuationIndicator(c);
}
EnumSetting<OffOnType>* SaAmplitudeSettings::getPreAmplifierRequested(uint32_t c) const {
  return hardware_->getPreAmplifierRequested(c);
}
EnumSetting<OffOnType>* SaAmplitudeSettings::getPreAmplifierEnabled(uint32_t c) const {
  return hardware_->getPreAmplifierEnabled(c);
}
EnumSetting<OffOnType>* SaAmplitudeSettings::getPreselectorEnabled(uint32_t c) const {
  return hardware_->getPreselectorEnabled(c);
}
DoubleSetting* SaAmplitudeSettings::getReferenceOffset() const {
  return get<DoubleSetting>(kReferenceOffset);
}
TransducerSetting* SaAmplitudeSettings::getPrimaryTransducer() const {
  return get<TransducerSetting>(kPrimaryTransducer);
}
TransducerSetting* SaAmplitudeSettings::getSecondaryTransducer() const {
  return get<TransducerSetting>(kSecondaryTransducer);
}
EnumSetting<OffOnType>* SaAmplitudeSettings::getIsotropicMeasurement() const {
  return get<EnumSetting<OffOnType>>(kIsotropicMeasurement);
}
DoubleSetting* SaAmplitudeSettings::getReferenceLevel(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kReferenceLevel);
}
DoubleSetting* SaAmplitudeSettings::getInternalReferenceLevel(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kInternalReferenceLevel);
}
BoolSetting* SaAmplitudeSettings::getRefLevelIndicator(uint32_t c) const {
  return channels_.at(c).get<BoolSetting>(kRefLevelIndicator);
}
EnumSetting<AmptUnit>* SaAmplitudeSettings::getAmplitudeUnit(uint32_t t) const {
  return traces_.at(t).get<EnumSetting<AmptUnit>>(kAmplitudeUnit);
}
EnumSetting<Sys::Ta::Enum::ScaleUnit::Type>* SaAmplitudeSettings::getScaleUnit(uint32_t t) const {
  return traces_.at(t).get<EnumSetting<Sys::Ta::Enum::ScaleUnit::Type>>(kScaleUnit);
}
EnumSetting<ScaleType>* SaAmplitudeSettings::getScaleType(uint32_t t) const {
  return traces_.at(t).get<EnumSetting<ScaleType>>(kScaleType);
}
EnumDoubleSetting<MagnitudeRange>* SaAmplitudeSettings::getScaleRange(uint32_t t) const {
  return traces_.at(t).get<EnumDoubleSetting<MagnitudeRange>>(kScaleRange);
}
DoubleSetting* SaAmplitudeSettings::getReferencePosition(uint32_t t) const {
  return traces_.at(t).get<DoubleSetting>(kReferencePosition);
}

}  // namespace Kdl::SA
