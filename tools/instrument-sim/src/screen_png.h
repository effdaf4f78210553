// A drawn 320 x 240 test picture as PNG bytes: the instrument's screen.
#pragma once

#include <string>

namespace sim {

std::string MakeTestScreenPng();

}  // namespace sim
