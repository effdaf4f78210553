// The program as a user starts it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "qt_support.h"

namespace {

struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

Outcome Start(const QString& program, const QStringList& args, const QString& home) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VDKVIEW_UNATTENDED", "1");
  env.insert("VDKVIEW_HOME", home);
  p.setProcessEnvironment(env);
  p.start(program, args);
  Outcome r;
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
