// Older-generation dataset files built byte by byte from the documented layout: header fields,
// settings nodes, data blocks and trace blocks, each node and block with its checksum.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace vdk::plx3::fixture {

using Bytes = std::vector<uint8_t>;

// A node or block payload written at positions; it grows as needed (gaps are 0).
class Payload {
 public:
  Payload() = default;
  explicit Payload(size_t size) : b_(size, 0) {}
  Payload& byte(size_t pos, uint8_t v) {
    grow(pos + 1);
    b_[pos] = v;
    return *this;
  }
  Payload& i16(size_t pos, int16_t v) {
    byte(pos, static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    return byte(pos + 1, static_cast<uint8_t>(v & 0xFF));
  }
  Payload& i32(size_t pos, int32_t v) {
    for (size_t k = 0; k < 4; ++k)
      byte(pos + k, static_cast<uint8_t>(static_cast<uint32_t>(v) >> (24 - 8 * k)));
    return *this;
  }
  Payload& f64(size_t pos, double v) {
    const auto u = std::bit_cast<uint64_t>(v);
    for (size_t k = 0; k < 8; ++k) byte(pos + k, static_cast<uint8_t>(u >> (56 - 8 * k)));
    return *this;
  }
  Payload& f32(size_t pos, float v) { return i32(pos, std::bit_cast<int32_t>(v)); }
  // The text, then NULs up to n bytes.
  Payload& text(size_t pos, const std::string& t, size_t n) {
    grow(pos + n);
    for (size_t k = 0; k < n; ++k) b_[pos + k] = k < t.size() ? static_cast<uint8_t>(t[k]) : 0;
    return *this;
  }
  const Bytes& bytes() const { return b_; }
  operator const Bytes&() const { return b_; }

 private:
  void grow(size_t n) {
    if (b_.size() < n) b_.resize(n, 0);
  }
  Bytes b_;
};

inline uint8_t Sum(const Bytes& payload) {
  unsigned s = 0;
  for (uint8_t b : payload) s += b;
  return static_cast<uint8_t>(s & 0xFF);
}

// Code byte, big-endian length, payload, checksum.
inline Bytes Node(uint8_t code, const Bytes& payload, bool last = false) {
  Bytes out{static_cast<uint8_t>(last ? code | 0x80 : code),
            static_cast<uint8_t>(payload.size() >> 8), static_cast<uint8_t>(payload.size())};
  out.insert(out.end(), payload.begin(), payload.end());
  out.push_back(Sum(payload));
  return out;
}

// A block after its comma: ",", "#0", type, length, payload, checksum.
inline Bytes Block(uint8_t type, const Bytes& payload) {
  Bytes out{',', '#', '0'};
  const Bytes n = Node(type, payload);
  out.insert(out.end(), n.begin(), n.end());
  return out;
}

struct NodeSpec {
  uint8_t code;
  Bytes payload;
};

// One whole file.
struct Kxd {
  std::string name = "TEST.012";
  int version = 8;
  int stamp[6] = {2003, 4, 5, 10, 11, 12};
  char option = 'N';
  int mode = 1;
  int subMode = 0;
  std::string ident1 = "03";
  std::string ident2 = "123456";
  std::string ident3 = "KX-3";
  std::vector<NodeSpec> nodes;
  std::vector<Bytes> dataBlocks;   // each from Block()
  std::vector<Bytes> traceBlocks;  // each from Block()

  Kxd& node(uint8_t code, const Bytes& payload) {
    nodes.push_back({code, payload});
    return *this;
  }

  Bytes bytes() const {
    std::string h = "\"" + name + "\"," + std::to_string(version) + ",";
    for (int s : stamp) h += std::to_string(s) + ",";
    h += std::string("O") + option + "," + std::to_string(mode) + ",";
    if (version >= 8) h += std::to_string(subMode) + ",";
    if (version >= 7) h += "\"" + ident1 + "\",\"" + ident2 + "\",\"" + ident3 + "\",";
    Bytes out(h.begin(), h.end());
    out.push_back('#');
    out.push_back('0');
    // Without nodes the sequence still needs its last node.
    std::vector<NodeSpec> list = nodes;
    if (list.empty()) list.push_back({1, {}});
    for (size_t k = 0; k < list.size(); ++k) {
      const Bytes n = Node(list[k].code, list[k].payload, k + 1 == list.size());
      out.insert(out.end(), n.begin(), n.end());
    }
    for (const Bytes& b : dataBlocks) out.insert(out.end(), b.begin(), b.end());
    for (const Bytes& b : traceBlocks) out.insert(out.end(), b.begin(), b.end());
    return out;
  }
};

}  // namespace vdk::plx3::fixture
