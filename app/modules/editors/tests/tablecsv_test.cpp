// Reading table CSV lines: separators, the header, unit, scaling and type lines, the standard
// line readers, and the status messages of the dataset library.
#include "modules/editors/tableCsv.h"

#include <gtest/gtest.h>

#include "modules/editors/tests/fake_tables.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Messages add up in t.presenter until a test clears them, so several checks below compare the ids
// of a whole series of calls, in call order. The members are built top down: csv takes t and eg,
// which therefore stand before it.
struct CsvFixture : ::testing::Test {
  CsvFixture() {
    csv.nameLabelId = [] { return 12823; };  // "Limit Line Name"
    csv.isValidTableName = [this](const QString& n) {
      names.push_back(n);
      // A comma is refused here, by the name check, and not by the header reader; that is why the
      // Header test expects no id for the name "a,b".
      return !n.isEmpty() && n.size() <= 33 && !n.contains(',');
    };
    eg.EgInitLists(t->lang, 7);
  }
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  EditorGeneral eg;
  TableCsv csv{t->msg, t->lang, eg};
  std::vector<QString> names;
  std::vector<int32_t> shownIds() const { return t.presenter->shownIds(); }
  std::vector<QString> shownTexts() const { return t.presenter->shownTexts(); }
};

TEST(TableCsvLines, SplitAtCrLfAndTheDataEnd) {
  EXPECT_EQ(EgCsvSplitLines("a,b\r\nc\r\n"), (QStringList{"a,b", "c", ""}));
  EXPECT_EQ(EgCsvEnd(EgCsvSplitLines("a,b\r\nc\r\n")), 2);  // a trailing empty line is no data
  EXPECT_EQ(EgCsvEnd(EgCsvSplitLines("a,b\r\nc")), 2);      // a last line without CR LF is
  // The bytes are taken as Latin-1, one byte to a character: 0xB5 is the micro sign, 0xB0 the
  // degree sign.
  EXPECT_EQ(EgCsvSplitLines("\xB5\xB0\r\n"), (QStringList{QString::fromUtf8("µ°"), ""}));
}

TEST_F(CsvFixture, Separator) {
  struct Case {
    const char* bytes;
    bool ok;
    char sep;
  };
  // When the line starts with the exact name label, the character right after it is the separator,
  // whatever the name holds: "Limit Line Name;a,b" gives ";" although a comma comes later. Other
  // first lines go by their last separator, so "x,y;z" gives ";".
  const Case cases[] = {
      {"Limit Line Name,L1\r\nX-unit,Hz", false, 0},  // two lines without a final break
      {"Limit Line Name,L1\r\nX-unit,Hz\r\n", true, ','},
      {"x,y;z\r\na\r\n", true, ';'},                // the last separator wins
      {"Limit Line Name,a;b\r\nX\r\n", true, ','},  // a name holding ";" reads back
      {"Limit Line Name;a,b\r\nX\r\n", true, ';'},
      {"no separator\r\nX\r\n", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    QChar sep;
    EXPECT_EQ(csv.EgCsvGetSeparator(EgCsvSplitLines(c.bytes), sep), c.ok);
    if (c.ok) {
      EXPECT_EQ(sep, QChar(c.sep));
    }
  }
  // One id for each refused case: 10534 for the two lines without a final break, 10535 for the
  // first line without a separator.
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10534, 10535}));
}

