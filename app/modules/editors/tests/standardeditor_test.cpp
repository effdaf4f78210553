// The standards and profile editor without widgets: a standard written through its family opens,
// is edited, saved through a scripted folder browser and read back; the guard against losing
// changes; refused targets and library refusals; the file types each face takes.
#include "modules/editors/standardEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/editors/tests/editor_world.h"

namespace vdk {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct StandardEditorTest : ::testing::Test {
  StandardEditorTest() {
    out = w.t.folder + "out";
    QDir().mkpath(out);
  }
  // A standard of `code` written through its family, as a new one of the kind with a name.
  QString write(int16_t modelType, uint8_t code, const QString& file, const QString& name) {
    w.open(modelType);
    StdModel m;
    StdSetDefaults(m, w.eg, modelType, ".");
    m.type = StdTypeText(w.eg, code);
    m.name = name;
    m.descr = "written";
    StdFileContext c{lib, w.t->msg, w.t->lang, w.eg};
    EXPECT_TRUE(StdResetAdjacent(c, m.adjacent));
    EXPECT_TRUE(StdWriteStandard(c, code, w.t.folder + file, m));
    return w.t.folder + file;
  }
  StandardEditor& load(int16_t modelType, const QString& file = {}) {
    w.open(modelType, file);
    ed = std::make_unique<StandardEditor>(w.services, lib);
    loaded = ed->FormLoad();
    return *ed;
  }
  test::EditorWorld w;
  MedaxStandardLibrary lib{w.t->libs};
  QString out;
  std::unique_ptr<StandardEditor> ed;
  bool loaded = false;
};

TEST_F(StandardEditorTest, EachTypeOpensIsEditedSavedAndReadBack) {
  struct Case {
    int16_t modelType;
    uint8_t code;
    const char* file;
    const char* saved;
  } cases[] = {{7, kStdChannelPower, "a.chpstd", "Cp.chpstd"},
               {8, kStdOccupiedBandwidth, "a.obwstd", "Obw.obwstd"},
               {9, kStdTdma, "a.tdmstd", "Tdma.tdmstd"},
               {11, kStdDvbTh, "a.dvbstd", "Dvb.dvbstd"},
               {22, kStdIsdbT, "a.isdstd", "Isdb.isdstd"},
               {26, kStdDvbT2, "a.dvbt2std", "T2.dvbt2std"}};
  for (const Case& c : cases) {
    const QString saved = QString::fromLatin1(c.saved);
    const QString name = saved.section('.', 0, 0);
    StandardEditor& e = load(c.modelType, write(c.modelType, c.code, c.file, name));
    ASSERT_TRUE(loaded) << c.file;
    EXPECT_EQ(e.code(), c.code);
    EXPECT_EQ(e.name, name);
    EXPECT_FALSE(w.eg.EgModified);
    e.CbAutoClick(&StdModel::autoRbw, 0);
    e.FieldChange(&StdModel::rbw, "250000");
    EXPECT_TRUE(e.FieldValidate(StdField::RBW));
    EXPECT_EQ(e.model.rbw, "300000");
    EXPECT_TRUE(w.eg.EgModified);
    w.browseAnswer = out;
    e.BtSaveClick();
    EXPECT_FALSE(w.eg.EgModified) << c.file;
    ASSERT_TRUE(QFile::exists(out + "/" + saved)) << c.saved;
    EXPECT_TRUE(e.caption.endsWith(name + QString(c.saved).section('.', 1).prepend('.').toUpper()))
        << e.caption.toStdString();
    const StdModel edited = e.model;
    StandardEditor& again = load(c.modelType, out + "/" + saved);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(again.model == edited) << c.saved;
  }
  EXPECT_TRUE(w.shownIds().empty());
}

TEST_F(StandardEditorTest, ChangesAreGuarded) {
  StandardEditor& e = load(7);
  EXPECT_EQ(e.caption, "Standards Editor");
  e.TbNameChange("Guarded");
  e.FieldChange(&StdModel::swt, "");
  e.CbAutoClick(&StdModel::autoSwt, 0);  // the save's check refuses the empty sweep time
  w.t.presenter->script = {kBtYes};
  e.BtNewClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10458, 10454}));
  EXPECT_EQ(e.name, "Guarded");  // kept
  EXPECT_TRUE(w.eg.EgModified);
  // A cancelled browser keeps the form as well, also when closing.
  e.CbAutoClick(&StdModel::autoSwt, 1);
  w.browseAnswer.clear();
  w.t.presenter->script = {kBtYes};
  EXPECT_FALSE(e.FormUnload());
  EXPECT_EQ(w.browseTitles.size(), 1u);
  // Open asks too; No goes on without saving.
  w.openAnswer.clear();
  w.t.presenter->script = {kBtNo};
  e.BtOpenClick();
  EXPECT_EQ(w.openDialogs, 1);
  w.t.presenter->script = {kBtNo};
  e.BtNewClick();
  EXPECT_EQ(e.name, "");
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(w.shownIds().back(), 10458);
}

