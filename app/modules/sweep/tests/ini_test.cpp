/*
 * Runs the reading and writing of the settings file in a program shell built on fakes, and checks
 * both the values in memory and the keys on disk. The fixture seeds and inspects keys through the
 * platform's profile functions, past the class under test. A typical test puts keys, runs the read
 * pass, changes settings or the fake main window, runs the write pass and looks at the file again.
 * The failure tests take permissions away or make the file huge, then check that its content
 * stayed as it was.
 */
#include "modules/shell/ini.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <platform/ini.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "modules/codes/model.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"

namespace vdk {
namespace {

// While it lives, the calling thread cannot pass over file permissions (root's
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH), so that a read-only folder or an unreadable file
// stops the tests' own process too.
class PermissionsHold {
 public:
  // Takes the two capabilities out of the effective set only. They stay in the permitted set,
  // which is what allows the destructor to raise them again.
  PermissionsHold() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    // Zero means the calling thread; other threads keep their capabilities.
    header_.pid = 0;
    // If the current state cannot be read, lowered_ stays false and the destructor changes
    // nothing.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    // Version 3 of the interface passes two structures of 32 capability bits each, so both arrays
    // need two elements.
    __user_cap_data_struct lowered[2];
    std::memcpy(lowered, saved_, sizeof lowered);
    // Both capability numbers lie below 32, so their bits are in the first structure.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~PermissionsHold() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  // A copy would restore the capabilities when it dies, while the original still counts on them
  // being lowered.
  PermissionsHold(const PermissionsHold&) = delete;
  PermissionsHold& operator=(const PermissionsHold&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

// The members depend on their order: t builds the shell, ini refers into it, and file asks ini for
// its name.
class IniTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the shell exists when the folder section is
  // added to it.
  IniTest() { ModAddFolderSection(t->ini, t->prj); }
  // The settings file's sections as the program adds them: the sweep display settings and the
  // folders of the table kinds.
  test::TestSweepShell t;
  Ini& ini = t->ini;
  QString file = ini.IniGetFileName();

  // ASSERT_EQ needs a function returning void, and a failure here leaves only this helper: the
  // calling test runs on.
  void put(const char* section, const char* key, const QString& value) {
    ASSERT_EQ(platform::ProfileWriteString(file.toStdString(), section, key, value.toStdString()),
              0);
  }
  // The default "<absent>" tells a missing key from one stored with an empty value.
  QString get(const char* section, const char* key) {
    return QString::fromStdString(
        platform::ProfileGetString(file.toStdString(), section, key, "<absent>"));
  }
};

TEST_F(IniTest, FileIsNamedAfterTheProgram) {
  EXPECT_EQ(file, t.folder + "VDK View.ini");
}

// Without a settings file the window starts maximised and keeps the size it had. The write then
// stores state 2 together with the restored rectangle, not the current size of 500 x 400, so that
// a later start knows where the window goes when it is no longer maximised.
TEST_F(IniTest, FirstStartIsMaximisedAndWritesTheRestoredPlace) {
  t.main.size = {500, 400};
  ini.IniReadAll();
  EXPECT_EQ(t.main.state, kStateMaximized);
  EXPECT_EQ(t.main.size, QSize(500, 400));  // no size keys applied
  const Settings& s = ini.settings();
  EXPECT_TRUE(s.toolbar);
  EXPECT_TRUE(s.statusbar);
  EXPECT_FALSE(s.autoTile);
  EXPECT_EQ(s.acqMode, 0);
  EXPECT_EQ(s.acqTimes, 1);
  EXPECT_EQ(s.acqInterval, 1);
  EXPECT_EQ(s.autoSaveName, "Sweep");
  EXPECT_EQ(s.autoSaveType, "SWP");
  EXPECT_EQ(s.autoSavePath, t.folder);  // Autosave does not exist: the program folder
  EXPECT_EQ(s.lastFolder, t.folder);
  EXPECT_EQ(s.pcFolder[0], t.folder);  // Cable Models does not exist
  EXPECT_EQ(s.instrFolder[0], "\\Public\\Cable Models");
  EXPECT_EQ(s.instrFolder[25], "\\Storage Card");
  EXPECT_EQ(s.instrFolder[14], "");  // no keys

  t.main.restored = QRect(150, 300, 12000, 9000);
  ASSERT_TRUE(ini.IniWriteAll());
  EXPECT_EQ(get("VDK View", "WinState"), "2");
  EXPECT_EQ(get("VDK View", "WinLeft"), "150");
  EXPECT_EQ(get("VDK View", "WinTop"), "300");
  EXPECT_EQ(get("VDK View", "WinWidth"), "12000");
  EXPECT_EQ(get("VDK View", "WinHeight"), "9000");
}

TEST_F(IniTest, EverySectionRoundTrips) {
  const QString cm = t.folder + "my cables";
  const QString ds = t.folder + QString::fromUtf8("autos \u00FC \u6CE2");  // any local name
  // The two folders have to exist: a stored PC folder that is missing is replaced by the program
  // folder when read. The last folder and the instrument's folders come back unchecked, so those
  // need not exist here.
  QDir().mkpath(cm);
  QDir().mkpath(ds);
  Settings& s = ini.settings();
  s.toolbar = false;
  s.statusbar = false;
  s.autoTile = true;
  s.lastFolder = "/data/sets/";
  s.lastName = "a b.set";
  s.pcFolder[0] = cm;
  s.instrFolder[0] = "\\Public\\Mine";
  s.instrFolder[28] = "\\Public\\Logs";
  s.autoSavePath = ds;
  s.autoSaveName = "Run";
  s.autoSaveType = "SET";
  s.autoSave = true;
  s.acqMode = 1;
  s.acqTimes = 250;
  s.acqInterval = 0;
  t.main.state = kStateNormal;
  t.main.restored = QRect(30, 45, 9000, 6000);
  ASSERT_TRUE(ini.IniWriteAll());

  // Back to the defaults, so that the values checked below can only come from the file.
  ini.settings() = Settings{};
  ini.IniReadAll();
  const Settings& r = ini.settings();
  EXPECT_FALSE(r.toolbar);
  EXPECT_FALSE(r.statusbar);
  EXPECT_TRUE(r.autoTile);
  EXPECT_EQ(r.lastFolder, "/data/sets/");
  EXPECT_EQ(r.lastName, "a b.set");
  EXPECT_EQ(r.pcFolder[0], cm);
  EXPECT_EQ(r.instrFolder[0], "\\Public\\Mine");
  EXPECT_EQ(r.instrFolder[28], "\\Public\\Logs");
  EXPECT_EQ(r.autoSavePath, ds);
  EXPECT_EQ(r.autoSaveName, "Run");
  EXPECT_EQ(r.autoSaveType, "SET");
  EXPECT_TRUE(r.autoSave);
  EXPECT_EQ(r.acqMode, 1);
  EXPECT_EQ(r.acqTimes, 250);
  EXPECT_EQ(r.acqInterval, 0);
  EXPECT_EQ(r.mainWindowState, kStateNormal);
  // The restored rectangle that was written returns as the size and position of the window.
  EXPECT_EQ(t.main.size, QSize(9000, 6000));
  EXPECT_EQ(t.main.pos, QPoint(30, 45));
  // Keys of the sections as stored.
  EXPECT_EQ(get("Transfer", "AcqMode"), "Continuous");
  EXPECT_EQ(get("Window", "Toolbar"), "0");
  EXPECT_EQ(get("File", "PcPathCm"), cm);
}

TEST_F(IniTest, StoredKeysAreAFileFormat) {
  // Users' settings files hold these names: a key renamed here loses every saved value.
  // clang-format off
  std::vector<std::pair<std::string, std::vector<std::string>>> stored = {
      {"VDK View", {"WinState", "WinLeft", "WinTop", "WinWidth", "WinHeight"}},
      {"File", {"Path", "Name",
                "PcPathCm", "InstrPathCm", "PcPathLl", "InstrPathLl", "PcPathTf", "InstrPathTf",
                "PcPathCt", "InstrPathCt", "PcPathSt", "InstrPathSt",
                "PcPathMQR", "InstrPathMQR", "PcPathWizardResults", "InstrPathWizardResults",
                "PcPathLt", "InstrPathLt", "PcPathSs", "InstrPathSs",
                "PcPathEmmask", "InstrPathEmmask", "PcPathDl", "InstrPathDl",
                "AutoSavePath", "AutoSaveName", "AutoSaveType"}},
      {"Transfer", {"AcqMode", "AcqTimes", "AcqInterval", "AutoSave"}},
      {"MeasPerson", {"MeasPerson0", "MeasPerson1", "MeasPerson2", "MeasPerson3", "MeasPerson4"}},
      {"sweep", {}},  // the sweep area's keys, whose names its own tests hold
      {"Window", {"Toolbar", "Statusbar", "AutoTile"}},
  };
  // clang-format on
  for (const QString& key : SwIniKeys()) stored[4].second.push_back(key.toStdString());
  // The sweep keys were added at index 4, the place of "sweep" in the list above; a section
  // inserted before it moves that index.
  ASSERT_TRUE(ini.IniWriteAll());
  platform::IniDocument doc;
  ASSERT_TRUE(doc.load(file.toStdString()));
  std::vector<std::pair<std::string, std::vector<std::string>>> written;
  for (const std::string& section : doc.sections())
    written.emplace_back(section, doc.keys(section));
  // Compares names and order of sections and keys, so an added, missing or moved key fails as well
  // as a renamed one.
  EXPECT_EQ(written, stored);
}

// Numbers outside their range are moved to the nearest limit rather than replaced by the default:
// 0 times becomes 1, an interval of -5 becomes 0, and 12000 times becomes 9999.
TEST_F(IniTest, RangesAndMalformedValues) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case values[] = {{"Transfer", "AcqTimes", "0"},
                         {"Transfer", "AcqInterval", "-5"},
                         {"Transfer", "AcqMode", "continuous"},
                         {"Window", "Toolbar", "2"},
                         {"Window", "AutoTile", "1"}};
  for (const auto& v : values) put(v.section, v.key, v.value);
  ini.IniReadAll();
  EXPECT_EQ(ini.settings().acqTimes, 1);
  EXPECT_EQ(ini.settings().acqInterval, 0);
  EXPECT_EQ(ini.settings().acqMode, 0);   // compared exactly: lower case keeps Single
  EXPECT_FALSE(ini.settings().toolbar);   // only 1 is true
  EXPECT_TRUE(ini.settings().statusbar);  // missing: the default
  EXPECT_TRUE(ini.settings().autoTile);

