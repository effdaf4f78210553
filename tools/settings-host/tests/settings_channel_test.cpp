// The settings channel between processes: settings-host serves a TV setup under a namespace of its
// own; the test drives it as a client of its own and through settings-peer. After each test no
// shared-memory object of the namespace is left.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/IpcVariant.h"
#include "Serialization/File.h"
#include "data/tv/EchoPatternPeakSearcher.h"
#include "ipc/ConnectionManager.h"
#include "ipc/IpcRouter.h"
#include "ipc/ShmChannel.h"
#include "setups/tv/Dataset.h"
#include "testsupport/files.h"
#include "tv_setup_fixtures.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Kdl::Common::ChannelOptions;
using Kdl::Common::IpcClient;
using Kdl::Common::ShmChannel;
namespace Ring = Kdl::Common::Ring;
using Bytes = std::vector<unsigned char>;

Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes out(words.size() * 4);
  size_t at = 0;
  for (uint32_t w : words) {
    std::memcpy(out.data() + at, &w, 4);
    at += 4;
  }
  return out;
}

std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

uint32_t WordAt(const Bytes& b, size_t offset) {
  uint32_t v = 0;
  if (offset + 4 <= b.size()) std::memcpy(&v, b.data() + offset, 4);
  return v;
}

std::vector<std::string> SegmentsOf(const std::string& ns) {
  std::vector<std::string> out;
  const std::string prefix = "vdkipc." + ns + ".";
  if (DIR* dir = opendir("/dev/shm")) {
    while (dirent* e = readdir(dir)) {
      if (std::string(e->d_name).rfind(prefix, 0) == 0) out.emplace_back(e->d_name);
    }
    closedir(dir);
  }
  return out;
}

// The process id and the test's name, short enough for a namespace.
std::string UniqueNamespace(const std::string& prefix) {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  return prefix + std::to_string(::getpid()) + "-" + test.substr(0, 30);
}

// A child process with its standard input and output on pipes; its output read line by line.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~Child() {
    closeInput();
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (output_ >= 0) ::close(output_);
  }

  bool running() const { return pid_ > 0; }
  // The next line; nothing when the output ends or nothing comes for 30 s.
  std::optional<std::string> line() {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{output_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char c;
      if (::read(output_, &c, 1) != 1) return std::nullopt;
      if (c == '\n') {
        lines.push_back(text);
        return text;
      }
      text += c;
    }
    return std::nullopt;
  }
  // Reads lines until one equals `expected`.
  bool lineUntil(const std::string& expected) {
    while (auto l = line()) {
      if (*l == expected) return true;
    }
    return false;
  }
  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }
  void signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
  }
  // The exit status (-1 for a signal).
  int wait() {
    if (pid_ <= 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

  std::vector<std::string> lines;

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = -1;
};

// What an in-process client got, in order.
struct Inbox {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Ring::Message> messages;

  void operator()(const Ring::Message& m) {
    std::lock_guard lock(mutex);
    messages.push_back(m);
    changed.notify_all();
  }
  bool waitUntil(const std::function<bool(const std::vector<Ring::Message>&)>& done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 30s, [&] { return done(messages); });
  }
  std::vector<Ring::Message> take() {
    std::lock_guard lock(mutex);
    return std::exchange(messages, {});
  }
};

// The index and first value word of a change record.
std::pair<uint32_t, uint32_t> RecordOf(const Ring::Message& m) {
  return {WordAt(m.payload, 4), WordAt(m.payload, 20)};
}

struct HostFixture : ::testing::Test {
  std::string ns = UniqueNamespace("sh");
  vdk::test::TempDir states{"vdk-settings-host"};
  std::unique_ptr<Child> host;

  void SetUp() override {
    host = std::make_unique<Child>(std::vector<std::string>{
        std::string(VDK_BIN_DIR) + "/settings-host", "--namespace", ns, "--ack-timeouts", "0,0",
        "--state-folder", states.path().string()});
    ASSERT_TRUE(host->running());
    ASSERT_EQ(host->line(), "ready " + ns);
  }
  void TearDown() override {
    host->signal(SIGTERM);
    EXPECT_EQ(host->wait(), 0);
    EXPECT_EQ(SegmentsOf(ns), std::vector<std::string>{});
    for (const auto& name : SegmentsOf(ns)) shm_unlink(("/" + name).c_str());
  }

