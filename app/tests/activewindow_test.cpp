// Which window a command reaches in the composed program offscreen: a window opened (File >
// Open of a dataset or a sweep file, Display Sweep, a dropped file) or picked in the Window menu
// (also a minimised one) is in front and active for the next commands, with the other windows
// tiled, cascaded or the active one maximised. Judged from the files that Save As writes. Where
// a window opens: wholly in view (or maximised) while the active one is maximised, tiled in with
// Auto Tile on.
#include <gtest/gtest.h>
#include <sim_process.h>

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "forms/instrument/FmConnect.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/instrument/connectDialog.h"
#include "program/Program.h"
#include "qt_support.h"
#include "tests/composed_program.h"
#include "tests/save_as_dialog.h"

namespace vdk {
namespace {

struct Composed : test::ComposedProgram {
  Composed() {
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1600, 1000);
    program.main.activateWindow();
    std::ignore = QTest::qWaitForWindowActive(&program.main);
    QCoreApplication::processEvents();
    folder = test::FolderOf(home);
  }
  Workspace& shell() { return program.shell; }
  MfMain& main() { return program.main; }
  // File > Open with the open dialog answering `path`.
  void MenuOpen(const QString& path) {
    program.instrument.files.openDialog = [path](const QString&, const QString&, const QString&) {
      return QStringList{path};
    };
    main().item("MnFileOpen")->trigger();
    QCoreApplication::processEvents();
  }
  // What Save As writes for window `id` (written without the dialog).
  QByteArray Reference(int16_t id, const QString& name) {
    const QString path = folder + "ref-" + name;
    QFile::remove(path);
    std::ignore = program.instrument.files.FileSave(path, id, true, true, true);
    return test::FileBytes(path);
  }
  // A local file dropped onto the document area's background.
  void DropFile(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget& m = main();
    const QPoint at = main().mdiArea()->mapTo(&m, QPoint(3, 3));
    QWindow* window = m.windowHandle();
    const Qt::DropActions offered = Qt::CopyAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QCoreApplication::processEvents();
  }
  // The connection dialog's Dataset page over the program's folder: `name` selected and Open
  // clicked (a dataset file of the PC displayed in a new window).
  void DisplayFromFile(const QString& name) {
    program.instrument.datasets.FcPcFolder = folder;
    program.shell.ini.IniWriteDatasetPcPath(program.shell.ini.IniGetFileName(), folder);
    FmConnect dialog(program.shell, program.instrument.con, program.instrument.datasets,
                     program.instrument.link);
    program.instrument.PrepareConnectDialog(dialog);
    dialog.showModeless();
    dialog.TcConnect()->setCurrentIndex(kPageDataset);
    for (int i = 0; i < dialog.LvPc()->topLevelItemCount(); ++i)
      dialog.LvPc()->topLevelItem(i)->setSelected(dialog.LvPc()->topLevelItem(i)->text(0) == name);
    dialog.BtOpen()->click();
    QCoreApplication::processEvents();
  }
  // The Window menu opened and the entry of window `id` clicked.
  bool PickInWindowMenu(int16_t id) {
    QMenu* menu = main().menu("MnWindow");
    menu->popup(main().mapToGlobal(QPoint(40, 40)));
    if (!QTest::qWaitForWindowExposed(menu)) return false;
    const QString title = main().windowHost().frame(id)->windowTitle();
    for (QAction* a : menu->actions())
      if (a->objectName().startsWith("MnWindowList") && a->text().endsWith(" " + title)) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QCoreApplication::processEvents();
        return true;
      }
    menu->hide();
    return false;
  }

  QString folder;
};

enum class Arrangement { Tiled, Cascaded, Maximised };
enum class Opener {
  FileOpenDataset,
  FileOpenSweepFile,
  DisplaySweep,
  DisplayFromFile,
  Drop,
  WindowMenu,
  WindowMenuMinimised
};

