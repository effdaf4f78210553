// Working with sweeps as the program composes it: sweep-window files for File > Open, Save As
// and the remote recall.
#pragma once

#include "modules/sweep/swpFile.h"

namespace vdk {

class Files;
class Shell;

class SweepArea {
 public:
  SweepArea(Shell& shell, Files& files);
  SweepArea(const SweepArea&) = delete;
  SweepArea& operator=(const SweepArea&) = delete;

  MedaxSweepFile fileLib;
  SweepFiles sweepFiles;
};

}  // namespace vdk
