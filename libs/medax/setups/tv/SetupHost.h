// The host of a TV-analyzer setup: the object that embeds a live setup and offers its settings
// to other programs through message-call interfaces and mediators. Setups of datasets have none;
// the host machinery is not part of this library yet, so a setup refuses a host instead of
// silently building without its interfaces and mediators.
#pragma once

#include <stdexcept>

namespace Kdl::Ta::Dvb {

class SetupHost;

// std::logic_error for a host: its interfaces and mediators cannot be built here.
inline void RequireNoHost(const SetupHost* host) {
  if (host) throw std::logic_error("TV setups with a host are not supported");
}

}  // namespace Kdl::Ta::Dvb