TEST_F(CsvFixture, Header) {
  // Preset so the first call shows that a missing description line empties the old text.
  QString name, description = "old";
  int index = 0;
  // No description line: the description is empty and the index points at the next line.
  EXPECT_TRUE(csv.EgCsvReadHeader({"Limit Line Name,L1", "X-unit,Hz", ""}, name, description, ',',
                                  true, index));
  EXPECT_EQ(name, "L1");
  EXPECT_EQ(description, "");
  // "X-unit,Hz" at index 1 is left for the next reader, while a description line is passed and
  // gives 2.
  EXPECT_EQ(index, 1);

  index = 0;
  EXPECT_TRUE(csv.EgCsvReadHeader({"Limit Line Name;L2", "Description;A b", ""}, name, description,
                                  ';', true, index));
  EXPECT_EQ(description, "A b");
  EXPECT_EQ(index, 2);

  struct Bad {
    QStringList lines;
    QChar sep;
    std::vector<int32_t> shown;
  };
  const Bad bad[] = {
      {{"limit line name,L1", "x"}, ',', {10536}},                // the name label is exact
      {{"Limit Line Name", "x"}, ',', {10536}},                   // no name field
      {{"Limit Line Name,L1", "Description"}, ',', {10538}},      // no description field
      {{"Limit Line Name;L1", "Description;a,b"}, ';', {10539}},  // a comma in it
      {{"Limit Line Name;a,b", "Description;x"}, ';', {}},        // the name check's own
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.lines.join('|').toStdString());
    t.presenter->shown.clear();
    index = 0;
    EXPECT_FALSE(csv.EgCsvReadHeader(b.lines, name, description, b.sep, true, index));
    EXPECT_EQ(shownIds(), b.shown);
  }
  // Silent without show.
  t.presenter->shown.clear();
  index = 0;
  // Neither "x" nor "z" is a header label; with show off the refusal comes through the return
  // value alone.
  EXPECT_FALSE(csv.EgCsvReadHeader({"x,y", "z"}, name, description, ',', false, index));
  EXPECT_TRUE(shownIds().empty());
}

TEST_F(CsvFixture, UnitScalingAndTypeLines) {
  uint8_t unit = 99;
  int index = 0;
  EXPECT_TRUE(csv.EgCsvReadUnit({"X-unit,Hz,ignored"}, unit, ',', 12875, index, true));
  EXPECT_EQ(unit, 10);
  EXPECT_EQ(index, 1);
  index = 0;
  EXPECT_FALSE(csv.EgCsvReadUnit({"X-unit"}, unit, ',', 12875, index, true));
  EXPECT_FALSE(csv.EgCsvReadUnit({"x-unit,Hz"}, unit, ',', 12875, index, true));
  EXPECT_FALSE(csv.EgCsvReadUnit({"X-unit,Hertz"}, unit, ',', 12875, index, true));  // no unit
  EXPECT_FALSE(csv.EgCsvReadUnit({"X-unit,'Hz'"}, unit, ',', 12875, index, true));
  // A refused line does not move the index, so the caller still points at it.
  EXPECT_EQ(index, 0);
  // 10581 is for the line without a unit field; the wrong label, the unknown unit and the quoted
  // one share 10582. The unit label has to match in case.
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10581, 10582, 10582, 10582}));

  t.presenter->shown.clear();
  struct Scale {
    const char* line;
    bool ok;
    uint8_t scale;
  };
  // Unlike the unit line, label and word match in either case and with blanks around the label.
  const Scale scales[] = {{" x-SCALING ,ABSOLUTE", true, 0},
                          {"X-scaling,relative", true, 1},
                          {"X-scaling,Relativ", false, 0},
                          {"X-scaling,Absolute,x", false, 0},
                          {"Y-unit,Absolute", false, 0}};
  for (const Scale& s : scales) {
    uint8_t scale = 9;
    index = 0;
    EXPECT_EQ(csv.EgCsvReadXScale({s.line}, scale, ',', 12876, index, true), s.ok) << s.line;
    EXPECT_EQ(index, s.ok ? 1 : 0);
    if (s.ok) {
      EXPECT_EQ(scale, s.scale);
    }
  }
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10583, 10585, 10583}));

  t.presenter->shown.clear();
  int16_t type = 9;
  index = 0;
  // Split at ";" the data line is one field, which is accepted as a file without a type line. The
  // index stays at 0, and the next call relies on that because it is not reset.
  EXPECT_TRUE(csv.EgCsvReadTransducerType({"1, 100, 2"}, type, ';', index, true));
  EXPECT_EQ(type, 9);  // one field: nothing read
  EXPECT_TRUE(csv.EgCsvReadTransducerType({"Type,Isotropic"}, type, ',', index, true));
  EXPECT_EQ(type, 2);
  EXPECT_EQ(index, 1);
  index = 0;
  EXPECT_FALSE(csv.EgCsvReadTransducerType({"Type,Other"}, type, ',', index, true));
  EXPECT_EQ(index, 1);  // an unknown type word passes its line
  index = 0;
  EXPECT_FALSE(csv.EgCsvReadTransducerType({"Kind,Primary"}, type, ',', index, true));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(shownIds(), (std::vector<int32_t>{10580, 10580}));
}

