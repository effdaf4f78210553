/*
 * Exercises start-up, file opening and exit of the shell with its surroundings replaced by test
 * doubles. The first tests call free Prj functions on plain values or temporary directories. The
 * later ones build a test::TestShell, put lambdas into its nb handlers, run prj, libs or sb, and
 * then read what the presenter, the main window or the lambdas recorded. Start-up is a pair of
 * calls: PrjStartupEnd follows a PrjStartupBegin that returned true. A false from PrjStartupBegin
 * or PrjQueryExit means that the program must not start or must not end.
 */
#include "modules/shell/project.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>

#include "fakes.h"
#include "modules/shell/bound.h"

namespace vdk {
namespace {

// An unlisted program type such as 7 gives an identity with an empty name instead of failing.
// Version and release flag go with the type: the default shell is 1.40.11, type 2 is 1.41.15.
TEST(Project, BuildIdentity) {
  const BuildIdentity vdk = PrjIdentityOf(3);
  EXPECT_EQ(vdk.programName, "VDK View");
  EXPECT_EQ(vdk.versionLabel, "V1.40");
  EXPECT_EQ(vdk.releaseDate, "January 20, 2015");
  EXPECT_EQ(PrjIdentityOf(2).programName, "PLX4View");
  EXPECT_EQ(PrjIdentityOf(4).buildStatus, "- Development - ");
  EXPECT_EQ(PrjIdentityOf(7).programName, "");
  test::TestShell t;
  EXPECT_EQ(t->prj.PrjGetVersion(), "1.40.11");
  EXPECT_TRUE(t->prj.PrjIsReleaseBuild());
  test::TestShell dev(2);
  EXPECT_EQ(dev->prj.PrjGetVersion(), "1.41.15");
  EXPECT_FALSE(dev->prj.PrjIsReleaseBuild());
}

// The switch is matched as a whole argument and in lower case, at whichever position it stands:
// "-s" is taken out of the file list, while "-S" stays in it as a name. Empty and blank arguments
// are dropped, so {"", " "} gives no files.
TEST(Project, CommandLine) {
  struct Case {
    QStringList args;
    int16_t mode;
    QStringList files;
  } cases[] = {
      {{"-s"}, kModeServer, {}},
      {{"/x/a.set", "-s"}, kModeServer, {"/x/a.set"}},
      {{"-s", "/x/a.set"}, kModeServer, {"/x/a.set"}},
      // "-s" inside a file name is part of the name.
      {{"/x/my-sweep.set"}, kModeNormal, {"/x/my-sweep.set"}},
      {{"/x/a-s"}, kModeNormal, {"/x/a-s"}},
      {{"-S"}, kModeNormal, {"-S"}},
      // Each argument is a file of its own; a blank in a name stays in it.
      {{"/x/my file.set", "/y/b.set"}, kModeNormal, {"/x/my file.set", "/y/b.set"}},
      {{"", " "}, kModeNormal, {}},
      {{}, kModeNormal, {}},
  };
  for (const auto& c : cases) {
    int16_t mode = kModeNormal;
    EXPECT_EQ(PrjParseCommandLine(c.args, mode), c.files) << c.args.join('|').toStdString();
    EXPECT_EQ(mode, c.mode) << c.args.join('|').toStdString();
  }
}

TEST(Project, FoldersFollowTheDesktopRules) {
  FolderEnvironment env;
  env.xdgConfigHome = "/cfg";
  env.xdgDataHome = "/data";
  env.xdgRuntimeDir = "/run/user/1000";
  env.tempPath = "/tmp";
  env.documents = "/home/u/Dokumente";
  env.home = "/home/u";
  env.exeFolder = "/opt/vdk/bin";
  env.programName = "VDK View";
  env.userId = 1000;
  ProgramFolders f = PrjResolveFolders(env);
  // The program name is lower case without its blank under the configuration, data and runtime
  // folders, and unchanged under the user's documents. The folders end in a slash, so a file name
  // can be appended directly.
  EXPECT_EQ(f.settings, "/cfg/vdkview/");
  EXPECT_EQ(f.temp, "/run/user/1000/vdkview/");
  EXPECT_EQ(f.documents, "/home/u/Dokumente/VDK View/");
  EXPECT_EQ(f.oldSettings, (QStringList{"/opt/vdk/bin/", "/data/vdkview/"}));

  // Unset or relative values fall back to the defaults under home and the temporary folder.
  env.xdgConfigHome = "relative/cfg";
  env.xdgDataHome.clear();
  env.xdgRuntimeDir.clear();
  env.documents.clear();
  f = PrjResolveFolders(env);
  EXPECT_EQ(f.settings, "/home/u/.config/vdkview/");
  // The temporary folder is shared between users, unlike the runtime folder, so the user id goes
  // into the name: vdkview-1000 for user 1000.
  EXPECT_EQ(f.temp, "/tmp/vdkview-1000/");
  EXPECT_EQ(f.documents, "/home/u/Documents/VDK View/");
  EXPECT_EQ(f.oldSettings, (QStringList{"/opt/vdk/bin/", "/home/u/.local/share/vdkview/"}));

  // One folder for everything, and nothing to take over.
  env.vdkviewHome = "/portable";
  f = PrjResolveFolders(env);
  EXPECT_EQ(f.settings, "/portable/");
  EXPECT_EQ(f.temp, "/portable/.vdkview-temp/");  // its own: user files share the folder
  EXPECT_EQ(f.documents, "/portable/");
  EXPECT_TRUE(f.oldSettings.isEmpty());
}

TEST(Project, LibrariesAndHelpFromTheBuildOrTheInstalledPrefix) {
  test::TempDir dir("vdk-layout");
  const QString base = test::FolderOf(dir);
  // Installed: <prefix>/bin, <prefix>/lib/vdkview, <prefix>/share/vdkview/help.
  QDir().mkpath(base + "usr/bin");
  QDir().mkpath(base + "usr/lib/vdkview");
  QDir().mkpath(base + "usr/share/vdkview/help");
  test::WriteFile(base + "usr/lib/vdkview/libkxgen.so", "");
  test::WriteFile(base + "usr/share/vdkview/help/contexts.txt", "");
  EXPECT_EQ(PrjLibraryFolder(base + "usr/bin"), base + "usr/lib/vdkview/");
  EXPECT_EQ(PrjHelpFolder(base + "usr/bin"), base + "usr/share/vdkview/help/");
  // The build: both beside the program, which wins over an installed layout around it.
  test::WriteFile(base + "usr/bin/libkxgen.so", "");
  QDir().mkpath(base + "usr/bin/help");
  test::WriteFile(base + "usr/bin/help/contexts.txt", "");
  EXPECT_EQ(PrjLibraryFolder(base + "usr/bin"), base + "usr/bin/");
  EXPECT_EQ(PrjHelpFolder(base + "usr/bin"), base + "usr/bin/help/");
  // Neither: beside the program, where the start-up check reports what is missing.
  EXPECT_EQ(PrjLibraryFolder(base + "none"), base + "none/");
  EXPECT_EQ(PrjHelpFolder(base + "none"), base + "none/help/");
}

TEST(Project, TemporaryFolderIsPrivate) {
  test::TempDir dir("vdk-private");
  const QString base = test::FolderOf(dir);
  ASSERT_TRUE(PrjMakePrivateFolder(base + "a/b"));
  // Qt's flags: 0x0077 are the group's and the others' rights.
  EXPECT_EQ(QFile::permissions(base + "a/b") & 0x0077, 0);
  EXPECT_TRUE(QFile::permissions(base + "a/b") & QFile::WriteOwner);
  // An open folder is closed to the others.
  QDir().mkpath(base + "open");
  // Opens the folder to everybody on purpose, so the zero below can come only from the call taking
  // those rights away.
  QFile::setPermissions(base + "open", QFileDevice::Permissions(0x7777));
  ASSERT_TRUE(PrjMakePrivateFolder(base + "open"));
  EXPECT_EQ(QFile::permissions(base + "open") & 0x0077, 0);
  // A link in its place, or a file, is refused.
  QFile::link(base + "a/b", base + "link");
  // The link points at a/b, which passed the checks above, so it is refused for being a link and
  // not for its target's rights.
  EXPECT_FALSE(PrjMakePrivateFolder(base + "link"));
  test::WriteFile(base + "file", "x");
  EXPECT_FALSE(PrjMakePrivateFolder(base + "file"));
}

// A true from PrjTakeOverSettings means that a file was copied; false covers both no source and a
// target already there. The contents /a/, /b/ and /c/ tell which file ended up in the new folder.
TEST(Project, OldSettingsAreTakenOverOnce) {
  test::TempDir dir("vdk-takeover");
  const QString base = test::FolderOf(dir);
  QDir().mkpath(base + "old1");
  QDir().mkpath(base + "old2");
  QDir().mkpath(base + "new");
  const QStringList old{base + "old1", base + "old2/"};
  // Nothing to take over.
  EXPECT_FALSE(PrjTakeOverSettings(base + "new", old, "VDK View.ini"));
  EXPECT_FALSE(QFile::exists(base + "new/VDK View.ini"));
  // The first old folder holding a file gives it; the old file stays.
  test::WriteFile(base + "old2/VDK View.ini", "[File]\nPath=/a/\n");
  EXPECT_TRUE(PrjTakeOverSettings(base + "new", old, "VDK View.ini"));
  EXPECT_EQ(test::FileBytes(base + "new/VDK View.ini"), "[File]\nPath=/a/\n");
  EXPECT_TRUE(QFile::exists(base + "old2/VDK View.ini"));
  // Once there, the file of the settings folder is kept as it is.
  test::WriteFile(base + "old1/VDK View.ini", "[File]\nPath=/b/\n");
  test::WriteFile(base + "new/VDK View.ini", "[File]\nPath=/c/\n");
  EXPECT_FALSE(PrjTakeOverSettings(base + "new", old, "VDK View.ini"));
  EXPECT_EQ(test::FileBytes(base + "new/VDK View.ini"), "[File]\nPath=/c/\n");
}

TEST(Project, CommandLineFileIsOpenedInsideACommand) {
  test::TestShell t;
  const QString file = t.folder + "a b.set";
  test::WriteFile(file, "");
  std::vector<QString> opened;
  // Starts as true, so the false checked below proves that the handler ran and saw the program not
  // ready.
  bool readyWhileOpening = true;
  t->nb.FileOpen = [&](const QString& name, int16_t origin) {
    EXPECT_EQ(origin, -1);
    readyWhileOpening = t->sb.SbGetReady();
    opened.push_back(name);
    return true;
  };
  EXPECT_TRUE(t->prj.PrjOpenCmdLineFile('"' + file + '"'));
  EXPECT_FALSE(readyWhileOpening);
  EXPECT_TRUE(t->sb.SbGetReady());
  EXPECT_EQ(opened, std::vector<QString>{file});
  EXPECT_EQ(t->ini.settings().lastName, "a b.set");
  // Quoted on one side only, missing, a folder or empty: silently not opened.
  for (const QString& bad : {'"' + file, t.folder + "none.set", t.folder, QString()})
    EXPECT_FALSE(t->prj.PrjOpenCmdLineFile(bad)) << bad.toStdString();
  EXPECT_EQ(opened.size(), 1u);
}

TEST(Project, EachCommandLineFileIsOpened) {
  test::TestShell t;
  const QString a = t.folder + "a.set", b = t.folder + "b.set";
  test::WriteFile(a, "");
  test::WriteFile(b, "");
  std::vector<QString> opened;
  t->nb.FileOpen = [&](const QString& name, int16_t) {
    opened.push_back(name);
    return name == b;  // the first one fails to open
  };
  // A failure does not stop the rest: a fails in FileOpen, none.set does not get that far, and b
  // opens, which is enough for true. With a alone, or an empty list, nothing opens and the result
  // is false.
  EXPECT_TRUE(t->prj.PrjOpenCmdLineFiles({a, t.folder + "none.set", b}));
  EXPECT_EQ(opened, (std::vector<QString>{a, b}));
  EXPECT_FALSE(t->prj.PrjOpenCmdLineFiles({a}));
  EXPECT_FALSE(t->prj.PrjOpenCmdLineFiles({}));
}

using test::LibraryFolder;

TEST(Libraries, AllPresentPassTheCheck) {
  LibraryFolder libs;
  test::TestShell t(kProgramType, libs.path());
  EXPECT_TRUE(t->libs.LibCheckLibraries(Libraries::kRequired));
  EXPECT_TRUE(t.presenter->shown.empty());
  EXPECT_TRUE(t.presenter->systemBoxes.empty());
}

TEST(Libraries, MissingLibrariesAreEachReportedAfterAllWereTried) {
  LibraryFolder libs({"libkxgen.so", "libkxswp.so"});
  test::TestShell t(kProgramType, libs.path());
  // Set by hand because the check is called without PrjStartupBegin; the name appears as the box
  // title and twice in its text.
  t->prj.PrjProgramName = "VDK View";
  std::vector<QString> reports;
  EXPECT_FALSE(t->libs.LibCheckLibraries(Libraries::kRequired));
  // The fixed English box first (no texts without the helper library), then text 10361.
  ASSERT_EQ(t.presenter->systemBoxes.size(), 1u);
  EXPECT_EQ(t.presenter->systemBoxes[0].first, "VDK View");
  EXPECT_EQ(t.presenter->systemBoxes[0].second,
            "VDK View library LIBKXGEN.SO can not be loaded.\rRun setup again.\rVDK View "
            "aborted.");
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_EQ(t.presenter->shown[0].text, "LIBKXSWP.SO  library not found.");
  EXPECT_EQ(t.presenter->shown[0].textId, 10361);
}

TEST(Libraries, StartUpEndsWhenALibraryIsMissing) {
  LibraryFolder libs({"libkxscpi.so"});
  test::TestShell t(kProgramType, libs.path());
  bool settingsRead = false;
  t->nb.PrnIniRead = [&](const QString&) { settingsRead = true; };
  // The library check comes before the settings are read, so a refusal leaves PrnIniRead uncalled.
  // The report can use a normal text here, because the helper library is present.
  EXPECT_FALSE(t->prj.PrjStartupBegin({}));
  EXPECT_FALSE(settingsRead);
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_EQ(t.presenter->shown[0].text, "LIBKXSCPI.SO  library not found.");
}

TEST(Libraries, TextsAndHelpersComeFromTheLibraries) {
  LibraryFolder libs;
  test::TestShell t(kProgramType, libs.path());
  const KxlngTextSource texts(t->libs);
  EXPECT_EQ(texts.getText(10012), "Connecting to @2.");
  EXPECT_EQ(texts.getText(12356), QString(QChar(0xB0)));  // 8-bit text read as such
  EXPECT_EQ(texts.getText(9999), "");
  const Lang lang(texts, kProgramType, [] { return int16_t{0}; });
  EXPECT_EQ(lang.LangGetStr(10223), "VDK View");
  EXPECT_EQ(lang.LangGetStr1Arg(10361, "LIBKXSCPI.SO"), "LIBKXSCPI.SO  library not found.");
  const KxgenSupport gen(t->libs);
  // 7.5 / 5 is 1.5, which goes to 2 steps and so to 10; the negative value mirrors it.
  EXPECT_EQ(gen.GenMultiple(7.5, 5), 10);
  EXPECT_EQ(gen.GenMultiple(-7.5, 5), -10);
  // Days are counted from 30 December 1899: 31 December 2015 is day 42369, and 12:00 adds half a
  // day.
  EXPECT_DOUBLE_EQ(gen.GenStrToDate("2015.12.31", "12:00:00"), 42369.5);

  // Without the libraries: empty texts, no crash.
  test::TempDir empty;
  test::TestShell none(kProgramType, test::FolderOf(empty));
  EXPECT_EQ(KxlngTextSource(none->libs).getText(10012), "");
}

TEST(Libraries, UnknownProgramTypeEndsSilently) {
  LibraryFolder libs;
  test::TestShell t(5, libs.path());
  EXPECT_FALSE(t->prj.PrjStartupBegin({}));
  EXPECT_TRUE(t.presenter->shown.empty());
  EXPECT_TRUE(t.presenter->systemBoxes.empty());
}

// Records the order of the start-up steps: the nb handlers append an entry to steps, and the tests
// compare the list or count entries in it. libs must be declared before t, because t takes its
// path on construction and members are built in declaration order.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto note = [this](const char* what) { return [this, what] { steps.push_back(what); }; };
    Neighbours& nb = t->nb;
    nb.HelpSetUp = note("help");
    nb.WinInitAll = note("windows");
    nb.SmithGridInit = note("smith");
    nb.MenuSetUp = note("menus");
    nb.ShowSplash = note("splash");
    nb.ApplyBarVisibility = note("bars");
    nb.AutoConnect = note("connect");
    nb.RegisterSweepFormats = note("formats");
    nb.MnuUpdateState = note("menu state");
    nb.DdeSetStatus = [this](int16_t s) { steps.push_back("dde " + std::to_string(s)); };
    // fileOpens is read when the handler runs, so a test can still change it after SetUp.
    nb.FileOpen = [this](const QString&, int16_t) {
      steps.push_back("open");
      return fileOpens;
    };
  }
  // A file in the program's temporary folder.
  void touch(const QString& name) {
    QDir().mkpath(t->prj.PrjTempFolder());
    test::WriteFile(t->prj.PrjTempFolder() + name, "");
  }

