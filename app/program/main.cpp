// vdkview: the desktop companion program for the compact TV-analyzer instruments.
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "modules/shell/fonts.h"
#include "modules/shell/project.h"
#include "program/Program.h"
#include "program/SignalBridge.h"

namespace {

QString VersionText() {
  const vdk::BuildIdentity id = vdk::PrjIdentityOf(vdk::kProgramType);
  return id.programName + " " + id.versionMajor + "." + id.versionMinor + "." + id.versionBuild +
         " (" + id.versionLabel + ", " + id.releaseDate + ")\n";
}

constexpr const char* kEnvironment =
    "\nEnvironment:\n"
    "  VDKVIEW_HOME        one folder for the settings, temporary and PC files\n"
    "                      (default: $XDG_CONFIG_HOME/vdkview, $XDG_RUNTIME_DIR/vdkview,\n"
    "                      ~/Documents/VDK View)\n"
    "  VDKVIEW_UNATTENDED  1: every message box is answered at once with its default\n"
    "                      button and printed\n"
    "  VDKVIEW_DDE_SOCKET  the remote-control socket (default $XDG_RUNTIME_DIR/KXViewLink)\n";

// The options the windowing system takes from the command line (QApplication removes them);
// known here so that they are not refused before it sees them.
void AddWindowSystemOptions(QCommandLineParser& parser) {
  for (const char* name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
        "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry",
        "title", "name", "dialogs", "fontengine", "qmljsdebugger"}) {
    QCommandLineOption o(QString::fromLatin1(name), {}, QStringLiteral("value"));
    o.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(o);
  }
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption o(QString::fromLatin1(name));
    o.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(o);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the window system is reached: help, version and a wrong
  // option need no display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      "Shows, stores and prints the measurements of the compact TV-analyzer instruments.");
  const QCommandLineOption help({"h", "help"}, "Print this help and end.");
  const QCommandLineOption version("version", "Print the program's name and version and end.");
  const QCommandLineOption server(
      "s", "Server mode: driven by other programs, the window stays minimised.");
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(server);
  AddWindowSystemOptions(parser);
  parser.addPositionalArgument("FILE", "A dataset, sweep-window, table or picture file to open.",
                               "[FILE...]");
  const bool parsed = parser.parse(arguments);
  // The parser names the program only when it has an application object.
  const QString usage =
      parser.helpText().replace("<executable_name>", QStringLiteral("vdkview")) + kEnvironment;
  if (!parsed) {
    std::cerr << "vdkview: " << parser.errorText().toLocal8Bit().constData() << "\n"
              << "Try 'vdkview --help' for more information.\n";
    return 2;
  }
  if (parser.isSet(help)) {
    std::cout << usage.toLocal8Bit().constData();
    return 0;
  }
  if (parser.isSet(version)) {
    std::cout << VersionText().toLocal8Bit().constData();
    return 0;
  }
  QStringList files;
  QStringList missing;
  for (const QString& file : parser.positionalArguments()) {
    if (QFileInfo(file).isFile()) {
      files << QFileInfo(file).absoluteFilePath();
    } else {
      std::cerr << "vdkview: " << file.toLocal8Bit().constData() << ": no such file\n";
      missing << file;
    }
  }

  QApplication app(argc, argv);
  // The application object takes the user's locale for the C library too; numbers in files and
  // instrument commands must not follow a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  vdk::fonts::FontInstallAliases();

  const QString exeFolder = QCoreApplication::applicationDirPath();
  vdk::FolderEnvironment env;
  env.vdkviewHome = qEnvironmentVariable("VDKVIEW_HOME");
  env.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  env.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
  env.xdgRuntimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  env.tempPath = QDir::tempPath();
  env.documents = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
  if (env.documents.isEmpty())
    env.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  env.home = QDir::homePath();
  env.exeFolder = exeFolder;
  env.programName = vdk::PrjIdentityOf(vdk::kProgramType).programName;
  env.userId = static_cast<uint32_t>(geteuid());
  const vdk::ProgramFolders folders = vdk::PrjResolveFolders(env);

  vdk::ShellConfig config;
  config.programType = vdk::kProgramType;
  config.libraryFolder = vdk::PrjLibraryFolder(exeFolder);
  config.appFolder = folders.settings;
  config.tempFolder = folders.temp;
  config.documentsFolder = folders.documents;
  config.oldSettingsFolders = folders.oldSettings;

  const QString unattended = qEnvironmentVariable("VDKVIEW_UNATTENDED");
  vdk::Program program(config, !unattended.isEmpty() && unattended != "0");
  // Remote control listens from the first step of the start-up; executes wait for its end.
  program.remote.listen(vdk::RemoteControl::DefaultSocketPath());
  if (parser.isSet(server)) files.prepend(QStringLiteral("-s"));
  if (!program.main.formLoad(files)) return 1;
  // A log-out or `kill` ends the program as File > Exit does, whatever dialog is open: the
  // settings are saved.
  vdk::SignalBridge termination({SIGTERM}, [&program](int) { program.main.takeTermination(); });
  QTimer::singleShot(0, &app, [&program] { program.remote.startupEnded(); });
  // A file manager's user sees no standard error: the files that are not there are named in a
  // box as well, once the window is up.
  if (!missing.isEmpty()) {
    QTimer::singleShot(0, &app, [&program, missing] {
      program.shell.msg.MsgShowText(program.shell.lang.LangGetStr(10540) + ": " +
                                        missing.join(", "),  // "File does not exist"
                                    10540);
    });
  }
  return app.exec();
}