  put("Transfer", "AcqTimes", "12000");
  // Text after the word is accepted, although the lower-case spelling above is not.
  put("Transfer", "AcqMode", "Continuous acquisition");
  put("Transfer", "AcqInterval", "abc");
  // Reads the transfer settings again without a whole pass.
  ini.IniReadTransfer(file);
  EXPECT_EQ(ini.settings().acqTimes, 9999);
  EXPECT_EQ(ini.settings().acqMode, 1);
  EXPECT_EQ(ini.settings().acqInterval, 0);
}

TEST_F(IniTest, TypedReaders) {
  struct Case {
    const char* value;
    // The number at the start of the text counts, blanks around it are skipped, and halves go to
    // the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text without a number gives 0, not the
    // default 99, which is for absent keys.
    int32_t asLong;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {" -7 ", -7}, {"1.5e3", 1500}};
  for (const auto& c : cases) {
    put("T", "K", c.value);
    EXPECT_EQ(ini.IniReadLong(file, "T", "K", 99), c.asLong) << c.value;
  }
  EXPECT_EQ(ini.IniReadLong(file, "T", "Absent", 99), 99);
  EXPECT_EQ(ini.IniReadInt(file, "T", "Absent", -3), -3);
  put("T", "K", "300");
  // A byte keeps the low eight bits: 300 - 256 = 44.
  EXPECT_EQ(ini.IniReadByte(file, "T", "K", 0), 44);
  put("T", "K", "0.25");
  EXPECT_FLOAT_EQ(ini.IniReadSingle(file, "T", "K", 1), 0.25f);

  // Colours outside 0..16777215 are missing: the default is used.
  const std::pair<const char*, int32_t> colours[] = {
      {"255", 255}, {"16777215", 16777215}, {"16777216", 7}, {"-1", 7}, {"4294967295", 7}};
  // The 7 expected for the last three values is the default passed to the reader.
  for (const auto& [value, expected] : colours) {
    put("C", "Back", value);
    EXPECT_EQ(ini.IniReadColor(file, "C", "Back", 7), expected) << value;
  }

  // Texts are not cut.
  const QString longText(400, 'x');
  ini.IniWriteEntry(file, "T", "Long", "  " + longText + "  ");
  QString out;
  // The blanks around the text are gone when it is read, and the result is the length of what is
  // left: 400 of the 404 characters written.
  EXPECT_EQ(ini.IniReadString(file, "T", "Long", "", out), 400);
  EXPECT_EQ(out, longText);

  // Window rectangles: -1 for absent keys, a left below -1 becomes -1.
  ini.IniWriteWindowRect(file, "W", "Dlg", WindowRect{-50, 10, 300.5f, 200});
  // The left of -50 comes back as -1, while top and the fractional width are kept.
  const WindowRect r = ini.IniReadWindowRect(file, "W", "Dlg");
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, 10);
  EXPECT_FLOAT_EQ(r.width, 300.5f);
  EXPECT_EQ(ini.IniReadWindowRect(file, "W", "None").height, -1);
}

