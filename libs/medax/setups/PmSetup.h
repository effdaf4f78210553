// The power-meter setup (member 0 of a power-meter dataset's application data): one flat group
// of the power sensor's settings and three command flags.
//
// Stored ids: 0 "PmFrequency", 1 "PmPowerUnit", 2 "PmReference", 3 "PmRefOffset",
// 4 "PmMeasTime", 5 "PmExtFwdDispMode", 6 "PmFwdMeasMode", 7 "PmRflDispMode",
// 8 "PmStandardExt", 9 "PmUserVbw", 10 "PmStandard", 11 "PmStandardState", 12 "PmScpiUserVbw".
// The model, its detection, the command flags and "PmIntFwdDispMode" are never stored.
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"

namespace Kdl::SA {

// The power-meter setup's construction parameters: the two setting flags as bytes,
// checkOnCommit then transactional (the dataset passes zeros).
struct PmSetupParameters {
  uint8_t bytes[2];
};

class PmSetup : public SettingsGroup {
 public:
  explicit PmSetup(const PmSetupParameters& parameters);

  Kdl::Common::DoubleSetting* getFrequency() const;
  Kdl::Common::EnumSetting<PmPowerUnit::Type>* getPowerUnit() const;
  Kdl::Common::DoubleSetting* getReference() const;
  Kdl::Common::DoubleSetting* getRefOffset() const;
  Kdl::Common::EnumSetting<PmMeasTime::Type>* getMeasTime() const;
  Kdl::Common::EnumSetting<PmFwdDispMode::Type>* getExtFwdDispMode() const;
  Kdl::Common::EnumSetting<PmFwdMeasMode::Type>* getFwdMeasMode() const;
  Kdl::Common::EnumSetting<PmRflDispMode::Type>* getRflDispMode() const;
  Kdl::Common::EnumSetting<PmStandard::Type>* getStandard() const;
  Kdl::Common::EnumSetting<OffOnType>* getStandardState() const;
  Kdl::Common::EnumSetting<PmStandardExt::Type>* getStandardExt() const;
  Kdl::Common::EnumSetting<PmUserVbw::Type>* getUserVbw() const;
  Kdl::Common::DoubleSetting* getScpiUserVbw() const;
  Kdl::Common::EnumSetting<OffOnType>* getModelDetection() const;
  Kdl::Common::EnumSetting<PmModel::Type>* getModel() const;
  Kdl::Common::BoolSetting* getResetErrorCode() const;
  Kdl::Common::BoolSetting* getStartZeroing() const;
  Kdl::Common::BoolSetting* getAbortZeroing() const;
  Kdl::Common::EnumSetting<PmFwdDispMode::Type>* getIntFwdDispMode() const;
};

}  // namespace Kdl::SA
