// WCDMA and cdma2000 result items and the texts of their settings. The results are 4-byte floats;
// a text that is no number, or outside the float range, is refused and writes nothing.
#include <platform/missing.h>

#include <cmath>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using items::Check;
using items::GetFloat;
using items::PutFloat;

// Ids of language texts, not the texts themselves. The getters write these placeholders and
// IsPlaceholder looks for the same ones on reading back, so both sides must use the same id and
// the same language.
constexpr int32_t kTextNoResult = 11009;  // "--.-"
constexpr int32_t kTextNa = 11520;        // "N/A"
// The prefixed time units of the tau result. vlGetC2kTau writes them and vlSetC2kTau compares
// against them to undo the scaling.
constexpr int32_t kTextMs = 11574, kTextUs = 11575, kTextNs = 11576;

// ---- WCDMA ------------------------------------------------------------------------------------

#define VDK_WCDMA(member) VDK_FIELD(RgWCDMADob, member)
// Field references serve twice: as template arguments that tell the generic getters and setters
// where to read and write, and in the item rows below as the list of fields a setter changes.
constexpr FieldRef kWTotalPower = VDK_WCDMA(totalPower), kWFreqError = VDK_WCDMA(carrierFreqError),
                   kWPsch = VDK_WCDMA(pschPower), kWPschRel = VDK_WCDMA(pschPowerRel),
                   kWSsch = VDK_WCDMA(sschPower), kWSschRel = VDK_WCDMA(sschPowerRel),
                   kWCpich = VDK_WCDMA(cpichPower), kWCpichEcIo = VDK_WCDMA(cpichEcIo),
                   kWCpichEvm = VDK_WCDMA(cpichEvm), kWPccpch = VDK_WCDMA(pccpchPower),
                   kWPccpchRel = VDK_WCDMA(pccpchPowerRel), kWPccpchEcIo = VDK_WCDMA(pccpchEcIo),
                   kWPccpchEvm = VDK_WCDMA(pccpchEvm), kWChannels = VDK_WCDMA(activeChannels),
                   kWSync = VDK_WCDMA(inSync), kWCodes = VDK_WCDMA(scramblingCode);
#undef VDK_WCDMA

// A result with two decimals in a fixed unit.
template <FieldRef Field, uint8_t Unit>
void GetWcdmaNumber(Items& it, GetCall& c) {
  // All instantiations pass this one name to Check, so it does not tell which item was asked for.
  // Without a register the call returns with c untouched.
  const Register* r = Check(it, c.rgId, "vlGetWcdmaResult");
  if (!r) return;
  c.unit = it.unitText(Unit);
  // The -2 asks for two decimals; GetC2kNumber passes its decimals negated in the same way.
  c.value = items::FormatExp(it, GetFloat(*r, Field), -2, 0, c.unit);
}

// Stores the number as it stands: c.unit is not looked at, so the text must be in the unit that
// the matching GetWcdmaNumber row shows.
template <FieldRef Field>
bool SetWcdmaNumber(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetWcdmaResult");
  // Lookup and conversion are chained, so a missing register and a refused text both end as an
  // empty value and share one exit before anything is written.
  const auto v = r ? items::ToFloat(items::Number(c.value)) : std::nullopt;
  if (!v) return false;
  PutFloat(*r, Field, *v);
  return true;
}

// Hertz with an SI prefix when the caller asks for one; the CSV form carries hertz.
void vlGetWcdmaCarrierFreqError(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetWcdmaCarrierFreqError");
  if (!r) return;
  c.unit = it.unitText(unit::kHz);
  // Unlike the fixed-unit results, c.unit is handed to the formatter together with the caller's
  // prefix wish.
  c.value = items::ValueFormat(it, GetFloat(*r, kWFreqError), c.unit, c.autoPrefix);
}

// A prefixed unit ("kHz") scales the number back to hertz.
bool vlSetWcdmaCarrierFreqError(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetWcdmaCarrierFreqError");
  const auto n = r ? items::Number(c.value) : std::nullopt;
  // Scaling comes before the float range check, so the range applies to hertz and not to the
  // number typed: 1.5 with "kHz" is checked and stored as 1500.
  const auto v =
      n ? items::ToFloat(items::ScaleByPrefix(it, *n, c.unit, strings::kTextHz)) : std::nullopt;
  if (!v) return false;
  PutFloat(*r, kWFreqError, *v);
  return true;
}

// Plain digits with neither unit nor placeholder; the cdma2000 counterpart also hides its count
// while there is no sync.
void vlGetWcdmaActiveChannels(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetWcdmaActiveChannels");
  if (r) c.value = QString::number(r->RgWCDMADob.activeChannels);
}

