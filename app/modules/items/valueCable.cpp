// Electrical length, DTF marker zoom, cable loss, limit-line result and channel-table items.
// Distances are held in metres and shown in the register's distance unit.
#include <cstring>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"

namespace vdk {
namespace {

using items::Check;

// Numbers of the language texts that ShowDistance compares with the unit it has just set, to
// choose the lower bound of the prefix range.
constexpr int32_t kTextMetre = 12373, kTextFeet = 12393;

// This item uses entry 0 alone. The valid byte decides whether the getter shows the length at all,
// so a stored 0 with valid set is a real distance of 0, not an empty item.
constexpr FieldRef kLengthValid = VDK_FIELD(RgElectricalCableLengthDob, entries[0].valid);
constexpr FieldRef kLength = VDK_FIELD(RgElectricalCableLengthDob, entries[0].length);
// Describes the stored number and not the display: the setter writes metre here with each value,
// while the getter takes its unit from RgAdminSettings.lengthUnit.
constexpr FieldRef kLengthUnit = VDK_FIELD(RgElectricalCableLengthDob, entries[0].unit);
// The zoom distances have no valid byte beside them, so a cleared zoom is stored as 0 and reads
// back as a distance of 0.
constexpr FieldRef kZoomCenter = VDK_FIELD(RgMarkerSettings, zoomCenter);
constexpr FieldRef kZoomSpan = VDK_FIELD(RgMarkerSettings, zoomSpan);
constexpr FieldRef kLossValid = VDK_FIELD(RgCableLossDob, valid);
constexpr FieldRef kLoss = VDK_FIELD(RgCableLossDob, value);
constexpr FieldRef kLossUnit = VDK_FIELD(RgCableLossDob, unit);

// A distance in the register's unit: the plain number, or with a prefix and fixed decimals
// (micrometres for metres, thousandths for feet).
void ShowDistance(const Items& it, const Register& r, double metres, GetCall& c,
                  const char* unitError) {
  double number = metres;
  // A unit code other than metre takes the feet path; the assertion singles out codes that are
  // neither of the two.
  if (r.RgAdminSettings.lengthUnit != unit::kMetre) {
    debug::DbgAssert(r.RgAdminSettings.lengthUnit == unit::kFeet, unitError);
    number = it.seams.metreToFeet(metres);
    c.unit = it.unitText(unit::kFeet);
  } else {
    c.unit = it.unitText(unit::kMetre);
  }
  // This plain text is the final result without autoPrefix, and also what stays in c.value if the
  // unit matches neither text below.
  c.value = it.str.StrPlain(number);
  if (!c.autoPrefix) return;
  // The prefixed form starts from the number as the plain text gives it, so rounding done there
  // carries over and both forms agree. The raw number stands in if the text does not read back.
  const double shown = strings::EgStrToDouble(c.value).value_or(number);
  const int exp = general::GnlGetExp3(shown);
  // The bare unit is copied because the formatting calls take c.unit as a separate last argument;
  // the copy stays the base unit even if c.unit gains a prefix. The variable does not hide the
  // namespace of the same name, since a name before :: is not looked up among variables.
  const QString unit = c.unit;
  if (unit == it.text(kTextMetre))
    c.value = it.str.StrFormatValueExp(shown, -6, exp, unit, c.unit);
  else if (unit == it.text(kTextFeet))
    c.value = it.str.StrFormatValueExp(shown, -3, exp, unit, c.unit);
  else
    debug::DbgAssert(false, unitError);
}

// One body serves both zoom items, with the field fixed at compile time. Comparing offsets is
// enough to tell the two apart, and it affects only the names given to Check and the assertion.
template <FieldRef Field>
void GetZoom(Items& it, GetCall& c) {
  const bool centre = Field.offset == kZoomCenter.offset;
  const Register* r =
      Check(it, c.rgId, centre ? "vlGetDtfMarkerZoomCenter" : "vlGetDtfMarkerZoomSpan");
  if (!r) return;
  ShowDistance(
      it, *r, items::GetDouble(*r, Field), c,
      centre ? "vlGetDtfMarkerZoomCenter unit error" : "vlGetDtfMarkerZoomSpan unit error");
}

void vlGetElectricalCableLength(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetElectricalCableLength");
  if (!r) return;
  // Without a valid length the unit is emptied too, so that no unit is left standing beside the
  // no-value text.
  if (items::GetByte(*r, kLengthValid) == 0) {
    c.value = it.noValue();
    c.unit.clear();
    return;
  }
  ShowDistance(it, *r, items::GetDouble(*r, kLength), c, "vlGetElectricalCableLength unit error");
}

// A unit naming no distance unit leaves the register's unit and is read as feet; a text that is
// no number stores 0.
void StoreDistance(Items& it, Register& r, const SetCall& c, FieldRef field) {
  const uint8_t unit = it.unitNumber(c.unit);
  const bool known = unit == unit::kMetre || unit == unit::kFeet;
  debug::DbgAssert(known, QStringLiteral("vlSetDTFCableLength unit error"));
  // The register has one distance unit, so storing one value in feet switches the other distances
  // that follow this unit to feet as well. It happens before the number is read, so a text that is
  // no number still changes the unit.
  if (known) r.RgAdminSettings.lengthUnit = unit;
  const double number = items::Number(c.value).value_or(0);
  // Only an explicit metre is stored unconverted: 10 with metre keeps 10, while 10 with feet is
  // stored as about 3.05.
  items::PutDouble(r, field, unit == unit::kMetre ? number : it.seams.feetToMetre(number));
}

template <FieldRef Field>
bool SetZoom(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetDtfMarkerZoom");
  if (!r) return false;
  // Clearing bypasses StoreDistance, so the register's distance unit stays as it was.
  if (items::IsNone(it, c.value))
    items::PutDouble(*r, Field, 0);
  else
    StoreDistance(it, *r, c, Field);
  return true;
}

bool vlSetElectricalCableLength(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetElectricalCableLength");
  if (!r) return false;
  // Clearing resets all three fields of the entry together but leaves the register's distance unit
  // alone.
  if (items::IsNone(it, c.value)) {
    items::PutByte(*r, kLengthValid, 0);
    items::PutDouble(*r, kLength, 0);
    items::PutByte(*r, kLengthUnit, 0);
    return true;
  }
  // StoreDistance reports no failure, so the entry can be marked valid before the text is read.
  items::PutByte(*r, kLengthValid, 1);
  StoreDistance(it, *r, c, kLength);
  // StoreDistance has already converted to metres, so this byte is metre even for input in feet.
  // For 10 ft the entry holds about 3.05 and metre, and RgAdminSettings.lengthUnit holds feet.
  items::PutByte(*r, kLengthUnit, unit::kMetre);
  return true;
}

void vlGetCableLoss(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetCableLoss");
  if (!r) return;
  const SwpMtCableLossDob& d = r->RgCableLossDob;
  if (d.valid == 0) {
    c.value = it.noValue();
    c.unit.clear();
    return;
  }
  // Unlike the lengths, the loss is shown in the unit stored beside it, with no conversion. The
  // unit has to be set first because the formatter on the next line takes it as input.
  c.unit = it.unitText(d.unit);
  c.value = items::FormatValueUnit(it, d.value, c.unit, c.autoPrefix);
}

// The check runs first and its fresh verdict is shown and kept; the stored verdict is shown only
// when the check cannot run.
template <int Line>
void GetLimitLineResult(Items& it, GetCall& c) {
  // The register is writable although this is a getter, because a fresh verdict is saved in it.
  Register* r = Check(it, c.rgId, "vlGetLimitLineResult");
  if (!r) return;
  const SwpSuLineSettings& l = r->RgLineSettings;
  if ((Line == 0 ? l.limitLine1.enabled : l.limitLine2.enabled) == 0) {
    c.value = it.noValue();
    return;
  }
  // Held by reference, so the assignment below updates the register and the last line shows
  // whichever verdict is then in force.
  uint8_t& stored = r->RgLimitLineDob.limitLines[Line].result;
  if (it.seams.updateLimitLineResult) {
    // An empty result, like an absent hook, leaves the stored verdict in place.
    if (const auto fresh = it.seams.updateLimitLineResult(c.rgId, Line)) stored = *fresh;
  }
  c.value = SuLimitResultToString(it.lang, stored);
}

template <int Line>
bool SetLimitLineResult(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetLimitLineResult");
  if (!r) return false;
  // Stored whether or not the line is enabled. The getter shows it only for an enabled line, and
  // replaces it as soon as a check delivers a verdict.
  r->RgLimitLineDob.limitLines[Line].result =
      static_cast<uint8_t>(SuLimitResultToNumber(it.lang, c.value).toInt());
  return true;
}

void vlGetChannelTable(Items& it, GetCall& c) {
  Register* r = Check(it, c.rgId, "vlGetChannelTable");
  if (!r) return;
  QString name;
  // The entry mode has to say that a channel table is in use: 2 outside TV mode, 1 in TV mode.
  // With freqInputMode 0 the name stays empty and the item shows no value, even if the field still
  // holds a name.
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) != InstrumentMode::Tv &&
      r->RgFrequencySettings.freqInputMode == 2)
    name = items::CleanTrimNull(r->RgFrequencySettings.channelTableName).trimmed();
  else if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv &&
           r->RgDvbSettings.freqEntryMode == 1)
    name = items::CleanTrimNull(r->RgDvbSettings.channelTableName).trimmed();
  c.value = name.isEmpty() ? it.noValue() : name;
}

