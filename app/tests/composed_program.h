// The program composed and started as main() starts it ("-s"), unattended, in a program folder of
// its own over the built libraries.
#pragma once

#include <platform/autostr.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "forms/sweep/MdiWindowHost.h"
#include "modules/shell/shell.h"
#include "modules/sweep/pictBox.h"
#include "program/Program.h"
#include "tests/fakes.h"
#include "tests/text_log_dc.h"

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
  // The texts window `id` draws into a picture of its graph's size, or of `size`.
  std::vector<DrawnText> Texts(int16_t id, QSize size = {}) {
    std::vector<DrawnText> log;
    if (size.isEmpty()) size = program.main.windowHost().graphSize(id);
    PictureBox box(
        [&log](int32_t w, int32_t h, platform::Color bg) {
          return std::make_unique<TextLogDc>(w, h, bg, log);
        },
        size.width(), size.height());
    program.shell.win.WinPaintTo(id, box, false);
    return log;
  }
  // Links the program to the instrument listening on `port` of this machine; true when it answered.
  bool ConnectInstrument(uint16_t port) {
    int16_t status = 1;
    const platform::AutoStr idn(program.shell.libs.kxscpi().api().scpiConnect(
        &status, 1, "127.0.0.1", static_cast<int16_t>(port), 5000));
    return status == 0;
  }
  // Has every sweep stopped once a window has drawn it (the simulated instrument's sweep runs
  // on); the drawing it wraps is returned, to be put back.
  std::function<void(int16_t, bool)> StopSweepsOnceDrawn() {
    auto draw = program.shell.nb.DrawSweepWindow;
    program.shell.nb.DrawSweepWindow = [this, draw](int16_t winId, bool full) {
      draw(winId, full);
      program.shell.mnu.MnuEscape();
    };
    return draw;
  }

  TempDir home;
  bool seeded = false;
  Program program;
  bool started = false;
};

}  // namespace vdk::test