TEST_F(IniTest, FolderKeysPerModelType) {
  EXPECT_EQ(IniModelFolderKeys(0).pcKey, "PcPathCm");
  EXPECT_EQ(IniModelFolderKeys(2).instrKey, "InstrPathLl");
  EXPECT_EQ(IniModelFolderKeys(26).subfolder, "Standards");
  EXPECT_EQ(IniModelFolderKeys(27).pcKey, "PcPathLt");
  EXPECT_EQ(IniModelFolderKeys(24).pcKey, "PcPathSs");
  EXPECT_EQ(IniModelFolderKeys(20).pcKey, "PcPathEmmask");
  EXPECT_EQ(IniModelFolderKeys(21).subfolder, "Wizard Sets");
  // Kinds without a folder of their own, and numbers outside the range, give empty keys instead of
  // failing.
  for (int none : {14, 15, 16, 17, 18, -1, 29})
    EXPECT_TRUE(IniModelFolderKeys(none).pcKey.isEmpty());

  // A PC folder is checked on disk and falls back to the program folder. An instrument folder
  // cannot be checked that way here: only an empty entry is replaced, by "\\Public".
  put("File", "PcPathCm", "/no/such/folder");
  EXPECT_EQ(ini.IniReadModelPcPath(file, 0), t.folder);
  put("File", "InstrPathCm", "");
  EXPECT_EQ(ini.IniReadModelInstrPath(file, 0), "\\Public");
  put("File", "InstrPathDs", "");
  EXPECT_EQ(ini.IniReadDatasetInstrPath(file), "\\Public");
  EXPECT_EQ(ini.IniReadDatasetPcPath(file), t.folder);
  // The default folder is looked for at each read, so creating it changes the next answer without
  // any key being written.
  QDir().mkpath(t.folder + "Datasets");
  EXPECT_EQ(ini.IniReadDatasetPcPath(file), t.folder + "Datasets");
}

