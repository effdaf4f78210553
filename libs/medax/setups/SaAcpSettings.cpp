#include "setups/SaAcpSettings.h"

#include <limits>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum AcpSlot : size_t {
  kReferenceMode,
  kReferenceTxChannel,
  kDisplayMode,
  kPerHertzMode,
  kPowerUnit,
  kPowerMode,
  kChpStandard,
  kStandardCompliant,
  kLimitsCheckingEnabled,
  kNumberOfTxChannels,
  kTxChannelBandwidth,
  kTxChannelSpacings,
  kTxChannelStartFreqs,
  kTxChannelStopFreqs,
  kNumberOfAdjChannels,
  kAdjChannelBandwidths,
  kAdjChannelSpacings,
  kLowerAdjChannelStartFreqs,
  kLowerAdjChannelStopFreqs,
  kUpperAdjChannelStartFreqs,
  kUpperAdjChannelStopFreqs,
  kAdjChannelAbsLimits,
  kAdjChannelAbsLimitsEnabled,
  kAdjChannelRelLimits,
  kAdjChannelRelLimitsEnabled,
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Half the bandwidth of the transmission channel of a fresh group.
constexpr double kHalfTxBandwidth = 1.92e6;

}  // namespace

SaAcpSettings::SaAcpSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const auto hz = Sys::Unit::Hertz;
  const double fmin = p.minFrequency, fmax = p.maxFrequency;
  build({
      EnumRow<AcpReferenceMode>(Id(20), "AcpReferenceMode", 0, kNoWrap),
      UnsignedRow(Id(21), "AcpReferenceTxChannel", 1, 1, 1),
      EnumRow<AcpDisplayMode>(Id(22), "AcpDisplayMode", 1, kNoWrap),
      EnumRow<OffOnType>(Id(23), "AcpPerHertzMode", 0, kWrap),
      EnumRow<AmptUnit>(Id(30), "AcpPowerUnit", 0, kNoWrap),
      EnumRow<ChannelPowerMode>(Id(31), "AcpPowerMode", 0, kNoWrap),
      KindRow<CHPStandardSetting>(Id(32), "CHPStandardSetting"),
      BoolRow(Id(33), "AcpStandardCompliant", false),
      EnumRow<OffOnType>(Id(40), "AcpLimitsCheckingEnabled", 0, kWrap),
      UnsignedRow(Id(50), "AcpNumberOfTxChannels", 1, 1, 12),
      DoubleRow(Id(51), "AcpTxChannelBandwidth", 3'840'000.0, 100.0, 2e9, hz),
      DoubleVectorRow(Id(52), "AcpTxChannelSpacings", 11, 5'000'000.0, 100.0, 2e9, hz),
      DoubleVectorRow(kNotStored, "AcpTxChannelStartFreqs", 12, fmin, -kInfinity, kInfinity, hz),
      DoubleVectorRow(kNotStored, "AcpTxChannelStopFreqs", 12, fmax, -kInfinity, kInfinity, hz),
      UnsignedRow(Id(10), "AcpNumberOfAdjChannels", 0, 0, 12),
      DoubleVectorRow(Id(11), "AcpAdjChannelBandwidths", 12, 3'840'000.0, 100.0, 2e9, hz),
      DoubleVectorRow(Id(12), "AcpAdjChannelSpacings", 12, 5'000'000.0, 100.0, 2e9, hz),
      DoubleVectorRow(kNotStored, "AcpLowerAdjChannelStartFreqs", 12, fmin, -kInfinity, kInfinity,
                      hz),
      DoubleVectorRow(kNotStored, "AcpLowerAdjChannelStopFreqs", 12, fmax, -kInfinity, kInfinity,
                      hz),
      DoubleVectorRow(kNotStored, "AcpUpperAdjChannelStartFreqs", 12, fmin, -kInfinity, kInfinity,
                      hz),
      DoubleVectorRow(kNotStored, "AcpUpperAdjChannelStopFreqs", 12, fmax, -kInfinity, kInfinity,
                      hz),
      DoubleVectorRow(Id(13), "AcpAdjChannelAbsLimits", 12, 0.0, -500.0, 500.0, Sys::Unit::dBm),
      EnumVectorRow<OffOnType>(Id(14), "AcpAdjChannelAbsLimitsEnabled"),
      DoubleVectorRow(Id(15), "AcpAdjChannelRelLimits", 12, 0.0, -500.0, 500.0, Sys::Unit::dB),
      EnumVectorRow<OffOnType>(Id(16), "AcpAdjChannelRelLimitsEnabled"),
  });
  for (uint32_t item : {5u, 6u, 7u, 8u}) getAcpPowerUnit()->disableItem(item);
  const double center = (fmin + fmax) / 2;
  getAcpTxChannelStartFreqs()->set(center - kHalfTxBandwidth, 0);
  getAcpTxChannelStopFreqs()->set(center + kHalfTxBandwidth, 0);
}

