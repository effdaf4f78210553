#include "setups/NaMeasurementSetup.h"

#include <stdexcept>

#include "Serialization/Members.h"

namespace Kdl::SA {

using namespace Kdl::Common;
namespace ser = Sys::Serialization;

namespace {

class TwinRead final : public ser::Member {
 public:
  TwinRead(DoubleSetting& read, DoubleSetting& twin)
      : inner_(ser::Var(static_cast<ser::Serializeable&>(read))), read_(read), twin_(twin) {}
  void read(ser::Source& source) override {
    inner_->read(source);
    twin_.assignValueAndUnit(read_.getValue(), read_.getUnit());
  }
  void write(ser::Destination&) override {}
  bool isWritable() const override { return false; }

 private:
  std::unique_ptr<ser::Member> inner_;
  DoubleSetting& read_;
  DoubleSetting& twin_;
};

constexpr auto kClientBridgeMode = KDL_NAMES2("ClientBridgeMode");
constexpr auto kMeasurementType = KDL_NAMES2("MeasurementType");
constexpr auto kMeasurementFormat = KDL_NAMES2("MeasurementFormat");
constexpr auto kClientMeasurementFormat = KDL_NAMES2("ClientMeasurementFormat");
constexpr auto kPhaseUnwrap = KDL_NAMES2("PhaseUnwrap");
constexpr auto kCableLength = KDL_NAMES2("ElectricalCableLengthEnabled");
constexpr auto kAperture = KDL_NAMES2("GroupDelayApertureSteps");
constexpr auto kMoveX = KDL_NAMES2("SmithChartMoveX");
constexpr auto kMoveY = KDL_NAMES2("SmithChartMoveY");
constexpr auto kZoomFactor = KDL_NAMES2("ZoomFactor");
constexpr auto kZoomActivated = KDL_NAMES2("SmithChartZoomActivated");
constexpr auto kBridgeMode = KDL_NAMES2("BridgeMode");

constexpr int kClientBridgeModeId[] = {15, 18};
constexpr int kBridgeModeId[] = {16, 19};

// Slots: the rows in building order. Per-trace blocks hold their settings trace by trace.
enum Slot : size_t {
  kMeasurementMode,
  kLastMeasurementMode,
  kClientBridgeModes,  // 2
  kInternalBridgeMode = kClientBridgeModes + 2,
  kFormats,  // per trace: type, format, client format
  kSParametersEnabled = kFormats + 6,
  kOffsetLength,                             // 2
  kOffsetLengthInMeter = kOffsetLength + 2,  // 2
  kPhases = kOffsetLengthInMeter + 2,        // per trace: unwrap, cable length, aperture
  kSmith = kPhases + 6,                      // per trace: move x, move y, zoom, zoom activated
  kBridgeModes = kSmith + 8,                 // 2
  kCalPathEnabled = kBridgeModes + 2,
  kGroupDelayAllowed,
};

}  // namespace

void RegisterTwinRead(ser::MemberMap& map, uint8_t id, DoubleSetting& read, DoubleSetting& twin) {
  map.add(id, std::make_unique<TwinRead>(read, twin));
}

NaMeasurementSetup::NaMeasurementSetup(const NaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}), traces_(p.traceCount) {
  if (traces_ != 2) throw std::out_of_range("The measurement group holds two traces");
  const auto* offset = makeHelper<SingleRangeDoubleRounder>(uint64_t{100000});
  const auto* whole = makeHelper<IntegerDoubleRounder>();
  std::vector<SettingRow> rows;
  rows.reserve(32);  // the 30 rows below at once
  rows.push_back(EnumRow<NaMeasurementMode::Type>(Id(10), "MeasurementMode", 1, kNoWrap, 0b011));
  rows.push_back(EnumRow<NaMeasurementMode::Type>(Id(78), "LastMeasurementMode", 1, kNoWrap));
  for (uint32_t t = 0; t < 2; ++t)
    rows.push_back(EnumRow<BridgeMode>(Id(kClientBridgeModeId[t]), kClientBridgeMode.at(t), 1,
                                       kNoWrap, 0b0010));
  rows.push_back(EnumRow<BridgeMode>(Id(29), "InternalBridgeMode", 1, kNoWrap));
  for (uint32_t t = 0; t < 2; ++t) {
    const int k = static_cast<int>(t);
    rows.push_back(EnumRow<MeasurementType::Type>(Id(20 + k), kMeasurementType.at(t), 0, kNoWrap));
    rows.push_back(EnumRow<MeasurementFormat::Type>(Id(27 + k), kMeasurementFormat.at(t), 0,
                                                    kNoWrap, 0b010000111));
    rows.push_back(
        EnumRow<MeasurementFormat::Type>(Id(25 + k), kClientMeasurementFormat.at(t), 0, kNoWrap));
  }
  rows.push_back(EnumRow<OffOnType>(Id(30), "SParametersEnabled", 0, kNoWrap));
  for (int k = 0; k < 2; ++k)
    rows.push_back(
        DoubleRow(ReadOnlyId(40 + k), "OffsetLength", 0, -100, 100, Sys::Unit::Meter, offset));
  for (int k = 0; k < 2; ++k)
    rows.push_back(DoubleRow(WriteOnlyId(40 + k), "OffsetLengthInMeter", 0, -100, 100,
                             Sys::Unit::Meter, offset));
  for (uint32_t t = 0; t < 2; ++t) {
    const int k = static_cast<int>(t);
    rows.push_back(EnumRow<OffOnType>(Id(50 + k), kPhaseUnwrap.at(t), 0, kWrap));
    rows.push_back(EnumRow<OffOnType>(Id(55 + k), kCableLength.at(t), 0, kWrap));
    rows.push_back(UnsignedRow(Id(60 + k), kAperture.at(t), 10, 1, p.traceLength - 1));
  }
  for (uint32_t t = 0; t < 2; ++t) {
    const int k = 4 * static_cast<int>(t);
    rows.push_back(DoubleRow(Id(70 + k), kMoveX.at(t), 0, -50, 50, Sys::Unit::Percent, whole));
    rows.push_back(DoubleRow(Id(71 + k), kMoveY.at(t), 0, -50, 50, Sys::Unit::Percent, whole));
    rows.push_back(EnumRow<SmithChartZoomFactor::Type>(Id(72 + k), kZoomFactor.at(t), 0, kWrap));
    rows.push_back(EnumRow<OffOnType>(Id(73 + k), kZoomActivated.at(t), 0, kWrap));
  }
  reserveMembers(rows.size() + 4);  // the rows built after these too
  build(rows);
  // The bridge modes start at the client bridge modes' items.
  for (uint32_t t = 0; t < 2; ++t)
    build({EnumRow<BridgeMode>(Id(kBridgeModeId[t]), kBridgeMode.at(t),
                               getClientBridgeMode(t)->getItem(), kNoWrap)});
  build({EnumRow<OffOnType>(Id(17), "CalPathEnabled", 0, kNoWrap),
         BoolRow(kNotStored, "GroupDelay allowed for span", true)});
}

