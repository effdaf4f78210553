// The distance-to-fault setup (member 10 of a distance-to-fault dataset's application data):
// one group per topic, built from the mode's record.
//
// Stored ids: 0 frequency, 2 bandwidth, 3 sweep (DtfGroups.h), 1 amplitude
// (ModeAmplitudeSetups.h), 4 trace, 7 marker (ModeTraceMarkerSetups.h), 6 measurement
// (DtfMeasurementSetup.h), 8 calibration (CalibrationSetups.h); id 5 is not used.
#pragma once

#include "setups/CalibrationSetups.h"
#include "setups/DtfGroups.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/InstrumentProperties.h"
#include "setups/ModeAmplitudeSetups.h"
#include "setups/ModeTraceMarkerSetups.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

class DtfSetup : public SettingsGroup {
 public:
  // The mode's default record (no group of this mode depends on the trace length).
  explicit DtfSetup(const InstrumentProperties& defaults);
  explicit DtfSetup(const DtfSetupParameters& p);

  DtfFrequencySetup* getFrequencySetup() const { return frequency_; }
  DtfAmplitudeSetup* getAmplitudeSetup() const { return amplitude_; }
  DtfBandwidthSetup* getBandwidthSetup() const { return bandwidth_; }
  DtfSweepSetup* getSweepSetup() const { return sweep_; }
  DtfTraceSetup* getTraceSetup() const { return trace_; }
  DtfMeasurementSetup* getMeasurementSetup() const { return measurement_; }
  DtfMarkerSetup* getMarkerSetup() const { return marker_; }
  DtfCalibrationSetup* getCalibrationSetup() const { return calibration_; }

 private:
  DtfFrequencySetup* frequency_;
  DtfAmplitudeSetup* amplitude_;
  DtfBandwidthSetup* bandwidth_;
  DtfSweepSetup* sweep_;
  DtfTraceSetup* trace_;
  DtfMeasurementSetup* measurement_;
  DtfMarkerSetup* marker_;
  DtfCalibrationSetup* calibration_;
};

}  // namespace Kdl::SA
