/*
 * Turns tables of rows into owned settings and keeps them as a tree that can be stored, walked and
 * addressed by position. A row carries a function pointer that makes its setting. The build step
 * calls it with the thread's current storage, adopts the result as a member and gives the row a
 * slot. Sub-groups pass through the same adoption, so one member list drives registration, the
 * walk and destruction. A storage scope has to be open before the first group list is created,
 * because lists and settings take their storage from it.
 */
#include "setups/SettingsGroup.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Serialization/Members.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;
using Kdl::Common::Setting;

// The group's state plays no part here: parameter 10 gives false, every other value true.
bool UnlessSetupOnly(const SettingsGroup&, int32_t param) {
  return param != 10;
}

namespace {

// Not owned. Being per thread, setups built on two threads at once do not see each other's
// storage.
thread_local Kdl::Common::SetupStorage* currentStorage = nullptr;

}  // namespace

// Remembers the storage that was current, so scopes nest: a setup built inside another's
// constructor places its own settings, then the outer one carries on with its storage.
SetupStorageScope::SetupStorageScope(Kdl::Common::SetupStorage& storage)
    : previous_(currentStorage) {
  currentStorage = &storage;
}

SetupStorageScope::~SetupStorageScope() {
  // Correct only if scopes end in the reverse order of opening, on the thread that opened them.
  currentStorage = previous_;
}

Kdl::Common::SetupStorage* SetupStorageScope::Current() {
  return currentStorage;
}

Setting* MakeBoolSetting(const SettingRow& row, SettingFlags flags,
                         Kdl::Common::SetupStorage* storage) {
  return NewSetting<Kdl::Common::BoolSetting>(storage, row.name, flags.checkOnCommit,
                                              flags.transactional, row.initial != 0);
}

Setting* MakeDoubleSetting(const SettingRow& row, SettingFlags flags,
                           Kdl::Common::SetupStorage* storage) {
  return NewSetting<Kdl::Common::DoubleSetting>(
      storage, row.name, flags.checkOnCommit, flags.transactional, row.initial, row.minimum,
      row.maximum, row.unit, row.stepper, row.alternateStepper, row.rounder);
}

// The row carries the numbers as doubles. A double holds every 32-bit integer exactly, so the
// casts back lose nothing.
Setting* MakeUnsignedSetting(const SettingRow& row, SettingFlags flags,
                             Kdl::Common::SetupStorage* storage) {
  return NewSetting<Kdl::Common::UnsignedIntegerSetting>(
      storage, row.name, flags.checkOnCommit, flags.transactional,
      static_cast<uint32_t>(row.initial), static_cast<uint32_t>(row.minimum),
      static_cast<uint32_t>(row.maximum));
}

Setting* MakeIntegerSetting(const SettingRow& row, SettingFlags flags,
                            Kdl::Common::SetupStorage* storage) {
  return NewSetting<Kdl::Common::IntegerSetting>(
      storage, row.name, flags.checkOnCommit, flags.transactional,
      static_cast<int32_t>(row.initial), static_cast<int32_t>(row.minimum),
      static_cast<int32_t>(row.maximum));
}

// The text starts empty; the row's initial value and limits are not used.
Setting* MakeWstringSetting(const SettingRow& row, SettingFlags flags,
                            Kdl::Common::SetupStorage* storage) {
  return NewSetting<Kdl::Common::WstringSetting>(storage, row.name, flags.checkOnCommit,
                                                 flags.transactional, u"");
}

Setting* MakeDoubleVectorSetting(const SettingRow& row, SettingFlags flags,
                                 Kdl::Common::SetupStorage* storage) {
  return NewSetting<Kdl::Common::DoubleVectorSetting>(
      storage, row.count, row.name, flags.checkOnCommit, flags.transactional, row.initial,
      row.minimum, row.maximum, row.unit);
}

SettingRow BoolRow(MemberId id, const char* name, bool initial) {
  return {.name = name, .make = &MakeBoolSetting, .initial = initial ? 1.0 : 0.0, .id = id};
}

SettingRow DoubleRow(MemberId id, const char* name, double initial, double minimum, double maximum,
                     Sys::Unit::Type unit, const Kdl::Common::DoubleRounder* rounder,
                     const Kdl::Common::DoubleStepper* stepper,
                     const Kdl::Common::DoubleStepper* alternateStepper) {
  return {.name = name,
          .make = &MakeDoubleSetting,
          .initial = initial,
          .minimum = minimum,
          .maximum = maximum,
          .unit = unit,
          .stepper = stepper,
          .alternateStepper = alternateStepper,
          .rounder = rounder,
          .id = id};
}

