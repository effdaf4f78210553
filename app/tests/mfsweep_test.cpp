// The sweep window's form offscreen, with the real dataset and drawing libraries: datasets of the
// dataset library's fixtures opened and drawn (their pictures saved into the build folder for a
// look), the description's line limit, the graph's keys, a close during a transfer, the view,
// window and zoom commands on the active window, and a drawing failure. In the composed program,
// a dataset and a sweep file opened from the File menu: each graph drawn and converted once.
#include "forms/sweep/MfSweep.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>
#include <vector>

#include "forms/shell/tests/workspace_fakes.h"
#include "forms/sweep/FmSweepColor.h"
#include "forms/sweep/FmTitle.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/shell/help.h"
#include "modules/shell/shell.h"
#include "modules/sweep/description.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/qtDc.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpPopup.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/windowCommands.h"
#include "program/MfMain.h"
#include "program/Program.h"
#include "tests/composed_program.h"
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

  test::TestWorkspace t{kProgramType, VDK_BIN_DIR};
  Workspace& shell = *t;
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
        SwHasTraceDiagram(shell.swp, rg)) {
      EXPECT_TRUE(Has(image, shell.swp.plot(active)->colour)) << name.toStdString();
    }
    EXPECT_TRUE(image.save(out + "/" + QFileInfo(name).completeBaseName() + ".png"));
    // Drawn again and again (its texts copied from the last drawing) it stays the same picture.
    for (int again = 0; again < 2; ++again) {
      shell.win.WinRedraw(id, true);
      EXPECT_EQ(form->PbGraph()->image(), image) << name.toStdString() << " again " << again;
    }
    // The same graph drawn into another box of the same size (Copy Graph) is the same picture.
    shell.win.WinCopyGraphics(id);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), image)
        << name.toStdString();
    shell.win.WinClose(id);
  }
  EXPECT_GE(opened, 3);
  EXPECT_TRUE(t.presenter->systemBoxes.empty());
}

TEST_F(SweepForm, ChangesOfOneTurnDrawTheWindowOnceAndCopiesSeeThemAtOnce) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const QImage shown = Form(id)->PbGraph()->image();
  int draws = 0;
  const auto draw = shell.nb.DrawSweepWindow;
  shell.nb.DrawSweepWindow = [&](int16_t winId, bool full) {
    ++draws;
    draw(winId, full);
  };
  // One turn: a colour drawn over the layout, the grid off, every y scale shown (both laid out),
  // another colour. Nothing is drawn yet; the window waits for one redraw in full.
  shell.swp.SwSetColor(0x0000FF, id, 1, true);
  EXPECT_EQ(shell.win.WinPendingRedraw(id), std::optional<bool>(false));
  WinSetGridVisible(shell.win, shell.swp, id, false);
  SwSetAllYscales(shell.swp, id, true);
  shell.swp.SwSetColor(0x00FFFF, id, 1, true);  // a later partial change keeps it in full
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(Form(id)->PbGraph()->image(), shown);
  EXPECT_EQ(shell.win.WinPendingRedraw(id), std::optional<bool>(true));
  // A copy needs the picture now: the pending redraw runs first, and only once.
  shell.win.WinCopyGraphics(id);
  EXPECT_EQ(draws, 1);
  const QImage changed = Form(id)->PbGraph()->image();
  EXPECT_NE(changed, shown);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), changed);
  QCoreApplication::processEvents();
  EXPECT_EQ(draws, 1);

  // Another turn of changes: drawn once when the turn ends, into the picture a full redraw makes.
  shell.swp.SwSetColor(0x00FF00, id, 1, true);
  WinSetGridVisible(shell.win, shell.swp, id, true);
  SwSetAllYscales(shell.swp, id, false);
  QCoreApplication::processEvents();
  EXPECT_EQ(draws, 2);
  EXPECT_FALSE(shell.win.WinPendingRedraw(id));
  const QImage turn = Form(id)->PbGraph()->image();
  shell.win.WinRedraw(id, true);
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(Form(id)->PbGraph()->image(), turn);
  // A redraw in full drawn directly covers one that waits.
  shell.swp.SwSetColor(0x0000FF, id, 1, true);
  shell.win.WinRedraw(id, true);
  EXPECT_FALSE(shell.win.WinPendingRedraw(id));
  QCoreApplication::processEvents();
  EXPECT_EQ(draws, 4);
  // A window closed while it waits is not drawn.
  SwSetAllYscales(shell.swp, id, true);
  shell.win.WinClose(id);
  QCoreApplication::processEvents();
  EXPECT_EQ(draws, 4);
  shell.nb.DrawSweepWindow = draw;
}

// Windows the system places open within the document area, also where it has no free place left
// for the next one: the whole of each frame can be seen and reached with the mouse.
TEST_F(SweepForm, NewWindowsOpenWithinTheArea) {
  ASSERT_TRUE(libraries);
  const QRect area = main.mdiArea()->viewport()->rect();
  for (int k = 0; k < 5; ++k) {
    const int16_t id = Open("spectrum.set");
    ASSERT_GT(id, 0);
    const QRect frame = main.windowHost().frame(id)->geometry();
    EXPECT_TRUE(area.contains(frame)) << "window " << k << " at " << frame.x() << "," << frame.y()
                                      << " " << frame.width() << "x" << frame.height();
  }
}

