// What the table-file families of the exports share: the boundary of a getter or setter, the
// codecs between the values at the door and the stored members, the definitions that an item
// table row expands to, and the load and save sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "Common/Exception.h"
#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "api/Boundary.h"
#include "api/CodeTables.h"
#include "api/Frame.h"
#include "setups/UnitMappings.h"

namespace Kdl::Api::Families {

inline void SetStatus(int16_t* status, int16_t code) {
  if (status) *status = code;
}

// Status 0, then the body; any exception is 7 with its text kept.
template <class F>
void Run(int16_t* status, F&& body) {
  SetStatus(status, kOk);
  RunExport(status, kPlainErrors, std::forward<F>(body));
}

// A 16-bit index from the door; a negative one is beyond every list (the classes refuse it).
inline size_t Index(int16_t index) {
  return index < 0 ? std::numeric_limits<size_t>::max() : static_cast<size_t>(index);
}

// The codecs of the item tables: in<T>(door value) gives the stored value of the member's type
// T, out<O>(stored) the value at the door.
struct Codec_Plain {
  template <class T, class V>
  static T in(V v) {
    return static_cast<T>(v);
  }
  template <class O, class V>
  static O out(V v) {
    return static_cast<O>(v);
  }
};

template <const CodeTable& Table>
struct TableCodec {
  template <class T, class V>
  static T in(V v) {
    return static_cast<T>(Table.reverse(static_cast<int32_t>(v)));
  }
  template <class O, class V>
  static O out(V v) {
    return static_cast<O>(Table.forward(static_cast<uint32_t>(v)));
  }
};
using Codec_Detector = TableCodec<Codes::kDetector>;
using Codec_Unit = TableCodec<Codes::kUnit>;
using Codec_TvStandard = TableCodec<Codes::kTvStandard>;
using Codec_Bitstream = TableCodec<Codes::kBitstream>;
using Codec_SymbolLoop = TableCodec<Codes::kSymbolLoop>;
using Codec_ChannelAdaption = TableCodec<Codes::kChannelAdaption>;
using Codec_LockCondition = TableCodec<Codes::kLockCondition>;
using Codec_SidebandPosition = TableCodec<Codes::kSidebandPosition>;
using Codec_Dvbt2Profile = TableCodec<Codes::kDvbt2Profile>;
using Codec_LimitCheckMode = TableCodec<Codes::kLimitCheckMode>;

// A unit code stored as an amplitude unit (through its unit type).
struct Codec_AmptUnit {
  template <class T, class V>
  static T in(V v) {
    return static_cast<T>(
        Kdl::SA::UnitTypeToAmptUnit(Codes::kUnit.reverse(static_cast<int32_t>(v))));
  }
  template <class O, class V>
  static O out(V v) {
    return static_cast<O>(Codes::kUnit.forward(
        static_cast<uint32_t>(Kdl::SA::AmptUnitToUnitType(static_cast<uint32_t>(v)))));
  }
};

// A transducer's number of directions: 0 to 3.
struct Codec_Directions {
  template <class T, class V>
  static T in(V v) {
    if (v < 0 || v > 3) throw std::out_of_range("number of directions out of range");
    return static_cast<T>(v);
  }
  template <class O, class V>
  static O out(V v) {
    return static_cast<O>(v);
  }
};

// The two exports of an item table row I(Object, get, set, shape, kind, member, codec), on the
// object that Object() returns.
#define MEDAX_ITEM_DEFINE(Object, getter, setter, shape, kind, member, codec) \
  MEDAX_ITEM_DEFINE_##shape(Object, getter, setter, kind, member, codec)
#define MEDAX_ITEM_DEFINE_VALUE(Object, getter, setter, kind, member, codec)          \
  extern "C" void getter(int16_t* status, MEDAX_OUT_##kind* value) noexcept {         \
    namespace F = ::Kdl::Api::Families;                                               \
    F::Run(status, [&] {                                                              \
      const auto v = F::Codec_##codec::out<MEDAX_OUT_##kind>(Object().get##member()); \
      if (value) *value = v;                                                          \
    });                                                                               \
  }                                                                                   \
  extern "C" void setter(int16_t* status, MEDAX_IN_##kind value) noexcept {           \
    namespace F = ::Kdl::Api::Families;                                               \
    F::Run(status, [&] {                                                              \
      auto& o = Object();                                                             \
      o.set##member(F::Codec_##codec::in<decltype(o.get##member())>(value));          \
    });                                                                               \
  }
#define MEDAX_ITEM_DEFINE_INDEX(Object, getter, setter, kind, member, codec)                 \
  extern "C" void getter(int16_t* status, int16_t index, MEDAX_OUT_##kind* value) noexcept { \
    namespace F = ::Kdl::Api::Families;                                                      \
    F::Run(status, [&] {                                                                     \
      const auto v =                                                                         \
          F::Codec_##codec::out<MEDAX_OUT_##kind>(Object().get##member(F::Index(index)));    \
      if (value) *value = v;                                                                 \
    });                                                                                      \
  }                                                                                          \
  MEDAX_ITEM_DEFINE_INDEX_SETTER(Object, setter, kind, member, codec)
#define MEDAX_ITEM_DEFINE_INDEX_SETTER(Object, setter, kind, member, codec)                \
  extern "C" void setter(int16_t* status, int16_t index, MEDAX_IN_##kind value) noexcept { \
    namespace F = ::Kdl::Api::Families;                                                    \
    F::Run(status, [&] {                                                                   \
      auto& o = Object();                                                                  \
      const size_t i = F::Index(index);                                                    \
      o.set##member(i, F::Codec_##codec::in<decltype(o.get##member(i))>(value));           \
    });                                                                                    \
  }

// The load of every family: the path (a null one reads as empty, status 4, until the open
// fails), then load(path); 52, 54, 55 and 7, each with the error text.
template <class Load>
void LoadFile(int16_t* status, const char* const* path, Load&& load) {
  SetStatus(status, kOk);
  RunExport(status, ErrorCodes{kTypeMismatch, kReadError, 0, kPointerError, true}, [&] {
    const std::filesystem::path file = PathFromText(InText(status, path));
    load(file);
  });
}

// The read into a copy made by `fresh`, taken only when the whole file was read.
template <class T, class Fresh>
void LoadFamily(int16_t* status, const char* const* path, T& current, Fresh&& fresh) {
  LoadFile(status, path, [&](const std::filesystem::path& file) {
    auto copy = fresh();
    Sys::Serialization::LoadFile(copy, file);
    current = std::move(copy);
  });
}

// The save of every family after its check passed: 52 (no text), 53, 55, 7 (with the text).
template <class Save>
void SaveFamily(int16_t* status, const char* const* path, Save&& save) {
  SetStatus(status, kOk);
  RunExport(status, ErrorCodes{0, 0, kWriteError, kPointerError, true}, [&] {
    const std::filesystem::path file = PathFromText(InText(status, path));
    try {
      save(file);
    } catch (const Sys::Serialization::TypeMismatch&) {
      SetStatus(status, kTypeMismatch);
    }
  });
}

// Text getters and setters.
template <class Get>
char16_t* GetText(int16_t* status, Get&& get) {
  char16_t* text = nullptr;
  Run(status, [&] { text = OutText(status, get()); });
  return text;
}
template <class Get>
char16_t* GetWideText(int16_t* status, Get&& get) {
  char16_t* text = nullptr;
  Run(status, [&] { text = OutWideText(status, get()); });
  return text;
}

}  // namespace Kdl::Api::Families
