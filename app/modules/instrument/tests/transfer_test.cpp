// The file managers' lists, transfers, deletes, new folders and renames against the simulated
// instrument and real PC folders.
#include "modules/instrument/transfer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sim_process.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/link.h"
#include "modules/instrument/tests/instrument_fixtures.h"
#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

namespace fs = std::filesystem;

TEST(FileListRows, DateAndTimeTexts) {
  struct Case {
    int order;
    const char* date;
  };
  // The order picks which part comes first: 0 the month, 1 the day, 2 the year. An order outside
  // these leaves the date empty but still gives the time.
  for (const Case& c :
       {Case{0, "12/16/26"}, Case{1, "16/12/26"}, Case{2, "26/12/16"}, Case{5, ""}}) {
    const auto [date, time] = TrFormatListDateTime(2026, 12, 16, 8, 5, 9, c.order);
    EXPECT_EQ(date, c.date) << c.order;
    EXPECT_EQ(time, "08:05:09");
  }
  // Only the last two digits; a negative value (an instrument's broken clock) keeps its sign.
  EXPECT_EQ(TrFormatListDateTime(1905, 1, 2, 0, 0, -7, 2),
            (std::pair<QString, QString>{"05/01/02", "00:00:-7"}));
}

// The zone `tz` for the life of the object (unset: the system's), then the one before.
class ZoneOf {
 public:
  // The old value is copied into a string at once, because the pointer from getenv may no longer
  // hold after setenv.
  explicit ZoneOf(const char* tz) : had_(std::getenv("TZ") != nullptr) {
    if (had_) before_ = std::getenv("TZ");
    // The C library is told of the change by tzset. Without that call, its local time functions
    // could go on using the zone before.
    tz ? ::setenv("TZ", tz, 1) : ::unsetenv("TZ");
    ::tzset();
  }
  ~ZoneOf() {
    had_ ? ::setenv("TZ", before_.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Kept apart from the text, since a TZ that is set but empty is not the same as one that is
  // unset.
  bool had_;
  std::string before_;
};

// A list row's stamp is the moment of the local time the instrument or the PC gives, as Qt's
// local time makes it, with the same date and time: also on either side of a change of the
// clocks, in the hour that repeats, and in zones east and west of UTC.
TEST(FileListRows, StampsAreTheMomentsOfTheirLocalTimes) {
  struct Case {
    const char* tz;
    int y, mo, d, h, mi, s;
  };
  for (const Case& c :
       {Case{"Europe/Berlin", 2026, 3, 29, 1, 59, 59}, Case{"Europe/Berlin", 2026, 3, 29, 3, 0, 0},
        Case{"Europe/Berlin", 2026, 10, 25, 2, 30, 0}, Case{"Europe/Berlin", 2026, 7, 1, 12, 0, 0},
        Case{"America/New_York", 2026, 11, 1, 0, 59, 0},
        Case{"Asia/Kolkata", 2000, 2, 29, 23, 59, 59}, Case{"UTC", 1980, 1, 1, 0, 0, 0},
        Case{nullptr, 2026, 12, 16, 8, 5, 9}}) {
    // The zone has to be in force before either time is made, because both are converted with the
    // zone of that moment.
    ZoneOf zone(c.tz);
    const QDateTime qt(QDate(c.y, c.mo, c.d), QTime(c.h, c.mi, c.s));
    const QDateTime stamp = TrLocalStamp(c.y, c.mo, c.d, c.h, c.mi, c.s);
    SCOPED_TRACE(qt.toString(Qt::ISODate).toStdString() + " " + (c.tz ? c.tz : "(system)"));
    // In Berlin 02:30 on 25 October 2026 comes twice, an hour apart. Either moment shows the same
    // date and time, so these two checks hold for each row, while the seconds since the epoch are
    // compared only where they are unique.
    EXPECT_EQ(stamp.date(), qt.date());
    EXPECT_EQ(stamp.time(), qt.time());
    // Outside the repeated hour there is one such moment.
    if (!(c.mo == 10 && c.h == 2)) {
      EXPECT_EQ(stamp.toSecsSinceEpoch(), qt.toSecsSinceEpoch());
    }
  }
  // What is no date and time stays invalid, as it was.
  EXPECT_FALSE(TrLocalStamp(2026, 2, 30, 0, 0, 0).isValid());
  // Hour 25 and an all-zero date must not be rolled over into some neighbouring day.
  EXPECT_FALSE(TrLocalStamp(0, 0, 0, 25, 0, 0).isValid());
}

TEST(FileListRows, SortingTogglesAndKeepsFoldersTogether) {
  FileList list;
  // The date text starts as a dummy, so a text rewritten during a sort can be recognised.
  const auto row = [](QString key, QString text, QString sortKey, QDateTime stamp) {
    FileRow r;
    r.key = key;
    r.text = text;
    r.sortKey = sortKey;
    r.stamp = stamp;
    r.date = "x";
    return r;
  };
  const QDateTime early(QDate(2020, 1, 2), QTime(3, 4, 5));
  const QDateTime late(QDate(2021, 1, 1), QTime(0, 0, 0));
  list.rows = {row("b.set", "b.set", "-b.set", early), row("Fz", "z", "+z", {}),
               row("a.set", "a.set", "-a.set", late)};
  const auto order = [&] {
    QStringList keys;
    for (const FileRow& r : list.rows) keys << r.key;
    return keys.join(',');
  };
  // Column 3 sorts by sortKey. Its first character keeps folders together, since '+' comes before
  // '-' in the character order: "+z" stands ahead of "-a.set".
  TrSortListByColumn(list, 3, nullptr);
  EXPECT_EQ(order(), "Fz,a.set,b.set");
  // Sorting the same column again turns the whole order round, so the folder goes to the end.
  TrSortListByColumn(list, 3, nullptr);
  EXPECT_EQ(order(), "b.set,a.set,Fz");
  // A different column starts ascending again. Rows go by their stamps, 2020 before 2021, and the
  // folder without a stamp comes first. The function passed here also writes the date texts anew.
  TrSortListByColumn(list, 1, [](const QDate& d) { return d.toString("yyyy-MM-dd"); });
  EXPECT_EQ(order(), "Fz,b.set,a.set");
  EXPECT_EQ(list.rows[1].date, "2020-01-02");
  EXPECT_TRUE(TrIsFolderItem(list.rows[0]));
  // The letter F alone does not make a folder: the rest of the key has to equal the text. A file
  // called FDATA is therefore not taken for a folder named DATA.
  EXPECT_FALSE(TrIsFolderItem(row("FDATA", "DATA2", "", {})));
}

TEST(FileListRows, InstrumentNamesStayInsideThePcFolder) {
  // An empty result means refused. That covers absolute paths with either slash, any "..", also in
  // the middle of a path, and the empty name.
  for (const char* bad : {"..", "..\\..\\evil", "/etc/passwd", "\\abs", "a\\..\\b", ""})
    EXPECT_TRUE(TrPcPathInside("/tmp/x", bad).isEmpty()) << bad;
  // The instrument's backslash becomes the PC's separator.
  EXPECT_EQ(TrPcPathInside("/tmp/x", "Data\\a.set"), "/tmp/x/Data/a.set");
  // A quote, a control character or a comma is refused, and so is a character that Windows-1252
  // cannot hold. In the last name the euro sign would fit that code page and the character after
  // it would not.
  for (const char* bad : {"a\"b", "a;b\x01", "a,b", "x\u20ac\u4e00"})
    EXPECT_FALSE(TrIsSendableName(QString::fromUtf8(bad))) << bad;
  EXPECT_TRUE(TrIsSendableName("run 1.set"));
}

// A progress dialog stand-in that cancels after a number of items.
struct Progress : TransferProgress {
  // Set by Manager after both objects exist, because cancelling has to reach back into the running
  // transfer.
  Transfers* tr = nullptr;
  // A negative number never cancels.
  int cancelAfter = -1;
  QStringList items;
  float max = 0;
  float value = 0;
  void setItem(const QString& t) override { items << t; }
  void setMax(float m) override { max = m; }
  // Cancels the way a user would, by raising the flag while the batch runs. With cancelAfter at 2
  // the flag goes up when the progress reports 2.
  void setValue(float v) override {
    value = v;
    if (cancelAfter >= 0 && v >= static_cast<float>(cancelAfter)) tr->TransferCancel = -1;
  }
  void pump() override {}
};

struct Manager : test::SimulatedInstrument<test::TestSweepShell> {
  explicit Manager(const std::vector<std::string>& simArgs = {}) : SimulatedInstrument(simArgs) {
    // The share folder lies inside the PC folder and holds the trash. This is why ".share" turns
    // up in each expected listing of that folder.
    QDir().mkpath(pc + ".share");
    connectSim(pc + ".share");
    int16_t status = 1;
    link.SetCurrentDirectory(status, "\\Public");
    dc.FcPcFolder = QDir(pc).absolutePath();
    // Locks that the file module asks for are sent on to the transfer object.
    files.setInstrumentFileLock = [this](const QString& n, bool l) {
      tr.TrSetInstrumentFileLock(n, l);
    };
    tr.progress = &progress;
    progress.tr = &tr;
    model.ModFileInit(kModelDataset);
  }
  // Runs before the base class and its members go, so the temporary folders can still be opened up
  // when they are removed.
  ~Manager() {
    // Read-only files must not keep the folders from going.
    for (const std::string& root : {sim.root(), pc.toStdString()}) {
      std::error_code ec;
      // The rights are added to each entry before the iterator moves on, so a folder without read
      // permission can be entered on the next step. Errors go into `ec`, since nothing may be
      // thrown out of a destructor.
      for (auto it = fs::recursive_directory_iterator(root, ec);
           it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
  }
  // Creates missing parent folders, so a test can name a nested path directly.
  static void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that does not exist reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Goes by key, so folders need their leading F. It only adds to the selection, and a key without
  // a row is passed over silently.
  void select(FileList& list, std::initializer_list<const char*> keys) {
    for (FileRow& r : list.rows)
      for (const char* k : keys)
        if (r.key == k) r.selected = true;
  }
  // Hidden entries are listed as well, so a part file left behind by a download shows up.
  QStringList pcEntries() const {
    return QDir(pc).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  // Ends with a separator, so file names are appended to it directly.
  QString pc = test::FolderOf(pcDir);
  Progress progress;
};

// The lists take a mask with one bit for each file kind.
const int32_t kDatasets = int32_t{1} << kModelDataset;

// Sends the PC's dataset `name` to the instrument, the question whether to overwrite the one there
// answered Yes.
void UploadOverwriting(Manager& m, const char* name) {
  // The list must be filled before rows can be selected. The single scripted answer serves the one
  // overwrite question.
  FileList pcList;
  m.tr.TrFillPcList(pcList, kDatasets);
  m.select(pcList, {name});
  m.t.presenter->script = {kBtYes};
  m.tr.TransferType = kTrUploadDatasets;
  FileList instr;
  m.tr.TrRun(pcList, instr);
}

TEST(FileLists, RowsOfBothSides) {
  Manager m;
  fs::create_directories(m.instr("DATA"));
  Manager::Put(m.instr("A.set"), "a");
  Manager::Put(m.instr("notes.txt"), "n");
  FileList instr;
  m.tr.TrFillInstrumentList(instr, kDatasets);
  TrSortListByColumn(instr, 3, nullptr);
  // Two rows for three entries: notes.txt is not of the dataset kind.
  ASSERT_EQ(instr.rows.size(), 2u);
  EXPECT_EQ(instr.rows[0].key, "FDATA");
  EXPECT_EQ(instr.rows[0].sortKey, "+DATA");
  EXPECT_TRUE(instr.rows[0].date.isEmpty() && instr.rows[0].time.isEmpty());
  EXPECT_EQ(instr.rows[0].icon, kIconFolder);
  EXPECT_EQ(instr.rows[1].key, "A.set");
  EXPECT_EQ(instr.rows[1].sortKey, "-A.set");
  EXPECT_EQ(instr.rows[1].icon, kIconFile);

  // A read-only PC dataset shows locked whatever the case of its extension. Every file of the
  // kind is listed, also names that the instrument would not take (long ones, `< > | ? *`).
  QDir(m.pc).mkdir("sub");
  test::WriteFile(m.pc + "A.SET", "x");
  test::WriteFile(m.pc + "b.set", "x");
  test::WriteFile(m.pc + "toolongtoolongtoolongtoolong.set", "x");
  test::WriteFile(m.pc + "w<h>a|t?*.set", "x");
  // Only the owner's read right remains, which the list shows as locked.
  QFile::setPermissions(m.pc + "A.SET", QFileDevice::ReadOwner);
  FileList pcList;
  m.tr.TrFillPcList(pcList, kDatasets);
  QStringList keys;
  for (const FileRow& r : pcList.rows) keys << r.key;
  EXPECT_EQ(keys, (QStringList{"Fsub", "A.SET", "b.set", "toolongtoolongtoolongtoolong.set",
                               "w<h>a|t?*.set"}));
  ASSERT_EQ(pcList.rows.size(), 5u);
  EXPECT_EQ(pcList.rows[1].icon, kIconLockedFile);
  EXPECT_EQ(pcList.rows[2].icon, kIconFile);

  // Each file's time is its modification time as the PC's local time shows it, in the zone of
  // the fill.
  for (const char* tz : {"Asia/Kolkata", "America/New_York"}) {
    // The zone is set before the fill and lasts until the comparisons are done, because the stamp
    // and the expected time both depend on it.
    ZoneOf zone(tz);
    m.tr.TrFillPcList(pcList, kDatasets);
    ASSERT_EQ(pcList.rows.size(), 5u);
    const QDateTime modified = QFileInfo(m.pc + "b.set").lastModified();
    EXPECT_EQ(pcList.rows[2].stamp, modified) << tz;
    EXPECT_EQ(pcList.rows[2].stamp.time(), modified.time()) << tz;
    EXPECT_EQ(pcList.rows[2].time, modified.time().toString("hh:mm:ss")) << tz;
  }

  // Links are listed as what they lead to; a link that leads nowhere is not listed.
  fs::create_symlink("b.set", (m.pc + "link.set").toStdString());
  // The target is relative, so it is looked up in the folder that holds the link.
  fs::create_symlink("sub", (m.pc + "linked").toStdString());
  fs::create_symlink("gone.set", (m.pc + "dangling.set").toStdString());
  m.tr.TrFillPcList(pcList, kDatasets);
  keys.clear();
  for (const FileRow& r : pcList.rows) keys << r.key;
  EXPECT_EQ(keys, (QStringList{"Flinked", "Fsub", "A.SET", "b.set", "link.set",
                               "toolongtoolongtoolongtoolong.set", "w<h>a|t?*.set"}));
  // Removing "linked" takes away the link alone; the folder "sub" stays and is counted below.
  for (const char* name : {"link.set", "linked", "dangling.set"}) QFile::remove(m.pc + name);

  // Table kinds: only files of the kind.
  m.model.ModFileInit(kModelCableModel);
  test::WriteFile(m.pc + "good.CBLMOD", "x");
  test::WriteFile(m.pc + "b,ad.CBLMOD", "x");
  m.tr.TrFillPcList(pcList, m.model.CgModelMask);
  // The folder "sub" and the two cable files. The comma in a name does not keep a file off the PC
  // list, and the datasets are left out as another kind.
  EXPECT_EQ(pcList.rows.size(), 3u);
}

TEST(FileLists, HostileNamesAreNeverListed) {
  Manager m({"--hostile-names"});
  Manager::Put(m.instr("ok.set"), "a");
  FileList instr;
  // All mask bits are set, so a hostile name cannot be missing merely because its kind was not
  // asked for.
  m.tr.TrFillInstrumentList(instr, ~0);
  for (const FileRow& r : instr.rows) EXPECT_EQ(r.key, "ok.set");
  EXPECT_EQ(instr.rows.size(), 1u);
}

TEST(Transfers, UploadAFolderAndTwoFilesIntoTheFolderCurrentAtTheStart) {
  Manager m;
  test::WriteFile(m.pc + "a.set", "A");
  test::WriteFile(m.pc + "b.set", "B");
  QDir(m.pc).mkpath("run/deeper");
  test::WriteFile(m.pc + "run/x.set", "X");
  test::WriteFile(m.pc + "run/skip.txt", "-");
  test::WriteFile(m.pc + "run/deeper/y.set", "Y");
  const QDateTime when(QDate(2024, 3, 5), QTime(6, 7, 8));
  QFile f(m.pc + "a.set");
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.setFileTime(when, QFileDevice::FileModificationTime);
  // The time can be set only on an open file, and a file that is already read-only could not be
  // opened for writing. So the date comes first and the permission after it.
  f.close();
  QFile::setPermissions(m.pc + "a.set", QFileDevice::ReadOwner);

  FileList pcList;
  m.tr.TrFillPcList(pcList, kDatasets);
  m.select(pcList, {"a.set", "b.set", "Frun"});
  m.tr.TransferType = kTrUploadDatasets;
  FileList instr;
  m.tr.TrRun(pcList, instr);

  EXPECT_EQ(Manager::Read(m.instr("a.set")), "A");
  EXPECT_EQ(Manager::Read(m.instr("b.set")), "B");
  EXPECT_EQ(Manager::Read(m.instr("run/x.set")), "X");
  EXPECT_EQ(Manager::Read(m.instr("run/deeper/y.set")), "Y");
  // Inside a folder the kind filter applies too.
  EXPECT_FALSE(fs::exists(m.instr("run/skip.txt")));
  // Progress counts the selected rows and not the files: the folder is one step although it brings
  // two files, so four files make 3.
  EXPECT_EQ(m.progress.max, 3.0f);
  EXPECT_EQ(m.progress.value, 3.0f);
  int16_t status = 1;
  // The upload went down into run/deeper. It has to come back up, or the next command would work
  // in the wrong folder.
  EXPECT_EQ(m.link.GetCurrentDirectory(status), "\\Public");
  const std::string wire = m.sim.wireLog();
  EXPECT_NE(wire.find("MMEM:FILE:DATE \"a.set\", 2024, 3, 5"), std::string::npos) << wire;
  // Read-only on the PC is locked on the instrument.
  EXPECT_TRUE(m.tr.TrIsInstrumentFileLocked("a.set"));
  EXPECT_FALSE(m.tr.TrIsInstrumentFileLocked("b.set"));
  EXPECT_TRUE(m.shownIds().empty());
}

TEST(Transfers, ALockedInstrumentFileDownloadsReadOnlyWithItsDate) {
  Manager m;
  Manager::Put(m.instr("L.set"), "locked");
  m.tr.TrSetInstrumentFileLock("L.set", true);
  FileList instr;
  m.tr.TrFillInstrumentList(instr, kDatasets);
  ASSERT_EQ(instr.rows.size(), 1u);
  EXPECT_EQ(instr.rows[0].icon, kIconLockedFile);
  m.select(instr, {"L.set"});
  m.tr.TransferType = kTrDownloadDatasets;
  FileList pcList;
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(test::FileBytes(m.pc + "L.set"), "locked");
  EXPECT_TRUE(TrIsPcFileReadOnly(m.pc + "L.set"));
  // Compared as text down to the second, so that fractions of a second play no part.
  EXPECT_EQ(QFileInfo(m.pc + "L.set").lastModified().toString("yyyyMMddHHmmss"),
            instr.rows[0].stamp.toString("yyyyMMddHHmmss"));
  // Nothing but the finished file is left, and no part file.
  EXPECT_EQ(m.pcEntries(), (QStringList{".share", "L.set"}));
}

TEST(Transfers, OverwriteQuestionsYesToAllAndCancel) {
  Manager m;
  for (const char* n : {"a.set", "b.set", "c.set"}) {
    test::WriteFile(m.pc + n, "new");
    Manager::Put(m.instr(n), "old");
  }
  FileList pcList;
  m.tr.TrFillPcList(pcList, kDatasets);
  m.select(pcList, {"a.set", "b.set", "c.set"});
  m.tr.TransferType = kTrUploadDatasets;
  FileList instr;
  // Cancel skips one file only; Yes to All then decides the rest without asking.
  m.t.presenter->script = {kBtCancel, kBtYesAll};
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(Manager::Read(m.instr("a.set")), "old");
  EXPECT_EQ(Manager::Read(m.instr("b.set")), "new");
  EXPECT_EQ(Manager::Read(m.instr("c.set")), "new");
  // Two questions for three files: a.set is cancelled, b.set gets Yes to All, and c.set is
  // overwritten without being asked about.
  EXPECT_EQ(m.shownIds(), (std::vector<int32_t>{10407, 10407}));
  EXPECT_FALSE(m.t->msg.MsgYesToAll());  // the next batch asks again

  // Downloads ask with the PC path and keep the answer inside the batch.
  m.t.presenter->shown.clear();
  m.tr.TrFillInstrumentList(instr, kDatasets);
  m.select(instr, {"a.set", "b.set"});
  m.t.presenter->script = {kBtNoAll};
  m.tr.TransferType = kTrDownloadDatasets;
  m.tr.TrRun(pcList, instr);
  // No to All on a.set also covers b.set, so one question is all that appears.
  ASSERT_EQ(m.shownIds(), std::vector<int32_t>{10407});
  EXPECT_TRUE(m.t.presenter->shown[0].text.contains(m.pc + "a.set"));
  EXPECT_EQ(test::FileBytes(m.pc + "b.set"), "new");
}

TEST(Transfers, CancelAfterTwoOfFiveLeavesTwo) {
  Manager m;
  for (const char* n : {"a.set", "b.set", "c.set", "d.set", "e.set"}) test::WriteFile(m.pc + n, n);
  FileList pcList;
  m.tr.TrFillPcList(pcList, kDatasets);
  TrSelectAll(pcList);
  // When the progress reaches 2 the flag goes up, and the remaining three files are not started.
  m.progress.cancelAfter = 2;
  m.tr.TransferType = kTrUploadDatasets;
  FileList instr;
  m.tr.TrRun(pcList, instr);
  // The list is read again from the instrument, so the count is of what really arrived.
  m.tr.TrFillInstrumentList(instr, kDatasets);
  EXPECT_EQ(instr.rows.size(), 2u);
  EXPECT_EQ(m.progress.value, 2.0f);
}

TEST(Transfers, ActiveDatasetsTakeTheNextFreeNumber) {
  Manager m;
  // The place in the simulator's own tree from which it serves the active dataset.
  Manager::Put(m.sim.rootPath(".system/active.set"), "active");
  m.tr.TrDownloadActiveDataset();
  m.tr.TrDownloadActiveDataset();
  EXPECT_EQ(m.pcEntries(), (QStringList{".share", "Active000.set", "Active001.set"}));
  EXPECT_EQ(test::FileBytes(m.pc + "Active001.set"), "active");

  // All numbers taken: the question names the first, and No fetches nothing.
  for (int n = 2; n <= 999; ++n)
    test::WriteFile(m.pc + QString("Active%1.set").arg(n, 3, 10, QChar('0')), "");
  m.t.presenter->script = {kBtNo};
  m.tr.TrDownloadActiveDataset();
  ASSERT_EQ(m.shownIds(), std::vector<int32_t>{10407});
  EXPECT_TRUE(m.t.presenter->shown[0].text.contains("Active000.set"));
  m.t.presenter->script = {kBtYes};
  m.tr.TrDownloadActiveDataset();
  EXPECT_EQ(test::FileBytes(m.pc + "Active000.set"), "active");
}

TEST(Transfers, DeletesOnBothSides) {
  Manager m;
  Manager::Put(m.instr("keep.set"), "k");
  Manager::Put(m.instr("free.set"), "f");
  fs::create_directories(m.instr("Sub"));
  m.tr.TrSetInstrumentFileLock("keep.set", true);
  FileList instr;
  m.tr.TrFillInstrumentList(instr, kDatasets);
  TrSelectAll(instr);
  m.tr.TransferType = kTrDeleteInstrumentDatasets;
  FileList pcList;
  m.tr.TrRun(pcList, instr);
  // One message for the locked file. The batch carries on past it, and the folder goes as well.
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10397});
  EXPECT_TRUE(fs::exists(m.instr("keep.set")));
  EXPECT_FALSE(fs::exists(m.instr("free.set")));
  EXPECT_FALSE(fs::exists(m.instr("Sub")));

  // On the PC: to the trash; a read-only file stays with 10401; a vanished one counts as gone.
  m.t.presenter->shown.clear();
  for (const char* n : {"a.set", "b.set", "c.set"}) test::WriteFile(m.pc + n, "x");
  QFile::setPermissions(m.pc + "b.set", QFileDevice::ReadOwner);
  m.tr.TrFillPcList(pcList, kDatasets);
  TrSelectAll(pcList);
  // Removed after the list was filled, so its row points to a file that no longer exists. It
  // brings no message: the only one below belongs to the read-only file.
  QFile::remove(m.pc + "a.set");
  m.tr.TransferType = kTrDeletePcDatasets;
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10401});
  EXPECT_TRUE(QFile::exists(m.pc + "b.set"));
  EXPECT_FALSE(QFile::exists(m.pc + "c.set"));
  // Found in the trash under its own name, which shows that it was moved and not erased.
  EXPECT_TRUE(QFile::exists(m.pc + ".share/Trash/files/c.set"));
}

TEST(TransferFaults, ACutDownloadLeavesTheOldPcFile) {
  Manager m({"--fault-on", "MMEM:FILE?", "--close-after", "20"});
  // Far longer than what gets through before the link closes, so the download cannot finish.
  Manager::Put(m.instr("d.set"), std::string(5000, 'n'));
  test::WriteFile(m.pc + "d.set", "old contents");
  FileList instr;
  m.tr.TrFillInstrumentList(instr, kDatasets);
  m.select(instr, {"d.set"});
  m.t.presenter->script = {kBtYes};
  m.tr.TransferType = kTrDownloadDatasets;
  FileList pcList;
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(test::FileBytes(m.pc + "d.set"), "old contents");
  // The partly received data must not stay behind either.
  EXPECT_EQ(m.pcEntries(), (QStringList{".share", "d.set"}));
  // First the overwrite question, which was answered Yes, then the message for the failed
  // transfer.
  EXPECT_EQ(m.shownIds(), (std::vector<int32_t>{10407, 10358}));
}

// A download over a PC file: the old file goes to the trash without leaving its name first (a
// link and the trash entry), then the new one takes the name in one rename. A second replace of
// the same name keeps both old files in the trash.
TEST(TransferFaults, ADownloadOverAPcFileLeavesAFileAtTheNameAtEveryStep) {
  Manager m;
  const QString trash = m.pc + ".share/Trash/";
  test::WriteFile(m.pc + "d.set", "first");
  ASSERT_TRUE(TrashAvailable());
  // Called directly to look at the state between the two steps: the old file is in the trash and
  // still at its name.
  ASSERT_TRUE(TrKeepInTrash(m.pc + "d.set"));
  EXPECT_EQ(test::FileBytes(m.pc + "d.set"), "first");  // still at its name
  EXPECT_EQ(test::FileBytes(trash + "files/d.set"), "first");
  // The entry names the absolute path the file came from, percent-encoded except for the slashes.
  EXPECT_TRUE(test::FileBytes(trash + "info/d.set.trashinfo")
                  .contains("Path=" + QUrl::toPercentEncoding(QDir(m.pc).absolutePath(), "/") +
                            "/d.set\n"));
  // Both halves of the trial entry are removed, so that the first replacement below finds the name
  // d.set free in the trash.
  QFile::remove(trash + "files/d.set");
  QFile::remove(trash + "info/d.set.trashinfo");

  for (const char* bytes : {"new 1", "new 2"}) {
    Manager::Put(m.instr("d.set"), bytes);
    FileList instr;
    m.tr.TrFillInstrumentList(instr, kDatasets);
    m.select(instr, {"d.set"});
    m.t.presenter->script = {kBtYes};
    m.tr.TransferType = kTrDownloadDatasets;
    FileList pcList;
    m.tr.TrRun(pcList, instr);
    EXPECT_EQ(test::FileBytes(m.pc + "d.set"), bytes);
  }
  EXPECT_EQ(m.pcEntries(), (QStringList{".share", "d.set"}));
  // The first round put "first" in the trash as d.set. The second found that name taken and put
  // "new 1" there as d.2.set, with the number before the extension.
  EXPECT_EQ(test::FileBytes(trash + "files/d.set"), "first");
  EXPECT_EQ(test::FileBytes(trash + "files/d.2.set"), "new 1");
  EXPECT_TRUE(QFile::exists(trash + "info/d.2.set.trashinfo"));
}

// A child process downloading a file is killed (SIGKILL) once the instrument's file is complete
// in its hidden part file, before it takes the place of the PC file. The next download of that
// name removes the part file; the user's hidden files of similar names stay.
TEST(TransferFaults, AKilledDownloadsPartFileGoesWithTheNextDownload) {
  Manager m;
  Manager::Put(m.instr("d.set"), "new dataset");
  test::WriteFile(m.pc + "d.set", "old contents");
  // A user's file whose name resembles a part file. It must survive the cleaning up.
  test::WriteFile(m.pc + ".d.set.part0", "mine");
  FileList instr;
  m.tr.TrFillInstrumentList(instr, kDatasets);
  m.select(instr, {"d.set"});
  const auto download = [&] {
    m.t.presenter->script = {kBtYes};
    m.tr.TransferType = kTrDownloadDatasets;
    FileList pcList;
    // TrRun gets a copy of the rows, so the same selection can be used for a second download.
    FileList rows = instr;
    m.tr.TrRun(pcList, rows);
  };
  int fetched[2];
  // The pipe must exist before the fork, so that both processes hold its ends.
  ASSERT_EQ(pipe(fetched), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fetched[0]);
    // Runs once the instrument's file has been received in full. The child reports with one byte
    // and then sleeps, so the kill always strikes before the rename.
    m.link.afterGetFile = [&](int16_t, const QString&) {
      if (write(fetched[1], "f", 1) == 1) pause();
      _exit(3);
    };
    download();
    // With _exit the child skips all destructors. A normal return would run Manager's in the child
    // as well, on the folders that the parent still uses.
    _exit(2);
  }
  // The parent gives up its own writing end. Otherwise the read below would wait for ever if the
  // child died without reporting, instead of returning 0.
  close(fetched[1]);
  char c = 0;
  const bool reached = read(fetched[0], &c, 1) == 1;
  close(fetched[0]);
  // SIGKILL cannot be caught, so the child gets no chance to clean up after itself.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(reached) << "the child ended with " << status << " before its download";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  const QStringList left = m.pcEntries();
  // The share folder, the PC file, the user's hidden file and the part file that was left.
  ASSERT_EQ(left.size(), 4) << left.join(' ').toStdString();  // the kill left a part file

