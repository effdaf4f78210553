// The objects the windows work on: the shell's services with the sweep model over them
// (SweepShell), the setting and result items of its registers and their presentation, composed and
// wired once. The program owns one; tests make their own with stand-ins for the shell's ports.
#pragma once

#include "modules/items/value.h"
#include "modules/present/libs.h"
#include "modules/present/present.h"
#include "modules/sweep/sweepShell.h"

namespace vdk {

class Workspace : public SweepShell {
 public:
  // Null ports are served as the shell serves them.
  explicit Workspace(const ShellConfig& config, TextSource* texts = nullptr,
                     Regional* regional = nullptr, Support* support = nullptr);

  // The setting and result items of the registers.
  Items items;
  // The presentation of sweep windows: item lists, panes, header and footer, markers.
  KxswpPresentLibrary presentLib;
  Present present;
};

}  // namespace vdk
