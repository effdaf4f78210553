// Settings groups, declared as tables.
//
// A group of the setup tree (a bandwidth group, one channel of it, a marker, a whole mode's sweep
// group) owns its settings, its sub-groups, rounders and steppers, and stores each member that
// has an id as a composite under that id. Its settings are declared as a table of rows, one row
// per setting in the order the group builds them: member id, then name, kind (the row helper),
// initial value, limits, unit, enum mask and wrap, rounder and steppers (ids first, as the field
// tables of data/FieldTable.h). One builder makes the settings, one registration stores them,
// one read-only walk visits them. Declaring a group:
//
//   1. A function of the record (and of the entry index for per-channel, per-trace and per-marker
//      entries) returns the rows; per-entry names come from static name tables (KDL_NAMES2).
//   2. The constructor calls build(rows) for its settings, addGroup(Id(n), makeGroup<G>(...)) for
//      a sub-group, addEntries<Entry>(firstId, count, make) for per-channel entries (ids
//      firstId + index; make returns makeGroup<Entry>(...)).
//   3. What the owner changes after building (masks narrowed, items assigned, values set, limits
//      pinned) follows as explicit lines, in the order the owner does it.
//   4. Accessors return get<Kind>(slot) (slot = row position among the group's built rows) or
//      entries.at(index).get<Kind>(slot); an index outside the built entries raises
//      std::out_of_range, a slot of another kind std::logic_error.
//   5. Nothing else: registerMembers and the walk follow from the rows and members.
//
//   auto ChannelRows(uint32_t i, double lo, double hi, double initial) {
//     return std::array{EnumRow<OffOnType>(Id(0), kEnabled.at(i), 1, kNoWrap),
//                       DoubleRow(Id(1), kValue.at(i), initial, lo, hi, Sys::Unit::Hertz),
//                       BoolRow(Id(3), kIndicator.at(i), false)};
//   }
//
// A fixed table is an array (or a braced list at the build call), so that building a group makes
// no list for its rows; a table whose rows depend on the record may be a vector.
//
// Members are stored both ways by default; ReadOnlyId / WriteOnlyId register them for one
// direction only (registerUnserializeMembers / registerSerializeMembers), WrittenIf(id, test)
// reads them always and writes them only when the test passes (the stream parameter or the
// group's state decide), kNotStored never stores them (run-time values, derived lists). Ids that
// a file holds and a group does not register are skipped; registered ids missing from a file
// leave their members as they are.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Runtime/Unit.h"
#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"
#include "Settings/Rounder.h"
#include "Settings/Setting.h"
#include "Settings/Settings.h"
#include "Settings/Stepper.h"
#include "setups/EnumDoubleSetting.h"
#include "setups/EnumVectorSetting.h"
#include "setups/SetupStorage.h"
#include "values/EnumSetting.h"

// {"Name[0]", "Name[1]"}: the names of a per-channel or per-trace setting.
#define KDL_NAMES2(base)       \
  std::array<const char*, 2> { \
    base "[0]", base "[1]"     \
  }
// {"Name[1]", ... "Name[6]"}: the names of a per-marker setting.
#define KDL_NAMES6(base)                                                   \
  std::array<const char*, 6> {                                             \
    base "[1]", base "[2]", base "[3]", base "[4]", base "[5]", base "[6]" \
  }

