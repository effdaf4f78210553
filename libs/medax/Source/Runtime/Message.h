// Payload buffers of the inter-process settings protocol: a read cursor over a received payload
// and a growing byte vector for a reply. Numbers are little-endian, texts end with a 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Unit.h"

namespace Sys {

class InputMessage {
 public:
  class OutOfDataError : public std::runtime_error {
   public:
    OutOfDataError() : std::runtime_error("Not enough data left in message to read") {}
  };

  // The payload is not owned and must stay valid while the message is read.
  InputMessage(const void* data, size_t length);

  uint8_t readByte();
  uint32_t readUnsigned();
  int32_t readInt();
  double readDouble();
  Unit::Type readUnit();
  // 16-bit characters up to a 0 character (consumed, not stored) or the end of the payload.
  std::u16string readWString();

  size_t position() const { return position_; }
  size_t length() const { return length_; }

 private:
  void take(void* out, size_t n);

  const unsigned char* data_;
  size_t length_;
  size_t position_ = 0;
};

class OutputMessage {
 public:
  void write(const void* bytes, size_t count);
  // The text and its terminating 0 byte.
  void writeString(const char* text);
  void writeUnsigned(uint32_t v) { write(&v, sizeof v); }
  void writeInt(int32_t v) { write(&v, sizeof v); }

  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

}  // namespace Sys