TEST_F(CsvFixture, StandardLineReaders) {
  eg.EgInitLists(t->lang, 13);  // TV standards
  eg.EgInitLists(t->lang, 7);   // standard types
  eg.EgInitLimits({});
  using Reader = std::function<bool(const QStringList&, double&, int&)>;
  const int32_t L = 12875;  // the label "X-unit" stands for any label
  // Copies the byte out only after a successful read, so a refused line leaves v at its start
  // value, which the loop checks.
  const auto byte = [](auto read) {
    return [read](const QStringList& l, double& v, int& i) {
      uint8_t b = 99;
      const bool ok = read(l, b, i);
      if (ok) v = b;
      return ok;
    };
  };
  const Reader dbl = [&](const QStringList& l, double& v, int& i) {
    return csv.EgCsvReadDouble(l, v, ';', L, i);
  };
  const Reader integer = [&](const QStringList& l, double& v, int& i) {
    int16_t n = 0;
    const bool ok = csv.EgCsvReadInteger(l, n, ';', L, i);
    if (ok) v = n;
    return ok;
  };
  const Reader rbw = [&](const QStringList& l, double& v, int& i) {
    return csv.EgCsvReadRbw(l, v, ';', L, i);
  };
  const Reader nonNegative = [&](const QStringList& l, double& v, int& i) {
    return csv.EgCsvReadNonNegative(l, v, ';', L, i);
  };
  const Reader detector = byte([&](const QStringList& l, uint8_t& b, int& i) {
    return csv.EgCsvReadDetector(l, b, ';', L, i);
  });
  const Reader type = byte([&](const QStringList& l, uint8_t& b, int& i) {
    return csv.EgCsvReadStandardType(l, b, ';', L, i);
  });
  const Reader tv = byte([&](const QStringList& l, uint8_t& b, int& i) {
    return csv.EgCsvReadTvStandard(l, b, ';', L, i);
  });
  const Reader onOff = byte([&](const QStringList& l, uint8_t& b, int& i) {
    return csv.EgCsvReadOnOff(l, b, ';', L, i);
  });
  const Reader bits = byte([&](const QStringList& l, uint8_t& b, int& i) {
    return csv.EgCsvReadBitstream(l, b, ';', L, i);
  });
  const Reader unitCode = byte([&](const QStringList& l, uint8_t& b, int& i) {
    return csv.EgCsvReadUnitCode(l, b, ';', L, i);
  });
  struct Case {
    const char* name;
    Reader read;
    const char* line;
    std::optional<double> value;  // empty: refused
  };
  // "1,5E3" is 1.5 times 1000, and in "1.234,5" the comma is the decimal sign and the point a
  // thousands separator, giving 1234.5. A detector word must match whole, as "Peaky" shows, but an
  // unknown TV standard falls back to 1.
  const Case cases[] = {
      {"double", dbl, " x-UNIT ;1,5E3", 1500},  // label in any case, decimal comma
      {"double", dbl, "X-unit;1.234,5", 1234.5},
      {"double", dbl, "X-unit;abc", {}},
      {"double", dbl, "X-unit;1;2", {}},  // three fields
      {"double", dbl, "X-unit", {}},      // one field, no error
      {"double", dbl, "Y-unit;1", {}},
      {"integer", integer, "X-unit;12,5", 12},  // halves to even
      {"rbw", rbw, "X-unit;0", 1},              // clamped
      {"rbw", rbw, "Y-unit;5", {}},             // another label is not stored
      {"non-negative", nonNegative, "X-unit;2,5", 2.5},
      {"non-negative", nonNegative, "X-unit;-1", {}},
      {"detector", detector, "X-unit;RMS", 3},
      {"detector", detector, "X-unit;Peak", 2},
      {"detector", detector, "X-unit;Peaky", {}},
      {"type", type, "X-unit;TDMA Power", 2},
      {"type", type, "X-unit;DVB-T/H", {}},  // no channel-power kind: refused
      {"tv", tv, "X-unit;ISDB-T", 2},
      {"tv", tv, "X-unit;Something", 1},  // DVB-T/H fallback
      {"on/off", onOff, "X-unit;On", 1},
      {"on/off", onOff, "X-unit;Maybe", {}},
      {"bitstream", bits, "X-unit;Low Priority", 1},
      {"bitstream", bits, "X-unit;Medium", {}},
      {"unit", unitCode, "X-unit;dBuV", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.line);
    // No case expects -7, so it marks a value that the reader did not store.
    double v = -7;
    int index = 0;
    EXPECT_EQ(c.read({c.line, "next"}, v, index), c.value.has_value());
    EXPECT_EQ(index, c.value ? 1 : 0);
    EXPECT_EQ(v, c.value.value_or(-7));
  }
  // These readers refuse without a message, so the caller has to report the failure.
  EXPECT_TRUE(shownIds().empty());
}

