// Sweep windows as a user meets them in the composed program offscreen: every sample dataset at
// the default size, tiled three side by side and maximised, judged from the texts the window
// draws and its layout rectangles (the offscreen screen holds the main window to 800 pixels, so
// a tiled third is narrower than a third of 1600); Display Sweep's first picture; split-graph
// labels; the zoomed x bar; drops onto tiled windows; windows opened while another is maximised.
#include <gtest/gtest.h>
#include <sim_process.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/swpDraw.h"
#include "program/Program.h"
#include "qt_support.h"
#include "tests/composed_program.h"
#include "tests/text_log_dc.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace readable_windows_test {

using test::DrawnText;

struct Composed : test::ComposedProgram {
  Composed() {
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1600, 1000);
    QCoreApplication::processEvents();
  }
};

QRect RectOf(const SwpSwRect& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

const QString kRenders = QStringLiteral(VDK_BIN_DIR "/readable-renders/");

// The smallest legible text, in pixels.
const int32_t kLegiblePixels = PbPixelsOfSize(kPbLegibleFontSize);

// The checks of one window: its panes inside the picture, beside the graph and apart from each
// other, its fonts legible; every drawn text inside the picture and legible, and none of the
// header's or panes' texts on the graph.
void ExpectReadable(Composed& c, int16_t id) {
  Workspace& shell = c.program.shell;
  SwpSwWin& w = *shell.swp.swWinOfWindow(id);
  const QRect pic = RectOf(SwPictureRect(w)), graph = RectOf(SwGraphRect(w));
  EXPECT_EQ(pic.size(), c.program.main.windowHost().graphSize(id));
  for (const SwpSwFont* f : {&SwGraphFont(w), &SwPaneFont(w), &SwScaleFont(w)})
    EXPECT_GE(f->fontSize, kPbLegibleFontSize);
  std::vector<QRect> panes;
  for (const SwpSwRect* r : {&w.paneRectC, &w.paneRectD, &w.paneRectE})
    if (r->bottom > r->top) panes.push_back(RectOf(*r));
  for (size_t i = 0; i < panes.size(); ++i) {
    EXPECT_TRUE(pic.contains(panes[i])) << i;
    EXPECT_FALSE(panes[i].intersects(graph)) << i;
    for (size_t j = i + 1; j < panes.size(); ++j) EXPECT_FALSE(panes[i].intersects(panes[j]));
  }
  const std::vector<DrawnText> texts = c.Texts(id);
  // Texts in the graph (result tables, line labels) overlap no other text (touching edges and
  // a pixel or two of a glyph's side bearing aside).
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const DrawnText &a = texts[i], &b = texts[j];
      if (!graph.contains(a.rect) && !graph.contains(b.rect)) continue;
      EXPECT_LE(a.rect.intersected(b.rect).width(), 2)
          << a.text.toStdString() << " | " << b.text.toStdString();
    }
  for (const DrawnText& t : texts) {
    SCOPED_TRACE(t.text.toStdString());
    EXPECT_TRUE(pic.contains(t.rect));
    EXPECT_GE(t.pixels, kLegiblePixels);
    const bool header = t.rect.bottom() < graph.top();
    const bool paneText = std::any_of(panes.begin(), panes.end(),
                                      [&t](const QRect& p) { return p.contains(t.rect); });
    if (header || paneText) {
      EXPECT_FALSE(t.rect.intersects(graph));
    }
  }
}