// The graph's screen picture is converted from the drawing once and kept: as opened, after a
// resize, a maximise and with sixteen windows tiled, repaints (each window in turn) show the kept
// picture (Qt's key of an image changes whenever its pixels are written), also after a redraw.
TEST_F(SweepForm, RepaintsAfterAResizeAMaximiseAndATileShowTheKeptPicture) {
  ASSERT_TRUE(libraries);
  std::vector<int16_t> ids;
  for (int k = 0; k < 16; ++k) ids.push_back(Open("spectrum.set"));
  ASSERT_GT(ids.back(), 0);
  const auto graph = [&](int16_t id) { return Form(id)->PbGraph(); };
  const auto keptAcrossRepaints = [&](const std::vector<int16_t>& shown, const char* what) {
    std::vector<qint64> keys;
    for (int16_t id : shown) {
      const QImage picture = graph(id)->image();
      EXPECT_EQ(picture.size(), graph(id)->size()) << what;
      keys.push_back(picture.cacheKey());
    }
    for (int round = 0; round < 2; ++round)
      for (size_t k = 0; k < shown.size(); ++k) {
        graph(shown[k])->repaint();
        EXPECT_EQ(graph(shown[k])->image().cacheKey(), keys[k]) << what << " window " << k;
      }
    // A redraw in full of the same picture shows it again, and repaints keep that.
    const QImage before = graph(shown.front())->image().copy();
    shell.win.WinRedraw(shown.front(), true);
    const qint64 redrawn = graph(shown.front())->image().cacheKey();
    graph(shown.front())->repaint();
    EXPECT_EQ(graph(shown.front())->image().cacheKey(), redrawn) << what;
    EXPECT_EQ(graph(shown.front())->image(), before) << what;
  };
  const int16_t last = ids.back();
  keptAcrossRepaints({last}, "as opened");
  main.windowHost().frame(last)->resize(600, 420);
  QCoreApplication::processEvents();
  keptAcrossRepaints({last}, "resized");
  main.windowHost().frame(last)->showMaximized();
  QCoreApplication::processEvents();
  keptAcrossRepaints({last}, "maximised");
  main.windowHost().frame(last)->showNormal();
  shell.win.WinArrange(win::kArrangeTileHorizontal);
  QCoreApplication::processEvents();
  keptAcrossRepaints(ids, "sixteen tiled");
}

