/*
 * Builds the trace group and the marker group, each of which joins a general setup group
 * (TraceSetup, MarkerSetup) with settings of the spectrum analyzer's own. Per-trace and per-marker
 * extras live in numbered subgroups, whose rows come from the small row functions at the top.
 * After building, the constructors disable the items that this mode does not offer. Getters either
 * forward to the general group or pick a subgroup by index and a row by slot. Reading stored data
 * goes through beforeUnserialize, which first widens the choice of display modes.
 */
#include "setups/SaTraceMarkerSettings.h"

#include <array>
#include <limits>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum TraceSlot : size_t { kTraceMathMode, kTraceMathState, kTraceMathExpression };
// Slots of the rows in MarkerGroupRows, counted without the marker group that is added before
// them. They do not follow the ids: kAudioDemodulationSelect is slot 2 with id 27, and
// kAudioDemodulationTime after it is slot 3 with id 22.
enum MarkerGroupSlot : size_t {
  kDisplayMode,
  kAudioDemodulationMode,
  kAudioDemodulationSelect,
  kAudioDemodulationTime,
  kAudioDemodulationFrequency,
  kAudioDemodulationEnabled,
  kFrequencyCountEnabled,
  kFrequencyCountFrequency,
};
// Slots inside one marker's subgroup, in the order of MarkerRows. The channel number is built
// last, as slot 4, although its id is 3, so an id cannot be used in place of a slot.
enum MarkerSlot : size_t { kNoiseState, kFreqCountState, kNdbDownState, kNdbDownValue, kChannelNr };

// These tables have static storage, so a name picked from them outlives the temporary row arrays
// it is put into. The row functions index them with the zero-based trace or marker number, so the
// tables also bound how many traces and markers can be built.
constexpr auto kTraceMathModeNames = KDL_NAMES2("TraceMathMode");
constexpr auto kTraceMathStateNames = KDL_NAMES2("TraceMathState");
constexpr auto kTraceMathExpressionNames = KDL_NAMES2("TraceMathExpression");
constexpr auto kNoiseStateNames = KDL_NAMES6("SaMarkerNoiseState");
constexpr auto kFreqCountStateNames = KDL_NAMES6("SaMarkerFreqCountState");
constexpr auto kNdbDownStateNames = KDL_NAMES6("SaMarkerNdbDownState");
constexpr auto kNdbDownValueNames = KDL_NAMES6("SaMarkerNdbDownValue");
constexpr auto kMarkerChannelNrNames = KDL_NAMES6("SaMarkerChannelNr");

// As lower and upper limit this rules out no finite frequency, so the two marker result
// frequencies that use it are not held to the instrument's minimum and maximum.
constexpr double kTraceMarkerInfinity = std::numeric_limits<double>::infinity();

auto TraceRows(uint32_t i) {
  return std::array{
      EnumRow<TraceMathMode>(Id(20), kTraceMathModeNames.at(i), 0, kNoWrap),
      EnumRow<OffOnType>(Id(21), kTraceMathStateNames.at(i), 0, kWrap),
      EnumRow<TraceMathExpr>(Id(22), kTraceMathExpressionNames.at(i), 0, kWrap),
  };
}

// std::array deduces a single element type from its arguments, so a row added here has to have the
// same type as the others. The array's size also feeds the reservation in the SaMarkerSettings
// constructor, which therefore follows when a row is added.
auto MarkerGroupRows() {
  const auto hz = Sys::Unit::Hertz;
  return std::array{
      EnumRow<MarkerDispMode>(Id(20), "SaDisplayMode", 0, kWrap),
      EnumRow<AudioDemodMode>(Id(21), "SaAudioDemodulationMode", 0, kNoWrap),
      EnumRow<AudioDemodSelect>(Id(27), "SaAudioDemodulationSelect", 0, kNoWrap),
      DoubleRow(Id(22), "SaAudioDemodulationTime", 0.5, 0.1, 500.0, Sys::Unit::Second),
      DoubleRow(Id(23), "SaAudioDemodulationFrequency", 0.0, -kTraceMarkerInfinity,
                kTraceMarkerInfinity, hz),
      EnumRow<OffOnType>(Id(24), "SaAudioDemodulationEnabled", 0, kNoWrap),
      EnumRow<OffOnType>(Id(25), "SaFrequencyCountEnabled", 0, kNoWrap),
      DoubleRow(Id(26), "SaFrequencyCountFrequency", 0.0, -kTraceMarkerInfinity,
                kTraceMarkerInfinity, hz),
  };
}

