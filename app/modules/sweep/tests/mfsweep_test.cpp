// The sweep window's form offscreen, with the real dataset and drawing libraries: datasets of the
// dataset library's fixtures opened and drawn (their pictures saved into the build folder for a
// look), the description's line limit, the graph's keys, a close during a transfer, the view,
// window and zoom commands on the active window, and a drawing failure.
#include "forms/sweep/MfSweep.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <stdexcept>

#include "forms/shell/MfMain.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/shell/description.h"
#include "modules/shell/shell.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/windowCommands.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// The dataset library's fixture files, made once for the suite.
const QString& Fixtures() {
  static test::TempDir dir{"vdkview-mfsweep"};
  static const QString folder = [] {
    const QString f = test::FolderOf(dir);
    QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {f});
    return f;
  }();
  return folder;
}

struct SweepForm : ::testing::Test {
  SweepForm() {
    main.resize(1100, 800);
    main.show();
    shell.win.WinInitTable();
    // The look of new sweep windows as a first start reads it.
    SwIniReadSettings(shell.swp, shell.ini, t.folder + "/none.ini");
  }
  ~SweepForm() override {
    for (int16_t id = 1; id <= swp::kWindows; ++id) shell.win.WinClose(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Opens a fixture as File > Open does: read, adapt, title, show and draw.
  int16_t Open(const QString& name) {
    const QString file = Fixtures() + "/" + name;
    if (!viewer.DvReadDataset(file, -1)) return 0;
    viewer.DvAdaptToDataset();
    const int16_t id = viewer.DvWinId;
    shell.win.WinSetTitle(QFileInfo(file).fileName(), id);
    shell.win.WinShowAndDraw(id);
    QCoreApplication::processEvents();
    return id;
  }
  MfSweep* Form(int16_t id) { return main.sweepForms().form(id); }
  void Activate(int16_t id) {
    main.mdiArea()->setActiveSubWindow(main.windowHost().frame(id));
    QCoreApplication::processEvents();
  }
  // Pixels of the graph's picture that differ from its background.
  static int Drawn(const QImage& image) {
    int n = 0;
    const QRgb bg = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != bg;
    return n;
  }

  static bool Has(const QImage& image, uint32_t bgr) {
    const QRgb want = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == want) return true;
    return false;
  }

  test::TestShell t{kProgramType, VDK_BIN_DIR};
  Shell& shell = *t;
  bool libraries = shell.libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxswp});
  MfMain main{shell};
  MedaxDatasetLibrary medax{shell.libs};
  DatasetViewer viewer{shell.swp, shell.win, shell.msg, shell.prj, shell.lang, medax};
};

TEST_F(SweepForm, FixturesOpenIntoDrawnWindowsAndTheirPicturesAreSaved) {
  ASSERT_TRUE(libraries);
  const QStringList files = QDir(Fixtures()).entryList({"*.set"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());
  const QString out = QStringLiteral(VDK_BIN_DIR "/sweep-renders");
  QDir().mkpath(out);
  int opened = 0;
  for (const QString& name : files) {
    const int16_t id = Open(name);
    if (id == 0) continue;  // a dataset kind this program does not show
    ++opened;
    MfSweep* form = Form(id);
    ASSERT_NE(form, nullptr) << name.toStdString();
    const QImage image = form->PbGraph()->image();
    EXPECT_EQ(image.size(), form->PbGraph()->size()) << name.toStdString();
    EXPECT_GT(Drawn(image), 1000) << name.toStdString();
    // A shown trace of a trace diagram is there in its sweep's colour.
    const int16_t active = shell.swp.SwGetActiveSweep(id);
    const int16_t rg = shell.swp.SwGetRgId(active);
    if (SwTraceShown(*shell.swp.regOfSweep(active)) && SwIsMarkerSupported(shell.swp, rg) &&
        SwHasTraceDiagram(shell.swp, rg))
      EXPECT_TRUE(Has(image, shell.swp.plot(active)->colour)) << name.toStdString();
    EXPECT_TRUE(image.save(out + "/" + QFileInfo(name).completeBaseName() + ".png"));
    // The same graph drawn into another box of the same size (Copy Graph) is the same picture.
    shell.win.WinCopyGraphics(id);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), image)
        << name.toStdString();
    shell.win.WinClose(id);
  }
  EXPECT_GE(opened, 3);
  EXPECT_TRUE(t.presenter->systemBoxes.empty());
}

TEST_F(SweepForm, ADescriptionOfElevenLinesIsRefused) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  WinSetDescriptionVisible(shell.win, shell.swp, shell.descr, id, true);
  QCoreApplication::processEvents();
  QPlainTextEdit* box = Form(id)->TbDescription();
  ASSERT_TRUE(box->isVisible());
  QStringList lines;
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("line %1").arg(i);
  box->setPlainText(lines.join('\n'));
  EXPECT_EQ(DescrRecordText(shell.swp, id), lines.join('\n'));
  lines << QStringLiteral("line 11");
  box->setPlainText(lines.join('\n'));
  lines.removeLast();
  EXPECT_EQ(box->toPlainText(), lines.join('\n'));
  EXPECT_EQ(DescrRecordText(shell.swp, id), lines.join('\n'));
}

