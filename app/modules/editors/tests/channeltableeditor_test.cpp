// The channel-table editor: its cell and whole-table checks and sort as pure functions, and the
// editor on its frame over the real channel-table family: a table written through the family
// opens, is edited, saved into a folder a scripted browser picks and read back; the guard, the
// refused writes and the CSV text.
#include "modules/editors/channelTableEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/editors/tests/editor_fixture.h"
#include "modules/editors/tests/other_csv_reader.h"

namespace vdk {
namespace {

// Checks the channel-table editor at two levels. ChCellCheck, ChCheckBands and ChSortBands are
// called directly on texts and rows; after that a ChannelTableEditor runs on the fixture, which
// supplies an EditorWorld, an output folder and the editor itself. Tables come in from files that
// writeTable creates or from CSV bytes, edits go through CellChange and CellValidate, and messages
// are read back as ids recorded by the scripted presenter. That record accumulates, so a step
// whose ids are compared exactly must start from a cleared `shown` or count the earlier ones.
TEST(ChannelTableChecks, CellsAsTheyAreLeft) {
  struct Case {
    int column;
    const char* text;
    int32_t id;
    const char* shown;
  };
  // Columns are name, first channel, first frequency, channel count and spacing. Channel numbers
  // and counts out of range are refused, while frequencies and spacings are clamped: 250000
  // becomes 200000. Fractions of a channel are cut off (12.9 gives 12), yet -0.5 is refused, so
  // cutting it to 0 before testing the range would break this case.
  const Case cases[] = {
      {1, "12.9", 0, "12"},
      {1, "-0.5", 10468, ""},
      {1, "0", 0, "0"},
      {1, "100000", 10468, ""},
      {3, "0", 10468, ""},
      {3, "1,5", 0, "1"},
      {2, "250000", 0, "200000"},
      {2, "-5", 0, "0"},
      {2, "474,25", 0, "474.25"},
      {4, "-250000", 0, "-200000"},
      {4, "4.7425E2", 0, "474.25"},
      {2, "12a", 10454, ""},
      {0, "UHF;1", 0, "UHF;1"},
      {0, "UHF,1", 10461, ""},
      {0, "a'b", 10461, ""},
      {1, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
    // The check rewrites its argument with the accepted text, so it needs a QString of its own
    // rather than the case's literal.
    QString text = c.text;
    const EgCheck k = ChCellCheck(c.column, text);
    EXPECT_EQ(k.textId, c.id);
    // A refused text must stay exactly as typed; an accepted one is replaced by its normalized
    // form.
    EXPECT_EQ(text, c.id ? QString(c.text) : QString(c.shown));
  }
}

// Pads the given bands with blank rows to the grid's 15. std::copy does not check the target's
// size, so at most 15 rows may be passed.
ChannelRows Rows(std::initializer_list<ChannelRow> filled) {
  ChannelRows r(15);
  std::copy(filled.begin(), filled.end(), r.begin());
  return r;
}

TEST(ChannelTableChecks, WholeTable) {
  struct Case {
    const char* what;
    ChannelRows rows;
    int32_t id;
    QStringList args;
    int focus;  // row * 5 + column
  };
  // Covers channels 21 to 69, because 21 + 49 - 1 = 69; the overlap cases below are built around
  // these two ends.
  const ChannelRow uhf{"UHF", "21", "474", "49", "8"};
  // Row numbers in args count from 1, while focus counts from 0: the gap in the third row gives "
  // 3" and 2 * 5 + 1 = 11. The last channel is first + count - 1, so 99990 + 10 ends at 99999 and
  // passes, and one more is refused. On an overlap the focus goes to the count of the band whose
  // first channel lies inside the other. With five channels from 10 MHz, a spacing of -3 ends at
  // 10 - 4 * 3 = -2 and is refused, while -2.5 ends at 0 and passes.
  const Case cases[] = {
      {"empty", Rows({}), 10463, {}, 1},
      {"only a name in row 2", Rows({{}, {"B", "", "", "", ""}}), 10463, {}, 1},
      {"gap",
       Rows({uhf, {"", "70", "900", "1", "1"}, {}, {"X", "", "", "", ""}}),
       10465,
       {" 3"},
       11},
      {"no first channel", Rows({{"A", "", "1", "1", "1"}}), 10463, {}, 1},
      {"no spacing", Rows({{"A", "21", "474", "49", ""}}), 10473, {" 1"}, 4},
      {"no count in row 2", Rows({uhf, {"", "80", "1", "", "1"}}), 10472, {" 2"}, 8},
      {"99990 + 10", Rows({{"", "99990", "1", "10", "1"}}), 0, {}, 0},
      {"99990 + 11", Rows({{"", "99990", "1", "11", "1"}}), 10468, {}, 3},
      {"a read first channel", Rows({{"", "-3", "1", "1", "1"}}), 10468, {}, 1},
      {"a read count", Rows({{"", "3", "1", "12.5E9", "1"}}), 10468, {}, 3},
      {"huge numbers do not wrap", Rows({{"", "9E18", "1", "9E18", "1"}}), 10468, {}, 1},
      {"60 inside 21..69", Rows({uhf, {"", "60", "900", "5", "1"}}), 10474, {"1", "2"}, 8},
      {"5..24 holds 21", Rows({uhf, {"", "5", "900", "20", "1"}}), 10474, {"1", "2"}, 3},
      {"70 after 69", Rows({uhf, {"", "70", "900", "5", "1"}}), 0, {}, 0},
      {"-3 MHz spacing", Rows({{"", "1", "10", "5", "-3"}}), 10475, {"1"}, 4},
      {"-2.5 MHz spacing", Rows({{"", "1", "10", "5", "-2,5"}}), 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EgCheck k = ChCheckBands(c.rows);
    EXPECT_EQ(k.textId, c.id);
    // For accepted rows args and focus are mere fillers in the case table, so they are not
    // compared.
    if (!c.id) continue;
    EXPECT_EQ(k.args, c.args);
    EXPECT_EQ(k.focus, c.focus);
  }
}

TEST(ChannelTableChecks, SortByFirstChannelKeepsEqualOnesInOrder) {
  ChannelRows r = Rows({{"a", "60", "", "", ""},
                        {"b", "", "1", "", ""},
                        {"c", "21", "", "", ""},
                        {"d", "5", "", "", ""},
                        {"e", "21", "", "", ""}});
  // Sorts in place. "c" and "e" share channel 21 and must keep their order, and "b", which has no
  // first channel, must end up behind the numbered bands.
  ChSortBands(r);
  QStringList names;
  for (int i = 0; i < 5; ++i) names << r[size_t(i)][0];
  EXPECT_EQ(names, (QStringList{"d", "c", "e", "a", "b"}));
}

struct ChannelTableEditorTest : test::TableEditorTest<ChannelTableEditor, 6> {
  // A table of two bands written through the library's family.
  QString writeTable(const QString& file) {
    int16_t st = 0;
    // One status variable runs through the whole sequence and is examined once, after the save.
    w.fam.Call(st, [&](const MedaxApi& api) { api.ChannelTableClear(&st); });
    w.fam.SetText(st, &MedaxApi::ChannelTableSetName, "Europe");
    w.fam.SetText(st, &MedaxApi::ChannelTableSetDescription, "TV");
    // Frequencies and spacings go to the library in Hz, whereas the editor's rows hold MHz:
    // 177.5E6 here is read as "177.5".
    const struct {
      const char* name;
      int32_t first, count;
      double f, s;
    } bands[] = {{"VHF", 5, 8, 177.5E6, 7E6}, {"UHF", 21, 49, 474E6, 8E6}};
    for (int16_t i = 0; i < 2; ++i) {
      w.fam.Call(st, [&](const MedaxApi& api) {
        // The band is inserted before its values are set, since the setters address it by the
        // index i.
        api.ChannelTableInsertBand(&st);
        api.ChannelBandSetFirstChannel(&st, i, bands[i].first);
        api.ChannelBandSetNumberOfChannels(&st, i, bands[i].count);
        api.ChannelBandSetFirstChannelFrequency(&st, i, bands[i].f);
        api.ChannelBandSetSpacing(&st, i, bands[i].s);
      });
      w.fam.SetBandName(st, i, bands[i].name);
    }
    // Folder and file name are joined without a separator, so the folder text has to end in one
    // already.
    w.fam.File(st, &MedaxApi::ChannelTableSaveFile, w.t.folder + file);
    EXPECT_EQ(st, 0);
    return w.t.folder + file;
  }
};

TEST_F(ChannelTableEditorTest, OpensEditsSavesAndReadsBack) {
  ChannelTableEditor& e = load(writeTable("eu.chntab"));
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(e.name, "Europe");
  EXPECT_EQ(e.rows[1], (ChannelRow{"UHF", "21", "474", "49", "8"}));
  EXPECT_EQ(e.rows[0][2], "177.5");

  // Row 2 stays blank. Saving must sort channel 2 to the top and close the gap, leaving the bands
  // at 2, 5 and 21 in rows 0 to 2.
  edit(3, 1, "2.9");  // a band below the others, after a gap that the sort closes
  edit(3, 2, "47,5");
  edit(3, 3, "3");
  edit(3, 4, "7");
  EXPECT_TRUE(w.eg.EgModified);
  w.browseAnswer = out;
  e.BtSaveClick();
  ASSERT_TRUE(QFile::exists(out + "/Europe.chntab")) << w.shownTexts().size();
  EXPECT_EQ(w.browseTitles, std::vector<QString>{"Select a location for the file EUROPE.CHNTAB"});
  EXPECT_EQ(e.caption, "Channel Table Editor - Europe.CHNTAB");
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_TRUE(w.shownIds().empty());

  // A second editor reads the saved file on its own, so the comparison does not rest on what the
  // first one holds in memory.
  ChannelTableEditor again(w.services, w.csv, w.lib, w.fam);
  ASSERT_TRUE(again.ReadChannelTableFile(out + "/Europe.chntab"));
  EXPECT_EQ(again.rows[0], (ChannelRow{"", "2", "47.5", "3", "7"}));
  EXPECT_EQ(again.rows[2], (ChannelRow{"UHF", "21", "474", "49", "8"}));
  EXPECT_EQ(again.filledRows, 3);
  // The first editor's rows match too, which means that saving also left it with the sorted rows
  // and not with the layout as typed.
  EXPECT_EQ(again.rows, e.rows);
}

TEST_F(ChannelTableEditorTest, RefusedWritesKeepTheEditsAndTheOldFile) {
  ChannelTableEditor& e = load(writeTable("eu.chntab"));
  w.browseAnswer = out;
  e.BtSaveClick();
  const QString target = out + "/Europe.chntab";
  // The bytes of the first, successful save are the reference for the refusals that follow.
  const QByteArray old = test::FileBytes(target);
  edit(0, 0, "Band I");
  // No to "Exists ... Overwrite?", then a read-only target: the edits stay, nothing is read back.
  expectRefusedSaves(target);
  EXPECT_EQ(e.rows[0][0], "Band I");

  // The library refuses a 33-character name.
  const QString longName(33, 'n');
  // A file already under the long name brings up the overwrite question first, and its bytes then
  // show whether the refused save touched it.
  QFile::copy(target, out + "/" + longName + ".chntab");
  e.TbNameChange(longName);
  w.t.presenter->shown.clear();
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10407, 10639}));
  EXPECT_EQ(test::FileBytes(out + "/" + longName + ".chntab"), old);
  EXPECT_TRUE(w.eg.EgModified);

