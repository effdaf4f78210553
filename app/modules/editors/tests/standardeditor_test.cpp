// The standards and profile editor without widgets: a standard written through its family opens,
// is edited, saved through a scripted folder browser and read back; the guard against losing
// changes; refused targets and library refusals; the file types each face takes.
#include "modules/editors/standardEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/editors/converters.h"
#include "modules/editors/stdCsv.h"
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
  // The editor with the standard CSV reader and writer.
  StandardEditor& loadWithCsv(int16_t modelType, const QString& file = {}) {
    w.open(modelType, file);
    ed = std::make_unique<StandardEditor>(w.services, lib);
    // As the editors area does: the CSV is read and written under its model type.
    ed->importCsv = [this](const QString& p, StdCsvForm& f, int16_t type) {
      if (w.model.CgModelType != type) w.model.ModFileInit(type);
      csvTypes.push_back(type);
      return stdCsv.StdImportCsv(p, f, type);
    };
    ed->exportCsv = [this](const QString& p, const StdCsvForm& f, int16_t type) {
      if (w.model.CgModelType != type) w.model.ModFileInit(type);
      csvTypes.push_back(type);
      return stdCsv.StdExportCsv(p, f, type);
    };
    loaded = ed->FormLoad();
    return *ed;
  }
  test::EditorWorld w;
  MedaxStandardLibrary lib{w.t->libs};
  StdCsv stdCsv{w.t->msg, w.t->lang, w.t.regional, w.eg, w.csv};
  std::vector<int16_t> csvTypes;
  QString out;
  std::unique_ptr<StandardEditor> ed;
  bool loaded = false;
};

// Three segments from -3 to 3 MHz, the middle one the reference, limits on the outer ones.
Segments SemMask() {
  Segments s;
  ClearSegments(s);
  const double e = SemEmpty();
  s[0] = {-3E6, -1E6, 30000, kSemAbsAndRel, -40, -30, -50, -45};
  s[1] = {-1E6, 1E6, 100000, kSemRefChannel, 0, 0, 0, 0};
  s[2] = {1E6, 3E6, 30000, kSemAbs, e, e, -45, e};  // the stop limit is not set
  return s;
}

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

TEST_F(StandardEditorTest, SemOpensIsEditedSavedAndReadBack) {
  w.open(12);
  StdModel m;
  StdSetDefaults(m, w.eg, 12, ".");
  m.type = "SEM";
  m.name = "Mask";
  m.sem = SemMask();
  StdFileContext c{lib, w.t->msg, w.t->lang, w.eg};
  ASSERT_TRUE(StdWriteStandard(c, kStdSem, w.t.folder + "m.semstd", m));
  StandardEditor& e = load(12, w.t.folder + "m.semstd");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(e.code(), kStdSem);
  EXPECT_EQ(w.eg.EgExtension, ".semstd");
  EXPECT_EQ(e.SemFieldText(3, SemField::LimitStartAbs), "-45.0");
  EXPECT_EQ(e.SemFieldText(3, SemField::LimitStopAbs), "0.0");  // saved as 0
  // Widen the mask on both sides; the grid's range boxes mark the change.
  e.SemRangeChange();
  EXPECT_TRUE(e.SemFieldValidate(1, SemField::RangeStart, "-4000000"));
  EXPECT_TRUE(e.SemFieldValidate(3, SemField::RangeStop, "4000000"));
  EXPECT_TRUE(e.SemFieldValidate(2, SemField::RBW, "10000"));
  EXPECT_EQ(e.SemFieldText(2, SemField::RBW), "30000");
  EXPECT_TRUE(w.eg.EgModified);
  w.browseAnswer = out;
  e.BtSaveClick();
  EXPECT_FALSE(w.eg.EgModified);
  ASSERT_TRUE(QFile::exists(out + "/Mask.semstd"));
  EXPECT_EQ(e.caption, "Standards Editor - Mask.SEMSTD");
  const StdModel edited = e.model;
  StandardEditor& again = load(12, out + "/Mask.semstd");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(again.model == edited);
  EXPECT_EQ(again.model.sem[0].RangeStart, -4E6);
  EXPECT_TRUE(w.shownIds().empty());

  // A table the save's check refuses keeps the form: rows 5 and 6 overlap.
  again.model.sem[3] = {4E6, 5E6, 30000, 0, 0, 0, 0, 0};
  again.model.sem[4] = {5E6, 6E6, 30000, 0, 0, 0, 0, 0};
  again.model.sem[5] = {5.5E6, 7E6, 30000, 0, 0, 0, 0, 0};
  int focused = 0;
  again.focus = [&](int f) { focused = f; };
  again.SemRangeChange();
  again.BtSaveClick();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10524});
  EXPECT_EQ(again.model.semTab, 2);
  EXPECT_EQ(focused, StdSemFocus(6, SemField::RangeStart));
  EXPECT_TRUE(w.eg.EgModified);
}

