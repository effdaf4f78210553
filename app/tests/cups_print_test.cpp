// Printing on a real print system: a private CUPS scheduler (its own configuration folder, a unix
// socket of its own, no network) with two PDF queues and no default one. The program prints a
// window through its normal print path (QPrinter over CUPS) to the queue chosen as Print Setup
// chooses it, and the PDF file the queue writes is read back: its title, its pages, its picture.
//
// The queues' backend reads its configuration only from the system's CUPS folder, so the
// scheduler runs in a mount namespace of its own in which the private folder stands there. Runs
// in a process of its own: the print system's client keeps the scheduler it first asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <memory>

#include "composed_program.h"
#include "forms/sweep/MfSweep.h"
#include "print_pictures.h"
#include "qt_support.h"

namespace vdk {
namespace {

using test::RunTool;

void WriteText(const QString& file, const QString& text) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
  f.write(text.toUtf8());
}

// The scheduler and its folders: etc (the configuration, standing as the system's CUPS folder
// for the scheduler), out (where the PDF queues write), the socket.
class PrivateCups {
 public:
  // "" when it runs, else why it cannot.
  QString start() {
    for (const char* tool : {"cupsd", "lpadmin", "lpstat", "unshare", "pdfinfo", "pdftoppm"})
      if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"})
              .isEmpty())
        return QString("%1 is not installed (scripts/setup installs it)").arg(tool);
    if (!QFileInfo::exists("/usr/lib/cups/backend/cups-pdf"))
      return "the PDF queues' backend is not installed (scripts/setup installs it)";
    if (geteuid() != 0) return "the PDF queues' backend runs only under a scheduler run as root";
    root_ = test::FolderOf(dir_);
    // The filters run as the scheduler's own user: they pass through the folder.
    QFile::setPermissions(root_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther);
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out", "anon", "pdf"})
      QDir().mkpath(root_ + sub);
    socket_ = root_ + "cups.sock";
    WriteText(root_ + "etc/cupsd.conf", QString("Listen %1\n"
                                                "Browsing No\n"
                                                "WebInterface No\n"
                                                "LogLevel debug\n"
                                                "DefaultAuthType None\n"
                                                "<Location />\n  Order allow,deny\n  Allow all\n"
                                                "</Location>\n")
                                            .arg(socket_));
    WriteText(root_ + "etc/cups-files.conf", QString("ServerRoot %1etc\n"
                                                     "RequestRoot %1spool\n"
                                                     "TempDir %1spool/tmp\n"
                                                     "CacheDir %1cache\n"
                                                     "StateDir %1state\n"
                                                     "AccessLog %1log/access_log\n"
                                                     "ErrorLog %1log/error_log\n"
                                                     "PageLog %1log/page_log\n"
                                                     "SystemGroup root\n"
                                                     "Sandboxing Relaxed\n")
                                                 .arg(root_));
    // The PDF queues write into out; the job's title names the file.
    WriteText(root_ + "etc/cups-pdf.conf", QString("Out %1out\n"
                                                   "AnonDirName %1anon\n"
                                                   "Spool %1pdf\n"
                                                   "Log %1log\n"
                                                   "LogType 7\n"
                                                   "Grp root\n")
                                               .arg(root_));
    const QString run = QString(
                            "mount --bind %1etc /etc/cups && exec cupsd -f -c %1etc/cupsd.conf -s "
                            "%1etc/cups-files.conf")
                            .arg(root_);
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start("unshare", {"--mount", "--propagation", "private", "sh", "-c", run});
    if (!cupsd_.waitForStarted(10000)) return "unshare does not start: " + cupsd_.errorString();
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
      if (cupsd_.state() != QProcess::Running)
        return "the scheduler does not start: " + QString::fromLocal8Bit(cupsd_.readAll());
      if (QFileInfo::exists(socket_) &&
          RunTool("lpstat", {"-h", socket_, "-r"}).contains("is running"))
        return {};
      QThread::msleep(100);
    }
    return "the scheduler does not answer on " + socket_;
  }
  ~PrivateCups() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
      cupsd_.kill();
      cupsd_.waitForFinished();
    }
  }
  bool addPdfQueue(const QString& name) {
    QProcess p;
    p.start("lpadmin", {"-h", socket_, "-p", name, "-E", "-v", "cups-pdf:/", "-P",
                        "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
    return p.waitForFinished(30000) && p.exitCode() == 0;
  }
  // The files the queues wrote once the jobs have left the scheduler (at most a minute).
  QStringList written(int jobs) {
    const QDeadlineTimer deadline(60000);
    QStringList files;
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents();
      files = QDir(root_ + "out").entryList({"*.pdf"}, QDir::Files);
      if (files.size() >= jobs && RunTool("lpstat", {"-h", socket_, "-o"}).trimmed().isEmpty())
        break;
      QThread::msleep(200);
    }
    return files;
  }
  // The completed jobs of a queue (lines of lpstat).
  QStringList completed(const QString& queue) {
    return RunTool("lpstat", {"-h", socket_, "-W", "completed", "-o", queue})
        .split('\n', Qt::SkipEmptyParts);
  }
  const QString& socket() const { return socket_; }
  QString out() const { return root_ + "out/"; }
  QString log() const {
    return test::FileBytes(root_ + "log/error_log").right(3000) + "\n---\n" +
           test::FileBytes(root_ + "log/cups-pdf-vdk-second_log").right(6000);
  }

 private:
  test::TempDir dir_{"vdkview-cups"};
  QString root_;
  QString socket_;
  QProcess cupsd_;
};

