// The limit-line editor on its frame: a line written through the library opens, is edited,
// saved into a folder a scripted browser picks and read back; the kind follows the scaling; the
// checks, the guard against losing changes and the conversion mode.
#include "modules/editors/limitLineEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/editors/tests/editor_world.h"

namespace vdk {
namespace {

// Runs the limit-line editor as its form would and compares its rows, its messages and the files
// on disk. writeLine saves a line of three points through the library, and load opens a table kind
// with a file, or with no file for an empty editor, and keeps FormLoad's answer in loaded. Dialog
// answers are put into w before the click that uses them; the ids, texts and browser titles it
// records show how far a command got. The editor writes to and reads from w.eg, such as the
// modified flag and the table kind, so the tests set or check those too.
struct LimitLineEditorTest : ::testing::Test {
  LimitLineEditorTest() {
    out = w.t.folder + "out";
    QDir().mkpath(out);
  }
  // A line written through the library's exports.
  QString writeLine(const QString& file, uint8_t scale, uint8_t yUnit = 22) {
    int16_t st = 0;
    w.lib.LimitLineClear(st);
    w.lib.LimitLineSetName(st, "Mask A");
    w.lib.LimitLineSetDescription(st, "first");
    w.lib.LimitlineSetXScale(st, scale);
    w.lib.LimitLineSetYUnit(st, yUnit);
    const double xs[] = {1E6, 2E6, 3E6};
    const double ys[] = {-10, 12.345, 5};
    for (int16_t i = 0; i < 3; ++i) {
      // The point has to be there before its row is set, since the setters address it by index.
      w.lib.LimitLineInsertPoint(st);
      w.lib.LimitLineRowSetXValue(st, i, xs[i]);
      w.lib.LimitLineRowSetYValue(st, i, ys[i]);
    }
    w.lib.LimitLineSaveFile(st, w.t.folder + file);
    EXPECT_EQ(st, 0);
    return w.t.folder + file;
  }
  // The editor as the form loads it.
  LimitLineEditor& load(int16_t type, const QString& file) {
    w.open(type, file);
    ed = std::make_unique<LimitLineEditor>(w.services, w.files);
    // The answer is kept and not asserted, because some tests expect the load to fail.
    loaded = ed->FormLoad();
    return *ed;
  }
  test::EditorWorld w;
  QString out;
  std::unique_ptr<LimitLineEditor> ed;
  bool loaded = false;
};

TEST_F(LimitLineEditorTest, OpensEditsSavesAndReadsBack) {
  LimitLineEditor& e = load(1, writeLine("a.abslim", 0));
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(e.name, "Mask A");
  EXPECT_EQ(e.cellText(1, 0), "2000000");
  EXPECT_EQ(e.cellText(1, 1), "12.35");  // shown with two decimals ...
  EXPECT_TRUE(e.CellValidate(1, 1, "12.35"));
  EXPECT_EQ(e.rows[1].Y, 12.345);  // ... and re-stored only when typed
  EXPECT_FALSE(w.eg.EgModified);

  EXPECT_TRUE(e.CellValidate(3, 0, "2E15"));  // clamped into the x unit's range
  EXPECT_EQ(e.rows[3].X, 1E15);
  EXPECT_TRUE(e.CellValidate(3, 1, "1"));
  e.CbYUnitClick(6);  // V: the stored values stay, the next y is clamped to 1E-12
  EXPECT_EQ(e.rows[0].Y, -10);
  EXPECT_TRUE(e.CellValidate(4, 1, "1E-13"));
  EXPECT_EQ(e.rows[4].Y, 1E-12);
  // Row 4 was typed last but has the smallest x, so the save has to move it to the front.
  EXPECT_TRUE(e.CellValidate(4, 0, "-5"));
  EXPECT_FALSE(e.CellValidate(5, 0, "12abc"));
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
  EXPECT_TRUE(w.eg.EgModified);

  w.browseAnswer = out;
  e.BtSaveClick();
  // The title and the caption show the file name in capitals, while the file on disk keeps the
  // case of the typed name and has a lower-case extension.
  EXPECT_EQ(w.browseTitles, std::vector<QString>{"Select a location for the file MASK A.ABSLIM"});
  ASSERT_TRUE(QFile::exists(out + "/Mask A.abslim"));
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(e.caption, "Limit Line Editor - Mask A.ABSLIM");
  EXPECT_EQ(w.model.CgPcPath[1], out);
  // Read back: sorted by x, in V.
  EgLimitLineRecord back;
  ASSERT_TRUE(w.files.EgReadLimitLine(out + "/Mask A.abslim", back, true));
  // The rows were 1E6, 2E6, 3E6, 1E15 and -5. Each y has to travel with its x, so 1E-12 now comes
  // first and 1 last.
  EXPECT_EQ(back.X, (std::vector<double>{-5, 1E6, 2E6, 3E6, 1E15}));
  EXPECT_EQ(back.Y, (std::vector<double>{1E-12, -10, 12.345, 5, 1}));
  // The click took position 6 of the unit list; the record holds the unit's code, which is 1 for
  // V.
  EXPECT_EQ(back.YUnit, 1);
  EXPECT_EQ(e.rows[0].X, -5);
}

TEST_F(LimitLineEditorTest, TheKindFollowsTheScaling) {
  LimitLineEditor& e = load(2, writeLine("r.RELLIM", 0));  // absolute scaling in a relative file
  ASSERT_TRUE(loaded);
  // The file was opened as kind 2, but its x scale is 0, which makes it kind 1. The extension
  // offered and the file saved follow that, and choosing scale 1 turns it back to kind 2.
  EXPECT_EQ(w.eg.EgModelType, 1);
  EXPECT_EQ(e.extensions().front(), ".ABSLIM");
  w.browseAnswer = out;
  e.BtSaveClick();
  EXPECT_TRUE(QFile::exists(out + "/Mask A.abslim"));
  e.CbXScaleClick(1);
  EXPECT_EQ(w.eg.EgModelType, 2);
  EXPECT_EQ(e.extensions().front(), ".RELLIM");
  EXPECT_EQ(e.header(0), "f (Hz)");
  EXPECT_EQ(e.header(1), " (dBm)");
}

TEST_F(LimitLineEditorTest, AUnitTheListsLackIsKept) {
  LimitLineEditor& e = load(1, writeLine("deg.abslim", 0, 11));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(e.yUnits.size(), 11u);
  // The unit is added as the eleventh entry, so the selected position is 10 while the record still
  // gives the unit's code, 11.
  EXPECT_EQ(e.yUnit, 10);
  EXPECT_EQ(e.FormToRecord().YUnit, 11);
}

TEST_F(LimitLineEditorTest, SortIsStableAndPutsEmptyRowsLast) {
  LimitLineEditor& e = load(1, {});
  // The fields are has-x, has-y, x and y. Rows 0 and 3 share x = 3 and differ in y, which shows
  // whether their order is kept; row 1 stays empty to give a gap.
  e.rows[0] = {true, true, 3, 1};
  e.rows[2] = {true, true, -5, 2};
  e.rows[3] = {true, true, 3, 3};
  e.BtSortClick();
  EXPECT_EQ(e.rows[0].X, -5);
  EXPECT_EQ(e.rows[1].Y, 1);
  EXPECT_EQ(e.rows[2].Y, 3);
  EXPECT_FALSE(e.rows[3].inUse());
}

TEST_F(LimitLineEditorTest, ViewSortsAndPlotsTheLeadingRowsAsStraightLines) {
  LimitLineEditor& e = load(2, writeLine("r.rellim", 1, 25));
  ASSERT_TRUE(loaded);
  // The row at 1E6 is replaced, which leaves 4E6, 2E6 and 3E6. After the sort the y values must
  // read 12.345, 5, 7.
  e.rows[0] = {true, true, 4E6, 7};  // out of order: View sorts first
  std::vector<EgPreviewRecord> shown;
  // The hook is set after the editor was built and still has to be the one that is called.
  w.services.showPreview = [&](const EgPreviewRecord& r) { shown.push_back(r); };
  e.BtViewClick();
  ASSERT_EQ(shown.size(), 1u);
  const EgPreviewRecord& p = shown[0];
  EXPECT_EQ(p.title, e.caption);
  EXPECT_EQ(p.xUnit, 10);
  EXPECT_EQ(p.yUnit, 25);
  EXPECT_TRUE(p.yUnitValid);
  EXPECT_EQ(p.interpolation, 1);
  EXPECT_EQ(p.x, (std::vector<double>{2E6, 3E6, 4E6}));
  EXPECT_EQ(p.curves, (std::vector<std::vector<double>>{{12.345, 5, 7}}));
  EXPECT_TRUE(p.labels.isEmpty());
}

TEST_F(LimitLineEditorTest, SaveRefusals) {
  LimitLineEditor& e = load(1, {});
  w.browseAnswer = out;
  e.TbNameChange("L1");
  e.CellValidate(0, 0, "1");
  e.CellValidate(0, 1, "1");
  // A refused cell being edited stops Save before anything else.
  e.editing = LimitLineEditor::Cell{1, 0, "abc"};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
  EXPECT_TRUE(w.browseTitles.empty());
  // While a refused cell is being edited Save goes no further, so it is put away before the other
  // checks can be reached.
  e.editing.reset();

  w.t.presenter->shown.clear();
  // The four saves that follow each fail on a different check, and the texts are compared in that
  // order. The gap message counts rows from 1, so index 1 is "row 2".
  e.BtSaveClick();            // one point
  e.CellValidate(1, 0, "2");  // a row with x only
  e.BtSaveClick();
  e.CellValidate(1, 1, "2");
  e.TbDescrChange("a,b");
  e.BtSaveClick();
  e.TbDescrChange("");
  e.TbNameChange("a/b");
  e.BtSaveClick();
  EXPECT_EQ(w.shownTexts(),
            (std::vector<QString>{"You must enter at least 2 valid values",
                                  "Entries contain a gap in row 2. Not possible to save to file",
                                  "Comma, single quote and/or double quote not allowed in this "
                                  "field",
                                  "The Limit line name is invalid"}));
  // All of these checks come before the folder is asked for, so no browser opened and the folder
  // is still empty.
  EXPECT_TRUE(w.browseTitles.empty());
  EXPECT_TRUE(QDir(out).isEmpty());
  EXPECT_TRUE(w.eg.EgModified);
}

TEST_F(LimitLineEditorTest, FailedSavesLeaveTheOldFileAndTheChanges) {
  LimitLineEditor& e = load(1, writeLine("b.abslim", 0));
  w.browseAnswer = out;
  e.BtSaveClick();
  const QString table = out + "/Mask A.abslim";
  const QByteArray old = test::FileBytes(table);
  ASSERT_FALSE(old.isEmpty());

  // The library refuses a 33-character name (the name check allows 33).
  e.TbNameChange("Mask A");
  e.CellValidate(0, 1, "7");
  // A file under the long name makes the save ask about overwriting, so the refusal comes after
  // the Yes.
  QFile::copy(table, out + "/" + QString(33, 'n') + ".abslim");
  e.TbNameChange(QString(33, 'n'));
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds().back(), 10636);
  EXPECT_TRUE(w.eg.EgModified);
  EXPECT_EQ(e.caption, "Limit Line Editor");

