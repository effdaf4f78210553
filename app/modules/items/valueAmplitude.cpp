// Amplitude scale items: reference level, reference position, range, reference offset and the
// carrier/noise reference power. What they show depends on the first trace: a level, a phase, a
// VSWR, a reflection coefficient, a cable loss or a group delay.
#include <platform/missing.h>

#include <cmath>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using items::Check;

constexpr int16_t kTrace1 = 0;
constexpr int32_t kTextDbc10kHz = 12412;  // "dBc/10kHz"
constexpr int32_t kTextLinear = 10796;    // "Linear"

// The kind of the first trace, first match wins.
enum class Kind { Phase, CableLoss, GroupDelay, Other };
// Decides which set of reference fields the level and position items read and write. VSWR and
// reflection-coefficient traces count as Other here; only the range items tell them apart.
Kind KindOf(const Items& it, int16_t rgId) {
  if (SwIsPhase(it.swp, rgId, kTrace1)) return Kind::Phase;
  if (SwIsCableLoss(it.swp, rgId, kTrace1)) return Kind::CableLoss;
  if (SwIsGroupDelay(it.swp, rgId, kTrace1)) return Kind::GroupDelay;
  return Kind::Other;
}

// Chooses the formatter in vlGetRefLevel. Units listed here go through FormatExp with fixed
// arguments and ignore autoPrefix; the rest, such as degrees, seconds or V/m, go through
// ValueFormat, which takes autoPrefix.
bool IsLogUnit(uint8_t u) {
  return u == unit::kDb || u == unit::kDbm || u == unit::kDbuV || u == unit::kDbmV ||
         u == unit::kDbuVm || u == unit::kDbuAm;
}

// Calling an empty std::function would throw, so an unset seam yields a missing value instead,
// which vlGetRefLevel shows as "- - -".
double Convert(const Items& it, double v, int16_t from, int16_t base, double ref, int16_t input,
               int16_t to) {
  return it.seams.convert ? it.seams.convert(v, from, base, ref, input, to)
                          : platform::kMissingValue;
}

// Works in three steps: the trace kind picks the number and its unit, the emission mask may
// replace the unit text, and the unit then picks the formatter. The unit text has to be final
// before formatting, because both formatters receive c.unit.
void vlGetRefLevel(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetRefLevel");
  if (!r) return;
  const SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  double number = 0;
  uint8_t unit = 0;
  const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
  switch (KindOf(it, c.rgId)) {
    case Kind::Phase:
      number = a.phaseReferenceLevel;
      unit = unit::kDegree;
      break;
    case Kind::CableLoss:
      number = a.cableLossReferenceLevel;
      unit = unit::kDb;
      break;
    case Kind::GroupDelay:
      number = a.groupDelayReferenceLevel;
      unit = unit::kSecond;
      break;
    case Kind::Other:
      // In these two modes the stored level is shown as dBm directly, without asking for the
      // trace's unit or converting.
      if (mode == InstrumentMode::Wcdma || mode == InstrumentMode::Cdma2000) {
        number = a.referenceLevel;
        unit = unit::kDbm;
        break;
      }
      unit = SwGetYUnit(it.swp, c.rgId, kTrace1);
      // A case added after this one would jump over these initialised constants, which C++ rejects
      // unless they get their own braces.
      const double ref = SwGetRefLevel(it.swp, c.rgId, kTrace1);
      const uint8_t stored = r->SwRgTab.trace1.valueUnit;
      // A level stored in dB is relative and is shown as it stands. Otherwise the level is
      // converted from its stored unit to the trace's display unit, and serves both as the value
      // and as the reference of the conversion.
      number = stored == unit::kDb
                   ? ref
                   : Convert(it, ref, stored,
                             SwGetYvalueBaseUnit(stored, SwGetScaleMode(it.swp, c.rgId, kTrace1)),
                             ref, a.rfInput, unit);
  }
  if (SwIsEmissionMask(it.swp, c.rgId)) {
    // Only the unit text changes here; the number stays, and `unit` still selects the formatter
    // below. "dBc/10kHz" comes from the language texts, not from the unit table.
    const uint8_t code = r->RgDvbSettings.spectrumScaleCode;
    c.unit = code == 0   ? it.unitText(unit::kDb)
             : code == 1 ? it.text(kTextDbc10kHz)
                         : it.unitText(unit);
  } else {
    c.unit = it.unitText(unit);
  }
  // Tested after the unit text is set, so a missing level shows "- - -" beside its unit.
  if (platform::IsMissingValue(number)) {
    c.value = it.noValue();
    return;
  }
  c.value = IsLogUnit(unit) ? items::FormatExp(it, number, -1, 0, c.unit)
                            : items::ValueFormat(it, number, c.unit, c.autoPrefix);
}

