#include <gtest/gtest.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <testsupport/files.h>

namespace {
namespace files_paths_test {

namespace paths = platform::paths;
namespace files = platform::files;

TEST(Paths, SafeLeafNames) {
  struct Case {
    const char* name;
    bool safe;
  };
  for (const Case c : {Case{"TRACE01.set", true},
                       {"a b.CBLMOD", true},
                       {"", false},
                       {".", false},
                       {"..", false},
                       {"../x", false},
                       {"a\\b", false},
                       {"a/b", false},
                       {"C:x", false},
                       {"bad\nname", false},
                       {"del\x7f", false},
                       {"...", true}}) {
    EXPECT_EQ(paths::IsSafeLeafName(c.name), c.safe) << c.name;
  }
  EXPECT_TRUE(paths::IsSafeRelativePath("Datasets\\Sub/FILE.set"));
  EXPECT_FALSE(paths::IsSafeRelativePath("Datasets\\..\\..\\etc"));
  EXPECT_FALSE(paths::IsSafeRelativePath("/etc/passwd"));
  EXPECT_FALSE(paths::IsSafeRelativePath("\\root"));
  EXPECT_EQ(paths::JoinInside("/tmp/dl", "a.set"), "/tmp/dl/a.set");
  EXPECT_FALSE(paths::JoinInside("/tmp/dl", "../a.set"));
}

TEST(Paths, SplitAndExtension) {
  EXPECT_EQ(paths::SplitPath("\\Data\\sub/x.SET"),
            (std::vector<std::string>{"Data", "sub", "x.SET"}));
  EXPECT_EQ(paths::LeafName("C:\\Data\\x.SET"), "x.SET");
  EXPECT_EQ(paths::LowerExtension("C:\\Data\\x.SeT"), "set");
  EXPECT_EQ(paths::LowerExtension("dir.d/noext"), "");
}

TEST(Files, UncommittedWriterLeavesTargetAlone) {
  const vdk::test::TempDir dir("files-test");
  const std::string target = dir / "data.bin";
  ASSERT_EQ(files::WriteFileAtomically(target, "original"), 0);
  {
    files::AtomicFileWriter w;
    ASSERT_EQ(w.open(target), 0);
    ASSERT_EQ(w.write("partial", 7), 0);
  }  // dropped without commit
  std::string content;
  ASSERT_EQ(files::ReadFile(target, content), 0);
  EXPECT_EQ(content, "original");
  EXPECT_EQ(vdk::test::FilesIn(dir.path()).size(), 1u);

  files::AtomicFileWriter w;
  ASSERT_EQ(w.open(target), 0);
  ASSERT_EQ(w.write("replaced", 8), 0);
  ASSERT_EQ(w.commit(), 0);
  ASSERT_EQ(files::ReadFile(target, content), 0);
  EXPECT_EQ(content, "replaced");
}

}  // namespace files_paths_test
}  // namespace
