/*
 * Connects the program's text, number and instrument link interfaces to the exports of the bound
 * libraries. The public methods pass their library to a template helper, which calls the export if
 * the Api type lists it and otherwise yields an empty or zero result. A BindError from a call ends
 * here: it becomes that same empty result, or status 1 for a command over the link.
 */
#include "modules/bound.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include "modules/lib.h"
#include "modules/services.h"

namespace vdk {

namespace {

// The export lists grow as the libraries do; each call is made once its export is listed.
template <class Api>
concept HasLngGetStr = requires(const Api& a) {
  a.LngGetStr;
};
template <class Api>
concept HasLngGetCtrlSize = requires(const Api& a) {
  a.LngGetCtrlSize;
};
template <class Api>
concept HasGenMultiple = requires(const Api& a) {
  a.GenMultiple;
};
template <class Api>
concept HasGenStrToDate = requires(const Api& a) {
  a.GenStrToDate;
};
template <class Api>
concept HasScpiSendRecv = requires(const Api& a) {
  a.scpiSendRecvCommand;
};
template <class Api>
concept HasScpiDisconnect = requires(const Api& a) {
  a.scpiDisconnect;
};

// The helpers are templates because `if constexpr` drops the untaken branch only when it depends
// on a template parameter; in a plain function a call to an unlisted export would not compile.
template <class Api>
QString LngText(platform::BoundLibrary<Api>& lib, int32_t id) {
  if constexpr (HasLngGetStr<Api>) {
    const platform::AutoStr s(
        static_cast<void*>(lib.api().LngGetStr(static_cast<uint32_t>(id), "")));
    return QString::fromStdU16String(platform::text::Cp1252ToUtf16(s.bytes()));
  } else {
    (void)lib;
    (void)id;
    return {};
  }
}

template <class Api>
int LngCtrlSize(platform::BoundLibrary<Api>& lib, int32_t id, int32_t out[4]) {
  if constexpr (HasLngGetCtrlSize<Api>) {
    // Only the low 16 bits of the result count: 0xFFFF0001 becomes 1.
    return static_cast<int>(
        lib.api().LngGetCtrlSize(static_cast<uint32_t>(id), &out[0], &out[1], &out[2], &out[3]) &
        0xFFFF);
  } else {
    (void)lib;
    (void)id;
    (void)out;
    return 0;
  }
}

template <class Api>
double Multiple(platform::BoundLibrary<Api>& lib, double value, double step) {
  if constexpr (HasGenMultiple<Api>) {
    return lib.api().GenMultiple(value, step);
  } else {
    (void)lib;
    (void)value;
    (void)step;
    return 0.0;
  }
}

template <class Api>
double StrToDate(platform::BoundLibrary<Api>& lib, const std::string& date,
                 const std::string& time) {
  if constexpr (HasGenStrToDate<Api>) {
    return lib.api().GenStrToDate(date.c_str(), time.c_str());
  } else {
    (void)lib;
    (void)date;
    (void)time;
    return 0.0;
  }
}

template <class Api>
void BindLink(platform::BoundLibrary<Api>& lib, Neighbours& nb) {
  if constexpr (HasScpiSendRecv<Api>) {
    // The callbacks hold the library by reference, so the Libraries object must outlive the
    // Neighbours that receive them.
    nb.scpiSendRecvCommand = [&lib](const QString& command, int32_t timeoutMs, QString* reply) {
      // Starts as a failure, so a call that leaves the status unwritten is not taken for a
      // success.
      int16_t status = 1;
      try {
        const auto cmd = platform::text::Utf16ToCp1252(command.toStdU16String());
        // A command that cannot be written in code page 1252 is not sent, and `reply` stays as it
        // was. The explicit int16_t keeps the lambda's return types equal, which its deduced
        // return type requires.
        if (!cmd) return int16_t{1};
        const char* text = cmd->c_str();
        const platform::AutoStr r(
            static_cast<void*>(lib.api().scpiSendRecvCommand(&status, &text, timeoutMs)));
        if (reply) *reply = QString::fromStdU16String(r.utf16());
      } catch (const platform::BindError&) {
        return int16_t{1};
      }
      return status;
    };
  }
  if constexpr (HasScpiDisconnect<Api>) {
    nb.scpiDisconnect = [&lib] {
      try {
        lib.api().scpiDisconnect();
      } catch (const platform::BindError&) {
      }
    };
  }
  (void)lib;
  (void)nb;
}

}  // namespace

QString KxlngTextSource::getText(int32_t id) const {
  try {
    return LngText(libs_.kxlng(), id);
  } catch (const platform::BindError&) {
    return {};
  }
}

int KxlngTextSource::getCtrlSize(int32_t id, int32_t out[4]) const {
  try {
    return LngCtrlSize(libs_.kxlng(), id, out);
  } catch (const platform::BindError&) {
    return 0;
  }
}

double KxgenSupport::GenMultiple(double value, double step) const {
  try {
    return Multiple(libs_.kxgen(), value, step);
  } catch (const platform::BindError&) {
    return 0.0;
  }
}

double KxgenSupport::GenStrToDate(const std::string& date, const std::string& time) const {
  try {
    return StrToDate(libs_.kxgen(), date, time);
  } catch (const platform::BindError&) {
    return 0.0;
  }
}

// A callback whose export is not listed is left as it was in `nb`.
void BindLinkLibrary(Libraries& libs, Neighbours& nb) {
  BindLink(libs.kxscpi(), nb);
}

}  // namespace vdk
