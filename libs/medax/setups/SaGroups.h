// The spectrum analyzer's bandwidth, sweep and frequency groups, built from its record.
//
// Stored ids (in the spectrum setup: bandwidth 2, sweep 3, frequency 0):
//   SaBandwidthSettings   0 resolution bandwidth, 1 video bandwidth (ModeGroups.h)
//   SaSweepSettings       10 sweep time, 20 sweep count, 30 trigger, 40 + i channel i; in a
//                         channel 0 "TriggerLevelPercent[i]", 1 "TriggerLeveldBm[i]",
//                         2 "TdmaTriggerDelay[i]", 3 "GatedTriggerEnabled[i]", 4 "GateMode[i]",
//                         5 "GateDelay[i]", 6 "GateLength[i]", 7 "GatedTriggerSweepTime[i]"
//   SaFrequencySettings   0 center-frequency block, 1 channel-table group (FrequencySetups.h),
//                         10 + i channel i; in a channel 0 "HvmVisionCarrier[i]",
//                         1 "HvmPilotCarrier[i]", 2 "HvmSidebandPosition[i]";
//                         "HvmSavedSpan[i]" is never stored
#pragma once

#include <cstdint>

#include "setups/FrequencySetups.h"
#include "setups/ModeGroups.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

// The video bandwidth is always on: "Enabled[i]" item 1, only item 1 enabled.
class SaBandwidthSettings : public ModeBandwidthGroup {
 public:
  explicit SaBandwidthSettings(const SaSetupParameters& p);
};

class SaSweepSettings : public ModeSweepGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, const SaSetupParameters& p,
            const Kdl::Common::DoubleRounder* microseconds);
  };

  explicit SaSweepSettings(const SaSetupParameters& p);

  Kdl::Common::BoolSetting* getSweepTimeIndicator(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getTriggerLevelPercent(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getTriggerLeveldBm(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getTdmaTriggerDelay(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getGatedTriggerSweepTime(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getGatedTriggerEnabled(uint32_t channel) const;
  Kdl::Common::EnumSetting<GatedTriggerMode>* getGateMode(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getGateDelay(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getGateLength(uint32_t channel) const;

 private:
  Entries<Channel> channels_;
};

class SaFrequencySettings : public FrequencyGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index);
  };

  explicit SaFrequencySettings(const SaSetupParameters& p);

  Kdl::Common::UnsignedIntegerSetting* getChannelNr(uint32_t channel) const;

  Kdl::Common::DoubleSetting* getVisionCarrier(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getPilotCarrier(uint32_t channel) const;
  Kdl::Common::EnumSetting<SidebandPosition>* getSidebandPosition(uint32_t channel) const;

 private:
  ChannelTableSetup* channelTableSetup_;
  Entries<Channel> channels_;
};

}  // namespace Kdl::SA