TEST_F(StandardEditorTest, SemViewShowsTheMaskFromACopy) {
  StandardEditor& e = load(12);
  e.CbStandardTypeClick("SEM");
  e.model.sem = SemMask();
  std::swap(e.model.sem[0], e.model.sem[2]);  // View sorts the table
  e.BtViewClick();
  EXPECT_EQ(w.shownTexts().back(), "This command is not available yet.");
  std::vector<EgPreviewRecord> shown;
  e.showPreview = [&](const EgPreviewRecord& p) { shown.push_back(p); };
  e.BtViewClick();
  ASSERT_EQ(shown.size(), 1u);
  const EgPreviewRecord& p = shown[0];
  const double x = SemEmpty();
  EXPECT_EQ(p.x, (std::vector<double>{-3E6, -1E6, -1E6, -1E6, 1E6, 1E6, 1E6, 3E6, 3E6}));
  ASSERT_EQ(p.curves.size(), 2u);
  // The absolute limits; the third segment's empty stop takes its start's value.
  EXPECT_EQ(p.curves[0], (std::vector<double>{-50, -45, x, x, x, x, -45, -45, x}));
  EXPECT_EQ(p.curves[1], (std::vector<double>{-40, -30, x, x, x, x, x, x, x}));
  EXPECT_EQ(p.xUnit, 10);
  EXPECT_EQ(p.yUnit, 22);
  EXPECT_EQ(e.model.sem[0].RangeStart, -3E6);            // sorted
  EXPECT_TRUE(SemIsEmpty(e.model.sem[2].LimitStopAbs));  // but not completed
}

