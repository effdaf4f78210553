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
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "forms/present/FmMarkInput.h"
#include "forms/present/FmSelectMarker.h"
#include "forms/present/FmSweepSettings.h"
#include "forms/present/PresentArea.h"
#include "forms/present/tests/dataset_forms.h"
#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/editors/tableLibrary.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/shell/help.h"
#include "modules/shell/shell.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpReg.h"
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

struct PresentDialogs : ::testing::Test, test::DatasetWindowsIn<test::DocumentArea> {
  PresentDialogs() : DatasetWindowsIn({1000, 700}, {kLibKxgen, kLibMedax, kLibKxswp}) {}
  int16_t Open(const QString& name) { return OpenDataset(Fixtures() + name); }
  SwpSuMarkerSettings& Markers(int16_t id) { return *SwWindowMarkers(shell.swp, id); }
  std::vector<uint8_t> Bytes(int16_t id) {
    std::vector<uint8_t> b(sizeof(SwpSuMarkerSettings));
    std::memcpy(b.data(), &Markers(id), b.size());
    return b;
  }
  // Switches `m` on as a normal (type 0) or delta (type 1) marker at `frequency`.
  static void Place(SwpSuMarker& m, uint8_t type, double frequency) {
    m.on = 1;
    m.type = type;
    m.frequencyPosition = frequency;
  }
  static void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_F(PresentDialogs, PositionDialog) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  ASSERT_EQ(shell.win.WinGetActiveId(), id);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  SwpSuMarkerSettings& s = Markers(id);
  Place(s.marker1, 0, lo + (hi - lo) / 4);
  Place(s.marker3, 1, lo + (hi - lo) / 2);
  s.marker2.on = 0;
  const auto opening = Bytes(id);

  // Rows of markers 1 and 3; a refused entry, then Cancel: the record of the opening.
  bool ran = false;
  test::WhenShown<FmMarkInput>([&](FmMarkInput& d) {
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
  test::WhenShown<FmMarkInput>([&](FmMarkInput& d) {
    ran = true;
    Type(d.TbMark(0), QString::number(hi * 2, 'f', 0));
    QTest::keyClick(d.TbMark(0), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  shell.nb.WinShowMarkerInput(id);
  EXPECT_TRUE(ran);
  EXPECT_DOUBLE_EQ(Markers(id).marker1.frequencyPosition, hi);
}

// A refused entry is refused however the row is left: a click on Close, or Tab to the next row.
// The refusal's message shows, the dialog stays and the row keeps the focus.
TEST_F(PresentDialogs, PositionDialogRefusesAnEntryLeftByClickOrTab) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  SwpSuMarkerSettings& s = Markers(id);
  Place(s.marker1, 0, lo + (hi - lo) / 4);
  Place(s.marker3, 1, lo + (hi - lo) / 2);
  const auto opening = Bytes(id);
  struct Case {
    const char* how;
    void (*leave)(FmMarkInput&);
  };
  for (const Case& c :
       {Case{"a click on Close",
             [](FmMarkInput& d) { QTest::mouseClick(d.BtClose(), Qt::LeftButton); }},
        Case{"Tab", [](FmMarkInput& d) { QTest::keyClick(d.TbMark(0), Qt::Key_Tab); }}}) {
    SCOPED_TRACE(c.how);
    t.presenter->shown.clear();
    bool ran = false, stayed = false, focusKept = false;
    test::WhenShown<FmMarkInput>([&](FmMarkInput& d) {
      ran = true;
      QApplication::setActiveWindow(&d);
      d.TbMark(0)->setFocus();
      Type(d.TbMark(0), "abc");
      c.leave(d);
      stayed = d.isVisible();
      focusKept = QApplication::focusWidget() == d.TbMark(0);
      d.BtCancel()->click();
    });
    shell.nb.WinShowMarkerInput(id);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusKept);
    const std::vector<int32_t> shown = t.presenter->shownIds();
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](int32_t i) { return i == 10454; }));
    EXPECT_EQ(Bytes(id), opening);
  }
}

// A delta marker far below marker 1: its box shows the whole offset, the minus sign first.
TEST_F(PresentDialogs, PositionDialogShowsANegativeOffsetWhole) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  SwpSuMarkerSettings& s = Markers(id);
  Place(s.marker1, 0, hi - (hi - lo) / 7);
  Place(s.marker2, 1, lo + (hi - lo) / 11);
  bool ran = false;
  test::WhenShown<FmMarkInput>([&](FmMarkInput& d) {
    ran = true;
    QLineEdit* box = d.TbMark(1);
    EXPECT_EQ(d.LbMark(1)->text(), "Delta");
    EXPECT_TRUE(box->text().startsWith('-')) << box->text().toStdString();
    EXPECT_GT(box->text().size(), 10);
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width())
        << box->text().toStdString();
    d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerInput(id);
  EXPECT_TRUE(ran);
}

