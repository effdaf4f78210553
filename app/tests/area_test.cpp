// The composed instrument area against the simulated instrument: an entry added and connected is
// stored with Connected=1, and the next start connects by itself.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sim_process.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <random>

#include "forms/instrument/FmConnect.h"
#include "forms/instrument/FmDatasetViewer.h"
#include "forms/instrument/InstrumentArea.h"
#include "forms/instrument/tests/file_list_sorting.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/codes/model.h"
#include "modules/instrument/connectDialog.h"
#include "modules/instrument/preview.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/shell/shell.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"
#include "modules/sweep/window.h"
#include "program/Program.h"
#include "tests/composed_program.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// A port of 127.0.0.1 that is free now and that a stored entry can hold (at most four digits).
uint16_t FreeShortPort() {
  std::mt19937 gen(std::random_device{}());
  std::uniform_int_distribution<int> pick(2000, 9999);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const auto port = static_cast<uint16_t>(pick(gen));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    if (free) return port;
  }
  return 0;
}

struct ProgramRun {
  ProgramRun() {
    EXPECT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibKxscpi, kLibMedax}));
    area.interval.setClock(clock);
    area.con.showConnectDialog = [this] { ++connectDialogs; };
  }
  ~ProgramRun() { area.link.Disconnect(); }
  test::TableTexts table;
  test::TestWorkspace t{kProgramType, VDK_BIN_DIR, &table};
  InstrumentArea area{*t};
  test::FakeClock clock;
  int connectDialogs = 0;
};

TEST(InstrumentAreaRun, AnAddedEntryIsStoredAndTheNextStartConnectsByItself) {
  const uint16_t shortPort = FreeShortPort();
  ASSERT_NE(shortPort, 0);
  kxscpi::testing::Sim sim(
      {"--idn", "NORVALIS,VDK8,101234,1.20", "--port", std::to_string(shortPort)});
  ASSERT_TRUE(sim.running());
  const QString port = QString::number(sim.port());
  QByteArray settings;
  {
    ProgramRun first;
    first.area.con.conSelectedEntry.clear();
    ASSERT_EQ(first.area.con.ConnectionDialogOk("Sim", "127.0.0.1", port), 0);
    first.area.con.StartConnecting();  // the connecting window, offscreen
    EXPECT_EQ(first.area.link.GetConnected(), 0);
    EXPECT_EQ(first.area.con.conFamily, 3);
    EXPECT_EQ(first.t->nb.conFamilyCode(), 3);
    ASSERT_TRUE(first.t->ini.IniWriteAll());
    settings = test::FileBytes(first.t->ini.IniGetFileName());
  }
  EXPECT_TRUE(settings.contains("[connection]"));
  EXPECT_TRUE(settings.contains("Connected=1"));
  EXPECT_TRUE(settings.contains("ipAddressLan1=Sim:127.0.0.1:" + port.toLatin1()));
  EXPECT_TRUE(settings.contains("ipAddressSelected=Sim:127.0.0.1:" + port.toLatin1()));

  ProgramRun next;
  test::WriteFile(next.t->ini.IniGetFileName(), settings);
  next.t->ini.IniReadAll();
  EXPECT_TRUE(next.area.con.conWasConnected);
  next.t->nb.AutoConnect();
  EXPECT_EQ(next.area.link.GetConnected(), 0);
  EXPECT_EQ(next.connectDialogs, 0);
  // Two connects in the wire log: one per start.
  const std::string wire = sim.wireLog();
  size_t n = 0;
  for (size_t at = wire.find("*IDN?"); at != std::string::npos; at = wire.find("*IDN?", at + 1))
    ++n;
  EXPECT_EQ(n, 2u);

  // Not connected at the last close: the start shows the connection dialog instead.
  next.area.link.Disconnect();
  next.area.con.conWasConnected = false;
  next.t->nb.AutoConnect();
  EXPECT_EQ(next.connectDialogs, 1);
}

