// The marker dialogs offscreen on a window opened from a fixture dataset: what they show, an
// entry refused and one taken, and Cancel giving back the marker record byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "forms/present/FmMarkInput.h"
#include "forms/present/FmSelectMarker.h"
#include "forms/present/PresentArea.h"
#include "forms/shell/MfMain.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/present/markers.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

const QString& Fixtures() {
  static test::TempDir dir{"vdkview-markerdialogs"};
  static const QString folder = [] {
    const QString f = test::FolderOf(dir);
    QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {f});
    return f;
  }();
  return folder;
}

// Runs `act` on the modal dialog of type D once it is shown.
template <class D>
void WhenShown(std::function<void(D&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

struct MarkerDialogs : ::testing::Test {
  MarkerDialogs() {
    main.resize(1000, 700);
    main.show();
    shell.win.WinInitTable();
  }
  ~MarkerDialogs() override {
    for (int16_t id = 1; id <= swp::kWindows; ++id) shell.win.WinClose(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  int16_t Open(const QString& name) {
    if (!viewer.DvReadDataset(Fixtures() + name, -1)) return 0;
    viewer.DvAdaptToDataset();
    const int16_t id = viewer.DvWinId;
    shell.win.WinShowAndDraw(id);
    main.mdiArea()->setActiveSubWindow(main.windowHost().frame(id));
    QCoreApplication::processEvents();
    return id;
  }
  SwpSuMarkerSettings& Markers(int16_t id) { return *SwWindowMarkers(shell.swp, id); }
  std::vector<uint8_t> Bytes(int16_t id) {
    std::vector<uint8_t> b(sizeof(SwpSuMarkerSettings));
    std::memcpy(b.data(), &Markers(id), b.size());
    return b;
  }
  static void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  test::TableTexts table;
  test::TestShell t{kProgramType, VDK_BIN_DIR, &table};
  Shell& shell = *t;
  bool libraries = shell.libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxswp});
  MfMain main{shell};
  MedaxDatasetLibrary medax{shell.libs};
  DatasetViewer viewer{shell.swp, shell.win, shell.msg, shell.prj, shell.lang, medax};
  PresentArea area{shell};
};

TEST_F(MarkerDialogs, PositionDialog) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  ASSERT_EQ(shell.win.WinGetActiveId(), id);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  SwpSuMarkerSettings& s = Markers(id);
  s.marker1.on = 1;
  s.marker1.type = 0;
  s.marker1.frequencyPosition = lo + (hi - lo) / 4;
  s.marker3.on = 1;
  s.marker3.type = 1;
  s.marker3.frequencyPosition = lo + (hi - lo) / 2;
  s.marker2.on = 0;
  const auto opening = Bytes(id);

  // Rows of markers 1 and 3; a refused entry, then Cancel: the record of the opening.
  bool ran = false;
  WhenShown<FmMarkInput>([&](FmMarkInput& d) {
    ran = true;
    EXPECT_TRUE(d.TbMark(0)->isVisible());
    EXPECT_FALSE(d.TbMark(1)->isVisible());
    EXPECT_TRUE(d.TbMark(2)->isVisible());
    EXPECT_EQ(d.LbMark(2)->text(), "Delta");
    EXPECT_EQ(d.LbUnit(0)->text(), "Hz");
    EXPECT_FALSE(d.BtHelp()->isVisible());
    Type(d.TbMark(0), "abc");
    QTest::keyClick(d.TbMark(0), Qt::Key_Return);
    EXPECT_EQ(t.presenter->shownIds(), std::vector<int32_t>{10454});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Bytes(id), opening);
    Type(d.TbMark(2), "1000");
    QTest::keyClick(d.TbMark(2), Qt::Key_Return);  // taken, the dialog stays: row 0 is refused
    EXPECT_DOUBLE_EQ(Markers(id).marker3.frequencyPosition,
                     Markers(id).marker1.frequencyPosition + 1000);
    d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerInput(id);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Bytes(id), opening);

  // An entry taken with Return closes the dialog: beyond the x maximum the maximum is stored.
  ran = false;
  WhenShown<FmMarkInput>([&](FmMarkInput& d) {
    ran = true;
    Type(d.TbMark(0), QString::number(hi * 2, 'f', 0));
    QTest::keyClick(d.TbMark(0), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  shell.nb.WinShowMarkerInput(id);
  EXPECT_TRUE(ran);
  EXPECT_DOUBLE_EQ(Markers(id).marker1.frequencyPosition, hi);
}

TEST_F(MarkerDialogs, SelectionDialog) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  SwpSuMarkerSettings& s = Markers(id);
  s.marker1.on = 1;
  s.marker1.type = 0;
  s.marker1.frequencyPosition = lo + (hi - lo) / 4;
  s.marker3.on = 0;
  s.markerListOn = 0;
  const auto opening = Bytes(id);

  bool ran = false;
  WhenShown<FmSelectMarker>([&](FmSelectMarker& d) {
    ran = true;
    EXPECT_FALSE(d.FrSetTrace()->isVisible());  // one sweep
    EXPECT_TRUE(d.CbMarkers(1)->isChecked());
    EXPECT_FALSE(d.CbDeltas(1)->isVisible());
    EXPECT_TRUE(d.BtSetMrkr(1)->isChecked());
    EXPECT_FALSE(d.BtSetMrkr(3)->isEnabled());
    EXPECT_TRUE(d.BtPeak()->isEnabled());
    EXPECT_FALSE(d.TbStartSearch()->isEnabled());
    EXPECT_FALSE(d.FrMarkerMode()->isVisible());
    EXPECT_FALSE(d.BtHelp()->isVisible());
    // D3 checked: a delta marker, M3 stays unchecked, its option disabled.
    d.CbDeltas(3)->click();
    EXPECT_EQ(Markers(id).marker3.on, 1);
    EXPECT_EQ(Markers(id).marker3.type, 1);
    EXPECT_FALSE(d.CbMarkers(3)->isChecked());
    // The peak search on the fixture's trace moves M1 somewhere inside the range.
    d.BtPeak()->click();
    const double m1 = Markers(id).marker1.frequencyPosition;
    EXPECT_GE(m1, lo);
    EXPECT_LE(m1, hi);
    // The search range, switched on and typed.
    d.CbLimitSearch()->click();
    EXPECT_TRUE(d.TbStartSearch()->isEnabled());
    EXPECT_EQ(Markers(id).markerListOn, 255);
    d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerDialog(id);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Bytes(id), opening);
}

}  // namespace
}  // namespace vdk
