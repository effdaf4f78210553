// Big-endian field readers. Every read is bounded by the cursor's end.
#include <kxgen/kxgen.h>
#include <platform/autostr.h>

#include <bit>
#include <charconv>
#include <cstring>

namespace {

// The next n bytes, consumed; nullptr (and the cursor marked failed) when fewer remain.
const uint8_t* Take(GenCursor* c, size_t n) {
  if (!c) return nullptr;
  // Compares the bytes left with n instead of advancing first, so no pointer past the buffer is
  // formed. The order test must precede the subtraction, whose negative result would become a huge
  // size_t.
  if (!c->next || !c->end || c->end < c->next || size_t(c->end - c->next) < n) {
    c->failed = 1;
    return nullptr;
  }
  const uint8_t* p = c->next;
  c->next += n;
  return p;
}

uint32_t BigEndian(const uint8_t* p, size_t n) {
  // Holds at most four bytes: a fifth would shift the first one out. Bytes 01 02 give 1 * 256 + 2
  // = 258.
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

constexpr size_t kFloatTextSize = 12;  // "-32768E-128" and its NUL

// Decimal float field (16-bit mantissa, 8-bit exponent) as "<mantissa>E<exponent>".
bool FloatText(GenCursor* c, char (&text)[kFloatTextSize]) {
  text[0] = '\0';
  const uint8_t* p = Take(c, 3);
  if (!p) return false;
  // The narrowing casts supply the signs: bytes FF FE FF become mantissa -2 and exponent -1, so
  // the text is "-2E-1".
  const auto mantissa = static_cast<int16_t>(BigEndian(p, 2));
  const auto exponent = static_cast<int8_t>(p[2]);
  // Both conversions stop one byte short of the array, which keeps room for the NUL.
  char* end = std::to_chars(text, text + sizeof text - 1, int{mantissa}).ptr;
  *end++ = 'E';
  *std::to_chars(end, text + sizeof text - 1, int{exponent}).ptr = '\0';
  return true;
}

double FloatValue(GenCursor* c) {
  // Parsing the decimal text yields the nearest double, without the rounding error of scaling by a
  // power of ten.
  char text[kFloatTextSize];
  if (!FloatText(c, text)) return 0.0;
  double v = 0.0;
  std::from_chars(text, text + std::strlen(text), v);
  return v;
}

// A cursor over the bytes of a binary automation string.
GenCursor OverBytes(const char* bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  // A null string gives a cursor that Take refuses, so the decoders return 0 for it.
  return GenCursor{p, p ? p + AutoStrByteLen(bytes) : nullptr, 0};
}

}  // namespace

extern "C" {

int16_t GenGetUnsigned1Byte(GenCursor* cursor) noexcept {
  const uint8_t* p = Take(cursor, 1);
  return p ? int16_t{p[0]} : int16_t{0};
}

int16_t GenGetSigned1Byte(GenCursor* cursor) noexcept {
  const uint8_t* p = Take(cursor, 1);
  // int8_t first, then widened: FF gives -1, not 255.
  return p ? int16_t{static_cast<int8_t>(p[0])} : int16_t{0};
}

int32_t GenGetUnsigned2Byte(GenCursor* cursor) noexcept {
  const uint8_t* p = Take(cursor, 2);
  return p ? static_cast<int32_t>(BigEndian(p, 2)) : 0;
}

int32_t GenGetSigned2Byte(GenCursor* cursor) noexcept {
  // Not sign-extended: FF FE returns 65534, which is -2 only once narrowed to int16_t.
  return GenGetUnsigned2Byte(cursor);
}

uint32_t GenGetUnsigned4Byte(GenCursor* cursor) noexcept {
  const uint8_t* p = Take(cursor, 4);
  return p ? BigEndian(p, 4) : 0;
}

int32_t GenGetSigned4Byte(GenCursor* cursor) noexcept {
  return static_cast<int32_t>(GenGetUnsigned4Byte(cursor));
}

void GenGetFloatString(GenCursor* cursor, char* text) noexcept {
  char buf[kFloatTextSize];
  // On failure buf is "", so the caller's text is still terminated. A null text still consumes the
  // field.
  FloatText(cursor, buf);
  if (text) std::memcpy(text, buf, std::strlen(buf) + 1);
}

double GenGetDouble(GenCursor* cursor) noexcept {
  return FloatValue(cursor);
}

double GenGetDouble8Byte(GenCursor* cursor) noexcept {
  const uint8_t* p = Take(cursor, 8);
  if (!p) return 0.0;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
  // Reinterprets the bits as they are: 3F F0 and six zero bytes give 1.0.
  return std::bit_cast<double>(bits);
}

void GenGetDigits(GenCursor* cursor, char* out, int16_t count) noexcept {
  if (count < 0) {
    if (cursor) cursor->failed = 1;
    return;
  }
  const uint8_t* p = Take(cursor, static_cast<size_t>(count));
  // With a null out the bytes are skipped but still consumed.
  if (p && out && count > 0) std::memcpy(out, p, static_cast<size_t>(count));
}

int16_t GenBinStrToByte(const char* bytes) noexcept {
  GenCursor c = OverBytes(bytes);
  return GenGetUnsigned1Byte(&c);
}

int32_t GenBinStrToUint(const char* bytes) noexcept {
  GenCursor c = OverBytes(bytes);
  return GenGetUnsigned2Byte(&c);
}

uint32_t GenBinStrToUlong(const char* bytes) noexcept {
  GenCursor c = OverBytes(bytes);
  return GenGetUnsigned4Byte(&c);
}

float GenBinStrToSingle(const char* bytes) noexcept {
  GenCursor c = OverBytes(bytes);
  return static_cast<float>(FloatValue(&c));
}

}  // extern "C"
