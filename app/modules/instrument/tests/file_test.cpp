// The file commands: the opening and saving tables, the Save As filters per window kind, safe
// saving, folders made level by level, and file dates on the instrument.
#include "modules/files/file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>

#include "modules/files/atomicFile.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "modules/sweep/window.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// Runs one Files object through its open, save, folder and date commands, with the dialogs,
// openers and writers replaced by lambdas that a test assigns to its hooks. The lambdas record
// what reached them, the presenter keeps the messages shown and plays scripted answers, and the
// fake link logs what would go to the instrument. Hooks and scripts therefore have to be set
// before the command runs. The window helpers make the window kinds that the Save As filters
// depend on. The tests without the fixture check the temporary file writer and the name functions
// directly.
struct FilesFixture : ::testing::Test {
  FilesFixture() { t->win.WinInitTable(); }
  // The order of these members matters: t takes the address of table, and files is built from
  // parts of t and from link, so each has to exist before its user and outlive it.
  test::TableTexts table;
  test::TestSweepShell t{kProgramType, {}, &table};
  test::FakeLink link;
  Files files{t->msg, t->lang, t->ini, t->win, t->sb, t->prj, link};
  QString folder = t.folder;
  std::vector<QString> shownTexts() const { return t.presenter->shownTexts(); }
  std::vector<int32_t> shownIds() const { return t.presenter->shownIds(); }
  int16_t screenWindow() {
    bool keep = false;
    const int16_t id = t->win.WinAllocateId(swp::kKindScreen, 1, 0, keep, 0);
    t->win.WinInitRecord(id, swp::kKindScreen, 1, false, {});
    return id;
  }
  // Without a sweep only the window record is made, by the same two steps as in screenWindow,
  // which leaves a sweep window with nothing in it; FileSaveAsRequest offers fewer filters for
  // that one.
  int16_t sweepWindow(bool withSweep) {
    bool keep = false;
    if (withSweep) return t->swp.SwGetWinId(3, win::WinPlacement{}, keep, 0, 1);
    const int16_t id = t->win.WinAllocateId(swp::kKindSweep, 3, 0, keep, 0);
    t->win.WinInitRecord(id, swp::kKindSweep, 3, false, {});
    return id;
  }
};

// ---- opening ----------------------------------------------------------------------------------

TEST_F(FilesFixture, OpeningGoesByTheExtensionInLowerCase) {
  // One log for all three openers, so that the comparison also covers the order of the calls and
  // shows that no file went to two of them.
  std::vector<std::string> log;
  files.openPicture = [&](const QString& p, const QString& ext) {
    log.push_back("picture " + QFileInfo(p).fileName().toStdString() + " " + ext.toStdString());
    return true;
  };
  files.openDataset = [&](const QString& p) {
    log.push_back("dataset " + QFileInfo(p).fileName().toStdString());
    return true;
  };
  files.openTableEditor = [&](int16_t type, const QString& p) {
    log.push_back("editor " + std::to_string(type) + " " + QFileInfo(p).fileName().toStdString());
  };
  // The opener gets the file name as it was written but the extension in lower case: A.BMP is
  // logged as "picture A.BMP .bmp".
  EXPECT_TRUE(files.FileOpen(folder + "A.BMP", true, true));
  EXPECT_TRUE(files.FileOpen(folder + "m.Set", true, true));
  EXPECT_FALSE(files.FileOpen(folder + "mask.SEMSTD", true, true));  // an editor opens nothing
  EXPECT_FALSE(files.FileOpen(folder + "x.DVBSTD", true, true));
  EXPECT_FALSE(files.FileOpen(folder + "noext", true, true));
  EXPECT_EQ(log, (std::vector<std::string>{"picture A.BMP .bmp", "dataset m.Set",
                                           "editor 12 mask.SEMSTD"}));
  // The two messages belong to x.DVBSTD and noext. The mask file also returned false, but it
  // reached the editor and needs no message.
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10431, 10431}));

  // A branch whose area is not built yet says so.
  t.presenter->shown.clear();
  EXPECT_FALSE(files.FileOpen(folder + "s.swp", true, true));
  EXPECT_EQ(shownTexts(), std::vector<QString>{"This command is not available yet."});
}

