// vdkview_make_sample_window <samples folder>: writes uhf-band.swp into the folder from the
// UHF-band samples there (see sample_window.h). Runs without a display.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "sample_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <samples folder>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setlocale(LC_NUMERIC, "C");
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QString reason;
  if (!vdk::test::WriteSampleWindow(folder, folder + "/" + vdk::test::kSampleWindowFile,
                                    QCoreApplication::applicationDirPath(), reason)) {
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    return 1;
  }
  return 0;
}
