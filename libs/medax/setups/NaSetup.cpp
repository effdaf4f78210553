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
  frequency_ = addGroup(Id(0), std::make_unique<NaFrequencySetup>(p));
  amplitude_ = addGroup(Id(1), std::make_unique<NaAmplitudeSetup>(p));
  bandwidth_ = addGroup(Id(2), std::make_unique<NaBandwidthSetup>(p));
  sweep_ = addGroup(Id(3), std::make_unique<NaSweepSetup>(p));
  trace_ = addGroup(Id(4), std::make_unique<NaTraceSetup>(p));
  line_ = addGroup(Id(5), std::make_unique<NaLineSetup>(p));
  measurement_ = addGroup(Id(6), std::make_unique<NaMeasurementSetup>(p));
  marker_ = addGroup(Id(7), std::make_unique<NaMarkerSetup>(p));
  calibration_ = addGroup(Id(8), std::make_unique<NaCalibrationSetup>(p));
  preselector_ = addGroup(Id(9), std::make_unique<NaPreselectorBpfCalibrationSetup>(p));
}

void NaSetup::afterUnserialize() {
  if (measurement_->getClientMeasurementFormat(0)->getItem() == 2)
    amplitude_->copyPhaseScaleOfChannel0();
}

}  // namespace Kdl::SA