  std::unique_ptr<Child> peer(const std::string& name, std::vector<std::string> steps) {
    std::vector<std::string> argv = {std::string(VDK_BIN_DIR) + "/settings-peer", "--namespace", ns,
                                     "--name", name};
    argv.insert(argv.end(), steps.begin(), steps.end());
    return std::make_unique<Child>(argv);
  }
  // Runs a peer to its end; its replies.
  std::vector<std::string> run(const std::string& name, std::vector<std::string> steps) {
    std::vector<std::string> out;
    for (const auto& l : runAll(name, std::move(steps)))
      if (l.rfind("reply ", 0) == 0) out.push_back(l);
    return out;
  }
  std::vector<std::string> runAll(const std::string& name, std::vector<std::string> steps) {
    auto child = peer(name, std::move(steps));
    while (child->line()) {
    }
    EXPECT_EQ(child->wait(), 0);
    return child->lines;
  }
};

TEST_F(HostFixture, ANewPeerGetsTheSelectionStatesAndOneRecordPerInterface) {
  Inbox inbox;
  IpcClient client(ns, u"T1", std::ref(inbox));
  // The selection ends with state 1.
  ASSERT_TRUE(inbox.waitUntil([](const std::vector<Ring::Message>& ms) {
    return !ms.empty() && RecordOf(ms.back()) == std::make_pair(0u, 1u);
  }));
  std::vector<uint32_t> states;
  std::map<uint32_t, int> settings;  // index: records between state 4 and 5
  bool betweenFourAndFive = false;
  for (const auto& m : inbox.take()) {
    ASSERT_EQ(m.type, 0u);
    const auto [index, value] = RecordOf(m);
    if (index == 0) {
      states.push_back(value);
      betweenFourAndFive = value == 4;
    } else if (betweenFourAndFive) {
      ++settings[index];
    }
  }
  EXPECT_EQ(states, (std::vector<uint32_t>{2, 7, 13, 3, 8, 9, 10, 11, 12, 4, 5, 6, 1}));
  // The setup's 111 settings, the echo-pattern, MER(k) and both channel-analysis markers' 4 x 23,
  // the channel-analysis markers' visibility 2 x 9 and the channel analyses' 24.
  EXPECT_EQ(settings.size(), 245u);
  for (const auto& [index, count] : settings) EXPECT_EQ(count, 1) << index;
}

TEST_F(HostFixture, RequestsGetTheirRepliesAndErrorsTheirErrorRecords) {
  EXPECT_EQ(run("P1", {"request", "3", "240", "0", "44"}),
            std::vector<std::string>{"reply 2 " + Hex(Words({1, 0, 3, 240, 0, 44, 2}))});

  Bytes error = Words({1, 0, 3, 240, 0, 49, 0});
  const std::string text = "No such index (categoryId=0, index=49)";
  error.insert(error.end(), text.begin(), text.end() + 1);
  EXPECT_EQ(run("P1", {"request", "3", "240", "0", "49"}),
            std::vector<std::string>{"reply 3 " + Hex(error)});

  // A failed set changes nothing: item 16 is beyond the 16 modes.
  const auto lines =
      run("P2", {"request", "3", "240", "0", "45", "16", "request", "3", "240", "0", "44"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 8), "reply 3 ");
  EXPECT_EQ(lines[1], "reply 2 " + Hex(Words({2, 0, 3, 240, 0, 44, 2})));
}

TEST_F(HostFixture, ValueRecordsRunTheRulesAndPublishWhatTheyChanged) {
  // Mode 15 asks for mode 2 with the MPEG decoder on.
  runAll("P1", {"set", "240", "item", "15", "expect", "240", "2", "expect", "877", "1"});
  // One transaction from type 5 to type 6: the offset and the new RF move the unshifted RF.
  const auto lines = runAll("P2", {"begin", "set", "626", "double", "1e6", "set", "623", "double",
                                   "5e8", "commit", "expect", "624", "499000000"});
  EXPECT_NE(std::find(lines.begin(), lines.end(), "record 623 5 500000000"), lines.end());
  EXPECT_EQ(run("P3", {"request", "3", "240", "0", "44"}),
            std::vector<std::string>{"reply 2 " + Hex(Words({1, 0, 3, 240, 0, 44, 2}))});
}

