/*
 * Checks the library's flat C helpers: string conversion, path splitting, number helpers, a byte
 * scrambler, block and file helpers, and the save dialog's name rules. Strings the calls allocate
 * are released through AutoStr, Bytes or GenCstrFree. The file tests share a fixture that holds
 * one block handle and a temporary directory. The dialog tests install hooks, and the scripted
 * dialog calls back into the library's rules as a real one would. The global script carries input
 * to that dialog and its observations back, so it is reset before each use.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/autostr.h>
#include <sys/stat.h>
#include <testsupport/files.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {
namespace helpers_test {

using platform::AutoStr;

namespace {

// Takes ownership: the temporary AutoStr frees the string when the statement ends, so the pointer
// must not be used again after this call.
std::string Bytes(const char* autoStr) {
  return AutoStr(const_cast<char*>(autoStr)).bytes();
}

TEST(Strings, CtoBstrEightBitAndWide) {
  AutoStr narrow(GenCtoBstr("abc", nullptr, 0));
  EXPECT_EQ(narrow.byteLength(), 3u);
  EXPECT_EQ(narrow.bytes(), "abc");

  AutoStr wide(GenCtoBstr("ab\xE9\x80", nullptr, 1));  // é and the euro sign in Windows-1252
  EXPECT_EQ(wide.utf16(), u"ab\u00E9\u20AC");

  // The length argument counts source characters: 2 of 6 gives "ab". Zero still gives an
  // allocated, empty string, and a negative length counts as zero.
  AutoStr part(GenCtoBstrLen("abcdef", nullptr, 2, 1));
  EXPECT_EQ(part.utf16(), u"ab");
  AutoStr none(GenCtoBstrLen("abc", nullptr, 0, 1));
  EXPECT_NE(none.get(), nullptr);
  EXPECT_EQ(none.byteLength(), 0u);
  AutoStr negative(GenCtoBstrLen("abc", nullptr, -4, 0));
  EXPECT_EQ(negative.byteLength(), 0u);

  // An old string in the variable is freed and replaced (the sanitizer build sees a leak or a
  // double free if not).
  char* var = GenCtoBstr("first", nullptr, 0);
  // Result and variable are the same pointer, so releasing var once through Bytes releases both.
  char* made = GenCtoBstr("second", &var, 0);
  EXPECT_EQ(made, var);
  EXPECT_EQ(Bytes(var), "second");
}

TEST(Strings, BtoCstr) {
  AutoStr abc = AutoStr::FromBytes("abc");
  char* fresh = GenBtoCstr(static_cast<char*>(abc.get()), nullptr, 0);
  ASSERT_NE(fresh, nullptr);
  // Compares four bytes so that the terminator is checked too; the explicit length keeps the NUL
  // in the expected string.
  EXPECT_EQ(std::string(fresh, 4), std::string("abc\0", 4));
  GenCstrFree(fresh);

  AutoStr wide = AutoStr::FromUtf16(u"x\u00E9\u20AC");
  // Filled with '#' so that a missing terminator would show up as trailing characters in the
  // comparison.
  char buf[8] = "#######";
  EXPECT_EQ(GenBtoCstr(static_cast<char*>(wide.get()), buf, 1), buf);
  EXPECT_STREQ(buf, "x\xE9\x80");

  // A character without an 8-bit form is refused, not replaced.
  AutoStr greek = AutoStr::FromUtf16(u"a\u03A9");
  EXPECT_EQ(GenBtoCstr(static_cast<char*>(greek.get()), buf, 1), nullptr);
  // The buffer still held the previous result, so this shows that a refused conversion empties it,
  // even though the leading 'a' could be converted.
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GenBtoCstr(static_cast<char*>(greek.get()), nullptr, 1), nullptr);

  // A null source counts as an empty string, and the result is still an allocation that must be
  // freed.
  char* empty = GenBtoCstr(nullptr, nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  GenCstrFree(empty);
}

// The four parts joined give the path again. The folder keeps its last separator, either slash
// separates, and only the last dot after the folder starts the extension: "dir.d/file" has none.
TEST(Strings, SplitPath) {
  struct Case {
    const char* path;
    const char *drive, *folder, *name, *ext;
  } cases[] = {
      {"C:\\data\\sweeps\\trace1.set", "C:", "\\data\\sweeps\\", "trace1", ".set"},
      {"/home/u/limits.ABSLIM", "", "/home/u/", "limits", ".ABSLIM"},
      {"C:\\data\\noext", "C:", "\\data\\", "noext", ""},
      {"archive.tar.gz", "", "", "archive.tar", ".gz"},
      {"dir.d/file", "", "dir.d/", "file", ""},
      {"mixed/sep\\x.csv", "", "mixed/sep\\", "x", ".csv"},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    char *drive = nullptr, *folder = nullptr, *name = nullptr, *ext = nullptr;
    GenSplitPath(c.path, &drive, &folder, &name, &ext);
    EXPECT_EQ(Bytes(drive), c.drive);
    EXPECT_EQ(Bytes(folder), c.folder);
    EXPECT_EQ(Bytes(name), c.name);
    EXPECT_EQ(Bytes(ext), c.ext);
  }
}

TEST(Numbers, SwapBitsPowerAndMultiple) {
  // The low eight bits are mirrored and higher bits ignored: 0x12 is 00010010 and becomes
  // 01001000, or 0x48; 0x1F0 counts as 0xF0 and gives 0x0F.
  const std::pair<int32_t, int32_t> swaps[] = {{1, 128}, {0x1F0, 15},  {0xFF, 0xFF},
                                               {0, 0},   {0x12, 0x48}, {-1, 0xFF}};
  for (auto [in, out] : swaps) EXPECT_EQ(GenSwapBits(in), out) << in;

  // Negative input gives 0, and so does anything above 2^30, because the next power, 2^31, does
  // not fit in int32_t.
  const std::pair<int32_t, int32_t> powers[] = {
      {1000, 1024},       {1024, 1024},       {0, 1},        {1, 1}, {3, 4}, {-1, 0},
      {1 << 30, 1 << 30}, {(1 << 30) + 1, 0}, {INT32_MAX, 0}};
  for (auto [in, out] : powers) EXPECT_EQ(GenPower2GE(in), out) << in;

  // The size is the nearest multiple, with halves going away from zero: 7.5 / 5 = 1.5 becomes 2,
  // so 10. The result is negative when exactly one of value and step is, and a zero step gives 0.
  struct {
    double value, step, expected;
  } multiples[] = {
      {7, 5, 5},  {7.5, 5, 10},    {-7.5, 5, -10}, {7, -5, -5}, {0, 5, 0},
      {12, 0, 0}, {2.4, 0.5, 2.5}, {-2, -5, 0},    {-8, -5, 10}};  // both not positive: the sign
                                                                   // flips
  for (const auto& m : multiples) {
    EXPECT_EQ(GenMultiple(m.value, m.step), m.expected) << m.value << " / " << m.step;
  }
}

TEST(Scrambler, RoundTripsAnyBytes) {
  std::vector<std::string> inputs = {"", "a", std::string("\0\0\0", 3), "password 123"};
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  inputs.push_back(all + all);  // longer than every key table, every byte value twice
  for (const auto& in : inputs) {
    AutoStr code(GenEncrypt(in.data(), static_cast<int32_t>(in.size())));
    const std::string text = code.bytes();
    // Each byte becomes two characters from a set of 32, A to Z and 0 to 5, so embedded NULs
    // survive as plain text.
    ASSERT_EQ(text.size(), 2 * in.size());
    for (char c : text) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '5')) << c;
    AutoStr back(GenDecrypt(text.c_str(), static_cast<int32_t>(text.size())));
    EXPECT_EQ(back.bytes(), in);
  }
  // The same bytes at different positions do not give the same code.
  AutoStr zeros(GenEncrypt(std::string(8, '\0').data(), 8));
  EXPECT_NE(zeros.bytes().substr(0, 2), zeros.bytes().substr(2, 2));
  // A length beyond the text stops at its NUL.
  AutoStr shortText(GenDecrypt("AB", 100));
  // The size of the result still follows the argument, not the text: 100 code characters stand for
  // 100 / 2 = 50 bytes.
  EXPECT_EQ(shortText.byteLength(), 50u);
}

class FilesTest : public testing::Test {
 protected:
  // Frees whatever the test left in block_, so a test must keep its current handle there. The
  // handle stays 0 in a test that allocates nothing.
  void TearDown() override { GenElemsFree(&block_); }
  std::string Write(const std::string& name, size_t n) {
    const std::string path = dir_ / name;
    std::string bytes(n, '\0');
    // The pattern repeats every 253 bytes, which does not divide a power-of-two block, so data
    // read from a wrong offset shows. Byte 4095 is 4095 - 16 * 253 = 47.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i % 253);
    vdk::test::WriteAll(path, bytes);
    return path;
  }
  vdk::test::TempDir dir_{"kxgen-h"};
  GenElems block_ = 0;
};

TEST_F(FilesTest, LoadFileIntoBlock) {
  const std::string big = Write("big.bin", 10000);
  ASSERT_EQ(GenElemsAlloc(&block_, 4096, 1, 0), 0);
  EXPECT_EQ(GenLdFile(block_, big.c_str(), 10000), 0);  // the block's size caps the read
  auto* p = static_cast<uint8_t*>(GenElemsLock(&block_));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[4095], 4095 % 253);
  // The block must be unlocked before the calls below, which end with a resize.
  GenElemsUnlock(&block_);

  // Distinct failures: 3 when the file holds fewer bytes than asked for, 2 when it cannot be
  // found, 1 when the handle is zero or unknown.
  EXPECT_EQ(GenLdFile(block_, Write("small.bin", 100).c_str(), 4096), 3);
  EXPECT_EQ(GenLdFile(block_, (dir_ / "missing").c_str(), 10), 2);
  EXPECT_EQ(GenLdFile(0, big.c_str(), 10), 1);
  EXPECT_EQ(GenLdFile(0xDEADBEEF, big.c_str(), 10), 1);
  // Every path left the block unlocked: it can still be resized.
  EXPECT_EQ(GenElemsAlloc(&block_, 8192, 1, 1), 0);
}

TEST_F(FilesTest, CopyBytesIntoBlock) {
  ASSERT_EQ(GenElemsAllocDbl(&block_, 2, 0), 0);  // 16 bytes
  const double v = 2.5;
  // Offset 8 plus 8 bytes ends exactly at the block's 16, the last position allowed; it fills the
  // second double, index 1.
  EXPECT_EQ(GenVbStrToGlobal(block_, 8, reinterpret_cast<const char*>(&v), 8), 0);
  EXPECT_EQ(GenElemsDblGet(&block_, 1), 2.5);
  const char junk[32] = {};
  EXPECT_EQ(GenVbStrToGlobal(block_, 9, junk, 8), 1);  // beyond the block
  // Offset -8 plus 8 bytes ends at 0, so a check of the end alone would let it through.
  EXPECT_EQ(GenVbStrToGlobal(block_, -8, junk, 8), 1);
  EXPECT_EQ(GenVbStrToGlobal(block_, 0, junk, -1), 1);
  EXPECT_EQ(GenVbStrToGlobal(0, 0, junk, 1), 1);
  // The refused copies wrote nothing: zeros from junk at offset 9 would have changed this value.
  EXPECT_EQ(GenElemsDblGet(&block_, 1), 2.5);
  EXPECT_EQ(GenElemsAlloc(&block_, 64, 1, 1), 0);  // unlocked on every path
}

TEST_F(FilesTest, FileDateAndTime) {
  const std::string path = Write("dated.bin", 1);
  std::tm when{};
  when.tm_year = 2014 - 1900;
  when.tm_mon = 4;
  when.tm_mday = 10;
  when.tm_hour = 8;
  when.tm_min = 5;
  when.tm_sec = 30;
  // Lets mktime decide whether daylight saving time applies; a fixed 0 could shift the local hour.
  // Months count from 0 here, so 4 is the 5 expected below.
  when.tm_isdst = -1;
  const time_t t = mktime(&when);
  const timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  int16_t v[6] = {};
  EXPECT_EQ(GenFileDateAndTime(path.c_str(), &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), 0);
  EXPECT_EQ(std::vector<int16_t>(v, v + 6), (std::vector<int16_t>{2014, 5, 10, 8, 5, 30}));
  int16_t untouched = 77;
  EXPECT_EQ(GenFileDateAndTime((dir_ / "missing").c_str(), &untouched, v, v, v, v, v), -1);
  EXPECT_EQ(untouched, 77);
}

// A scripted stand-in for the program's windowing services.
struct Script {
  // Events still waiting; the doEvents hook takes one off per call.
  int pending = 0;
  std::string typed;     // what the user types in the name field
  int32_t switchTo = 0;  // file type picked before OK (0: none)
  bool cancel = false;
  std::string nameField;  // the field after a type change
  std::string seenFilter;
  std::vector<std::string> patterns;
  int32_t requestedIndex = 0;
} script;

// Plays one dialog session and returns a new string, or null for cancel. With no type change,
// *index keeps the value the library passed in. "MyTrace" under filter 1 is corrected to
// "mytrace.set" and comes back as "/work/mytrace.set".
char* ScriptedDialog(const GenSaveDialogRequest* r, int32_t* index) {
  script.seenFilter = r->filter;
  script.requestedIndex = r->filterIndex;
  script.patterns.assign(r->filterPatterns, r->filterPatterns + r->filterCount);
  if (script.cancel) return nullptr;
  std::string field = script.typed;
  if (script.switchTo) {
    *index = script.switchTo;
    // The new index must be stored first, since the rule picks the extension by it: "Lim.set"
    // under filter 3 becomes "lim.abslim".
    field = Bytes(r->nameForFilter(field.c_str(), r->filter, *index));
    script.nameField = field;
  }
  // OK: the dialog takes the rule's correction, if any, and confirms again.
  if (char* fixed = r->confirmName(field.c_str(), r->filter, *index)) field = Bytes(fixed);
  // A corrected name must pass unchanged, or a dialog that confirms again after each correction
  // would never close.
  EXPECT_EQ(r->confirmName(field.c_str(), r->filter, *index), nullptr);
  // The 6 is the length of "/work/".
  return AutoStrAllocBytes(("/work/" + field).data(), uint32_t(field.size() + 6));
}

// The same dialog without the name-field rules: the library's own completion still applies.
char* BareDialog(const GenSaveDialogRequest*, int32_t* index) {
  *index = script.switchTo;
  return AutoStrAllocBytes(script.typed.data(), uint32_t(script.typed.size()));
}

class SaveDialogTest : public testing::Test {
 protected:
  void TearDown() override { GenSetUiHooks(nullptr); }
  static char* Run() {
    return GenFileSaveDlg(1, "File Save", kFilter, 1, 0x80816, "help.chm", 10021, "", "");
  }
  // Label and pattern pairs, numbered from 1. The closing bar ends the fourth pair and does not
  // start a fifth.
  static constexpr const char* kFilter =
      "Datasets (*.set)|*.SET|All files|*.*|Tables|*.ABSLIM;*.RELLIM|Plain|readme|";
};

TEST_F(SaveDialogTest, FilterExtensionRule) {
  GenUiHooks hooks{};
  hooks.fileSaveDialog = [](const GenSaveDialogRequest* r, int32_t*) -> char* {
    // The first pattern of a pair decides, in lower case: "*.ABSLIM;*.RELLIM" gives "abslim". A
    // pattern without a dot, or an index outside 1 to 4, gives an empty string.
    const std::pair<int, std::string> exts[] = {{1, "set"}, {2, "*"}, {3, "abslim"}, {4, ""},
                                                {5, ""},    {0, ""},  {-1, ""}};
    for (const auto& [k, ext] : exts) EXPECT_EQ(Bytes(r->filterExtension(r->filter, k)), ext) << k;
    return nullptr;
  };
  GenSetUiHooks(&hooks);
  EXPECT_EQ(Run(), nullptr);
}

TEST_F(SaveDialogTest, NameFollowsTheFileType) {
  GenUiHooks hooks{};
  hooks.fileSaveDialog = ScriptedDialog;
  GenSetUiHooks(&hooks);
  struct Case {
    std::string typed;
    int32_t switchTo;
    std::string field, result;
  } cases[] = {
      {"MyTrace", 0, "", "/work/mytrace.set"},      // OK without extension: lower case + .set
      {"MyTrace.Txt", 0, "", "/work/MyTrace.Txt"},  // an extension stands as typed
      {"MyTrace.SET", 2, "mytrace.*", "/work/mytrace.*"},  // type change: name, dot, star
      {"Lim.set", 3, "lim.abslim", "/work/lim.abslim"},
      {"Notes", 4, "notes", "/work/notes"},  // a pattern without extension
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    script = Script{};
    script.typed = c.typed;
    script.switchTo = c.switchTo;
    AutoStr path(Run());
    EXPECT_EQ(path.bytes(), c.result);
    EXPECT_EQ(script.nameField, c.field);
  }
  // The script still holds the request of the last case, as it is reset only at the start of each
  // pass.
  EXPECT_EQ(script.seenFilter, kFilter);
  EXPECT_EQ(script.requestedIndex, 1);
  EXPECT_EQ(script.patterns,
            (std::vector<std::string>{"*.SET", "*.*", "*.ABSLIM;*.RELLIM", "readme"}));

  script = Script{};
  script.cancel = true;
  EXPECT_EQ(Run(), nullptr);
}

TEST_F(SaveDialogTest, ChosenPathGetsTheFinalFiltersExtension) {
  GenUiHooks hooks{};
  hooks.fileSaveDialog = BareDialog;
  GenSetUiHooks(&hooks);
  script = Script{};
  // The dot belongs to the folder, so the name counts as having no extension. The index the dialog
  // hands back picks the one to add, and the name's case is kept.
  script.typed = "/data/Run.1/Trace";
  script.switchTo = 3;
  AutoStr path(Run());
  EXPECT_EQ(path.bytes(), "/data/Run.1/Trace.abslim");
}

TEST_F(SaveDialogTest, WindowServicesNeedTheProgram) {
  GenSetUiHooks(nullptr);
  EXPECT_EQ(GenDoEvents(), 0);
  EXPECT_EQ(GenWindowFromPoint(10, 20), 0u);
  EXPECT_EQ(Run(), nullptr);

  GenUiHooks hooks{};
  // The comma expression takes one event off and yields 1, so two pending events give 1, 1, 0.
  hooks.doEvents = [] { return script.pending > 0 ? (script.pending--, 1) : 0; };
  // Keeps the coordinates apart: (10, 20) gives 10020, while swapped arguments would give 20010.
  hooks.windowFromPoint = [](int32_t x, int32_t y) -> uintptr_t { return uintptr_t(x * 1000 + y); };
  GenSetUiHooks(&hooks);
  script = Script{};
  script.pending = 2;
  EXPECT_EQ(GenDoEvents(), 1);
  EXPECT_EQ(GenDoEvents(), 1);
  EXPECT_EQ(GenDoEvents(), 0);
  EXPECT_EQ(GenWindowFromPoint(10, 20), 10020u);
}

}  // namespace

}  // namespace helpers_test
}  // namespace
