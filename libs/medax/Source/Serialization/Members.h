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

// A member bound to a field of the object; the object must outlive the member map.
template <class T>
class MemberVar final : public Member {
 public:
  explicit MemberVar(T* field) : field_(field) {}
  void read(Source& source) override { Codec<T>::readTagged(source, *field_); }
  void write(Destination& destination) override { Codec<T>::writeTagged(destination, *field_); }

 private:
  T* field_;
};

// A member bound to a field of type F but stored as type W (both ways converted with
// static_cast), for example an int32_t field stored as LongInt.
template <class W, class F>
class MemberAs final : public Member {
 public:
  explicit MemberAs(F* field) : field_(field) {}
  void read(Source& source) override {
    W value{};
    Codec<W>::readTagged(source, value);
    *field_ = static_cast<F>(value);
  }
  void write(Destination& destination) override {
    Codec<W>::writeTagged(destination, static_cast<W>(*field_));
  }

 private:
  F* field_;
};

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

template <class T>
std::unique_ptr<Member> Var(T& field) {
  return std::make_unique<MemberVar<T>>(&field);
}

template <class W, class F>
std::unique_ptr<Member> VarAs(F& field) {
  return std::make_unique<MemberAs<W, F>>(&field);
}

// getter: a member function of C returning the value; setter: a member function of C taking it
// (by value or by constant reference).
template <class C, class Getter, class Setter>
std::unique_ptr<Member> Fun(C& object, Getter getter, Setter setter) {
  return std::make_unique<MemberCall<C, Getter, Setter>>(object, std::move(getter),
                                                         std::move(setter));
}

// A member over a count of places in a fixed array: read as it is stored (its users limit it),
// written no larger than `limit`.
inline std::unique_ptr<Member> CountVar(uint32_t& count, uint32_t limit) {
  return Fun(
      count, [limit](const uint32_t& c) { return c < limit ? c : limit; },
      [](uint32_t& c, uint32_t v) { c = v; });
}

}  // namespace Sys::Serialization