TEST_F(FilesFixture, DropsTakeWhatOpensButNoEmissionMaskStandard) {
  struct Case {
    const char* name;
    bool tables;
    bool openable;
  };
  // The tables flag lets .CBLMOD in, while the mask standards stay refused even with it, although
  // FileOpen passes .SEMSTD to the editor. The test creates none of these files, so the answer has
  // to come from the name.
  for (const Case& c :
       {Case{"a.BMP", false, true}, Case{"a.jpg", false, true}, Case{"a.set", false, true},
        Case{"a.txt", false, true}, Case{"a.CBLMOD", true, true}, Case{"a.cblmod", false, false},
        Case{"a.SEMSTD", true, false}, Case{"a.DVBSTD", true, false}, Case{"a.doc", true, false},
        Case{"a", true, false}})
    EXPECT_EQ(files.FileIsOpenable(folder + c.name, c.tables), c.openable) << c.name;
}

// A false result alone does not end the batch: bad.bmp fails and b.bmp still gets its turn. The No
// given at c.bmp does end it, so d.bmp is never tried.
TEST_F(FilesFixture, ABatchGoesOnPastAFileThatOpenedNothingUntilANoToReuse) {
  std::vector<std::string> tried;
  files.openDialog = [&](const QString&, const QString&, const QString&) {
    return QStringList{folder + "bad.bmp", folder + "b.bmp", folder + "c.bmp", folder + "d.bmp"};
  };
  files.openPicture = [&](const QString& p, const QString&) {
    const std::string name = QFileInfo(p).fileName().toStdString();
    tried.push_back(name);
    if (name == "bad.bmp") return false;
    // All windows in use: the second picture's question is answered No.
    if (name == "c.bmp") return t->msg.MsgAskYesNoOnce(10370) == kAnswerYes;
    return true;
  };
  // One answer is enough, because only c.bmp asks a question.
  t.presenter->script = {kBtNo};
  files.FileCmdOpen();
  EXPECT_EQ(tried, (std::vector<std::string>{"bad.bmp", "b.bmp", "c.bmp"}));
  // All four files share folder and extension, so these two checks hold whichever of them was
  // remembered last.
  EXPECT_EQ(files.FileLastFolder(), folder);
  EXPECT_EQ(files.FileLastExt(), ".bmp");

  // The next batch asks again.
  tried.clear();
  // A No kept from the first batch would stop this one at c.bmp again; d.bmp is reached only if
  // the question is put anew and takes this Yes.
  t.presenter->script = {kBtYes};
  files.FileCmdOpen();
  EXPECT_EQ(tried, (std::vector<std::string>{"bad.bmp", "b.bmp", "c.bmp", "d.bmp"}));
}

TEST_F(FilesFixture, TheLastFolderKeepsItsLetterCase) {
  // The surrounding spaces are dropped and the path is split after its last slash. Only the
  // extension is lowered, to .csv; a changed folder name could miss the folder on a case-sensitive
  // file system.
  files.FileRememberPath("  /Data/MixedCase/Trace.CSV ");
  EXPECT_EQ(files.FileLastFolder(), "/Data/MixedCase/");
  EXPECT_EQ(files.FileLastName(), "Trace.CSV");
  EXPECT_EQ(files.FileLastExt(), ".csv");
}

// ---- Save As filters --------------------------------------------------------------------------

TEST_F(FilesFixture, SaveAsFiltersFollowTheWindowKind) {
  struct Case {
    const char* name;
    int kind;  // 0 screen, 1 sweep window without sweeps, 2 with sweeps
    const char* lastName;
    std::vector<QString> exts;
    int16_t preselected;
    const char* proposed;
  };
  // Screen and sweep windows can both be saved as pictures. A sweep window adds .swp even while
  // empty, but .csv, .txt and .S1P only once it holds a sweep.
  const std::vector<QString> pictures = {".bmp", ".pcx", ".png", ".wmf"};
  // The expected index counts from 1 in this list, and 0 means no preselection: .csv is second, so
  // its case expects 2. The name t.s1p still finds .S1P, the fourth, so letter case does not
  // matter.
  const std::vector<QString> all = {".swp", ".csv", ".txt", ".S1P", ".bmp", ".pcx", ".png", ".wmf"};
  for (const Case& c : {
           Case{"screen, last csv", 0, "t.csv", pictures, 0, ""},
           Case{"screen, last swp", 0, "t.swp", pictures, 0, ""},
           Case{"screen, last png", 0, "t.png", pictures, 3, "t.png"},
           Case{"empty sweep window",
                1,
                "t.swp",
                {".swp", ".bmp", ".pcx", ".png", ".wmf"},
                1,
                "t.swp"},
           Case{"sweeps, last csv", 2, "t.csv", all, 2, "t.csv"},
           Case{"sweeps, last s1p", 2, "t.s1p", all, 4, "t.s1p"},
           Case{"sweeps, last dataset", 2, "t.set", all, 0, ""},
       }) {
    // Each case starts from a freshly initialised window table, so that windows of earlier cases
    // do not add up.
    t->win.WinInitTable();
    const int16_t id = c.kind == 0 ? screenWindow() : sweepWindow(c.kind == 2);
    ASSERT_GT(id, 0) << c.name;
    // The remembered name is proposed only if its extension is among the window's filters: t.csv
    // gives index 0 and no name on a screen window, but index 2 and t.csv on a window with sweeps.
    files.FileRememberPath(folder + c.lastName);
    const SaveDialogRequest r = files.FileSaveAsRequest(id);
    std::vector<QString> exts;
    for (const SaveFilter& f : r.filters) exts.push_back(f.ext);
    EXPECT_EQ(exts, c.exts) << c.name;
    EXPECT_EQ(r.filterIndex, c.preselected) << c.name;
    EXPECT_EQ(r.name, QString(c.proposed)) << c.name;
  }
}

