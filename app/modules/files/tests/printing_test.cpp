// The print module: the "Print" settings section, the printer checks, page setup and print setup
// over the printer port, and print jobs painted on image pages: pages and their order, status
// texts, aborted jobs, the window canvas and the texts and frame of a picture.
#include "modules/files/printing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <functional>

#include "modules/files/tests/print_fakes.h"
#include "modules/shell/shell.h"
#include "modules/sweep/pictBox.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

struct PrintingFixture : ::testing::Test {
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  test::FakePrinter printer;
  test::FakeWindowView view;
  Printing prn{t->ini, t->msg, t->sb, printer, view};
  std::vector<QString> statusSeen;

  PrintingFixture() {
    view.onPaint = [this](int16_t id) {
      QString s;
      for (const auto& [panel, text] : t.status.panels)
        if (text.trimmed().startsWith("Printing")) s = text.trimmed();
      statusSeen.push_back(QString::number(id) + ": " + s);
    };
    for (int16_t id = 1; id <= 3; ++id) view.windows[id] = {kPrnKindSweep, 400, 200};
  }
  std::vector<int32_t> shownIds() const { return t.presenter->shownIds(); }
};

TEST_F(PrintingFixture, SettingsSectionRoundTrip) {
  const QString file = t.folder + "vdkview.ini";
  PrnPage& pg = prn.pages.page(0);
  pg.marginLeft = 1.5f;
  pg.savedPictures[3] = {kPrnKindScreen, {1, 2, 3.25f, 4}, false, true, 7};
  prn.pages.PrnDefTitle = true;
  prn.pages.PrnPreviewWidth = 9000;
  prn.PrnIniWrite(file);
  EXPECT_EQ(t->ini.IniReadText(file, "Print", "Pict3Width", ""), "3.25");

  Printing other{t->ini, t->msg, t->sb, printer, view};
  other.PrnIniRead(file);
  const PrnPage& back = other.pages.page(0);
  EXPECT_FLOAT_EQ(back.marginLeft, 1.5f);
  EXPECT_FLOAT_EQ(back.marginTop, 0.5f);  // 0 raised to the printer's minimum
  EXPECT_EQ(back.savedPictures[3].rect, (PrnRect{1, 2, 3.25f, 4}));
  EXPECT_EQ(back.savedPictures[3].kind, kPrnKindScreen);
  EXPECT_EQ(back.savedPictures[3].order, 7);
  EXPECT_FALSE(back.savedPictures[3].title);
  EXPECT_TRUE(other.pages.PrnDefTitle);
  EXPECT_FLOAT_EQ(other.pages.PrnPreviewWidth, 9000);
  EXPECT_TRUE(PrnIsRectUnset(back.savedPictures[4].rect));

  EXPECT_TRUE(t->ini.IniWriteSingle(file, "Print", "Pict4Left", -7));
  other.PrnIniRead(file);
  EXPECT_FLOAT_EQ(other.pages.page(0).savedPictures[4].rect.x, -1);
}

