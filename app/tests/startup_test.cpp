// Many starts of the real program in server mode, a few at a time, each opening a dataset and
// ended over the remote control; every start must reach its link, end with code 0 and print
// nothing unexpected (its standard error is kept and shown on a failure). A rare fault of the
// start-up (a race with a thread, an abort) shows only over many starts, so the count is
// VDK_STARTUP_STARTS (default 24; the sanitizer build runs the same test).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <testsupport/files.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

const QString kBin = VDK_BIN_DIR;
const QString kDataset = QString(VDK_SOURCE_DIR) +
                         "/libs/medax/datasets/fuzz/seeds/fuzz_dataset_spectrum/spectrum-31.set";

// Lines of standard error that every start of a program offscreen may print.
bool Expected(const QString& line) {
  return line.isEmpty() || line.contains("propagateSizeHints") ||
         line.startsWith("QStandardPaths: XDG_RUNTIME_DIR");
}

class Start {
 public:
  // With an empty `home`, the desktop's folders that `desktop` names (no VDKVIEW_HOME).
  Start(const std::string& home, int n, const QString& file = kDataset,
        const QProcessEnvironment& desktop = {})
      : link_(QString::fromStdString(run_ / "link")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VDKVIEW_UNATTENDED", "1");
    if (home.empty())
      env.remove("VDKVIEW_HOME");
    else
      env.insert("VDKVIEW_HOME", QString::fromStdString(home));
    for (const QString& key : desktop.keys()) env.insert(key, desktop.value(key));
    env.insert("VDKVIEW_DDE_SOCKET", link_);
    program_.setProcessEnvironment(env);
    program_.start(kBin + "/vdkview", {"-s", file});
    name_ = "start " + std::to_string(n);
  }
  ~Start() {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished();
    }
  }
  // 0, 1 (an error) or 2 (no link).
  int client(const QStringList& args) {
    QProcess p;
    p.start(kBin + "/vdkview-dde", QStringList{"--socket", link_} + args);
    if (!p.waitForFinished(30000)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    return p.exitCode();
  }
  bool answers() {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && program_.state() != QProcess::NotRunning) {
      if (client({"request", "DDEStatus"}) == 0) return true;
      program_.waitForFinished(50);
    }
    return false;
  }
  // Ends the program over its link; the test's verdict with its standard error. The lines of
  // standard error beyond those every start may print are `printed` (none when not given).
  ::testing::AssertionResult end(const QStringList& printed = {}) {
    const bool answered = answers();
    if (answered) client({"exec", "Exit"});
    const bool ended = program_.waitForFinished(60000);
    const QString err = QString::fromLocal8Bit(program_.readAllStandardError());
    QStringList unexpected;
    for (const QString& line : err.split('\n'))
      if (!Expected(line)) unexpected << line;
    if (answered && ended && program_.exitStatus() == QProcess::NormalExit &&
        program_.exitCode() == 0 && unexpected == printed)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << name_ << (answered ? "" : ": no link") << (ended ? "" : ": did not end")
           << (program_.exitStatus() == QProcess::NormalExit ? "" : ": crashed") << ", exit code "
           << program_.exitCode() << ", standard error:\n"
           << err.toStdString();
  }

 private:
  vdk::test::TempDir run_{"vdk-start-run"};
  QString link_;
  QProcess program_;
  std::string name_;
};

int Starts() {
  const int n = qEnvironmentVariableIntValue("VDK_STARTUP_STARTS");
  return n > 0 ? n : 24;
}

TEST(Startup, ManyStartsEndCleanly) {
  // A few programs at a time, each with a settings folder of its own that its later starts
  // share (the second start reads what the first one wrote).
  constexpr int kAtOnce = 4;
  std::vector<std::unique_ptr<vdk::test::TempDir>> homes;
  for (int k = 0; k < kAtOnce; ++k)
    homes.push_back(std::make_unique<vdk::test::TempDir>("vdk-start-home"));
  int failed = 0;
  for (int first = 0; first < Starts() && failed < 3; first += kAtOnce) {
    std::vector<std::unique_ptr<Start>> running;
    for (int k = 0; k < kAtOnce && first + k < Starts(); ++k)
      running.push_back(std::make_unique<Start>(homes[k]->path().string(), first + k));
    for (auto& s : running) {
      const auto verdict = s->end();
      EXPECT_TRUE(verdict);
      if (!verdict) ++failed;
    }
  }
  for (auto& home : homes)
    EXPECT_TRUE(QFile::exists(QString::fromStdString(*home / "VDK View.ini")));
}