EnumSetting<AcpReferenceMode>* SaAcpSettings::getAcpReferenceMode() const {
  return get<EnumSetting<AcpReferenceMode>>(kReferenceMode);
}
UnsignedIntegerSetting* SaAcpSettings::getAcpReferenceTxChannel() const {
  return get<UnsignedIntegerSetting>(kReferenceTxChannel);
}
EnumSetting<AcpDisplayMode>* SaAcpSettings::getAcpDisplayMode() const {
  return get<EnumSetting<AcpDisplayMode>>(kDisplayMode);
}
EnumSetting<OffOnType>* SaAcpSettings::getAcpPerHertzMode() const {
  return get<EnumSetting<OffOnType>>(kPerHertzMode);
}
EnumSetting<AmptUnit>* SaAcpSettings::getAcpPowerUnit() const {
  return get<EnumSetting<AmptUnit>>(kPowerUnit);
}
EnumSetting<ChannelPowerMode>* SaAcpSettings::getAcpPowerMode() const {
  return get<EnumSetting<ChannelPowerMode>>(kPowerMode);
}
CHPStandardSetting* SaAcpSettings::getChpStandardSetting() const {
  return get<CHPStandardSetting>(kChpStandard);
}
BoolSetting* SaAcpSettings::getAcpStandardCompliant() const {
  return get<BoolSetting>(kStandardCompliant);
}
EnumSetting<OffOnType>* SaAcpSettings::getAcpLimitsCheckingEnabled() const {
  return get<EnumSetting<OffOnType>>(kLimitsCheckingEnabled);
}
UnsignedIntegerSetting* SaAcpSettings::getAcpNumberOfTxChannels() const {
  return get<UnsignedIntegerSetting>(kNumberOfTxChannels);
}
DoubleSetting* SaAcpSettings::getAcpTxChannelBandwidth() const {
  return get<DoubleSetting>(kTxChannelBandwidth);
}
DoubleVectorSetting* SaAcpSettings::getAcpTxChannelSpacings() const {
  return get<DoubleVectorSetting>(kTxChannelSpacings);
}
DoubleVectorSetting* SaAcpSettings::getAcpTxChannelStartFreqs() const {
  return get<DoubleVectorSetting>(kTxChannelStartFreqs);
}
DoubleVectorSetting* SaAcpSettings::getAcpTxChannelStopFreqs() const {
  return get<DoubleVectorSetting>(kTxChannelStopFreqs);
}
UnsignedIntegerSetting* SaAcpSettings::getAcpNumberOfAdjChannels() const {
  return get<UnsignedIntegerSetting>(kNumberOfAdjChannels);
}
DoubleVectorSetting* SaAcpSettings::getAcpAdjChannelBandwidths() const {
  return get<DoubleVectorSetting>(kAdjChannelBandwidths);
}
DoubleVectorSetting* SaAcpSettings::getAcpAdjChannelSpacings() const {
  return get<DoubleVectorSetting>(kAdjChannelSpacings);
}
DoubleVectorSetting* SaAcpSettings::getAcpLowerAdjChannelStartFreqs() const {
  return get<DoubleVectorSetting>(kLowerAdjChannelStartFreqs);
}
DoubleVectorSetting* SaAcpSettings::getAcpLowerAdjChannelStopFreqs() const {
  return get<DoubleVectorSetting>(kLowerAdjChannelStopFreqs);
}
DoubleVectorSetting* SaAcpSettings::getAcpUpperAdjChannelStartFreqs() const {
  return get<DoubleVectorSetting>(kUpperAdjChannelStartFreqs);
}
DoubleVectorSetting* SaAcpSettings::getAcpUpperAdjChannelStopFreqs() const {
  return get<DoubleVectorSetting>(kUpperAdjChannelStopFreqs);
}
DoubleVectorSetting* SaAcpSettings::getAcpAdjChannelAbsLimits() const {
  return get<DoubleVectorSetting>(kAdjChannelAbsLimits);
}
EnumVectorSetting<OffOnType>* SaAcpSettings::getAcpAdjChannelAbsLimitsEnabled() const {
  return get<EnumVectorSetting<OffOnType>>(kAdjChannelAbsLimitsEnabled);
}
DoubleVectorSetting* SaAcpSettings::getAcpAdjChannelRelLimits() const {
  return get<DoubleVectorSetting>(kAdjChannelRelLimits);
}
EnumVectorSetting<OffOnType>* SaAcpSettings::getAcpAdjChannelRelLimitsEnabled() const {
  return get<EnumVectorSetting<OffOnType>>(kAdjChannelRelLimitsEnabled);
}

std::unique_ptr<ACPStartStopFrequencyMediator> MakeAcpFrequencyMediator(
    DoubleSetting* centerFrequency, const SaAcpSettings& acp) {
  return std::make_unique<ACPStartStopFrequencyMediator>(
      kAcpMediatorName, centerFrequency, acp.getAcpNumberOfTxChannels(),
      acp.getAcpTxChannelBandwidth(), acp.getAcpTxChannelSpacings(),
      acp.getAcpNumberOfAdjChannels(), acp.getAcpAdjChannelBandwidths(),
      acp.getAcpAdjChannelSpacings(), acp.getAcpTxChannelStartFreqs(),
      acp.getAcpTxChannelStopFreqs(), acp.getAcpLowerAdjChannelStartFreqs(),
      acp.getAcpLowerAdjChannelStopFreqs(), acp.getAcpUpperAdjChannelStartFreqs(),
      acp.getAcpUpperAdjChannelStopFreqs());
}

}  // namespace Kdl::SA