TEST_F(CsvFixture, TransducerValue) {
  double v = 0;
  // 250 is above the upper bound of 200 and is clamped to it; the read still succeeds.
  EXPECT_TRUE(csv.EgReadTransducerValue("250", v, -200, 200, 10556, 4));
  EXPECT_EQ(v, 200);
  EXPECT_FALSE(csv.EgReadTransducerValue("x", v, -200, 200, 10542, 4));
  // The list has one text, so the clamping above showed nothing. The 4 passed as the last argument
  // is the line number in it.
  EXPECT_EQ(shownTexts(), std::vector<QString>{"Error in reading data line 4 format"});
}

TEST_F(CsvFixture, StatusMessages) {
  test::FakeTableLibrary lib;
  lib.exceptionText = "Invalid limit line";
  struct Case {
    int16_t code;
    int32_t line;
    std::vector<QString> shown;
  };
  // Codes 53 and 75 have a text of their own. Codes 7, -1 and 30 have none, so the general text is
  // shown with the library's exception text after it. Code 0 shows nothing. None of the texts
  // holds the line number.
  const Case cases[] = {
      {0, 5, {}},
      {53, 5, {"File I/O Serialisation WriteError"}},
      {7, 3, {"File I/O Unspecified Exception Invalid limit line"}},
      {-1, -1, {"File I/O Unspecified Exception Invalid limit line"}},
      {30, 2, {"File I/O Unspecified Exception Invalid limit line"}},  // no 10593..10634
      {75, -1, {"File I/O Invalid Ascending order"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    t.presenter->shown.clear();
    ReportTableFileError(t->msg, lib, c.code, c.line, true);
    EXPECT_EQ(shownTexts(), c.shown);
    t.presenter->shown.clear();
    // The same code with the last argument false must show nothing, also for codes that have a
    // text.
    ReportTableFileError(t->msg, lib, c.code, c.line, false);
    EXPECT_TRUE(shownTexts().empty());
  }
}

}  // namespace
}  // namespace vdk
