// Transactions and mediators: commit order, roll-back, failures inside a commit, the mediator
// queue, concurrent transactions, and what a destroyed setting or mediator leaves behind.

#include "Settings/Transaction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/Exception.h"
#include "Settings/Settings.h"

namespace {
namespace transaction_test {

using namespace Kdl::Common;

namespace {

TransactionManager& manager() {
  return *TransactionManager::instance();
}

using Log = std::vector<std::string>;

// A double setting that logs its range checks and notifications.
class LoggedSetting : public DoubleSetting, public Sys::Observer {
 public:
  LoggedSetting(Log& log, const char* name, bool rangeChecked, double value)
      : DoubleSetting(name, rangeChecked, true, value, 0.0, 10.0, Sys::Unit::dB), log_(log) {
    attach(this, 0);
  }
  void checkRange(int mode) override {
    log_.push_back(std::string(name) + " check " + std::to_string(mode));
    DoubleSetting::checkRange(mode);
  }
  void update(Sys::Subject&) override { log_.push_back(std::string(name) + " notified"); }

 private:
  Log& log_;
};

// A mediator whose body the test gives; it watches `inputs`.
class FnMediator : public Mediator {
 public:
  using Body = std::function<void(const SettingList&, int)>;
  FnMediator(std::vector<Setting*> inputs, Body body)
      : Mediator("Fn"), inputs_(std::move(inputs)), body_(std::move(body)) {
    for (Setting* s : inputs_) graph().addInput(s, this);
  }
  ~FnMediator() override {
    for (Setting* s : inputs_) graph().removeInput(s, this);
  }
  void mediate(const SettingList& changed, int mode) override {
    ++runs;
    lists.push_back(changed);
    body_(changed, mode);
  }

  int runs = 0;
  std::vector<SettingList> lists;

 private:
  std::vector<Setting*> inputs_;
  Body body_;
};

std::string names(const SettingList& list) {
  std::string out;
  for (Setting* s : list) out += s->name;
  return out;
}

class Transactions : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_FALSE(manager().isTransactionOpen());
    EXPECT_EQ(manager().pendingChangeCount(), 0u);
    EXPECT_EQ(manager().changedSettingCount(), 0u);
    EXPECT_EQ(manager().queuedMediatorCount(), 0u);
    EXPECT_EQ(manager().graph().inputCount(), 0u);
  }
};

}  // namespace

TEST_F(Transactions, RollbackRestoresEveryOldValueAndNotifiesNobody) {
  Log log;
  LoggedSetting s(log, "S", false, 1.0);
  WstringSetting text("T", false, true, u"old");
  BoolSetting flag("F", false, true, false);
  {
    Transaction t;
    s.set(2.0);
    s.set(3.0);
    text.assign(u"new");
    flag.set(true);
    flag.toggleUnlessLocked();
    flag.set(true);
    t.rollback();
  }
  EXPECT_EQ(s.getValue(), 1.0);
  EXPECT_EQ(text.getValue(), u"old");
  EXPECT_FALSE(flag.getValue());
  EXPECT_TRUE(log.empty());

  {
    Transaction t;
    s.set(2.0);
    s.set(3.0);
  }  // destroyed unfinished: rolled back
  EXPECT_EQ(s.getValue(), 1.0);

  {
    Transaction t;
    s.set(2.0);
    s.set(3.0);
    t.commit(0);
  }
  EXPECT_EQ(s.getValue(), 3.0);
  EXPECT_EQ(log, (Log{"S notified"}));  // once per commit
}

