#include "setups/ModeGroups.h"

namespace Kdl::SA {

using namespace Kdl::Common;

ModeBandwidthGroup::ModeBandwidthGroup(SettingFlags flags, uint32_t channels,
                                       const BandwidthLimits& rbw, const BandwidthLimits& vbw)
    : SettingsGroup(flags),
      rbw_(addGroup(Id(0),
                    makeGroup<BandwidthSetup>(flags.checkOnCommit, flags.transactional, channels,
                                              rbw.minimum, rbw.maximum, rbw.initial))),
      vbw_(addGroup(Id(1),
                    makeGroup<BandwidthSetup>(flags.checkOnCommit, flags.transactional, channels,
                                              vbw.minimum, vbw.maximum, vbw.initial))) {}

DoubleSetting* ModeBandwidthGroup::getRbwValue(uint32_t c) const {
  return rbw_->getValue(c);
}
BoolSetting* ModeBandwidthGroup::getRbwIndicator(uint32_t c) const {
  return rbw_->getIndicator(c);
}
EnumSetting<OffOnType>* ModeBandwidthGroup::getRbwAuto(uint32_t c) const {
  return rbw_->getAuto(c);
}
DoubleSetting* ModeBandwidthGroup::getVbwValue(uint32_t c) const {
  return vbw_->getValue(c);
}
BoolSetting* ModeBandwidthGroup::getVbwIndicator(uint32_t c) const {
  return vbw_->getIndicator(c);
}
EnumSetting<OffOnType>* ModeBandwidthGroup::getVbwAuto(uint32_t c) const {
  return vbw_->getAuto(c);
}

ModeSweepGroup::ModeSweepGroup(SettingFlags flags, uint32_t channels, double minSweepTime,
                               double maxSweepTime, double builtSweepTime, double sweepTime)
    : SettingsGroup(flags),
      sweepTime_(addGroup(
          Id(10), makeGroup<SweepTimeSetup>(flags.checkOnCommit, flags.transactional, channels,
                                            minSweepTime, maxSweepTime, builtSweepTime))),
      sweepCount_(addGroup(
          Id(20), makeGroup<SweepCountSetup>(flags.checkOnCommit, flags.transactional, channels))),
      trigger_(addGroup(
          Id(30), makeGroup<TriggerSetup>(flags.checkOnCommit, flags.transactional, channels))) {
  for (uint32_t c = 0; c < channels; ++c) {
    sweepTime_->getSweepTime(c)->setValue(sweepTime);
    trigger_->getTriggerMode(c)->disableItem(1);
    trigger_->getTriggerMode(c)->disableItem(4);
  }
}

DoubleSetting* ModeSweepGroup::getSweepTime(uint32_t c) const {
  return sweepTime_->getSweepTime(c);
}
EnumSetting<OffOnType>* ModeSweepGroup::getAutoSweepTime(uint32_t c) const {
  return sweepTime_->getAutoSweepTime(c);
}
EnumSetting<SweepMode>* ModeSweepGroup::getSweepMode(uint32_t c) const {
  return sweepCount_->getSweepMode(c);
}
UnsignedIntegerSetting* ModeSweepGroup::getSweepCount(uint32_t c) const {
  return sweepCount_->getSweepCount(c);
}
EnumSetting<TriggerMode>* ModeSweepGroup::getTriggerMode(uint32_t c) const {
  return trigger_->getTriggerMode(c);
}
EnumSetting<TriggerSource>* ModeSweepGroup::getTriggerSource(uint32_t c) const {
  return trigger_->getTriggerSource(c);
}
EnumSetting<TriggerSlope>* ModeSweepGroup::getTriggerSlope(uint32_t c) const {
  return trigger_->getTriggerSlope(c);
}
DoubleSetting* ModeSweepGroup::getTriggerDelay(uint32_t c) const {
  return trigger_->getTriggerDelay(c);
}

}  // namespace Kdl::SA
