// The states of the context menus at the moment they pop up: the document area's, a screen
// window's and a sweep window's, each for the window clicked and independent of the main menus'
// state. Only the items a menu sets are in its map; the others keep what they had.
#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "modules/shell/menu.h"

namespace vdk {

class Project;
class Swp;
class Windows;

struct ClientPopupInputs {
  bool connected = false;  // the link answers connected
  bool showToolbar = false;
  bool showStatusbar = false;
  int16_t programType = 0;
};
std::map<QString, ItemState> MnuClientPopupState(const ClientPopupInputs& in);
std::map<QString, ItemState> MnuScreenPopupState(const Windows& win, const Swp& swp, int16_t winId);
// Empty for a window that is not a sweep window.
std::map<QString, ItemState> MnuSweepPopupState(const Windows& win, const Swp& swp,
                                                const Project& prj, int16_t winId);

}  // namespace vdk
