// The sweep model composed over the shell's services: the sample blocks of the dataset library,
// the sweep-window document, the window registry and the description areas, with the hooks they
// answer wired. The areas above compose theirs over it (see forms/shell/Workspace.h).
#pragma once

#include "modules/shell/shell.h"
#include "modules/sweep/description.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {

class SweepShell : public Shell {
 public:
  // Null ports are served as the shell serves them.
  explicit SweepShell(const ShellConfig& config, TextSource* texts = nullptr,
                      Regional* regional = nullptr, Support* support = nullptr);

  KxgenSampleBlocks sampleBlocks;
  Swp swp;
  Windows win;
  Description descr;
};

}  // namespace vdk