SettingRow UnsignedRow(MemberId id, const char* name, uint32_t initial, uint32_t minimum,
                       uint32_t maximum) {
  return {.name = name,
          .make = &MakeUnsignedSetting,
          .initial = static_cast<double>(initial),
          .minimum = static_cast<double>(minimum),
          .maximum = static_cast<double>(maximum),
          .id = id};
}

SettingRow IntegerRow(MemberId id, const char* name, int32_t initial, int32_t minimum,
                      int32_t maximum) {
  return {.name = name,
          .make = &MakeIntegerSetting,
          .initial = static_cast<double>(initial),
          .minimum = static_cast<double>(minimum),
          .maximum = static_cast<double>(maximum),
          .id = id};
}

SettingRow WstringRow(MemberId id, const char* name) {
  return {.name = name, .make = &MakeWstringSetting, .id = id};
}

SettingRow DoubleVectorRow(MemberId id, const char* name, uint32_t count, double initial,
                           double minimum, double maximum, Sys::Unit::Type unit) {
  return {.name = name,
          .make = &MakeDoubleVectorSetting,
          .initial = initial,
          .minimum = minimum,
          .maximum = maximum,
          .unit = unit,
          .id = id,
          .count = count};
}

// With no make function, build leaves the slot null and adds no member. Later rows keep their slot
// numbers, so accessors can use the same constants for every entry.
SettingRow AbsentRow() {
  return SettingRow{};
}

namespace {

// Room for `more` elements beyond those held, at least doubling the room when it grows, so that
// a group built from several tables still grows geometrically.
template <class T, class A>
void Reserve(std::vector<T, A>& list, size_t more) {
  const size_t needed = list.size() + more;
  // With 8 elements in a capacity of 8, 3 more need 11 and reserve 16, while 20 more need 28 and
  // reserve 28. Reserving the exact need each time would move the list on every call.
  if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
}

// Folds one value into a group's shape.
uint64_t Mix(uint64_t shape, uint64_t value) {
  // The multiplication wraps modulo 2^64, and its place between the two steps makes the result
  // depend on the order of the values, not just on which ones occur.
  shape = (shape ^ value) * 0x9e3779b97f4a7c15u;
  return shape ^ (shape >> 29);
}

}  // namespace

SettingsGroup::SettingsGroup(SettingFlags flags)
    : flags_(flags),
      helpers_(Kdl::Common::StorageAllocator<Helper>(SetupStorageScope::Current())),
      members_(Kdl::Common::StorageAllocator<Member>(SetupStorageScope::Current())),
      slots_(Kdl::Common::StorageAllocator<Setting*>(SetupStorageScope::Current())) {}

// Delegating first means the object counts as constructed before build runs. If a row throws, the
// destructor still runs and destroys the members adopted so far.
SettingsGroup::SettingsGroup(SettingFlags flags, std::span<const SettingRow> rows)
    : SettingsGroup(flags) {
  build(rows);
}

SettingsGroup::~SettingsGroup() {
  // Each member leaves the list before its object goes.
  while (!members_.empty()) {
    // Copied out first, since pop_back ends the life of the record. Members go before the helpers
    // because settings hold plain pointers to their rounders and steppers.
    Sys::Serialization::Serializeable* const object = members_.back().object;
    const bool placed = members_.back().placed;
    members_.pop_back();
    MemberDelete{placed}(object);
  }
  while (!helpers_.empty()) helpers_.pop_back();
}

SetupStorageScope SettingsGroup::placeSettingsHere() {
  // Elements already held would lie in another storage, and the assignments below would drop
  // member records without destroying their objects.
  if (!members_.empty() || !slots_.empty() || !helpers_.empty())
    throw std::logic_error("A setup places its settings before it builds any");
  helpers_ = List<Helper>(Kdl::Common::StorageAllocator<Helper>(&storage_));
  members_ = List<Member>(Kdl::Common::StorageAllocator<Member>(&storage_));
  slots_ = List<Setting*>(Kdl::Common::StorageAllocator<Setting*>(&storage_));
  // The caller must keep the returned scope in a variable; discarded, it would end at once and
  // later groups would be placed elsewhere.
  return SetupStorageScope(storage_);
}

void SettingsGroup::reserveMembers(size_t more) {
  Reserve(members_, more);
}

