// Setup-derived descriptor fields and the limit lines' x range.
#include "api/TraceSetupFields.h"

#include "api/CodeTables.h"
#include "api/SettingsFills.h"
#include "data/DtfTraces.h"
#include "data/NaTraces.h"
#include "data/SpectrumTraces.h"
#include "setups/DtfSetup.h"
#include "setups/NaSetup.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/UnitMappings.h"
#include "tables/LimitLineSetting.h"

namespace Kdl::Api {

namespace {

// These two constants are codes on the output side of Codes::kUnit, so they are compared with a
// UnitCode result and not with a raw Sys::Unit item.
constexpr uint8_t kTimeUnit = 7;
constexpr uint8_t kFrequencyUnit = 10;
// The amplitude unit item past the nine units.
constexpr uint32_t kNoAmplitudeUnit = 9;

// The cast turns the unit type into the index that the code table is looked up by. SampleLimitLine
// fills valueUnit and xUnit from the same table, so the unit codes of a descriptor can be compared
// with each other.
uint8_t UnitCode(Sys::Unit::Type unit) {
  return Codes::kUnit.forward(static_cast<uint32_t>(unit));
}

// The item is a position in the reflection unit selection, not a unit type, so it must be mapped
// to a type before UnitCode; passing it on directly would look up an unrelated unit.
uint8_t ReflectionUnitCode(uint32_t item) {
  return UnitCode(Kdl::SA::ReflectionCoefficientUnitToUnitType(item));
}

}  // namespace

// Live spectrum trace t. Position, range, scale type and unit are read per trace, but the
// reference level is read at index 0 whatever t is. The phase, reflection, cable-loss and
// group-delay fields are not written and keep what d held.
void FillLiveScales(SwpYserie& d, const Kdl::SA::SaAmplitudeSettings& a, uint32_t t) {
  d.valueA = a.getReferenceOffset()->getValue();
  // The field takes the code of the RF input selection, not a value in ohms.
  d.impedance = Codes::kRfInput.forward(a.getRfInput()->getItem());
  d.levelReference = a.getReferenceLevel(0)->getValue();
  d.levelAux = a.getReferencePosition(t)->getValue();
  d.levelRange = a.getScaleRange(t)->getValue();
  d.scaleMode = Codes::kScaleType.forward(a.getScaleType(t)->getItem());
  const uint32_t unit = a.getAmplitudeUnit(t)->getItem();
  // Item 9 is caught before the mapping because it stands for no unit: it gives code 0, while
  // items 0 to 8 go through the unit type to their code.
  d.displayUnit = unit == kNoAmplitudeUnit ? 0 : UnitCode(Kdl::SA::AmptUnitToUnitType(unit));
}

// Live network trace, with c selecting the setup of every scale. valueA and impedance are left as
// they were.
void FillLiveScales(SwpYserie& d, const Kdl::SA::NaSetup& setup, uint32_t c) {
  const Kdl::SA::NaAmplitudeSetup& a = *setup.getAmplitudeSetup();
  const ScaleValues magnitude = ScaleOf(*a.getMagnitudeSetup(c));
  d.levelReference = magnitude.level;
  d.levelAux = magnitude.position;
  d.levelRange = magnitude.range;
  d.scaleMode = Codes::kScaleType.forward(a.getMagnitudeScaleType(c)->getItem());
  // The unit is the one the reference level itself carries, so no selection item has to be mapped
  // here.
  d.displayUnit = UnitCode(a.getMagnitudeReferenceLevel(c)->getUnit());
  const ScaleValues phase = ScaleOf(*a.getPhaseSetup(c));
  d.phaseReference = phase.level;
  d.phaseAux = phase.position;
  d.phaseRange = phase.range;
  // VSWR and reflection have a range but no reference or position, so they are read directly
  // instead of through ScaleOf.
  d.valueC = a.getVswrScaleRange(c)->getValue();
  d.reflectionRange = a.getReflectionCoefficientRange(c)->getValue();
  d.reflectionUnit = ReflectionUnitCode(a.getReflectionCoefficientUnit(c)->getItem());
  const ScaleValues cableLoss = ScaleOf(*a.getCableLossSetup(c));
  d.cableLossReference = cableLoss.level;
  d.cableLossAux = cableLoss.position;
  d.cableLossRange = cableLoss.range;
  const ScaleValues groupDelay = ScaleOf(*a.getGroupDelaySetup(c));
  d.groupDelayReference = groupDelay.level;
  d.groupDelayAux = groupDelay.position;
  d.groupDelayRange = groupDelay.range;
}

void FillLiveScales(SwpYserie& d, const Kdl::SA::DtfSetup& setup) {
  const Kdl::SA::DtfAmplitudeSetup& a = *setup.getAmplitudeSetup();
  const uint32_t mode = setup.getMeasurementSetup()->getMeasurementMode()->getItem();
  // The choice is made on the translated code, not on the mode item: codes 0 and 1 use the first
  // magnitude scale, higher codes the second. The scales after the branch are filled in either
  // case.
  if (Codes::kFourState.forward(mode) > 1) {
    d.levelReference = a.getSecondReferenceLevel()->getValue();
    d.levelAux = a.getSecondReferencePosition()->getValue();
    d.levelRange = a.getSecondScaleRange()->getValue();
    d.scaleMode = Codes::kScaleType.forward(a.getSecondScaleType()->getItem());
    // The second scale takes its unit from the amplitude unit item, the first from its reference
    // level's own unit.
    d.displayUnit = UnitCode(Kdl::SA::AmptUnitToUnitType(a.getAmplitudeUnit()->getItem()));
  } else {
    d.levelReference = a.getReferenceLevel()->getValue();
    d.levelAux = a.getReferencePosition()->getValue();
    d.levelRange = a.getScaleRange()->getValue();
    d.scaleMode = Codes::kScaleType.forward(a.getScaleType()->getItem());
    d.displayUnit = UnitCode(a.getReferenceLevel()->getUnit());
  }
  d.valueC = a.getVswrScaleRange()->getValue();
  d.reflectionRange = a.getReflectionCoefficientRange()->getValue();
  d.reflectionUnit = ReflectionUnitCode(a.getReflectionCoefficientUnit()->getItem());
  d.cableLossReference = a.getCableLossReferenceLevel()->getValue();
  d.cableLossAux = a.getCableLossReferencePosition()->getValue();
  d.cableLossRange = a.getCableLossScaleRange()->getValue();
}

// The spectrum memory trace stores, in this order, the scale range, the scale type, the reference
// level and position and the reference offset (the order and the reset values 1, 2, 0, 0, 0 of
// the distance-to-fault memory trace's magnitude scale), then the RF input.
void FillMemoryScales(SwpYserie& d, const Sys::SA::HvmMemory& m) {
  d.levelRange = m.getMemoryDoubleA();
  d.scaleMode = Codes::kScaleType.forward(static_cast<uint32_t>(m.getMemoryScaleType()));
  d.levelReference = m.getMemoryDoubleB();
  d.levelAux = m.getMemoryDoubleC();
  d.valueA = m.getMemoryDoubleD();
  // None of the three memory overloads writes displayUnit, so it keeps the value d came with.
  d.impedance = Codes::kRfInput.forward(static_cast<uint32_t>(m.getMemoryRfInput()));
}

// The memory values in the order the trace stores them: the magnitude scale (range, type,
// reference, position), the phase scale (range, reference, position), the reflection range and
// unit, the VSWR range, the cable-loss and group-delay scales (reference, position, range) -- the
// order and the reset values (1, 2, 0, 0, 360, 0, 0, 1, 0, 21, 0, 1, 50, 0, 0.5, 1e-7) of the
// amplitude setup's own scales.
void FillMemoryScales(SwpYserie& d, const Sys::SA::NaMemory& m) {
  d.levelRange = m.getValue148();
  d.scaleMode = Codes::kScaleType.forward(static_cast<uint32_t>(m.getScaleType149()));
  d.levelReference = m.getValue146();
  d.levelAux = m.getValue147();
  // The getter numbers do not follow one pattern: phase runs range, reference, position (150 to
  // 152), while cable loss and group delay run reference, position, range (158 to 160, 161 to
  // 163).
  d.phaseRange = m.getValue150();
  d.phaseReference = m.getValue151();
  d.phaseAux = m.getValue152();
  d.reflectionRange = m.getValue155();
  d.reflectionUnit = ReflectionUnitCode(static_cast<uint32_t>(m.getReflectionCoefficientUnit156()));
  d.valueC = m.getValue157();
  d.cableLossReference = m.getValue158();
  d.cableLossAux = m.getValue159();
  d.cableLossRange = m.getValue160();
  d.groupDelayReference = m.getValue161();
  d.groupDelayAux = m.getValue162();
  d.groupDelayRange = m.getValue163();
}

// The memory holds a single magnitude scale, so the measurement mode is not consulted as it is for
// the live setup.
void FillMemoryScales(SwpYserie& d, const Sys::SA::DtfMemory& m) {
  d.levelReference = m.getReferenceLevel();
  d.levelAux = m.getReferencePosition();
  d.levelRange = m.getScaleRange();
  d.scaleMode = Codes::kScaleType.forward(static_cast<uint32_t>(m.getScaleType()));
  d.valueC = m.getVswrScaleRange();
  d.reflectionRange = m.getReflectionCoefficientRange();
  d.reflectionUnit = ReflectionUnitCode(static_cast<uint32_t>(m.getReflectionCoefficientUnit()));
  d.cableLossReference = m.getCableLossReferenceLevel();
  d.cableLossAux = m.getCableLossReferencePosition();
  d.cableLossRange = m.getCableLossScaleRange();
}

// Only the x unit of line1 decides whether the range is in time or in frequency.
XRange LimitLineRange(const Kdl::SA::LimitLineSetting& line1,
                      const Kdl::SA::FrequencyGroup& frequency,
                      const Kdl::SA::ModeSweepGroup& sweep) {
  XRange range;
  const uint8_t unit = UnitCode(line1.getXUnit());
  if (unit == kTimeUnit) {
    const uint32_t source = sweep.getTriggerSource(0)->getItem();
    // The trigger delay moves the window only for source items 1 and 2. With a delay of 2 and a
    // sweep time of 10, source 1 gives 2 to 12 and source 0 gives 0 to 10.
    range.start = source == 1 || source == 2 ? sweep.getTriggerDelay(0)->getValue() : 0.0;
    range.stop = range.start + sweep.getSweepTime(0)->getValue();
  } else if (unit == kFrequencyUnit) {
    range.start = frequency.getCenterFrequencySetup()->getStartFreq(0)->getValue();
    range.stop = frequency.getStopFreq(0)->getValue();
  }
  // For an x unit that is neither time nor frequency, the range goes back just as XRange
  // constructs it.
  return range;
}

}  // namespace Kdl::Api
