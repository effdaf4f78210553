// Catalog replies of both layouts, their limits and hostile entry names.
#include "catalog.h"

#include <gtest/gtest.h>

#include <array>

namespace kxscpi::testing {
namespace {

// Joins name and extension of each entry with "|", so one comparison checks which entries were
// kept and their order.
std::string Names(const ParsedCatalog& c) {
  std::string out;
  for (const auto& e : c.entries) out += (out.empty() ? "" : "|") + e.name + e.extension;
  return out;
}

// The dated layout puts the day first: "01-02-2013" is 1 February, so month 2 and day 1 are
// expected. The blanks before date and time are part of the layout.
TEST(Catalog, DatedFileEntry) {
  const ParsedCatalog c =
      ParseCatalog("1000,2000,data,.set,12, 01-02-2013, 10:20:30,", CatalogKind::Files);
  EXPECT_TRUE(c.headerValid);
  EXPECT_EQ(c.usedBytes, 1000u);
  EXPECT_EQ(c.freeBytes, 2000u);
  ASSERT_EQ(c.entries.size(), 1u);
  const FileProps& e = c.entries[0];
  EXPECT_EQ(e.name, "data");
  EXPECT_EQ(e.extension, ".set");
  EXPECT_EQ(e.isDirectory, 0);
  EXPECT_EQ(e.size, 12u);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array{e.year, e.month, e.day, e.hour, e.minute, e.second}),
            (std::array<int16_t, 6>{2013, 2, 1, 10, 20, 30}));
}

// In this layout the date is six numbers, year first, and the extension comes without its dot. A
// dot is added only when there is an extension, so README stays bare.
TEST(Catalog, NumericFileEntryGetsItsDot) {
  const ParsedCatalog c =
      ParseCatalog("1000,2000,b,set,12,2013,02,01,10,20,30", CatalogKind::Files);
  ASSERT_EQ(c.entries.size(), 1u);
  EXPECT_EQ(c.entries[0].name + c.entries[0].extension, "b.set");
  EXPECT_EQ(c.entries[0].year, 2013);
  EXPECT_EQ(c.entries[0].second, 30);
  const ParsedCatalog bare = ParseCatalog("0,0,README,,1,2013,02,01,10,20,30,", CatalogKind::Files);
  ASSERT_EQ(bare.entries.size(), 1u);
  EXPECT_EQ(bare.entries[0].name + bare.entries[0].extension, "README");
}

// A name the instrument padded with blanks is listed without them, and kept with them as the
// name to ask the instrument for; a name without padding keeps none.
TEST(Catalog, PaddedNamesKeepTheirBlanksForTheInstrument) {
  struct Case {
    const char* text;
    const char* name;
    const char* padded;
  };
  for (const Case& c : {Case{"0,0,pad   ,.set,1, 01-02-2013, 10:20:30,", "pad", "pad   .set"},
                        Case{"0,0,pad  ,set,1,2013,02,01,10,20,30,", "pad", "pad  .set"},
                        Case{"0,0, lead,.set,1, 01-02-2013, 10:20:30,", "lead", ""},
                        Case{"0,0,plain,.set,1, 01-02-2013, 10:20:30,", "plain", ""}}) {
    // Only trailing blanks count as padding: " lead" is listed trimmed but keeps no padded form.
    // The padded form includes the extension with its dot, even where the reply sent "set" without
    // one.
    const ParsedCatalog p = ParseCatalog(c.text, CatalogKind::Files);
    ASSERT_EQ(p.entries.size(), 1u) << c.text;
    EXPECT_EQ(p.entries[0].name, c.name) << c.text;
    EXPECT_EQ(p.entries[0].padded, c.padded) << c.text;
  }
}

// Folder entries have neither extension nor size, so the date follows the name directly. The last
// entry counts with or without a closing comma.
TEST(Catalog, FolderEntriesOfBothLayouts) {
  for (const char* text : {"0,0,sub,2014,01,31,23,59,58", "0,0,sub, 31-01-2014, 23:59:58,"}) {
    const ParsedCatalog c = ParseCatalog(text, CatalogKind::Folders);
    ASSERT_EQ(c.entries.size(), 1u) << text;
    EXPECT_EQ(c.entries[0].name, "sub");
    EXPECT_EQ(c.entries[0].extension, "");
    EXPECT_EQ(c.entries[0].isDirectory, 1);
    EXPECT_EQ(c.entries[0].day, 31);
    EXPECT_EQ(c.entries[0].second, 58);
  }
}

TEST(Catalog, MalformedEntriesAreSkippedAndReadingGoesOn) {
  // One-digit month and day, a too-short time, a letter in the year, then a good entry.
  const ParsedCatalog c = ParseCatalog(
      "0,0,a,set,1,2013,2,1,10,20,30,c,.set,1, 01-02-2013, 10:2,x,.set,1, 01-02-20a3, 10:20:30,"
      "d,.set,1, 01-02-2013, 10:20:30,",
      CatalogKind::Files);
  EXPECT_EQ(Names(c), "d.set");
  // One count per bad entry shows that the remaining fields of a skipped entry were not taken for
  // further entries.
  EXPECT_EQ(c.refused, 3u);
}