// A text the 16-bit conversion does not take is refused, and the old count stays.
bool vlSetWcdmaActiveChannels(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetWcdmaActiveChannels");
  const auto n = r ? strings::EgStrToInt16(c.value) : std::nullopt;
  if (!n) return false;
  r->RgWCDMADob.activeChannels = *n;
  return true;
}

// Any non-zero byte reads as in sync, which covers the 255 that vlSetWcdmaInSync stores.
void vlGetWcdmaInSync(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetWcdmaInSync");
  if (r) c.value = it.text(r->RgWCDMADob.inSync != 0 ? 11482 : 11483);
}

// Refuses no text: whatever differs from text 11482 in the current language stores 0, so a result
// written in another language may read back as not in sync.
bool vlSetWcdmaInSync(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetWcdmaInSync");
  if (!r) return false;
  r->RgWCDMADob.inSync = c.value == it.text(11482) ? 255 : 0;
  return true;
}

// The entry of a scrambling-code label ("Scrambling code 3" is entry 3); empty when the label
// does not end in 1 to 8.
std::optional<int> CodeEntry(const QString& label) {
  return items::LabelNumber(label, 1, 1, 8);
}

// One getter serves the eight ids 11505 to 11512. The entry comes from the number at the end of
// the item's own text, so those texts must keep their trailing 1 to 8 in each language.
void vlGetWcdmaScramblingCode(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetWcdmaScramblingCode");
  if (!r) return;
  const auto n = CodeEntry(it.text(c.itemId));
  // Labels count from 1 and the array from 0, so label 3 reads element 2. Without a number a
  // default entry stands in, which keeps the array from being indexed through an empty optional.
  const SwpMtWCDMAScramblingCodeDob e =
      n ? r->RgWCDMADob.scramblingCode[*n - 1] : SwpMtWCDMAScramblingCodeDob{};
  // An entry counts as filled when valid is exactly 1, the value the setter writes.
  if (!n || e.valid != 1) {
    c.value = it.noValue();
    return;
  }
  // The semicolon separates the two parts, so it must match the split in vlSetWcdmaScramblingCode.
  // The power uses the regional decimal separator, for example code 16 and power -10,5 joined as
  // "16;-10,5".
  c.value = QString::number(e.code) + ';' +
            strings::StrPlainNumberSingle(e.power, it.regional.decimalSep());
}

// "code;power" fills the entry; any other number of parts empties it (the code and power stay).
bool vlSetWcdmaScramblingCode(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetWcdmaScramblingCode");
  // The setter takes the entry from the label passed in, whereas the getter uses the text of the
  // item id. A label without a number from 1 to 8 is refused before the array is touched.
  const auto n = r ? CodeEntry(c.label) : std::nullopt;
  if (!n) return false;
  // Work goes on in a copy, so a bad code or power leaves the stored entry whole, and an emptied
  // entry keeps its old code and power.
  SwpMtWCDMAScramblingCodeDob e = r->RgWCDMADob.scramblingCode[*n - 1];
  const QStringList parts = c.value.split(';');
  if (parts.size() == 2) {
    const auto code = strings::EgStrToInt32(parts[0]);
    const auto power = items::ToFloat(items::Number(parts[1]));
    // Both parts must convert; a good code with a bad power changes nothing.
    if (!code || !power) return false;
    e.code = *code;
    e.power = *power;
    e.valid = 1;
  } else {
    e.valid = 0;
  }
  // The single write to the register, reached after all checks have passed.
  r->RgWCDMADob.scramblingCode[*n - 1] = e;
  return true;
}

// ---- cdma2000 ---------------------------------------------------------------------------------

#define VDK_C2K(member) VDK_FIELD(RgCDMA2000Dob, member)
// There are two frequency error fields: kCFreqError backs the hertz display and kCPpmError the ppm
// display. Both hold hertz, and the ppm figure is worked out when shown.
constexpr FieldRef kCRho = VDK_C2K(rho), kCTau = VDK_C2K(tau), kCEvm = VDK_C2K(compositeEvm),
                   kCTotal = VDK_C2K(totalPower), kCChannels = VDK_C2K(activeChannels),
                   kCFreqError = VDK_C2K(carrierFreqError), kCPpmError = VDK_C2K(value28),
                   kCPeak = VDK_C2K(peakToAverage), kCPilot = VDK_C2K(pilotPower),
                   kCPilotRelTotal = VDK_C2K(pilotRelTotal), kCSync = VDK_C2K(syncPower),
                   kCSyncRelTotal = VDK_C2K(syncRelTotal), kCSyncRelPilot = VDK_C2K(syncRelPilot),
                   kCPageRelTotal = VDK_C2K(pageRelTotal), kCPageRelPilot = VDK_C2K(pageRelPilot),
                   kCInSync = VDK_C2K(inSync);
