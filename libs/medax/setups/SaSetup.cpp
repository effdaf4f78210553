#include "setups/SaSetup.h"

namespace Kdl::SA {

SaSetup::SaSetup() : SaSetup(SaSetupParameters{}) {}

SaSetup::SaSetup(const SaSetupParameters& p) : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const SetupStorageScope scope = placeSettingsHere();
  frequency_ = addGroup(Id(0), std::make_unique<SaFrequencySettings>(p));
  amplitude_ = addGroup(Id(1), std::make_unique<SaAmplitudeSettings>(p));
  bandwidth_ = addGroup(Id(2), std::make_unique<SaBandwidthSettings>(p));
  trace_ = addGroup(Id(4), std::make_unique<SaTraceSettings>(p));
  line_ = addGroup(Id(5), std::make_unique<SaLineSettings>(p));
  measurement_ = addGroup(Id(6), std::make_unique<SaMeasurementSettings>(p));
  marker_ = addGroup(Id(7), std::make_unique<SaMarkerSettings>(p));
  acp_ = addGroup(Id(8), std::make_unique<SaAcpSettings>(p));
  sem_ = addGroup(Id(11), std::make_unique<SaSemSettings>(p));
  thd_ = addGroup(Id(9), std::make_unique<SaThdSettings>(p));
  amDepth_ = addGroup(Id(10), std::make_unique<SaAMModDepthSettings>(p));
  sweep_ = addGroup(Id(3), std::make_unique<SaSweepSettings>(p));
  spg_ = addGroup(Id(12), std::make_unique<SaSpgSettings>(p));
}

}  // namespace Kdl::SA
