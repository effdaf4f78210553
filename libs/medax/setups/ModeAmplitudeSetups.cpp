#include "setups/ModeAmplitudeSetups.h"

#include <stdexcept>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum DtfSlot : size_t {
  kReflectionRange,
  kReflectionUnit,
  kVswrRange,
  kInternalReferenceLevel,
  kAmplitudeUnit,
  kSavedRfAttenuation,
  kSavedPreAmplifierRequested,
};

constexpr auto kReflectionRangeNames = KDL_NAMES2("NaReflectionCoefficientRange");
constexpr auto kReflectionUnitNames = KDL_NAMES2("NaReflectionCoefficientUnit");
constexpr auto kVswrRangeNames = KDL_NAMES2("NaVswrScaleRange");

}  // namespace

// The tracking generator starts on, with up to 30 dB of attenuation.
ModeAmplitudeGroup::ModeAmplitudeGroup(const SetupParameters& p, double maxRfAttenuation)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  hw_ = addGroup(Id(10), makeGroup<HwRelatedAmplitudeSetup>(
                             p.checkOnCommit, p.transactional, p.channelCount, maxRfAttenuation,
                             p.preamplifierAvailable, p.preselectorAvailable,
                             p.logDetectorAvailable, OffOnType::On, 30.0));
}

// --- distance to fault ---

DtfAmplitudeSetup::DtfAmplitudeSetup(const DtfSetupParameters& p)
    : ModeAmplitudeGroup(p, p.maxRfAttenuation) {
  const bool c = p.checkOnCommit, t = p.transactional;
  hw_->getRfAttenuation(0)->setValue(10);
  hw_->getAutoRfAttenuationMode(0)->assign(0);
  hw_->getAutoRfAttenuationMode(0)->disableItem(1);
  hw_->getAutoRfAttenuationMode(0)->disableItem(2);
  hw_->getAutoRfAttenuation(0)->disableItem(1);
  hw_->getAutoRfAttenuation(0)->assign(0);
  hw_->getRfAttenuationIndicator(0)->set(true);

  magnitude_ = addGroup(
      Id(30), makeGroup<AmplitudeSetup<MagnitudeRange>>(c, t, 100.0, 0.0, -100.0, 100.0, 0.1, 1.0));
  secondMagnitude_ =
      addGroup(Id(40), makeGroup<AmplitudeSetup<MagnitudeRange>>(
                           c, t, 100.0, -20.0, p.minReferenceLevel, p.maxReferenceLevel, 0.1, 1.0));
  // The second scale's level is in dBm and not rounded (its rounder stays with its group).
  DoubleSetting* second = getSecondReferenceLevel();
  second->rounder = nullptr;
  second->setUnit(Sys::Unit::dBm);

  referenceOffset_ = addGroup(Id(20), makeGroup<ReferenceOffsetSetup>(c, t));
  getReferenceOffset()->setMinimum(0.0);
  getReferenceOffset()->setMaximum(0.0);

  build({EnumDoubleRow<ReflectionCoefficientRange>(Id(62), "DtfReflectionCoefficientRange", 1.0),
         EnumRow<ReflectionCoefficientUnit>(Id(63), "DtfReflectionCoefficientUnit", 1, kWrap),
         EnumDoubleRow<VswrRange>(Id(64), "DtfVswrScaleRange", 21.0)});
  cableLoss_ = addGroup(
      Id(70), makeGroup<AmplitudeSetup<CableLossRange>>(c, t, 50.0, 0.0, -100.0, 100.0, 0.1, 1.0));
  build({
      DoubleRow(Id(51), "DtfInternalReferenceLevel", second->getValue(), second->getMinimum(),
                second->getMaximum(), second->getUnit()),
      EnumRow<AmptUnit>(Id(50), "DtfAmplitudeUnit", 0, kNoWrap),
      DoubleRow(Id(60), "DtfSavedRfAttenuation", 0, 0, p.maxRfAttenuation, Sys::Unit::dB),
      EnumRow<OffOnType>(Id(61), "DtfSavedPreAmplifierRequested", 0, kNoWrap),
  });
}

