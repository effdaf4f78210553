// The window and view commands on sweep windows of the composed program offscreen, as a user
// gives them: the description under the graph, the View menu's pane switches, Cascade, Save As
// of a sweep file, Auto Tile across a restart, a sweep dragged over a window that refuses it, a
// sweep dragged with the mouse onto another window (also on X11, through the toolkit's drag
// loop), a refused exit, the modified mark after a CSV save, the scroll bar after a zoom, a marker
// stepped with an arrow key, the View menu following the window picked with the mouse and the
// window commands greyed once the last window is closed by its frame.
#include <gtest/gtest.h>

#include <QDir>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/swpMouse.h"
#include "modules/sweep/swpScroll.h"
#include "program/Program.h"
#include "qt_support.h"
#include "tests/composed_program.h"
#include "tests/save_as_dialog.h"

namespace vdk {
namespace {

struct Commands : test::ComposedProgram {
  explicit Commands(const QString& settingsName = {}, const QByteArray& settings = {})
      : test::ComposedProgram(settingsName, settings) {
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1600, 1000);
    program.main.activateWindow();
    std::ignore = QTest::qWaitForWindowActive(&program.main);
    folder = test::FolderOf(home);
  }
  Workspace& shell() { return program.shell; }
  MfMain& main() { return program.main; }
  MdiWindowHost& host() { return program.main.windowHost(); }
  MfSweep* form(int16_t id) { return program.main.sweepForms().form(id); }
  int16_t OpenFile(const QString& name) {
    program.instrument.files.openDialog = [this, name](const QString&, const QString&,
                                                       const QString&) {
      return QStringList{folder + name};
    };
    main().item("MnFileOpen")->trigger();
    QCoreApplication::processEvents();
    return shell().win.WinGetActiveId();
  }
  // Ctrl+S with `name` (in the program's folder) typed into the save dialog; the name the
  // dialog proposed.
  QString SaveAs(const QString& name) {
    const test::SaveAsOutcome out = test::SaveAs(main(), folder + name);
    EXPECT_TRUE(out.shown);
    return out.proposed;
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&main(), key, mods);
    QCoreApplication::processEvents();
  }
  QImage Picture(int16_t id) { return form(id)->PbGraph()->image(); }

  QString folder;
};

bool HasHeight(const SwpSwRect& r) {
  return r.bottom > r.top;
}

TEST(WindowCommands, DescriptionOnAndOffKeepsTheGraphAndGivesTheHeightBack) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const int16_t id = c.OpenFile("spectrum.set");
  ASSERT_GT(id, 0);
  QMdiSubWindow* frame = c.host().frame(id);
  MfSweep* form = c.form(id);
  const QSize size = frame->size();
  const QRect graph = form->PbGraph()->geometry();
  const QImage picture = c.Picture(id);

  c.Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(c.main().item("MnViewDescription")->isChecked());
  const QPlainTextEdit* box = form->TbDescription();
  ASSERT_TRUE(box->isVisible());
  // The graph keeps its place and picture; the description is added below it.
  EXPECT_EQ(form->PbGraph()->geometry(), graph);
  EXPECT_EQ(c.Picture(id), picture);
  EXPECT_GE(box->y(), graph.bottom());
  EXPECT_EQ(frame->width(), size.width());
  EXPECT_GE(frame->height(), size.height() + box->height());
  // Beside the centred box the window's back colour, as in the box and around the graph.
  ASSERT_GT(box->x(), 1);
  const int32_t bgr = c.shell().win.WinGetBackColor(id);
  const QColor back(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  const QImage drawn = form->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(box->x() / 2, box->y() + box->height() / 2), back);
  EXPECT_EQ(drawn.pixelColor(box->x() + box->width() / 2, box->y() + box->height() / 2), back);

  c.Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_FALSE(c.main().item("MnViewDescription")->isChecked());
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(frame->size(), size);
  EXPECT_EQ(form->PbGraph()->geometry(), graph);
  EXPECT_EQ(c.Picture(id), picture);
  EXPECT_TRUE(c.shell().win.WinIsDefaultSize(id));
}

