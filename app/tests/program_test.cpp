// The program as a user starts it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "qt_support.h"

namespace {

struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// The output of a program run to its end with `env`, in `folder` (the test's own when empty);
// exit code -1 when it did not end within `timeoutMs` or crashed.
Outcome Run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
            int timeoutMs, const QString& folder = {}) {
  QProcess p;
  p.setProcessEnvironment(env);
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  p.start(program, args);
  Outcome r;
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

Outcome Start(const QString& program, const QStringList& args, const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VDKVIEW_UNATTENDED", "1");
  env.insert("VDKVIEW_HOME", home);
  return Run(program, args, env, 20000);
}

// A program folder holding the program and its libraries, some of them left out.
class Installation {
 public:
  explicit Installation(const QStringList& missing) {
    const QString bin = VDK_BIN_DIR;
    QFile::copy(bin + "/vdkview", program());
    QFile::setPermissions(program(), QFile::permissions(bin + "/vdkview"));
    for (const char* name : {"libplatform.so", "libkxgen.so", "libkxlng.so", "libkxscpi.so",
                             "libmedax.so", "libkxswp.so", "libkximg.so"})
      if (!missing.contains(name)) QFile::link(bin + "/" + name, vdk::test::FolderOf(dir) + name);
  }
  QString program() const { return vdk::test::FolderOf(dir) + "vdkview"; }
  QString home() const { return vdk::test::FolderOf(home_); }

 private:
  vdk::test::TempDir dir;
  vdk::test::TempDir home_;
};

TEST(Program, VersionNamesTheProgram) {
  const Outcome r = Start(QString(VDK_BIN_DIR) + "/vdkview", {"--version"}, QDir::tempPath());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.startsWith("VDK View 1.40.11")) << r.out.toStdString();
}

TEST(Program, AMissingLibraryIsReportedAndEndsTheProgram) {
  Installation install({"libkxscpi.so"});
  const Outcome r = Start(install.program(), {}, install.home());
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("VDK View: LIBKXSCPI.SO  library not found.")) << r.err.toStdString();
  // The settings were never read or written.
  EXPECT_FALSE(QFile::exists(install.home() + "VDK View.ini"));
}

TEST(Program, WithoutTheHelperLibraryTheFixedMessageComesFirst) {
  Installation install({"libkxgen.so", "libkxswp.so"});
  const Outcome r = Start(install.program(), {"-s"}, install.home());
  EXPECT_EQ(r.exitCode, 1);
  const auto fixed = r.err.indexOf("VDK View library LIBKXGEN.SO can not be loaded.");
  const auto other = r.err.indexOf("LIBKXSWP.SO  library not found.");
  EXPECT_GE(fixed, 0) << r.err.toStdString();
  EXPECT_GT(other, fixed) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("Run setup again.\nVDK View aborted.")) << r.err.toStdString();
}

