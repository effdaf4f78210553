// The trace and marker groups of the network-analyzer and distance-to-fault setups.
//
// Stored ids:
//   NaTraceSetup, DtfTraceSetup  0 the trace group (TraceSetup.h); "TraceMathState" (network
//                                analyzer) is never stored
//   NaMarkerSetup   10 the marker group (MarkerSetup.h), 20 "ReferenceImpedance", 30 + t
//                   "NaMarkerMode[t+1]", 100 + i marker i; in a marker 1 "MarkerNdbDownState[n]",
//                   2 "MarkerNdbDownValue[n]". Never stored: "NaMarkerChannelNr[n]",
//                   "DisplayMode", "TEMPMarkerFreqCountState", "TEMPMarkerNoiseState",
//                   "ChannelTable", "TEMPAmplitudeUnit"
//   DtfMarkerSetup  10 "DtfMarkerListEnabled", 20 "DtfSearchRangeEnabled", 21 / 22 the frequency
//                   search range, 23 / 24 the distance search range, 25 "DtfMarkerFullList",
//                   26 "DtfMarkerCompactList", 27 "MarkerSelected", 28 "MarkerZoomEnabled",
//                   29 "DtfMarkerZoomFactor", 30 "MarkerZoomCenter", 31 "MarkerZoomSpan",
//                   32 "DtfMarkerZoomSelected", 34 "PeakThresholdEnabled", 35 "PeakThreshold",
//                   100 + i marker i; in a marker 0 "DtfMarkerEnabled[n]", 1 "DtfMarkerType[n]",
//                   2 "DtfMarkerFrequencyPosition[n]", 3 "DtfMarkerDistancePosition[n]",
//                   4 "DtfMarkerPosition[n]". The settings named ...InMeter and
//                   "ClientMarkerZoomFactor" are never stored.
#pragma once

#include <cstdint>

#include "setups/MarkerSetup.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"
#include "setups/TraceSetup.h"
#include "tables/TableSettings.h"

namespace Kdl::SA {

// A trace group narrowed to what the mode supports: the detector fixed to item 5 and trace 0
// measuring; the accessors forward to it.
class ModeTraceGroup : public SettingsGroup {
 public:
  TraceSetup* getTraceGroup() const { return traces_; }
  Kdl::Common::EnumSetting<OffOnType>* getViewMode() const { return traces_->getViewMode(); }
  Kdl::Common::EnumSetting<TraceMode>* getTraceMode(uint32_t t) const {
    return traces_->getTraceMode(t);
  }
  Kdl::Common::EnumSetting<TraceDetector>* getTraceDetector(uint32_t t) const {
    return traces_->getTraceDetector(t);
  }
  Kdl::Common::EnumSetting<OffOnType>* getAutoTraceDetector(uint32_t t) const {
    return traces_->getAutoTraceDetector(t);
  }
  Kdl::Common::BoolSetting* getTraceDetectorIndicator(uint32_t t) const {
    return traces_->getTraceDetectorIndicator(t);
  }
  Kdl::Common::EnumSetting<OffOnType>* getShowMemoryTrace(uint32_t t) const {
    return traces_->getShowMemoryTrace(t);
  }
  Kdl::Common::EnumSetting<OffOnType>* getShowTrace(uint32_t t) const {
    return traces_->getShowTrace(t);
  }

 protected:
  explicit ModeTraceGroup(const SetupParameters& p);

  TraceSetup* traces_;
};

// The automatic detector is off and cannot be switched on.
class DtfTraceSetup : public ModeTraceGroup {
 public:
  explicit DtfTraceSetup(const DtfSetupParameters& p);
};

// Trace 0 is also shown, trace 1 not shown; the trace mathematics state lives only at run time.
class NaTraceSetup : public ModeTraceGroup {
 public:
  explicit NaTraceSetup(const NaSetupParameters& p);
  Kdl::Common::EnumSetting<OffOnType>* getTraceMathState() const;
};

class NaMarkerSetup : public SettingsGroup {
 public:
  struct Marker : SettingsGroup {
    Marker(SettingFlags flags, uint32_t index);
  };

  // Two traces and six markers at most.
  explicit NaMarkerSetup(const NaSetupParameters& p);

  // Every read widens "DisplayMode" to both items.
  void beforeUnserialize() override;

  MarkerSetup* getMarkerGroup() const { return markerGroup_; }
  Kdl::Common::EnumSetting<OffOnType>* getSearchRangeEnabled() const;
  Kdl::Common::DoubleSetting* getSearchRangeFrequencyStart() const;
  Kdl::Common::DoubleSetting* getSearchRangeFrequencyStop() const;
  Kdl::Common::DoubleSetting* getSearchRangeTimeStart() const;
  Kdl::Common::DoubleSetting* getSearchRangeTimeStop() const;
  Kdl::Common::EnumSetting<OffOnType>* getMarkerEnabled(uint32_t entry) const;
  Kdl::Common::EnumSetting<MarkerType>* getMarkerType(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerFrequencyAbsPosition(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerTimeAbsPosition(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getReferenceImpedance() const;
  Kdl::Common::EnumSetting<NaMarkerMode::Type>* getNaMarkerMode(uint32_t trace) const;
  Kdl::Common::EnumSetting<MarkerDispMode>* getDisplayMode() const;
  Kdl::Common::EnumSetting<OffOnType>* getMarkerNdbDownState(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerNdbDownValue(uint32_t entry) const;
  Kdl::Common::UnsignedIntegerSetting* getNaMarkerChannelNr(uint32_t entry) const;
  ChannelTableSetting* getChannelTable() const { return channelTable_; }

 private:
  MarkerSetup* markerGroup_;
  uint32_t traces_;
  Entries<Marker> markers_;
  ChannelTableSetting* channelTable_ = nullptr;
};

class DtfMarkerSetup : public SettingsGroup {
 public:
  struct Marker : SettingsGroup {
    Marker(SettingFlags flags, uint32_t index, const DtfSetupParameters& p);
  };

  explicit DtfMarkerSetup(const DtfSetupParameters& p);

  // With the marker zoom on and no zoom marker chosen (6), the zoom follows the selected marker.
  void afterUnserialize() override;

  Kdl::Common::EnumSetting<OffOnType>* getSearchRangeEnabled() const;
  Kdl::Common::DoubleSetting* getSearchRangeDistanceStart() const;
  Kdl::Common::DoubleSetting* getSearchRangeDistanceStop() const;
  Kdl::Common::EnumSetting<OffOnType>* getMarkerZoomEnabled() const;
  Kdl::Common::UnsignedIntegerSetting* getMarkerZoomFactor() const;
  Kdl::Common::DoubleSetting* getMarkerZoomCenter() const;
  Kdl::Common::DoubleSetting* getMarkerZoomSpan() const;
  Kdl::Common::UnsignedIntegerSetting* getMarkerSelected() const;
  Kdl::Common::UnsignedIntegerSetting* getMarkerZoomSelected() const;
  Kdl::Common::EnumSetting<OffOnType>* getMarkerEnabled(uint32_t entry) const;
  Kdl::Common::EnumSetting<MarkerType>* getMarkerType(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerFrequencyPosition(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerDistancePosition(uint32_t entry) const;

 private:
  Entries<Marker> markers_;
};

}  // namespace Kdl::SA
