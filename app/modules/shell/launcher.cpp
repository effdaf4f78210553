#include "modules/shell/launcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

#include "modules/shell/shell.h"

namespace vdk {

Launcher::Launcher(Shell& shell) : shell_(shell) {}

Launcher::~Launcher() {
  for (QProcess* p : processes_) {
    p->disconnect();
    delete p;  // a program still running is left to run on its own
  }
}

bool Launcher::LnchRunAndWait(const QString& program, const QString& argument,
                              int32_t failureTextId) {
  const QString path = shell_.libs.folder() + '/' + program;
  const QFileInfo fi(path);
  auto* p = new QProcess;
  bool started = false;
  if (fi.isFile() && fi.isExecutable()) {
    p->setProgram(path);
    p->setArguments({argument});
    p->start();
    started = p->waitForStarted(5000);
  }
  if (!started) {
    delete p;
    shell_.msg.MsgShow(failureTextId);
    return false;
  }
  processes_.push_back(p);
  while (p->state() != QProcess::NotRunning) {
    p->waitForFinished(100);
    QCoreApplication::processEvents();
  }
  processes_.erase(std::find(processes_.begin(), processes_.end(), p));
  delete p;
  return true;
}

void Launcher::LnchCloseFirst() {
  for (QProcess* p : processes_) {
    if (p->state() == QProcess::Running) {
      p->terminate();
      return;
    }
  }
}

int Launcher::running() const {
  return static_cast<int>(std::count_if(processes_.begin(), processes_.end(), [](QProcess* p) {
    return p->state() == QProcess::Running;
  }));
}

}  // namespace vdk
