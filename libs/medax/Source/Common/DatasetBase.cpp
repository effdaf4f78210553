/*
 * Binds the fields of a dataset's header to fixed member numbers in the serialization map and
 * turns application names into numbers.
 */
#include "Common/DatasetBase.h"

#include "Serialization/Members.h"

namespace Kdl::Common {

using Sys::Serialization::Var;

// The comparison is exact and case-sensitive: "Receiver" at index 5 gives 6, "receiver" gives 11.
int ApplicationNumber(const std::string& applicationName) {
  for (size_t k = 0; k < kApplicationNames.size(); ++k)
    if (applicationName == kApplicationNames[k]) return static_cast<int>(k) + 1;
  return 11;
}

void DatasetBase::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(5, Var(applicationName));
  map.add(20, Var(year));
  map.add(21, Var(month));
  map.add(22, Var(day));
  map.add(23, Var(hour));
  map.add(24, Var(minute));
  map.add(25, Var(second));
  map.add(10, Var(text10));
  map.add(11, Var(text11));
  map.add(12, Var(text12));
  // Reads map.param, so it must be set before registration.
  if (map.param != 8 && map.param != 9 && map.param != 10) map.add(30, Var(extraData));
}

void Dataset::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(header));
}

}  // namespace Kdl::Common
