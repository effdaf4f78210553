// The spectrum analyzer's measurement group: which measurement function runs and how, the
// channel-power, adjacent-channel, occupied-bandwidth, TDMA, emission-mask and digital-TV
// standards with their compliance results, level-adjust states, gate times, the digital-TV
// sub-measurement switches, and per channel the channel and occupied bandwidths.
//
// Stored ids (in the spectrum setup: 6): 0 "MeasurementMode", 1 "ChannelPowerUnit",
// 2 "ChannelPowerMode", 3 "%PowerBandwidth", 4 "BurstLength", 5 "CHPStandardSetting",
// 6 "OBWStandardSetting", 7 "TDMAStandardSetting", 8 "CHPCompliant", 9 "OBWCompliant",
// 10 "TDMACompliant", 11 "CNCompliant", 12 "StandardNonCompliancyIndicator",
// 13 "CurrentStandardName", 14 "CHPStartFrequency", 15 "CHPStopFrequency", 16 "TDMAStartTime",
// 17 "TDMAStopTime", 18 "ForceSynchronicStopChange", 19 "CHPLevelAdjust", 20 "OBWLevelAdjust",
// 21 "TDMALevelAdjust", 22 "LevelAdjustState", 23 "MeasurementState", 24 "MeasurementSelect",
// 25 "ACPStandardSetting", 26 "ACPCompliant", 27 "CHPAttenuatorAdjustmentActive",
// 28 "SavedReferenceLevel", 30 "ChannelPowerPerHertzMode", 31 "SEMStandardSetting",
// 32 "SEMCompliant", 33 "SEMLevelAdjust", 50 "DVBCompliant", 51 "DVBStandardSetting",
// 52 "ExternalMeasurementMode", 53 "TvStandard", 54 "RequestedTvStandard",
// 55 "CarrierNoiseBandwidth", 56 "CarrierNoiseFrequencyOffset", 57 "DvbCarrierNoiseEnabled",
// 58 "DvbShoulderAttenuationEnabled", 59 "DvbOccupiedBandwidthEnabled",
// 60 "DvbFrequencyResponseEnabled", 61 "DvbChannelPowerEnabled",
// 62 "CarrierNoiseUseDefaultFrequencyOffse", 64 "PowerCompliant", 65 "SemCompliant", 100 + i
// channel i; in a channel 0 "ChannelBandwidth[i]", 1 "OccupiedBandwidth[i]",
// 2 "OccupiedBandwidthExt[i]". "InternalMeasurementMode", "PreviousMeasurementMode",
// "SelectableTvStandard", "TvStandardSwitchState", "EnableOccupiedBandwidthExt" and
// "SEMStandardLoaded" are never stored.
//
// Values derived at construction (the burst-length and channel-power limits, the carrier-noise
// offset from "ChannelBandwidth[0]", the selectable TV standard) are not recomputed later.
// After a read, a "MeasurementMode" item 11 becomes 12 while application 9 is being loaded
// (LoadingApplication.h).
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"
#include "tables/TableSettings.h"

namespace Kdl::SA {

class SaMeasurementSettings : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, const SaSetupParameters& p,
            const Kdl::Common::DoubleRounder* tenths);
  };

  explicit SaMeasurementSettings(const SaSetupParameters& p);

  void afterUnserialize() override;

  Kdl::Common::EnumSetting<MeasMode>* getMeasurementMode() const;
  Kdl::Common::EnumSetting<Sys::Ta::Enum::TvStandard::Type>* getTvStandard() const;
  Kdl::Common::EnumSetting<Sys::Ta::Enum::SelectableTvStandard::Type>* getSelectableTvStandard()
      const;
  Kdl::Common::EnumSetting<AmptUnit>* getChannelPowerUnit() const;
  Kdl::Common::EnumSetting<ChannelPowerMode>* getChannelPowerMode() const;
  Kdl::Common::EnumSetting<OffOnType>* getChannelPowerPerHertzMode() const;
  Kdl::Common::DoubleSetting* getPercentPowerBandwidth() const;
  Kdl::Common::DoubleSetting* getBurstLength() const;
  SEMStandardSetting* getSemStandardSetting() const;
  ACPStandardSetting* getAcpStandardSetting() const;
  CHPStandardSetting* getChpStandardSetting() const;
  OBWStandardSetting* getObwStandardSetting() const;
  TDMAStandardSetting* getTdmaStandardSetting() const;
  Kdl::Ta::Dvb::DVBStandardSetting* getDvbStandardSetting() const;
  Kdl::Common::BoolSetting* getStandardNonCompliancyIndicator() const;
  Kdl::Common::WstringSetting* getCurrentStandardName() const;
  Kdl::Common::DoubleSetting* getChpStartFrequency() const;
  Kdl::Common::DoubleSetting* getChpStopFrequency() const;
  Kdl::Common::DoubleSetting* getTdmaStartTime() const;
  Kdl::Common::DoubleSetting* getTdmaStopTime() const;
  Kdl::Common::DoubleSetting* getChannelBandwidth(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getOccupiedBandwidth(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getOccupiedBandwidthExt(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getCarrierNoiseBandwidth() const;
  Kdl::Common::DoubleSetting* getCarrierNoiseFrequencyOffset() const;
  Kdl::Common::EnumSetting<OffOnType>* getDvbCarrierNoiseEnabled() const;
  Kdl::Common::EnumSetting<OffOnType>* getDvbShoulderAttenuationEnabled() const;
  Kdl::Common::EnumSetting<OffOnType>* getDvbOccupiedBandwidthEnabled() const;
  Kdl::Common::EnumSetting<OffOnType>* getDvbFrequencyResponseEnabled() const;

 private:
  Entries<Channel> channels_;
};

}  // namespace Kdl::SA
