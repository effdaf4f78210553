// Type checks and skipping of values that nobody reads.
#pragma once

#include <cstdint>

#include "Serialization/Errors.h"
#include "Serialization/Stream.h"

namespace Sys::Serialization {

// Reads a type code and raises TypeMismatch when it is not `expected`. On an unversioned source
// nothing is read and the check passes.
inline void CheckCode(Source& source, int expected) {
  // A read-ahead block holds the codes as stored: the expected one is taken in place (any other
  // byte takes the checked read below).
  const char* at = source.bufferedBegin();
  if (at != source.bufferedEnd() && static_cast<unsigned char>(*at) == expected) {
    source.consumeBuffered(1);
    return;
  }
  int code = expected;
  source.readTypeCode(code);
  if (code != expected) throw TypeMismatch(kErrUnexpectedType);
}

// Reads and drops one value whose type code has been read already.
void SkipValue(Source& source, int code);
// Reads and drops a collection (its count, element code and elements).
void SkipCollection(Source& source);
// Reads and drops a composite (member entries up to the end byte).
void SkipComposite(Source& source);
// Reads and drops `count` elements of one type code (no codes in front of them).
void SkipElements(Source& source, int code, uint64_t count);

// The stored size of a value of a fixed-size type code, or 0 for the others.
uint32_t FixedWireSize(int code);
// The least number of bytes that one element of the given code takes on a stream; 0 for an
// unknown code.
uint32_t MinWireSize(int code, bool versioned);

}  // namespace Sys::Serialization
