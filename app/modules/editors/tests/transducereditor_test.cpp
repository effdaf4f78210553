// The transducer editor on its frame over the real transducer family: cells, kinds and units,
// the row check, the library's sort, the kind a file brings, the preview record, refused writes
// and the CSV text with its reading rules.
#include "modules/editors/transducerEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/editors/tests/editor_fixture.h"
#include "modules/editors/tests/other_csv_reader.h"

namespace vdk {
namespace {

// Calls TrdCheckRows directly, without an editor. The expected focus is row * 4 + column whatever
// the kind, so 4 is row 1, column 0 and 6 is row 1, column 2.
TEST(TransducerChecks, Rows) {
  // Marks the listed columns as filled and stores f as the frequency. The factors keep their
  // initial number, because the check asks only whether a factor is there, not what it is.
  const auto row = [](std::initializer_list<int> has, double f) {
    TransducerRow r;
    for (int c : has) r.has[c] = true;
    r.value[0] = f;
    return r;
  };
  struct Case {
    const char* what;
    std::vector<TransducerRow> rows;
    int kind;
    int32_t id;
    int focus;
  };
  // The last case has an empty row between the used ones and repeats the frequency of row 0 in row
  // 3. The later row of the pair is the one named, hence focus 3 * 4 = 12.
  const Case cases[] = {
      {"one row", {row({0, 1}, 1)}, 0, 10464, 1},
      {"a factor without frequency", {row({0, 1}, 1), row({1}, 0)}, 0, 10465, 4},
      {"y missing in isotropic", {row({0, 1, 2, 3}, 1), row({0, 1, 3}, 2)}, 2, 10465, 6},
      {"y is not shown in primary", {row({0, 1}, 1), row({0, 1}, 2)}, 0, 0, 0},
      {"equal frequencies apart",
       {row({0, 1}, 1E8), {}, row({0, 1}, 5), row({0, 1}, 1E8)},
       0,
       10457,
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EgCheck k = TrdCheckRows(c.rows, c.kind);
    EXPECT_EQ(k.textId, c.id);
    EXPECT_EQ(k.focus, c.focus);
  }
}

struct TransducerEditorTest : test::TableEditorTest<TransducerEditor, 3> {
  // A table of three points written through the library: 1 or 3 directions.
  QString writeTable(const QString& file, int directions, uint8_t unit = 29) {
    int16_t st = 0;
    w.fam.Call(st, [&](const MedaxApi& api) {
      api.TransducerTableClear(&st);
      api.TransducerTableSetUnit(&st, unit);
      api.TransducerTableSetNrOfDirections(&st, static_cast<int16_t>(directions));
      // Point i gets (i + 1) MHz, x = 1.234 + i, y = 10 + i and z = 20 + i. The third decimal of x
      // is never shown in the grid, so a test can tell a stored value from a rounded one.
      for (int i = 0; i < 3; ++i) {
        api.TransducerPointSetFrequency(&st, (i + 1) * 1E6);
        api.TransducerPointSetxTRD(&st, 1.234 + i);
        if (directions == 3) {
          api.TransducerPointSetyTRD(&st, 10 + i);
          api.TransducerPointSetzTRD(&st, 20 + i);
        }
        api.TransducerTableInsertPoint(&st);
      }
    });
    w.fam.SetText(st, &MedaxApi::TransducerTableSetName, "Probe");
    w.fam.File(st, &MedaxApi::TransducerTableSaveFile, w.t.folder + file);
    // The status is checked here so that a table the library did not write fails at its source and
    // not later as a load that went wrong.
    EXPECT_EQ(st, 0);
    return w.t.folder + file;
  }
};

TEST_F(TransducerEditorTest, CellsKindsAndUnits) {
  // Type 5 is the isotropic editor type (3 + kind), yet the constructor applies kind 0.
  TransducerEditor& e = load({}, 5);
  EXPECT_EQ(e.kind, 0);  // a new table starts primary
  // A decimal comma is accepted, 3e11 is held to 2E11 and -5 to 0, and 250 ends at the 200 that
  // limits the first unit. The last entry is shown with two decimals only.
  const struct {
    int column;
    const char* text;
    const char* shown;
  } cells[] = {{0, "1,5e6", "1500000"},
               {0, "3e11", "200000000000"},
               {0, "-5", "0"},
               {1, "250", "200.00"},
               {1, "-1.234", "-1.23"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(e.CellValidate(0, c.column, c.text));
    EXPECT_EQ(e.cellText(0, c.column), c.shown);
  }
  EXPECT_EQ(e.rows[0].value[1], -1.234);
  EXPECT_TRUE(e.CellValidate(0, 1, "-1.23"));  // what it shows: the stored value stays
  EXPECT_EQ(e.rows[0].value[1], -1.234);
  // Text behind the digits makes the whole entry no number, so the cell is refused and not cut
  // down to 1.
  EXPECT_FALSE(e.CellValidate(1, 0, "1MHz"));
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});

  // Index 2 is isotropic: the editor type becomes 3 + 2 = 5, the first extension follows it, and y
  // and z join the frequency and x.
  e.CbTypeClick(2);
  EXPECT_EQ(w.eg.EgModelType, 5);
  EXPECT_EQ(e.extensions().front(), ".ISOTRD");
  EXPECT_EQ(e.columns(), 4);
  e.CbUnitClick(1);
  EXPECT_EQ(e.header(3), "zTRD (dBuA/m)");
  EXPECT_TRUE(e.CellValidate(0, 3, "7"));
  e.CbTypeClick(0);  // primary: y and z hidden, the first unit again
  EXPECT_EQ(e.columns(), 2);
  EXPECT_EQ(e.header(1), "TRD (dBuV/m)");
  EXPECT_EQ(e.cellText(0, 3), "");
  // Hiding a column does not touch the row, so a return to isotropic would show this factor again.
  EXPECT_EQ(e.rows[0].value[3], 7);
  e.CbTypeClick(1);
  EXPECT_EQ(e.units.size(), 1u);
  EXPECT_EQ(e.extensions().front(), ".SECTRD");

  e.BtDeleteClick(0);
  EXPECT_FALSE(e.rows[0].inUse(1));
}

TEST_F(TransducerEditorTest, OpensSortsSavesAndReadsBack) {
  TransducerEditor& e = load(writeTable("p.isotrd", 1));  // one direction opens as primary
  ASSERT_TRUE(loaded);
  EXPECT_EQ(e.kind, 0);
  EXPECT_EQ(e.filledRows, 3);
  EXPECT_EQ(e.cellText(0, 1), "1.23");
  // The new points go to rows 5 and 7, out of order and with empty rows between, so the file can
  // only come out right if the rows are both packed and sorted.
  ASSERT_TRUE(e.CellValidate(5, 0, "30E6"));
  ASSERT_TRUE(e.CellValidate(5, 1, "3"));
  ASSERT_TRUE(e.CellValidate(7, 0, "0.5E6"));
  ASSERT_TRUE(e.CellValidate(7, 1, "0.5"));
  // Row 1 holds the 2 MHz point; 1 and 3 MHz remain from the file.
  e.BtDeleteClick(1);
  w.browseAnswer = out;
  e.BtSaveClick();
  ASSERT_TRUE(QFile::exists(out + "/Probe.pritrd"));
  EXPECT_TRUE(w.shownIds().empty());
  EXPECT_EQ(e.caption, "Transducer Editor - Probe.PRITRD");
  // A second editor reads the file, so the values compared below come from the file and not from
  // the first editor's rows.
  TransducerEditor again(w.services, w.csv, w.lib, w.fam);
  ASSERT_TRUE(again.ReadTransducerSAFile(out + "/Probe.pritrd"));
  std::vector<double> f, x;
  for (int i = 0; i < again.filledRows; ++i) {
    f.push_back(again.rows[size_t(i)].value[0]);
    x.push_back(again.rows[size_t(i)].value[1]);
  }
  EXPECT_EQ(f, (std::vector<double>{0.5E6, 1E6, 3E6, 30E6}));
  EXPECT_EQ(x, (std::vector<double>{0.5, 1.234, 3.234, 3}));  // an unshown 1.234 stays

  // Equal frequencies are refused before anything is stored.
  ASSERT_TRUE(e.CellValidate(9, 0, "1000000"));
  ASSERT_TRUE(e.CellValidate(9, 1, "1"));
  // Row 9 repeats the 1 MHz point. The check runs before the library's table is written, so the
  // refusal comes from the editor and not from the sort.
  EXPECT_FALSE(e.SortTable());
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10457});
}