// The screen shows a graph's drawing converted once, on the first paint after it: as opened,
// after a resize, a maximise and with four windows tiled (each done with the mouse, as a user
// does), the windows' repaints (whole and in part) convert nothing more, and a new colour drawn
// in each is converted once and shown by every repaint after. A window drawn anew while half of
// it lies beyond the area's bottom or right edge shows all of the new drawing once moved back in
// (the part first hidden comes from the kept picture).
TEST_F(SweepForm, RepaintsConvertOnceForEachDrawingAndShowTheLatest) {
  ASSERT_TRUE(libraries);
  std::vector<int16_t> ids;
  for (int k = 0; k < 3; ++k) ids.push_back(Open("spectrum.set"));
  uint64_t since = QtDc::screenConversions();
  const int16_t last = Open("spectrum.set");
  ids.push_back(last);
  ASSERT_GT(last, 0);
  const auto graph = [&](int16_t id) { return Form(id)->PbGraph(); };
  // What the screen shows of the graph where it is visible (the window's backing store,
  // offscreen).
  const auto onScreen = [&](int16_t id) {
    const GraphBox* g = graph(id);
    const QRect shown = g->visibleRegion().boundingRect();
    const QPoint at = g->mapTo(g->window(), shown.topLeft());
    return g->screen()
        ->grabWindow(g->window()->winId(), at.x(), at.y(), shown.width(), shown.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // What the graph's surface holds there, converted anew.
  const auto drawn = [&](int16_t id) {
    return dynamic_cast<const QtDc&>(graph(id)->picture().dc())
        .image()
        .copy(graph(id)->visibleRegion().boundingRect());
  };
  const auto repaintAll = [&](const std::vector<int16_t>& shown) {
    for (int round = 0; round < 2; ++round)
      for (int16_t id : shown) {
        graph(id)->repaint();
        graph(id)->repaint(0, 0, graph(id)->width() / 2, graph(id)->height() / 3);
      }
  };
  uint32_t colour = 0x3070F0;
  // From `from` (before the arrangement's drawings): each window converted once.
  const auto check = [&](const std::vector<int16_t>& shown, uint64_t from, const char* what) {
    repaintAll(shown);
    EXPECT_EQ(QtDc::screenConversions() - from, shown.size()) << what;
    std::vector<QImage> before;
    for (int16_t id : shown) {
      before.push_back(onScreen(id));
      EXPECT_EQ(before.back(), drawn(id)) << what << " window " << id;
    }
    colour = colour == 0x3070F0 ? 0x10C040 : 0x3070F0;
    for (int16_t id : shown) shell.swp.SwSetColor(colour, id, 1, true);
    const uint64_t drawing = QtDc::screenConversions();
    QCoreApplication::processEvents();
    repaintAll(shown);
    EXPECT_EQ(QtDc::screenConversions() - drawing, shown.size()) << what << ", a new colour";
    for (size_t k = 0; k < shown.size(); ++k) {
      const QImage now = onScreen(shown[k]);
      EXPECT_NE(now, before[k]) << what << ", a new colour, window " << shown[k];
      EXPECT_EQ(now, drawn(shown[k])) << what << ", a new colour, window " << shown[k];
    }
  };
  check({last}, since, "as opened");
  QMdiSubWindow* frame = main.windowHost().frame(last);
  // The user's mouse, on the main window (the widget under it found as for a user's: the frame's
  // edge, its title bar).
  QWindow* screen = main.windowHandle();
  const auto at = [&](const QWidget* w, QPoint p) { return w->mapTo(&main, p); };
  // The frame's bottom right corner dragged (resting on it first: the frame picks its operation
  // from where the mouse rests).
  since = QtDc::screenConversions();
  const QSize resized = frame->size() - QSize(140, 90);
  const QPoint corner = at(frame, QPoint(frame->width() - 2, frame->height() - 2));
  QTest::mouseMove(screen, corner);
  QTest::mousePress(screen, Qt::LeftButton, {}, corner);
  QTest::mouseMove(screen, corner - QPoint(140, 90));
  QTest::mouseRelease(screen, Qt::LeftButton, {}, corner - QPoint(140, 90));
  // A frame sized while the button is down is laid out at the next tick after it is up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.win.WinLayoutPending; }));
  QCoreApplication::processEvents();
  ASSERT_EQ(frame->size(), resized);
  check({last}, since, "resized");
  // A double click on the title bar.
  since = QtDc::screenConversions();
  const QPoint title = at(frame, QPoint(frame->width() / 2, 6));
  QTest::mouseMove(screen, title);
  QTest::mouseDClick(screen, Qt::LeftButton, {}, title);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.win.WinLayoutPending; }));
  QCoreApplication::processEvents();
  ASSERT_TRUE(frame->isMaximized());
  check({last}, since, "maximised");
  frame->showNormal();
  QCoreApplication::processEvents();
  // Window > Tile Horizontally, clicked in the main window's menu.
  since = QtDc::screenConversions();
  QMenu* menu = main.menu("MnWindow");
  menu->popup(main.mapToGlobal(QPoint(40, 40)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::LeftButton, {},
                    menu->actionGeometry(main.item("MnWindowTileHoriz")).center());
  QCoreApplication::processEvents();
  for (int16_t a : ids)  // tiled: no two frames overlap (opened, they were cascaded)
    for (int16_t b : ids)
      ASSERT_TRUE(a == b || !main.windowHost().frame(a)->geometry().intersects(
                                main.windowHost().frame(b)->geometry()));
  check(ids, since, "four tiled");

  // Beyond the area's bottom and right edges by half while drawn anew, then moved back in.
  const QPoint home = frame->pos();
  const QSize area = main.mdiArea()->viewport()->size();
  const QPoint halfOut[] = {{home.x(), area.height() - frame->height() / 2},
                            {area.width() - frame->width() / 2, home.y()}};
  for (const QPoint& out : halfOut) {
    frame->move(out);
    QCoreApplication::processEvents();
    ASSERT_NE(graph(last)->visibleRegion(), QRegion(graph(last)->rect()));
    const uint64_t halfShown = QtDc::screenConversions();
    colour = colour == 0x3070F0 ? 0x10C040 : 0x3070F0;
    shell.swp.SwSetColor(colour, last, 1, true);
    QCoreApplication::processEvents();
    graph(last)->repaint();
    EXPECT_EQ(QtDc::screenConversions() - halfShown, 1u) << out.x() << "," << out.y();
    frame->move(home);
    QCoreApplication::processEvents();
    ASSERT_EQ(graph(last)->visibleRegion(), QRegion(graph(last)->rect()));
    EXPECT_EQ(onScreen(last), drawn(last)) << out.x() << "," << out.y();
  }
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
  for (Cmd c : {Cmd::WinCmdZoomIn, Cmd::WinCmdZoomOut, Cmd::WinCmdCopyGraphics})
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
      {network, Qt::Key_C, Qt::ControlModifier, {"WinCmdCopyGraphics"}},
      {network, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, {}},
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

TEST_F(SweepForm, MovingTheXOrYBarPansAndRedrawsOnceSettingItUpEmitsNothing) {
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
  EXPECT_EQ(draws, 0);            // drawn when the turn ends
  QCoreApplication::processEvents();
  EXPECT_EQ(draws, 1);
  EXPECT_GT(+p.xStart, start);
  EXPECT_EQ(bar->value(), bar->maximum());

  // The y bar, once the y scale shows a part of its range, moves the y scale alone.
  const double xStart = p.xStart, yMin = p.yMin, yMax = p.yMax, quarter = (yMax - yMin) / 4;
  double low = yMin + quarter, high = yMax - quarter;
  SwSetYRange(shell.swp, id, low, high);
  shell.nb.SwSetYScrollBar(id);
  QCoreApplication::processEvents();
  QScrollBar* yBar = form->VsY();
  ASSERT_FALSE(yBar->isHidden());
  ASSERT_GT(yBar->maximum(), yBar->minimum());
  const double zoomedMin = p.yMin;
  yBar->setValue(yBar->value() == yBar->maximum() ? yBar->minimum() : yBar->maximum());
  QCoreApplication::processEvents();
  EXPECT_NE(+p.yMin, zoomedMin);
  EXPECT_NEAR(p.yMax - p.yMin, yMax - yMin - 2 * quarter, 1e-9 * (yMax - yMin));
  EXPECT_EQ(+p.xStart, xStart);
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

TEST_F(SweepForm, AZoomBoxIsInvertedAndErasedByDrawingItAgain) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  MfSweep* form = Form(id);
  const QImage before = form->PbGraph()->image();
  // A point of the plot that starts a zoom box (no trace, marker or line under it).
  const SwpSwRect plot = shell.swp.plot(shell.swp.SwGetActiveSweep(id))->pixelRect;
  QPoint from;
  for (int y = plot.top + 5; y < plot.bottom - 40 && form->mouse.MouseMode != 1; y += 7) {
    from = QPoint(plot.left + 20, y);
    form->graphMouse(QEvent::MouseButtonPress, 1, 0, from);
    if (form->mouse.MouseMode != 1) form->graphMouse(QEvent::MouseButtonRelease, 1, 0, from);
  }
  ASSERT_EQ(form->mouse.MouseMode, 1);
  // Two moves in a row run once, with the last point.
  form->graphMouse(QEvent::MouseMove, 1, 0, from + QPoint(5, 5));
  form->graphMouse(QEvent::MouseMove, 1, 0, from + QPoint(15, 15));
  QCoreApplication::processEvents();
  const QImage boxed = form->PbGraph()->image();
  EXPECT_NE(boxed, before);
  // Inverted: the box's corner pixel is the inverse of what was there.
  const QPoint corner = from + QPoint(15, 15);
  EXPECT_EQ(boxed.pixel(corner) & 0xFFFFFF, ~before.pixel(corner) & 0xFFFFFF);
  // 15 x 15 is too small to zoom: the box is erased and the scale stays.
  const double xStart = shell.swp.plot(shell.swp.SwGetActiveSweep(id))->xStart;
  form->graphMouse(QEvent::MouseButtonRelease, 1, 0, corner);
  EXPECT_EQ(form->PbGraph()->image(), before);
  EXPECT_EQ(+shell.swp.plot(shell.swp.SwGetActiveSweep(id))->xStart, xStart);
  EXPECT_EQ(form->mouse.MouseMode, 0);
}

TEST_F(SweepForm, ADoubleClickAfterARightReleaseOpensNothing) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  int settings = 0, menus = 0;
  shell.nb.commands = CommandTable{};
  shell.nb.commands.add(Cmd::ShowSweepSettings, [&settings](int32_t) { ++settings; });
  main.popupExec = [&menus](QMenu* m) { menus += m->objectName() == "SwMn"; };
  MfSweep* form = Form(id);
  form->graphMouse(QEvent::MouseButtonPress, 2, 0, {5, 5});
  EXPECT_EQ(menus, 1);
  form->graphMouse(QEvent::MouseButtonRelease, 2, 0, {5, 5});
  EXPECT_EQ(form->mouse.MouseButton, 2);
  form->graphDblClick();
  EXPECT_EQ(settings, 0);
  form->graphMouse(QEvent::MouseButtonRelease, 1, 0, {5, 5});
  form->graphDblClick();
  EXPECT_EQ(settings, 1);
}