#undef VDK_C2K
// One unit for all absolute powers. The total power setter writes it; SetC2kAbs leaves it alone,
// so a channel power is shown in the unit last stored with the total power.
constexpr FieldRef kCAbsUnit = VDK_FIELD(RgCDMA2000Settings, flag80);

// The unit the absolute powers are shown in; 0 (never set) shows dBm.
uint8_t AbsUnit(const Register& r) {
  // The 0 also comes back when vlSetC2kTotalPower reads a "no value" text, so it has to stay a
  // valid state here.
  const uint8_t u = r.RgCDMA2000Settings.flag80;
  return u == 0 ? unit::kDbm : u;
}

// Without sync a guarded result shows "--.-" and no unit.
bool NoSync(const Items& it, const Register& r, GetCall& c) {
  // A true result means c is already filled in and the caller must return at once, or it would
  // overwrite the placeholder.
  if (r.RgCDMA2000Dob.inSync != 0) return false;
  c.unit = it.unitText(0);
  c.value = it.text(kTextNoResult);
  return true;
}

// With na false "N/A" is not a placeholder and goes on to number conversion, where a text that is
// no number is refused.
bool IsPlaceholder(const Items& it, const QString& text, bool na = true) {
  return text == it.text(kTextNoResult) || (na && text == it.text(kTextNa));
}

// A stored dBm level in the register's absolute power unit.
double InAbsUnit(Items& it, const Register& r, int16_t rgId, float dbm) {
  // The converter is optional. Without it the level becomes the missing-value marker, so the dBm
  // figure is not shown under a different unit.
  if (!it.seams.convert) return platform::kMissingValue;
  // The reference level and the RF input setting are read from the same register, so a converted
  // level follows that register's settings and not those of the active one.
  return it.seams.convert(dbm, unit::kDbm, unit::kDbm, SwGetRefLevel(it.swp, rgId, 0),
                          r.RgAmplitudeSettings.rfInput, AbsUnit(r));
}

// A level read in unit `u` as dBm; empty when it does not fit a float.
std::optional<float> ToDbm(Items& it, double x, uint8_t u) {
  // Unit 0 means dBm here just as it does in AbsUnit, so a value stored with unit 0 reads back the
  // same.
  if (u == 0) u = unit::kDbm;
  // Without a converter even a dBm text is refused, since all units take the same path.
  if (!it.seams.convert) return std::nullopt;
  return items::ToFloat(it.seams.convert(x, u, u, 0, 0, unit::kDbm));
}

// Guarded rows show the placeholder without sync; the peak-to-average row is the one that passes
// false and shows its number regardless.
template <FieldRef Field, uint8_t Unit, int Decimals, bool Guarded>
void GetC2kNumber(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetC2kResult");
  // The null test must come first, because NoSync reads the register. NoSync is evaluated for
  // guarded rows alone and fills c itself.
  if (!r || (Guarded && NoSync(it, *r, c))) return;
  c.unit = it.unitText(Unit);
  c.value = items::FormatExp(it, GetFloat(*r, Field), -Decimals, 0, c.unit);
}

// The pilot relative to itself.
void vlGetC2kPilotRelPilot(Items& it, GetCall& c) {
  // The register is needed for its existence and its sync state alone; the value shown is a
  // constant 0 dB with two decimals, and the rows have no setter.
  const Register* r = Check(it, c.rgId, "vlGetC2kPilotRelPilot");
  if (!r || NoSync(it, *r, c)) return;
  c.unit = it.unitText(unit::kDb);
  c.value = items::FormatExp(it, 0, -2, 0, c.unit);
}

// "--.-" (and "N/A" where `Na`) store 0.
template <FieldRef Field, bool Na>
bool SetC2kNumber(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetC2kResult");
  if (!r) return false;
  // Na is true for rho alone. The stored 0 is an ordinary number, so the placeholder comes back on
  // screen because of the sync state and not because of this field.
  if (IsPlaceholder(it, c.value, Na)) {
    PutFloat(*r, Field, 0);
    return true;
  }
  const auto v = items::ToFloat(items::Number(c.value));
  if (!v) return false;
  PutFloat(*r, Field, *v);
  return true;
}

