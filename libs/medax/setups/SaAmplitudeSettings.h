// The spectrum analyzer's amplitude group: the hardware amplitude group, the reference offset,
// two transducers, per channel the reference levels and per trace the amplitude unit and scale.
//
// Stored ids (in the spectrum setup: 1): 10 the hardware group (HwRelatedAmplitudeSetup.h),
// 20 "HvmReferenceOffset", 30 "HvmPrimaryTransducer", 31 "HvmSecondaryTransducer",
// 32 "IsotropicMeasurement", 100 + i channel i, 110 trace 0, 120 trace 1. In a channel
// 10 "HvmReferenceLevel[i]", 11 "HvmRefLevelIndicator[i]", 12 "HvmInternalReferenceLevel[i]";
// in a trace 0 "HvmAmplitudeUnit[i]", 1 "HvmScaleType[i]", 2 "HvmScaleRange[i]",
// 3 "HvmReferencePosition[i]", 4 "HvmScaleUnit[i]".
//
// The tracking generator is off only (mask 0b01); the amplitude units offer dBm, dBmV, dBuV, V
// and W (mask 0x1F).
#pragma once

#include <cstdint>

#include "setups/HwRelatedAmplitudeSetup.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"
#include "tables/TableSettings.h"

namespace Kdl::SA {

class SaAmplitudeSettings : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, const SaSetupParameters& p);
  };
  struct Trace : SettingsGroup {
    Trace(SettingFlags flags, uint32_t index, const Kdl::Common::DoubleStepper* stepper,
          const Kdl::Common::DoubleRounder* rounder);
  };

  explicit SaAmplitudeSettings(const SaSetupParameters& p);

  HwRelatedAmplitudeSetup* getHwRelatedAmplitudeSetup() const { return hardware_; }
  Kdl::Common::EnumSetting<RfInput>* getRfInput() const;
  Kdl::Common::DoubleSetting* getRfImpedanceManual() const;
  Kdl::Common::BoolSetting* getPreAmplifierAvailable() const;
  Kdl::Common::BoolSetting* getPreselectorAvailable() const;
  Kdl::Common::EnumSetting<AutoRfAttn>* getAutoRfAttenuationMode(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoRfAttenuation(uint32_t channel) const;
  Kdl::Common::EnumSetting<DynRange>* getDynamicRange(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getRfAttenuation(uint32_t channel) const;
  Kdl::Common::BoolSetting* getRfAttenuationIndicator(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierRequested(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierEnabled(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getPreselectorEnabled(uint32_t channel) const;

  Kdl::Common::DoubleSetting* getReferenceOffset() const;
  TransducerSetting* getPrimaryTransducer() const;
  TransducerSetting* getSecondaryTransducer() const;
  Kdl::Common::EnumSetting<OffOnType>* getIsotropicMeasurement() const;
  Kdl::Common::DoubleSetting* getReferenceLevel(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getInternalReferenceLevel(uint32_t channel) const;
  Kdl::Common::BoolSetting* getRefLevelIndicator(uint32_t channel) const;
  Kdl::Common::EnumSetting<AmptUnit>* getAmplitudeUnit(uint32_t trace) const;
  Kdl::Common::EnumSetting<Sys::Ta::Enum::ScaleUnit::Type>* getScaleUnit(uint32_t trace) const;
  Kdl::Common::EnumSetting<ScaleType>* getScaleType(uint32_t trace) const;
  Kdl::Common::EnumDoubleSetting<MagnitudeRange>* getScaleRange(uint32_t trace) const;
  Kdl::Common::DoubleSetting* getReferencePosition(uint32_t trace) const;

 private:
  HwRelatedAmplitudeSetup* hardware_;
  Entries<Channel> channels_;
  Entries<Trace> traces_;
};

}  // namespace Kdl::SA
