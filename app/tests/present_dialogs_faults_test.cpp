// The present area's dialogs through their buttons on a window opened from a fixture dataset:
// what each button gives the window's records.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <utility>

#include "forms/present/FmMarkInput.h"
#include "forms/present/FmSelectMarker.h"
#include "forms/present/FmSweepSettings.h"
#include "forms/present/PresentArea.h"
#include "modules/shell/shell.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/swpReg.h"
#include "tests/dataset_windows.h"
#include "tests/fakes.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace present_dialogs_faults_test {

const QString& Fixtures() {
  static test::TempDir dir{"vdkview-presentfaults"};
  static const QString folder = [] {
    const QString f = test::FolderOf(dir);
    QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {f});
    return f;
  }();
  return folder;
}

struct PresentDialogButtons : ::testing::Test, test::DatasetWindows {
  PresentDialogButtons() : DatasetWindows({1000, 700}, {kLibKxgen, kLibMedax, kLibKxswp}) {}
  int16_t Open(const QString& name) { return OpenDataset(Fixtures() + name); }
  SwpSuMarkerSettings& Markers(int16_t id) { return *SwWindowMarkers(shell.swp, id); }
};

// Default gives the window the markers of the register's memory copy and closes the dialog.
TEST_F(PresentDialogButtons, MarkerInputDefaultTakesTheStoredMarkers) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  Register& r = *shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id));
  r.mem.RgMarkerSettings = r.RgMarkerSettings;
  r.mem.RgMarkerSettings.marker1.on = 1;
  r.mem.RgMarkerSettings.marker1.frequencyPosition = lo + (hi - lo) / 3;
  SwpSuMarkerSettings& now = Markers(id);
  now.marker1.on = 1;
  now.marker1.frequencyPosition = lo + (hi - lo) / 5;
  bool ran = false, closed = false;
  test::WhenShown<FmMarkInput>([&](FmMarkInput& d) {
    ran = true;
    QTest::mouseClick(d.BtDef(), Qt::LeftButton);
    closed = !d.isVisible();
    if (!closed) d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerInput(id);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(closed);
  EXPECT_EQ(std::memcmp(&Markers(id), &r.mem.RgMarkerSettings, sizeof(SwpSuMarkerSettings)), 0);
  EXPECT_DOUBLE_EQ(Markers(id).marker1.frequencyPosition, lo + (hi - lo) / 3);
}

// A row shows whole (label, box and unit) for a marker that is on, and not at all for one off.
TEST_F(PresentDialogButtons, MarkerInputShowsTheWholeRowOfEachMarkerOnAndNothingOfOthers) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  SwpSuMarkerSettings& s = Markers(id);
  s.marker1.on = 1;
  s.marker1.frequencyPosition = lo + (hi - lo) / 4;
  s.marker2.on = 0;
  s.marker3.on = 1;
  s.marker3.type = 1;
  s.marker3.frequencyPosition = lo + (hi - lo) / 2;
  bool ran = false;
  test::WhenShown<FmMarkInput>([&](FmMarkInput& d) {
    ran = true;
    const std::pair<int, bool> rows[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& [row, on] : rows) {
      EXPECT_EQ(d.LbMark(row)->isVisible(), on) << row;
      EXPECT_EQ(d.TbMark(row)->isVisible(), on) << row;
      EXPECT_EQ(d.LbUnit(row)->isVisible(), on) << row;
    }
    d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerInput(id);
  EXPECT_TRUE(ran);
}

// A register without a memory trace: Memory Trace is offered neither checked nor to check.
TEST_F(PresentDialogButtons, SweepSettingsOfferNoMemoryTraceWhereTheRegisterHasNone) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  ASSERT_FALSE(SwRgIsDualTrace(shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id))->SwRgTab));
  bool ran = false;
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    ran = true;
    EXPECT_FALSE(d.CbMemTrace()->isEnabled());
    EXPECT_FALSE(d.CbMemTrace()->isChecked());
    d.BtCancel()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  EXPECT_TRUE(ran);
}

// The search range's arrows: up moves its start (or stop) up the x axis, down moves it back.
TEST_F(PresentDialogButtons, MarkerSelectionArrowsStepTheSearchRangeTheirWay) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  Markers(id).marker1.on = 1;  // a search range needs a marker
  Markers(id).marker1.frequencyPosition = lo + (hi - lo) / 4;
  for (const bool start : {true, false}) {
    SCOPED_TRACE(start ? "start" : "stop");
    const auto at = [&] {
      return start ? SwGetSearchRangeStartPosition(shell.swp, id)
                   : SwGetSearchRangeStopPosition(shell.swp, id);
    };
    bool ran = false;
    double opening = 0, up = 0, back = 0;
    test::WhenShown<FmSelectMarker>([&](FmSelectMarker& d) {
      ran = true;
      if (!d.CbLimitSearch()->isChecked()) d.CbLimitSearch()->click();
      auto* arrows = d.findChild<UpDown*>(start ? "UdStartSearch" : "UdStopSearch");
      ASSERT_NE(arrows, nullptr);
      // The stop first down, off the x maximum, so that both can step up.
      if (!start) arrows->down()->click();
      EXPECT_TRUE(arrows->isEnabled());
      opening = at();
      arrows->up()->click();
      up = at();
      arrows->down()->click();
      back = at();
      d.BtCancel()->click();
    });
    shell.nb.WinShowMarkerDialog(id);
    ASSERT_TRUE(ran);
    EXPECT_GT(up, opening);
    EXPECT_LT(back, up);
  }
}

}  // namespace present_dialogs_faults_test
}  // namespace vdk
