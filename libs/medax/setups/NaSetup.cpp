#include "setups/NaSetup.h"

namespace Kdl::SA {

NaSetup::NaSetup(const InstrumentProperties&) {}
NaSetup::~NaSetup() = default;

void NaSetup::registerMembers(Sys::Serialization::MemberMap&) {}

}  // namespace Kdl::SA