// Opens each of `names` in `folder` three times and checks the first window at the default size,
// tiled a third of the area wide and maximised. Returns how many opened in sweep windows.
int ExpectEveryFileReadable(Composed& c, const QString& folder, const QStringList& names) {
  Workspace& shell = c.program.shell;
  int opened = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    std::vector<int16_t> ids;
    for (int k = 0; k < 3 && shell.nb.FileOpen(folder + name, 0); ++k) {
      QCoreApplication::processEvents();
      ids.push_back(shell.win.WinGetActiveId());
    }
    if (ids.empty()) continue;  // a dataset kind without a sweep window
    ++opened;
    EXPECT_EQ(ids.size(), 3u);
    if (ids.size() != 3u) continue;
    const QString render = kRenders + QFileInfo(name).completeBaseName();
    QDir().mkpath(kRenders);
    {
      SCOPED_TRACE("default size");
      EXPECT_TRUE(shell.win.WinIsDefaultSize(ids[0]));
      ExpectReadable(c, ids[0]);
      c.program.main.sweepForms().form(ids[0])->PbGraph()->image().save(render + ".png");
    }
    {
      // Three side by side: each a third of the area's width.
      SCOPED_TRACE("a tiled third");
      shell.win.WinArrange(2);
      QCoreApplication::processEvents();
      const QSize area = c.program.main.mdiArea()->viewport()->size();
      EXPECT_LE(c.program.main.windowHost().graphSize(ids[0]).width(), area.width() / 3);
      ExpectReadable(c, ids[0]);
      // The three windows as they look, for a look (kept in the build folder).
      c.program.main.mdiArea()->grab().save(render + "-tiled.png");
    }
    {
      SCOPED_TRACE("maximised");
      shell.win.WinSetWindowState(2, ids[0], true);
      QCoreApplication::processEvents();
      ExpectReadable(c, ids[0]);
      c.program.main.sweepForms().form(ids[0])->PbGraph()->image().save(render + "-max.png");
    }
    for (int16_t id : ids) {
      shell.win.WinSetModified(false, id);
      shell.win.WinClose(id);
    }
    QCoreApplication::processEvents();
  }
  return opened;
}

TEST(ReadableWindows, EveryDatasetAtTheDefaultSizeATiledThirdAndMaximised) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const QString folder = test::FolderOf(c.home);
  const QStringList names = QDir(folder).entryList({"*.set"}, QDir::Files, QDir::Name);
  EXPECT_GE(ExpectEveryFileReadable(c, folder, names), 10);
}

// The sample datasets (reflection and Smith chart, the TV standards' views, emission masks,
// distance to fault, power meter, a band with markers and a limit line) and the sample
// sweep-window file holding four sweeps.
TEST(ReadableWindows, EverySampleAtTheDefaultSizeATiledThirdAndMaximised) {
  Composed c;
  ASSERT_TRUE(c.started);
  const QString folder = test::FolderOf(c.home) + "samples/";
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_EQ(
      QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {"--samples", folder}),
      0);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/vdkview_make_samples"), {folder}), 0);
  const QStringList names = QDir(folder).entryList({"*.set", "*.swp"}, QDir::Files, QDir::Name);
  ASSERT_TRUE(names.contains(QStringLiteral("uhf-band.swp")));
  EXPECT_EQ(ExpectEveryFileReadable(c, folder, names), names.size());
}

bool SameLayout(const SwpSwWin& a, const SwpSwWin& b) {
  const auto same = [](const SwpSwRect& x, const SwpSwRect& y) {
    return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
  };
  SwpSwWin x = a, y = b;
  return same(x.paneRectA, y.paneRectA) && same(x.paneRectB, y.paneRectB) &&
         same(x.paneRectC, y.paneRectC) && same(x.paneRectD, y.paneRectD) &&
         same(x.paneRectE, y.paneRectE) && SwGraphFont(x).fontSize == SwGraphFont(y).fontSize &&
         SwPaneFont(x).fontSize == SwPaneFont(y).fontSize &&
         SwScaleFont(x).fontSize == SwScaleFont(y).fontSize;
}