// Has no sync guard, unlike the channel powers: the total power is shown whether or not sync was
// found.
void vlGetC2kTotalPower(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetC2kTotalPower");
  if (!r) return;
  c.unit = it.unitText(AbsUnit(*r));
  // The level is kept in dBm and converted at display time, so changing the unit field changes the
  // text without touching the stored level.
  c.value = items::FormatValueUnit(it, InAbsUnit(it, *r, c.rgId, GetFloat(*r, kCTotal)), c.unit,
                                   c.autoPrefix);
}

bool vlSetC2kTotalPower(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetC2kTotalPower");
  if (!r) return false;
  // The unit is reset together with the level, which returns all absolute powers to dBm.
  if (items::IsNone(it, c.value)) {
    PutFloat(*r, kCTotal, 0);
    r->RgCDMA2000Settings.flag80 = 0;
    return true;
  }
  const uint8_t u = it.unitNumber(c.unit);
  const auto x = items::Number(c.value);
  // An unknown unit is refused before conversion, because ToDbm would hand the number to the
  // converter unchecked.
  const auto dbm = x && u != kUnitUnknown ? ToDbm(it, *x, u) : std::nullopt;
  if (!dbm) return false;
  PutFloat(*r, kCTotal, *dbm);
  // Written after the conversion has succeeded, so level and unit change together. The unit also
  // decides how the pilot and sync powers are shown from now on.
  r->RgCDMA2000Settings.flag80 = u;
  return true;
}

// An absolute channel power: the prefixed form's number with two decimals.
template <FieldRef Field>
void GetC2kAbs(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetC2kAbs");
  if (!r || NoSync(it, *r, c)) return;
  c.unit = it.unitText(AbsUnit(*r));
  // The prefix is always asked for here, whatever c.autoPrefix says. The text is then read back as
  // a number to give it two decimals, so 1.234 becomes 1.23.
  const QString text =
      items::FormatValueUnit(it, InAbsUnit(it, *r, c.rgId, GetFloat(*r, Field)), c.unit, true);
  const auto x = items::Number(text);
  // A formatted text that is no number, as a missing level may give, shows the general "no value"
  // text.
  c.value = x ? items::FormatExp(it, *x, -2, 0, QString()) : it.noValue();
}

// Converts the text to dBm and stores that. The unit of the text is used for the conversion and
// then dropped.
template <FieldRef Field>
bool SetC2kAbs(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetC2kAbs");
  if (!r) return false;
  // "N/A" is not accepted here, since GetC2kAbs does not write it.
  if (IsPlaceholder(it, c.value, false)) {
    PutFloat(*r, Field, 0);
    return true;
  }
  auto x = items::Number(c.value);
  if (!x) return false;
  // A prefixed volt or watt unit is scaled to its base unit.
  QString unit = c.unit;
  // Looks for exactly one character in front of the base unit text: "uV" matches "V" and splits
  // into "u" and "V", while a longer text such as "dBuV" is left for the unit lookup.
  for (uint8_t base : {unit::kV, unit::kW}) {
    const QString baseText = it.unitText(base);
    if (unit.size() == baseText.size() + 1 && unit.endsWith(baseText)) {
      const QString prefix = unit.left(1);
      // An unlisted prefix gives 0, which means no scaling; the whole unit text then goes to
      // unitNumber unchanged.
      const int exp = prefix == "u"   ? -6
                      : prefix == "m" ? -3
                      : prefix == "n" ? -9
                      : prefix == "p" ? -12
                      : prefix == "f" ? -15
                                      : 0;
      // Watts take all five prefixes, volts just "m" and "u". So 50 uV becomes 0.00005 V and 2 nW
      // becomes 0.000000002 W, but "nV" is passed on unscaled.
      if (exp != 0 && (base == unit::kW || exp >= -6)) {
        *x *= std::pow(10.0, exp);
        // The unit must be replaced along with the scaling, or the lookup below would see the
        // prefixed text for a number already in base units.
        unit = baseText;
      }
    }
  }
  // The lookup sees the unit after any prefix was removed. An unknown one leaves the field as it
  // was.
  const uint8_t u = it.unitNumber(unit);
  const auto dbm = u != kUnitUnknown ? ToDbm(it, *x, u) : std::nullopt;
  if (!dbm) return false;
  PutFloat(*r, Field, *dbm);
  return true;
}

