#include "setups/ModeTraceMarkerSetups.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Narrows an enum setting of the trace group: the mask first, then the item.
void Narrow(EnumSettingBase& setting, uint32_t mask, uint32_t item) {
  setting.setEnabledMask(mask);
  setting.assign(item);
}

// --- network-analyzer markers ---

enum NaSlot : size_t {
  kReferenceImpedance,
  kNaMarkerModes,  // one per trace
  kDisplayMode = kNaMarkerModes + 2,
  kFreqCountState,
  kNoiseState,
  kChannelTable,
  kAmplitudeUnit,
};
enum NaMarkerSlot : size_t { kNdbDownState, kNdbDownValue, kChannelNr };

constexpr std::array<const char*, 2> kNaMarkerModeNamesByTrace = {"NaMarkerMode[1]",
                                                                  "NaMarkerMode[2]"};
constexpr auto kNdbDownStateNames = KDL_NAMES6("MarkerNdbDownState");
constexpr auto kNdbDownValueNames = KDL_NAMES6("MarkerNdbDownValue");
constexpr auto kChannelNrNames = KDL_NAMES6("NaMarkerChannelNr");

auto NaMarkerRows(uint32_t i) {
  return std::array{
      EnumRow<OffOnType>(Id(1), kNdbDownStateNames.at(i), 0, kWrap, i == 0 ? 0b11 : 0b01),
      DoubleRow(Id(2), kNdbDownValueNames.at(i), 3, -100, 100, Sys::Unit::dB),
      UnsignedRow(kNotStored, kChannelNrNames.at(i), 1, 1, 100000),
  };
}

// --- distance-to-fault markers ---

enum DtfSlot : size_t {
  kListEnabled,
  kFullList,
  kCompactList,
  kSearchRangeEnabled,
  kSearchFrequencyStart,
  kSearchFrequencyStop,
  kSearchDistanceStart,
  kSearchDistanceStartInMeter,
  kSearchDistanceStop,
  kSearchDistanceStopInMeter,
  kPeakThresholdEnabled,
  kPeakThreshold,
  kMarkerSelected,
  kZoomPositionInMeter,
  kZoomEnabled,
  kClientZoomFactor,
  kZoomFactor,
  kZoomStartInMeter,
  kZoomCenter,
  kZoomCenterInMeter,
  kZoomSpan,
  kZoomSpanInMeter,
  kZoomSelected,
};
enum DtfMarkerSlot : size_t {
  kEnabled,
  kType,
  kFrequencyPosition,
  kDistancePosition,
  kDistancePositionInMeter,
  kPosition
};

constexpr auto kDtfEnabledNames = KDL_NAMES6("DtfMarkerEnabled");
constexpr auto kDtfTypeNames = KDL_NAMES6("DtfMarkerType");
constexpr auto kDtfFrequencyNames = KDL_NAMES6("DtfMarkerFrequencyPosition");
constexpr auto kDtfDistanceNames = KDL_NAMES6("DtfMarkerDistancePosition");
constexpr auto kDtfDistanceInMeterNames = KDL_NAMES6("DtfMarkerDistancePositionInMeter");
constexpr auto kDtfPositionNames = KDL_NAMES6("DtfMarkerPosition");

auto DtfMarkerRows(uint32_t i, const DtfSetupParameters& p) {
  const double f0 = p.minFrequency, f1 = p.maxFrequency, l1 = p.maxCableLength;
  return std::array{
      EnumRow<OffOnType>(Id(0), kDtfEnabledNames.at(i), 0, kNoWrap),
      EnumRow<MarkerType>(Id(1), kDtfTypeNames.at(i), 0, kNoWrap),
      DoubleRow(Id(2), kDtfFrequencyNames.at(i), (f0 + f1) * 0.5, f0, f1, Sys::Unit::Hertz),
      DoubleRow(Id(3), kDtfDistanceNames.at(i), l1 * 0.5, 0, l1, Sys::Unit::Meter),
      DoubleRow(kNotStored, kDtfDistanceInMeterNames.at(i), l1 * 0.5, 0, l1, Sys::Unit::Meter),
      DoubleRow(Id(4), kDtfPositionNames.at(i), l1 * 0.5, -kInf, kInf, Sys::Unit::Meter),
  };
}

}  // namespace

