#include "forms/sweep/SweepArea.h"

#include <QFileInfo>

#include "modules/files/file.h"
#include "modules/shell/shell.h"

namespace vdk {

SweepArea::SweepArea(Shell& s, Files& files)
    : fileLib(s.libs), sweepFiles(s.swp, s.win, s.msg, s.prj, fileLib, s.sampleBlocks) {
  sweepFiles.sweepLibraryPresent = [&s] { return s.libs.LibCheckLoad(kLibKxswp); };
  sweepFiles.loadDescription = [&s](int16_t winId) { s.descr.DescrLoadText(winId); };
  files.openSweepFile = [this](const QString& path) { return sweepFiles.SweepFileLoad(path); };
  files.saveSweepFile = [this, &files](const QString& path, int16_t winId, QString& reason) {
    const QString shown = QFileInfo(files.FileSaveTarget).fileName();
    if (sweepFiles.SweepFileSave(path, winId, shown)) return true;
    reason = kFileFailureShown;
    return false;
  };
  s.nb.SweepFileLoad = [this](const QString& file) { return sweepFiles.SweepFileLoad(file); };
}

}  // namespace vdk