// Stored in seconds and shown in the largest fitting unit. The states are tested in order: trigger
// mode, then sync, then the value itself.
void vlGetC2kTau(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetC2kTau");
  if (!r) return;
  // Trigger mode 0 comes before the sync test, so "N/A" is shown even while there is no sync.
  if (r->RgSweepSettings.triggerMode == 0) {
    c.unit.clear();
    c.value = it.text(kTextNa);
    return;
  }
  if (NoSync(it, *r, c)) return;
  const float t = GetFloat(*r, kCTau);
  // vlSetC2kTau stores this marker for both placeholders. Infinity and NaN are caught too, so the
  // scaling below sees finite numbers.
  if (t == platform::kMissingFloat || !std::isfinite(t)) {
    c.unit.clear();
    c.value = it.text(kTextNoResult);
    return;
  }
  double shown = t;
  // The limits are strict, so exactly 1 s falls through and shows as 1000 ms. A value of 0.0025 s
  // shows as 2.50 ms, and 0 ends in the nanosecond branch.
  if (t > 1.0f) {
    c.unit = it.unitText(unit::kSecond);
  } else if (t > 0.001f) {
    c.unit = it.text(kTextMs);
    shown *= 1e3;
  } else if (t > 0.000001f) {
    c.unit = it.text(kTextUs);
    shown *= 1e6;
  } else {
    c.unit = it.text(kTextNs);
    shown *= 1e9;
  }
  c.value = items::FormatExp(it, shown, -2, 0, c.unit);
}

// "N/A" and "--.-" store the missing-value marker.
bool vlSetC2kTau(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetC2kTau");
  if (!r) return false;
  // Marker instead of 0, unlike the other cdma2000 results, because a tau of 0 is a real value
  // that the getter shows as a number.
  if (IsPlaceholder(it, c.value)) {
    PutFloat(*r, kCTau, platform::kMissingFloat);
    return true;
  }
  auto x = items::Number(c.value);
  if (!x) return false;
  // Undoes the getter's scaling: 2.5 ms is stored as 0.0025. Any other unit text, including an
  // empty one, is taken as seconds.
  if (c.unit == it.text(kTextMs))
    *x /= 1e3;
  else if (c.unit == it.text(kTextUs))
    *x /= 1e6;
  else if (c.unit == it.text(kTextNs))
    *x /= 1e9;
  // The range check follows the division, so it applies to the seconds that are stored.
  const auto v = items::ToFloat(x);
  if (!v) return false;
  PutFloat(*r, kCTau, *v);
  return true;
}

// The frequency the ppm error refers to: the settings' carrier frequency, else the sweep centre.
double PpmReference(Items& it, const Register& r, int16_t rgId) {
  // Getter and setter of the frequency error both go through this function. They must use the same
  // reference, or a ppm value would not survive being written and read back.
  const double carrier = r.RgCDMA2000Settings.double24;
  return carrier != 0 && std::isfinite(carrier) ? carrier : SwGetCenterFreq(it, rgId);
}

// The settings choose the form: value16 of 0 shows hertz with one decimal, anything else ppm with
// two.
void vlGetC2kCarrierFreqError(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetC2kCarrierFreqError");
  if (!r || NoSync(it, *r, c)) return;
  if (r->RgCDMA2000Settings.value16 == 0) {
    c.unit = it.text(strings::kTextHz);
    c.value = items::FormatExp(it, GetFloat(*r, kCFreqError), -1, 0, c.unit);
    return;
  }
  c.unit = it.unitText(unit::kPpm);
  const double ref = PpmReference(it, *r, c.rgId);
  // The reference is the divisor below, so 0 or a non-finite frequency shows the placeholder and
  // drops the unit already set.
  if (ref == 0 || !std::isfinite(ref)) {
    c.unit.clear();
    c.value = it.text(kTextNoResult);
    return;
  }
  // An error of 100 Hz against 2 GHz gives 100 / 2e9 * 1e6 = 0.05 ppm.
  c.value = items::FormatExp(it, GetFloat(*r, kCPpmError) / ref * 1e6, -2, 0, c.unit);
}

// A ppm error is stored as hertz against the reference; any other unit as hertz (a prefixed
// unit scaled).
bool vlSetC2kCarrierFreqError(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetC2kCarrierFreqError");
  if (!r) return false;
  // The unit of the text picks the field, not value16 in the settings. A placeholder therefore
  // clears the field its unit points to and leaves the other alone.
  const bool ppm = c.unit == it.unitText(unit::kPpm);
  const FieldRef field = ppm ? kCPpmError : kCFreqError;
  if (IsPlaceholder(it, c.value)) {
    PutFloat(*r, field, 0);
    return true;
  }
  const auto x = items::Number(c.value);
  if (!x) return false;
  // The reverse of the getter: 0.05 ppm against 2 GHz is stored as 100 Hz. The carrier or sweep
  // centre must already be set in the register, because a later change of it alters the ppm shown.
  const auto v = items::ToFloat(ppm ? *x / 1e6 * PpmReference(it, *r, c.rgId)
                                    : items::ScaleByPrefix(it, *x, c.unit, strings::kTextHz));
  if (!v) return false;
  PutFloat(*r, field, *v);
  return true;
}

