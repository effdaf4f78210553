// The view and window conditions of the menu state and the keyboard marker moves, on a shell
// without widgets.
#include "modules/sweep/windowCommands.h"

#include <gtest/gtest.h>

#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Opens one sweep window with one active sweep, in the order a real window needs: an id, its
// record, the form's sweep window, then a sweep with its register. The conditions under test read
// that register through the window's active sweep.
struct Commands {
  Commands() {
    bool keep = false;
    // With keep false the target is not looked at, so the empty table hands out a new slot.
    winId = t->win.WinAllocateId(swp::kKindSweep, 0, 0, keep, 0);
    t->win.WinInitRecord(winId, swp::kKindSweep, 0, false,
                         Windows::WinGetDefaultPlacement(swp::kKindSweep));
    const int16_t fm = t->win.WinGetFmId(winId);
    t->swp.SwInitSweepWindow(fm, winId, false);
    sw = t->swp.SwNewSweep(winId);
    t->swp.plot(sw)->rgId = t->swp.SwRgInit(sw);
    t->swp.swWin(fm)->activeSwId = sw;
  }
  Register& Reg() { return *t->swp.regOfSweep(sw); }
  // Writes the three register fields the conditions depend on; measMode falls back to 0, so a case
  // without one also clears what an earlier call left.
  void Set(uint8_t mode, uint8_t format, uint8_t measMode = 0) {
    Reg().RgAdminSettings.instrumentMode = mode;
    Reg().RgMeasurementSettings.measFormat = format;
    Reg().RgMeasurementSettings.measMode = measMode;
  }
  test::TestSweepShell t;
  int16_t winId = 0;
  int16_t sw = 0;
};

TEST(ViewConditions, ByModeFormatAndKind) {
  // One row holds the register values put in and the four answers expected for them.
  struct Case {
    uint8_t mode, format, measMode;
    bool markers, displayLine, peak, exportable;
  };
  const std::vector<Case> cases = {
      {1, 0, 0, true, false, true, true},     // spectrum
      {1, 0, 3, true, true, true, true},      // spectrum, a measurement mode with a display line
      {2, 0, 0, true, false, true, true},     // network analyzer
      {2, 8, 0, false, false, false, true},   // vector voltmeter
      {2, 6, 0, true, true, true, true},      // cable loss
      {4, 0, 0, true, false, true, true},     // distance to fault
      {10, 6, 0, false, true, true, true},    // cable test
      {3, 0, 0, false, false, false, false},  // a mode without export
      {5, 0, 0, false, false, false, true},   // power meter
  };
  for (const Case& c : cases) {
    // A new shell for each row, so that nothing set for one mode reaches the next.
    Commands x;
    x.Set(c.mode, c.format, c.measMode);
    const std::string what = std::to_string(c.mode) + "/" + std::to_string(c.format);
    EXPECT_EQ(WinCanUseMarkers(x.t->win, x.t->swp, x.winId), c.markers) << what;
    EXPECT_EQ(WinCanUseDisplayLine(x.t->win, x.t->swp, x.winId), c.displayLine) << what;
    EXPECT_EQ(WinCanSetMarkerToPeak(x.t->win, x.t->swp, x.winId), c.peak) << what;
    EXPECT_EQ(WinHasExportableSweep(x.t->win, x.t->swp, x.winId), c.exportable) << what;
  }
  // No window, or a window without an active sweep: nothing.
  Commands x;
  x.Set(1, 0);
  // The fixture opens a single window, so 150 is the id of no open window.
  EXPECT_FALSE(WinCanUseMarkers(x.t->win, x.t->swp, 150));
  x.t->swp.swWinOfWindow(x.winId)->activeSwId = 0;
  EXPECT_FALSE(WinCanSetMarkerToPeak(x.t->win, x.t->swp, x.winId));
  EXPECT_FALSE(WinCanUseDeltaMarkers(x.t->win, x.t->swp, x.winId));
}

