// The body of the main of a benchmark program that draws with Qt: offscreen unless a platform is
// set, numbers in the C form, then the registered benchmarks and the summary.
#pragma once

#include <QApplication>
#include <clocale>

#include "ratio_reporter.h"

namespace bench {

inline int RunQtWithSummary(int argc, char** argv, Summary summary) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return RunWithSummary(argc, argv, std::move(summary));
}

}  // namespace bench
