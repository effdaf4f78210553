#include "forms/sweep/SweepArea.h"

#include <QFileInfo>
#include <tuple>

#include "forms/sweep/FmSelectActiveTrace.h"
#include "modules/files/file.h"
#include "modules/shell/shell.h"

namespace vdk {

SweepArea::SweepArea(Shell& s, Files& files)
    : fileLib(s.libs),
      sweepFiles(s.swp, s.win, s.msg, s.prj, fileLib, s.sampleBlocks),
      drag(s.swp, s.win, s.msg, s.sb, fileLib, s.sampleBlocks) {
  Neighbours& nb = s.nb;
  // Sweep-window files.
  sweepFiles.sweepLibraryPresent = [&s] { return s.libs.LibCheckLoad(kLibKxswp); };
  sweepFiles.loadDescription = [&s](int16_t winId) { s.descr.DescrLoadText(winId); };
  files.openSweepFile = [this](const QString& path) { return sweepFiles.SweepFileLoad(path); };
  files.saveSweepFile = [this, &files](const QString& path, int16_t winId, QString& reason) {
    const QString shown = QFileInfo(files.FileSaveTarget).fileName();
    if (sweepFiles.SweepFileSave(path, winId, shown)) return true;
    reason = kFileFailureShown;
    return false;
  };
  nb.SweepFileLoad = [this](const QString& file) { return sweepFiles.SweepFileLoad(file); };

  // Sweeps dropped onto the main window open in a new sweep window.
  nb.RegisterSweepFormats = [this, &s] {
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

  // Copy and Delete Sweep.
  nb.SwCanCopySweep = [this](int16_t winId) { return drag.SwCanCopySweep(winId); };
  nb.SwCmdDeleteActiveSweep = [this](int16_t winId, bool ask) {
    drag.SwCmdDeleteActiveSweep(winId, ask);
  };
  nb.commands.add(Cmd::SwCmdCopySweep, [this](int32_t) { drag.SwCmdCopySweep(); });
  nb.commands.add(Cmd::SwCmdSelectActiveTrace,
                  [&s](int32_t) { std::ignore = ShowSelectActiveTrace(s); });
  nb.commands.add(Cmd::SwCmdDeleteSweep, [this](int32_t) { drag.SwCmdDeleteActiveSweep(0, true); });
}

}  // namespace vdk
