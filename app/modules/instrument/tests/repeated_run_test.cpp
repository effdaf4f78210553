// A repeated acquisition run end to end: the Display Sweep loop over the simulated instrument on a
// free port, the repeated acquisition with a fake clock, and a dataset library stand-in that
// shows one complete trace for every fetched file and notes which file it was.
#include <gtest/gtest.h>
#include <sim_process.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <set>

#include "modules/files/file.h"
#include "modules/files/pictureFile.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/multipleSweep.h"
#include "modules/instrument/tests/dataset_fakes.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "modules/sweep/window.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// Every fetched file is a dataset of one complete trace; its text is noted as it loads, with
// the counter panel at that moment.
class NotingLibrary : public test::DatasetWithoutEchoes {
 public:
  NotingLibrary(Libraries& libs, const test::FakeStatusView& status)
      : libs_(libs), status_(status) {}
  void LoadFile(int16_t& status, const QString& path) override {
    loaded.push_back(QString::fromLatin1(test::FileBytes(path).left(2)));
    counterAtLoad.push_back(status_.panelText(kPanelCounter));
    status = 0;
  }
  void UnloadFile() override {}
  int16_t IsTraceEnabled(int16_t& status, int16_t trace) override {
    status = 0;
    return trace == 0 ? 1 : 0;
  }
  int16_t IsDualTraceEnabled() override { return 0; }
  void Get(DvGetter g, int16_t& status, int16_t, Register& r) override {
    status = 0;
    if (g == DvGetter::DatasetGetAdminSettings) r.RgAdminSettings.instrumentMode = 1;
  }
  void GetTraces(int16_t& status, int16_t, int16_t& complete, uint8_t, int16_t, int16_t,
                 SwpSwRg& rg) override {
    test::GiveTenSamples(libs_, status, complete, rg);
  }

  std::vector<QString> loaded;
  std::vector<QString> counterAtLoad;

 private:
  Libraries& libs_;
  const test::FakeStatusView& status_;
};

// The program's parts of a repeated acquisition, connected to a simulated instrument whose
// active datasets are "d1", "d2", "d3" in turn (each padded to `size` bytes).
struct Repeating {
  explicit Repeating(const QStringList& extraSimArgs = {}, int size = 600)
      : sim(test::SimArgs(QStringList{"--active-sequence", "d1,d2,d3"} + extraSimArgs)) {
    for (const char* name : {"d1", "d2", "d3"}) {
      QByteArray bytes(name);
      bytes.append(QByteArray(size - 2, '.'));
      test::WriteFile(QString::fromStdString(sim.rootPath(name)), bytes);
    }
    EXPECT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxscpi}));
    int16_t status = 1;
    t->libs.kxscpi().api().scpiConnect(&status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()),
                                       5000);
    EXPECT_EQ(status, 0);
    t->win.WinInitTable();
    t.status.panels.clear();
    display.pumpMessages = [] {};
  }
  ~Repeating() { t->libs.kxscpi().api().scpiDisconnect(); }

  void Start(bool fromDialog = true) { display.SwCmdDisplaySweep(fromDialog); }
  // A window of the run's own, made the active one.
  int16_t ActiveWindowOfItsOwn() {
    Start(false);
    const std::vector<int16_t> ids = Windows();
    EXPECT_EQ(ids.size(), 1u);
    t->win.WinSetActiveId(ids.at(0));
    earlierQueries = DatasetQueries();
    return ids.at(0);
  }
  std::vector<int16_t> Windows() const {
    std::vector<int16_t> out;
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (t.shell->win.WinIsSweepWindow(id)) out.push_back(id);
    return out;
  }
  // The dataset queries on the wire since the run under test began.
  int DatasetQueries() const {
    const std::string log = sim.wireLog();
    int n = 0;
    for (size_t at = log.find("SYST:SET?"); at != std::string::npos;
         at = log.find("SYST:SET?", at + 1))
      ++n;
    return n - earlierQueries;
  }
  QStringList TemporaryFiles() const {
    return QDir(t.folder).entryList({"temp*"}, QDir::Files | QDir::Hidden);
  }
  std::vector<int32_t> Shown() const { return t.presenter->shownIds(); }

  test::TableTexts table;
  test::TestSweepShell t{kProgramType, VDK_BIN_DIR, &table};
  kxscpi::testing::Sim sim;
  test::FakeClock clock;
  test::FakeLink fileLink;
  NotingLibrary lib{t->libs, t.status};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, lib};
  KxscpiActiveDataset link{t->libs};
  Files files{t->msg, t->lang, t->ini, t->win, t->sb, t->prj, fileLink};
  RepeatedAcquisition ms{t->mnu,     t->msg,
                         t->sb,      t->dlg,
                         t->prj,     t->win,
                         t.regional, files,
                         clock,      [this] { return t->libs.kxscpi().api().scpiGetConnected(); }};
  DisplaySweep display{t->swp, t->win, t->msg, t->sb, t->lang, t->prj, viewer, link, ms};
  // The dataset queries before the run under test.
  int earlierQueries = 0;
};

