// The program in server mode driven over its remote-control socket by the command-line client;
// with an X display (the x11 run under Xvfb), also against the simulated instrument, the
// clipboard read and written by xclip as another program would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTimeZone>

#include "program/Program.h"
#include "qt_support.h"

namespace {

struct Answer {
  int exitCode = -1;
  QString out;
};

class Server {
 public:
  // `settings`: the settings file's text to start with; `platform`: Qt's window system.
  explicit Server(const QByteArray& settings = {}, const QString& platform = "offscreen") {
    if (!settings.isEmpty()) {
      QFile ini(home() + "VDK View.ini");
      if (ini.open(QIODevice::WriteOnly)) ini.write(settings);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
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

// The simulated instrument on a port the connection list can hold (four digits), serving `root`.
class Instrument {
 public:
  explicit Instrument(const QString& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TZ", "UTC");
    sim.setProcessEnvironment(env);
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    for (int attempt = 0; attempt < 20 && port == 0; ++attempt) {
      const int p = 6000 + static_cast<int>(QRandomGenerator::global()->bounded(3900));
      sim.start(QString(VDK_BIN_DIR) + "/instrument-sim",
                {"--port", QString::number(p), "--root", root});
      // The simulator prints its address once it listens; a taken port ends it.
      if (sim.waitForReadyRead(10000) && sim.readLine().contains(':')) {
        port = p;
      } else {
        sim.kill();
        sim.waitForFinished();
      }
    }
  }
  ~Instrument() {
    if (sim.state() != QProcess::NotRunning) {
      sim.terminate();
      if (!sim.waitForFinished(5000)) sim.kill();
      sim.waitForFinished();
    }
  }
  QProcess sim;
  int port = 0;
};

// The X clipboard as another program sees it.
QByteArray ClipboardAs(const QString& type) {
  QProcess p;
  p.start("xclip", {"-selection", "clipboard", "-o", "-t", type});
  if (!p.waitForFinished(10000)) return {};
  return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

void PutOnClipboard(const QByteArray& text) {
  QProcess p;
  // xclip stays behind to serve the selection until another program takes it.
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start("xclip", {"-selection", "clipboard", "-i"});
  p.write(text);
  p.closeWriteChannel();
  p.waitForFinished(10000);
  // xclip's background copy takes the selection a moment after its start returns.
  const QDeadlineTimer deadline(10000);
  while (ClipboardAs("UTF8_STRING") != text && !deadline.hasExpired()) QThread::msleep(20);
}

// More than one pixel in a thousand has a colour: the graph's own bitmaps (the instrument's
// status icons) keep theirs in black and white.
bool Coloured(const QImage& image) {
  qsizetype coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
    }
  return coloured * 1000 > static_cast<qsizetype>(image.width()) * image.height();
}

QImage ClipboardImage() {
  return QImage::fromData(ClipboardAs("image/png"), "PNG");
}

void Touch(const QString& path, const QByteArray& bytes, const QDateTime& when) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// The dataset as a sweep-window file, written by the program's own sweep-file writer (the
// remote commands recall such files but write none).
void SaveAsSweepFile(const QString& dataset, const QString& path) {
  vdk::test::TempDir home;
  vdk::ShellConfig config;
  config.appFolder = vdk::test::FolderOf(home);
  config.libraryFolder = VDK_BIN_DIR;
  vdk::Program program(config, true);
  ASSERT_TRUE(program.main.formLoad({"-s"}));  // no connection dialog at start
  ASSERT_TRUE(program.shell.nb.FileOpen(dataset, 0));
  const int16_t winId = program.shell.win.WinGetActiveId();
  ASSERT_TRUE(program.sweeps.sweepFiles.SweepFileSave(path, winId));
}

// The instrument's folder for the remote commands: two datasets, a picture and a folder whose name
// looks like a dataset, and the active dataset.
struct InstrumentFolder {
  // `others`: the picture and the folder too; without them the catalog ends with a dataset.
  explicit InstrumentFolder(bool others = true) {
    QProcess make;
    make.start(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {fixtures});
    EXPECT_TRUE(make.waitForFinished(60000));
    QFile spectrum(fixtures + "spectrum.set");
    EXPECT_TRUE(spectrum.open(QIODevice::ReadOnly));
    const QByteArray dataset = spectrum.readAll();
    const QTimeZone utc = QTimeZone::utc();
    Touch(root + "A.set", dataset, QDateTime(QDate(2026, 12, 16), QTime(14, 5, 3), utc));
    Touch(root + "B.SET", dataset, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), utc));
    if (others) {
      Touch(root + "C.png", "not a dataset", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), utc));
      EXPECT_TRUE(QDir(root).mkdir("D.set"));
    }
    // The instrument's active dataset: the status of a fetched screen.
    EXPECT_TRUE(QDir(root).mkdir(".system"));
    Touch(root + ".system/active.set", dataset, QDateTime::currentDateTimeUtc());
  }
  // The settings of a program connected to the instrument at `port`.
  static QByteArray Settings(int port) {
    const QByteArray entry = "Sim:127.0.0.1:" + QByteArray::number(port);
    return "[connection]\nConnected=1\nipAddressLan0=" + entry + "\nipAddressSelected=" + entry +
           "\n";
  }
  // The whole list "ListDatasets" gives for this folder, in the catalog's order.
  static constexpr const char* kList = "A.set,16,12,2026,14,5,3,B.SET,2,1,2026,3,4,5,";

