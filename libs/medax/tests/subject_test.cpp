// Subjects and observers: who is called during a notification that changes the observer set,
// messages, and notifications from several threads.

#include "Runtime/Subject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {
namespace subject_test {

namespace {

struct Recorder : Sys::Observer {
  std::function<void(Sys::Subject&)> onUpdate;
  int calls = 0;
  void update(Sys::Subject& s) override {
    ++calls;
    if (onUpdate) onUpdate(s);
  }
};

struct MessageRecorder : Sys::MessageObserver {
  int plainCalls = 0;
  std::vector<uint32_t> messageTypes;
  void update(Sys::Subject&) override { ++plainCalls; }
  void update(Sys::Subject&, Sys::Message& m) override { messageTypes.push_back(m.type); }
};

// A message subject whose message observers the test may add.
struct TestMessageSubject : Sys::MessageSubject {
  using Sys::MessageSubject::attachMessageObserver;
  using Sys::MessageSubject::detachMessageObserver;
};

}  // namespace

TEST(Subject, ChangesToTheSetDuringANotification) {
  Sys::Subject subject;
  subject.notify();  // no observers: nothing happens

  // Observers are called in address order; take them from one array so the order is known.
  Recorder r[4];
  subject.attach(&r[0], 7);
  subject.attach(&r[0], 9);  // a second attach changes nothing but the link word
  EXPECT_EQ(r[0].links[0], 9u);
  subject.attach(&r[1], 0);
  subject.attach(&r[2], 0);
  r[0].onUpdate = [&](Sys::Subject& s) {
    s.detach(&r[2]);     // later in order: not called in this round
    s.attach(&r[3], 0);  // attached during the round: not called by it
  };
  r[1].onUpdate = [&](Sys::Subject& s) { s.detach(&r[1]); };  // detaching itself is fine

  subject.notify();
  EXPECT_EQ(r[0].calls, 1);
  EXPECT_EQ(r[1].calls, 1);
  EXPECT_EQ(r[2].calls, 0);
  EXPECT_EQ(r[3].calls, 0);

  r[0].onUpdate = nullptr;
  subject.notify();
  EXPECT_EQ(r[0].calls, 2);
  EXPECT_EQ(r[1].calls, 1);
  EXPECT_EQ(r[3].calls, 1);
}

TEST(Subject, AnObserverMayNotifyFromInsideUpdate) {
  Sys::Subject subject;
  Recorder r;
  r.onUpdate = [&](Sys::Subject& s) {
    if (r.calls < 3) s.notify();
  };
  subject.attach(&r, 0);
  subject.notify();
  EXPECT_EQ(r.calls, 3);
}

TEST(MessageSubject, PlainObserversGetNoMessageAndTheSenderIsStamped) {
  TestMessageSubject subject;
  Recorder plain;
  subject.attach(&plain, 0);

  Sys::Message message{42, nullptr};
  subject.notify(message);
  EXPECT_EQ(plain.calls, 1);
  EXPECT_EQ(message.sender, &subject);

  MessageRecorder m;
  subject.attachMessageObserver(&m);
  subject.notify(message);
  subject.notify();
  EXPECT_EQ(plain.calls, 3);
  EXPECT_EQ(m.messageTypes, std::vector<uint32_t>{42});
  EXPECT_EQ(m.plainCalls, 1);

  subject.detachMessageObserver(&m);
  subject.notify(message);
  EXPECT_EQ(m.messageTypes.size(), 1u);
}

TEST(Subject, ThreadsNotifyWhileOthersAttachAndDetach) {
  Sys::Subject subject;
  struct Counter : Sys::Observer {
    std::atomic<int> calls{0};
    void update(Sys::Subject&) override { ++calls; }
  };
  Counter stable;
  subject.attach(&stable, 0);
  constexpr int kRounds = 2000;
  // Detaching does not wait for a notification under way, so these outlive the threads.
  Counter transient[8];

  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&] {
      for (int k = 0; k < kRounds; ++k) subject.notify();
    });
  threads.emplace_back([&] {
    for (int k = 0; k < kRounds; ++k) {
      subject.attach(&transient[k % 8], 0);
      subject.detach(&transient[(k + 4) % 8]);
    }
    for (Counter& c : transient) subject.detach(&c);
  });
  for (auto& t : threads) t.join();
  EXPECT_EQ(stable.calls.load(), 2 * kRounds);
}

// A subject makes its observer set at the first attach: threads that attach to a fresh subject
// at once must all land in the one set.
TEST(Subject, FirstAttachesFromSeveralThreadsShareOneSet) {
  struct Counter : Sys::Observer {
    std::atomic<int> calls{0};
    void update(Sys::Subject&) override { ++calls; }
  };
  constexpr int kThreads = 4;
  for (int round = 0; round < 200; ++round) {
    Sys::Subject subject;
    Counter observers[kThreads];
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        ++ready;
        while (ready.load() < kThreads) {
        }
        subject.attach(&observers[t], 0);
      });
    for (auto& th : threads) th.join();
    subject.notify();
    for (const Counter& c : observers) ASSERT_EQ(c.calls.load(), 1) << "round " << round;
  }
}

TEST(Subject, WithoutObserversNothingIsCalledAndDetachIsHarmless) {
  Sys::Subject subject;
  Recorder never;
  subject.detach(&never);
  subject.notify();
  TestMessageSubject messages;
  MessageRecorder m;
  messages.detachMessageObserver(&m);
  Sys::Message message{7, nullptr};
  messages.notify(message);
  EXPECT_EQ(message.sender, &messages);
  EXPECT_EQ(never.calls, 0);
  EXPECT_TRUE(m.messageTypes.empty());
}

}  // namespace subject_test
}  // namespace
