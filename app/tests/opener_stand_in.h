// A stand-in for the desktop's xdg-open in the tests that open help pages.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include "qt_support.h"

namespace vdk::test {

// A stand-in for xdg-open, first on PATH while it lives: it records each argument and opens it
// as the generic xdg-open of plain X sessions does, the page without "#section" and "?query"
// (it records the file it would show). With fail() it ends with an error, as xdg-open does when
// no browser starts.
class OpenerStandIn {
 public:
  OpenerStandIn() : oldPath_(qgetenv("PATH")) {
    const QString folder = FolderOf(dir_);
    const QString script = QStringLiteral(
                               "#!/bin/sh\n"
                               "printf '%s\\n' \"$1\" >> '%1asked'\n"
                               "[ -e '%1fail' ] && exit 4\n"
                               "url=${1%%#*}\n"
                               "url=${url%%\\?*}\n"
                               "printf '%s\\n' \"${url#file://}\" >> '%1shown'\n")
                               .arg(folder);
    WriteFile(folder + "xdg-open", script.toUtf8());
    QFile::setPermissions(folder + "xdg-open", QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", folder.toUtf8() + ":" + oldPath_);
  }
  ~OpenerStandIn() { qputenv("PATH", oldPath_); }
  void fail() { WriteFile(FolderOf(dir_) + "fail", ""); }
  QStringList lines(const char* log) const {
    QString text = QString::fromUtf8(FileBytes(FolderOf(dir_) + log));
    return text.isEmpty() ? QStringList{} : text.trimmed().split('\n');
  }
  QStringList asked() const { return lines("asked"); }
  QStringList shown() const { return lines("shown"); }
  // Wait, turning the event loop, until `count` arguments were recorded, or shown.
  bool waitForAsked(qsizetype count) const {
    return QTest::qWaitFor([&] { return asked().size() >= count; }, 30000);
  }
  bool waitForShown(qsizetype count) const {
    return QTest::qWaitFor([&] { return shown().size() >= count; }, 30000);
  }

 private:
  TempDir dir_{"vdk-opener"};
  QByteArray oldPath_;
};

}  // namespace vdk::test
