#include "setups/SaAmDepthSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum AmDepthSlot : size_t {
  kThreshold,
  kThresholdEnabled,
  kAutoProcessTrigger,
  kCarrierFound,
  kAdjustSettingsState,
};

}  // namespace

SaAMModDepthSettings::SaAMModDepthSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  build({
      DoubleRow(Id(0), "AMModDepthThreshold", -120.0, -200.0, 200.0, Sys::Unit::dBm),
      EnumRow<OffOnType>(Id(1), "AMModDepthThresholdEnabled", 0, kNoWrap),
      EnumRow<OffOnType>(kNotStored, "AMModDepthAutoProcessTrigger", 0, kNoWrap),
      BoolRow(Id(2), "AMModDepthCarrierFound", false),
      EnumRow<AdjustSettingsState>(kNotStored, "AMModDeptAdjustSettingsState", 0, kNoWrap),
  });
}

DoubleSetting* SaAMModDepthSettings::getAMModDepthThreshold() const {
  return get<DoubleSetting>(kThreshold);
}
EnumSetting<OffOnType>* SaAMModDepthSettings::getAMModDepthThresholdEnabled() const {
  return get<EnumSetting<OffOnType>>(kThresholdEnabled);
}
EnumSetting<OffOnType>* SaAMModDepthSettings::getAMModDepthAutoProcessTrigger() const {
  return get<EnumSetting<OffOnType>>(kAutoProcessTrigger);
}
BoolSetting* SaAMModDepthSettings::getAMModDepthCarrierFound() const {
  return get<BoolSetting>(kCarrierFound);
}
EnumSetting<AdjustSettingsState>* SaAMModDepthSettings::getAMModDeptAdjustSettingsState() const {
  return get<EnumSetting<AdjustSettingsState>>(kAdjustSettingsState);
}

}  // namespace Kdl::SA
