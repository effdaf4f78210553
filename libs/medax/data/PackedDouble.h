// A double that lies on a 4-byte boundary. Storage records are packed to 4 bytes and a data
// object's record starts 12 bytes into its block, so a double field is in general not 8-aligned:
// records hold their doubles as PackedDouble, which converts to and from double and is stored as
// a double (code 13). Arrays of it are copied to and from streams in one go.
#pragma once

#include <cstdint>
#include <cstring>

#include "Serialization/Codec.h"

namespace Sys {

struct PackedDouble {
  uint32_t words[2];

  PackedDouble() = default;
  PackedDouble(double v) { std::memcpy(words, &v, sizeof v); }  // NOLINT: stands for a double
  operator double() const {                                     // NOLINT
    double v;
    std::memcpy(&v, words, sizeof v);
    return v;
  }
};
static_assert(sizeof(PackedDouble) == 8 && alignof(PackedDouble) == 4);

// How a value of type T lies in a storage record.
template <class T>
struct StorageOf {
  using type = T;
};
template <>
struct StorageOf<double> {
  using type = PackedDouble;
};
template <class T>
using Stored = typename StorageOf<T>::type;

}  // namespace Sys

namespace Sys::Serialization {

template <>
struct Codec<Sys::PackedDouble> : CodecBase<Codec<Sys::PackedDouble>, Sys::PackedDouble> {
  static constexpr int code = kCodeDouble;
  static constexpr bool bulk = true;
  static uint32_t minSize(bool) { return 8; }
  static void put(Destination& d, const Sys::PackedDouble& v) { d.write(static_cast<double>(v)); }
  static void get(Source& s, Sys::PackedDouble& v) {
    double x = 0;
    s.read(x);
    v = x;
  }
};

}  // namespace Sys::Serialization
