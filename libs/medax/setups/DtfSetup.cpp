#include "setups/DtfSetup.h"

namespace Kdl::SA {

DtfSetup::DtfSetup(const InstrumentProperties&) {}
DtfSetup::~DtfSetup() = default;

void DtfSetup::registerMembers(Sys::Serialization::MemberMap&) {}

}  // namespace Kdl::SA
