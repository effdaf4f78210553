/*
 * Expands one member table into the registration of members 10 to 17 and into the rule check.
 */
#include "tables/TDMAStandard.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using namespace StandardRules;

TDMAStandard::TDMAStandard() : Standard("SaTdmaStandard", "Invalid standard") {}

bool TDMAStandard::hasValidValues() const {
  // Each row adds `&&(rule)`, so the first failing row ends the check; an untouched burst length
  // of 0 fails.
  return true KDL_TDMA_STANDARD_MEMBERS(KDL_STANDARD_RULE);
}

void TDMAStandard::loadFile(const std::filesystem::path& file) {
  LoadStandardFile(*this, file);
}

void TDMAStandard::registerOwn(Sys::Serialization::MemberMap& map) {
  KDL_TDMA_STANDARD_MEMBERS(KDL_STANDARD_REGISTER)
}

}  // namespace Kdl::SA