  download();
  EXPECT_EQ(test::FileBytes(m.pc + "d.set"), "new dataset");
  EXPECT_EQ(test::FileBytes(m.pc + ".d.set.part0"), "mine");
  EXPECT_EQ(m.pcEntries(), (QStringList{".d.set.part0", ".share", "d.set"}));
}

TEST(TransferFaults, ACutUploadLeavesTheOldInstrumentDataset) {
  Manager m({"--fault-on", "MMEM:FILE", "--close-after-recv", "100"});
  Manager::Put(m.instr("u.set"), "old dataset");
  test::WriteFile(m.pc + "u.set", QByteArray(5000, 'n'));
  UploadOverwriting(m, "u.set");
  // The upload writes to ~u.set first, so a broken connection leaves the dataset itself untouched.
  EXPECT_EQ(Manager::Read(m.instr("u.set")), "old dataset");
  // Nor does the unfinished copy remain on the instrument.
  EXPECT_FALSE(fs::exists(m.instr("~u.set")));
  EXPECT_EQ(m.shownIds(), (std::vector<int32_t>{10407, 10358}));
}

TEST(TransferFaults, HostileFolderEntriesNeverReachThePc) {
  Manager m({"--hostile-names"});
  fs::create_directories(m.instr("Data"));
  Manager::Put(m.instr("Data/in.set"), "in");
  FileList instr;
  // The row is made by hand, so the run goes straight into the folder and meets the hostile names
  // only while listing its contents.
  FileRow row;
  row.key = "FData";
  row.text = "Data";
  row.selected = true;
  instr.rows = {row};
  m.tr.TransferType = kTrDownloadDatasets;
  FileList pcList;
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(test::FileBytes(m.pc + "Data/in.set"), "in");
  // One level above the PC folder, where a name beginning with ".." would end up.
  const QString parent = QFileInfo(QDir(m.pc).absolutePath()).absolutePath();
  EXPECT_FALSE(QFileInfo::exists(parent + "/evil"));
  // The hostile entries are not even asked for: no command on the wire carries such a name.
  EXPECT_EQ(m.sim.wireLog().find("evil\""), std::string::npos);
}