// The count passes through the number formatter with no decimals and no unit, after the sync
// guard.
void vlGetC2kActiveChannels(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetC2kActiveChannels");
  if (!r || NoSync(it, *r, c)) return;
  c.unit = it.unitText(0);
  c.value = items::FormatExp(it, r->RgCDMA2000Dob.activeChannels, 0, 0, c.unit);
}

bool vlSetC2kActiveChannels(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetC2kActiveChannels");
  if (!r) return false;
  // Read back as 0, since the placeholder stands for a count hidden by missing sync.
  if (IsPlaceholder(it, c.value, false)) {
    r->RgCDMA2000Dob.activeChannels = 0;
    return true;
  }
  const auto n = strings::EgStrToInt16(c.value);
  if (!n) return false;
  r->RgCDMA2000Dob.activeChannels = *n;
  return true;
}

// This flag drives NoSync, so storing 0 turns the guarded results to "--.-" while their stored
// numbers stay. Any text other than 11528 in the current language stores 0; none is refused.
bool vlSetC2kSyncStatus(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetC2kSyncStatus");
  if (!r) return false;
  r->RgCDMA2000Dob.inSync = c.value == it.text(11528) ? 1 : 0;
  return true;
}

// ---- texts of the settings and fixed texts ----------------------------------------------------

void GetNothing(Items&, GetCall&) {}

// For items without a result of their own. The register must still exist, otherwise the value
// stays as the caller passed it.
void GetDash(Items& it, GetCall& c) {
  if (it.reg(c.rgId)) c.value = QStringLiteral("-");
}

// The text id is fixed at compile time, so the register's contents play no part beyond its
// existence.
template <int32_t Text>
void GetText(Items& it, GetCall& c) {
  if (it.reg(c.rgId)) c.value = it.text(Text);
}

// The text function and the one-byte field are both template arguments, so each setting gets its
// own plain function pointer for the item table.
template <QString (*ToString)(const Lang&, uint8_t), FieldRef Field>
void GetPair(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = ToString(it.lang, items::GetByte(*r, Field));
}

// Two numbers joined for display, such as "16 / 31"; the row has no setter, so the text is not
// parsed back.
void GetScramblingCodes(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r)
    c.value = QString::number(r->RgWCDMASettings.value4) + QStringLiteral(" / ") +
              QString::number(r->RgWCDMASettings.value8);
}

void GetViewScramblingCodes(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = QString::number(r->RgWCDMASettings.flag12);
}

// Shows text 11528 for exactly 1, the value that vlSetC2kSyncStatus stores for that text.
void GetC2kSyncStatus(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = it.text(r->RgCDMA2000Dob.inSync == 1 ? 11528 : 11529);
}

// Any non-zero setting selects text 11532.
void GetC2kPowerSettings(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = it.text(r->RgCDMA2000Settings.value12 == 0 ? 11533 : 11532);
}

// The low byte of value4 goes to the text function; GetStopCode reads the same setting, so the two
// items change together.
void GetSpreadingFactor(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r)
    c.value = SuSpreadingFactorToString(it.lang,
                                        static_cast<uint8_t>(r->RgCDMA2000Settings.value4 & 0xFF));
}

void GetPnOffset(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = QString::number(r->RgCDMA2000Settings.value0);
}

// A fixed lower end; the upper end in GetStopCode is 63 or 127.
void GetStartCode(Items& it, GetCall& c) {
  if (it.reg(c.rgId)) c.value = QStringLiteral("0");
}

// The last index of 64 or 128 codes: value4 of 0 gives 63, anything else 127.
void GetStopCode(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = r->RgCDMA2000Settings.value4 == 0 ? QStringLiteral("63") : QStringLiteral("127");
}

// 0 selects text 11606, any other value 11607.
void GetCodeOrder(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = it.text(r->RgCDMA2000Settings.value8 == 0 ? 11606 : 11607);
}

// Used by both families, each with its own text function for the same byte.
constexpr FieldRef kMeasMode = VDK_FIELD(RgMeasurementSettings, measMode);

}  // namespace

