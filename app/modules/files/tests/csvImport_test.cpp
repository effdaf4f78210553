// The text layer of the CSV import: lines, kinds, the separator, the sweep count and the columns
// of each sweep, read back from what the export writes.
#include "modules/files/csvImport.h"

#include <gtest/gtest.h>

#include "modules/items/statusText.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

struct CsvImport : ::testing::Test {
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  const Lang& lang = t->lang;
};

TEST_F(CsvImport, KindByTheFirstLineInAnyCaseAndTheThirdLineExactly) {
  struct Case {
    QStringList lines;
    std::optional<int16_t> kind;
  } const cases[] = {
      {{"cable model name;x", "", ""}, 0},
      {{"LIMIT LINE NAME", "a"}, 1},
      {{"Transducer Name;t", ""}, 3},
      {{"Channel Table Name"}, 6},
      {{"Name;a;", "x", "Standard;Channel Power"}, 7},
      {{"Name;a;", "x", "Standard;channel power"}, kCsvKindSweep},
      {{"Name;a;", "x", "Occupied Bandwidth"}, 8},
      {{"Name;a;", "x", "TDMA Power"}, 9},
      {{"Name;a;", "x", "SEM"}, 12},
      {{"Name;a;", "Span;1;Hz", ""}, kCsvKindSweep},
      {{"Name;a;", ""}, std::nullopt},  // too short to tell: an error of the import
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetectCsvKind(lang, c.lines), c.kind) << c.lines.join("|").toStdString();
}

TEST_F(CsvImport, SeparatorBehindNameAndSweepCounts) {
  EXPECT_EQ(CsvGetSweepSeparator(lang, "Name;a"), QChar(';'));
  EXPECT_EQ(CsvGetSweepSeparator(lang, "Name\ta"), QChar('\t'));
  EXPECT_EQ(CsvGetSweepSeparator(lang, "Name,a"), QChar(','));
  EXPECT_EQ(CsvGetSweepSeparator(lang, "Names;a"), std::nullopt);
  EXPECT_EQ(CsvGetSweepSeparator(lang, "Name"), std::nullopt);
  const std::pair<int, int> counts[] = {{3, 1},  {4, 2},  {7, 2},  {8, 2},  {11, 3},
                                        {12, 4}, {15, 4}, {16, 4}, {17, 5}, {1, 1}};
  for (auto [fields, sweeps] : counts) EXPECT_EQ(CsvSweepCount(fields), sweeps) << fields;
  // More than four sweeps are refused.
  EXPECT_FALSE(CsvSplitColumns({"Name", QString(16, ';')}, ';'));
}

TEST_F(CsvImport, ColumnsOfEachSweepWithQuotedFields) {
  // The name as the status text writes it: quoted, its quote doubled.
  const QString name = "a;b\"c";
  const QByteArray file = "Name;" + CsvQuoteField(name, ";").toLatin1() +
                          ";;;Name;x;\r\nSpan;1;MHz;;Span;2;kHz\r\n;;\r\n\r\n"
                          "Freq. [Hz];Magnitude [dBm]; ;;Freq. [Hz];Magnitude [dBm]; \r\n"
                          "1;2; ;;3;4; \r\n";
  const QStringList lines = CsvReadLines(file);
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines.back(), "");
  const auto columns = CsvSplitColumns(lines, ';');
  ASSERT_TRUE(columns);
  ASSERT_EQ(columns->size(), 2u);
  EXPECT_EQ((*columns)[1].lineCount(), 7);
  const CsvSweepColumns& a = (*columns)[0];
  const CsvSweepColumns& b = (*columns)[1];
  EXPECT_EQ(a.at(1, 0), name);
  EXPECT_EQ(a.at(4, 0), "Name");  // the next sweep's first fields are seen too
  EXPECT_EQ(b.at(1, 0), "x");
  EXPECT_EQ(b.at(2, 1), "kHz");
  EXPECT_EQ(a.at(0, 4), "Freq. [Hz]");
  EXPECT_EQ(b.at(1, 5), "4");
  EXPECT_EQ(b.at(6, 5), "");  // beyond the line
  EXPECT_EQ(a.at(0, 3), "");  // the empty line
  // Quoted fields: doubled quotes, text after the closing quote, an unclosed quote; a final
  // separator gives one more empty field, an empty line none.
  const CsvFields f("\"x\"\"\";\"\";\"a;b\"c;\"open\r\n\r\n;", ';');
  ASSERT_EQ(f.lineCount(), 3);
  const std::vector<std::string_view> first = {"x\"", "", "a;bc", "open"};
  ASSERT_EQ(f.fieldCount(0), qsizetype(first.size()));
  for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(f.field(0, qsizetype(k)), first[k]) << k;
  EXPECT_EQ(f.fieldCount(1), 0);
  EXPECT_EQ(f.fieldCount(2), 2);
  EXPECT_EQ(f.field(2, 5), "");
  // A lone CR or LF ends no line.
  EXPECT_EQ(CsvReadLines("x\r\na\rb\nc"), (QStringList{"x", "a\rb\nc"}));
}

TEST(CsvEncoding, ReadsUtf8FilesAndOlderWindows1252Ones) {
  // The encoding is the whole file's: valid UTF-8 is read as such, anything else as
  // Windows-1252 (where "\xc2\xb0" would be two characters).
  const struct {
    QByteArray bytes;
    bool utf8;
    const char* lines;  // as UTF-8, lines joined by "|"
  } cases[] = {
      {"Name;a \xc2\xb0;\r\nUnit;\xc2\xb5V", true, "Name;a \xc2\xb0;|Unit;\xc2\xb5V"},
      {"Name;a \xb0;\r\nUnit;\xb5V \x80", false, "Name;a \xc2\xb0;|Unit;\xc2\xb5V \xe2\x82\xac"},
      // One stray 1252 byte makes the whole file 1252, the UTF-8-looking pair too.
      {"a \xc2\xb0\r\nb \xb0", false, "a \xc3\x82\xc2\xb0|b \xc2\xb0"},
      {"plain\r\n", true, "plain|"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvReadLines(c.bytes).join('|'), QString::fromUtf8(c.lines)) << c.lines;
    const CsvFields fields(c.bytes, ';');
    EXPECT_EQ(fields.utf8(), c.utf8) << c.lines;
    const auto columns = CsvSplitColumns(c.bytes, ';');
    ASSERT_TRUE(columns);
    EXPECT_EQ((*columns)[0].at(1, 0),
              QString::fromUtf8(c.lines).section('|', 0, 0).section(';', 1, 1))
        << c.lines;
  }
}

}  // namespace
}  // namespace vdk
