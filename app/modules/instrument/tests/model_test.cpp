// The kinds of file and the table-name rules: the extension test by group mask, selecting a kind,
// CSV numbers, the folders in the settings file, name and description checks, start and save
// folders, and rewriting a table file's stored name through the dataset library.
#include "modules/codes/model.h"

#include <gtest/gtest.h>
#include <platform/autostr.h>
#include <platform/ini.h>
#include <platform/text.h>

#include <QDir>
#include <QFileInfo>

#include "modules/instrument/controlGeneral.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// Gives each test a sweep shell with table texts and a ModelTypes over that shell's settings, then
// checks how a kind number leads to extensions, group masks, texts and folders. ModFileInit
// selects the kind, and the later calls work from the state it leaves behind. Manager builds on
// this with the real libraries, a fake link and ControlGeneral, for the tests that change folders
// or rewrite a table file. Most tests build their own fixture, because selections, shown messages
// and link entries accumulate in it.
struct Kinds {
  explicit Kinds(int16_t programType = kProgramType, QString libs = {})
      : t(programType, std::move(libs), &table) {}
  // Declared before the shell, which is given its address, so it is built first and destroyed
  // last.
  test::TableTexts table;
  test::TestSweepShell t;
  ModelTypes model{t->lang, t.regional, t->ini.settings()};
};

TEST(ModelTypesTest, FileNamesMatchTheExtensionsOfTheMask) {
  Kinds k;
  const int32_t standards = ModFindGroup(kModelCpStandard)->mask;
  const int32_t results = ModFindGroup(kModelWizardResults)->mask;
  struct Case {
    const char* name;
    int32_t mask;
    bool listed;
  };
  // The extension is compared without regard to case, and a folder in front does not matter. A
  // bare "CHPSTD" has no dot and "f." has nothing after it, so neither matches. A mask of 0 lists
  // nothing, even for a known extension such as .set.
  for (const Case& c :
       {Case{"a.CHPSTD", standards, true}, Case{"b.obwstd", standards, true},
        Case{"dir/c.SemStd", standards, true}, Case{"d.CTNSTD", standards, true},
        Case{"e.DVBSTD", standards, false}, Case{"CHPSTD", standards, false},
        Case{"f.", standards, false}, Case{"r.set", results, true}, Case{"s.png", results, true},
        Case{"t.JPG", results, true}, Case{"u.csv", results, false}, Case{"v.mdf", results, false},
        Case{"w.set", 0, false}, Case{"x.csv", int32_t{1} << kModelDataLog, true}})
    EXPECT_EQ(k.model.IsModelFileName(c.name, c.mask), c.listed) << c.name;
}

TEST(ModelTypesTest, SelectingAKindSetsItsGroup) {
  Kinds k;
  int refreshed = 0;
  k.model.EgInitLists = [&] { ++refreshed; };
  k.model.ModFileInit(8);
  EXPECT_EQ(k.model.CgModelType, 8);  // the member itself, not the group's first
  // Bit n of the mask stands for kind n. Kind 8 brings in 7, 9, 10 and 12 as well, but not 11.
  EXPECT_EQ(k.model.CgModelMask, (1 << 7) | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 12));
  EXPECT_EQ(k.model.CgModelTextIds[0], 13085);
  EXPECT_EQ(k.model.CgModelTextIds[9], 13094);
  EXPECT_EQ(k.model.CgNameLabelId, 12858);

  k.model.ModFileInit(25);  // results list the screenshot pictures too; the label stays
  EXPECT_EQ(k.model.CgModelMask, (1 << 25) | (1 << 19) | (1 << 24));
  EXPECT_EQ(k.model.CgModelName(), "wizard result");
  EXPECT_EQ(k.model.CgNameLabelId, 12858);

  k.model.ModFileInit(15);  // no group: nothing listed, texts kept
  EXPECT_EQ(k.model.CgModelType, kModelNone);
  EXPECT_EQ(k.model.CgModelMask, 0);
  EXPECT_EQ(k.model.CgModelTextIds[0], 13115);
  // The list refresh ran for kind 15 too, although that kind has no group.
  EXPECT_EQ(refreshed, 3);

  k.model.ModFileInit(18);  // datasets keep the texts of the kind before
  EXPECT_EQ(k.model.CgModelMask, 1 << 18);
  // Kind 25 left the texts starting at 13115, so index 6 is still 13115 + 6 = 13121.
  EXPECT_EQ(k.model.CgModelTextIds[6], 13121);
}