// A dataset's name remembered without a dialog (the settings file at start-up, a file named on the
// command line) is not proposed either: Save As never offers to write over a dataset.
TEST_F(FilesFixture, SaveAsProposesNoDatasetNameRememberedWithoutADialog) {
  const int16_t id = sweepWindow(true);
  ASSERT_GT(id, 0);
  for (const char* name : {"spectrum.set", "Spectrum.SET"}) {
    // Setting the field directly goes past FileRememberPath, so the request itself has to leave
    // the dataset name out.
    t->ini.settings().lastName = name;
    const SaveDialogRequest r = files.FileSaveAsRequest(id);
    EXPECT_EQ(r.name, "") << name;
    EXPECT_EQ(r.filterIndex, 0) << name;
  }
  // The counterpart: a name set the same way is proposed when the window can be saved under it.
  t->ini.settings().lastName = "trace.swp";
  EXPECT_EQ(files.FileSaveAsRequest(id).name, "trace.swp");
}

TEST_F(FilesFixture, SaveAsOpensAgainForAnExtensionTheWindowCannotTake) {
  const int16_t id = screenWindow();
  std::vector<QString> written;
  files.savePicture = [&](const QString& p, int16_t, const QString& ext, QString&) {
    written.push_back(ext);
    test::WriteFile(p, "picture");
    return true;
  };
  // The first answer is refused with 10431 because a screen window has no .swp filter, and the
  // dialog opens again for the second. A third dialog would find this list empty.
  QStringList answers = {folder + "x.swp", folder + "x.png"};
  int dialogs = 0;
  files.saveDialog = [&](const SaveDialogRequest& r) {
    ++dialogs;
    EXPECT_EQ(r.filterText(),
              "Graphics Files (*.BMP)|*.bmp|Graphics Files (*.PCX)|*.pcx|Graphics Files "
              "(*.PNG)|*.png|Windows Metafiles (*.WMF)|*.wmf|");
    return answers.takeFirst();
  };
  EXPECT_TRUE(files.FileSaveAs(id));
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(shownIds(), std::vector<int32_t>{10431});
  EXPECT_EQ(written, std::vector<QString>{".png"});
  EXPECT_EQ(test::FileBytes(folder + "x.png"), "picture");
  // The accepted file's extension is remembered, not that of the refused x.swp.
  EXPECT_EQ(files.FileLastExt(), ".png");
}

// ---- safe saving ------------------------------------------------------------------------------

