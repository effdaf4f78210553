/*
 * Passes over stored values by their type code alone, so that a reader can step past members it
 * has not registered. SkipValue is the centre: fixed-size codes become one raw skip,
 * length-prefixed ones read their length first, and nested kinds recurse back into it. Each nested
 * kind holds a NestingGuard while it recurses, so stored data cannot drive the recursion without
 * limit.
 */
#include "Serialization/Skip.h"

#include <string>

namespace Sys::Serialization {

uint32_t FixedWireSize(int code) {
  switch (code) {
    case kCodeBool:
    case kCodeChar:
    case kCodeUChar:
      return 1;
    case kCodeWChar:
    case kCodeInt16:
    case kCodeUInt16:
      return 2;
    case kCodeInt:
    case kCodeUInt:
    case kCodeLong:
    case kCodeULong:
    case kCodeFloat:
    case kCodeEnum:
      return 4;
    case kCodeInt64:
    case kCodeUInt64:
    case kCodeDouble:
    case kCodeLongDouble:
      return 8;
    default:
      return 0;
  }
}

// Zero also covers forms that may take no bytes, such as an unversioned composite without members.
uint32_t MinWireSize(int code, bool versioned) {
  if (const uint32_t fixed = FixedWireSize(code)) return fixed;
  switch (code) {
    case kCodeString:
    case kCodeWString:
    case kCodeBlob:
      return 4;  // the length
    case kCodeComposite:
      return versioned ? 1 : 0;  // the end byte
    case kCodeCollection:
      return versioned ? 5 : 4;  // the count and the element code
    case kCodePair:
      return versioned ? 2 : 0;  // two type codes
    default:
      return 0;
  }
}

void SkipValue(Source& source, int code) {
  if (const uint32_t fixed = FixedWireSize(code)) {
    source.skipRaw(fixed);
    return;
  }
  switch (code) {
    case kCodeString:
    case kCodeWString:
    case kCodeBlob: {
      // The length counts stored bytes, also for wide strings, which are stored as UTF-8.
      uint32_t n = 0;
      source.read(n);
      source.skipRaw(n);
      return;
    }
    case kCodeComposite:
      SkipComposite(source);
      return;
    case kCodeCollection:
      SkipCollection(source);
      return;
    case kCodePair: {
      Source::NestingGuard guard(source);
      for (int k = 0; k < 2; ++k) {
        int inner = 0;
        source.readTypeCode(inner);
        SkipValue(source, inner);
      }
      return;
    }
    default:
      throw TypeMismatch(kErrUnknownType);
  }
}

void SkipElements(Source& source, int code, uint64_t count) {
  // An empty collection passes whatever its element code is.
  if (count == 0) return;
  if (const uint32_t fixed = FixedWireSize(code)) {
    // A 32-bit count times at most 8 bytes fits easily in 64 bits.
    source.skipRaw(count * fixed);
    return;
  }
  const uint32_t least = MinWireSize(code, source.isVersioned());
  if (least == 0) {
    // An unknown code, or elements whose extent only a versioned stream shows.
    if (source.isVersioned()) throw TypeMismatch(kErrUnknownType);
    throw ReadError(kErrReading);
  }
  // Every element takes at least `least` bytes: a count larger than the data fails here.
  source.requireAvailable(count * least);
  // If the source's end is unknown, the check above passes and the first short read ends this
  // loop.
  for (uint64_t k = 0; k < count; ++k) SkipValue(source, code);
}

void SkipCollection(Source& source) {
  Source::NestingGuard guard(source);
  uint32_t count = 0;
  source.read(count);
  int code = 0;
  source.readTypeCode(code);
  SkipElements(source, code, count);
}

void SkipComposite(Source& source) {
  Source::NestingGuard guard(source);
  unsigned char id = 0;
  source.read(id);
  // The end byte stands where an id would, with no type code after it.
  while (id != kEndOfComposite) {
    int code = 0;
    source.readTypeCode(code);
    SkipValue(source, code);
    source.read(id);
  }
}

}  // namespace Sys::Serialization
