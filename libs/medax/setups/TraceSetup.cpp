#include "setups/TraceSetup.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum GroupSlot : size_t { kSelectedTrace };
enum TraceSlot : size_t {
  kTraceMode,
  kViewMode,
  kTraceDetector,
  kAutoTraceDetector,
  kTraceDetectorIndicator,
  kMeasureTrace,
  kShowTraceEnabled,
  kShowTrace,
  kShowMemoryTrace,
  kTraceToMemory,
};

constexpr auto kTraceModeNames = KDL_NAMES2("TraceMode");
constexpr auto kTraceDetectorNames = KDL_NAMES2("TraceDetector");
constexpr auto kAutoTraceDetectorNames = KDL_NAMES2("AutoTraceDetector");
constexpr auto kTraceDetectorIndicatorNames = KDL_NAMES2("TraceDetectorIndicator");
constexpr auto kMeasureTraceNames = KDL_NAMES2("MeasureTrace");
constexpr auto kShowTraceEnabledNames = KDL_NAMES2("ShowTraceEnabled");
constexpr auto kShowTraceNames = KDL_NAMES2("ShowTrace");
constexpr auto kShowMemoryTraceNames = KDL_NAMES2("ShowMemoryTrace");
constexpr auto kTraceToMemoryNames = KDL_NAMES2("TraceToMemory");

std::vector<SettingRow> TraceRows(uint32_t i) {
  using namespace rows;
  const uint32_t first = i == 0 ? 1 : 0;  // trace 0 measures and is shown
  return {
      Enum<TraceMode>(kTraceModeNames.at(i), 0, kNoWrap, Id(0)),
      i == 0 ? Enum<OffOnType>("ViewMode", 0, kWrap, Id(1)) : Absent(),
      Enum<TraceDetector>(kTraceDetectorNames.at(i), 0, kNoWrap, Id(10)),
      Enum<OffOnType>(kAutoTraceDetectorNames.at(i), 1, kWrap, Id(11)),
      Bool(kTraceDetectorIndicatorNames.at(i), false, Id(12)),
      Enum<OffOnType>(kMeasureTraceNames.at(i), first, kWrap, Id(13)),
      Enum<OffOnType>(kShowTraceEnabledNames.at(i), first, kWrap, Id(14)),
      Enum<OffOnType>(kShowTraceNames.at(i), first, kWrap, Id(i == 0 ? 15 : 17)),
      Enum<OffOnType>(kShowMemoryTraceNames.at(i), 0, kWrap, WrittenIf(16, UnlessSetupOnly)),
      Bool(kTraceToMemoryNames.at(i), false, kNotStored),
  };
}

}  // namespace

TraceSetup::Trace::Trace(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, TraceRows(index)) {}

TraceSetup::TraceSetup(bool checkOnCommit, bool transactional, uint32_t traces)
    : SettingsGroup({checkOnCommit, transactional}) {
  build({rows::Unsigned("SelectedTrace", 0, 0, traces > 0 ? traces - 1 : 0, Id(0))});
  traces_ = addEntries<Trace>(10, traces,
                              [&](uint32_t i) { return std::make_unique<Trace>(flags(), i); });
}

UnsignedIntegerSetting* TraceSetup::getSelectedTrace() const {
  return get<UnsignedIntegerSetting>(kSelectedTrace);
}
EnumSetting<OffOnType>* TraceSetup::getViewMode() const {
  return traces_.at(0).get<EnumSetting<OffOnType>>(kViewMode);
}
EnumSetting<TraceMode>* TraceSetup::getTraceMode(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<TraceMode>>(kTraceMode);
}
EnumSetting<TraceDetector>* TraceSetup::getTraceDetector(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<TraceDetector>>(kTraceDetector);
}
EnumSetting<OffOnType>* TraceSetup::getAutoTraceDetector(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kAutoTraceDetector);
}
BoolSetting* TraceSetup::getTraceDetectorIndicator(uint32_t trace) const {
  return traces_.at(trace).get<BoolSetting>(kTraceDetectorIndicator);
}
EnumSetting<OffOnType>* TraceSetup::getMeasureTrace(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kMeasureTrace);
}
EnumSetting<OffOnType>* TraceSetup::getShowTraceEnabled(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kShowTraceEnabled);
}
EnumSetting<OffOnType>* TraceSetup::getShowTrace(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kShowTrace);
}
EnumSetting<OffOnType>* TraceSetup::getShowMemoryTrace(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kShowMemoryTrace);
}
BoolSetting* TraceSetup::getTraceToMemory(uint32_t trace) const {
  return traces_.at(trace).get<BoolSetting>(kTraceToMemory);
}

}  // namespace Kdl::SA