// The program running on a link of its own, with the environment given (no VDKVIEW_HOME unless
// given), in the working folder given: in server mode and unattended, or (`asUser`) in normal
// mode with its boxes waiting for an answer as a user's do.
class Running {
 public:
  Running(const QString& program, const QStringList& args, const QProcessEnvironment& base,
          const QString& workFolder, bool asUser = false)
      : link_(vdk::test::FolderOf(run_) + "link"),
        client_(QFileInfo(program).absolutePath() + "/vdkview-dde") {
    QProcessEnvironment env = base;
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (asUser)
      env.remove("VDKVIEW_UNATTENDED");
    else
      env.insert("VDKVIEW_UNATTENDED", "1");
    env.insert("VDKVIEW_DDE_SOCKET", link_);
    p_.setProcessEnvironment(env);
    p_.setWorkingDirectory(workFolder);
    p_.start(program, asUser ? args : QStringList{"-s"} + args);
  }
  ~Running() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished();
    }
  }
  int client(const QStringList& args) {
    QProcess c;
    c.start(client_, QStringList{"--socket", link_} + args);
    if (!c.waitForFinished(30000)) {
      c.kill();
      c.waitForFinished();
      return -1;
    }
    return c.exitCode();
  }
  // Waits for the link, then ends the program with Exit; true when it ended with 0.
  bool answersAndExits() {
    QDeadlineTimer deadline(60000);
    bool answered = false;
    while (!deadline.hasExpired() && p_.state() != QProcess::NotRunning && !answered) {
      answered = client({"request", "DDEStatus"}) == 0;
      if (!answered) p_.waitForFinished(50);
    }
    if (answered) client({"exec", "Exit"});
    return answered && p_.waitForFinished(60000) && p_.exitStatus() == QProcess::NormalExit &&
           p_.exitCode() == 0;
  }
  QString err() { return QString::fromLocal8Bit(p_.readAllStandardError()); }
  std::string state() const {
    return std::to_string(p_.state()) + " " + std::to_string(p_.exitStatus()) + " " +
           std::to_string(p_.exitCode()) + " ";
  }
  // Waits for the link, then sends SIGTERM; true when the program ended by itself with 0.
  bool answersAndEndsOnTerm() {
    QDeadlineTimer deadline(60000);
    bool answered = false;
    while (!deadline.hasExpired() && p_.state() != QProcess::NotRunning && !answered) {
      answered = client({"request", "DDEStatus"}) == 0;
      if (!answered) p_.waitForFinished(50);
    }
    if (answered) p_.terminate();
    return answered && p_.waitForFinished(60000) && p_.exitStatus() == QProcess::NormalExit &&
           p_.exitCode() == 0;
  }
  // Waits for the end of the start-up (a remote command runs only then: the first that the
  // program answers), then sends one SIGTERM; true when the program ended by itself with 0
  // within `endMs`. What the start-up's end opens is open when the signal comes.
  bool endsOnOneTermAfterStartUp(int endMs) {
    QDeadlineTimer deadline(60000);
    bool answered = false;
    while (!deadline.hasExpired() && p_.state() != QProcess::NotRunning && !answered) {
      answered = client({"exec", "Error"}) == 0;
      if (!answered) p_.waitForFinished(20);
    }
    if (answered) p_.terminate();
    return answered && p_.waitForFinished(endMs) && p_.exitStatus() == QProcess::NormalExit &&
           p_.exitCode() == 0;
  }

 private:
  vdk::test::TempDir run_{"vdk-run"};
  QString link_;
  QString client_;
  QProcess p_;
};

// The names in a folder that the program's own files would have.
QStringList ProgramFilesIn(const QString& folder) {
  return QDir(folder).entryList({"*.ini", "temp0*", "*.tmp", "*.vdk-*"},
                                QDir::Files | QDir::Hidden | QDir::System);
}

const QString kDataset = QString(VDK_SOURCE_DIR) +
                         "/libs/medax/datasets/fuzz/seeds/fuzz_dataset_spectrum/spectrum-31.set";
// The table files of each kind.
const QString kTables = QString(VDK_SOURCE_DIR) + "/libs/medax/tables/fuzz/seeds/fuzz_tables/";

