// The composed program prints sweep windows to a PDF file through the PDF printer, as File >
// Print, the toolbar's Print and the preview's Print do: the pages, the descriptions in page and
// drawing order, each picture's two-pixel frame inside white margins, and the page status. Also
// run on an X display of its own (vdkview_print_x11_tests).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "forms/files/FmPreview.h"
#include "forms/sweep/FmSelectWindow.h"
#include "modules/sweep/description.h"
#include "modules/sweep/windowCommands.h"
#include "print_pictures.h"
#include "program/Program.h"
#include "qt_support.h"
#include "tests/composed_program.h"

namespace vdk {
namespace {

using test::RunTool;

// The resolution the program prints at.
constexpr int kDpi = 300;

class PrintPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
      GTEST_SKIP() << "poppler-utils are not installed (scripts/setup installs them)";
    folder_ = test::FolderOf(home_);
    pdf_ = folder_ + "job.pdf";
    RunTool(QString(VDK_BIN_DIR) + "/medax_make_fixtures", {folder_});
    // The printer port reads it when the program is composed.
    if (fixedPdfFile()) qputenv("VDK_PRINT_PDF", pdf_.toLocal8Bit());
    program_ = std::make_unique<Program>(test::ComposedProgram::Config(folder_), true);
    if (!fixedPdfFile())  // a desktop without printers
      program_->print.port.systemPrinters = [] { return QStringList{}; };
    ASSERT_TRUE(program_->main.formLoad({"-s"}));
  }
  void TearDown() override {
    program_.reset();
    qunsetenv("VDK_PRINT_PDF");
  }

  // The PDF printer that VDK_PRINT_PDF sets up, else the system's printers.
  virtual bool fixedPdfFile() const { return true; }
  Workspace& shell() { return program_->shell; }

  // Opens a sweep window of the fixture file per description, its description shown, and notes
  // the print job's status text whenever a graph is drawn.
  void openWindows(const QStringList& descriptions) {
    for (const QString& d : descriptions) {
      ASSERT_TRUE(shell().nb.FileOpen(folder_ + "spectrum.set", 0));
      const int16_t id = shell().win.WinGetActiveId();
      ids_.push_back(id);
      ASSERT_TRUE(DescrSetRecordText(shell().swp, id, d));
      WinSetDescriptionVisible(shell().win, shell().swp, shell().descr, id, true);
      shell().descr.DescrLoadText(id);
    }
    program_->main.show();
    for (const int16_t id : ids_) shell().win.WinSetClientSize(id, 600, 360);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    auto paint = shell().nb.SwPaintTo;
    ASSERT_TRUE(paint);
    shell().nb.SwPaintTo = [this, paint](int16_t winId, PictureBox& box, bool blackWhite) {
      const QString text = shell().sb.panelText(kPanelText).trimmed();
      if (text.startsWith("Printing")) status_.push_back(text);  // not the preview's drawing
      paint(winId, box, blackWhite);
    };
  }

  int pageCount() {
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {pdf_}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }
  // The words of page p (from 1), in the order they were drawn.
  QStringList words(int p) {
    const QString n = QString::number(p);
    return RunTool("pdftotext", {"-raw", "-f", n, "-l", n, pdf_, "-"})
        .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  }
  // The descriptions among a page's words, in drawing order.
  static QStringList descriptionsOn(const QStringList& words, const QStringList& names) {
    QStringList out;
    for (const QString& w : words)
      if (names.contains(w)) out << w;
    return out;
  }
  QImage page(int p) {
    const QString n = QString::number(p);
    RunTool("pdftoppm", {"-r", QString::number(kDpi), "-aa", "no", "-aaVector", "no", "-gray", "-f",
                         n, "-l", n, "-singlefile", "-png", pdf_, folder_ + "page" + n});
    return QImage(folder_ + "page" + n + ".png");
  }

  test::TempDir home_;
  QString folder_;
  QString pdf_;
  std::unique_ptr<Program> program_;
  std::vector<int16_t> ids_;
  QStringList status_;
};

// Dark runs along a line of the page: their start and length.
std::vector<std::pair<int, int>> DarkRuns(const QImage& img, bool row, int at) {
  std::vector<std::pair<int, int>> runs;
  const int n = row ? img.width() : img.height();
  for (int i = 0; i < n; ++i) {
    if (qGray(row ? img.pixel(i, at) : img.pixel(at, i)) >= 128) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == i)
      ++runs.back().second;
    else
      runs.emplace_back(i, 1);
  }
  return runs;
}

