/*
 * Builds the amplitude hardware settings as one fixed table of group rows followed by a nested
 * group per channel. The constructor arguments say which hardware exists; they are recorded as
 * settings and also decide which items the channel switches offer. The getters read no hardware
 * and compute nothing: they return the setting at a fixed slot, for channel settings after picking
 * the channel. Each slot enum must therefore match the order of its table.
 */
#include "setups/HwRelatedAmplitudeSetup.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

// Positions of the rows that the constructor passes to build(). The ids have gaps and the slots do
// not: kPreAmplifierAvailable is slot 4 with id 20.
enum HwGroupSlot : size_t {
  kRfInput,
  kRfImpedance,
  kMatchingPad,
  kRfImpedanceManual,
  kPreAmplifierAvailable,
  kPreselectorAvailable,
  kLogDetectorAvailable,
  kLogDetectorEnabled,
  kLogDetectorResult,
  kTrackingGeneratorEnabled,
  kTrackingGeneratorAttenuation,
};
// Positions in HwChannelRows(), counted from 0 in each channel; kPreselectorEnabled is slot 7
// although its id is 31.
enum HwChannelSlot : size_t {
  kAutoRfAttenuationMode,
  kAutoRfAttenuation,
  kDynamicRange,
  kRfAttenuation,
  kRfAttenuationIndicator,
  kPreAmplifierRequested,
  kPreAmplifierEnabled,
  kPreselectorEnabled,
  kPreselectorBand,
  kPreselectorTuningDac,
};

// Two names per setting, so at(i) raises std::out_of_range when a third channel is built.
constexpr auto kAutoRfAttenuationModeNames = KDL_NAMES2("AutoRfAttenuationMode");
constexpr auto kAutoRfAttenuationNames = KDL_NAMES2("AutoRfAttenuation");
constexpr auto kDynamicRangeNames = KDL_NAMES2("DynamicRange");
constexpr auto kRfAttenuationNames = KDL_NAMES2("RfAttenuation");
constexpr auto kRfAttenuationIndicatorNames = KDL_NAMES2("RfAttenuationIndicator");
constexpr auto kPreAmplifierRequestedNames = KDL_NAMES2("PreAmplifierRequested");
constexpr auto kPreAmplifierEnabledNames = KDL_NAMES2("PreAmplifierEnabled");
constexpr auto kPreselectorEnabledNames = KDL_NAMES2("PreselectorEnabled");
constexpr auto kPreselectorBandNames = KDL_NAMES2("PreselectorBand");
constexpr auto kPreselectorTuningDacNames = KDL_NAMES2("PreselectorTuningDac");

// Bit n of an item mask admits item n; 0b01 leaves Off as the single choice.
constexpr uint32_t kOffOnly = 0b01;

// The rows of one channel, in the order of HwChannelSlot. Attenuation starts at 10 dB with
// automatic attenuation on, so maxRfAttenuation has to be at least 10 for that default to lie
// within its limits. "PreAmplifierRequested" keeps both items even without a preamplifier, whereas
// "PreAmplifierEnabled" is then held to Off: a request can be recorded that the hardware cannot
// meet.
auto HwChannelRows(uint32_t i, double maxRfAttenuation, bool preamplifier, bool preselector) {
  return std::array{
      EnumRow<AutoRfAttn>(Id(10), kAutoRfAttenuationModeNames.at(i), 1, kNoWrap),
      EnumRow<OffOnType>(Id(11), kAutoRfAttenuationNames.at(i), 1, kNoWrap),
      EnumRow<DynRange>(Id(12), kDynamicRangeNames.at(i), 0, kNoWrap),
      DoubleRow(Id(13), kRfAttenuationNames.at(i), 10.0, 0.0, maxRfAttenuation, Sys::Unit::dB),
      BoolRow(Id(14), kRfAttenuationIndicatorNames.at(i), false),
      EnumRow<OffOnType>(Id(20), kPreAmplifierRequestedNames.at(i), 0, kNoWrap),
      EnumRow<OffOnType>(Id(21), kPreAmplifierEnabledNames.at(i), 0, kNoWrap,
                         preamplifier ? kAllItems : kOffOnly),
      EnumRow<OffOnType>(Id(31), kPreselectorEnabledNames.at(i), 0, kNoWrap,
                         preselector ? kAllItems : kOffOnly),
      EnumRow<PresBand>(Id(32), kPreselectorBandNames.at(i), 9, kNoWrap),
      UnsignedRow(Id(33), kPreselectorTuningDacNames.at(i), 0, 0, 4095),
  };
}

}  // namespace

// The two flags only choose the item masks; the channel does not keep them.
HwRelatedAmplitudeSetup::Channel::Channel(SettingFlags flags, uint32_t index,
                                          double maxRfAttenuation, bool preamplifier,
                                          bool preselector)
    : SettingsGroup(flags, HwChannelRows(index, maxRfAttenuation, preamplifier, preselector)) {}

