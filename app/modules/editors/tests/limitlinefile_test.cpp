// Limit lines in table files (through the dataset library) and in CSV files: the exact CSV text,
// reading it back, the row rules, and writers that leave an old file as it was.
#include "modules/editors/limitLineFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "modules/editors/tableCsv.h"
#include "modules/editors/tableLibrary.h"
#include "modules/editors/tests/fake_tables.h"
#include "modules/editors/tests/other_csv_reader.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Checks how limit lines are written to and read from CSV and table files, using the real dataset
// library except where one of its calls must fail. The tests pass a record to a writer, read the
// file back into a second record and compare the two, or compare the bytes on disk. Answers to
// questions are queued in t.presenter->script before a call, and the messages shown are read from
// t.presenter afterwards. The members are built in order, since csv needs t and eg, and files
// needs csv and medax.
struct LimitLineFixture : ::testing::Test {
  LimitLineFixture() {
    csv.nameLabelId = [] { return 12823; };  // "Limit Line Name"
    // This check lets 33 characters through although the library refuses such a name, which the
    // tests use to get a refusal from the library itself.
    csv.isValidTableName = [](const QString& n) { return !n.isEmpty() && n.size() <= 33; };
  }
  test::TableTexts table;
  test::TestShell t{kProgramType, VDK_BIN_DIR, &table};
  EditorGeneral eg;
  TableCsv csv{t->msg, t->lang, eg};
  MedaxTableLibrary medax{t->libs};
  LimitLineFiles files{t->msg, t->lang, csv, medax};
  QString folder = t.folder;

  // The sample matches kCsv: x unit 10 is Hz, y unit 22 is dBm, and the description is left empty.
  static EgLimitLineRecord Line() {
    EgLimitLineRecord r;
    r.Name = "L1";
    r.XUnit = 10;
    r.YUnit = 22;
    r.X = {100000000, 200000000};
    r.Y = {-10, 5};
    return r;
  }
  std::vector<int32_t> shownIds() const { return t.presenter->shownIds(); }
  std::vector<QString> shownTexts() const { return t.presenter->shownTexts(); }
  QString write(const QString& name, const QByteArray& bytes) {
    test::WriteFile(folder + name, bytes);
    return folder + name;
  }
};

// Source is left out, because it tells where a record was read from: 1 for a CSV file, 0 for a
// table file.
void ExpectSame(const EgLimitLineRecord& a, const EgLimitLineRecord& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Description, b.Description);
  EXPECT_EQ(a.XUnit, b.XUnit);
  EXPECT_EQ(a.XScale, b.XScale);
  EXPECT_EQ(a.YUnit, b.YUnit);
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
}

const char kCsv[] =
    "Limit Line Name,L1\r\nDescription,\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n"
    "1, 100000000,-10\r\n2, 200000000, 5\r\n";

TEST_F(LimitLineFixture, CsvTextAndItsReadBack) {
  const QString path = folder + "l1.csv";
  ASSERT_TRUE(files.EgWriteLimitLineCsv(path, Line(), true));
  // The whole text is compared, so the line ends, the row numbers and the blank in front of
  // numbers without a minus sign are part of the format.
  EXPECT_EQ(test::FileBytes(path), QByteArray(kCsv));
  EgLimitLineRecord back;
  ASSERT_TRUE(files.EgReadLimitLine(path, back, true));
  EXPECT_EQ(back.Source, 1);
  ExpectSame(back, Line());

  // Another program's CSV reader (Windows-1252) finds every label and number.
  if (!test::OtherCsvReaderAccepts(
          path,
          "assert [r[0] for r in rows[:5]]==['Limit Line Name','Description',"
          "'X-unit','X-scaling','Y-unit'],rows\n"
          "assert [float(v) for r in rows[5:] for v in r]==[1,1e8,-10,2,2e8,5],rows\n"))
    GTEST_SKIP() << "no python3";
}