// Each pane switch of the View menu: enabled, checked while its pane is drawn, and the click
// switches the pane and its check mark (a window opened from a file, no instrument connected).
TEST(WindowCommands, TheViewMenuSwitchesEachPaneWithItsCheckMark) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const int16_t id = c.OpenFile("spectrum-channel-power.set");
  ASSERT_GT(id, 0);
  Workspace& shell = c.shell();
  const auto window = [&] { return *shell.swp.swWinOfWindow(id); };
  struct Case {
    const char* item;
    std::function<bool()> drawn;
  };
  const std::vector<Case> cases = {
      {"MnViewMeasSetup", [&] { return HasHeight(window().paneRectC); }},
      {"MnViewMeasResults", [&] { return HasHeight(window().paneRectD); }},
      {"MnViewResult", [&] { return shell.swp.win(id)->showResultTable != 0; }},
      {"MnViewGrid", [&] { return window().paneFlagA != 0; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    QAction* item = c.main().item(k.item);
    const QImage before = c.Picture(id);
    const bool was = k.drawn();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->isChecked(), was);
    item->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(k.drawn(), !was);
    EXPECT_EQ(item->isChecked(), !was);
    EXPECT_NE(c.Picture(id), before);
    item->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(k.drawn(), was);
    EXPECT_EQ(item->isChecked(), was);
    EXPECT_EQ(c.Picture(id), before);
  }
}

TEST(WindowCommands, CascadeLeavesEveryTitleBarVisibleWithTheActiveWindowInFront) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  std::vector<int16_t> ids;
  for (int k = 0; k < 4; ++k) ids.push_back(c.OpenFile("spectrum-31.set"));
  c.Key(Qt::Key_F4, Qt::ShiftModifier);  // tiled, so that a title bar can be clicked
  QMdiSubWindow* clicked = c.host().frame(ids[1]);
  QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(clicked->width() / 2, 6));
  QCoreApplication::processEvents();
  ASSERT_EQ(c.shell().win.WinGetActiveId(), ids[1]);

  c.Key(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(c.shell().win.WinGetActiveId(), ids[1]);
  const QList<QMdiSubWindow*> stack = c.main().mdiArea()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_EQ(stack.size(), 4);
  EXPECT_EQ(stack.back(), clicked);
  for (qsizetype i = 0; i < stack.size(); ++i) {
    const QMdiSubWindow* w = stack[i];
    const int titleHeight = w->widget()->mapTo(w, QPoint()).y();
    const QRect title(w->geometry().topLeft(), QSize(w->width(), titleHeight));
    // Its left end (where the title text is) inside the area.
    EXPECT_TRUE(c.main().mdiArea()->viewport()->rect().contains(
        QRect(title.topLeft(), QSize(100, titleHeight))))
        << i;
    for (qsizetype j = i + 1; j < stack.size(); ++j)
      EXPECT_FALSE(stack[j]->geometry().intersects(title.adjusted(0, 0, 0, -1)))
          << i << " under " << j;
  }
}

TEST(WindowCommands, AfterSaveAsTheWindowIsTheSavedSweepFile) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const int16_t id = c.OpenFile("spectrum.set");
  ASSERT_GT(id, 0);
  EXPECT_TRUE(c.SaveAs("band.swp").isEmpty());  // a dataset's name is not proposed
  EXPECT_TRUE(QFileInfo(c.folder + "band.swp").size() > 100);
  EXPECT_EQ(c.host().frame(id)->windowTitle(), "band.swp");
  EXPECT_EQ(c.SaveAs("band-2.swp"), "band.swp");
  EXPECT_EQ(c.host().frame(id)->windowTitle(), "band-2.swp");
}

