// Power-meter, vector-voltmeter, amplifier, aperture and marker-value items. Power values are
// stored in watts and converted to the unit shown through the dataset library.
#include <platform/missing.h>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using items::Check;

constexpr int32_t kTextDbm = 12349;
// The number is also one of the two item numbers of the forward power entry. vlSetPmForwardPower
// compares the label with this text to tell the two apart.
constexpr int32_t kTextForwardPep = 11441;  // "Forwarded Power (PEP)"
// Compared with measFormat; vlGetAperSteps shows a step count for this format alone.
constexpr uint8_t kFormatGroupDelay = 7;

// Three separate readings: kPower is in watts, kReflected is the second input of the directional
// conversion, and kReflection is shown as it stands in the reflected display unit.
constexpr FieldRef kPower = VDK_FIELD(RgPowerMeterDob, power);
constexpr FieldRef kReflected = VDK_FIELD(RgPowerMeterDob, powerB);
constexpr FieldRef kReflection = VDK_FIELD(RgPowerMeterDob, reflectedPower);

// Decides the number format in ShowPower. A unit not listed here, such as the watt, is treated as
// linear.
bool IsLogUnit(uint8_t u) {
  return u == unit::kDb || u == unit::kDbm || u == unit::kDbuV || u == unit::kDbmV ||
         u == unit::kDbuVm || u == unit::kDbuAm;
}

// A converted power in its unit: two decimals for the logarithmic units.
QString ShowPower(const Items& it, double v, uint8_t unit, QString& unitText, bool autoPrefix) {
  // The -2 asks for two decimals, as -1 asks for one elsewhere. autoPrefix matters for linear
  // units only, because a logarithmic value is not scaled to a prefix such as milli.
  return IsLogUnit(unit) ? items::FormatExp(it, v, -2, 0, unitText)
                         : items::ValueFormat(it, v, unitText, autoPrefix);
}

void vlGetPmReference(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPmReference");
  if (!r) return;
  // The unit text has to be set before the call below, which takes c.unit as an argument.
  c.unit = it.text(kTextDbm);
  c.value = items::FormatExp(it, r->RgPowerMeterSettings.reference, -1, 0, c.unit);
}

void vlGetPmOffset(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPmOffset");
  if (!r) return;
  c.unit = it.text(strings::kTextDb);
  c.value = items::FormatExp(it, r->RgPowerMeterSettings.referenceOffset, -1, 0, c.unit);
}

void vlGetPmFrequency(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPmFrequency");
  if (r)
    vlFormatValue(it, r->RgPowerMeterSettings.frequency, strings::kTextHz, c.value, c.unit,
                  c.autoPrefix);
}

void vlGetPmForwardPower(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPmForwardPower");
  if (!r) return;
  // A sensor that is not directional has no forward reading. This exit comes before c.unit is set,
  // so the unit stays as the caller passed it.
  if (!SwIsDirectionalPowerSensor(it.swp, c.rgId)) {
    c.value = it.noValue();
    return;
  }
  const SwpSuPowerMeterSettings& s = r->RgPowerMeterSettings;
  // Set ahead of the valid test, so that the unit is shown next to "- - -" as well.
  c.unit = it.unitText(s.forwardDisplayUnit);
  if (r->RgPowerMeterDob.valid == 0) {
    c.value = it.noValue();
    return;
  }
  // The stored second reading has no unit of its own here: it is taken as VSWR when the reflected
  // display unit is VSWR, and as dB for every other display unit.
  const int16_t reflectedIn = s.reflectedDisplayUnit == unit::kVswr ? unit::kVswr : unit::kDb;
  // Both results start as missing, so without a conversion hook the missing value is what goes to
  // ShowPower, not a number in the wrong unit.
  double forward = platform::kMissingValue;
  double reflected = platform::kMissingValue;
  // One call converts the pair, so it needs the units of both readings; this getter goes on with
  // `forward` alone.
  if (it.seams.convertFdwRflPower)
    it.seams.convertFdwRflPower(items::GetDouble(*r, kPower), unit::kW,
                                items::GetDouble(*r, kReflected), reflectedIn, s.reference,
                                s.referenceOffset, &forward, s.forwardDisplayUnit, &reflected,
                                s.reflectedDisplayUnit);
  c.value = ShowPower(it, forward, s.forwardDisplayUnit, c.unit, c.autoPrefix);
}

