// A fixed-length list of items of one enumeration, every element tested against one
// enabled-items mask: the per-channel limit switches of the adjacent-channel measurement
// (OffOnType, 12 elements) and the limit checks of the emission-mask segments
// (SemLimitCheckMode, 20 elements).
//
//   EnumVectorSetting<OffOnType> limits("AcpAdjChannelAbsLimitsEnabled", false, false);
//   limits.setItem(OffOnType::On, 3);   // an item at or above the item count becomes item 0
//   limits.getItem(12);                 // std::out_of_range: 12 elements
//
// Stored as a composite with one member, id 0: the items as a collection of enumeration values
// (code 18, element code 20). After a read the list is brought back to its length (cut, or
// filled with the fill item), items at or above the item count become 0, and the setting counts
// as changed. The mask is not stored.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Serialization/Members.h"
#include "Settings/Change.h"
#include "Settings/Setting.h"
#include "values/Enumerations.h"

namespace Kdl::Common {

// Length, fill item, wrap flag and (where the constructor fixes it) the name of each instance.
template <class E>
struct EnumVectorTraits;

template <>
struct EnumVectorTraits<OffOnType> {
  static constexpr uint32_t kSize = 12;
  static constexpr OffOnType kFill = OffOnType::Off;
  static constexpr bool kWrap = true;
};

template <>
struct EnumVectorTraits<SemLimitCheckMode> {
  static constexpr uint32_t kSize = 20;
  static constexpr SemLimitCheckMode kFill = SemLimitCheckMode::Absolute;
  static constexpr bool kWrap = false;
  static constexpr const char* kName = "SemLimitCheckModeStandard";
};

// "Item <item> of <name>[<index>] is not enabled."
std::string EnumVectorItemNotEnabledText(uint32_t item, const char* name, uint32_t index);

class EnumVectorSettingBase : public Setting {
 public:
  EnumVectorSettingBase(const char* name, bool checkOnCommit, bool transactional, bool wrapAround,
                        uint32_t size, uint32_t itemCount);

  // The element as a number; std::out_of_range for an index not below the length.
  virtual uint32_t getItemNumber(uint32_t index) const = 0;
  // Records the old element, stores the item (0 when not below the item count) and submits the
  // change; std::out_of_range for an index not below the length.
  virtual void setItemNumber(uint32_t item, uint32_t index) = 0;
  // The number of elements held (the length, except while a read is under way).
  virtual size_t heldSize() const = 0;

  // The lowest enabled item below the item count; -1 when there is none.
  int firstEnabledItem() const;
  // Element by element: mode 0 moves a disabled element to the first enabled item (0 when none
  // is), mode 1 raises SettingConflict for the first disabled element; other modes do nothing.
  void checkRange(int mode) override;
  // Every element enabled and the list at its length.
  bool isValid() const override;
  bool isItemEnabled(uint32_t item) const { return item < 32 && (enabledMask & (1u << item)); }

  const bool wrap;
  const uint32_t size;
  const uint32_t itemCount;
  uint32_t enabledMask;
};

template <class E>
class EnumVectorSetting : public EnumVectorSettingBase {
  using Traits = EnumVectorTraits<E>;

 public:
  EnumVectorSetting(const char* name, bool checkOnCommit,
                    bool transactional) requires(!requires { Traits::kName; })
      : EnumVectorSettingBase(name, checkOnCommit, transactional, Traits::kWrap, Traits::kSize,
                              EnumTraits<E>::itemCount),
        items(Traits::kSize, Traits::kFill) {}
  EnumVectorSetting(bool checkOnCommit, bool transactional) requires requires {
    Traits::kName;
  } : EnumVectorSettingBase(Traits::kName, checkOnCommit, transactional, Traits::kWrap,
                            Traits::kSize, EnumTraits<E>::itemCount),
      items(Traits::kSize, Traits::kFill) {
  }

  void registerMembers(Sys::Serialization::MemberMap& map) override {
    map.add(0, Sys::Serialization::Var(items));
  }
  void afterUnserialize() override {
    items.resize(size, fillItem);
    for (E& element : items)
      if (static_cast<uint32_t>(element) >= itemCount) element = E{};
    submitChange(nullptr);
  }

  E getItem(uint32_t index) const { return items[checked(index)]; }
  void setItem(E item, uint32_t index) {
    E& element = items[checked(index)];
    if (static_cast<uint32_t>(item) >= itemCount) item = E{};
    submitChange(std::make_unique<Assignment<E>>(&element, item));
  }

  uint32_t getItemNumber(uint32_t index) const override {
    return static_cast<uint32_t>(getItem(index));
  }
  void setItemNumber(uint32_t item, uint32_t index) override {
    setItem(static_cast<E>(item), index);
  }
  size_t heldSize() const override { return items.size(); }

  std::vector<E> items;
  const E fillItem = Traits::kFill;

 private:
  size_t checked(uint32_t index) const {
    if (index >= size || index >= items.size())
      throw std::out_of_range("Element index out of range");
    return index;
  }
};

}  // namespace Kdl::Common