// A name typed without an extension takes that of the file type chosen in the save dialog.
TEST(WindowCommands, ANameWithoutExtensionTakesThatOfTheFileTypeChosen) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  ASSERT_GT(c.OpenFile("spectrum.set"), 0);
  struct Case {
    const char* typed;
    const char* type;
    const char* written;
  };
  for (const Case& k : {Case{"plain", "", "plain.swp"}, Case{"table", "CSV", "table.csv"}}) {
    EXPECT_TRUE(test::SaveAs(c.main(), c.folder + k.typed, k.type).shown) << k.typed;
    EXPECT_TRUE(QFileInfo::exists(c.folder + k.written))
        << k.written << " not in " << QDir(c.folder).entryList(QDir::Files).join(' ').toStdString();
  }
}

TEST(WindowCommands, AutoTileIsAppliedAfterARestart) {
  QString name;
  QByteArray settings;
  {
    Commands c;
    ASSERT_TRUE(c.started);
    c.main().item("MnWindowAutotile")->trigger();
    EXPECT_TRUE(c.main().item("MnWindowAutotile")->isChecked());
    ASSERT_TRUE(c.main().close());
    name = QFileInfo(c.shell().ini.IniGetFileName()).fileName();
    settings = test::FileBytes(c.shell().ini.IniGetFileName());
  }
  ASSERT_TRUE(settings.contains("AutoTile=1"));
  Commands c(name, settings);
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  EXPECT_TRUE(c.main().item("MnWindowAutotile")->isChecked());
  const int16_t a = c.OpenFile("spectrum-31.set");
  const int16_t b = c.OpenFile("spectrum-31.set");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, a);
  // One above the other, across the whole area.
  const int width = c.main().mdiArea()->viewport()->width();
  EXPECT_EQ(c.host().frame(a)->width(), width);
  EXPECT_EQ(c.host().frame(b)->width(), width);
  EXPECT_FALSE(c.host().frame(a)->geometry().intersects(c.host().frame(b)->geometry()));
}

// A sweep dragged over another window's graph: taken only where the drop would add it.
TEST(WindowCommands, ADragOverAWindowThatRefusesTheSweepIsRefused) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.shell();
  const int16_t spectrum = c.OpenFile("spectrum.set");
  const int16_t network = c.OpenFile("network-analyzer-31.set");
  const int16_t full = c.OpenFile("spectrum-31.set");
  const int16_t open = c.OpenFile("spectrum-31.set");
  c.Key(Qt::Key_F6, Qt::ShiftModifier);
  const QStringList types = shell.nb.DragDropSweepTypes();
  const auto dataOf = [&](int16_t source) {
    auto data = std::make_unique<QMimeData>();
    const int16_t kind = DragDropGetSweepFormat(shell.swp, source, 1);
    data->setData(types[kind - 1], shell.nb.DragDropSweepToBar(shell.swp.SwGetActiveSweep(source)));
    return data;
  };
  // Four sweeps in one window.
  for (int k = 0; k < 3; ++k)
    ASSERT_TRUE(c.main().dropData(
        dataOf(spectrum).get(),
        c.form(full)->PbGraph()->mapTo(&c.main(), c.form(full)->PbGraph()->rect().center()),
        nullptr));
  ASSERT_EQ(shell.swp.SwGetNrOfSweeps(full), 4);
  struct Case {
    const char* what;
    int16_t source, target;
    bool taken;
  };
  for (const Case& k : {Case{"a window with four sweeps", spectrum, full, false},
                        Case{"a format the window does not hold", network, open, false},
                        Case{"a window that takes it", spectrum, open, true}}) {
    SCOPED_TRACE(k.what);
    const auto data = dataOf(k.source);
    const QPoint at =
        c.form(k.target)->PbGraph()->mapTo(&c.main(), c.form(k.target)->PbGraph()->rect().center());
    QWindow* window = c.main().windowHandle();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    EXPECT_EQ(move.isAccepted(), k.taken);
    if (k.taken) {
      EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    }
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window, &leave);
    // Over the window's title bar nothing is taken.
    const QPoint title = c.host().frame(k.target)->mapTo(&c.main(), QPoint(40, 6));
    QDragMoveEvent overTitle(title, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &overTitle);
    EXPECT_FALSE(overTitle.isAccepted());
    QCoreApplication::sendEvent(window, &leave);
  }
}