TEST_F(PresentDialogs, SelectionDialog) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  SwpSuMarkerSettings& s = Markers(id);
  Place(s.marker1, 0, lo + (hi - lo) / 4);
  s.marker3.on = 0;
  s.markerListOn = 0;
  const auto opening = Bytes(id);

  bool ran = false;
  test::WhenShown<FmSelectMarker>([&](FmSelectMarker& d) {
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

// Peak, then Next Peak, on a trace with two separate peaks: the marker goes to the higher one,
// then on to the lower one.
TEST_F(PresentDialogs, MarkerSelectionNextPeakGoesOnToTheLowerPeak) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  SwpSwRg& rg = shell.swp.regOfSweep(shell.swp.SwGetActiveSweep(id))->SwRgTab;
  const int32_t n = rg.trace1.pointCount;
  ASSERT_GT(n, 100);
  const int32_t high = n / 5, low = n * 3 / 5;
  {
    const KxgenApi& gen = shell.libs.kxgen().api();
    GenElems h = rg.trace1.samples;
    auto* v = static_cast<double*>(gen.GenElemsLock(&h));
    ASSERT_NE(v, nullptr);
    std::fill(v, v + n, -80.0);
    v[high] = -30;
    v[low] = -50;
    gen.GenElemsUnlock(&h);
  }
  // The search spreads the points evenly over the trace's x range.
  const double step = (rg.xLast - rg.xFirst) / (n - 1);
  const auto at = [&rg, step](int32_t k) { return rg.xFirst + k * step; };
  Place(Markers(id).marker1, 0, at(n / 2));

  double peak = 0, next = 0;
  test::WhenShown<FmSelectMarker>([&](FmSelectMarker& d) {
    d.BtPeak()->click();
    peak = Markers(id).marker1.frequencyPosition;
    d.BtNextPeak()->click();
    next = Markers(id).marker1.frequencyPosition;
    d.BtClose()->click();
  });
  shell.nb.WinShowMarkerDialog(id);
  EXPECT_NEAR(peak, at(high), step / 2);
  EXPECT_NEAR(next, at(low), step / 2);
}

// Every record of every sweep of the window and of its register, with the register's memory copy.
std::vector<uint8_t> SettingsState(Swp& swp, int16_t id) {
  std::vector<uint8_t> out;
  const auto add = [&out](const auto& rec) {
    const auto* p = reinterpret_cast<const uint8_t*>(&rec);
    out.insert(out.end(), p, p + sizeof rec);
  };
  for (int16_t s : swp.chainOfWindow(id)) {
    const Register& r = *swp.regOfSweep(s);
    add(*swp.plot(s));
    add(static_cast<const RegisterRecords&>(r));
    add(r.mem);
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
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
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

// Return in Sweep Settings is Close: the choices made stay.
TEST_F(PresentDialogs, SweepSettingsReturnClosesKeepingTheChoices) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const Register& r = *shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id));
  bool ran = false, closed = false;
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    ran = true;
    const int w = d.CbUnit()->findText("dBuV");
    ASSERT_GE(w, 0);
    d.CbUnit()->setCurrentIndex(w);
    Q_EMIT d.CbUnit()->activated(w);
    d.CbUnit()->setFocus();
    QTest::keyClick(d.CbUnit(), Qt::Key_Return);
    closed = !d.isVisible();
    if (!closed) d.BtCancel()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  ASSERT_TRUE(ran);
  EXPECT_TRUE(closed);
  EXPECT_EQ(r.RgAmplitudeSettings.amplitudeUnit, 24);  // dBuV
}