TEST(PrintOnCups, AWindowPrintsToTheQueueChosenAsItsOwnTitledPdf) {
  PrivateCups cups;
  if (const QString why = cups.start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  ASSERT_TRUE(cups.addPdfQueue("vdk-first"));
  ASSERT_TRUE(cups.addPdfQueue("vdk-second"));
  // The program's print system client asks this scheduler (before anything asked another one).
  qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
  qunsetenv("VDK_PRINT_PDF");

  test::ComposedProgram c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  Printing& printing = c.program.print.printing;
  EXPECT_EQ(c.program.print.port.installedPrinters(),
            (QStringList{"vdk-first", "vdk-second", "PDF"}));
  // Two queues, none the default: Print Setup's choice makes one current.
  PrnDevMode chosen = printing.PrnGetDevMode();
  chosen.deviceName = "vdk-second";
  printing.PrnSelectPrinter(chosen);
  ASSERT_EQ(c.program.print.port.deviceName(), "vdk-second");
  ASSERT_TRUE(printing.PrnCheckPrinter());

  c.program.main.resize(1200, 900);
  c.program.main.show();
  const int16_t id = c.Open("spectrum.set");
  ASSERT_GT(id, 0);
  shell.win.WinSetWindowState(2, id, true);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  MfSweep* form = c.program.main.sweepForms().form(id);
  ASSERT_NE(form, nullptr);
  const QImage window = form->PbGraph()->grab().toImage();
  const QString caption = shell.win.WinGetCaptionText(id).trimmed();
  ASSERT_FALSE(caption.isEmpty());

  ASSERT_TRUE(shell.nb.commands.run(Cmd::PrnCmdPrint, 1));
  const QStringList files = cups.written(1);
  ASSERT_EQ(files.size(), 1) << cups.log().toStdString();
  EXPECT_EQ(cups.completed("vdk-second").size(), 1)
      << RunTool("lpstat", {"-h", cups.socket(), "-W", "all", "-o"}).toStdString()
      << cups.log().toStdString();
  EXPECT_TRUE(cups.completed("vdk-first").isEmpty());
  const QString pdf = cups.out() + files.first();

  // Titled by its window, in the file's name and in the document.
  const QString info = RunTool("pdfinfo", {pdf});
  const QString word = caption.section(QRegularExpression("[^A-Za-z0-9]"), 0, 0);
  ASSERT_FALSE(word.isEmpty());
  EXPECT_TRUE(files.first().startsWith(word)) << files.first().toStdString();
  const QRegularExpressionMatch title = QRegularExpression("Title:\\s+(.*)\\n").match(info);
  ASSERT_TRUE(title.hasMatch()) << info.toStdString();
  // (The PDF writer of the queue puts the title in parentheses.)
  QString documentTitle = title.captured(1).trimmed();
  if (documentTitle.startsWith('(') && documentTitle.endsWith(')'))
    documentTitle = documentTitle.mid(1, documentTitle.size() - 2);
  EXPECT_EQ(documentTitle, caption);
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  EXPECT_EQ(pages.captured(1).toInt(), 1);

  // The page shows the window's picture.
  RunTool("pdftoppm", {"-r", "300", "-singlefile", "-png", pdf, cups.out() + "page"});
  const QImage page(cups.out() + "page.png");
  ASSERT_FALSE(page.isNull());
  const QImage onPage = test::PictureOn(page, window.size());
  EXPECT_EQ(test::DifferentBands(onPage, window, 12), std::vector<int>{})
      << ::testing::PrintToString(test::BandDifferences(onPage, window));
}

}  // namespace
}  // namespace vdk
