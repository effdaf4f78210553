// How each field type is stored: its type code and its value bytes. Members (Members.h) bind a
// field and use the codec of its type; collections use the codec of their element type.
//
// Supported field types: bool, char, unsigned char, char16_t, int16_t, uint16_t, int32_t,
// uint32_t, LongInt, ULongInt, int64_t, uint64_t, float, double, long double, enumerations of 32
// bits (declare them with a fixed underlying type), std::string, std::u16string, classes derived
// from Serializeable, plain types with a registerNonIntrusiveMembers function, std::vector,
// fixed arrays (T[N], std::array), TruncatedCollection, and pointers (T*, std::unique_ptr) to
// any of the composite or collection kinds. Other types do not compile.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Serialization/Errors.h"
#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"
#include "Serialization/Skip.h"
#include "Serialization/Stream.h"

namespace Sys::Serialization {

// The used front part of a fixed array: a write stores `limit` elements, a read takes at most
// `limit` and records in `count` how many it took.
template <class T>
struct TruncatedCollection {
  T* values = nullptr;
  uint32_t capacity = 0;
  uint32_t limit = 0;
  uint32_t count = 0;

  TruncatedCollection(T* v, uint32_t cap, uint32_t lim) : values(v), capacity(cap), limit(lim) {}
  template <size_t N>
  explicit TruncatedCollection(T (&array)[N])
      : values(array), capacity(static_cast<uint32_t>(N)), limit(static_cast<uint32_t>(N)) {}
};

// A plain type that is stored as a composite through a free function, found by argument-dependent
// lookup:   void registerNonIntrusiveMembers(MemberMap& map, T& value);
template <class T>
concept NonIntrusiveComposite = requires(MemberMap& m, T& t) {
  registerNonIntrusiveMembers(m, t);
};

template <class T>
concept StoredObject = std::is_base_of_v<Serializeable, T>;

// A temporary composite over a plain value (see NonIntrusiveComposite).
template <class T>
class NonIntrusiveCompositeWrapper : public Serializeable {
 public:
  explicit NonIntrusiveCompositeWrapper(T* value) : value_(value) {}
  void registerMembers(MemberMap& map) override { registerNonIntrusiveMembers(map, *value_); }

 private:
  T* value_;
};

template <class T>
struct Codec;  // no codec: the type cannot be stored

// writeTagged: the type code and the value. readTagged: check the code, then read the value.
// put/get: the value alone (the elements of a collection).
template <class Self, class T>
struct CodecBase {
  static void writeTagged(Destination& d, const T& v) {
    if constexpr (Self::bulk || std::is_same_v<T, bool>) {
      // A write-behind block takes codes and values as stored: both are put in place.
      constexpr size_t size = std::is_same_v<T, bool> ? 1 : sizeof(T);
      char* at = d.roomBegin();
      if (static_cast<size_t>(d.roomEnd() - at) > size) {
        at[0] = static_cast<char>(Self::code);
        if constexpr (std::is_same_v<T, bool>)
          at[1] = v ? 1 : 0;
        else
          std::memcpy(at + 1, static_cast<const void*>(&v), sizeof(T));
        d.fillBuffered(1 + size);
        return;
      }
    }
    d.writeTypeCode(Self::code);
    Self::put(d, v);
  }
  static void readTagged(Source& s, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      // The code and the byte in place, as for the bulk kinds; any byte but 0 is true.
      const char* at = s.bufferedBegin();
      if (s.bufferedEnd() - at > 1 && static_cast<unsigned char>(*at) == Self::code) {
        v = at[1] != 0;
        s.consumeBuffered(2);
        return;
      }
    }
    if constexpr (Self::bulk) {
      // A read-ahead block holds codes and values as stored: the value is taken in place when
      // its code is the one expected (else the checked read below raises as always).
      const char* at = s.bufferedBegin();
      if (static_cast<size_t>(s.bufferedEnd() - at) > sizeof(T) &&
          static_cast<unsigned char>(*at) == Self::code) {
        std::memcpy(static_cast<void*>(&v), at + 1, sizeof(T));
        s.consumeBuffered(1 + sizeof(T));
        return;
      }
    }
    CheckCode(s, Self::code);
    Self::get(s, v);
  }
};