void vlGetPmPower(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPmPower");
  if (!r) return;
  // With a directional sensor this item shows the forward power, in forwardDisplayUnit rather than
  // displayUnit. The test must come before c.unit is set from displayUnit.
  if (SwIsDirectionalPowerSensor(it.swp, c.rgId)) {
    vlGetPmForwardPower(it, c);
    return;
  }
  const SwpSuPowerMeterSettings& s = r->RgPowerMeterSettings;
  // The unit is shown also without a result.
  c.unit = it.unitText(s.displayUnit);
  if (r->RgPowerMeterDob.valid == 0) {
    c.value = it.noValue();
    return;
  }
  const double watts = items::GetDouble(*r, kPower);
  double shown = watts;
  if (it.seams.convertPower)
    it.seams.convertPower(watts, unit::kW, s.reference, s.referenceOffset, &shown, s.displayUnit);
  c.value = ShowPower(it, shown, s.displayUnit, c.unit, c.autoPrefix);
}

void vlGetPmReflectedPower(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPmReflectedPower");
  if (!r) return;
  if (!SwIsDirectionalPowerSensor(it.swp, c.rgId)) {
    c.value = it.noValue();
    return;
  }
  // Nothing is converted here: the number is taken to be in reflectedDisplayUnit already, which is
  // how vlSetPmReflectedPower stores it.
  const uint8_t unit = r->RgPowerMeterSettings.reflectedDisplayUnit;
  c.unit = it.unitText(unit);
  if (r->RgPowerMeterDob.valid == 0) {
    c.value = it.noValue();
    return;
  }
  c.value = ShowPower(it, items::GetDouble(*r, kReflection), unit, c.unit, c.autoPrefix);
}

// A power read in `unit` stored as watts; the value is read before anything is stored.
bool StorePower(Items& it, Register& r, const SetCall& c, uint8_t& unitField) {
  // Shared by the plain and the forward power setters; `unitField` is the display unit of the
  // calling item, while the valid flag and kPower are the same for both.
  const uint8_t unit = it.unitNumber(c.unit);
  // Reading "- - -" is a success: the unit is still taken over, the flag is cleared and the power
  // is set to 0. Without this test the text would have to pass as a number.
  if (items::IsNone(it, c.value)) {
    unitField = unit;
    r.RgPowerMeterDob.valid = 0;
    items::PutDouble(r, kPower, 0);
    return true;
  }
  const auto n = items::Number(c.value);
  if (!n) return false;
  unitField = unit;
  r.RgPowerMeterDob.valid = 1;
  // The reference goes along because a relative unit means nothing without it. An absolute one
  // shows the aim: 30 with dBm stands for 1 W, so 1 is the value to store. Without the hook the
  // missing value is stored.
  const double watts = it.seams.convert
                           ? it.seams.convert(*n, unit, SwGetYvalueBaseUnit(unit, 0),
                                              r.RgPowerMeterSettings.reference, 0, unit::kW)
                           : platform::kMissingValue;
  items::PutDouble(r, kPower, watts);
  return true;
}

bool vlSetPmPower(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetPmPower");
  // The && is needed for more than the result: it keeps the reference to displayUnit from being
  // formed through a null record.
  return r && StorePower(it, *r, c, r->RgPowerMeterSettings.displayUnit);
}

bool vlSetPmForwardPower(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetPmForwardPower");
  if (!r) return false;
  SwpSuPowerMeterSettings& s = r->RgPowerMeterSettings;
  // Any label other than the PEP text gives 0. The mode is written only after StorePower has
  // succeeded, so a text that is no number leaves it unchanged; "- - -" counts as success and does
  // set it.
  const uint8_t pep = c.label == it.text(kTextForwardPep) ? 1 : 0;
  if (!StorePower(it, *r, c, s.forwardDisplayUnit)) return false;
  s.forwardMeasMode = pep;
  return true;
}