// The number is parsed before anything is written, so a refused text leaves the register
// unchanged. After that the unit text steers the rest: it gives the mask's level reference, the
// stored unit and the unit to convert to.
bool vlSetRefLevel(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetRefLevel");
  const auto n = r ? items::Number(c.value) : std::nullopt;
  if (!n) return false;
  SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  if (SwIsEmissionMask(it.swp, c.rgId)) {
    // Reverses the getter's choice: "dB" gives 0, "dBc/10kHz" gives 1 and any other unit text
    // gives 2.
    const uint8_t code = c.unit == it.unitText(unit::kDb)   ? 0
                         : c.unit == it.text(kTextDbc10kHz) ? 1
                                                            : 2;
    r->RgDvbSettings.spectrumScaleCode = code;
    // A relative mask level is taken as an absolute dBm value.
    if (code != 2) c.unit = it.unitText(unit::kDbm);
  }
  // A reference into the register: each assignment to refUnit below writes trace1.valueUnit.
  uint8_t& refUnit = r->SwRgTab.trace1.valueUnit;
  // The three special kinds store the number unconverted in their own field with its fixed unit
  // and return, leaving referenceLevel and amplitudeUnit alone.
  switch (KindOf(it, c.rgId)) {
    case Kind::Phase:
      a.phaseReferenceLevel = *n;
      refUnit = unit::kDegree;
      return true;
    case Kind::CableLoss:
      a.cableLossReferenceLevel = *n;
      refUnit = unit::kDb;
      return true;
    case Kind::GroupDelay:
      a.groupDelayReferenceLevel = *n;
      refUnit = unit::kSecond;
      return true;
    case Kind::Other:
      break;
  }
  // Must follow the mask branch, which may have replaced c.unit: for a mask level given in
  // "dBc/10kHz" the text is dBm by now, so that unit is looked up.
  const uint8_t u = it.unitNumber(c.unit);
  a.amplitudeUnit = u;
  // The other kinds' levels take the same number, so a trace that later becomes a phase,
  // cable-loss or group-delay trace starts from it.
  a.phaseReferenceLevel = *n;
  a.cableLossReferenceLevel = *n;
  a.groupDelayReferenceLevel = *n;
  // Levels are stored in one of three units: the field-strength units go to kDbuVm, kDb stays kDb,
  // and everything else goes to kDbm. A level entered in kDbuV is thus stored in kDbm, and
  // vlGetRefLevel converts it to the display unit again.
  const uint8_t target =
      (u == unit::kVm || u == unit::kWPerM2 || u == unit::kDbuAm || u == unit::kDbuVm)
          ? unit::kDbuVm
      : u == unit::kDb ? unit::kDb
                       : unit::kDbm;
  a.referenceLevel =
      Convert(it, *n, u, SwGetYvalueBaseUnit(u, SwGetScaleMode(it.swp, c.rgId, kTrace1)), *n,
              a.rfInput, target);
  // Has to change together with referenceLevel: vlGetRefLevel takes valueUnit as the unit to
  // convert from, so a mismatch would show a wrong level.
  refUnit = target;
  return true;
}

// Positions carry no unit, so c.unit is left alone. For ordinary traces the position comes from
// SwGetRefPosition, not straight from the amplitude settings.
void vlGetRefPosition(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetRefPosition");
  if (!r) return;
  const SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  double p = 0;
  switch (KindOf(it, c.rgId)) {
    case Kind::Phase:
      p = a.phaseReferencePosition;
      break;
    case Kind::CableLoss:
      p = a.cableLossReferencePosition;
      break;
    case Kind::GroupDelay:
      p = a.groupDelayReferencePosition;
      break;
    case Kind::Other:
      p = SwGetRefPosition(it.swp, c.rgId, kTrace1);
  }
  c.value = it.str.StrPlain(p);
}

