// Reading a dataset into a sweep window's model, on a dataset library stand-in and on the real
// library with the library's own fixture files.
#include "modules/instrument/datasetViewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <cstring>
#include <memory>
#include <optional>

#include "modules/instrument/tests/dataset_fakes.h"
#include "modules/shell/shell.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// A dataset of `traces` traces of instrument mode `mode`; the getters log their names and mark
// their record with a byte of their own, the traces get a block of ten samples.
class FakeDatasetLibrary : public DatasetLibrary {
 public:
  explicit FakeDatasetLibrary(Libraries& libs) : libs_(libs) {}
  // A loadStatus other than 0 plays a file that the library cannot load; the call is logged either
  // way.
  void LoadFile(int16_t& status, const QString& path) override {
    log.push_back("load " + path.toStdString());
    status = loadStatus;
  }
  void UnloadFile() override { log.push_back("unload"); }
  // Traces count from 0: with traces = 2, traces 0 and 1 are enabled and trace 2 is not.
  int16_t IsTraceEnabled(int16_t& status, int16_t trace) override {
    status = 0;
    return trace < traces ? 1 : 0;
  }
  int16_t IsDualTraceEnabled() override { return dual ? 1 : 0; }
  // The call is logged before the failure check, so a failing getter still appears in the log. It
  // then leaves the record untouched and reports 55; a getter that succeeds does not write the
  // status.
  void Get(DvGetter g, int16_t& status, int16_t trace, Register& r) override {
    log.push_back(DvGetterName(g));
    if (failing && *failing == g && trace == failTrace) {
      status = 55;
      return;
    }
    // One above the enum's value, so that even a getter with value 0 leaves a byte that differs
    // from an untouched, zeroed record.
    const auto mark = static_cast<uint8_t>(static_cast<int>(g) + 1);
    switch (g) {
// Expands to one case per getter in the two lists below. The mark goes into the record's last
// byte, so a copy that stops short of the record's end loses it.
#define VDK_MARK(getter, record, withTrace)                            \
  case DvGetter::getter:                                               \
    reinterpret_cast<uint8_t*>(&r.record)[sizeof r.record - 1] = mark; \
    break;
      VDK_DV_SETTINGS_GETTERS(VDK_MARK)
      VDK_DV_RESULT_GETTERS(VDK_MARK)
#undef VDK_MARK
    }
    // Set after the switch, so the fields the tests rely on are written last. The five bytes
    // copied are the four characters and their terminating zero.
    if (g == DvGetter::DatasetGetAdminSettings) {
      r.RgAdminSettings.instrumentMode = mode;
      std::memcpy(r.RgAdminSettings.headerText4, "ID-4", 5);
    }
    if (g == DvGetter::DatasetGetTraceSettings) r.RgTraceSettings.showTrace = 1;
    if (g == DvGetter::DatasetGetDvbSettings) r.RgDvbSettings.tvMeasKind = tvKind;
  }
  // Reports the trace as complete at once, so one call is enough. Each call allocates a new block
  // and leaves its handle in the caller's record.
  void GetTraces(int16_t& status, int16_t firstRead, int16_t& complete, uint8_t, int16_t,
                 int16_t trace, SwpSwRg& rg) override {
    log.push_back("traces " + std::to_string(trace) + " " + std::to_string(firstRead));
    test::GiveTenSamples(libs_, status, complete, rg);
  }
  void GetDvbEchoPattern(int16_t&, SwpMtDvbEchoPattern&, SwpMtDvbEchoPattern&) override {
    log.push_back("echo");
  }
  void UpdateDvbEchoPattern(int16_t&, SwpMtDvbEchoPattern&, SwpSuDvbSettings&, SwpSwRg&,
                            int16_t mode) override {
    log.push_back("update " + std::to_string(mode));
  }
  void GetPhaseGD(int16_t&, SwpSwRg&) override {
    log.push_back("phase");
  }
  void GetPhaseGDPeakToPeak(SwpSwRg&, double& a, double& p) override {
    a = 3;
    p = 4;
  }

  std::vector<std::string> log;
  int traces = 1;
  bool dual = false;
  uint8_t mode = 1;
  uint8_t tvKind = 0;
  int16_t loadStatus = 0;
  // Empty means that no getter fails. Otherwise the getter fails only for the trace in failTrace
  // and works for the others.
  std::optional<DvGetter> failing;
  int16_t failTrace = 0;

 private:
  Libraries& libs_;
};

