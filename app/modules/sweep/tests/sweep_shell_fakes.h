// A test shell with the sweep model composed over it.
#pragma once

#include "fakes.h"
#include "modules/sweep/sweepShell.h"

namespace vdk::test {

using TestSweepShell = BasicTestShell<SweepShell>;

}  // namespace vdk::test
