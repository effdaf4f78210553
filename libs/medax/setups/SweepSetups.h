// The per-channel sweep groups that every mode's sweep group owns (SaGroups.h, NaGroups.h,
// DtfGroups.h): sweep time, sweep count and trigger.
//
// Stored ids, in each group 10 + i channel i (for the built channels); in a channel:
//   SweepTimeSetup   0 "SweepTime[i]", 1 "AutoSweepTime[i]", 2 "SweepTimeIndicator[i]";
//                    "SweepTimeCritical[i]" is never stored
//   SweepCountSetup  0 "SweepMode[i]", 1 "SweepCount[i]"
//   TriggerSetup     0 "TriggerMode[i]", 1 "TriggerSource[i]", 2 "TriggerSlope[i]",
//                    3 "TriggerDelay[i]"
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"

namespace Kdl::SA {

class SweepTimeSetup : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, double minimum, double maximum, double initial);
  };

  // The limits and initial value of "SweepTime[i]" in seconds.
  SweepTimeSetup(bool checkOnCommit, bool transactional, uint32_t channels, double minimum,
                 double maximum, double initial);

  Kdl::Common::DoubleSetting* getSweepTime(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoSweepTime(uint32_t channel) const;
  Kdl::Common::BoolSetting* getSweepTimeIndicator(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getSweepTimeCritical(uint32_t channel) const;
  uint32_t getChannelCount() const { return channels_.size(); }

 private:
  Entries<Channel> channels_;
};

class SweepCountSetup : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index);
  };

  SweepCountSetup(bool checkOnCommit, bool transactional, uint32_t channels);

  Kdl::Common::EnumSetting<SweepMode>* getSweepMode(uint32_t channel) const;
  Kdl::Common::UnsignedIntegerSetting* getSweepCount(uint32_t channel) const;
  uint32_t getChannelCount() const { return channels_.size(); }

 private:
  Entries<Channel> channels_;
};

// Its trigger delays round to whole microseconds: the group's rounder, which the sweep groups'
// gate and burst delays borrow as well.
class TriggerSetup : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, const Kdl::Common::DoubleRounder* microseconds);
  };

  TriggerSetup(bool checkOnCommit, bool transactional, uint32_t channels);

  Kdl::Common::EnumSetting<TriggerMode>* getTriggerMode(uint32_t channel) const;
  Kdl::Common::EnumSetting<TriggerSource>* getTriggerSource(uint32_t channel) const;
  Kdl::Common::EnumSetting<TriggerSlope>* getTriggerSlope(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getTriggerDelay(uint32_t channel) const;
  // Multiples of 1 microsecond.
  const Kdl::Common::SingleRangeDoubleRounder* getRounder() const { return rounder_; }
  uint32_t getChannelCount() const { return channels_.size(); }

 private:
  const Kdl::Common::SingleRangeDoubleRounder* rounder_;
  Entries<Channel> channels_;
};

}  // namespace Kdl::SA