void SettingsGroup::build(std::span<const SettingRow> rows) {
  // Room for the rows at once: a group's settings are built in one or two tables, and growing
  // the three lists row by row moved each of them a dozen times per group.
  Reserve(slots_, rows.size());
  Reserve(members_, rows.size());
  Kdl::Common::SetupStorage* const storage = SetupStorageScope::Current();
  for (const SettingRow& row : rows) {
    // Slots and member positions part here: rows A, absent, B fill slots 0 to 2 with slot 1 null,
    // but B is member 1.
    if (!row.make) {
      slots_.push_back(nullptr);
      continue;
    }
    Setting* raw = row.make(row, flags_, storage);
    // The setting is passed twice, as the object to own and as what the walk shows. The slot is a
    // second, non-owning pointer.
    adopt(row.id, raw, storage != nullptr, raw, nullptr);
    slots_.push_back(raw);
  }
}

void SettingsGroup::adopt(MemberId id, ser::Serializeable* object, bool placed,
                          const Setting* setting, const SettingsGroup* group) {
  // The object is owned here until the list holds it: refused, or the list unable to grow, it
  // is destroyed as its member would be.
  std::unique_ptr<ser::Serializeable, MemberDelete> owned(object, MemberDelete(placed));
  // The upper limit keeps the id within the uint8_t cast at registration. Members that are never
  // stored skip the test, so their id of -1 passes.
  if (id.stored != Stored::Never && (id.id < 0 || id.id > 254))
    throw std::invalid_argument("Member ids are 0 to 254");
  members_.emplace_back(id, object, placed, setting, group);
  owned.release();
  // A setting by its name's text (a static text the setting keeps), a sub-group by its shape.
  shape_ = Mix(shape_, static_cast<uint64_t>(static_cast<uint32_t>(id.id)) << 8 |
                           static_cast<uint64_t>(id.stored) << 1 | (group ? 1 : 0));
  // The name's address is mixed in, not its characters, so a shape is only comparable within one
  // run. A sub-group's shape is read once, here: members it gains later do not show in its
  // parent's shape.
  shape_ = Mix(shape_, group     ? group->shape_
                       : setting ? reinterpret_cast<uintptr_t>(setting->name)
                                 : 0);
}

// Positions count members, not slots. {2, 0} means the first member of the sub-group that is this
// group's third member. An empty list, a position past the end, a step through a setting or an end
// on a group gives null.
const Setting* SettingsGroup::settingAt(std::span<const uint32_t> positions) const {
  const SettingsGroup* group = this;
  for (size_t k = 0; k < positions.size(); ++k) {
    if (!group || positions[k] >= group->members_.size()) return nullptr;
    const Member& m = group->members_[positions[k]];
    if (k + 1 == positions.size()) return m.setting;
    group = m.group;
  }
  return nullptr;
}

// Each stored member takes one of two routes: unconditional ones are registered here for both
// directions, the rest in the two one-way methods below. An id is thus not registered twice for
// the same direction.
void SettingsGroup::registerMembers(ser::MemberMap& map) {
  for (const Member& m : members_)
    if (m.id.stored == Stored::Both && !m.id.writeIf)
      map.add(static_cast<uint8_t>(m.id.id), ser::Var(*m.object));
}

void SettingsGroup::registerUnserializeMembers(ser::MemberMap& map) {
  for (const Member& m : members_)
    if (m.id.stored == Stored::ReadOnly || (m.id.stored == Stored::Both && m.id.writeIf))
      map.add(static_cast<uint8_t>(m.id.id), ser::Var(*m.object));
}

void SettingsGroup::registerSerializeMembers(ser::MemberMap& map) {
  for (const Member& m : members_) {
    const bool writeOnly = m.id.stored == Stored::WriteOnly;
    const bool conditional = m.id.stored == Stored::Both && m.id.writeIf;
    // The null check comes before the call because a write-only member usually has no test. The
    // test runs at each registration, so it sees the group's state at that moment.
    if ((writeOnly || conditional) && (!m.id.writeIf || m.id.writeIf(*this, map.param)))
      map.add(static_cast<uint8_t>(m.id.id), ser::Var(*m.object));
  }
}

void SettingsGroup::walk(const std::function<void(const WalkItem&)>& visit) const {
  // One vector serves the whole walk and each item refers to it, so a visitor that wants to keep a
  // path must copy it.
  std::vector<MemberId> path;
  walkFrom(path, visit);
}

void SettingsGroup::walkFrom(std::vector<MemberId>& path,
                             const std::function<void(const WalkItem&)>& visit) const {
  for (const Member& m : members_) {
    // Pushed before the visit and popped after the sub-tree: a group with id 4 holding id 10 is
    // seen as {4}, then {4, 10}, and its next sibling starts from the parent's path again.
    path.push_back(m.id);
    visit(WalkItem{path, m.setting, m.group});
    if (m.group) m.group->walkFrom(path, visit);
    path.pop_back();
  }
}

}  // namespace Kdl::SA