// Opens another window as `opener` does: a dataset (`other`) or the sweep file through File >
// Open, Display Sweep, Display from file, or `other` dropped on the main window. The Window
// menu's openers pick an open window instead, and do nothing here.
void OpenBy(Composed& c, Opener opener, const QString& other) {
  switch (opener) {
    case Opener::FileOpenDataset:
      c.MenuOpen(other);
      break;
    case Opener::FileOpenSweepFile:
      c.MenuOpen(c.folder + "other.swp");
      break;
    case Opener::DisplaySweep:
      c.main().item("MnInstrDispSw")->trigger();
      QCoreApplication::processEvents();
      break;
    case Opener::DisplayFromFile:
      c.DisplayFromFile("network-analyzer.set");
      break;
    case Opener::Drop:
      c.DropFile(other);
      break;
    case Opener::WindowMenu:
    case Opener::WindowMenuMinimised:
      break;
  }
}

const char* NameOf(Arrangement a) {
  return a == Arrangement::Tiled ? "tiled" : a == Arrangement::Cascaded ? "cascaded" : "maximised";
}
const char* NameOf(Opener o) {
  switch (o) {
    case Opener::FileOpenDataset:
      return "File > Open of a dataset";
    case Opener::FileOpenSweepFile:
      return "File > Open of a sweep file";
    case Opener::DisplaySweep:
      return "Display Sweep";
    case Opener::DisplayFromFile:
      return "Open on the connection dialog's Dataset page";
    case Opener::Drop:
      return "a dropped file";
    case Opener::WindowMenu:
      return "a pick in the Window menu";
    case Opener::WindowMenuMinimised:
      return "a pick of a minimised window in the Window menu";
  }
  return "";
}

