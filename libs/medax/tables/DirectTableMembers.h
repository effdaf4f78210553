// Constant member lists (Serialization/DirectMembers.h) for the table classes and their settings:
// each entry reads and writes one field with its type's codec, exactly as Var(field) would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "Serialization/Codec.h"
#include "Serialization/DirectMembers.h"

namespace Kdl::SA::DirectTable {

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

// The list read on an object of exactly class C; false for a derived class, which may register
// more (its members are then registered).
template <class C, size_t N>
bool Read(C& object, const ser::DirectMember (&members)[N], ser::Source& source) {
  if (typeid(object) != typeid(C)) return false;
  void* const parts[] = {&object};
  ser::ReadDirectComposite(source, members, parts);
  return true;
}

}  // namespace Kdl::SA::DirectTable
