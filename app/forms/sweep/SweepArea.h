// Working with sweeps as the program composes it: sweep-window files for File > Open, Save As
// and the remote recall; sweeps dropped onto the main window; Copy and Delete Sweep.
#pragma once

#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/swpFile.h"

namespace vdk {

class Files;
class Workspace;

class SweepArea {
 public:
  SweepArea(Workspace& shell, Files& files);
  SweepArea(const SweepArea&) = delete;
  SweepArea& operator=(const SweepArea&) = delete;

  MedaxSweepFile fileLib;
  SweepFiles sweepFiles;
  SweepDrag drag;
  // The MIME types of the sweep kinds, once the formats are registered.
  QStringList sweepTypes;
};

}  // namespace vdk
