// The TV limit-table editor over the real limit-table family: the fixture tables open, are
// edited, saved into a scripted folder and read back; the box checks and the whole-form check;
// the power level in dBm under any unit; the CSV text both ways; failures that keep the editor
// and the old file as they were.
#include "modules/editors/limitTableEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <tuple>

#include "modules/editors/converters.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tests/other_csv_reader.h"
#include "modules/editors/tvTableLibrary.h"

namespace vdk {
namespace {

struct LimitTableEditorTest : ::testing::Test {
  LimitTableEditorTest() {
    out = w.t.folder + "out";
    QDir().mkpath(out);
  }
  LimitTableEditor& load(int16_t type, const QString& file = {}) {
    w.open(type, file);
    ed = std::make_unique<LimitTableEditor>(w.services, w.t.regional, w.t->str, w.csv, w.lib, tv);
    loaded = ed->FormLoad();
    return *ed;
  }
  // The library's value of a limit side, or "off".
  QString libraryLimit(LtItem item, int16_t layer = 0) {
    int16_t st = 0;
    double v = 0;
    bool off = true;
    tv.LimitTableGetLimit(st, item, layer, v, off);
    EXPECT_EQ(st, 0);
    return off ? QStringLiteral("off") : QString::number(v);
  }
  // Reads a table file into the library as the standard of its extension.
  void readBack(const QString& path, int16_t standard) {
    int16_t st = 0;
    tv.LimitTableSetTvStandard(st, standard);
    tv.LimitTableLoadFile(st, path);
    ASSERT_EQ(st, 0) << path.toStdString();
  }
  int field(const char* box) { return LtFieldOf(QLatin1String(box)); }
  QString& text(const char* box) { return ed->t.text[size_t(field(box))]; }
  bool type(const char* box, const QString& value) {
    ed->FieldChange(field(box), value);
    return ed->FieldValidate(field(box));
  }

  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  QString out;
  std::unique_ptr<LimitTableEditor> ed;
  bool loaded = false;
};

TEST_F(LimitTableEditorTest, FixtureTablesOpenEditSaveAndReadBack) {
  test::TempDir fixtures{"vdkview-limit-fixtures"};
  const QString folder = test::FolderOf(fixtures);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  QFile::copy(folder + "limits.ISDLIM", folder + "mixed.IsdLim");
  struct Case {
    const char* file;
    uint8_t code;
    int extIndex;
    const char* box;  // a box of the standard edited
    LtItem item;
  };
  for (const Case& c : {Case{"limits.DVBLIM", 1, 0, "TbMERrmsLow", LtItem::MERrmsLow},
                        Case{"mixed.IsdLim", 2, 1, "TbMERLayBrmsLow", LtItem::LayMERrmsLow},
                        Case{"limits.DVBT2LIM", 3, 2, "TbMERL1rmsLow", LtItem::MERL1rmsLow}}) {
    SCOPED_TRACE(c.file);
    LimitTableEditor& e = load(13, folder + c.file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(e.code(), c.code);
    EXPECT_EQ(e.extIndex, c.extIndex);
    EXPECT_FALSE(w.eg.EgModified);
    // The read is checked: "Limits DVB-T/H" cannot name a file.
    EXPECT_EQ(w.shownIds(), c.code == 1 ? std::vector<int32_t>{10455} : std::vector<int32_t>{});
    ASSERT_TRUE(type(c.box, "42.25"));
    EXPECT_EQ(text(c.box), "42.3");  // shown with one decimal
    EXPECT_TRUE(w.eg.EgModified);
    e.TbNameChange("EDITED");
    w.browseAnswer = out;
    e.BtSaveClick();
    const QString saved = out + "/EDITED" + e.extensions()[c.extIndex].toLower();
    ASSERT_TRUE(QFile::exists(saved)) << saved.toStdString();
    EXPECT_FALSE(w.eg.EgModified);
    EXPECT_EQ(text(c.box), "42.3");  // re-read from the file
    readBack(saved, static_cast<int16_t>(c.code - 1));
    EXPECT_EQ(libraryLimit(c.item, c.code == 2 ? 1 : 0), "42.3");
    w.t.presenter->shown.clear();
  }
}

TEST_F(LimitTableEditorTest, BoxesClampAndFormat) {
  load(13);
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;
  };
  for (const Case& c :
       {Case{"TbMERrmsLow", "75", "60.0"}, Case{"TbCrestFactorLow", "-3", "0.0"},
        Case{"TbCarrierFrequencyOffsetHigh", "1234567", "999999"},
        Case{"TbBBFRAMEerrorRatioHigh", "1e-16", "1.0e-15"},
        Case{"TbBERbeforeViterbiHigh", "1e-16", "0.0e0"}, Case{"TbPERHigh", "0,00012", "1.2e-4"},
        Case{"TbPEHigh", "10.4", "10"}, Case{"TbEVMrmsHigh", "", ""}}) {
    EXPECT_TRUE(type(c.box, c.typed)) << c.box;
    EXPECT_EQ(text(c.box), c.shown) << c.box;
  }
  EXPECT_TRUE(w.shownIds().empty());
  EXPECT_FALSE(type("TbMERpeakLow", "abc"));
  EXPECT_EQ(text("TbMERpeakLow"), "abc");
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
}

TEST_F(LimitTableEditorTest, WholeFormCheck) {
  LimitTableEditor& e = load(13);
  w.browseAnswer = out;
  e.TbNameChange("T");
  ASSERT_TRUE(type("TbCrestFactorLow", "10"));
  ASSERT_TRUE(type("TbCrestFactorHigh", "10"));
  EXPECT_TRUE(e.CheckForm());

  text("TbCrestFactorHigh") = "9.9";
  EXPECT_FALSE(e.CheckForm());
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10477});
  EXPECT_EQ(e.focusRequest, field("TbCrestFactorHigh"));

