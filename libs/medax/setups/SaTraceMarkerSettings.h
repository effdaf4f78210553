// The spectrum analyzer's trace and marker groups: the common trace and marker groups with the
// mode's restrictions, trace mathematics per trace, and the mode's marker functions.
//
// Stored ids (in the spectrum setup: traces 4, markers 7):
//   SaTraceSettings    0 the trace group (TraceSetup.h), 10 + i trace i; in a trace
//                      20 "TraceMathMode[i]", 21 "TraceMathState[i]", 22 "TraceMathExpression[i]"
//   SaMarkerSettings   10 the marker group (MarkerSetup.h), 20 "SaDisplayMode",
//                      21 "SaAudioDemodulationMode", 22 "SaAudioDemodulationTime",
//                      23 "SaAudioDemodulationFrequency", 24 "SaAudioDemodulationEnabled",
//                      25 "SaFrequencyCountEnabled", 26 "SaFrequencyCountFrequency",
//                      27 "SaAudioDemodulationSelect", 100 + i marker i (marker i + 1); in a marker
//                      1 "SaMarkerNoiseState[n]", 2 "SaMarkerFreqCountState[n]",
//                      3 "SaMarkerChannelNr[n]", 4 "SaMarkerNdbDownState[n]",
//                      5 "SaMarkerNdbDownValue[n]"
//
// The trace detectors have items 4 and 6 disabled, "MeasureTrace[0]" only offers (and holds)
// on. Frequency counting and n dB down are on offer on marker 1 only, the noise marker on
// markers 1 and 2. "SaDisplayMode" offers item 0 only until a file is read into the group: the
// read enables item 1 first, and it stays enabled.
#pragma once

#include <cstdint>

#include "setups/MarkerSetup.h"
#include "setups/SetupParameters.h"
#include "setups/TraceSetup.h"

namespace Kdl::SA {

class SaTraceSettings : public SettingsGroup {
 public:
  struct Trace : SettingsGroup {
    Trace(SettingFlags flags, uint32_t index);
  };

  explicit SaTraceSettings(const SaSetupParameters& p);

  TraceSetup* getTraceSetup() const { return traceSetup_; }
  Kdl::Common::EnumSetting<TraceMode>* getTraceMode(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getViewMode() const;
  Kdl::Common::EnumSetting<TraceDetector>* getTraceDetector(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoTraceDetector(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getShowTrace(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getShowMemoryTrace(uint32_t trace) const;
  Kdl::Common::EnumSetting<TraceMathMode>* getTraceMathMode(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getTraceMathState(uint32_t trace) const;
  Kdl::Common::EnumSetting<TraceMathExpr>* getTraceMathExpression(uint32_t trace) const;

 private:
  TraceSetup* traceSetup_;
  Entries<Trace> traces_;
};

class SaMarkerSettings : public SettingsGroup {
 public:
  struct Marker : SettingsGroup {
    Marker(SettingFlags flags, uint32_t index);
  };

  explicit SaMarkerSettings(const SaSetupParameters& p);

  // Enables "SaDisplayMode" item 1 before the members are read.
  void beforeUnserialize() override;

  MarkerSetup* getMarkerSetup() const { return markerSetup_; }
  Kdl::Common::EnumSetting<OffOnType>* getSearchRangeEnabled() const;
  Kdl::Common::DoubleSetting* getSearchRangeFrequencyStart() const;
  Kdl::Common::DoubleSetting* getSearchRangeFrequencyStop() const;
  Kdl::Common::DoubleSetting* getSearchRangeTimeStart() const;
  Kdl::Common::DoubleSetting* getSearchRangeTimeStop() const;
  // Marker index 0 to 5: markers 1 to 6.
  Kdl::Common::EnumSetting<OffOnType>* getMarkerEnabled(uint32_t marker) const;
  Kdl::Common::EnumSetting<MarkerType>* getMarkerTypeSetting(uint32_t marker) const;
  Kdl::Common::DoubleSetting* getMarkerFrequencyAbsPosition(uint32_t marker) const;
  Kdl::Common::DoubleSetting* getMarkerTimeAbsPosition(uint32_t marker) const;

  Kdl::Common::EnumSetting<MarkerDispMode>* getDisplayMode() const;
  Kdl::Common::EnumSetting<AudioDemodMode>* getAudioDemodulationMode() const;
  Kdl::Common::EnumSetting<AudioDemodSelect>* getAudioDemodulationSelect() const;
  Kdl::Common::DoubleSetting* getAudioDemodulationTime() const;
  Kdl::Common::DoubleSetting* getAudioDemodulationFrequency() const;
  Kdl::Common::EnumSetting<OffOnType>* getAudioDemodulationEnabled() const;
  Kdl::Common::EnumSetting<OffOnType>* getFrequencyCountEnabled() const;
  Kdl::Common::DoubleSetting* getFrequencyCountFrequency() const;

  Kdl::Common::EnumSetting<OffOnType>* getNoiseState(uint32_t marker) const;
  Kdl::Common::EnumSetting<OffOnType>* getFreqCountState(uint32_t marker) const;
  Kdl::Common::EnumSetting<OffOnType>* getNdbDownState(uint32_t marker) const;
  Kdl::Common::DoubleSetting* getNdbDownValue(uint32_t marker) const;
  Kdl::Common::UnsignedIntegerSetting* getChannelNr(uint32_t marker) const;

 private:
  MarkerSetup* markerSetup_;
  Entries<Marker> markers_;
};

}  // namespace Kdl::SA