// The position is kept as written (the instrument's positions have fractions: a whole number
// would change 0.5 into 0), within the range of a 16-bit whole number.
bool vlSetRefPosition(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetRefPosition");
  const auto p = r ? strings::EgStrToDouble(c.value) : std::nullopt;
  // Written as a negated `<=` so that NaN, which fails every comparison, is refused too. 32767.5
  // is accepted and 32768 is refused.
  if (!p || !(std::fabs(*p) <= 32767.5)) return false;
  SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  // Only the position of the trace's present kind is written; the other three keep their values.
  switch (KindOf(it, c.rgId)) {
    case Kind::Phase:
      a.phaseReferencePosition = *p;
      break;
    case Kind::CableLoss:
      a.cableLossReferencePosition = *p;
      break;
    case Kind::GroupDelay:
      a.groupDelayReferencePosition = *p;
      break;
    case Kind::Other:
      a.referencePosition = *p;
  }
  return true;
}

// The first matching test wins, and the scale mode is asked only when no special trace kind
// matches. Branches without a unit clear c.unit, so no earlier text remains beside the value.
void vlGetRange(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetRange");
  if (!r) return;
  const SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  const Swp& swp = it.swp;
  const int16_t rg = c.rgId;
  if (SwIsPhase(swp, rg, kTrace1)) {
    c.value = it.str.StrPlain(a.phaseScaleRange);
    c.unit = it.unitText(unit::kDegree);
  } else if (SwIsVswr(swp, rg, kTrace1)) {
    c.value = it.str.StrPlain(a.vswrScaleRange);
    c.unit.clear();
  } else if (SwIsReflCoefRho(swp, rg, kTrace1)) {
    c.value = it.str.StrPlain(a.reflectionCoefficientRange);
    c.unit = it.unitText(unit::kRho);
  } else if (SwIsReflCoefMilliRho(swp, rg, kTrace1)) {
    // The range is stored in rho for both reflection units: a stored 0.25 shows as 250 here and as
    // 0.25 in the branch above.
    c.value = it.str.StrPlain(a.reflectionCoefficientRange * 1000);
    c.unit = it.unitText(unit::kMilliRho);
  } else if (SwIsCableLoss(swp, rg, kTrace1)) {
    c.value = it.str.StrPlain(a.cableLossScaleRange);
    c.unit = it.unitText(unit::kDb);
  } else if (SwIsGroupDelay(swp, rg, kTrace1)) {
    const QString seconds = it.unitText(unit::kSecond);
    // StrFormatValueExp fills c.unit itself from the seconds text; autoPrefix only switches its
    // third argument between -9 and 0.
    c.value = it.str.StrFormatValueExp(a.groupDelayScaleRange, -9, c.autoPrefix ? -9 : 0, seconds,
                                       c.unit);
  } else if (SwGetScaleMode(swp, rg, kTrace1) != 1) {
    c.value = it.str.StrPlain(SwGetRange(swp, rg, kTrace1));
    c.unit = it.text(strings::kTextDb);
  } else {
    c.value = it.text(kTextLinear);
    c.unit.clear();
  }
}

bool vlSetRange(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetRange");
  if (!r) return false;
  SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  // The word is tested before the number is parsed, because it is not a number and would be
  // refused. It matches only in the language it was written in. The ranges of the special trace
  // kinds stay as they were.
  if (c.value == it.text(kTextLinear)) {
    a.scaleType = 1;
    a.scaleRange = 100;
    return true;
  }
  const auto range = items::Number(c.value);
  if (!range) return false;
  // Both tests run before any field is written, so they describe the trace as it was when the call
  // came.
  const bool rho = SwIsReflCoefRho(it.swp, c.rgId, kTrace1);
  const bool mrho = SwIsReflCoefMilliRho(it.swp, c.rgId, kTrace1);
  a.phaseScaleRange = *range;
  a.vswrScaleRange = *range;
  a.cableLossScaleRange = *range;
  a.groupDelayScaleRange = *range;
  // Undoes the getter's factor of 1000: 250 on a milli-rho trace is stored as 0.25, while 0.25 on
  // a rho trace is stored unchanged. Any other trace kind also takes the division, so a range of
  // 10 dB leaves 0.01 here.
  a.reflectionCoefficientRange = rho ? *range : *range / 1000;
  // Leaves the linear scale that the "Linear" branch sets; without this the getter would go on
  // showing "Linear" for an ordinary trace.
  a.scaleType = 0;
  a.scaleRange = *range;
  if (rho) a.reflectionCoefficientUnit = unit::kRho;
  if (mrho) a.reflectionCoefficientUnit = unit::kMilliRho;
  return true;
}

