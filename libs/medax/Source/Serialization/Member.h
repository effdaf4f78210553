// Members and member maps: an object is stored as the members that its class registers, each
// under a small id; streams write them in ascending id order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/SmallBlocks.h"
#include "Serialization/Stream.h"

namespace Sys::Serialization {

// One stored field of an object (or a getter and setter pair).
class Member {
 public:
  virtual ~Member() = default;
  // Reads this member's type code and value into the bound field.
  virtual void read(Source& source) = 0;
  // Writes this member's type code and value.
  virtual void write(Destination& destination) = 0;
  virtual bool isReadable() const { return true; }
  virtual bool isWritable() const { return true; }

  // Member objects live for one read or write: their blocks are reused (SmallBlocks.h).
  static void* operator new(size_t size) { return Sys::SmallBlocks::Allocate(size); }
  static void operator delete(void* block, size_t size) noexcept {
    Sys::SmallBlocks::Free(block, size);
  }
};

// A member held by value: a read and a write function over a target (a field, an object) and up
// to kExtraBytes of trivially copyable data of its own (a getter and a setter). What Var and Fun
// give (Members.h); a member map copies it into its entry, so registering it allocates nothing.
// It is readable and writable, and converts to a member object where one is taken.
class BoundMember {
 public:
  using Read = void (*)(void* target, const void* extra, Source& source);
  using Write = void (*)(void* target, const void* extra, Destination& destination);
  static constexpr size_t kExtraBytes = 32;  // two member-function pointers
  static constexpr size_t kExtraAlign = 8;

  BoundMember(Read read, Write write, void* target) : read_(read), write_(write), target_(target) {}
  template <class Extra>
  BoundMember(Read read, Write write, void* target, const Extra& extra)
      : BoundMember(read, write, target) {
    static_assert(FitsExtra<Extra>());
    ::new (static_cast<void*>(extra_)) Extra(extra);
    hasExtra_ = true;
  }

  void read(Source& source) const { read_(target_, extra_, source); }
  void write(Destination& destination) const { write_(target_, extra_, destination); }

  // The data given at construction, as the type it was given as (`extra` as the functions
  // receive it).
  template <class Extra>
  static const Extra& ExtraAs(const void* extra) {
    return *std::launder(static_cast<const Extra*>(extra));
  }

  template <class Extra>
  static constexpr bool FitsExtra() {
    return std::is_trivially_copyable_v<Extra> && std::is_trivially_destructible_v<Extra> &&
           sizeof(Extra) <= kExtraBytes && alignof(Extra) <= kExtraAlign;
  }

  // The same member as a member object, for a map that passes its members on (an implicit
  // conversion, so that a bound member goes where std::unique_ptr<Member> is taken).
  operator std::unique_ptr<Member>() const { return toObject(); }  // NOLINT
  std::unique_ptr<Member> toObject() const;

 private:
  friend class MemberMap;

  Read read_;
  Write write_;
  void* target_;
  bool hasExtra_ = false;
  // Left unset without extra data (and then not copied).
  alignas(kExtraAlign) unsigned char extra_[kExtraBytes];
};

// The members of one object for one read or write, ordered by id. It owns its members. Its
// entries lie in place for the usual few members and in one growing block beyond.
class MemberMap : public SerializationParams {
 public:
  struct Entry {
    BoundMember::Read readFn;
    BoundMember::Write writeFn;
    void* target;
    uint8_t id;
    alignas(BoundMember::kExtraAlign) unsigned char extra[BoundMember::kExtraBytes];

    void read(Source& source) const { readFn(target, extra, source); }
    void write(Destination& destination) const { writeFn(target, extra, destination); }
  };
  static_assert(std::is_trivially_copyable_v<Entry>);

  explicit MemberMap(int32_t p) : SerializationParams(p) {}
  MemberMap(const MemberMap&) = delete;
  MemberMap& operator=(const MemberMap&) = delete;
  ~MemberMap() override {
    if (entries_ != reinterpret_cast<Entry*>(inPlace_)) releaseEntries();
  }