TEST(ActiveWindow, TheWindowOpenedOrPickedIsTheOneTheNextCommandsSave) {
  for (const Arrangement arrangement :
       {Arrangement::Tiled, Arrangement::Cascaded, Arrangement::Maximised}) {
    SCOPED_TRACE(NameOf(arrangement));
    Composed c;
    ASSERT_TRUE(c.started);
    ASSERT_TRUE(c.MakeFixtures());
    Workspace& shell = c.shell();
    MdiWindowHost& host = c.main().windowHost();
    // The window the commands must reach shows another dataset than the others.
    const QString other = c.folder + "network-analyzer.set";
    ASSERT_TRUE(shell.nb.FileOpen(other, 0));
    QCoreApplication::processEvents();
    const int16_t first = shell.win.WinGetActiveId();
    ASSERT_TRUE(
        c.program.instrument.files.FileSave(c.folder + "other.swp", first, true, true, true));
    shell.win.WinSetModified(false, first);
    // Display Sweep shows the simulated instrument's active dataset: the same one.
    kxscpi::testing::Sim sim;
    const QString active = QString::fromStdString(sim.rootPath(".system/active.set"));
    QDir().mkpath(QFileInfo(active).absolutePath());
    test::WriteFile(active, test::FileBytes(other));
    ASSERT_TRUE(c.ConnectInstrument(sim.port()));
    const auto draw = c.StopSweepsOnceDrawn();

    int saves = 0;
    for (const Opener opener :
         {Opener::FileOpenDataset, Opener::FileOpenSweepFile, Opener::DisplaySweep,
          Opener::DisplayFromFile, Opener::Drop, Opener::WindowMenu, Opener::WindowMenuMinimised}) {
      SCOPED_TRACE(NameOf(opener));
      c.main().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&c.main()));
      // Three windows of another dataset, arranged.
      std::vector<int16_t> rest;
      for (int k = 0; k < 3; ++k) {
        c.MenuOpen(c.folder + "spectrum.set");
        rest.push_back(shell.win.WinGetActiveId());
      }
      switch (arrangement) {
        case Arrangement::Tiled:
          QTest::keyClick(&c.main(), Qt::Key_F4, Qt::ShiftModifier);
          break;
        case Arrangement::Cascaded:
          QTest::keyClick(&c.main(), Qt::Key_F5, Qt::ShiftModifier);
          break;
        case Arrangement::Maximised:
          host.frame(rest.back())->showMaximized();
          break;
      }
      QCoreApplication::processEvents();
      // A click on another window's title bar first (the maximised one covers the others).
      if (arrangement != Arrangement::Maximised) {
        QMdiSubWindow* clicked = host.frame(rest[1]);
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(clicked->width() / 2, 6));
        QCoreApplication::processEvents();
        ASSERT_EQ(shell.win.WinGetActiveId(), rest[1]);
      }

      int16_t target = 0;
      switch (opener) {
        case Opener::FileOpenDataset:
        case Opener::FileOpenSweepFile:
        case Opener::DisplaySweep:
        case Opener::DisplayFromFile:
        case Opener::Drop:
          OpenBy(c, opener, other);
          break;
        case Opener::WindowMenu:
          ASSERT_TRUE(c.PickInWindowMenu(first));
          target = first;
          break;
        case Opener::WindowMenuMinimised:
          host.frame(first)->showMinimized();
          QCoreApplication::processEvents();
          ASSERT_TRUE(c.PickInWindowMenu(first));
          target = first;
          break;
      }
      if (target == 0)
        for (int16_t id = 1; id <= swp::kWindows; ++id)
          if (shell.win.WinExists(id) && id != first &&
              std::find(rest.begin(), rest.end(), id) == rest.end())
            target = id;
      ASSERT_GT(target, 0);
      EXPECT_EQ(shell.win.WinGetActiveId(), target);
      EXPECT_EQ(c.main().mdiArea()->subWindowList(QMdiArea::StackingOrder).back(),
                host.frame(target));
      EXPECT_FALSE(host.frame(target)->isMinimized());  // a minimised window picked shows again

      const QByteArray csv = c.Reference(target, "target.csv");
      const QByteArray png = c.Reference(target, "target.png");
      ASSERT_GT(csv.size(), 100);
      ASSERT_GT(png.size(), 100);
      ASSERT_NE(csv, c.Reference(rest[1], "other.csv"));
      for (const char* ext : {".csv", ".png"}) {
        SCOPED_TRACE(ext);
        const QString path = c.folder + QStringLiteral("saved-%1%2").arg(++saves).arg(ext);
        ASSERT_TRUE(test::SaveAs(c.main(), path).shown);
        EXPECT_EQ(test::FileBytes(path), QString(ext) == ".csv" ? csv : png);
        EXPECT_EQ(shell.win.WinGetActiveId(), target);
      }

      // The windows of this round closed again (the first one stays for the menu's pick).
      for (int16_t id = 1; id <= swp::kWindows; ++id)
        if (shell.win.WinExists(id) && id != first) {
          shell.win.WinSetModified(false, id);
          shell.win.WinClose(id);
        }
      shell.win.WinSetModified(false, first);
      if (host.frame(first)->isMaximized()) host.frame(first)->showNormal();
      QCoreApplication::processEvents();
    }
    shell.nb.DrawSweepWindow = draw;
    shell.libs.kxscpi().api().scpiDisconnect();
  }
}

