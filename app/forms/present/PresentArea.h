// The presentation's dialogs as the program composes them: the marker dialogs, wired to
// the window module's hooks.
#pragma once

#include "modules/present/markerSearch.h"

namespace vdk {

class Shell;

class PresentArea {
 public:
  explicit PresentArea(Shell& shell);
  PresentArea(const PresentArea&) = delete;
  PresentArea& operator=(const PresentArea&) = delete;

  Shell& shell;
  MedaxMarkerDialogLibrary lib;
};

}  // namespace vdk