TEST(Catalog, NamesThatWouldLeaveTheirFolderAreRefused) {
  // The six bad entries are a parent reference, a backslash path, an absolute path, a drive
  // prefix, a control character and a path hidden in the extension, so checking the name alone
  // would not do. The "\x01" literal is split because the "b" after it would otherwise be read as
  // another hex digit.
  const ParsedCatalog files = ParseCatalog(
      "0,0,..,,0, 01-01-2020, 00:00:00,..\\..\\evil,.set,5, 01-01-2020, 00:00:00,"
      "/etc/passwd,,5, 01-01-2020, 00:00:00,c:,.set,5, 01-01-2020, 00:00:00,"
      "a\x01"
      "b,.set,5, 01-01-2020, 00:00:00,ok,../x,5, 01-01-2020, 00:00:00,"
      "good,.set,5, 01-01-2020, 00:00:00,",
      CatalogKind::Files);
  EXPECT_EQ(Names(files), "good.set");
  EXPECT_EQ(files.refused, 6u);
  const ParsedCatalog folders = ParseCatalog(
      "0,0,.., 01-01-2020, 00:00:00,a\\b, 01-01-2020, 00:00:00,., 01-01-2020, 00:00:00,"
      "sub, 01-01-2020, 00:00:00,",
      CatalogKind::Folders);
  EXPECT_EQ(Names(folders), "sub");
}

TEST(Catalog, LimitsOfOneReply) {
  std::string text = "0,0,";
  // 2500 well-formed entries exceed the cap, so the list is cut there and the reply is not
  // rejected as a whole.
  for (int i = 0; i < 2500; ++i) text += "f" + std::to_string(i) + ",.set,1, 01-01-2020, 00:00:00,";
  EXPECT_EQ(ParseCatalog(text, CatalogKind::Files).entries.size(), kMaxReplyEntries);

  // The limit applies to the name without its extension: 254 characters plus ".set" pass, although
  // together they make 258, while 255 are refused.
  const std::string n254(254, 'n'), n255(255, 'n');
  EXPECT_EQ(ParseCatalog("0,0," + n254 + ",.set,1, 01-01-2020, 00:00:00,", CatalogKind::Files)
                .entries.size(),
            1u);
  EXPECT_EQ(ParseCatalog("0,0," + n255 + ",.set,1, 01-01-2020, 00:00:00,", CatalogKind::Files)
                .entries.size(),
            0u);
}

TEST(Catalog, HeaderCases) {
  struct Case {
    const char* text;
    bool valid;
    uint64_t used, free;
  };
  // Each number needs its closing comma, so "1000,2000" is no valid header while "1000,2000," is.
  // The sizes above 4 GB would not fit in 32 bits.
  const Case cases[] = {
      {"1000,2000,", true, 1000, 2000},
      {"5000000000,6000000000,", true, 5'000'000'000, 6'000'000'000},  // above 4 GB
      {"1000", false, 0, 0},
      {"1000,2000", false, 0, 0},
      {"x,y,data,.set,12, 01-02-2013, 10:20:30,", false, 0, 0},
      {"", false, 0, 0},
  };
  // A bad header leaves both sizes at zero and yields no entries, even where a well-formed entry
  // follows it, as after "x,y".
  for (const auto& c : cases) {
    const ParsedCatalog p = ParseCatalog(c.text, CatalogKind::Files);
    EXPECT_EQ(p.headerValid, c.valid) << c.text;
    EXPECT_EQ(p.usedBytes, c.used) << c.text;
    EXPECT_EQ(p.freeBytes, c.free) << c.text;
    EXPECT_TRUE(p.entries.empty()) << c.text;
  }
  // A folder reply's header is not read as numbers.
  EXPECT_EQ(ParseCatalog("a,b,sub, 01-01-2020, 00:00:00,", CatalogKind::Folders).entries.size(),
            1u);
}

// The whole text must be one number, with blanks allowed around it but not after the sign. Taking
// the leading 0 of "0abc" would turn an unreadable answer into "no error".
TEST(ErrorCode, OnlyANumberCounts) {
  struct Case {
    const char* text;
    bool number;
    long code;
  };
  const Case cases[] = {{"0", true, 0},     {" 0 ", true, 0},
                        {"+0", true, 0},    {"-256", true, -256},
                        {"113", true, 113}, {"", false, 0},
                        {"abc", false, 0},  {"0abc", false, 0},
                        {"- 1", false, 0},  {"0,\"No error\"", false, 0}};
  for (const auto& c : cases) {
    // The preset value matches no case, so a parse that reports success without storing a code is
    // caught.
    long code = 12345;
    EXPECT_EQ(ParseErrorCode(c.text, code), c.number) << c.text;
    if (c.number) {
      EXPECT_EQ(code, c.code) << c.text;
    }
  }
}

}  // namespace
}  // namespace kxscpi::testing