TEST_F(PrintPdf, ThreeSweepWindowsPrintThreeFramedPagesInPrintListOrder) {
  const QStringList names{"alpha", "beta", "gamma"};
  openWindows(names);
  QStringList expected;
  for (const int16_t id : shell().win.WinBuildPrintList(3, false))
    for (size_t i = 0; i < ids_.size(); ++i)
      if (ids_[i] == id) expected << names[static_cast<int>(i)];
  ASSERT_EQ(expected.size(), 3);
  shell().win.selectDialog = [] { return int16_t{0}; };  // all windows chosen
  ASSERT_TRUE(shell().nb.commands.run(Cmd::PrnCmdPrint, 0));

  EXPECT_EQ(pageCount(), 3);
  EXPECT_EQ(status_, (QStringList{"Printing page 1 of 3. Please wait ...",
                                  "Printing page 2 of 3. Please wait ...",
                                  "Printing page 3 of 3. Please wait ..."}));
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(descriptionsOn(words(p), names), QStringList{expected[p - 1]});
    // White margins all round; the frame's bottom edge is the lowest dark line of the middle
    // column, and on the description's row just above it its left and right edges are the
    // outermost dark lines: each two pixels thick.
    const QImage img = page(p);
    ASSERT_FALSE(img.isNull());
    const int w = img.width(), h = img.height();
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{w - 10, 10}, std::pair{10, h - 10},
                               std::pair{w - 10, h - 10}, std::pair{w / 2, h - 10}})
      EXPECT_EQ(img.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    const auto down = DarkRuns(img, false, w / 2);
    ASSERT_GE(down.size(), 2u);
    EXPECT_EQ(down.back().second, 2);
    EXPECT_GT(down.front().first, kDpi / 8);  // inside the margins
    EXPECT_LT(down.back().first + 2, h - kDpi / 8);
    const auto across = DarkRuns(img, true, down.back().first - 3);
    ASSERT_GE(across.size(), 2u);
    EXPECT_EQ(across.front().second, 2);
    EXPECT_EQ(across.back().second, 2);
    EXPECT_GT(across.front().first, kDpi / 8);
    EXPECT_LT(across.back().first + 2, w - kDpi / 8);
  }
}

TEST_F(PrintPdf, TheActiveWindowAloneIsOnePageWithoutPageNumbers) {
  openWindows({"alpha", "beta"});
  ASSERT_TRUE(shell().nb.commands.run(Cmd::PrnCmdPrint, 1));
  EXPECT_EQ(pageCount(), 1);
  EXPECT_EQ(status_, QStringList{"Printing. Please wait ..."});
  EXPECT_EQ(descriptionsOn(words(1), {"alpha", "beta"}), QStringList{"beta"});
}

// File > Print offers the windows with the active one chosen (not the modified one), and OK
// prints what is chosen.
TEST_F(PrintPdf, FilePrintPreselectsTheActiveWindow) {
  openWindows({"alpha", "beta", "gamma"});
  shell().win.WinSetModified(true, ids_[1]);
  ASSERT_EQ(shell().win.WinGetActiveId(), ids_[2]);  // the last opened
  QStringList chosen;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<FmSelectWindow*>(QApplication::activeModalWidget());
    if (!d) return;
    shown = true;
    for (const QListWidgetItem* item : d->LxWin()->selectedItems()) chosen << item->text();
    d->BtOk()->click();
  });
  ASSERT_TRUE(shell().nb.commands.run(Cmd::PrnCmdPrint, 0));
  ASSERT_TRUE(shown) << "no window selection";
  EXPECT_EQ(chosen, QStringList{shell().win.WinGetCaptionText(ids_[2])});
  EXPECT_EQ(pageCount(), 1);
  EXPECT_EQ(descriptionsOn(words(1), {"alpha", "beta", "gamma"}), QStringList{"gamma"});
}