// The window as first shown is readable, and its layout and picture are those that maximising
// and restoring it give.
void ExpectLaidOutAsAfterAResize(Composed& c, int16_t id) {
  Workspace& shell = c.program.shell;
  MfSweep* form = c.program.main.sweepForms().form(id);
  ASSERT_NE(form, nullptr);
  const SwpSwWin first = *shell.swp.swWinOfWindow(id);
  const QImage shown = form->PbGraph()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ExpectReadable(c, id);
  shell.win.WinSetWindowState(2, id, true);
  QCoreApplication::processEvents();
  shell.win.WinSetWindowState(0, id, true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(SameLayout(first, *shell.swp.swWinOfWindow(id)));
  EXPECT_EQ(form->PbGraph()->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
}

TEST(ReadableWindows, DisplaySweepsFirstPictureIsLaidOutAsAfterAResize) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  kxscpi::testing::Sim sim;
  const QString active = QString::fromStdString(sim.rootPath(".system/active.set"));
  QDir().mkpath(QFileInfo(active).absolutePath());
  test::WriteFile(active, test::FileBytes(test::FolderOf(c.home) + "spectrum.set"));
  ASSERT_TRUE(c.ConnectInstrument(sim.port()));
  // The fixture reads as a sweep still running: stopped once it has been drawn.
  const auto draw = c.StopSweepsOnceDrawn();
  ASSERT_TRUE(shell.nb.commands.run(Cmd::SwCmdDisplaySweep, 0));
  QCoreApplication::processEvents();
  shell.nb.DrawSweepWindow = draw;
  const int16_t id = shell.win.WinGetActiveId();
  ASSERT_GT(id, 0);
  ExpectLaidOutAsAfterAResize(c, id);
  shell.libs.kxscpi().api().scpiDisconnect();
}

TEST(ReadableWindows, AnImportedSweepFilesFirstPictureIsLaidOutAsAfterAResize) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  const QString folder = test::FolderOf(c.home);
  ASSERT_TRUE(shell.nb.FileOpen(folder + "spectrum.set", 0));
  const int16_t exported = shell.win.WinGetActiveId();
  QString reason;
  ASSERT_TRUE(c.program.exports.csv.SaveCsvFile(folder + "exported.csv", exported, reason));
  shell.win.WinSetModified(false, exported);
  shell.win.WinClose(exported);
  QCoreApplication::processEvents();
  ASSERT_TRUE(shell.nb.FileOpen(folder + "exported.csv", 0));
  QCoreApplication::processEvents();
  const int16_t id = shell.win.WinGetActiveId();
  ASSERT_TRUE(shell.win.WinIsSweepWindow(id));
  ExpectLaidOutAsAfterAResize(c, id);
}

// A label drawn left of the graph: its value and the y of its middle.
struct Label {
  double value;
  int32_t y;
};

TEST(ReadableWindows, EachHalfOfASplitGraphIsLabelledWithItsOwnScale) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  // The network-analyzer window with its phase trace (trace 2) switched on: magnitude above,
  // phase below.
  const int16_t id = c.Open("network-analyzer.set");
  ASSERT_GT(id, 0);
  const std::vector<int16_t> chain = shell.swp.chainOfWindow(id);
  ASSERT_EQ(chain.size(), 2u);
  shell.swp.regOfSweep(chain[1])->RgTraceSettings.showTrace = 1;
  SwInitPlotScales(shell.swp, id);
  shell.win.WinRedraw(id, true);
  QCoreApplication::processEvents();
  const SwpSwPlot& lower = *shell.swp.plot(chain[1]);
  ASSERT_EQ(lower.plotByteB, 2);
  ASSERT_TRUE(SwIsSplit(*shell.swp.plot(chain[0])));
  ASSERT_TRUE(SwIsSplit(lower));
  QDir().mkpath(kRenders);
  c.program.main.sweepForms().form(id)->PbGraph()->image().save(kRenders +
                                                                "network-analyzer-split.png");

  const SwpSwRect graph = shell.swp.swWinOfWindow(id)->paneRectB;
  std::vector<Label> labels;
  for (const DrawnText& t : c.Texts(id)) {
    bool number = false;
    const double v = t.text.toDouble(&number);
    if (number && t.rect.right() < graph.left) labels.push_back({v, t.rect.center().y()});
  }
  EXPECT_EQ(labels.size(), 12u);
  for (int16_t s : chain) {
    const SwpSwPlot& p = *shell.swp.plot(s);
    SCOPED_TRACE(p.plotByteB == 1 ? "upper" : "lower");
    const double h = p.pixelRect.bottom - p.pixelRect.top;
    for (int i = 0; i <= 5; ++i) {
      const double want = p.yMax - (p.yMax - p.yMin) / 5 * i;
      const int32_t y = static_cast<int32_t>(std::lround(p.pixelRect.top + i * h / 5));
      const auto at = std::find_if(labels.begin(), labels.end(),
                                   [y](const Label& l) { return std::abs(l.y - y) <= 2; });
      ASSERT_NE(at, labels.end()) << "no label at the grid line " << i << " (y " << y << ")";
      EXPECT_NEAR(at->value, want, std::abs(p.yMax - p.yMin) / 1000) << i;
    }
  }
}

