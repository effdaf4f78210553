#include <algorithm>
#include <stdexcept>

#include "Serialization/Member.h"

namespace Sys::Serialization {

void MemberMap::insertSlow(uint8_t id, std::unique_ptr<Member>& member) {
  if (id == kEndOfComposite) throw std::invalid_argument("member id 255 is the end byte");
  // In ascending order, once the list must grow: appended without a search.
  if (members_.empty() || members_.back().first < id) {
    members_.emplace_back(id, std::move(member));
    return;
  }
  const auto at = std::lower_bound(members_.begin(), members_.end(), id,
                                   [](const Entry& e, uint8_t key) { return e.first < key; });
  if (at != members_.end() && at->first == id) {
    member.reset();  // first registration wins
    return;
  }
  members_.emplace(at, id, std::move(member));
}

void ReadMemberMap::add(uint8_t id, std::unique_ptr<Member> member) {
  if (!member) return;
  if (member->isReadable())
    insert(id, member);
  else
    keptAside_.push_back(std::move(member));
}

void WriteMemberMap::add(uint8_t id, std::unique_ptr<Member> member) {
  if (!member) return;
  if (member->isWritable())
    insert(id, member);
  else
    keptAside_.push_back(std::move(member));
}

}  // namespace Sys::Serialization