// In program type 4 the PC folder of model type 1 is dropped silently, while that of type 0 and
// the instrument folder of type 1 are stored. The default "-" stands for a key that was never
// written.
TEST(IniProgramType4, PcFoldersOfSharedTablesAreNotWritten) {
  test::TestShell t(4);
  const QString file = t->ini.IniGetFileName();
  EXPECT_TRUE(t->ini.IniGetBaseFolder().endsWith("Norvalis/MQR View/"));
  t->ini.IniWriteModelPcPath(file, 1, "/x");
  t->ini.IniWriteModelPcPath(file, 0, "/y");
  t->ini.IniWriteModelInstrPath(file, 1, "\\Public\\x");
  EXPECT_EQ(platform::ProfileGetString(file.toStdString(), "File", "PcPathLl", "-"), "-");
  EXPECT_EQ(platform::ProfileGetString(file.toStdString(), "File", "PcPathCm", "-"), "/y");
  EXPECT_EQ(platform::ProfileGetString(file.toStdString(), "File", "InstrPathLl", "-"),
            "\\Public\\x");
}

// In server mode the write ignores the window's current state and stores the one read before, here
// 0, although the window is minimised. Back in normal mode the same window is stored as 1.
TEST_F(IniTest, ServerModeWritesBackTheStateReadAtStartUp) {
  put("VDK View", "WinState", "0");
  put("VDK View", "WinWidth", "9000");
  put("VDK View", "WinHeight", "6000");
  ini.IniReadAll();
  // No left and top: the window goes to the bottom right corner of the screen.
  EXPECT_EQ(t.main.pos, QPoint(t.main.screen.width() - 9000, t.main.screen.height() - 6000));
  t->prj.PrjMode = kModeServer;
  t.main.state = kStateMinimized;
  ASSERT_TRUE(ini.IniWriteAll());
  EXPECT_EQ(get("VDK View", "WinState"), "0");
  t->prj.PrjMode = kModeNormal;
  ASSERT_TRUE(ini.IniWriteAll());
  EXPECT_EQ(get("VDK View", "WinState"), "1");
}