  w.t.presenter->shown.clear();
  text("TbCrestFactorHigh") = "x";
  e.BtSaveClick();  // letters in a common box: its own message and the check's
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10454, 10454}));
  EXPECT_TRUE(w.browseTitles.empty());
  text("TbCrestFactorHigh") = "";

  // Letters in a hidden standard's box do not stop the check.
  text("TbMERL1rmsLow") = "zz";
  w.t.presenter->shown.clear();
  EXPECT_TRUE(e.CheckForm());

  for (const auto& [name, descr, id] :
       {std::tuple{"NONE", "", 10460}, {"", "", 10455}, {"T", "a;b", 10453}}) {
    w.t.presenter->shown.clear();
    e.TbNameChange(name);
    e.TbDescrChange(descr);
    EXPECT_FALSE(e.CheckForm()) << name;
    EXPECT_EQ(w.shownIds(), std::vector<int32_t>{id}) << name;
  }
}

TEST_F(LimitTableEditorTest, PowerLevelIsHeldInDbm) {
  LimitTableEditor& e = load(13);
  e.TbNameChange("P");
  e.CbPowerLevelUnitClick(2);  // dBuV
  ASSERT_TRUE(type("TbPowerLevelLow", "100"));
  EXPECT_NEAR(e.t.powerLowDbm, 100 - 106.99, 0.01);
  EXPECT_EQ(text("TbPowerLevelLow"), "100.0");

  e.CbPowerLevelUnitClick(4);  // W: the typed number, not its rounded text, is converted
  ASSERT_TRUE(type("TbPowerLevelHigh", "0.01"));
  EXPECT_NEAR(e.t.powerHighDbm, 10.0, 1e-9);

  w.eg.EgModified = false;
  e.CbPowerLevelUnitClick(0);  // dBm: both boxes rewritten, the table unmodified
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(text("TbPowerLevelHigh"), "10.0");
  EXPECT_NEAR(e.t.powerLowDbm, -6.99, 0.01);
  EXPECT_TRUE(e.FieldValidate(field("TbPowerLevelLow")));  // the shown text changes nothing
  EXPECT_NEAR(e.t.powerLowDbm, -6.99, 0.01);

  e.CbPowerLevelUnitClick(2);
  w.browseAnswer = out;
  e.BtSaveClick();
  ASSERT_TRUE(QFile::exists(out + "/P.dvblim"));
  readBack(out + "/P.dvblim", 0);
  int16_t st = 0;
  EXPECT_EQ(tv.LimitTableGetPowerLevelUnit(st), 24);
  EXPECT_EQ(libraryLimit(LtItem::PowerLevelLow), "-7");
  EXPECT_EQ(libraryLimit(LtItem::PowerLevelHigh), "10");
}

