// How the network analyzer measures: the measurement mode and, per trace, type, format, bridge
// mode, phase unwrapping, cable-length compensation, group-delay aperture and Smith-chart pan
// and zoom; the offset lengths and a few mode-wide switches.
//
// Stored ids: 10 "MeasurementMode", 15 / 18 "ClientBridgeMode[t]", 16 / 19 "BridgeMode[t]",
// 17 "CalPathEnabled", 20 / 21 "MeasurementType[t]", 25 / 26 "ClientMeasurementFormat[t]",
// 27 / 28 "MeasurementFormat[t]", 29 "InternalBridgeMode", 30 "SParametersEnabled", 40 / 41 the
// offset lengths, 50 / 51 "PhaseUnwrap[t]", 55 / 56 "ElectricalCableLengthEnabled[t]", 60 / 61
// "GroupDelayApertureSteps[t]", 70 + 4t "SmithChartMoveX[t]", 71 + 4t "SmithChartMoveY[t]",
// 72 + 4t "ZoomFactor[t]", 73 + 4t "SmithChartZoomActivated[t]", 78 "LastMeasurementMode";
// "GroupDelay allowed for span" is never stored.
//
// Ids 40 and 41 are written from the two "OffsetLengthInMeter" settings and read into the two
// "OffsetLength" settings; a read sets the "...InMeter" twin as well, so what a file holds
// survives a read and a write.
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

// A member read into `read` that also hands the value and unit read to `twin` (the setting
// written under the same id). Registered ahead of the group's own read of that id.
void RegisterTwinRead(Sys::Serialization::MemberMap& map, uint8_t id,
                      Kdl::Common::DoubleSetting& read, Kdl::Common::DoubleSetting& twin);

class NaMeasurementSetup : public SettingsGroup {
 public:
  // Two traces (the record's traceCount); the aperture runs up to traceLength - 1.
  explicit NaMeasurementSetup(const NaSetupParameters& p);

  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;

  Kdl::Common::EnumSetting<NaMeasurementMode::Type>* getMeasurementMode() const;
  Kdl::Common::EnumSetting<BridgeMode>* getClientBridgeMode(uint32_t trace) const;
  Kdl::Common::EnumSetting<MeasurementType::Type>* getMeasurementType(uint32_t trace) const;
  Kdl::Common::EnumSetting<MeasurementFormat::Type>* getClientMeasurementFormat(
      uint32_t trace) const;
  Kdl::Common::EnumSetting<MeasurementFormat::Type>* getMeasurementFormat(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getPhaseUnwrap(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getElectricalCableLengthEnabled(uint32_t trace) const;
  Kdl::Common::UnsignedIntegerSetting* getGroupDelayApertureSteps(uint32_t trace) const;
  Kdl::Common::DoubleSetting* getSmithChartMoveX(uint32_t trace) const;
  Kdl::Common::DoubleSetting* getSmithChartMoveY(uint32_t trace) const;
  Kdl::Common::EnumSetting<SmithChartZoomFactor::Type>* getZoomFactor(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getSmithChartZoomActivated(uint32_t trace) const;
  // The two offset-length pairs (k = 0, 1), for the read fix-up and its tests.
  Kdl::Common::DoubleSetting* getOffsetLength(uint32_t k) const;
  Kdl::Common::DoubleSetting* getOffsetLengthInMeter(uint32_t k) const;

 private:
  size_t perTrace(size_t first, uint32_t trace) const;

  uint32_t traces_;
};

}  // namespace Kdl::SA
