// The spectrum setup (member 0 of a spectrum dataset's application data): one group per topic,
// built from the mode's record.
//
// Stored ids: 0 frequency, 2 bandwidth, 3 sweep (SaGroups.h), 1 amplitude
// (SaAmplitudeSettings.h), 4 trace, 7 marker (SaTraceMarkerSettings.h), 5 line (LineSettings.h),
// 6 measurement (SaMeasurementSettings.h), 8 adjacent-channel power (SaAcpSettings.h),
// 9 harmonic distortion, 12 spectrogram (SaThdSpgSettings.h), 10 AM modulation depth
// (SaAmDepthSettings.h), 11 emission mask (SaSemSettings.h).
//
// The groups are built in the order frequency, amplitude, bandwidth, trace, line, measurement,
// marker, adjacent-channel power, emission mask, harmonic distortion, AM modulation depth, sweep,
// spectrogram; they are written in ascending id order.
#pragma once

#include "setups/LineSettings.h"
#include "setups/SaAcpSettings.h"
#include "setups/SaAmDepthSettings.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaGroups.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaThdSpgSettings.h"
#include "setups/SaTraceMarkerSettings.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

class SaSetup : public SettingsGroup {
 public:
  // The mode's default record.
  SaSetup();
  explicit SaSetup(const SaSetupParameters& p);

  SaFrequencySettings* getFrequencySettings() const { return frequency_; }
  SaAmplitudeSettings* getAmplitudeSettings() const { return amplitude_; }
  SaBandwidthSettings* getBandwidthSettings() const { return bandwidth_; }
  SaSweepSettings* getSweepSettings() const { return sweep_; }
  SaTraceSettings* getTraceSettings() const { return trace_; }
  SaLineSettings* getLineSettings() const { return line_; }
  SaMeasurementSettings* getMeasurementSettings() const { return measurement_; }
  SaMarkerSettings* getMarkerSettings() const { return marker_; }
  SaAcpSettings* getAcpSettings() const { return acp_; }
  SaSemSettings* getSemSettings() const { return sem_; }
  SaThdSettings* getThdSettings() const { return thd_; }
  SaAMModDepthSettings* getAMModDepthSettings() const { return amDepth_; }
  SaSpgSettings* getSpgSettings() const { return spg_; }

 private:
  SaFrequencySettings* frequency_;
  SaAmplitudeSettings* amplitude_;
  SaBandwidthSettings* bandwidth_;
  SaTraceSettings* trace_;
  SaLineSettings* line_;
  SaMeasurementSettings* measurement_;
  SaMarkerSettings* marker_;
  SaAcpSettings* acp_;
  SaSemSettings* sem_;
  SaThdSettings* thd_;
  SaAMModDepthSettings* amDepth_;
  SaSweepSettings* sweep_;
  SaSpgSettings* spg_;
};

}  // namespace Kdl::SA
