// The composed program prints three sweep windows to a PDF file through the PDF printer: three
// pages, the descriptions in page order, each picture's frame inside white margins.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "forms/shell/Program.h"
#include "modules/shell/description.h"
#include "modules/sweep/windowCommands.h"
#include "qt_support.h"

namespace vdk {
namespace {

// Returns what the tool wrote to standard output, or an empty string if it did not start or ran
// over 30 seconds. The exit code is not looked at, so callers judge by the output.
QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(PrintPdf, ThreeSweepWindowsPrintThreePages) {
  // pdfinfo stands for the whole package, which also brings pdftotext and pdftoppm.
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
    GTEST_SKIP() << "poppler-utils are not installed (scripts/setup installs them)";
  test::TempDir home;
  const QString folder = test::FolderOf(home);
  const QString pdf = folder + "job.pdf";
  RunTool(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {folder});
  // Set before the program is composed and removed after the block, so that later tests in this
  // process do not inherit it.
  qputenv("VDK_PRINT_PDF", pdf.toLocal8Bit());
  QStringList expected;
  {
    // The program lives only in this block and is gone before the PDF is examined.
    ShellConfig config;
    config.appFolder = folder;
    config.libraryFolder = VDK_BIN_DIR;
    Program program(config, true);
    ASSERT_TRUE(program.main.formLoad({"-s"}));
    Shell& shell = program.shell;
    const char* descriptions[] = {"alpha", "beta", "gamma"};
    std::vector<int16_t> ids;
    // The same file is opened three times; the descriptions alone tell the windows, and later the
    // pages, apart.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(shell.nb.FileOpen(folder + "spectrum.set", 0));
      const int16_t id = shell.win.WinGetActiveId();
      ids.push_back(id);
      ASSERT_TRUE(DescrSetRecordText(shell.swp, id, descriptions[i]));
      WinSetDescriptionVisible(shell.win, shell.swp, shell.descr, id, true);
      shell.descr.DescrLoadText(id);
    }
    program.main.show();
    for (const int16_t id : ids) shell.win.WinSetClientSize(id, 600, 360);
    // Handling an event can post further ones, so showing and resizing get several rounds to
    // settle.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // The pages follow the print list.
    for (const int16_t id : shell.win.WinBuildPrintList(3, false))
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) expected << descriptions[i];
    shell.win.selectDialog = [] { return int16_t{0}; };  // all windows chosen
    ASSERT_TRUE(shell.nb.commands.run(Cmd::PrnCmdPrint, 0));
  }
  qunsetenv("VDK_PRINT_PDF");

  // The word boundary keeps a count such as 30 from matching.
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+3\\b")));
  QStringList pages;
  for (int p = 1; p <= 3; ++p)
    pages << RunTool("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"})
                 .simplified();
  // Stops here on a wrong count, as the loop below indexes expected.
  ASSERT_EQ(expected.size(), 3);
  for (int p = 0; p < 3; ++p) EXPECT_TRUE(pages[p].contains(expected[p])) << pages[p].toStdString();

  // The first page as a picture: white margins, the frame's dark pixels inside them.
  RunTool("pdftoppm", {"-r", "30", "-f", "1", "-l", "1", "-png", pdf, folder + "page"});
  QImage page(folder + "page-1.png");
  ASSERT_FALSE(page.isNull());
  // At 30 dpi, 3 pixels are a tenth of an inch from the edge.
  EXPECT_EQ(page.pixelColor(3, 3), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(page.width() - 3, page.height() - 3), QColor(Qt::white));
  int dark = 0;
  for (int x = 0; x < page.width(); ++x)
    if (qGray(page.pixel(x, page.height() / 4)) < 80) ++dark;
  // A row a quarter of the way down should cross the frame's left and right sides, which gives at
  // least two dark pixels.
  EXPECT_GT(dark, 1);
}

}  // namespace
}  // namespace vdk