TEST_F(IniTest, PassesVisitTheOtherSectionsInOrder) {
  std::vector<QString> order;
  // The returned function holds order by reference, so the vector has to outlive the passes; the
  // label is held by value.
  auto rec = [&order](const char* what) {
    return [&order, what](const QString& f) {
      // The inner brackets make a QString first, as two plain character pointers cannot be added.
      order.push_back(what + (":" + QFileInfo(f).fileName()));
    };
  };
  Neighbours& nb = t->nb;
  nb.PrnIniRead = rec("print");
  nb.LoadConnectionSettings = rec("connection");
  nb.MeasPersonIniRead = rec("person");
  nb.ScIniRead = rec("screen");
  nb.SweepIniRead = rec("sweep");
  nb.PrnIniWrite = rec("print");
  nb.SaveConnectionSettings = rec("connection");
  nb.MeasPersonIniWrite = rec("person");
  nb.ScIniWrite = rec("screen");
  nb.SweepIniWrite = rec("sweep");
  ini.IniReadAll();
  ASSERT_TRUE(ini.IniWriteAll());
  const std::vector<QString> pass = {"print:VDK View.ini", "connection:VDK View.ini",
                                     "person:VDK View.ini", "screen:VDK View.ini",
                                     "sweep:VDK View.ini"};
  // Reading and writing visit the sections in the same order, so the full record is one pass twice
  // over.
  std::vector<QString> both = pass;
  both.insert(both.end(), pass.begin(), pass.end());
  EXPECT_EQ(order, both);
}

TEST_F(IniTest, WritesOfOtherSectionsDuringAPassAreKept) {
  // This hook writes to the same file in the middle of the write pass. Its key must survive the
  // end of the pass along with the sections the pass writes itself.
  t->nb.ScIniWrite = [this](const QString& f) { ini.IniWriteLong(f, "Screen", "Palette", 1); };
  ASSERT_TRUE(ini.IniWriteAll());
  EXPECT_EQ(get("Screen", "Palette"), "1");
  EXPECT_EQ(get("Window", "Statusbar"), "1");
}

