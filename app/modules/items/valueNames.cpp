// Setup name items: transducers, limit lines, standard, cable model, TV limit table, emission
// mask and the recording instrument. Showing a name repairs its record field.
#include <QStringList>
#include <cstring>

#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"

namespace vdk {
namespace {

using items::Check;

// These are text numbers that it.text turns into words, not the words themselves; vlGetLimitLine
// puts one of them in brackets after the line's name.
constexpr int32_t kTextUpper = 10949;  // "Upper"
constexpr int32_t kTextLower = 10950;  // "Lower"

// `which` 1 primary, 2 secondary.
void vlGetTransducer(Items& it, int16_t rgId, int which, QString& value) {
  // The instrument mode picks the settings group: in Tv mode both the flag and the name come from
  // RgDvbSettings, in other modes from RgAmplitudeSettings. When Check gives no record, `value`
  // keeps what the caller had in it.
  Register* r = Check(it, rgId, "vlGetTransducer");
  if (!r) return;
  const bool tv = InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv;
  SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  SwpSuDvbSettings& d = r->RgDvbSettings;
  // The item table reaches this function only with 1 or 2, through GetTransducer. Another number
  // from a direct call asserts, shows "- - -" and returns before a name field is touched.
  if (which != 1 && which != 2) {
    debug::DbgAssert(false, QStringLiteral("vlGetTransducer"));
    value = it.noValue();
    return;
  }
  const bool primary = which == 1;
  const uint8_t on = tv ? (primary ? d.primaryTransducerOn : d.secondaryTransducerOn)
                        : (primary ? a.primaryTransducerOn : a.secondaryTransducerOn);
  char* field = tv ? (primary ? d.primaryTransducerName : d.secondaryTransducerName)
                   : (primary ? a.primaryTransducerName : a.secondaryTransducerName);
  // The cleaning runs before the on flag is looked at, so the name field is handled in the same
  // way for a transducer that is switched off.
  const QString name =
      items::TrimRight(items::CleanPrintable(field, sizeof a.primaryTransducerName));
  value = on == 0 || name.isEmpty() ? it.noValue() : name;
}

// The number is a template parameter because the table holds plain getters taking only `it` and
// `c`; each instance fixes which transducer it shows.
template <int Which>
void GetTransducer(Items& it, GetCall& c) {
  vlGetTransducer(it, c.rgId, Which, c.value);
}

// The limit line's record field is not rewritten here.
void vlGetLimitLine(const Items& it, uint8_t on, const char (&name)[33], uint8_t kind,
                    QString& value) {
  // The flag decides alone: a line that is off shows "- - -" even if its name is still in the
  // record.
  if (on == 0) {
    value = it.noValue();
    return;
  }
  value = items::TrimRight(strings::StrToPrintable(FieldText(name)));
  // A name "Mask" with kind 1 gives "Mask (Lower)" if text 10950 reads so; a kind other than 0 and
  // 1 leaves the name without a suffix.
  if (kind == 0 || kind == 1) value += " (" + it.text(kind == 0 ? kTextUpper : kTextLower) + ")";
}

template <int Line>
void GetLimitLine(Items& it, GetCall& c) {
  // The record can be const here, unlike in the getters that hand a writable name field to the
  // cleaning functions.
  const Register* r = Check(it, c.rgId, "vlGetLimitLine");
  if (!r) return;
  const SwpSuLimitLine& l = Line == 1 ? r->RgLineSettings.limitLine1 : r->RgLineSettings.limitLine2;
  vlGetLimitLine(it, l.enabled, l.name, l.limitType, c.value);
}

// A name cut at its first NUL, written back, trimmed; "- - -" when empty.
void ShowName(const Items& it, char* field, size_t size, QString& value) {
  // `size` must be the full size of the array, not the length of the text. The callers therefore
  // pass sizeof of the member itself, since `field` has lost its array size here.
  const QString name = items::CleanTrimNull(field, size).trimmed();
  value = name.isEmpty() ? it.noValue() : name;
}

void vlGetStandard(Items& it, GetCall& c) {
  Register* r = Check(it, c.rgId, "vlGetStandard");
  if (!r) return;
  // The two modes keep the standard's name in different fields, and only the field of the current
  // mode is cleaned. The table entry has to list both, because either may be rewritten.
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv)
    ShowName(it, r->RgDvbSettings.standardSettingName, sizeof r->RgDvbSettings.standardSettingName,
             c.value);
  else
    ShowName(it, r->RgMeasurementSettings.standardName,
             sizeof r->RgMeasurementSettings.standardName, c.value);
}

void vlGetCableModel(Items& it, GetCall& c) {
  Register* r = Check(it, c.rgId, "vlGetCableModel");
  if (r)
    ShowName(it, r->RgMeasurementSettings.cableModelName,
             sizeof r->RgMeasurementSettings.cableModelName, c.value);
}

// Shows standardName of RgDvbSettings, a different field from the standardSettingName that
// vlGetStandard shows in Tv mode.
void vlGetLimitTable(Items& it, GetCall& c) {
  Register* r = Check(it, c.rgId, "vlGetLimitTable");
  if (r) ShowName(it, r->RgDvbSettings.standardName, sizeof r->RgDvbSettings.standardName, c.value);
}

void vlGetEmissionMask(Items& it, GetCall& c) {
  Register* r = Check(it, c.rgId, "vlGetEmissionMask");
  if (r) ShowName(it, r->RgSEMSettings.standardName, sizeof r->RgSEMSettings.standardName, c.value);
}

// Builds the text that vlSetInstrument takes apart, so the separator has to stay the same in both.
void vlGetInstrument(Items& it, GetCall& c) {
  Register* r = Check(it, c.rgId, "vlGetInstrument");
  if (!r) return;
  SwpSuAdminSettings& a = r->RgAdminSettings;
  c.value = items::CleanTrimNull(a.headerText1).trimmed() + QStringLiteral(" - ") +
            items::CleanTrimNull(a.headerText2).trimmed();
}

// Two names joined by " - "; any other text changes nothing.
bool vlSetInstrument(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetInstrument");
  if (!r) return false;
  // "FSH - 1234" gives two pieces and is accepted; "FSH - 12 - 34" gives three and is refused, so
  // neither name may contain the separator. A hyphen without blanks around it does not split.
  const QStringList pieces = c.value.split(QStringLiteral(" - "));
  if (pieces.size() != 2) return false;
  SwpSuAdminSettings& a = r->RgAdminSettings;
  // Both names go to local buffers first. If the second one is refused, the first has not reached
  // the record yet, so the two header texts change together or not at all. The buffers take their
  // sizes from the fields, which keeps the copies below in range.
  char first[sizeof a.headerText1];
  char second[sizeof a.headerText2];
  if (!StoreFieldText(first, pieces[0].trimmed()) || !StoreFieldText(second, pieces[1].trimmed()))
    return false;
  std::memcpy(a.headerText1, first, sizeof first);
  std::memcpy(a.headerText2, second, sizeof second);
  return true;
}

}  // namespace

