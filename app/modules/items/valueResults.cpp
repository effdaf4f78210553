// Measurement result items of the spectrum modes: channel power, occupied bandwidth, TDMA power,
// carrier-to-noise, harmonic distortion, AM modulation depth, shoulder attenuation and the
// channel-power bandwidths. A result that was not measured shows "- - -"; "- - -" read back
// clears it; a value is read completely before its flag and fields are set.
#include <platform/missing.h>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using items::Check;

// Both numbers are also item numbers of the channel power entry, whose four items share one
// setter; the label is what tells that setter which of them it is reading.
constexpr int32_t kTextMaxPower = 11026;  // "Max. Power"
constexpr int32_t kTextMaxLevel = 11028;  // "Max. Level"

// How a result is shown.
enum class Form { Unit, Exp1 };  // StrFormatValueUnit; one decimal

// `unit` only names the unit, and the number is not converted to it beforehand. A caller must
// therefore pass a number that is already in that unit.
void ShowResult(const Items& it, GetCall& c, bool valid, double number, uint8_t unit,
                Form form = Form::Unit) {
  // The unit is emptied along with the value, so no unit stands beside "- - -".
  if (!valid) {
    c.value = it.noValue();
    c.unit.clear();
    return;
  }
  // Has to come before the formatting, since both formatters take c.unit as an argument.
  c.unit = it.unitText(unit);
  c.value = form == Form::Unit ? items::FormatValueUnit(it, number, c.unit, c.autoPrefix)
                               : items::FormatExp(it, number, -1, 0, c.unit);
}

// Does not go through ShowResult, because the stored value may be in another unit than the one to
// show and must be converted first.
void vlGetChannelPower(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetChannelPower");
  if (!r) return;
  const SwpMtChannelPowerDob& d = r->RgChannelPowerDob;
  // Leaving here also skips the reference level and the conversion, which would work on a value
  // that was not measured.
  if (d.valid == 0) {
    c.value = it.noValue();
    c.unit.clear();
    return;
  }
  const uint8_t to = r->RgMeasurementSettings.channelPowerUnit;
  const double ref = SwGetRefLevel(it.swp, c.rgId, 0);
  // Converts from the unit stored with the result to channelPowerUnit, using the reference level
  // and the input setting. Without the hook the missing value is shown in place of the stored
  // number.
  const double number = it.seams.convert ? it.seams.convert(d.value, d.unit, d.unit, ref,
                                                            r->RgAmplitudeSettings.rfInput, to)
                                         : platform::kMissingValue;
  c.unit = it.unitText(to);
  c.value = items::ValueFormat(it, number, c.unit, c.autoPrefix);
}

bool vlSetChannelPower(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetChannelPower");
  if (!r) return false;
  SwpMtChannelPowerDob& d = r->RgChannelPowerDob;
  SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
  // Clearing resets the display unit and the mode as well as the result, so all five fields named
  // in the table entry go back to 0.
  if (items::IsNone(it, c.value)) {
    d.valid = 0;
    d.value = 0;
    d.unit = 0;
    m.channelPowerUnit = 0;
    m.channelPowerMode = 0;
    return true;
  }
  // Parsed before the first store, so a text that is no number leaves the old result, its unit and
  // the mode untouched.
  const auto n = items::Number(c.value);
  if (!n) return false;
  d.valid = 1;
  d.value = *n;
  d.unit = it.unitNumber(c.unit);
  // The stored unit and the display unit are made equal, so a result read from text is shown again
  // in the unit it was read in.
  m.channelPowerUnit = d.unit;
  // The comparison gives 1 for the two maximum labels and 0 for any other label, including the
  // texts of items 11025 and 11027.
  m.channelPowerMode = c.label == it.text(kTextMaxPower) || c.label == it.text(kTextMaxLevel);
  return true;
}

void vlGetOccupiedBw(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetOccupiedBw"))
    ShowResult(it, c, r->RgOccupiedBwDob.valid != 0, r->RgOccupiedBwDob.bandwidth, unit::kHz);
}
void vlGetTdmaPower(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetTdmaPower"))
    ShowResult(it, c, r->RgTdmaPowerDob.valid != 0, r->RgTdmaPowerDob.value, unit::kDbm);
}
// The ratio is named in dB throughout; its record fields used here hold only a flag and a value,
// with no unit beside them.
void vlGetCarrierToNoise(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetCarrierToNoise"))
    ShowResult(it, c, r->RgCarrierNoiseDob.valid != 0, r->RgCarrierNoiseDob.value, unit::kDb);
}
void vlGetThdPower(Items& it, GetCall& c) {
  // Only the flag value 1 counts as measured here, while the neighbouring getters accept anything
  // but 0. The AM modulation depth follows the same stricter rule.
  if (const Register* r = Check(it, c.rgId, "vlGetThdPower"))
    ShowResult(it, c, r->RgHarmonicDistortionDob.valid == 1, r->RgHarmonicDistortionDob.thdPower,
               unit::kDb);
}
// Shares its flag with vlGetThdPower: both forms of the distortion are shown or hidden together.
void vlGetThdPercentage(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetThdPercentage"))
    ShowResult(it, c, r->RgHarmonicDistortionDob.valid == 1, r->RgHarmonicDistortionDob.thdPercent,
               unit::kPercent);
}