TEST_F(LimitLineFixture, CsvReadingRules) {
  EgLimitLineRecord r;
  // Semicolons with decimal commas, a ".KXL" file, no description line, no final line break.
  const QString kxl = write("old.KXL",
                            "Limit Line Name;L2\r\nX-unit;s\r\nX-scaling;RELATIVE\r\nY-unit;V\r\n"
                            "1;1,5;-10\r\n2;2,25;1.000,5");
  // With ";" between the fields a comma is the decimal mark and a point groups thousands, so
  // "1.000,5" is 1000.5. "RELATIVE" is matched although the writer spells "Absolute" with small
  // letters.
  ASSERT_TRUE(files.EgReadLimitLine(kxl, r, true));
  EXPECT_EQ(r.Source, 1);
  EXPECT_EQ(r.Description, "");
  EXPECT_EQ(r.XUnit, 7);
  EXPECT_EQ(r.XScale, 1);
  EXPECT_EQ(r.YUnit, 1);
  EXPECT_EQ(r.X, (std::vector<double>{1.5, 2.25}));
  EXPECT_EQ(r.Y, (std::vector<double>{-10, 1000.5}));
  EXPECT_TRUE(shownIds().empty());

  QByteArray head = "Limit Line Name,L\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dB\r\n";
  QByteArray rows;
  // Exactly 1000 points must still be accepted; the first case below adds one more line to the
  // same rows.
  for (int i = 1; i <= 1000; ++i)
    rows += QByteArray::number(i) + "," + QByteArray::number(i) + ",0\r\n";
  ASSERT_TRUE(files.EgReadLimitLine(write("k.csv", head + rows), r, true));
  EXPECT_EQ(r.Count(), 1000);

  struct Bad {
    QByteArray rows;
    std::vector<QString> shown;
  };
  const Bad bad[] = {
      {rows + "1001", {"Data file contains more lines then maximum"}},
      {"1,1,1\r\n2,2,2\r\n4,4,4\r\n", {"Error in reading data line 3 format"}},
      {"1,1\r\n", {"Error in reading data line 1 format"}},
      {"1,1,x\r\n", {"Undefined Error in reading file bad.csv."}},
      {"1,1,1\r\n\r\n2,2,2\r\n", {"Error in reading data line 2 format"}},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.shown.front().toStdString());
    t.presenter->shown.clear();
    EgLimitLineRecord kept;
    // The value 42 marks the record before the read; it must survive, so the reader may fill the
    // caller's record only when the whole file is good.
    kept.X = {42};
    EXPECT_FALSE(files.EgReadLimitLine(write("bad.csv", head + b.rows), kept, true));
    EXPECT_EQ(shownTexts(), b.shown);
    EXPECT_EQ(kept.X, std::vector<double>{42});  // no partial rows
  }
  t.presenter->shown.clear();
  EXPECT_FALSE(files.EgReadLimitLine(folder + "missing.csv", r, true));
  EXPECT_FALSE(files.EgReadLimitLine(folder + "missing.abslim", r, true));
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10540, 10540}));
}

TEST_F(LimitLineFixture, TableFileThroughTheLibrary) {
  const QString path = folder + "l1.abslim";
  EgLimitLineRecord line = Line();
  // The description and the scale are moved off the sample's values, so the comparison shows that
  // the file really stores them.
  line.Description = "Mask";
  line.XScale = 1;
  ASSERT_TRUE(files.EgWriteLimitLineFile(path, line, true));
  EgLimitLineRecord back;
  ASSERT_TRUE(files.EgReadLimitLine(path, back, true));
  EXPECT_EQ(back.Source, 0);
  ExpectSame(back, line);

  // A table file of more than 1000 points does not fit.
  EgLimitLineRecord big = Line();
  int16_t st = 0;
  medax.LimitLineClear(st);
  medax.LimitLineSetName(st, "Big");
  // Points 0 to 1000 make 1001, one more than a record takes. The library saves them without
  // complaint, so the refusal comes from the reader.
  for (int16_t i = 0; i < 1001; ++i) {
    medax.LimitLineInsertPoint(st);
    medax.LimitLineRowSetXValue(st, i, i);
  }
  medax.LimitLineSaveFile(st, folder + "big.abslim");
  ASSERT_EQ(st, 0);
  EXPECT_FALSE(files.EgReadLimitLine(folder + "big.abslim", big, true));
  EXPECT_EQ(shownIds(), std::vector<int32_t>{10541});
}

