// The definite-length block state machine over arbitrary bytes in arbitrary splits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxscpi::BlockDecoder decoder;
  uint64_t seen = 0;
  const kxscpi::BlockDecoder::Sink sink = [&](const char*, size_t n) {
    seen += n;
    return true;
  };
  const auto* p = reinterpret_cast<const char*>(data);
  size_t pos = 0;
  while (pos < size && !decoder.done() && !decoder.failed()) {
    // The byte at the current position sets the piece size, 1 to 13: '#' is 35, 35 % 13 is 9, so
    // up to 10 bytes go in.
    const size_t piece = 1 + static_cast<uint8_t>(p[pos]) % 13;
    const size_t n = piece < size - pos ? piece : size - pos;
    const size_t taken = decoder.feed(p + pos, n, sink);
    if (taken > n) std::abort();
    // A short count is legal only once the decoder has finished or failed; otherwise it must take
    // the whole piece.
    if (taken < n && !decoder.done() && !decoder.failed()) std::abort();
    pos += taken;
    if (taken == 0) break;
  }
  // The sink accepts everything, so its total must match the decoder's own count.
  if (seen != decoder.received() || decoder.received() > decoder.length()) std::abort();
  if (decoder.done() && decoder.received() != decoder.length()) std::abort();
  return 0;
}
