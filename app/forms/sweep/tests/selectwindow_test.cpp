// The window selection dialog offscreen, over windows of the registry: preselection, the buttons'
// states, Insert in the preview, Cancel, and no dialog for a single candidate.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/shell/tests/workspace_fakes.h"
#include "forms/sweep/FmSelectWindow.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Gives each test a fresh registry with three screen windows, their ids kept in order of creation.
// WinPrintList is both input and output of the dialog: the candidates before it runs, the chosen
// windows after.
struct Selection : ::testing::Test {
  Selection() {
    shell.win.WinInitTable();
    for (int i = 0; i < 3; ++i) {
      bool keep = false;
      const int16_t id = shell.win.WinAllocateId(swp::kKindScreen, 1, 0, keep, 0);
      shell.win.WinInitRecord(id, swp::kKindScreen, 1, false, {});
      ids.push_back(id);
    }
  }
  // Runs the dialog over the list with `act` once it shows; the dialog's result.
  int16_t Run(std::vector<int16_t> list, int16_t preset, int16_t purpose,
              std::function<void(FmSelectWindow&)> act) {
    shell.win.WinPrintList = std::move(list);
    shell.win.WinSelectPreset = preset;
    shell.win.WinSelectPurpose = purpose;
    FmSelectWindow dialog(shell);
    // Queued before DlgShowModal because that call blocks until the dialog closes; the timer fires
    // inside its event loop. If act leaves the dialog open, Run does not return.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
      if (dialog.isVisible()) act(dialog);
    });
    return shell.dlg.DlgShowModal(dialog);
  }
  static int Selected(FmSelectWindow& d) {
    return static_cast<int>(d.LxWin()->selectedItems().size());
  }

  // Must stay ahead of shell, which is initialised from it.
  test::TestWorkspace t;
  Workspace& shell = *t;
  std::vector<int16_t> ids;
};

TEST_F(Selection, PresetAndButtons) {
  // With preset -1 the modified windows are preselected: only ids[1] is modified, so just row 1 is
  // selected.
  shell.win.WinSetModified(true, ids[1]);
  const int16_t result = Run(ids, -1, 0, [](FmSelectWindow& d) {
    EXPECT_EQ(Selected(d), 1);
    EXPECT_TRUE(d.LxWin()->item(1)->isSelected());
    EXPECT_TRUE(d.BtOk()->isEnabled());
    EXPECT_TRUE(d.BtClear()->isEnabled());  // one window chosen is a choice to clear
    d.BtAll()->click();
    EXPECT_FALSE(d.BtAll()->isEnabled());
    d.BtClear()->click();
    EXPECT_FALSE(d.BtOk()->isEnabled());
    EXPECT_FALSE(d.BtClear()->isEnabled());
    EXPECT_TRUE(d.BtAll()->isEnabled());
    // Row 2 is picked before row 0, yet the result is ids[0], ids[2]: it follows the list, not the
    // order of picking.
    d.LxWin()->item(2)->setSelected(true);
    d.LxWin()->item(0)->setSelected(true);
    d.BtOk()->click();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(shell.win.WinPrintList, (std::vector<int16_t>{ids[0], ids[2]}));

  // No window is modified now, so the same preset selects nothing and OK starts disabled. Cancel
  // then empties the list, although it held three candidates.
  shell.win.WinSetModified(false, 0);
  Run(ids, -1, 0, [](FmSelectWindow& d) {
    EXPECT_EQ(Selected(d), 0);
    EXPECT_FALSE(d.BtOk()->isEnabled());
    d.BtCancel()->click();
  });
  EXPECT_TRUE(shell.win.WinPrintList.empty());
}

// A click on All, then Enter: OK with every window, whatever button the focus was on before.
TEST_F(Selection, EnterAfterAllConfirmsEveryWindow) {
  bool closedByEnter = false;
  const int16_t result = Run(ids, ids[0], 0, [&closedByEnter](FmSelectWindow& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(d.BtAll(), Qt::LeftButton);
    // Sent to the window rather than to a button, so Qt routes the key by focus as it does for
    // real typing.
    QTest::keyClick(d.windowHandle(), Qt::Key_Return);
    // Noted before the fallback Cancel, which also hides the dialog and would otherwise count as
    // closed by Enter.
    closedByEnter = !d.isVisible();
    if (!closedByEnter) d.BtCancel()->click();
  });
  EXPECT_TRUE(closedByEnter);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(shell.win.WinPrintList, ids);
}

TEST_F(Selection, InsertConfirmsOnlyInThePreview) {
  shell.win.WinSetActiveId(ids[2]);
  // Purpose 2 is the preview: Insert closes the dialog and leaves the active window, ids[2], as
  // the only choice. With purpose 0 the key leaves it open, and Cancel has to end the run.
  for (int16_t purpose : {0, 2}) {
    bool open = false;
    Run(ids, 0, purpose, [&open](FmSelectWindow& d) {
      QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
      // sendEvent delivers before it returns, so the visibility read next already shows the
      // effect; the event may therefore live on the stack.
      QCoreApplication::sendEvent(&d, &insert);
      open = d.isVisible();
      if (open) d.BtCancel()->click();
    });
    EXPECT_EQ(open, purpose != 2) << purpose;
    if (purpose == 2) {
      EXPECT_EQ(shell.win.WinPrintList, std::vector<int16_t>{ids[2]});
    }
  }
}

TEST_F(Selection, OneCandidateShowsNoDialog) {
  int shown = 0;
  // Stands in for the dialog: it counts the calls and answers 1, a cancel, where OK gives 0.
  shell.win.selectDialog = [&shown] {
    ++shown;
    return int16_t{1};
  };
  // Only ids[0] remains, so it is chosen directly and the count stays 0.
  shell.win.WinFreeSlot(ids[1]);
  shell.win.WinFreeSlot(ids[2]);
  shell.win.WinSelectPrintWindows(3, 0, 0);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(shell.win.WinPrintList, std::vector<int16_t>{ids[0]});
  // With ids[1] back there are two candidates, so the dialog is asked once and its cancel clears
  // the earlier choice of ids[0].
  shell.win.WinInitRecord(ids[1], swp::kKindScreen, 1, false, {});
  shell.win.WinSelectPrintWindows(3, 0, 0);  // cancelled: nothing chosen
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(shell.win.WinPrintList.empty());
}

}  // namespace
}  // namespace vdk