TEST(ModelTypesTest, ExtensionsAbsRelAndCsvSeparator) {
  Kinds k;
  EXPECT_EQ(k.model.ModGetExtension(0), ".CBLMOD");
  EXPECT_EQ(k.model.ModGetExtension(27), ".DVBT2LIM");
  EXPECT_EQ(k.model.ModGetExtension(25), ".set");
  // Kinds without an extension of their own, and numbers outside the table such as -1 and 300,
  // give an empty string.
  for (int16_t none : {14, 17, 19, 24, 28, 29, -1, 300})
    EXPECT_TRUE(k.model.ModGetExtension(none).isEmpty()) << none;

  // Case is ignored but the whole word must match: one leading space already turns "Relative" into
  // -1.
  EXPECT_EQ(k.model.ModStrToAbsRel("ABSOLUTE"), 0);
  EXPECT_EQ(k.model.ModStrToAbsRel("relative"), 1);
  EXPECT_EQ(k.model.ModStrToAbsRel(" Relative"), -1);
  EXPECT_EQ(k.model.ModStrToAbsRel(""), -1);

  for (int16_t type = 0; type <= 30; ++type) {
    k.model.ModFileInit(type);
    EXPECT_FALSE(k.model.ModGetCsvSeparator()) << type;
  }
}

TEST(ModelTypesTest, CsvNumbers) {
  struct Case {
    double value;
    bool regional;
    const char* sep;
    const char* text;
  };
  // The non-regional form keeps the decimal point whatever separator is passed, and puts a space
  // where a minus sign would stand. The regional form uses the separator and has no leading space.
  // Negative zero prints as plain 0, and 15 significant digits turn 0.1 + 0.2 into 0.3.
  for (const Case& c : {Case{2.5, false, ",", " 2.5"}, Case{-2.5, false, ",", "-2.5"},
                        Case{2.5, true, ",", "2,5"}, Case{-2.5, true, ",", "-2,5"},
                        Case{-0.0, false, ".", " 0"}, Case{0.1 + 0.2, false, ".", " 0.3"},
                        Case{123456789012345678.0, false, ".", " 1.23456789012346e+17"}})
    EXPECT_EQ(ModCsvNumber(c.value, c.regional, c.sep), c.text) << c.value;
  Kinds k;
  // The member form takes its separator from the shell's regional settings, so the change made
  // after the model was built must still reach it.
  k.t.regional.decimal = ",";
  EXPECT_EQ(k.model.ModCsvNumber(2.5, true), "2,5");
  EXPECT_EQ(k.model.ModCsvNumber(2.5, false), " 2.5");
}

TEST(ModelFolders, DefaultsFromAnEmptySettingsFile) {
  Kinds k;
  Ini& ini = k.t->ini;
  ModReadFolders(ini, ini.IniGetFileName(), 3);
  EXPECT_EQ(k.model.CgInstrPath[0], "\\Public\\Cable Models");
  EXPECT_EQ(k.model.CgInstrPath[25], "\\Storage Card");
  EXPECT_EQ(k.model.CgInstrPath[28], "\\Public\\LongTermMeasLogs");
  EXPECT_EQ(k.model.CgPcPath[0], ini.IniGetBaseFolder());  // no such folder: the program's
  EXPECT_TRUE(k.model.CgPcPath[18].isEmpty());             // datasets have their own keys

  Kinds other(1);
  other.model.CgInstrPath[0] = "kept";
  // With 1 as the last argument nothing is read, so the value set beforehand stays. With 3, the
  // missing keys above were replaced by defaults.
  ModReadFolders(other.t->ini, other.t->ini.IniGetFileName(), 1);
  EXPECT_EQ(other.model.CgInstrPath[0], "kept");
}

TEST(ModelFolders, AClosingManagersChoiceSurvivesTheWrite) {
  Kinds k;
  Ini& ini = k.t->ini;
  const QString file = ini.IniGetFileName();
  ModReadFolders(ini, file, 3);
  // The "-" default marks a key that is absent from the file, which no folder value used here
  // could be mistaken for.
  const auto stored = [&](const char* key) {
    return QString::fromStdString(platform::ProfileGetString(file.toStdString(), "File", key, "-"));
  };
  // The limit-table manager (opened with 13) and the profile manager (opened with 11).
  k.model.CgStoreFolders(13, k.t.folder, "\\Public\\Tables");
  k.model.CgStoreFolders(11, k.t.folder, "\\Public\\Profiles");
  // The choice is stored under a member of the opened kind's group, not under the number passed
  // in: 13 ends up at index 27, and 11 at index 7.
  EXPECT_EQ(k.model.CgInstrPath[27], "\\Public\\Tables");
  EXPECT_EQ(k.model.CgInstrPath[7], "\\Public\\Profiles");  // the standards share the keys
  // The write takes the folders held in the model, so both choices reach the file along with
  // untouched defaults such as InstrPathCm.
  ModWriteFolders(ini, file, 3);
  EXPECT_EQ(stored("InstrPathLt"), "\\Public\\Tables");
  EXPECT_EQ(stored("InstrPathSt"), "\\Public\\Profiles");
  EXPECT_EQ(stored("PcPathLt"), k.t.folder);
  EXPECT_EQ(stored("InstrPathCm"), "\\Public\\Cable Models");

  Kinds other(1);
  const QString otherFile = other.t->ini.IniGetFileName();
  ModWriteFolders(other.t->ini, otherFile, 1);
  EXPECT_EQ(platform::ProfileGetString(otherFile.toStdString(), "File", "InstrPathCm", "-"), "-");
}

