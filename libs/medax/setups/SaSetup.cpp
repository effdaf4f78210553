#include "setups/SaSetup.h"

namespace Kdl::SA {

SaSetup::SaSetup() = default;
SaSetup::~SaSetup() = default;

void SaSetup::registerMembers(Sys::Serialization::MemberMap&) {}

}  // namespace Kdl::SA
