// Digital-TV result items: the error ratios before Viterbi, before and after Reed-Solomon, the
// packet error ratio, packet errors and transport-stream bit rate; the level, crest factor,
// carrier and symbol-rate offsets, MER and EVM. Layered items take the layer of their label;
// the joined items show and read the three layers in one text.
#include <platform/missing.h>

#include "modules/codes/unitCodes.h"
#include "modules/items/valueTv.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using namespace items::tv;

// ---- error ratios, packet errors, bit rate ---------------------------------------------------

constexpr TvValue kBerViterbi =
    VDK_TV(berViterbi, VDK_DVB(berViterbiLimit), 3, {11293, 11299, 11294, 11300, 11295, 11301});
// Value, limit and layer count of one ratio. The getter, the setter, the joined text and the list
// of written fields are all derived from this one constant, so they cannot drift apart in which
// fields they use.
constexpr TvValue kBerRs = VDK_TV(berReedSolomon, VDK_DVB(berReedSolomonLimit), 3,
                                  {11306, 11312, 11307, 11313, 11308, 11314});
constexpr TvValue kBerAfterRs = VDK_TV(berAfterReedSolomon, VDK_DVB(berAfterReedSolomonLimit), 3);
constexpr TvValue kPer =
    VDK_TV(per, VDK_DVB(perLimit), 3, {11321, 11327, 11322, 11328, 11323, 11329});
constexpr TvValue kPacketErrors =
    VDK_TV(packetErrors, VDK_DVB(packetErrorsLimit), 3, {11333, 11340, 11334, 11341, 11335, 11342});
// The bit rate has no limit field; the empty pair keeps the place so that the layer count and the
// ids can follow.
constexpr TvValue kTsBitrate =
    VDK_TV(tsBitrate, {0, 0}, 3, {11346, 11353, 11347, 11354, 11348, 11355});

// The count is a rate, so the unit is a slash and the text for seconds: with "s" it becomes "/s".
// The number is written out in full, and the prefix flag is not used.
QString ShowPacketErrors(Items& it, int32_t v, QString& unit, bool) {
  unit = QStringLiteral("/") + it.unitText(unit::kSecond);
  return strings::StrBlankLed(QString::number(v));
}
// The unit has to be filled before ValueFormat is called, because it is handed over together with
// the value and the prefix flag.
QString ShowBitrate(Items& it, double v, QString& unit, bool autoPrefix) {
  unit = it.unitText(unit::kBits);
  return items::ValueFormat(it, v, unit, autoPrefix);
}

// These names stand for instances of the shared templates. A getter and its setter use the same
// TvValue and a matching pair of converters, such as ShowRatio and ToRatio, so a shown text can be
// read back into the field it came from.
constexpr auto vlGetBerBeforeViterbi = Get<ErrorRatio, kBerViterbi, ShowRatio>;
constexpr auto vlSetBerBeforeViterbi = Set<ErrorRatio, kBerViterbi, ToRatio>;
constexpr auto vlGetBerBeforeReedSolomon = Get<ErrorRatio, kBerRs, ShowRatio>;
constexpr auto vlSetBerBeforeRs = Set<ErrorRatio, kBerRs, ToRatio>;
constexpr auto vlGetBerAfterRs = Get<ErrorRatio, kBerAfterRs, ShowRatio>;
constexpr auto vlSetBerAfterRs = Set<ErrorRatio, kBerAfterRs, ToRatio>;
constexpr auto vlGetPer = Get<ErrorRatio, kPer, ShowRatio>;
constexpr auto vlSetPer = Set<ErrorRatio, kPer, ToRatio>;
constexpr auto vlGetPacketErrors = Get<int32_t, kPacketErrors, ShowPacketErrors>;
constexpr auto vlSetPacketErrors = Set<int32_t, kPacketErrors, ToInt32>;
constexpr auto vlGetTsBitrate = Get<double, kTsBitrate, ShowBitrate>;
constexpr auto vlSetTsBitrate = Set<double, kTsBitrate, ToDouble>;
// Reads the joined text of three layers with the same ToRatio as the single items. The last
// template argument keeps its default here, while vlSetMerRmsLayers passes false for it.
constexpr auto vlSetBerViterbiLayers = SetLayers<ErrorRatio, kBerViterbi, ToRatio>;
constexpr auto vlSetBerRsLayers = SetLayers<ErrorRatio, kBerRs, ToRatio>;