TEST(Program, AFreshUserGetsTheDesktopsFolders) {
  vdk::test::TempDir dir("vdk-fresh");
  const QString base = vdk::test::FolderOf(dir);
  for (const char* f : {"home", "config", "run", "work"}) QDir().mkpath(base + f);
  QFile::setPermissions(base + "run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"VDKVIEW_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) env.remove(v);
  env.insert("HOME", base + "home");
  env.insert("XDG_CONFIG_HOME", base + "config");
  env.insert("XDG_RUNTIME_DIR", base + "run");
  const QStringList binBefore = ProgramFilesIn(VDK_BIN_DIR);
  const QFileInfo binIni(QString(VDK_BIN_DIR) + "/VDK View.ini");
  const QDateTime binIniTime = binIni.lastModified();
  {
    Running program(QString(VDK_BIN_DIR) + "/vdkview", {kDataset}, env, base + "work");
    ASSERT_TRUE(program.answersAndExits()) << program.err().toStdString();
  }
  EXPECT_TRUE(QFile::exists(base + "config/vdkview/VDK View.ini"));
  // The PC folders' base is visible in the documents; the temporary folder is private.
  EXPECT_TRUE(QFileInfo(base + "home/Documents/VDK View").isDir());
  EXPECT_EQ(QFile::permissions(base + "run/vdkview") & 0x0077, 0);
  // Nothing in the working folder, nothing new beside the program, no hidden settings folder.
  EXPECT_EQ(QDir(base + "work").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{});
  EXPECT_EQ(ProgramFilesIn(VDK_BIN_DIR), binBefore);
  EXPECT_EQ(QFileInfo(QString(VDK_BIN_DIR) + "/VDK View.ini").lastModified(), binIniTime);
  EXPECT_FALSE(QFileInfo::exists(base + "home/.local/share/vdkview"));
}

TEST(Program, OldSettingsAreTakenOverAtTheFirstStart) {
  vdk::test::TempDir dir("vdk-takeover");
  const QString base = vdk::test::FolderOf(dir);
  QDir().mkpath(base + "home/.local/share/vdkview");
  QDir().mkpath(base + "config");
  vdk::test::WriteFile(base + "home/.local/share/vdkview/VDK View.ini",
                       "[File]\nPath=" + base.toUtf8() + "\nName=kept.set\n");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"VDKVIEW_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) env.remove(v);
  env.insert("HOME", base + "home");
  env.insert("XDG_CONFIG_HOME", base + "config");
  {
    Running program(QString(VDK_BIN_DIR) + "/vdkview", {}, env, base);
    ASSERT_TRUE(program.answersAndExits()) << program.err().toStdString();
  }
  const QByteArray taken = vdk::test::FileBytes(base + "config/vdkview/VDK View.ini");
  EXPECT_TRUE(taken.contains("Name=kept.set")) << taken.toStdString();
}

// The output of a program run to its end in the test's environment.
Outcome RunToEnd(const QString& program, const QStringList& args) {
  return Run(program, args, QProcessEnvironment::systemEnvironment(), 120000);
}

