// The program started as its main() starts it, in normal mode, unattended, in the folder that
// VDKVIEW_HOME names, with the libraries beside this program; the process ends at the first paint
// of its first window.
#include <QApplication>
#include <QDir>
#include <clocale>

#include "first_paint.h"
#include "modules/shell/fonts.h"
#include "modules/shell/project.h"
#include "program/Program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::EndAtFirstPaint end;
  app.installEventFilter(&end);
  std::setlocale(LC_NUMERIC, "C");
  vdk::fonts::FontInstallAliases();
  vdk::ShellConfig config;
  config.programType = vdk::kProgramType;
  config.libraryFolder = vdk::PrjLibraryFolder(QCoreApplication::applicationDirPath());
  config.appFolder = qEnvironmentVariable("VDKVIEW_HOME");
  vdk::Program program(config, true);
  program.remote.listen(vdk::RemoteControl::DefaultSocketPath());
  if (!program.main.formLoad({})) return 1;
  return app.exec();
}