// --- trace groups ---

ModeTraceGroup::ModeTraceGroup(const SetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  traces_ = addGroup(Id(0), makeGroup<TraceSetup>(p.checkOnCommit, p.transactional, p.traceCount));
}

DtfTraceSetup::DtfTraceSetup(const DtfSetupParameters& p) : ModeTraceGroup(p) {
  for (uint32_t t = 0; t < traces_->getTraceCount(); ++t) {
    Narrow(*traces_->getTraceDetector(t), 0b100000, 5);
    Narrow(*traces_->getAutoTraceDetector(t), 0b01, 0);
  }
  Narrow(*traces_->getMeasureTrace(0), 0b10, 1);
}

NaTraceSetup::NaTraceSetup(const NaSetupParameters& p) : ModeTraceGroup(p) {
  build({EnumRow<OffOnType>(kNotStored, "TraceMathState", 0, kWrap)});
  for (uint32_t t = 0; t < traces_->getTraceCount(); ++t)
    Narrow(*traces_->getTraceDetector(t), 0b100000, 5);
  Narrow(*traces_->getMeasureTrace(0), 0b10, 1);
  Narrow(*traces_->getShowTraceEnabled(0), 0b10, 1);
  Narrow(*traces_->getShowTrace(0), 0b10, 1);
  Narrow(*traces_->getShowTraceEnabled(1), 0b01, 0);
}

EnumSetting<OffOnType>* NaTraceSetup::getTraceMathState() const {
  return get<EnumSetting<OffOnType>>(0);
}

// --- network-analyzer markers ---

NaMarkerSetup::Marker::Marker(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, NaMarkerRows(index)) {}

NaMarkerSetup::NaMarkerSetup(const NaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}), traces_(p.traceCount) {
  if (p.traceCount > 2) throw std::out_of_range("The marker group holds two traces at most");
  markerGroup_ =
      addGroup(Id(10), makeGroup<MarkerSetup>(p.checkOnCommit, p.transactional, p.markerCount,
                                              p.minFrequency, p.maxFrequency, p.minSweepTime,
                                              p.maxSweepTime));
  build({DoubleRow(Id(20), "ReferenceImpedance", 50, 0.001, 100000, Sys::Unit::Ohm)});
  for (uint32_t t = 0; t < 2; ++t)
    build({t < traces_
               ? EnumRow<NaMarkerMode::Type>(Id(30 + static_cast<int>(t)),
                                             kNaMarkerModeNamesByTrace.at(t), 0, kNoWrap, 0b1)
               : AbsentRow()});
  markers_ = addEntries<Marker>(100, p.markerCount,
                                [&](uint32_t i) { return makeGroup<Marker>(flags(), i); });
  build({EnumRow<MarkerDispMode>(kNotStored, "DisplayMode", 0, kNoWrap, 0b01),
         EnumRow<OffOnType>(kNotStored, "TEMPMarkerFreqCountState", 0, kWrap),
         EnumRow<OffOnType>(kNotStored, "TEMPMarkerNoiseState", 0, kWrap),
         KindRow<ChannelTableSetting>(kNotStored, "ChannelTable"),
         EnumRow<AmptUnit>(kNotStored, "TEMPAmplitudeUnit", 0, kWrap)});
  channelTable_ = get<ChannelTableSetting>(kChannelTable);
}

void NaMarkerSetup::beforeUnserialize() {
  getDisplayMode()->enableItem(1);
}

