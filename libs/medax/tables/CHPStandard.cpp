/*
 * Expands the member table of the header into the value checks and registrations of a
 * channel-power standard.
 */
#include "tables/CHPStandard.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using namespace StandardRules;

CHPStandard::CHPStandard() : Standard("SaChpStandard", "Invalid standard") {}

bool CHPStandard::hasValidValues() const {
  // The leading true is the left operand the table's rules attach to.
  return true KDL_CHP_STANDARD_MEMBERS(KDL_STANDARD_RULE);
}

void CHPStandard::loadFile(const std::filesystem::path& file) {
  LoadStandardFile(*this, file);
}

void CHPStandard::registerOwn(Sys::Serialization::MemberMap& map) {
  KDL_CHP_STANDARD_MEMBERS(KDL_STANDARD_REGISTER)
}

}  // namespace Kdl::SA
