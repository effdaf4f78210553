/*
 * Corrects the caller's number in place, then reports it by exception.
 */
#include "values/ExtensibleEnum.h"

#include <stdexcept>

namespace Kdl::Common {

void ExtensibleEnum::checkRange(uint32_t& value) const {
  if (value < count_) return;
  // Cannot wrap: the constructor raises a zero count to 1.
  value = count_ - 1;
  throw std::out_of_range("Unsigned integer out of range of ExtensibleEnum");
}

}  // namespace Kdl::Common