  // A CSV write that fails.
  e.TbNameChange("Mask A");
  e.CbExtClick(1);
  test::WriteFile(out + "/Mask A.csv", "old");
  // The writer reports failure without touching the disk, so the "old" text must still be there
  // afterwards.
  w.files.writeFile = [](const QString&, const QByteArray&, QString&) { return false; };
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds().back(), 10423);
  EXPECT_TRUE(w.eg.EgModified);
  EXPECT_EQ(test::FileBytes(out + "/Mask A.csv"), "old");
  EXPECT_EQ(test::FileBytes(table), old);
  // The value typed before both failed saves is still in the editor.
  EXPECT_EQ(e.rows[0].Y, 7);
}

TEST_F(LimitLineEditorTest, GuardAgainstLosingChanges) {
  LimitLineEditor& e = load(1, {});
  e.TbNameChange("L1");
  e.CellValidate(0, 0, "1");  // one point: Save's check fails
  // New, Open and closing the form go through the same guard. Yes to the question (10458) starts a
  // save, its check fails on the single point (10464), and the command is given up.
  for (int command = 0; command < 3; ++command) {
    SCOPED_TRACE(command);
    w.t.presenter->shown.clear();
    w.t.presenter->script = {kBtYes};
    w.openAnswer = w.t.folder + "x.abslim";
    if (command == 0) e.BtNewClick();
    if (command == 1) e.BtOpenClick();
    if (command == 2) {
      EXPECT_FALSE(e.FormUnload());
    }
    EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10458, 10464}));
    EXPECT_EQ(e.name, "L1");
    EXPECT_TRUE(e.rows[0].hasX);
  }
  // Open was among the commands, yet no file dialog appeared: the guard comes before it.
  EXPECT_EQ(w.openDialogs, 0);
  // Yes with a cancelled folder browser keeps the edits too.
  e.CellValidate(1, 0, "2");
  // Two complete rows let the check pass, so the save now gets as far as the folder browser.
  e.CellValidate(0, 1, "2");
  e.CellValidate(1, 1, "2");
  w.browseAnswer.clear();
  w.t.presenter->script = {kBtYes};
  EXPECT_FALSE(e.FormUnload());
  EXPECT_TRUE(w.eg.EgModified);
  // No closes without saving.
  w.eg.EgFileName = "something";
  w.t.presenter->script = {kBtNo};
  EXPECT_TRUE(e.FormUnload());
  EXPECT_EQ(w.eg.EgFileName, "");
}

