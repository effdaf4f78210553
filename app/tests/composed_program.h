// The program composed and started as main() starts it ("-s"), unattended, in a program folder of
// its own over the built libraries.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include "modules/shell/shell.h"
#include "program/Program.h"
#include "tests/fakes.h"

namespace vdk::test {

struct ComposedProgram {
  ComposedProgram() : ComposedProgram({}, {}) {}
  // Started over the settings file `settingsName` holding `settings`, as a restart finds it.
  ComposedProgram(const QString& settingsName, const QByteArray& settings)
      : seeded(Seed(home, settingsName, settings)), program(Config(FolderOf(home)), true) {
    started = program.main.formLoad({"-s"});
  }
  static bool Seed(const TempDir& home, const QString& name, const QByteArray& settings) {
    if (name.isEmpty()) return false;
    WriteFile(FolderOf(home) + name, settings);
    return true;
  }
  static ShellConfig Config(const QString& home) {
    ShellConfig c;
    c.appFolder = home;
    c.libraryFolder = VDK_BIN_DIR;
    return c;
  }
  // Writes the dataset library's fixture files into the program's folder; true when it ran.
  bool MakeFixtures() {
    QProcess make;
    make.start(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {FolderOf(home)});
    return make.waitForFinished(60000) && make.exitCode() == 0;
  }
  // The program folder's file `name` opened as File > Open opens it, the events that posts run:
  // the window it made active, or 0 where it did not open.
  int16_t Open(const QString& name) {
    if (!program.shell.nb.FileOpen(FolderOf(home) + name, 0)) return 0;
    QCoreApplication::processEvents();
    return program.shell.win.WinGetActiveId();
  }

  TempDir home;
  bool seeded = false;
  Program program;
  bool started = false;
};

}  // namespace vdk::test