auto MarkerRows(uint32_t i) {
  return std::array{
      EnumRow<OffOnType>(Id(1), kNoiseStateNames.at(i), 0, kWrap),
      EnumRow<OffOnType>(Id(2), kFreqCountStateNames.at(i), 0, kWrap),
      EnumRow<OffOnType>(Id(4), kNdbDownStateNames.at(i), 0, kWrap),
      DoubleRow(Id(5), kNdbDownValueNames.at(i), 3.0, -100.0, 100.0, Sys::Unit::dB),
      UnsignedRow(Id(3), kMarkerChannelNrNames.at(i), 1, 1, 100000),
  };
}

}  // namespace

SaTraceSettings::Trace::Trace(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, TraceRows(index)) {}

SaTraceSettings::SaTraceSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  // The general group comes first because the steps below reach its detectors and measure trace
  // through this pointer.
  traceSetup_ =
      addGroup(Id(0), makeGroup<TraceSetup>(p.checkOnCommit, p.transactional, p.traceCount));
  // Trace i is stored under 10 + i. The ids 20 to 22 from TraceRows lie inside each trace's own
  // subgroup, so they repeat from trace to trace without clashing.
  traces_ =
      addEntries<Trace>(10, p.traceCount, [&](uint32_t i) { return makeGroup<Trace>(flags(), i); });
  // Takes items 4 and 6 out of the detector choice for each trace the general group holds.
  for (uint32_t t = 0; t < traceSetup_->getTraceCount(); ++t) {
    traceSetup_->getTraceDetector(t)->disableItem(4);
    traceSetup_->getTraceDetector(t)->disableItem(6);
  }
  // The mask 0b10 has only bit 1 set and so leaves item 1 as the single choice; the assignment
  // after it puts the setting on that item.
  traceSetup_->getMeasureTrace(0)->setEnabledMask(0b10);
  traceSetup_->getMeasureTrace(0)->assign(1);
}

// This getter and the ones after it, up to getShowMemoryTrace, forward to the general trace group.
// The trace math getters read this group's own subgroups instead. Both use the same zero-based
// trace index.
EnumSetting<TraceMode>* SaTraceSettings::getTraceMode(uint32_t t) const {
  return traceSetup_->getTraceMode(t);
}
EnumSetting<OffOnType>* SaTraceSettings::getViewMode() const {
  return traceSetup_->getViewMode();
}
EnumSetting<TraceDetector>* SaTraceSettings::getTraceDetector(uint32_t t) const {
  return traceSetup_->getTraceDetector(t);
}
EnumSetting<OffOnType>* SaTraceSettings::getAutoTraceDetector(uint32_t t) const {
  return traceSetup_->getAutoTraceDetector(t);
}
EnumSetting<OffOnType>* SaTraceSettings::getShowTrace(uint32_t t) const {
  return traceSetup_->getShowTrace(t);
}
EnumSetting<OffOnType>* SaTraceSettings::getShowMemoryTrace(uint32_t t) const {
  return traceSetup_->getShowMemoryTrace(t);
}
EnumSetting<TraceMathMode>* SaTraceSettings::getTraceMathMode(uint32_t t) const {
  return traces_.at(t).get<EnumSetting<TraceMathMode>>(kTraceMathMode);
}
EnumSetting<OffOnType>* SaTraceSettings::getTraceMathState(uint32_t t) const {
  return traces_.at(t).get<EnumSetting<OffOnType>>(kTraceMathState);
}
EnumSetting<TraceMathExpr>* SaTraceSettings::getTraceMathExpression(uint32_t t) const {
  return traces_.at(t).get<EnumSetting<TraceMathExpr>>(kTraceMathExpression);
}

SaMarkerSettings::Marker::Marker(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, MarkerRows(index)) {}

SaMarkerSettings::SaMarkerSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  // The rows are made before anything is added because their number enters the reservation. With
  // six markers that is 1 + 8 + 6 = 15 members. Anything further added to this group has to be
  // counted there as well.
  const auto rows = MarkerGroupRows();
  reserveMembers(1 + rows.size() + p.markerCount);  // the marker group, the rows, the markers
  markerSetup_ =
      addGroup(Id(10), makeGroup<MarkerSetup>(p.checkOnCommit, p.transactional, p.markerCount,
                                              p.minFrequency, p.maxFrequency, p.minSweepTime,
                                              p.maxSweepTime));
  build(rows);
  markers_ = addEntries<Marker>(100, p.markerCount,
                                [&](uint32_t i) { return makeGroup<Marker>(flags(), i); });
  // The disabling has to wait until here, since the getters it uses need the rows and the marker
  // subgroups to exist.
  getDisplayMode()->disableItem(1);
  // Item 1 of the frequency count stays available on marker 0 only. The loops compare with the
  // real number of markers, so with a single marker they do nothing.
  for (uint32_t m = 1; m < markers_.size(); ++m) getFreqCountState(m)->disableItem(1);
  // Noise starts one later, so markers 0 and 1 keep item 1; with six markers it is disabled on 2
  // to 5.
  for (uint32_t m = 2; m < markers_.size(); ++m) getNoiseState(m)->disableItem(1);
  for (uint32_t m = 1; m < markers_.size(); ++m) getNdbDownState(m)->disableItem(1);
}

