// Display Sweep against the simulated instrument on a free port: the link library fetches the
// instrument's active dataset into the program folder; a dataset library stand-in reads the
// fetched file (a few "key=value" lines), so that each test sets the traces, the averaging state
// and the failures it needs. One test opens a real dataset with the real library.
#include "modules/sweep/displaySweep.h"

#include <gtest/gtest.h>
#include <platform/autostr.h>
#include <sim_process.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstring>
#include <map>

#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/tests/dataset_fakes.h"
#include "modules/shell/shell.h"
#include "modules/shell/tempFiles.h"
#include "modules/sweep/acquisition.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// A file of the simulated instrument, relative to its root.
void Put(const kxscpi::testing::Sim& sim, const QString& name, const QByteArray& bytes) {
  const QString path = QString::fromStdString(sim.rootPath(name.toStdString()));
  QDir().mkpath(QFileInfo(path).absolutePath());
  test::WriteFile(path, bytes);
}

// The active datasets "a3", "a7" and "a10" of an averaging of ten sweeps, fetched after 3, 7 and
// all 10 of them.
void PutThreePasses(const kxscpi::testing::Sim& sim) {
  Put(sim, "a3", "traces=1\naverage=3/10\n");
  Put(sim, "a7", "traces=1\naverage=7/10\n");
  Put(sim, "a10", "traces=1\naverage=10/10\n");
}

// Reads the fetched file: "traces=N", "average=DONE/OF", "fail=1" (the trace settings fail);
// a file without "traces=" cannot be loaded.
class FileDatasetLibrary : public test::DatasetWithoutEchoes {
 public:
  explicit FileDatasetLibrary(Libraries& libs) : libs_(libs) {}
  void LoadFile(int16_t& status, const QString& path) override {
    loaded.push_back(QFileInfo(path).fileName());
    keys.clear();
    for (const QByteArray& line : test::FileBytes(path).split('\n')) {
      const qsizetype eq = line.indexOf('=');
      if (eq > 0) keys[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
    }
    status = keys.count("traces") ? 0 : 54;
  }
  void UnloadFile() override { ++unloads; }
  int16_t IsTraceEnabled(int16_t& status, int16_t trace) override {
    status = 0;
    return trace < std::stoi(keys["traces"]) ? 1 : 0;
  }
  int16_t IsDualTraceEnabled() override { return 0; }
  void Get(DvGetter g, int16_t& status, int16_t, Register& r) override {
    status = 0;
    if (g == DvGetter::DatasetGetAdminSettings) r.RgAdminSettings.instrumentMode = 1;
    if (g == DvGetter::DatasetGetTraceSettings) {
      if (keys.count("fail")) status = 55;
      r.RgTraceSettings.traceMode = keys.count("average") ? 1 : 0;
    }
    if (g == DvGetter::DatasetGetSweepSettings && keys.count("average"))
      r.RgSweepSettings.sweepCount = static_cast<int16_t>(std::stoi(Part(keys["average"], 1)));
  }
  void GetTraces(int16_t& status, int16_t, int16_t& complete, uint8_t, int16_t, int16_t,
                 SwpSwRg& rg) override {
    test::GiveTenSamples(libs_, status, complete, rg);
    rg.trace1.countB =
        keys.count("average") ? static_cast<int16_t>(std::stoi(Part(keys["average"], 0))) : 0;
  }

  std::vector<QString> loaded;
  int unloads = 0;

 private:
  static std::string Part(const std::string& s, int i) {
    const size_t slash = s.find('/');
    return i == 0 ? s.substr(0, slash) : s.substr(slash + 1);
  }
  Libraries& libs_;
  std::map<std::string, std::string> keys;
};

// The program's parts around one Display Sweep, connected to a simulated instrument.
struct Acquiring {
  explicit Acquiring(const QStringList& simArgs = {}, bool realLibrary = false)
      : sim(test::SimArgs(simArgs)),
        lib(realLibrary ? static_cast<DatasetLibrary&>(medax) : files) {
    EXPECT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxscpi}));
    int16_t status = 1;
    const platform::AutoStr idn(t->libs.kxscpi().api().scpiConnect(
        &status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()), 5000));
    EXPECT_EQ(status, 0);
    t->nb.DrawSweepWindow = [this](int16_t winId, bool) {
      const Register* r = t->swp.regOfSweep(t->swp.SwGetFirstSweep(winId));
      draws.push_back(r ? r->mem.SwRgTab.trace1.countB : int16_t{-1});
      CallIf(onDraw);
    };
  }
  ~Acquiring() { t->libs.kxscpi().api().scpiDisconnect(); }

  // Runs the command; with `repeat` the run takes the dialog's settings.
  void Run(bool repeat = false) {
    bool fromDialog = repeat;
    display.SwCmdDisplaySweep(fromDialog);
  }
  // The files the program's temporary folder holds.
  QStringList Folder() {
    return QDir(t->prj.PrjTempFolder())
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  std::vector<std::string> Titles(int16_t winId) {
    std::vector<std::string> out;
    for (int16_t s : t->swp.chainOfWindow(winId)) {
      const Register& r = *t->swp.regOfSweep(s);
      std::string title(r.SwRgTab.title, strnlen(r.SwRgTab.title, sizeof r.SwRgTab.title));
      out.push_back(title.substr(0, title.find_last_not_of(' ') + 1));
    }
    return out;
  }
  std::vector<int32_t> Shown() const { return t.presenter->shownIds(); }

  test::TableTexts table;
  test::TestSweepShell t{kProgramType, VDK_BIN_DIR, &table};
  kxscpi::testing::Sim sim;
  FileDatasetLibrary files{t->libs};
  MedaxDatasetLibrary medax{t->libs};
  DatasetLibrary& lib;
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, lib};
  KxscpiActiveDataset link{t->libs};
  SingleShotAcquisition ms{t->mnu, t->msg,
                           [this] { return t->libs.kxscpi().api().scpiGetConnected(); }};
  DisplaySweep display{t->swp, t->win, t->msg, t->sb, t->lang, t->prj, viewer, link, ms};
  // The memory copy's update count of the first sweep at each drawing.
  std::vector<int16_t> draws;
  std::function<void()> onDraw;
};

