#include "modules/shell/bound.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <QCoreApplication>

#include "modules/shell/lib.h"
#include "modules/shell/services.h"

namespace vdk {

QString KxlngTextSource::getText(int32_t id) const {
  try {
    const platform::AutoStr s(libs_.kxlng().api().LngGetStr(static_cast<uint32_t>(id), ""));
    return QString::fromStdU16String(platform::text::Cp1252ToUtf16(s.bytes()));
  } catch (const platform::BindError&) {
    return {};
  }
}

int KxlngTextSource::getCtrlSize(int32_t id, int32_t out[4]) const {
  try {
    return libs_.kxlng().api().LngGetCtrlSize(static_cast<uint32_t>(id), &out[0], &out[1], &out[2],
                                              &out[3]);
  } catch (const platform::BindError&) {
    return 0;
  }
}

double KxgenSupport::GenMultiple(double value, double step) const {
  try {
    return libs_.kxgen().api().GenMultiple(value, step);
  } catch (const platform::BindError&) {
    return 0.0;
  }
}

double KxgenSupport::GenStrToDate(const std::string& date, const std::string& time) const {
  try {
    return libs_.kxgen().api().GenStrToDate(date.c_str(), time.c_str());
  } catch (const platform::BindError&) {
    return 0.0;
  }
}

void BindLinkLibrary(Libraries& libs, Neighbours& nb) {
  nb.scpiSendRecvCommand = [&libs](const QString& command, int32_t timeoutMs,
                                   QString* reply) -> int16_t {
    // A command that the 8-bit code page cannot hold is not sent.
    const auto cmd = platform::text::Utf16ToCp1252(command.toStdU16String());
    if (!cmd) return 1;
    int16_t status = 1;
    try {
      const char* text = cmd->c_str();
      const platform::AutoStr r(libs.kxscpi().api().scpiSendRecvCommand(&status, &text, timeoutMs));
      if (reply) *reply = QString::fromStdU16String(r.utf16());
    } catch (const platform::BindError&) {
      return 1;
    }
    return status;
  };
  nb.scpiGetConnected = [&libs]() -> int16_t {
    try {
      return libs.kxscpi().api().scpiGetConnected();
    } catch (const platform::BindError&) {
      return 1;
    }
  };
  nb.scpiDisconnect = [&libs] {
    try {
      libs.kxscpi().api().scpiDisconnect();
    } catch (const platform::BindError&) {
    }
  };
}

namespace {

int32_t DoEvents() {
  QCoreApplication::processEvents();
  return 1;
}

}  // namespace

void InstallHelperHooks(Libraries& libs) {
  // The helper library pumps the program's events through this during long operations.
  static const GenUiHooks hooks = {&DoEvents, nullptr, nullptr};
  try {
    libs.kxgen().api().GenSetUiHooks(&hooks);
  } catch (const platform::BindError&) {
  }
}

}  // namespace vdk
