// The adjacent-channel power group of the spectrum analyzer: the channel layout (number,
// bandwidth and spacings of the transmission channels and of the adjacent channels), the limits
// per adjacent channel, and the start and stop frequency lists that the mediator of
// AcpFrequencyMediator.h derives from the layout (never stored; after a read they hold their
// construction values until the mediator has run).
//
// Stored ids (in the spectrum setup: 8): 10 "AcpNumberOfAdjChannels", 11
// "AcpAdjChannelBandwidths", 12 "AcpAdjChannelSpacings", 13 "AcpAdjChannelAbsLimits",
// 14 "AcpAdjChannelAbsLimitsEnabled", 15 "AcpAdjChannelRelLimits",
// 16 "AcpAdjChannelRelLimitsEnabled", 20 "AcpReferenceMode", 21 "AcpReferenceTxChannel",
// 22 "AcpDisplayMode", 23 "AcpPerHertzMode", 30 "AcpPowerUnit", 31 "AcpPowerMode",
// 32 the channel-power standard ("CHPStandardSetting"), 33 "AcpStandardCompliant",
// 40 "AcpLimitsCheckingEnabled", 50 "AcpNumberOfTxChannels", 51 "AcpTxChannelBandwidth",
// 52 "AcpTxChannelSpacings".
//
// A fresh group describes one transmission channel of 3.84 MHz around the middle of the
// frequency range; the power unit offers dBm, dBmV, dBuV, V and W (mask 0b11111).
#pragma once

#include <memory>

#include "setups/AcpFrequencyMediator.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"
#include "tables/TableSettings.h"

namespace Kdl::SA {

class SaAcpSettings : public SettingsGroup {
 public:
  explicit SaAcpSettings(const SaSetupParameters& p);

  Kdl::Common::EnumSetting<AcpReferenceMode>* getAcpReferenceMode() const;
  Kdl::Common::UnsignedIntegerSetting* getAcpReferenceTxChannel() const;
  Kdl::Common::EnumSetting<AcpDisplayMode>* getAcpDisplayMode() const;
  Kdl::Common::EnumSetting<OffOnType>* getAcpPerHertzMode() const;
  Kdl::Common::EnumSetting<AmptUnit>* getAcpPowerUnit() const;
  Kdl::Common::EnumSetting<ChannelPowerMode>* getAcpPowerMode() const;
  CHPStandardSetting* getChpStandardSetting() const;
  Kdl::Common::BoolSetting* getAcpStandardCompliant() const;
  Kdl::Common::EnumSetting<OffOnType>* getAcpLimitsCheckingEnabled() const;
  Kdl::Common::UnsignedIntegerSetting* getAcpNumberOfTxChannels() const;
  Kdl::Common::DoubleSetting* getAcpTxChannelBandwidth() const;
  Kdl::Common::DoubleVectorSetting* getAcpTxChannelSpacings() const;
  Kdl::Common::DoubleVectorSetting* getAcpTxChannelStartFreqs() const;
  Kdl::Common::DoubleVectorSetting* getAcpTxChannelStopFreqs() const;
  Kdl::Common::UnsignedIntegerSetting* getAcpNumberOfAdjChannels() const;
  Kdl::Common::DoubleVectorSetting* getAcpAdjChannelBandwidths() const;
  Kdl::Common::DoubleVectorSetting* getAcpAdjChannelSpacings() const;
  Kdl::Common::DoubleVectorSetting* getAcpLowerAdjChannelStartFreqs() const;
  Kdl::Common::DoubleVectorSetting* getAcpLowerAdjChannelStopFreqs() const;
  Kdl::Common::DoubleVectorSetting* getAcpUpperAdjChannelStartFreqs() const;
  Kdl::Common::DoubleVectorSetting* getAcpUpperAdjChannelStopFreqs() const;
  Kdl::Common::DoubleVectorSetting* getAcpAdjChannelAbsLimits() const;
  Kdl::Common::EnumVectorSetting<OffOnType>* getAcpAdjChannelAbsLimitsEnabled() const;
  Kdl::Common::DoubleVectorSetting* getAcpAdjChannelRelLimits() const;
  Kdl::Common::EnumVectorSetting<OffOnType>* getAcpAdjChannelRelLimitsEnabled() const;
};

// The mediator over the group's layout and derived lists, centred on `centerFrequency` (the
// spectrum frequency group's "CenterFreq[0]"); the caller runs it and keeps it no longer than
// the settings.
std::unique_ptr<ACPStartStopFrequencyMediator> MakeAcpFrequencyMediator(
    Kdl::Common::DoubleSetting* centerFrequency, const SaAcpSettings& acp);

}  // namespace Kdl::SA