// PC paths stay UTF-8 on their way through the link; only instrument names are Windows-1252.
TEST(TransferPaths, AUtf8PcFolderBothWaysAndAWindows1252InstrumentName) {
  Manager m;
  const QString folder = m.pc + QString::fromUtf8("caf\u00e9 dir/Donn\u00e9es");
  QDir().mkpath(folder);
  // Replaces the folder that Manager set, before any list is filled.
  m.dc.FcPcFolder = folder;
  test::WriteFile(folder + "/up.set", "from the pc");
  // In Windows-1252 the byte E9 is é. The name would not be valid as UTF-8, so it has to be
  // decoded on its way into the list.
  Manager::Put(m.instr("caf\xE9.set"), "from the instrument");  // the instrument's own bytes
  FileList pcList;
  m.tr.TrFillPcList(pcList, kDatasets);
  TrSelectAll(pcList);
  m.tr.TransferType = kTrUploadDatasets;
  FileList instr;
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(Manager::Read(m.instr("up.set")), "from the pc");

  m.tr.TrFillInstrumentList(instr, kDatasets);
  m.select(instr, {"caf\u00e9.set"});
  // The selection passes over a key it does not find, so this count shows that the name was
  // decoded to é.
  ASSERT_EQ(TrCountSelected(instr), 1);
  m.tr.TransferType = kTrDownloadDatasets;
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(test::FileBytes(folder + QString::fromUtf8("/caf\u00e9.set")), "from the instrument");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{QString::fromUtf8("caf\u00e9.set"), "up.set"}));
  EXPECT_TRUE(m.shownIds().empty());
}

