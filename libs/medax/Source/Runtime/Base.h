// Small base classes of the runtime.
#pragma once

namespace Sys {

// Objects that are neither copied nor assigned (data objects, threads, singletons).
class NonCopyable {
 public:
  NonCopyable() = default;
  virtual ~NonCopyable() = default;
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;
};

// Receives the class name of the derived object ("DOB" for data objects) and keeps nothing.
class InstanceTracked {
 public:
  explicit InstanceTracked(const char* /*className*/) {}
  virtual ~InstanceTracked() = default;
};

}  // namespace Sys
