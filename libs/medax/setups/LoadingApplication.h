// The number of the application that the application switching is loading at the moment (0 when
// none): process-wide, set only through a LoadingApplicationScope for the length of a load.
// Groups that fix their items up after a read consult it.
//
//   {
//     LoadingApplicationScope loading(9);
//     LoadBytes(setup, bytes);           // loadingApplicationNumber() == 9 meanwhile
//   }                                    // back to what it was, also after an exception
#pragma once

#include <cstdint>

namespace Kdl::SA {

uint32_t loadingApplicationNumber();

class LoadingApplicationScope {
 public:
  explicit LoadingApplicationScope(uint32_t application);
  ~LoadingApplicationScope();
  LoadingApplicationScope(const LoadingApplicationScope&) = delete;
  LoadingApplicationScope& operator=(const LoadingApplicationScope&) = delete;

 private:
  uint32_t previous_;
};

}  // namespace Kdl::SA
