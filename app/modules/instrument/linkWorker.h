// The one thread that talks to the instrument: every call of the link library that may wait runs
// here, one after another in the order posted, so that the window thread never waits on the
// instrument and no two operations interleave their commands.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vdk {

class LinkWorker {
 public:
  LinkWorker();
  ~LinkWorker();
  LinkWorker(const LinkWorker&) = delete;
  LinkWorker& operator=(const LinkWorker&) = delete;

  // Queues `job` behind the ones posted before; `then` runs on the worker once the job no longer
  // counts as busy (it tells the poster). A job must own (or share) everything it writes: its
  // poster may have stopped waiting for it.
  void post(std::function<void()> job, std::function<void()> then = {});
  // True while a job runs or waits to run.
  bool busy() const { return pending_.load() > 0; }
  // True on the worker's own thread.
  bool onWorker() const { return std::this_thread::get_id() == thread_.get_id(); }
  // True on the thread of any link worker.
  static bool OnAnyWorker();
  // True while any worker runs a job or has one queued.
  static bool AnyBusy();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  struct Job {
    std::function<void()> run, then;
  };
  std::deque<Job> jobs_;
  std::atomic<int> pending_{0};
  bool ending_ = false;
  int process_;  // a child forked from this process has no worker thread
  std::thread thread_;
};

}  // namespace vdk