// One flag covers both shoulder values and their four limit frequencies, so these six items turn
// valid or empty together.
constexpr FieldRef kShoulderValid = VDK_FIELD(RgShoulderAttenuationDob, valid);

// The field is a template argument, so the lower and the upper shoulder use one body and still
// give the table a plain getter each.
template <FieldRef Field>
void GetShoulder(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetShoulder"))
    ShowResult(it, c, r->RgShoulderAttenuationDob.valid != 0, items::GetDouble(*r, Field),
               unit::kDb, Form::Exp1);
}
// Differs from GetShoulder in unit and format: frequencies go through the unit formatter with
// autoPrefix, attenuations are shown with one decimal.
template <FieldRef Field>
void GetShoulderFreq(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetShoulderFreq"))
    ShowResult(it, c, r->RgShoulderAttenuationDob.valid != 0, items::GetDouble(*r, Field),
               unit::kHz);
}
// Tests freqResponseValid, not the shoulder flag, so the frequency response can be shown while the
// shoulders have no result, and the other way round.
void vlGetFreqResponse(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetFreqResponse"))
    ShowResult(it, c, r->RgShoulderAttenuationDob.freqResponseValid != 0,
               r->RgShoulderAttenuationDob.freqResponse, unit::kDb, Form::Exp1);
}

// This is a setting and not a measured result, so there is no flag to test and `true` is passed.
void vlGetPowerBandwidthPercent(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetPowerBandwidthPercent"))
    ShowResult(it, c, true, r->RgMeasurementSettings.powerBandwidthPercent, unit::kPercent);
}
void vlGetChannelPowerBandwidth(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetChannelPowerBandwidth")) {
    // The bandwidth goes to ValueFormat as a number in Hz; autoPrefix tells the formatter whether
    // it may scale it, as in 5000000 Hz to 5 MHz.
    c.unit = it.text(strings::kTextHz);
    c.value =
        items::ValueFormat(it, r->RgMeasurementSettings.channelBandwidth, c.unit, c.autoPrefix);
  }
}
void vlGetCalculatedChannelBandwidth(Items& it, GetCall& c) {
  Check(it, c.rgId, "vlGetCalculatedChannelBandwidth");
}

#define VDK_SHOULDER(member) VDK_FIELD(RgShoulderAttenuationDob, member)
// Defined as constants because the table uses them as template arguments of the getters and of
// SetFlagged, and again in the field lists. A new member needs its constant here before it can
// appear there.
constexpr FieldRef kLower = VDK_SHOULDER(lowerShoulder), kUpper = VDK_SHOULDER(upperShoulder),
                   kResponseValid = VDK_SHOULDER(freqResponseValid),
                   kResponse = VDK_SHOULDER(freqResponse),
                   kLowerStart = VDK_SHOULDER(lowerStartFreq),
                   kLowerStop = VDK_SHOULDER(lowerStopFreq),
                   kUpperStart = VDK_SHOULDER(upperStartFreq),
                   kUpperStop = VDK_SHOULDER(upperStopFreq);
#undef VDK_SHOULDER
// kThdValid is paired with either value in the table, so reading one form of the distortion from
// text sets or clears the flag for both.
constexpr FieldRef kThdValid = VDK_FIELD(RgHarmonicDistortionDob, valid),
                   kThdPower = VDK_FIELD(RgHarmonicDistortionDob, thdPower),
                   kThdPercent = VDK_FIELD(RgHarmonicDistortionDob, thdPercent);
constexpr FieldRef kAmValid = VDK_FIELD(RgAMModulationDepthDob, valid),
                   kAmDepth = VDK_FIELD(RgAMModulationDepthDob, modulationDepth);
// Where the record has a unit field, the table passes it to SetFlagged after an extra `true`; the
// TDMA power does the same. Items without one use the short form with flag and value.
constexpr FieldRef kObwValid = VDK_FIELD(RgOccupiedBwDob, valid),
                   kObw = VDK_FIELD(RgOccupiedBwDob, bandwidth),
                   kObwUnit = VDK_FIELD(RgOccupiedBwDob, unit);
constexpr FieldRef kTdmaValid = VDK_FIELD(RgTdmaPowerDob, valid),
                   kTdma = VDK_FIELD(RgTdmaPowerDob, value),
                   kTdmaUnit = VDK_FIELD(RgTdmaPowerDob, unit);
constexpr FieldRef kCnValid = VDK_FIELD(RgCarrierNoiseDob, valid),
                   kCn = VDK_FIELD(RgCarrierNoiseDob, value);

}  // namespace