TEST_F(StandardEditorTest, RefusedTargetsKeepTheOldFile) {
  StandardEditor& e = load(7);
  e.TbNameChange("Ro");
  w.browseAnswer = out;
  const QString target = out + "/Ro.chpstd";
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old");
  f.close();
  QFile::setPermissions(target, QFile::ReadOwner);
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10401});  // and no overwrite question
  EXPECT_TRUE(w.eg.EgModified);
  EXPECT_EQ(e.caption, "Standards Editor");
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  // A record the library's check refuses (a spacing below its own channel's bandwidth, which
  // the form's ranges allow): 10636, the old file byte for byte, still modified.
  e.model.adjacent.AdjChannelBandwidth[0] = 10E6;
  e.model.adjacent.AdjChannelSpacing[0] = 7E6;
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10401, 10407, 10636}));
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_TRUE(w.eg.EgModified);
}

TEST_F(StandardEditorTest, EachFaceOpensItsOwnFiles) {
  const QString profile = write(11, kStdDvbTh, "p.dvbstd", "P");
  const QString standard = write(7, kStdChannelPower, "s.chpstd", "S");
  QFile ctn(w.t.folder + "c.ctnstd");
  ASSERT_TRUE(ctn.open(QIODevice::WriteOnly));
  ctn.close();
  load(7, profile);
  EXPECT_FALSE(loaded);
  load(7, w.t.folder + "c.ctnstd");
  EXPECT_FALSE(loaded);
  load(11, standard);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10488, 10488, 10488}));
  // The profile face serves ISDB-T and DVB-T2 too.
  StandardEditor& e = load(26, profile);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(e.caption, "Profile Editor");
  EXPECT_EQ(e.model.type, "DVB-T/H");
  EXPECT_EQ(w.eg.EgExtension, ".dvbstd");
  // CSV goes to the standard CSV reader, which is not there yet.
  e.BtNewClick();
  EXPECT_FALSE(e.StdOpenFile(w.t.folder + "x.csv"));
  EXPECT_EQ(w.shownTexts().back(), "This command is not available yet.");
}

TEST_F(StandardEditorTest, TypesKeepTheirLayoutState) {
  StandardEditor& e = load(11);
  EXPECT_EQ(e.model.type, "DVB-T/H");
  EXPECT_EQ(e.model.cbw, "8E+6");
  e.CbExtClick(1);
  e.CbStandardTypeClick("ISDB-T");
  EXPECT_EQ(e.model.cbw, "6E+6");  // the fixed ISDB-T bandwidth
  EXPECT_EQ(e.extensions(), (QStringList{".ISDSTD", ".CSV"}));
  EXPECT_EQ(e.extIndex, 1);  // ".CSV" stays chosen
  e.CbStandardTypeClick("DVB-T2");
  EXPECT_EQ(e.extensions().front(), ".DVBT2STD");
  EXPECT_TRUE(w.eg.EgModified);
}

TEST_F(StandardEditorTest, EditMarksOnlyAChangedRecord) {
  StandardEditor& e = load(7);
  int shown = 0;
  e.showAdjacent = [&](EgAdjacentRecord&) { ++shown; };
  e.BtEditClick();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(e.model.cbw, "3.84E+6");
  e.showAdjacent = [](EgAdjacentRecord& r) {
    r.AdjChannelSpacing[4] = 6E6;
    r.TxChannelBandwidth = 5E6;
  };
  e.BtEditClick();
  EXPECT_TRUE(w.eg.EgModified);
  EXPECT_EQ(e.model.cbw, "5E+6");
  EXPECT_EQ(w.eg.EgAdjacentSettings.AdjChannelSpacing[4], 6E6);
}

}  // namespace
}  // namespace vdk