TEST_F(LimitTableEditorTest, SavesPassOnlyFilledBoxes) {
  LimitTableEditor& e = load(27);
  e.TbNameChange("T2");
  e.CbLimitTableTypeClick(2);  // DVB-T2
  ASSERT_TRUE(type("TbMERL1rmsLow", "20"));
  ASSERT_TRUE(type("TbBERbfBCHHigh", "1e-7"));
  text("TbMERrmsLow") = "33";  // a hidden standard's box is not passed
  e.CbFECUnlockClick(1);
  e.CbDemodUnlockClick(1);
  w.browseAnswer = out;
  e.BtSaveClick();
  ASSERT_TRUE(QFile::exists(out + "/T2.dvbt2lim"));
  readBack(out + "/T2.dvbt2lim", 2);
  EXPECT_EQ(libraryLimit(LtItem::MERL1rmsLow), "20");
  EXPECT_EQ(libraryLimit(LtItem::BERbfBCHHigh), "1e-07");
  EXPECT_EQ(libraryLimit(LtItem::MERPLPrmsLow), "off");
  EXPECT_EQ(libraryLimit(LtItem::CrestFactorLow), "off");
  int16_t st = 0;
  EXPECT_TRUE(tv.LimitTableGetDemodulatorUnlocked(st));
  EXPECT_FALSE(tv.LimitTableGetFECUnlocked(st));  // not passed for DVB-T2
  EXPECT_EQ(text("TbMERrmsLow"), "33");           // and kept in the editor

  // A table saved again after its boxes are emptied holds them switched off.
  text("TbMERL1rmsLow").clear();
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  readBack(out + "/T2.dvbt2lim", 2);
  EXPECT_EQ(libraryLimit(LtItem::MERL1rmsLow), "off");
}

TEST_F(LimitTableEditorTest, RefusedSavesLeaveTheOldFile) {
  LimitTableEditor& e = load(13);
  e.TbNameChange("OLD");
  w.browseAnswer = out;
  e.BtSaveClick();
  const QString path = out + "/OLD.dvblim";
  const QByteArray before = test::FileBytes(path);
  ASSERT_FALSE(before.isEmpty());

  ASSERT_TRUE(type("TbPowerLevelHigh", "99.5"));  // the library's range ends at 99.0 dBm
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10407, 10592}));
  EXPECT_TRUE(w.shownTexts().back().contains("Limit: Invalid high value"));
  EXPECT_TRUE(w.eg.EgModified);
  EXPECT_EQ(test::FileBytes(path), before);

  // No to the overwrite question is no save: the edits stay.
  w.t.presenter->shown.clear();
  ASSERT_TRUE(type("TbPowerLevelHigh", "50"));
  w.t.presenter->script = {kBtNo};
  e.BtSaveClick();
  EXPECT_TRUE(w.eg.EgModified);
  EXPECT_EQ(text("TbPowerLevelHigh"), "50.0");
  EXPECT_EQ(test::FileBytes(path), before);
}