TEST_F(FilesFixture, AWriterFailingMidwayLeavesTheOldFileAndNoTemporaryFile) {
  // A folder of its own, because the test compares the complete list of files in it.
  test::TempDir dir;
  const QString out = test::FolderOf(dir);
  // Far longer than the few bytes the failing writer produces, so an old file that was truncated
  // or partly overwritten could not compare equal.
  const std::string old = test::PatternBytes(5000);
  test::WriteAll(dir / "w.csv", old);
  files.saveCsv = [&](const QString& p, int16_t, QString& reason) {
    // The path handed to a .csv writer is a temporary one, not w.csv, so this half-written text is
    // dropped when the writer returns false.
    test::WriteFile(p, "half a table");
    reason = "disk full";
    return false;
  };
  EXPECT_FALSE(files.FileSave(out + "w.csv", 1, false, true, false));
  EXPECT_EQ(test::ReadAll(dir / "w.csv"), old);
  EXPECT_EQ(test::FilesIn(dir.path()), std::vector<std::string>{"w.csv"});
  ASSERT_EQ(shownTexts().size(), 1u);
  // The message joins the bare file name, an empty line and the reason the writer filled in.
  EXPECT_EQ(shownTexts()[0], "w.csv\n\ndisk full");

  // A writer that succeeds replaces it in one step and keeps its permissions.
  QFile::setPermissions(out + "w.csv", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  files.saveCsv = [&](const QString& p, int16_t, QString&) {
    // Checked from inside the writer: even during the save the folder lists the old file alone.
    EXPECT_EQ(test::FilesIn(dir.path()), std::vector<std::string>{"w.csv"}) << "while writing";
    test::WriteFile(p, "new");
    return true;
  };
  EXPECT_TRUE(files.FileSave(out + "w.csv", 1, false, true, false));
  EXPECT_EQ(test::ReadAll(dir / "w.csv"), "new");
  EXPECT_EQ(test::FilesIn(dir.path()), std::vector<std::string>{"w.csv"});
  // A newly created file would normally be readable by others too, so the exact owner-only bits
  // show that the permissions were taken over from the replaced file.
  EXPECT_EQ(std::filesystem::status(dir / "w.csv").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Not allowed for the window: 10431, nothing written.
  t.presenter->shown.clear();
  // For a .csv the fourth argument decides: it was true in the saves above, and here, with only
  // the third one set, the save is refused before the writer runs.
  EXPECT_FALSE(files.FileSave(out + "w.csv", 1, true, false, false));
  EXPECT_EQ(shownIds(), std::vector<int32_t>{10431});
  EXPECT_EQ(test::ReadAll(dir / "w.csv"), "new");
}

// Sweep files and pictures are saved safely by their own writers: they are handed the target,
// so that a save makes one temporary file, not one inside another.
TEST_F(FilesFixture, SafeWritersGetTheTargetItself) {
  std::vector<QString> paths;
  files.saveSweepFile = [&](const QString& p, int16_t, QString&) {
    paths.push_back(p);
    return true;
  };
  files.savePicture = [&](const QString& p, int16_t, const QString&, QString&) {
    paths.push_back(p);
    return true;
  };
  // Neither hook writes a file here; FileSave takes their true as success.
  EXPECT_TRUE(files.FileSave(folder + "a.swp", 1, true, false, false));
  EXPECT_TRUE(files.FileSave(folder + "b.png", 1, false, false, false));
  EXPECT_EQ(paths, (std::vector<QString>{folder + "a.swp", folder + "b.png"}));
}

TEST_F(FilesFixture, TheWritableTestNeverTouchesTheTarget) {
  test::TempDir dir;
  const QString out = test::FolderOf(dir);
  test::WriteAll(dir / "keep.csv", "precious");
  // The bytes alone would not reveal a file rewritten with the same content; the modification time
  // would.
  const QDateTime before = QFileInfo(out + "keep.csv").lastModified();
  EXPECT_TRUE(files.FileIsWritable(out + "keep.csv"));
  EXPECT_TRUE(files.FileIsWritable(out + "new.csv"));
  EXPECT_EQ(test::ReadAll(dir / "keep.csv"), "precious");
  EXPECT_EQ(QFileInfo(out + "keep.csv").lastModified(), before);
  // The check on new.csv must not leave a file behind either.
  EXPECT_EQ(test::FilesIn(dir.path()), std::vector<std::string>{"keep.csv"});

  // A missing folder and a path that is itself a folder are both refused, each with a message of
  // its own.
  EXPECT_FALSE(files.FileIsWritable(out + "missing/new.csv"));
  EXPECT_FALSE(files.FileIsWritable(out));
  EXPECT_EQ(shownTexts().size(), 2u);
}

TEST(AtomicFile, TheTemporaryFileHasNoNameUntilItIsCommitted) {
  test::TempDir dir;
  const QString target = QString::fromStdString(dir / "t.bin");
  {
    AtomicFileWriter w(target);
    QString reason;
    ASSERT_TRUE(w.open(reason));
    // The temporary path can be written to although the folder lists nothing. Leaving the block
    // without a commit destroys the writer and discards the data.
    test::WriteFile(w.tempPath(), "x");
    EXPECT_TRUE(test::FilesIn(dir.path()).empty());
  }
  EXPECT_TRUE(test::FilesIn(dir.path()).empty());
  {
    AtomicFileWriter w(target);
    QString reason;
    ASSERT_TRUE(w.open(reason));
    test::WriteFile(w.tempPath(), "written");
    // Only the commit gives the data its name in the folder.
    ASSERT_TRUE(w.commit(reason)) << reason.toStdString();
  }
  EXPECT_EQ(test::ReadAll(dir / "t.bin"), "written");
  EXPECT_EQ(test::FilesIn(dir.path()), std::vector<std::string>{"t.bin"});
  // The writer makes no folders: open fails in a missing one and has to give a reason.
  AtomicFileWriter w(QString::fromStdString(dir / "no/such/t.bin"));
  QString reason;
  EXPECT_FALSE(w.open(reason));
  EXPECT_FALSE(reason.isEmpty());
}

// ---- folders and dates ------------------------------------------------------------------------

TEST_F(FilesFixture, FoldersAreMadeLevelByLevel) {
  EXPECT_TRUE(files.FileCreateFolder(folder + "a/b/c/", true));
  EXPECT_TRUE(QFileInfo(folder + "a/b/c").isDir());
  EXPECT_TRUE(files.FileCreateFolder(folder + "a/b/c", true));  // exists already
  test::WriteFile(folder + "a/file", "x");
  // a/file is a plain file, so no folder can be made below it; the system's "not a directory" text
  // has to appear in the message.
  EXPECT_FALSE(files.FileCreateFolder(folder + "a/file/d/e", true));
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_EQ(t.presenter->shown[0].textId, 10433);
  EXPECT_TRUE(t.presenter->shown[0].text.contains("file"));
  EXPECT_TRUE(t.presenter->shown[0].text.contains(FileSystemErrorText(ENOTDIR)));
  // The second argument switches the message on. With false the call fails just the same, but the
  // count stays at one.
  EXPECT_FALSE(files.FileCreateFolder(folder + "a/file/d", false));
  EXPECT_EQ(t.presenter->shown.size(), 1u);
}

TEST_F(FilesFixture, InstrumentFileTimeSendsTheDateAndTimeWithoutLeadingZeros) {
  // Set directly instead of through Connect, so that the log holds nothing but the commands under
  // test.
  link.connected = true;
  std::vector<QString> locked;
  files.setInstrumentFileLock = [&](const QString& name, bool) { locked.push_back(name); };
  files.FileSetInstrumentFileTime("Run 1.set", win::WinDateNumber(2007, 3, 9, 14, 5, 3), true);
  // One date number becomes two commands, first the day and then the time.
  EXPECT_EQ(link.log, (QStringList{"send MMEM:FILE:DATE \"Run 1.set\", 2007, 3, 9",
                                   "send MMEM:FILE:TIME \"Run 1.set\", 14, 5, 3"}));
  EXPECT_EQ(locked, std::vector<QString>{"Run 1.set"});

  // A name that could end the quoted text sends nothing; "%2" stays text.
  link.log.clear();
  files.FileSetInstrumentFileTime("a\";*RST", 39150.5, false);
  EXPECT_TRUE(link.log.isEmpty());
  // Chained QString::arg calls would take a "%2" that came in with the name for a placeholder and
  // put the next value there.
  files.FileSetInstrumentFileTime("%2.set", win::WinDateNumber(2007, 3, 9, 0, 0, 0), false);
  EXPECT_EQ(link.log.front(), "send MMEM:FILE:DATE \"%2.set\", 2007, 3, 9");
}

TEST_F(FilesFixture, PcFileTimeAndReadOnly) {
  test::WriteFile(folder + "f.set", "x");
  // The one call has to do both: set the date and, because of the true, take the write permission
  // away.
  files.FileSetPcFileTime(folder + "f.set", win::WinDateNumber(2007, 3, 9, 14, 5, 3), true);
  // QDateTime built this way is local time, so the date number is taken as local time too.
  EXPECT_EQ(QFileInfo(folder + "f.set").lastModified(),
            QDateTime(QDate(2007, 3, 9), QTime(14, 5, 3)));
  EXPECT_FALSE(QFile::permissions(folder + "f.set") & QFileDevice::WriteOwner);
}

TEST(FileNames, NamesAndTargets) {
  EXPECT_TRUE(FileIsValidName("a b.set"));
  EXPECT_FALSE(FileIsValidName("a,b"));
  EXPECT_FALSE(FileIsValidName("a:b"));
  EXPECT_FALSE(FileIsValidName(""));
  // Only the last extension is replaced, so run.1.swp keeps its ".1", and a missing slash after
  // the folder is added.
  EXPECT_EQ(FileMakeTargetPath("/in/run.1.swp", "/out", ".csv"), "/out/run.1.csv");
  EXPECT_EQ(FileMakeTargetPath("/in/run.swp", "/out/", ".csv"), "/out/run.csv");
}

}  // namespace
}  // namespace vdk