// A sweep window shows its panes whatever instrument it came from; a screen window's setup pane
// needs the window to come from an instrument of a family.
TEST(ViewConditions, MeasResultsOfASweepWindowNeedNoFamily) {
  Commands x;
  EXPECT_TRUE(WinCanShowMeasResults(x.t->win, x.t->swp, x.winId));
  // Only the kind changes in place, so from here the answer turns on the family and the content
  // source in the same record.
  x.t->swp.win(x.winId)->windowKind = swp::kKindScreen;
  EXPECT_FALSE(WinCanShowMeasResults(x.t->win, x.t->swp, x.winId));
  x.t->win.WinSetFamily(x.winId, 3);
  EXPECT_TRUE(WinCanShowMeasResults(x.t->win, x.t->swp, x.winId));
  // The family is still 3 here: the content source alone turns the answer back to false.
  x.t->swp.win(x.winId)->contentSource = 3;
  EXPECT_FALSE(WinCanShowMeasResults(x.t->win, x.t->swp, x.winId));
}

TEST(ViewConditions, MeasResultsStayUncheckedWhileARemoteCommandRuns) {
  Commands x;
  x.t->swp.win(x.winId)->showResultsPane = 1;
  EXPECT_TRUE(WinGetMeasResultsVisible(x.t->win, x.t->swp, x.t->prj, x.winId));
  // The window's own flag stays 1; the busy state alone makes the answer false.
  x.t->prj.PrjDdeBusy = true;
  EXPECT_FALSE(WinGetMeasResultsVisible(x.t->win, x.t->swp, x.t->prj, x.winId));
}

TEST(ViewConditions, GridSwitchNeedsBothDirections) {
  Commands x;
  WinSetGridVisible(x.t->win, x.t->swp, x.winId, true);
  EXPECT_TRUE(WinGetGridVisible(x.t->win, x.t->swp, x.winId));
  // One of the two direction flags is cleared and the other left on, which is enough for the grid
  // to count as off.
  x.t->swp.swWinOfWindow(x.winId)->paneFlagA = 0;
  EXPECT_FALSE(WinGetGridVisible(x.t->win, x.t->swp, x.winId));
}

TEST(MarkerKeys, ArrowsAndShiftStates) {
  // 37 to 40 are the Windows virtual key codes for left, up, right and down; 65 is a letter key
  // and gives 0, no step.
  EXPECT_EQ(WinMarkerStep(37), -1);
  EXPECT_EQ(WinMarkerStep(39), 1);
  EXPECT_EQ(WinMarkerStep(38), 120);
  EXPECT_EQ(WinMarkerStep(40), -121);
  EXPECT_EQ(WinMarkerStep(65), 0);
  // Shift states 0 to 5 select markers 1 to 6; a state beyond them gives 0, no marker.
  for (int16_t shift = 0; shift <= 5; ++shift) EXPECT_EQ(WinMarkerOfShift(shift), shift + 1);
  EXPECT_EQ(WinMarkerOfShift(6), 0);

  Commands x;
  std::vector<std::tuple<int16_t, int16_t, int16_t>> moves;
  // Records each move in place of a marker that moves, so the test sees the window, marker and
  // step the key was turned into.
  x.t->nb.WinMoveMarker = [&](int16_t id, int16_t marker, int16_t step) {
    moves.emplace_back(id, marker, step);
  };
  x.t->swp.win(x.winId)->showMarkers = 0;
  WinOnKeyDown(x.t->win, x.t->swp, x.t->prj, x.winId, 38, 5);
  EXPECT_TRUE(moves.empty());  // markers hidden
  x.t->swp.win(x.winId)->showMarkers = 2;
  // Down with shift state 5 gives marker 5 + 1 = 6 and step -121. Exactly one recorded move also
  // proves that the key press with hidden markers did not get through.
  WinOnKeyDown(x.t->win, x.t->swp, x.t->prj, x.winId, 40, 5);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], std::make_tuple(x.winId, int16_t{6}, int16_t{-121}));
}

}  // namespace
}  // namespace vdk