// Raises TypeMismatch unless the next type code is the one T is stored with (passes always on an
// unversioned source).
template <class T>
void CheckType(Source& source) {
  CheckCode(source, Codec<T>::code);
}

namespace detail {

// Numbers. `bulk`: the in-memory bytes equal the stored bytes, so arrays copy in one go.
template <class T, int Code, bool Bulk>
struct NumberCodec : CodecBase<NumberCodec<T, Code, Bulk>, T> {
  static constexpr int code = Code;
  static constexpr bool bulk = Bulk;
  static uint32_t minSize(bool) { return FixedWireSize(Code); }
  static void put(Destination& d, const T& v) { d.write(v); }
  static void get(Source& s, T& v) { s.read(v); }
};

// Reads without a known end are done in steps of this many bytes.
inline constexpr size_t kStepBytes = size_t{1} << 20;

template <class E>
void putElements(Destination& d, const E* values, size_t n) {
  if constexpr (Codec<E>::bulk) {
    if (!d.putBuffered(values, n * sizeof(E))) d.writeRaw(values, n * sizeof(E));
  } else {
    for (size_t k = 0; k < n; ++k) Codec<E>::put(d, values[k]);
  }
}

// Reads n elements into existing places.
template <class E>
void getElements(Source& s, E* values, size_t n) {
  if constexpr (Codec<E>::bulk) {
    // From the read-ahead block without a virtual call when it holds them all.
    if (!s.takeBuffered(values, n * sizeof(E))) s.readRaw(values, n * sizeof(E));
  } else {
    s.requireAvailable(uint64_t{n} * Codec<E>::minSize(s.isVersioned()));
    for (size_t k = 0; k < n;) {
      // Runs of elements in their fixed written layout at once; the rest one by one.
      if constexpr (requires { E::ReadFixedRun(s, values, n); }) {
        k += E::ReadFixedRun(s, values + k, n - k);
        if (k == n) break;
      }
      Codec<E>::get(s, values[k++]);
    }
  }
}

// Appends `count` stored elements. Nothing is reserved from the count: it is checked against the
// bytes left first, and without a known end the vector grows only as data arrives.
template <class E>
void appendElements(Source& s, std::vector<E>& v, uint32_t count) {
  if constexpr (Codec<E>::bulk) {
    s.requireAvailable(uint64_t{count} * sizeof(E));
    const size_t step = s.remaining() ? size_t{count} : std::max<size_t>(1, kStepBytes / sizeof(E));
    size_t done = 0;
    while (done < count) {
      const size_t take = std::min<size_t>(count - done, step);
      v.resize(done + take);
      s.readRaw(v.data() + done, take * sizeof(E));
      done += take;
    }
  } else {
    s.requireAvailable(uint64_t{count} * Codec<E>::minSize(s.isVersioned()));
    for (uint32_t k = 0; k < count; ++k) {
      E element{};
      Codec<E>::get(s, element);
      v.push_back(std::move(element));
    }
  }
}

// A fixed number of places: take what fits, skip the rest so that the stream stays in step.
template <class E>
void getFixed(Source& s, E* values, uint32_t places, uint32_t* taken) {
  if constexpr (Codec<E>::bulk) {
    // Count, element code and elements at once from the read-ahead block when it holds them all
    // and they fit; else value by value below.
    const char* at = s.bufferedBegin();
    const auto have = static_cast<size_t>(s.bufferedEnd() - at);
    if (have > sizeof(uint32_t) && static_cast<unsigned char>(at[4]) == Codec<E>::code) {
      uint32_t stored = 0;
      std::memcpy(&stored, at, sizeof stored);
      const size_t bytes = size_t{stored} * sizeof(E);
      if (stored <= places && bytes <= have - 5) {
        if (taken) *taken = stored;
        CopyBytes(static_cast<void*>(values), at + 5, bytes);
        s.consumeBuffered(5 + bytes);
        return;
      }
    }
  }
  uint32_t stored = 0;
  if (!s.takeBuffered(&stored, sizeof stored)) s.read(stored);
  const uint32_t n = std::min(stored, places);
  if (taken) *taken = n;
  CheckType<E>(s);
  getElements(s, values, n);
  if (stored != n) SkipElements(s, Codec<E>::code, stored - n);
}

template <class E>
void putFixed(Destination& d, const E* values, size_t n) {
  if (n > std::numeric_limits<uint32_t>::max()) throw WriteError(kErrWriting);
  const auto count = static_cast<uint32_t>(n);
  // The count and the element code in place when a write-behind block has room.
  char* at = d.roomBegin();
  if (d.roomEnd() - at >= 5) {
    std::memcpy(at, &count, sizeof count);
    at[4] = static_cast<char>(Codec<E>::code);
    d.fillBuffered(5);
  } else {
    d.write(count);
    d.writeTypeCode(Codec<E>::code);
  }
  putElements(d, values, n);
}

}  // namespace detail

