#include "modules/instrument/interval.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <tuple>

namespace vdk {

int64_t QtWaitClock::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void QtWaitClock::Pump(int32_t maxMs) {
  // The timer only wakes the event loop; nothing is connected to it.
  wake_.setSingleShot(true);
  wake_.start(std::max(maxMs, 1));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake_.stop();
}

void Interval::IntWait(int32_t ms) {
  while (ms > 0) {
    const int32_t step = std::min(ms, kMaxStepMs);
    IntStartTimer(step);
    const int64_t due = clock_->NowMs() + step;
    for (int64_t now = clock_->NowMs(); now < due; now = clock_->NowMs())
      clock_->Pump(static_cast<int32_t>(due - now));
    std::ignore = IntIsIdle();  // a timer whose time has come stops
    ms -= step;
  }
}

void Interval::IntStartTimer(int32_t ms) {
  if (enabled_) return;
  enabled_ = true;
  due_ = clock_->NowMs() + std::clamp(ms, 1, kMaxStepMs);
}

bool Interval::IntIsIdle() {
  if (enabled_ && clock_->NowMs() >= due_) enabled_ = false;
  return !enabled_;
}

}  // namespace vdk