// A link lost between the removal of the old dataset and the move of the new one: the message
// names where the new data stands, and the next connect gives it its name.
TEST(InstrumentAreaRun, AnOverwriteCutBeforeTheMoveIsToldAndFinishedByTheNextConnect) {
  const uint16_t shortPort = FreeShortPort();
  ASSERT_NE(shortPort, 0);
  kxscpi::testing::Sim sim({"--idn", "NORVALIS,VDK8,101234,1.20", "--port",
                            std::to_string(shortPort), "--fault-on", "MMEM:DEL", "--close-after",
                            "0"});
  ASSERT_TRUE(sim.running());
  test::WriteFile(QString::fromStdString(sim.rootPath("Public/feeder-dtf.set")), "old dataset");
  test::TempDir pc{"vdkview-pc"};
  test::WriteFile(test::FolderOf(pc) + "feeder-dtf.set", "new dataset");
  ProgramRun run;
  InstrumentArea& area = run.area;
  area.con.conSelectedEntry = "Sim:127.0.0.1:" + QString::number(sim.port());
  area.con.StartConnecting();
  ASSERT_EQ(area.link.GetConnected(), 0);
  int16_t status = 1;
  area.link.SetCurrentDirectory(status, "\\Public");
  area.datasets.FcPcFolder = test::FolderOf(pc);
  area.model.ModFileInit(kModelDataset);

  FileList pcList;
  area.transfers.TrFillPcList(pcList, int32_t{1} << kModelDataset);
  for (FileRow& r : pcList.rows) r.selected = r.key == "feeder-dtf.set";
  run.t.presenter->script = {kBtYes};
  area.transfers.TransferType = kTrUploadDatasets;
  FileList instrList;
  area.transfers.TrRun(pcList, instrList);
  const auto onInstrument = [&](const char* name) {
    return test::FileBytes(QString::fromStdString(sim.rootPath(std::string("Public/") + name)));
  };
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(sim.rootPath("Public/feeder-dtf.set"))));
  EXPECT_EQ(onInstrument("~feeder-dtf.set"), "new dataset");
  ASSERT_EQ(run.t.presenter->shownIds(), (std::vector<int32_t>{10407, 10422, 10358}));
  EXPECT_EQ(run.t.presenter->shown[1].text,
            "Overwriting feeder-dtf.set did not finish. The new data is on the instrument as "
            "~feeder-dtf.set.");
  EXPECT_NE(area.link.GetConnected(), 0);

  area.con.StartConnecting();
  ASSERT_EQ(area.link.GetConnected(), 0);
  EXPECT_EQ(onInstrument("feeder-dtf.set"), "new dataset");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(sim.rootPath("Public/~feeder-dtf.set"))));
  // The instrument is left in the folder the connect found.
  EXPECT_EQ(area.link.GetCurrentDirectory(status), "\\");
}

// Display Sweep (Ctrl+W) over a link that went while the program was idle names the lost link and
// closes it; an instrument that answers without a sweep still says that it has none.
TEST(InstrumentAreaRun, DisplaySweepOverALostLinkNamesTheLink) {
  struct Case {
    const char* what;
    bool instrumentStopped;
    int32_t shown;
    int16_t connectedAfter;
  };
  for (const Case& c :
       {Case{"instrument gone", true, 10358, 1}, Case{"no active dataset", false, 10427, 0}}) {
    SCOPED_TRACE(c.what);
    test::ComposedProgram run;
    ASSERT_TRUE(run.started);
    Program& program = run.program;
    kxscpi::testing::Sim sim({"--active", "none.set"});
    ASSERT_TRUE(run.ConnectInstrument(sim.port()));
    program.shell.nb.MnuUpdateState();
    program.main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.main));
    test::ScriptedPresenter presenter(program.shell);
    program.shell.presenter = &presenter;
    if (c.instrumentStopped) sim.stop();
    QTest::keyClick(&program.main, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.shownIds(), std::vector<int32_t>{c.shown});
    EXPECT_EQ(program.instrument.link.GetConnected(), c.connectedAfter);
    // The connection icon tells the same.
    EXPECT_EQ(program.main.ImConnect()->isVisibleTo(&program.main), c.connectedAfter == 0);
    program.shell.presenter = nullptr;
    program.instrument.link.Disconnect();
  }
}