// A file the instrument does not deliver is reported for itself; the batch goes on.
TEST(TransferFaults, ANameTrimmedByTheCatalogCostsOnlyItsOwnFile) {
  Manager m;
  // The name with the leading space is listed without it, so the download asks for lead.set, which
  // is not on the instrument.
  for (const char* n : {"a.set", " lead.set", "z.set"}) Manager::Put(m.instr(n), n);
  FileList instr;
  m.tr.TrFillInstrumentList(instr, kDatasets);
  TrSelectAll(instr);
  ASSERT_EQ(TrCountSelected(instr), 3);
  m.tr.TransferType = kTrDownloadDatasets;
  FileList pcList;
  m.tr.TrRun(pcList, instr);
  EXPECT_EQ(test::FileBytes(m.pc + "a.set"), "a.set");
  // z.set comes after the failed file, so its arrival shows that the batch went on.
  EXPECT_EQ(test::FileBytes(m.pc + "z.set"), "z.set");
  EXPECT_FALSE(QFileInfo::exists(m.pc + "lead.set"));
  ASSERT_EQ(m.shownIds(), std::vector<int32_t>{0});
  EXPECT_EQ(m.t.presenter->shown[0].text, "The instrument did not deliver \\Public\\lead.set.");
  EXPECT_EQ(m.link.GetConnected(), 0);
  // A refused file must not be mistaken for a broken connection, which would end the batch.
  EXPECT_FALSE(m.tr.linkLost());
}