TEST_F(LimitTableEditorTest, NewStandardSwitchAndTheGuard) {
  LimitTableEditor& e = load(23);
  EXPECT_EQ(e.code(), 1);  // a new table is DVB-T/H whatever the kind
  ASSERT_TRUE(type("TbMERrmsLow", "30"));
  e.CbExtSelect(1);  // ".ISDLIM" selects ISDB-T
  EXPECT_EQ(e.code(), 2);
  EXPECT_EQ(w.eg.EgExtension, ".isdlim");
  ASSERT_TRUE(type("TbMERTotalrmsLow", "25"));
  e.CbExtSelect(3);  // ".CSV" keeps the standard
  EXPECT_EQ(e.code(), 2);
  e.CbLimitTableTypeClick(0);
  EXPECT_EQ(text("TbMERrmsLow"), "30.0");  // hidden texts stay
  EXPECT_EQ(text("TbMERTotalrmsLow"), "25.0");

  e.CbPowerLevelUnitClick(2);
  w.eg.EgModified = false;
  e.CbDemodUnlockClick(1);  // a tick is a change
  EXPECT_TRUE(w.eg.EgModified);
  w.t.presenter->script = {kBtNo};
  e.BtNewClick();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10458});
  EXPECT_EQ(e.code(), 1);
  EXPECT_EQ(e.extIndex, 0);
  EXPECT_EQ(text("TbMERTotalrmsLow"), "");
  EXPECT_EQ(e.t.demodUnlock, 0);
  EXPECT_EQ(e.t.powerUnit, 2);  // the unit stays
  EXPECT_FALSE(w.eg.EgModified);
}

TEST_F(LimitTableEditorTest, AFailedReadKeepsTheEditor) {
  LimitTableEditor& e = load(13);
  e.TbNameChange("KEEP");
  ASSERT_TRUE(type("TbMERrmsLow", "30"));
  const QString bad = w.t.folder + "bad.ISDLIM";
  test::WriteFile(bad, "not a table");
  w.openAnswer = bad;
  w.t.presenter->script = {kBtNo};  // no save first
  e.BtOpenClick();
  ASSERT_FALSE(w.shownIds().empty());
  EXPECT_EQ(e.name, "KEEP");
  EXPECT_EQ(e.code(), 1);
  EXPECT_EQ(text("TbMERrmsLow"), "30.0");
  EXPECT_EQ(e.caption, "Limit Table Editor");
  EXPECT_TRUE(w.eg.EgModified);
}

// Converting, a table the checks refuse is not written, and nothing is said.
TEST_F(LimitTableEditorTest, ConversionRefusesSilently) {
  EgRegisterTvConverters(w.dispatch, {w.services, w.csv, w.lib, tv, w.t.regional, w.t->str});
  LimitTableEditor& e = load(13);
  e.TbNameChange("SOUTH");
  ASSERT_TRUE(type("TbCrestFactorLow", "2.5"));
  ASSERT_TRUE(type("TbCrestFactorHigh", "12"));
  e.CbExtSelect(3);
  w.browseAnswer = w.t.folder;
  e.BtSaveClick();
  const QString csv = w.t.folder + "SOUTH.csv";
  QByteArray bytes = test::FileBytes(csv);
  ASSERT_TRUE(bytes.contains("Crest Factor High, 12\r\n"));
  EXPECT_TRUE(w.dispatch.EgConvertTable(13, csv, out, false));
  EXPECT_TRUE(QFile::exists(out + "/SOUTH.dvblim"));
  QFile::remove(out + "/SOUTH.dvblim");
  // High below low: refused without a message.
  bytes.replace("Crest Factor High, 12", "Crest Factor High, 1");
  bytes.replace("Limit Table Name,SOUTH", "Limit Table Name,WEST");
  test::WriteFile(csv, bytes);
  const size_t shown = w.shownIds().size();
  EXPECT_FALSE(w.dispatch.EgConvertTable(13, csv, out, false));
  EXPECT_FALSE(QFile::exists(out + "/WEST.dvblim"));
  EXPECT_EQ(w.shownIds().size(), shown);
}