// The same order rule as for any fixture built on the shell: the fake needs the shell's libraries
// and the viewer needs the fake, so both come after t.
struct Reading {
  Reading() { EXPECT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax})); }
  test::TableTexts table;
  test::TestSweepShell t{kProgramType, VDK_BIN_DIR, &table};
  FakeDatasetLibrary fake{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, fake};
  // Keeps the log entries that begin with "Dataset", which are the ones written by Get, and drops
  // "load", "traces", "echo" and the like.
  std::vector<std::string> Getters() const {
    std::vector<std::string> out;
    for (const std::string& s : fake.log)
      if (s.rfind("Dataset", 0) == 0) out.push_back(s);
    return out;
  }
};

// The order matters as well as the names, since the test compares the lists entry by entry.
const std::vector<std::string> kSettings = {"DatasetGetAdminSettings",
                                            "DatasetGetFrequencySettings",
                                            "DatasetGetAmplitudeSettings",
                                            "DatasetGetBandwidthSettings",
                                            "DatasetGetSweepSettings",
                                            "DatasetGetTraceSettings",
                                            "DatasetGetLineSettings",
                                            "DatasetGetMeasurementSettings",
                                            "DatasetGetMarkerSettings",
                                            "DatasetGetPowerMeterSettings",
                                            "DatasetGetDvbSettings",
                                            "DatasetGetDvbSpectrumSettings",
                                            "DatasetGetChannelAnalysisTraceSettings",
                                            "DatasetGetDvbMpegDecoderSettings",
                                            "DatasetGetGPSSettings",
                                            "DatasetGetACPACLRSettings",
                                            "DatasetGetSEMSettings"};

TEST(DatasetReading, SettingsGettersInOrderWithTheModesExtras) {
  for (const auto& [mode, extra] : std::vector<std::pair<uint8_t, std::string>>{
           {1, ""}, {8, "DatasetGetWCDMASettings"}, {9, "DatasetGetCDMA2000Settings"}}) {
    Reading r;
    r.fake.mode = mode;
    ASSERT_TRUE(r.viewer.DvReadDataset(QStringLiteral("a.set"), -1));
    std::vector<std::string> getters = r.Getters();
    std::vector<std::string> expected = kSettings;
    if (!extra.empty()) expected.push_back(extra);
    // The result getters follow the settings getters in the log, so the list is cut to the
    // expected length: 17 names for mode 1, and 18 for modes 8 and 9 with their extra getter last.
    // A list that was too short would be padded with empty names and fail the comparison.
    getters.resize(expected.size());
    EXPECT_EQ(getters, expected) << int{mode};
    EXPECT_EQ(r.fake.log.front(), "load a.set");
    EXPECT_EQ(r.fake.log.back(), "unload");
    // The identification: the fourth text moves to the third, the fourth is this program's.
    const Register& reg = *r.t->swp.regOfSweep(r.t->swp.SwGetFirstSweep(r.viewer.DvWinId));
    EXPECT_STREQ(reg.RgAdminSettings.headerText3, "ID-4");
    EXPECT_EQ(QString::fromLatin1(reg.RgAdminSettings.headerText4), r.t->prj.PrjGetVersion());
  }
}

// Instrument mode 7 together with TV measurement kind 4 is what makes the viewer ask for the echo
// pattern.
TEST(DatasetReading, EchoPatternIsUpdatedTwice) {
  Reading r;
  r.fake.mode = 7;
  r.fake.tvKind = 4;
  ASSERT_TRUE(r.viewer.DvReadDataset(QStringLiteral("echo.set"), -1));
  const auto at = std::find(r.fake.log.begin(), r.fake.log.end(), "echo");
  // Must stop the test when nothing was found, because the next lines read the entries after this
  // one.
  ASSERT_NE(at, r.fake.log.end());
  // The updates have to follow the echo call directly, first with mode 1 and then with mode 0; any
  // other call logged between them fails the test.
  EXPECT_EQ(*(at + 1), "update 1");
  EXPECT_EQ(*(at + 2), "update 0");
}