// Local failures say what they are, with the file, and send nothing.
TEST(TransferFaults, LocalFailuresNameTheFileAndSendNothing) {
  Manager m;
  Manager::Put(m.instr("d.set"), "d");
  test::WriteFile(m.pc + "q\"uote.set", "q");
  test::WriteFile(m.pc + "gone.set", "g");
  struct Case {
    const char* what;
    int16_t type;
    const char* row;
    // Runs after the lists are filled and the row is selected, so the failure appears only during
    // the transfer.
    std::function<void()> before;
    QString text;      // the message's text
    std::string wire;  // a command that must not have been sent
  };
  // This folder is never created.
  const QString gone = m.pc + "vanished";
  const Case cases[] = {
      {"download into a folder that went", kTrDownloadDatasets, "d.set",
       [&] { m.dc.FcPcFolder = gone; }, gone + "/d.set cannot be written: ", "MMEM:FILE?"},
      {"upload of a name no command can hold", kTrUploadDatasets, "q\"uote.set", [] {},
       "Instrument does not accept q\"uote.set", "MMEM:FILE"},
      {"upload of a file that went", kTrUploadDatasets, "gone.set",
       [&] { QFile::remove(m.pc + "gone.set"); }, m.pc + "gone.set could not be read on the PC.",
       "MMEM:FILE"},
  };
  for (const Case& c : cases) {
    // The first case points the folder elsewhere, so each round sets it back before filling the
    // lists.
    m.dc.FcPcFolder = QDir(m.pc).absolutePath();
    m.t.presenter->shown.clear();
    FileList pcList;
    FileList instr;
    m.tr.TrFillPcList(pcList, kDatasets);
    m.tr.TrFillInstrumentList(instr, kDatasets);
    m.select(c.type == kTrDownloadDatasets ? instr : pcList, {c.row});
    c.before();
    // Filling the lists sends commands too. The search below starts at this position and sees only
    // what the run itself sent.
    const size_t logged = m.sim.wireLog().size();
    m.tr.TransferType = c.type;
    m.tr.TrRun(pcList, instr);
    ASSERT_EQ(m.t.presenter->shown.size(), 1u) << c.what;
    // Only the beginning is compared, since the reason for a failed write follows the file name.
    EXPECT_TRUE(m.t.presenter->shown[0].text.startsWith(c.text))
        << c.what << ": " << m.t.presenter->shown[0].text.toStdString();
    // The shorter "MMEM:FILE" also matches the longer commands that begin with it, so an upload
    // case rules out the date command as well.
    EXPECT_EQ(m.sim.wireLog().find(c.wire, logged), std::string::npos) << c.what;
    EXPECT_EQ(m.link.GetConnected(), 0) << c.what;
  }
}

