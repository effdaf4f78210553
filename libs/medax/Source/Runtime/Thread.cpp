/*
 * Implements waitable events and restartable threads, both on a flag guarded by a mutex and paired
 * with a condition variable. Start marks the thread running before it launches entry, which calls
 * run, clears the mark and wakes those in waitFor. Stopping is cooperative: a request only sets a
 * flag that run has to check.
 */
#include "Runtime/Thread.h"

#include <chrono>
#include <stdexcept>

#include "Runtime/Handle.h"

namespace Sys {

Event::Event(bool initialState, bool autoReset) : state_(std::make_shared<State>()) {
  state_->signalled = initialState;
  state_->autoReset = autoReset;
}

void Event::set() {
  {
    std::lock_guard lock(state_->mutex);
    state_->signalled = true;
  }
  if (state_->autoReset)
    state_->changed.notify_one();
  else
    state_->changed.notify_all();
}

void Event::reset() {
  std::lock_guard lock(state_->mutex);
  state_->signalled = false;
}

bool Event::wait(uint32_t timeoutMs) const {
  std::unique_lock lock(state_->mutex);
  const auto isSet = [this] { return state_->signalled; };
  if (timeoutMs == kInfinite)
    state_->changed.wait(lock, isSet);
  else if (!state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
    return false;
  // Cleared under the same lock that saw it set, so one set releases a single waiter of an
  // auto-reset event.
  if (state_->autoReset) state_->signalled = false;
  return true;
}

Thread::~Thread() {
  stopAndJoin();
  if (thread_.joinable()) thread_.detach();  // destroyed from its own run()
}

void Thread::Start(int /*priority*/) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->running)
      throw std::logic_error("Error in Thread::Start: thread is already running");
    // Check and mark share one lock, so of two simultaneous Start calls one throws.
    state_->running = true;
  }
  // A finished thread stays joinable until joined, and assigning to a joinable std::thread would
  // terminate the program.
  if (thread_.joinable()) thread_.join();  // the previous run has returned
  stop_.store(false);
  try {
    thread_ = std::thread([this] { entry(); });
  } catch (...) {
    std::lock_guard lock(state_->mutex);
    // Without this rollback a failed launch would leave waitFor(kInfinite) waiting for ever.
    state_->running = false;
    throw;
  }
}

void Thread::entry() {
  try {
    run();
  } catch (...) {
    // An error that escapes run() ends the thread quietly.
  }
  {
    std::lock_guard lock(state_->mutex);
    state_->running = false;
  }
  state_->ended.notify_all();
}

bool Thread::isRunning() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

bool Thread::waitFor(uint32_t timeoutMs) const {
  std::unique_lock lock(state_->mutex);
  const auto ended = [this] { return !state_->running; };
  if (timeoutMs == kInfinite) {
    state_->ended.wait(lock, ended);
    return true;
  }
  return state_->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended);
}

void Thread::stopAndJoin() {
  requestStop();
  // A thread cannot join itself, so a call from inside run() only sets the stop flag.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace Sys