TEST_F(TransducerEditorTest, TheKindFollowsTheFileAndViewShowsEachDirection) {
  // The file carries the primary extension but three directions; the directions decide, so the
  // editor turns isotropic.
  TransducerEditor& e = load(writeTable("three.pritrd", 3));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(e.kind, 2);
  EXPECT_EQ(e.extensions().front(), ".ISOTRD");
  EXPECT_EQ(e.rows[2].value[3], 22);
  std::vector<EgPreviewRecord> shown;
  e.showPreview = [&](const EgPreviewRecord& r) { shown.push_back(r); };
  // View sorts the table first and then hands the record to showPreview, with one curve for each
  // direction; curve 1 is y.
  e.BtViewClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].interpolation, 0);
  EXPECT_EQ(shown[0].yUnit, 29);
  EXPECT_EQ(shown[0].labels, (QStringList{"xTRD (dBuV/m)", "yTRD (dBuV/m)", "zTRD (dBuV/m)"}));
  EXPECT_EQ(shown[0].curves.at(1), (std::vector<double>{10, 11, 12}));

  // One direction with unit 25, which is dB, makes the table secondary. Its single curve is
  // labelled TRD without a direction letter.
  TransducerEditor& s = load(writeTable("att.sectrd", 1, 25));
  EXPECT_EQ(s.kind, 1);
  s.showPreview = [&](const EgPreviewRecord& r) { shown.push_back(r); };
  s.BtViewClick();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].curves.size(), 1u);
  EXPECT_EQ(shown[1].labels, QStringList{"TRD (dB)"});
  EXPECT_EQ(shown[1].x, (std::vector<double>{1E6, 2E6, 3E6}));
}