TEST_F(LimitTableEditorTest, CsvTextBothWays) {
  LimitTableEditor& e = load(13);
  e.TbNameChange("NORTH");
  e.TbDescrChange("Roof antenna");
  ASSERT_TRUE(type("TbCrestFactorLow", "2.5"));
  ASSERT_TRUE(type("TbCrestFactorHigh", "12"));
  ASSERT_TRUE(type("TbBERbeforeViterbiHigh", "1e-4"));
  e.CbPowerLevelUnitClick(2);  // dBuV
  ASSERT_TRUE(type("TbPowerLevelLow", "60"));
  e.CbDemodUnlockClick(1);
  e.CbExtSelect(3);
  w.browseAnswer = out;
  e.BtSaveClick();
  const QByteArray csv = test::FileBytes(out + "/NORTH.csv");
  ASSERT_TRUE(
      csv.startsWith("Limit Table Name,NORTH\r\nDescription,Roof antenna\r\n"
                     "TV Standard,DVB-T/H\r\nPower/Level Lower Limit, 60,dBuV\r\n"
                     "Power/Level Upper Limit,,dBuV\r\nCrest Factor High, 12\r\n"
                     "Crest Factor Low, 2.5\r\n"))
      << csv.toStdString();
  EXPECT_TRUE(csv.contains("BER before Viterbi Upper Limit, 0.0001\r\n"));
  EXPECT_TRUE(csv.endsWith("Demod Unlocked,1\r\nFEC Unlocked,0\r\n"));
  // Python's csv module reads the same fields (checked where python3 is there).
  std::ignore = test::OtherCsvReaderAccepts(
      out + "/NORTH.csv",
      "assert rows[0]==['Limit Table Name','NORTH'],rows\n"
      "assert rows[1]==['Description','Roof antenna'],rows\n"
      "assert rows[2]==['TV Standard','DVB-T/H'],rows\n"
      "assert rows[3][0]=='Power/Level Lower Limit' and float(rows[3][1])==60 "
      "and rows[3][2]=='dBuV',rows\n"
      "assert rows[-2:]==[['Demod Unlocked','1'],['FEC Unlocked','0']],rows\n");
  // Read back under a decimal comma: the same table.
  w.t.regional.decimal = ",";
  LimitTableEditor& back = load(13, out + "/NORTH.csv");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(back.name, "NORTH");
  EXPECT_EQ(text("TbCrestFactorLow"), "2,5");
  EXPECT_EQ(text("TbBERbeforeViterbiHigh"), "1,0e-4");
  EXPECT_NEAR(back.t.powerLowDbm, 60 - 106.99, 0.01);
  EXPECT_EQ(back.t.powerUnit, 2);
  EXPECT_EQ(back.t.demodUnlock, 1);
  EXPECT_EQ(back.extIndex, 3);

  struct Case {
    const char* what;
    QByteArray text;
    std::vector<int32_t> shown;
    uint8_t code;
  };
  const QByteArray head = "Limit Table Name,T\r\n";
  for (const Case& c : {
           Case{"label in any case", head + "  tv standard ,ISDB-T\r\n", {}, 2},
           Case{"unknown standard", head + "TV Standard,ATSC\r\n", {}, 1},
           Case{"LF only", "Limit Table Name,T\nTV Standard,ISDB-T\n", {10534, 10577}, 1},
       }) {
    w.t.presenter->shown.clear();
    test::WriteFile(out + "/c.csv", c.text);
    load(13, out + "/c.csv");
    EXPECT_EQ(w.shownIds(), c.shown) << c.what;
    EXPECT_EQ(ed->code(), c.code) << c.what;
  }
  // A limit label in another case is skipped.
  test::WriteFile(out + "/c.csv", head +
                                      "TV Standard,DVB-T/H\r\nCrest factor low,3\r\n"
                                      "Crest Factor High,4\r\n");
  load(13, out + "/c.csv");
  EXPECT_EQ(text("TbCrestFactorLow"), "");
  EXPECT_EQ(text("TbCrestFactorHigh"), "4,0");
}

}  // namespace
}  // namespace vdk