  LibraryFolder libs{{}};
  test::TestShell t{kProgramType, libs.path()};
  std::vector<std::string> steps;
  bool fileOpens = false;
};

TEST_F(StartupTest, NormalStartWithoutAFileConnects) {
  // The first two names have the form that the cleanup removes. The others miss it in one point
  // each: 10 lies beyond 09, temp1 has one digit instead of two, and .txt is another extension.
  const QStringList names{"temp00.set", "temp09.png", "temp10.set", "temp1.set", "temp05.txt"};
  for (const QString& name : names) {
    touch(name);
    test::WriteFile(t.folder + name, "mine");  // the settings folder: the user's files
  }
  // The folders of remote recalls: one a killed run left an hour ago, one another instance is
  // filling now, and the user's own of the same shape in the settings folder.
  const auto folder = [](const QString& path, int ageSeconds) {
    QDir().mkpath(path);
    test::WriteFile(path + "/recall.set", "x");
    // The time is set after recall.set was written, because creating an entry in a folder renews
    // the folder's own modification time.
    struct timespec times[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
  };
  folder(t->prj.PrjTempFolder() + "recall-Ab12Cd", 3600);
  folder(t->prj.PrjTempFolder() + "recall-Zz98Yx", 0);
  folder(t.folder + "recall-Ab12Cd", 3600);
  ASSERT_TRUE(t->prj.PrjStartupBegin({}));
  EXPECT_EQ(t->prj.PrjProgramName, "VDK View");
  EXPECT_EQ(t.main.state, kStateMaximized);  // the settings were read
  EXPECT_EQ(t->prj.PrjStarted, 0);
  t->prj.PrjStartupEnd();
  // The whole list is compared, so a step that is added, dropped or moved fails here. Status 26
  // comes before the other steps, and 0 replaces it just before the last menu update.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"dde 26", "help", "windows", "smith", "menus", "splash",
                                      "bars", "connect", "formats", "dde 0", "menu state"}));
  EXPECT_EQ(t->prj.PrjStarted, 1);
  EXPECT_TRUE(t.main.visible);
  EXPECT_TRUE(t.main.hook);
  const QString temp = t->prj.PrjTempFolder();
  EXPECT_NE(temp, t.folder);
  EXPECT_FALSE(QFile::exists(temp + "temp00.set"));
  EXPECT_FALSE(QFile::exists(temp + "temp09.png"));
  for (const char* kept : {"temp10.set", "temp1.set", "temp05.txt"})
    EXPECT_TRUE(QFile::exists(temp + kept)) << kept;
  for (const QString& name : names)
    EXPECT_EQ(test::FileBytes(t.folder + name), "mine") << name.toStdString();
  EXPECT_FALSE(QFileInfo::exists(temp + "recall-Ab12Cd"));
  EXPECT_TRUE(QFileInfo::exists(temp + "recall-Zz98Yx/recall.set"));
  EXPECT_TRUE(QFileInfo::exists(t.folder + "recall-Ab12Cd/recall.set"));
}

