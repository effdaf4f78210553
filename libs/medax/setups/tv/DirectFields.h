// Direct member lists (Serialization/DirectMembers.h) over fields of the TV setups' classes:
// each entry reads and writes a field, or an element of an array field, with its type's codec,
// exactly as Var(field) would. For classes whose registration is such a fixed list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "Serialization/Codec.h"
#include "Serialization/DirectMembers.h"

namespace Kdl::Ta::Dvb::DirectFields {

namespace ser = Sys::Serialization;

template <class C, auto Member>
void ReadField(void* object, uint32_t, ser::Source& source) {
  auto& field = static_cast<C*>(object)->*Member;
  ser::Codec<std::remove_reference_t<decltype(field)>>::readTagged(source, field);
}
template <class C, auto Member>
void WriteField(void* object, uint32_t, ser::Destination& destination) {
  auto& field = static_cast<C*>(object)->*Member;
  ser::Codec<std::remove_reference_t<decltype(field)>>::writeTagged(destination, field);
}
// The field of class C under `id`.
template <class C, auto Member>
constexpr ser::DirectMember Field(uint8_t id) {
  return {id, 0, 0, &ReadField<C, Member>, &WriteField<C, Member>};
}

template <class C, auto Array>
void ReadElement(void* object, uint32_t i, ser::Source& source) {
  auto& element = (static_cast<C*>(object)->*Array).at(i);
  ser::Codec<std::remove_reference_t<decltype(element)>>::readTagged(source, element);
}
template <class C, auto Array>
void WriteElement(void* object, uint32_t i, ser::Destination& destination) {
  auto& element = (static_cast<C*>(object)->*Array).at(i);
  ser::Codec<std::remove_reference_t<decltype(element)>>::writeTagged(destination, element);
}
// Element i of the array field of class C under `id`.
template <class C, auto Array>
constexpr ser::DirectMember Element(uint8_t id, uint32_t i) {
  return {id, 0, i, &ReadElement<C, Array>, &WriteElement<C, Array>};
}

// The list read or written on an object of exactly class C; false for a derived class, which may
// register more (its members are then registered).
template <class C, size_t N>
bool Read(C& object, const std::array<ser::DirectMember, N>& members, ser::Source& source) {
  if (typeid(object) != typeid(C)) return false;
  void* const parts[] = {&object};
  ser::ReadDirectComposite(source, members, parts);
  return true;
}
template <class C, size_t N>
bool Write(C& object, const std::array<ser::DirectMember, N>& members,
           ser::Destination& destination) {
  if (typeid(object) != typeid(C)) return false;
  void* const parts[] = {&object};
  ser::WriteDirectComposite(destination, members, parts);
  return true;
}

}  // namespace Kdl::Ta::Dvb::DirectFields
