/*
 * Exercises the path rules and the file reads and writes of the platform library against real
 * files in temporary folders. The path tests are plain tables of names and results. The file tests
 * check that a save replaces its target only on commit, that new files follow the umask, and that
 * a read stops at its limit. The umask and the SIGPIPE handler belong to the whole process, so the
 * tests that change them put the old value back after joining their threads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <sys/stat.h>
#include <testsupport/files.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {
namespace files_paths_test {

namespace paths = platform::paths;
namespace files = platform::files;

TEST(Paths, SafeLeafNames) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Backslash and colon are refused although Linux allows them in file names. Only "." and ".."
  // are special among names made of dots, so "..." passes.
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
  // Both kinds of slash separate parts, and the leading one adds no empty part.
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
  ASSERT_EQ(files::ReadFile(target, content, 1 << 20), 0);
  EXPECT_EQ(content, "original");
  // Only the target is left: the dropped writer's temporary file is gone too.
  EXPECT_EQ(vdk::test::FilesIn(dir.path()).size(), 1u);

  files::AtomicFileWriter w;
  ASSERT_EQ(w.open(target), 0);
  ASSERT_EQ(w.write("replaced", 8), 0);
  ASSERT_EQ(w.commit(), 0);
  ASSERT_EQ(files::ReadFile(target, content, 1 << 20), 0);
  EXPECT_EQ(content, "replaced");
}

// A new file takes the process's umask, and learning it never changes it under another thread:
// files created beside the saves all keep the mask.
TEST(Files, NewFilesTakeTheUmaskWithoutChangingItForOtherThreads) {
  const vdk::test::TempDir dir("files-umask");
  // With mask 027 a file asked for with 0666 gets 0666 & ~027 = 0640, the mode both threads' files
  // are checked against.
  const mode_t before = umask(027);
  std::atomic<bool> done{false};
  std::atomic<int> unmasked{0};
  std::thread creator([&] {
    for (int i = 0; !done; ++i) {
      const std::string name = dir / ("other-" + std::to_string(i % 64));
      const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0666);
      struct stat st {};
      // A mode other than 0640 means the mask was different at the moment this file was created.
      if (fd >= 0 && fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0640) ++unmasked;
      if (fd >= 0) ::close(fd);
      ::unlink(name.c_str());
    }
  });
  int failed = 0;
  for (int i = 0; i < 3000; ++i) {
    // The target is removed first, so each save creates a new file and cannot take over the mode
    // of an existing one.
    const std::string target = dir / ("saved-" + std::to_string(i % 16));
    ::unlink(target.c_str());
    failed += files::WriteFileAtomically(target, "x") != 0;
  }
  // The creator must have ended before the old mask returns below, or its last files would be
  // counted as unmasked.
  done = true;
  creator.join();
  struct stat st {};
  ASSERT_EQ(::stat((dir / "saved-0").c_str(), &st), 0);
  umask(before);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(unmasked, 0) << "files created while saves ran missed the umask";
}

// A whole-file read stops at its limit: a file larger than the limit (a huge one made of a head
// and zeros, as a damaged or hostile file is) is refused before anything is read, one at the
// limit is read, and a pipe is read no further than the limit.
TEST(Files, AWholeFileReadIsRefusedBeyondItsLimitBeforeItIsRead) {
  const vdk::test::TempDir dir("files-test");
  const std::string path = dir / "big.bin";
  // Starts non-empty to show that a refused read clears the caller's string.
  std::string content = "left over";
  constexpr uint64_t kHuge = uint64_t{2} << 30;
  vdk::test::WriteSparse(path, "[Settings]\n", kHuge);
  int e = 0;
  const uint64_t grown =
      vdk::test::PeakMemoryGrowth([&] { e = files::ReadFile(path, content, 1 << 20); });
  EXPECT_EQ(e, EFBIG);
  EXPECT_TRUE(content.empty());
  // Reading the 2 GiB file would grow memory far beyond 16 MiB.
  EXPECT_LT(grown, uint64_t{16} << 20);

  // The limit is inclusive: 100 bytes at limit 100 are read, 101 give EFBIG. A limit of 0 still
  // accepts an empty file.
  for (const auto& [size, limit, want] : std::vector<std::tuple<uint64_t, uint64_t, int>>{
           {100, 100, 0}, {101, 100, EFBIG}, {0, 0, 0}, {1, 0, EFBIG}}) {
    vdk::test::WriteSparse(path, "", size);
    EXPECT_EQ(files::ReadFile(path, content, limit), want) << size << " " << limit;
    EXPECT_EQ(content.size(), want == 0 ? size : 0) << size;
  }
  EXPECT_EQ(files::ReadFile(dir / "missing", content, 100), ENOENT);
  EXPECT_EQ(files::ReadFile(dir.path().string(), content, 100), EISDIR);

  // A pipe has no size: its bytes count. Its writer finds it closed early (no signal for that).
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader closes the pipe after passing 150000 bytes while the writer still has some of its
  // 200000 to send. Without SIG_IGN that write would raise SIGPIPE and end the test program.
  const auto signalBefore = std::signal(SIGPIPE, SIG_IGN);
  // Opening a pipe for writing waits for a reader, so the writer needs its own thread.
  std::thread writer([&fifo] {
    std::ofstream out(fifo, std::ios::binary);
    const std::string block(200000, 'x');
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  });
  EXPECT_EQ(files::ReadFile(fifo, content, 150000), EFBIG);
  writer.join();
  std::signal(SIGPIPE, signalBefore);
  EXPECT_TRUE(content.empty());
}

}  // namespace files_paths_test
}  // namespace
