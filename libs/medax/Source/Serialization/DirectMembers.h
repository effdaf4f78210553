// Members listed in a constant table, read and written without member objects: a class whose
// members follow from a fixed list answers readMembersDirect / writeMembersDirect with these
// (Serializeable.h). The list holds exactly the members its registration gives, in the order of
// a member map (ascending ids, the first registration of an id), each with the functions that
// read and write its value (type code included) on one of the caller's objects.
//
//   static constexpr DirectMember kMembers[] = {{10, 0, 0, &ReadValue, &WriteValue}, ...};
//   bool readMembersDirect(Source& s) override {
//     void* const parts[] = {this};
//     ReadDirectComposite(s, kMembers, parts);
//     return true;
//   }
#pragma once

#include <cstdint>
#include <span>

#include "Serialization/Stream.h"

namespace Sys::Serialization {

struct DirectMember {
  using Read = void (*)(void* part, uint32_t element, Source& source);
  using Write = void (*)(void* part, uint32_t element, Destination& destination);

  uint8_t id = 0;
  uint8_t part = 0;      // the index of the object among the caller's parts
  uint32_t element = 0;  // handed to the functions, e.g. the element of an array field
  Read read = nullptr;
  Write write = nullptr;
};

// The member entries of one composite, as the source's readComposite reads them with member
// objects of these ids: on a versioned source the stored ids merged with the listed ones
// (unknown, repeated or out-of-order stored ids skipped, listed ids missing from the data left
// as they are) up to the end byte; on an unversioned one every listed value in order.
void ReadDirectComposite(Source& source, std::span<const DirectMember> members, void* const* parts);

// The member entries of one composite (ids and the end byte only on a versioned destination).
void WriteDirectComposite(Destination& destination, std::span<const DirectMember> members,
                          void* const* parts);

}  // namespace Sys::Serialization