// Reading the settings (at start-up) leaves the printer alone; page 0's margins are fitted to
// the printer they were read for at their first use: read, written back, or before Print Setup
// chooses another printer (one of smaller minimum margins here).
TEST_F(PrintingFixture, MarginsReadAreFittedToThePrinterAtTheirFirstUse) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    std::array<float, 4> fitted;  // left, top, right, bottom
  };
  const Case cases[] = {
      {"a new settings file", {}, {0.25f, 0.5f, 0.25f, 0.5f}},
      {"below the minimum",
       {{"Page Left", "0.1"}, {"Page Top", "0.2"}, {"Page Right", "-1"}, {"Page Bottom", "0"}},
       {0.25f, 0.5f, 0.25f, 0.5f}},
      {"wider than the paper",
       {{"Page Left", "4"}, {"Page Right", "4"}, {"Page Top", "1"}},
       {3.2f, 1.0f, 3.2f, 0.5f}},
  };
  const auto margins = [](const PrnPage& pg) {
    return std::array<float, 4>{pg.marginLeft, pg.marginTop, pg.marginRight, pg.marginBottom};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = t.folder + "margins.ini";
    QFile::remove(file);
    for (const auto& [key, value] : c.stored)
      ASSERT_TRUE(t->ini.IniWriteEntry(file, "Print", key, value));
    const auto use = [&](const std::function<void(Printing&)>& first) {
      printer.measures = {100, 100, 850, 1100, 8.0 * 25.4, 10.0 * 25.4};
      printer.current = "Office";
      printer.capsAsked = 0;
      Printing read{t->ini, t->msg, t->sb, printer, view};
      read.PrnIniRead(file);
      EXPECT_EQ(printer.capsAsked, 0);
      first(read);
      const std::array<float, 4> m = margins(read.pages.page(0));
      EXPECT_GT(printer.capsAsked, 0);
      return m;
    };
    const auto expectFitted = [&](const std::array<float, 4>& m) {
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(m[k], c.fitted[k], 1e-5) << k;
    };
    expectFitted(use([](Printing&) {}));
    const QString written = t.folder + "written.ini";
    expectFitted(use([&](Printing& p) {
      QFile::remove(written);
      p.PrnIniWrite(written);
    }));
    const char* keys[] = {"Page Left", "Page Top", "Page Right", "Page Bottom"};
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(t->ini.IniReadSingle(written, "Print", keys[k], -9), c.fitted[k], 1e-5) << k;
    // Another printer or paper, of no minimum margins, made current by Print Setup's dialog,
    // by choosing an installed printer, or by a setting.
    const auto noMinimum = [this] {
      printer.measures.printableWidthMm = 8.5 * 25.4;
      printer.measures.printableHeightMm = 11.0 * 25.4;
    };
    expectFitted(use([&](Printing& p) {
      p.printSetupDialog = [&](QWidget*, PrnDevMode&) {
        noMinimum();
        return true;
      };
      p.PrnCmdPrintSetup();
    }));
    printer.changed = noMinimum;
    expectFitted(use([&](Printing& p) {
      PrnDevMode lab;
      lab.deviceName = "Lab";
      p.PrnSelectPrinter(lab);
    }));
    expectFitted(use([&](Printing& p) {
      PrnDevMode paper;
      paper.fields = kDmPaperSize;
      p.PrnApplyDevMode(paper);
    }));
    printer.changed = nullptr;
  }
}

TEST_F(PrintingFixture, NoPrinterOrNoDeviceStopsWithItsMessage) {
  printer.name.clear();
  EXPECT_FALSE(prn.PrnCheckPrinter());
  printer.name = "Office";
  printer.device = false;
  EXPECT_FALSE(prn.PrnCheckPrinter());
  printer.device = true;
  EXPECT_TRUE(prn.PrnCheckPrinter());
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10364, 10365}));
}

TEST_F(PrintingFixture, DialogUnitsAndDeviceNames) {
  EXPECT_EQ(PrnInchToDlgUnit(1.0f, true), 2540);
  EXPECT_EQ(PrnInchToDlgUnit(1.0f, false), 1000);
  EXPECT_FLOAT_EQ(PrnDlgUnitToInch(2540, true), 1.0f);
  EXPECT_FLOAT_EQ(PrnDlgUnitToInch(1000, false), 1.0f);
  const PrnDevNames n = PrnMakeDevNames("d", "dev", "usb");
  EXPECT_EQ((std::array{n.driverOffset, n.deviceOffset, n.outputOffset}),
            (std::array<int16_t, 3>{8, 10, 14}));
  EXPECT_EQ(n.names.size(), 100);
  EXPECT_EQ(n.names.left(11), QByteArray("d\0dev\0usb\0 ", 11));
}