TEST(ReadableWindows, TheXScrollBarOfAZoomedWindowSitsBetweenTheXValuesAndTheFooter) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  const int16_t id = c.Open("spectrum.set");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(shell.nb.commands.run(Cmd::WinCmdZoomIn, 0));
  QCoreApplication::processEvents();
  const QScrollBar* bar = c.program.main.sweepForms().form(id)->HsX();
  ASSERT_FALSE(bar->isHidden());
  const SwpSwWin& w = *shell.swp.swWinOfWindow(id);
  const QRect picture = RectOf(SwpSwWin(w).paneRectA);
  // The x-axis values keep their 16 rows under the graph.
  EXPECT_GT(bar->y(), w.paneRectB.bottom + SwScaleX(shell.swp, shell.win.WinGetFmId(id), 16));
  EXPECT_TRUE(picture.contains(bar->geometry()));
  for (const DrawnText& t : c.Texts(id))
    EXPECT_FALSE(t.rect.intersects(bar->geometry())) << t.text.toStdString();
}

TEST(ReadableWindows, ASweepDroppedOnATiledWindowsGraphJoinsThatWindow) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  std::vector<int16_t> ids;
  for (int k = 0; k < 2; ++k) {
    ids.push_back(c.Open("spectrum.set"));
    ASSERT_GT(ids.back(), 0);
  }
  shell.win.WinArrange(2);
  QCoreApplication::processEvents();
  const int16_t source = ids[0], target = ids[1];
  // What a drag from the first window's graph carries.
  const QStringList types = shell.nb.DragDropSweepTypes();
  const int16_t kind = DragDropGetSweepFormat(shell.swp, source, 1);
  ASSERT_GE(kind, 1);
  QMimeData data;
  data.setData(types[kind - 1], shell.nb.DragDropSweepToBar(shell.swp.SwGetActiveSweep(source)));
  // Released in the middle of the second window's graph, as the platform delivers it: to the
  // main window, which finds the widget under the pointer.
  MfSweep* form = c.program.main.sweepForms().form(target);
  const SwpSwRect g = shell.swp.swWinOfWindow(target)->paneRectB;
  const QPoint inGraph((g.left + g.right) / 2, (g.top + g.bottom) / 2);
  QWidget& main = c.program.main;
  const QPointF at = form->PbGraph()->mapTo(&main, inGraph);
  QWindow* window = main.windowHandle();
  ASSERT_NE(window, nullptr);
  const int windows = shell.win.WinCountByKind(swp::kKindSweep);
  const int16_t sweeps = shell.swp.SwGetNrOfSweeps(target);
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  QDragMoveEvent move(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &drop);
  QCoreApplication::processEvents();
  EXPECT_EQ(shell.swp.SwGetNrOfSweeps(target), sweeps + 1);
  EXPECT_EQ(shell.win.WinCountByKind(swp::kKindSweep), windows);
  EXPECT_EQ(shell.swp.SwGetNrOfSweeps(source), 1);

  // The same drop handed to the main window (where the platform still saw its background): the
  // pointer is over the second window's graph, so it joins that window.
  EXPECT_TRUE(c.program.main.dropData(&data, at.toPoint(), nullptr));
  QCoreApplication::processEvents();
  EXPECT_EQ(shell.swp.SwGetNrOfSweeps(target), sweeps + 2);
  EXPECT_EQ(shell.win.WinCountByKind(swp::kKindSweep), windows);
}