// Each opener while the active window is maximised in a main window smaller than the new
// window's default size allows: the new window is active, in front and wholly in the document
// area's view, or maximised as the one before it.
TEST(ActiveWindow, AWindowOpenedWhileTheActiveOneIsMaximisedIsWhollyInView) {
  const std::vector<Opener> openers = {Opener::FileOpenDataset, Opener::FileOpenSweepFile,
                                       Opener::DisplaySweep, Opener::DisplayFromFile, Opener::Drop};
  Composed c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  c.main().setGeometry(0, 0, 1200, 760);
  QCoreApplication::processEvents();
  Workspace& shell = c.shell();
  MdiWindowHost& host = c.main().windowHost();
  const QString other = c.folder + "network-analyzer.set";
  ASSERT_TRUE(shell.nb.FileOpen(other, 0));
  QCoreApplication::processEvents();
  const int16_t first = shell.win.WinGetActiveId();
  ASSERT_TRUE(c.program.instrument.files.FileSave(c.folder + "other.swp", first, true, true, true));
  shell.win.WinSetModified(false, first);
  shell.win.WinClose(first);
  kxscpi::testing::Sim sim;
  const QString active = QString::fromStdString(sim.rootPath(".system/active.set"));
  QDir().mkpath(QFileInfo(active).absolutePath());
  test::WriteFile(active, test::FileBytes(other));
  ASSERT_TRUE(c.ConnectInstrument(sim.port()));
  const auto draw = c.StopSweepsOnceDrawn();
  const QWidget* area = c.main().mdiArea()->viewport();

  for (const Opener opener : openers) {
    SCOPED_TRACE(NameOf(opener));
    c.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c.main()));
    std::vector<int16_t> before;
    for (int k = 0; k < 2; ++k) {
      c.MenuOpen(c.folder + "spectrum.set");
      before.push_back(shell.win.WinGetActiveId());
    }
    // The active window maximised by a double click on its title bar.
    QMdiSubWindow* maximised = host.frame(before.back());
    const QPoint title = maximised->mapTo(&c.main(), QPoint(maximised->width() / 3, 6));
    QTest::mouseMove(c.main().windowHandle(), title);
    QTest::mouseDClick(c.main().windowHandle(), Qt::LeftButton, {}, title);
    QCoreApplication::processEvents();
    ASSERT_TRUE(maximised->isMaximized());

    OpenBy(c, opener, other);
    // The window is there (Display Sweep's may come after the fetch) and the events the opening
    // posted (a restored frame's size) have run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.win.WinCountByKind(0) == 3; }, 10000));
    QCoreApplication::processEvents();
    int16_t opened = 0;
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (shell.win.WinExists(id) && std::find(before.begin(), before.end(), id) == before.end())
        opened = id;
    ASSERT_GT(opened, 0);
    EXPECT_EQ(shell.win.WinGetActiveId(), opened);
    QMdiSubWindow* frame = host.frame(opened);
    EXPECT_EQ(c.main().mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), frame);
    const QRect at = frame->geometry();
    EXPECT_TRUE(frame->isMaximized() || area->rect().contains(at))
        << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
        << area->width() << "x" << area->height();

    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (shell.win.WinExists(id)) {
        shell.win.WinSetModified(false, id);
        shell.win.WinClose(id);
      }
    QCoreApplication::processEvents();
  }
  shell.nb.DrawSweepWindow = draw;
  shell.libs.kxscpi().api().scpiDisconnect();
}

// With Auto Tile on, a dataset displayed from the connection dialog is tiled in with the open
// windows as one opened by File > Open: one above the other across the whole area.
TEST(ActiveWindow, WithAutoTileADatasetDisplayedFromFileIsTiledIn) {
  for (const Opener opener : {Opener::FileOpenDataset, Opener::DisplayFromFile}) {
    SCOPED_TRACE(NameOf(opener));
    Composed c;
    ASSERT_TRUE(c.started);
    ASSERT_TRUE(c.MakeFixtures());
    Workspace& shell = c.shell();
    c.main().item("MnWindowAutotile")->trigger();
    ASSERT_TRUE(c.main().item("MnWindowAutotile")->isChecked());
    std::vector<int16_t> ids;
    for (int k = 0; k < 2; ++k) {
      c.MenuOpen(c.folder + "spectrum.set");
      ids.push_back(shell.win.WinGetActiveId());
    }
    if (opener == Opener::DisplayFromFile)
      c.DisplayFromFile("network-analyzer.set");
    else
      c.MenuOpen(c.folder + "network-analyzer.set");
    QCoreApplication::processEvents();
    ids.push_back(shell.win.WinGetActiveId());
    ASSERT_EQ(shell.win.WinCountByKind(0), 3);
    const int width = c.main().mdiArea()->viewport()->width();
    MdiWindowHost& host = c.main().windowHost();
    for (int16_t a : ids) {
      EXPECT_EQ(host.frame(a)->width(), width) << "window " << a;
      for (int16_t b : ids)
        EXPECT_TRUE(a == b || !host.frame(a)->geometry().intersects(host.frame(b)->geometry()))
            << "windows " << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace vdk