TEST(TableNames, NamesAndDescriptions) {
  struct Case {
    QString name;
    bool model;       // IsValidModelName
    int32_t refusal;  // CgIsValidTableName's message, 0 when accepted
  };
  // The limit is 33 characters. "None" in any case is a valid model name but is refused as a table
  // name with its own message, 10460, whereas "None1" passes both checks. A semicolon is allowed
  // here, unlike in HasNoForbiddenChars below.
  for (const Case& c :
       {Case{QString(33, 'a'), true, 0}, Case{QString(34, 'a'), false, 10455},
        Case{"", false, 10455}, Case{"None", true, 10460}, Case{"NONE", true, 10460},
        Case{"None1", true, 0}, Case{"a,b", false, 10455}, Case{"a\\b", false, 10455},
        Case{"a;b", true, 0}}) {
    // A fresh shell for each case keeps the presenter's list at no message or exactly one.
    Kinds k;
    EXPECT_EQ(IsValidModelName(c.name), c.model) << c.name.toStdString();
    test::FakeLink link;
    MedaxDatasetLibrary medax{k.t->libs};
    DatasetViewer viewer{k.t->swp, k.t->win, k.t->msg, k.t->prj, k.t->lang, medax};
    DatasetControl dc{k.t->ini, k.t->lang, link, k.t->libs, k.t->win, viewer};
    ControlGeneral cg{k.model, k.t->msg, k.t->lang, link, k.t->libs, dc, kProgramType};
    EXPECT_EQ(cg.CgIsValidTableName(c.name), c.refusal == 0);
    if (c.refusal == 0) {
      EXPECT_TRUE(k.t.presenter->shown.empty());
    } else {
      ASSERT_EQ(k.t.presenter->shown.size(), 1u);
      EXPECT_EQ(k.t.presenter->shown[0].textId, c.refusal);
      EXPECT_TRUE(k.t.presenter->shown[0].text.contains("cable model"));
    }
  }
  // This check also refuses quotes, apostrophes and semicolons, but lets colons, slashes and angle
  // brackets through.
  for (const char* bad : {"a\"b", "a;b", "it's", "a,b"}) EXPECT_FALSE(HasNoForbiddenChars(bad));
  EXPECT_TRUE(HasNoForbiddenChars("Band 3: 100 dB <x> /y"));
}

TEST(TableNames, ManagerControlsFollowTheSelection) {
  // A false first argument switches everything off, even with the other two set. With it true,
  // closing and both frames stay available, and the transfers depend on the remaining arguments.
  const CgControlState busy = CgComputeControls(false, true, 3);
  EXPECT_FALSE(busy.close || busy.help || busy.whatsThis || busy.download || busy.upload ||
               busy.instrFrame || busy.pcFrame);
  const CgControlState none = CgComputeControls(true, false, 0);
  EXPECT_TRUE(none.close && none.instrFrame && none.pcFrame);
  EXPECT_FALSE(none.download || none.upload);
  const CgControlState both = CgComputeControls(true, true, 2);
  EXPECT_TRUE(both.download && both.upload);
}

// The members refer to one another, so their order matters: k comes first because the others take
// references into its shell. The libraries are loaded in the constructor body, after all members
// exist.
struct Manager {
  Manager() { EXPECT_TRUE(k.t->libs.LibCheckLibraries({kLibKxgen, kLibMedax})); }
  Kinds k{kProgramType, VDK_BIN_DIR};
  test::FakeLink link;
  MedaxDatasetLibrary medax{k.t->libs};
  DatasetViewer viewer{k.t->swp, k.t->win, k.t->msg, k.t->prj, k.t->lang, medax};
  DatasetControl dc{k.t->ini, k.t->lang, link, k.t->libs, k.t->win, viewer};
  ControlGeneral cg{k.model, k.t->msg, k.t->lang, link, k.t->libs, dc, kProgramType};
};

