#include "forms/present/PresentArea.h"

#include "forms/present/FmMarkInput.h"
#include "forms/present/FmSelectMarker.h"
#include "modules/shell/shell.h"

namespace vdk {

PresentArea::PresentArea(Shell& s) : shell(s), lib(s.libs) {
  Neighbours& nb = shell.nb;
  nb.WinShowMarkerInput = [this](int16_t winId) {
    if (!CallOr(shell.nb.WinExists, false, winId)) return;
    CommandBracket command(shell.sb);
    WinShowMarkerInput(shell, lib);
  };
  nb.WinShowMarkerDialog = [this](int16_t winId) {
    if (!CallOr(shell.nb.WinExists, false, winId)) return;
    CommandBracket command(shell.sb);
    WinShowMarkerDialog(shell, lib);
  };
}

}  // namespace vdk
