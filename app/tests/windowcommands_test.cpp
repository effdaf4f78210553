// The window and view commands on sweep windows of the composed program offscreen, as a user
// gives them: the description under the graph, the View menu's pane switches, Cascade, Save As
// of a sweep file, Auto Tile across a restart, a sweep dragged over a window that refuses it, a
// refused exit, the modified mark after a CSV save, the scroll bar after a zoom, a marker stepped
// with an arrow key, the View menu following the window picked with the mouse and the window
// commands greyed once the last window is closed by its frame.
#include <gtest/gtest.h>

#include <QDragMoveEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/sweepDrag.h"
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