  // Takes ownership. The first registration of an id wins; a later one is destroyed at once.
  // Id 255 is the composite end byte and is refused with std::invalid_argument.
  virtual void add(uint8_t id, std::unique_ptr<Member> member) = 0;
  // The same for a member held by value. A map that does not keep its members itself (one that
  // passes them on to another) receives it as a member object through add above.
  void add(uint8_t id, const BoundMember& member) {
    // Most classes register in ascending order: appended where there is room. One comparison
    // takes an id above the last one and below the end byte (nextId_ is at most 255).
    const uint32_t size = size_;  // not reloaded after the entry's stores
    if (size < capacity_ &&
        static_cast<uint32_t>(id) - nextId_ < uint32_t{kEndOfComposite} - nextId_) {
      place(entries_ + size, id, member);
      size_ = size + 1;
      nextId_ = uint32_t{id} + 1;
      return;
    }
    // By its parts, so that a member without extra data needs no copy in memory for this call.
    addSlow(id, member.read_, member.write_, member.target_,
            member.hasExtra_ ? member.extra_ : nullptr);
  }

  // The members in use, in ascending id order.
  std::span<const Entry> members() const { return {entries_, size_}; }

 protected:
  // keepsBound: the map keeps bound members in its entries (else they pass to add above).
  MemberMap(int32_t p, bool keepsBound)
      : SerializationParams(p), keepsBound_(keepsBound), capacity_(keepsBound ? kInPlace : 0) {}

  // Enters a member object, which the map then owns (destroyed at once when its id is taken).
  void insertOwned(uint8_t id, std::unique_ptr<Member> member);
  // Keeps a member object that is not used (the wrong direction) for the map's life.
  void keepAside(std::unique_ptr<Member> member);

 private:
  static constexpr uint32_t kInPlace = 8;

  static void place(Entry* at, uint8_t id, const BoundMember& member) {
    Entry* entry = ::new (static_cast<void*>(at)) Entry;
    entry->readFn = member.read_;
    entry->writeFn = member.write_;
    entry->target = member.target_;
    entry->id = id;
    if (member.hasExtra_) std::memcpy(entry->extra, member.extra_, sizeof entry->extra);
  }
  // extra: the member's own data, or null without.
  void addSlow(uint8_t id, BoundMember::Read read, BoundMember::Write write, void* target,
               const unsigned char* extra);
  // Enters the member unless its id is registered already; false when it is.
  bool insert(uint8_t id, const BoundMember& member);
  void grow();
  void releaseEntries();

  bool keepsBound_ = false;
  Entry* entries_ = reinterpret_cast<Entry*>(inPlace_);
  uint32_t size_ = 0;
  // None in a map that does not keep bound members, so that they never take the inline add.
  uint32_t capacity_ = 0;
  // The least id that may be appended: one above the last entry's.
  uint32_t nextId_ = 0;
  alignas(Entry) unsigned char inPlace_[kInPlace * sizeof(Entry)];
  // The member objects that the map owns, entered or kept aside.
  std::vector<std::unique_ptr<Member>, Sys::SmallBlocks::Allocator<std::unique_ptr<Member>>> owned_;
};

// Keeps readable members; members that cannot be read (written only) are kept aside unused.
class ReadMemberMap : public MemberMap {
 public:
  using MemberMap::add;
  explicit ReadMemberMap(int32_t p) : MemberMap(p, true) {}
  void add(uint8_t id, std::unique_ptr<Member> member) override;
};

// Keeps writable members; members that cannot be written (obsolete ones) are kept aside.
class WriteMemberMap : public MemberMap {
 public:
  using MemberMap::add;
  explicit WriteMemberMap(int32_t p) : MemberMap(p, true) {}
  void add(uint8_t id, std::unique_ptr<Member> member) override;
};

}  // namespace Sys::Serialization