// Stands outside the unnamed namespace and takes separate arguments, so it can be called without a
// GetCall. It packs them into one to use ShowResult, with 11986, the item's own number in the
// table. Without a record it returns before `value` or `unit` is set.
void vlGetAmModDepth(Items& it, int16_t rgId, QString& value, QString& unit, bool autoPrefix) {
  const Register* r = Check(it, rgId, "vlGetAmModDepth");
  if (!r) return;
  GetCall c{rgId, 11986, value, unit, autoPrefix, 0};
  ShowResult(it, c, r->RgAMModulationDepthDob.valid == 1, r->RgAMModulationDepthDob.modulationDepth,
             unit::kPercent);
}

namespace {
// Gives vlGetAmModDepth the signature the table needs. It sits in a second unnamed namespace
// because the function it calls has to be declared first.
void GetAmModDepth(Items& it, GetCall& c) {
  vlGetAmModDepth(it, c.rgId, c.value, c.unit, c.autoPrefix);
}
}  // namespace

const ItemFamily& ResultItems() {
  // Built on the first call and kept for the rest of the run. Except for the channel power, every
  // setter here is an instance of items::SetFlagged, and its template arguments must agree with
  // the getter: the flag given to both has to be the same, or a value read from text would stay
  // hidden. The field list repeats the same constants, so all three places change together.
  // Entries with nullptr have no setter and an empty list.
  static const ItemFamily family{
      "measurement results",
      {
          {{11025, 11026, 11027, 11028},
           ItemShape::A,
           vlGetChannelPower,
           vlSetChannelPower,
           0,
           {VDK_FIELD(RgChannelPowerDob, valid), VDK_FIELD(RgChannelPowerDob, value),
            VDK_FIELD(RgChannelPowerDob, unit), VDK_FIELD(RgMeasurementSettings, channelPowerUnit),
            VDK_FIELD(RgMeasurementSettings, channelPowerMode)}},
          {{11037},
           ItemShape::A,
           vlGetOccupiedBw,
           items::SetFlagged<kObwValid, kObw, true, kObwUnit>,
           0,
           {kObwValid, kObw, kObwUnit}},
          {{11029},
           ItemShape::A,
           vlGetTdmaPower,
           items::SetFlagged<kTdmaValid, kTdma, true, kTdmaUnit>,
           0,
           {kTdmaValid, kTdma, kTdmaUnit}},
          {{11039},
           ItemShape::A,
           vlGetCarrierToNoise,
           items::SetFlagged<kCnValid, kCn>,
           0,
           {kCnValid, kCn}},
          {{10929}, ItemShape::A, vlGetPowerBandwidthPercent, nullptr, 0, {}},
          {{11970},
           ItemShape::A,
           vlGetThdPower,
           items::SetFlagged<kThdValid, kThdPower>,
           0,
           {kThdValid, kThdPower}},
          {{11971},
           ItemShape::A,
           vlGetThdPercentage,
           items::SetFlagged<kThdValid, kThdPercent>,
           0,
           {kThdValid, kThdPercent}},
          {{11986},
           ItemShape::A,
           GetAmModDepth,
           items::SetFlagged<kAmValid, kAmDepth>,
           0,
           {kAmValid, kAmDepth}},
          {{11030},
           ItemShape::A,
           GetShoulder<kLower>,
           items::SetFlagged<kShoulderValid, kLower>,
           0,
           {kShoulderValid, kLower}},
          {{11033},
           ItemShape::A,
           GetShoulder<kUpper>,
           items::SetFlagged<kShoulderValid, kUpper>,
           0,
           {kShoulderValid, kUpper}},
          {{11036},
           ItemShape::A,
           vlGetFreqResponse,
           items::SetFlagged<kResponseValid, kResponse>,
           0,
           {kResponseValid, kResponse}},
          {{11031},
           ItemShape::A,
           GetShoulderFreq<kLowerStart>,
           items::SetFlagged<kShoulderValid, kLowerStart>,
           0,
           {kShoulderValid, kLowerStart}},
          {{11032},
           ItemShape::A,
           GetShoulderFreq<kLowerStop>,
           items::SetFlagged<kShoulderValid, kLowerStop>,
           0,
           {kShoulderValid, kLowerStop}},
          {{11034},
           ItemShape::A,
           GetShoulderFreq<kUpperStart>,
           items::SetFlagged<kShoulderValid, kUpperStart>,
           0,
           {kShoulderValid, kUpperStart}},
          {{11035},
           ItemShape::A,
           GetShoulderFreq<kUpperStop>,
           items::SetFlagged<kShoulderValid, kUpperStop>,
           0,
           {kShoulderValid, kUpperStop}},
          {{11020}, ItemShape::A, vlGetChannelPowerBandwidth, nullptr, 0, {}},
          {{11022}, ItemShape::B, vlGetCalculatedChannelBandwidth, nullptr, 0, {}},
      }};
  return family;
}

}  // namespace vdk
