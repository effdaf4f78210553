/*
 * Walks a member table in step with a stream, passing each entry's function the object its part
 * index selects; versioned data is matched by id, unversioned data by table order alone.
 */
#include "Serialization/DirectMembers.h"

#include "Serialization/Skip.h"

namespace Sys::Serialization {
namespace {

// A member id, from the read-ahead block when it holds one.
[[gnu::always_inline]] inline unsigned char readId(Source& source) {
  const char* at = source.bufferedBegin();
  if (at != source.bufferedEnd()) {
    source.consumeBuffered(1);
    return static_cast<unsigned char>(*at);
  }
  unsigned char id = 0;
  source.read(id);
  return id;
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
  unsigned char id = readId(source);
  for (;;) {
    // An end byte met while entries remain must compare above their ids, so that the last branch
    // passes over them first.
    if (next == last && id == kEndOfComposite) return;
    // With 10, 20, 30 listed and 10, 15, 30 stored, 15 is skipped and 20 keeps its value. A
    // repeated 10 is skipped too, since next has moved on.
    if (next == last || id < next->id) {
      int code = 0;
      source.readTypeCode(code);
      SkipValue(source, code);
      id = readId(source);
    } else if (id == next->id) {
      next->read(parts[next->part], next->element, source);
      id = readId(source);
      ++next;
    } else {
      // The id is kept for comparison with the next entry.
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
  // Nothing sorts here, so the table must already ascend for the merge to find every member again.
  for (const DirectMember& m : members) {
    destination.write(static_cast<unsigned char>(m.id));
    m.write(parts[m.part], m.element, destination);
  }
  destination.write(static_cast<unsigned char>(kEndOfComposite));
}

}  // namespace Sys::Serialization
