#include "setups/LoadingApplication.h"

#include <atomic>

namespace Kdl::SA {

namespace {

std::atomic<uint32_t> gLoadingApplication{0};

}  // namespace

uint32_t loadingApplicationNumber() {
  return gLoadingApplication.load();
}

LoadingApplicationScope::LoadingApplicationScope(uint32_t application)
    : previous_(gLoadingApplication.exchange(application)) {}

LoadingApplicationScope::~LoadingApplicationScope() {
  gLoadingApplication.store(previous_);
}

}  // namespace Kdl::SA