  // A number cell that holds no number (past the form's check) is refused before the library
  // is asked to save.
  e.TbNameChange("Europe");
  // Writing into rows directly bypasses CellValidate, which would have rejected this text.
  e.rows[1][3] = "many";
  w.t.presenter->shown.clear();
  w.t.presenter->script = {kBtYes};
  EXPECT_FALSE(e.WriteChannelTableFile(target));
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10407, 10454}));
  EXPECT_EQ(test::FileBytes(target), old);
  // Restored so that the CSV save below gets past the number check and reaches the write itself.
  e.rows[1][3] = "49";

  // A CSV write that fails.
  e.TbNameChange("Europe");
  e.CbExtClick(1);
  test::WriteFile(out + "/Europe.csv", "old");
  // The replacement reports failure without touching the disk, so finding "old" afterwards shows
  // that the save did not write by another route.
  e.writeFile = [](const QString&, const QByteArray&, QString&) { return false; };
  w.t.presenter->shown.clear();
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10407, 10423}));
  EXPECT_EQ(test::FileBytes(out + "/Europe.csv"), "old");
}

TEST_F(ChannelTableEditorTest, GuardAgainstLosingChanges) {
  ChannelTableEditor& e = load({});
  e.TbNameChange("T");
  edit(0, 0, "A");  // no first channel: Save's check fails
  // New, Open and closing the form share one guard. Answering Yes starts a save, the band check
  // stops it with 10463, and the command must then be abandoned with the edits still in place.
  for (int command = 0; command < 3; ++command) {
    SCOPED_TRACE(command);
    w.t.presenter->shown.clear();
    w.t.presenter->script = {kBtYes};
    if (command == 0) e.BtNewClick();
    if (command == 1) e.BtOpenClick();
    if (command == 2) {
      EXPECT_FALSE(e.FormUnload());
    }
    EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10458, 10463}));
    EXPECT_EQ(e.rows[0][0], "A");
  }
  EXPECT_EQ(w.openDialogs, 0);
  // No gives up the changes, so the form may close although the table is still invalid.
  w.t.presenter->script = {kBtNo};
  EXPECT_TRUE(e.FormUnload());
}