// ---- level, crest factor, offsets, MER, EVM ----------------------------------------------------

constexpr TvValue kLevel = VDK_TV(level, VDK_DVB(levelLimit));
constexpr TvValue kCarrierOffset = VDK_TV(carrierOffset, VDK_DVB(carrierOffsetLimit));
constexpr TvValue kSymbolRateOffset = VDK_TV(symbolRateOffset, VDK_DVB(symbolRateOffsetLimit));
// The one MER value here with three layers: its single items take the layer of their label, and
// item 11277 joins the three. The total, TMCC and AC values below have one layer each.
constexpr TvValue kMerRms = VDK_TV(merRms, VDK_DVB(merRmsLimit), 3, {11269, 11273});
// Laid out for three layers; only layer A is used.
constexpr TvValue kMerPeak = {{VDK_DVB(merPeak).offset, sizeof(double)},
                              {VDK_DVB(merPeakState).offset, 1},
                              {VDK_DVB(merPeakLimit).offset, 1},
                              1,
                              {11271, 11275}};
constexpr TvValue kMerTotalRms = VDK_TV(merTotalRms, VDK_DVB(merTotalRmsLimit), 1, {11269, 11273});
constexpr TvValue kMerTotalPeak =
    VDK_TV(merTotalPeak, VDK_DVB(merTotalPeakLimit), 1, {11271, 11275});
constexpr TvValue kMerTmcc = VDK_TV(merTmcc, VDK_DVB(merTmccLimit), 1, {11271, 11275});
constexpr TvValue kMerAc = VDK_TV(merAc, VDK_DVB(merAcLimit), 1, {11271, 11275});
constexpr TvValue kEvmRms = VDK_TV(evmRms, VDK_DVB(evmRmsLimit), 1, {11282, 11286});
constexpr TvValue kEvmPeak = VDK_TV(evmPeak, VDK_DVB(evmPeakLimit), 1, {11284, 11288});

// All MER items format through this one alias, so they agree in unit and decimals; the EVM items
// do the same with the next one.
constexpr auto ShowMer = ShowFixed<-1, unit::kDb>;
constexpr auto ShowEvm = ShowFixed<-2, unit::kPercent>;

// The unit lies in the settings record and not among the results, so Writes(kLevel) does not cover
// it and the level row has to add it.
constexpr FieldRef kLevelUnit = VDK_FIELD(RgDvbSettings, amplitudeUnit);
// A bare field reference with no state and no limit. The templates work on a TvValue, so the crest
// factor has its own getter and setter.
constexpr FieldRef kCrestFactor = VDK_DVB(crestFactor);

// Picks the number format of the level. The listed units get fixed decimals, the others may be
// shown with a unit prefix.
bool IsLogarithmic(uint8_t unit) {
  return unit == 25 || unit == 22 || unit == 24 || unit == 23 || unit == 29 || unit == 28;
}

// The level is kept in dBm and shown in the TV analyzer's level unit.
void vlGetTvPower(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetTvPower");
  if (!r) return;
  // Without a value there is nothing to convert, and c.unit is left as it came in.
  if (!Shown(r->RgDvbDob.levelState)) {
    c.value = it.noValue();
    return;
  }
  const uint8_t unit = r->RgDvbSettings.amplitudeUnit;
  // Goes from dBm to the display unit; vlSetTvPower goes the other way with the same base unit and
  // the same rfInput. If no conversion is connected, the missing value is formatted instead, so a
  // dBm number never appears under another unit.
  const double level = it.seams.convert ? it.seams.convert(r->RgDvbDob.level, unit::kDbm,
                                                           SwGetYvalueBaseUnit(unit, 1), 0,
                                                           r->RgDvbSettings.rfInput, unit)
                                        : platform::kMissingValue;
  // Set before the formatting, as both format functions take the unit text as an argument.
  c.unit = it.unitText(unit);
  c.value = IsLogarithmic(unit) ? items::FormatExp(it, level, -2, 0, c.unit)
                                : items::ValueFormat(it, level, c.unit, c.autoPrefix);
}