  vdk::test::TempDir rootDir, fixturesDir;
  QString root = vdk::test::FolderOf(rootDir);
  QString fixtures = vdk::test::FolderOf(fixturesDir);
};

TEST(RemoteX11, CommandsAgainstTheSimulatedInstrument) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (x11 run)";
  InstrumentFolder folder;
  const QString& fixtures = folder.fixtures;
  Instrument instrument(folder.root);
  ASSERT_NE(instrument.port, 0) << "the simulated instrument did not start";
  Server s(InstrumentFolder::Settings(instrument.port), "xcb");
  ASSERT_TRUE(s.answers());
  const auto exec = [&s](const char* command) { return s.client({"exec", command}).out; };

  EXPECT_EQ(exec("Settings"), " 29\n");  // no screen fetched yet
  EXPECT_EQ(exec("Connect"), " 0\n");

  EXPECT_EQ(exec("ScreenColor"), " 0\n");
  const QImage colour = ClipboardImage();
  ASSERT_FALSE(colour.isNull());
  EXPECT_TRUE(Coloured(colour));
  EXPECT_EQ(exec("ScreenBW"), " 0\n");
  const QImage grey = ClipboardImage();
  ASSERT_FALSE(grey.isNull());
  EXPECT_FALSE(Coloured(grey));
  EXPECT_EQ(exec("Settings"), " 0\n");
  EXPECT_TRUE(ClipboardAs("UTF8_STRING").contains('\t'));

  // The whole list: the two datasets with their dates and times, the last one included; the
  // picture and the folder left out.
  EXPECT_EQ(exec("ListDatasets"), " 0\n");
  EXPECT_EQ(ClipboardAs("UTF8_STRING"), InstrumentFolder::kList);

  // Each client opens its own link, which writes 0; "FromInstr" writes nothing after it.
  EXPECT_EQ(exec("FromInstr"), " 0\n");
  PutOnClipboard("A.set");
  EXPECT_EQ(exec("RecallDatasetColor"), " 0\n");
  const QImage sweep = ClipboardImage();
  ASSERT_FALSE(sweep.isNull());
  EXPECT_TRUE(Coloured(sweep));
  EXPECT_TRUE(ClipboardAs("UTF8_STRING").isEmpty());
  PutOnClipboard("A.set");
  EXPECT_EQ(exec("RecallDatasetBW"), " 0\n");
  const QImage sweepGrey = ClipboardImage();
  ASSERT_FALSE(sweepGrey.isNull());
  EXPECT_FALSE(Coloured(sweepGrey));
  for (const char* bad : {"missing.set", "../x.set"}) {
    PutOnClipboard(bad);
    EXPECT_EQ(exec("RecallDatasetColor"), " 99\n") << bad;
  }
  // Nothing of the recalls stays in the program's folder.
  const QStringList left = QDir(s.home()).entryList({"recall*"}, QDir::AllEntries);
  EXPECT_TRUE(left.isEmpty()) << left.join(',').toStdString();

  EXPECT_EQ(exec("FromPC"), " 0\n");
  PutOnClipboard((fixtures + "spectrum.set").toUtf8());
  EXPECT_EQ(exec("RecallDatasetColor"), " 0\n");
  EXPECT_TRUE(Coloured(ClipboardImage()));
  EXPECT_EQ(exec("CloseDataset"), " 0\n");
  // A sweep-window file: its picture in either colour set, a missing one refused.
  SaveAsSweepFile(fixtures + "spectrum.set", fixtures + "spectrum.swp");
  PutOnClipboard((fixtures + "spectrum.swp").toUtf8());
  EXPECT_EQ(exec("RecallSweepBW"), " 0\n");
  const QImage sweepFile = ClipboardImage();
  ASSERT_FALSE(sweepFile.isNull());
  EXPECT_FALSE(Coloured(sweepFile));
  EXPECT_EQ(sweepFile.size(), sweepGrey.size());
  PutOnClipboard((fixtures + "spectrum.swp").toUtf8());
  EXPECT_EQ(exec("RecallSweepColor"), " 0\n");
  EXPECT_TRUE(Coloured(ClipboardImage()));
  PutOnClipboard((fixtures + "missing.swp").toUtf8());
  EXPECT_EQ(exec("RecallSweepColor"), " 99\n");
  EXPECT_EQ(exec("CloseSweep"), " 0\n");

  EXPECT_EQ(exec("Exit"), " 0\n");
  ASSERT_TRUE(s.program.waitForFinished(20000));
  EXPECT_EQ(s.program.exitCode(), 0);
}