TEST_F(ChannelTableEditorTest, ReadsThatFailLeaveTheEditorAsItWas) {
  ChannelTableEditor& e = load(writeTable("eu.chntab"));
  const ChannelRows before = e.rows;
  EXPECT_FALSE(e.ReadChannelTableFile(w.t.folder + "missing.chntab"));
  // The first band line is well formed and the second has one field too many, so a reader that
  // stored bands as it went would leave the table half replaced.
  test::WriteFile(w.t.folder + "seven.csv",
                  "Channel Table Name,N\r\n1,A, 1, 1000000, 1, 1000000\r\n"
                  "2,B, 5, 1000000, 1, 1000000, 7\r\n");
  EXPECT_FALSE(e.ImportCsv(w.t.folder + "seven.csv"));
  // The record is not cleared between the two failed reads, so these are the ids of both.
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10540, 10542, 10577}));
  EXPECT_EQ(e.rows, before);
  EXPECT_EQ(e.name, "Europe");
  // load replaces the editor the fixture owns, which leaves `e` dangling; it must not be used from
  // here on.
  load(w.t.folder + "missing.chntab");
  EXPECT_FALSE(loaded);
}

TEST_F(ChannelTableEditorTest, CsvTextReadBackAndReadingRules) {
  ChannelTableEditor& e = load(writeTable("eu.chntab"));
  const QString path = out + "/eu.csv";
  ASSERT_TRUE(e.ExportCsv(path));
  // The file carries Hz, so 177.5 MHz is written as 177500000, and the fields follow the grid's
  // column order.
  EXPECT_EQ(test::FileBytes(path),
            "Channel Table Name,Europe\r\nDescription,TV\r\n"
            "1,VHF, 5, 177500000, 8, 7000000\r\n2,UHF, 21, 474000000, 49, 8000000\r\n");
  ChannelTableEditor back(w.services, w.csv, w.lib, w.fam);
  ASSERT_TRUE(back.ImportCsv(path));
  EXPECT_EQ(back.rows, e.rows);
  EXPECT_EQ(back.description, "TV");

  // Semicolons with decimal commas, no description line, the older ".KXF" kind.
  test::WriteFile(w.t.folder + "old.KXF",
                  "Channel Table Name;Old\r\n1;A; 21; 474250000,5; 2; 8,5E6\r\n");
  w.openAnswer = w.t.folder + "old.KXF";
  back.BtOpenClick();
  EXPECT_EQ(back.name, "Old");
  EXPECT_EQ(back.description, "");
  // 474250000,5 Hz divided by 1E6 is 474.2500005, so the half hertz must survive the conversion.
  EXPECT_EQ(back.rows[0], (ChannelRow{"A", "21", "474.2500005", "2", "8.5"}));
  EXPECT_EQ(back.extIndex, 0);  // saved as a channel table file unless CSV is chosen
  // This row held the UHF band of the earlier import; a read has to replace the whole table, not
  // just the rows it fills.
  EXPECT_EQ(back.rows[1], ChannelRow{});

  // 16 band lines keep 15.
  QByteArray lines = "Channel Table Name,Many\r\nDescription,\r\n";
  // First channels run 0, 10, ... 150 with two channels each, so no bands overlap. Row 14 holds
  // 140, and the line with 150 is dropped.
  for (int i = 0; i < 16; ++i)
    lines += QByteArray::number(i + 1) + ",B," + QByteArray::number(i * 10) + ",1E6,2,1E6\r\n";
  test::WriteFile(w.t.folder + "many.csv", lines);
  w.t.presenter->shown.clear();
  ASSERT_TRUE(back.ImportCsv(w.t.folder + "many.csv"));
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10541});
  EXPECT_EQ(back.filledRows, 15);
  EXPECT_EQ(back.rows[14][1], "140");

  // Another program's CSV reader (Windows-1252) finds the labels and the numbers.
  if (!test::OtherCsvReaderAccepts(
          path,
          "assert [r[0] for r in rows[:2]]==['Channel Table Name','Description']\n"
          "assert rows[3][1]=='UHF' and [float(v) for v in rows[3][2:]]=="
          "[21,474e6,49,8e6],rows\n"))
    GTEST_SKIP() << "no python3";
}

}  // namespace
}  // namespace vdk