TEST_F(SweepForm, ContextMenuStatesAndNoMenuWhileBusy) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const auto state = [&](const char* item) {
    return MnuSweepPopupState(shell.win, shell.swp, shell.prj, id).at(item);
  };
  EXPECT_TRUE(*state("SwMnEditCopyData").enabled);
  EXPECT_TRUE(*state("SwMnOptionsTitle").enabled);
  // A TV constellation blocks the grid.
  Register& r = *shell.swp.regOfSweep(shell.swp.SwGetActiveSweep(id));
  const SwpSuAdminSettings admin = r.RgAdminSettings;
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 1;
  EXPECT_FALSE(*state("SwMnViewGrid").enabled);
  r.RgAdminSettings = admin;
  // As the menu shows them on a right click on the graph, with sweeps and without.
  std::map<QString, bool> shownEnabled;
  main.popupExec = [&shownEnabled](QMenu* m) {
    shownEnabled.clear();
    for (const QAction* a : m->actions()) shownEnabled[a->objectName()] = a->isEnabled();
  };
  const auto rightClick = [&] {
    shownEnabled.clear();
    QTest::mousePress(Form(id)->PbGraph(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(Form(id)->PbGraph(), Qt::RightButton, {}, QPoint(5, 5));
  };
  rightClick();
  ASSERT_TRUE(shownEnabled.count("SwMnEditCopyData"));
  EXPECT_TRUE(shownEnabled["SwMnEditCopyData"]);
  EXPECT_TRUE(shownEnabled["SwMnOptionsTitle"]);
  shell.swp.SwFreeWindowSweeps(id);
  EXPECT_FALSE(*state("SwMnEditCopyData").enabled);
  EXPECT_FALSE(*state("SwMnOptionsTitle").enabled);
  rightClick();
  ASSERT_TRUE(shownEnabled.count("SwMnEditCopyData"));
  EXPECT_FALSE(shownEnabled["SwMnEditCopyData"]);
  EXPECT_FALSE(shownEnabled["SwMnOptionsTitle"]);

  std::vector<QString> shown;
  main.popupExec = [&shown](QMenu* m) { shown.push_back(m->objectName()); };
  shell.sb.SbCommandBegin();
  main.MnuClientPopup();
  main.MnuBarPopup("SbMn");
  EXPECT_TRUE(shown.empty());
  shell.sb.SbCommandEnd();
  main.MnuClientPopup();
  main.MnuBarPopup("TbMn");
  EXPECT_EQ(shown, (std::vector<QString>{"ClMn", "TbMn"}));
  EXPECT_EQ(main.item("ClMnInstrConnect")->text().trimmed(), shell.lang.LangGetStr(10299));
}

TEST_F(SweepForm, DropsCopyIntoAnotherWindowAndShiftTheOwnScale) {
  const int16_t a = Open("spectrum.set");
  const int16_t b = Open("spectrum.set");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  QStringList types;
  for (int k = 1; k <= 34; ++k) types << QStringLiteral("application/x-test-%1").arg(k);
  shell.nb.DragDropSweepTypes = [types] { return types; };
  std::vector<std::pair<int16_t, int16_t>> taken;
  shell.nb.DragDropBarToWindow = [&taken](const QByteArray& block, int16_t winId, int16_t half) {
    EXPECT_EQ(block, "block");
    taken.emplace_back(winId, half);
  };
  const int16_t kind = DragDropGetSweepFormat(shell.swp, b, 1);
  ASSERT_GT(kind, 0);
  QMimeData data;
  data.setData(types[kind - 1], "block");
  data.setText("text");
  const SwpSwRect g = shell.swp.swWinOfWindow(b)->paneRectB;
  const QPoint inside((g.left + g.right) / 2, (g.top + g.bottom) / 2);
  EXPECT_EQ(Form(b)->graphDragOver(data, a, inside, false), kDropCopy);
  EXPECT_EQ(Form(b)->graphDrop(data, a, inside), kDropCopy);
  EXPECT_EQ(taken, (std::vector<std::pair<int16_t, int16_t>>{{b, 1}}));
  // Only text: refused.
  QMimeData text;
  text.setText("text");
  EXPECT_EQ(Form(b)->graphDragOver(text, -1, inside, false), kDropNone);
  EXPECT_EQ(Form(b)->graphDrop(text, -1, inside), kDropNone);

  // Onto its own window: the y scale moves by the pixels the mouse moved, and is stored.
  MfSweep* own = Form(a);
  SwpSwPlot& p = *shell.swp.plot(shell.swp.SwGetActiveSweep(a));
  const double top = p.yMax, span = p.yMax - p.yMin;
  own->mouse.MouseDownY = inside.y();
  EXPECT_EQ(own->graphDragOver(data, a, inside + QPoint(0, 10), false), kDropMove);
  EXPECT_EQ(+p.yMax, top);  // a preview only
  EXPECT_EQ(own->graphDrop(data, a, inside + QPoint(0, 10)), kDropMove);
  EXPECT_GT(+p.yMax, top);  // the trace went down with the mouse: the scale up
  EXPECT_NEAR(p.yMax - p.yMin, span, 1e-9);
}

// Runs a dialog modally with `act` once it shows; the dialog's result.
template <class Dialog>
int16_t RunDialog(Shell& shell, Dialog& dialog, std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, &dialog, [&dialog, act] {
    if (dialog.isVisible()) act(dialog);
  });
  return shell.dlg.DlgShowModal(dialog);
}