// A save that a killed run left in the settings folder goes with the next start, once it is
// older than a minute, and so do the numbered temporaries of the program's own folder of
// temporary files; the user's files named like either stay, however old, in the settings and
// documents folders, with VDKVIEW_HOME and without (the desktop's folders).
TEST(Startup, OnlyTheProgramsOwnTemporaryFilesAreSwept) {
  struct timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 7200;
  times[1] = times[0];
  const auto plant = [&](const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    vdk::test::WriteAll(path, bytes);
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  };
  for (const bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "the desktop's folders" : "VDKVIEW_HOME");
    const vdk::test::TempDir root("vdk-start-home");
    // Where the user's files are, and the program's own temporary folder.
    std::vector<std::string> userFolders;
    std::string own;
    QProcessEnvironment env;
    if (desktop) {
      userFolders = {root / "cfg/vdkview", root / "docs/VDK View"};
      own = root / "run/vdkview";
      std::filesystem::create_directories(root / "run");
      std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
      env.insert("HOME", QString::fromStdString(root / "home"));
      env.insert("XDG_CONFIG_HOME", QString::fromStdString(root / "cfg"));
      env.insert("XDG_DATA_HOME", QString::fromStdString(root / "data"));
      env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root / "run"));
      env.insert("XDG_DOCUMENTS_DIR", QString::fromStdString(root / "docs"));
    } else {
      userFolders = {root.path().string()};
      own = root / ".vdkview-temp";
    }
    std::vector<std::string> users;
    for (const std::string& folder : userFolders) {
      for (const char* ext : {".set", ".png"})
        for (int n = 0; n < 10; ++n) users.push_back(folder + "/temp0" + std::to_string(n) + ext);
      for (const char* leaf :
           {"/.bashrc.backup", "/.thesis.draft1", "/.vimrc.OLD123", "/.VDK View.ini.Ab12Cd"})
        users.push_back(folder + leaf);
    }
    for (const std::string& path : users) plant(path, "mine: " + path);
    const std::string settings = userFolders.front();
    const std::string stale = settings + "/.VDK View.ini.vdk-Ab12Cd";
    const std::string young = settings + "/.VDK View.ini.vdk-Zz98Yx";
    plant(stale, "[Settings]\n");
    vdk::test::WriteAll(young, "[Settings]\n");
    const std::vector<std::string> ownFiles = {own + "/temp00.set", own + "/temp09.png"};
    for (const std::string& path : ownFiles) plant(path, "left by a killed run");
    Start s(desktop ? std::string() : root.path().string(), 0, kDataset, env);
    EXPECT_TRUE(s.end());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(stale)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(young)));
    for (const std::string& path : ownFiles)
      EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << path;
    for (const std::string& path : users)
      EXPECT_EQ(vdk::test::ReadAll(path), "mine: " + path) << path;
  }
}

// A server start shows no dialog: a file that opens in one (a table file in its editor, a file
// the program does not open) is refused on standard error, and the start ends as usual.
TEST(Startup, AServerStartRefusesAFileThatOpensInADialog) {
  const vdk::test::TempDir home("vdk-start-home");
  for (const char* leaf : {"x.CHNTAB", "x.CBLMOD", "notes.doc"}) {
    const std::string file = home / leaf;
    vdk::test::WriteAll(file, "table");
    Start s(home.path().string(), 0, QString::fromStdString(file));
    EXPECT_TRUE(s.end(
        {QString::fromStdString("VDK View: " + file +
                                " not opened: it opens in a dialog, which the server mode does "
                                "not show")}));
  }
}

}  // namespace