void NaMeasurementSetup::registerUnserializeMembers(ser::MemberMap& map) {
  for (uint32_t k = 0; k < 2; ++k)
    RegisterTwinRead(map, static_cast<uint8_t>(40 + k), *getOffsetLength(k),
                     *getOffsetLengthInMeter(k));
  SettingsGroup::registerUnserializeMembers(map);
}

size_t NaMeasurementSetup::perTrace(size_t first, uint32_t trace) const {
  if (trace >= traces_) throw std::out_of_range("Trace index out of range");
  return first + trace;
}

EnumSetting<NaMeasurementMode::Type>* NaMeasurementSetup::getMeasurementMode() const {
  return get<EnumSetting<NaMeasurementMode::Type>>(kMeasurementMode);
}
EnumSetting<BridgeMode>* NaMeasurementSetup::getClientBridgeMode(uint32_t t) const {
  return get<EnumSetting<BridgeMode>>(perTrace(kClientBridgeModes, t));
}
EnumSetting<MeasurementType::Type>* NaMeasurementSetup::getMeasurementType(uint32_t t) const {
  return get<EnumSetting<MeasurementType::Type>>(kFormats + 3 * (perTrace(0, t)));
}
EnumSetting<MeasurementFormat::Type>* NaMeasurementSetup::getMeasurementFormat(uint32_t t) const {
  return get<EnumSetting<MeasurementFormat::Type>>(kFormats + 3 * perTrace(0, t) + 1);
}
EnumSetting<MeasurementFormat::Type>* NaMeasurementSetup::getClientMeasurementFormat(
    uint32_t t) const {
  return get<EnumSetting<MeasurementFormat::Type>>(kFormats + 3 * perTrace(0, t) + 2);
}
EnumSetting<OffOnType>* NaMeasurementSetup::getPhaseUnwrap(uint32_t t) const {
  return get<EnumSetting<OffOnType>>(kPhases + 3 * perTrace(0, t));
}
EnumSetting<OffOnType>* NaMeasurementSetup::getElectricalCableLengthEnabled(uint32_t t) const {
  return get<EnumSetting<OffOnType>>(kPhases + 3 * perTrace(0, t) + 1);
}
UnsignedIntegerSetting* NaMeasurementSetup::getGroupDelayApertureSteps(uint32_t t) const {
  return get<UnsignedIntegerSetting>(kPhases + 3 * perTrace(0, t) + 2);
}
DoubleSetting* NaMeasurementSetup::getSmithChartMoveX(uint32_t t) const {
  return get<DoubleSetting>(kSmith + 4 * perTrace(0, t));
}
DoubleSetting* NaMeasurementSetup::getSmithChartMoveY(uint32_t t) const {
  return get<DoubleSetting>(kSmith + 4 * perTrace(0, t) + 1);
}
EnumSetting<SmithChartZoomFactor::Type>* NaMeasurementSetup::getZoomFactor(uint32_t t) const {
  return get<EnumSetting<SmithChartZoomFactor::Type>>(kSmith + 4 * perTrace(0, t) + 2);
}
EnumSetting<OffOnType>* NaMeasurementSetup::getSmithChartZoomActivated(uint32_t t) const {
  return get<EnumSetting<OffOnType>>(kSmith + 4 * perTrace(0, t) + 3);
}
DoubleSetting* NaMeasurementSetup::getOffsetLength(uint32_t k) const {
  return get<DoubleSetting>(perTrace(kOffsetLength, k));
}
DoubleSetting* NaMeasurementSetup::getOffsetLengthInMeter(uint32_t k) const {
  return get<DoubleSetting>(perTrace(kOffsetLengthInMeter, k));
}

}  // namespace Kdl::SA
