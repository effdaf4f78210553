#include "modules/shell/bound.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <QApplication>
#include <QCoreApplication>

#include "modules/shell/lib.h"
#include "modules/shell/services.h"

namespace vdk {

QString KxlngTextSource::getText(int32_t id) const {
  // The start-up check itself shows texts while it finds the text library missing: then every
  // text is "".
  {
    const std::scoped_lock lock(mutex_);
    if (const auto it = texts_.find(id); it != texts_.end()) return it->second;
  }
  try {
    const platform::AutoStr s(libs_.kxlng().api().LngGetStr(static_cast<uint32_t>(id), ""));
    QString text = QString::fromStdU16String(platform::text::Cp1252ToUtf16(s.bytes()));
    if (s.get()) {  // a text the library could not hand out is asked for again
      const std::scoped_lock lock(mutex_);
      texts_.emplace(id, text);
    }
    return text;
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

// The helper and link libraries are called only after the start-up check has bound them.

double KxgenSupport::GenMultiple(double value, double step) const {
  return libs_.kxgen().api().GenMultiple(value, step);
}

double KxgenSupport::GenStrToDate(const std::string& date, const std::string& time) const {
  return libs_.kxgen().api().GenStrToDate(date.c_str(), time.c_str());
}

void BindLinkLibrary(Libraries& libs, Neighbours& nb) {
  const KxscpiApi& link = libs.kxscpi().api();
  nb.scpiSendRecvCommand = [&link](const QString& command, int32_t timeoutMs,
                                   QString* reply) -> int16_t {
    // A command that the 8-bit code page cannot hold is not sent.
    const auto cmd = platform::text::Utf16ToCp1252(command.toStdU16String());
    if (!cmd) return 1;
    int16_t status = 1;
    const char* text = cmd->c_str();
    const platform::AutoStr r(link.scpiSendRecvCommand(&status, &text, timeoutMs));
    if (reply) *reply = QString::fromStdU16String(r.utf16());
    return status;
  };
  nb.scpiGetConnected = [&link]() -> int16_t { return link.scpiGetConnected(); };
  nb.scpiDisconnect = [&link] { link.scpiDisconnect(); };
}

namespace {

int32_t DoEvents() {
  QCoreApplication::processEvents();
  return 1;
}

// The widget under a screen point (its address), 0 when none.
uintptr_t WindowFromPoint(int32_t x, int32_t y) {
  return reinterpret_cast<uintptr_t>(QApplication::widgetAt(x, y));
}

}  // namespace

void InstallHelperHooks(Libraries& libs, SaveDialogHook saveDialog) {
  // The helper library pumps the program's events during long operations and finds the window
  // under a screen point through these (it keeps a copy).
  const GenUiHooks hooks = {&DoEvents, &WindowFromPoint, saveDialog};
  libs.kxgen().api().GenSetUiHooks(&hooks);
}

}  // namespace vdk