TEST_F(SweepForm, TitlesShowTheDefaultsExpansionAndCancelRedrawsOnlyForAGraphTitle) {
  // The keywords of the default title and the sweep window's kind word.
  for (const auto& [textId, text] : std::map<int32_t, QString>{
           {10999, "Sweep"}, {12414, "  "}, {12415, "%w"}, {12416, "%d"}, {12417, "%t"}})
    t.texts.texts[textId] = text;
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  Activate(id);
  ASSERT_EQ(shell.win.WinGetActiveId(), id);
  const double date = shell.win.WinGetMeasDate(id);
  ASSERT_NE(date, 0);
  const QString expanded = "Sweep  " + TtlExpandTitle(shell.regional, "%d", "", date) + "  " +
                           TtlExpandTitle(shell.regional, "%t", "", date);
  shell.win.WinSetTitle(QString(), id);
  EXPECT_EQ(TtlReadTitles(shell.win, shell.swp, shell.regional, id).window, expanded);

  int draws = 0;
  const auto draw = shell.nb.DrawSweepWindow;
  shell.nb.DrawSweepWindow = [&draws, draw](int16_t winId, bool full) {
    ++draws;
    draw(winId, full);
  };
  const QString graph = TtlReadTitles(shell.win, shell.swp, shell.regional, id).graph;
  // A new window title and graph title, each applied on leaving its field; the graph field
  // takes the 61 characters the register keeps.
  FmTitle first(shell);
  EXPECT_EQ(RunDialog<FmTitle>(
                shell, first,
                [&](FmTitle& d) {
                  EXPECT_EQ(d.TbWin()->text(), expanded);
                  EXPECT_EQ(d.TbGraph()->maxLength(), 61);
                  // Focus moves only inside the active window.
                  QApplication::setActiveWindow(&d);
                  d.TbWin()->setFocus();
                  d.TbWin()->setText("mine");
                  d.TbGraph()->setFocus();
                  EXPECT_EQ(TtlReadTitles(shell.win, shell.swp, shell.regional, id).window, "mine");
                  d.TbGraph()->setText("other trace");
                  d.TbWin()->setFocus();
                  EXPECT_EQ(TtlReadTitles(shell.win, shell.swp, shell.regional, id).graph,
                            "other trace");
                  // Clearing the window title stores the default again.
                  d.TbWin()->setText(QString());
                  d.TbGraph()->setFocus();
                  EXPECT_EQ(d.TbWin()->text(), expanded);
                  draws = 0;
                  d.BtCancel()->click();
                }),
            1);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(TtlReadTitles(shell.win, shell.swp, shell.regional, id).graph, graph);
  // Nothing changed: Cancel draws nothing.
  FmTitle second(shell);
  draws = 0;
  RunDialog<FmTitle>(shell, second, [](FmTitle& d) { d.BtCancel()->click(); });
  EXPECT_EQ(draws, 0);
  shell.nb.DrawSweepWindow = draw;
}