template <>
struct Codec<bool> : detail::NumberCodec<bool, kCodeBool, false> {};
template <>
struct Codec<char> : detail::NumberCodec<char, kCodeChar, true> {};
template <>
struct Codec<unsigned char> : detail::NumberCodec<unsigned char, kCodeUChar, true> {};
template <>
struct Codec<char16_t> : detail::NumberCodec<char16_t, kCodeWChar, true> {};
template <>
struct Codec<int16_t> : detail::NumberCodec<int16_t, kCodeInt16, true> {};
template <>
struct Codec<uint16_t> : detail::NumberCodec<uint16_t, kCodeUInt16, true> {};
template <>
struct Codec<int32_t> : detail::NumberCodec<int32_t, kCodeInt, true> {};
template <>
struct Codec<uint32_t> : detail::NumberCodec<uint32_t, kCodeUInt, true> {};
template <>
struct Codec<LongInt> : detail::NumberCodec<LongInt, kCodeLong, true> {};
template <>
struct Codec<ULongInt> : detail::NumberCodec<ULongInt, kCodeULong, true> {};
template <>
struct Codec<int64_t> : detail::NumberCodec<int64_t, kCodeInt64, true> {};
template <>
struct Codec<uint64_t> : detail::NumberCodec<uint64_t, kCodeUInt64, true> {};
template <>
struct Codec<float> : detail::NumberCodec<float, kCodeFloat, true> {};
template <>
struct Codec<double> : detail::NumberCodec<double, kCodeDouble, true> {};
template <>
struct Codec<long double> : detail::NumberCodec<long double, kCodeLongDouble, false> {};

// Enumerations: code 20 and the value as an unsigned 32-bit number, without a range check.
template <class E>
requires std::is_enum_v<E>
struct Codec<E> : CodecBase<Codec<E>, E> {
  static_assert(sizeof(E) == 4, "stored enumerations are 32-bit");
  static constexpr int code = kCodeEnum;
  static constexpr bool bulk = true;
  static uint32_t minSize(bool) { return 4; }
  static void put(Destination& d, const E& v) { d.write(static_cast<uint32_t>(v)); }
  static void get(Source& s, E& v) {
    uint32_t raw = 0;
    s.read(raw);
    v = static_cast<E>(raw);
  }
};

template <>
struct Codec<std::string> : CodecBase<Codec<std::string>, std::string> {
  static constexpr int code = kCodeString;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool) { return 4; }
  static void put(Destination& d, const std::string& v) { d.write(v); }
  static void get(Source& s, std::string& v) { s.read(v); }
};

template <>
struct Codec<std::u16string> : CodecBase<Codec<std::u16string>, std::u16string> {
  static constexpr int code = kCodeWString;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool) { return 4; }
  static void put(Destination& d, const std::u16string& v) { d.write(v); }
  static void get(Source& s, std::u16string& v) { s.read(v); }
};

// Nested objects, data objects and settings: code 17 and the object's members.
template <StoredObject T>
struct Codec<T> : CodecBase<Codec<T>, T> {
  static constexpr int code = kCodeComposite;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return versioned ? 1 : 0; }
  // Writing does not change the object; the drivers take it as modifiable for its hooks.
  static void put(Destination& d, const T& v) { SerializeAs(const_cast<T&>(v), d); }
  static void get(Source& s, T& v) { UnserializeAs(v, s); }
};

