/*
 * Expands the shared channel-power member table into the validity test and the registration, so a
 * member added to that table is checked and stored without an edit here.
 */
#include "tables/OBWStandard.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using namespace StandardRules;

OBWStandard::OBWStandard() : Standard("SaObwStandard", "Invalid occupied bandwidth standard") {}

bool OBWStandard::hasValidValues() const {
  return true KDL_CHP_SHARED_MEMBERS(KDL_STANDARD_RULE);
}

void OBWStandard::loadFile(const std::filesystem::path& file) {
  LoadStandardFile(*this, file);
}

void OBWStandard::registerOwn(Sys::Serialization::MemberMap& map) {
  KDL_CHP_SHARED_MEMBERS(KDL_STANDARD_REGISTER)
}

}  // namespace Kdl::SA