// Each row holds item ids, shape, getter, setter, a number and the fields the setter writes. A
// null setter makes the item display only, and such rows list no fields. When a setter starts to
// write another field, its row must name it too.
const ItemFamily& WcdmaItems() {
  // Built on the first call and kept for the life of the program, so callers may hold the
  // reference.
  static const ItemFamily family{
      "WCDMA",
      {
          {{11477},
           ItemShape::B,
           GetWcdmaNumber<kWTotalPower, unit::kDbm>,
           SetWcdmaNumber<kWTotalPower>,
           0,
           {kWTotalPower}},
          {{11478},
           ItemShape::A,
           vlGetWcdmaCarrierFreqError,
           vlSetWcdmaCarrierFreqError,
           0,
           {kWFreqError}},
          {{11493},
           ItemShape::B,
           GetWcdmaNumber<kWPsch, unit::kDbm>,
           SetWcdmaNumber<kWPsch>,
           0,
           {kWPsch}},
          {{11494},
           ItemShape::B,
           GetWcdmaNumber<kWPschRel, unit::kDb>,
           SetWcdmaNumber<kWPschRel>,
           0,
           {kWPschRel}},
          {{11500},
           ItemShape::B,
           GetWcdmaNumber<kWSsch, unit::kDbm>,
           SetWcdmaNumber<kWSsch>,
           0,
           {kWSsch}},
          {{11501},
           ItemShape::B,
           GetWcdmaNumber<kWSschRel, unit::kDb>,
           SetWcdmaNumber<kWSschRel>,
           0,
           {kWSschRel}},
          {{11490},
           ItemShape::B,
           GetWcdmaNumber<kWCpich, unit::kDbm>,
           SetWcdmaNumber<kWCpich>,
           0,
           {kWCpich}},
          {{11491},
           ItemShape::B,
           GetWcdmaNumber<kWCpichEcIo, unit::kDb>,
           SetWcdmaNumber<kWCpichEcIo>,
           0,
           {kWCpichEcIo}},
          {{11492},
           ItemShape::B,
           GetWcdmaNumber<kWCpichEvm, unit::kPercent>,
           SetWcdmaNumber<kWCpichEvm>,
           0,
           {kWCpichEvm}},
          {{11496},
           ItemShape::B,
           GetWcdmaNumber<kWPccpch, unit::kDbm>,
           SetWcdmaNumber<kWPccpch>,
           0,
           {kWPccpch}},
          {{11497},
           ItemShape::B,
           GetWcdmaNumber<kWPccpchRel, unit::kDb>,
           SetWcdmaNumber<kWPccpchRel>,
           0,
           {kWPccpchRel}},
          {{11498},
           ItemShape::B,
           GetWcdmaNumber<kWPccpchEcIo, unit::kDb>,
           SetWcdmaNumber<kWPccpchEcIo>,
           0,
           {kWPccpchEcIo}},
          {{11499},
           ItemShape::B,
           GetWcdmaNumber<kWPccpchEvm, unit::kPercent>,
           SetWcdmaNumber<kWPccpchEvm>,
           0,
           {kWPccpchEvm}},
          {{11487},
           ItemShape::C,
           vlGetWcdmaActiveChannels,
           vlSetWcdmaActiveChannels,
           0,
           {kWChannels}},
          {{11481}, ItemShape::C, vlGetWcdmaInSync, vlSetWcdmaInSync, 0, {kWSync}},
          {{11505, 11506, 11507, 11508, 11509, 11510, 11511, 11512},
           ItemShape::NL,
           vlGetWcdmaScramblingCode,
           vlSetWcdmaScramblingCode,
           0,
           {kWCodes}},
          // Settings and the headings and placeholders of the result list.
          {{11459},
           ItemShape::T,
           GetPair<SuWcdmaPowerSettingsToString, VDK_FIELD(RgWCDMASettings, flag0)>,
           nullptr,
           0},
          {{11463},
           ItemShape::T,
           GetPair<SuWcdmaAntennaToString, VDK_FIELD(RgWCDMASettings, flag1)>,
           nullptr,
           0},
          {{11467}, ItemShape::P, GetScramblingCodes, nullptr, 0},
          {{11469}, ItemShape::T, GetPair<SuResultDisplayToString, kMeasMode>, nullptr, 0},
          {{11513}, ItemShape::P, GetViewScramblingCodes, nullptr, 0},
          {{11476, 11488, 11489, 11495, 11514}, ItemShape::C, GetNothing, nullptr, 0},
          {{11479, 11480, 11484, 11485, 11486}, ItemShape::C, GetDash, nullptr, 0},
      }};
  return family;
}

