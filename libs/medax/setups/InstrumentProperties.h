// The default instrument description that the network-analyzer and distance-to-fault setups are
// built from.
//
// STAND-IN: holds only the number of points until the setups fill in the rest of the defaults.
#pragma once

#include <cstdint>

namespace Kdl::SA {

struct InstrumentProperties {
  uint32_t numberOfPoints = 631;
};

inline constexpr InstrumentProperties kDefaultInstrumentProperties{};

}  // namespace Kdl::SA
