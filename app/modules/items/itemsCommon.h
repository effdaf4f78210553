// What the item families share inside the items area: the register check, the "- - -" test,
// name cleaning and the formatter calls.
#pragma once

#include <QString>
#include <cstring>
#include <optional>

#include "modules/codes/translate.h"
#include "modules/items/value.h"
#include "modules/shell/debug.h"
#include "modules/shell/strings.h"

namespace vdk::items {

// The register of an id, or null after reporting `procedure` (nothing else happens then).
inline Register* Check(const Items& it, int16_t rgId, const char* procedure) {
  Register* r = it.reg(rgId);
  debug::DbgAssert(r != nullptr, QString::fromLatin1(procedure));
  return r;
}

inline bool IsNone(const Items& it, const QString& text) {
  return text == it.noValue();
}

// Cleans a name field for showing it (control characters to blanks up to the first NUL, or only
// cut at the first NUL), writes the cleaned text back blank-padded, and answers it untrimmed.
QString CleanPrintable(char* field, size_t size);
QString CleanTrimNull(char* field, size_t size);
template <size_t N>
QString CleanPrintable(char (&field)[N]) {
  return CleanPrintable(field, N);
}
template <size_t N>
QString CleanTrimNull(char (&field)[N]) {
  return CleanTrimNull(field, N);
}

// Right-trimmed (blanks only).
QString TrimRight(const QString& text);

// The formatters with the unit text in and out.
inline QString ValueFormat(const Items& it, double v, QString& unit, bool autoPrefix) {
  return it.str.StrValueFormat(v, unit, autoPrefix);
}
inline QString FormatValueUnit(const Items& it, double v, QString& unit, bool autoPrefix) {
  return it.str.StrFormatValueUnit(v, unit, 0, false, autoPrefix);
}
// StrFormatValueExp whose returned unit is not used.
inline QString FormatExp(const Items& it, double v, int r, int p, const QString& unit) {
  QString out;
  return it.str.StrFormatValueExp(v, r, p, unit, out);
}

// The number of a text ("reads as a number" and the conversion are one rule).
inline std::optional<double> Number(const QString& text) {
  return strings::EgStrToDouble(text);
}

// Reading and writing a field by its place in the register records (packed fields are copied,
// never referenced).
inline char* FieldAt(Register& r, FieldRef f) {
  return reinterpret_cast<char*>(static_cast<RegisterRecords*>(&r)) + f.offset;
}
inline const char* FieldAt(const Register& r, FieldRef f) {
  return reinterpret_cast<const char*>(static_cast<const RegisterRecords*>(&r)) + f.offset;
}
inline double GetDouble(const Register& r, FieldRef f) {
  double v;
  std::memcpy(&v, FieldAt(r, f), sizeof v);
  return v;
}
inline void PutDouble(Register& r, FieldRef f, double v) {
  std::memcpy(FieldAt(r, f), &v, sizeof v);
}
inline uint8_t GetByte(const Register& r, FieldRef f) {
  return static_cast<uint8_t>(*FieldAt(r, f));
}
inline void PutByte(Register& r, FieldRef f, uint8_t v) {
  *FieldAt(r, f) = static_cast<char>(v);
}

inline float GetFloat(const Register& r, FieldRef f) {
  float v;
  std::memcpy(&v, FieldAt(r, f), sizeof v);
  return v;
}
inline void PutFloat(Register& r, FieldRef f, float v) {
  std::memcpy(FieldAt(r, f), &v, sizeof v);
}
// A number as a 4-byte float; empty when it is no number or outside the float range.
std::optional<float> ToFloat(std::optional<double> n);
// The number of the last `count` characters of a label (a leading blank allowed) when it lies in
// first..last; empty otherwise.
std::optional<int> LabelNumber(const QString& label, int count, int first, int last);

// A result's number under a valid byte (which other numbers may share), with its unit number
// where the record keeps one.
template <FieldRef Valid, FieldRef Value, bool KeepUnit = false, FieldRef Unit = Valid>
bool SetFlagged(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetResult");
  if (!r) return false;
  if (items::IsNone(it, c.value)) {
    items::PutByte(*r, Valid, 0);
    items::PutDouble(*r, Value, 0);
    if (KeepUnit) items::PutByte(*r, Unit, 0);
    return true;
  }
  const auto n = items::Number(c.value);
  if (!n) return false;
  items::PutByte(*r, Valid, 1);
  items::PutDouble(*r, Value, *n);
  if (KeepUnit) items::PutByte(*r, Unit, it.unitNumber(c.unit));
  return true;
}

// The value of a line whose unit is an SI-prefixed form of the item's own unit (text
// `baseTextId`), in that unit; any other unit text leaves the number as it is.
double ScaleByPrefix(const Items& it, double number, const QString& unit, int32_t baseTextId);

}  // namespace vdk::items
