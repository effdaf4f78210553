// The service handshake on a connection of its own: wait for "OK", send "scpi", collect the
// lines up to the next "OK".
#pragma once

#include <optional>
#include <string>

#include "status.h"
#include "transport.h"

namespace kxscpi {

// A handshake that has not seen its "OK" after this many lines is given up.
inline constexpr int kMaxHandshakeLines = 1000;

struct HandshakeResult {
  Status status = kFailed;
  std::optional<std::string> text;  // each collected line after one blank
};

[[nodiscard]] HandshakeResult ServiceHandshake(Transport& transport, const std::string& address,
                                               uint16_t port, int32_t timeoutMs);

}  // namespace kxscpi