// The line's unit becomes the level unit. Never fails: nothing changes when the number or its
// conversion to dBm is missing.
bool vlSetTvPower(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetTvPower");
  if (!r) return false;
  if (items::IsNone(it, c.value)) {
    // Clears the verdict and the state. The level and its unit stay stored, so the unit chosen
    // last is still there for the next value.
    r->RgDvbDob.levelLimit = 0;
    r->RgDvbDob.levelState = kStateNone;
    return true;
  }
  const auto n = items::Number(c.value);
  if (!n || !it.seams.convert) return true;
  // The unit comes from the line itself and not from the register, since the line may have been
  // typed in a different unit than the one shown so far.
  const uint8_t unit = it.unitNumber(c.unit);
  const double dbm = it.seams.convert(*n, unit, SwGetYvalueBaseUnit(unit, 1), 0,
                                      r->RgDvbSettings.rfInput, unit::kDbm);
  // Tested before anything is written, so the level, its unit, its state and its verdict change
  // together or not at all. A new unit beside an old level would say that the user had entered
  // something else.
  if (platform::IsMissingValue(dbm)) return true;
  // The old verdict was made for the old level, so it must not stand beside the new one.
  r->RgDvbDob.levelLimit = 0;
  r->RgDvbDob.levelState = kStatePresent;
  // Keeps the unit for display while the level itself is stored in dBm. A line of 1 W is thus kept
  // as 30 dBm with the unit W, and vlGetTvPower converts it back for the screen.
  r->RgDvbSettings.amplitudeUnit = unit;
  r->RgDvbDob.level = dbm;
  return true;
}

// Shown whatever the states of the other results.
void vlGetCrestFactor(Items& it, GetCall& c) {
  if (const Register* r = items::Check(it, c.rgId, "vlGetCrestFactor")) {
    c.unit = it.unitText(unit::kDb);
    c.value = items::FormatExp(it, r->RgDvbDob.crestFactor, -2, 0, c.unit);
  }
}
// Never fails: a text that is no number leaves the crest factor.
bool vlSetCrestFactor(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetCrestFactor");
  if (!r) return false;
  // No state is written, because the crest factor has none. The "no value" text is not treated
  // apart: it changes the field only if it can be read as a number.
  if (const auto n = items::Number(c.value)) r->RgDvbDob.crestFactor = *n;
  return true;
}

constexpr auto vlGetMerRms = Get<double, kMerRms, ShowMer>;
constexpr auto vlSetMerRms = Set<double, kMerRms, ToDouble>;
// No verdict is reset.
constexpr auto vlSetMerRmsLayers = SetLayers<double, kMerRms, ToDouble, false>;

// The first list is taken by value, so the additions go into a copy that is returned and the
// caller's list stays as it was. An empty second list returns the first unchanged.
std::vector<FieldRef> Plus(std::vector<FieldRef> a, std::initializer_list<FieldRef> b) {
  a.insert(a.end(), b);
  return a;
}

}  // namespace

