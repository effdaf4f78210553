// The marker and sweep-settings dialogs offscreen on a window opened from a fixture dataset: what
// they show, entries refused and taken, a redraw at once, and Cancel giving back the records.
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
#include "forms/present/FmSweepSettings.h"
#include "forms/present/PresentArea.h"
#include "forms/shell/MfMain.h"
#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/present/markers.h"
#include "modules/shell/shell.h"
#include "modules/sweep/sweepIni.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

const QString& Fixtures() {
  static test::TempDir dir{"vdkview-presentdialogs"};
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

struct PresentDialogs : ::testing::Test {
  PresentDialogs() {
    main.resize(1000, 700);
    main.show();
    shell.win.WinInitTable();
    // The look of new sweep windows as a first start reads it.
    SwIniReadSettings(shell.swp, shell.ini, t.folder + "/none.ini");
  }
  ~PresentDialogs() override {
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

TEST_F(PresentDialogs, PositionDialog) {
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

TEST_F(PresentDialogs, SelectionDialog) {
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

// The records the sweep-settings dialog copies at opening, of every sweep of the window.
std::vector<uint8_t> SettingsState(Swp& swp, int16_t id) {
  std::vector<uint8_t> out;
  const auto add = [&out](const auto& rec) {
    const auto* p = reinterpret_cast<const uint8_t*>(&rec);
    out.insert(out.end(), p, p + sizeof rec);
  };
  for (int16_t s : swp.chainOfWindow(id)) {
    const Register& r = *swp.regOfSweep(s);
    add(*swp.plot(s));
    add(r.SwRgTab);
    add(r.RgAdminSettings);
    add(r.RgAmplitudeSettings);
    add(r.RgTraceSettings);
    add(r.RgMeasurementSettings);
    add(r.RgDvbSettings);
  }
  return out;
}

TEST_F(PresentDialogs, SweepSettingsDialog) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  MfSweep* form = main.sweepForms().form(id);
  ASSERT_NE(form, nullptr);
  const QImage before =
      form->PbGraph()->image().copy();  // the painter keeps drawing into the shared one
  const auto opening = SettingsState(shell.swp, id);
  Register& r = *shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id));

  bool ran = false;
  WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    ran = true;
    // Opening changes no record and draws nothing.
    EXPECT_EQ(SettingsState(shell.swp, id), opening);
    EXPECT_EQ(form->PbGraph()->image(), before);
    EXPECT_TRUE(d.CbUnit()->isVisible());
    EXPECT_EQ(d.CbUnit()->currentText(), "dBm");
    EXPECT_FALSE(d.BtHelp()->isVisible());
    // A unit change is stored at once; a range change redraws the trace on a new scale.
    const int w = d.CbUnit()->findText("dBuV");
    ASSERT_GE(w, 0);
    d.CbUnit()->setCurrentIndex(w);
    Q_EMIT d.CbUnit()->activated(w);
    EXPECT_EQ(r.RgAmplitudeSettings.amplitudeUnit, 24);
    EXPECT_EQ(r.SwRgTab.trace1.displayUnit, 24);
    const int range =
        d.CbRange()->findText(d.CbRange()->currentText() == "10 dB" ? "50 dB" : "10 dB");
    ASSERT_GE(range, 0);
    d.CbRange()->setCurrentIndex(range);
    Q_EMIT d.CbRange()->activated(range);
    EXPECT_NE(form->PbGraph()->image(), before);
    // Default: the memory copy over the live settings.
    d.BtDefault()->click();
    EXPECT_EQ(r.RgAmplitudeSettings.amplitudeUnit, r.mem.RgAmplitudeSettings.amplitudeUnit);
    d.BtCancel()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  EXPECT_TRUE(ran);
  EXPECT_EQ(SettingsState(shell.swp, id), opening);
}

}  // namespace
}  // namespace vdk
