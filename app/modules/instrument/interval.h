// A wait of a number of milliseconds that keeps the user interface alive: instead of sleeping it
// lets pending events run until the time has passed. Waits read one monotonic clock, which tests
// replace with a fake, so that no test sleeps.
#pragma once

#include <QTimer>
#include <cstdint>

namespace vdk {

// The time waits read and the event pump they run.
class WaitClock {
 public:
  virtual ~WaitClock() = default;
  // Milliseconds of a monotonic clock.
  virtual int64_t NowMs() const = 0;
  // Lets pending events run; may block until an event arrives or `maxMs` have passed.
  virtual void Pump(int32_t maxMs) = 0;
};

// The program's clock: a steady clock, and the event loop woken by a timer at the end.
class QtWaitClock : public WaitClock {
 public:
  int64_t NowMs() const override;
  void Pump(int32_t maxMs) override;

 private:
  QTimer wake_;
};

// The interval timer of the main window and the waits on it.
class Interval {
 public:
  // The longest step of a wait.
  static constexpr int32_t kMaxStepMs = 60000;

  explicit Interval(WaitClock& clock) : clock_(&clock) {}

  // Returns after at least `ms` milliseconds (0 or less: at once), in steps of at most 60000 ms,
  // with events running meanwhile. Each wait keeps its own end: a wait started by an event
  // handler during another one does not end the other's step.
  void IntWait(int32_t ms);
  // Starts the interval timer for `ms` (1 to 60000) unless it runs already.
  void IntStartTimer(int32_t ms);
  // True while the interval timer is not running (a timer whose time has come stops here).
  bool IntIsIdle();
  // The interval timer's tick: stops it.
  void IntTimerTick() { enabled_ = false; }

  WaitClock& clock() { return *clock_; }
  // Replaces the clock (tests of the composed program use a fake one).
  void setClock(WaitClock& clock) { clock_ = &clock; }

 private:
  WaitClock* clock_;
  bool enabled_ = false;
  int64_t due_ = 0;
};

}  // namespace vdk