TEST(RepeatedAcquisitionRun, ACountedRunFetchesEachUpdateAndWaitsBetweenThem) {
  {
    Repeating r;
    r.ms.MsDialogSettings.acqTimes = 3;
    r.ms.MsDialogSettings.acqInterval = 2;
    std::vector<QString> counterInWait;
    r.clock.onPump = [&] { counterInWait.push_back(r.t.status.panelText(kPanelCounter)); };
    r.Start();
    EXPECT_EQ(r.DatasetQueries(), 3);
    EXPECT_EQ(r.lib.loaded, (std::vector<QString>{"d1", "d2", "d3"}));
    // Two waits of two seconds, one countdown step a second; the counter 1, 2, then 3 at the end.
    EXPECT_EQ(r.clock.pumps, (std::vector<int32_t>{1000, 1000, 1000, 1000}));
    EXPECT_EQ(counterInWait, (std::vector<QString>{"1", "1", "2", "2"}));
    EXPECT_EQ(r.lib.counterAtLoad, (std::vector<QString>{"", "1", "2"}));
    EXPECT_EQ(r.t.status.panelText(kPanelCounter), "3");
    EXPECT_EQ(r.ms.MsUpdateCounter(), 3);
    EXPECT_EQ(r.t->mnu.MnuRunState, kRunIdle);
    EXPECT_TRUE(r.Shown().empty());
    EXPECT_TRUE(r.TemporaryFiles().isEmpty()) << r.TemporaryFiles().join(',').toStdString();
  }
  // One counted update: no wait, the counter panel stays empty (one link at a time).
  {
    Repeating one;
    one.ms.MsDialogSettings.acqTimes = 1;
    one.ms.MsDialogSettings.acqInterval = 5;
    one.Start();
    EXPECT_EQ(one.DatasetQueries(), 1);
    EXPECT_TRUE(one.clock.pumps.empty());
    EXPECT_EQ(one.t.status.panelText(kPanelCounter), "");
    EXPECT_TRUE(one.TemporaryFiles().isEmpty());
  }
}

TEST(RepeatedAcquisitionRun, TheDisplayModeChoosesTheWindows) {
  struct Case {
    int16_t mode;
    size_t windows;  // the active window of the start included
    bool intoTheActive;
  };
  for (const Case& c : {Case{0, 2, false}, Case{1, 4, false}, Case{2, 1, true}}) {
    Repeating r;
    const int16_t active = r.ActiveWindowOfItsOwn();
    r.ms.MsDialogSettings.displayMode = c.mode;
    r.ms.MsDialogSettings.acqTimes = 3;
    r.Start();
    EXPECT_EQ(r.DatasetQueries(), 3) << c.mode;
    const std::vector<int16_t> windows = r.Windows();
    EXPECT_EQ(windows.size(), c.windows) << c.mode;
    // Every window holds the one sweep of its last update.
    for (int16_t id : windows) EXPECT_EQ(r.t->swp.SwGetNrOfSweeps(id), 1) << c.mode;
    EXPECT_EQ(std::set<int16_t>(windows.begin(), windows.end()).count(active), 1u) << c.mode;
    if (c.intoTheActive) {
      EXPECT_EQ(windows, std::vector<int16_t>{active});
    }
    EXPECT_TRUE(r.Shown().empty()) << c.mode;
    EXPECT_TRUE(r.TemporaryFiles().isEmpty()) << c.mode;
  }
}

TEST(RepeatedAcquisitionRun, ALinkClosedMidRunEndsIt) {
  // The first dataset's block and the identification pass; the second block is cut.
  Repeating r({"--close-after", "1000"});
  r.ms.MsDialogSettings.acqMode = 1;  // continuous: only the link ends it
  r.ms.MsDialogSettings.acqInterval = 1;
  r.Start();
  EXPECT_EQ(r.lib.loaded, std::vector<QString>{"d1"});
  EXPECT_EQ(r.ms.MsUpdateCounter(), 1);
  EXPECT_EQ(r.Windows().size(), 1u);
  EXPECT_EQ(r.Shown(), std::vector<int32_t>{10427});  // the failed transfer's message
  EXPECT_EQ(r.t->mnu.MnuRunState, kRunIdle);
  EXPECT_FALSE(r.ms.MsIsRunning());
  EXPECT_TRUE(r.TemporaryFiles().isEmpty()) << r.TemporaryFiles().join(',').toStdString();
}

