// The amplitude groups of the distance-to-fault and network-analyzer setups.
//
// Stored ids:
//   DtfAmplitudeSetup  10 hardware group (HwRelatedAmplitudeSetup.h), 20 reference offset group,
//                      30 magnitude scale, 40 second magnitude scale (dBm, unrounded),
//                      50 "DtfAmplitudeUnit", 51 "DtfInternalReferenceLevel",
//                      60 "DtfSavedRfAttenuation", 61 "DtfSavedPreAmplifierRequested",
//                      62 "DtfReflectionCoefficientRange", 63 "DtfReflectionCoefficientUnit",
//                      64 "DtfVswrScaleRange", 70 cable-loss scale
//   NaAmplitudeSetup   10 hardware group; per display channel ch (0, 1): 30 + ch magnitude,
//                      50 + ch phase, 60 + ch reflection-coefficient range, 70 + ch its unit,
//                      80 + ch VSWR range, 90 + ch cable loss, 100 + ch group delay;
//                      110 / 111 / 112 the vector-voltmeter reference. The reference offset
//                      group and "NaReferenceLevel(not used)" are never stored.
// Both pin the reference offset to 0 dB and fix the RF attenuation at 10 dB in manual mode.
#pragma once

#include <array>
#include <cstdint>

#include "setups/AmplitudeSetups.h"
#include "setups/HwRelatedAmplitudeSetup.h"
#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

// What both amplitude groups pass on from their hardware group (its channel 0 is the one
// measurement channel of these modes).
class ModeAmplitudeGroup : public SettingsGroup {
 public:
  HwRelatedAmplitudeSetup* getHwRelatedAmplitudeSetup() const { return hw_; }
  Kdl::Common::EnumSetting<AutoRfAttn>* getAutoRfAttenuationMode(uint32_t c) const {
    return hw_->getAutoRfAttenuationMode(c);
  }
  Kdl::Common::EnumSetting<OffOnType>* getAutoRfAttenuation(uint32_t c) const {
    return hw_->getAutoRfAttenuation(c);
  }
  Kdl::Common::EnumSetting<DynRange>* getDynamicRange(uint32_t c) const {
    return hw_->getDynamicRange(c);
  }
  Kdl::Common::DoubleSetting* getRfAttenuation(uint32_t c) const {
    return hw_->getRfAttenuation(c);
  }
  Kdl::Common::BoolSetting* getRfAttenuationIndicator(uint32_t c) const {
    return hw_->getRfAttenuationIndicator(c);
  }
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierRequested(uint32_t c) const {
    return hw_->getPreAmplifierRequested(c);
  }
  Kdl::Common::EnumSetting<OffOnType>* getPreAmplifierEnabled(uint32_t c) const {
    return hw_->getPreAmplifierEnabled(c);
  }
  Kdl::Common::EnumSetting<OffOnType>* getPreselectorEnabled(uint32_t c) const {
    return hw_->getPreselectorEnabled(c);
  }
  Kdl::Common::EnumSetting<RfInput>* getRfInput() const { return hw_->getRfInput(); }
  Kdl::Common::DoubleSetting* getRfImpedanceManual() const { return hw_->getRfImpedanceManual(); }

 protected:
  ModeAmplitudeGroup(const SetupParameters& p, double maxRfAttenuation);

  HwRelatedAmplitudeSetup* hw_;
};

class DtfAmplitudeSetup : public ModeAmplitudeGroup {
 public:
  explicit DtfAmplitudeSetup(const DtfSetupParameters& p);

  Kdl::Common::DoubleSetting* getReferenceOffset() const;
  Kdl::Common::DoubleSetting* getReferenceLevel() const;
  Kdl::Common::DoubleSetting* getReferencePosition() const;
  Kdl::Common::EnumDoubleSetting<MagnitudeRange>* getScaleRange() const;
  Kdl::Common::EnumSetting<ScaleType>* getScaleType() const;
  Kdl::Common::DoubleSetting* getSecondReferenceLevel() const;
  Kdl::Common::DoubleSetting* getSecondReferencePosition() const;
  Kdl::Common::EnumDoubleSetting<MagnitudeRange>* getSecondScaleRange() const;
  Kdl::Common::EnumSetting<ScaleType>* getSecondScaleType() const;
  Kdl::Common::DoubleSetting* getCableLossReferenceLevel() const;
  Kdl::Common::DoubleSetting* getCableLossReferencePosition() const;
  Kdl::Common::EnumDoubleSetting<CableLossRange>* getCableLossScaleRange() const;
  Kdl::Common::EnumDoubleSetting<ReflectionCoefficientRange>* getReflectionCoefficientRange() const;
  Kdl::Common::EnumSetting<ReflectionCoefficientUnit>* getReflectionCoefficientUnit() const;
  Kdl::Common::EnumDoubleSetting<VswrRange>* getVswrScaleRange() const;
  Kdl::Common::EnumSetting<AmptUnit>* getAmplitudeUnit() const;
  Kdl::Common::DoubleSetting* getInternalReferenceLevel() const;
  Kdl::Common::DoubleSetting* getSavedRfAttenuation() const;
  Kdl::Common::EnumSetting<OffOnType>* getSavedPreAmplifierRequested() const;

