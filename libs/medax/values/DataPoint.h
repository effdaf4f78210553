// An (x, y) point of the instrument tables (limit lines, cable models, transducers). Stored as a
// composite: 0 x, 1 y (doubles); a collection of points is read element by element into default
// points. The transducer names it Sys::DataPoint<double>.
#pragma once

#include <type_traits>

#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"

namespace Kdl::SA {

class DataPoint : public Sys::Serialization::Serializeable {
 public:
  DataPoint() = default;
  DataPoint(double px, double py) : x(px), y(py) {}
  DataPoint(const DataPoint&) = default;
  DataPoint& operator=(const DataPoint&) = default;

  void registerMembers(Sys::Serialization::MemberMap& map) override {
    map.add(0, Sys::Serialization::Var(x));
    map.add(1, Sys::Serialization::Var(y));
  }

  double x = 0;
  double y = 0;
};

}  // namespace Kdl::SA

namespace Sys {

template <class T>
requires std::is_same_v<T, double>
using DataPoint = Kdl::SA::DataPoint;

}  // namespace Sys
