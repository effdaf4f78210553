// What the sweep-window benchmarks share: the fixture datasets, the program composed over the
// built libraries as a drawing needs it, and a picture box standing for a window's graph.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "modules/shell/lib.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpWindow.h"
#include "program/Program.h"

namespace bench {

inline QString BinDir() {
  return QCoreApplication::applicationDirPath();
}

// The fixture files, made once in a folder removed at exit.
inline const QString& Fixtures() {
  static QTemporaryDir dir;
  static const QString folder = [] {
    QProcess::execute(BinDir() + "/medax_make_fixtures", {dir.path()});
    return dir.path();
  }();
  return folder;
}

inline vdk::ShellConfig Config(const QString& home) {
  vdk::ShellConfig c;
  c.appFolder = home;
  c.libraryFolder = BinDir();
  return c;
}

// Binds the libraries a drawing needs and sets up the window table and the sweep settings
// (defaults: no settings file); false when a library is missing.
inline bool PrepareForDrawing(vdk::Program& program, const QString& home) {
  vdk::Workspace& shell = program.shell;
  if (!shell.libs.LibCheckLibraries({vdk::kLibKxgen, vdk::kLibMedax, vdk::kLibKxswp})) return false;
  shell.win.WinInitTable();
  vdk::SwIniReadSettings(shell.swp, shell.ini, home + "/none.ini");
  return true;
}

// One picture box as a window's whole form.
class BoxView : public vdk::SweepGraphView {
 public:
  BoxView(int width, int height) : box(vdk::PbScreenSurfaces(), width, height) {}
  vdk::PictureBox* graphPicture(int16_t) override { return &box; }
  void showGraph(int16_t) override {}
  vdk::PictureBox box;
};

}  // namespace bench