TEST(RepeatedAcquisitionRun, EachUpdateIsSavedAndAFailingSaveEndsTheRunKeepingEarlierFiles) {
  {
    Repeating r;
    test::TempDir dir;
    r.ms.MsDialogSettings.acqTimes = 3;
    r.ms.MsDialogSettings.autoSave = true;
    r.ms.MsDialogAutoSave = {test::FolderOf(dir), "Run", "SWP"};
    int saves = 0;
    r.files.saveSweepFile = [&](const QString& path, int16_t, QString& reason) {
      if (++saves == 2) {
        reason = "disk full";
        return false;
      }
      test::WriteFile(path, "sweep");
      return true;
    };
    r.Start();
    EXPECT_EQ(r.DatasetQueries(), 2);
    EXPECT_EQ(r.t.presenter->shown.size(), 1u);  // the save's own message
    const std::vector<std::string> kept = test::FilesIn(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("Run 0001 (", 0), 0u) << kept[0];
    EXPECT_EQ(test::FileBytes(test::FolderOf(dir) + QString::fromStdString(kept[0])), "sweep");
    EXPECT_EQ(r.t->mnu.MnuRunState, kRunIdle);
    EXPECT_TRUE(r.TemporaryFiles().isEmpty());
  }
  // All three saved, numbered by update.
  {
    Repeating all;
    test::TempDir dir2;
    all.ms.MsDialogSettings.acqTimes = 3;
    all.ms.MsDialogSettings.autoSave = true;
    all.ms.MsDialogAutoSave = {test::FolderOf(dir2), "Run", "SWP"};
    all.files.saveSweepFile = [](const QString& path, int16_t, QString&) {
      test::WriteFile(path, "sweep");
      return true;
    };
    all.Start();
    std::vector<std::string> names = test::FilesIn(dir2.path());
    ASSERT_EQ(names.size(), 3u);
    std::sort(names.begin(), names.end());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(names[i].rfind("Run 000" + std::to_string(i + 1), 0), 0u);
  }
}

TEST(RepeatedAcquisitionRun, RecordToDiskAsPngWritesAPictureOfEachUpdate) {
  // Each update's window through the image library, as File > Save As writes a picture.
  struct Recording {
    Recording() {
      EXPECT_TRUE(r.t->libs.LibCheckLibraries({kLibKxgen, kLibKximg}));
      pictures.windows.paint = [](int16_t) {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        return image;
      };
      r.files.savePicture = [this](const QString& path, int16_t winId, const QString& ext,
                                   QString& reason) {
        const auto kind = PictureFiles::ImKindOfExt(ext);
        return kind && pictures.ImSave(path, winId, *kind, reason);
      };
      r.ms.MsDialogSettings.acqTimes = 3;
      r.ms.MsDialogSettings.autoSave = true;
    }
    Repeating r;
    KximgCodec codec{r.t->libs};
    PictureFiles pictures{codec, r.t->msg};
  };
  {
    Recording rec;
    test::TempDir dir;
    rec.r.ms.MsDialogAutoSave = {test::FolderOf(dir), "Run", "PNG"};
    rec.r.Start();
    EXPECT_EQ(rec.r.DatasetQueries(), 3);
    EXPECT_TRUE(rec.r.Shown().empty());
    std::vector<std::string> names = test::FilesIn(dir.path());
    ASSERT_EQ(names.size(), 3u);
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(names[i].rfind("Run 000" + std::to_string(i + 1) + " (", 0), 0u) << names[i];
      EXPECT_TRUE(QString::fromStdString(names[i]).endsWith(".png", Qt::CaseInsensitive));
      paths << test::FolderOf(dir) + QString::fromStdString(names[i]);
    }
    // Another reader agrees on each file (the system Python's Pillow, part of the test setup).
    if (QProcess::execute("/usr/bin/python3", {"-c", "import PIL"}) == 0) {
      QProcess py;
      py.start("/usr/bin/python3",
               QStringList{"-c",
                           "import sys\nfrom PIL import Image\nfor p in sys.argv[1:]:\n"
                           "  im = Image.open(p).convert('RGB')\n"
                           "  print(im.format if hasattr(im, 'format') else '', im.size, "
                           "im.getpixel((5, 5)))"} +
                   paths);
      ASSERT_TRUE(py.waitForFinished(20000));
      EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
      const QString out = QString::fromLatin1(py.readAllStandardOutput());
      EXPECT_EQ(out.count("(32, 24) (10, 200, 30)"), 3) << out.toStdString();
    }
    EXPECT_TRUE(rec.r.TemporaryFiles().isEmpty());
  }
  // The folder replaced by a file: the first save fails, the run ends with the reason.
  {
    Recording rec;
    test::TempDir dir;
    const QString notAFolder = test::FolderOf(dir) + "records";
    test::WriteFile(notAFolder, "a file");
    rec.r.ms.MsDialogAutoSave = {notAFolder + "/", "Run", "PNG"};
    rec.r.Start();
    EXPECT_EQ(rec.r.DatasetQueries(), 1);
    EXPECT_EQ(rec.r.Shown().size(), 1u);
    EXPECT_EQ(rec.r.t->mnu.MnuRunState, kRunIdle);
    EXPECT_EQ(test::FilesIn(dir.path()), std::vector<std::string>{"records"});
    EXPECT_TRUE(rec.r.TemporaryFiles().isEmpty());
  }
}

}  // namespace
}  // namespace vdk
