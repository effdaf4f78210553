// A test shell with everything the windows work on composed over it.
#pragma once

#include "fakes.h"
#include "forms/shell/Workspace.h"

namespace vdk::test {

using TestWorkspace = BasicTestShell<Workspace>;

}  // namespace vdk::test
