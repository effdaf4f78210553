// The base of every stored class and the two drivers that run an object through its hooks.
#pragma once

#include "Serialization/Errors.h"
#include "Serialization/Member.h"
#include "Serialization/Stream.h"

namespace Sys::Serialization {

// Order of events when an object is read (Unserialize) — written likewise with Serialize:
//   prepareUnserialize
//   beforeUnserialize, registerUnserializeMembers, registerMembers, the members read,
//   afterUnserialize
//   finalizeUnserialize(true)   — or finalizeUnserialize(false) when anything in between threw
// A member registered in a one-direction registration takes precedence over one of
// registerMembers with the same id (the first registration wins). Every finalize call pairs with
// a prepare call that returned, so classes may take a lock in prepare and release it in finalize.
class Serializeable {
 public:
  virtual ~Serializeable() = default;

  // Members used in both directions.
  virtual void registerMembers(MemberMap& map) = 0;
  // Members used only when reading (older layouts, obsolete members).
  virtual void registerUnserializeMembers(MemberMap&) {}
  // Members used only when writing (values for older readers).
  virtual void registerSerializeMembers(MemberMap&) {}

  // A class whose members follow from a fixed table may read or write its member entries itself,
  // in place of registering members: it reads (writes) exactly what the source's (destination's)
  // composite would with the members its registrations give, in the versioned or the unversioned
  // form, and answers true. The hooks around still run. The default answers false: the members
  // are registered.
  virtual bool readMembersDirect(Source&) { return false; }
  virtual bool writeMembersDirect(Destination&) { return false; }

  virtual void beforeSerialize() {}
  virtual void afterSerialize() {}
  virtual void beforeUnserialize() {}
  virtual void afterUnserialize() {}
  virtual void prepareUnserialize() {}
  virtual void prepareSerialize() {}
  virtual void finalizeUnserialize(bool /*success*/) {}
  virtual void finalizeSerialize(bool /*success*/) {}
};

// Reads one composite (member entries and end byte) into the object; the code 17 in front has
// been read by the caller. Errors pass to the caller unchanged after finalizeUnserialize(false).
// A failing prepare or finalize hook is reported to the message-box service and raised as
// HookError.
void Unserialize(Serializeable& object, Source& source);

// Writes the object as one composite; the code 17 in front is the caller's.
void Serialize(Serializeable& object, Destination& destination);

}  // namespace Sys::Serialization
