#include "modules/instrument/link.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <optional>
#include <string>

#include "modules/shell/lib.h"

namespace vdk {

namespace {

// Runs a call into the link library; a library that is not bound (the start-up check failed)
// acts as no link.
template <class F>
void Call(F&& f) {
  try {
    f();
  } catch (const platform::BindError&) {
  }
}

std::optional<std::string> Bytes(const QString& text) {
  return platform::text::Utf16ToCp1252(text.toStdU16String());
}

}  // namespace

QString KxscpiLink::Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                            int32_t timeoutMs) {
  status = 1;
  const auto host = Bytes(address);
  if (!host) return {};
  QString answer;
  Call([&] {
    const platform::AutoStr r(
        libs_.kxscpi().api().scpiConnect(&status, mode, host->c_str(), port, timeoutMs));
    answer = QString::fromStdU16String(r.utf16());
  });
  return answer;
}

void KxscpiLink::Disconnect() {
  Call([&] { libs_.kxscpi().api().scpiDisconnect(); });
}

int16_t KxscpiLink::GetConnected() {
  int16_t connected = 1;
  Call([&] { connected = libs_.kxscpi().api().scpiGetConnected(); });
  return connected;
}

void KxscpiLink::Send(int16_t& status, const QString& command) {
  status = 1;
  const auto cmd = Bytes(command);
  if (!cmd) return;
  const char* text = cmd->c_str();
  Call([&] { libs_.kxscpi().api().scpiSend(&status, &text); });
}

void KxscpiLink::SetCurrentDirectory(int16_t& status, const QString& folder) {
  status = 1;
  const auto dir = Bytes(folder);
  if (!dir) return;
  const char* text = dir->c_str();
  Call([&] { libs_.kxscpi().api().scpiSetCurrentDirectory(&status, &text); });
}

}  // namespace vdk