TEST_F(PrintPdf, ThePreviewsPrintPrintsItsPagesWithThePicturesInDrawingOrder) {
  // Four windows at three per page: two pages. The first page's pictures get the orders 2, 0, 1
  // before Print; then Close.
  const QStringList names{"alpha", "beta", "gamma", "delta"};
  openWindows(names);
  PrnPage& first = program_->print.printing.pages.page(0);
  QStringList drawn;  // the first page's descriptions in drawing order
  bool printed = false;
  const QObject guard;  // no later event loop runs the step once the test is over
  QTimer::singleShot(0, &guard, [&] {
    auto* dialog = qobject_cast<FmPreview*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->TbNrOfWindows()->selectAll();
    QTest::keyClicks(dialog->TbNrOfWindows(), "3");
    if (first.pictureCount == 3) {
      const int16_t orders[] = {2, 0, 1};
      QString byOrder[3];
      for (int k = 0; k < 3; ++k) {
        first.pictures[k].order = orders[k];
        for (size_t i = 0; i < ids_.size(); ++i)
          if (ids_[i] == first.pictures[k].windowId)
            byOrder[orders[k]] = names[static_cast<int>(i)];
      }
      drawn = {byOrder[0], byOrder[1], byOrder[2]};
      dialog->BtPrint()->click();
      printed = true;
    }
    dialog->BtClose()->click();
  });
  ASSERT_TRUE(shell().nb.commands.run(Cmd::ShowPrintPreview, 0));
  ASSERT_TRUE(printed) << "the preview did not show three pictures on its first page";

  EXPECT_EQ(pageCount(), 2);
  EXPECT_EQ(status_.size(), 4);
  EXPECT_EQ(status_.first(), "Printing page 1 of 2. Please wait ...");
  EXPECT_EQ(status_.last(), "Printing page 2 of 2. Please wait ...");
  EXPECT_EQ(descriptionsOn(words(1), names), drawn);
  EXPECT_EQ(descriptionsOn(words(2), names).size(), 1);
}

// Insert in the preview offers every window, the first one not on the page chosen: none while
// all are on it, the window whose picture was deleted once it is not. Cancel there adds nothing;
// OK puts the window chosen on the page.
TEST_F(PrintPdf, ThePreviewsInsertChoosesTheFirstWindowNotOnThePage) {
  openWindows({"alpha", "beta", "gamma"});
  for (const bool deleteOne : {false, true}) {
    SCOPED_TRACE(deleteOne ? "a picture deleted" : "every window on the page");
    int16_t deleted = 0;
    std::vector<int16_t> listed, chosen, onPage;
    const QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      auto* dialog = qobject_cast<FmPreview*>(QApplication::activeModalWidget());
      if (!dialog) return;
      const PrintPages& pages = program_->print.printing.pages;
      const PrnPage& shown = pages.page(pages.PrnCurPage);
      const int pictures = shown.pictureCount;
      if (deleteOne && shown.pictureCount > 0) {
        deleted = shown.pictures[std::max<int>(0, shown.selectedPicture)].windowId;
        QTest::mouseClick(dialog->BtDel(), Qt::LeftButton);
      }
      // The selection dialog opens inside the click on Insert.
      QTimer::singleShot(0, &guard, [&] {
        auto* select = qobject_cast<FmSelectWindow*>(QApplication::activeModalWidget());
        if (!select) return;
        for (int row = 0; row < select->LxWin()->count(); ++row) {
          const QListWidgetItem* item = select->LxWin()->item(row);
          const auto id = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
          listed.push_back(id);
          if (item->isSelected()) chosen.push_back(id);
        }
        select->BtCancel()->click();
      });
      QTest::mouseClick(dialog->BtAdd(), Qt::LeftButton);
      EXPECT_EQ(pages.page(pages.PrnCurPage).pictureCount, pictures - (deleteOne ? 1 : 0))
          << "Cancel in the selection put windows on the page";
      if (deleteOne) {
        // Insert again, confirmed with OK: the window chosen is on the page again.
        QTimer::singleShot(0, &guard, [] {
          if (auto* select = qobject_cast<FmSelectWindow*>(QApplication::activeModalWidget()))
            select->BtOk()->click();
        });
        QTest::mouseClick(dialog->BtAdd(), Qt::LeftButton);
        const PrnPage& again = pages.page(pages.PrnCurPage);
        for (int i = 0; i < again.pictureCount; ++i) onPage.push_back(again.pictures[i].windowId);
      }
      dialog->BtClose()->click();
    });
    ASSERT_TRUE(shell().nb.commands.run(Cmd::ShowPrintPreview, 0));
    EXPECT_EQ(listed.size(), ids_.size()) << "the selection dialog did not list every window";
    EXPECT_EQ(chosen, deleteOne ? std::vector<int16_t>{deleted} : std::vector<int16_t>{});
    if (deleteOne) {
      EXPECT_NE(deleted, 0);
      EXPECT_NE(std::find(onPage.begin(), onPage.end(), deleted), onPage.end());
    }
  }
}