TEST_F(Transactions, CommitChecksThenMediatesThenClampsThenNotifies) {
  Log log;
  struct Group {
    explicit Group(Log& log)
        : a(log, "A", true, 1.0), b(log, "B", false, 1.0), c(log, "C", false, 1.0) {}
    LoggedSetting a, b, c;  // in address order
  } g(log);
  FnMediator m({&g.a}, [&](const SettingList& changed, int) {
    log.push_back("M " + names(changed));
    g.b.set(50.0);  // out of range: clamped after the mediators
  });
  FnMediator n({&g.b}, [&](const SettingList& changed, int) {
    log.push_back("N " + names(changed));
    g.c.set(2.0);
  });
  {
    Transaction t;
    g.a.set(20.0);  // clamped by its own range check
    t.commit(0);
  }
  EXPECT_EQ(
      log, (Log{"A check 0", "M A", "N B", "B check 0", "A notified", "B notified", "C notified"}));
  EXPECT_EQ(g.a.getValue(), 10.0);
  EXPECT_EQ(g.b.getValue(), 10.0);
  EXPECT_EQ(n.runs, 1);  // the clamp of B queued N again, which does not run

  // Mode 1: the range error undoes everything, the mediators' changes included.
  log.clear();
  {
    Transaction t;
    g.c.set(3.0);
    g.a.set(20.0);
    EXPECT_THROW(t.commit(1), RangeError);
  }
  EXPECT_EQ(log, (Log{"A check 1"}));
  EXPECT_EQ(g.a.getValue(), 10.0);
  EXPECT_EQ(g.c.getValue(), 2.0);
}

TEST_F(Transactions, AFailingMediatorAbortsTheCommit) {
  Log log;
  LoggedSetting a(log, "A", false, 1.0);
  LoggedSetting b(log, "B", false, 1.0);
  FnMediator first({&a}, [&](const SettingList&, int) { b.set(5.0); });
  FnMediator failing({&b}, [&](const SettingList&, int) {
    throw SettingConflict("Span does not fit the standard.", 3);
  });
  {
    Transaction t;
    a.set(2.0);
    try {
      t.commit(0);
      ADD_FAILURE() << "no error";
    } catch (const SettingConflict& e) {
      EXPECT_STREQ(e.what(), "Span does not fit the standard.");
    }
  }
  EXPECT_EQ(a.getValue(), 1.0);
  EXPECT_EQ(b.getValue(), 1.0);
  EXPECT_TRUE(log.empty());
  Transaction next;  // the manager is idle again
  next.commit(0);
}

TEST_F(Transactions, MediatorQueueOrderAndMerging) {
  Log log;
  LoggedSetting a(log, "A", false, 0.0);
  LoggedSetting b(log, "B", false, 0.0);
  LoggedSetting c(log, "C", false, 0.0);
  FnMediator both({&a, &b}, [](const SettingList&, int) {});
  FnMediator onA({&a}, [](const SettingList&, int) {});

  // A then B, then A again: one run with B, A; mediators run in the order they were first queued.
  {
    Transaction t;
    a.set(1.0);
    b.set(1.0);
    a.set(2.0);
    EXPECT_EQ(manager().queuedMediatorCount(), 2u);
    t.commit(0);
  }
  ASSERT_EQ(both.runs, 1);
  EXPECT_EQ(names(both.lists[0]), "BA");
  EXPECT_EQ(onA.runs, 1);

  // A mediator that writes what it watches runs once; a chain of mediators runs in one commit.
  FnMediator self({&c}, [&](const SettingList&, int) { c.setIfDifferent(c.getValue() + 1); });
  FnMediator chain({&b}, [&](const SettingList&, int) { c.set(5.0); });
  {
    Transaction t;
    b.set(3.0);  // -> both, chain -> self (through C)
    t.commit(0);
  }
  EXPECT_EQ(self.runs, 1);
  EXPECT_EQ(c.getValue(), 6.0);
  EXPECT_EQ(both.runs, 2);
  EXPECT_EQ(chain.runs, 1);

  EXPECT_FALSE(Mediator::wasChanged({}, &a));
  EXPECT_TRUE(Mediator::wasChanged({&b, &a}, &a));
}