// The new data stays under its temporary name when the instrument refuses to rename it.
TEST(TransferFaults, ARefusedRenameKeepsTheUploadedData) {
  Manager m({"--refuse", "MMEM:MOVE"});
  Manager::Put(m.instr("u.set"), "old dataset");
  test::WriteFile(m.pc + "u.set", "new dataset");
  UploadOverwriting(m, "u.set");
  // The upload itself went through and only the last step failed, so the complete new data can
  // still be reached under the temporary name.
  EXPECT_EQ(Manager::Read(m.instr("~u.set")), "new dataset");
  ASSERT_EQ(m.shownIds(), (std::vector<int32_t>{10407, 10422}));
  EXPECT_EQ(m.t.presenter->shown[1].text,
            "Overwriting u.set did not finish. The new data is on the instrument as ~u.set.");
}

TEST(FileLists, AFullCatalogSaysTheListIsIncomplete) {
  QString note;
  {
    // In a scope of its own, so the first simulator is gone before the second starts. With 1999
    // entries the list stays under the limit of 2000 and no note appears.
    Manager m({"--many-entries", "1999"});
    m.tr.statusText = [&](const QString& t) { note = t; };
    FileList instr;
    m.tr.TrFillInstrumentList(instr, kDatasets);
    EXPECT_TRUE(note.isEmpty());
  }
  Manager m({"--many-entries", "2500"});
  m.tr.statusText = [&](const QString& t) { note = t; };
  FileList instr;
  m.tr.TrFillInstrumentList(instr, kDatasets);
  EXPECT_EQ(note,
            "The instrument folder holds more files than the list can show: only the first 2000 "
            "are listed.");
}