TEST(ReadableWindows, AWindowOpenedWhileAnotherIsMaximisedGetsItsOwnSize) {
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.program.shell;
  const QString folder = test::FolderOf(c.home);
  ASSERT_TRUE(shell.nb.FileOpen(folder + "spectrum.set", 0));
  shell.win.WinSetWindowState(2, shell.win.WinGetActiveId(), true);
  QCoreApplication::processEvents();
  MdiWindowHost& host = c.program.main.windowHost();
  {
    SCOPED_TRACE("a sweep window");
    ASSERT_TRUE(shell.nb.FileOpen(folder + "spectrum.set", 0));
    QCoreApplication::processEvents();
    const int16_t id = shell.win.WinGetActiveId();
    shell.win.WinSetWindowState(0, id, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.win.WinIsDefaultSize(id));
    ExpectReadable(c, id);
  }
  {
    // A picture opens in a screen window at the picture's size.
    SCOPED_TRACE("a screen window");
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder + "screen.png"));
    shell.win.WinSetWindowState(2, shell.win.WinGetActiveId(), true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(shell.nb.FileOpen(folder + "screen.png", 0));
    QCoreApplication::processEvents();
    const int16_t id = shell.win.WinGetActiveId();
    ASSERT_EQ(shell.win.WinGetKind(id), swp::kKindScreen);
    shell.win.WinSetWindowState(0, id, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.graphSize(id), QSize(320, 240));
  }
}

// Three tiled windows, the active one closed with Ctrl+F4 (another minimised or not), then Tile
// Vertical (Shift+F6): a window is active again and the windows left share the whole width.
TEST(ReadableWindows, TileVerticalAfterClosingOneOfThreeFillsTheArea) {
  for (const bool minimised : {false, true}) {
    SCOPED_TRACE(minimised ? "another minimised" : "all normal");
    Composed c;
    ASSERT_TRUE(c.started);
    ASSERT_TRUE(c.MakeFixtures());
    Workspace& shell = c.program.shell;
    MfMain& main = c.program.main;
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    std::vector<int16_t> ids;
    for (int k = 0; k < 3; ++k) {
      ids.push_back(c.Open("spectrum.set"));
      ASSERT_GT(ids.back(), 0);
    }
    QTest::keyClick(&main, Qt::Key_F6, Qt::ShiftModifier);
    MdiWindowHost& host = main.windowHost();
    if (minimised) host.frame(ids[0])->showMinimized();
    // The third activated by a click on its title bar.
    QTest::mouseClick(host.frame(ids[2]), Qt::LeftButton, {},
                      QPoint(host.frame(ids[2])->width() / 2, 6));
    QCoreApplication::processEvents();
    ASSERT_EQ(shell.win.WinGetActiveId(), ids[2]);
    QTest::keyClick(&main, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_FALSE(shell.win.WinExists(ids[2]));
    EXPECT_GT(shell.win.WinGetActiveId(), 0);
    QTest::keyClick(&main, Qt::Key_F6, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    const int width = main.mdiArea()->viewport()->width();
    int covered = 0;
    for (int16_t id : {ids[0], ids[1]})
      if (!host.frame(id)->isMinimized()) covered += host.frame(id)->width();
    EXPECT_EQ(covered, width);
  }
}

}  // namespace readable_windows_test
}  // namespace vdk