namespace Kdl::SA {

class SettingsGroup;

// The two construction flags that every setting of a setup receives.
struct SettingFlags {
  bool checkOnCommit = false;
  bool transactional = false;
};

// How a member travels in files.
enum class Stored : uint8_t { Never, Both, ReadOnly, WriteOnly };

// Whether a member is written this time (param: the stream's serialization parameter).
using WriteCondition = bool (*)(const SettingsGroup& group, int32_t param);

struct MemberId {
  int id = -1;
  Stored stored = Stored::Never;
  WriteCondition writeIf = nullptr;
};

constexpr MemberId Id(int id) {
  return {id, Stored::Both, nullptr};
}
constexpr MemberId ReadOnlyId(int id) {
  return {id, Stored::ReadOnly, nullptr};
}
constexpr MemberId WriteOnlyId(int id) {
  return {id, Stored::WriteOnly, nullptr};
}
// Read always, written only when `test` passes.
constexpr MemberId WrittenIf(int id, WriteCondition test) {
  return {id, Stored::Both, test};
}
inline constexpr MemberId kNotStored{};
// The first id of entries that are never stored.
inline constexpr int kEntriesNotStored = -1;

// A test for WrittenIf: not written by a setup-only write (stream parameter 10).
bool UnlessSetupOnly(const SettingsGroup& group, int32_t param);

inline constexpr bool kWrap = true;
inline constexpr bool kNoWrap = false;
inline constexpr uint32_t kAllItems = ~0u;

struct SettingRow;
// Builds the setting of a row: the row's kind (Make...Setting below). The setting is placed in
// `storage`, the storage of the setup being built, or made on the heap when that is null.
using MakeSetting = Kdl::Common::Setting* (*)(const SettingRow& row, SettingFlags flags,
                                              Kdl::Common::SetupStorage* storage);

// The setups' storage of this thread's setup being built (null when none is): while a scope
// lives, every group built on the thread places its settings there. A setup's constructor opens
// one for its own storage before it builds anything; the groups it builds are its members and
// go before the storage does.
class SetupStorageScope {
 public:
  explicit SetupStorageScope(Kdl::Common::SetupStorage& storage);
  ~SetupStorageScope();
  SetupStorageScope(const SetupStorageScope&) = delete;
  SetupStorageScope& operator=(const SetupStorageScope&) = delete;
  static Kdl::Common::SetupStorage* Current();

