// Settings records from setup groups.
#include "api/SettingsFills.h"

#include <cstring>

#include "api/CodeTables.h"
#include "api/Frame.h"
#include "api/LimitLines.h"
#include "data/PowerMeter.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/NaMeasurementSetup.h"
#include "setups/PmSetup.h"
#include "setups/UnitMappings.h"

namespace Kdl::Api {

namespace {

// Turns the settings of a loaded setup into the flat records of the API, for the network analyzer,
// distance to fault and the power meter. A fill function reads its setup group, passes enumerated
// items through a code table as a rule, and stores numbers as they are. Nothing is remembered
// between calls, and a field that a function does not name keeps the caller's content, so several
// fills can complete one record in turn. The blocks for frequency, hardware amplitude, traces and
// limit lines also serve as building blocks for the spectrum's own fills.
template <class E>
uint32_t Item(const Kdl::Common::EnumSetting<E>* s) {
  return s->getItem();
}

uint8_t Flag(const Kdl::Common::BoolSetting* s) {
  return s->getValue() ? 1 : 0;
}

// The code table works on plain item numbers, so the unit type is cast first. Settings with a unit
// enumeration of their own must be mapped to Sys::Unit::Type before they come here.
uint8_t UnitCode(Sys::Unit::Type unit) {
  return Codes::kUnit.forward(static_cast<uint32_t>(unit));
}

// A fixed 50-byte text of the sensor: at most its 50 bytes, up to its terminator.
void CopySensorText(char (&field)[50], const char* text) {
  // The array reference keeps the size at 50; a plain pointer parameter would make sizeof give the
  // pointer's size. strnlen stops after 50 bytes, so a text without a terminator is not read
  // further. A text that uses all 50 bytes leaves no room for a terminator in the field.
  CopyFixedText(field, std::string_view(text, strnlen(text, sizeof field)), sizeof field);
}

}  // namespace

// Settings that exist per channel are read at index 0. The three-argument form is the common block
// that the network analyzer and spectrum overloads call before they add their own fields.
void FillFrequencySettings(SwpSuFrequencySettings& r, const Kdl::SA::FrequencyGroup& group,
                           bool autoSpanOnOff) {
  const Kdl::SA::CenterFrequencySetup& f = *group.getCenterFrequencySetup();
  r.freqInputMode = Codes::kFreqInputMode.forward(Item(f.getFreqInputMode()));
  r.stepSizeMode = Codes::kThreeState.forward(Item(f.getCenterFreqStepSizeMode()));
  // The manual step is stored whatever the step mode is, so a reader of the record has to look at
  // stepSizeMode to know whether it applies.
  r.stepSize = f.getCenterFreqStepSizeManual()->getValue();
  r.freqOffset = f.getFreqOffset()->getValue();
  r.startFreq = f.getStartFreq(0)->getValue();
  r.stopFreq = f.getStopFreq(0)->getValue();
  const uint32_t autoSpan = Item(f.getAutoSpan(0));
  // The two kinds of caller expect different codes for the same setting. With the flag the item
  // goes through the on/off table; without it the stored number itself is kept, so an item of 2 is
  // written as 2.
  r.autoSpan = autoSpanOnOff ? OnOffCode(autoSpan) : static_cast<uint8_t>(autoSpan);
  r.freqIndicator = Flag(f.getFreqIndicator(0));
}

void FillFrequencySettings(SwpSuFrequencySettings& r, const Kdl::SA::NaFrequencySetup& group) {
  // The third argument selects the common block, so this overload does not call itself. Passing
  // true asks for the on/off form of the auto span.
  FillFrequencySettings(r, static_cast<const Kdl::SA::FrequencyGroup&>(group), true);
  // The length is one less than the field, so the last byte is not touched and keeps what the
  // caller put there. The same holds for the second table name.
  CopyFixedText(r.channelTableName, group.getChannelTable(0)->getTableName(),
                sizeof(r.channelTableName) - 1);
  CopyFixedText(r.channelTableName2, group.getChannelTable(1)->getTableName(),
                sizeof(r.channelTableName2) - 1);
}

// Callers pass the group that holds these settings, and per-channel entries come from index 0 even
// when the caller fills scales for another channel. No scale or reference level is written here,
// so the order relative to those fields does not matter.
void FillHardwareAmplitude(SwpSuAmplitudeSettings& r, const Kdl::SA::HwRelatedAmplitudeSetup& hw) {
  r.rfInput = Codes::kRfInput.forward(Item(hw.getRfInput()));
  r.autoRfAttenuationMode = Codes::kFourState.forward(Item(hw.getAutoRfAttenuationMode(0)));
  r.rfAttenuation = hw.getRfAttenuation(0)->getValue();
  r.rfAttenuationIndicator = Flag(hw.getRfAttenuationIndicator(0));
  r.dynamicRange = Codes::kThreeState.forward(Item(hw.getDynamicRange(0)));
  r.autoRfAttenuation = OnOffCode(Item(hw.getAutoRfAttenuation(0)));
  r.preAmplifierAvailable = Flag(hw.getPreAmplifierAvailable());
  r.preAmplifierEnabled = OnOffCode(Item(hw.getPreAmplifierEnabled(0)));
  r.preselectorAvailable = Flag(hw.getPreselectorAvailable());
  r.preselectorEnabled = OnOffCode(Item(hw.getPreselectorEnabled(0)));
  r.rfImpedanceManual = hw.getRfImpedanceManual()->getValue();
}

void FillAmplitudeSettings(SwpSuAmplitudeSettings& r, const Kdl::SA::NaAmplitudeSetup& group,
                           uint32_t c) {
  // One hardware group supplies both the common entries and, at the end, the tracking generator
  // fields. These do not depend on c, which picks only the display scales.
  const Kdl::SA::HwRelatedAmplitudeSetup& hw = *group.getHwRelatedAmplitudeSetup();
  FillHardwareAmplitude(r, hw);
  const ScaleValues magnitude = ScaleOf(*group.getMagnitudeSetup(c));
  r.referenceLevel = magnitude.level;
  r.referencePosition = magnitude.position;
  r.scaleRange = magnitude.range;
  // The unit comes from the reference level setting itself, so level and unit in the record belong
  // together.
  r.amplitudeUnit = UnitCode(group.getMagnitudeReferenceLevel(c)->getUnit());
  r.scaleType = Codes::kScaleType.forward(Item(group.getMagnitudeScaleType(c)));
  const ScaleValues phase = ScaleOf(*group.getPhaseSetup(c));
  r.phaseReferenceLevel = phase.level;
  r.phaseReferencePosition = phase.position;
  r.phaseScaleRange = phase.range;
  r.vswrScaleRange = group.getVswrScaleRange(c)->getValue();
  r.reflectionCoefficientRange = group.getReflectionCoefficientRange(c)->getValue();
  // This unit is stored in its own enumeration, so it takes two steps: first to the general unit
  // type, then to the record's code. Feeding the raw item to the unit table would look up an
  // unrelated unit.
  r.reflectionCoefficientUnit = UnitCode(
      Kdl::SA::ReflectionCoefficientUnitToUnitType(Item(group.getReflectionCoefficientUnit(c))));
  const ScaleValues cableLoss = ScaleOf(*group.getCableLossSetup(c));
  r.cableLossReferenceLevel = cableLoss.level;
  r.cableLossReferencePosition = cableLoss.position;
  r.cableLossScaleRange = cableLoss.range;
  const ScaleValues groupDelay = ScaleOf(*group.getGroupDelaySetup(c));
  r.groupDelayReferenceLevel = groupDelay.level;
  r.groupDelayReferencePosition = groupDelay.position;
  r.groupDelayScaleRange = groupDelay.range;
  r.trackingGeneratorAttenuation = hw.getTrackingGeneratorAttenuation()->getValue();
  r.trackingGeneratorOn = OnOffCode(Item(hw.getTrackingGeneratorEnabled()));
}

void FillAmplitudeSettings(SwpSuAmplitudeSettings& r, const Kdl::SA::DtfAmplitudeSetup& group,
                           bool secondScale) {
  FillHardwareAmplitude(r, *group.getHwRelatedAmplitudeSetup());
  // Both branches write the same level, position, range and unit fields, so a record can hold only
  // one of the two scales. In the second-scale branch the VSWR, reflection and cable-loss fields
  // are not written and keep the caller's values.
  if (secondScale) {
    r.referenceLevel = group.getSecondReferenceLevel()->getValue();
    // Here the unit is taken from the separate amplitude unit setting, which needs mapping to a
    // unit type, while the first scale asks its reference level for the unit directly.
    r.amplitudeUnit = UnitCode(Kdl::SA::AmptUnitToUnitType(Item(group.getAmplitudeUnit())));
    r.referencePosition = group.getSecondReferencePosition()->getValue();
    r.scaleRange = group.getSecondScaleRange()->getValue();
    r.scaleType = Codes::kScaleType.forward(Item(group.getSecondScaleType()));
  } else {
    r.referenceLevel = group.getReferenceLevel()->getValue();
    r.amplitudeUnit = UnitCode(group.getReferenceLevel()->getUnit());
    r.referencePosition = group.getReferencePosition()->getValue();
    r.scaleRange = group.getScaleRange()->getValue();
    r.scaleType = Codes::kScaleType.forward(Item(group.getScaleType()));
    r.vswrScaleRange = group.getVswrScaleRange()->getValue();
    r.reflectionCoefficientRange = group.getReflectionCoefficientRange()->getValue();
    r.reflectionCoefficientUnit = UnitCode(
        Kdl::SA::ReflectionCoefficientUnitToUnitType(Item(group.getReflectionCoefficientUnit())));
    r.cableLossReferenceLevel = group.getCableLossReferenceLevel()->getValue();
    r.cableLossReferencePosition = group.getCableLossReferencePosition()->getValue();
    r.cableLossScaleRange = group.getCableLossScaleRange()->getValue();
  }
}

void FillTraceSettings(SwpSuTraceSettings& r, const Kdl::SA::TraceSetup& group, uint32_t t) {
  r.traceMode = Codes::kFiveState.forward(Item(group.getTraceMode(t)));
  // The view mode belongs to the whole group, so it comes out the same for whichever trace t is
  // asked for; the other fields are read per trace.
  r.viewMode = OnOffCode(Item(group.getViewMode()));
  r.detector = Codes::kDetector.forward(Item(group.getTraceDetector(t)));
  r.autoDetector = OnOffCode(Item(group.getAutoTraceDetector(t)));
  r.detectorIndicator = Flag(group.getTraceDetectorIndicator(t));
}

void FillLimitLines(SwpSuLineSettings& r, const Kdl::SA::LineSettingsGroup& group) {
  FillLimitLineEntry(r.limitLine1, *group.getLimitLine(0));
  FillLimitLineEntry(r.limitLine2, *group.getLimitLine(1));
}

void FillMeasurementSettings(SwpSuMeasurementSettings& r, const Kdl::SA::NaMeasurementSetup& m,
                             uint32_t c, bool secondTrace) {
  // The mode has to be in the record before the format is worked out, because the test below reads
  // r.measMode, which is the converted code and not the stored item.
  r.measMode = Codes::kFourState.forward(Item(m.getMeasurementMode()));
  uint8_t format = Codes::kMeasFormat.forward(Item(m.getClientMeasurementFormat(c)));
  // In modes 1 and 2 the two traces show different quantities of one channel, so the single stored
  // format is split. Formats 1 and 2 give 0 for the first trace and 1 for the second; format 7
  // gives 0 and 7. Another format, say 3, stays 3 on the first trace and becomes 1 on the second.
  // In other modes both traces report the format unchanged.
  if (r.measMode == 1 || r.measMode == 2) {
    if (format == 1 || format == 2)
      format = secondTrace ? 1 : 0;
    else if (format == 7)
      format = secondTrace ? 7 : 0;
    else if (secondTrace)
      format = 1;
  }
  r.measFormat = format;
  r.bridgeMode = Codes::kFiveState.forward(Item(m.getClientBridgeMode(c)));
  r.electricalCableLengthOn = OnOffCode(Item(m.getElectricalCableLengthEnabled(c)));
  r.phaseUnwrap = OnOffCode(Item(m.getPhaseUnwrap(c)));
  // The record field has 16 bits, so the step count must lie within -32768 to 32767 to come
  // through unchanged.
  r.groupDelayApertureSteps = static_cast<int16_t>(m.getGroupDelayApertureSteps(c)->getValue());
  r.zoomCentreX = m.getSmithChartMoveX(c)->getValue();
  r.zoomCentreY = m.getSmithChartMoveY(c)->getValue();
  r.zoomCode = Codes::kFourState.forward(Item(m.getZoomFactor(c)));
  r.zoomOn = OnOffCode(Item(m.getSmithChartZoomActivated(c)));
}

void FillMeasurementSettings(SwpSuMeasurementSettings& r, const Kdl::SA::DtfMeasurementSetup& m) {
  r.measMode = Codes::kFourState.forward(Item(m.getMeasurementMode()));
  // Distance to fault has a format table of its own, and its format is stored without the
  // per-trace adjustment that the network analyzer overload makes.
  r.measFormat = Codes::kDtfFormat.forward(Item(m.getMeasurementFormat()));
  r.cableLength = m.getCableLength()->getValue();
  r.bridgeMode = Codes::kFiveState.forward(Item(m.getMeasurementPort()));
  const Kdl::SA::CableModelSetting& cable = *m.getUserCableModel();
  constexpr double kSpeedOfLight = Kdl::SA::CableModel::kSpeedOfLight;
  // The factor is the cable's propagation velocity as a share of the speed of light: a cable at
  // two thirds of it gives about 0.67. With no user cable model in use the quotient is exactly 1,
  // so the field gets a usable factor in both cases.
  r.velocityFactor = cable.isUsed() ? cable.getCableModel().getPropagationVelocity() / kSpeedOfLight
                                    : kSpeedOfLight / kSpeedOfLight;
  // The model name is copied even when the cable model is not in use; a velocity factor of 1 does
  // not mean that the name is empty.
  CopyFixedText(r.cableModelName, cable.getCableModelName(), sizeof(r.cableModelName) - 1);
}

void FillMarkerSettings(SwpSuMarkerSettings& r, const Kdl::SA::NaMarkerSetup& group) {
  r.markerListOn = OnOffCode(Item(group.getMarkerGroup()->getMarkerList()));
  r.searchFrequencyStart = group.getSearchRangeFrequencyStart()->getValue();
  r.searchFrequencyStop = group.getSearchRangeFrequencyStop()->getValue();
  r.searchTimeStart = group.getSearchRangeTimeStart()->getValue();
  r.searchTimeStop = group.getSearchRangeTimeStop()->getValue();
  r.referenceImpedance = group.getReferenceImpedance()->getValue();
  r.naMarkerMode = Codes::kNaMarkerMode.forward(Item(group.getNaMarkerMode(0)));
  // The record has six separately named markers, not an array. This table of pointers lets one
  // loop fill them, with group index 0 going to marker1 and index 5 to marker6, so its order must
  // follow the names.
  SwpSuMarker* markers[] = {&r.marker1, &r.marker2, &r.marker3, &r.marker4, &r.marker5, &r.marker6};
  for (uint32_t i = 0; i < 6; ++i) {
    SwpSuMarker& m = *markers[i];
    // Position and type are stored for switched-off markers too, so a reader has to check m.on
    // before using the rest.
    m.on = OnOffCode(Item(group.getMarkerEnabled(i)));
    m.type = Codes::kThreeState.forward(Item(group.getMarkerType(i)));
    m.frequencyPosition = group.getMarkerFrequencyAbsPosition(i)->getValue();
    m.timePosition = group.getMarkerTimeAbsPosition(i)->getValue();
    m.nDbDownOn = OnOffCode(Item(group.getMarkerNdbDownState(i)));
    m.nDbDown = group.getMarkerNdbDownValue(i)->getValue();
  }
}

void FillMarkerSettings(SwpSuMarkerSettings& r, const Kdl::SA::DtfMarkerSetup& group) {
  r.markerListOn = OnOffCode(Item(group.getMarkerListEnabled()));
  r.distanceSearchStart = group.getSearchRangeDistanceStart()->getValue();
  r.distanceSearchStop = group.getSearchRangeDistanceStop()->getValue();
  r.zoomOn = OnOffCode(Item(group.getMarkerZoomEnabled()));
  // The field is a single byte, so the zoom factor must fit into 0 to 255 and a fractional part
  // would be lost.
  r.zoomFactor = static_cast<uint8_t>(group.getMarkerZoomFactor()->getValue());
  r.zoomCenter = group.getMarkerZoomCenter()->getValue();
  r.zoomSpan = group.getMarkerZoomSpan()->getValue();
  SwpSuMarker* markers[] = {&r.marker1, &r.marker2, &r.marker3, &r.marker4, &r.marker5, &r.marker6};
  for (uint32_t i = 0; i < 6; ++i) {
    SwpSuMarker& m = *markers[i];
    m.on = OnOffCode(Item(group.getMarkerEnabled(i)));
    m.type = Codes::kThreeState.forward(Item(group.getMarkerType(i)));
    m.frequencyPosition = group.getMarkerFrequencyPosition(i)->getValue();
    // These markers carry a distance beside the frequency. Their time and n dB down fields are not
    // written here and keep the caller's content.
    m.distance = group.getMarkerDistancePosition(i)->getValue();
  }
}

// Two sources feed one record: the sensor object gives the texts and the kind, the setup gives
// what was configured for the measurement.
void FillPowerMeterSettings(SwpSuPowerMeterSettings& r, const Sys::SA::PmIdentifierBase& sensor,
                            const Kdl::SA::PmSetup& setup) {
  CopySensorText(r.text1, sensor.getText1());
  CopySensorText(r.text2, sensor.getText2());
  CopySensorText(r.text3, sensor.getText3());
  CopySensorText(r.text4, sensor.getText4());
  CopySensorText(r.text5, sensor.getText5());
  CopySensorText(r.text6, sensor.getText6());
  r.sensorKind = Codes::kPowerSensor.forward(static_cast<uint32_t>(sensor.getModel()));
  r.frequency = setup.getFrequency()->getValue();
  r.displayUnit = UnitCode(Kdl::SA::PmPowerUnitToUnitType(Item(setup.getPowerUnit())));
  r.reference = setup.getReference()->getValue();
  r.referenceOffset = setup.getRefOffset()->getValue();
  r.measTime = Codes::kFourState.forward(Item(setup.getMeasTime()));
  r.forwardDisplayUnit = UnitCode(Kdl::SA::PmPowerUnitToUnitType(Item(setup.getExtFwdDispMode())));
  r.forwardMeasMode = Codes::kThreeState.forward(Item(setup.getFwdMeasMode()));
  // The reflected display mode has its own mapping to unit types, unlike the power unit and the
  // forward display mode, which share one. Swapping the mappings would read the item as a member
  // of the wrong enumeration.
  r.reflectedDisplayUnit = UnitCode(Kdl::SA::PmRflDispModeToUnitType(Item(setup.getRflDispMode())));
  r.standardExt = Codes::kElevenState.forward(Item(setup.getStandardExt()));
  r.userVbw = Codes::kFiveState.forward(Item(setup.getUserVbw()));
}

void FillBandwidthSettings(SwpSuBandwidthSettings& r, const Kdl::SA::ModeBandwidthGroup& group,
                           bool videoCoupling) {
  r.rbw = group.getRbwValue(0)->getValue();
  r.rbwAuto = OnOffCode(Item(group.getRbwAuto(0)));
  r.rbwIndicator = group.getRbwIndicator(0)->getValue() ? 1 : 0;
  r.vbw = group.getVbwValue(0)->getValue();
  // The video bandwidth itself is already stored at this point. Leaving here keeps vbwAuto and
  // vbwIndicator as the caller passed them, which is not the same as reporting them off.
  if (!videoCoupling) return;
  r.vbwAuto = OnOffCode(Item(group.getVbwAuto(0)));
  r.vbwIndicator = group.getVbwIndicator(0)->getValue() ? 1 : 0;
}

void FillSweepSettings(SwpSuSweepSettings& r, const Kdl::SA::ModeSweepGroup& group) {
  r.sweepTime = group.getSweepTime(0)->getValue();
  r.autoSweepTime = OnOffCode(Item(group.getAutoSweepTime(0)));
  r.sweepTimeIndicator = group.getSweepTimeSetup()->getSweepTimeIndicator(0)->getValue() ? 1 : 0;
  r.sweepMode = Codes::kThreeState.forward(Item(group.getSweepMode(0)));
  // The sweep count is cut to 16 bits, so counts above 32767 cannot be represented in this field.
  r.sweepCount = static_cast<int16_t>(group.getSweepCount(0)->getValue());
  r.triggerMode = Codes::kSixState.forward(Item(group.getTriggerMode(0)));
  r.triggerSource = Codes::kTriggerSource.forward(Item(group.getTriggerSource(0)));
  r.triggerSlope = Codes::kThreeState.forward(Item(group.getTriggerSlope(0)));
  r.triggerDelay = group.getTriggerDelay(0)->getValue();
}

// Adds to the same record as FillSweepSettings but shares no field with it, so the two may run in
// either order. The trigger level is stored in both forms, without choosing between them.
void FillGatedTrigger(SwpSuSweepSettings& r, const Kdl::SA::SaSweepSettings& group) {
  r.triggerValue1 = group.getTriggerLevelPercent(0)->getValue();
  r.triggerValue2 = group.getTriggerLeveldBm(0)->getValue();
  r.gatedTriggerEnabled = OnOffCode(Item(group.getGatedTriggerEnabled(0)));
  r.gateMode = Codes::kThreeState.forward(Item(group.getGateMode(0)));
  r.gateDelay = group.getGateDelay(0)->getValue();
  r.gateLength = group.getGateLength(0)->getValue();
}

}  // namespace Kdl::Api