TEST_F(StartupTest, ServerModeStartsMinimisedWithoutSplashOrConnect) {
  ASSERT_TRUE(t->prj.PrjStartupBegin({"-s"}));
  t->prj.PrjStartupEnd();
  EXPECT_TRUE(t->prj.PrjIsServerMode());
  // Server mode decides the window state over the settings, which made the window maximised in the
  // normal start.
  EXPECT_EQ(t.main.state, kStateMinimized);
  EXPECT_TRUE(t.main.visible);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "splash"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "connect"), 0);
}

TEST_F(StartupTest, AnOpenedCommandLineFileSkipsTheConnect) {
  test::WriteFile(t.folder + "a.set", "");
  fileOpens = true;
  ASSERT_TRUE(t->prj.PrjStartupBegin({t.folder + "a.set"}));
  t->prj.PrjStartupEnd();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "open"), 1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "connect"), 0);
}

class ExitTest : public ::testing::Test {
 protected:
  test::TestShell t;
  // Looks for the file and nothing more, so once the settings are written it stays true for the
  // rest of the test.
  bool settingsWritten() { return QFile::exists(t->ini.IniGetFileName()); }
};

TEST_F(ExitTest, RefusedWhileBusyOrADialogIsOpen) {
  t->sb.SbCommandBegin();
  EXPECT_FALSE(t->prj.PrjQueryExit(true));
  t->sb.SbCommandEnd();
  test::IdleForm open;
  t->dlg.DlgFormLoad(open, false);
  EXPECT_FALSE(t->prj.PrjQueryExit(true));
  // The form is a local of this test and t outlives it, so it is taken off the stack before it
  // goes.
  t->dlg.DlgResetStack();
  EXPECT_FALSE(settingsWritten());
  EXPECT_TRUE(t.presenter->shown.empty());
}

