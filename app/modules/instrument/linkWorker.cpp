#include "modules/instrument/linkWorker.h"

#include <unistd.h>

#include <utility>

namespace vdk {

namespace {

thread_local bool t_worker = false;
std::atomic<int> g_pending{0};

}  // namespace

bool LinkWorker::OnAnyWorker() {
  return t_worker;
}

bool LinkWorker::AnyBusy() {
  return g_pending.load() > 0;
}

LinkWorker::LinkWorker() : process_(getpid()), thread_([this] { run(); }) {}

LinkWorker::~LinkWorker() {
  {
    const std::scoped_lock lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  // The jobs queued still run: a disconnect posted last closes the link.
  thread_.join();
}

void LinkWorker::post(std::function<void()> job, std::function<void()> then) {
  ++pending_;
  ++g_pending;
  if (getpid() != process_) {
    // A forked child has no worker thread: the job runs in place.
    job();
    --pending_;
    --g_pending;
    if (then) then();
    return;
  }
  {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back({std::move(job), std::move(then)});
  }
  wake_.notify_one();
}

void LinkWorker::run() {
  t_worker = true;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // A job reports its own failures to its poster; it never throws out of here.
    job.run();
    --pending_;
    --g_pending;
    if (job.then) job.then();
  }
}

}  // namespace vdk
