// The tagged value of the inter-process settings protocol: a 32-bit type, then 20 bytes whose
// first bytes hold the value (little-endian).
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Sys {

struct IPC_VARIANT {
  enum : uint32_t { Int = 1, Unsigned = 2, Bool = 3, Double = 5 };

  uint32_t type = 0;
  unsigned char payload[20] = {};

  template <class T>
  static IPC_VARIANT make(uint32_t type, T value) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(payload));
    IPC_VARIANT v;
    v.type = type;
    std::memcpy(v.payload, &value, sizeof value);
    return v;
  }

  // The payload's first bytes as T, whatever the type says.
  template <class T>
  T raw() const {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(payload));
    T value;
    std::memcpy(&value, payload, sizeof value);
    return value;
  }
};
static_assert(sizeof(IPC_VARIANT) == 24);

}  // namespace Sys