TEST_F(PrintingFixture, PageSetupAppliesSelectsAndClamps) {
  PrnPageSetupData seen;
  prn.pageSetupDialog = [&seen](QWidget*, PrnPageSetupData& d) {
    seen = d;
    return true;  // confirmed unchanged
  };
  prn.pages.PrnCurPage = 5;
  prn.PrnPageSetup(false);
  EXPECT_EQ(seen.minMargin[0], 635);  // 0.25 inch in hundredths of a millimetre
  EXPECT_EQ(prn.pages.PrnCurPage, 0);
  EXPECT_FLOAT_EQ(prn.pages.page(0).marginLeft, 0.25f);  // 0 clamped to the minimum
  EXPECT_FLOAT_EQ(prn.pages.page(0).marginTop, 0.5f);
  EXPECT_TRUE(printer.madeCurrent.empty());
  // Applied in the record's order.
  ASSERT_EQ(printer.applied.size(), 7u);
  EXPECT_EQ(printer.applied[0].first, kDmCopies);
  EXPECT_EQ(printer.applied[1].first, kDmOrientation);
  EXPECT_EQ(printer.applied[6].first, kDmPrintQuality);

  // A name that differs only in case is not selected again; another installed one is.
  PrnDevMode d;
  d.deviceName = "OFFICE";
  prn.PrnSelectPrinter(d);
  EXPECT_TRUE(printer.madeCurrent.empty());
  d.deviceName = QString("lab") + QChar(0) + "junk";
  prn.PrnSelectPrinter(d);
  EXPECT_EQ(printer.madeCurrent, (std::vector<QString>{"Lab"}));
  d.deviceName = "Nowhere";
  prn.PrnSelectPrinter(d);
  EXPECT_EQ(printer.madeCurrent.size(), 1u);

  // A refused setting is skipped, the next one still applied.
  printer.applied.clear();
  printer.refuse = kDmOrientation;
  d.fields = kDmOrientation | kDmDuplex;
  prn.PrnApplyDevMode(d);
  EXPECT_EQ(printer.applied.size(), 2u);

  // Cancel changes nothing.
  prn.pageSetupDialog = [](QWidget*, PrnPageSetupData& d) {
    d.margin[0] = 9999;
    return false;
  };
  prn.PrnPageSetup(true);
  EXPECT_FLOAT_EQ(prn.pages.page(0).marginLeft, 0.25f);
}

TEST_F(PrintingFixture, ThreeWindowsPrintThreePagesWithTheirStatus) {
  view.chosen = {1, 2, 3};
  prn.PrnCmdPrint(0);
  ASSERT_EQ(printer.pages.size(), 3u);
  EXPECT_EQ(printer.documentName, "Window 1");  // the job is named after its first window
  EXPECT_EQ(statusSeen, (std::vector<QString>{"1: Printing page 1 of 3. Please wait ...",
                                              "2: Printing page 2 of 3. Please wait ...",
                                              "3: Printing page 3 of 3. Please wait ..."}));
  // The graph fills the picture inside white margins.
  const QImage& page = printer.pages[0];
  EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
  const PrnPixelRect a = prn.pages.page(1).pictureArea;
  EXPECT_EQ(page.pixelColor(a.left + a.width / 2, a.top + a.height / 2), QColor(Qt::red));

  statusSeen.clear();
  view.active = 2;
  prn.PrnCmdPrint(1);
  EXPECT_EQ(printer.pages.size(), 1u);
  EXPECT_EQ(printer.documentName, "Window 2");
  EXPECT_EQ(statusSeen, (std::vector<QString>{"2: Printing. Please wait ..."}));

  // Nothing chosen: nothing printed, nothing shown.
  view.chosen.clear();
  printer.pages.clear();
  prn.PrnCmdPrint(0);
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_TRUE(t.presenter->shown.empty());
}

TEST_F(PrintingFixture, TwelveWindowsWithSavedLayoutsPrintOnPagesOfTenAndTwo) {
  // Twelve saved sweep layouts (ten on page 0, two on page 1) let a page take ten windows.
  std::vector<int16_t> ids;
  for (int16_t id = 1; id <= 12; ++id) {
    view.windows[id] = {kPrnKindSweep, 400, 200};
    ids.push_back(id);
    prn.pages.page((id - 1) / 10).savedPictures[(id - 1) % 10] = {
        kPrnKindSweep, {1.0f, 1.0f + 0.5f * ((id - 1) % 10), 2, 0.4f}, false, false, 0};
  }
  view.chosen = ids;
  prn.PrnCmdPrint(0);
  ASSERT_EQ(printer.pages.size(), 2u);
  EXPECT_EQ(prn.pages.page(1).pictureCount, 10);
  EXPECT_EQ(prn.pages.page(2).pictureCount, 2);
  std::vector<int16_t> painted = view.painted;
  std::sort(painted.begin(), painted.end());
  EXPECT_EQ(painted, ids) << "every window is printed once";
  EXPECT_EQ(statusSeen.front(), "1: Printing page 1 of 2. Please wait ...");
  EXPECT_EQ(statusSeen.back(), "12: Printing page 2 of 2. Please wait ...");
  EXPECT_TRUE(t.presenter->shown.empty());
}

