// A maximised window printed to PDF is what the window shows: the page's picture is the
// window's own picture (nothing it shows is lost or squeezed), and the preview's Print prints the
// page the preview shows. On a 1280 x 1024 screen, so that a maximised window is a big one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "forms/files/FmPreview.h"
#include "forms/sweep/MfSweep.h"
#include "modules/sweep/swp.h"
#include "print_pictures.h"
#include "program/Program.h"
#include "qt_support.h"
#include "tests/composed_program.h"

namespace vdk {
namespace {

using test::DifferentBands;
using test::PictureOn;
using test::RunTool;

constexpr int kDpi = 300;

// The composed program over the dataset library's fixtures and samples, printing to one PDF
// file through the PDF printer.
class PrintWindowBase : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
      GTEST_SKIP() << "poppler-utils are not installed (scripts/setup installs them)";
    folder_ = test::FolderOf(home_);
    pdf_ = folder_ + "job.pdf";
    RunTool(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {folder_});
    RunTool(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {"--samples", folder_});
    qputenv("VDK_PRINT_PDF", pdf_.toLocal8Bit());
    program_ = std::make_unique<Program>(test::ComposedProgram::Config(folder_), true);
    ASSERT_TRUE(program_->main.formLoad({"-s"}));
  }
  void TearDown() override {
    program_.reset();
    qunsetenv("VDK_PRINT_PDF");
  }
  Workspace& shell() { return program_->shell; }
  int pageCount() {
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {pdf_}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }

  test::TempDir home_;
  QString folder_;
  QString pdf_;
  std::unique_ptr<Program> program_;
};

// A maximised window of its own on the page, as the window shows it: three sweeps of a spectrum
// with its markers' table, or a distance-to-fault sweep with its settings and results panes.
class PrintWhatTheWindowShows : public PrintWindowBase {
 protected:
  // The window of `file` with the sweeps of `more` added, maximised in a big main window; the
  // windows the sweeps came from are closed.
  int16_t openMaximised(const QString& file, const QStringList& more = {}) {
    program_->main.resize(1280, 1000);
    program_->main.show();
    if (!shell().nb.FileOpen(folder_ + file, 0)) return 0;
    const int16_t id = shell().win.WinGetActiveId();
    for (const QString& m : more) {
      if (!shell().nb.FileOpen(folder_ + m, 0)) return 0;
      const int16_t from = shell().win.WinGetActiveId();
      const QByteArray block = shell().nb.DragDropSweepToBar(shell().swp.SwGetActiveSweep(from));
      if (block.isEmpty()) return 0;
      shell().nb.DragDropBarToWindow(block, id, 1);
      shell().win.WinSetModified(false, from);
      shell().win.WinClose(from);
      QCoreApplication::processEvents();
    }
    shell().win.WinActivate(id);
    shell().win.WinSetWindowState(2, id, true);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    return id;
  }
  // The window's graph as it shows it.
  QImage shown(int16_t id) {
    MfSweep* form = program_->main.sweepForms().form(id);
    return form ? form->PbGraph()->grab().toImage() : QImage();
  }
  // Page p of the job in colour.
  QImage colourPage(int p) {
    const QString n = QString::number(p);
    RunTool("pdftoppm", {"-r", QString::number(kDpi), "-f", n, "-l", n, "-singlefile", "-png", pdf_,
                         folder_ + "colour" + n});
    return QImage(folder_ + "colour" + n + ".png");
  }
  // Prints the page of the window from the preview; the preview's picture of it, as shown.
  QImage printFromPreview() {
    QImage picture;
    const QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      auto* dialog = qobject_cast<FmPreview*>(QApplication::activeModalWidget());
      if (!dialog) return;
      const PrnPage& first = program_->print.printing.pages.page(0);
      if (first.pictureCount == 1) {
        const PrnPixelRect& r = first.pictures[0].preview;
        picture = dialog->PbPreview()->grab().toImage().copy(
            QRect(r.left + 1, r.top + 1, r.width - 2, r.height - 2));
        dialog->BtPrint()->click();
      }
      dialog->BtClose()->click();
    });
    EXPECT_TRUE(shell().nb.commands.run(Cmd::ShowPrintPreview, 0));
    return picture;
  }
  // File > Print of the window, its picture compared with what the window shows, then the
  // preview's Print: the same page, the picture the preview shows.
  void expectPrintedAsShown(int16_t id) {
    const QImage window = shown(id);
    ASSERT_FALSE(window.isNull());
    ASSERT_GT(window.width(), 1000) << "the window is not maximised";
    ASSERT_TRUE(shell().nb.commands.run(Cmd::PrnCmdPrint, 0));
    ASSERT_EQ(pageCount(), 1);
    const QImage printed = colourPage(1);
    ASSERT_FALSE(printed.isNull());
    const QImage onPage = PictureOn(printed, window.size());
    EXPECT_EQ(DifferentBands(onPage, window, kLimit), std::vector<int>{})
        << "the printed picture is not the window's: "
        << ::testing::PrintToString(test::BandDifferences(onPage, window));

    const QImage previewed = printFromPreview();
    ASSERT_FALSE(previewed.isNull()) << "the preview did not show the window's picture";
    ASSERT_EQ(pageCount(), 1);
    const QImage fromPreview = colourPage(1);
    if (const QString dir = qEnvironmentVariable("VDK_SCREENSHOT_DIR"); !dir.isEmpty()) {
      const QString name =
          QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
      window.save(dir + "/" + name + "-window.png");
      printed.save(dir + "/" + name + "-page.png");
      fromPreview.save(dir + "/" + name + "-preview-page.png");
      previewed.save(dir + "/" + name + "-preview.png");
    }
    const QImage previewOnPage = PictureOn(fromPreview, window.size());
    EXPECT_EQ(DifferentBands(previewOnPage, window, kLimit), std::vector<int>{})
        << "the preview's Print printed another picture: "
        << ::testing::PrintToString(test::BandDifferences(previewOnPage, window));
    const QImage small = PictureOn(fromPreview, previewed.size());
    EXPECT_EQ(DifferentBands(small, previewed, kLimit), std::vector<int>{})
        << "the page is not what the preview shows: "
        << ::testing::PrintToString(test::BandDifferences(small, previewed));
  }
  // What rendering, scaling and compression change: a picture laid out otherwise differs by
  // several times more.
  static constexpr double kLimit = 10;
};

TEST_F(PrintWhatTheWindowShows, AThreeSweepSpectrumWithItsMarkerTable) {
  const int16_t id = openMaximised("spectrum-markers.set", {"spectrum.set", "spectrum.set"});
  ASSERT_GT(id, 0);
  ASSERT_EQ(shell().swp.SwGetNrOfSweeps(id), 3);
  expectPrintedAsShown(id);
}

TEST_F(PrintWhatTheWindowShows, ADistanceToFaultWindowOnALandscapePage) {
  const int16_t id = openMaximised("feeder-dtf.set");
  ASSERT_GT(id, 0);
  program_->print.printing.PrnApplyDevMode([] {
    PrnDevMode d;
    d.fields = kDmOrientation;
    d.orientation = 2;
    return d;
  }());
  program_->print.printing.pages.PrnResetPage();
  expectPrintedAsShown(id);
}

}  // namespace
}  // namespace vdk
