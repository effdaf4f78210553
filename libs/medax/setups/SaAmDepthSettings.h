// The AM modulation-depth group of the spectrum analyzer.
//
// Stored ids (in the spectrum setup: 10): 0 "AMModDepthThreshold", 1
// "AMModDepthThresholdEnabled", 2 "AMModDepthCarrierFound"; "AMModDepthAutoProcessTrigger" and
// "AMModDeptAdjustSettingsState" are never stored.
#pragma once

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

class SaAMModDepthSettings : public SettingsGroup {
 public:
  explicit SaAMModDepthSettings(const SaSetupParameters& p);

  Kdl::Common::DoubleSetting* getAMModDepthThreshold() const;
  Kdl::Common::EnumSetting<OffOnType>* getAMModDepthThresholdEnabled() const;
  Kdl::Common::EnumSetting<OffOnType>* getAMModDepthAutoProcessTrigger() const;
  Kdl::Common::BoolSetting* getAMModDepthCarrierFound() const;
  Kdl::Common::EnumSetting<AdjustSettingsState>* getAMModDeptAdjustSettingsState() const;
};

}  // namespace Kdl::SA