EnumSetting<OffOnType>* NaMarkerSetup::getSearchRangeEnabled() const {
  return markerGroup_->getSearchRangeEnabled();
}
DoubleSetting* NaMarkerSetup::getSearchRangeFrequencyStart() const {
  return markerGroup_->getSearchRangeFrequencyStart();
}
DoubleSetting* NaMarkerSetup::getSearchRangeFrequencyStop() const {
  return markerGroup_->getSearchRangeFrequencyStop();
}
DoubleSetting* NaMarkerSetup::getSearchRangeTimeStart() const {
  return markerGroup_->getSearchRangeTimeStart();
}
DoubleSetting* NaMarkerSetup::getSearchRangeTimeStop() const {
  return markerGroup_->getSearchRangeTimeStop();
}
EnumSetting<OffOnType>* NaMarkerSetup::getMarkerEnabled(uint32_t i) const {
  return markerGroup_->getMarkerEnabled(i);
}
EnumSetting<MarkerType>* NaMarkerSetup::getMarkerType(uint32_t i) const {
  return markerGroup_->getMarkerType(i);
}
DoubleSetting* NaMarkerSetup::getMarkerFrequencyAbsPosition(uint32_t i) const {
  return markerGroup_->getMarkerFrequencyAbsPosition(i);
}
DoubleSetting* NaMarkerSetup::getMarkerTimeAbsPosition(uint32_t i) const {
  return markerGroup_->getMarkerTimeAbsPosition(i);
}
DoubleSetting* NaMarkerSetup::getReferenceImpedance() const {
  return get<DoubleSetting>(kReferenceImpedance);
}
EnumSetting<NaMarkerMode::Type>* NaMarkerSetup::getNaMarkerMode(uint32_t t) const {
  if (t >= traces_) throw std::out_of_range("Trace index out of range");
  return get<EnumSetting<NaMarkerMode::Type>>(kNaMarkerModes + t);
}
EnumSetting<MarkerDispMode>* NaMarkerSetup::getDisplayMode() const {
  return get<EnumSetting<MarkerDispMode>>(kDisplayMode);
}
EnumSetting<OffOnType>* NaMarkerSetup::getMarkerNdbDownState(uint32_t i) const {
  return markers_.at(i).get<EnumSetting<OffOnType>>(kNdbDownState);
}
DoubleSetting* NaMarkerSetup::getMarkerNdbDownValue(uint32_t i) const {
  return markers_.at(i).get<DoubleSetting>(kNdbDownValue);
}
UnsignedIntegerSetting* NaMarkerSetup::getNaMarkerChannelNr(uint32_t i) const {
  return markers_.at(i).get<UnsignedIntegerSetting>(kChannelNr);
}

// --- distance-to-fault markers ---

DtfMarkerSetup::Marker::Marker(SettingFlags flags, uint32_t index, const DtfSetupParameters& p)
    : SettingsGroup(flags, DtfMarkerRows(index, p)) {}

DtfMarkerSetup::DtfMarkerSetup(const DtfSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const double f1 = p.maxFrequency, l0 = p.defaultCableLength, l1 = p.maxCableLength;
  const double k0 = p.minMarkerZoomFactor, k1 = p.maxMarkerZoomFactor;
  build({
      EnumRow<OffOnType>(Id(10), "DtfMarkerListEnabled", 0, kWrap),
      EnumRow<OffOnType>(Id(25), "DtfMarkerFullList", 0, kWrap),
      EnumRow<OffOnType>(Id(26), "DtfMarkerCompactList", 1, kWrap),
      EnumRow<OffOnType>(Id(20), "DtfSearchRangeEnabled", 0, kWrap),
      DoubleRow(Id(21), "DtfSearchRangeFrequencyStart", 0, 0, f1, Sys::Unit::Hertz),
      DoubleRow(Id(22), "DtfSearchRangeFrequencyStop", f1, 0, f1, Sys::Unit::Hertz),
      DoubleRow(Id(23), "DtfSearchRangeDistanceStart", 0, 0, l1, Sys::Unit::Meter),
      DoubleRow(kNotStored, "DtfSearchRangeDistanceStartInMeter", 0, 0, l1, Sys::Unit::Meter),
      DoubleRow(Id(24), "DtfSearchRangeDistanceStop", l1, 0, l1, Sys::Unit::Meter),
      DoubleRow(kNotStored, "DtfSearchRangeDistanceStopInMeter", l1, 0, l1, Sys::Unit::Meter),
      EnumRow<OffOnType>(Id(34), "PeakThresholdEnabled", 0, kWrap),
      // The frequency settings' unit, as the instrument stores it.
      DoubleRow(Id(35), "PeakThreshold", -200, -200, 200, Sys::Unit::Hertz),
  });
  markers_ = addEntries<Marker>(100, p.markerCount,
                                [&](uint32_t i) { return makeGroup<Marker>(flags(), i, p); });
  build({
      UnsignedRow(Id(27), "MarkerSelected", 6, 0, 6),
      DoubleRow(kNotStored, "DtfSelectedMarkerZoomPositionInMeter", 0, -kInf, kInf,
                Sys::Unit::Meter),
      EnumRow<OffOnType>(Id(28), "MarkerZoomEnabled", 0, kNoWrap),
      UnsignedRow(kNotStored, "ClientMarkerZoomFactor", 2, static_cast<uint32_t>(k0),
                  static_cast<uint32_t>(k1)),
      UnsignedRow(Id(29), "DtfMarkerZoomFactor", 1, 1, static_cast<uint32_t>(k1)),
      DoubleRow(kNotStored, "DtfMarkerZoomStartPositionInMeter", 0, 0, l1, Sys::Unit::Meter),
      DoubleRow(Id(30), "MarkerZoomCenter", l0 * 0.5, 0, l1, Sys::Unit::Meter),
      DoubleRow(kNotStored, "DtfMarkerZoomCenterInMeter", l0 * 0.5, 0, l1, Sys::Unit::Meter),
      DoubleRow(Id(31), "MarkerZoomSpan", l0, 0, l1, Sys::Unit::Meter),
      DoubleRow(kNotStored, "DtfMarkerZoomSpanInMeter", l0, 0, l1, Sys::Unit::Meter),
      UnsignedRow(Id(32), "DtfMarkerZoomSelected", 6, 0, 6),
  });
}