// ---- a sweep dragged with the mouse onto another window ---------------------------------------

// A point of window `id`'s graph where a press of the left button starts dragging its active
// sweep (on its trace, or in its plot area where it has no trace diagram); (-1, -1) when none.
QPoint SweepDragStart(Commands& c, int16_t id) {
  Swp& swp = c.shell().swp;
  const int16_t active = swp.SwGetActiveSweep(id);
  const SwpSwPlot* plot = active > 0 ? swp.plot(active) : nullptr;
  if (!plot) return {-1, -1};
  const int16_t rg = swp.SwGetRgId(active);
  const bool trace = SwIsMarkerSupported(swp, rg) && SwHasTraceDiagram(swp, rg);
  const MouseEnv env = c.form(id)->mouseEnv();
  const SwpSwRect r = plot->pixelRect;
  for (int32_t x = r.left + (r.right - r.left) / 5; x < r.right; x += 5)
    for (int32_t y = r.top + 2; y < r.bottom - 2; ++y) {
      const QPoint p(x, y);
      if (HitTextPane(env.hit, id, p) || HitMarker(env.hit, id, p) ||
          HitDisplayLine(env.hit, id, p))
        continue;
      if (trace ? HitTrace(env.hit, id, p) == active : HitPlotArea(env.hit, id, p) == active)
        return p;
    }
  return {-1, -1};
}

