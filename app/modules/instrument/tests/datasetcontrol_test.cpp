// The dataset manager's services: the dataset name rule, unique names, the lock walks on real
// files and on an instrument stand-in, the initial folders, and opening a dataset file.
#include "modules/instrument/datasetControl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <filesystem>

#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// The longest accepted name in these cases has 27 characters, the extension included: 23 letters
// plus ".set" pass, 24 letters plus ".set" do not. The extension matches in either case, must
// stand at the end and needs its dot and a stem before it, so "x.set.bak", "abcset" and ".set" all
// fail. A space is allowed, a comma or colon is not.
TEST(DatasetNames, TheDatasetNameRule) {
  const QString ext = ".set";
  struct Case {
    QString name;
    bool valid;
  };
  for (const Case& c :
       {Case{QString(23, 'a') + ".set", true}, Case{QString(24, 'a') + ".set", false},
        Case{"a.set", true}, Case{"A.SET", true}, Case{".set", false}, Case{"x.set.bak", false},
        Case{"a,b.set", false}, Case{"a:b.set", false}, Case{"a b.set", true},
        Case{"ab.sex", false}, Case{"abcset", false}})
    EXPECT_EQ(FcIsValidDatasetName(c.name, ext), c.valid) << c.name.toStdString();
  EXPECT_FALSE(IsValidModelName("a|b"));
  EXPECT_TRUE(IsValidModelName("Lab 1.CBLMOD"));
}

// One rule for a folder entry's name on both sides, the transfers', renames' and lock walks'
// alike: a name that could leave its folder, or that the file list cannot show, is none.
TEST(DatasetNames, OnePlainNameRuleForEveryFolderEntry) {
  // Both kinds of slash, the colon and control characters make a name fail, while letters outside
  // Latin script pass. The QChar(0) case keeps its zero inside the string, giving a name of seven
  // characters, so a check that stopped at the first zero would see only "a".
  struct Case {
    QString name;
    bool plain;
  };
  for (const Case& c :
       {Case{"uhf-band.set", true}, Case{QString::fromUtf8("Übergabe Д 中.set"), true},
        Case{"", false}, Case{".", false}, Case{"..", false}, Case{"a/b.set", false},
        Case{"a\\b.set", false}, Case{"c:x.set", false},
        Case{QString("a") + QChar(1) + "b.set", false},
        Case{QString("a") + QChar(0) + "b.set", false}})
    EXPECT_EQ(TrIsPlainName(c.name), c.plain) << c.name.toStdString();
}

// The number starts at 000 and the first one free is taken. A folder counts as taken just as a
// file does, which is why x.001 is made as a directory here.
TEST(DatasetNames, AUniqueNameSkipsFilesAndFolders) {
  test::TempDir dir;
  const QString folder = test::FolderOf(dir);
  EXPECT_EQ(MakeUniqueFileName(folder, "x"), "x.000");
  test::WriteFile(folder + "x.000", "1");
  EXPECT_EQ(MakeUniqueFileName(folder, "x"), "x.001");
  ASSERT_TRUE(QDir(folder).mkdir("x.001"));
  EXPECT_EQ(MakeUniqueFileName(folder, "x"), "x.002");
  // Starts at 2 because 000 is a file and 001 a folder by now. After the loop every three-digit
  // number is used, so the next name grows to four digits instead of wrapping round or failing.
  for (int n = 2; n <= 999; ++n)
    test::WriteFile(folder + "x." + QString::number(n).rightJustified(3, '0'), "");
  EXPECT_EQ(MakeUniqueFileName(folder, "x"), "x.1000");
  // A name that already has an extension comes back without a number; no "a.b" exists in the
  // folder at this point.
  EXPECT_EQ(MakeUniqueFileName(folder, "a.b"), "a.b");
}

