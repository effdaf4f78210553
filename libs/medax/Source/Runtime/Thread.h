// Events and threads of the runtime.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "Runtime/Base.h"

namespace Sys {

// An event that threads set, reset and wait for. Copies share the event; the last one closes it.
// A manual-reset event stays set until reset; an auto-reset one releases one waiter and resets.
class Event {
 public:
  Event(bool initialState, bool autoReset);
  virtual ~Event() = default;

  void set();
  void reset();
  // True when the event was set within the time (kInfinite, 0xFFFFFFFF, waits for ever; 0 polls).
  bool wait(uint32_t timeoutMs) const;

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled;
    bool autoReset;
  };
  std::shared_ptr<State> state_;
};

// A thread object with an abstract run operation. Threads are never killed: a derived class that
// loops checks stopRequested() and returns, and its destructor calls stopAndJoin() before its
// members go (the base destructor does so as a last resort, after the derived part is gone).
class Thread : public NonCopyable {
 public:
  Thread() = default;
  ~Thread() override;

  // Starts run() on a new thread. Raises std::logic_error "Error in Thread::Start: thread is
  // already running" while a previous run() has not returned. The priority is accepted and not
  // applied (threads here run at normal priority).
  void Start(int priority = 0);

  // True once started and until run() has returned.
  bool isRunning() const;
  // Waits until run() has returned (or the thread was never started). True when it has.
  bool waitFor(uint32_t timeoutMs) const;

  void requestStop() { stop_.store(true); }
  bool stopRequested() const { return stop_.load(); }
  // requestStop, then wait for run() to return.
  void stopAndJoin();

 protected:
  virtual void run() = 0;

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable ended;
    bool running = false;
  };
  void entry();

  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

}  // namespace Sys
