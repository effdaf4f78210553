/*
 * Creates the thirteen groups of the spectrum setup from one parameter record and keeps a plain
 * pointer to each, which the getters return.
 */
#include "setups/SaSetup.h"

namespace Kdl::SA {

SaSetup::SaSetup() : SaSetup(SaSetupParameters{}) {}

SaSetup::SaSetup(const SaSetupParameters& p) : SettingsGroup({p.checkOnCommit, p.transactional}) {
  // The scope object lives until the constructor ends and so spans the makeGroup calls below. It
  // has to come first and be named, since an unnamed temporary would be destroyed at once.
  const SetupStorageScope scope = placeSettingsHere();
  frequency_ = addGroup(Id(0), makeGroup<SaFrequencySettings>(p));
  amplitude_ = addGroup(Id(1), makeGroup<SaAmplitudeSettings>(p));
  bandwidth_ = addGroup(Id(2), makeGroup<SaBandwidthSettings>(p));
  trace_ = addGroup(Id(4), makeGroup<SaTraceSettings>(p));
  line_ = addGroup(Id(5), makeGroup<SaLineSettings>(p));
  measurement_ = addGroup(Id(6), makeGroup<SaMeasurementSettings>(p));
  marker_ = addGroup(Id(7), makeGroup<SaMarkerSettings>(p));
  acp_ = addGroup(Id(8), makeGroup<SaAcpSettings>(p));
  sem_ = addGroup(Id(11), makeGroup<SaSemSettings>(p));
  thd_ = addGroup(Id(9), makeGroup<SaThdSettings>(p));
  amDepth_ = addGroup(Id(10), makeGroup<SaAMModDepthSettings>(p));
  sweep_ = addGroup(Id(3), makeGroup<SaSweepSettings>(p));
  spg_ = addGroup(Id(12), makeGroup<SaSpgSettings>(p));
}

}  // namespace Kdl::SA
