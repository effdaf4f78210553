#include "setups/NaSetup.h"

namespace Kdl::SA {

namespace {

NaSetupParameters Defaults(const InstrumentProperties& defaults) {
  NaSetupParameters p;
  p.traceLength = defaults.numberOfPoints;
  return p;
}

}  // namespace

NaSetup::NaSetup(const InstrumentProperties& defaults) : NaSetup(Defaults(defaults)) {}

NaSetup::NaSetup(const NaSetupParameters& p) : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const SetupStorageScope scope = placeSettingsHere();
  frequency_ = addGroup(Id(0), makeGroup<NaFrequencySetup>(p));
  amplitude_ = addGroup(Id(1), makeGroup<NaAmplitudeSetup>(p));
  bandwidth_ = addGroup(Id(2), makeGroup<NaBandwidthSetup>(p));
  sweep_ = addGroup(Id(3), makeGroup<NaSweepSetup>(p));
  trace_ = addGroup(Id(4), makeGroup<NaTraceSetup>(p));
  line_ = addGroup(Id(5), makeGroup<NaLineSetup>(p));
  measurement_ = addGroup(Id(6), makeGroup<NaMeasurementSetup>(p));
  marker_ = addGroup(Id(7), makeGroup<NaMarkerSetup>(p));
  calibration_ = addGroup(Id(8), makeGroup<NaCalibrationSetup>(p));
  preselector_ = addGroup(Id(9), makeGroup<NaPreselectorBpfCalibrationSetup>(p));
}

void NaSetup::afterUnserialize() {
  if (measurement_->getClientMeasurementFormat(0)->getItem() == 2)
    amplitude_->copyPhaseScaleOfChannel0();
}

}  // namespace Kdl::SA
