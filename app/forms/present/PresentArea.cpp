/*
 * Connects the marker and sweep-settings dialogs to two window hooks and one command, each handler
 * checking its window first. The handlers capture this, so the object must outlive their last
 * call.
 */
#include "forms/present/PresentArea.h"

#include "forms/present/FmMarkInput.h"
#include "forms/present/FmSelectMarker.h"
#include "forms/present/FmSweepSettings.h"
#include "forms/shell/Workspace.h"

namespace vdk {

PresentArea::PresentArea(Workspace& s) : shell(s), lib(s.libs), settingsLib(s.libs) {
  Neighbours& nb = shell.nb;
  nb.WinShowMarkerInput = [this](int16_t winId) {
    if (!CallOr(shell.nb.WinExists, false, winId)) return;
    // Lives until the dialog function returns, so it brackets that whole call.
    CommandBracket command(shell.sb);
    WinShowMarkerInput(shell, lib);
  };
  nb.WinShowMarkerDialog = [this](int16_t winId) {
    if (!CallOr(shell.nb.WinExists, false, winId)) return;
    CommandBracket command(shell.sb);
    WinShowMarkerDialog(shell, lib);
  };
  // Options > Sweep Settings and the graph's double click: the active sweep window.
  nb.commands.add(Cmd::ShowSweepSettings, [this](int32_t) {
    const int16_t winId = shell.win.WinGetActiveId();
    if (!CallOr(shell.nb.WinExists, false, winId) || shell.swp.SwGetNrOfSweeps(winId) < 1) return;
    // Passed by address, so the folder outlasts a single dialog.
    ShowSweepSettings(shell, settingsLib, &limitLineFolder);
  });
}

}  // namespace vdk
