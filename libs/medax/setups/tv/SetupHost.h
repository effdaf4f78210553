// The host of a TV-analyzer setup: the object that embeds a live setup and offers its settings
// to other programs. Given a host, the setup ties its settings together with mediators and files
// a message-call interface per setting in the host's container (category 3, the catalogue's
// interface index). Setups of datasets have none.
#pragma once

#include <cstdint>

namespace Kdl::Common {
class InterfaceContainer;
}

namespace Kdl::Ta::Dvb {

class SetupHost {
 public:
  virtual ~SetupHost() = default;
  // The container that answers remote calls for the setup's settings; it must outlive the setup.
  virtual Kdl::Common::InterfaceContainer& interfaceContainer() = 0;
  // Asked by the TV-standard rules whether a change of the selectable standard switches to
  // `standard` now; raising refuses it (the transaction is rolled back).
  virtual bool acceptSwitch(uint32_t /*standard*/) { return false; }
  // The DVB-T2 extension hardware is fitted (TV standard 3 may be selected).
  virtual bool dvbt2HardwareFitted() const { return false; }
};

}  // namespace Kdl::Ta::Dvb
