// The network-analyzer setup (member 10 of a network-analyzer dataset's application data): one
// group per topic, built from the mode's record.
//
// Stored ids: 0 frequency (NaGroups.h), 1 amplitude (ModeAmplitudeSetups.h), 2 bandwidth,
// 3 sweep, 4 trace (ModeTraceMarkerSetups.h), 5 line (LineSettings.h), 6 measurement
// (NaMeasurementSetup.h), 7 marker, 8 calibration, 9 preselector band-pass calibration
// (CalibrationSetups.h).
//
// After every read, a setup measuring magnitude and phase on trace 0 (client format 2) shows
// the phase of display channel 1 on channel 0's scale.
#pragma once

#include "setups/CalibrationSetups.h"
#include "setups/InstrumentProperties.h"
#include "setups/LineSettings.h"
#include "setups/ModeAmplitudeSetups.h"
#include "setups/ModeTraceMarkerSetups.h"
#include "setups/NaGroups.h"
#include "setups/NaMeasurementSetup.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

class NaSetup : public SettingsGroup {
 public:
  // The mode's default record with the trace length of the instrument.
  explicit NaSetup(const InstrumentProperties& defaults);
  explicit NaSetup(const NaSetupParameters& p);

  void afterUnserialize() override;

  NaFrequencySetup* getFrequencySetup() const { return frequency_; }
  NaAmplitudeSetup* getAmplitudeSetup() const { return amplitude_; }
  NaBandwidthSetup* getBandwidthSetup() const { return bandwidth_; }
  NaSweepSetup* getSweepSetup() const { return sweep_; }
  NaTraceSetup* getTraceSetup() const { return trace_; }
  NaLineSetup* getLineSetup() const { return line_; }
  NaMeasurementSetup* getMeasurementSetup() const { return measurement_; }
  NaMarkerSetup* getMarkerSetup() const { return marker_; }
  NaCalibrationSetup* getCalibrationSetup() const { return calibration_; }
  NaPreselectorBpfCalibrationSetup* getPreselectorBpfCalibrationSetup() const {
    return preselector_;
  }

 private:
  NaFrequencySetup* frequency_;
  NaAmplitudeSetup* amplitude_;
  NaBandwidthSetup* bandwidth_;
  NaSweepSetup* sweep_;
  NaTraceSetup* trace_;
  NaLineSetup* line_;
  NaMeasurementSetup* measurement_;
  NaMarkerSetup* marker_;
  NaCalibrationSetup* calibration_;
  NaPreselectorBpfCalibrationSetup* preselector_;
};

}  // namespace Kdl::SA