DoubleSetting* DtfAmplitudeSetup::getReferenceOffset() const {
  return referenceOffset_->getReferenceOffset();
}
DoubleSetting* DtfAmplitudeSetup::getReferenceLevel() const {
  return magnitude_->getReferenceLevelSetup()->getReferenceLevel();
}
DoubleSetting* DtfAmplitudeSetup::getReferencePosition() const {
  return magnitude_->getReferenceLevelSetup()->getReferencePosition();
}
EnumDoubleSetting<MagnitudeRange>* DtfAmplitudeSetup::getScaleRange() const {
  return magnitude_->getScaleRange();
}
EnumSetting<ScaleType>* DtfAmplitudeSetup::getScaleType() const {
  return magnitude_->getScaleType();
}
DoubleSetting* DtfAmplitudeSetup::getSecondReferenceLevel() const {
  return secondMagnitude_->getReferenceLevelSetup()->getReferenceLevel();
}
DoubleSetting* DtfAmplitudeSetup::getSecondReferencePosition() const {
  return secondMagnitude_->getReferenceLevelSetup()->getReferencePosition();
}
EnumDoubleSetting<MagnitudeRange>* DtfAmplitudeSetup::getSecondScaleRange() const {
  return secondMagnitude_->getScaleRange();
}
EnumSetting<ScaleType>* DtfAmplitudeSetup::getSecondScaleType() const {
  return secondMagnitude_->getScaleType();
}
DoubleSetting* DtfAmplitudeSetup::getCableLossReferenceLevel() const {
  return cableLoss_->getReferenceLevelSetup()->getReferenceLevel();
}
DoubleSetting* DtfAmplitudeSetup::getCableLossReferencePosition() const {
  return cableLoss_->getReferenceLevelSetup()->getReferencePosition();
}
EnumDoubleSetting<CableLossRange>* DtfAmplitudeSetup::getCableLossScaleRange() const {
  return cableLoss_->getScaleRange();
}
EnumDoubleSetting<ReflectionCoefficientRange>* DtfAmplitudeSetup::getReflectionCoefficientRange()
    const {
  return get<EnumDoubleSetting<ReflectionCoefficientRange>>(kReflectionRange);
}
EnumSetting<ReflectionCoefficientUnit>* DtfAmplitudeSetup::getReflectionCoefficientUnit() const {
  return get<EnumSetting<ReflectionCoefficientUnit>>(kReflectionUnit);
}
EnumDoubleSetting<VswrRange>* DtfAmplitudeSetup::getVswrScaleRange() const {
  return get<EnumDoubleSetting<VswrRange>>(kVswrRange);
}
EnumSetting<AmptUnit>* DtfAmplitudeSetup::getAmplitudeUnit() const {
  return get<EnumSetting<AmptUnit>>(kAmplitudeUnit);
}
DoubleSetting* DtfAmplitudeSetup::getInternalReferenceLevel() const {
  return get<DoubleSetting>(kInternalReferenceLevel);
}
DoubleSetting* DtfAmplitudeSetup::getSavedRfAttenuation() const {
  return get<DoubleSetting>(kSavedRfAttenuation);
}
EnumSetting<OffOnType>* DtfAmplitudeSetup::getSavedPreAmplifierRequested() const {
  return get<EnumSetting<OffOnType>>(kSavedPreAmplifierRequested);
}

// --- network analyzer ---

