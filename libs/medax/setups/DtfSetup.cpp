#include "setups/DtfSetup.h"

namespace Kdl::SA {

DtfSetup::DtfSetup(const InstrumentProperties&) : DtfSetup(DtfSetupParameters{}) {}

DtfSetup::DtfSetup(const DtfSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const SetupStorageScope scope = placeSettingsHere();
  frequency_ = addGroup(Id(0), std::make_unique<DtfFrequencySetup>(p));
  amplitude_ = addGroup(Id(1), std::make_unique<DtfAmplitudeSetup>(p));
  bandwidth_ = addGroup(Id(2), std::make_unique<DtfBandwidthSetup>(p));
  sweep_ = addGroup(Id(3), std::make_unique<DtfSweepSetup>(p));
  trace_ = addGroup(Id(4), std::make_unique<DtfTraceSetup>(p));
  measurement_ = addGroup(Id(6), std::make_unique<DtfMeasurementSetup>(p));
  marker_ = addGroup(Id(7), std::make_unique<DtfMarkerSetup>(p));
  calibration_ = addGroup(Id(8), std::make_unique<DtfCalibrationSetup>(p));
}

}  // namespace Kdl::SA
