// What the bandwidth and sweep groups of the analyzer modes share. The mode classes (SaGroups.h,
// NaGroups.h, DtfGroups.h) build these from their record and then make their own adjustments.
//
// Stored ids: bandwidth groups 0 resolution bandwidth, 1 video bandwidth (BandwidthSetup.h);
// sweep groups 10 sweep time, 20 sweep count, 30 trigger (SweepSetups.h).
#pragma once

#include <cstdint>

#include "setups/BandwidthSetup.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"
#include "setups/SweepSetups.h"

namespace Kdl::SA {

// The construction flags of a mode's settings.
inline SettingFlags FlagsOf(const SetupParameters& p) {
  return {p.checkOnCommit, p.transactional};
}

// The limits and initial value of one bandwidth (Hz).
struct BandwidthLimits {
  double minimum;
  double maximum;
  double initial;
};

class ModeBandwidthGroup : public SettingsGroup {
 public:
  BandwidthSetup* getRbw() const { return rbw_; }
  BandwidthSetup* getVbw() const { return vbw_; }
  Kdl::Common::DoubleSetting* getRbwValue(uint32_t channel) const;
  Kdl::Common::BoolSetting* getRbwIndicator(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getRbwAuto(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getVbwValue(uint32_t channel) const;
  Kdl::Common::BoolSetting* getVbwIndicator(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getVbwAuto(uint32_t channel) const;

 protected:
  ModeBandwidthGroup(SettingFlags flags, uint32_t channels, const BandwidthLimits& rbw,
                     const BandwidthLimits& vbw);

 private:
  BandwidthSetup* rbw_;
  BandwidthSetup* vbw_;
};

class ModeSweepGroup : public SettingsGroup {
 public:
  SweepTimeSetup* getSweepTimeSetup() const { return sweepTime_; }
  SweepCountSetup* getSweepCountSetup() const { return sweepCount_; }
  TriggerSetup* getTriggerSetup() const { return trigger_; }
  Kdl::Common::DoubleSetting* getSweepTime(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoSweepTime(uint32_t channel) const;
  Kdl::Common::EnumSetting<SweepMode>* getSweepMode(uint32_t channel) const;
  Kdl::Common::UnsignedIntegerSetting* getSweepCount(uint32_t channel) const;
  Kdl::Common::EnumSetting<TriggerMode>* getTriggerMode(uint32_t channel) const;
  Kdl::Common::EnumSetting<TriggerSource>* getTriggerSource(uint32_t channel) const;
  Kdl::Common::EnumSetting<TriggerSlope>* getTriggerSlope(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getTriggerDelay(uint32_t channel) const;

 protected:
  // Builds the three groups, then for every channel sets the sweep time to `sweepTime` and
  // leaves trigger modes 0, 2 and 3 enabled.
  ModeSweepGroup(SettingFlags flags, uint32_t channels, double minSweepTime, double maxSweepTime,
                 double builtSweepTime, double sweepTime);

 private:
  SweepTimeSetup* sweepTime_;
  SweepCountSetup* sweepCount_;
  TriggerSetup* trigger_;
};

}  // namespace Kdl::SA
