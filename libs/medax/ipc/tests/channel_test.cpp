// The shared-memory channel and the router in one process: queueing, batching, synchronous
// messages, refused segments, ports, reconnects and clients that are gone.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ipc/IpcRouter.h"
#include "ipc/ShmChannel.h"

namespace {
namespace channel_test {

namespace {

using namespace std::chrono_literals;
using Kdl::Common::ChannelError;
using Kdl::Common::ChannelOptions;
using Kdl::Common::IpcClient;
using Kdl::Common::IpcPortId;
using Kdl::Common::IpcRouter;
using Kdl::Common::ShmChannel;
namespace Ring = Kdl::Common::Ring;

// What a receiver got, in order; waits are bounded only to fail instead of hanging.
struct Inbox {
  // The callback runs on the channel's receiver thread and the test reads from its own, hence the
  // lock. Tests pass the inbox by std::ref, as a mutex cannot be copied.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Ring::Message> messages;

  void operator()(const Ring::Message& m) {
    std::lock_guard lock(mutex);
    messages.push_back(m);
    changed.notify_all();
  }
  bool waitFor(size_t count) {
    std::unique_lock lock(mutex);
    // Satisfied by at least `count` messages; tests that need an exact number compare the list
    // afterwards.
    return changed.wait_for(lock, 20s, [&] { return messages.size() >= count; });
  }
  // The first control message, once there is one.
  std::optional<Ring::Message> waitForControl() {
    std::unique_lock lock(mutex);
    std::optional<Ring::Message> found;
    changed.wait_for(lock, 20s, [&] {
      for (const auto& m : messages) {
        if (m.control) found = m;
      }
      return found.has_value();
    });
    return found;
  }
  std::vector<uint32_t> types() {
    std::lock_guard lock(mutex);
    std::vector<uint32_t> out;
    for (const auto& m : messages) out.push_back(m.type);
    return out;
  }
};

std::vector<std::string> SegmentsOf(const std::string& ns) {
  std::vector<std::string> out;
  // Linux lists shared-memory objects under /dev/shm without their leading slash. The final dot
  // keeps namespace "t1" from matching "t10".
  const std::string prefix = "vdkipc." + ns + ".";
  if (DIR* dir = opendir("/dev/shm")) {
    while (dirent* e = readdir(dir)) {
      if (std::string(e->d_name).rfind(prefix, 0) == 0) out.emplace_back(e->d_name);
    }
    closedir(dir);
  }
  return out;
}

struct ChannelFixture : ::testing::Test {
  // Own segments per process and test. The text must pass IsValidNamespace, so a test's name
  // counts towards the limit of 64 characters.
  std::string ns = "t" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Short slices make a missing receiver show after about 10 ms.
  ChannelOptions quick{std::chrono::milliseconds(10)};
  // Longer than the 20 s an inbox waits, so a test cannot pass thanks to a slice running out.
  ChannelOptions patient{std::chrono::milliseconds(60000)};

