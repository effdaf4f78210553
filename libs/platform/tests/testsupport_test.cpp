// The shared test helpers: what a failing table case prints, hex fixtures, temporary folders.
#include <gtest/gtest.h>
#include <testsupport/files.h>
#include <testsupport/hex.h>
#include <testsupport/print.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace testsupport_test {

namespace {

struct Case {
  const char* name;
  std::string reply;
  int status;
  const char* text;
  std::vector<int> codes;
};
VDK_PRINTABLE(Case, name, reply, status, text, codes)

TEST(TestSupport, ParameterStructsPrintTheirFields) {
  // The newline must print escaped, and the null text must take the printer's nullptr branch
  // instead of being read as a string.
  const Case c{"Split", "a;0\n", 2, nullptr, {1, 2}};
  EXPECT_EQ(::testing::PrintToString(c),
            "{name: \"Split\", reply: \"a;0\\n\", status: 2, text: nullptr, codes: { 1, 2 }}");
}

TEST(TestSupport, HexAndFilesRoundTrip) {
  const std::string bytes = vdk::test::PatternBytes(300, 7);
  EXPECT_EQ(vdk::test::FromHex(vdk::test::ToHex(bytes)), bytes);
  // Lower case is accepted, and the space and dash are skipped: 0f, 05, A0 come back upper case
  // with single spaces.
  EXPECT_EQ(vdk::test::ToHex(vdk::test::FromHex("0f 05-A0")), "0F 05 A0");

  // Declared outside the block so that the path outlives dir, whose destructor removes the folder.
  std::filesystem::path kept;
  {
    vdk::test::TempDir dir("testsupport");
    kept = dir.path();
    vdk::test::WriteAll(dir / "b", bytes);
    // Written after b, so sorted order differs from creation order.
    vdk::test::WriteAll(dir / "a", "");
    EXPECT_EQ(vdk::test::ReadAll(dir / "b"), bytes);
    EXPECT_EQ(vdk::test::ReadAll(dir / "missing"), "");
    EXPECT_EQ(vdk::test::FilesIn(dir.path()), (std::vector<std::string>{"a", "b"}));
    // WriteAll creates no parent folders, so the open fails and its flush check throws.
    EXPECT_THROW(vdk::test::WriteAll(dir / "no/such/folder", "x"), std::runtime_error);
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace

}  // namespace testsupport_test
}  // namespace