TEST_F(IniTest, ASaveThatFailsAtExitIsShownAndKeepsTheOldFile) {
  // A first good save provides the old file that the failed one has to leave alone.
  ASSERT_TRUE(ini.IniWriteAll());
  const QByteArray before = test::FileBytes(file);
  ini.settings().toolbar = false;
  ini.settings().lastName = "changed.set";
  {
    PermissionsHold hold;
    // Mode 0555 forbids creating, renaming or removing entries in the folder, while the settings
    // file's own mode is unchanged. The hold must already be in place, since root would pass over
    // the mode. The mode is put back at the end of the block so that the folder can be changed
    // again.
    ASSERT_EQ(::chmod(t.folder.toLocal8Bit().constData(), 0555), 0);
    EXPECT_FALSE(ini.IniWriteAll());
    // The exit goes on; the user is told.
    EXPECT_TRUE(t->prj.PrjQueryExit(false));
    ::chmod(t.folder.toLocal8Bit().constData(), 0755);
  }
  // One message in all, though both the failed save and the exit query have run by now.
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_EQ(t.presenter->shown[0].textId, 10423);
  EXPECT_TRUE(t.presenter->shown[0].text.contains(file))
      << t.presenter->shown[0].text.toStdString();
  EXPECT_EQ(test::FileBytes(file), before);
  EXPECT_EQ(QDir(t.folder).entryList(QDir::Files), QStringList{"VDK View.ini"});  // no leftovers
}

TEST_F(IniTest, AnUnreadableSettingsFileIsLeftAsItWas) {
  put("Window", "Toolbar", "0");
  put("Other", "Key", "kept");
  const QByteArray before = test::FileBytes(file);
  // Starts as true, so a false below can only come from the hook having run and been refused.
  bool writeInPass = true;
  t->nb.ScIniWrite = [&](const QString& f) {
    writeInPass = ini.IniWriteLong(f, "Screen", "Palette", 1);
  };
  {
    PermissionsHold hold;
    // Mode 0 stops reading, but the folder still allows the file to be replaced. The save
    // therefore has to be refused because the read failed; writing defaults would lose the keys it
    // could not see.
    ASSERT_EQ(::chmod(file.toLocal8Bit().constData(), 0), 0);
    ini.IniReadAll();
    EXPECT_TRUE(ini.settings().toolbar);  // unread: the defaults
    EXPECT_FALSE(ini.IniWriteAll());
    EXPECT_FALSE(writeInPass);  // a write into a pass that will not save says so
    ::chmod(file.toLocal8Bit().constData(), 0644);
  }
  EXPECT_EQ(test::FileBytes(file), before);
  // Readable again: the next pass saves.
  ini.IniReadAll();
  EXPECT_FALSE(ini.settings().toolbar);
  EXPECT_TRUE(ini.IniWriteAll());
  EXPECT_TRUE(writeInPass);
  // A section unknown to the program survives a pass that saves.
  EXPECT_EQ(get("Other", "Key"), "kept");
  EXPECT_EQ(get("Screen", "Palette"), "1");
}

// A settings file larger than any the program writes (a valid head, then gigabytes of zeros) is
// not read: the start says so naming the limit, the defaults hold, and the exit's save is
// refused with the same reason, the file left as it was; memory stays bounded.
TEST_F(IniTest, ASettingsFileTooLargeIsRefusedAndLeftAsItWas) {
  // 2 GiB; the 64-bit type is needed because the shift would overflow an int.
  constexpr uint64_t kHuge = uint64_t{2} << 30;
  const std::string head = "[Window]\r\nToolbar=0\r\n";
  test::WriteSparse(file.toStdString(), head, kHuge);
  bool written = true;
  const uint64_t grown = test::PeakMemoryGrowth([&] {
    ini.IniReadAll();
    written = ini.IniWriteAll();
  });
  // At most 16 MiB for the read and write passes together, far below the file's 2 GiB.
  EXPECT_LT(grown, uint64_t{16} << 20);
  EXPECT_TRUE(ini.settings().toolbar);  // unread: the default
  EXPECT_FALSE(written);
  ini.IniShowSaveError();
  const QString reason = "\nFile too large (the limit is 4 MiB)";
  ASSERT_EQ(t.presenter->shown.size(), 2u);
  // "Error reading from file %s", then "Could not overwrite file %s", each with the reason.
  EXPECT_EQ(t.presenter->shownIds(), (std::vector<int32_t>{10398, 10423}));
  for (const auto& shown : t.presenter->shown)
    EXPECT_TRUE(shown.text.endsWith(reason)) << shown.text.toStdString();
  EXPECT_EQ(QFileInfo(file).size(), qint64(kHuge));
  // Size and head stand for the whole content, so the test does not read gigabytes back itself.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(qint64(head.size())), QByteArray::fromStdString(head));
}