// Drags the active sweep of window `from` with the left button from its graph through the
// points `via` (in the main window's pixels: where the pointer enters, ..., the drop point) and
// drops it on the last. On a display with a real drag loop (X11) the mouse does it all;
// offscreen, where the toolkit runs no drag loop, the press starts the drag and the drag's events
// go through the main window's QWindow from the first point on. The status bar's hint at the drop
// point (X11 only).
QString DragSweep(Commands& c, int16_t from, const std::vector<QPoint>& via) {
  QWidget& main = c.main();
  QWindow* window = main.windowHandle();
  const QPoint start = SweepDragStart(c, from);
  EXPECT_GE(start.x(), 0) << "no point of window " << from << " starts a drag";
  if (start.x() < 0 || via.empty()) return {};
  const QPoint begin = c.form(from)->PbGraph()->mapTo(&main, start);
  // Eight steps to each point, as a pointer moves.
  std::vector<QPoint> path;
  size_t entered = 0;
  QPoint last = begin;
  for (const QPoint& to : via) {
    for (int k = 1; k <= 8; ++k) path.push_back(last + (to - last) * k / 8);
    if (entered == 0) entered = path.size() - 1;
    last = to;
  }
  const QPoint drop = via.back();
  QString hint;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    // The press runs the drag loop until the release: the moves come from inside it.
    bool released = false;
    QTimer::singleShot(50, &main, [&] {
      for (const QPoint& p : path) {
        QTest::mouseMove(window, p);
        QTest::qWait(15);
      }
      hint = c.shell().sb.panelText(kPanelText).trimmed();
      QTest::mouseRelease(window, Qt::LeftButton, {}, drop);
      released = true;
    });
    QTest::mouseMove(window, begin);
    QTest::mousePress(window, Qt::LeftButton, {}, begin);
    EXPECT_TRUE(QTest::qWaitFor([&] { return released; }, 20000));
    QCoreApplication::processEvents();
    return hint;
  }
  QTest::mouseMove(window, begin);
  QTest::mousePress(window, Qt::LeftButton, {}, begin);
  QTest::mouseRelease(window, Qt::LeftButton, {}, begin);
  QCoreApplication::processEvents();
  Workspace& shell = c.shell();
  const QStringList types = shell.nb.DragDropSweepTypes();
  const int16_t kind = DragDropGetSweepFormat(shell.swp, from, 1);
  EXPECT_TRUE(kind >= 1 && kind <= types.size());
  if (kind < 1 || kind > types.size()) return {};
  QMimeData data;
  data.setData(types[kind - 1], shell.nb.DragDropSweepToBar(shell.swp.SwGetActiveSweep(from)));
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(path[entered], offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  for (size_t k = entered; k < path.size(); ++k) {
    QDragMoveEvent move(path[k], offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
  }
  QDropEvent dropped(QPointF(drop), offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &dropped);
  QCoreApplication::processEvents();
  return {};
}

// Two windows of one kind side by side; the left one's sweep dragged onto the middle of the right
// one's graph, coming in over its frame as a user's pointer does: the hint says the sweep drops and
// the release adds it to that window (spectrum, distance to fault, and a three-sweep sweep file
// and its twin).
TEST(SweepDrag, ASweepDraggedOntoAnotherWindowsGraphJoinsIt) {
  struct Case {
    const char* what;
    const char* file;
    int sweeps;  // of each window before the drag
  };
  for (const Case& k : {Case{"spectrum", "spectrum.set", 1},
                        Case{"distance to fault", "distance-to-fault-trace.set", 1},
                        Case{"three-sweep sweep file", "three.swp", 3}}) {
    SCOPED_TRACE(k.what);
    Commands c;
    ASSERT_TRUE(c.started);
    ASSERT_TRUE(c.MakeFixtures());
    c.main().setGeometry(0, 0, 1200, 860);
    QCoreApplication::processEvents();
    Workspace& shell = c.shell();
    if (k.sweeps > 1) {
      // The sweep file: a spectrum window that two more sweeps were dropped on, saved.
      const int16_t made = c.OpenFile("spectrum.set");
      ASSERT_GT(made, 0);
      const auto data = std::make_unique<QMimeData>();
      const QStringList types = shell.nb.DragDropSweepTypes();
      data->setData(types[DragDropGetSweepFormat(shell.swp, made, 1) - 1],
                    shell.nb.DragDropSweepToBar(shell.swp.SwGetActiveSweep(made)));
      for (int n = 1; n < k.sweeps; ++n)
        ASSERT_TRUE(c.main().dropData(
            data.get(),
            c.form(made)->PbGraph()->mapTo(&c.main(), c.form(made)->PbGraph()->rect().center()),
            nullptr));
      ASSERT_EQ(shell.swp.SwGetNrOfSweeps(made), k.sweeps);
      ASSERT_TRUE(c.program.instrument.files.FileSave(c.folder + k.file, made, true, true, true));
      shell.win.WinSetModified(false, made);
      shell.win.WinClose(made);
      QCoreApplication::processEvents();
    }
    const int16_t left = c.OpenFile(k.file);
    const int16_t right = c.OpenFile(k.file);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, left);
    c.Key(Qt::Key_F6, Qt::ShiftModifier);  // Window > Tile Vertically
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.main()));
    ASSERT_LT(c.host().frame(left)->x(), c.host().frame(right)->x());
    ASSERT_EQ(shell.swp.SwGetNrOfSweeps(right), k.sweeps);

    // In over the left edge of the right window's frame, then to the middle of its graph.
    QMdiSubWindow* frame = c.host().frame(right);
    const SwpSwRect g = shell.swp.swWinOfWindow(right)->paneRectB;
    const QString hint =
        DragSweep(c, left,
                  {frame->mapTo(&c.main(), QPoint(2, frame->height() / 2)),
                   c.form(right)->PbGraph()->mapTo(
                       &c.main(), QPoint((g.left + g.right) / 2, (g.top + g.bottom) / 2))});
    EXPECT_EQ(shell.swp.SwGetNrOfSweeps(right), k.sweeps + 1);
    EXPECT_EQ(shell.swp.SwGetNrOfSweeps(left), k.sweeps);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      EXPECT_TRUE(hint.startsWith("Drop sweep ")) << hint.toStdString();
    }
  }
}

