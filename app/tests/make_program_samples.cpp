// vdkview_make_samples <samples folder>: writes the sweep-window file and the instrument screen
// into the folder from the UHF-band samples there (see program_samples.h). Runs without a
// display.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

#include "program_samples.h"

int main(int argc, char** argv) {
  // Read before the application object: help and a wrong call need no platform.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  const QCommandLineOption help({"h", "help"}, "Print this help and end.");
  parser.addOption(help);
  if (!parser.parse(arguments) ||
      (!parser.isSet(help) && parser.positionalArguments().size() != 1)) {
    std::fprintf(stderr,
                 "vdkview_make_samples: %s\nTry 'vdkview_make_samples --help' for more "
                 "information.\n",
                 parser.errorText().isEmpty() ? "one samples folder expected"
                                              : qPrintable(parser.errorText()));
    return 2;
  }
  if (parser.isSet(help)) {
    std::fputs(
        "usage: vdkview_make_samples FOLDER\n"
        "Writes the sweep-window file and the instrument screen into FOLDER from the\n"
        "UHF-band samples there.\n"
        "  -h, --help  print this help and end\n",
        stdout);
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes about window hints are no news here.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication app(argc, argv);
  setlocale(LC_NUMERIC, "C");
  const QString folder = QDir(parser.positionalArguments().front()).absolutePath();
  QString reason;
  if (!vdk::test::WriteProgramSamples(folder, QCoreApplication::applicationDirPath(), reason)) {
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    return 1;
  }
  return 0;
}