// A manager that finds the instrument gone closes the link; the menus and the connection icon
// learn it then, not at the next command.
TEST(InstrumentAreaRun, ALinkClosedByAManagerUpdatesTheConnectionIcon) {
  kxscpi::testing::Sim sim;
  ProgramRun run;
  int16_t status = 1;
  run.area.link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()), 2000);
  ASSERT_EQ(status, 0);
  std::vector<int16_t> seen;  // the link state each menu update finds
  run.t->nb.MnuUpdateState = [&] { seen.push_back(run.area.link.GetConnected()); };
  sim.stop();
  FileList instr;
  run.area.transfers.TrDownloadSelected(instr);
  EXPECT_TRUE(run.area.transfers.linkLost());
  EXPECT_EQ(seen, std::vector<int16_t>{1});
  run.t->nb.MnuUpdateState = nullptr;
}

TEST(InstrumentAreaRun, FileOpenAndADroppedFileOpenTheDatasetTheSameWay) {
  test::TempDir fixtures{"vdkview-fixtures"};
  const QString folder = test::FolderOf(fixtures);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  test::ComposedProgram run;
  ASSERT_TRUE(run.started);
  Program& program = run.program;
  Windows& win = program.shell.win;
  const QString file = folder + "spectrum.set";

  // File > Open.
  program.instrument.files.openDialog = [&](const QString&, const QString&, const QString&) {
    return QStringList{file};
  };
  program.shell.mnu.MnuRunCommand(Cmd::FileCmdOpen, 0);
  EXPECT_EQ(win.WinCountByKind(swp::kKindSweep), 1);
  EXPECT_EQ(program.shell.ini.settings().lastFolder, folder);

  // A dropped file (the table file beside it is not taken by a drop).
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(folder + "limits.DVBLIM")});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  program.main.show();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&program.main, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QCoreApplication::sendEvent(&program.main, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(win.WinCountByKind(swp::kKindSweep), 2);

  // The connection dialog's Dataset page lists the PC datasets and opens the chosen one.
  program.instrument.datasets.FcPcFolder = folder;
  program.shell.ini.IniWriteDatasetPcPath(program.shell.ini.IniGetFileName(), folder);
  FmConnect dialog(program.shell, program.instrument.con, program.instrument.datasets,
                   program.instrument.link);
  program.instrument.PrepareConnectDialog(dialog);
  dialog.showModeless();
  dialog.TcConnect()->setCurrentIndex(kPageDataset);
  QStringList names;
  for (int i = 0; i < dialog.LvPc()->topLevelItemCount(); ++i)
    names << dialog.LvPc()->topLevelItem(i)->text(0);
  ASSERT_TRUE(names.contains("spectrum.set")) << names.join(',').toStdString();
  EXPECT_FALSE(names.contains("limits.DVBLIM"));
  dialog.LvPc()->topLevelItem(static_cast<int>(names.indexOf("spectrum.set")))->setSelected(true);
  dialog.BtOpen()->click();
  EXPECT_EQ(win.WinCountByKind(swp::kKindSweep), 3);
}

// The connection dialog on its dataset page over the PC folder `folder`, the remembered one too.
std::unique_ptr<FmConnect> ShowDatasetPage(Program& program, const QString& folder) {
  program.shell.ini.IniWriteDatasetPcPath(program.shell.ini.IniGetFileName(), folder);
  program.instrument.datasets.FcPcFolder = folder;
  auto dialog = std::make_unique<FmConnect>(program.shell, program.instrument.con,
                                            program.instrument.datasets, program.instrument.link);
  program.instrument.PrepareConnectDialog(*dialog);
  dialog->showModeless();
  dialog->TcConnect()->setCurrentIndex(kPageDataset);
  return dialog;
}