TEST(TableFolders, StartAndSaveFoldersFallBack) {
  Manager m;
  m.link.connected = true;
  m.k.model.ModFileInit(6);
  // The folder "tables" does not exist yet, and the link refuses the instrument folder, so both
  // sides have to fall back: the PC side to the current directory, the instrument side to \Public.
  m.k.model.CgPcPath[6] = m.k.t.folder + "tables";
  m.k.model.CgInstrPath[6] = "\\Public\\Channel Tables";
  m.link.refusedFolders << "\\Public\\Channel Tables";
  m.cg.CgInitActiveFolder();
  EXPECT_EQ(QDir(m.dc.FcPcFolder), QDir(QDir::currentPath()));
  EXPECT_EQ(m.link.log, (QStringList{"cd \\Public\\Channel Tables", "cd \\Public"}));
  EXPECT_EQ(QDir(m.cg.CgGetSaveFolder({})), QDir(QDir::currentPath()));

  ASSERT_TRUE(QDir(m.k.t.folder).mkdir("tables"));
  // The log keeps growing, so it is emptied to show that an accepted folder needs one change and
  // no second try.
  m.link.log.clear();
  m.link.refusedFolders.clear();
  m.cg.CgInitActiveFolder();
  EXPECT_EQ(QDir(m.dc.FcPcFolder), QDir(m.k.t.folder + "tables"));
  EXPECT_EQ(m.link.log, QStringList{"cd \\Public\\Channel Tables"});
  EXPECT_EQ(QDir(m.cg.CgGetSaveFolder({})), QDir(m.k.t.folder + "tables"));
  // An existing folder passed in wins over the remembered one. A path that is not a folder, like
  // the file name below, gives the remembered folder.
  EXPECT_EQ(QDir(m.cg.CgGetSaveFolder(m.k.t.folder)), QDir(m.k.t.folder));
  EXPECT_EQ(QDir(m.cg.CgGetSaveFolder(m.k.t.folder + "x.CHNTAB")), QDir(m.k.t.folder + "tables"));
}

TEST(TableFolders, EditWithoutEditorsIsNotAvailableYet) {
  Manager m;
  m.cg.CgEditFile("x.CBLMOD");
  ASSERT_EQ(m.k.t.presenter->shown.size(), 1u);
  EXPECT_EQ(m.k.t.presenter->shown[0].text, "This command is not available yet.");
  // Starting from "-" tells an editor opened with an empty path from one that was never called.
  QString opened = "-";
  m.cg.openModelEditor = [&](const QString& path) { opened = path; };
  m.cg.CgEditFile({});
  EXPECT_EQ(opened, "");
}

TEST(TableRename, TheStoredNameFollowsTheFileName) {
  Manager m;
  const MedaxApi& api = m.k.t->libs.medax().api();
  // The library takes paths as Windows-1252 bytes. The conversion result is dereferenced directly,
  // so the test folder's path must be representable in that code page.
  const auto cp = [](const QString& s) {
    return *platform::text::Utf16ToCp1252(s.toStdU16String());
  };
  const std::string path = cp(m.k.t.folder + "new.CHNTAB");
  // This points into path, which must stay alive and unchanged until the load further down.
  const char* p = path.c_str();
  const char* old = "old";
  int16_t status = 0;
  api.ChannelTableClear(&status);
  api.ChannelTableInsertBand(&status);
  api.ChannelTableSetName(&status, &old);
  api.ChannelTableSaveFile(&status, &p);
  ASSERT_EQ(status, 0);
  const QByteArray before = test::FileBytes(m.k.t.folder + "new.CHNTAB");

  // A carrier-to-noise standard keeps its stored name: the file is not touched.
  m.k.model.ModFileInit(10);
  m.cg.RenameModelFile(m.k.t.folder + "new.CHNTAB", "renamed");
  EXPECT_EQ(test::FileBytes(m.k.t.folder + "new.CHNTAB"), before);

  // The selected kind decides whether the name is rewritten, not the extension: the same file was
  // left alone under kind 10.
  m.k.model.ModFileInit(kModelChannelTable);
  m.cg.RenameModelFile(m.k.t.folder + "new.CHNTAB", "renamed");
  // Clearing and loading again makes the name come from the file, not from a table still held in
  // the library. Loading by the old path also shows that only the stored name changes, while the
  // file stays where it was.
  api.ChannelTableClear(&status);
  api.ChannelTableLoadFile(&status, &p);
  ASSERT_EQ(status, 0);
  platform::AutoStr name(api.ChannelTableGetName(&status));
  EXPECT_EQ(QString::fromStdU16String(name.utf16()), "renamed");

  // A file the family cannot read stays as it was.
  test::WriteFile(m.k.t.folder + "bad.CHNTAB", "not a table");
  m.cg.RenameModelFile(m.k.t.folder + "bad.CHNTAB", "x");
  EXPECT_EQ(test::FileBytes(m.k.t.folder + "bad.CHNTAB"), "not a table");
}

}  // namespace
}  // namespace vdk