// A sweep dragged out of its window over the title bar (where nothing is dropped) onto the empty
// area behind the windows: the hint says the sweep drops, and it opens in a new window.
TEST(SweepDrag, ASweepDraggedOverATitleBarOntoTheEmptyAreaOpensInANewWindow) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  c.main().setGeometry(0, 0, 1200, 860);
  QCoreApplication::processEvents();
  Workspace& shell = c.shell();
  const int16_t id = c.OpenFile("spectrum.set");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.main()));
  QMdiSubWindow* frame = c.host().frame(id);
  const QWidget* area = c.main().mdiArea()->viewport();
  const QPoint empty(area->width() - 20, area->height() - 20);
  ASSERT_FALSE(frame->geometry().contains(empty));
  const QString hint = DragSweep(
      c, id,
      {frame->mapTo(&c.main(), QPoint(frame->width() / 2, 6)),
       frame->mapTo(&c.main(), QPoint(frame->width() - 30, 6)), area->mapTo(&c.main(), empty)});
  EXPECT_EQ(shell.win.WinCountByKind(0), 2);
  const int16_t opened = shell.win.WinGetActiveId();
  EXPECT_NE(opened, id);
  EXPECT_EQ(shell.swp.SwGetNrOfSweeps(opened), 1);
  EXPECT_EQ(shell.swp.SwGetNrOfSweeps(id), 1);
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    EXPECT_TRUE(hint.startsWith("Drop sweep ")) << hint.toStdString();
  }
}

// A refused exit at File > Exit and at the main window's close box: Cancel to the save question
// of a modified window, or (as a server) No to the exit question. The program and its window stay
// open.
TEST(WindowCommands, ARefusedExitKeepsTheProgramAndItsWindowsOpen) {
  struct Case {
    const char* what;
    bool server, closeBox;
    MsgButton answer;
  };
  for (const Case& k : {Case{"File > Exit, Cancel to saving", false, false, kBtCancel},
                        Case{"close box, Cancel to saving", false, true, kBtCancel},
                        Case{"server, File > Exit, No to exiting", true, false, kBtNo},
                        Case{"server, close box, No to exiting", true, true, kBtNo}}) {
    SCOPED_TRACE(k.what);
    Commands c;
    ASSERT_TRUE(c.started);
    ASSERT_TRUE(c.MakeFixtures());
    if (!k.server) c.shell().prj.PrjMode = kModeNormal;
    const int16_t id = c.OpenFile("spectrum.set");
    ASSERT_GT(id, 0);
    c.shell().win.WinSetModified(true, id);
    test::ScriptedPresenter presenter(c.shell());
    presenter.script = {k.answer};
    c.shell().presenter = &presenter;
    if (k.closeBox)
      EXPECT_FALSE(c.main().close());
    else
      c.main().item("MnFileExit")->trigger();
    QCoreApplication::processEvents();
    c.shell().presenter = nullptr;
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(c.main().isVisible());
    EXPECT_TRUE(c.shell().win.WinExists(id));
    EXPECT_TRUE(c.host().frame(id)->isVisible());
    EXPECT_TRUE(c.shell().prj.PrjIsReady());
  }
}

TEST(WindowCommands, SavingAsCsvClearsTheModifiedMark) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const int16_t id = c.OpenFile("spectrum.set");
  ASSERT_GT(id, 0);
  c.shell().win.WinSetModified(true, id);
  c.SaveAs("export.csv");
  EXPECT_GT(QFileInfo(c.folder + "export.csv").size(), 100);
  EXPECT_FALSE(c.shell().win.WinIsModified(id));
}