const ItemFamily& TvResultItems() {
  // Built once, at the first call. Ids 11290 and 11303 are missing from the runs of numbers around
  // them because they show three layers in one text and have rows of their own. A row's last entry
  // names the fields its setter changes; a setter that touches one more field needs it added
  // there, as the level row does with Plus.
  static const ItemFamily family{
      "TV results",
      {
          {{11289, 11291, 11292, 11293, 11294, 11295, 11296, 11297, 11298, 11299, 11300, 11301,
            12039, 12040, 12041},
           ItemShape::C,
           vlGetBerBeforeViterbi,
           vlSetBerBeforeViterbi,
           0,
           Writes(kBerViterbi)},
          {{11290},
           ItemShape::C,
           GetLayers<ErrorRatio, kBerViterbi, ShowRatio>,
           vlSetBerViterbiLayers,
           0,
           Writes(kBerViterbi)},
          {{11302, 11304, 11305, 11306, 11307, 11308, 11309, 11310, 11311, 11312, 11313, 11314,
            12042, 12043, 12044},
           ItemShape::C,
           vlGetBerBeforeReedSolomon,
           vlSetBerBeforeRs,
           0,
           Writes(kBerRs)},
          {{11303},
           ItemShape::C,
           GetLayers<ErrorRatio, kBerRs, ShowRatio>,
           vlSetBerRsLayers,
           0,
           Writes(kBerRs)},
          {{12045, 12046, 12047},
           ItemShape::C,
           vlGetBerAfterRs,
           vlSetBerAfterRs,
           0,
           Writes(kBerAfterRs)},
          {{11318, 11319, 11320, 11321, 11322, 11323, 11324, 11325, 11326, 11327, 11328, 11329},
           ItemShape::C,
           vlGetPer,
           vlSetPer,
           0,
           Writes(kPer)},
          {{11330, 11331, 11332, 11333, 11334, 11335, 11336, 11338, 11339, 11340, 11341, 11342,
            12048, 12049, 12050},
           ItemShape::B,
           vlGetPacketErrors,
           vlSetPacketErrors,
           0,
           Writes(kPacketErrors)},
          {{11343, 11344, 11345, 11346, 11347, 11348, 11349, 11351, 11352, 11353, 11354, 11355,
            12051, 12052, 12053},
           ItemShape::A,
           vlGetTsBitrate,
           vlSetTsBitrate,
           0,
           Writes(kTsBitrate)},
          {{11356, 11357},
           ItemShape::A,
           vlGetTvPower,
           vlSetTvPower,
           0,
           Plus(Writes(kLevel), {kLevelUnit})},
          {{12916}, ItemShape::B, vlGetCrestFactor, vlSetCrestFactor, 0, {kCrestFactor}},
          {{11264, 11265, 11266, 12078},
           ItemShape::B,
           Get<double, kCarrierOffset, ShowFixed<-1, unit::kHz>>,
           Set<double, kCarrierOffset, ToDouble>,
           0,
           Writes(kCarrierOffset)},
          {{11092, 11267},
           ItemShape::B,
           Get<double, kSymbolRateOffset, ShowFixed<-1, unit::kPpm>>,
           Set<double, kSymbolRateOffset, ToDouble>,
           0,
           Writes(kSymbolRateOffset)},
          {{11268, 11269, 11272, 11273, 12036, 12037, 12038},
           ItemShape::B,
           vlGetMerRms,
           vlSetMerRms,
           0,
           Writes(kMerRms)},
          {{11277},
           ItemShape::B,
           GetLayers<double, kMerRms, ShowMer>,
           vlSetMerRmsLayers,
           0,
           Writes(kMerRms)},
          {{11270, 11271, 11274, 11275},
           ItemShape::B,
           Get<double, kMerPeak, ShowMer>,
           Set<double, kMerPeak, ToDouble>,
           0,
           Writes(kMerPeak)},
          {{11276},
           ItemShape::B,
           Get<double, kMerTotalRms, ShowMer>,
           Set<double, kMerTotalRms, ToDouble>,
           0,
           Writes(kMerTotalRms)},
          {{11278},
           ItemShape::B,
           Get<double, kMerTotalPeak, ShowMer>,
           Set<double, kMerTotalPeak, ToDouble>,
           0,
           Writes(kMerTotalPeak)},
          {{11279},
           ItemShape::B,
           Get<double, kMerTmcc, ShowMer>,
           Set<double, kMerTmcc, ToDouble>,
           0,
           Writes(kMerTmcc)},
          {{11280},
           ItemShape::B,
           Get<double, kMerAc, ShowMer>,
           Set<double, kMerAc, ToDouble>,
           0,
           Writes(kMerAc)},
          {{11281, 11282, 11285, 11286},
           ItemShape::B,
           Get<double, kEvmRms, ShowEvm>,
           Set<double, kEvmRms, ToDouble>,
           0,
           Writes(kEvmRms)},
          {{11283, 11284, 11287, 11288},
           ItemShape::B,
           Get<double, kEvmPeak, ShowEvm>,
           Set<double, kEvmPeak, ToDouble>,
           0,
           Writes(kEvmPeak)},
      }};
  return family;
}

}  // namespace vdk
