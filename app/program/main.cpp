// vdkview: the desktop companion program for the compact TV-analyzer instruments.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <clocale>
#include <cstring>
#include <iostream>

#include "modules/shell/fonts.h"
#include "modules/shell/project.h"
#include "program/Program.h"

namespace {

void PrintVersion() {
  const vdk::BuildIdentity id = vdk::PrjIdentityOf(vdk::kProgramType);
  std::cout << id.programName.toStdString() << " " << id.versionMajor.toStdString() << "."
            << id.versionMinor.toStdString() << "." << id.versionBuild.toStdString() << " ("
            << id.versionLabel.toStdString() << ", " << id.releaseDate.toStdString() << ")\n";
}

void PrintUsage() {
  std::cout << "usage: vdkview [-s] [FILE]\n"
               "  -s          server mode: driven by other programs, the window stays minimised\n"
               "  FILE        a dataset, sweep-window, table or picture file to open\n"
               "  --version   print the program's name and version\n"
               "environment: VDKVIEW_HOME (settings and temporary files), VDKVIEW_UNATTENDED=1\n"
               "(every message box is answered at once with its default button and printed),\n"
               "VDKVIEW_DDE_SOCKET (the remote-control socket; default\n"
               "$XDG_RUNTIME_DIR/KXViewLink)\n";
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      PrintVersion();
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      PrintUsage();
      return 0;
    }
  }

  QApplication app(argc, argv);
  // The application object takes the user's locale for the C library too; numbers in files and
  // instrument commands must not follow a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  vdk::fonts::FontInstallAliases();

  const QString exeFolder = QCoreApplication::applicationDirPath();
  vdk::ShellConfig config;
  config.programType = vdk::kProgramType;
  config.libraryFolder = exeFolder;
  config.appFolder = vdk::PrjResolveAppFolder(
      qEnvironmentVariable("VDKVIEW_HOME"), exeFolder, QFileInfo(exeFolder).isWritable(),
      qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());

  const QString unattended = qEnvironmentVariable("VDKVIEW_UNATTENDED");
  vdk::Program program(config, !unattended.isEmpty() && unattended != "0");
  // Remote control listens from the first step of the start-up; executes wait for its end.
  program.remote.listen(vdk::RemoteControl::DefaultSocketPath());
  if (!program.main.formLoad(app.arguments().mid(1))) return 1;
  QTimer::singleShot(0, &app, [&program] { program.remote.startupEnded(); });
  return app.exec();
}
