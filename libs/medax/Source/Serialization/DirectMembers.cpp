#include "Serialization/DirectMembers.h"

#include "Serialization/Skip.h"

namespace Sys::Serialization {
namespace {

// A member id, from the read-ahead block when it holds one.
void readId(Source& source, unsigned char& id) {
  if (!source.takeBuffered(&id, 1)) source.read(id);
}

}  // namespace

void ReadDirectComposite(Source& source, std::span<const DirectMember> members,
                         void* const* parts) {
  Source::NestingGuard guard(source);
  const DirectMember* next = members.data();
  const DirectMember* const last = next + members.size();
  if (!source.isVersioned()) {
    for (; next != last; ++next) next->read(parts[next->part], next->element, source);
    return;
  }
  // The same merge as VersionedSource::readComposite.
  unsigned char id = 0;
  readId(source, id);
  for (;;) {
    if (next == last && id == kEndOfComposite) return;
    if (next == last || id < next->id) {
      int code = 0;
      source.readTypeCode(code);
      SkipValue(source, code);
      readId(source, id);
    } else if (id == next->id) {
      next->read(parts[next->part], next->element, source);
      readId(source, id);
      ++next;
    } else {
      ++next;
    }
  }
}

void WriteDirectComposite(Destination& destination, std::span<const DirectMember> members,
                          void* const* parts) {
  if (!destination.isVersioned()) {
    for (const DirectMember& m : members) m.write(parts[m.part], m.element, destination);
    return;
  }
  for (const DirectMember& m : members) {
    destination.write(static_cast<unsigned char>(m.id));
    m.write(parts[m.part], m.element, destination);
  }
  destination.write(static_cast<unsigned char>(kEndOfComposite));
}

}  // namespace Sys::Serialization
