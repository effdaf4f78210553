// Distance and cable items: start and stop distance, cable length, and the user cable model's
// velocity factor, frequency and loss. Distances are kept in metres; the register's distance
// unit decides how they are shown.
#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"

namespace vdk {
namespace {

using items::Check;

constexpr int32_t kTextDbPerM = 12394;  // "dB/m"
// SetUserCable writes through these references, while the getters read naValue2 and naValue3 by
// name; the two must keep naming the same members.
constexpr FieldRef kFrequency = VDK_FIELD(RgMeasurementSettings, naValue2);
constexpr FieldRef kLoss = VDK_FIELD(RgMeasurementSettings, naValue3);

// A number, or 0 for a text that does not read as one.
double NumberOrZero(const QString& text) {
  // Used where bad text counts as 0, in the cable-test distances and the cable length. The x
  // range, velocity factor and user cable setters call items::Number themselves, so that they can
  // refuse the text.
  return items::Number(text).value_or(0);
}

// The distance has two homes: the x range outside cable-test mode, and value24 or value25 within
// it. SetDistance makes the same choice, so a value written in one mode is not seen in the other.
template <bool Stop>
void GetDistance(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, Stop ? "vlGetStopDist" : "vlGetStartDist");
  if (!r) return;
  const double dist = Stop ? r->RgMeasurementSettings.value25 : r->RgMeasurementSettings.value24;
  double number = 0;
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) != InstrumentMode::CableTest) {
    // The x range holds the distances of a distance-to-fault dataset.
    number = Stop ? r->RgFrequencySettings.stopFreq : r->RgFrequencySettings.startFreq;
    // The x range is shown in metres whatever the register's distance unit says; only the
    // cable-test branch below honours that unit.
    c.unit = it.unitText(unit::kMetre);
  } else if (r->RgAdminSettings.lengthUnit == unit::kMetre) {
    number = dist;
    c.unit = it.unitText(unit::kMetre);
  } else {
    debug::DbgAssert(r->RgAdminSettings.lengthUnit == unit::kFeet,
                     Stop ? "vlGetStopDist unit error" : "vlGetStartDist unit error");
    number = it.seams.metreToFeet(dist);
    c.unit = it.unitText(unit::kFeet);
  }
  // All three paths meet here with number and unit already matched; the formatter needs both.
  c.value = items::FormatValueUnit(it, number, c.unit, c.autoPrefix);
}

template <bool Stop>
bool SetDistance(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, Stop ? "vlSetStopDist" : "vlSetStartDist");
  if (!r) return false;
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) != InstrumentMode::CableTest) {
    // The x range, as the start and stop items read it; the unit text is not used.
    const auto n = items::Number(c.value);
    // Bad text is refused here and the old limit stays, whereas in cable-test mode it stores 0.
    if (!n) return false;
    if (Stop)
      r->RgFrequencySettings.stopFreq = *n;
    else
      r->RgFrequencySettings.startFreq = *n;
    return true;
  }
  const double number = NumberOrZero(c.value);
  // Only an explicit feet unit converts; an unknown or missing one counts as metres, the opposite
  // of vlSetDTFCableLength. So 10 with feet is stored as about 3.05, and 10 with no known unit as
  // 10. The register's distance unit is not changed.
  const double metres =
      it.unitNumber(c.unit) == unit::kFeet ? it.seams.feetToMetre(number) : number;
  if (Stop)
    r->RgMeasurementSettings.value25 = metres;
  else
    r->RgMeasurementSettings.value24 = metres;
  return true;
}

void vlGetDTFCableLength(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetDTFCableLength");
  if (!r) return;
  // Starts out in metres, as stored, and is converted only on the feet path.
  double number = r->RgMeasurementSettings.cableLength;
  if (r->RgAdminSettings.lengthUnit == unit::kMetre) {
    c.unit = it.unitText(unit::kMetre);
  } else {
    debug::DbgAssert(r->RgAdminSettings.lengthUnit == unit::kFeet,
                     "vlGetDTFCableLength unit error");
    c.unit = it.unitText(unit::kFeet);
    number = it.seams.metreToFeet(number);
  }
  c.value = items::ValueFormat(it, number, c.unit, c.autoPrefix);
}

// A unit that names no distance unit leaves the register's unit and is taken as feet.
bool vlSetDTFCableLength(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetDTFCableLength");
  if (!r) return false;
  const uint8_t unit = it.unitNumber(c.unit);
  const bool known = unit == unit::kMetre || unit == unit::kFeet;
  debug::DbgAssert(known, "vlSetDTFCableLength unit error");
  // The unit is switched before the number is read, so "abc" with feet stores a length of 0 and
  // still leaves the register showing feet.
  if (known) r->RgAdminSettings.lengthUnit = unit;
  const double number = NumberOrZero(c.value);
  // The comparison uses the unit from the call and not the register's, which may differ when the
  // call's unit is unknown.
  r->RgMeasurementSettings.cableLength =
      unit == unit::kMetre ? number : it.seams.feetToMetre(number);
  return true;
}