TEST_F(TransducerEditorTest, RefusedWritesKeepTheEditsAndTheOldFile) {
  TransducerEditor& e = load(writeTable("p.pritrd", 1));
  w.browseAnswer = out;
  // The first save puts a good file in place, so the refused saves below have an old file to leave
  // alone.
  e.BtSaveClick();
  ASSERT_TRUE(e.CellValidate(0, 1, "9"));
  expectRefusedSaves(out + "/Probe.pritrd");
  EXPECT_EQ(e.rows[0].value[1], 9);
  // A row with a frequency and no factor is named.
  ASSERT_TRUE(e.CellValidate(6, 0, "5E6"));
  w.t.presenter->shown.clear();
  // The frequency typed into index 6 has no factor beside it. The message counts rows from 1 and
  // so names row 7.
  e.BtSaveClick();
  EXPECT_EQ(w.shownTexts(),
            std::vector<QString>{"Entries contain a gap in row 7. Not possible to save to file"});
  // Guard: Close with changes asks, No closes.
  w.t.presenter->shown.clear();
  // The scripted answer is No: the changes are dropped and the form may still close.
  w.t.presenter->script = {kBtNo};
  EXPECT_TRUE(e.FormUnload());
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10458});
}

TEST_F(TransducerEditorTest, CsvTextReadBackAndReadingRules) {
  TransducerEditor& e = load({});
  e.TbNameChange("Ant");
  ASSERT_TRUE(e.CellValidate(0, 0, "1000000"));
  ASSERT_TRUE(e.CellValidate(0, 1, "12.5"));
  ASSERT_TRUE(e.CellValidate(1, 0, "2000000"));
  ASSERT_TRUE(e.CellValidate(1, 1, "150"));
  const QString path = out + "/ant.csv";
  ASSERT_TRUE(e.WriteTransducerCSVFile(path));
  EXPECT_EQ(test::FileBytes(path).toStdString(),
            "Transducer Name,Ant\r\nDescription,\r\nUnit,dBuV/m\r\nType,Primary\r\n"
            "1, 1000000, 12.5\r\n2, 2000000, 150\r\n");
  // Reading the text into a fresh editor shows that the numbers with a blank in front of them are
  // accepted again. This editor is used for all the cases below as well.
  TransducerEditor back(w.services, w.csv, w.lib, w.fam);
  ASSERT_TRUE(back.ReadTransducerCSVFile(path));
  EXPECT_EQ(back.rows[1].value[1], 150);
  EXPECT_EQ(back.cellText(1, 0), "2000000");

  // This head uses semicolons and has neither a description nor a type line; the reader must cope
  // with both.
  const QByteArray head = "Transducer Name;T\r\nUnit;dB\r\n";
  QByteArray many = head;
  // The lines are numbered correctly and well formed, so only their count can be the reason for
  // the refusal.
  for (int i = 1; i <= 1001; ++i)
    many += QByteArray::number(i) + ";" + QByteArray::number(i) + ";1\r\n";
  struct Case {
    const char* what;
    QByteArray text;
    std::vector<int32_t> shown;
    int kind;  // -1: refused
  };
  // A bad point line gives 10542 for its number (4 where 3 is due) or its field count, and 10554 +
  // column for a value that is no number, so the first factor gives 10555. Without a type line dB
  // means secondary, kind 1.
  const Case cases[] = {
      {"no type line, dB, decimal commas", head + "1;1,5;-300\r\n2;2;0,5\r\n", {}, 1},
      {"isotropic", "Transducer Name,I\r\nUnit,dBuA/m\r\nType,Isotropic\r\n1,1,1,2,3\r\n", {}, 2},
      {"1001 lines", many, {10541}, -1},
      {"rows 1, 2, 4", head + "1;1;1\r\n2;2;1\r\n4;3;1\r\n", {10542}, -1},
      {"a factor no number", head + "1;1;x\r\n", {10555}, -1},
      {"an empty line", head + "1;1;1\r\n\r\n2;2;1\r\n", {10577}, -1},
      {"no name label", "Name;T\r\nUnit;dB\r\n1;1;1\r\n", {10536}, -1},
      {"a unit it does not know", "Transducer Name;T\r\nUnit;dBx\r\n1;1;1\r\n", {10582}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.t.presenter->shown.clear();
    // The reader is called directly, so the text takes the same path as a .csv file.
    test::WriteFile(w.t.folder + "t.KXT", c.text);
    EXPECT_EQ(back.ReadTransducerCSVFile(w.t.folder + "t.KXT"), c.kind >= 0);
    EXPECT_EQ(w.shownIds(), c.shown);
    if (c.kind >= 0) {
      EXPECT_EQ(back.kind, c.kind);
    }
  }
  EXPECT_EQ(back.name, "I");  // the last good read
  // Index 1 is dBuA/m from the isotropic case. The six refused reads after it left the name and
  // the unit alone.
  EXPECT_EQ(back.unit, 1);

  // The four header lines are skipped, and the points must read as plain numbers elsewhere too.
  // This stands last so that a skip comes after all the other checks have run.
  if (!test::OtherCsvReaderAccepts(
          path,
          "assert rows[3]==['Type','Primary'],rows\n"
          "assert [float(v) for r in rows[4:] for v in r]==[1,1e6,12.5,2,2e6,150]\n"))
    GTEST_SKIP() << "no python3";
}

}  // namespace
}  // namespace vdk
