// The six markers of an analyzer mode with the marker-list switches, the search range in
// frequency and time and the peak threshold. The spectrum-analyzer and network-analyzer marker
// groups own one.
//
// Stored ids: 1 "MarkerList", 10 "SearchRangeEnabled", 11 / 12 "SearchRangeFrequencyStart" /
// "...Stop", 13 / 14 "SearchRangeTimeStart" / "...Stop", 15 "MarkerFullList", 16
// "MarkerCompactList", 17 "MarkerSelected", 18 "PeakThresholdEnabled", 19 "PeakThreshold",
// 100 + i marker entry i (marker i + 1). In a marker: 0 "MarkerEnabled[n]", 1 "MarkerType[n]",
// 2 "MarkerFrequencyAbsPosition[n]", 3 "MarkerTimeAbsPosition[n]", 4 "MarkerPosition[n]".
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"

namespace Kdl::SA {

class MarkerSetup : public SettingsGroup {
 public:
  struct Marker : SettingsGroup {
    Marker(SettingFlags flags, uint32_t index, double minFrequency, double maxFrequency,
           double minTime, double maxTime);
  };

  // markers: 6; frequencies in Hz, times in seconds.
  MarkerSetup(bool checkOnCommit, bool transactional, uint32_t markers, double minFrequency,
              double maxFrequency, double minTime, double maxTime);

  Kdl::Common::EnumSetting<OffOnType>* getMarkerList() const;
  Kdl::Common::EnumSetting<OffOnType>* getMarkerFullList() const;
  Kdl::Common::EnumSetting<OffOnType>* getMarkerCompactList() const;
  Kdl::Common::EnumSetting<OffOnType>* getSearchRangeEnabled() const;
  Kdl::Common::DoubleSetting* getSearchRangeFrequencyStart() const;
  Kdl::Common::DoubleSetting* getSearchRangeFrequencyStop() const;
  Kdl::Common::DoubleSetting* getSearchRangeTimeStart() const;
  Kdl::Common::DoubleSetting* getSearchRangeTimeStop() const;
  Kdl::Common::EnumSetting<OffOnType>* getPeakThresholdEnabled() const;
  Kdl::Common::DoubleSetting* getPeakThreshold() const;
  Kdl::Common::UnsignedIntegerSetting* getMarkerSelected() const;
  // Entry index 0 to 5: markers 1 to 6.
  Kdl::Common::EnumSetting<OffOnType>* getMarkerEnabled(uint32_t entry) const;
  Kdl::Common::EnumSetting<MarkerType>* getMarkerType(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerFrequencyAbsPosition(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerTimeAbsPosition(uint32_t entry) const;
  Kdl::Common::DoubleSetting* getMarkerPosition(uint32_t entry) const;
  uint32_t getMarkerCount() const { return markers_.size(); }

 private:
  Entries<Marker> markers_;
};

}  // namespace Kdl::SA