 private:
  Kdl::Common::SetupStorage* previous_;
};

// A setting of kind S: placed in the storage, or on the heap without one.
template <class S, class... A>
Kdl::Common::Setting* NewSetting(Kdl::Common::SetupStorage* storage, A&&... args) {
  if (storage) return storage->make<S>(std::forward<A>(args)...);
  return new S(std::forward<A>(args)...);
}

// Destroys a setting made by NewSetting (`placed`: with a storage).
inline void DeleteSetting(Kdl::Common::Setting* setting, bool placed) noexcept {
  if (placed)
    setting->~Setting();
  else
    delete setting;
}

// One setting of a group's table.
struct SettingRow {
  const char* name = nullptr;  // a static text; the setting keeps the pointer
  MakeSetting make = nullptr;  // null: the row is not built for this entry
  double initial = 0;          // the value, the item number, or 0 / 1
  double minimum = 0;
  double maximum = 0;
  Sys::Unit::Type unit = Sys::Unit::None;
  uint32_t mask = kAllItems;  // enums: the items left enabled (the others disabled, lowest first)
  bool wrap = false;
  const Kdl::Common::DoubleStepper* stepper = nullptr;
  const Kdl::Common::DoubleStepper* alternateStepper = nullptr;
  const Kdl::Common::DoubleRounder* rounder = nullptr;
  MemberId id;
  uint32_t count = 0;  // vectors: the number of elements
};

// How a row's setting is made: its kind.
Kdl::Common::Setting* MakeBoolSetting(const SettingRow& row, SettingFlags flags,
                                      Kdl::Common::SetupStorage* storage);
Kdl::Common::Setting* MakeDoubleSetting(const SettingRow& row, SettingFlags flags,
                                        Kdl::Common::SetupStorage* storage);
Kdl::Common::Setting* MakeUnsignedSetting(const SettingRow& row, SettingFlags flags,
                                          Kdl::Common::SetupStorage* storage);
Kdl::Common::Setting* MakeIntegerSetting(const SettingRow& row, SettingFlags flags,
                                         Kdl::Common::SetupStorage* storage);
Kdl::Common::Setting* MakeWstringSetting(const SettingRow& row, SettingFlags flags,
                                         Kdl::Common::SetupStorage* storage);
Kdl::Common::Setting* MakeDoubleVectorSetting(const SettingRow& row, SettingFlags flags,
                                              Kdl::Common::SetupStorage* storage);

template <class E>
Kdl::Common::Setting* MakeEnumVectorSetting(const SettingRow& row, SettingFlags flags,
                                            Kdl::Common::SetupStorage* storage) {
  using S = Kdl::Common::EnumVectorSetting<E>;
  if constexpr (requires { Kdl::Common::EnumVectorTraits<E>::kName; })
    return NewSetting<S>(storage, flags.checkOnCommit, flags.transactional);
  else
    return NewSetting<S>(storage, row.name, flags.checkOnCommit, flags.transactional);
}

// A setting of kind S made from the row's name and the flags, or from the flags alone where S
// names itself (the table and standard settings).
template <class S>
Kdl::Common::Setting* MakeKindSetting(const SettingRow& row, SettingFlags flags,
                                      Kdl::Common::SetupStorage* storage) {
  if constexpr (std::is_constructible_v<S, const char*, bool, bool>)
    return NewSetting<S>(storage, row.name, flags.checkOnCommit, flags.transactional);
  else
    return NewSetting<S>(storage, flags.checkOnCommit, flags.transactional);
}

template <class E>
Kdl::Common::Setting* MakeEnumSetting(const SettingRow& row, SettingFlags flags,
                                      Kdl::Common::SetupStorage* storage) {
  auto* setting = static_cast<Kdl::Common::EnumSetting<E>*>(NewSetting<Kdl::Common::EnumSetting<E>>(
      storage, row.name, flags.checkOnCommit, flags.transactional,
      static_cast<E>(static_cast<uint32_t>(row.initial)), row.wrap));
  // The setting goes again if a change record cannot be made.
  struct Unfinished {
    Kdl::Common::Setting* setting;
    bool placed;
    ~Unfinished() {
      if (setting) DeleteSetting(setting, placed);
    }
  } unfinished{setting, storage != nullptr};
  setting->narrowNewItems(row.mask);
  unfinished.setting = nullptr;
  return setting;
}

template <class R>
Kdl::Common::Setting* MakeEnumDoubleSetting(const SettingRow& row, SettingFlags flags,
                                            Kdl::Common::SetupStorage* storage) {
  using S = Kdl::Common::EnumDoubleSetting<R>;
  if constexpr (Kdl::Common::RangeTraits<R>::kNamed)
    return NewSetting<S>(storage, row.name, flags.checkOnCommit, flags.transactional, row.initial);
  else
    return NewSetting<S>(storage, flags.checkOnCommit, flags.transactional, row.initial);
}

// The rows: member id first, then the columns of the setting tables (name, initial value,
// limits, unit, enumeration details, rounder and steppers).
SettingRow BoolRow(MemberId id, const char* name, bool initial);
SettingRow DoubleRow(MemberId id, const char* name, double initial, double minimum, double maximum,
                     Sys::Unit::Type unit, const Kdl::Common::DoubleRounder* rounder = nullptr,
                     const Kdl::Common::DoubleStepper* stepper = nullptr,
                     const Kdl::Common::DoubleStepper* alternateStepper = nullptr);
SettingRow UnsignedRow(MemberId id, const char* name, uint32_t initial, uint32_t minimum,
                       uint32_t maximum);
// An item of E, all items enabled unless `mask` leaves some out.
template <class E>
SettingRow EnumRow(MemberId id, const char* name, uint32_t initial, bool wrap,
                   uint32_t mask = kAllItems) {
  return {.name = name,
          .make = &MakeEnumSetting<E>,
          .initial = static_cast<double>(initial),
          .mask = mask,
          .wrap = wrap,
          .id = id};
}
// A scale range of the table of R ("ScaleRange" for the kinds whose constructor names it).
template <class R>
SettingRow EnumDoubleRow(MemberId id, const char* name, double initial) {
  return {.name = name, .make = &MakeEnumDoubleSetting<R>, .initial = initial, .id = id};
}
SettingRow IntegerRow(MemberId id, const char* name, int32_t initial, int32_t minimum,
                      int32_t maximum);
SettingRow WstringRow(MemberId id, const char* name);
// `count` elements, each with the same initial value and limits; no rounder.
SettingRow DoubleVectorRow(MemberId id, const char* name, uint32_t count, double initial,
                           double minimum, double maximum, Sys::Unit::Type unit);
// The list of E at its fixed length and fill item, every item enabled.
template <class E>
SettingRow EnumVectorRow(MemberId id, const char* name) {
  return {.name = name, .make = &MakeEnumVectorSetting<E>, .id = id};
}
// A setting of kind S built from its name (or its own name) and the flags alone.
template <class S>
SettingRow KindRow(MemberId id, const char* name) {
  return {.name = name, .make = &MakeKindSetting<S>, .id = id};
}
// A setting of this entry that another entry has (the slot stays empty).
SettingRow AbsentRow();

// The per-channel, per-trace or per-marker entries that a group built; at(index) raises
// std::out_of_range for an index outside them.
template <class G>
class Entries {
 public:
  G& at(uint32_t index) const {
    if (index >= items_.size()) throw std::out_of_range("Entry index out of range");
    return *items_[index];
  }
  uint32_t size() const { return static_cast<uint32_t>(items_.size()); }