bool vlSetPmReflectedPower(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetPmReflectedPower");
  if (!r) return false;
  const uint8_t unit = it.unitNumber(c.unit);
  if (items::IsNone(it, c.value)) {
    r->RgPowerMeterSettings.reflectedDisplayUnit = unit;
    r->RgPowerMeterDob.valid = 0;
    items::PutDouble(*r, kReflected, 0);
    return true;
  }
  const auto n = items::Number(c.value);
  if (!n) return false;
  r->RgPowerMeterSettings.reflectedDisplayUnit = unit;
  r->RgPowerMeterDob.valid = 1;
  // Stored as read, without the conversion to watts that StorePower makes, since the getter shows
  // this field directly in the unit set above.
  items::PutDouble(*r, kReflection, *n);
  return true;
}

// Magnitude and phase need the valid flag; the reference values are shown without it.
template <FieldRef Field, bool Phase, bool Tested>
void GetVectorVolt(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetVectorVolt");
  if (!r) return;
  // For the reference values Tested is false and the flag is not looked at. Where it is tested and
  // clear, the unit is emptied too, unlike in the power getters, which keep it.
  if (Tested && r->RgVectorVoltMeterDob.valid == 0) {
    c.value = it.noValue();
    c.unit.clear();
    return;
  }
  c.unit = it.unitText(Phase ? unit::kDegree : unit::kDb);
  c.value = items::FormatExp(it, items::GetDouble(*r, Field), -2, 0, c.unit);
}

void vlGetPreamplifier(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPreamplifier");
  if (!r) return;
  const SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  // Three states are shown: "- - -" when no amplifier is available, otherwise the text for on or
  // off. The enabled flag has no meaning while the available flag is 0.
  c.value =
      a.preAmplifierAvailable == 0 ? it.noValue() : SuBoolToString(it.lang, a.preAmplifierEnabled);
}

void vlGetPreselector(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetPreselector");
  if (!r) return;
  const SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  // Tv mode has its own switch and no availability flag, so "- - -" cannot come from this branch.
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv)
    c.value = SuBoolToString(it.lang, r->RgDvbSettings.preselectorOn);
  else
    c.value =
        a.preselectorAvailable == 0 ? it.noValue() : SuBoolToString(it.lang, a.preselectorEnabled);
}

// One body serves both switches; the template argument picks the pair of fields and the name given
// to Check.
template <bool Preselector>
bool SetSwitch(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, Preselector ? "vlSetPreselector" : "vlSetPreamplifier");
  if (!r) return false;
  SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  uint8_t& valid = Preselector ? a.preselectorAvailable : a.preAmplifierAvailable;
  // Only the available flag is cleared. The enabled flag keeps its old value, which
  // vlGetPreamplifier and the non-Tv branch of vlGetPreselector do not show while the available
  // flag is 0.
  if (items::IsNone(it, c.value)) {
    valid = 0;
    return true;
  }
  valid = 1;
  (Preselector ? a.preselectorEnabled : a.preAmplifierEnabled) = SuBoolToNumber(it.lang, c.value);
  return true;
}

void vlGetAperSteps(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetAperSteps");
  if (!r) return;
  // "- - -" is the default; the step count replaces it only when the mode is Network and the
  // format is group delay.
  c.value = it.noValue();
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Network &&
      r->RgMeasurementSettings.measFormat == kFormatGroupDelay)
    c.value = QString::number(r->RgMeasurementSettings.groupDelayApertureSteps);
}

// A text that is no number gives 10 steps; a number outside the 16-bit range is refused.
bool vlSetAperSteps(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetAperSteps");
  if (!r) return false;
  // This also covers "- - -", so reading back an item that does not apply resets the steps to 10
  // and does not fail. The mode is not checked.
  if (!items::Number(c.value)) {
    r->RgMeasurementSettings.groupDelayApertureSteps = 10;
    return true;
  }
  // "70000" is a number but lies above 32767, so it is refused and the old step count stays.
  const auto steps = strings::EgStrToInt16(c.value);
  if (!steps) return false;
  r->RgMeasurementSettings.groupDelayApertureSteps = *steps;
  return true;
}

