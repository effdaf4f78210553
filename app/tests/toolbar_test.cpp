// The main window's keys, toolbar focus, menu-bar state, F1 and the tip window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "fakes.h"
#include "forms/shell/FmTip.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/shell/helpViewer.h"
#include "program/MfMain.h"

namespace vdk {
namespace {

struct Window {
  Window() : main(*t) {
    t->mnu.MnuInit();
    t->sb.SbSetReady(true);
    t->nb.MnuUpdateState = [this] { ++updates; };
    t->nb.HlpShowContext = [this](int32_t id) { shown.push_back(id); };
  }
  // Commands run inside a bracket, which updates the menus at its start and end.
  int commandsRun() const { return updates / 2; }
  test::TestWorkspace t;
  MfMain main;
  int updates = 0;
  std::vector<int32_t> shown;
};

void Key(QObject* target, int key, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(target, &press);
}

TEST(MainWindowKeys, CtrlCCopiesFromTheToolbarAndTheStatusBar) {
  Window w;
  for (QObject* target :
       {static_cast<QObject*>(w.main.PbToolbar()), static_cast<QObject*>(w.main.statusBar()),
        static_cast<QObject*>(w.main.Cm(3))}) {
    w.updates = 0;
    Key(target, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(w.commandsRun(), 1) << target->objectName().toStdString();
    Key(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    Key(target, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    Key(target, Qt::Key_C, Qt::NoModifier);
    EXPECT_EQ(w.commandsRun(), 1) << target->objectName().toStdString();
  }
  // The document windows' keys reach the same handling through the hook.
  w.updates = 0;
  w.t->nb.MnuKeyDown(67, 2);
  w.t->nb.MnuKeyDown(67, 3);
  EXPECT_EQ(w.commandsRun(), 1);
}

TEST(MainWindowKeys, WhatsThisButtonKeepsTheFocus) {
  Window w;
  std::vector<int16_t> focused;
  w.t->nb.WinSetFocus = [&](int16_t id) { focused.push_back(id); };
  w.t->nb.WhatsThisMode = [] {};
  w.t->mnu.MnuToolbarCommand(36);
  EXPECT_TRUE(focused.empty());
  w.t->mnu.MnuToolbarCommand(15);  // runs nothing, still gives the focus back
  w.t->mnu.MnuToolbarCommand(34);
  EXPECT_EQ(focused, (std::vector<int16_t>{0, 0}));
}

TEST(MainWindowKeys, F1OnAnOpenMenuShowsTheHighlightedItemsTopic) {
  Window w;
  w.main.show();
  QMenu* file = w.main.menu("MnFile");
  w.main.menuBar()->setActiveAction(file->menuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
  EXPECT_TRUE(w.main.MnuIsMenuBarOpen());
  EXPECT_TRUE(w.t->keys.GnlKeyboardProc(0x70, false, false));
  EXPECT_EQ(w.shown, std::vector<int32_t>{10026});  // the File menu's own
  file->setActiveAction(w.main.item("MnFilePrint"));
  EXPECT_TRUE(w.t->keys.GnlKeyboardProc(0x70, false, false));
  EXPECT_EQ(w.shown, (std::vector<int32_t>{10026, 10043}));
  file->close();
  w.main.menuBar()->setActiveAction(nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }));
  EXPECT_FALSE(w.main.MnuIsMenuBarOpen());

  // No menu open: F1 goes to the focused window; a toolbar button with the focus gives the main
  // window's topic (its own is What's This's).
  w.main.installKeyboardHook(true);
  QApplication::setActiveWindow(&w.main);
  w.main.Cm(2)->setFocusPolicy(Qt::StrongFocus);
  w.main.Cm(2)->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.main.Cm(2); }));
  w.shown.clear();
  QTest::keyClick(w.main.Cm(2), Qt::Key_F1);
  EXPECT_EQ(w.shown, std::vector<int32_t>{10024});
  w.main.installKeyboardHook(false);
}

TEST(MainWindowKeys, TipWindowBelowTheCursorWithoutFocus) {
  FmTip tip;
  tip.showTip("Print (Disabled)", {100, 50}, 1280);
  EXPECT_TRUE(tip.isVisible());
  EXPECT_EQ(tip.LbTip()->text(), "Print (Disabled)");
  EXPECT_EQ(tip.geometry().topLeft(), QPoint(98, 68));
  EXPECT_EQ(tip.width(), tip.LbTip()->width() + 5);
  EXPECT_TRUE(tip.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(tip.windowFlags() & Qt::ToolTip);
  EXPECT_FALSE(tip.isActiveWindow());
}

}  // namespace
}  // namespace vdk
