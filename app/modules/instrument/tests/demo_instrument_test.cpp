// The demo instrument as scripts/run starts it (scripts/demo-instrument): seeded with the samples
// on first use, named in a fresh settings file, listing the samples in its catalog, serving a
// screen the program can decode, and an active dataset that Display Sweep opens with the real
// libraries.
#include <gtest/gtest.h>
#include <kximg/kximg.h>
#include <sim_process.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <set>

#include "modules/instrument/connect.h"
#include "modules/instrument/connectDialog.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/interval.h"
#include "modules/instrument/link.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/shell/shell.h"
#include "modules/sweep/acquisition.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"
#include "tests/program_samples.h"

namespace vdk {
namespace {

const QString kScript = QStringLiteral(VDK_SOURCE_DIR "/scripts/demo-instrument");

class QuietView : public ConnectingView {
 public:
  void setStatus(const QString& text) override { status = text; }
  void setDebug(const QString&) override {}
  void pump() override {}
  bool cancelled() const override { return false; }
  QString status;
};

// The names of the instrument's current folder: files, and folders with a trailing "\".
std::set<QString> Catalog(InstrumentLink& link, const QString& folder) {
  std::set<QString> names;
  int16_t status = 0, listStatus = 0;
  link.SetCurrentDirectory(status, folder);
  EXPECT_EQ(status, 0) << folder.toStdString();
  link.StartFindAllFiles(status, listStatus);
  EXPECT_EQ(status, 0) << folder.toStdString();
  for (int guard = 0; status == 0 && guard < 1000; ++guard) {
    const InstrumentLink::CatalogEntry e = link.GetNextFile(status);
    if (status != 0 || e.name.isEmpty()) break;
    names.insert(e.folder ? e.name + "\\" : e.name);
    if (e.last) break;
  }
  return names;
}

TEST(DemoInstrument, SeededOnceNamedInTheSettingsAndShowingItsSamples) {
  test::TempDir dir{"vdkview-demo"};
  const QString root = test::FolderOf(dir) + "root", home = test::FolderOf(dir) + "home";
  const QStringList seed = {kScript, "--seed-only", VDK_BIN_DIR, root, home, "5555"};
  ASSERT_EQ(QProcess::execute("bash", seed), 0);

  // The settings name the instrument and select it: the connection dialog opens on its LAN
  // entry and the program connects at start.
  test::TableTexts table;
  test::TestSweepShell t{kProgramType, VDK_BIN_DIR, &table};
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxscpi, kLibKximg}));
  KxscpiLink link(t->libs);
  test::FakeClock clock;
  Interval interval(clock);
  Connection con(link, t->lang, interval, 3);
  con.LoadConnectionSettings(t->ini, home + "/VDK View.ini");
  EXPECT_EQ(con.conLanEntry[0], "Simulated instrument:127.0.0.1:5555");
  EXPECT_EQ(con.conSelectedEntry, con.conLanEntry[0]);
  EXPECT_TRUE(con.conWasConnected);
  EXPECT_EQ(ConInitialPage(con, false), kPageLan);

  // A second start keeps what the folder and the settings hold.
  test::WriteFile(root + "/Public/uhf-band-2.set", "changed");
  test::WriteFile(home + "/VDK View.ini", "[connection]\n");
  ASSERT_EQ(QProcess::execute("bash", seed), 0);
  EXPECT_EQ(test::FileBytes(root + "/Public/uhf-band-2.set"), "changed");
  EXPECT_EQ(test::FileBytes(home + "/VDK View.ini"), "[connection]\n");

  // Started as scripts/run starts it, on a free port; connected as the program connects.
  kxscpi::testing::ChildProcess sim;
  ASSERT_TRUE(
      sim.start({kScript.toStdString(), VDK_BIN_DIR, root.toStdString(), home.toStdString(), "0"}));
  con.conSelectedEntry = QString("Simulated instrument:127.0.0.1:%1").arg(sim.port());
  QuietView view;
  ASSERT_EQ(con.RunConnecting(view), 0);
  ASSERT_EQ(link.GetConnected(), 0) << view.status.toStdString();

  // The samples in \Public, the tables in their folders.
  test::TempDir made{"vdkview-demo-made"};
  ASSERT_EQ(
      QProcess::execute(VDK_BIN_DIR "/medax_make_fixtures", {"--samples", test::FolderOf(made)}),
      0);
  const std::set<QString> pub = Catalog(link, "\\Public");
  for (const QString& name : QDir(test::FolderOf(made)).entryList({"*.set"}, QDir::Files))
    EXPECT_EQ(pub.count(name), 1u) << name.toStdString();
  for (const char* name : {"uhf-band.swp", "Limit Lines\\", "Channel Tables\\", "Transducers\\",
                           "Cable Models\\", "Standards\\", "Screen Shots\\"})
    EXPECT_EQ(pub.count(name), 1u) << name;
  EXPECT_EQ(Catalog(link, "\\Public\\Limit Lines").count("UHF overload.ABSLIM"), 1u);
  EXPECT_EQ(Catalog(link, "\\Public\\Standards").size(), 8u);

  // Its screen is an instrument screenshot the program decodes.
  {
    int16_t status = 0;
    const QString png = test::FolderOf(dir) + "screen.png";
    link.Send(status, "DISP:WIND:FETC?");
    link.GetFileFromStream(status, png, 5000);
    ASSERT_EQ(status, 0);
    const QByteArray bytes = test::FileBytes(png);
    const auto& img = t->libs.kximg().api();
    GenElems pixels = 0;
    ImgFvPalettes palettes{};
    double time = 0;
    EXPECT_GT(img.ImgPngToFv(reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<int32_t>(bytes.size()), &pixels, &palettes, &time),
              0);
    for (GenElems* block : {&pixels, &palettes.palette0, &palettes.palette1})
      if (*block) t->libs.kxgen().api().GenElemsFree(block);
  }

  // Display Sweep: the active dataset, the UHF band with its markers and limit line.
  MedaxDatasetLibrary medax(t->libs);
  DatasetViewer viewer(t->swp, t->win, t->msg, t->prj, t->lang, medax);
  KxscpiActiveDataset active(t->libs);
  SingleShotAcquisition ms(t->mnu, t->msg, [&] { return link.GetConnected(); });
  DisplaySweep display(t->swp, t->win, t->msg, t->sb, t->lang, t->prj, viewer, active, ms);
  bool fromDialog = false;
  display.SwCmdDisplaySweep(fromDialog);
  ASSERT_EQ(t->win.WinCountByKind(0), 1);
  int16_t winId = 0;
  for (int16_t id = 1; id <= swp::kWindows && winId == 0; ++id)
    if (t->win.WinExists(id)) winId = id;
  const Register& r = *t->swp.regOfSweep(t->swp.SwGetFirstSweep(winId));
  EXPECT_EQ(+r.RgAdminSettings.instrumentMode, 1);
  EXPECT_EQ(r.SwRgTab.trace1.pointCount, 631);
  EXPECT_DOUBLE_EQ(+r.RgFrequencySettings.startFreq, 470e6);
  EXPECT_EQ(+r.RgMarkerSettings.marker1.on, 1);
  EXPECT_EQ(+r.RgLineSettings.limitLine1.enabled, 1);
  EXPECT_TRUE(t.presenter->systemBoxes.empty());
  t->win.WinClose(winId);
  link.Disconnect();
}

}  // namespace
}  // namespace vdk
