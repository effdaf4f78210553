#include "setups/CalibrationSetups.h"

#include <limits>
#include <stdexcept>

#include "setups/NaMeasurementSetup.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

Setting* MakeEmptyText(const SettingRow& row, SettingFlags flags,
                       Kdl::Common::SetupStorage* storage) {
  return NewSetting<WstringSetting>(storage, row.name, flags.checkOnCommit, flags.transactional,
                                    u"");
}
Setting* MakeInvalidText(const SettingRow& row, SettingFlags flags,
                         Kdl::Common::SetupStorage* storage) {
  return NewSetting<WstringSetting>(storage, row.name, flags.checkOnCommit, flags.transactional,
                                    u"invalid");
}
SettingRow TextRow(MemberId id, const char* name, MakeSetting make) {
  return {.name = name, .make = make, .id = id};
}

enum CommonSlot : size_t {
  kProcessActive,
  kProcessContinue,
  kPhaseRequested,
  kPhaseActive,
  kConnectionPort,
  kSerialNumber,
  kDataValid,
  kEnabled,
  kSerialDuring,
  kStartFreq,
  kStopFreq,
  kFullSpan,
  kZeroSpan,
  kAutoRbw,
  kRbw,
  kAutoRfAttenuation,
  kDynamicRange,
  kRfAttenuation,
  kRfInput,
  kPreAmplifierEnabled,
  kPreAmplifierRequested,
  kPreselectorEnabled,
  kTgAttenuation,
  kAccessory,
};

// The serial number travels only with valid calibration data and not in the short writes.
bool SerialNumberWritten(const SettingsGroup& group, int32_t param) {
  if (param == 5 || param == 8 || param == 10) return false;
  return static_cast<const CalibrationSetup&>(group).getCalibrationDataValid()->getItem() == 1;
}

enum DtfSlot : size_t {
  kDtfModeDuring,
  kDtfRequestedType,
  kDtfBridgeDuring,
  kDtfCalibrationActive,
  kDtfPort2Valid
};

enum NaSlot : size_t {
  kNaModeDuring,
  kNaBridgeDuring,
  kNaAutoDetectorDuring,
  kNaDetectorDuring,
  kNaCalibrationBridge,
  kNaRequestedType,
  kNaCompletedType,
  kNaActiveType,
  kNaNormalization,
  kNaCalibrationActive,  // one per trace
  kNaPlxCalKit = kNaCalibrationActive + 2,
  kNaUserCalKitLength,
  kNaUserCalKitLengthInMeter,
  kNaUserCalKitName,
  kNaCalKitLengthInMeter,
};

constexpr auto kCalibrationActiveNames = KDL_NAMES2("CalibrationActive");

}  // namespace