int16_t OnlyWindow(Windows& win) {
  EXPECT_EQ(win.WinCountByKind(0), 1);
  for (int16_t id = 1; id <= swp::kWindows; ++id)
    if (win.WinExists(id)) return id;
  return 0;
}

TEST(DisplaySweep, TracesBecomeOneWindowOfTitledSweeps) {
  struct Case {
    QByteArray dataset;
    std::vector<std::string> titles;
  };
  for (const Case& c :
       {Case{"traces=1\n", {"Sweep"}}, Case{"traces=2\n", {"Sweep (T1)", "Sweep (T2)"}}}) {
    Acquiring a;
    Put(a.sim, ".system/active.set", c.dataset);
    a.Run();
    const int16_t winId = OnlyWindow(a.t->win);
    EXPECT_EQ(a.Titles(winId), c.titles);
    EXPECT_TRUE(a.Shown().empty());
    EXPECT_EQ(a.draws.size(), 1u);
    EXPECT_TRUE(a.t->win.WinIsModified(winId));
    // Complete at once: the memory copy is taken, the run is over, the temporary file gone.
    for (int16_t s : a.t->swp.chainOfWindow(winId))
      EXPECT_NE(a.t->swp.regOfSweep(s)->mem.SwRgTab.trace1.samples, 0u);
    EXPECT_EQ(a.t->mnu.MnuRunState, kRunIdle);
    EXPECT_EQ(a.files.loaded, std::vector<QString>{"temp00.set"});
    EXPECT_EQ(a.files.unloads, 1);
    EXPECT_TRUE(a.Folder().isEmpty()) << a.Folder().join(',').toStdString();
  }
}

TEST(DisplaySweep, ATakenTemporaryNameIsPassedOverAndTheOneUsedRemoved) {
  Acquiring a;
  Put(a.sim, ".system/active.set", "traces=1\n");
  const QString temp = a.t->prj.PrjTempFolder();
  QDir().mkpath(temp);
  test::WriteFile(temp + "temp00.set", "someone else's");
  a.Run();
  OnlyWindow(a.t->win);
  EXPECT_EQ(a.files.loaded, std::vector<QString>{"temp01.set"});
  EXPECT_EQ(a.Folder(), QStringList{"temp00.set"});
  EXPECT_EQ(test::FileBytes(temp + "temp00.set"), "someone else's");

  // All ten taken: a plain message naming the folder, nothing fetched.
  for (int n = 1; n <= 9; ++n) test::WriteFile(temp + QString("temp0%1.set").arg(n), "x");
  a.Run();
  EXPECT_EQ(a.t->win.WinCountByKind(0), 1);
  EXPECT_EQ(a.files.loaded.size(), 1u);
  ASSERT_EQ(a.t.presenter->shown.size(), 1u);
  EXPECT_TRUE(a.t.presenter->shown[0].text.contains(QDir::toNativeSeparators(temp)));
  EXPECT_TRUE(a.t.presenter->systemBoxes.empty());
  EXPECT_EQ(a.t->mnu.MnuRunState, kRunIdle);
}

