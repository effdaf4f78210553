// A binary source over bytes in memory that reads ahead in blocks of `block` bytes as a file source
// does (0: no read-ahead, as a drop block is read; kInPlace: the bytes themselves are the block,
// as a span source reads them).
#pragma once

#include <cstddef>
#include <sstream>
#include <string>

#include "Serialization/Stream.h"

namespace medax_test {

inline constexpr size_t kInPlace = ~size_t{0};

struct HeldStream {
  explicit HeldStream(const std::string& bytes) : in(bytes) {}
  std::istringstream in;
};

template <class Tag>
class BytesSource : private HeldStream,
                    public Sys::Serialization::StreamSource<Sys::Serialization::Binary, Tag> {
 public:
  // `bytes` outlive the source.
  BytesSource(const std::string& bytes, size_t block)
      : HeldStream(bytes),
        Sys::Serialization::StreamSource<Sys::Serialization::Binary, Tag>(in, 0) {
    if (block == kInPlace)
      this->readInPlace(bytes);
    else if (block)
      this->readAhead(block);
  }
};

}  // namespace medax_test