CalibrationSetup::CalibrationSetup(bool checkOnCommit, bool transactional)
    : SettingsGroup({checkOnCommit, transactional}) {
  build({
      EnumRow<OffOnType>(kNotStored, "Calibration process active", 0, kNoWrap),
      EnumRow<OffOnType>(kNotStored, "Calibration process continue", 0, kNoWrap),
      EnumRow<CalibrationPhase::Type>(kNotStored, "Calibration phase requested (for KZP)", 0,
                                      kNoWrap),
      EnumRow<CalibrationPhase::Type>(kNotStored, "Calibration phase active (for KJR)", 0, kNoWrap),
      EnumRow<PortNumber::Type>(kNotStored, "ConnectionPortForCalibrationPhase", 1, kNoWrap),
      TextRow(kNotStored, "SerialNumber", &MakeEmptyText),
      EnumRow<OffOnType>(Id(13), "Calibration data valid", 0, kNoWrap),
      EnumRow<OffOnType>(Id(12), "Calibration enabled", 0, kNoWrap, 0b01),
      TextRow(WrittenIf(20, SerialNumberWritten), "SerialNumberDuringCalibration",
              &MakeInvalidText),
      DoubleRow(Id(25), "StartFreqDuringCalibration", 0, -kMax, kMax, Sys::Unit::Hertz),
      DoubleRow(Id(26), "StopFreqDuringCalibration", 0, -kMax, kMax, Sys::Unit::Hertz),
      EnumRow<OffOnType>(Id(27), "FullSpanEnabledDuringCalibration", 0, kNoWrap),
      EnumRow<OffOnType>(Id(28), "ZeroSpanEnabledDuringCalibration", 0, kNoWrap),
      EnumRow<OffOnType>(Id(31), "AutoRbwEnabledDuringCalibration", 0, kNoWrap),
      DoubleRow(Id(40), "RbwDuringCalibration", 0, -kMax, kMax, Sys::Unit::Hertz),
      EnumRow<OffOnType>(Id(41), "AutoRfAttenuationDuringCalibration", 0, kNoWrap),
      EnumRow<DynRange>(Id(42), "DynamicRangeDuringCalibration", 0, kNoWrap),
      DoubleRow(Id(43), "RfAttenuationDuringCalibration", 0, -kMax, kMax, Sys::Unit::dB),
      EnumRow<RfInput>(Id(44), "RfInputDuringCalibration", 0, kNoWrap),
      EnumRow<OffOnType>(Id(46), "PreAmplifierEnabledDuringCalibration", 0, kNoWrap),
      EnumRow<OffOnType>(Id(45), "PreAmplifierRequestedDuringCalibration", 0, kNoWrap),
      EnumRow<OffOnType>(Id(47), "PreselectorEnabledDuringCalibration", 0, kNoWrap),
      DoubleRow(Id(48), "TgAttenuationDuringCalibration", 0, 0, 100, Sys::Unit::dB),
      EnumRow<AccessoryType>(Id(49), "AccessoryDuringCalibration", 0, kNoWrap),
  });
}

void CalibrationSetup::beforeUnserialize() {
  getSerialNumberDuringCalibration()->assign(u"invalid");
}

#define KDL_CAL_GETTER(Kind, name, slot) \
  Kind* CalibrationSetup::name() const { \
    return get<Kind>(slot);              \
  }
KDL_CAL_GETTER(EnumSetting<OffOnType>, getCalibrationProcessActive, kProcessActive)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getCalibrationProcessContinue, kProcessContinue)
KDL_CAL_GETTER(EnumSetting<CalibrationPhase::Type>, getCalibrationPhaseRequested, kPhaseRequested)
KDL_CAL_GETTER(EnumSetting<CalibrationPhase::Type>, getCalibrationPhaseActive, kPhaseActive)
KDL_CAL_GETTER(EnumSetting<PortNumber::Type>, getConnectionPortForCalibrationPhase, kConnectionPort)
KDL_CAL_GETTER(WstringSetting, getSerialNumber, kSerialNumber)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getCalibrationDataValid, kDataValid)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getCalibrationEnabled, kEnabled)
KDL_CAL_GETTER(WstringSetting, getSerialNumberDuringCalibration, kSerialDuring)
KDL_CAL_GETTER(DoubleSetting, getStartFreqDuringCalibration, kStartFreq)
KDL_CAL_GETTER(DoubleSetting, getStopFreqDuringCalibration, kStopFreq)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getFullSpanEnabledDuringCalibration, kFullSpan)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getZeroSpanEnabledDuringCalibration, kZeroSpan)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getAutoRbwEnabledDuringCalibration, kAutoRbw)
KDL_CAL_GETTER(DoubleSetting, getRbwDuringCalibration, kRbw)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getAutoRfAttenuationDuringCalibration, kAutoRfAttenuation)
KDL_CAL_GETTER(EnumSetting<DynRange>, getDynamicRangeDuringCalibration, kDynamicRange)
KDL_CAL_GETTER(DoubleSetting, getRfAttenuationDuringCalibration, kRfAttenuation)
KDL_CAL_GETTER(EnumSetting<RfInput>, getRfInputDuringCalibration, kRfInput)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getPreAmplifierEnabledDuringCalibration,
               kPreAmplifierEnabled)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getPreAmplifierRequestedDuringCalibration,
               kPreAmplifierRequested)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getPreselectorEnabledDuringCalibration, kPreselectorEnabled)
