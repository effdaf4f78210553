#include "setups/PmSetup.h"

namespace Kdl::SA {

PmSetup::PmSetup(const PmSetupParameters&) {}
PmSetup::~PmSetup() = default;

void PmSetup::registerMembers(Sys::Serialization::MemberMap&) {}

}  // namespace Kdl::SA