// Print Setup only chooses the printer: its confirming button says OK, not Print.
TEST_F(PrintPdf, PrintSetupConfirmsWithOk) {
  QStringList labels;
  QString confirming;
  const QObject guard;
  QTimer::singleShot(0, &guard, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (const QPushButton* b : dialog->findChildren<QPushButton*>()) {
      if (!b->isVisible()) continue;
      labels << b->text().remove('&');
      if (b->isDefault()) confirming = b->text().remove('&');
    }
    dialog->reject();
  });
  ASSERT_TRUE(shell().nb.commands.run(Cmd::PrnCmdPrintSetup, 0));
  EXPECT_EQ(confirming, "OK");
  EXPECT_FALSE(labels.contains("Print")) << labels.join(", ").toStdString();
}

// A page drawn again in the preview looks as it did when the preview opened on it: after a change
// to the other page by the scroll bar's keys and back, every pixel is the same, the dashes of the
// margin frame too, whatever the other page's drawing left on the picture's pen.
TEST_F(PrintPdf, ThePreviewDrawsAPageAgainAsItFirstDrewIt) {
  openWindows({"alpha", "beta", "gamma", "delta", "epsilon"});
  // Margins of half an inch: the dashed frame around the margin area lies on the page.
  for (int g = 0; g < kPrnPageCount; ++g) {
    PrnPage& pg = program_->print.printing.pages.page(g);
    pg.marginLeft = pg.marginTop = pg.marginRight = pg.marginBottom = 0.5f;
  }
  QImage opened, other, back;
  const QObject guard;
  QTimer::singleShot(0, &guard, [&] {
    auto* dialog = qobject_cast<FmPreview*>(QApplication::activeModalWidget());
    if (!dialog) return;
    QWidget* picture = dialog->PbPreview();
    opened = picture->grab().toImage();
    // To the other page and back, from whichever of the two it opened on.
    QScrollBar* pages = dialog->VsNrPages();
    const bool onLast = pages->value() == pages->maximum();
    QTest::keyClick(pages, onLast ? Qt::Key_PageUp : Qt::Key_PageDown);
    other = picture->grab().toImage();
    QTest::keyClick(pages, onLast ? Qt::Key_PageDown : Qt::Key_PageUp);
    back = picture->grab().toImage();
    dialog->BtClose()->click();
  });
  ASSERT_TRUE(shell().nb.commands.run(Cmd::ShowPrintPreview, 0));
  ASSERT_FALSE(opened.isNull()) << "the preview did not open";
  ASSERT_NE(other, opened) << "the scroll bar did not show the other page";
  ASSERT_EQ(back.size(), opened.size());
  int differ = 0;
  QRect where;
  for (int y = 0; y < opened.height(); ++y)
    for (int x = 0; x < opened.width(); ++x)
      if (back.pixel(x, y) != opened.pixel(x, y)) {
        ++differ;
        where |= QRect(x, y, 1, 1);
      }
  EXPECT_EQ(differ, 0) << "pixels drawn otherwise within (" << where.left() << ", " << where.top()
                       << ") - (" << where.right() << ", " << where.bottom() << ")";
}

