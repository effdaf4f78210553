// The POSIX socket implementation of the transport.
#pragma once

#include "transport.h"

namespace kxscpi {

class SocketTransport final : public Transport {
 public:
  SocketTransport() = default;
  ~SocketTransport() override;
  SocketTransport(const SocketTransport&) = delete;
  SocketTransport& operator=(const SocketTransport&) = delete;

  // Addresses longer than this are refused without an attempt.
  static constexpr size_t kMaxAddressLength = 127;

  [[nodiscard]] bool open(const std::string& address, uint16_t port, int32_t timeoutMs) override;
  void close() override;
  bool isOpen() const override { return fd_ >= 0; }
  bool peerGone() override;
  [[nodiscard]] Io send(const char* data, size_t n, std::chrono::milliseconds idle) override;
  [[nodiscard]] Io receive(char* buf, size_t cap, size_t& got, Deadline deadline) override;

 private:
  int fd_ = -1;
};

}  // namespace kxscpi
