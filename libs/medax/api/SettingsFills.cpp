// Settings records from setup groups.
#include "api/SettingsFills.h"

#include "api/CodeTables.h"

namespace Kdl::Api {

namespace {

template <class E>
uint32_t Item(const Kdl::Common::EnumSetting<E>* s) {
  return s->getItem();
}

}  // namespace

void FillBandwidthSettings(SwpSuBandwidthSettings& r, const Kdl::SA::ModeBandwidthGroup& group,
                           bool videoCoupling) {
  r.rbw = group.getRbwValue(0)->getValue();
  r.rbwAuto = OnOffCode(Item(group.getRbwAuto(0)));
  r.rbwIndicator = group.getRbwIndicator(0)->getValue() ? 1 : 0;
  r.vbw = group.getVbwValue(0)->getValue();
  if (!videoCoupling) return;
  r.vbwAuto = OnOffCode(Item(group.getVbwAuto(0)));
  r.vbwIndicator = group.getVbwIndicator(0)->getValue() ? 1 : 0;
}

void FillSweepSettings(SwpSuSweepSettings& r, const Kdl::SA::ModeSweepGroup& group) {
  r.sweepTime = group.getSweepTime(0)->getValue();
  r.autoSweepTime = OnOffCode(Item(group.getAutoSweepTime(0)));
  r.sweepTimeIndicator = group.getSweepTimeSetup()->getSweepTimeIndicator(0)->getValue() ? 1 : 0;
  r.sweepMode = Codes::kThreeState.forward(Item(group.getSweepMode(0)));
  r.sweepCount = static_cast<int16_t>(group.getSweepCount(0)->getValue());
  r.triggerMode = Codes::kSixState.forward(Item(group.getTriggerMode(0)));
  r.triggerSource = Codes::kTriggerSource.forward(Item(group.getTriggerSource(0)));
  r.triggerSlope = Codes::kThreeState.forward(Item(group.getTriggerSlope(0)));
  r.triggerDelay = group.getTriggerDelay(0)->getValue();
}

void FillGatedTrigger(SwpSuSweepSettings& r, const Kdl::SA::SaSweepSettings& group) {
  r.triggerValue1 = group.getTriggerLevelPercent(0)->getValue();
  r.triggerValue2 = group.getTriggerLeveldBm(0)->getValue();
  r.gatedTriggerEnabled = OnOffCode(Item(group.getGatedTriggerEnabled(0)));
  r.gateMode = Codes::kThreeState.forward(Item(group.getGateMode(0)));
  r.gateDelay = group.getGateDelay(0)->getValue();
  r.gateLength = group.getGateLength(0)->getValue();
}

}  // namespace Kdl::Api