// Close marks the window modified only for titles that differ from those it opened with; the
// focus leaving Cancel applies the graph field (going to Cancel applies nothing).
TEST_F(SweepForm, TitlesCloseMarksAChangeOnlyAndLeavingCancelAppliesTheGraphTitle) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  Activate(id);
  const auto titles = [&] { return TtlReadTitles(shell.win, shell.swp, shell.regional, id); };
  const QString graph = titles().graph;
  shell.win.WinSetModified(false, id);
  FmTitle unchanged(shell);
  RunDialog<FmTitle>(shell, unchanged, [](FmTitle& d) {
    QApplication::setActiveWindow(&d);
    d.TbWin()->setFocus();
    d.BtClose()->click();
  });
  EXPECT_FALSE(shell.win.WinIsModified(id));

  FmTitle changed(shell);
  RunDialog<FmTitle>(shell, changed, [&](FmTitle& d) {
    QApplication::setActiveWindow(&d);
    d.TbGraph()->setFocus();
    d.TbGraph()->setText("by cancel");
    d.BtCancel()->setFocus();
    EXPECT_EQ(titles().graph, graph);
    d.TbWin()->setFocus();
    EXPECT_EQ(titles().graph, "by cancel");
    d.BtClose()->click();
  });
  EXPECT_EQ(titles().graph, "by cancel");
  EXPECT_TRUE(shell.win.WinIsModified(id));
}

// A title typed and confirmed with Return while its field still has the focus (Close is the
// default button) is taken as it stands.
TEST_F(SweepForm, TitlesTypedAndConfirmedWithReturnInTheirFieldAreTaken) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  Activate(id);
  const auto titles = [&] { return TtlReadTitles(shell.win, shell.swp, shell.regional, id); };
  struct Case {
    const char* what;
    QLineEdit* (FmTitle::*field)() const;
    QString TitleTexts::*text;
  };
  for (const Case& c : {Case{"window title", &FmTitle::TbWin, &TitleTexts::window},
                        Case{"graph title", &FmTitle::TbGraph, &TitleTexts::graph}}) {
    SCOPED_TRACE(c.what);
    shell.win.WinSetModified(false, id);
    FmTitle dialog(shell);
    EXPECT_EQ(RunDialog<FmTitle>(shell, dialog,
                                 [&](FmTitle& d) {
                                   QApplication::setActiveWindow(&d);
                                   QLineEdit* field = (d.*c.field)();
                                   field->setFocus();
                                   field->selectAll();
                                   QTest::keyClicks(field, "typed last");
                                   QTest::keyClick(field, Qt::Key_Return);
                                 }),
              0);
    EXPECT_EQ(titles().*c.text, "typed last");
    EXPECT_TRUE(shell.win.WinIsModified(id));
  }
}

