// How distance to fault measures: mode, format, port and bridge mode, cable length and an
// optional user cable model, the peak thresholds of the three formats and display switches.
//
// Stored ids: 10 "MeasurementMode", 20 the format in the older coding (read: converted into
// "MeasurementFormat"; written, as a composite holding the code under 0, only while the format
// has an older code: items 0, 3 and 4), 21 "MeasurementFormat", 30 "BridgeMode",
// 31 "MeasurementPort", 40 "CableLength", 50 the user cable model, 60 "CalPathEnabled",
// 70 / 71 / 72 / 73 the peak thresholds (magnitude, VSWR, reflection coefficient, any),
// 74 / 75 / 76 / 77 the user cable model's switch, frequency, velocity factor and loss.
// "LastMeasurementMode", "CableLengthInMeter", "ShowPeakList", "ShowThresholdLine" and
// "DtfWarnings" are never stored.
//
// Files hold id 20 before 21, so a file with both ends with its current format.
#pragma once

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"
#include "tables/TableSettings.h"

namespace Kdl::SA {

class DtfMeasurementSetup : public SettingsGroup {
 public:
  // What a write stores under id 20: the older code under member 0.
  class ObsoleteMeasurementFormat : public Sys::Serialization::Serializeable {
   public:
    explicit ObsoleteMeasurementFormat(ObsoleteDtfMeasurementFormat::Type code) : code(code) {}
    void registerMembers(Sys::Serialization::MemberMap& map) override;
    ObsoleteDtfMeasurementFormat::Type code;
  };

  explicit DtfMeasurementSetup(const DtfSetupParameters& p);

  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
  void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;

  Kdl::Common::EnumSetting<DtfMeasurementMode::Type>* getMeasurementMode() const;
  Kdl::Common::EnumSetting<MeasurementFormat::Type>* getMeasurementFormat() const;
  Kdl::Common::DoubleSetting* getCableLength() const;
  CableModelSetting* getUserCableModel() const;
  Kdl::Common::EnumSetting<BridgeMode>* getBridgeMode() const;
  Kdl::Common::EnumSetting<PortNumber::Type>* getMeasurementPort() const;
};

}  // namespace Kdl::SA