TEST_F(HostFixture, AKilledPeerLeavesTheHostServingTheOthers) {
  auto watcher = peer("Watcher", {"stay"});
  auto doomed = peer("Doomed", {"stay"});
  // Both are connected once their selection ended.
  ASSERT_TRUE(watcher->lineUntil("record 0 3 1"));
  ASSERT_TRUE(doomed->lineUntil("record 0 3 1"));
  doomed->signal(SIGKILL);
  EXPECT_EQ(doomed->wait(), -1);

  // A change published to all reaches the watcher; the host answers a new peer.
  EXPECT_EQ(run("P3", {"request", "3", "240", "0", "45", "6"}),
            std::vector<std::string>{"reply 2 " + Hex(Words({1, 0, 3, 240, 0, 45}))});
  ASSERT_TRUE(watcher->lineUntil("record 240 3 6"));
  watcher->closeInput();
  EXPECT_EQ(watcher->wait(), 0);
}

TEST_F(HostFixture, AClientThatConnectsAgainKeepsItsPortAndIsGreeted) {
  Inbox inbox;
  IpcClient client(ns, u"T1", std::ref(inbox));
  ASSERT_TRUE(inbox.waitUntil([](const std::vector<Ring::Message>& ms) {
    return !ms.empty() && RecordOf(ms.back()) == std::make_pair(0u, 1u);
  }));
  inbox.take();
  client.connect();
  // The greeting, then the selection announced to the client again, ending in state 1.
  ASSERT_TRUE(inbox.waitUntil([](const std::vector<Ring::Message>& ms) {
    return !ms.empty() && !ms.back().control && RecordOf(ms.back()) == std::make_pair(0u, 1u);
  }));
  const auto messages = inbox.take();
  const auto greeting = std::find_if(messages.begin(), messages.end(),
                                     [](const Ring::Message& m) { return m.control; });
  ASSERT_NE(greeting, messages.end());
  EXPECT_TRUE(greeting->synchronous);
  EXPECT_EQ(greeting->type, 2u);
  EXPECT_EQ(greeting->payload, Kdl::Common::WideNamePayload(u"Instrument", 200));

  // Still served on its port.
  const Bytes request = Words({5, 0, 3, 240, 0, 44});
  client.send(Kdl::Common::kIpcRequest, request.data(), request.size());
  ASSERT_TRUE(inbox.waitUntil([](const std::vector<Ring::Message>& ms) {
    for (const auto& m : ms)
      if (m.type == 2 && !m.control) return true;
    return false;
  }));
  for (const auto& m : inbox.take()) {
    if (m.type == 2 && !m.control) {
      EXPECT_EQ(Hex(m.payload), Hex(Words({5, 0, 3, 240, 0, 44, 2})));
    }
  }
}

TEST(HostWithDataset, AMarkerSwitchedOnLandsOnTheFirstPeakOfItsMeasurement) {
  vdk::test::TempDir folder("vdk-settings-host");
  const auto file = folder.path() / "tv.dat";
  tv_setup_fixtures::WriteDatasetFixture(file);
  float time = 0, level = 0;
  {
    auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
    Sys::Serialization::LoadFile(*dataset, file);
    Kdl::Ta::Dvb::EchoPatternPeakSearcher searcher;
    searcher.update(dataset->getMeasurement(), 0);
    ASSERT_TRUE(searcher.getFirstPeak(time, level));
  }

  const std::string ns = UniqueNamespace("sd");
  {
    Child host({std::string(VDK_BIN_DIR) + "/settings-host", "--namespace", ns, "--ack-timeouts",
                "0,0", "--state-folder", folder.path().string(), "--dataset", file.string()});
    ASSERT_EQ(host.line(), "ready " + ns);
    // With the centre at 1 ms (where a marker lands without a peak), NumberOfActiveMarkers of
    // the echo markers := 1: marker 0's position is published.
    Child peer({std::string(VDK_BIN_DIR) + "/settings-peer", "--namespace", ns, "--name", "P1",
                "begin", "set", "671", "double", "0.001", "set", "679", "int", "1", "commit",
                "wait", "695"});
    while (peer.line()) {
    }
    EXPECT_EQ(peer.wait(), 0);
    std::optional<double> position;
    for (const auto& l : peer.lines) {
      if (l.rfind("record 695 5 ", 0) == 0) position = std::stod(l.substr(13));
    }
    ASSERT_TRUE(position);
    EXPECT_NEAR(*position, time / 1e6, 1e-9);  // rounded to the nanosecond
    host.signal(SIGTERM);
    EXPECT_EQ(host.wait(), 0);
  }
  // A dataset that cannot be read ends the host with an error.
  Child broken({std::string(VDK_BIN_DIR) + "/settings-host", "--namespace", ns, "--dataset",
                (folder.path() / "missing.dat").string()});
  EXPECT_EQ(broken.line(), std::nullopt);
  EXPECT_EQ(broken.wait(), 1);
  EXPECT_EQ(SegmentsOf(ns), std::vector<std::string>{});
}