TEST_F(SweepForm, ColoursTwoSweepsTwelveRowsCancelRedrawsOnceAfterChanges) {
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  shell.swp.SwRgInit(shell.swp.SwAddSweep(id, shell.swp.SwGetFirstSweep(id), false));
  ASSERT_EQ(shell.swp.SwGetNrOfSweeps(id), 2);
  Activate(id);
  int draws = 0;
  const auto draw = shell.nb.DrawSweepWindow;
  shell.nb.DrawSweepWindow = [&draws, draw](int16_t winId, bool full) {
    ++draws;
    draw(winId, full);
  };
  const int32_t grid = shell.win.WinGetColor(id, 9);
  FmSweepColor dialog(shell);
  dialog.chooseColor = [](int32_t c) { return c ^ 0x0000FF; };
  RunDialog<FmSweepColor>(shell, dialog, [&](FmSweepColor& d) {
    int shown = 0;
    for (int i = 0; i < kColorRows; ++i) shown += d.BtColor(i)->isVisible();
    EXPECT_EQ(shown, 12);
    EXPECT_FALSE(d.BtColor(3)->isVisible());
    EXPECT_FALSE(d.BtColor(7)->isVisible());
    for (int i : {0, 9, 10}) d.BtColor(i)->click();
    EXPECT_EQ(shell.win.WinGetColor(id, 9), grid ^ 0x0000FF);
    draws = 0;
    d.BtCancel()->click();
  });
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(shell.win.WinGetColor(id, 9), grid);
  FmSweepColor unchanged(shell);
  draws = 0;
  RunDialog<FmSweepColor>(shell, unchanged, [](FmSweepColor& d) { d.BtCancel()->click(); });
  EXPECT_EQ(draws, 0);
  shell.nb.DrawSweepWindow = draw;
}

// The composed program's main window shown at 1600 x 1000, opening the fixtures' files.
class OpenedWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(c.started);
    ASSERT_TRUE(c.MakeFixtures());
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
  }

  // File > Open of `name` in the fixtures' folder; the window then active.
  int16_t menuOpen(const QString& name) {
    const QString path = test::FolderOf(c.home) + name;
    program.instrument.files.openDialog = [path](const QString&, const QString&, const QString&) {
      return QStringList{path};
    };
    program.main.item("MnFileOpen")->trigger();
    QCoreApplication::processEvents();
    return shell.win.WinGetActiveId();
  }

  test::ComposedProgram c;
  Program& program = c.program;
  Workspace& shell = program.shell;
};

// File > Open of a dataset and of a sweep file in the composed program: the new window's graph
// is drawn once (laid out at the size it is shown at, not at each size its frame passes through)
// and its screen picture converted once, on the screen in the graph's place; what it shows is
// what a new layout and a redraw in full make of it, in the same place.
TEST_F(OpenedWindow, ItsGraphIsDrawnOnceAndConvertedOnceAsANewLayoutDrawsIt) {
  const QString folder = test::FolderOf(c.home);
  const int16_t saved = menuOpen("spectrum.set");
  ASSERT_GT(saved, 0);
  ASSERT_TRUE(program.instrument.files.FileSave(folder + "spectrum.swp", saved, true, true, true));
  shell.win.WinSetModified(false, saved);
  shell.win.WinClose(saved);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Every drawing of a graph begins with its header's set-up; the window module asks for a
  // window's drawing and its layout through the program's own entries.
  int drawings = 0, drawCalls = 0, layouts = 0;
  const auto headerInit = shell.nb.SwHdInit;
  shell.nb.SwHdInit = [&](PictureBox& box, int16_t fmId) {
    ++drawings;
    headerInit(box, fmId);
  };
  const auto draw = shell.nb.DrawSweepWindow;
  shell.nb.DrawSweepWindow = [&](int16_t winId, bool full) {
    ++drawCalls;
    draw(winId, full);
  };
  const auto layout = shell.nb.SwLayoutWindow;
  shell.nb.SwLayoutWindow = [&](int16_t winId) {
    ++layouts;
    layout(winId);
  };
  for (const char* name : {"spectrum.set", "spectrum.swp"}) {
    SCOPED_TRACE(name);
    drawings = drawCalls = layouts = 0;
    const uint64_t conversions = QtDc::screenConversions();
    const int16_t id = menuOpen(name);
    ASSERT_GT(id, 0);
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(drawCalls, 1);
    EXPECT_LE(layouts, 1);
    EXPECT_EQ(QtDc::screenConversions() - conversions, 1u);
    GraphBox* graph = program.main.sweepForms().form(id)->PbGraph();
    const QImage shown = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect place = graph->geometry();
    EXPECT_EQ(shown.size(), graph->size());
    // The screen shows that picture in the graph's place (the window's backing store, which the
    // offscreen screen grabs).
    const QPoint onWindow = graph->mapTo(graph->window(), QPoint(0, 0));
    EXPECT_EQ(graph->screen()
                  ->grabWindow(graph->window()->winId(), onWindow.x(), onWindow.y(), graph->width(),
                               graph->height())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32),
              shown);
    shell.win.WinRefreshLayout(id);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawings, 2);
    EXPECT_EQ(graph->geometry(), place);
    EXPECT_EQ(graph->image(), shown);
  }
  shell.nb.SwHdInit = headerInit;
  shell.nb.DrawSweepWindow = draw;
  shell.nb.SwLayoutWindow = layout;
}

