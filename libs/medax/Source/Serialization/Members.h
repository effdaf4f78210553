// The member kinds that classes register:
//
//   void registerMembers(MemberMap& map) override {
//     map.add(0, Var(valid));                          // a field, stored by its type (Codec.h)
//     map.add(5, VarAs<LongInt>(offset));              // an int32_t field stored with code 8
//     map.add(7, Fun(setting, &S::value, &S::set));    // a getter and setter pair
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Serialization/Codec.h"
#include "Serialization/DirectMembers.h"
#include "Serialization/Member.h"

namespace Sys::Serialization {

// The functions of the members that Var, VarAs and Fun give, over what they are bound to.
namespace detail {
template <class T>
void ReadVar(void* field, const void*, Source& source) {
  Codec<T>::readTagged(source, *static_cast<T*>(field));
}
template <class T>
void WriteVar(void* field, const void*, Destination& destination) {
  Codec<T>::writeTagged(destination, *static_cast<T*>(field));
}
// A field of type F stored as type W (both ways converted with static_cast).
template <class W, class F>
void ReadAs(void* field, const void*, Source& source) {
  W value{};
  Codec<W>::readTagged(source, value);
  *static_cast<F*>(field) = static_cast<F>(value);
}
template <class W, class F>
void WriteAs(void* field, const void*, Destination& destination) {
  Codec<W>::writeTagged(destination, static_cast<W>(*static_cast<F*>(field)));
}

// A getter and a setter of an object of class C, held in a bound member's own data.
template <class Getter, class Setter>
struct Calls {
  Getter getter;
  Setter setter;
};
template <class C, class Getter>
using CallValue = std::remove_cvref_t<std::invoke_result_t<Getter, C&>>;

template <class C, class Getter, class Setter>
void ReadCall(void* object, const void* extra, Source& source) {
  auto calls = BoundMember::ExtraAs<Calls<Getter, Setter>>(extra);
  CallValue<C, Getter> value{};
  Codec<CallValue<C, Getter>>::readTagged(source, value);
  std::invoke(calls.setter, *static_cast<C*>(object), std::move(value));
}
template <class C, class Getter, class Setter>
void WriteCall(void* object, const void* extra, Destination& destination) {
  auto calls = BoundMember::ExtraAs<Calls<Getter, Setter>>(extra);
  using V = CallValue<C, Getter>;
  Codec<V>::writeTagged(destination,
                        static_cast<V>(std::invoke(calls.getter, *static_cast<C*>(object))));
}
}  // namespace detail

// A member bound to a getter and a setter. Reading checks the type, reads a value and hands it
// to the setter; whatever the setter raises passes through.
template <class V>
class MemberFun final : public Member {
 public:
  MemberFun(std::function<V()> getter, std::function<void(V)> setter)
      : getter_(std::move(getter)), setter_(std::move(setter)) {}
  void read(Source& source) override {
    V value{};
    Codec<V>::readTagged(source, value);
    setter_(std::move(value));
  }
  void write(Destination& destination) override { Codec<V>::writeTagged(destination, getter_()); }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
};

// The same over a getter and a setter of an object, called straight (what Fun makes).
template <class C, class Getter, class Setter>
class MemberCall final : public Member {
 public:
  using V = std::remove_cvref_t<std::invoke_result_t<Getter, C&>>;

  MemberCall(C& object, Getter getter, Setter setter)
      : object_(&object), getter_(std::move(getter)), setter_(std::move(setter)) {}
  void read(Source& source) override {
    V value{};
    Codec<V>::readTagged(source, value);
    std::invoke(setter_, *object_, std::move(value));
  }
  void write(Destination& destination) override {
    Codec<V>::writeTagged(destination, static_cast<V>(std::invoke(getter_, *object_)));
  }

 private:
  C* object_;
  Getter getter_;
  Setter setter_;
};

// The read and write functions of a direct member (DirectMembers.h) over a getter and a setter
// of class C: the value as Fun's member reads and writes it.
template <class C, auto Getter, auto Setter>
void ReadThroughSetter(void* object, uint32_t, Source& source) {
  using V = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), C&>>;
  V value{};
  Codec<V>::readTagged(source, value);
  std::invoke(Setter, *static_cast<C*>(object), std::move(value));
}
template <class C, auto Getter>
void WriteThroughGetter(void* object, uint32_t, Destination& destination) {
  using V = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), C&>>;
  Codec<V>::writeTagged(destination, static_cast<V>(std::invoke(Getter, *static_cast<C*>(object))));
}

// A member bound to a field of the object; the object must outlive the member map.
template <class T>
BoundMember Var(T& field) {
  return {&detail::ReadVar<T>, &detail::WriteVar<T>, &field};
}

// A member bound to a field of type F but stored as type W (both ways converted with
// static_cast), for example an int32_t field stored as LongInt.
template <class W, class F>
BoundMember VarAs(F& field) {
  return {&detail::ReadAs<W, F>, &detail::WriteAs<W, F>, &field};
}

// getter: a member function of C returning the value; setter: a member function of C taking it
// (by value or by constant reference). Held by value where the pair is small and plain (member
// functions, plain functions, small lambdas); otherwise a member object.
template <class C, class Getter, class Setter>
auto Fun(C& object, Getter getter, Setter setter) {
  using Pair = detail::Calls<Getter, Setter>;
  if constexpr (BoundMember::FitsExtra<Pair>()) {
    return BoundMember(&detail::ReadCall<C, Getter, Setter>, &detail::WriteCall<C, Getter, Setter>,
                       &object, Pair{std::move(getter), std::move(setter)});
  } else {
    return std::unique_ptr<Member>(std::make_unique<MemberCall<C, Getter, Setter>>(
        object, std::move(getter), std::move(setter)));
  }
}

// A member over a count of places in a fixed array: read as it is stored (its users limit it),
// written no larger than `limit`.
inline BoundMember CountVar(uint32_t& count, uint32_t limit) {
  return Fun(
      count, [limit](const uint32_t& c) { return c < limit ? c : limit; },
      [](uint32_t& c, uint32_t v) { c = v; });
}

}  // namespace Sys::Serialization