bool vlSetChannelTable(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetChannelTable");
  if (!r) return false;
  // The same test as in the getter picks both the name field and, further down, the entry mode, so
  // a stored name is read back from the place it was written to.
  const bool tv = InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv;
  char* field = tv ? r->RgDvbSettings.channelTableName : r->RgFrequencySettings.channelTableName;
  const bool none = items::IsNone(it, c.value) || c.value.isEmpty();
  char name[33];
  // The text goes into a local buffer first, so a refused name returns before the register has
  // changed.
  if (!StoreFieldText(name, none ? QString() : strings::StrToPrintable(c.value).trimmed()))
    return false;
  // Copies all 33 bytes whatever the length of the name, so both channelTableName fields must be
  // at least that large.
  std::memcpy(field, name, sizeof name);
  // Name and entry mode change together. These are the values the getter tests for; 0 makes it
  // show no value.
  if (tv)
    r->RgDvbSettings.freqEntryMode = none ? 0 : 1;
  else
    r->RgFrequencySettings.freqInputMode = none ? 0 : 2;
  return true;
}

}  // namespace

const ItemFamily& CableItems() {
  // Listed in the three distance rows because their setters can change the register's unit along
  // with the distance.
  const FieldRef lengthUnit = VDK_FIELD(RgAdminSettings, lengthUnit);
  static const ItemFamily family{
      "electrical length, marker zoom, cable loss, limit-line result and channel table",
      {
          {{11110},
           ItemShape::A,
           vlGetElectricalCableLength,
           vlSetElectricalCableLength,
           0,
           {kLengthValid, kLength, kLengthUnit, lengthUnit}},
          {{10904},
           ItemShape::A,
           GetZoom<kZoomCenter>,
           SetZoom<kZoomCenter>,
           0,
           {kZoomCenter, lengthUnit}},
          {{10905},
           ItemShape::A,
           GetZoom<kZoomSpan>,
           SetZoom<kZoomSpan>,
           0,
           {kZoomSpan, lengthUnit}},
          {{11038},
           ItemShape::A,
           vlGetCableLoss,
           items::SetFlagged<kLossValid, kLoss, true, kLossUnit>,
           0,
           {kLossValid, kLoss, kLossUnit}},
          {{11023},
           ItemShape::F,
           GetLimitLineResult<0>,
           SetLimitLineResult<0>,
           0,
           {VDK_FIELD(RgLimitLineDob, limitLines[0].result)},
           {VDK_FIELD(RgLimitLineDob, limitLines[0].result)}},
          {{11024},
           ItemShape::F,
           GetLimitLineResult<1>,
           SetLimitLineResult<1>,
           0,
           {VDK_FIELD(RgLimitLineDob, limitLines[1].result)},
           {VDK_FIELD(RgLimitLineDob, limitLines[1].result)}},
          {{10944, 11066},
           ItemShape::C,
           vlGetChannelTable,
           vlSetChannelTable,
           0,
           {VDK_FIELD(RgFrequencySettings, channelTableName),
            VDK_FIELD(RgFrequencySettings, freqInputMode),
            VDK_FIELD(RgDvbSettings, channelTableName), VDK_FIELD(RgDvbSettings, freqEntryMode)},
           {VDK_FIELD(RgFrequencySettings, channelTableName),
            VDK_FIELD(RgDvbSettings, channelTableName)}},
      }};
  return family;
}

}  // namespace vdk