// A dataset opened into a new window brings the menus' states up to date once as the window is
// made, laid out and drawn (not at each step that changes them on the way), and they show the
// new window: Close is enabled.
TEST_F(OpenedWindow, ItsMenusAreUpdatedOnceAsItIsMade) {
  MedaxDatasetLibrary medax(shell.libs);
  DatasetViewer viewer(shell.swp, shell.win, shell.msg, shell.prj, shell.lang, medax);
  ASSERT_TRUE(viewer.DvReadDataset(test::FolderOf(c.home) + "spectrum.set", -1));
  viewer.DvAdaptToDataset();
  const int16_t id = viewer.DvWinId;
  ASSERT_GT(id, 0);
  const auto update = shell.nb.MnuUpdateState;
  int updates = 0;
  shell.nb.MnuUpdateState = [&] {
    ++updates;
    update();
  };
  shell.win.WinShowAndDraw(id);
  QCoreApplication::processEvents();
  shell.nb.MnuUpdateState = update;
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(shell.win.WinGetActiveId(), id);
  EXPECT_TRUE(program.main.item("MnFileClose")->isEnabled());
}

// A window opened by File > Open makes its description box only when View > Description first
// shows it: then it is the form's bottom widget and the first in its focus chain (where a box
// made with the form stands), takes the focus, has its help, and what is typed reaches the
// window's record.
TEST_F(OpenedWindow, ItsDescriptionBoxIsMadeWhenFirstShown) {
  const int16_t id = menuOpen("spectrum.set");
  ASSERT_GT(id, 0);
  auto* form = qobject_cast<MfSweep*>(program.main.windowHost().form(id));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->findChild<QPlainTextEdit*>("TbDescription"), nullptr);
  program.main.item("MnViewDescription")->trigger();
  QCoreApplication::processEvents();
  QPlainTextEdit* box = form->findChild<QPlainTextEdit*>("TbDescription");
  ASSERT_TRUE(box);
  EXPECT_EQ(form->TbDescription(), box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->hasFocus());
  EXPECT_EQ(HlpGetId(box), 10105);
  const QList<QObject*> children = form->children();
  EXPECT_LT(children.indexOf(box), children.indexOf(form->PbGraph()));
  // The first of the form's own widgets that takes the focus, in the focus chain.
  QWidget* first = form->nextInFocusChain();
  while (first != form && (first->parentWidget() != form || first->focusPolicy() == Qt::NoFocus))
    first = first->nextInFocusChain();
  EXPECT_EQ(first, box);
  QTest::keyClicks(box, "noted");
  EXPECT_EQ(DescrRecordText(shell.swp, id), QStringLiteral("noted"));
}

// A window opened by File > Open has its caption on the frame and the form, the form laid out
// over the frame's client part, and a title bar as a frame titled anew draws it; the toolkit fits
// the title to the bar a few times only (not for each layout the new frame passes through). A
// new title is shown at once, fitted a few times again.
TEST_F(OpenedWindow, ItsCaptionIsFittedToItsTitleBarAFewTimes) {
  const uint64_t before = MdiTitleFits();
  const int16_t id = menuOpen("spectrum.set");
  const uint64_t opening = MdiTitleFits() - before;
  ASSERT_GT(id, 0);
  WindowFrame* frame = program.main.windowHost().frame(id);
  ASSERT_TRUE(frame);
  const QString caption = shell.win.WinBuildCaption(id);
  EXPECT_FALSE(caption.isEmpty());
  EXPECT_EQ(frame->windowTitle(), caption);
  EXPECT_EQ(frame->widget()->windowTitle(), caption);
  EXPECT_EQ(frame->widget()->geometry(), frame->contentsRect());
  EXPECT_GE(opening, 1u);
  EXPECT_LE(opening, 4u);
  const QRect bar(0, 0, frame->width(), frame->contentsRect().top());
  const auto titleBar = [&] { return frame->grab(bar).toImage(); };
  const QImage shown = titleBar();
  frame->setWindowTitle(QString());
  frame->setWindowTitle(caption);
  QCoreApplication::processEvents();
  EXPECT_EQ(titleBar(), shown);

  const uint64_t renaming = MdiTitleFits();
  shell.win.WinSetTitle("mine", id);
  shell.win.WinShowCaption(id);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->windowTitle(), "mine");
  EXPECT_EQ(shell.win.WinGetCaptionText(id), "mine");
  EXPECT_NE(titleBar(), shown);
  EXPECT_LE(MdiTitleFits() - renaming, 6u);
}

}  // namespace
}  // namespace vdk