void vlGetDtfUserCableModelVelocity(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetDtfUserCableModelVelocity");
  if (!r) return;
  // A velocity factor is a pure ratio, so no unit is set here; c.unit goes in as the caller left
  // it.
  c.value = items::FormatExp(it, r->RgMeasurementSettings.velocityFactor, -3, 0, c.unit);
}

bool vlSetDtfUserCableModelVelocity(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetDtfUserCableModelVelocity");
  // A failed register check and an unreadable text both end as an empty optional, so the single
  // test below covers them and nothing is written in either case.
  const auto n = r ? items::Number(c.value) : std::nullopt;
  if (!n) return false;
  r->RgMeasurementSettings.velocityFactor = *n;
  return true;
}

void vlGetUserCableFrequency(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetUserCableFrequency");
  if (!r) return;
  // The flag and not the number decides: a frequency of 0 with the flag set is shown as a value.
  if (r->RgMeasurementSettings.naFlag1 == 0) {
    c.value = it.noValue();
    return;
  }
  c.unit = it.text(strings::kTextHz);
  c.value = items::FormatValueUnit(it, r->RgMeasurementSettings.naValue2, c.unit, c.autoPrefix);
}

void vlGetUserCableLoss(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetUserCableLoss");
  if (!r) return;
  // Tests the same flag as the frequency item, so both show or hide together.
  if (r->RgMeasurementSettings.naFlag1 == 0) {
    c.value = it.noValue();
    return;
  }
  c.unit = it.text(kTextDbPerM);
  c.value = items::FormatExp(it, r->RgMeasurementSettings.naValue3, -3, 0, c.unit);
}

// "- - -" clears the user cable; a value switches it on. The two items share the on flag.
template <bool Loss>
bool SetUserCable(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, Loss ? "vlSetUserCableLoss" : "vlSetUserCableFrequency");
  if (!r) return false;
  SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
  const FieldRef field = Loss ? kLoss : kFrequency;
  // Only this item's number is zeroed, but the shared flag hides both. After a loss of 0.1 is
  // stored, clearing the frequency makes the loss show no value too; storing a frequency again
  // brings the 0.1 back.
  if (items::IsNone(it, c.value)) {
    items::PutDouble(*r, field, 0);
    m.naFlag1 = 0;
    return true;
  }
  const auto n = items::Number(c.value);
  // Leaving here keeps both number and flag, so bad text neither changes nor switches on the user
  // cable.
  if (!n) return false;
  // The frequency getter labels the field as Hz, so a prefix in the given unit has to be worked
  // into the number before it is stored. A loss is stored as given, without a look at its unit.
  items::PutDouble(*r, field, Loss ? *n : items::ScaleByPrefix(it, *n, c.unit, strings::kTextHz));
  m.naFlag1 = 1;
  return true;
}

}  // namespace

const ItemFamily& DistanceItems() {
  // Listed in both user cable rows, as either setter changes it and with it what the other item
  // shows.
  const FieldRef naFlag = VDK_FIELD(RgMeasurementSettings, naFlag1);
  static const ItemFamily family{
      "distance and cable",
      {
          {{10723},
           ItemShape::A,
           GetDistance<false>,
           SetDistance<false>,
           0,
           {VDK_FIELD(RgFrequencySettings, startFreq), VDK_FIELD(RgMeasurementSettings, value24)}},
          {{10724},
           ItemShape::A,
           GetDistance<true>,
           SetDistance<true>,
           0,
           {VDK_FIELD(RgFrequencySettings, stopFreq), VDK_FIELD(RgMeasurementSettings, value25)}},
          {{10901},
           ItemShape::A,
           vlGetDTFCableLength,
           vlSetDTFCableLength,
           0,
           {VDK_FIELD(RgAdminSettings, lengthUnit), VDK_FIELD(RgMeasurementSettings, cableLength)}},
          {{10914},
           ItemShape::B,
           vlGetDtfUserCableModelVelocity,
           vlSetDtfUserCableModelVelocity,
           0,
           {VDK_FIELD(RgMeasurementSettings, velocityFactor)}},
          {{12007},
           ItemShape::A,
           vlGetUserCableFrequency,
           SetUserCable<false>,
           0,
           {VDK_FIELD(RgMeasurementSettings, naValue2), naFlag}},
          {{12009},
           ItemShape::B,
           vlGetUserCableLoss,
           SetUserCable<true>,
           0,
           {VDK_FIELD(RgMeasurementSettings, naValue3), naFlag}},
      }};
  return family;
}

}  // namespace vdk