TEST_F(SweepForm, ShowingTheDescriptionOfAMaximisedWindowEmptiesIt) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(DescrSetRecordText(shell.swp, id, QStringLiteral("kept")));
  shell.win.WinSetWindowState(win::kStateMaximized, id, false);
  WinSetDescriptionVisible(shell.win, shell.swp, shell.descr, id, true);
  EXPECT_EQ(DescrRecordText(shell.swp, id), QString());
  EXPECT_FALSE(WinGetDescriptionVisible(shell.win, shell.swp, id));  // not while maximised
  shell.win.WinSetWindowState(win::kStateNormal, id, false);
  EXPECT_TRUE(WinGetDescriptionVisible(shell.win, shell.swp, id));
}

TEST_F(SweepForm, TheGraphsKeysByRegister) {
  const int16_t spectrum = Open("spectrum.set");
  const int16_t network = Open("network-analyzer.set");
  ASSERT_GT(spectrum, 0);
  ASSERT_GT(network, 0);
  // The network analyser's register shows a Smith chart.
  Register& smith = *shell.swp.regOfSweep(shell.swp.SwGetActiveSweep(network));
  smith.RgAdminSettings.instrumentMode = 2;
  smith.RgMeasurementSettings.measFormat = 5;

  // The commands the keys run, recorded instead of run.
  std::vector<std::string> ran;
  shell.nb.commands = CommandTable{};
  for (Cmd c : {Cmd::WinCmdZoomIn, Cmd::WinCmdZoomOut})
    shell.nb.commands.add(c, [&ran, c](int32_t) { ran.emplace_back(CmdName(c)); });
  shell.nb.SwCmdDeleteActiveSweep = [&ran](int16_t winId, bool ask) {
    ran.push_back("delete " + std::to_string(winId) + (ask ? " ask" : ""));
  };
  const struct {
    int16_t window;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::vector<std::string> runs;
  } cases[] = {
      {spectrum, Qt::Key_Period, Qt::ShiftModifier, {"WinCmdZoomIn"}},
      {spectrum, Qt::Key_Greater, Qt::ShiftModifier, {"WinCmdZoomIn"}},
      {spectrum, Qt::Key_Comma, Qt::ShiftModifier, {"WinCmdZoomOut"}},
      {spectrum, Qt::Key_Period, Qt::ShiftModifier | Qt::ControlModifier, {}},
      {spectrum, Qt::Key_Period, Qt::NoModifier, {}},
      {network, Qt::Key_Period, Qt::ShiftModifier, {}},  // a Smith chart: nothing
      {network, Qt::Key_Comma, Qt::ShiftModifier, {}},
      {spectrum, Qt::Key_Delete, Qt::NoModifier, {"delete " + std::to_string(spectrum) + " ask"}},
      {spectrum, Qt::Key_Delete, Qt::ShiftModifier, {}},
  };
  for (const auto& c : cases) {
    ran.clear();
    QTest::keyRelease(Form(c.window)->PbGraph(), c.key, c.mods);
    EXPECT_EQ(ran, c.runs) << c.window << " " << c.key;
  }
  // Nothing while a command runs.
  std::ignore = shell.sb.SbSetReady(false);
  ran.clear();
  QTest::keyRelease(Form(spectrum)->PbGraph(), Qt::Key_Period, Qt::ShiftModifier);
  EXPECT_TRUE(ran.empty());
  std::ignore = shell.sb.SbSetReady(true);
}

TEST_F(SweepForm, ClosingDuringATransferKeepsTheWindowAndAsksTheRunToStop) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  shell.mnu.MnuSetRunState(kRunRunning);
  std::ignore = shell.sb.SbSetReady(false);
  main.windowHost().frame(id)->close();
  EXPECT_TRUE(shell.win.WinExists(id));
  EXPECT_NE(Form(id), nullptr);
  EXPECT_EQ(shell.mnu.MnuRunState, kRunStopRequested);

  std::ignore = shell.sb.SbSetReady(true);
  shell.mnu.MnuSetRunState(kRunIdle);
  shell.win.WinSetModified(false, id);
  main.windowHost().frame(id)->close();
  EXPECT_FALSE(shell.win.WinExists(id));
}

