// Helpers of the TV host tests: a host with its own container, requests from words, replies as
// hex.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "ipc/Interface.h"
#include "setups/tv/SetupHost.h"

namespace tv_host_test {

using Bytes = std::vector<unsigned char>;

struct TestHost : Kdl::Ta::Dvb::SetupHost {
  Kdl::Common::InterfaceContainer container;
  bool dvbt2 = false;
  bool accepting = false;  // switches through the selectable standard
  bool refusing = false;   // a switch raises
  Kdl::Common::InterfaceContainer& interfaceContainer() override { return container; }
  bool dvbt2HardwareFitted() const override { return dvbt2; }
  bool acceptSwitch(uint32_t) override {
    if (refusing) throw std::runtime_error("switch refused");
    return accepting;
  }
};

inline Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes out(words.size() * 4);
  size_t at = 0;
  for (uint32_t w : words) {
    std::memcpy(out.data() + at, &w, 4);
    at += 4;
  }
  return out;
}
inline Bytes Raw(std::initializer_list<unsigned char> bytes) {
  return Bytes(bytes);
}
inline Bytes Dbl(double v) {
  Bytes out(8);
  std::memcpy(out.data(), &v, 8);
  return out;
}
inline Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Calls the container; the reply's bytes, and the error text when the call raised.
inline Bytes Call(Kdl::Common::Interface& target, const Bytes& request,
                  std::string* error = nullptr) {
  Sys::InputMessage in(request.data(), request.size());
  Sys::OutputMessage out;
  try {
    target.call(in, out, nullptr);
  } catch (const std::exception& e) {
    if (!error) throw;
    *error = e.what();
  }
  return out.bytes();
}

}  // namespace tv_host_test