NaAmplitudeSetup::NaAmplitudeSetup(const NaSetupParameters& p)
    : ModeAmplitudeGroup(p, p.maxRfAttenuation), displayChannels_(p.traceCount) {
  if (displayChannels_ > 2) throw std::out_of_range("Two display channels at most");
  const bool c = p.checkOnCommit, t = p.transactional;
  hw_->getTrackingGeneratorEnabled()->setEnabledMask(0b10);
  for (uint32_t k = 0; k < hw_->getChannelCount(); ++k) {
    hw_->getRfAttenuation(k)->setValue(10);
    hw_->getAutoRfAttenuation(k)->setEnabledMask(0b01);
    hw_->getAutoRfAttenuation(k)->assign(0);
    hw_->getAutoRfAttenuationMode(k)->setEnabledMask(0b001);
    hw_->getAutoRfAttenuationMode(k)->assign(0);
    hw_->getRfAttenuationIndicator(k)->set(true);
  }
  referenceOffset_ = addGroup(kNotStored, makeGroup<ReferenceOffsetSetup>(c, t));
  getReferenceOffset()->setRange(0.0, 0.0);
  build({DoubleRow(kNotStored, "NaReferenceLevel(not used)", 0, 0, 0, Sys::Unit::dB)});
  size_t slot = 1;
  for (uint32_t ch = 0; ch < displayChannels_; ++ch) {
    const int k = static_cast<int>(ch);
    magnitude_[ch] = addGroup(
        Id(30 + k), makeGroup<AmplitudeSetup<MagnitudeRange>>(c, t, 100.0, 0.0, p.minReferenceLevel,
                                                              p.maxReferenceLevel, 0.1, 1.0));
    phase_[ch] = addGroup(Id(50 + k), makeGroup<AmplitudeSetup<PhaseRange>>(
                                          c, t, 360.0, 0.0, -100000.0, 100000.0, 0.01, 0.5));
    rangeSlots_[ch] = slot;
    build({EnumDoubleRow<ReflectionCoefficientRange>(Id(60 + k), kReflectionRangeNames.at(ch), 1.0),
           EnumRow<ReflectionCoefficientUnit>(Id(70 + k), kReflectionUnitNames.at(ch), 1, kWrap),
           EnumDoubleRow<VswrRange>(Id(80 + k), kVswrRangeNames.at(ch), 21.0)});
    slot += 3;
    cableLoss_[ch] = addGroup(Id(90 + k), makeGroup<AmplitudeSetup<CableLossRange>>(
                                              c, t, 50.0, 0.0, -100.0, 100.0, 0.1, 1.0));
    groupDelay_[ch] = addGroup(Id(100 + k), makeGroup<AmplitudeSetup<GroupDelayRange>>(
                                                c, t, 1e-7, 0.0, 0.0, 1e-6, 1e-10, 0.5));
  }
  voltmeterSlot_ = slot;
  build({
      DoubleRow(Id(110), "NaVectorVoltmeterReferenceMagnitude", 0, -100, 100, Sys::Unit::dB),
      DoubleRow(Id(111), "NaVectorVoltmeterReferencePhase", 0, -180, 180, Sys::Unit::Degree),
      EnumRow<OffOnType>(Id(112), "NaVectorVoltmeterReferenceEnabled", 0, kWrap),
  });
}

void NaAmplitudeSetup::copyPhaseScaleOfChannel0() {
  if (displayChannels_ < 2) return;
  getPhaseReferenceLevel(1)->setValue(getPhaseReferenceLevel(0)->getValue());
  getPhaseReferencePosition(1)->setValue(getPhaseReferencePosition(0)->getValue());
  getPhaseScaleRange(1)->setValue(getPhaseScaleRange(0)->getValue());
}

uint32_t NaAmplitudeSetup::channel(uint32_t ch) const {
  if (ch >= displayChannels_) throw std::out_of_range("Display channel out of range");
  return ch;
}

