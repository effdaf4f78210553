#include "modules/shell/project.h"

#include <platform/files.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "modules/shell/bound.h"
#include "modules/shell/lang.h"
#include "modules/shell/ports.h"
#include "modules/shell/shell.h"
#include "modules/shell/tempFiles.h"

namespace vdk {

BuildIdentity PrjIdentityOf(int16_t programType) {
  switch (programType) {
    case 2:
      return {"PLX4View", "September 29, 2010", "D1.41.15", "- Development - ", "1", "41", "15",
              "0"};
    case 3:
      return {"VDK View", "January 20, 2015", "V1.40", "", "1", "40", "11", "0"};
    case 4:
      return {"MQR View", "September 29, 2010", "D1.00.2", "- Development - ", "1", "0", "2", "0"};
    default:
      return {};
  }
}

QString PrjParseCommandLine(const QStringList& args, int16_t& mode) {
  QStringList rest;
  for (const QString& a : args) {
    if (a == QLatin1String("-s"))
      mode = kModeServer;
    else
      rest << a;
  }
  return rest.join(' ').trimmed();
}

QString PrjResolveAppFolder(const QString& vdkviewHome, const QString& exeFolder,
                            bool exeFolderWritable, const QString& xdgDataHome,
                            const QString& home) {
  QString folder;
  if (!vdkviewHome.isEmpty())
    folder = vdkviewHome;
  else if (exeFolderWritable)
    folder = exeFolder;
  else if (!xdgDataHome.isEmpty())
    folder = xdgDataHome + "/vdkview";
  else
    folder = home + "/.local/share/vdkview";
  return folder.endsWith('/') ? folder : folder + '/';
}

Project::Project(Shell& shell, int16_t programType, QString appFolder)
    : shell_(shell), programType_(programType), appFolder_(std::move(appFolder)) {
  if (!appFolder_.endsWith('/')) appFolder_ += '/';
}

QString Project::PrjGetVersion() const {
  return PrjGetVersionMajor() + "." + PrjGetVersionMinor() + "." + PrjGetVersionBuild();
}

bool Project::PrjStartupBegin(const QStringList& args) {
  PrjStarted = 0;
  PrjMode = kModeNormal;
  PrjDdeBusy = false;
  shell_.GnlDdeRecall = false;
  CallIf(shell_.nb.DdeSetStatus, int16_t{26});
  PrjCmdLineFile = PrjParseCommandLine(args, PrjMode);
  PrjProgramName = PrjGetName();
  shell_.dlg.DlgResetStack();
  QDir().mkpath(appFolder_);
  // Temporary files of saves that a killed run of the program left in its folder.
  platform::files::RemoveStaleTemporaries(QFile::encodeName(appFolder_).toStdString(), {});
  CallIf(shell_.nb.HelpSetUp);
  shell_.sb.SbSetReady(true);

  if (programType_ < 2 || programType_ > 4) return false;
  if (!shell_.libs.LibCheckLibraries(Libraries::kRequired)) return false;
  InstallHelperHooks(shell_.libs);
  BindLinkLibrary(shell_.libs, shell_.nb);

  PrjProgramName = shell_.lang.LangGetStr(10223);
  shell_.ini.IniReadAll();
  CallIf(shell_.nb.WinInitAll);
  CallIf(shell_.nb.SmithGridInit);
  CallIf(shell_.nb.MenuSetUp);
  return true;
}

void Project::PrjDeleteTempFiles() const {
  for (const char* ext : {"set", "png"}) SwDeleteTempFiles(appFolder_, "temp", ext);
}

void Project::PrjStartupEnd() {
  if (PrjMode == kModeNormal) CallIf(shell_.nb.ShowSplash);
  if (shell_.mainWindow) shell_.mainWindow->installKeyboardHook(true);
  CallIf(shell_.nb.ApplyBarVisibility);
  PrjDeleteTempFiles();
  if (shell_.mainWindow) {
    if (PrjMode == kModeServer) shell_.mainWindow->setWindowState(kStateMinimized);
    shell_.mainWindow->setVisible(true);
  }
  if (programType_ != 2 && !PrjIsReleaseBuild())
    shell_.msg.MsgShow1Arg(10362,
                           PrjProgramName + " " + PrjGetVersion() + " " + PrjGetVersionLabel());
  if (!PrjOpenCmdLineFile(PrjCmdLineFile) && PrjMode == kModeNormal) CallIf(shell_.nb.AutoConnect);
  CallIf(shell_.nb.RegisterSweepFormats);
  CallIf(shell_.nb.DdeSetStatus, int16_t{0});
  PrjStarted = 1;
  CallIf(shell_.nb.MnuUpdateState);
}

bool Project::PrjOpenCmdLineFile(QString name) {
  if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
    name = name.mid(1, name.size() - 2);
  name = name.trimmed();
  if (name.isEmpty() || !QFileInfo(name).isFile()) return false;
  {
    QFile probe(name);
    if (!probe.open(QIODevice::ReadOnly)) return false;
  }
  const QFileInfo fi(name);
  shell_.ini.settings().lastFolder = fi.absolutePath() + '/';
  shell_.ini.settings().lastName = fi.fileName();
  bool opened = false;
  {
    CommandBracket command(shell_.sb);
    opened = CallOr<bool>(shell_.nb.FileOpen, false, name, int16_t{-1});
  }
  if (shell_.statusView) shell_.statusView->processEvents();
  return opened;
}

bool Project::PrjIsReady() const {
  return shell_.sb.SbGetReady() && !shell_.dlg.DlgIsOpen();
}

bool Project::PrjQueryExit(bool ask) {
  if (!PrjIsReady()) return false;
  CommandBracket command(shell_.sb);
  bool result = true;
  if (PrjMode == kModeNormal) {
    result = CallOr<bool>(shell_.nb.WinCloseAllForExit, true);
  } else if (PrjDdeBusy) {
    result = false;
  } else if (ask) {
    result = shell_.msg.MsgAskYesNo(10360) != kAnswerNo;
  }
  if (!shell_.ini.IniWriteAll()) shell_.ini.IniShowSaveError();
  return result;
}

void Project::PrjShutdown() {
  CallIf(shell_.nb.CloseSiblingWindow);
  if (shell_.mainWindow) shell_.mainWindow->installKeyboardHook(false);
}

}  // namespace vdk
