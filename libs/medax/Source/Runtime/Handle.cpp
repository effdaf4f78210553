#include "Runtime/Handle.h"

#include <map>

#include "Runtime/Format.h"

namespace Sys {

bool Mutex::wait(uint32_t timeoutMs) {
  if (timeoutMs == kInfinite) {
    mutex_.lock();
    return true;
  }
  return mutex_.try_lock_for(std::chrono::milliseconds(timeoutMs));
}

void Mutex::release() {
  mutex_.unlock();
}

namespace {

// Named objects of this process; an entry expires with the last handle to its object.
struct NamedObjects {
  std::mutex lock;
  std::map<std::u16string, std::weak_ptr<KernelObject>> byName;
};

NamedObjects& namedObjects() {
  static NamedObjects objects;
  return objects;
}

}  // namespace

SharedHandle CreateMutexHandle(const char16_t* name) {
  if (!name) return SharedHandle(std::make_shared<Mutex>());
  NamedObjects& named = namedObjects();
  std::lock_guard guard(named.lock);
  auto& slot = named.byName[std::u16string(name)];
  if (auto existing = slot.lock()) return SharedHandle(std::move(existing));
  auto created = std::make_shared<Mutex>();
  slot = created;
  // Drop entries whose objects are gone, so the table does not grow with every name ever used.
  for (auto it = named.byName.begin(); it != named.byName.end();)
    it = it->second.expired() ? named.byName.erase(it) : std::next(it);
  return SharedHandle(std::move(created));
}

SharedHandle CreateNamedMutexHandle(const std::string& name) {
  return CreateMutexHandle(ToWideString(name).data.get());
}

}  // namespace Sys
