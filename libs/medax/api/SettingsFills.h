// Settings records filled from the setup groups of a loaded dataset: what the settings getters
// write for one group, apart from choosing the dataset and its group. Each writes only the fields
// it names; every other byte keeps what the caller passed.
#pragma once

#include <medax/records.h>

#include <cstdint>

#include "setups/FrequencySetups.h"
#include "setups/HwRelatedAmplitudeSetup.h"
#include "setups/LineSettings.h"
#include "setups/ModeAmplitudeSetups.h"
#include "setups/ModeGroups.h"
#include "setups/ModeTraceMarkerSetups.h"
#include "setups/NaGroups.h"
#include "setups/SaGroups.h"

namespace Kdl::SA {
class DtfMeasurementSetup;
class NaMeasurementSetup;
class PmSetup;
class SaAcpSettings;
class SaAmplitudeSettings;
class SaMarkerSettings;
class SaMeasurementSettings;
class SaSemSettings;
class SaTraceSettings;
}  // namespace Kdl::SA

namespace Sys::SA {
class PmIdentifierBase;
}

namespace Kdl::Api {

// Channel 0 of a bandwidth group: rbw, rbwAuto, rbwIndicator, vbw; with `videoCoupling` (spectrum
// and distance to fault) also vbwAuto and vbwIndicator.
void FillBandwidthSettings(SwpSuBandwidthSettings& r, const Kdl::SA::ModeBandwidthGroup& group,
                           bool videoCoupling);

// Channel 0 of a sweep group's sweep-time, sweep-count and trigger setups.
void FillSweepSettings(SwpSuSweepSettings& r, const Kdl::SA::ModeSweepGroup& group);
// The spectrum's gated-trigger entry of channel 0: triggerValue1 and 2 (trigger level in percent
// and in dBm), gatedTriggerEnabled, gateMode, gateDelay, gateLength.
void FillGatedTrigger(SwpSuSweepSettings& r, const Kdl::SA::SaSweepSettings& group);

// The reference level, reference position and scale range of one amplitude scale.
struct ScaleValues {
  double level = 0;
  double position = 0;
  double range = 0;
};
template <class R>
ScaleValues ScaleOf(const Kdl::SA::AmplitudeSetup<R>& scale) {
  return {scale.getReferenceLevelSetup()->getReferenceLevel()->getValue(),
          scale.getReferenceLevelSetup()->getReferencePosition()->getValue(),
          scale.getScaleRange()->getValue()};
}

// The channel index of the per-channel settings that a getter with an index argument reads:
// 1 for index 2 or 3, else 0.
inline uint32_t ChannelOf(int16_t index) {
  return index == 2 || index == 3 ? 1 : 0;
}

// The centre-frequency block of a frequency group: input and step modes, step size, offset, and
// channel 0's start, stop, auto span and indicator. `autoSpanOnOff`: the auto span through the
// on/off table (network analyzer), else its stored item.
void FillFrequencySettings(SwpSuFrequencySettings& r, const Kdl::SA::FrequencyGroup& group,
                           bool autoSpanOnOff);

// The network analyzer's: the block (auto span through the on/off table) and the names of the
// channel tables of channels 0 and 1.
void FillFrequencySettings(SwpSuFrequencySettings& r, const Kdl::SA::NaFrequencySetup& group);

// The hardware amplitude entries every amplitude getter writes: rfInput, rfImpedanceManual and
// channel 0's attenuation, dynamic range, preamplifier and preselector fields.
void FillHardwareAmplitude(SwpSuAmplitudeSettings& r, const Kdl::SA::HwRelatedAmplitudeSetup& hw);
// The network analyzer's scales of display channel `channel` and its tracking generator.
void FillAmplitudeSettings(SwpSuAmplitudeSettings& r, const Kdl::SA::NaAmplitudeSetup& group,
                           uint32_t channel);
// Distance to fault: with `secondScale` (measurement mode above 1) the second magnitude scale,
// else the first with the VSWR, reflection and cable-loss scales.
void FillAmplitudeSettings(SwpSuAmplitudeSettings& r, const Kdl::SA::DtfAmplitudeSetup& group,
                           bool secondScale);

// The fields of a trace group's trace `trace` that every mode shares: traceMode, viewMode,
// detector, autoDetector, detectorIndicator.
void FillTraceSettings(SwpSuTraceSettings& r, const Kdl::SA::TraceSetup& group, uint32_t trace);

// Both limit-line entries from the group's limit lines [0] and [1].
void FillLimitLines(SwpSuLineSettings& r, const Kdl::SA::LineSettingsGroup& group);

// The network analyzer's measurement settings of channel `channel`; `secondTrace` (index 1 or
// 3) steers the format adjustment of measurement modes 1 and 2.
void FillMeasurementSettings(SwpSuMeasurementSettings& r, const Kdl::SA::NaMeasurementSetup& m,
                             uint32_t channel, bool secondTrace);
void FillMeasurementSettings(SwpSuMeasurementSettings& r, const Kdl::SA::DtfMeasurementSetup& m);

void FillMarkerSettings(SwpSuMarkerSettings& r, const Kdl::SA::NaMarkerSetup& group);
void FillMarkerSettings(SwpSuMarkerSettings& r, const Kdl::SA::DtfMarkerSetup& group);

// The sensor's six texts and kind, and the power-meter setup.
void FillPowerMeterSettings(SwpSuPowerMeterSettings& r, const Sys::SA::PmIdentifierBase& sensor,
                            const Kdl::SA::PmSetup& setup);

// ---- The spectrum's groups (SpectrumSettingsFills.cpp) ----

// The spectrum frequency group: the centre-frequency block (auto span as stored) and channel 0's
// vision and pilot carrier and sideband position.
void FillFrequencySettings(SwpSuFrequencySettings& r, const Kdl::SA::SaFrequencySettings& group);
// Reference offset, transducers, the hardware entries, channel 0's reference level and indicator,
// and trace `trace`'s unit and scale.
void FillAmplitudeSettings(SwpSuAmplitudeSettings& r, const Kdl::SA::SaAmplitudeSettings& group,
                           uint32_t trace);
// Trace `trace` of the spectrum trace group (traceChanged and traceStatusBit9 are the dataset's).
void FillTraceSettings(SwpSuTraceSettings& r, const Kdl::SA::SaTraceSettings& group,
                       uint32_t trace);
// Both limit lines and display line 0.
void FillLineSettings(SwpSuLineSettings& r, const Kdl::SA::SaLineSettings& group);
void FillMeasurementSettings(SwpSuMeasurementSettings& r,
                             const Kdl::SA::SaMeasurementSettings& group);
void FillMarkerSettings(SwpSuMarkerSettings& r, const Kdl::SA::SaMarkerSettings& group);
// The digital-TV sub-measurements of the spectrum: the nine spectrum fields of the DVB record.
void FillDvbSpectrumSettings(SwpSuDvbSettings& r, const Kdl::SA::SaMeasurementSettings& measurement,
                             const Kdl::SA::SaAmplitudeSettings& amplitude);
// The 20 segments of the emission-mask group and the measurement group's standard name.
void FillSemSettings(SwpSuSEMSettings& r, const Kdl::SA::SaSemSettings& sem,
                     const Kdl::SA::SaMeasurementSettings& measurement);
// Brings the group's start and stop lists in line with `centerFrequency` and its channel layout
// (the group's mediator, run once), then fills the record.
void FillAcpAclrSettings(SwpSuAcpAclrSettings& r, const Kdl::SA::SaAcpSettings& group,
                         Kdl::Common::DoubleSetting* centerFrequency);

}  // namespace Kdl::Api
