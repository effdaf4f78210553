// vdkview_make_samples <samples folder>: writes the sweep-window file and the instrument screen
// into the folder from the UHF-band samples there (see program_samples.h). Runs without a
// display.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "program_samples.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <samples folder>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes about window hints are no news here.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication app(argc, argv);
  setlocale(LC_NUMERIC, "C");
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QString reason;
  if (!vdk::test::WriteProgramSamples(folder, QCoreApplication::applicationDirPath(), reason)) {
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    return 1;
  }
  return 0;
}