// The preview's picture of a window with its description shown has the description's band below
// the graph: it is taller for its width than the same window's picture without the description,
// by the description's height for the graph's width (the graph keeps its size either way).
TEST_F(PrintPdf, ThePreviewsPictureHasABandForTheDescription) {
  openWindows({"alpha"});
  const int16_t id = ids_[0];
  // The picture's height for its width, read from the preview's Position box.
  const auto shape = [this] {
    double shape = 0;
    const QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      auto* dialog = qobject_cast<FmPreview*>(QApplication::activeModalWidget());
      if (!dialog) return;
      const auto at = [dialog](int i) {
        QString n = QRegularExpression("[0-9]+([.,][0-9]+)?")
                        .match(dialog->LbPosVal(i)->text())
                        .captured(0);
        return n.replace(',', '.').toDouble();
      };
      if (at(2) > at(0)) shape = (at(3) - at(1)) / (at(2) - at(0));
      dialog->BtCancel()->click();
    });
    EXPECT_TRUE(shell().nb.commands.run(Cmd::ShowPrintPreview, 0));
    return shape;
  };
  const double band =
      static_cast<double>(shell().descr.DescrGetHeight(id)) / shell().win.WinGetGraphWidth(id);
  ASSERT_GT(band, 0.01);
  const double with = shape();
  WinSetDescriptionVisible(shell().win, shell().swp, shell().descr, id, false);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  const double without = shape();
  ASSERT_GT(with, 0) << "the preview showed no picture's position";
  ASSERT_GT(without, 0);
  EXPECT_NEAR(with - without, band, 0.006);
}

