// Helpers of the message-call tests: requests from words, replies as hex, a recording transport.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ipc/ConnectionManager.h"
#include "ipc/Interface.h"

namespace ipc_test {

using Bytes = std::vector<unsigned char>;

// Words are copied in the machine's own byte order, so on a little-endian machine Words({1}) gives
// 01 00 00 00.
inline Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes out(words.size() * 4);
  size_t at = 0;
  for (uint32_t w : words) {
    std::memcpy(out.data() + at, &w, 4);
    at += 4;
  }
  return out;
}

// Appends the object's bytes as they lie in memory, padding included, so it suits only plain types
// without pointers. Bytes is a std type, so argument-dependent lookup does not search this
// namespace; callers need the using directive.
template <class T>
Bytes operator+(Bytes a, const T& value) {
  const auto* p = reinterpret_cast<const unsigned char*>(&value);
  a.insert(a.end(), p, p + sizeof value);
  return a;
}

inline Bytes Raw(std::initializer_list<unsigned char> bytes) {
  return Bytes(bytes);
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

// Calls the interface; the reply's bytes (also when the call raised).
inline Bytes Call(Kdl::Common::Interface& target, const Bytes& request,
                  std::string* error = nullptr) {
  Sys::InputMessage in(request.data(), request.size());
  Sys::OutputMessage out;
  try {
    target.call(in, out, nullptr);
  } catch (const std::exception& e) {
    // Without an error pointer the exception goes on to the test. With one, its text is stored and
    // whatever was written before the failure is returned.
    if (!error) throw;
    *error = e.what();
  }
  return out.bytes();
}

// Records what the connection manager sends.
class RecordingTransport : public Kdl::Common::IpcTransport {
 public:
  struct Sent {
    Kdl::Common::IpcPortId port;
    uint32_t type;
    Bytes payload;
    bool synchronous;
  };

  // Copies the payload, so the record stays valid after the caller's buffer is gone. With failing
  // set it throws before anything is recorded.
  void send(Kdl::Common::IpcPortId port, uint32_t type, const void* payload, size_t length,
            bool synchronous) override {
    std::lock_guard lock(mutex);
    if (failing) throw std::runtime_error("client gone");
    const auto* p = static_cast<const unsigned char*>(payload);
    sent.push_back({port, type, Bytes(p, p + length), synchronous});
  }
  void setBatching(Kdl::Common::IpcPortId port, bool on) override {
    std::lock_guard lock(mutex);
    batching.push_back({port, on});
  }

  // Empties the list as it returns it, so each call yields only what was sent since the previous
  // one.
  std::vector<Sent> take() {
    std::lock_guard lock(mutex);
    return std::exchange(sent, {});
  }

  std::mutex mutex;
  std::vector<Sent> sent;
  std::vector<std::pair<Kdl::Common::IpcPortId, bool>> batching;
  bool failing = false;
};

// A word that does not fit entirely within the bytes reads as 0, so a payload that is too short
// fails a comparison with a nonzero value instead of being read past its end.
inline uint32_t WordAt(const Bytes& b, size_t offset) {
  uint32_t v = 0;
  if (offset + 4 <= b.size()) std::memcpy(&v, b.data() + offset, 4);
  return v;
}

}  // namespace ipc_test
