// One lazily created instance per class for the whole process, destroyed at unload.
//
//   class TransactionManager : public Sys::Singleton<TransactionManager> {
//     friend class Sys::Singleton<TransactionManager>;
//     TransactionManager();
//   };
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "Runtime/Base.h"

namespace Sys {

template <class T>
class Singleton : public NonCopyable {
 public:
  // Never null. Safe from any thread: the instance is created once, under a mutex.
  static T* instance() {
    Record& r = record();
    if (r.created.load(std::memory_order_acquire)) return r.object.get();
    std::lock_guard guard(r.mutex);
    if (!r.created.load(std::memory_order_relaxed)) {
      r.object.reset(new T());
      r.created.store(true, std::memory_order_release);
    }
    return r.object.get();
  }

 private:
  struct Record {
    std::mutex mutex;
    std::unique_ptr<T> object;
    std::atomic<bool> created{false};
  };
  static Record& record() {
    static Record r;
    return r;
  }
};

}  // namespace Sys