// The list as the composed program builds it from the link library's catalog, in a folder whose
// catalog ends with a dataset (no folder after it): every dataset, the last one included.
TEST(Remote, TheDatasetListKeepsTheCatalogsLastEntry) {
  InstrumentFolder folder(false);
  ASSERT_TRUE(QDir(folder.root).mkdir("Public"));
  for (const char* name : {"A.set", "B.SET"})
    ASSERT_TRUE(QFile::copy(folder.root + name, folder.root + "Public/" + name));
  Instrument instrument(folder.root);
  ASSERT_NE(instrument.port, 0) << "the simulated instrument did not start";
  vdk::test::TempDir home;
  vdk::ShellConfig config;
  config.appFolder = vdk::test::FolderOf(home);
  config.libraryFolder = VDK_BIN_DIR;
  vdk::Program program(config, true);
  ASSERT_TRUE(program.main.formLoad({"-s"}));
  int16_t status = 1;
  program.instrument.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(instrument.port),
                                  5000);
  ASSERT_EQ(status, 0);
  program.instrument.link.SetCurrentDirectory(status, "\\Public");
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(program.remote.recall.DlListDatasets());
  // The instrument runs in UTC.
  const QDateTime a = QFileInfo(folder.root + "Public/A.set").lastModified().toUTC();
  const QDateTime b = QFileInfo(folder.root + "Public/B.SET").lastModified().toUTC();
  const auto fields = [](const char* name, const QDateTime& t) {
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,")
        .arg(QLatin1String(name))
        .arg(t.date().day())
        .arg(t.date().month())
        .arg(t.date().year())
        .arg(t.time().hour())
        .arg(t.time().minute())
        .arg(t.time().second());
  };
  EXPECT_EQ(program.remote.clipboard.text(), fields("A.set", a) + fields("B.SET", b));
  program.instrument.link.Disconnect();
}

// The recall and the list, fifty times in a row through the command-line client, each time
// after two other programs have put texts on the clipboard (the second one the request): every
// answer is " 0" with the right clipboard. The program's own last X time is then older than the
// clipboard's, and a write with it would be refused.
TEST(RemoteX11, RecallAndListFiftyTimesInARow) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X display (x11 run)";
  InstrumentFolder folder(false);  // the catalog's last entry is the dataset B.SET
  Instrument instrument(folder.root);
  ASSERT_NE(instrument.port, 0) << "the simulated instrument did not start";
  Server s(InstrumentFolder::Settings(instrument.port), "xcb");
  ASSERT_TRUE(s.answers());
  const auto exec = [&s](const char* command) { return s.client({"exec", command}).out; };
  ASSERT_EQ(exec("Connect"), " 0\n");
  ASSERT_EQ(exec("FromInstr"), " 0\n");
  int failures = 0;
  for (int round = 0; round < 50 && failures < 3; ++round) {
    SCOPED_TRACE(round);
    // Another program used the clipboard meanwhile; then the client puts its request there.
    PutOnClipboard("something else");
    PutOnClipboard(round % 2 ? "A.set" : "B.SET");
    const QString recalled = exec(round % 3 ? "RecallDatasetColor" : "RecallDatasetBW");
    const QImage picture = ClipboardImage();
    const QString answered = exec("ListDatasets");
    const QByteArray listed = ClipboardAs("UTF8_STRING");
    EXPECT_EQ(recalled, " 0\n");
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(answered, " 0\n");
    EXPECT_EQ(listed, InstrumentFolder::kList);
    failures += recalled != " 0\n" || picture.isNull() || answered != " 0\n" ||
                listed != InstrumentFolder::kList;
  }
  const QByteArray err = s.program.readAllStandardError();
  EXPECT_FALSE(err.contains("selection owner")) << err.toStdString();
  EXPECT_EQ(exec("Exit"), " 0\n");
  ASSERT_TRUE(s.program.waitForFinished(20000));
}

}  // namespace

int main(int argc, char** argv) {
  // A QApplication: the sweep-file writer runs in a program composed in this process.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
