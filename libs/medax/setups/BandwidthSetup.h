// One filter bandwidth (resolution or video bandwidth) of an analyzer mode, per measurement
// channel. The mode bandwidth groups own two of them (ModeGroups: SaGroups.h, NaGroups.h,
// DtfGroups.h) and pass the mode's limits.
//
// Stored ids: 10 + i channel i (for the built channels); in a channel 0 "Enabled[i]",
// 1 "Value[i]", 2 "Auto[i]", 3 "Indicator[i]".
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"

namespace Kdl::SA {

class BandwidthSetup : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, double minimum, double maximum, double initial);
  };

  // channels: 1 or 2; the limits and initial value of "Value[i]" in Hz.
  BandwidthSetup(bool checkOnCommit, bool transactional, uint32_t channels, double minimum,
                 double maximum, double initial);

  Kdl::Common::EnumSetting<OffOnType>* getEnabled(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getValue(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getAuto(uint32_t channel) const;
  Kdl::Common::BoolSetting* getIndicator(uint32_t channel) const;
  uint32_t getChannelCount() const { return channels_.size(); }

 private:
  Entries<Channel> channels_;
};

}  // namespace Kdl::SA