TEST(DatasetLocks, ThePcWalkLocksOnlyWhatItShould) {
  test::TempDir dir;
  const QString folder = test::FolderOf(dir);
  for (const char* f : {"a.set", "b.set", "c.set", "d.set", "e.set"})
    test::WriteFile(folder + f, "data");
  ASSERT_TRUE(QDir(folder).mkdir("sub"));
  // Reads the owner's write permission from the disk, so the checks below cover the file itself
  // and not just the icon in its row.
  const auto writable = [&](const char* f) {
    return (QFile::permissions(folder + f) & QFileDevice::WriteOwner) != 0;
  };
  // The fourth field is the selection. Each row differs from a.set, the one row to be locked, in a
  // single respect: folder, unselected, preset, restricted, or already shown as locked. The last
  // one is writable on disk despite its icon, so touching it would show.
  std::vector<FileRow> rows = {{"Fsub", "sub", kIconFolder, true, {}, {}, {}, {}},
                               {"a.set", "a.set", kIconFile, true, {}, {}, {}, {}},
                               {"b.set", "b.set", kIconFile, false, {}, {}, {}, {}},
                               {"c.set", "c.set", "PresetFile", true, {}, {}, {}, {}},
                               {"d.set", "d.set", "RestrictedFile", true, {}, {}, {}, {}},
                               {"e.set", "e.set", kIconLockedFile, true, {}, {}, {}, {}}};
  SetPcFilesLocked(folder, rows, true);
  EXPECT_EQ(rows[1].icon, kIconLockedFile);
  EXPECT_FALSE(writable("a.set"));
  EXPECT_TRUE(writable("b.set"));  // not selected
  EXPECT_TRUE(writable("c.set"));  // preset and restricted rows are never touched
  EXPECT_TRUE(writable("d.set"));
  EXPECT_EQ(rows[3].icon, "PresetFile");
  EXPECT_TRUE(writable("e.set"));  // already shown locked: lock changes nothing
  EXPECT_EQ(rows[5].icon, kIconLockedFile);
  EXPECT_TRUE(writable("sub"));

  // Works on the rows as the first walk left them: a.set now carries the locked icon, and e.set
  // has had it from the start, so both return to the plain file icon.
  SetPcFilesLocked(folder, rows, false);
  EXPECT_TRUE(writable("a.set"));
  EXPECT_EQ(rows[1].icon, kIconFile);
  EXPECT_EQ(rows[5].icon, kIconFile);

  // A row naming something outside the folder is never acted on.
  std::vector<FileRow> hostile = {{"../x", "../x", kIconFile, true, {}, {}, {}, {}}};
  // The row is selected and has the plain file icon, so nothing but its name can keep the walk
  // from acting on it; an unchanged icon means it was skipped.
  SetPcFilesLocked(folder, hostile, true);
  EXPECT_EQ(hostile[0].icon, kIconFile);
}

TEST(DatasetLocks, TheInstrumentWalkShowsWhatTheInstrumentAnswers) {
  std::vector<std::string> log;
  // The first callback sends the request and the second asks for the state afterwards. The request
  // only gets logged here and stuck.set is reported locked whatever was asked, so an icon set from
  // the request instead of the answer would be caught.
  const InstrumentFileLocks locks{
      [&](const QString& name, bool lock) {
        log.push_back((lock ? "lock " : "unlock ") + name.toStdString());
      },
      [](const QString& name) { return name == "stuck.set"; }};
  std::vector<FileRow> rows = {{"Fsub", "sub", kIconFolder, true, {}, {}, {}, {}},
                               {"stuck.set", "stuck.set", kIconLockedFile, true, {}, {}, {}, {}},
                               {"free.set", "free.set", kIconLockedFile, true, {}, {}, {}, {}},
                               {"p.set", "p.set", "PresetFile", true, {}, {}, {}, {}}};
  SetInstrumentFilesLocked(rows, false, locks);
  // Requests go out in row order, and neither the folder nor the preset row causes one.
  EXPECT_EQ(log, (std::vector<std::string>{"unlock stuck.set", "unlock free.set"}));
  EXPECT_EQ(rows[1].icon, kIconLockedFile);  // the instrument still reports it locked
  EXPECT_EQ(rows[2].icon, kIconFile);
  EXPECT_EQ(rows[3].icon, "PresetFile");
}