TEST_F(LimitLineEditorTest, AFailedOpenLeavesTheEditorAsItWas) {
  LimitLineEditor& e = load(1, writeLine("c.abslim", 0));
  // The unit is changed from the loaded one so that a partly applied file would show: bad.csv
  // names Hz before its broken line.
  e.CbXUnitClick(1);
  // Without this the open would ask about the changed unit before reading the file.
  w.eg.EgModified = false;
  test::WriteFile(w.t.folder + "bad.csv", "Limit Line Name,B\r\nX-unit,Hz\r\nbroken\r\n");
  w.openAnswer = w.t.folder + "bad.csv";
  e.BtOpenClick();
  EXPECT_EQ(e.name, "Mask A");
  EXPECT_EQ(e.rows[2].X, 3E6);
  EXPECT_EQ(e.xUnit, 1);
  EXPECT_EQ(w.model.CgPcPath[1], QDir(w.t.folder).absolutePath());  // the folder is kept
}

TEST_F(LimitLineEditorTest, LoadOfAnUnreadableFileFails) {
  load(1, w.t.folder + "missing.abslim");
  EXPECT_FALSE(loaded);
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10540});
}

TEST_F(LimitLineEditorTest, ConversionWritesIntoTheConversionFolder) {
  struct Case {
    const char* kxl;
    bool written;
  };
  const Case cases[] = {
      {"Limit Line Name,Old\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n1,1,2\r\n2,3,4\r\n",
       true},
      {"Limit Line Name,a/b\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n1,1,2\r\n2,3,4\r\n",
       false},
      {"Limit Line Name,One\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n1,1,2\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kxl);
    // The folder is emptied for each case, so the listing at the end shows this case's output
    // alone.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    test::WriteFile(w.t.folder + "old.KXL", c.kxl);
    w.eg.Plx3Converting = true;
    // Starts as false, so a true value can only come from this round.
    w.eg.Plx3ConvertOk = false;
    w.eg.FileConvertFolder = out;
    LimitLineEditor& e = load(1, w.t.folder + "old.KXL");
    int closed = 0;
    e.close = [&closed] { ++closed; };
    // In conversion mode activating the form does the work: it saves without a click and then
    // closes the form, whether or not a file was written.
    if (loaded) e.FormActivate();  // a name the reader refuses closes the editor at load
    EXPECT_EQ(closed, loaded ? 1 : 0);
    EXPECT_EQ(w.eg.Plx3ConvertOk, c.written);
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              c.written ? QStringList{"Old.abslim"} : QStringList{});
  }
}

}  // namespace
}  // namespace vdk