bool Overlap(const PrnRect& a, const PrnRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(PrintPdf, TenWindowsInThePreviewAreLaidOutApartAndStoredSo) {
  QStringList names;
  for (int k = 0; k < 10; ++k) names << QString("w%1").arg(k);
  openWindows(names);
  // Pages 0 to 2 as the preview shows them (four windows per page), and the page it shows.
  std::vector<std::vector<PrnRect>> pages(3);
  std::vector<PrnRect> current;
  const QObject guard;
  QTimer::singleShot(0, &guard, [&] {
    auto* dialog = qobject_cast<FmPreview*>(QApplication::activeModalWidget());
    if (!dialog) return;
    const PrintPages& all = program_->print.printing.pages;
    for (int g = 0; g < 3; ++g)
      for (int k = 0; k < all.page(g).pictureCount; ++k)
        pages[g].push_back(all.page(g).pictures[k].rect);
    const PrnPage& shown = all.page(all.PrnCurPage);
    for (int k = 0; k < shown.pictureCount; ++k) current.push_back(shown.pictures[k].rect);
    dialog->BtClose()->click();
  });
  ASSERT_TRUE(shell().nb.commands.run(Cmd::ShowPrintPreview, 0));
  ASSERT_EQ(pages[0].size(), 4u) << "four screens per page";
  EXPECT_EQ(pages[2].size(), 2u);
  for (size_t g = 0; g < pages.size(); ++g)
    for (size_t i = 0; i < pages[g].size(); ++i)
      for (size_t k = i + 1; k < pages[g].size(); ++k)
        EXPECT_FALSE(Overlap(pages[g][i], pages[g][k]))
            << "page " << g << ": " << i << " over " << k;

  // The settings file keeps the layout of the page shown, as shown.
  ASSERT_FALSE(current.empty());
  ASSERT_TRUE(shell().ini.IniWriteAll());
  const QString ini = shell().ini.IniGetFileName();
  std::vector<PrnRect> stored;
  for (size_t k = 0; k < current.size(); ++k) {
    const WindowRect r = shell().ini.IniReadWindowRect(ini, "Print", QString("Pict%1").arg(k));
    stored.push_back({r.left, r.top, r.width, r.height});
  }
  // By place, a tenth of an inch apart (the shown picture's place is taken from its pixels).
  const auto byPlace = [](const PrnRect& a, const PrnRect& b) {
    return std::pair(std::lround(a.x * 10), std::lround(a.y * 10)) <
           std::pair(std::lround(b.x * 10), std::lround(b.y * 10));
  };
  std::sort(stored.begin(), stored.end(), byPlace);
  std::sort(current.begin(), current.end(), byPlace);
  for (size_t k = 0; k < stored.size(); ++k) {
    EXPECT_NEAR(stored[k].x, current[k].x, 0.03) << k;
    EXPECT_NEAR(stored[k].y, current[k].y, 0.03) << k;
    EXPECT_NEAR(stored[k].width, current[k].width, 0.03) << k;
    EXPECT_NEAR(stored[k].height, current[k].height, 0.03) << k;
  }
}

// Printing on a desktop without printers goes to a PDF file that the job asks for.
class PrintWithoutPrinter : public PrintPdf {
 protected:
  bool fixedPdfFile() const override { return false; }

  // Runs a print command; the PDF file dialog it opens is answered with `file` ("" cancels).
  // False when no such dialog came up. `askedIn_` is the folder the dialog opened in.
  bool printAnswering(int16_t mode, const QString& file) {
    bool asked = false;
    const QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || dialog->objectName() != "PrintToPdf") return;
      asked = true;
      askedIn_ = dialog->directory().absolutePath();
      offered_ = QFileInfo(dialog->selectedFiles().value(0)).fileName();
      if (file.isEmpty()) return dialog->reject();
      dialog->selectFile(file);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(shell().nb.commands.run(Cmd::PrnCmdPrint, mode));
    return asked;
  }
  QStringList folderFiles() const {
    return QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QString askedIn_;
  QString offered_;  // the file name the dialog offered
};

// The second job's file dialog opens in the folder the first job's file went to.
TEST_F(PrintWithoutPrinter, TheNextJobAsksInTheFolderOfTheLast) {
  openWindows({"alpha"});
  const QString folder = folder_ + QString::fromUtf8("Ablage Ä Д 中");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(printAnswering(1, folder + "/first.pdf"));
  EXPECT_TRUE(QFileInfo::exists(folder + "/first.pdf"));
  ASSERT_TRUE(printAnswering(1, ""));
  EXPECT_EQ(askedIn_, QDir(folder).absolutePath());
}

// The PDF file offered is named by the active window's caption without its last extension only.
TEST_F(PrintWithoutPrinter, TheFileOfferedIsTheCaptionWithoutItsLastExtension) {
  openWindows({"alpha"});
  shell().win.WinSetTitle("band 1.5.swp", ids_[0]);
  shell().win.WinShowCaption(ids_[0]);
  ASSERT_EQ(shell().win.WinGetCaptionText(ids_[0]), "band 1.5.swp");
  ASSERT_TRUE(printAnswering(1, ""));
  EXPECT_EQ(offered_, "band 1.5.pdf");
}

TEST_F(PrintWithoutPrinter, PrintAsksForAPdfFileAndWritesTheWindowsPage) {
  program_->print.printing.pages.PrnDefTitle = true;  // the caption's band above the graph
  openWindows({"alpha"});
  const QString caption = shell().win.WinGetCaptionText(ids_[0]);
  const QStringList before = folderFiles();
  ASSERT_TRUE(printAnswering(1, pdf_)) << "no PDF file dialog";

  EXPECT_EQ(pageCount(), 1);
  const QStringList w = words(1);
  EXPECT_TRUE(w.contains(caption)) << w.join(' ').toStdString();  // the title band
  EXPECT_TRUE(w.contains("alpha")) << w.join(' ').toStdString();  // the description block
  const QImage img = page(1);
  ASSERT_FALSE(img.isNull());
  qint64 dark = 0;
  for (int y = 0; y < img.height(); y += 4)
    for (int x = 0; x < img.width(); x += 4) dark += qGray(img.pixel(x, y)) < 128;
  EXPECT_GT(dark, img.width() * img.height() / 16 / 10) << "the page is (nearly) blank";
  // The job file alone was added (and the renders of the test).
  QStringList added = folderFiles();
  for (const QString& f : before) added.removeAll(f);
  added.removeAll("page1.png");
  EXPECT_EQ(added, QStringList{"job.pdf"});
}

TEST_F(PrintWithoutPrinter, ACancelledFileDialogPrintsNothingAndKeepsAnEarlierFile) {
  openWindows({"alpha"});
  {
    QFile old(pdf_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
  }
  const QStringList before = folderFiles();
  ASSERT_TRUE(printAnswering(1, ""));
  QFile kept(pdf_);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier");
  EXPECT_EQ(folderFiles(), before);
  EXPECT_TRUE(status_.isEmpty());
}

// Grid lines of a picture: columns lit over most rows of a band low in the graph (below the
// trace, above the footer), counted as runs of such columns. `r` is the picture's rectangle.
int GridColumns(const QImage& img, const QRect& r) {
  const int top = r.top() + r.height() * 72 / 100, bottom = r.top() + r.height() * 86 / 100;
  int lines = 0;
  bool inLine = false;
  for (int x = r.left(); x <= r.right(); ++x) {
    int lit = 0;
    for (int y = top; y < bottom; ++y) lit += qGray(img.pixel(x, y)) > 64;
    const bool line = lit * 10 >= (bottom - top) * 8;
    if (line && !inLine) ++lines;
    inLine = line;
  }
  return lines;
}

// The bounding box of the page's non-white pixels: the printed picture.
QRect InkBox(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 250) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(PrintWithoutPrinter, ThePreviewOpensOnThePdfPageAndShowsEveryGridLineOfThePrintedPage) {
  openWindows({"alpha"});
  ASSERT_TRUE(printAnswering(1, pdf_));
  const QImage printed = page(1);
  ASSERT_FALSE(printed.isNull());
  const int onPage = GridColumns(printed, InkBox(printed));
  ASSERT_GE(onPage, 11) << "a sweep graph has at least eleven vertical grid lines";

  QImage shown;
  QRect at;
  const QObject guard;
  QTimer::singleShot(0, &guard, [&] {
    auto* dialog = qobject_cast<FmPreview*>(QApplication::activeModalWidget());
    if (!dialog) return;
    const PrnPage& first = program_->print.printing.pages.page(0);
    if (first.pictureCount > 0) {
      const PrnPixelRect& r = first.pictures[0].preview;
      at = QRect(r.left, r.top, r.width, r.height);
      shown = dialog->PbPreview()->grab().toImage();
    }
    dialog->BtClose()->click();
  });
  ASSERT_TRUE(shell().nb.commands.run(Cmd::ShowPrintPreview, 0));
  ASSERT_FALSE(shown.isNull()) << "the preview did not open with a picture";
  ASSERT_LT(at.width(), printed.width() / 2) << "the preview shows the page shrunk";
  EXPECT_EQ(GridColumns(shown, at), onPage);
}

// The start-up leaves the print system alone (the printer's measures load it and its libraries);
// page 0's margins as read from the settings file are still fitted to the printer (the PDF
// printer here: A4, no minimum margins) wherever they show: in the Page Setup dialog of the File
// menu, and in the settings file the exit writes.
TEST(PrintStartup, TheStartUpAsksNoPrinterAndTheMarginsShowFittedToIt) {
  struct Case {
    const char* name;
    QByteArray stored;            // the settings file's Print section
    std::array<float, 4> fitted;  // left, top, right, bottom
  };
  const Case cases[] = {
      {"a new settings file", "", {0, 0, 0, 0}},
      {"below the minimum",
       "[Print]\nPage Left=-0.5\nPage Top=-1\nPage Right=0.3\nPage Bottom=0.4\n",
       {0, 0, 0.3f, 0.4f}},
      {"wider than the paper",
       "[Print]\nPage Left=5\nPage Right=5\nPage Top=1\n",
       {3.1f, 1, 3.1f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir home;
    const QString folder = test::FolderOf(home);
    if (!c.stored.isEmpty()) test::WriteFile(folder + "VDK View.ini", c.stored);
    Program program(test::ComposedProgram::Config(folder), true);
    int asked = 0;
    PrintArea& print = program.print;
    print.port.systemPrinters = [&asked] {
      ++asked;
      return QStringList{};  // a desktop without printers
    };
    print.port.systemDefault = [&asked] {
      ++asked;
      return QString();
    };
    ASSERT_TRUE(program.main.formLoad({"-s"}));
    EXPECT_EQ(asked, 0);

    std::optional<PrnPageSetupData> shown;
    print.printing.pageSetupDialog = [&shown](QWidget*, PrnPageSetupData& d) {
      shown = d;
      return false;
    };
    QAction* pageSetup = program.main.item("MnFilePageSetup");
    ASSERT_NE(pageSetup, nullptr);
    pageSetup->trigger();
    ASSERT_TRUE(shown);
    EXPECT_GT(asked, 0);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(shown->margin[k], PrnInchToDlgUnit(c.fitted[k], shown->metric)) << k;

    ASSERT_TRUE(program.shell.ini.IniWriteAll());
    const QString file = folder + "VDK View.ini";
    const char* keys[] = {"Page Left", "Page Top", "Page Right", "Page Bottom"};
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(program.shell.ini.IniReadSingle(file, "Print", keys[k], -9), c.fitted[k], 1e-5)
          << keys[k];
  }
}

}  // namespace
}  // namespace vdk
