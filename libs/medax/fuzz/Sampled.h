// Which inputs a fuzz target also writes out: a sample chosen by the input's size and last byte,
// so that a finding reproduces from its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace medax_fuzz {

// One input in `oneIn`. Rewriting a whole dataset costs more than reading it, and the writers
// are reached well enough by a sample of the inputs, those that read whole and those that stopped
// half-way.
inline bool Sampled(const uint8_t* data, size_t size, size_t oneIn = 16) {
  const size_t last = size == 0 ? 0 : data[size - 1];
  return (size * 7 + last) % oneIn == 0;
}

inline bool Sampled(const std::string& bytes, size_t oneIn = 16) {
  return Sampled(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), oneIn);
}

}  // namespace medax_fuzz