TEST(DatasetReading, ABadOrCutFileLeavesNoWindowAndNamesTheFile) {
  struct Case {
    int16_t loadStatus;
    std::optional<DvGetter> failing;
    int16_t failTrace;
  };
  // Three points of failure: the load itself, a getter on the first trace, and a getter on the
  // second trace. In the last case the first trace has already been read, so what was set up for
  // it must be undone too.
  for (const Case& c : {Case{54, std::nullopt, 0}, Case{0, DvGetter::DatasetGetMarkerDob, 0},
                        Case{0, DvGetter::DatasetGetTraceSettings, 1}}) {
    Reading r;
    // Two traces, as the third case fails on trace 1 and would never get there with one.
    r.fake.traces = 2;
    r.fake.loadStatus = c.loadStatus;
    r.fake.failing = c.failing;
    r.fake.failTrace = c.failTrace;
    EXPECT_FALSE(r.viewer.DvReadDataset(QStringLiteral("/tmp/cut.set"), -1));
    // The unload comes last in every case, even when the load reported an error.
    EXPECT_EQ(r.fake.log.back(), "unload");
    EXPECT_EQ(r.t->win.WinCountByKind(0), 0);
    ASSERT_EQ(r.t.presenter->shown.size(), 1u);
    EXPECT_EQ(r.t.presenter->shown[0].textId, 10398);
    EXPECT_TRUE(r.t.presenter->shown[0].text.contains(QStringLiteral("/tmp/cut.set")));
  }
}

TEST(DatasetReading, TracesBecomeSweepsWithTheirTitles) {
  for (const int traces : {1, 2}) {
    Reading r;
    r.fake.traces = traces;
    ASSERT_TRUE(r.viewer.DvReadDataset(QStringLiteral("a.set"), -1));
    const std::vector<int16_t> sweeps = r.t->swp.chainOfWindow(r.viewer.DvWinId);
    // Ends the test on a wrong count, since the loop below indexes the chain by trace number.
    ASSERT_EQ(sweeps.size(), static_cast<size_t>(traces));
    for (int i = 0; i < traces; ++i) {
      const Register& reg = *r.t->swp.regOfSweep(sweeps[static_cast<size_t>(i)]);
      // The title field need not end in a zero, so at most 61 characters are read. Trailing blanks
      // are cut before comparing: "Sweep (T1)   " becomes "Sweep (T1)". A single trace gets no
      // number.
      const std::string title(reg.SwRgTab.title, strnlen(reg.SwRgTab.title, 61));
      const std::string expected = traces == 1 ? "Sweep" : "Sweep (T" + std::to_string(i + 1) + ")";
      EXPECT_EQ(title.substr(0, title.find_last_not_of(' ') + 1), expected);
    }
  }
}

TEST(DatasetReading, MemoryCopiesEqualTheirRegistersWithBlocksOfTheirOwn) {
  Reading r;
  r.fake.traces = 2;
  ASSERT_TRUE(r.viewer.DvReadDataset(QStringLiteral("a.set"), -1));
  r.viewer.DvAdaptToDataset();
  const RegisterRecordSet left = DvRecordsNotInMemory();
  // Pins how many records are left out of the memory copy, so a change to that set has to be made
  // here as well.
  EXPECT_EQ(left.count(), 9u);
  for (int16_t s : r.t->swp.chainOfWindow(r.viewer.DvWinId)) {
    const Register& reg = *r.t->swp.regOfSweep(s);
    size_t index = 0;
// The index is the record's place in the register list and also its bit in the set. Record 0 is
// skipped. A record in the set must still have 0 in the last byte of its memory copy, where a
// copied one would show the getter's mark; all others must match byte for byte.
#define VDK_CHECK_RECORD(type, name)                                                             \
  if (index != 0 && !left.test(index)) {                                                         \
    EXPECT_EQ(std::memcmp(&reg.name, &reg.mem.name, sizeof reg.name), 0) << #name;               \
  } else if (index != 0) {                                                                       \
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&reg.mem.name)[sizeof reg.name - 1], 0) << #name; \
  }                                                                                              \
  ++index;
    VDK_REGISTER_RECORDS(VDK_CHECK_RECORD)
#undef VDK_CHECK_RECORD
    EXPECT_NE(reg.mem.SwRgTab.trace1.samples, 0u);
    // Different handles mean that the memory trace has its own block, so freeing or changing one
    // leaves the other's samples alone.
    EXPECT_NE(reg.mem.SwRgTab.trace1.samples, reg.SwRgTab.trace1.samples);
    // The unary plus turns the field into a plain value, so the macro binds no reference to the
    // field itself.
    EXPECT_EQ(+reg.mem.SwRgTab.trace1.pointCount, 10);
  }
}

