// The base of every stored class and the two drivers that run an object through its hooks.
#pragma once

#include <cstring>
#include <type_traits>
#include <typeinfo>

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

  // The object as a stored member (its type code 17, then its composite), read in one pass when
  // the source's read-ahead block holds it in exactly the form its class writes (every member in
  // order, the type codes the codecs write): what the codec and Unserialize would do, the hooks'
  // work included, the versioned and nesting checks kept. False, with nothing taken, for any
  // other bytes; the default has no such form.
  virtual bool readTaggedFixed(Source&) { return false; }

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

// A stored class whose hooks around a read and read-only registration are all the base class's
// (they do nothing): what a one-pass read (readTaggedFixed) leaves out.
template <class T>
concept QuietReading = std::is_base_of_v<Serializeable, T> && requires {
  requires std::is_same_v<decltype(&T::prepareUnserialize), void (Serializeable::*)()>;
  requires std::is_same_v<decltype(&T::beforeUnserialize), void (Serializeable::*)()>;
  requires std::is_same_v<decltype(&T::afterUnserialize), void (Serializeable::*)()>;
  requires std::is_same_v<decltype(&T::finalizeUnserialize), void (Serializeable::*)(bool)>;
  requires std::is_same_v<decltype(&T::registerUnserializeMembers),
                          void (Serializeable::*)(MemberMap&)>;
};

// A stored class none of whose reading hooks does anything: the ones around the members, the
// read-only registration and the direct read are all the base class's.
template <class T>
concept PlainReading = QuietReading<T> && !std::is_abstract_v<T> && requires(T & t, MemberMap& m) {
  requires std::is_same_v<decltype(&T::readMembersDirect), bool (Serializeable::*)(Source&)>;
  t.T::registerMembers(m);
};

// The front of a read-ahead block as bytes, for the one-pass reads.
namespace fixed {

inline const unsigned char* Front(const Source& source) {
  return reinterpret_cast<const unsigned char*>(source.bufferedBegin());
}
template <class T>
T Load(const unsigned char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
// The written form of a composite of one member, id 0, of four bytes after its type code `Code`:
// 17, 0, the code, the value, the end byte (8 bytes).
template <unsigned char Code>
constexpr bool IsOneWordForm(const unsigned char* at) {
  return at[0] == kCodeComposite && at[1] == 0 && at[2] == Code && at[7] == kEndOfComposite;
}
// A form of `bytes` bytes with `depth` composites nested in it, its own included, taken when the
// block holds it and `matches` accepts it on a versioned source that may nest them: `take` gets
// the bytes, then they are consumed.
template <class Matches, class Take>
bool TakeForm(Source& source, size_t bytes, int depth, Matches&& matches, Take&& take) {
  if (!source.ensureBuffered(bytes)) return false;
  const unsigned char* at = Front(source);
  if (!matches(at) || !source.isVersioned() || !source.canNest(depth)) return false;
  take(at);
  source.consumeBuffered(bytes);
  return true;
}

// TakeForm for an object of exactly class C (a subclass goes the codec's way), whose reading
// hooks are the base's: C::isFixedForm tests the form.
template <class C, class Take>
bool TakeExactForm(C& object, Source& source, size_t bytes, int depth, Take&& take) {
  static_assert(QuietReading<C>);
  if (typeid(object) != typeid(C)) return false;
  return TakeForm(
      source, bytes, depth, [](const unsigned char* at) { return C::isFixedForm(at); }, take);
}

}  // namespace fixed

// The same for writing.
template <class T>
concept PlainWriting =
    std::is_base_of_v<Serializeable, T> && !std::is_abstract_v<T> && requires(T & t, MemberMap& m) {
  requires std::is_same_v<decltype(&T::prepareSerialize), void (Serializeable::*)()>;
  requires std::is_same_v<decltype(&T::beforeSerialize), void (Serializeable::*)()>;
  requires std::is_same_v<decltype(&T::afterSerialize), void (Serializeable::*)()>;
  requires std::is_same_v<decltype(&T::finalizeSerialize), void (Serializeable::*)(bool)>;
  requires std::is_same_v<decltype(&T::registerSerializeMembers),
                          void (Serializeable::*)(MemberMap&)>;
  requires std::is_same_v<decltype(&T::writeMembersDirect), bool (Serializeable::*)(Destination&)>;
  t.T::registerMembers(m);
};

// Unserialize for an object of a class T known at compile time: when the object is exactly a T
// and T's reading hooks are the base's (they do nothing), its members are registered and read
// without calling them. `exact`: the caller knows that the object is no subclass of T.
template <class T>
void UnserializeAs(T& object, Source& source, [[maybe_unused]] bool exact = false) {
  if constexpr (PlainReading<T>) {
    if (exact || typeid(object) == typeid(T)) {
      ReadMemberMap map(source.param);
      object.T::registerMembers(map);
      source.readComposite(map);
      return;
    }
  }
  Unserialize(object, source);
}

// Serialize likewise.
template <class T>
void SerializeAs(T& object, Destination& destination, [[maybe_unused]] bool exact = false) {
  if constexpr (PlainWriting<T>) {
    if (exact || typeid(object) == typeid(T)) {
      WriteMemberMap map(destination.param);
      object.T::registerMembers(map);
      destination.writeComposite(map);
      return;
    }
  }
  Serialize(object, destination);
}

}  // namespace Sys::Serialization