TEST_F(SweepForm, ViewWindowAndZoomCommandsActOnTheActiveWindow) {
  const int16_t a = Open("spectrum.set");
  const int16_t b = Open("spectrum.set");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  Activate(a);
  ASSERT_EQ(shell.win.WinGetActiveId(), a);
  const CommandTable& cmd = shell.nb.commands;
  Windows& win = shell.win;
  Swp& swp = shell.swp;

  const bool gridA = WinGetGridVisible(win, swp, a), gridB = WinGetGridVisible(win, swp, b);
  EXPECT_TRUE(cmd.run(Cmd::WinCmdViewGrid, 0));
  EXPECT_NE(WinGetGridVisible(win, swp, a), gridA);
  EXPECT_EQ(WinGetGridVisible(win, swp, b), gridB);

  EXPECT_TRUE(cmd.run(Cmd::WinCmdViewDescription, 0));
  EXPECT_TRUE(WinGetDescriptionVisible(win, swp, a));
  EXPECT_FALSE(WinGetDescriptionVisible(win, swp, b));

  const bool status = WinGetStatusVisible(swp, a);
  EXPECT_TRUE(cmd.run(Cmd::WinCmdViewMeasSetup, 0));
  EXPECT_NE(WinGetStatusVisible(swp, a), status);
  EXPECT_EQ(WinGetStatusVisible(swp, b), status);

  ASSERT_TRUE(WinCanZoomIn(win, swp, a));
  EXPECT_TRUE(cmd.run(Cmd::WinCmdZoomIn, 0));
  EXPECT_TRUE(SwCanZoomReset(swp, a));
  EXPECT_FALSE(SwCanZoomReset(swp, b));
  EXPECT_TRUE(cmd.run(Cmd::WinCmdZoomReset, 0));
  EXPECT_FALSE(SwCanZoomReset(swp, a));

  // Window > Default Size brings the active window back to the reference size.
  for (int16_t id : {a, b}) main.windowHost().frame(id)->resize(500, 400);
  QCoreApplication::processEvents();
  EXPECT_TRUE(cmd.run(Cmd::WinCmdDefaultSize, 0));
  EXPECT_TRUE(win.WinIsDefaultSize(a));
  EXPECT_FALSE(win.WinIsDefaultSize(b));

  // Window > Close closes the active one only; the other becomes active.
  win.WinSetModified(false, 0);
  EXPECT_TRUE(cmd.run(Cmd::WinCmdClose, 0));
  EXPECT_FALSE(win.WinExists(a));
  EXPECT_TRUE(win.WinExists(b));
  EXPECT_EQ(win.WinGetActiveId(), b);
}

TEST_F(SweepForm, MovingTheXBarPansAndRedrawsOnceSettingItUpEmitsNothing) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  Activate(id);
  MfSweep* form = Form(id);
  QScrollBar* bar = form->HsX();
  EXPECT_TRUE(bar->isHidden());  // unzoomed
  ASSERT_TRUE(shell.nb.commands.run(Cmd::WinCmdZoomIn, 0));
  QCoreApplication::processEvents();
  ASSERT_FALSE(bar->isHidden());
  EXPECT_GT(bar->maximum(), 0);
  // The bar lies under the graph's frame, inside the form.
  EXPECT_GE(bar->y(), SwGraphRect(*shell.swp.swWinOfWindow(id)).bottom);
  EXPECT_LE(bar->geometry().bottom(), form->PbGraph()->height());

  int draws = 0;
  const auto draw = shell.nb.DrawSweepWindow;
  shell.nb.DrawSweepWindow = [&draws, draw](int16_t winId, bool full) {
    ++draws;
    draw(winId, full);
  };
  const SwpSwPlot& p = *shell.swp.plot(shell.swp.SwGetActiveSweep(id));
  const double start = p.xStart;
  // Setting up again, even from changed scales, neither pans nor redraws.
  shell.nb.SwSetXScrollBar(id);
  shell.nb.SwSetYScrollBar(id);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(+p.xStart, start);

  bar->setValue(bar->maximum());  // the user drags the thumb to the right end
  EXPECT_EQ(draws, 1);
  EXPECT_GT(+p.xStart, start);
  EXPECT_EQ(bar->value(), bar->maximum());
  shell.nb.DrawSweepWindow = draw;
}

TEST_F(SweepForm, ADrawingFailureKeepsTheWindowAndIsReportedOnce) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  // The window drawn without its header.
  shell.nb.SwHdDraw = [](PictureBox&, int16_t) {};
  shell.win.WinRedraw(id, true);
  const int before = Drawn(Form(id)->PbGraph()->image());
  shell.nb.SwHdDraw = [](PictureBox&, int16_t) { throw std::runtime_error("header broke"); };
  shell.win.WinRedraw(id, true);
  shell.win.WinRedraw(id, true);
  EXPECT_TRUE(shell.win.WinExists(id));
  ASSERT_EQ(t.presenter->systemBoxes.size(), 1u);
  EXPECT_TRUE(t.presenter->systemBoxes[0].second.contains("header broke"));
  // Everything else was drawn.
  EXPECT_EQ(Drawn(Form(id)->PbGraph()->image()), before);
  // Once it draws again, a new failure is told again.
  shell.nb.SwHdDraw = nullptr;
  shell.win.WinRedraw(id, true);
  shell.nb.SwHdDraw = [](PictureBox&, int16_t) { throw std::runtime_error("header broke"); };
  shell.win.WinRedraw(id, true);
  EXPECT_EQ(t.presenter->systemBoxes.size(), 2u);
}

}  // namespace
}  // namespace vdk
