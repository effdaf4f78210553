/*
 * Counts calls to VbLoad, reports that count, and adds two integers.
 */
#include "bind_example.h"

namespace {
int32_t loads = 0;
}

extern "C" {
void VbLoad() noexcept {
  ++loads;
}
int32_t ExampleAdd(int32_t a, int32_t b) noexcept {
  return a + b;
}
int32_t ExampleLoadCount() noexcept {
  return loads;
}
}