// Members are built in the order they are declared, and later ones are handed earlier ones: the
// shell takes the table's address, the viewer takes the shell's parts and medax. Keep that order.
// The constructor's body runs last, so the libraries are checked once everything exists.
struct Control {
  Control() { EXPECT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax})); }
  test::TableTexts table;
  test::TestSweepShell t{kProgramType, VDK_BIN_DIR, &table};
  test::FakeLink link;
  MedaxDatasetLibrary medax{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, medax};
  DatasetControl dc{t->ini, t->lang, link, t->libs, t->win, viewer};
};

TEST(DatasetControlTest, InitialFoldersFallBack) {
  Control c;
  c.link.connected = true;
  const QString ini = c.t->ini.IniGetFileName();
  ASSERT_TRUE(QDir(c.t.folder).mkdir("data"));
  c.t->ini.IniWriteDatasetPcPath(ini, c.t.folder + "data");
  c.t->ini.IniWriteDatasetInstrPath(ini, "\\Public\\Mine");
  c.dc.FcInitActiveFolder();
  // Compared as QDir and not as text, so a trailing separator makes no difference.
  EXPECT_EQ(QDir(c.dc.FcPcFolder), QDir(c.t.folder + "data"));
  EXPECT_EQ(c.link.log, QStringList{"cd \\Public\\Mine"});

  c.link.log.clear();
  // For the second round the link turns down the stored folder and the stored PC folder was never
  // created. The instrument side then tries the stored folder first and \Public second; the PC
  // side must end in some folder that exists.
  c.link.refusedFolders << "\\Public\\Mine";
  c.t->ini.IniWriteDatasetPcPath(ini, c.t.folder + "gone");
  c.dc.FcInitActiveFolder();
  EXPECT_NE(QDir(c.dc.FcPcFolder), QDir(c.t.folder + "gone"));
  EXPECT_TRUE(QFileInfo(c.dc.FcPcFolder).isDir());
  EXPECT_EQ(c.link.log, (QStringList{"cd \\Public\\Mine", "cd \\Public"}));
}

TEST(DatasetControlTest, OpensADatasetAndLeavesNoWindowForADamagedOne) {
  Control c;
  test::TempDir dir{"vdkview-fixtures"};
  const QString folder = test::FolderOf(dir);
  // The fixture program writes its datasets into the folder it is given. Without them the rest has
  // nothing to open, so a failed run ends the test here.
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  ASSERT_TRUE(c.dc.OpenDatasetFile(folder + "spectrum.set"));
  const int16_t winId = c.viewer.DvWinId;
  EXPECT_TRUE(c.t->win.WinExists(winId));
  EXPECT_TRUE(c.t->win.WinGetCaptionText(winId).contains("spectrum.set"));
  EXPECT_FALSE(c.t->win.WinIsModified(winId));
  EXPECT_EQ(c.t->win.WinCountByKind(0), 1);

  test::WriteFile(folder + "bad.set", "not a dataset");
  // Emptied so that the count of one below belongs to the damaged file alone.
  c.t.presenter->shown.clear();
  EXPECT_FALSE(c.dc.OpenDatasetFile(folder + "bad.set"));
  ASSERT_EQ(c.t.presenter->shown.size(), 1u);
  EXPECT_EQ(c.t.presenter->shown[0].textId, 10398);
  EXPECT_TRUE(c.t.presenter->shown[0].text.contains("bad.set"));
  // Still one: the window of the good dataset stays open and the damaged file adds none.
  EXPECT_EQ(c.t->win.WinCountByKind(0), 1);
}

}  // namespace
}  // namespace vdk
