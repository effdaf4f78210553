// The program in server mode driven over its remote-control socket by the command-line client.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include "qt_support.h"

namespace {

struct Answer {
  int exitCode = -1;
  QString out;
};

class Server {
 public:
  Server() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VDKVIEW_UNATTENDED", "1");
    env.insert("VDKVIEW_HOME", home());
    env.insert("VDKVIEW_DDE_SOCKET", socket());
    program.setProcessEnvironment(env);
    program.start(QString(VDK_BIN_DIR) + "/vdkview", {"-s"});
  }
  ~Server() {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
  }
  QString home() const { return vdk::test::FolderOf(home_); }
  QString socket() const { return vdk::test::FolderOf(run_) + "link"; }

  Answer client(const QStringList& args) const {
    QProcess p;
    p.start(QString(VDK_BIN_DIR) + "/vdkview-dde", QStringList{"--socket", socket()} + args);
    Answer a;
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      return a;
    }
    a.exitCode = p.exitCode();
    a.out = QString::fromUtf8(p.readAllStandardOutput());
    return a;
  }
  // Waits (on the real process) until the socket answers.
  bool answers() {
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      if (client({"request", "DDEStatus"}).exitCode == 0) return true;
      program.waitForReadyRead(100);  // the program is still starting
    }
    return false;
  }

  QProcess program;

 private:
  vdk::test::TempDir home_;
  vdk::test::TempDir run_;
};

TEST(Remote, CommandsWithoutAnInstrument) {
  Server s;
  ASSERT_TRUE(s.answers());
  struct Case {
    const char* command;
    const char* code;
  } cases[] = {
      // Each client opens its own link, which writes 0; "FromInstr" writes nothing after it.
      {"exit", " 25"},
      {"", " 25"},
      {"Exit ", " 25"},
      {"Error42", " 0"},
      {"Error", " 0"},
      {"Settings", " 29"},
      {"Connect", " 27"},
      {"ScreenColor", " 27"},
      {"ListDatasets", " 27"},
      {"FromInstr", " 0"},
      {"RecallDatasetBW", " 27"},
      {"CloseDataset", " 27"},
  };
  for (const Case& c : cases) {
    const Answer a = s.client({"exec", c.command});
    EXPECT_EQ(a.exitCode, 0) << c.command;
    EXPECT_EQ(a.out, QString(c.code) + '\n') << c.command;
  }
  const Answer bad = s.client({"request", "Nothing"});
  EXPECT_EQ(bad.exitCode, 1);

  const Answer exit = s.client({"exec", "Exit"});
  EXPECT_EQ(exit.out, " 0\n");
  ASSERT_TRUE(s.program.waitForFinished(20000));
  EXPECT_EQ(s.program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(s.program.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(s.home() + "VDK View.ini"));
  EXPECT_FALSE(QFile::exists(s.socket()));
  EXPECT_EQ(s.client({"request", "DDEStatus"}).exitCode, 2);
}

TEST(Remote, ASecondInstanceLeavesTheLinkToTheFirst) {
  Server first;
  ASSERT_TRUE(first.answers());
  QProcess second;
  second.setProcessEnvironment(first.program.processEnvironment());
  second.start(QString(VDK_BIN_DIR) + "/vdkview", {"-s"});
  ASSERT_TRUE(second.waitForStarted());
  const QDeadlineTimer deadline(30000);
  QByteArray err;
  while (!err.contains("running without remote control") && !deadline.hasExpired()) {
    second.waitForReadyRead(500);
    err += second.readAllStandardError();
  }
  EXPECT_TRUE(err.contains("running without remote control")) << err.toStdString();
  EXPECT_EQ(first.client({"exec", "Error"}).out, " 0\n");
  second.kill();
  second.waitForFinished();
  EXPECT_EQ(first.client({"request", "DDEStatus"}).out, " 0\n");
  EXPECT_TRUE(QFile::exists(first.socket()));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
