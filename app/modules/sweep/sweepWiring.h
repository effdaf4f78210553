// What the sweep model answers of the program's hooks: the display settings, the y scales, the
// window conditions of the menu state, the view and window commands, the window registry and the
// window display. Wired once where the sweep model is composed.
#pragma once

namespace vdk {

class Description;
class Shell;
class Swp;
class Windows;

void SwWireModel(Shell& shell, Swp& swp, Windows& win, Description& descr);

}  // namespace vdk
