/*
 * Resolves the program's folders and carries the run from command line to exit. PrjResolveFolders
 * feeds the Project constructor, which normalises the folders; PrjStartupBegin then prepares them,
 * loads libraries and settings, and PrjStartupEnd shows the window and opens the files named on
 * the command line. PrjStartupEnd relies on the mode, file list and private-folder flag that
 * PrjStartupBegin leaves in the members, so it runs second, and only after an answer of true.
 */
#include "modules/shell/project.h"

#include <platform/files.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <tuple>

#include "modules/shell/bound.h"
#include "modules/shell/lang.h"
#include "modules/shell/ports.h"
#include "modules/shell/shell.h"
#include "modules/shell/tempFiles.h"

namespace vdk {

// An empty build status is what PrjIsReleaseBuild tests, so of the known types only 3 counts as a
// release.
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

// Without "-s" the mode keeps the caller's value, so PrjStartupBegin sets it to normal first. File
// names are kept untrimmed here; PrjOpenCmdLineFile trims them.
QStringList PrjParseCommandLine(const QStringList& args, int16_t& mode) {
  QStringList files;
  for (const QString& a : args) {
    if (a == QLatin1String("-s"))
      mode = kModeServer;
    else if (!a.trimmed().isEmpty())
      files << a;
  }
  return files;
}

namespace {

QString PrjWithSlash(const QString& folder) {
  return folder.endsWith('/') ? folder : folder + '/';
}

// An XDG variable counts only when it holds an absolute path.
bool XdgUsable(const QString& xdg) {
  return !xdg.isEmpty() && QDir::isAbsolutePath(xdg);
}

}  // namespace

ProgramFolders PrjResolveFolders(const FolderEnvironment& env) {
  ProgramFolders f;
  if (!env.vdkviewHome.isEmpty()) {
    f.settings = f.documents = PrjWithSlash(env.vdkviewHome);
    f.temp = f.settings + kPrjTempSubfolder;
    return f;
  }
  f.settings =
      PrjWithSlash(XdgUsable(env.xdgConfigHome) ? env.xdgConfigHome : env.home + "/.config") +
      "vdkview/";
  // The user id keeps the folders of several users apart in a shared temporary folder: user 1000
  // with /tmp gets /tmp/vdkview-1000/.
  f.temp = XdgUsable(env.xdgRuntimeDir)
               ? PrjWithSlash(env.xdgRuntimeDir) + "vdkview/"
               : PrjWithSlash(env.tempPath) + "vdkview-" + QString::number(env.userId) + '/';
  f.documents = PrjWithSlash(XdgUsable(env.documents) ? env.documents : env.home + "/Documents") +
                PrjWithSlash(env.programName);
  // An older version kept the settings beside the executable when it could write there, else in
  // the data folder.
  f.oldSettings << PrjWithSlash(env.exeFolder)
                << PrjWithSlash(XdgUsable(env.xdgDataHome) ? env.xdgDataHome
                                                           : env.home + "/.local/share") +
                       "vdkview/";
  return f;
}

QString PrjLibraryFolder(const QString& exeFolder) {
  const QString beside = PrjWithSlash(exeFolder);
  if (QFileInfo::exists(beside + "libkxgen.so")) return beside;
  // cleanPath resolves the ".." in the text and drops a trailing slash, so the slash is added
  // again: /opt/v/bin/ leads to /opt/v/lib/vdkview/. When neither place has the library, the
  // folder beside the executable is the answer.
  const QString installed = QDir::cleanPath(beside + "../lib/vdkview") + '/';
  return QFileInfo::exists(installed + "libkxgen.so") ? installed : beside;
}

QString PrjHelpFolder(const QString& exeFolder) {
  const QString beside = PrjWithSlash(exeFolder) + "help/";
  if (QFileInfo::exists(beside + "contexts.txt")) return beside;
  const QString installed =
      QDir::cleanPath(PrjWithSlash(exeFolder) + "../share/vdkview/help") + '/';
  return QFileInfo::exists(installed + "contexts.txt") ? installed : beside;
}

bool PrjMakePrivateFolder(const QString& folder) {
  // cleanPath also removes the trailing slash; with it, lstat would follow a link and report the
  // link's target instead of the link.
  const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
  if (!QDir().mkpath(QFile::decodeName(path))) return false;
  struct stat st {};
  if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return false;
  // The mask 077 picks the rights of group and others: 0750 leaves 050 and is reduced to 0700,
  // while 0700 leaves 0 and is not touched.
  if ((st.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0) return false;
  return true;
}

bool PrjTakeOverSettings(const QString& settingsFolder, const QStringList& oldFolders,
                         const QString& fileName) {
  const QString target = PrjWithSlash(settingsFolder) + fileName;
  if (QFileInfo::exists(target)) return false;
  for (const QString& old : oldFolders) {
    const QString source = PrjWithSlash(old) + fileName;
    // The target does not exist at this point, so its canonical path is empty; a missing source
    // has an empty one too, compares equal and is skipped.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) continue;
    // The first old folder that has the file decides, even when the copy fails; later folders are
    // not tried.
    if (QFileInfo(source).isFile()) return QFile::copy(source, target);
  }
  return false;
}

Project::Project(Shell& shell, int16_t programType, ProgramFolders folders)
    : shell_(shell), programType_(programType), folders_(std::move(folders)) {
  folders_.settings = PrjWithSlash(folders_.settings);
  folders_.documents =
      folders_.documents.isEmpty() ? folders_.settings : PrjWithSlash(folders_.documents);
  // An empty folder becomes "/" here, which is how the test below recognises that no temporary
  // folder was given.
  folders_.temp = PrjWithSlash(folders_.temp);
  // Never a folder of the user's files: the start-up deletes temporaries there by name.
  if (folders_.temp == "/" || folders_.temp == folders_.settings ||
      folders_.temp == folders_.documents)
    folders_.temp = folders_.settings + kPrjTempSubfolder;
}

QString Project::PrjGetVersion() const {
  return PrjGetVersionMajor() + "." + PrjGetVersionMinor() + "." + PrjGetVersionBuild();
}

// The order matters: folders are made before the old settings are copied into them, the libraries
// are checked before their hooks are bound, and the settings file is in place before it is read.
// An unknown program type is refused only after the folders have been prepared.
bool Project::PrjStartupBegin(const QStringList& args) {
  PrjStarted = 0;
  PrjMode = kModeNormal;
  PrjDdeBusy = false;
  shell_.GnlDdeRecall = false;
  CallIf(shell_.nb.DdeSetStatus, int16_t{26});
  PrjCmdLineFiles = PrjParseCommandLine(args, PrjMode);
  // The built-in name serves until the language text replaces it further down, after the library
  // check.
  PrjProgramName = PrjGetName();
  shell_.dlg.DlgResetStack();
  QDir().mkpath(folders_.settings);
  // The temporary files stay the user's own; where that folder cannot be had, the settings
  // folder (the user's own too) holds them, and nothing is deleted there by name.
  tempPrivate_ = PrjMakePrivateFolder(folders_.temp);
  // From here on both folders may be the same, which is why PrjDeleteTempFiles checks tempPrivate_
  // before it deletes.
  if (!tempPrivate_) folders_.temp = folders_.settings;
  QDir().mkpath(folders_.documents);
  std::ignore = PrjTakeOverSettings(folders_.settings, folders_.oldSettings,
                                    PrjGetProgramName() + ".ini");  // a missing one: defaults
  // Temporary files of saves that a killed run of the program left in its folder.
  platform::files::RemoveStaleTemporaries(QFile::encodeName(folders_.settings).toStdString(), {});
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
  if (!tempPrivate_) return;
  for (const char* ext : {"set", "png"}) SwDeleteTempFiles(folders_.temp, "temp", ext);
  SwDeleteStaleFolders(folders_.temp, QStringLiteral("recall-"), 60);
}

void Project::PrjStartupEnd() {
  if (PrjMode == kModeNormal) CallIf(shell_.nb.ShowSplash);
  if (shell_.mainWindow) shell_.mainWindow->installKeyboardHook(true);
  CallIf(shell_.nb.ApplyBarVisibility);
  PrjDeleteTempFiles();
  if (shell_.mainWindow) {
    // The state is set before the window is shown, so in server mode it appears minimized from the
    // start.
    if (PrjMode == kModeServer) shell_.mainWindow->setWindowState(kStateMinimized);
    shell_.mainWindow->setVisible(true);
  }
  if (programType_ != 2 && !PrjIsReleaseBuild())
    shell_.msg.MsgShow1Arg(10362,
                           PrjProgramName + " " + PrjGetVersion() + " " + PrjGetVersionLabel());
  // The files are opened in both modes; the automatic connect follows only in normal mode and when
  // none of them opened.
  if (!PrjOpenCmdLineFiles(PrjCmdLineFiles) && PrjMode == kModeNormal)
    CallIf(shell_.nb.AutoConnect);
  CallIf(shell_.nb.RegisterSweepFormats);
  CallIf(shell_.nb.DdeSetStatus, int16_t{0});
  PrjStarted = 1;
  CallIf(shell_.nb.MnuUpdateState);
}

bool Project::PrjOpenCmdLineFile(QString name) {
  // The length test keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
    name = name.mid(1, name.size() - 2);
  name = name.trimmed();
  if (name.isEmpty() || !QFileInfo(name).isFile()) return false;
  {
    // Readability is tried before the last folder and name are changed, so an unreadable file
    // leaves those settings alone. The block closes the probe before FileOpen gets the file.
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

bool Project::PrjOpenCmdLineFiles(const QStringList& names) {
  bool any = false;
  // The call stands left of the "or" so that it runs for each name; the other way round, the first
  // success would skip the remaining files.
  for (const QString& name : names) any = PrjOpenCmdLineFile(name) || any;
  return any;
}

bool Project::PrjIsReady() const {
  return shell_.sb.SbGetReady() && !shell_.dlg.DlgIsOpen();
}

// In normal mode the windows decide by whether they all close. In server mode a busy remote
// control refuses the exit without a question, and otherwise the user is asked only when `ask` is
// set.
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
  // The settings are written even when the exit is refused, and a failed write is reported without
  // changing the answer.
  if (!shell_.ini.IniWriteAll()) shell_.ini.IniShowSaveError();
  return result;
}

void Project::PrjShutdown() {
  CallIf(shell_.nb.CloseSiblingWindow);
  if (shell_.mainWindow) shell_.mainWindow->installKeyboardHook(false);
}

}  // namespace vdk