 private:
  friend class SettingsGroup;
  // With the group's own lists: in the storage of the setup being built, if any.
  std::vector<G*, Kdl::Common::StorageAllocator<G*>> items_{
      Kdl::Common::StorageAllocator<G*>(SetupStorageScope::Current())};
};

class SettingsGroup : public Sys::Serialization::Serializeable {
 public:
  explicit SettingsGroup(SettingFlags flags);
  // A group of the rows alone (the per-entry groups).
  SettingsGroup(SettingFlags flags, std::span<const SettingRow> rows);
  SettingsGroup(SettingFlags flags, std::initializer_list<SettingRow> rows)
      : SettingsGroup(flags, std::span(rows.begin(), rows.size())) {}
  // Deletes the members in the reverse order of building, then the rounders and steppers.
  ~SettingsGroup() override;
  SettingsGroup(const SettingsGroup&) = delete;
  SettingsGroup& operator=(const SettingsGroup&) = delete;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
  void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;

  // What the walk visits: a setting or a sub-group, with the member ids from the walked group
  // down to it (a per-entry group is a sub-group under its id).
  struct WalkItem {
    const std::vector<MemberId>& path;
    const Kdl::Common::Setting* setting;  // null for a group
    const SettingsGroup* group;           // null for a setting
  };
  // Visits every member in the order of building, depth first; a sub-group before its members.
  void walk(const std::function<void(const WalkItem&)>& visit) const;

  // The setting built by row `slot` of this group (rows counted over every build call).
  template <class S>
  S* get(size_t slot) const {
    if (slot >= slots_.size() || !slots_[slot])
      throw std::out_of_range("No setting in this slot of the group");
    S* setting = dynamic_cast<S*>(slots_[slot]);
    if (!setting) throw std::logic_error(std::string("Setting is not a ") + typeid(S).name());
    return setting;
  }

  SettingFlags flags() const { return flags_; }

  // What the walk visits, as one number: the same for groups built alike (the same setting
  // names, member ids and sub-groups, in the same order), so that what one group's walk finds
  // lies at the same positions in the others.
  uint64_t shape() const { return shape_; }
  // The setting at `positions` (each a member's position among its group's members, in building
  // order, from this group down), or null where there is none.
  const Kdl::Common::Setting* settingAt(std::span<const uint32_t> positions) const;

 protected:
  // The scope in which this group and the groups built on this thread until it ends place their
  // settings and lists in this group's storage: a setup's constructor opens it before it builds
  // anything. The group's own lists move there too, out of the storage of a setup whose
  // constructor makes this one (which may go first).
  [[nodiscard]] SetupStorageScope placeSettingsHere();

  // Builds the rows in order; each takes the next slot (an absent row leaves it empty).
  void build(std::span<const SettingRow> rows);
  // A table written out at the call: its rows stay where they are, no list is made for them.
  void build(std::initializer_list<SettingRow> rows) {
    build(std::span(rows.begin(), rows.size()));
  }

  // Room for `more` members beyond those held: for a group built in several steps, before the
  // first, so that its list is not moved as it grows.
  void reserveMembers(size_t more);

  // Destroys a member's object: in place when it was placed in a setup's storage.
  struct MemberDelete {
    bool placed = false;
    MemberDelete() = default;
    explicit MemberDelete(bool inStorage) : placed(inStorage) {}
    void operator()(Sys::Serialization::Serializeable* object) const noexcept {
      if (placed)
        object->~Serializeable();
      else
        delete object;
    }
  };
  // A sub-group made by makeGroup, owned by the handle until addGroup or addEntries adopts it.
  template <class G>
  using Made = std::unique_ptr<G, MemberDelete>;

  // Makes a sub-group of kind G where this thread's groups place their settings (the setup's
  // storage while its constructor builds, the heap otherwise): a setup's hundred-odd groups then
  // cost no heap block each. Only for a group that a group adopts at once: it lives as long as
  // the storage.
  template <class G, class... A>
  static Made<G> makeGroup(A&&... args) {
    if (Kdl::Common::SetupStorage* storage = SetupStorageScope::Current())
      return Made<G>(storage->make<G>(std::forward<A>(args)...), MemberDelete(true));
    return Made<G>(new G(std::forward<A>(args)...), MemberDelete(false));
  }

