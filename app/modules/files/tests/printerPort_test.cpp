// The program's printer port: which printer is current, and the PDF printer's job file (the mode
// it gets, what a job that fails leaves).
#include "modules/files/printerPort.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QTimer>
#include <functional>

#include "modules/files/atomicFile.h"
#include "modules/files/tests/print_fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

TEST(PrinterPort, TheCurrentPrinterIsTheChosenQueueElseTheDefaultElseTheOnlyOneElsePdf) {
  struct Case {
    QStringList queues;
    QString systemDefault;
    QString chosen;  // made current as Print Setup does ("" none)
    QString current;
  };
  const Case cases[] = {
      {{}, "", "", "PDF"},                          // no queue
      {{"office"}, "", "", "office"},               // the only queue, no default
      {{"office", "lab"}, "lab", "", "lab"},        // the default
      {{"office", "lab"}, "", "", "PDF"},           // several, none the default
      {{"office", "lab"}, "", "office", "office"},  // chosen in Print Setup
      {{"office", "lab"}, "lab", "office", "office"},
      {{"office", "lab"}, "gone", "", "PDF"},  // a default that is no queue
      {{"office"}, "", "PDF", "PDF"},          // the PDF printer chosen
      {{"office"}, "", "nowhere", "office"},   // a name no queue has: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.queues.join(',') + " / " + c.systemDefault + " / " + c.chosen).toStdString());
    QtPrinterPort port;
    port.systemPrinters = [&c] { return c.queues; };
    port.systemDefault = [&c] { return c.systemDefault; };
    if (!c.chosen.isEmpty()) port.makeCurrent(c.chosen);
    EXPECT_EQ(port.deviceName(), c.current);
    EXPECT_EQ(port.defaultPrinterName(), c.current);  // never "no default printer"
    EXPECT_EQ(port.installedPrinters(), c.queues + QStringList{"PDF"});
  }
}

// The page-setup dialog shows the margins it is given in the unit it shows, and hands back what
// the user set in dialog units (hundredths of a millimetre or thousandths of an inch).
TEST(PrinterPort, PageSetupShowsAndReturnsTheMarginsInTheirUnits) {
  for (const bool metric : {true, false}) {
    SCOPED_TRACE(metric);
    QtPrinterPort port;
    port.systemPrinters = [] { return QStringList{}; };
    PrnPageSetupData data;
    data.metric = metric;
    // 1, 0.5, 0.75 and 0.6 inch.
    const double inches[4] = {1.0, 0.5, 0.75, 0.6};
    for (int i = 0; i < 4; ++i) data.margin[i] = PrnRound(inches[i] * (metric ? 2540 : 1000));
    double shown[4] = {};
    double perInch = 0;  // of the unit the dialog shows
    const QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      auto* unit = dialog->findChild<QComboBox*>("unitCombo");
      const char* names[4] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
      QDoubleSpinBox* boxes[4];
      for (int i = 0; i < 4; ++i) boxes[i] = dialog->findChild<QDoubleSpinBox*>(names[i]);
      if (!unit || !boxes[0] || !boxes[1] || !boxes[2] || !boxes[3]) return dialog->reject();
      const auto u = unit->currentData().value<QPageLayout::Unit>();
      perInch = u == QPageLayout::Millimeter ? 25.4 : u == QPageLayout::Inch ? 1.0 : 0.0;
      for (int i = 0; i < 4; ++i) shown[i] = boxes[i]->value();
      boxes[0]->setValue(1.25 * perInch);  // the user's left margin: 1.25 inch
      dialog->accept();
    });
    ASSERT_TRUE(port.runPageSetup(nullptr, data)) << "no page-setup dialog";
    ASSERT_GT(perInch, 0) << "the dialog shows neither millimetres nor inches";
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], inches[i] * perInch, 0.02) << i;
    EXPECT_NEAR(data.margin[0], PrnRound(1.25 * (metric ? 2540 : 1000)), 2);
    EXPECT_NEAR(data.margin[1], PrnRound(inches[1] * (metric ? 2540 : 1000)), 2);
  }
}

