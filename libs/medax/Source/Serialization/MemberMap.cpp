#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Serialization/Member.h"

namespace Sys::Serialization {
namespace {

// A bound member as a member object.
class BoundMemberObject final : public Member {
 public:
  explicit BoundMemberObject(const BoundMember& member) : member_(member) {}
  void read(Source& source) override { member_.read(source); }
  void write(Destination& destination) override { member_.write(destination); }

 private:
  BoundMember member_;
};

void ReadObject(void* member, const void*, Source& source) {
  static_cast<Member*>(member)->read(source);
}
void WriteObject(void* member, const void*, Destination& destination) {
  static_cast<Member*>(member)->write(destination);
}

}  // namespace

std::unique_ptr<Member> BoundMember::toObject() const {
  return std::make_unique<BoundMemberObject>(*this);
}

void MemberMap::releaseEntries() {
  Sys::SmallBlocks::Free(entries_, capacity_ * sizeof(Entry));
}

void MemberMap::grow() {
  const uint32_t capacity = capacity_ ? capacity_ * 2 : kInPlace;
  auto* entries = static_cast<Entry*>(Sys::SmallBlocks::Allocate(capacity * sizeof(Entry)));
  std::memcpy(static_cast<void*>(entries), entries_, size_ * sizeof(Entry));
  if (entries_ != reinterpret_cast<Entry*>(inPlace_))
    Sys::SmallBlocks::Free(entries_, capacity_ * sizeof(Entry));
  entries_ = entries;
  capacity_ = capacity;
}

void MemberMap::addSlow(uint8_t id, BoundMember::Read read, BoundMember::Write write, void* target,
                        const unsigned char* extra) {
  BoundMember member(read, write, target);
  if (extra) {
    std::memcpy(member.extra_, extra, sizeof member.extra_);
    member.hasExtra_ = true;
  }
  if (keepsBound_)
    insert(id, member);
  else
    add(id, member.toObject());
}

bool MemberMap::insert(uint8_t id, const BoundMember& member) {
  if (id == kEndOfComposite) throw std::invalid_argument("member id 255 is the end byte");
  Entry* at = entries_ + size_;
  // In ascending order no search is needed; otherwise the place by id.
  if (size_ > 0 && entries_[size_ - 1].id >= id) {
    at = std::lower_bound(entries_, at, id, [](const Entry& e, uint8_t key) { return e.id < key; });
    if (at->id == id) return false;  // first registration wins
  }
  if (size_ == capacity_) {
    const auto index = at - entries_;
    grow();
    at = entries_ + index;
  }
  // The entries above move up one by one, each a copy that does not overlap: AddressSanitizer's
  // memmove copies byte by byte, and a record's fields registered against id order made that a
  // few percent of a dataset read.
  for (Entry* to = entries_ + size_; to != at; --to)
    std::memcpy(static_cast<void*>(to), to - 1, sizeof(Entry));
  place(at, id, member);
  ++size_;
  nextId_ = uint32_t{entries_[size_ - 1].id} + 1;
  return true;
}

void MemberMap::insertOwned(uint8_t id, std::unique_ptr<Member> member) {
  // Room first, so that an entered member is always owned.
  if (owned_.size() == owned_.capacity()) owned_.reserve(std::max<size_t>(4, 2 * owned_.size()));
  if (insert(id, BoundMember(&ReadObject, &WriteObject, member.get())))
    owned_.push_back(std::move(member));
}

void MemberMap::keepAside(std::unique_ptr<Member> member) {
  owned_.push_back(std::move(member));
}

void ReadMemberMap::add(uint8_t id, std::unique_ptr<Member> member) {
  if (!member) return;
  if (member->isReadable())
    insertOwned(id, std::move(member));
  else
    keepAside(std::move(member));
}

void WriteMemberMap::add(uint8_t id, std::unique_ptr<Member> member) {
  if (!member) return;
  if (member->isWritable())
    insertOwned(id, std::move(member));
  else
    keepAside(std::move(member));
}

}  // namespace Sys::Serialization
