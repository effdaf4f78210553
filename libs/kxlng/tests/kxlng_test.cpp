#include <gtest/gtest.h>
#include <kxlng/kxlng.h>
#include <platform/autostr.h>
#include <testsupport/locale.h>

#include <climits>
#include <string>
#include <vector>

#include "runtime.h"

namespace kxlng {
const TableView& FixtureTable();  // tests/fixture.tsv
}

namespace {

using kxlng::FetchText;
using kxlng::FixtureTable;
using kxlng::FormatText;
using kxlng::kMaxTextBytes;

// The bytes of an automation string, which is then freed.
std::string Take(char* s) {
  EXPECT_NE(s, nullptr);
  platform::AutoStr owned(s);
  return owned.bytes();
}

TEST(KxlngTexts, QuotedTextsComeBackByteForByte) {
  struct Case {
    uint32_t id;
    std::string text;
  };
  const Case cases[] = {
      {8000, "ENU"},
      {10004, "&Close"},
      {10012, "Connecting to @2."},  // placeholders are the program's business
      {10020, "Loading %s."},        // no arguments: "%s" stays
      {10407, "%s Exists\n\nOverwrite?"},
      {10086, "Start connecting to "},  // trailing blank
      {10715, " "},
      {11264, "  Carrier Offset"},  // leading blanks
      {12356, "\xB0"},              // degree sign, one Windows-1252 byte
      {10225, "Q&&T\xAE TXView"},
      {12384, "\""},
      {10647, "File I/O Invalid        Number of Tranducer factors"},
      {12416, "%d"},
      {13050, "Cable Model Control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Take(LngGetStr(c.id, "default")), c.text);
  }
}

TEST(KxlngTexts, MissingNumberGivesTheDefaultUnformatted) {
  for (uint32_t id : {9999u, 0u, 10003u, 13211u, UINT32_MAX}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Take(LngGetStr(id, "dflt %s_")), "dflt %s_");
    EXPECT_EQ(Take(LngGetStr1Arg(id, "dflt %s_", "abc")), "dflt %s_");
    EXPECT_EQ(Take(LngGetStr3Arg(id, "%s%s", "a", "b", "c")), "%s%s");
    EXPECT_EQ(Take(LngGetStr(id, nullptr)), "");
  }
}

TEST(KxlngFormat, ArgumentsFillTheTextAndNothingElse) {
  EXPECT_EQ(Take(LngGetStr1Arg(10020, "", "abc")), "Loading abc.");
  EXPECT_EQ(Take(LngGetStr2Arg(10018, "", "3", "7")), "Printing page 3 of 7. Please wait ...");
  // More "%s" than arguments: the rest stays empty; nothing is read beyond the call's arguments.
  EXPECT_EQ(Take(LngGetStr1Arg(10018, "", "3")), "Printing page 3 of . Please wait ...");
  // An argument is copied, never read as a format.
  EXPECT_EQ(Take(LngGetStr1Arg(10020, "", "%s%n%x%%")), "Loading %s%n%x%%.");
  EXPECT_EQ(Take(LngGetStr1Arg(10020, "", nullptr)), "Loading .");
  EXPECT_EQ(Take(LngGetStr3Arg(10433, "", "C:\\data", "denied", "unused")),
            "Unable to create the folder C:\\data\n\ndenied");
  EXPECT_EQ(Take(LngGetStrArgs(10433, "", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j")),
            "Unable to create the folder a\n\nb");
  // Units that hold "%" come back as they stand when formatted.
  EXPECT_EQ(Take(LngGetStr1Arg(12416, "", "x")), "%d");
  EXPECT_EQ(Take(LngGetStr1Arg(10929, "", "x")), "% Power Bandwidth");
}

TEST(KxlngFormat, FormatterCases) {
  struct Case {
    std::string format;
    std::vector<const char*> args;
    std::string expected;
  };
  const Case cases[] = {
      {"100%%", {}, "100%"},
      {"50%", {}, "50%"},
      {"%d %s", {"x"}, "%d x"},  // other conversions are copied and take no argument
      {"%s|%s", {nullptr, "b"}, "|b"},
      {"%s%s%s%s%s%s%s%s%s%s%s", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "0123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatText(c.format, c.args), c.expected);
  }
}

TEST(KxlngFormat, ResultStopsAtTheBufferAndArgumentsAreReadNoFurther) {
  const std::string big(5000, 'x');
  const char* args[] = {big.c_str(), "tail"};
  EXPECT_EQ(FormatText("<%s>%s", args), "<" + std::string(kMaxTextBytes - 1, 'x'));

  // An argument as long as the room left, without a terminating NUL: the formatter must stop
  // at the room, not look for the NUL (AddressSanitizer guards the heap block's end).
  std::vector<char> exact(kMaxTextBytes - 2, 'y');
  const char* unterminated[] = {exact.data()};
  std::string out = FormatText("ab%s", unterminated);
  EXPECT_EQ(out, "ab" + std::string(kMaxTextBytes - 2, 'y'));
}

TEST(KxlngContinuation, JoinsFollowingNumbers) {
  struct Case {
    uint32_t id;
    std::string text;
  };
  const Case cases[] = {
      {100, "abcd"},           // two letters continued by two letters
      {110, "ab_"},            // the next number is missing: "_" stays
      {120, "ab"},             // a one-letter continuation is dropped
      {130, "_"},              // a lone underscore is not a continuation
      {140, "one two three"},  // a chain
      {150, "ayz"},            // after a dropped one the new last "_" continues
      {160, ""},               // everything dropped: an empty text, not the default
      {UINT32_MAX, "ab_"},     // the last number has no next one (no wrap to 0)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto text = FetchText(FixtureTable(), c.id);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.text);
  }
  EXPECT_FALSE(FetchText(FixtureTable(), 111));
}

TEST(KxlngContinuation, JoinStaysWithinTheTextBuffer) {
  auto text = FetchText(FixtureTable(), 200);  // 2045 letters, "_", then "bbbb"
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, std::string(2045, 'a') + "bb");
}

TEST(KxlngContinuation, JoinedTextIsFormattedAsAWhole) {
  const char* args[] = {"abc"};
  EXPECT_EQ(FormatText(*FetchText(FixtureTable(), 170), args), "Value abc");
}

TEST(KxlngTable, SourceEscapesAndCodePage) {
  EXPECT_EQ(FetchText(FixtureTable(), 400), "tab\there \"q\" back\\slash\nline");
  EXPECT_EQ(FetchText(FixtureTable(), 401), "\xB0\xE9\x80");
}

TEST(KxlngCtrlSize, ReadsUpToFourIntegers) {
  constexpr int32_t kUntouched = 777;
  struct Case {
    uint32_t id;
    int16_t count;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      {300, 4, {12, -3, 4, 5}},  // blanks around commas, signs, words behind
      {301, 1, {7}},             // a semicolon ends the list
      {302, 0, {}},              // begins with a letter
      {303, 1, {INT32_MIN}},     // wraps as 32-bit arithmetic does
      {304, 1, {1215752191}},    // 99999999999 modulo 2^32
      {305, 4, {1, 2, 3, 4}},    // a fifth integer is ignored
      {306, 1, {1}},             // an empty field ends the list
      {307, 0, {}},              // no blank between sign and digits
      {999, 0, {}},              // missing number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int32_t v[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    int32_t* const out[4] = {&v[0], &v[1], &v[2], &v[3]};
    EXPECT_EQ(kxlng::ParseCtrlSize(kxlng::LoadText(FixtureTable(), c.id), out), c.count);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(v[i], i < c.values.size() ? c.values[i] : kUntouched) << "output " << i;
    }
  }
}

TEST(KxlngCtrlSize, ExportReadsTheEnglishTableAndSkipsNullOutputs) {
  int32_t a = 9, b = 9, c = 9, d = 9;
  EXPECT_EQ(LngGetCtrlSize(11258, &a, &b, &c, &d), 1);  // the text "5"
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 9);
  EXPECT_EQ(LngGetCtrlSize(10004, &a, &b, &c, &d), 0);  // "&Close"
  EXPECT_EQ(LngGetCtrlSize(9999, &a, &b, &c, &d), 0);
  EXPECT_EQ(LngGetCtrlSize(11258, nullptr, nullptr, nullptr, nullptr), 1);

  int32_t second = 0;
  int32_t* const out[4] = {nullptr, &second, nullptr, nullptr};
  EXPECT_EQ(kxlng::ParseCtrlSize("1, 2", out), 2);
  EXPECT_EQ(second, 2);
}

TEST(KxlngCtrlSize, NumbersReadTheSameInACommaLocale) {
  vdk::test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  int32_t v[4] = {};
  int32_t* const out[4] = {&v[0], &v[1], &v[2], &v[3]};
  EXPECT_EQ(kxlng::ParseCtrlSize("-12, +34,5 ,2147483647", out), 4);
  EXPECT_EQ(v[0], -12);
  EXPECT_EQ(v[1], 34);
  EXPECT_EQ(v[2], 5);
  EXPECT_EQ(v[3], INT32_MAX);
  // "1,5" is two numbers, not one and a half.
  EXPECT_EQ(kxlng::ParseCtrlSize("1,5", out), 2);
  EXPECT_EQ(LngGetCtrlSize(11258, &v[0], nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(v[0], 5);
}

TEST(KxlngTable, EnglishTableKeepsItsRules) {
  // A stray final "_" would silently join a text with the next number; an overlong text would
  // be cut by the text buffer.
  const kxlng::TableView& table = kxlng::BuiltinTable();
  for (const kxlng::Entry& e : table.entries()) {
    std::string_view text = table.Find(e.id);
    ASSERT_FALSE(text.empty()) << e.id;
    EXPECT_LE(text.size(), kMaxTextBytes) << e.id;
    if (text.size() >= 2) {
      EXPECT_NE(text.back(), '_') << e.id;
    }
  }
}

}  // namespace
