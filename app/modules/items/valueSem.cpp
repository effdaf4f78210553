// Spectrum emission mask items: the segment table row by row (the segment number is the end of
// the label), the overall limit result, the transmitter power and bandwidth. A label whose number
// is missing or outside 1 to 20 shows "- - -" and stores nothing.
#include <platform/missing.h>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using items::Check;

constexpr int kSegments = 20;
constexpr int32_t kTextOverall = 11967;  // "SEM Limit Result"
constexpr int32_t kTextPass = 11046, kTextFail = 11045;

#define VDK_SEM(record, member) VDK_FIELD(record, member)
constexpr FieldRef kRangeLow = VDK_SEM(RgSEMSettings, rangeStart),
                   kRangeUp = VDK_SEM(RgSEMSettings, rangeStop),
                   kRbw = VDK_SEM(RgSEMSettings, segmentRbw),
                   kCheckMode = VDK_SEM(RgSEMSettings, segmentCheckMode),
                   kCount = VDK_SEM(RgSEMSettings, segmentCount),
                   kFrequency = VDK_SEM(RgSEMDob, rangeFrequency),
                   kPowerAbs = VDK_SEM(RgSEMDob, rangePowerAbs),
                   kPowerRel = VDK_SEM(RgSEMDob, rangePowerRel),
                   kPowerLimit = VDK_SEM(RgSEMDob, rangePowerLimit),
                   kResult = VDK_SEM(RgSEMDob, rangeLimitResult),
                   kTxPower = VDK_SEM(RgSEMDob, txPower);
#undef VDK_SEM

// Element `i` of an array field.
template <class T>
FieldRef Element(FieldRef array, int i) {
  return FieldRef{array.offset + static_cast<uint32_t>(i * sizeof(T)), sizeof(T), false};
}

std::optional<int> Segment(const QString& label) {
  return items::LabelNumber(label, 2, 1, kSegments);
}

QString Plain(const Items& it, double v) {
  return strings::StrPlainNumber(v, it.regional.decimalSep());
}

// A range or bandwidth of the settings: always a number in hertz.
template <FieldRef Array>
void GetSetting(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetSemSetting");
  if (!r) return;
  const auto n = Segment(it.text(c.itemId));
  if (!n) {
    c.value = it.noValue();
    return;
  }
  c.value = Plain(it, items::GetDouble(*r, Element<double>(Array, *n - 1)));
  c.unit = it.unitText(unit::kHz);
}

template <FieldRef Array>
bool SetSetting(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetSemSetting");
  const auto n = r ? Segment(c.label) : std::nullopt;
  const auto v = n ? items::Number(c.value) : std::nullopt;
  if (!v) return false;
  items::PutDouble(*r, Element<double>(Array, *n - 1), *v);
  return true;
}

// A result of a segment: "- - -" (and no unit) when it is missing.
template <FieldRef Array, uint8_t Unit>
void GetResult(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetSemResult");
  if (!r) return;
  const auto n = Segment(it.text(c.itemId));
  const double v = n ? items::GetDouble(*r, Element<double>(Array, *n - 1)) : 0;
  if (!n || platform::IsMissingValue(v)) {
    c.value = it.noValue();
    return;
  }
  c.value = Plain(it, v);
  c.unit = it.unitText(Unit);
}

// "- - -" stores the missing value; a power limit also makes its segment the last one in use.
template <FieldRef Array, bool Limit>
bool SetResult(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetSemResult");
  const auto n = r ? Segment(c.label) : std::nullopt;
  if (!n) return false;
  double v = platform::kMissingValue;
  if (!items::IsNone(it, c.value)) {
    const auto x = items::Number(c.value);
    if (!x) return false;
    v = *x;
  }
  items::PutDouble(*r, Element<double>(Array, *n - 1), v);
  if (Limit) r->RgSEMSettings.segmentCount = static_cast<int16_t>(*n);
  return true;
}

void vlGetSemLimitCheckMode(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetSemLimitCheckMode");
  if (!r) return;
  const auto n = Segment(it.text(c.itemId));
  c.value = n ? SuLimitCheckModeToString(it.lang, r->RgSEMSettings.segmentCheckMode[*n - 1])
              : it.noValue();
}

bool vlSetSemLimitCheckMode(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetSemLimitCheckMode");
  const auto n = r ? Segment(c.label) : std::nullopt;
  if (!n) return false;
  r->RgSEMSettings.segmentCheckMode[*n - 1] = SuLimitCheckModeToNumber(it.lang, c.value);
  return true;
}

// PASS when a segment in use has an absolute or relative limit and none of them failed; a TV
// mask fails only on a FAIL result, any other mask on every result but PASS.
QString OverallResult(Items& it, const Register& r, int16_t rgId) {
  const SwpSuSEMSettings& s = r.RgSEMSettings;
  const int count = std::min<int>(s.segmentCount, kSegments);
  if (count <= 0) return it.noValue();
  const bool tv = SwIsTvEmissionMask(it.swp, rgId);
  bool limited = false, failed = false;
  for (int i = 0; i < count; ++i) {
    const uint8_t mode = s.segmentCheckMode[i];
    if (mode < 3 || mode > 5) continue;
    limited = true;
    const uint8_t result = r.RgSEMDob.rangeLimitResult[i];
    if (tv ? result == 1 : result != 2) failed = true;
  }
  return it.text(limited && !failed ? kTextPass : kTextFail);
}

