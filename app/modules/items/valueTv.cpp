// The error-ratio value, the ISDB-T layer of a label, and the slots and conversions the
// digital-TV item families share.
#include "modules/items/valueTv.h"

#include <cmath>
#include <limits>

namespace vdk {

// Load and Save copy an ErrorRatio as raw bytes, so its size has to match the record's type. The
// check does not cover the order of the members.
static_assert(sizeof(ErrorRatio) == sizeof(SwpMtDvbErrorRate));

namespace {

constexpr std::array<int32_t, 3> kTextLayers = {11370, 11371, 11372};  // "Layer A" .. "Layer C"

// The layer named at the end of a label (a blank and the layer's text), or none.
std::optional<int16_t> LayerOfLabel(const Items& it, const QString& label) {
  for (int16_t k = 0; k < 3; ++k)
    if (label.endsWith(' ' + it.text(kTextLayers[static_cast<size_t>(k)]))) return k;
  return std::nullopt;
}

std::optional<int32_t> RoundedInt32(double v) {
  const double r = general::RoundHalfEven(v);
  // Tested before the cast, because converting an out-of-range double is undefined. The negated
  // form also refuses NaN, for which both comparisons are false.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(r);
}

}  // namespace

// The mantissa is held in tenths and the exponent without its minus sign: {21, 6} gives "2.1e-6".
QString ErrorRatioText(const Items& it, ErrorRatio ratio) {
  return items::FormatExp(it, ratio.Mantissa10 / 10.0, -1, 0, QString()) + "e-" +
         QString::number(ratio.Exponent);
}

// Reverse of ErrorRatioText: "2.1e-6" gives {21, 6}. A plain number such as "0.5" gives {5, 0}.
std::optional<ErrorRatio> ErrorRatioParse(const QString& text, ErrorRatio old) {
  const QString lower = text.toLower();
  if (!lower.contains('e')) {
    const auto n = strings::EgStrToDouble(text);
    if (!n) return std::nullopt;
    const auto mantissa = RoundedInt32(*n * 10);
    if (!mantissa) return std::nullopt;
    return ErrorRatio{*mantissa, 0};
  }
  const QStringList parts = lower.split('e');
  // Starts from the old ratio, so a half that is not numeric keeps its stored value while the
  // other half is replaced.
  ErrorRatio out = old;
  if (general::GnlIsNumeric(parts[0])) {
    const auto n = strings::EgStrToDouble(parts[0]);
    const auto mantissa = n ? RoundedInt32(*n * 10) : std::nullopt;
    if (!mantissa) return std::nullopt;
    out.Mantissa10 = *mantissa;
  }
  if (general::GnlIsNumeric(parts[1])) {
    const auto n = strings::EgStrToDouble(parts[1]);
    const auto exponent = n ? RoundedInt32(-*n) : std::nullopt;
    if (!exponent) return std::nullopt;
    out.Exponent = *exponent;
  }
  return out;
}

int16_t vlGetItemLayer(const Items& it, int32_t itemId) {
  return vlGetLabelLayer(it, it.text(itemId));
}

// An unknown layer raises the assertion and then counts as layer 0.
int16_t vlGetLabelLayer(const Items& it, const QString& label) {
  const auto layer = LayerOfLabel(it, label);
  debug::DbgAssert(layer.has_value(), QStringLiteral("Unknown Layer"));
  return layer.value_or(0);
}

namespace items::tv {

// The PLP entry is chosen from the register at run time, so such a row has to name the whole
// table.
std::vector<FieldRef> Writes(const TvValue& v) {
  const FieldRef plpTable = VDK_FIELD(RgDvbDob, plp);
  if (v.plp) return {plpTable};
  std::vector<FieldRef> out{v.value, v.state};
  if (v.verdict.size) out.push_back(v.verdict);
  return out;
}

bool IsLayerItem(int32_t itemId) {
  return itemId >= 12036 && itemId <= 12053;
}
// Other items skip the label search, which would raise the assertion for a label without a layer.
int LayerOf(const Items& it, const GetCall& c) {
  return IsLayerItem(c.itemId) ? vlGetItemLayer(it, c.itemId) : 0;
}
int LayerOf(const Items& it, const SetCall& c) {
  return IsLayerItem(c.itemId) ? vlGetLabelLayer(it, c.label) : 0;
}

// The index is a byte and the table has 255 entries, so only 255 is refused.
std::optional<int> SlotOf(const TvValue& v, const Register& r, int layer) {
  if (!v.plp) return layer;
  const uint8_t index = r.RgDvbDob.decodedPlpIndex;
  if (index >= kPlpEntries) return std::nullopt;
  return index;
}

// Parts beyond the third are dropped.
std::array<QString, 3> LayerParts(const Items& it, const QString& text) {
  const QStringList parts = text.split(QLatin1String(kLayerSeparator));
  std::array<QString, 3> out;
  for (int i = 0; i < 3; ++i)
    out[static_cast<size_t>(i)] = i < parts.size() ? parts[i] : it.noValue();
  return out;
}

QString ShowRatio(Items& it, ErrorRatio v, QString&, bool) {
  return ErrorRatioText(it, v);
}
// Passes the stored ratio along for ErrorRatioParse to fall back on.
std::optional<ErrorRatio> ToRatio(Items&, const Register& r, FieldRef field, const QString& text) {
  return ErrorRatioParse(text, Load<ErrorRatio>(r, field));
}

std::optional<int32_t> ToInt32(Items&, const Register&, FieldRef, const QString& text) {
  return strings::EgStrToInt32(text);
}
std::optional<int16_t> ToInt16(Items&, const Register&, FieldRef, const QString& text) {
  return strings::EgStrToInt16(text);
}
std::optional<uint8_t> ToByte(Items&, const Register&, FieldRef, const QString& text) {
  return strings::EgStrToByte(text);
}
// Always yields a value, so Set never refuses a text on its account; 0x1A3 becomes 0xA3.
std::optional<uint8_t> HexToByte(Items&, const Register&, FieldRef, const QString& text) {
  return static_cast<uint8_t>(general::GnlHexTextToLong(text) & 0xFF);
}

}  // namespace items::tv
}  // namespace vdk