void DtfMarkerSetup::afterUnserialize() {
  if (getMarkerZoomEnabled()->getItem() == 1 && getMarkerZoomSelected()->getValue() == 6)
    getMarkerZoomSelected()->set(getMarkerSelected()->getValue());
}

EnumSetting<OffOnType>* DtfMarkerSetup::getMarkerListEnabled() const {
  return get<EnumSetting<OffOnType>>(kListEnabled);
}
EnumSetting<OffOnType>* DtfMarkerSetup::getSearchRangeEnabled() const {
  return get<EnumSetting<OffOnType>>(kSearchRangeEnabled);
}
DoubleSetting* DtfMarkerSetup::getSearchRangeDistanceStart() const {
  return get<DoubleSetting>(kSearchDistanceStart);
}
DoubleSetting* DtfMarkerSetup::getSearchRangeDistanceStop() const {
  return get<DoubleSetting>(kSearchDistanceStop);
}
EnumSetting<OffOnType>* DtfMarkerSetup::getMarkerZoomEnabled() const {
  return get<EnumSetting<OffOnType>>(kZoomEnabled);
}
UnsignedIntegerSetting* DtfMarkerSetup::getMarkerZoomFactor() const {
  return get<UnsignedIntegerSetting>(kZoomFactor);
}
DoubleSetting* DtfMarkerSetup::getMarkerZoomCenter() const {
  return get<DoubleSetting>(kZoomCenter);
}
DoubleSetting* DtfMarkerSetup::getMarkerZoomSpan() const {
  return get<DoubleSetting>(kZoomSpan);
}
UnsignedIntegerSetting* DtfMarkerSetup::getMarkerSelected() const {
  return get<UnsignedIntegerSetting>(kMarkerSelected);
}
UnsignedIntegerSetting* DtfMarkerSetup::getMarkerZoomSelected() const {
  return get<UnsignedIntegerSetting>(kZoomSelected);
}
EnumSetting<OffOnType>* DtfMarkerSetup::getMarkerEnabled(uint32_t i) const {
  return markers_.at(i).get<EnumSetting<OffOnType>>(kEnabled);
}
EnumSetting<MarkerType>* DtfMarkerSetup::getMarkerType(uint32_t i) const {
  return markers_.at(i).get<EnumSetting<MarkerType>>(kType);
}
DoubleSetting* DtfMarkerSetup::getMarkerFrequencyPosition(uint32_t i) const {
  return markers_.at(i).get<DoubleSetting>(kFrequencyPosition);
}
DoubleSetting* DtfMarkerSetup::getMarkerDistancePosition(uint32_t i) const {
  return markers_.at(i).get<DoubleSetting>(kDistancePosition);
}

}  // namespace Kdl::SA
