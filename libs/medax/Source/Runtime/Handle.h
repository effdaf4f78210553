// Reference-counted handles to kernel objects. Here the objects are in-process: a named object
// is shared by every holder of its name within the process, and lives while any handle to it
// lives.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Sys {

// Waits without a time-out.
inline constexpr uint32_t kInfinite = 0xFFFFFFFF;

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// A mutex with the owner semantics of the instruments' system: the owning thread may take it
// again and must release it as often.
class Mutex final : public KernelObject {
 public:
  // True when taken within the time-out (kInfinite waits for ever).
  bool wait(uint32_t timeoutMs);
  void release();

 private:
  std::recursive_timed_mutex mutex_;
};

// Copies share the object; the last one released closes it. An empty handle holds nothing.
class SharedHandle {
 public:
  SharedHandle() = default;
  explicit SharedHandle(std::shared_ptr<KernelObject> object) : object_(std::move(object)) {}

  explicit operator bool() const { return object_ != nullptr; }
  KernelObject* get() const { return object_.get(); }
  // The object as a mutex, or null.
  Mutex* mutex() const { return dynamic_cast<Mutex*>(object_.get()); }
  void reset() { object_.reset(); }

 private:
  std::shared_ptr<KernelObject> object_;
};

// An unnamed mutex for a null name; for a name, the existing mutex of that name or a new one.
SharedHandle CreateMutexHandle(const char16_t* name);
// The same with an 8-bit (Windows-1252) name.
SharedHandle CreateNamedMutexHandle(const std::string& name);

}  // namespace Sys