// The names the dataset page lists for the PC, in their order.
QStringList PcRows(FmConnect& dialog) {
  QStringList out;
  for (int i = 0; i < dialog.LvPc()->topLevelItemCount(); ++i)
    out << dialog.LvPc()->topLevelItem(i)->text(0);
  return out;
}

TEST(InstrumentAreaRun, TheConnectDialogsDatasetPageMovesThroughPcFolders) {
  test::TempDir pc{"vdkview-pc"};
  const QString root = test::FolderOf(pc);
  ASSERT_TRUE(QDir().mkpath(root + "sub"));
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {root + "sub"}),
            0);
  test::ComposedProgram run;
  ASSERT_TRUE(run.started);
  Program& program = run.program;
  const std::unique_ptr<FmConnect> shownDialog = ShowDatasetPage(program, root);
  FmConnect& dialog = *shownDialog;
  const auto names = [&] { return PcRows(dialog); };
  const auto row = [&](const QString& name) {
    return dialog.LvPc()->topLevelItem(static_cast<int>(names().indexOf(name)));
  };
  ASSERT_TRUE(names().contains("sub")) << names().join(',').toStdString();
  ASSERT_TRUE(dialog.CmbPc()->isVisible());
  const QString top = dialog.CmbPc()->currentText();

  // Open the selected folder, then one level up again.
  dialog.LvPc()->setCurrentItem(row("sub"));
  row("sub")->setSelected(true);
  dialog.BtPcDirOpen()->click();
  EXPECT_TRUE(names().contains("spectrum.set")) << names().join(',').toStdString();
  EXPECT_EQ(dialog.CmbPc()->currentText().trimmed(), "sub");  // indented under its parents
  dialog.BtPcDirUp()->click();
  EXPECT_TRUE(names().contains("sub"));
  EXPECT_EQ(dialog.CmbPc()->currentText(), top);

  // A double-click opens a folder, and a dataset in a window (the dialog closes).
  dialog.LvPc()->setCurrentItem(row("sub"));
  dialog.LvPc()->itemDoubleClicked(row("sub"), 0);
  ASSERT_TRUE(names().contains("spectrum.set"));
  // The Name header sorts by name, the next click the other way round.
  dialog.LvPc()->header()->sectionClicked(0);
  const QStringList once = names();
  dialog.LvPc()->header()->sectionClicked(0);
  QStringList twice = names();
  std::reverse(twice.begin(), twice.end());
  EXPECT_EQ(twice, once);
  dialog.LvPc()->setCurrentItem(row("spectrum.set"));
  dialog.LvPc()->itemDoubleClicked(row("spectrum.set"), 0);
  EXPECT_EQ(program.shell.win.WinCountByKind(swp::kKindSweep), 1);
  EXPECT_FALSE(dialog.isVisible());
}

// The dataset page's list sorts by the header clicked, from the folder's own order.
TEST(InstrumentAreaRun, TheConnectDialogsDatasetPageSortsByTheHeaderClicked) {
  test::TempDir pc{"vdkview-pc"};
  const QString root = test::FolderOf(pc);
  test::WriteSortingFixture(root, "set");
  test::ComposedProgram run;
  ASSERT_TRUE(run.started);
  const std::unique_ptr<FmConnect> dialog = ShowDatasetPage(run.program, root);
  test::ExpectHeaderClicksSort(dialog->LvPc(), "set", Qt::AscendingOrder);
}