// ---- the ring between two processes, without a host

struct RingFixture : ::testing::Test {
  std::string ns = UniqueNamespace("rg");
  ChannelOptions patient{std::chrono::milliseconds(60000)};

  void TearDown() override {
    for (const auto& name : SegmentsOf(ns)) shm_unlink(("/" + name).c_str());
  }

  // Runs `send` in a child process that reports each finished step as one byte on a pipe.
  pid_t fork(const std::function<void(const std::function<void(char)>&)>& send, int& progress) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      int code = 0;
      try {
        send([&](char c) { (void)!::write(fds[1], &c, 1); });
      } catch (...) {
        code = 1;
      }
      ::_exit(code);
    }
    ::close(fds[1]);
    progress = fds[0];
    return pid;
  }
  static char next(int fd) {
    char c = 0;
    return ::read(fd, &c, 1) == 1 ? c : 0;
  }
  static int exitCode(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(RingFixture, TheFourHundredAndFirstMessageWaitsForAReaderInTheOtherProcess) {
  ShmChannel made(ns, u"C", nullptr, patient);  // the segment exists before the child opens it
  int progress = -1;
  const pid_t child = fork(
      [&](const std::function<void(char)>& done) {
        ShmChannel sender(ns, u"C", nullptr, patient);
        for (uint32_t k = 0; k < 400; ++k) sender.send(k, false, &k, sizeof k, false);
        done('a');
        const uint32_t k = 400;
        sender.send(k, false, &k, sizeof k, false);
        done('b');
      },
      progress);
  ASSERT_GT(child, 0);
  ASSERT_EQ(next(progress), 'a');
  // Without a reader the child is still inside its 401st send.
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0);

  Inbox inbox;
  ShmChannel receiver(ns, u"C", std::ref(inbox), patient);
  EXPECT_EQ(next(progress), 'b');
  EXPECT_EQ(exitCode(child), 0);
  ::close(progress);
  ASSERT_TRUE(
      inbox.waitUntil([](const std::vector<Ring::Message>& ms) { return ms.size() == 401; }));
  for (uint32_t k = 0; k < 401; ++k) EXPECT_EQ(WordAt(inbox.messages[k].payload, 0), k);
}

TEST_F(RingFixture, BatchedMessagesOfAnotherProcessWaitAndASynchronousOneComesFirst) {
  Inbox inbox;
  ShmChannel receiver(ns, u"C", std::ref(inbox), patient);
  int progress = -1;
  const pid_t child = fork(
      [&](const std::function<void(char)>& done) {
        ShmChannel sender(ns, u"C", nullptr, patient);
        sender.setBatching(true);
        for (uint32_t k = 0; k < 399; ++k) sender.send(k, false, nullptr, 0, false);
        done('a');
        const Bytes big(10000, 0xAB);
        sender.send(9999, true, big.data(), big.size(), true);
        done('b');
      },
      progress);
  ASSERT_GT(child, 0);
  ASSERT_EQ(next(progress), 'a');
  ASSERT_EQ(next(progress), 'b');
  EXPECT_EQ(exitCode(child), 0);
  ::close(progress);
  ASSERT_TRUE(
      inbox.waitUntil([](const std::vector<Ring::Message>& ms) { return ms.size() == 400; }));
  EXPECT_EQ(inbox.messages[0].type, 9999u);
  EXPECT_TRUE(inbox.messages[0].synchronous);
  EXPECT_EQ(inbox.messages[0].payload.size(), 10000u);
  for (uint32_t k = 0; k < 399; ++k) EXPECT_EQ(inbox.messages[k + 1].type, k);
}

}  // namespace
