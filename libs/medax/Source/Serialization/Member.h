// Members and member maps: an object is stored as the members that its class registers, each
// under a small id; streams write them in ascending id order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The members of one object for one read or write, ordered by id. It owns its members.
class MemberMap : public SerializationParams {
 public:
  using Entry = std::pair<uint8_t, std::unique_ptr<Member>>;
  using Entries = std::vector<Entry, Sys::SmallBlocks::Allocator<Entry>>;

  explicit MemberMap(int32_t p) : SerializationParams(p) { members_.reserve(8); }
  MemberMap(const MemberMap&) = delete;
  MemberMap& operator=(const MemberMap&) = delete;

  // Takes ownership. The first registration of an id wins; a later one is destroyed at once.
  // Id 255 is the composite end byte and is refused with std::invalid_argument.
  virtual void add(uint8_t id, std::unique_ptr<Member> member) = 0;

  // The members in use, in ascending id order.
  const Entries& members() const { return members_; }

 protected:
  // Takes the member from `member` (it is left empty) unless its id is registered already.
  void insert(uint8_t id, std::unique_ptr<Member>& member) {
    // Most classes register in ascending order: appended where there is room.
    if (id != kEndOfComposite && members_.size() < members_.capacity() &&
        (members_.empty() || members_.back().first < id)) {
      members_.emplace_back(id, std::move(member));
      return;
    }
    insertSlow(id, member);
  }
  void insertSlow(uint8_t id, std::unique_ptr<Member>& member);

  Entries members_;
};

// Keeps readable members; members that cannot be read (written only) are kept aside unused.
class ReadMemberMap : public MemberMap {
 public:
  using MemberMap::MemberMap;
  void add(uint8_t id, std::unique_ptr<Member> member) override;

 private:
  std::vector<std::unique_ptr<Member>> keptAside_;
};

// Keeps writable members; members that cannot be written (obsolete ones) are kept aside.
class WriteMemberMap : public MemberMap {
 public:
  using MemberMap::MemberMap;
  void add(uint8_t id, std::unique_ptr<Member> member) override;

 private:
  std::vector<std::unique_ptr<Member>> keptAside_;
};

}  // namespace Sys::Serialization
