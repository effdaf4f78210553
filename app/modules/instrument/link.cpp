#include "modules/instrument/link.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <optional>
#include <string>

#include "modules/shell/lib.h"

namespace vdk {

namespace {

std::optional<std::string> Bytes(const QString& text) {
  return platform::text::Utf16ToCp1252(text.toStdU16String());
}

}  // namespace

QString KxscpiLink::Connect(int16_t& status, int16_t mode, const QString& address, int16_t port,
                            int32_t timeoutMs) {
  status = 1;
  const auto host = Bytes(address);
  if (!host) return {};
  const platform::AutoStr r(
      libs_.kxscpi().api().scpiConnect(&status, mode, host->c_str(), port, timeoutMs));
  return QString::fromStdU16String(r.utf16());
}

void KxscpiLink::Disconnect() {
  libs_.kxscpi().api().scpiDisconnect();
}

int16_t KxscpiLink::GetConnected() {
  return libs_.kxscpi().api().scpiGetConnected();
}

void KxscpiLink::Send(int16_t& status, const QString& command) {
  status = 1;
  const auto cmd = Bytes(command);
  if (!cmd) return;
  const char* text = cmd->c_str();
  libs_.kxscpi().api().scpiSend(&status, &text);
}

void KxscpiLink::SetCurrentDirectory(int16_t& status, const QString& folder) {
  status = 1;
  const auto dir = Bytes(folder);
  if (!dir) return;
  const char* text = dir->c_str();
  libs_.kxscpi().api().scpiSetCurrentDirectory(&status, &text);
}

}  // namespace vdk