TEST_F(StandardEditorTest, StandardCsvRoundTripsThroughTheEditor) {
  struct Case {
    int16_t modelType;
    const char* type;
    int16_t csvType;  // the profile face reads and writes as the profile editor
  } cases[] = {{7, "Channel Power", 7}, {12, "SEM", 12}, {26, "DVB-T2", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    StandardEditor& e = loadWithCsv(c.modelType);
    e.CbStandardTypeClick(c.type);
    e.TbNameChange(QStringLiteral("Csv%1").arg(c.modelType));
    if (c.modelType == 12) {
      e.model.sem = SemMask();  // the third segment's stop limit is not set
    } else {
      e.CbAutoClick(&StdModel::autoRbw, 0);
      e.FieldChange(&StdModel::rbw, "30000");
      e.CbAutoClick(&StdModel::autoVbw, 0);
      e.FieldChange(&StdModel::vbw, "10000");
    }
    if (c.modelType == 7) e.model.adjacent.AdjChannelSpacing[3] = 7E6;
    if (c.modelType == 26) {
      e.model.channelBw = "1.7";
      e.model.t2Profile = w.eg.EgT2Profiles[1].Text;
      e.CbAutoClick(&StdModel::autoPlp, 0);
      e.FieldChange(&StdModel::plp, "3");
    }
    e.CbExtClick(1);
    StdModel before = e.model;
    before.name = e.name;
    before.ext = 1;
    w.browseAnswer = out;
    csvTypes.clear();
    e.BtSaveClick();
    ASSERT_FALSE(w.eg.EgModified);
    const QString path = out + "/" + e.name + ".csv";
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(csvTypes, (std::vector<int16_t>{c.csvType, c.csvType}));  // written, read back
    StandardEditor& again = loadWithCsv(c.modelType, path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(again.extIndex, 1);
    EXPECT_EQ(again.model.type, c.type);
    EXPECT_TRUE(again.model == before);
  }
  EXPECT_TRUE(w.shownIds().empty());
}

TEST_F(StandardEditorTest, ABadCsvLineChangesNothing) {
  StandardEditor& e = loadWithCsv(7);
  e.TbNameChange("Good");
  w.browseAnswer = out;
  e.CbExtClick(1);
  e.BtSaveClick();
  const QString good = out + "/Good.csv";
  ASSERT_TRUE(QFile::exists(good));
  // The RBW line holds no number; the same text as an older ".KXU" file reads the same way.
  QByteArray text = ReadAll(good);
  const QByteArray rbw = w.t->lang.LangGetStr(12884).toLatin1() + ",";
  const qsizetype at = text.indexOf("\n" + rbw) + 1;
  ASSERT_GT(at, 0);
  text.insert(at + rbw.size(), "x");
  e.BtNewClick();
  e.TbNameChange("Kept");
  for (const char* file : {"bad.csv", "bad.kxu"}) {
    QFile f(out + "/" + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const StdModel before = e.model;
    EXPECT_FALSE(e.StdOpenFile(out + "/" + file)) << file;
    EXPECT_EQ(w.shownIds().back(), 10490) << file;  // the RBW line's message
    EXPECT_TRUE(e.model == before);
    EXPECT_EQ(e.name, "Kept");
  }
  // The good file under ".KXU" opens as a standard of its type's own file type.
  QFile::copy(good, out + "/good.kxu");
  EXPECT_TRUE(e.StdOpenFile(out + "/good.kxu"));
  EXPECT_EQ(e.name, "Good");
  EXPECT_EQ(e.model.ext, 0);
}

TEST_F(StandardEditorTest, AnOlderStandardConvertsWithoutAWindow) {
  // An older-generation standard is standard CSV under ".KXU".
  StandardEditor& e = loadWithCsv(8);
  e.CbStandardTypeClick("Occupied Bandwidth");
  e.TbNameChange("GSM");
  e.CbExtClick(1);
  w.browseAnswer = w.t.folder;
  e.BtSaveClick();
  ASSERT_TRUE(QFile::rename(w.t.folder + "GSM.csv", w.t.folder + "gsm.kxu"));
  EgRegisterStandardConverter(w.dispatch, {w.services, lib, ".", [this](StandardEditor& c) {
                                             c.importCsv = [this](const QString& p, StdCsvForm& f,
                                                                  int16_t type) {
                                               return stdCsv.StdImportCsv(p, f, type);
                                             };
                                           }});
  ASSERT_TRUE(w.dispatch.EgConvertTable(8, w.t.folder + "gsm.kxu", out, false));
  StandardEditor& back = load(8, out + "/GSM.obwstd");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(back.model.type, "Occupied Bandwidth");
  // An existing target is replaced only when the conversion agreed.
  const QByteArray first = ReadAll(out + "/GSM.obwstd");
  EXPECT_FALSE(w.dispatch.EgConvertTable(8, w.t.folder + "gsm.kxu", out, false));
  EXPECT_EQ(ReadAll(out + "/GSM.obwstd"), first);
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
  // A mask is no profile.
  e.BtNewClick();
  EXPECT_FALSE(e.StdOpenFile(w.t.folder + "m.semstd"));
  EXPECT_EQ(w.shownIds().back(), 10488);
  // CSV goes to the standard CSV reader, unset here.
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
