// Arbitrary ring and side-block contents, as another process may leave them: every slot is taken
// or dropped within its block, never read beyond it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ipc/RingLayout.h"

using namespace Kdl::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> ring(Ring::kRingSize);
  std::copy_n(data, std::min(size, ring.size()), ring.begin());
  for (uint32_t i = 0; i <= Ring::kSlotCount; ++i) (void)Ring::TakeSlot(ring.data());
  (void)Ring::PutSlot(ring.data(), 1, false, data, std::min<size_t>(size, Ring::kPayloadMax));

  std::vector<unsigned char> side(Ring::kSideSize);
  std::copy_n(data, std::min(size, side.size()), side.begin());
  (void)Ring::TakeSide(side.data());
  return 0;
}