  void TearDown() override {
    // Destroying a ShmChannel leaves the segment's name in place, so it is removed here, also
    // after a failed test.
    for (const auto& name : SegmentsOf(ns)) shm_unlink(("/" + name).c_str());
  }
};

TEST_F(ChannelFixture, TheFourHundredAndFirstSenderWaitsForTheReceiver) {
  // Patient on purpose: with short slices the blocked send would find no receiver attached and
  // throw before one is opened.
  ShmChannel sender(ns, u"C", nullptr, patient);
  // Fills the ring with no receiver at all, which works because a send that gets a free slot at
  // once does not look for one.
  for (uint32_t k = 0; k < 400; ++k) sender.send(k, false, &k, sizeof k, false);
  std::atomic<bool> done{false};
  auto last = std::async(std::launch::async, [&] {
    const uint32_t k = 400;
    sender.send(k, false, &k, sizeof k, false);
    done = true;
  });
  EXPECT_FALSE(done.load());
  Inbox inbox;
  // Opens the existing segment with its 400 messages; taking the first frees the slot the blocked
  // send needs.
  ShmChannel receiver(ns, u"C", std::ref(inbox), patient);
  // Rethrows here if the send failed in its thread.
  last.get();
  ASSERT_TRUE(inbox.waitFor(401));
  for (uint32_t k = 0; k < 401; ++k) {
    uint32_t value;
    ASSERT_EQ(inbox.messages[k].payload.size(), 4u);
    std::memcpy(&value, inbox.messages[k].payload.data(), 4);
    EXPECT_EQ(value, k);
  }
}

TEST_F(ChannelFixture, BatchedMessagesWaitForASynchronousOneWhichIsHandledFirst) {
  Inbox inbox;
  ShmChannel receiver(ns, u"C", std::ref(inbox), patient);
  ShmChannel sender(ns, u"C", nullptr, patient);
  sender.setBatching(true);
  // Below 400 pending messages nothing is announced, so the receiver sleeps on.
  for (uint32_t k = 0; k < 3; ++k) sender.send(k, false, nullptr, 0, false);
  const std::vector<unsigned char> big(10000, 0xAB);
  // Exactly the largest synchronous payload. This send posts four counts, one for itself and three
  // for the pending messages, and the receiver looks at the side block first.
  sender.send(9, true, big.data(), big.size(), true);
  // The synchronous send returned: the receiver has handled it, and it came first.
  EXPECT_EQ(inbox.types().front(), 9u);
  ASSERT_TRUE(inbox.waitFor(4));
  EXPECT_EQ(inbox.types(), (std::vector<uint32_t>{9, 0, 1, 2}));
  EXPECT_TRUE(inbox.messages[0].synchronous);
  EXPECT_TRUE(inbox.messages[0].control);
  EXPECT_EQ(inbox.messages[0].payload, big);

  // Switching batching off announces what is pending.
  sender.send(5, false, nullptr, 0, false);
  // Batching is still on: the synchronous send announced what was pending but did not switch it
  // off.
  sender.send(6, false, nullptr, 0, false);
  sender.setBatching(false);
  ASSERT_TRUE(inbox.waitFor(6));
  EXPECT_EQ(inbox.types(), (std::vector<uint32_t>{9, 0, 1, 2, 5, 6}));
}

TEST_F(ChannelFixture, SendsEndWhenTheReceiverIsGoneOrTheMessageTooLong) {
  ShmChannel sender(ns, u"C", nullptr, quick);
  EXPECT_FALSE(sender.receiverAttached());
  // There is a free slot, so the failure comes from the wait for `handled`, once a slice has
  // passed with no receiver attached.
  EXPECT_THROW(sender.send(1, false, nullptr, 0, true), ChannelError);
  // One byte above the limit of 200; the length is checked before any lock or slot is taken.
  const std::vector<unsigned char> payload(201);
  EXPECT_THROW(sender.send(1, false, payload.data(), payload.size(), false), ChannelError);
  {
    Inbox inbox;
    ShmChannel receiver(ns, u"C", std::ref(inbox), quick);
    // Holds without waiting, because the constructor returns only after its thread has taken the
    // attached lock.
    EXPECT_TRUE(sender.receiverAttached());
    // A second receiving end is refused.
    EXPECT_THROW(ShmChannel(
                     ns, u"C", [](const Ring::Message&) {}, quick),
                 ChannelError);
  }
  // The receiver's destructor joined the thread, which unlocked on its way out.
  EXPECT_FALSE(sender.receiverAttached());
}

TEST_F(ChannelFixture, RefusesForeignSegmentsAndBadNames) {
  // A segment others may use is not opened.
  const std::string name = ShmChannel::SegmentName(ns, u"Open");
  const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  // Set explicitly, since a umask could strip the bits at creation. The channel checks the mode
  // before the size, and 0644 & 077 = 044 is enough to refuse.
  ASSERT_EQ(fchmod(fd, 0644), 0);
  ASSERT_EQ(ftruncate(fd, 4096), 0);
  close(fd);
  EXPECT_THROW(ShmChannel(ns, u"Open", nullptr, quick), ChannelError);

  ChannelOptions openOnly = quick;
  openOnly.create = false;
  EXPECT_THROW(ShmChannel(ns, u"Missing", nullptr, openOnly), ChannelError);
  // Empty, a slash, dots, and 46 characters, one more than a channel name may have.
  for (const std::u16string& bad :
       std::vector<std::u16string>{u"", u"a/b", u"..", std::u16string(46, u'x')}) {
    EXPECT_THROW(ShmChannel(ns, bad, nullptr, quick), ChannelError);
  }
  EXPECT_THROW(ShmChannel("a/b", u"C", nullptr, quick), ChannelError);
  // The segment of a channel is closed to everybody else.
  ShmChannel made(ns, u"Made", nullptr, quick);
  struct stat st {};
  const int made_fd = shm_open(made.segmentName().c_str(), O_RDONLY, 0);
  ASSERT_GE(made_fd, 0);
  ASSERT_EQ(fstat(made_fd, &st), 0);
  close(made_fd);
  // The low nine bits are the permissions; the rest of st_mode is the file type and special bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// What the router reports, as text.
struct Events : Kdl::Common::IpcListener {
  // Events are reported from other threads than the test's, so the log is guarded.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> log;

  void add(std::string e) {
    std::lock_guard lock(mutex);
    log.push_back(std::move(e));
    changed.notify_all();
  }
  void newPort(IpcPortId port) override { add("ready " + std::to_string(port)); }
  void receive(IpcPortId port, uint32_t type, const void*, size_t length) override {
    // Port, type and length, so "message 1 7 4" is type 7 with 4 bytes on port 1.
    add("message " + std::to_string(port) + " " + std::to_string(type) + " " +
        std::to_string(length));
  }
  void portClosed(IpcPortId port) override { add("closed " + std::to_string(port)); }
  bool waitFor(size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 20s, [&] { return log.size() >= count; });
  }
  std::vector<std::string> snapshot() {
    // Hands out a copy, which stays stable while further events arrive.
    std::lock_guard lock(mutex);
    return log;
  }
};

TEST_F(ChannelFixture, RouterGivesPortsAndCarriesMessagesBothWays) {
  // Declared outside the block so that it outlives the router reporting to it.
  Events events;
  {
    IpcRouter router(ns, events, quick);
    Inbox a, b;
    IpcClient first(ns, u"P1", std::ref(a), quick);
    IpcClient second(ns, u"P2", std::ref(b), quick);
    // Both ports must be reported before the send, or the order of the log would not be fixed.
    ASSERT_TRUE(events.waitFor(2));
    const uint32_t word = 44;
    second.send(7, &word, sizeof word);
    ASSERT_TRUE(events.waitFor(3));
    EXPECT_EQ(events.snapshot(), (std::vector<std::string>{"ready 0", "ready 1", "message 1 7 4"}));
    EXPECT_EQ(router.portNames(), (std::vector<std::u16string>{u"P1", u"P2"}));

    router.send(0, 2, &word, sizeof word, true);  // a reply: the client has taken it on return
    // No wait needed: the synchronous send returned after the inbox had the message.
    EXPECT_EQ(a.types(), std::vector<uint32_t>{2});
    EXPECT_TRUE(b.types().empty());

    // A client that connects again keeps its port, gets an emptied ring and the router's name.
    router.send(0, 0, &word, sizeof word, false);
    first.connect();
    // Three earlier events plus "closed 0" and "ready 0" from the reconnect, which the comparison
    // below picks out from index 3 on.
    ASSERT_TRUE(events.waitFor(5));
    const auto greeting = a.waitForControl();
    ASSERT_TRUE(greeting);
    EXPECT_TRUE(greeting->synchronous);
    EXPECT_EQ(greeting->type, 2u);
    EXPECT_EQ(greeting->payload, Kdl::Common::WideNamePayload(u"Instrument", 200));
    const auto log = events.snapshot();
    EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.end()),
              (std::vector<std::string>{"closed 0", "ready 0"}));
    EXPECT_EQ(router.portNames().size(), 2u);
  }
  // Router and clients are gone by now and must have left no segment name behind.
  EXPECT_TRUE(SegmentsOf(ns).empty());
}

TEST_F(ChannelFixture, RouterRefusesASeventhClientAndReportsAGoneOne) {
  Events events;
  IpcRouter router(ns, events, quick);
  std::vector<std::unique_ptr<IpcClient>> clients;
  // One client more than there are ports; the seventh is constructed without an error but gets no
  // port.
  for (int k = 0; k < 7; ++k) {
    clients.push_back(std::make_unique<IpcClient>(
        ns, u"C" + std::u16string(1, u'0' + k), [](const Ring::Message&) {}, quick));
  }
  // A bad name gets no port either.
  ShmChannel main(ns, u"MAIN_Instrument", nullptr, quick);
  const auto bad = Kdl::Common::WideNamePayload(u"../x");
  main.send(0, true, bad.data(), bad.size(), false);
  main.send(2, true, bad.data(), bad.size(), false);
  ASSERT_TRUE(events.waitFor(6));
  EXPECT_EQ(router.portNames().size(), 6u);

  // Ends this client's receiver, which the router finds out when it next waits for it.
  clients[2].reset();
  const uint32_t word = 1;
  // A synchronous send has to wait for the receiver, so it notices the loss after a slice of 10
  // ms.
  EXPECT_THROW(router.send(2, 2, &word, sizeof word, true), ChannelError);
  // From then on its sends fail at once, though its ring has room: a broadcast of many records
  // must not wait out a slice per record for a client that is gone.
  EXPECT_THROW(router.send(2, 0, &word, sizeof word, false), ChannelError);
  // Six ready events and the one closing; the second failed send adds no other.
  ASSERT_TRUE(events.waitFor(7));
  EXPECT_EQ(events.snapshot().back(), "closed 2");
  // The others are served.
  router.send(3, 0, &word, sizeof word, false);
  clients[3]->send(0, &word, sizeof word);
  ASSERT_TRUE(events.waitFor(8));
  EXPECT_EQ(events.snapshot().back(), "message 3 0 4");
}

}  // namespace

}  // namespace channel_test
}  // namespace