void vlGetRefOffset(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetRefOffset");
  if (!r) return;
  // A phase trace has no dB offset to show; the unit text is left as the caller passed it.
  if (SwIsPhase(it.swp, c.rgId, kTrace1)) {
    c.value = it.noValue();
    return;
  }
  c.unit = it.text(strings::kTextDb);
  c.value = items::FormatExp(it, r->RgAmplitudeSettings.referenceOffset, -1, 0, c.unit);
}

bool vlSetRefOffset(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetRefOffset");
  if (!r) return false;
  // A text that is no number is not refused here, unlike in the other setters of this family: it
  // stores an offset of 0 and the call still succeeds.
  r->RgAmplitudeSettings.referenceOffset = items::Number(c.value).value_or(0);
  return true;
}

void vlGetCarrierNoiseRefPower(Items& it, GetCall& c) {
  Check(it, c.rgId, "vlGetCarrierNoiseRefPower");
}

}  // namespace

// Built on the first call and kept for the program's life. Each row's field list names exactly the
// fields its setter assigns, so a setter that starts writing another field needs that field added
// to its row. Items 10788 and 10956 share the range row and therefore the same register fields.
const ItemFamily& AmplitudeItems() {
  static const ItemFamily family{
      "amplitude scale",
      {
          {{10735},
           ItemShape::A,
           vlGetRefLevel,
           vlSetRefLevel,
           0,
           {VDK_FIELD(RgDvbSettings, spectrumScaleCode),
            VDK_FIELD(RgAmplitudeSettings, phaseReferenceLevel),
            VDK_FIELD(RgAmplitudeSettings, cableLossReferenceLevel),
            VDK_FIELD(RgAmplitudeSettings, groupDelayReferenceLevel),
            VDK_FIELD(RgAmplitudeSettings, amplitudeUnit),
            VDK_FIELD(RgAmplitudeSettings, referenceLevel), VDK_FIELD(SwRgTab, trace1.valueUnit)}},
          {{10738},
           ItemShape::C,
           vlGetRefPosition,
           vlSetRefPosition,
           0,
           {VDK_FIELD(RgAmplitudeSettings, phaseReferencePosition),
            VDK_FIELD(RgAmplitudeSettings, cableLossReferencePosition),
            VDK_FIELD(RgAmplitudeSettings, groupDelayReferencePosition),
            VDK_FIELD(RgAmplitudeSettings, referencePosition)}},
          {{10788, 10956},
           ItemShape::A,
           vlGetRange,
           vlSetRange,
           0,
           {VDK_FIELD(RgAmplitudeSettings, phaseScaleRange),
            VDK_FIELD(RgAmplitudeSettings, vswrScaleRange),
            VDK_FIELD(RgAmplitudeSettings, cableLossScaleRange),
            VDK_FIELD(RgAmplitudeSettings, groupDelayScaleRange),
            VDK_FIELD(RgAmplitudeSettings, reflectionCoefficientRange),
            VDK_FIELD(RgAmplitudeSettings, reflectionCoefficientUnit),
            VDK_FIELD(RgAmplitudeSettings, scaleType), VDK_FIELD(RgAmplitudeSettings, scaleRange)}},
          {{10737},
           ItemShape::B,
           vlGetRefOffset,
           vlSetRefOffset,
           0,
           {VDK_FIELD(RgAmplitudeSettings, referenceOffset)}},
          {{10938}, ItemShape::B, vlGetCarrierNoiseRefPower, nullptr, 0, {}},
      }};
  return family;
}

}  // namespace vdk