// The flags of the group are set first, then its own rows are built, then the channels, which copy
// those flags through flags().
HwRelatedAmplitudeSetup::HwRelatedAmplitudeSetup(
    bool checkOnCommit, bool transactional, uint32_t channels, double maxRfAttenuation,
    bool preamplifierAvailable, bool preselectorAvailable, bool logDetectorAvailable,
    OffOnType trackingGeneratorEnabled, double maxTrackingGeneratorAttenuation)
    : SettingsGroup({checkOnCommit, transactional}) {
  // Made before build() because the tracking generator attenuation row carries its pointer. That
  // row alone uses it; the RF attenuation of a channel has no rounder.
  const DoubleRounder* wholeDecibels = makeHelper<IntegerDoubleRounder>();
  // The 11 must follow the number of rows listed below; with two channels the group has 13
  // members.
  reserveMembers(11 + channels);  // the rows below, then the channels
  // The three availability flags are ordinary settings here. The channels take their item masks
  // from the constructor arguments, not from these settings, so a later change of a flag does not
  // by itself pass through this code to the masks.
  build({
      EnumRow<RfInput>(Id(10), "RfInput", 0, kNoWrap),
      DoubleRow(Id(11), "RfImpedance", 50.0, 50.0, 75.0, Sys::Unit::Ohm),
      EnumRow<MatchingPad>(Id(12), "MatchingPad", 0, kNoWrap),
      DoubleRow(Id(13), "RfImpedanceManual", 0.0, -30.0, 30.0, Sys::Unit::dB),
      BoolRow(Id(20), "PreAmplifierAvailable", preamplifierAvailable),
      BoolRow(Id(21), "PreselectorAvailable", preselectorAvailable),
      BoolRow(Id(22), "LogDetectorAvailable", logDetectorAvailable),
      EnumRow<OffOnType>(Id(23), "LogDetectorEnabled", 0, kNoWrap),
      DoubleRow(Id(24), "LogDetectorResult", 0.0, -100.0, 100.0, Sys::Unit::dB),
      EnumRow<OffOnType>(Id(30), "TrackingGeneratorEnabled",
                         static_cast<uint32_t>(trackingGeneratorEnabled), kNoWrap),
      DoubleRow(Id(31), "TrackingGeneratorAttenuation", 10.0, 0.0, maxTrackingGeneratorAttenuation,
                Sys::Unit::dB, wholeDecibels),
  });
  // Added after the 11 rows so that these keep slots 0 to 10; channel 1 gets id 101. The same
  // attenuation limit and hardware flags go to each channel.
  channels_ = addEntries<Channel>(100, channels, [&](uint32_t i) {
    return makeGroup<Channel>(flags(), i, maxRfAttenuation, preamplifierAvailable,
                              preselectorAvailable);
  });
}

// The type given to get() has to agree with the row built at that slot, so changing the kind of a
// row means changing its getter too.
EnumSetting<RfInput>* HwRelatedAmplitudeSetup::getRfInput() const {
  return get<EnumSetting<RfInput>>(kRfInput);
}
DoubleSetting* HwRelatedAmplitudeSetup::getRfImpedance() const {
  return get<DoubleSetting>(kRfImpedance);
}
EnumSetting<MatchingPad>* HwRelatedAmplitudeSetup::getMatchingPad() const {
  return get<EnumSetting<MatchingPad>>(kMatchingPad);
}
DoubleSetting* HwRelatedAmplitudeSetup::getRfImpedanceManual() const {
  return get<DoubleSetting>(kRfImpedanceManual);
}
BoolSetting* HwRelatedAmplitudeSetup::getPreAmplifierAvailable() const {
  return get<BoolSetting>(kPreAmplifierAvailable);
}
BoolSetting* HwRelatedAmplitudeSetup::getPreselectorAvailable() const {
  return get<BoolSetting>(kPreselectorAvailable);
}
BoolSetting* HwRelatedAmplitudeSetup::getLogDetectorAvailable() const {
  return get<BoolSetting>(kLogDetectorAvailable);
}
EnumSetting<OffOnType>* HwRelatedAmplitudeSetup::getLogDetectorEnabled() const {
  return get<EnumSetting<OffOnType>>(kLogDetectorEnabled);
}
DoubleSetting* HwRelatedAmplitudeSetup::getLogDetectorResult() const {
  return get<DoubleSetting>(kLogDetectorResult);
}
EnumSetting<OffOnType>* HwRelatedAmplitudeSetup::getTrackingGeneratorEnabled() const {
  return get<EnumSetting<OffOnType>>(kTrackingGeneratorEnabled);
}
DoubleSetting* HwRelatedAmplitudeSetup::getTrackingGeneratorAttenuation() const {
  return get<DoubleSetting>(kTrackingGeneratorAttenuation);
}

// From here on the slots are those of HwChannelSlot and count within the chosen channel.
EnumSetting<AutoRfAttn>* HwRelatedAmplitudeSetup::getAutoRfAttenuationMode(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<AutoRfAttn>>(kAutoRfAttenuationMode);
}
EnumSetting<OffOnType>* HwRelatedAmplitudeSetup::getAutoRfAttenuation(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kAutoRfAttenuation);
}
EnumSetting<DynRange>* HwRelatedAmplitudeSetup::getDynamicRange(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<DynRange>>(kDynamicRange);
}
DoubleSetting* HwRelatedAmplitudeSetup::getRfAttenuation(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kRfAttenuation);
}
BoolSetting* HwRelatedAmplitudeSetup::getRfAttenuationIndicator(uint32_t c) const {
  return channels_.at(c).get<BoolSetting>(kRfAttenuationIndicator);
}
EnumSetting<OffOnType>* HwRelatedAmplitudeSetup::getPreAmplifierRequested(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kPreAmplifierRequested);
}
EnumSetting<OffOnType>* HwRelatedAmplitudeSetup::getPreAmplifierEnabled(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kPreAmplifierEnabled);
}
EnumSetting<OffOnType>* HwRelatedAmplitudeSetup::getPreselectorEnabled(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kPreselectorEnabled);
}
EnumSetting<PresBand>* HwRelatedAmplitudeSetup::getPreselectorBand(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<PresBand>>(kPreselectorBand);
}
UnsignedIntegerSetting* HwRelatedAmplitudeSetup::getPreselectorTuningDac(uint32_t c) const {
  return channels_.at(c).get<UnsignedIntegerSetting>(kPreselectorTuningDac);
}

}  // namespace Kdl::SA
