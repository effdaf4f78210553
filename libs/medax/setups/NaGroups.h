// The network analyzer's bandwidth, sweep and frequency groups, built from its record.
//
// Stored ids (in the network-analyzer setup: bandwidth 2, sweep 3, frequency 0):
//   NaBandwidthSetup    0 resolution bandwidth, 1 video bandwidth (ModeGroups.h)
//   NaSweepSetup        10 sweep time, 20 sweep count, 30 trigger
//   NaFrequencySetup    0 center-frequency block, 1 and 2 channel-table groups
//                       (FrequencySetups.h), 10 + i channel i; in a channel
//                       0 "StartFreqRestore[i]", 1 "StopFreqRestore[i]"
#pragma once

#include <array>
#include <cstdint>

#include "setups/FrequencySetups.h"
#include "setups/ModeGroups.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

// Resolution bandwidth 10 kHz, video bandwidth 1 kHz and always off.
class NaBandwidthSetup : public ModeBandwidthGroup {
 public:
  explicit NaBandwidthSetup(const NaSetupParameters& p);
};

class NaSweepSetup : public ModeSweepGroup {
 public:
  explicit NaSweepSetup(const NaSetupParameters& p);
};

// The frequency offset is pinned to 0 and only center/span and start/stop entry are offered.
class NaFrequencySetup : public FrequencyGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, const NaSetupParameters& p);
  };

  explicit NaFrequencySetup(const NaSetupParameters& p);

  // The "ChannelTable" setting of channel-table group 0 or 1; std::out_of_range beyond.
  ChannelTableSetting* getChannelTable(uint32_t table) const;

  Kdl::Common::DoubleSetting* getStartFreqRestore(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getStopFreqRestore(uint32_t channel) const;

 private:
  std::array<ChannelTableSetup*, 2> channelTableSetups_{};
  Entries<Channel> channels_;
};

// The adjustments of the network-analyzer and distance-to-fault frequency groups: input by
// channel, pilot and vision carrier disabled; the frequency offset limited to 0.
void PinFrequencyOffsetAndInputModes(CenterFrequencySetup& center);

}  // namespace Kdl::SA