// Several ids show the same field, for example 11547 and 11552. One row of such a pair has the
// setter and the other is display only, so each stored field is written through a single item.
const ItemFamily& Cdma2000Items() {
  // The rows for total power and frequency error list two fields, because their setters can write
  // either a level with its unit or one of two error fields.
  static const ItemFamily family{
      "cdma2000",
      {
          {{11517}, ItemShape::A, vlGetC2kTotalPower, vlSetC2kTotalPower, 0, {kCTotal, kCAbsUnit}},
          {{11518},
           ItemShape::B,
           GetC2kNumber<kCRho, 0, 3, true>,
           SetC2kNumber<kCRho, true>,
           0,
           {kCRho}},
          {{11519}, ItemShape::B, vlGetC2kTau, vlSetC2kTau, 0, {kCTau}},
          {{11521},
           ItemShape::B,
           vlGetC2kCarrierFreqError,
           vlSetC2kCarrierFreqError,
           0,
           {kCFreqError, kCPpmError}},
          {{11522}, ItemShape::B, vlGetC2kActiveChannels, vlSetC2kActiveChannels, 0, {kCChannels}},
          {{11523},
           ItemShape::B,
           GetC2kNumber<kCEvm, unit::kPercent, 2, true>,
           SetC2kNumber<kCEvm, false>,
           0,
           {kCEvm}},
          {{11524},
           ItemShape::B,
           GetC2kNumber<kCPeak, unit::kDb, 2, false>,
           SetC2kNumber<kCPeak, false>,
           0,
           {kCPeak}},
          {{11546}, ItemShape::A, GetC2kAbs<kCPilot>, SetC2kAbs<kCPilot>, 0, {kCPilot}},
          {{11547},
           ItemShape::B,
           GetC2kNumber<kCPilotRelTotal, unit::kDb, 2, true>,
           SetC2kNumber<kCPilotRelTotal, false>,
           0,
           {kCPilotRelTotal}},
          {{11552}, ItemShape::B, GetC2kNumber<kCPilotRelTotal, unit::kDb, 2, true>, nullptr, 0},
          {{11548, 11553}, ItemShape::B, vlGetC2kPilotRelPilot, nullptr, 0},
          {{11549}, ItemShape::A, GetC2kAbs<kCSync>, SetC2kAbs<kCSync>, 0, {kCSync}},
          {{11550},
           ItemShape::B,
           GetC2kNumber<kCSyncRelTotal, unit::kDb, 2, true>,
           SetC2kNumber<kCSyncRelTotal, false>,
           0,
           {kCSyncRelTotal}},
          {{11551},
           ItemShape::B,
           GetC2kNumber<kCSyncRelPilot, unit::kDb, 2, true>,
           SetC2kNumber<kCSyncRelPilot, false>,
           0,
           {kCSyncRelPilot}},
          {{11554}, ItemShape::B, GetC2kNumber<kCSyncRelTotal, unit::kDb, 2, true>, nullptr, 0},
          {{11555}, ItemShape::B, GetC2kNumber<kCSyncRelPilot, unit::kDb, 2, true>, nullptr, 0},
          {{11556}, ItemShape::B, GetC2kNumber<kCPageRelTotal, unit::kDb, 2, true>, nullptr, 0},
          {{11557}, ItemShape::B, GetC2kNumber<kCPageRelPilot, unit::kDb, 2, true>, nullptr, 0},
          {{11527}, ItemShape::C, GetC2kSyncStatus, vlSetC2kSyncStatus, 0, {kCInSync}},
          // Settings, fixed texts and headings.
          {{11471}, ItemShape::T, GetPair<SuC2kResultDisplayToString, kMeasMode>, nullptr, 0},
          {{11528}, ItemShape::C, GetText<11528>, nullptr, 0},
          {{11529}, ItemShape::C, GetText<11529>, nullptr, 0},
          {{11530}, ItemShape::C, GetC2kPowerSettings, nullptr, 0},
          {{11540}, ItemShape::T, GetSpreadingFactor, nullptr, 0},
          {{11545}, ItemShape::P, GetPnOffset, nullptr, 0},
          {{11600}, ItemShape::C, GetStartCode, nullptr, 0},
          {{11601}, ItemShape::C, GetStopCode, nullptr, 0},
          {{11608}, ItemShape::C, GetCodeOrder, nullptr, 0},
          {{11531, 11534}, ItemShape::C, GetNothing, nullptr, 0},
      }};
  return family;
}

}  // namespace vdk