TEST_F(PrintingFixture, PicturesPrintInDrawingOrderAndPreviewPagesAsTheyAre) {
  // The preview's pages 0 and 1: page 0 with three pictures of orders 2, 0, 1.
  PrnPage& p0 = prn.pages.page(0);
  const int16_t orders[] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    p0.savedPictures[k] = {kPrnKindSweep, {1.0f + k, 1.0f + k, 2, 2}, false, true, orders[k]};
    p0.pictures[k].windowId = static_cast<int16_t>(k + 1);
  }
  p0.pictureCount = 3;
  prn.pages.page(1).pictureCount = 1;
  prn.pages.page(1).pictures[0].windowId = 2;
  prn.pages.page(1).blackWhite = true;  // each page draws with its own black-and-white flag
  prn.PrnCmdPrint(2);
  EXPECT_EQ(printer.pages.size(), 2u);
  EXPECT_EQ(statusSeen, (std::vector<QString>{"2: Printing page 1 of 2. Please wait ...",
                                              "3: Printing page 1 of 2. Please wait ...",
                                              "1: Printing page 1 of 2. Please wait ...",
                                              "2: Printing page 2 of 2. Please wait ..."}));
  EXPECT_EQ(view.paintedBlackWhite, (std::vector<bool>{false, false, false, true}));
  // The pictures keep their saved places.
  EXPECT_FLOAT_EQ(prn.pages.page(0).pictures[2].rect.x, 3.0f);
}

TEST_F(PrintingFixture, AFailingPrinterAbortsTheJobAndSaysSo) {
  view.chosen = {1, 2};
  printer.failNewPage = true;
  prn.PrnCmdPrint(0);
  EXPECT_TRUE(printer.aborted);
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10365}));
}

TEST_F(PrintingFixture, CanvasBandsAndTheFrameBelowTheDescription) {
  // A window of 700 x 350 (its graph 245 high) in a rectangle of its shape is drawn on a
  // 700 x 350 canvas; title and description bands are left.
  PrnPage& pg = prn.pages.page(1);
  pg.pictureCount = 1;
  PrnPicture& pic = pg.pictures[0];
  pic.windowId = 1;
  view.windows[1] = {kPrnKindSweep, 700, 245};
  pic.rect = {1, 1, 6, 3};
  pic.title = true;
  pic.border = true;
  pic.titleShare = 0.1f;
  pic.graphShare = 0.7f;
  pic.descriptionShare = 0.2f;
  view.descriptions[1] = {"alpha", "second line"};
  view.chars = 100;  // the lines' font fits the band
  pg.pictureArea = {0, 0, 2400, 1200};
  const QImage canvas = prn.PrnWindowImage(0, 1);
  EXPECT_EQ(canvas.size(), QSize(700, 350));
  // The graph in its rectangle (rows 35 to 279), the bands above and below white.
  for (const auto& [y, color] : {std::pair{34, Qt::white}, std::pair{35, Qt::red},
                                 std::pair{279, Qt::red}, std::pair{280, Qt::white}})
    for (const int x : {0, 350, 699}) EXPECT_EQ(canvas.pixelColor(x, y), QColor(color)) << y;
  PictureBox box(PbRasterSurfaces(), 1, 1);
  int32_t graph[4];
  prn.PrnDrawWindow(box, 700, 350, 0, 1, graph);
  EXPECT_EQ((std::array{graph[0], graph[1], graph[2], graph[3]}),
            (std::array<int32_t, 4>{0, 35, 700, 280}));
  pic.descriptionShare = 0.95f;  // bands over the whole height: 2 pixels of graph
  prn.PrnDrawWindow(box, 700, 350, 0, 1, graph);
  EXPECT_EQ(graph[3], graph[1] + 2);
  pic.descriptionShare = 0.2f;

  // On paper: the area ends 2 pixels below the last description line, and so does the frame.
  QImage img(800, 1000, QImage::Format_RGB32);
  img.setDotsPerMeterX(3937);
  img.setDotsPerMeterY(3937);
  img.fill(Qt::white);
  pg.pictureArea = {50, 50, 600, 400};
  {
    QPainter painter(&img);
    prn.PrnDrawWindowTexts(painter, 0, 1);
  }
  const PrnPixelRect a = pg.pictureArea;
  EXPECT_LT(a.height, 400);
  EXPECT_GT(a.height, 400 - 80);
  int lastBlack = -1;
  for (int y = 0; y < img.height(); ++y)
    if (img.pixelColor(50, y) == QColor(Qt::black)) lastBlack = y;
  EXPECT_EQ(lastBlack, a.top + a.height);
  EXPECT_EQ(img.pixelColor(51, a.top + a.height - 1), QColor(Qt::black));  // two pixels thick
}

}  // namespace
}  // namespace vdk