// Without a trash the user is asked before a file goes for good, and the working folder gets
// nothing.
TEST(PcDeletes, WithoutATrashAskFirst) {
  Manager m;
  test::TempDir work{"vdkview-work"};
  const QString cwd = QDir::currentPath();
  // The working folder is a fresh empty one, so anything written there by mistake would show at
  // the end.
  ASSERT_TRUE(QDir::setCurrent(test::FolderOf(work)));
  // An ordinary file stands where the data folder's parent would be. No folder can be created
  // beneath a file, so there is no place for a trash.
  test::WriteFile(m.pc + "blocker", "");
  qputenv("XDG_DATA_HOME", (m.pc + "blocker/share").toLocal8Bit());
  EXPECT_FALSE(TrashAvailable());
  for (const char* n : {"a.set", "b.set", "c.set"}) test::WriteFile(m.pc + n, "x");
  FileList pcList;
  m.tr.TrFillPcList(pcList, kDatasets);
  TrSelectAll(pcList);
  // The third question is answered with its default button: the file stays.
  m.t.presenter->script = {kBtYes, kBtNo};
  m.tr.TransferType = kTrDeletePcDatasets;
  FileList instr;
  m.tr.TrRun(pcList, instr);
  // Put back before the checks, because a failed ASSERT leaves the test at once and would keep
  // later tests in a folder that has been removed.
  QDir::setCurrent(cwd);
  ASSERT_EQ(m.t.presenter->shownTexts(),
            (std::vector<QString>{"There is no trash to move a.set to. Delete it for good?",
                                  "There is no trash to move b.set to. Delete it for good?",
                                  "There is no trash to move c.set to. Delete it for good?"}));
  EXPECT_FALSE(QFileInfo::exists(m.pc + "a.set"));
  EXPECT_TRUE(QFileInfo::exists(m.pc + "b.set"));
  EXPECT_TRUE(QFileInfo::exists(m.pc + "c.set"));
  EXPECT_TRUE(QDir(test::FolderOf(work)).isEmpty());
}

