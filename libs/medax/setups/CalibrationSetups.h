// The calibration state of the network-analyzer and distance-to-fault setups: the common part
// (CalibrationSetup) and each mode's items; plain settings, nothing here runs a calibration.
//
// Stored ids:
//   CalibrationSetup     12 "Calibration enabled", 13 "Calibration data valid",
//                        20 "SerialNumberDuringCalibration" (read always; written only when the
//                        calibration data are valid and the stream parameter is none of 5, 8,
//                        10), 25 / 26 start and stop frequency, 27 full span, 28 zero span,
//                        31 auto RBW, 40 RBW, 41 auto attenuation, 42 dynamic range,
//                        43 attenuation, 44 RF input, 45 / 46 preamplifier requested / enabled,
//                        47 preselector, 48 tracking-generator attenuation, 49 accessory (all
//                        ...DuringCalibration); the process, phase, port and serial-number
//                        settings are never stored
//   DtfCalibrationSetup  10 the common group, 20 "MeasurementModeDuringCalibration",
//                        21 "RequestedCalibrationType", 22 "Calibration data Port 2 valid",
//                        23 "BridgeModeDuringCalibration", 24 "CalibrationActive"
//   NaCalibrationSetup   10 the common group, 20 "ClientMeasurementModeDuringCalibration",
//                        21 "BridgeModeDuringCalibration", 23 / 25 the trace-1 detector switches,
//                        26 / 27 "CalibrationActive[t]", 40 "CompletedCalibrationType",
//                        50 "PlxCalKitEnabled", 60 the user cal-kit length (read into
//                        "UserCalKitLength" and its twin, written from "UserCalKitLengthInMeter"),
//                        80 "UserCalKitName"
//   NaPreselectorBpfCalibrationSetup  10 "PreselectorBpfCalibrationEnabled", written only
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

class CalibrationSetup : public SettingsGroup {
 public:
  CalibrationSetup(bool checkOnCommit, bool transactional);

  // Every read starts from the serial number "invalid": a file without one reads as invalid.
  void beforeUnserialize() override;

  Kdl::Common::EnumSetting<OffOnType>* getCalibrationProcessActive() const;
  Kdl::Common::EnumSetting<OffOnType>* getCalibrationProcessContinue() const;
  Kdl::Common::EnumSetting<CalibrationPhase::Type>* getCalibrationPhaseRequested() const;
  Kdl::Common::EnumSetting<CalibrationPhase::Type>* getCalibrationPhaseActive() const;
  Kdl::Common::EnumSetting<PortNumber::Type>* getConnectionPortForCalibrationPhase() const;
  Kdl::Common::WstringSetting* getSerialNumber() const;
  Kdl::Common::EnumSetting<OffOnType>* getCalibrationDataValid() const;
  Kdl::Common::EnumSetting<OffOnType>* getCalibrationEnabled() const;
  Kdl::Common::WstringSetting* getSerialNumberDuringCalibration() const;
  Kdl::Common::DoubleSetting* getStartFreqDuringCalibration() const;
  Kdl::Common::DoubleSetting* getStopFreqDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getFullSpanEnabledDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getZeroSpanEnabledDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoRbwEnabledDuringCalibration() const;
  Kdl::Common::DoubleSetting* getRbwDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoRfAttenuationDuringCalibration() const;
  Kdl::Common::EnumSetting<DynRange>* getDynamicRangeDuringCalibration() const;
  Kdl::Common::DoubleSetting* getRfAttenuationDuringCalibration() const;
  Kdl::Common::EnumSetting<RfInput>* getRfInputDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierEnabledDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierRequestedDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getPreselectorEnabledDuringCalibration() const;
  Kdl::Common::DoubleSetting* getTgAttenuationDuringCalibration() const;
  Kdl::Common::EnumSetting<AccessoryType>* getAccessoryDuringCalibration() const;
};

class DtfCalibrationSetup : public SettingsGroup {
 public:
  explicit DtfCalibrationSetup(const DtfSetupParameters& p);

  CalibrationSetup* getCalibrationSetup() const { return common_; }
  Kdl::Common::EnumSetting<DtfMeasurementMode::Type>* getMeasurementModeDuringCalibration() const;
  Kdl::Common::EnumSetting<CalibrationType::Type>* getRequestedCalibrationType() const;
  Kdl::Common::EnumSetting<BridgeMode>* getBridgeModeDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getCalibrationActive() const;
  Kdl::Common::EnumSetting<OffOnType>* getCalibrationDataPort2Valid() const;

 private:
  CalibrationSetup* common_;
};

class NaCalibrationSetup : public SettingsGroup {
 public:
  explicit NaCalibrationSetup(const NaSetupParameters& p);

  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;

  CalibrationSetup* getCalibrationSetup() const { return common_; }
  Kdl::Common::EnumSetting<NaMeasurementMode::Type>* getClientMeasurementModeDuringCalibration()
      const;
  Kdl::Common::EnumSetting<BridgeMode>* getBridgeModeDuringCalibration() const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoTraceDetectorTrace1DuringCalibration() const;
  Kdl::Common::EnumSetting<TraceDetector>* getTraceDetectorTrace1DuringCalibration() const;
  Kdl::Common::EnumSetting<BridgeMode>* getCalibrationBridgeMode() const;
  Kdl::Common::EnumSetting<CalibrationType::Type>* getRequestedCalibrationType() const;
  Kdl::Common::EnumSetting<CalibrationType::Type>* getCompletedCalibrationType() const;
  Kdl::Common::EnumSetting<CalibrationType::Type>* getActiveCalibrationType() const;
  Kdl::Common::EnumSetting<OffOnType>* getNormalizationActive() const;
  Kdl::Common::EnumSetting<OffOnType>* getCalibrationActive(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getPlxCalKitEnabled() const;
  Kdl::Common::DoubleSetting* getUserCalKitLength() const;
  Kdl::Common::DoubleSetting* getUserCalKitLengthInMeter() const;
  Kdl::Common::WstringSetting* getUserCalKitName() const;
  Kdl::Common::DoubleSetting* getCalKitLengthInMeter() const;

 private:
  CalibrationSetup* common_;
  uint32_t traces_;
};

class NaPreselectorBpfCalibrationSetup : public SettingsGroup {
 public:
  explicit NaPreselectorBpfCalibrationSetup(const NaSetupParameters& p);
  Kdl::Common::EnumSetting<OffOnType>* getPreselectorBpfCalibrationEnabled() const;
};

}  // namespace Kdl::SA