DoubleSetting* NaAmplitudeSetup::getReferenceOffset() const {
  return referenceOffset_->getReferenceOffset();
}
AmplitudeSetup<MagnitudeRange>* NaAmplitudeSetup::getMagnitudeSetup(uint32_t ch) const {
  return magnitude_[channel(ch)];
}
AmplitudeSetup<PhaseRange>* NaAmplitudeSetup::getPhaseSetup(uint32_t ch) const {
  return phase_[channel(ch)];
}
AmplitudeSetup<CableLossRange>* NaAmplitudeSetup::getCableLossSetup(uint32_t ch) const {
  return cableLoss_[channel(ch)];
}
AmplitudeSetup<GroupDelayRange>* NaAmplitudeSetup::getGroupDelaySetup(uint32_t ch) const {
  return groupDelay_[channel(ch)];
}
DoubleSetting* NaAmplitudeSetup::getMagnitudeReferenceLevel(uint32_t ch) const {
  return getMagnitudeSetup(ch)->getReferenceLevelSetup()->getReferenceLevel();
}
DoubleSetting* NaAmplitudeSetup::getMagnitudeReferencePosition(uint32_t ch) const {
  return getMagnitudeSetup(ch)->getReferenceLevelSetup()->getReferencePosition();
}
EnumSetting<ScaleType>* NaAmplitudeSetup::getMagnitudeScaleType(uint32_t ch) const {
  return getMagnitudeSetup(ch)->getScaleType();
}
EnumDoubleSetting<MagnitudeRange>* NaAmplitudeSetup::getMagnitudeScaleRange(uint32_t ch) const {
  return getMagnitudeSetup(ch)->getScaleRange();
}
DoubleSetting* NaAmplitudeSetup::getPhaseReferenceLevel(uint32_t ch) const {
  return getPhaseSetup(ch)->getReferenceLevelSetup()->getReferenceLevel();
}
DoubleSetting* NaAmplitudeSetup::getPhaseReferencePosition(uint32_t ch) const {
  return getPhaseSetup(ch)->getReferenceLevelSetup()->getReferencePosition();
}
EnumDoubleSetting<PhaseRange>* NaAmplitudeSetup::getPhaseScaleRange(uint32_t ch) const {
  return getPhaseSetup(ch)->getScaleRange();
}
DoubleSetting* NaAmplitudeSetup::getCableLossReferenceLevel(uint32_t ch) const {
  return getCableLossSetup(ch)->getReferenceLevelSetup()->getReferenceLevel();
}
DoubleSetting* NaAmplitudeSetup::getCableLossReferencePosition(uint32_t ch) const {
  return getCableLossSetup(ch)->getReferenceLevelSetup()->getReferencePosition();
}
EnumDoubleSetting<CableLossRange>* NaAmplitudeSetup::getCableLossScaleRange(uint32_t ch) const {
  return getCableLossSetup(ch)->getScaleRange();
}
DoubleSetting* NaAmplitudeSetup::getGroupDelayReferenceLevel(uint32_t ch) const {
  return getGroupDelaySetup(ch)->getReferenceLevelSetup()->getReferenceLevel();
}
DoubleSetting* NaAmplitudeSetup::getGroupDelayReferencePosition(uint32_t ch) const {
  return getGroupDelaySetup(ch)->getReferenceLevelSetup()->getReferencePosition();
}
EnumDoubleSetting<GroupDelayRange>* NaAmplitudeSetup::getGroupDelayScaleRange(uint32_t ch) const {
  return getGroupDelaySetup(ch)->getScaleRange();
}
EnumDoubleSetting<ReflectionCoefficientRange>* NaAmplitudeSetup::getReflectionCoefficientRange(
    uint32_t ch) const {
  return get<EnumDoubleSetting<ReflectionCoefficientRange>>(rangeSlots_[channel(ch)]);
}
EnumSetting<ReflectionCoefficientUnit>* NaAmplitudeSetup::getReflectionCoefficientUnit(
    uint32_t ch) const {
  return get<EnumSetting<ReflectionCoefficientUnit>>(rangeSlots_[channel(ch)] + 1);
}
EnumDoubleSetting<VswrRange>* NaAmplitudeSetup::getVswrScaleRange(uint32_t ch) const {
  return get<EnumDoubleSetting<VswrRange>>(rangeSlots_[channel(ch)] + 2);
}
DoubleSetting* NaAmplitudeSetup::getVectorVoltmeterReferenceMagnitude() const {
  return get<DoubleSetting>(voltmeterSlot_);
}
DoubleSetting* NaAmplitudeSetup::getVectorVoltmeterReferencePhase() const {
  return get<DoubleSetting>(voltmeterSlot_ + 1);
}
EnumSetting<OffOnType>* NaAmplitudeSetup::getVectorVoltmeterReferenceEnabled() const {
  return get<EnumSetting<OffOnType>>(voltmeterSlot_ + 2);
}

}  // namespace Kdl::SA