TEST_F(Transactions, AMediatorCycleThatNeverSettlesIsStopped) {
  Log log;
  LoggedSetting a(log, "A", false, 0.0);
  LoggedSetting b(log, "B", false, 0.0);
  FnMediator ab({&a}, [&](const SettingList&, int) { b.set(b.getValue() + 1); });
  FnMediator ba({&b}, [&](const SettingList&, int) { a.set(a.getValue() + 1); });
  const size_t previous = manager().mediatorRunLimit();
  manager().setMediatorRunLimit(100);
  {
    Transaction t;
    a.set(1.0);
    try {
      t.commit(0);
      ADD_FAILURE() << "no error";
    } catch (const ExecutionError& e) {
      EXPECT_STREQ(e.what(), "Mediators did not settle after 100 runs.");
    }
  }
  manager().setMediatorRunLimit(previous);
  EXPECT_EQ(ab.runs + ba.runs, 100);
  EXPECT_EQ(a.getValue(), 0.0);
  EXPECT_EQ(b.getValue(), 0.0);
}

TEST_F(Transactions, OneTransactionAtATime) {
  DoubleSetting s("S", false, true, 0.0, 0.0, 10.0, Sys::Unit::None);
  {
    Transaction t;
    EXPECT_THROW(Transaction second, TransactionAlreadyInProgressError);
    s.set(1.0);  // the first one is still usable
    t.commit(0);
    EXPECT_THROW(t.commit(0), InvalidTransactionError);
    try {
      t.rollback();
    } catch (const InvalidTransactionError& e) {
      EXPECT_STREQ(e.what(), "Can not roll back an invalid Transaction.");
    }
  }
  EXPECT_EQ(s.getValue(), 1.0);

  // Another thread waits in its begin until the open transaction ends.
  auto t = std::make_unique<Transaction>();
  std::atomic<bool> began{false};
  std::thread other([&] {
    Transaction mine;
    began = true;
    s.set(2.0);
    mine.commit(0);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(began.load());
  t->commit(0);
  other.join();
  EXPECT_TRUE(began.load());
  EXPECT_EQ(s.getValue(), 2.0);
}

TEST_F(Transactions, HookAndListenersHearTheEnd) {
  struct Recorder : TransactionListener {
    Log log;
    void committed() override { log.push_back("committed"); }
    void rolledBack() override { log.push_back("rolled back"); }
  } listener, hook;
  manager().addListener(&listener);
  manager().setHook(&hook);
  {
    Transaction t;
    t.commit(0);  // no pending flag: the hook is not called
  }
  {
    Transaction t;
    manager().setRollbackHookPending();
    t.rollback();
  }
  {
    Transaction t;
    manager().setCommitHookPending();
    t.commit(0);
  }
  manager().removeListener(&listener);
  manager().setHook(nullptr);
  EXPECT_EQ(listener.log, (Log{"committed", "rolled back", "committed"}));
  EXPECT_EQ(hook.log, (Log{"rolled back", "committed"}));
}

TEST_F(Transactions, DestroyedSettingsAndMediatorsLeaveNothingBehind) {
  Log log;
  LoggedSetting kept(log, "K", false, 1.0);
  auto gone = std::make_unique<LoggedSetting>(log, "G", false, 1.0);
  auto watcher =
      std::make_unique<FnMediator>(SettingList{gone.get(), &kept}, [](const SettingList&, int) {});
  auto orphan = std::make_unique<FnMediator>(SettingList{&kept}, [](const SettingList&, int) {});
  {
    Transaction t;
    kept.set(2.0);
    gone->set(2.0);
    gone->set(3.0);
    EXPECT_EQ(manager().pendingChangeCount(), 3u);
    gone.reset();  // its records and its place in the queue go with it
    EXPECT_EQ(manager().pendingChangeCount(), 1u);
    EXPECT_EQ(manager().changedSettingCount(), 1u);
    orphan.reset();  // a destroyed mediator does not run
    EXPECT_EQ(manager().queuedMediatorCount(), 1u);
    t.rollback();
  }
  EXPECT_EQ(kept.getValue(), 1.0);
  watcher.reset();

  // Records submitted with no transaction open go with their setting as well.
  gone = std::make_unique<LoggedSetting>(log, "G", false, 1.0);
  gone->set(4.0);
  EXPECT_EQ(manager().pendingChangeCount(), 1u);
  gone.reset();
}

}  // namespace transaction_test
}  // namespace