// Up one level at the drive's root: 10404 and the same folder and rows; the selection button
// beside the list has no action.
TEST(InstrumentAreaRun, TheConnectDialogsDatasetPageStopsAtTheRoot) {
  test::ComposedProgram run;
  ASSERT_TRUE(run.started);
  Program& program = run.program;
  test::ScriptedPresenter presenter(program.shell);
  program.shell.presenter = &presenter;
  const std::unique_ptr<FmConnect> shownDialog = ShowDatasetPage(program, "/");
  FmConnect& dialog = *shownDialog;
  const auto names = [&] { return PcRows(dialog); };
  const QStringList before = names();
  const QString shown = dialog.CmbPc()->currentText();
  ASSERT_TRUE(before.contains("tmp")) << before.join(',').toStdString();
  dialog.BtPcDirUp()->click();
  EXPECT_EQ(presenter.shownIds(), std::vector<int32_t>{10404});
  EXPECT_EQ(program.instrument.datasets.FcPcFolder, "/");
  EXPECT_EQ(names(), before);
  EXPECT_EQ(dialog.CmbPc()->currentText(), shown);

  // The pane's selection button has neither caption nor action: it is not shown.
  EXPECT_FALSE(dialog.BtPcSel()->isVisible());
  program.shell.presenter = nullptr;
  dialog.close();
}

TEST(InstrumentAreaRun, ThePreviewStepsThroughThePcDatasetsAndFreesItsSlot) {
  test::TempDir fixtures{"vdkview-fixtures"};
  const QString folder = test::FolderOf(fixtures);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  test::ComposedProgram run;
  ASSERT_TRUE(run.started);
  Program& program = run.program;
  InstrumentArea& area = program.instrument;
  area.datasets.FcPcFolder = folder;
  FileList list;
  area.transfers.TrFillPcList(list, int32_t{1} << kModelDataset);
  ASSERT_GE(list.rows.size(), 3u);
  area.viewer.DvListIndex = 0;
  ASSERT_TRUE(area.viewer.DvReadDataset(folder + list.rows[0].key, -1));
  area.viewer.DvAdaptToDataset();
  const int16_t slot = area.viewer.DvWinId;
  {
    FmDatasetViewer form(program.shell, area.viewer, area.datasets, list);
    form.showModeless();
    EXPECT_TRUE(area.viewer.DvViewerOpen);
    EXPECT_EQ(form.windowTitle(), list.rows[0].text);
    const QImage shown = form.picture();
    EXPECT_FALSE(shown.isNull());
    // The graph is drawn (the slot has no window of its own to enable drawing).
    bool drawn = false;
    for (int y = 0; y < shown.height() && !drawn; ++y)
      for (int x = 0; x < shown.width() && !drawn; ++x)
        drawn = shown.pixel(x, y) != shown.pixel(0, 0);
    EXPECT_TRUE(drawn);
    const auto press = [&form](Qt::Key key) {
      QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
      QCoreApplication::sendEvent(&form, &e);
    };
    press(Qt::Key_Right);
    EXPECT_EQ(area.viewer.DvListIndex, 1);
    EXPECT_EQ(form.windowTitle(), list.rows[1].text);
    EXPECT_EQ(area.viewer.DvWinId, slot);  // the same slot, read again
    // Right and Left step by one dataset, Down and Up go to the last and the first.
    const int last = static_cast<int>(list.rows.size()) - 1;
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Down, last}, {Qt::Key_Left, last - 1}, {Qt::Key_Up, 0}, {Qt::Key_Down, last}};
    for (const auto& [key, index] : steps) {
      press(key);
      EXPECT_EQ(area.viewer.DvListIndex, index) << key;
    }
    // The preview draws the dataset as its document window draws it into a picture of the
    // viewer's size: texts, panes and traces alike.
    const QImage preview = form.picture();
    const int16_t previewSlot = area.viewer.DvWinId;
    ASSERT_TRUE(area.datasets.OpenDatasetFile(folder + list.rows.back().key));
    const int16_t window = area.viewer.DvWinId;
    area.viewer.DvWinId = previewSlot;
    PictureBox box(PbScreenSurfaces(), preview.width(), preview.height());
    box.Cls();
    program.shell.win.WinPaintTo(window, box);
    const auto* dc = dynamic_cast<const QtDc*>(&box.dc());
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->image().convertToFormat(preview.format()), preview);
    form.close();
  }
  EXPECT_FALSE(area.viewer.DvViewerOpen);
  EXPECT_FALSE(program.shell.win.WinExists(slot));
}

}  // namespace
}  // namespace vdk
