#include <fcntl.h>
#include <gtest/gtest.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <sys/stat.h>
#include <testsupport/files.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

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

// A new file takes the process's umask, and learning it never changes it under another thread:
// files created beside the saves all keep the mask.
TEST(Files, NewFilesTakeTheUmaskWithoutChangingItForOtherThreads) {
  const vdk::test::TempDir dir("files-umask");
  const mode_t before = umask(027);
  std::atomic<bool> done{false};
  std::atomic<int> unmasked{0};
  std::thread creator([&] {
    for (int i = 0; !done; ++i) {
      const std::string name = dir / ("other-" + std::to_string(i % 64));
      const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0666);
      struct stat st {};
      if (fd >= 0 && fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0640) ++unmasked;
      if (fd >= 0) ::close(fd);
      ::unlink(name.c_str());
    }
  });
  int failed = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string target = dir / ("saved-" + std::to_string(i % 16));
    ::unlink(target.c_str());
    failed += files::WriteFileAtomically(target, "x") != 0;
  }
  done = true;
  creator.join();
  struct stat st {};
  ASSERT_EQ(::stat((dir / "saved-0").c_str(), &st), 0);
  umask(before);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(unmasked, 0) << "files created while saves ran missed the umask";
}

}  // namespace files_paths_test
}  // namespace
