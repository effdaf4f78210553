#include "setups/DtfSetup.h"

namespace Kdl::SA {

DtfSetup::DtfSetup(const InstrumentProperties&) : DtfSetup(DtfSetupParameters{}) {}

DtfSetup::DtfSetup(const DtfSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const SetupStorageScope scope = placeSettingsHere();
  frequency_ = addGroup(Id(0), makeGroup<DtfFrequencySetup>(p));
  amplitude_ = addGroup(Id(1), makeGroup<DtfAmplitudeSetup>(p));
  bandwidth_ = addGroup(Id(2), makeGroup<DtfBandwidthSetup>(p));
  sweep_ = addGroup(Id(3), makeGroup<DtfSweepSetup>(p));
  trace_ = addGroup(Id(4), makeGroup<DtfTraceSetup>(p));
  measurement_ = addGroup(Id(6), makeGroup<DtfMeasurementSetup>(p));
  marker_ = addGroup(Id(7), makeGroup<DtfMarkerSetup>(p));
  calibration_ = addGroup(Id(8), makeGroup<DtfCalibrationSetup>(p));
}

}  // namespace Kdl::SA