void vlGetSemLimitResult(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetSemLimitResult");
  if (!r) return;
  if (c.itemId == kTextOverall) {
    c.value = OverallResult(it, *r, c.rgId);
    return;
  }
  const auto n = Segment(it.text(c.itemId));
  c.value = n ? SuLimitResultToString(it.lang, r->RgSEMDob.rangeLimitResult[*n - 1]) : it.noValue();
}

bool vlSetSemLimitResult(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetSemLimitResult");
  const auto n = r ? Segment(c.label) : std::nullopt;
  if (!n) return false;
  r->RgSEMDob.rangeLimitResult[*n - 1] =
      static_cast<uint8_t>(SuLimitResultToNumber(it.lang, c.value).toInt());
  return true;
}

// The CSV form carries the stored dBm with one decimal; the screen shows the register's level
// unit, labelled with the unit the value was converted to.
void vlGetSemTxPower(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetSemTxPower");
  if (!r) return;
  const double dbm = items::GetDouble(*r, kTxPower);
  if (platform::IsMissingValue(dbm)) {
    c.value = it.noValue();
    return;
  }
  if (c.outputMode == 2) {
    c.unit = it.unitText(unit::kDbm);
    c.value = items::FormatExp(it, dbm, -1, 0, c.unit);
    return;
  }
  const uint8_t y = SwGetYUnit(it.swp, c.rgId, 0);
  const uint8_t base = SwGetYvalueBaseUnit(y, SwGetScaleMode(it.swp, c.rgId, 0));
  const double shown = it.seams.convert ? it.seams.convert(dbm, r->SwRgTab.trace1.valueUnit, base,
                                                           SwGetRefLevel(it.swp, c.rgId, 0),
                                                           r->RgAmplitudeSettings.rfInput, y)
                                        : platform::kMissingValue;
  c.unit = it.unitText(y);
  c.value = items::ValueFormat(it, shown, c.unit, true);
}

bool vlSetSemTxPower(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetSemTxPower");
  if (!r) return false;
  if (items::IsNone(it, c.value)) {
    items::PutDouble(*r, kTxPower, platform::kMissingValue);
    return true;
  }
  const auto v = items::Number(c.value);
  if (!v) return false;
  items::PutDouble(*r, kTxPower, *v);
  return true;
}

// The width of the first reference segment (of all 20, whatever the count in use).
void vlGetSemTxBandwidth(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetSemTxBandwidth");
  if (!r) return;
  c.value = it.noValue();
  c.unit = it.unitText(unit::kHz);
  const SwpSuSEMSettings& s = r->RgSEMSettings;
  for (int i = 0; i < kSegments; ++i) {
    if (s.segmentCheckMode[i] == 1 || s.segmentCheckMode[i] == 2) {
      c.value = items::ValueFormat(it, s.rangeStop[i] - s.rangeStart[i], c.unit, true);
      return;
    }
  }
}

// The ids of one column of the table: the first, then every ninth.
std::vector<int32_t> Column(int32_t first) {
  std::vector<int32_t> ids;
  for (int i = 0; i < kSegments; ++i) ids.push_back(first + 9 * i);
  return ids;
}

}  // namespace

const ItemFamily& SemItems() {
  static const ItemFamily family{
      "spectrum emission mask",
      {
          {Column(11784),
           ItemShape::NL,
           GetSetting<kRangeLow>,
           SetSetting<kRangeLow>,
           0,
           {kRangeLow}},
          {Column(11785), ItemShape::NL, GetSetting<kRangeUp>, SetSetting<kRangeUp>, 0, {kRangeUp}},
          {Column(11786), ItemShape::NL, GetSetting<kRbw>, SetSetting<kRbw>, 0, {kRbw}},
          {Column(11787),
           ItemShape::NL,
           vlGetSemLimitCheckMode,
           vlSetSemLimitCheckMode,
           0,
           {kCheckMode}},
          {Column(11788),
           ItemShape::NL,
           GetResult<kFrequency, unit::kHz>,
           SetResult<kFrequency, false>,
           0,
           {kFrequency}},
          {Column(11789),
           ItemShape::NL,
           GetResult<kPowerAbs, unit::kDbm>,
           SetResult<kPowerAbs, false>,
           0,
           {kPowerAbs}},
          {Column(11790),
           ItemShape::NL,
           GetResult<kPowerRel, unit::kDb>,
           SetResult<kPowerRel, false>,
           0,
           {kPowerRel}},
          {Column(11791),
           ItemShape::NL,
           GetResult<kPowerLimit, unit::kDb>,
           SetResult<kPowerLimit, true>,
           0,
           {kPowerLimit, kCount}},
          {Column(11792), ItemShape::NL, vlGetSemLimitResult, vlSetSemLimitResult, 0, {kResult}},
          {{kTextOverall}, ItemShape::NL, vlGetSemLimitResult, nullptr, 0},
          {{11964}, ItemShape::B, vlGetSemTxPower, vlSetSemTxPower, 0, {kTxPower}},
          {{11966}, ItemShape::B, vlGetSemTxBandwidth, nullptr, 0},
      }};
  return family;
}

}  // namespace vdk
