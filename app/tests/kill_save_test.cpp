// Saves killed at random points: a child process saves a sweep-window file, a table file or the
// settings file and is killed (SIGKILL) at a random moment of the save. Afterwards the target is
// the complete old or the complete new file and nothing else is in the folder. A temporary file
// gets its name only for the last two steps (link, rename); a kill exactly between them leaves
// the complete new file under a hidden temporary name, which the next save removes once it is
// older than a minute.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <testsupport/files.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kChild = std::string(VDK_BIN_DIR) + "/vdkview_save_child";

// A running child; its standard output is read line by line.
class Child {
 public:
  Child(const std::string& kind, const std::string& target, int version) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      const std::string v = std::to_string(version);
      execl(kChild.c_str(), kChild.c_str(), kind.c_str(), target.c_str(), v.c_str(), nullptr);
      _exit(127);
    }
    close(out[1]);
    out_ = fdopen(out[0], "r");
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      std::ignore = wait();
    }
    if (out_) fclose(out_);
  }
  // The next line the child printed ("" at its end).
  std::string line() {
    char buf[64];
    if (!out_ || !fgets(buf, sizeof buf, out_)) return {};
    std::string s(buf);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  void kill9() { kill(pid_, SIGKILL); }
  // The wait status.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  bool reaped_ = false;
};

struct Reference {
  std::string bytes;
  Clock::duration saveTime{};
};

// Version `version` saved without a kill, into a folder of its own.
Reference Unkilled(const std::string& kind, const std::string& leaf, int version) {
  const vdk::test::TempDir dir("kill-ref");
  const std::string target = dir / leaf;
  Child child(kind, target, version);
  Reference r;
  if (child.line() != "go") return r;
  const auto start = Clock::now();
  const bool done = child.line() == "done";
  r.saveTime = Clock::now() - start;
  const int status = child.wait();
  if (done && WIFEXITED(status) && WEXITSTATUS(status) == 0) r.bytes = vdk::test::ReadAll(target);
  return r;
}

struct Kind {
  const char* kind;
  const char* leaf;
};

void PrintTo(const Kind& k, std::ostream* os) {
  *os << k.kind;
}

class KilledSave : public ::testing::TestWithParam<Kind> {};

TEST_P(KilledSave, LeavesTheOldOrTheNewFileAndNothingElse) {
  const Kind k = GetParam();
  const Reference versions[2] = {Unkilled(k.kind, k.leaf, 1), Unkilled(k.kind, k.leaf, 2)};
  ASSERT_FALSE(versions[0].bytes.empty());
  ASSERT_FALSE(versions[1].bytes.empty());
  ASSERT_NE(versions[0].bytes, versions[1].bytes);
  // Equal documents give equal files: a second save of version 1 is the same file.
  const Reference again = Unkilled(k.kind, k.leaf, 1);
  EXPECT_TRUE(again.bytes == versions[0].bytes) << "saves differ";

  const vdk::test::TempDir dir("kill-save");
  const std::string target = dir / k.leaf;
  vdk::test::WriteAll(target, versions[0].bytes);
  int current = 0;
  std::mt19937 random(std::random_device{}());
  // Kills fall within 1.3 times the quickest save; the span shrinks whenever a save ended
  // before its kill and grows again when a kill came first, so that a busy machine still sees
  // kills on both sides of the rename.
  auto span = std::min({versions[0].saveTime, versions[1].saveTime, again.saveTime}) * 13 / 10;
  const auto longest = span * 2;
  int killedMidway = 0, lateNames = 0;
  for (int round = 0; round < 30; ++round) {
    const int next = 1 - current;
    Child child(k.kind, target, next + 1);
    ASSERT_EQ(child.line(), "go");
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(span).count();
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<long long>(0, us)(random)));
    child.kill9();
    const int status = child.wait();
    const bool killed = WIFSIGNALED(status);

    const std::string now = vdk::test::ReadAll(target);
    const bool isOld = now == versions[current].bytes;
    const bool isNew = now == versions[next].bytes;
    ASSERT_TRUE(isOld || isNew) << "round " << round << ": the target is damaged (" << now.size()
                                << " bytes)";
    std::vector<std::string> others;
    for (const std::string& name : vdk::test::FilesIn(dir.path()))
      if (name != k.leaf) others.push_back(name);
    if (!others.empty()) {
      // Only the complete new file under its temporary name, the target still the old one.
      ASSERT_EQ(others.size(), 1u) << "round " << round;
      ASSERT_TRUE(isOld) << "round " << round << ": " << others[0];
      ASSERT_TRUE(vdk::test::ReadAll(dir / others[0]) == versions[next].bytes)
          << "round " << round << ": a partial file " << others[0] << " was left";
      ++lateNames;
      fs::remove(dir / others[0]);
    }
    if (killed && isOld) {
      ++killedMidway;
      span = std::min(span * 9 / 8, longest);
    }
    if (isNew) {
      current = next;
      span = span * 3 / 4;
    }
  }
  // Most kills land inside the save; the test means nothing when none does.
  EXPECT_GT(killedMidway, 0);
  RecordProperty("killed_before_rename", killedMidway);
  RecordProperty("left_named", lateNames);
}

INSTANTIATE_TEST_SUITE_P(Files, KilledSave,
                         ::testing::Values(Kind{"sweep", "window.swp"},
                                           Kind{"table", "cable.CBLMOD"},
                                           Kind{"settings", "VDK View.ini"}),
                         [](const auto& info) { return std::string(info.param.kind); });

// Sets a file's modification time `seconds` into the past.
void Age(const fs::path& path, int seconds) {
  struct timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Temporary files that earlier killed saves left beside the target (the program's marked names,
// full copies, a download's part file and its own temporary file) go with the next save of that
// target once they are older than a minute; a younger one may belong to a save still running.
// The user's files of similar names (a backup, an editor's copy) are never touched.
TEST(KilledSave, TheNextSaveRemovesWhatAnEarlierCrashLeft) {
  for (const Kind k : {Kind{"sweep", "window.swp"}, Kind{"table", "cable.CBLMOD"},
                       Kind{"settings", "VDK View.ini"}}) {
    SCOPED_TRACE(k.kind);
    const vdk::test::TempDir dir("kill-left");
    const std::string leaf = k.leaf;
    const std::vector<std::string> stale = {"." + leaf + ".vdk-Ab12Cd",
                                            ".." + leaf + ".vdk-Ab12Cd.vdk-x9Y8z7"};
    const std::vector<std::string> kept = {"." + leaf + ".vdk-Young1",      // a save still running
                                           ".other.swp.vdk-Ab12Cd",         // another file's
                                           "." + leaf + ".vdk-Ab12Cd.bak",  // not a temporary name
                                           leaf + ".vdk-Ab12Cd",            // not hidden
                                           // the user's own files
                                           "." + leaf + ".backup", "." + leaf + ".Ab12Cd",
                                           "." + leaf + ".OLD123.tmp"};
    for (const std::string& name : stale) {
      vdk::test::WriteAll(dir / name, std::string(100000, 'x'));
      Age(dir / name, 120);
    }
    for (const std::string& name : kept) {
      vdk::test::WriteAll(dir / name, "keep");
      if (name != kept[0]) Age(dir / name, 120);
    }
    Child child(k.kind, dir / leaf, 1);
    ASSERT_EQ(child.line(), "go");
    ASSERT_EQ(child.line(), "done");
    child.wait();
    std::vector<std::string> expected = kept;
    expected.push_back(leaf);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(vdk::test::FilesIn(dir.path()), expected);
  }
}

}  // namespace