TEST(DisplaySweep, AFailedAcquisitionShowsNoSweepAndLeavesNoWindowNorFile) {
  const QByteArray large = "traces=1\n" + QByteArray(4000, '#') + "\n";
  struct Case {
    const char* what;
    QStringList simArgs;
    QByteArray dataset;  // empty: no active dataset
  };
  for (const Case& c : {
           Case{"closed mid-block", {"--fault-on", "SYST:SET?", "--close-after", "200"}, large},
           Case{"an error text for the block",
                {"--fault-on", "SYST:SET?", "--bad-block", "text"},
                large},
           Case{"no active dataset", {}, {}},
           Case{"a file the library cannot read", {}, "not a dataset\n"},
           Case{"a copy that fails in the window it opened", {}, "traces=2\nfail=1\n"},
           Case{"a later pass of an averaging trace failing",
                {"--active-sequence", ".system/active.set,missing"},
                "traces=1\naverage=3/10\n"},
       }) {
    Acquiring a(c.simArgs);
    if (!c.dataset.isEmpty()) Put(a.sim, ".system/active.set", c.dataset);
    a.Run();
    EXPECT_EQ(a.t->win.WinCountByKind(0), 0) << c.what;
    EXPECT_EQ(a.Shown(), std::vector<int32_t>{10427}) << c.what;
    EXPECT_TRUE(a.Folder().isEmpty()) << c.what << ": " << a.Folder().join(',').toStdString();
    EXPECT_EQ(a.files.unloads, static_cast<int>(a.files.loaded.size())) << c.what;
    EXPECT_EQ(a.t->mnu.MnuRunState, kRunIdle) << c.what;
  }
}

TEST(DisplaySweep, AveragingIsFetchedAgainUntilCompleteThenCopiedToMemory) {
  // In server mode too: one Display Sweep runs to its end.
  for (const int16_t mode : {int16_t{kModeNormal}, int16_t{kModeServer}}) {
    Acquiring a({"--active-sequence", "a3,a7,a10"});
    PutThreePasses(a.sim);
    a.t->prj.PrjMode = mode;
    a.Run();
    const int16_t winId = OnlyWindow(a.t->win);
    // Redrawn after every fetch; the memory copy only after the last.
    EXPECT_EQ(a.draws, (std::vector<int16_t>{0, 0, 0}));
    EXPECT_EQ(+a.t->swp.regOfSweep(a.t->swp.SwGetFirstSweep(winId))->mem.SwRgTab.trace1.countB, 10);
    EXPECT_EQ(a.files.loaded.size(), 3u);
    EXPECT_TRUE(a.Shown().empty());
    EXPECT_TRUE(a.Folder().isEmpty());
  }
}

TEST(DisplaySweep, StopAndEscEndTheFetchingBetweenPasses) {
  Acquiring a({"--active-sequence", "a3,a7,a10"});
  PutThreePasses(a.sim);
  a.onDraw = [&a] { a.t->mnu.MnuEscape(); };
  a.Run();
  // The window shows the first pass; no memory copy, no message, the run over.
  const int16_t winId = OnlyWindow(a.t->win);
  EXPECT_EQ(a.draws.size(), 1u);
  EXPECT_EQ(a.t->swp.regOfSweep(a.t->swp.SwGetFirstSweep(winId))->mem.SwRgTab.trace1.samples, 0u);
  EXPECT_TRUE(a.Shown().empty());
  EXPECT_EQ(a.t->mnu.MnuRunState, kRunIdle);
  EXPECT_TRUE(a.Folder().isEmpty());
}

TEST(DisplaySweep, AWindowClosedBetweenPassesIsNotWrittenInto) {
  Acquiring a({"--active-sequence", "a3,a7,a10"});
  PutThreePasses(a.sim);
  a.onDraw = [&a] {
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (a.t->win.WinExists(id)) a.t->win.WinClose(id);
  };
  a.Run();
  EXPECT_EQ(a.t->win.WinCountByKind(0), 0);
  EXPECT_EQ(a.draws.size(), 1u);
  EXPECT_TRUE(a.Shown().empty());
  EXPECT_EQ(a.files.unloads, static_cast<int>(a.files.loaded.size()));
  EXPECT_TRUE(a.Folder().isEmpty());
}