KDL_CAL_GETTER(DoubleSetting, getTgAttenuationDuringCalibration, kTgAttenuation)
KDL_CAL_GETTER(EnumSetting<AccessoryType>, getAccessoryDuringCalibration, kAccessory)
#undef KDL_CAL_GETTER

DtfCalibrationSetup::DtfCalibrationSetup(const DtfSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  common_ = addGroup(Id(10), makeGroup<CalibrationSetup>(p.checkOnCommit, p.transactional));
  common_->getStartFreqDuringCalibration()->set(0);
  common_->getStopFreqDuringCalibration()->set(20'000'000'000);
  build({
      EnumRow<DtfMeasurementMode::Type>(Id(20), "MeasurementModeDuringCalibration", 0, kNoWrap),
      EnumRow<CalibrationType::Type>(Id(21), "RequestedCalibrationType", 1, kNoWrap, 0b10010),
      EnumRow<BridgeMode>(Id(23), "BridgeModeDuringCalibration", 0, kNoWrap),
      EnumRow<OffOnType>(Id(24), "CalibrationActive", 0, kNoWrap),
      EnumRow<OffOnType>(Id(22), "Calibration data Port 2 valid", 0, kNoWrap),
  });
}

EnumSetting<DtfMeasurementMode::Type>* DtfCalibrationSetup::getMeasurementModeDuringCalibration()
    const {
  return get<EnumSetting<DtfMeasurementMode::Type>>(kDtfModeDuring);
}
EnumSetting<CalibrationType::Type>* DtfCalibrationSetup::getRequestedCalibrationType() const {
  return get<EnumSetting<CalibrationType::Type>>(kDtfRequestedType);
}
EnumSetting<BridgeMode>* DtfCalibrationSetup::getBridgeModeDuringCalibration() const {
  return get<EnumSetting<BridgeMode>>(kDtfBridgeDuring);
}
EnumSetting<OffOnType>* DtfCalibrationSetup::getCalibrationActive() const {
  return get<EnumSetting<OffOnType>>(kDtfCalibrationActive);
}
EnumSetting<OffOnType>* DtfCalibrationSetup::getCalibrationDataPort2Valid() const {
  return get<EnumSetting<OffOnType>>(kDtfPort2Valid);
}

NaCalibrationSetup::NaCalibrationSetup(const NaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}), traces_(p.traceCount) {
  if (traces_ > 2) throw std::out_of_range("The calibration group holds two traces at most");
  common_ = addGroup(Id(10), makeGroup<CalibrationSetup>(p.checkOnCommit, p.transactional));
  const auto* calKit = makeHelper<SingleRangeDoubleRounder>(uint64_t{100000});
  // Items 0, 2, 11 and 13 of the active calibration type.
  constexpr uint32_t kActiveTypes = (1u << 0) | (1u << 2) | (1u << 11) | (1u << 13);
  build({
      EnumRow<NaMeasurementMode::Type>(Id(20), "ClientMeasurementModeDuringCalibration", 0,
                                       kNoWrap),
      EnumRow<BridgeMode>(Id(21), "BridgeModeDuringCalibration", 1, kNoWrap),
      EnumRow<OffOnType>(Id(23), "AutoTraceDetectorTrace1DuringCalibration", 0, kNoWrap),
      EnumRow<TraceDetector>(Id(25), "TraceDetectorTrace1DuringCalibration", 5, kNoWrap),
      EnumRow<BridgeMode>(kNotStored, "CalibrationBridgeMode", 1, kNoWrap),
      EnumRow<CalibrationType::Type>(kNotStored, "RequestedCalibrationType", 0, kNoWrap),
      EnumRow<CalibrationType::Type>(Id(40), "CompletedCalibrationType", 0, kNoWrap),
      EnumRow<CalibrationType::Type>(kNotStored, "ActiveCalibrationType", 0, kNoWrap, kActiveTypes),
      EnumRow<OffOnType>(kNotStored, "NormalizationActive", 0, kNoWrap),
  });
  for (uint32_t t = 0; t < 2; ++t)
    build({t < traces_ ? EnumRow<OffOnType>(Id(26 + static_cast<int>(t)),
                                            kCalibrationActiveNames.at(t), 0, kNoWrap)
                       : AbsentRow()});
  build({
      EnumRow<OffOnType>(Id(50), "PlxCalKitEnabled", 1, kNoWrap),
      DoubleRow(ReadOnlyId(60), "UserCalKitLength", 0, 0, 1, Sys::Unit::Meter, calKit),
      DoubleRow(WriteOnlyId(60), "UserCalKitLengthInMeter", 0, 0, 1, Sys::Unit::Meter, calKit),
      TextRow(Id(80), "UserCalKitName", &MakeEmptyText),
      DoubleRow(kNotStored, "CalKitLengthInMeter", 0.00527, 0, 1, Sys::Unit::Meter),
  });
}