// The sheet and its printable part are measured alike: a printer without margins (the PDF
// printer) has none, on A4 too, whose height is no whole number of pixels.
TEST(PrinterPort, APrinterWithoutMarginsHasNone) {
  for (const int16_t paper : {int16_t{9}, int16_t{1}}) {  // A4, Letter
    SCOPED_TRACE(paper);
    QtPrinterPort port;
    port.systemPrinters = [] { return QStringList{}; };
    ASSERT_TRUE(port.set(kDmPaperSize, paper));
    test::FakePrnWindows windows;
    const PrintPages pages([&port] { return port.caps(); }, windows);
    EXPECT_EQ(PrnRound(pages.PrnGetMinMargin(true) * 2540), 0);  // in hundredths of a mm
    EXPECT_EQ(PrnRound(pages.PrnGetMinMargin(false) * 2540), 0);
    EXPECT_NEAR(pages.PrnGetPaperSize(false), paper == 9 ? 297 / 25.4 : 11.0, 1e-5);
  }
}

// A one-page PDF job of the port to `file`; `finish` false aborts it after the page was drawn.
bool PrintPdfJob(const QString& file, bool finish) {
  QtPrinterPort port;
  port.systemPrinters = [] { return QStringList{}; };
  port.choosePdfFile = [file](QWidget*) { return file; };
  if (!port.chooseOutput(nullptr)) return false;
  QPainter* painter = port.beginDocument("job");
  if (!painter) return false;
  painter->drawText(QPointF(100, 100), "page");
  if (!finish) {
    port.abortDocument();
    return false;
  }
  return port.endDocument();
}

mode_t ModeOf(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Files written safely get the mode every saved file gets: a new one the umask's, a replaced one
// its own. Both the program's safe writer and the PDF printer's job.
TEST(PrinterPort, SavedFilesGetTheUmasksModeAndReplacedOnesKeepTheirs) {
  const std::pair<const char*, std::function<bool(const QString&)>> writers[] = {
      {"safe writer",
       [](const QString& f) {
         QString reason;
         return AtomicWriteFile(f, "new", reason);
       }},
      {"PDF job", [](const QString& f) { return PrintPdfJob(f, true); }},
  };
  struct Case {
    mode_t existing;  // 0: no file yet
    mode_t umask;
    mode_t expected;
  };
  const Case cases[] = {
      {0644, 022, 0644}, {0640, 022, 0640}, {0600, 022, 0600}, {0, 022, 0644}, {0, 027, 0640}};
  test::TempDir dir;
  const QString folder = test::FolderOf(dir);
  int n = 0;
  for (const auto& [writer, write] : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer) + " " + std::to_string(c.existing));
      const QString file = folder + QString("file%1.pdf").arg(++n);
      if (c.existing != 0) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.existing), 0);
      }
      const mode_t before = ::umask(c.umask);
      const bool ok = write(file);
      ::umask(before);
      ASSERT_TRUE(ok);
      EXPECT_EQ(ModeOf(file), c.expected) << std::oct << ModeOf(file);
    }
  }
}

TEST(PrinterPort, APdfJobThatFailsLeavesTheEarlierFileAndNothingBesideIt) {
  test::TempDir dir;
  const QString folder = test::FolderOf(dir);
  const QString file = folder + "job.pdf";
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
  }
  const auto entries = [&folder] {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  };
  // Aborted after its page was drawn.
  EXPECT_FALSE(PrintPdfJob(file, false));
  EXPECT_EQ(entries(), QStringList{"job.pdf"});
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier");

  // Complete, but it cannot be put in place (a folder holds the name).
  const QString blocked = folder + "blocked.pdf";
  ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
  EXPECT_FALSE(PrintPdfJob(blocked, true));
  EXPECT_EQ(entries(), (QStringList{"blocked.pdf", "job.pdf"}));
  EXPECT_TRUE(QFileInfo(blocked).isDir());
}

}  // namespace
}  // namespace vdk