// An echo pattern's centre or span typed and left by a click on Close is taken by the window's
// sweep, in the span unit shown (metres here).
TEST_F(PresentDialogs, SweepSettingsCloseTakesTheTypedCentreAndSpan) {
  ASSERT_TRUE(libraries);
  struct Case {
    const char* box;
    QLineEdit* (FmSweepSettings::*edit)() const;
    double SwpSuDvbSettings::*seconds;
  };
  for (const Case& c :
       {Case{"centre", &FmSweepSettings::TxDvbCenter, &SwpSuDvbSettings::echoCentreSeconds},
        Case{"span", &FmSweepSettings::TxDvbSpan, &SwpSuDvbSettings::echoSpanSeconds}}) {
    SCOPED_TRACE(c.box);
    const int16_t id = Open("spectrum.set");
    ASSERT_GT(id, 0);
    Register& r = *shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id));
    r.RgAdminSettings.instrumentMode = 7;  // TV analyzer
    r.RgDvbSettings.tvMeasKind = 4;        // echo pattern
    r.RgDvbSettings.echoDisplay = 0;       // as a diagram
    r.RgDvbSettings.echoSpanUnit = 27;     // m
    r.RgDvbSettings.echoCentreSeconds = 1e-6;
    r.RgDvbSettings.echoSpanSeconds = 2e-6;
    bool ran = false, closed = false;
    test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
      ran = true;
      QApplication::setActiveWindow(&d);
      QLineEdit* box = (d.*c.edit)();
      ASSERT_TRUE(box->isVisible());
      box->setFocus();
      Type(box, "150");
      QTest::mouseClick(d.BtClose(), Qt::LeftButton);
      closed = !d.isVisible();
      if (!closed) d.BtCancel()->click();
    });
    ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
    ASSERT_TRUE(ran);
    EXPECT_TRUE(closed);
    EXPECT_NEAR(r.RgDvbSettings.*c.seconds, 150 / 3e8, 1e-12);
  }
}

// The ACLR display choice of an ACLR window is undone by Cancel like every other choice.
TEST_F(PresentDialogs, SweepSettingsCancelUndoesTheAclrDisplay) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum-aclr.set");
  ASSERT_GT(id, 0);
  const auto opening = SettingsState(shell.swp, id);
  const Register& r = *shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id));
  const uint8_t shown = r.RgAcpAclrSettings.displayMode;
  bool ran = false;
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    ran = true;
    auto* display = d.findChild<QComboBox*>("CbDisplay");
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->isVisible());
    const int other = display->findText(shown == 1 ? "Show Sweep" : "Show Result");
    ASSERT_GE(other, 0);
    display->setCurrentIndex(other);
    Q_EMIT display->activated(other);
    EXPECT_NE(r.RgAcpAclrSettings.displayMode, shown);
    d.BtCancel()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  EXPECT_TRUE(ran);
  EXPECT_EQ(r.RgAcpAclrSettings.displayMode, shown);
  EXPECT_TRUE(SettingsState(shell.swp, id) == opening);
}

// Help context ids and status-bar hints of the three dialogs, control by control (controls of an
// array share a name: their ids in any order). Hint 0: the control shows none.
struct HelpRow {
  const char* control;
  std::vector<int32_t> ids;
  int32_t hint;
};

void ExpectHelp(Shell& shell, QDialog& d, int32_t windowId, const std::vector<HelpRow>& rows) {
  EXPECT_EQ(HlpGetId(&d), windowId) << d.objectName().toStdString();
  d.activateWindow();  // hints show only while the program is the active application
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  for (const HelpRow& row : rows) {
    const QList<QWidget*> found = d.findChildren<QWidget*>(QString::fromLatin1(row.control));
    ASSERT_EQ(found.size(), static_cast<qsizetype>(row.ids.size())) << row.control;
    std::vector<int32_t> ids;
    for (QWidget* w : found) ids.push_back(HlpGetId(w));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, row.ids) << row.control;
    for (QWidget* w : found) {
      shell.sb.SbShowHelpText("no hint");
      QEvent enter(QEvent::Enter);
      QCoreApplication::sendEvent(w, &enter);
      EXPECT_EQ(shell.sb.panelText(kPanelText).trimmed(),
                row.hint ? shell.lang.LangGetStr(row.hint) : QString("no hint"))
          << row.control;
    }
  }
}

