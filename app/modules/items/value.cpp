/*
 * Binds the item getters and setters to what they share: the dataset library's conversions, the
 * extras kept per register, the family tables, and the moves between fixed-width Windows-1252
 * fields, texts and numbers. A lookup walks the tables in list order, and the row it finds carries
 * the getter and setter to call. Items keeps references to the sweep model, language, string and
 * regional services, so these must outlive it. The number helpers answer an empty optional for
 * unusable text, which lets a setter refuse before it writes.
 */
#include "modules/items/value.h"

#include <platform/missing.h>
#include <platform/text.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "modules/items/itemsCommon.h"
#include "modules/shell/lang.h"
#include "modules/shell/lib.h"
#include "modules/shell/regional.h"
#include "modules/sweep/libs.h"

namespace vdk {

// The lambdas capture `libs` by reference, so the Libraries object must outlive every copy of
// these seams. Seams not assigned here keep their defaults: the length conversions work, while the
// limit-line, memory-trace, family-code and status functions stay empty until the caller fills
// them.
ItemSeams LibrarySeams(Libraries& libs) {
  ItemSeams s;
  s.convert = [&libs](double v, int16_t from, int16_t base, double ref, int16_t input, int16_t to) {
    return ConvertYvalueToUnit(libs, v, from, base, ref, input, to);
  };
  s.convertPower = [&libs](double watts, int16_t unit, double ref, double offset, double* out,
                           int16_t target) {
    // A failed binding becomes a missing value, so no BindError escapes into the getter that
    // asked. Other exceptions pass through.
    try {
      libs.medax().api().ConvertPower(watts, unit, ref, offset, out, target);
    } catch (const platform::BindError&) {
      *out = platform::kMissingValue;
    }
  };
  s.convertFdwRflPower = [&libs](double fwd, int16_t fwdUnit, double rfl, int16_t rflUnit,
                                 double ref, double offset, double* fwdOut, int16_t fwdTarget,
                                 double* rflOut, int16_t rflTarget) {
    try {
      // On failure both outputs are overwritten, so a caller cannot pair a fresh forward value
      // with a stale reflected one.
      libs.medax().api().ConvertFdwRflPower(fwd, fwdUnit, rfl, rflUnit, ref, offset, fwdOut,
                                            fwdTarget, rflOut, rflTarget);
    } catch (const platform::BindError&) {
      *fwdOut = platform::kMissingValue;
      *rflOut = platform::kMissingValue;
    }
  };
  s.conversionsBound = [&libs] { return libs.medax().bound(); };
  return s;
}

// The extras get one entry per sweep here and are not resized afterwards, so pointers from
// extras() stay valid as long as the vector lives.
Items::Items(Swp& swp, const Lang& lang, const strings::Strings& str, const Regional& regional,
             ItemSeams seams)
    : swp(swp),
      lang(lang),
      str(str),
      regional(regional),
      seams(std::move(seams)),
      extras_(static_cast<size_t>(swp::kSweeps)) {}

// The index is not checked again, so this relies on reg() answering null for ids outside 0 to
// kSweeps - 1.
RegisterExtras* Items::extras(int16_t rgId) {
  return reg(rgId) ? &extras_[static_cast<size_t>(rgId)] : nullptr;
}

// Tests the range itself instead of asking reg(), so the entry is emptied even when the id has no
// register at that moment.
void Items::ClearExtras(int16_t rgId) {
  if (rgId >= 0 && rgId < swp::kSweeps) extras_[static_cast<size_t>(rgId)] = RegisterExtras{};
}

QString Items::text(int32_t id) const {
  return lang.LangGetStr(id);
}
QString Items::unitText(uint8_t unit) const {
  return SuUnitToString(lang, unit);
}
uint8_t Items::unitNumber(const QString& text) const {
  return SuUnitToNumber(lang, text);
}
QString Items::noValue() const {
  return lang.LangGetStr(kTextNone);
}

const std::vector<const ItemFamily*>& vlFamilies() {
  static const std::vector<const ItemFamily*> families = {
      &FrequencyItems(), &DistanceItems(), &AmplitudeItems(), &SweepItems(), &NameItems(),
      &ResultItems(), &GpsItems(), &CableItems(), &PowerMeterItems(), &SettingItems(),
      &TvResultItems(), &TvParameterItems(), &IsdbtItems(), &Dvbt2Items(), &MpegItems(),
      &ChannelAnalysisItems(),
      // mobile radio, emission mask, ACLR, fields and fixed texts
      &WcdmaItems(), &Cdma2000Items(), &SemItems(), &AclrItems(), &FieldItems()};
  return families;
}

const ItemRow* vlFindRow(int32_t itemId) {
  for (const ItemFamily* f : vlFamilies())
    for (const ItemRow& row : f->rows)
      for (int32_t id : row.ids)
        if (id == itemId) return &row;
  return nullptr;
}

void vlFormatValue(const Items& it, double number, int32_t unitTextId, QString& value,
                   QString& unit, bool autoPrefix) {
  // The unit goes in first because StrValueFormat reads it and may put a prefix on it.
  unit = it.text(unitTextId);
  value = it.str.StrValueFormat(number, unit, autoPrefix);
}

std::optional<double> vlTextToValue(const QString& text) {
  return strings::EgStrToDouble(text);
}

QString FieldText(const char* field, size_t size) {
  return QString::fromStdU16String(platform::text::Cp1252ToUtf16(std::string_view(field, size)));
}

bool StoreFieldText(char* field, size_t size, const QString& text) {
  const auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
  if (!bytes) return false;
  // "dBm" in an 8-byte field becomes three bytes and five blanks; a 10-byte text keeps its first
  // eight. No terminating NUL is written.
  const size_t n = std::min(bytes->size(), size);
  std::memcpy(field, bytes->data(), n);
  std::memset(field + n, ' ', size - n);
  return true;
}

namespace items {

// The cleaned text is also stored back, so a getter that calls this changes the register; such a
// field belongs in its row's `cleans`.
QString CleanPrintable(char* field, size_t size) {
  const QString clean = strings::StrToPrintable(FieldText(field, size));
  StoreFieldText(field, size, clean);
  return clean;
}

QString CleanTrimNull(char* field, size_t size) {
  const QString clean = strings::StrTrimNull(FieldText(field, size));
  StoreFieldText(field, size, clean);
  return clean;
}

QString TrimRight(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.left(n);
}

std::optional<float> ToFloat(std::optional<double> n) {
  // The range test must precede the cast, since converting a double beyond float's range is
  // undefined.
  if (!n || std::abs(*n) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*n);
}

// Looks only at the last `count` characters: with count 2 and range 1 to 12, a label ending in
// "12" gives 12, and one ending in "13" gives nothing.
std::optional<int> LabelNumber(const QString& label, int count, int first, int last) {
  if (label.size() < count) return std::nullopt;
  const auto n = strings::EgStrToInt16(label.right(count));
  // Only digits, after at most one leading blank ("1e1" or "-1" are no segment numbers).
  for (QChar ch : label.right(count))
    if (ch != ' ' && !ch.isDigit()) return std::nullopt;
  if (!n || *n < first || *n > last) return std::nullopt;
  return *n;
}

}  // namespace items

double SwGetCenterFreq(Items& it, int16_t rgId) {
  const Register* r = items::Check(it, rgId, "SwGetCenterFreq");
  if (!r) return 0;
  // Start 100 MHz and stop 300 MHz give 200 MHz; abs keeps the result from being negative.
  return std::abs(r->RgFrequencySettings.stopFreq + r->RgFrequencySettings.startFreq) / 2;
}

}  // namespace vdk
