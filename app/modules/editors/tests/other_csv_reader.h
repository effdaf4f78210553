// Another program's reading of a CSV file an editor wrote: Python's csv module opens it as
// Windows-1252 text into `rows`, and the Python assertions `checks` must hold of them.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

namespace vdk::test {

// False, checking nothing, where python3 is not there.
inline bool OtherCsvReaderAccepts(const QString& path, const char* checks) {
  if (QProcess::execute("python3", {"-c", "import sys"}) != 0) return false;
  QProcess py;
  py.start(
      "python3",
      {"-c",
       QStringLiteral("import csv,sys\n"
                      "rows=list(csv.reader(open(sys.argv[1],encoding='cp1252',newline='')))\n") +
           QString::fromUtf8(checks),
       path});
  if (!py.waitForFinished()) {
    ADD_FAILURE() << "python3 did not finish reading " << path.toStdString();
    return true;
  }
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  return true;
}

}  // namespace vdk::test
