// Change records: each one can restore the state from before a setting's mutator ran. A setting
// hands its records to submitChange, and the open transaction keeps them for a roll-back.
//
//   Assignment<T>(&field, newValue)   keeps the field's value, then stores the new one
//   ToggleChange(&flag)               flips the flag
//   EnumMask...Change(&items)         keeps count and mask; the caller then changes the mask
//
// apply() undoes: it writes the kept value back (flips the flag back, restores the mask bits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Runtime/SmallBlocks.h"
#include "Settings/EnabledItems.h"

namespace Kdl::Common {

class Setting;

class Change {
 public:
  Change();
  virtual ~Change();
  Change(const Change&) = delete;
  Change& operator=(const Change&) = delete;

  // Restores the recorded old state.
  virtual void apply() = 0;

  // Change records alive in this process (all kinds, lists and sets included).
  static size_t LiveCount();

  // Most records are dropped as soon as they are made (no transaction keeps them): their blocks
  // are reused (SmallBlocks.h).
  static void* operator new(size_t size) { return Sys::SmallBlocks::Allocate(size); }
  static void operator delete(void* block, size_t size) noexcept {
    Sys::SmallBlocks::Free(block, size);
  }
};

template <class T>
class Assignment : public Change {
 public:
  Assignment(T* field, T newValue) : target(field), oldValue(*field) {
    *field = std::move(newValue);
  }
  void apply() override { *target = oldValue; }

  T* target;
  T oldValue;
};

class ToggleChange : public Change {
 public:
  explicit ToggleChange(bool* flag) : target(flag) { *flag = !*flag; }
  void apply() override { *target = !*target; }

  bool* target;
};

// Records the enabled items of an enumerated setting; apply writes the kept bits back (the count
// is not restored).
class EnumMaskChange : public Change {
 public:
  explicit EnumMaskChange(EnabledItemMask* items)
      : mask(items), savedCount(items->count), savedBits(items->mask) {}
  EnumMaskChange(EnabledItemMask* items, uint32_t count, uint32_t bits)
      : mask(items), savedCount(count), savedBits(bits) {}
  void apply() override { mask->mask = savedBits; }

  EnabledItemMask* mask;
  uint32_t savedCount;
  uint32_t savedBits;
};

class EnumMaskSetMaskChange : public EnumMaskChange {
 public:
  using EnumMaskChange::EnumMaskChange;
};

class EnumMaskEnableChange : public EnumMaskChange {
 public:
  using EnumMaskChange::EnumMaskChange;
};

class EnumMaskDisableChange : public EnumMaskChange {
 public:
  using EnumMaskChange::EnumMaskChange;
};

// Owned records in the order of submission; apply undoes them last first.
class ChangeList : public Change {
 public:
  ChangeList() = default;
  ~ChangeList() override;

  void add(std::unique_ptr<Change> change) { changes_.push_back(std::move(change)); }
  void apply() override;
  size_t size() const { return changes_.size(); }
  bool empty() const { return changes_.empty(); }

 private:
  std::vector<std::unique_ptr<Change>> changes_;
};

// A ChangeList per setting, ordered by the setting's address.
class ChangeSet : public Change {
 public:
  // Enters the setting (also for a null change, which is not stored).
  void add(Setting* setting, std::unique_ptr<Change> change);
  // Undoes setting by setting in map order, then empties the set.
  void apply() override;
  // Destroys the setting's records without applying them.
  void erase(Setting* setting) { lists_.erase(setting); }
  void clear() { lists_.clear(); }

  bool contains(Setting* setting) const { return lists_.count(setting) != 0; }
  std::vector<Setting*> settings() const;
  size_t settingCount() const { return lists_.size(); }
  size_t recordCount() const;

 private:
  std::map<Setting*, ChangeList> lists_;
};

}  // namespace Kdl::Common
