// The presentation's dialogs as the program composes them: the marker dialogs and the
// sweep-settings dialog, wired to the window module's hooks and the settings command.
#pragma once

#include "modules/present/markerSearch.h"
#include "modules/present/sweepSettings.h"

namespace vdk {

class Workspace;

class PresentArea {
 public:
  explicit PresentArea(Workspace& shell);
  PresentArea(const PresentArea&) = delete;
  PresentArea& operator=(const PresentArea&) = delete;

  Workspace& shell;
  MedaxMarkerDialogLibrary lib;
  MedaxSweepSettingsLibrary settingsLib;
  // The folder last chosen for limit-line files in this run (not saved).
  QString limitLineFolder;
};

}  // namespace vdk