TEST(NewFoldersAndRenames, NewFolderNames) {
  Manager m;
  QDir(m.pc).mkdir("New Folder");
  // A file takes up a name just as a folder does, so the next free one is "New Folder (3)".
  test::WriteFile(m.pc + "New Folder (2)", "");
  FileList pcList;
  m.tr.TrNewPcFolder(pcList);
  ASSERT_EQ(pcList.rows.size(), 1u);
  EXPECT_EQ(pcList.rows[0].text, "New Folder (3)");
  // The new row is selected and current, ready to be renamed.
  EXPECT_TRUE(pcList.rows[0].selected);
  EXPECT_EQ(pcList.current, 0);
  EXPECT_TRUE(QFileInfo(m.pc + "New Folder (3)").isDir());

  fs::create_directories(m.instr("New Folder"));
  FileList instr;
  m.tr.TrNewInstrumentFolder(instr);
  EXPECT_TRUE(fs::is_directory(m.instr("New Folder (2)")));
  // Takes every number up to 100, after which the next attempt ends with message 10414 and not
  // with a higher number.
  for (int n = 2; n <= 100; ++n)
    fs::create_directories(m.instr("New Folder (" + std::to_string(n) + ")"));
  m.tr.TrNewInstrumentFolder(instr);
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10414});
}

TEST(NewFoldersAndRenames, PcDatasetRenames) {
  Manager m;
  for (const char* n : {"one.set", "two.set", "other.set"}) test::WriteFile(m.pc + n, n);
  FileList list;
  m.tr.TrFillPcList(list, kDatasets);
  // Selects exactly the row with this key, makes it current and runs the rename. The list is
  // filled again afterwards, because its keys are out of date once a file has a new name. The
  // result is the cancel flag, true when the rename was refused.
  const auto rename = [&](const char* key, QString typed) {
    for (size_t i = 0; i < list.rows.size(); ++i) {
      list.rows[i].selected = list.rows[i].key == key;
      if (list.rows[i].selected) list.current = static_cast<int>(i);
    }
    bool cancel = false;
    m.tr.TrRenamePcSelection(list, typed, cancel);
    m.tr.TrFillPcList(list, kDatasets);
    return cancel;
  };
  // A name typed without an extension gets the one of its kind.
  EXPECT_FALSE(rename("one.set", "abc"));
  EXPECT_TRUE(QFile::exists(m.pc + "abc.set"));
  // Thirty characters are too many for a dataset name. The file keeps its old name, and the next
  // rename starts from it.
  EXPECT_TRUE(rename("abc.set", QString(30, 'x')));
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10380});
  // Onto another file, also when only the case differs.
  EXPECT_TRUE(rename("abc.set", "OTHER.set"));
  EXPECT_EQ(m.shownIds().back(), 10403);
  EXPECT_TRUE(QFile::exists(m.pc + "abc.set"));

  // Two selected datasets typed run.set become run1.set and run2.set.
  TrSelectAll(list);
  list.current = 0;
  QString typed = "run.set";
  bool cancel = false;
  m.tr.TrRenamePcSelection(list, typed, cancel);
  EXPECT_EQ(QDir(m.pc).entryList(QDir::Files, QDir::Name),
            (QStringList{"run1.set", "run2.set", "run3.set"}));
}

TEST(NewFoldersAndRenames, TableFilesKeepTheirExtension) {
  Manager m;
  m.model.ModFileInit(kModelAbsLimitLine);
  test::WriteFile(m.pc + "x.ABSLIM", "table");
  QString renamedTo;
  // Called with the path after the rename and the new name without its extension, as the joined
  // text below shows.
  m.tr.renameModelFile = [&](const QString& path, const QString& name) {
    renamedTo = QFileInfo(path).fileName() + "|" + name;
  };
  FileList list;
  m.tr.TrFillPcList(list, m.model.CgModelMask);
  list.current = 0;
  // An extension of another kind is refused, while y.abslim below differs from the old one only in
  // case and is accepted.
  QString typed = "y.RELLIM";
  bool cancel = false;
  m.tr.TrRenamePcItem(list, typed, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(m.shownIds(), std::vector<int32_t>{10425});
  typed = "y.abslim";
  cancel = false;
  m.tr.TrRenamePcItem(list, typed, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(QFile::exists(m.pc + "y.abslim"));
  EXPECT_EQ(renamedTo, "y.abslim|y");

  // On the instrument a limit-line file is never renamed: nothing is sent.
  Manager::Put(m.instr("l.ABSLIM"), "t");
  FileList instr;
  m.tr.TrFillInstrumentList(instr, m.model.CgModelMask);
  ASSERT_EQ(instr.rows.size(), 1u);
  instr.current = 0;
  typed = "m.ABSLIM";
  cancel = false;
  m.tr.TrRenameInstrumentItem(instr, typed, cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(m.shownIds().back(), 10420);
  // Searches the whole log, so no rename has been sent since the test began.
  EXPECT_EQ(m.sim.wireLog().find("MMEM:MOVE"), std::string::npos);

  // A dataset renames there; a typed name that could end the command is refused.
  m.model.ModFileInit(kModelDataset);
  Manager::Put(m.instr("d.set"), "d");
  // The mask is for datasets again. The limit-line file is not listed, and d.set is row 0.
  m.tr.TrFillInstrumentList(instr, kDatasets);
  instr.current = 0;
  // The name is sent between quotes, so a quote inside it would end the name early and turn the
  // rest into part of the command.
  typed = "e\".set";
  m.tr.TrRenameInstrumentItem(instr, typed, cancel);
  EXPECT_EQ(m.sim.wireLog().find("MMEM:MOVE"), std::string::npos);
  // Spaces around a typed name are dropped, so the file becomes e.set.
  typed = " e.set ";
  cancel = false;
  m.tr.TrRenameInstrumentItem(instr, typed, cancel);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(fs::exists(m.instr("e.set")));
}

}  // namespace
}  // namespace vdk
