#include <gtest/gtest.h>
#include <platform/files.h>
#include <platform/ini.h>
#include <testsupport/files.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {
namespace ini_test {

namespace fs = std::filesystem;
using platform::IniDocument;

namespace {

class IniFile : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return dir_ / name; }
  vdk::test::TempDir dir_{"ini-test"};
};

}  // namespace

TEST(Ini, LookupRules) {
  IniDocument d;
  d.parse(
      "; comment\r\n"
      "[Window]\r\n"
      "  Left = 10 \r\n"
      "Title=\"quoted text\"\r\n"
      "Expr=a=b\r\n"
      "left=99\r\n"
      "[ Print ]\r\n"
      "Copies=3x\r\n"
      "Bad=abc\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expect;  // nullptr: absent
  };
  for (const Case c : {Case{"window", "LEFT", "10"},
                       {"Window", "Title", "quoted text"},
                       {"WINDOW", "expr", "a=b"},
                       {"print", "copies", "3x"},
                       {"Print", "Missing", nullptr},
                       {"Nope", "Left", nullptr}}) {
    const auto v = d.get(c.section, c.key);
    if (c.expect) {
      ASSERT_TRUE(v) << c.section << "/" << c.key;
      EXPECT_EQ(*v, c.expect);
    } else {
      EXPECT_FALSE(v) << c.section << "/" << c.key;
    }
  }
  EXPECT_EQ(d.getInt("Window", "Left", -1), 10);
  EXPECT_EQ(d.getInt("Print", "Copies", -1), 3);
  EXPECT_EQ(d.getInt("Print", "Bad", -1), 0);
  EXPECT_EQ(d.getInt("Print", "Absent", -1), -1);
  EXPECT_EQ(d.getString("Print", "Absent", "def"), "def");
  EXPECT_EQ(d.keys("window"), (std::vector<std::string>{"Left", "Title", "Expr", "left"}));
  EXPECT_EQ(d.sections(), (std::vector<std::string>{"Window", "Print"}));
}

TEST(Ini, WriteKeepsOrderCommentsAndLineEnds) {
  IniDocument d;
  d.parse("; top\r\n[A]\r\nx=1\r\n; inner\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
  d.set("a", "Y", "20");   // replaced in place, key spelling kept
  d.set("A", "w", "new");  // appended after the last line of A, before the blank line
  d.set("C", "k", "v=1");  // a new section at the end
  EXPECT_EQ(
      d.text(),
      "; top\r\n[A]\r\nx=1\r\n; inner\r\ny=20\r\nw=new\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nk=v=1\r\n");
  d.removeKey("B", "Z");
  d.removeSection("a");
  EXPECT_EQ(d.text(), "; top\r\n[B]\r\n\r\n[C]\r\nk=v=1\r\n");
  EXPECT_EQ(d.get("C", "k"), "v=1");
}

// Carriage returns at a line's end belong to its end, not to its text: a rewrite keeps the
// file's line ends (a line ending in a lone CR must not turn into a CR LF line on the next read).
TEST(Ini, StrayCarriageReturnsAtLineEndsDoNotChangeTheLineEnds) {
  for (const char* text : {"[a]\nx=1\r\r\ny=2\n", "[a]\nx=1\r\r\r", "[a]\r\nx=1\r\r\r\n"}) {
    IniDocument once;
    once.parse(text);
    EXPECT_EQ(once.get("a", "x"), "1") << text;
    IniDocument twice;
    twice.parse(once.text());
    EXPECT_EQ(twice.text(), once.text()) << text;
  }
}

TEST_F(IniFile, MissingFileIsEmptyAndWritesCreateIt) {
  const auto p = path("settings.ini");
  EXPECT_EQ(platform::ProfileGetString(p, "S", "k", "dflt"), "dflt");
  EXPECT_EQ(platform::ProfileGetInt(p, "S", "n", 7), 7);
  ASSERT_EQ(platform::ProfileWriteString(p, "S", "k", "value"), 0);
  ASSERT_EQ(platform::ProfileWriteString(p, "S", "n", "12"), 0);
  EXPECT_EQ(platform::ProfileGetString(p, "s", "K", "dflt"), "value");
  EXPECT_EQ(platform::ProfileGetInt(p, "S", "N", 7), 12);
}

TEST_F(IniFile, FailedWriteLeavesOldFile) {
  const auto p = path("keep.ini");
  ASSERT_EQ(platform::files::WriteFileAtomically(p, "[S]\nk=old\n"), 0);
  // A folder in place of the target: the rename fails, the temporary file goes.
  const auto blocked = path("blocked.ini");
  fs::create_directories(fs::path(blocked) / "inner");
  IniDocument d;
  d.parse("[S]\nk=new\n");
  EXPECT_NE(d.save(blocked), 0);
  std::string content;
  ASSERT_EQ(platform::files::ReadFile(p, content, 1 << 20), 0);
  EXPECT_EQ(content, "[S]\nk=old\n");
  for (const auto& name : vdk::test::FilesIn(dir_.path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos);
  EXPECT_NE(IniDocument().save(path("nofolder/x.ini")), 0);
}

// A profile larger than any settings file (a valid head, then gigabytes of zeros) is not read:
// its keys read as their defaults, a write is refused with EFBIG and leaves the file as it was,
// and memory stays bounded.
TEST_F(IniFile, AProfileTooLargeIsNeitherReadNorWritten) {
  const auto p = path("huge.ini");
  constexpr uint64_t kHuge = uint64_t{2} << 30;
  vdk::test::WriteSparse(p, "[S]\nk=stored\n", kHuge);
  std::string value;
  int written = 0;
  const uint64_t grown = vdk::test::PeakMemoryGrowth([&] {
    value = platform::ProfileGetString(p, "S", "k", "default");
    written = platform::ProfileWriteString(p, "S", "k", "new");
  });
  EXPECT_EQ(value, "default");
  EXPECT_EQ(written, EFBIG);
  EXPECT_FALSE(IniDocument().load(p));
  EXPECT_LT(grown, uint64_t{16} << 20);
  EXPECT_EQ(fs::file_size(p), kHuge);
  std::ifstream in(p, std::ios::binary);
  std::string head(13, '\0');
  in.read(head.data(), 13);
  EXPECT_EQ(head, "[S]\nk=stored\n");
  // At the limit it is read.
  vdk::test::WriteSparse(p, "[S]\nk=stored\n", platform::kIniMaxFileBytes);
  EXPECT_EQ(platform::ProfileGetString(p, "S", "k", "default"), "stored");
}

}  // namespace ini_test
}  // namespace
