/*
 * Builds the trace selection and the settings of each trace. The constructor first builds the
 * group's own single row, then adds one entry per trace, whose rows depend on the trace index.
 * Getters reach a trace's settings through its entry and the row's slot, while the selection is
 * read from the group itself. The view mode exists in the first trace only, so its getter takes no
 * index.
 */
#include "setups/TraceSetup.h"

#include <array>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

// Group and trace slots are separate numberings that both start at 0: kSelectedTrace and
// kTraceMode have the same value. Both enumerations convert to size_t, so the compiler does not
// notice a slot used on the wrong object.
enum GroupSlot : size_t { kSelectedTrace };
// The order is that of the rows in TraceRows, not of the stored ids: kTraceDetector is slot 2 but
// has id 10.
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

// The view mode has no name table here because it occurs once; TraceRows gives its name as a
// literal.
constexpr auto kTraceModeNames = KDL_NAMES2("TraceMode");
constexpr auto kTraceDetectorNames = KDL_NAMES2("TraceDetector");
constexpr auto kAutoTraceDetectorNames = KDL_NAMES2("AutoTraceDetector");
constexpr auto kTraceDetectorIndicatorNames = KDL_NAMES2("TraceDetectorIndicator");
constexpr auto kMeasureTraceNames = KDL_NAMES2("MeasureTrace");
constexpr auto kShowTraceEnabledNames = KDL_NAMES2("ShowTraceEnabled");
constexpr auto kShowTraceNames = KDL_NAMES2("ShowTrace");
constexpr auto kShowMemoryTraceNames = KDL_NAMES2("ShowMemoryTrace");
constexpr auto kTraceToMemoryNames = KDL_NAMES2("TraceToMemory");

auto TraceRows(uint32_t i) {
  const uint32_t first = i == 0 ? 1 : 0;  // trace 0 measures and is shown
  // AbsentRow fills the view mode's place in the other traces, so that the later rows keep the
  // same slots in every trace. Without it kTraceDetector would be slot 1 there and the getters
  // would pick the wrong rows. For i = 1, first is 0, so measuring and both show settings start at
  // item 0, and the show setting gets id 17 instead of 15.
  return std::array{
      EnumRow<TraceMode>(Id(0), kTraceModeNames.at(i), 0, kNoWrap),
      i == 0 ? EnumRow<OffOnType>(Id(1), "ViewMode", 0, kWrap) : AbsentRow(),
      EnumRow<TraceDetector>(Id(10), kTraceDetectorNames.at(i), 0, kNoWrap),
      EnumRow<OffOnType>(Id(11), kAutoTraceDetectorNames.at(i), 1, kWrap),
      BoolRow(Id(12), kTraceDetectorIndicatorNames.at(i), false),
      EnumRow<OffOnType>(Id(13), kMeasureTraceNames.at(i), first, kWrap),
      EnumRow<OffOnType>(Id(14), kShowTraceEnabledNames.at(i), first, kWrap),
      EnumRow<OffOnType>(Id(i == 0 ? 15 : 17), kShowTraceNames.at(i), first, kWrap),
      EnumRow<OffOnType>(WrittenIf(16, UnlessSetupOnly), kShowMemoryTraceNames.at(i), 0, kWrap),
      BoolRow(kNotStored, kTraceToMemoryNames.at(i), false),
  };
}

}  // namespace

TraceSetup::Trace::Trace(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, TraceRows(index)) {}

TraceSetup::TraceSetup(bool checkOnCommit, bool transactional, uint32_t traces)
    : SettingsGroup({checkOnCommit, transactional}) {
  // The upper limit is the last trace index: 2 traces give 0 to 1. The test for zero matters
  // because traces is unsigned, and 0 - 1 would wrap to 4294967295.
  build({UnsignedRow(Id(0), "SelectedTrace", 0, 0, traces > 0 ? traces - 1 : 0)});
  // Entry ids start at 10, clear of id 0, which the selection uses in the same group.
  traces_ = addEntries<Trace>(10, traces, [&](uint32_t i) { return makeGroup<Trace>(flags(), i); });
}

UnsignedIntegerSetting* TraceSetup::getSelectedTrace() const {
  return get<UnsignedIntegerSetting>(kSelectedTrace);
}
// Needs at least one trace, since it reads entry 0.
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
// This setting and the one behind getShowTrace have their own slots and ids. They start at the
// same item, but setting one through its getter does not go through the other here.
EnumSetting<OffOnType>* TraceSetup::getShowTraceEnabled(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kShowTraceEnabled);
}
EnumSetting<OffOnType>* TraceSetup::getShowTrace(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kShowTrace);
}
EnumSetting<OffOnType>* TraceSetup::getShowMemoryTrace(uint32_t trace) const {
  return traces_.at(trace).get<EnumSetting<OffOnType>>(kShowMemoryTrace);
}
// A BoolSetting, unlike the neighbouring show settings, which are OffOnType enumerations; the type
// argument follows the BoolRow in the table.
BoolSetting* TraceSetup::getTraceToMemory(uint32_t trace) const {
  return traces_.at(trace).get<BoolSetting>(kTraceToMemory);
}

}  // namespace Kdl::SA
