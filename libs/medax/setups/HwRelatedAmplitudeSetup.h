// The hardware side of the amplitude path: RF input and impedance, which of preamplifier,
// preselector and logarithmic detector exist, the log detector, the tracking generator, and per
// measurement channel the RF attenuation, preamplifier and preselector. The spectrum-analyzer,
// network-analyzer and distance-to-fault amplitude groups own one (under their id 10).
//
// Stored ids: 10 "RfInput", 11 "RfImpedance", 12 "MatchingPad", 13 "RfImpedanceManual",
// 20 / 21 / 22 the availability flags, 23 "LogDetectorEnabled", 24 "LogDetectorResult",
// 30 "TrackingGeneratorEnabled", 31 "TrackingGeneratorAttenuation", 100 + i channel i. In a
// channel: 10 "AutoRfAttenuationMode[i]", 11 "AutoRfAttenuation[i]", 12 "DynamicRange[i]",
// 13 "RfAttenuation[i]", 14 "RfAttenuationIndicator[i]", 20 "PreAmplifierRequested[i]",
// 21 "PreAmplifierEnabled[i]", 31 "PreselectorEnabled[i]", 32 "PreselectorBand[i]",
// 33 "PreselectorTuningDac[i]". The availability flags travel like any setting: a file read
// back restores the availability of the writing instrument.
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"

namespace Kdl::SA {

class HwRelatedAmplitudeSetup : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, double maxRfAttenuation, bool preamplifier,
            bool preselector);
  };

  // Without a preamplifier (preselector) "PreAmplifierEnabled[i]" ("PreselectorEnabled[i]")
  // offers only item 0.
  HwRelatedAmplitudeSetup(bool checkOnCommit, bool transactional, uint32_t channels,
                          double maxRfAttenuation, bool preamplifierAvailable,
                          bool preselectorAvailable, bool logDetectorAvailable,
                          OffOnType trackingGeneratorEnabled,
                          double maxTrackingGeneratorAttenuation);

  Kdl::Common::EnumSetting<RfInput>* getRfInput() const;
  Kdl::Common::DoubleSetting* getRfImpedance() const;
  Kdl::Common::EnumSetting<MatchingPad>* getMatchingPad() const;
  Kdl::Common::DoubleSetting* getRfImpedanceManual() const;
  Kdl::Common::BoolSetting* getPreAmplifierAvailable() const;
  Kdl::Common::BoolSetting* getPreselectorAvailable() const;
  Kdl::Common::BoolSetting* getLogDetectorAvailable() const;
  Kdl::Common::EnumSetting<OffOnType>* getLogDetectorEnabled() const;
  Kdl::Common::DoubleSetting* getLogDetectorResult() const;
  Kdl::Common::EnumSetting<OffOnType>* getTrackingGeneratorEnabled() const;
  Kdl::Common::DoubleSetting* getTrackingGeneratorAttenuation() const;

  Kdl::Common::EnumSetting<AutoRfAttn>* getAutoRfAttenuationMode(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoRfAttenuation(uint32_t channel) const;
  Kdl::Common::EnumSetting<DynRange>* getDynamicRange(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getRfAttenuation(uint32_t channel) const;
  Kdl::Common::BoolSetting* getRfAttenuationIndicator(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierRequested(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierEnabled(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getPreselectorEnabled(uint32_t channel) const;
  Kdl::Common::EnumSetting<PresBand>* getPreselectorBand(uint32_t channel) const;
  Kdl::Common::UnsignedIntegerSetting* getPreselectorTuningDac(uint32_t channel) const;
  uint32_t getChannelCount() const { return channels_.size(); }

 private:
  Entries<Channel> channels_;
};

}  // namespace Kdl::SA
