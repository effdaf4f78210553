// SCPI header matching: "MMEMory:CDIRectory?" accepts MMEM:CDIR?, MMEMORY:CDIRECTORY? and any
// case of either form.
#pragma once

#include <string_view>

namespace sim {

bool HeaderMatches(std::string_view pattern, std::string_view header);

}  // namespace sim
