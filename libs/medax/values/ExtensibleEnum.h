// Numbers whose range other modules widen (interface categories, indexes and keys that arrive in
// inter-process messages): a number is in range when it is below the enumeration's count.
//
//   kSubInterfaceCategories.checkRange(category);   // 7 or more: category = 6, then raises
#pragma once

#include <cstdint>

namespace Kdl::Common {

class ExtensibleEnum {
 public:
  explicit constexpr ExtensibleEnum(uint32_t count) : count_(count < 1 ? 1 : count) {}

  constexpr uint32_t count() const { return count_; }
  // Nothing below the count; otherwise the value becomes count - 1 and std::out_of_range
  // "Unsigned integer out of range of ExtensibleEnum" is raised.
  void checkRange(uint32_t& value) const;

 private:
  uint32_t count_;
};

// The categories of an interface container's sub-interfaces (0 and 3 are used).
inline constexpr ExtensibleEnum kSubInterfaceCategories{7};
// The setting interfaces that the inter-process message dispatch addresses by index.
inline constexpr ExtensibleEnum kMessageInterfaceIndexes{894};
// The keys of the interface container's look-up.
inline constexpr ExtensibleEnum kInterfaceKeys{14};

}  // namespace Kdl::Common