 private:
  AmplitudeSetup<MagnitudeRange>* magnitude_;
  AmplitudeSetup<MagnitudeRange>* secondMagnitude_;
  ReferenceOffsetSetup* referenceOffset_;
  AmplitudeSetup<CableLossRange>* cableLoss_;
};

class NaAmplitudeSetup : public ModeAmplitudeGroup {
 public:
  // Two display channels (the record's traceCount) beside its hardware channels.
  explicit NaAmplitudeSetup(const NaSetupParameters& p);

  Kdl::Common::BoolSetting* getPreAmplifierAvailable() const {
    return hw_->getPreAmplifierAvailable();
  }
  Kdl::Common::BoolSetting* getPreselectorAvailable() const {
    return hw_->getPreselectorAvailable();
  }
  Kdl::Common::EnumSetting<OffOnType>* getTrackingGeneratorEnabled() const {
    return hw_->getTrackingGeneratorEnabled();
  }
  Kdl::Common::DoubleSetting* getTrackingGeneratorAttenuation() const {
    return hw_->getTrackingGeneratorAttenuation();
  }
  Kdl::Common::DoubleSetting* getReferenceOffset() const;

  // Display channel ch (0, 1); std::out_of_range beyond the built channels.
  AmplitudeSetup<MagnitudeRange>* getMagnitudeSetup(uint32_t ch) const;
  AmplitudeSetup<PhaseRange>* getPhaseSetup(uint32_t ch) const;
  AmplitudeSetup<CableLossRange>* getCableLossSetup(uint32_t ch) const;
  AmplitudeSetup<GroupDelayRange>* getGroupDelaySetup(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getMagnitudeReferenceLevel(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getMagnitudeReferencePosition(uint32_t ch) const;
  Kdl::Common::EnumSetting<ScaleType>* getMagnitudeScaleType(uint32_t ch) const;
  Kdl::Common::EnumDoubleSetting<MagnitudeRange>* getMagnitudeScaleRange(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getPhaseReferenceLevel(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getPhaseReferencePosition(uint32_t ch) const;
  Kdl::Common::EnumDoubleSetting<PhaseRange>* getPhaseScaleRange(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getCableLossReferenceLevel(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getCableLossReferencePosition(uint32_t ch) const;
  Kdl::Common::EnumDoubleSetting<CableLossRange>* getCableLossScaleRange(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getGroupDelayReferenceLevel(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getGroupDelayReferencePosition(uint32_t ch) const;
  Kdl::Common::EnumDoubleSetting<GroupDelayRange>* getGroupDelayScaleRange(uint32_t ch) const;
  Kdl::Common::EnumDoubleSetting<ReflectionCoefficientRange>* getReflectionCoefficientRange(
      uint32_t ch) const;
  Kdl::Common::EnumSetting<ReflectionCoefficientUnit>* getReflectionCoefficientUnit(
      uint32_t ch) const;
  Kdl::Common::EnumDoubleSetting<VswrRange>* getVswrScaleRange(uint32_t ch) const;
  Kdl::Common::DoubleSetting* getVectorVoltmeterReferenceMagnitude() const;
  Kdl::Common::DoubleSetting* getVectorVoltmeterReferencePhase() const;
  Kdl::Common::EnumSetting<OffOnType>* getVectorVoltmeterReferenceEnabled() const;

  // Display channel 1's phase scale takes the values of channel 0's.
  void copyPhaseScaleOfChannel0();

 private:
  uint32_t channel(uint32_t ch) const;

  uint32_t displayChannels_;
  ReferenceOffsetSetup* referenceOffset_;
  std::array<AmplitudeSetup<MagnitudeRange>*, 2> magnitude_{};
  std::array<AmplitudeSetup<PhaseRange>*, 2> phase_{};
  std::array<AmplitudeSetup<CableLossRange>*, 2> cableLoss_{};
  std::array<AmplitudeSetup<GroupDelayRange>*, 2> groupDelay_{};
  std::array<size_t, 2> rangeSlots_{};
  size_t voltmeterSlot_ = 0;
};

}  // namespace Kdl::SA
