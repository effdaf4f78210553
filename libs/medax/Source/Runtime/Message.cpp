/*
 * Copies fields out of a received payload at a moving cursor, and builds a reply by appending raw
 * bytes to a vector. The typed reads all go through take, which checks the bound and advances the
 * cursor, so fields must be read in the order they were sent.
 */
#include "Runtime/Message.h"

#include <cstring>

namespace Sys {

InputMessage::InputMessage(const void* data, size_t length)
    : data_(static_cast<const unsigned char*>(data)), length_(data ? length : 0) {}

void InputMessage::take(void* out, size_t n) {
  // position_ never exceeds length_, so this subtraction cannot wrap, while position_ + n could.
  // With 3 bytes left, readUnsigned throws and the cursor stays put.
  if (length_ - position_ < n) throw OutOfDataError();
  std::memcpy(out, data_ + position_, n);
  position_ += n;
}

uint8_t InputMessage::readByte() {
  uint8_t v = 0;
  take(&v, sizeof v);
  return v;
}

uint32_t InputMessage::readUnsigned() {
  uint32_t v = 0;
  take(&v, sizeof v);
  return v;
}

int32_t InputMessage::readInt() {
  int32_t v = 0;
  take(&v, sizeof v);
  return v;
}

double InputMessage::readDouble() {
  double v = 0;
  take(&v, sizeof v);
  return v;
}

Unit::Type InputMessage::readUnit() {
  return static_cast<Unit::Type>(readUnsigned());
}

std::u16string InputMessage::readWString() {
  std::u16string out;
  while (position_ < length_) {
    char16_t c = 0;
    take(&c, sizeof c);
    if (c == 0) break;
    out += c;
  }
  return out;
}

void OutputMessage::write(const void* bytes, size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  bytes_.insert(bytes_.end(), p, p + count);
}

void OutputMessage::writeString(const char* text) {
  write(text, std::strlen(text) + 1);
}

}  // namespace Sys
