#include "setups/MarkerSetup.h"

#include <limits>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum GroupSlot : size_t {
  kMarkerList,
  kMarkerFullList,
  kMarkerCompactList,
  kSearchRangeEnabled,
  kSearchRangeFrequencyStart,
  kSearchRangeFrequencyStop,
  kSearchRangeTimeStart,
  kSearchRangeTimeStop,
  kPeakThresholdEnabled,
  kPeakThreshold,
  kMarkerSelected,  // built after the markers
};
enum MarkerSlot : size_t {
  kMarkerEnabled,
  kMarkerType,
  kMarkerFrequencyAbsPosition,
  kMarkerTimeAbsPosition,
  kMarkerPosition,
};

constexpr auto kMarkerEnabledNames = KDL_NAMES6("MarkerEnabled");
constexpr auto kMarkerTypeNames = KDL_NAMES6("MarkerType");
constexpr auto kMarkerFrequencyAbsPositionNames = KDL_NAMES6("MarkerFrequencyAbsPosition");
constexpr auto kMarkerTimeAbsPositionNames = KDL_NAMES6("MarkerTimeAbsPosition");
constexpr auto kMarkerPositionNames = KDL_NAMES6("MarkerPosition");

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<SettingRow> GroupRows(double fmin, double fmax, double tmax) {
  using namespace rows;
  return {
      Enum<OffOnType>("MarkerList", 0, kWrap, Id(1)),
      Enum<OffOnType>("MarkerFullList", 0, kWrap, Id(15)),
      Enum<OffOnType>("MarkerCompactList", 1, kWrap, Id(16)),
      Enum<OffOnType>("SearchRangeEnabled", 0, kWrap, Id(10)),
      Double("SearchRangeFrequencyStart", fmin, fmin, fmax, Sys::Unit::Hertz, Id(11)),
      Double("SearchRangeFrequencyStop", fmax, fmin, fmax, Sys::Unit::Hertz, Id(12)),
      Double("SearchRangeTimeStart", 0, 0, tmax, Sys::Unit::Second, Id(13)),
      Double("SearchRangeTimeStop", tmax, 0, tmax, Sys::Unit::Second, Id(14)),
      Enum<OffOnType>("PeakThresholdEnabled", 0, kWrap, Id(18)),
      // The frequency unit code, not a level unit.
      Double("PeakThreshold", -200, -200, 200, Sys::Unit::Hertz, Id(19)),
  };
}

std::vector<SettingRow> MarkerRows(uint32_t i, double fmin, double fmax, double tmin, double tmax) {
  using namespace rows;
  const double middle = (fmax - fmin) * 0.5;
  return {
      Enum<OffOnType>(kMarkerEnabledNames.at(i), 0, kNoWrap, Id(0)),
      Enum<MarkerType>(kMarkerTypeNames.at(i), 0, kNoWrap, Id(1)),
      Double(kMarkerFrequencyAbsPositionNames.at(i), middle, fmin, fmax, Sys::Unit::Hertz, Id(2)),
      Double(kMarkerTimeAbsPositionNames.at(i), 0.05, tmin, tmax, Sys::Unit::Second, Id(3)),
      Double(kMarkerPositionNames.at(i), middle, -kInfinity, kInfinity, Sys::Unit::Hertz, Id(4)),
  };
}

}  // namespace

MarkerSetup::Marker::Marker(SettingFlags flags, uint32_t index, double minFrequency,
                            double maxFrequency, double minTime, double maxTime)
    : SettingsGroup(flags, MarkerRows(index, minFrequency, maxFrequency, minTime, maxTime)) {}

MarkerSetup::MarkerSetup(bool checkOnCommit, bool transactional, uint32_t markers,
                         double minFrequency, double maxFrequency, double minTime, double maxTime)
    : SettingsGroup({checkOnCommit, transactional}) {
  build(GroupRows(minFrequency, maxFrequency, maxTime));
  markers_ = addEntries<Marker>(100, markers, [&](uint32_t i) {
    return std::make_unique<Marker>(flags(), i, minFrequency, maxFrequency, minTime, maxTime);
  });
  build({rows::Unsigned("MarkerSelected", 6, 0, 6, Id(17))});
}

EnumSetting<OffOnType>* MarkerSetup::getMarkerList() const {
  return get<EnumSetting<OffOnType>>(kMarkerList);
}
EnumSetting<OffOnType>* MarkerSetup::getMarkerFullList() const {
  return get<EnumSetting<OffOnType>>(kMarkerFullList);
}
EnumSetting<OffOnType>* MarkerSetup::getMarkerCompactList() const {
  return get<EnumSetting<OffOnType>>(kMarkerCompactList);
}
EnumSetting<OffOnType>* MarkerSetup::getSearchRangeEnabled() const {
  return get<EnumSetting<OffOnType>>(kSearchRangeEnabled);
}
DoubleSetting* MarkerSetup::getSearchRangeFrequencyStart() const {
  return get<DoubleSetting>(kSearchRangeFrequencyStart);
}
DoubleSetting* MarkerSetup::getSearchRangeFrequencyStop() const {
  return get<DoubleSetting>(kSearchRangeFrequencyStop);
}
DoubleSetting* MarkerSetup::getSearchRangeTimeStart() const {
  return get<DoubleSetting>(kSearchRangeTimeStart);
}
DoubleSetting* MarkerSetup::getSearchRangeTimeStop() const {
  return get<DoubleSetting>(kSearchRangeTimeStop);
}
EnumSetting<OffOnType>* MarkerSetup::getPeakThresholdEnabled() const {
  return get<EnumSetting<OffOnType>>(kPeakThresholdEnabled);
}
DoubleSetting* MarkerSetup::getPeakThreshold() const {
  return get<DoubleSetting>(kPeakThreshold);
}
UnsignedIntegerSetting* MarkerSetup::getMarkerSelected() const {
  return get<UnsignedIntegerSetting>(kMarkerSelected);
}
EnumSetting<OffOnType>* MarkerSetup::getMarkerEnabled(uint32_t entry) const {
  return markers_.at(entry).get<EnumSetting<OffOnType>>(kMarkerEnabled);
}
EnumSetting<MarkerType>* MarkerSetup::getMarkerType(uint32_t entry) const {
  return markers_.at(entry).get<EnumSetting<MarkerType>>(kMarkerType);
}
DoubleSetting* MarkerSetup::getMarkerFrequencyAbsPosition(uint32_t entry) const {
  return markers_.at(entry).get<DoubleSetting>(kMarkerFrequencyAbsPosition);
}
DoubleSetting* MarkerSetup::getMarkerTimeAbsPosition(uint32_t entry) const {
  return markers_.at(entry).get<DoubleSetting>(kMarkerTimeAbsPosition);
}
DoubleSetting* MarkerSetup::getMarkerPosition(uint32_t entry) const {
  return markers_.at(entry).get<DoubleSetting>(kMarkerPosition);
}

}  // namespace Kdl::SA