const ItemFamily& NameItems() {
  // Built once, on the first call, and then shared by all callers. An entry holds its item
  // numbers, the shape, the getter and the setter, with nullptr where there is none. Of the two
  // field lists at the end, the first names what the setter writes and the second what the getter
  // may rewrite while cleaning, so a change to either function needs its list changed too. The
  // limit lines leave both empty.
  static const ItemFamily family{
      "setup names",
      {
          {{10916},
           ItemShape::F,
           GetTransducer<1>,
           nullptr,
           0,
           {},
           {VDK_FIELD(RgAmplitudeSettings, primaryTransducerName),
            VDK_FIELD(RgDvbSettings, primaryTransducerName)}},
          {{10917},
           ItemShape::F,
           GetTransducer<2>,
           nullptr,
           0,
           {},
           {VDK_FIELD(RgAmplitudeSettings, secondaryTransducerName),
            VDK_FIELD(RgDvbSettings, secondaryTransducerName)}},
          {{10997}, ItemShape::F, GetLimitLine<1>, nullptr, 0, {}},
          {{10998}, ItemShape::F, GetLimitLine<2>, nullptr, 0, {}},
          {{10898},
           ItemShape::C,
           vlGetStandard,
           nullptr,
           0,
           {},
           {VDK_FIELD(RgMeasurementSettings, standardName),
            VDK_FIELD(RgDvbSettings, standardSettingName)}},
          {{10906},
           ItemShape::C,
           vlGetCableModel,
           nullptr,
           0,
           {},
           {VDK_FIELD(RgMeasurementSettings, cableModelName)}},
          {{11358},
           ItemShape::C,
           vlGetLimitTable,
           nullptr,
           0,
           {},
           {VDK_FIELD(RgDvbSettings, standardName)}},
          {{12035},
           ItemShape::C,
           vlGetEmissionMask,
           nullptr,
           0,
           {},
           {VDK_FIELD(RgSEMSettings, standardName)}},
          {{10936},
           ItemShape::C,
           vlGetInstrument,
           vlSetInstrument,
           0,
           {VDK_FIELD(RgAdminSettings, headerText1), VDK_FIELD(RgAdminSettings, headerText2)},
           {VDK_FIELD(RgAdminSettings, headerText1), VDK_FIELD(RgAdminSettings, headerText2)}},
      }};
  return family;
}

}  // namespace vdk
