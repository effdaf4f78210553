#include "setups/MarkerSetup.h"

#include <array>
#include <limits>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum MarkerGroupSlot : size_t {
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

auto GroupRows(double fmin, double fmax, double tmax) {
  return std::array{
      EnumRow<OffOnType>(Id(1), "MarkerList", 0, kWrap),
      EnumRow<OffOnType>(Id(15), "MarkerFullList", 0, kWrap),
      EnumRow<OffOnType>(Id(16), "MarkerCompactList", 1, kWrap),
      EnumRow<OffOnType>(Id(10), "SearchRangeEnabled", 0, kWrap),
      DoubleRow(Id(11), "SearchRangeFrequencyStart", fmin, fmin, fmax, Sys::Unit::Hertz),
      DoubleRow(Id(12), "SearchRangeFrequencyStop", fmax, fmin, fmax, Sys::Unit::Hertz),
      DoubleRow(Id(13), "SearchRangeTimeStart", 0, 0, tmax, Sys::Unit::Second),
      DoubleRow(Id(14), "SearchRangeTimeStop", tmax, 0, tmax, Sys::Unit::Second),
      EnumRow<OffOnType>(Id(18), "PeakThresholdEnabled", 0, kWrap),
      // The frequency unit code, not a level unit.
      DoubleRow(Id(19), "PeakThreshold", -200, -200, 200, Sys::Unit::Hertz),
  };
}

auto MarkerRows(uint32_t i, double fmin, double fmax, double tmin, double tmax) {
  const double middle = (fmax - fmin) * 0.5;
  return std::array{
      EnumRow<OffOnType>(Id(0), kMarkerEnabledNames.at(i), 0, kNoWrap),
      EnumRow<MarkerType>(Id(1), kMarkerTypeNames.at(i), 0, kNoWrap),
      DoubleRow(Id(2), kMarkerFrequencyAbsPositionNames.at(i), middle, fmin, fmax,
                Sys::Unit::Hertz),
      DoubleRow(Id(3), kMarkerTimeAbsPositionNames.at(i), 0.05, tmin, tmax, Sys::Unit::Second),
      DoubleRow(Id(4), kMarkerPositionNames.at(i), middle, -kInfinity, kInfinity, Sys::Unit::Hertz),
  };
}

}  // namespace

MarkerSetup::Marker::Marker(SettingFlags flags, uint32_t index, double minFrequency,
                            double maxFrequency, double minTime, double maxTime)
    : SettingsGroup(flags, MarkerRows(index, minFrequency, maxFrequency, minTime, maxTime)) {}

MarkerSetup::MarkerSetup(bool checkOnCommit, bool transactional, uint32_t markers,
                         double minFrequency, double maxFrequency, double minTime, double maxTime)
    : SettingsGroup({checkOnCommit, transactional}) {
  const auto rows = GroupRows(minFrequency, maxFrequency, maxTime);
  reserveMembers(rows.size() + markers + 1);  // the markers, one row after them
  build(rows);
  markers_ = addEntries<Marker>(100, markers, [&](uint32_t i) {
    return makeGroup<Marker>(flags(), i, minFrequency, maxFrequency, minTime, maxTime);
  });
  build({UnsignedRow(Id(17), "MarkerSelected", 6, 0, 6)});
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