TEST(Program, InstalledIntoAPrefixRunsFromThere) {
  vdk::test::TempDir dir("vdk-prefix");
  const QString prefix = vdk::test::FolderOf(dir) + "usr";
  const Outcome install =
      RunToEnd(VDK_CMAKE_COMMAND, {"--install", VDK_BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();

  QStringList missing;
  QStringList expected{"bin/vdkview",
                       "bin/vdkview-dde",
                       "bin/instrument-sim",
                       "bin/kxcdump",
                       "share/applications/vdkview.desktop",
                       "share/mime/packages/vdkview.xml",
                       "share/vdkview/help/contexts.txt",
                       "share/vdkview/help/index.html"};
  for (const char* lib : {"platform", "kxgen", "kxlng", "kximg", "medax", "kxswp", "kxscpi"})
    expected << QStringLiteral("lib/vdkview/lib%1.so").arg(lib);
  for (int size : {16, 32, 48, 64, 128, 256})
    expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/vdkview.png").arg(size);
  for (const QString& file : expected)
    if (!QFileInfo(prefix + "/" + file).isFile()) missing << file;
  EXPECT_EQ(missing, QStringList{});
  EXPECT_EQ(QImage(prefix + "/share/icons/hicolor/256x256/apps/vdkview.png").size(),
            QSize(256, 256));

  const QString entry = prefix + "/share/applications/vdkview.desktop";
  EXPECT_TRUE(vdk::test::FileBytes(entry).contains("\nExec=vdkview %F\n"));
  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  if (!validate.isEmpty()) {
    const Outcome v = RunToEnd(validate, {entry});
    EXPECT_EQ(v.exitCode, 0) << v.out.toStdString() << v.err.toStdString();
  }
  // The MIME database built from the types gives the dataset and sweep files to the program.
  const QString update = QStandardPaths::findExecutable("update-mime-database");
  if (!update.isEmpty()) {
    const Outcome u = RunToEnd(update, {prefix + "/share/mime"});
    EXPECT_EQ(u.exitCode, 0) << u.err.toStdString();
    const QByteArray globs = vdk::test::FileBytes(prefix + "/share/mime/globs");
    EXPECT_TRUE(globs.contains("application/x-vdkview-dataset:*.set")) << globs.toStdString();
    EXPECT_TRUE(globs.contains("application/x-vdkview-sweep:*.swp")) << globs.toStdString();
  }

  // The installed program starts from the prefix (its libraries, its help) and ends cleanly.
  vdk::test::TempDir home("vdk-prefix-home");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VDKVIEW_HOME", vdk::test::FolderOf(home));
  env.insert("LD_LIBRARY_PATH", "");
  Running program(prefix + "/bin/vdkview", {kDataset}, env, vdk::test::FolderOf(home));
  EXPECT_TRUE(program.answersAndExits()) << program.err().toStdString();
  EXPECT_TRUE(QFile::exists(vdk::test::FolderOf(home) + "VDK View.ini"));
}

// An install that is not staged brings the desktop's databases up to date: the MIME database,
// the desktop database and the icon cache under the prefix name the program's types, so that
// xdg-mime (through the generic desktop's mimetype and GNOME's gio) gives each kind of file the
// program opens its type at once, by its name and its first record; a Vim swap file named like
// a sweep-window file is not taken for one. A staged install (DESTDIR) leaves that to a package.
TEST(Program, AnInstallRegistersTheProgramsFileTypes) {
  for (const char* tool : {"update-mime-database", "update-desktop-database",
                           "gtk-update-icon-cache", "xdg-mime", "mimetype"})
    if (QStandardPaths::findExecutable(tool).isEmpty())
      GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
  vdk::test::TempDir dir("vdk-desktop");
  const QString prefix = vdk::test::FolderOf(dir) + "local";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DESTDIR");
  const Outcome install =
      ::Run(VDK_CMAKE_COMMAND, {"--install", VDK_BUILD_DIR, "--prefix", prefix}, env, 120000);
  ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
  const QString share = prefix + "/share/";
  const QByteArray globs = vdk::test::FileBytes(share + "mime/globs2");
  const QByteArray desktop = vdk::test::FileBytes(share + "applications/mimeinfo.cache");
  const struct {
    const char* type;
    QString sample;  // a file of the type: the fixture, named by its extension
    QStringList extensions;
  } kinds[] = {
      {"dataset", kDataset, {"set"}},
      {"sweep", kDataset, {"swp"}},
      {"cable-model", kTables + "cable-model.CBLMOD", {"CBLMOD"}},
      {"limit-line", kTables + "limit-line.ABSLIM", {"ABSLIM", "RELLIM"}},
      {"transducer", kTables + "transducer.ISOTRD", {"PRITRD", "SECTRD", "ISOTRD"}},
      {"channel-table", kTables + "channel-table.CHNTAB", {"CHNTAB"}},
      {"standard",
       kTables + "occupied-bandwidth.OBWSTD",
       {"OBWSTD", "CHPSTD", "TDMSTD", "SEMSTD", "CTNSTD"}},
  };
  const QString files = vdk::test::FolderOf(dir) + "files/";
  QDir().mkpath(files);
  std::vector<std::pair<QString, QString>> expected;  // file, type
  for (const auto& k : kinds) {
    const QString type = QStringLiteral("application/x-vdkview-") + k.type;
    EXPECT_TRUE(globs.contains(type.toUtf8())) << k.type;
    EXPECT_TRUE(desktop.contains(type.toUtf8() + "=vdkview.desktop")) << k.type;
    EXPECT_TRUE(QFile::exists(share + "icons/hicolor/48x48/mimetypes/" +
                              QString(type).replace('/', '-') + ".png"))
        << k.type;
    for (const QString& ext : k.extensions) {
      const QString file = files + "sample." + ext;
      ASSERT_TRUE(QFile::copy(k.sample, file)) << k.sample.toStdString();
      expected.emplace_back(file, type);
    }
  }
  EXPECT_TRUE(QFile::exists(share + "mime/mime.cache"));
  EXPECT_TRUE(QFile::exists(share + "icons/hicolor/icon-theme.cache"));
  EXPECT_TRUE(vdk::test::FileBytes(share + "man/man1/vdkview.1").contains(".TH VDKVIEW"));
  vdk::test::WriteFile(files + ".notes.txt.swp", QByteArray("b0VIM 8.2\0\0\0\0", 14));

  for (const char* desktopName : {"", "GNOME"}) {
    if (*desktopName && QStandardPaths::findExecutable("gio").isEmpty()) continue;
    QProcessEnvironment query = QProcessEnvironment::systemEnvironment();
    query.insert("XDG_DATA_HOME", prefix + "/share");
    query.insert("XDG_DATA_DIRS", "/usr/share");
    query.insert("XDG_CURRENT_DESKTOP", desktopName);
    query.remove("KDE_FULL_SESSION");
    query.remove("GNOME_DESKTOP_SESSION_ID");
    const auto typeOf = [&](const QString& file) {
      return ::Run("xdg-mime", {"query", "filetype", file}, query, 30000).out.trimmed();
    };
    for (const auto& [file, type] : expected)
      EXPECT_EQ(typeOf(file), type) << desktopName << " " << file.toStdString();
    const QString swap = typeOf(files + ".notes.txt.swp");
    EXPECT_FALSE(swap.startsWith("application/x-vdkview"))
        << desktopName << " " << swap.toStdString();
  }

  // Staged: the files only, no database is written.
  vdk::test::TempDir stage("vdk-stage");
  env.insert("DESTDIR", vdk::test::FolderOf(stage));
  const Outcome staged =
      ::Run(VDK_CMAKE_COMMAND, {"--install", VDK_BUILD_DIR, "--prefix", "/usr"}, env, 120000);
  ASSERT_EQ(staged.exitCode, 0) << staged.err.toStdString();
  EXPECT_TRUE(QFile::exists(vdk::test::FolderOf(stage) + "usr/share/mime/packages/vdkview.xml"));
  EXPECT_FALSE(QFile::exists(vdk::test::FolderOf(stage) + "usr/share/mime/mime.cache"));
  EXPECT_FALSE(QFile::exists(vdk::test::FolderOf(stage) + "usr/share/applications/mimeinfo.cache"));
}

// The output of a program run in a folder of its own, without a display (help and refusals need
// none) and without the test's environment for the program.
Outcome RunBare(const QString& program, const QStringList& args, const QString& folder) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VDKVIEW_HOME"})
    env.remove(v);
  return Run(program, args, env, 30000, folder);
}

// Every program in the build's bin/ answers --help on standard output with exit 0, and refuses
// an unknown option with a message and a non-zero exit; neither writes a file.
class ToolCommandLine : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolCommandLine, AnswersHelpAndRefusesAnUnknownOption) {
  const QString tool = QString(VDK_BIN_DIR) + "/" + GetParam();
  ASSERT_TRUE(QFileInfo(tool).isExecutable()) << tool.toStdString();
  vdk::test::TempDir dir("vdk-tool");
  const QString work = vdk::test::FolderOf(dir);
  for (const char* help : {"--help", "-h"}) {
    const Outcome r = RunBare(tool, {help}, work);
    EXPECT_EQ(r.exitCode, 0) << help << ": " << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("sage: ") && r.out.contains(QFileInfo(tool).fileName()))
        << help << ": " << r.out.toStdString();
    EXPECT_EQ(r.err, "") << help;
  }
  for (const QStringList& wrong :
       {QStringList{"--no-such-option"}, QStringList{"--version2", "x"}}) {
    const Outcome r = RunBare(tool, wrong, work);
    EXPECT_GT(r.exitCode, 0) << wrong.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(wrong.front().mid(2))) << r.err.toStdString();
    EXPECT_EQ(r.out, "") << wrong.join(' ').toStdString();
  }
  EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Bin, ToolCommandLine,
                         ::testing::Values("vdkview", "vdkview-dde", "instrument-sim", "kxcdump",
                                           "settings-host", "settings-peer", "lngtext",
                                           "lngtextgen", "medax_tvdump", "medax_make_fixtures",
                                           "medax_tv_make_seeds", "medax_tvset_make_seeds",
                                           "vdkview_make_samples", "vdkview_make_icons",
                                           "vdkview_save_child"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST(Program, TerminationEndsAsFileExitDoesWithTheSettingsSaved) {
  vdk::test::TempDir home("vdk-term-home");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VDKVIEW_HOME", vdk::test::FolderOf(home));
  Running program(QString(VDK_BIN_DIR) + "/vdkview", {kDataset}, env, vdk::test::FolderOf(home));
  ASSERT_TRUE(program.answersAndEndsOnTerm()) << program.err().toStdString();
  const QByteArray ini = vdk::test::FileBytes(vdk::test::FolderOf(home) + "VDK View.ini");
  EXPECT_TRUE(ini.contains("Name=spectrum-31.set")) << ini.toStdString();
}

// A SIGTERM (a session manager's at log-out) while a box waits for the user: the box closes as
// its Cancel, and the program ends as File > Exit does, the settings saved. One signal does it.
TEST(Program, TerminationWithABoxOpenClosesItAndEnds) {
  vdk::test::TempDir home("vdk-term-box-home");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VDKVIEW_HOME", vdk::test::FolderOf(home));
  // The box that names the missing file opens as the start-up ends.
  Running program(QString(VDK_BIN_DIR) + "/vdkview",
                  {kDataset, vdk::test::FolderOf(home) + "gone.set"}, env,
                  vdk::test::FolderOf(home), true);
  ASSERT_TRUE(program.endsOnOneTermAfterStartUp(20000))
      << program.state() << program.err().toStdString();
  const QByteArray ini = vdk::test::FileBytes(vdk::test::FolderOf(home) + "VDK View.ini");
  EXPECT_TRUE(ini.contains("Name=spectrum-31.set")) << ini.toStdString();
}

TEST(Program, CommandLineOpensEachFileAndNamesTheMissingOnes) {
  vdk::test::TempDir home("vdk-files-home");
  const QString a = vdk::test::FolderOf(home) + "a b.set";
  const QString b = vdk::test::FolderOf(home) + "second.set";
  QFile::copy(kDataset, a);
  QFile::copy(kDataset, b);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VDKVIEW_HOME", vdk::test::FolderOf(home));
  const QString missing = vdk::test::FolderOf(home) + "none.set";
  Running program(QString(VDK_BIN_DIR) + "/vdkview", {a, missing, b}, env,
                  vdk::test::FolderOf(home));
  // Both files opened: the settings remember the last one.
  ASSERT_TRUE(program.answersAndExits());
  const QString err = program.err();
  EXPECT_TRUE(err.contains("vdkview: " + missing + ": no such file")) << err.toStdString();
  // and in a box, where a file manager's user sees it (the unattended program prints its boxes).
  EXPECT_TRUE(err.contains("File does not exist: " + missing)) << err.toStdString();
  const QByteArray ini = vdk::test::FileBytes(vdk::test::FolderOf(home) + "VDK View.ini");
  EXPECT_TRUE(ini.contains("Name=second.set")) << ini.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