// After each zoom the x bar's thumb sits where the scroll model puts it (not where it was).
TEST(WindowCommands, AfterAZoomTheScrollBarsThumbIsTheModels) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  Workspace& shell = c.shell();
  const int16_t id = c.OpenFile("spectrum-markers.set");
  ASSERT_GT(id, 0);
  QScrollBar* bar = c.form(id)->HsX();
  const auto model = [&] {
    ScrollBarModel m;
    m.min = bar->minimum();
    m.max = bar->maximum();
    m.value = bar->value();
    SwSetupHScroll(shell.swp, id, m);
    return m;
  };
  std::vector<int> values;
  for (const char* item : {"MnViewZoomIn", "MnViewZoomIn", "MnViewZoomOut"}) {
    SCOPED_TRACE(item);
    c.main().item(item)->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(bar->isHidden());
    const ScrollBarModel m = model();
    EXPECT_EQ(bar->maximum(), m.max);
    EXPECT_EQ(bar->value(), m.value);
    values.push_back(bar->value());
  }
  // The thumb moved with the zooms (a bar left where it was would show the same place).
  EXPECT_NE(values[0], values[1]);
  // A pan by the bar's page step: the window shows the place the thumb was moved to.
  QTest::keyClick(bar, Qt::Key_PageDown);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar->value(), model().value);
}

// An arrow key on the graph steps marker 1, and the graph shows it at its new place before the
// key returns (nothing waits for the event loop).
TEST(WindowCommands, AnArrowKeyStepsTheMarkerAndTheGraphIsDrawnAtOnce) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const int16_t id = c.OpenFile("spectrum-markers.set");
  ASSERT_GT(id, 0);
  Workspace& shell = c.shell();
  ASSERT_TRUE(SwGetMarkerEnabled(shell.swp, id, 1));
  const double was = SwGetMarkerPosition(shell.swp, id, 1);
  const QImage before = c.Picture(id);
  QTest::keyClick(c.form(id)->PbGraph(), Qt::Key_Right);
  EXPECT_GT(SwGetMarkerPosition(shell.swp, id, 1), was);
  const QImage after = c.Picture(id);
  EXPECT_NE(after, before);
  // What the graph shows is the window as drawn from its records now.
  QCoreApplication::processEvents();
  EXPECT_EQ(c.Picture(id), after);
}

// The View menu's check marks are those of the window the mouse picks, not of the one before.
TEST(WindowCommands, TheViewMenuFollowsTheWindowPickedWithTheMouse) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const int16_t first = c.OpenFile("spectrum-31.set");
  const int16_t second = c.OpenFile("spectrum-31.set");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  c.Key(Qt::Key_F4, Qt::ShiftModifier);  // tiled, so that each title bar can be clicked
  const auto pick = [&](int16_t id) {
    QMdiSubWindow* frame = c.host().frame(id);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, 6));
    QCoreApplication::processEvents();
    return c.shell().win.WinGetActiveId() == id;
  };
  ASSERT_TRUE(pick(second));
  QAction* grid = c.main().item("MnViewGrid");
  ASSERT_TRUE(grid->isChecked());
  grid->trigger();  // the second window's grid off
  QCoreApplication::processEvents();
  ASSERT_FALSE(grid->isChecked());
  ASSERT_TRUE(pick(first));
  EXPECT_TRUE(grid->isChecked());
  ASSERT_TRUE(pick(second));
  EXPECT_FALSE(grid->isChecked());
}

// The last window closed by its frame (as its title bar's close button does) leaves none active:
// the commands on a window grey out.
TEST(WindowCommands, TheLastWindowClosedByItsFrameGreysTheWindowCommands) {
  Commands c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const int16_t id = c.OpenFile("spectrum-31.set");
  ASSERT_GT(id, 0);
  const std::vector<const char*> items = {"MnViewGrid", "MnViewZoomIn", "MnFileSaveAs"};
  for (const char* item : items) ASSERT_TRUE(c.main().item(item)->isEnabled()) << item;
  c.host().frame(id)->close();
  QCoreApplication::processEvents();
  ASSERT_FALSE(c.shell().win.WinExists(id));
  EXPECT_EQ(c.shell().win.WinGetActiveId(), 0);
  for (const char* item : items) EXPECT_FALSE(c.main().item(item)->isEnabled()) << item;
}

}  // namespace
}  // namespace vdk