TEST_F(PresentDialogs, HelpIdsAndHints) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  int ran = 0;
  test::WhenShown<FmMarkInput>([&](FmMarkInput& d) {
    ++ran;
    ExpectHelp(shell, d, 10164,
               {{"BtDef", {10354}, 0},
                {"BtClose", {10351}, 0},
                {"BtCancel", {10352}, 0},
                {"BtHelp", {10353}, 0}});
    d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerInput(id);
  test::WhenShown<FmSelectMarker>([&](FmSelectMarker& d) {
    ++ran;
    ExpectHelp(shell, d, 10142,
               {{"BtClose", {10205}, 10166},
                {"BtCancel", {10206}, 10167},
                {"BtHelp", {10207}, 10169},
                {"BtDef", {10208}, 12491},
                {"BtAllMarkOff", {10209}, 12493},
                {"BtAllDeltaOff", {10210}, 12495},
                {"FrMarker", {10212}, 12499},
                {"FrDelta", {10214}, 12503},
                {"FrSetMrkr", {10216}, 12507},
                {"BtPeak", {10217}, 12509},
                {"BtNextPeak", {10218}, 12511},
                {"BtMin", {10219}, 12513},
                {"BtAllPeak", {10220}, 12515},
                {"FrLimitSearch", {10221}, 12517},
                {"CbLimitSearch", {10222}, 12519},
                {"LbStartSearch", {10223}, 12521},
                {"TbStartSearch", {10223}, 12521},
                {"UdStartSearch", {10223}, 12521},
                {"CbUnitStartSearch", {10223}, 0},
                {"LbStopSearch", {10224}, 12523},
                {"TbStopSearch", {10224}, 12523},
                {"UdStopSearch", {10224}, 12523},
                {"CbUnitStopSearch", {10224}, 0},
                {"CbMarkerMode", {10225}, 0},
                {"TbImpedance", {10226}, 0},
                {"UdImpedance", {10226}, 0},
                {"FrMarkerMode", {10227}, 0},
                {"FrSetTrace", {10228}, 0},
                {"TbCol2", {10229, 10230, 10231, 10232}, 0}});
    d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerDialog(id);
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    ++ran;
    ExpectHelp(shell, d, 10140,
               {{"BtClose", {10174}, 10166},
                {"BtCancel", {10175}, 10167},
                {"BtHelp", {10176}, 10169},
                {"BtDefault", {10177}, 12443},
                {"BtSelectLine0", {10178}, 12445},
                {"BtSelectLine1", {10178}, 12445},
                {"CbRange", {10179}, 0},
                {"CbPhaseRange", {10180}, 0},
                {"CbVswrRange", {10181}, 0},
                {"CbReflCoefRhoRange", {10182}, 0},
                {"CbReflCoefMilliRhoRange", {10183}, 0},
                {"CbUnit", {10186}, 0},
                {"CbMemTrace", {10187}, 12455},
                {"CbLimitLine0", {10188}, 12457},
                {"CbLimitLine1", {10188}, 12457},
                {"CbTraceMath", {10196}, 0},
                {"CbMeasFormat", {10197}, 0},
                {"CbPhaseUnwrap", {10198}, 0},
                {"FrSetTrace", {10199}, 0},
                {"CbCol1", {10200, 10201, 10202, 10203}, 0},
                {"TbCol2", {10200, 10201, 10202, 10203}, 0},
                {"FrTraceParams", {10204}, 0}});
    d.BtCancel()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  EXPECT_EQ(ran, 3);
}

// A limit-line table file written through the library's limit-line family: a flat line at `level`
// over `x0` to `x1`.
void WriteLimitLine(Libraries& libs, const QString& path, uint8_t xUnit, uint8_t yUnit, double x0,
                    double x1, double level) {
  MedaxTableLibrary lib(libs);
  int16_t st = 0;
  lib.LimitLineClear(st);
  lib.LimitLineSetName(st, "Flat");
  lib.LimitlineSetXUnit(st, xUnit);
  lib.LimitLineSetYUnit(st, yUnit);
  for (int16_t i = 0; i < 2; ++i) {
    lib.LimitLineInsertPoint(st);
    lib.LimitLineRowSetXValue(st, i, i == 0 ? x0 : x1);
    lib.LimitLineRowSetYValue(st, i, level);
  }
  lib.LimitLineSaveFile(st, path);
  ASSERT_EQ(st, 0) << path.toStdString();
}

TEST_F(PresentDialogs, LimitLineFiles) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  Register& r = *shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id));
  ASSERT_EQ(r.RgAmplitudeSettings.amplitudeUnit, 22);  // dBm
  const double lo = r.SwRgTab.xFirst, hi = r.SwRgTab.xLast;
  const uint8_t hz = r.SwRgTab.trace1.xUnit;
  const QString dir = t.folder;
  WriteLimitLine(shell.libs, dir + "high.ABSLIM", hz, 24, lo, hi, 250);  // dBuV
  WriteLimitLine(shell.libs, dir + "field.abslim", hz, 29, lo, hi, 0);   // dBuV/m
  WriteLimitLine(shell.libs, dir + "metres.abslim", 27, 22, 0, 100, 0);  // x in metres
  test::WriteFile(dir + "damaged.abslim", QByteArray("not a limit line"));
  const SwpSuLineSettings lineOpening = r.RgLineSettings;
  const auto opening = SettingsState(shell.swp, id);

  bool ran = false;
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    ran = true;
    QStringList answers = {dir + "field.abslim", dir + "metres.abslim", dir + "damaged.abslim",
                           dir + "high.ABSLIM", dir + "high.ABSLIM"};
    d.logic().askLimitLineFile = [&answers](const QString&, const QString&) {
      return answers.takeFirst();
    };
    EXPECT_TRUE(d.BtSelectLine(0)->isVisible());
    // Refused: the units, then a damaged file; the register unchanged.
    for (int k = 0; k < 3; ++k) d.BtSelectLine(0)->click();
    EXPECT_EQ(t.presenter->shownIds(), (std::vector<int32_t>{10531, 10530, 10398}));
    EXPECT_EQ(t.presenter->shownTexts().back(),
              "Error reading from file " + dir + "damaged.abslim");
    EXPECT_EQ(SettingsState(shell.swp, id), opening);
    EXPECT_EQ(std::memcmp(&r.RgLineSettings, &lineOpening, sizeof lineOpening), 0);
    // A dBuV line on the dBm sweep: attached, shown, options enabled; far above the trace it
    // passes as an upper limit.
    d.BtSelectLine(0)->click();
    EXPECT_EQ(r.RgLineSettings.limitLine1.valid, 1);
    EXPECT_EQ(r.RgLineSettings.limitLine1.enabled, 1);
    EXPECT_GT(r.SwRgTab.limitLine1.pointCount, 0);
    EXPECT_TRUE(d.CbLimitLine(0)->isChecked());
    EXPECT_TRUE(d.CbLimitLine(0)->isEnabled());
    EXPECT_TRUE(d.BtLimitLineType(0, 0)->isEnabled());
    EXPECT_EQ(r.RgLimitLineDob.limitLines[0].result, 2);
    // As a lower limit the trace violates it: the verdict recomputed.
    d.BtLimitLineType(0, 1)->click();
    EXPECT_EQ(r.RgLineSettings.limitLine1.limitType, 1);
    EXPECT_EQ(r.RgLimitLineDob.limitLines[0].result, 1);
    // Limit line 2 with Lower selected beforehand: attached as a lower limit.
    r.RgLineSettings.limitLine2.limitType = 1;
    d.BtSelectLine(1)->click();
    EXPECT_EQ(r.RgLineSettings.limitLine2.enabled, 1);
    EXPECT_EQ(r.RgLineSettings.limitLine2.limitType, 1);
    EXPECT_TRUE(d.BtLimitLineType(1, 1)->isChecked());
    d.BtCancel()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  EXPECT_TRUE(ran);
  // Cancel: the opening records again.
  EXPECT_EQ(SettingsState(shell.swp, id), opening);
  EXPECT_EQ(std::memcmp(&r.RgLineSettings, &lineOpening, sizeof lineOpening), 0);
}