TEST_F(ExitTest, NormalModeClosesTheWindowsFirst) {
  bool readyDuringClose = true;
  bool closeAll = false;
  t->nb.WinCloseAllForExit = [&] {
    readyDuringClose = t->sb.SbGetReady();
    return closeAll;
  };
  EXPECT_FALSE(t->prj.PrjQueryExit(true));  // the user cancelled at one window
  EXPECT_FALSE(readyDuringClose);
  EXPECT_TRUE(settingsWritten());
  closeAll = true;
  // The second try succeeds, which shows that the cancelled one left no command open; that would
  // have refused it as busy.
  EXPECT_TRUE(t->prj.PrjQueryExit(true));
  EXPECT_TRUE(t->sb.SbGetReady());
}

TEST_F(ExitTest, ServerModeAsksUnlessAsked) {
  t->prj.PrjMode = kModeServer;
  t.presenter->script = {kBtNo};
  // The argument chooses whether text 10360 is put to the user in server mode: true asks, false
  // skips the question. PrjDdeBusy refuses the exit even without one.
  EXPECT_FALSE(t->prj.PrjQueryExit(true));
  EXPECT_EQ(t.presenter->shown.back().textId, 10360);
  EXPECT_TRUE(settingsWritten());  // written although the program stays
  t.presenter->script = {kBtYes};
  EXPECT_TRUE(t->prj.PrjQueryExit(true));
  const size_t asked = t.presenter->shown.size();
  EXPECT_TRUE(t->prj.PrjQueryExit(false));
  EXPECT_EQ(t.presenter->shown.size(), asked);
  t->prj.PrjDdeBusy = true;
  EXPECT_FALSE(t->prj.PrjQueryExit(false));
}

TEST_F(ExitTest, ShutdownClosesASiblingWindowAndRemovesTheKeys) {
  int siblings = 0;
  t->nb.CloseSiblingWindow = [&] { ++siblings; };
  // Start-up has not run here, so the hook is set by hand; otherwise the check below would pass
  // without any removal.
  t.main.hook = true;
  t->prj.PrjShutdown();
  EXPECT_EQ(siblings, 1);
  EXPECT_FALSE(t.main.hook);
}

}  // namespace
}  // namespace vdk