template <NonIntrusiveComposite T>
requires(!StoredObject<T>) struct Codec<T> : CodecBase<Codec<T>, T> {
  static constexpr int code = kCodeComposite;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return versioned ? 1 : 0; }
  static void put(Destination& d, const T& v) {
    NonIntrusiveCompositeWrapper<T> wrapper(const_cast<T*>(&v));
    SerializeAs(wrapper, d, true);
  }
  static void get(Source& s, T& v) {
    NonIntrusiveCompositeWrapper<T> wrapper(&v);
    UnserializeAs(wrapper, s, true);
  }
};

// std::vector: the count, the element code once, the elements. A read empties the vector first.
template <class E>
struct Codec<std::vector<E>> : CodecBase<Codec<std::vector<E>>, std::vector<E>> {
  static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be stored");
  static constexpr int code = kCodeCollection;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return versioned ? 5 : 4; }
  static void put(Destination& d, const std::vector<E>& v) {
    detail::putFixed(d, v.data(), v.size());
  }
  static void get(Source& s, std::vector<E>& v) {
    uint32_t count = 0;
    s.read(count);
    CheckType<E>(s);
    v.clear();
    detail::appendElements(s, v, count);
    if (v.size() != count) throw ReadError(kErrSizeMismatch);
  }
};

// Fixed arrays: all N elements are written; a read takes what fits and keeps the other places.
template <class E, size_t N>
struct Codec<E[N]> : CodecBase<Codec<E[N]>, E[N]> {
  static constexpr int code = kCodeCollection;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return versioned ? 5 : 4; }
  static void put(Destination& d, const E (&v)[N]) { detail::putFixed(d, v, N); }
  static void get(Source& s, E (&v)[N]) {
    detail::getFixed(s, v, static_cast<uint32_t>(N), nullptr);
  }
};

template <class E, size_t N>
struct Codec<std::array<E, N>> : CodecBase<Codec<std::array<E, N>>, std::array<E, N>> {
  static constexpr int code = kCodeCollection;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return versioned ? 5 : 4; }
  static void put(Destination& d, const std::array<E, N>& v) { detail::putFixed(d, v.data(), N); }
  static void get(Source& s, std::array<E, N>& v) {
    detail::getFixed(s, v.data(), static_cast<uint32_t>(N), nullptr);
  }
};

template <class E>
struct Codec<TruncatedCollection<E>>
    : CodecBase<Codec<TruncatedCollection<E>>, TruncatedCollection<E>> {
  static constexpr int code = kCodeCollection;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return versioned ? 5 : 4; }
  static void put(Destination& d, const TruncatedCollection<E>& v) {
    detail::putFixed(d, v.values, std::min(v.limit, v.capacity));
  }
  static void get(Source& s, TruncatedCollection<E>& v) {
    detail::getFixed(s, v.values, std::min(v.limit, v.capacity), &v.count);
  }
};

// Pointers (not owning or owning) to a stored kind: a null pointer fails with PointerError before
// anything is written or read; a read fills the object pointed to and never replaces it.
template <class P, class T>
struct PointerCodec {
  static constexpr int code = Codec<T>::code;
  static constexpr bool bulk = false;
  static uint32_t minSize(bool versioned) { return Codec<T>::minSize(versioned); }
  static void writeTagged(Destination& d, const P& p) { Codec<T>::writeTagged(d, deref(p)); }
  static void readTagged(Source& s, P& p) { Codec<T>::readTagged(s, deref(p)); }
  static void put(Destination& d, const P& p) { Codec<T>::put(d, deref(p)); }
  static void get(Source& s, P& p) { Codec<T>::get(s, deref(p)); }

 private:
  static T& deref(const P& p) {
    if (!p) throw PointerError(kErrNullPointer);
    return *p;
  }
};

template <class T>
struct Codec<T*> : PointerCodec<T*, T> {};
template <class T>
struct Codec<std::unique_ptr<T>> : PointerCodec<std::unique_ptr<T>, T> {};

}  // namespace Sys::Serialization