TEST(DatasetReading, AReusedWindowFreesEverySweepAfterTheLastFilled) {
  Reading r;
  r.fake.traces = 2;
  ASSERT_TRUE(r.viewer.DvReadDataset(QStringLiteral("a.set"), -1));
  const int16_t winId = r.viewer.DvWinId;
  Swp& swp = r.t->swp;
  // Four sweeps with registers, then a dataset of one trace copied into the window.
  int16_t last = swp.chainOfWindow(winId).back();
  // The window has two sweeps from the first reading. Two more are chained after the last one,
  // each with a register of its own, so that there is something to free behind more than one
  // sweep.
  while (swp.SwGetNrOfSweeps(winId) < 4) {
    last = swp.SwAddSweep(winId, last, false);
    swp.plot(last)->rgId = swp.SwRgInit(last);
  }
  r.fake.traces = 1;
  int16_t swId = swp.SwGetFirstSweep(winId);
  int16_t rgId = swp.SwGetRgId(swId);
  bool first = false, second = true;
  int16_t status = 0;
  // One trace fills the first of the four sweeps; the three behind it must go, leaving a count of
  // 1.
  SwCopyDatasetToSweeps(swp, r.t->lang, r.viewer, first, second, rgId, swId, winId, true, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(swp.SwGetNrOfSweeps(winId), 1);
}

TEST(DatasetReading, TheRealLibraryOpensItsFixturesIntoTheirSweeps) {
  test::TempDir dir{"vdkview-fixtures"};
  const QString folder = test::FolderOf(dir);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  test::TestSweepShell t{kProgramType, VDK_BIN_DIR};
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax}));
  MedaxDatasetLibrary medax(t->libs);
  DatasetViewer viewer(t->swp, t->win, t->msg, t->prj, t->lang, medax);
  // A count of -1 leaves the number of sweeps open; the chain must still not be empty, because its
  // first sweep is examined.
  for (const auto& [file, sweeps] : std::vector<std::pair<QString, int>>{
           {"spectrum.set", 1}, {"network-analyzer.set", -1}, {"distance-to-fault.set", -1}}) {
    ASSERT_TRUE(viewer.DvReadDataset(folder + "/" + file, -1)) << file.toStdString();
    const std::vector<int16_t> chain = t->swp.chainOfWindow(viewer.DvWinId);
    if (sweeps > 0) {
      EXPECT_EQ(chain.size(), static_cast<size_t>(sweeps));
    }
    ASSERT_FALSE(chain.empty());
    const Register& reg = *t->swp.regOfSweep(chain[0]);
    EXPECT_GT(reg.SwRgTab.trace1.pointCount, 0) << file.toStdString();
    EXPECT_NE(reg.SwRgTab.trace1.samples, 0u);
    // The settings come from the library too.
    EXPECT_GT(+reg.RgFrequencySettings.stopFreq, 0.0) << file.toStdString();
    viewer.DvAdaptToDataset();
    // Each window is closed before the next file is read, and the count of 0 at the end of the
    // test depends on it.
    t->win.WinClose(viewer.DvWinId);
  }
  // A TV-analyzer dataset: its settings and results through the library's TV getters.
  ASSERT_TRUE(viewer.DvReadDataset(folder + "/tv-analyzer.set", -1));
  EXPECT_EQ(
      +t->swp.regOfSweep(t->swp.SwGetFirstSweep(viewer.DvWinId))->RgAdminSettings.instrumentMode,
      7);
  t->win.WinClose(viewer.DvWinId);
  // The TV calls reach the library: without a TV dataset loaded each reports status 1.
  {
    SwpSwRg rg{};
    SwpSuDvbSettings dvb{};
    // make_unique for an array zeroes both patterns, so the library is given defined contents.
    auto echo = std::make_unique<SwpMtDvbEchoPattern[]>(2);
    // Starts at 0 so that each 1 compared below must have been written by the call itself.
    int16_t status[3] = {0, 0, 0};
    medax.GetPhaseGD(status[0], rg);
    medax.GetDvbEchoPattern(status[1], echo[0], echo[1]);
    medax.UpdateDvbEchoPattern(status[2], echo[0], dvb, rg, 0);
    EXPECT_EQ(std::vector<int16_t>(status, status + 3), (std::vector<int16_t>{1, 1, 1}));
  }
  // A file that is not a dataset.
  test::WriteFile(folder + "/bad.set", "not a dataset");
  EXPECT_FALSE(viewer.DvReadDataset(folder + "/bad.set", -1));
  // Covers the whole test: every window opened above was closed, and the damaged file left none
  // behind.
  EXPECT_EQ(t->win.WinCountByKind(0), 0);
}

}  // namespace
}  // namespace vdk