void NaCalibrationSetup::registerUnserializeMembers(Sys::Serialization::MemberMap& map) {
  RegisterTwinRead(map, 60, *getUserCalKitLength(), *getUserCalKitLengthInMeter());
  SettingsGroup::registerUnserializeMembers(map);
}

#define KDL_CAL_GETTER(Kind, name, slot)   \
  Kind* NaCalibrationSetup::name() const { \
    return get<Kind>(slot);                \
  }
KDL_CAL_GETTER(EnumSetting<NaMeasurementMode::Type>, getClientMeasurementModeDuringCalibration,
               kNaModeDuring)
KDL_CAL_GETTER(EnumSetting<BridgeMode>, getBridgeModeDuringCalibration, kNaBridgeDuring)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getAutoTraceDetectorTrace1DuringCalibration,
               kNaAutoDetectorDuring)
KDL_CAL_GETTER(EnumSetting<TraceDetector>, getTraceDetectorTrace1DuringCalibration,
               kNaDetectorDuring)
KDL_CAL_GETTER(EnumSetting<BridgeMode>, getCalibrationBridgeMode, kNaCalibrationBridge)
KDL_CAL_GETTER(EnumSetting<CalibrationType::Type>, getRequestedCalibrationType, kNaRequestedType)
KDL_CAL_GETTER(EnumSetting<CalibrationType::Type>, getCompletedCalibrationType, kNaCompletedType)
KDL_CAL_GETTER(EnumSetting<CalibrationType::Type>, getActiveCalibrationType, kNaActiveType)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getNormalizationActive, kNaNormalization)
KDL_CAL_GETTER(EnumSetting<OffOnType>, getPlxCalKitEnabled, kNaPlxCalKit)
KDL_CAL_GETTER(DoubleSetting, getUserCalKitLength, kNaUserCalKitLength)
KDL_CAL_GETTER(DoubleSetting, getUserCalKitLengthInMeter, kNaUserCalKitLengthInMeter)
KDL_CAL_GETTER(WstringSetting, getUserCalKitName, kNaUserCalKitName)
KDL_CAL_GETTER(DoubleSetting, getCalKitLengthInMeter, kNaCalKitLengthInMeter)
#undef KDL_CAL_GETTER

EnumSetting<OffOnType>* NaCalibrationSetup::getCalibrationActive(uint32_t t) const {
  if (t >= traces_) throw std::out_of_range("Trace index out of range");
  return get<EnumSetting<OffOnType>>(kNaCalibrationActive + t);
}

NaPreselectorBpfCalibrationSetup::NaPreselectorBpfCalibrationSetup(const NaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  build({EnumRow<OffOnType>(WriteOnlyId(10), "PreselectorBpfCalibrationEnabled", 0, kWrap)});
}

EnumSetting<OffOnType>* NaPreselectorBpfCalibrationSetup::getPreselectorBpfCalibrationEnabled()
    const {
  return get<EnumSetting<OffOnType>>(0);
}

}  // namespace Kdl::SA
