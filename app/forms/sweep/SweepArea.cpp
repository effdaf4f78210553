/*
 * Connects the program's sweep file and drag code to the hooks and commands through which the rest
 * of the program reaches it. The constructor does all the work: it builds the three helpers over
 * the workspace's shared state, then stores lambdas in the file hooks, the neighbour table and the
 * command list. The lambdas capture this object, the workspace and the file object by reference,
 * so all three must stay alive while a hook or command can still run.
 */
#include "forms/sweep/SweepArea.h"

#include <QFileInfo>
#include <tuple>

#include "forms/shell/Workspace.h"
#include "forms/sweep/FmSelectActiveTrace.h"
#include "forms/sweep/FmSweepColor.h"
#include "forms/sweep/FmTitle.h"
#include "modules/files/atomicFile.h"
#include "modules/files/file.h"

namespace vdk {

// fileLib is declared before the two members built from it, so it is already constructed when they
// receive it.
SweepArea::SweepArea(Workspace& s, Files& files)
    : fileLib(s.libs),
      sweepFiles(s.swp, s.win, s.msg, s.prj, fileLib, s.sampleBlocks),
      drag(s.swp, s.win, s.msg, s.sb, fileLib, s.sampleBlocks) {
  Neighbours& nb = s.nb;
  // Sweep-window files.
  sweepFiles.sweepLibraryPresent = [&s] { return s.libs.LibCheckLoad(kLibKxswp); };
  sweepFiles.loadDescription = [&s](int16_t winId) { s.descr.DescrLoadText(winId); };
  files.openSweepFile = [this](const QString& path) { return sweepFiles.SweepFileLoad(path); };
  files.saveSweepFile = [this, &files](const QString& path, int16_t winId, QString& reason) {
    // The name shown is the file name part of FileSaveTarget, not of the path that is written.
    const QString shown = QFileInfo(files.FileSaveTarget).fileName();
    int refused = 0;
    if (sweepFiles.SweepFileSave(path, winId, shown, &refused)) return true;
    // A reason the system gave is named as for every file save; else the message was shown.
    reason = refused != 0 ? FileSystemErrorText(refused) : kFileFailureShown;
    return false;
  };
  nb.SweepFileLoad = [this](const QString& file) { return sweepFiles.SweepFileLoad(file); };

  // Sweeps dropped onto the main window open in a new sweep window.
  nb.RegisterSweepFormats = [this, &s] {
    // Emptied first, so registering again does not double the entries. Kinds count from 1, so kind
    // 1 lands at index 0.
    sweepTypes.clear();
    for (int16_t k = 1; k <= static_cast<int16_t>(SwpDragKindWords().size()); ++k)
      sweepTypes << SwpDragMimeType(s.prj, k);
  };
  nb.DragDropGetFormat = [&s](const QStringList& formats) {
    return DragDropGetFormat(s.prj, formats);
  };
  nb.DragDropOpenSweep = [this](const QByteArray& block) {
    drag.DragDropSweepBarToSweepWindow(block, -1, 1);
  };
  // Sweeps dragged between sweep windows.
  nb.DragDropSweepTypes = [this] { return sweepTypes; };
  nb.DragDropSweepToBar = [this](int16_t swId) {
    // A sweep that yields no block becomes an empty byte array.
    return drag.DragDropSweepSweepToBar(swId).value_or(QByteArray());
  };
  nb.DragDropBarToWindow = [this](const QByteArray& block, int16_t winId, int16_t half) {
    drag.DragDropSweepBarToSweepWindow(block, winId, half);
  };

  // Copy and Delete Sweep.
  nb.SwCanCopySweep = [this](int16_t winId) { return drag.SwCanCopySweep(winId); };
  nb.SwCmdDeleteActiveSweep = [this](int16_t winId, bool ask) {
    drag.SwCmdDeleteActiveSweep(winId, ask);
  };
  nb.commands.add(Cmd::SwCmdCopySweep, [this](int32_t) { drag.SwCmdCopySweep(); });
  nb.commands.add(Cmd::SwCmdSelectActiveTrace,
                  [&s](int32_t) { std::ignore = ShowSelectActiveTrace(s); });
  nb.commands.add(Cmd::SwCmdDeleteSweep, [this](int32_t) { drag.SwCmdDeleteActiveSweep(0, true); });
  // Options > Colors: a sweep window's colours, a screen window's palette.
  nb.commands.add(Cmd::ShowSweepColor, [&s](int32_t) {
    // Read once before the dialog runs, so the focus afterwards goes to the window that was active
    // at the start.
    int16_t winId = s.win.WinGetActiveId();
    if (s.win.WinExists(winId)) {
      if (s.win.WinIsSweepWindow(winId))
        std::ignore = ColShowSweepColors(s);
      else
        CallIf(s.nb.ScSetColor, winId);
      s.sb.SbClearBusy();
    }
    s.win.WinSetFocus(winId);
  });
  // Options > Titles.
  nb.commands.add(Cmd::TtlShowDialog, [&s](int32_t) {
    if (s.win.WinExists(s.win.WinGetActiveId())) std::ignore = TtlShowTitles(s);
  });
}

}  // namespace vdk
