// Threads and events: restarting, errors in run, stop flags, event kinds.

#include "Runtime/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "Runtime/Handle.h"

namespace {
namespace thread_test {

namespace {

// Runs until released (or asked to stop), then optionally throws.
class Worker : public Sys::Thread {
 public:
  explicit Worker(Sys::Event gate) : gate_(std::move(gate)) {}
  ~Worker() override { stopAndJoin(); }

  std::atomic<int> runs{0};
  std::atomic<bool> throwAtEnd{false};

 protected:
  void run() override {
    ++runs;
    while (!gate_.wait(10))
      if (stopRequested()) return;
    if (throwAtEnd) throw std::runtime_error("failure inside run");
  }

 private:
  Sys::Event gate_;
};

}  // namespace

TEST(Thread, RestartsOnlyAfterRunReturned) {
  Sys::Event gate(false, false);
  Worker w(gate);
  EXPECT_FALSE(w.isRunning());
  w.Start(0);
  EXPECT_TRUE(w.isRunning());
  try {
    w.Start(0);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Error in Thread::Start: thread is already running");
  }
  EXPECT_TRUE(w.isRunning());  // the running thread is not affected

  w.throwAtEnd = true;  // an error escaping run ends the thread quietly
  gate.set();
  ASSERT_TRUE(w.waitFor(Sys::kInfinite));
  EXPECT_FALSE(w.isRunning());

  w.Start(0);
  ASSERT_TRUE(w.waitFor(Sys::kInfinite));
  EXPECT_EQ(w.runs.load(), 2);
}

TEST(Thread, StopFlagEndsALoopingRun) {
  Sys::Event never(false, false);
  Worker w(never);
  w.Start(0);
  EXPECT_FALSE(w.waitFor(30));
  w.stopAndJoin();
  EXPECT_FALSE(w.isRunning());
}

TEST(Event, ManualAndAutoReset) {
  Sys::Event manual(false, false);
  EXPECT_FALSE(manual.wait(0));
  Sys::Event copy = manual;  // copies share the event
  copy.set();
  EXPECT_TRUE(manual.wait(0));
  EXPECT_TRUE(manual.wait(0));  // stays set
  manual.reset();
  EXPECT_FALSE(copy.wait(0));

  Sys::Event automatic(true, true);
  EXPECT_TRUE(automatic.wait(0));
  EXPECT_FALSE(automatic.wait(0));  // taken by the first wait

  // A manual-reset event releases every waiter.
  std::atomic<int> released{0};
  std::thread a([&] { released += manual.wait(Sys::kInfinite); });
  std::thread b([&] { released += manual.wait(Sys::kInfinite); });
  manual.set();
  a.join();
  b.join();
  EXPECT_EQ(released.load(), 2);
}

}  // namespace thread_test
}  // namespace
