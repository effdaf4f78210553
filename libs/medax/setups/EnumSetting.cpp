#include "setups/EnumSetting.h"

#include <sstream>

namespace Kdl::Common {

std::string EnumItemNotEnabledText(uint32_t item, const char* name) {
  std::ostringstream text;
  text << "Item " << item << " of " << (name ? name : "") << " is not enabled.";
  return text.str();
}

}  // namespace Kdl::Common