// Default gives the window the markers of the register's memory copy and closes the dialog.
TEST_F(PresentDialogs, MarkerInputDefaultTakesTheStoredMarkers) {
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
TEST_F(PresentDialogs, MarkerInputShowsTheWholeRowOfEachMarkerOnAndNothingOfOthers) {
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
TEST_F(PresentDialogs, SweepSettingsOfferNoMemoryTraceWhereTheRegisterHasNone) {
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
TEST_F(PresentDialogs, MarkerSelectionArrowsStepTheSearchRangeTheirWay) {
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

// The n dB Down arrows step the value by a dB their way.
TEST_F(PresentDialogs, MarkerSelectionNdbDownArrowsStepTheValueTheirWay) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("spectrum.set");
  ASSERT_GT(id, 0);
  const double lo = shell.swp.SwGetXMin(id), hi = shell.swp.SwGetXMax(id);
  Place(Markers(id).marker1, 0, lo + (hi - lo) / 4);
  bool ran = false;
  double opening = 0, up = 0, down = 0;
  test::WhenShown<FmSelectMarker>([&](FmSelectMarker& d) {
    ran = true;
    EXPECT_TRUE(d.FrNdbDown()->isVisible());
    auto* arrows = d.findChild<UpDown*>("UpNdbDown");
    ASSERT_NE(arrows, nullptr);
    opening = Markers(id).marker1.nDbDown;
    arrows->up()->click();
    up = Markers(id).marker1.nDbDown;
    arrows->down()->click();
    arrows->down()->click();
    down = Markers(id).marker1.nDbDown;
    d.BtCancel()->click();
  });
  shell.nb.WinShowMarkerDialog(id);
  ASSERT_TRUE(ran);
  EXPECT_EQ(up, opening + 1);
  EXPECT_EQ(down, opening - 1);
}
}  // namespace
}  // namespace vdk