  // Adds an owned sub-group as a member.
  template <class G>
  G* addGroup(MemberId id, std::unique_ptr<G> group) {
    G* raw = group.release();
    adopt(id, raw, false, nullptr, raw);
    return raw;
  }
  template <class G>
  G* addGroup(MemberId id, Made<G> group) {
    const bool placed = group.get_deleter().placed;
    G* raw = group.release();
    adopt(id, raw, placed, nullptr, raw);
    return raw;
  }

  // Builds `count` entries with make(index) (a makeGroup or std::make_unique of G) and stores
  // entry i under id firstId + i * idStep (never, for kEntriesNotStored).
  template <class G, class Make>
  Entries<G> addEntries(int firstId, uint32_t count, Make make, int idStep = 1) {
    Entries<G> entries;
    entries.items_.reserve(count);
    reserveMembers(count);
    for (uint32_t index = 0; index < count; ++index) {
      auto entry = make(index);
      entries.items_.push_back(entry.get());
      const int id = firstId + static_cast<int>(index) * idStep;
      addGroup(firstId < 0 ? kNotStored : Id(id), std::move(entry));
    }
    return entries;
  }

  // Makes a rounder or stepper of kind T where the group's settings go (see makeGroup) and keeps
  // it as long as the group; it outlives every setting.
  template <class T, class... A>
  const T* makeHelper(A&&... args) {
    Kdl::Common::SetupStorage* const storage = SetupStorageScope::Current();
    if (!storage) return own(std::make_unique<T>(std::forward<A>(args)...));
    // The slot first, so that the helper is owned as soon as it is made.
    helpers_.emplace_back(nullptr, [](const void* p) { static_cast<const T*>(p)->~T(); });
    T* helper = storage->make<T>(std::forward<A>(args)...);
    helpers_.back().reset(helper);
    return helper;
  }

  // Keeps a rounder or stepper as long as the group; it outlives every setting.
  template <class T>
  const T* own(std::unique_ptr<T> helper) {
    const T* raw = helper.get();
    // The slot first, so that the helper stays owned if making room fails.
    helpers_.emplace_back(nullptr, [](const void* p) { delete static_cast<const T*>(p); });
    helpers_.back().reset(helper.release());
    return raw;
  }

 private:
  // A member: its id, its object, owned (destroyed in place when it was placed in a setup's
  // storage, deleted otherwise), and what the walk sees of it. A plain record: a list of a
  // thousand members is built and taken down without an owning pointer to move and reset for
  // each. Built in place in the list, field by field (an aggregate copied into it was one
  // sanitized block copy per setting).
  struct Member {
    Member(MemberId memberId, Sys::Serialization::Serializeable* o, bool inStorage,
           const Kdl::Common::Setting* s, const SettingsGroup* g)
        : id(memberId), object(o), setting(s), group(g), placed(inStorage) {}
    MemberId id;
    Sys::Serialization::Serializeable* object;
    const Kdl::Common::Setting* setting;
    const SettingsGroup* group;
    bool placed;
  };

  // Takes `object` over as a member; destroys it again when that fails.
  void adopt(MemberId id, Sys::Serialization::Serializeable* object, bool placed,
             const Kdl::Common::Setting* setting, const SettingsGroup* group);
  void walkFrom(std::vector<MemberId>& path,
                const std::function<void(const WalkItem&)>& visit) const;

  // Declared first, given back last: the blocks of the settings of a setup's groups (only a
  // setup's own is used; placeSettingsHere).
  Kdl::Common::SetupStorage storage_;
  SettingFlags flags_;
  uint64_t shape_ = 0x243f6a8885a308d3;  // grows with every member adopted
  // Owned without a shared count: one block per helper, not two. The lists of a group built in a
  // setup's scope are in the setup's storage too.
  using Helper = std::unique_ptr<const void, void (*)(const void*)>;
  template <class T>
  using List = std::vector<T, Kdl::Common::StorageAllocator<T>>;
  List<Helper> helpers_;
  List<Member> members_;
  List<Kdl::Common::Setting*> slots_;
};

}  // namespace Kdl::SA