TEST_F(IniTest, LoadDefaultsDeletesOnlyTheSiblingProgramsOwnFolders) {
  const QString dataHome = t.folder + "xdg";
  // Points the data folder into the test's own folder, so that the deletion below cannot reach the
  // real one of the user running the tests.
  qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
  const QString maker = dataHome + "/Norvalis/";
  // The names include one that merely begins like a folder to be deleted, MQRReportBackup, and
  // each has a subfolder, so the deletion has to compare whole names and remove content too.
  for (const char* d : {"MQRReport", "MQRReportBackup", "MQRWizardSetEditor", "Other"})
    QDir().mkpath(maker + d + "/sub");
  put("Window", "Toolbar", "0");

  // The scripted answer No must leave both the settings and the folders alone.
  t.presenter->script = {kBtNo};
  ini.IniLoadDefaults();
  EXPECT_EQ(get("Window", "Toolbar"), "0");
  EXPECT_TRUE(QDir(maker + "MQRReport").exists());

  t.presenter->script = {kBtYes};
  ini.IniLoadDefaults();
  EXPECT_EQ(t.presenter->shown.back().textId, 10320);
  EXPECT_EQ(get("Window", "Toolbar"), "1");  // rewritten with the defaults
  EXPECT_FALSE(QDir(maker + "MQRReport").exists());
  EXPECT_FALSE(QDir(maker + "MQRWizardSetEditor").exists());
  EXPECT_TRUE(QDir(maker + "MQRReportBackup").exists());
  EXPECT_TRUE(QDir(maker + "Other").exists());
  // The environment belongs to the whole process and would otherwise carry over into later tests.
  qunsetenv("XDG_DATA_HOME");
}

TEST_F(IniTest, RegionalValuesAndDateTexts) {
  t.regional.decimal = ",";
  t.regional.list = ";";
  t.regional.order = 1;
  EXPECT_EQ(ini.IniGetDecimalSep(), ",");
  EXPECT_EQ(ini.IniGetListSep(), ";");
  EXPECT_EQ(ini.IniGetTimeSep(), ":");
  EXPECT_EQ(ini.IniGetDateOrder(), 1);
  EXPECT_EQ(ini.IniGetDefaultPrinter(), "Printer");
  // Day numbers count from 1899-12-30, and the fraction is the time of day: .75 of 24 hours is
  // 18:00.
  EXPECT_EQ(ini.IniFormatShortDate(45000.75), "2023-03-15");
  EXPECT_EQ(ini.IniFormatLongTime(45000.75), "18:00:00");
  // Below zero the whole part still counts days, so -1 is the day before the start, but the
  // fraction counts forward by its size: .25 gives 06:00, not 18:00 of the day before.
  EXPECT_EQ(ini.IniFormatShortDate(-1.25), "1899-12-29");
  EXPECT_EQ(ini.IniFormatLongTime(-1.25), "06:00:00");
}

// The result tells which part comes first: 0 for the month, 1 for the day and 2 for the year.
TEST(Regional, DateOrderOfFormats) {
  EXPECT_EQ(DateOrderOfFormat("M/d/yy"), 0);
  EXPECT_EQ(DateOrderOfFormat("dd.MM.yyyy"), 1);
  EXPECT_EQ(DateOrderOfFormat("yyyy-MM-dd"), 2);
  // Naming the locale keeps the expected values independent of the settings of the machine that
  // runs the test.
  const LocaleRegional german{QLocale(QLocale::German, QLocale::Germany)};
  EXPECT_EQ(german.decimalSep(), ",");
  EXPECT_EQ(german.listSep(), ";");
  EXPECT_EQ(german.dateOrder(), 1);
  const LocaleRegional us{QLocale(QLocale::English, QLocale::UnitedStates)};
  EXPECT_EQ(us.decimalSep(), ".");
  EXPECT_EQ(us.timeSep(), ":");
  EXPECT_EQ(us.dateOrder(), 0);
  EXPECT_FALSE(us.isMetric());
}

}  // namespace
}  // namespace vdk