// PC folders are the system's own: a table file is written and read back alike in a folder whose
// name 8-bit text can hold and in one it cannot.
TEST_F(LimitLineFixture, TableFilesInFoldersOfAnyName) {
  // The second name fits into Latin-1, the third does not because of its Omega.
  for (const char* name : {"plain", "Caf\u00e9", "Caf\u00e9 \u03a9"}) {
    SCOPED_TRACE(name);
    const QString sub = folder + QString::fromUtf8(name) + "/";
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + "l1.abslim";
    ASSERT_TRUE(files.EgWriteLimitLineFile(path, Line(), true));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EgLimitLineRecord back;
    ASSERT_TRUE(files.EgReadLimitLine(path, back, true));
    ExpectSame(back, Line());
    // Nothing but the table may be left beside it, and the temporary folder is checked for
    // leftovers further down.
    EXPECT_EQ(QDir(sub).entryList(QDir::Files), QStringList{"l1.abslim"});
  }
  EXPECT_TRUE(shownTexts().empty());
  const QStringList left = QDir(QDir::tempPath()).entryList({"vdkview-*.abslim"}, QDir::Files);
  EXPECT_TRUE(left.isEmpty()) << left.join(',').toStdString();
}

TEST_F(LimitLineFixture, WritersLeaveTheOldFileAsItWas) {
  const QString table = folder + "l1.abslim";
  const QString text = folder + "l1.csv";
  ASSERT_TRUE(files.EgWriteLimitLineFile(table, Line(), true));
  ASSERT_TRUE(files.EgWriteLimitLineCsv(text, Line(), true));
  const QByteArray oldTable = test::FileBytes(table);
  const QByteArray oldText = test::FileBytes(text);
  EgLimitLineRecord changed = Line();
  // The new values differ from the stored ones, so a write that went through would change the
  // bytes compared at the end.
  changed.Y = {1, 2};

  // No to the overwrite question.
  t.presenter->script = {kBtNo, kBtNo};
  EXPECT_FALSE(files.EgWriteLimitLineFile(table, changed, true));
  EXPECT_FALSE(files.EgWriteLimitLineCsv(text, changed, true));
  EXPECT_EQ(shownTexts(), (std::vector<QString>{"l1.abslim Exists\n\nOverwrite?",
                                                "l1.csv Exists\n\nOverwrite?"}));

  // The library refuses a 33-character name.
  t.presenter->shown.clear();
  changed.Name = QString(33, 'n');
  t.presenter->script = {kBtYes};
  EXPECT_FALSE(files.EgWriteLimitLineFile(table, changed, true));
  EXPECT_EQ(shownIds().back(), 10636);

  // A CSV write that fails.
  t.presenter->shown.clear();
  // Replaces the function that puts the bytes on disk, so the failure happens after the question
  // was answered with Yes.
  files.writeFile = [](const QString&, const QByteArray&, QString& reason) {
    reason = "disk full";
    return false;
  };
  t.presenter->script = {kBtYes};
  EXPECT_FALSE(files.EgWriteLimitLineCsv(text, changed, true));
  EXPECT_EQ(shownTexts().back(), "Could not overwrite file " + text);

  // A read-only target.
  t.presenter->shown.clear();
  QFile::setPermissions(table, QFileDevice::ReadOwner);
  EXPECT_FALSE(files.EgWriteLimitLineFile(table, changed, true));
  // The read-only message stands alone: the writer gives up before it asks about overwriting.
  EXPECT_EQ(shownTexts(), std::vector<QString>{table + " is read only"});
  // The write permission is given back, so the file does not stay read-only after the test.
  QFile::setPermissions(table, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  EXPECT_EQ(test::FileBytes(table), oldTable);
  EXPECT_EQ(test::FileBytes(text), oldText);
}

TEST_F(LimitLineFixture, LibraryStatusStopsAtTheFailingCall) {
  test::FakeTableLibrary fake;
  LimitLineFiles onFake{t->msg, t->lang, csv, fake};
  fake.failAt = "SetX";
  EXPECT_FALSE(onFake.EgWriteLimitLineFile(folder + "f.abslim", Line(), true));
  // The last recorded call is the one that failed, so the writer went on neither to the y value
  // nor to the save. That is why no file appears, and the message carries the library's own text,
  // "boom".
  EXPECT_EQ(fake.calls.back(), "SetX");
  EXPECT_FALSE(QFile::exists(folder + "f.abslim"));
  EXPECT_EQ(shownTexts(), std::vector<QString>{"File I/O Unspecified Exception boom"});
}

}  // namespace
}  // namespace vdk