#define VDK_VVM(member) VDK_FIELD(RgVectorVoltMeterDob, member)
// These must be constant expressions, because the table passes them to GetVectorVolt as template
// arguments.
constexpr FieldRef kMagnitude = VDK_VVM(magnitude), kPhase = VDK_VVM(phase),
                   kRefMagnitude = VDK_VVM(refMagnitude), kRefPhase = VDK_VVM(refPhase);
#undef VDK_VVM

}  // namespace

bool vlSetMarkerRecValue(Items& it, int16_t rgId, const QString& text) {
  Register* r = Check(it, rgId, "vlSetMarkerRecValue");
  // A missing record and a text that is no number both end as an empty `n`, so the one test below
  // covers both and `r` is not null when the value is stored.
  const auto n = r ? items::Number(text) : std::nullopt;
  if (!n) return false;
  items::PutDouble(*r, VDK_FIELD(RgMarkerSettings, marker1.value48), *n);
  return true;
}

const ItemFamily& PowerMeterItems() {
  // One flag serves the plain, forward and reflected power. Clearing any of them by "- - -" makes
  // all three show no result, and storing one marks all three as valid.
  const FieldRef valid = VDK_FIELD(RgPowerMeterDob, valid);
  // Each setter's field list has to match what it writes: the forward entry, for example, also
  // names forwardMeasMode. The four vector voltmeter entries share one getter and differ only in
  // field, unit and whether the flag is tested.
  static const ItemFamily family{
      "power meter, vector voltmeter, amplifier and aperture",
      {
          {{11380}, ItemShape::B, vlGetPmReference, nullptr, 0, {}},
          {{11381}, ItemShape::B, vlGetPmOffset, nullptr, 0, {}},
          {{11379}, ItemShape::A, vlGetPmFrequency, nullptr, 0, {}},
          {{11440},
           ItemShape::A,
           vlGetPmPower,
           vlSetPmPower,
           0,
           {VDK_FIELD(RgPowerMeterSettings, displayUnit), valid, kPower}},
          {{11441, 11442},
           ItemShape::A,
           vlGetPmForwardPower,
           vlSetPmForwardPower,
           0,
           {VDK_FIELD(RgPowerMeterSettings, forwardDisplayUnit),
            VDK_FIELD(RgPowerMeterSettings, forwardMeasMode), valid, kPower}},
          {{11443, 11444, 11445},
           ItemShape::A,
           vlGetPmReflectedPower,
           vlSetPmReflectedPower,
           0,
           {VDK_FIELD(RgPowerMeterSettings, reflectedDisplayUnit), valid, kReflected, kReflection}},
          {{11450}, ItemShape::B, GetVectorVolt<kMagnitude, false, true>, nullptr, 0, {}},
          {{11451}, ItemShape::B, GetVectorVolt<kPhase, true, true>, nullptr, 0, {}},
          {{11452}, ItemShape::B, GetVectorVolt<kRefMagnitude, false, false>, nullptr, 0, {}},
          {{11453}, ItemShape::B, GetVectorVolt<kRefPhase, true, false>, nullptr, 0, {}},
          {{10928},
           ItemShape::C,
           vlGetPreamplifier,
           SetSwitch<false>,
           0,
           {VDK_FIELD(RgAmplitudeSettings, preAmplifierAvailable),
            VDK_FIELD(RgAmplitudeSettings, preAmplifierEnabled)}},
          {{10725},
           ItemShape::C,
           vlGetPreselector,
           SetSwitch<true>,
           0,
           {VDK_FIELD(RgAmplitudeSettings, preselectorAvailable),
            VDK_FIELD(RgAmplitudeSettings, preselectorEnabled)}},
          {{10963},
           ItemShape::C,
           vlGetAperSteps,
           vlSetAperSteps,
           0,
           {VDK_FIELD(RgMeasurementSettings, groupDelayApertureSteps)}},
      }};
  return family;
}

}  // namespace vdk