TEST(DisplaySweep, ModeTwoKeepsTheActiveWindowAndAFailingAcquisitionItsSweeps) {
  Acquiring a({"--active-sequence", "two,one,two,one,missing"});
  Put(a.sim, "one", "traces=1\n");
  Put(a.sim, "two", "traces=2\n");
  a.Run();  // a window to start from
  const int16_t winId = OnlyWindow(a.t->win);
  a.t->win.WinSetActiveId(winId);
  a.ms.MsDialogSettings.displayMode = 2;
  a.ms.MsDialogSettings.acqTimes = 3;
  a.Run(true);
  EXPECT_EQ(OnlyWindow(a.t->win), winId);
  EXPECT_EQ(a.ms.MsUpdateCounter(), 3);
  EXPECT_EQ(a.Titles(winId), std::vector<std::string>{"Sweep"});
  EXPECT_TRUE(a.Shown().empty());

  // The next run's transfer fails: the message, and the window keeps what it showed.
  a.Run(true);
  EXPECT_EQ(OnlyWindow(a.t->win), winId);
  EXPECT_EQ(a.Shown(), std::vector<int32_t>{10427});
  ASSERT_EQ(a.t->swp.SwGetNrOfSweeps(winId), 1);
  EXPECT_NE(a.t->swp.regOfSweep(a.t->swp.SwGetFirstSweep(winId))->SwRgTab.trace1.samples, 0u);
  EXPECT_TRUE(a.Folder().isEmpty());

  // A copy that fails in the window the run started from leaves that window open. The link is
  // one per process: the first instrument's goes before the second connects.
  a.t->libs.kxscpi().api().scpiDisconnect();
  Acquiring b({"--active-sequence", "one,failing"});
  Put(b.sim, "one", "traces=1\n");
  Put(b.sim, "failing", "traces=1\nfail=1\n");
  b.Run();
  const int16_t started = OnlyWindow(b.t->win);
  b.t->win.WinSetActiveId(started);
  b.ms.MsDialogSettings.displayMode = 2;
  b.Run(true);
  EXPECT_EQ(OnlyWindow(b.t->win), started);
  EXPECT_EQ(b.Shown(), std::vector<int32_t>{10427});
}

TEST(DisplaySweep, ManyAcquisitionsIntoOneWindowLeakNoBlock) {
  Acquiring a({"--active-sequence", "two"});
  Put(a.sim, "two", "traces=2\n");
  const KxgenApi& gen = a.t->libs.kxgen().api();
  const GenElems start = test::Probe(gen);
  a.Run();
  const int16_t winId = OnlyWindow(a.t->win);
  const int afterOne = test::LiveBlocks(gen, start, test::Probe(gen));
  EXPECT_EQ(afterOne, 4);  // two sweeps, each a trace and its memory copy

  a.t->win.WinSetActiveId(winId);
  a.ms.MsDialogSettings.displayMode = 2;
  a.ms.MsDialogSettings.acqTimes = 200;
  a.Run(true);
  EXPECT_EQ(a.ms.MsUpdateCounter(), 200);
  EXPECT_EQ(OnlyWindow(a.t->win), winId);
  EXPECT_EQ(test::LiveBlocks(gen, start, test::Probe(gen)), afterOne);
  a.t->win.WinClose(winId);
  EXPECT_EQ(test::LiveBlocks(gen, start, test::Probe(gen)), 0);
  EXPECT_TRUE(a.Folder().isEmpty());
}

TEST(DisplaySweep, TheRealLibraryShowsTheInstrumentsSpectrum) {
  test::TempDir dir{"vdkview-fixtures"};
  const QString folder = test::FolderOf(dir);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  Acquiring a({}, true);
  Put(a.sim, ".system/active.set", test::FileBytes(folder + "spectrum.set"));
  // The fixture's trace ends one point short of its length: it reads as a sweep still running,
  // fetched again until the user stops.
  a.onDraw = [&a] { a.t->mnu.MnuEscape(); };
  a.Run();
  const int16_t winId = OnlyWindow(a.t->win);
  EXPECT_EQ(a.draws.size(), 1u);
  EXPECT_EQ(a.Titles(winId), std::vector<std::string>{"Sweep"});
  EXPECT_GT(a.t->swp.regOfSweep(a.t->swp.SwGetFirstSweep(winId))->SwRgTab.trace1.pointCount, 0);
  EXPECT_TRUE(a.Shown().empty());
  EXPECT_TRUE(a.Folder().isEmpty());
}

TEST(DisplaySweep, TemporaryNames) {
  test::TempDir dir{"vdkview-temp"};
  const QString folder = test::FolderOf(dir);
  EXPECT_EQ(SwGetTempFileName(folder, "temp", "png"), "temp00.png");
  EXPECT_EQ(SwGetTempFileName(folder, "temp", "png"), "temp01.png");  // the first is reserved
  EXPECT_FALSE(SwTryCreateFile(folder + "temp00.png"));               // never overwritten
  EXPECT_FALSE(SwTryCreateFile(folder + "no/such/folder"));
  for (int n = 2; n < 10; ++n) EXPECT_FALSE(SwGetTempFileName(folder, "temp", "png").isEmpty());
  EXPECT_EQ(SwGetTempFileName(folder, "temp", "png"), "");
  test::WriteFile(folder + "temp10.png", "kept");
  test::WriteFile(folder + "temp00.set", "kept");
  SwDeleteTempFiles(folder, "temp", "png");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"temp00.set", "temp10.png"}));
}

}  // namespace
}  // namespace vdk
