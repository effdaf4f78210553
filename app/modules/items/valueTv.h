// What the digital-TV item families share: a result value with its state and verdict bytes (per
// layer or per PLP entry), one getter and one setter form over it for a single value and for the
// three layers joined by " | ", and the conversions the families have in common.
//
// The setters convert first: a refused text (every part of a joined text is converted before
// anything is written) leaves the register as it was. Otherwise the verdict byte is reset (the
// joined MER layers keep theirs), and the state becomes 3 for "- - -" (the number is kept), else
// 4 for a starred label, else 2.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstring>
#include <optional>

#include "modules/items/itemsCommon.h"
#include "modules/shell/general.h"
#include "modules/shell/numberText.h"

namespace vdk::items::tv {

inline constexpr uint8_t kStatePresent = 2, kStateNone = 3, kStateOutside = 4;
inline bool Shown(uint8_t state) {
  return state == kStatePresent || state == kStateOutside;
}

// Where a value lives. Layered: `value` and `state` (and `verdict`) hold `layers` values each.
// PLP values: the fields of PLP entry 0; the entry shown is the record's decoded-PLP index.
struct TvValue {
  FieldRef value;
  FieldRef state;
  FieldRef verdict = {0, 0};  // size 0: none
  uint8_t layers = 1;
  std::array<int32_t, 6> starred{};  // labels that give state 4 (0: unused)
  bool plp = false;
};

inline constexpr uint32_t kPlpEntries = 255;

// A field of the TV result record, and a value with its state byte (then verdict, layers,
// starred labels).
#define VDK_DVB(member) VDK_FIELD(RgDvbDob, member)
#define VDK_TV(member, ...)                              \
  ::vdk::items::tv::TvValue {                            \
    VDK_DVB(member), VDK_DVB(member##State), __VA_ARGS__ \
  }

// The bytes of a field that hold layer or PLP entry `slot`.
inline FieldRef Slot(const TvValue& v, FieldRef f, int slot) {
  if (f.size == 0) return f;
  const uint32_t step = v.plp ? sizeof(SwpMtDvbt2PLP) : f.size / v.layers;
  const uint32_t size = v.plp ? f.size : step;
  return FieldRef{f.offset + static_cast<uint32_t>(slot) * step, size, false};
}
// What a row writes: the value, state and verdict bytes of every layer or PLP entry.
std::vector<FieldRef> Writes(const TvValue& v);

template <class T>
T Load(const Register& r, FieldRef f) {
  T v;
  std::memcpy(&v, FieldAt(r, f), sizeof v);
  return v;
}
template <class T>
void Save(Register& r, FieldRef f, T v) {
  std::memcpy(FieldAt(r, f), &v, sizeof v);
}

// The layer of an item (its label ends in " Layer A/B/C"), or of a setter's label; 0 for the
// other items.
bool IsLayerItem(int32_t itemId);
int LayerOf(const Items& it, const GetCall& c);
int LayerOf(const Items& it, const SetCall& c);
// The slot shown or written: the layer, or the decoded-PLP index; empty for an index outside
// the PLP table.
std::optional<int> SlotOf(const TvValue& v, const Register& r, int layer);

// The three layer parts of a joined text; a layer without a part is "- - -".
std::array<QString, 3> LayerParts(const Items& it, const QString& text);
inline constexpr const char* kLayerSeparator = " | ";

// A value's text (the unit text may be set) and a text's value (empty: refused).
template <class T>
using Show = QString (*)(Items& it, T value, QString& unit, bool autoPrefix);
template <class T>
using Convert = std::optional<T> (*)(Items& it, const Register& r, FieldRef field,
                                     const QString& text);

template <class T, const TvValue& V, Show<T> S>
void ShowSlot(Items& it, const Register& r, int layer, QString& value, QString& unit,
              bool autoPrefix) {
  const std::optional<int> slot = SlotOf(V, r, layer);
  if (!slot || !Shown(Load<uint8_t>(r, Slot(V, V.state, *slot)))) {
    value = it.noValue();
    return;
  }
  value = S(it, Load<T>(r, Slot(V, V.value, *slot)), unit, autoPrefix);
}

// One value (layer 0, or the layer of the item's label).
template <class T, const TvValue& V, Show<T> S>
void Get(Items& it, GetCall& c) {
  if (const Register* r = Check(it, c.rgId, "vlGetTv"))
    ShowSlot<T, V, S>(it, *r, LayerOf(it, c), c.value, c.unit, c.autoPrefix);
}

// The three layers joined; the unit is that of a shown layer.
template <class T, const TvValue& V, Show<T> S>
void GetLayers(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetTvLayers");
  if (!r) return;
  QStringList parts;
  for (int layer = 0; layer < 3; ++layer) {
    QString value;
    ShowSlot<T, V, S>(it, *r, layer, value, c.unit, c.autoPrefix);
    parts << value;
  }
  c.value = parts.join(QLatin1String(kLayerSeparator));
}

inline bool Starred(const Items& it, const TvValue& v, const QString& label) {
  for (int32_t id : v.starred)
    if (id != 0 && label == it.text(id)) return true;
  return false;
}

// Writes one slot: "- - -" (no value) gives state 3 and keeps the number.
template <class T>
void Write(Register& r, const TvValue& v, int slot, const std::optional<T>& value, uint8_t state,
           bool resetVerdict) {
  if (resetVerdict && v.verdict.size) Save<uint8_t>(r, Slot(v, v.verdict, slot), 0);
  Save<uint8_t>(r, Slot(v, v.state, slot), value ? state : kStateNone);
  if (value) Save<T>(r, Slot(v, v.value, slot), *value);
}

// One value (layer 0, the layer of the label, or the decoded PLP's entry).
template <class T, const TvValue& V, Convert<T> C, bool ResetVerdict = true>
bool Set(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetTv");
  if (!r) return false;
  const std::optional<int> slot = SlotOf(V, *r, LayerOf(it, c));
  if (!slot) return false;
  std::optional<T> value;
  if (!IsNone(it, c.value)) {
    value = C(it, *r, Slot(V, V.value, *slot), c.value);
    if (!value) return false;
  }
  Write(*r, V, *slot, value, Starred(it, V, c.label) ? kStateOutside : kStatePresent, ResetVerdict);
  return true;
}

// The three layers of a joined text (no starred labels).
template <class T, const TvValue& V, Convert<T> C, bool ResetVerdict = true>
bool SetLayers(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetTvLayers");
  if (!r) return false;
  const std::array<QString, 3> parts = LayerParts(it, c.value);
  std::array<std::optional<T>, 3> values;
  for (int layer = 0; layer < 3; ++layer) {
    if (IsNone(it, parts[layer])) continue;
    values[layer] = C(it, *r, Slot(V, V.value, layer), parts[layer]);
    if (!values[layer]) return false;
  }
  for (int layer = 0; layer < 3; ++layer)
    Write(*r, V, layer, values[layer], kStatePresent, ResetVerdict);
  return true;
}

// ---- conversions -------------------------------------------------------------------------------

template <int Resolution, uint8_t Unit = 0>
QString ShowFixed(Items& it, double v, QString& unit, bool) {
  if (Unit) unit = it.unitText(Unit);
  return FormatExp(it, v, Resolution, 0, Unit ? unit : QString());
}
inline std::optional<double> ToDouble(Items&, const Register&, FieldRef, const QString& text) {
  return Number(text);
}

QString ShowRatio(Items& it, ErrorRatio v, QString& unit, bool autoPrefix);
std::optional<ErrorRatio> ToRatio(Items& it, const Register& r, FieldRef field,
                                  const QString& text);

template <class T>
QString ShowDecimal(Items&, T v, QString&, bool) {
  return QString::number(v);
}
template <class T>
QString ShowBlankLed(Items&, T v, QString&, bool) {
  return strings::StrBlankLed(QString::number(v));
}
inline QString ShowHex(Items&, uint8_t v, QString&, bool) {
  return general::GnlToHexText(v, 0);
}
std::optional<int32_t> ToInt32(Items&, const Register&, FieldRef, const QString& text);
std::optional<int16_t> ToInt16(Items&, const Register&, FieldRef, const QString& text);
std::optional<uint8_t> ToByte(Items&, const Register&, FieldRef, const QString& text);
// The low eight bits of a "0x" hexadecimal text.
std::optional<uint8_t> HexToByte(Items&, const Register&, FieldRef, const QString& text);

template <const SuPair& P>
QString ShowPair(Items& it, uint8_t v, QString&, bool) {
  return SuToString(it.lang, P, v);
}
template <const SuPair& P>
std::optional<uint8_t> ToPair(Items& it, const Register&, FieldRef, const QString& text) {
  return SuToNumber(it.lang, P, text);
}

// ---- rows
// ----------------------------------------------------------------------------------------

// A value shown and read back with a translation pair / with its own text form.
template <const TvValue& V, const SuPair& P>
ItemRow PairRow(std::vector<int32_t> ids) {
  return ItemRow{
      std::move(ids), ItemShape::C, Get<uint8_t, V, ShowPair<P>>, Set<uint8_t, V, ToPair<P>>, 0,
      Writes(V)};
}
template <const TvValue& V, class T, Show<T> S, Convert<T> C>
ItemRow ValueRow(std::vector<int32_t> ids, ItemShape shape = ItemShape::C) {
  return ItemRow{std::move(ids), shape, Get<T, V, S>, Set<T, V, C>, 0, Writes(V)};
}

}  // namespace vdk::items::tv
