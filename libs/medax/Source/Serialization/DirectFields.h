// Direct member lists (DirectMembers.h) over a class's fields: each entry reads and writes a
// field, or an element of an array field, with its type's codec, exactly as Var(field) would.
// For classes whose registration is such a fixed list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <typeinfo>

#include "Serialization/Codec.h"
#include "Serialization/DirectMembers.h"

namespace Sys::Serialization::DirectFields {

// A stored object in its written form is taken in one pass (Serializeable::readTaggedFixed).
template <class T>
void ReadTagged(Source& source, T& value) {
  if constexpr (StoredObject<T>)
    if (value.readTaggedFixed(source)) return;
  Codec<T>::readTagged(source, value);
}

template <class C, auto Member>
void ReadField(void* object, uint32_t, Source& source) {
  auto& field = static_cast<C*>(object)->*Member;
  ReadTagged(source, field);
}
template <class C, auto Member>
void WriteField(void* object, uint32_t, Destination& destination) {
  auto& field = static_cast<C*>(object)->*Member;
  Codec<std::remove_reference_t<decltype(field)>>::writeTagged(destination, field);
}
// The field of class C under `id`.
template <class C, auto Member>
constexpr DirectMember Field(uint8_t id) {
  return {id, 0, 0, &ReadField<C, Member>, &WriteField<C, Member>};
}

template <class C, auto Array>
void ReadElement(void* object, uint32_t i, Source& source) {
  auto& element = (static_cast<C*>(object)->*Array).at(i);
  ReadTagged(source, element);
}
template <class C, auto Array>
void WriteElement(void* object, uint32_t i, Destination& destination) {
  auto& element = (static_cast<C*>(object)->*Array).at(i);
  Codec<std::remove_reference_t<decltype(element)>>::writeTagged(destination, element);
}
// Element i of the array field of class C under `id`.
template <class C, auto Array>
constexpr DirectMember Element(uint8_t id, uint32_t i) {
  return {id, 0, i, &ReadElement<C, Array>, &WriteElement<C, Array>};
}

// The list read or written on an object of exactly class C; false for a derived class, which may
// register more (its members are then registered).
template <class C>
bool Read(C& object, std::span<const DirectMember> members, Source& source) {
  if (typeid(object) != typeid(C)) return false;
  void* const parts[] = {&object};
  ReadDirectComposite(source, members, parts);
  return true;
}
template <class C>
bool Write(C& object, std::span<const DirectMember> members, Destination& destination) {
  if (typeid(object) != typeid(C)) return false;
  void* const parts[] = {&object};
  WriteDirectComposite(destination, members, parts);
  return true;
}

}  // namespace Sys::Serialization::DirectFields