// The constructor disabled item 1 of the display mode. Enabling it before the read means that a
// stored value of 1 meets an enabled item.
void SaMarkerSettings::beforeUnserialize() {
  getDisplayMode()->enableItem(1);
}

// The search range, enable, type and position getters forward to the general marker group, whose
// limits were set from the record's frequency and sweep-time ranges.
EnumSetting<OffOnType>* SaMarkerSettings::getSearchRangeEnabled() const {
  return markerSetup_->getSearchRangeEnabled();
}
DoubleSetting* SaMarkerSettings::getSearchRangeFrequencyStart() const {
  return markerSetup_->getSearchRangeFrequencyStart();
}
DoubleSetting* SaMarkerSettings::getSearchRangeFrequencyStop() const {
  return markerSetup_->getSearchRangeFrequencyStop();
}
DoubleSetting* SaMarkerSettings::getSearchRangeTimeStart() const {
  return markerSetup_->getSearchRangeTimeStart();
}
DoubleSetting* SaMarkerSettings::getSearchRangeTimeStop() const {
  return markerSetup_->getSearchRangeTimeStop();
}
EnumSetting<OffOnType>* SaMarkerSettings::getMarkerEnabled(uint32_t m) const {
  return markerSetup_->getMarkerEnabled(m);
}
EnumSetting<MarkerType>* SaMarkerSettings::getMarkerTypeSetting(uint32_t m) const {
  return markerSetup_->getMarkerType(m);
}
DoubleSetting* SaMarkerSettings::getMarkerFrequencyAbsPosition(uint32_t m) const {
  return markerSetup_->getMarkerFrequencyAbsPosition(m);
}
DoubleSetting* SaMarkerSettings::getMarkerTimeAbsPosition(uint32_t m) const {
  return markerSetup_->getMarkerTimeAbsPosition(m);
}
EnumSetting<MarkerDispMode>* SaMarkerSettings::getDisplayMode() const {
  return get<EnumSetting<MarkerDispMode>>(kDisplayMode);
}
EnumSetting<AudioDemodMode>* SaMarkerSettings::getAudioDemodulationMode() const {
  return get<EnumSetting<AudioDemodMode>>(kAudioDemodulationMode);
}
EnumSetting<AudioDemodSelect>* SaMarkerSettings::getAudioDemodulationSelect() const {
  return get<EnumSetting<AudioDemodSelect>>(kAudioDemodulationSelect);
}
DoubleSetting* SaMarkerSettings::getAudioDemodulationTime() const {
  return get<DoubleSetting>(kAudioDemodulationTime);
}
DoubleSetting* SaMarkerSettings::getAudioDemodulationFrequency() const {
  return get<DoubleSetting>(kAudioDemodulationFrequency);
}
EnumSetting<OffOnType>* SaMarkerSettings::getAudioDemodulationEnabled() const {
  return get<EnumSetting<OffOnType>>(kAudioDemodulationEnabled);
}
EnumSetting<OffOnType>* SaMarkerSettings::getFrequencyCountEnabled() const {
  return get<EnumSetting<OffOnType>>(kFrequencyCountEnabled);
}
DoubleSetting* SaMarkerSettings::getFrequencyCountFrequency() const {
  return get<DoubleSetting>(kFrequencyCountFrequency);
}
// From here on the index picks the marker's subgroup and the slot picks the row in it. The index
// is zero-based, as in the constructor's loops.
EnumSetting<OffOnType>* SaMarkerSettings::getNoiseState(uint32_t m) const {
  return markers_.at(m).get<EnumSetting<OffOnType>>(kNoiseState);
}
EnumSetting<OffOnType>* SaMarkerSettings::getFreqCountState(uint32_t m) const {
  return markers_.at(m).get<EnumSetting<OffOnType>>(kFreqCountState);
}
EnumSetting<OffOnType>* SaMarkerSettings::getNdbDownState(uint32_t m) const {
  return markers_.at(m).get<EnumSetting<OffOnType>>(kNdbDownState);
}
DoubleSetting* SaMarkerSettings::getNdbDownValue(uint32_t m) const {
  return markers_.at(m).get<DoubleSetting>(kNdbDownValue);
}
// The channel number itself counts from 1, which is both its default and its lower limit, unlike
// the marker index passed in.
UnsignedIntegerSetting* SaMarkerSettings::getChannelNr(uint32_t m) const {
  return markers_.at(m).get<UnsignedIntegerSetting>(kChannelNr);
}

}  // namespace Kdl::SA
