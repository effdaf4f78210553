/*
 * Keeps the list of instrument addresses and connects to the selected one. An entry is one text,
 * name:address:port, held in conLanEntry or conUsbEntry, with the chosen one repeated in
 * conSelectedEntry. RunConnecting drives an attempt through conHandleConnection, which closes any
 * live link, connects, and identifies the instrument from its reply. An instrument that does not
 * suit programType_ is disconnected again. conConnecting is true while an attempt runs and keeps
 * StartConnecting from beginning another.
 */
#include "modules/instrument/connect.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "modules/instrument/interval.h"
#include "modules/instrument/link.h"
#include "modules/shell/general.h"
#include "modules/shell/ini.h"
#include "modules/shell/lang.h"

namespace vdk {

namespace {

constexpr int32_t kConnectTimeoutMs = 5000;
constexpr int32_t kTextStart = 10086;      // "Start connecting to "
constexpr int32_t kTextError = 10087;      // "Connection error"
constexpr int32_t kTextConnected = 10088;  // "Successfully connected"
constexpr int32_t kTextCanceling = 10089;  // "Canceling connection."
constexpr int32_t kTextUnknown = 10107;    // "Could not connect to unknown instrument"
constexpr int32_t kTextRefused = 10108;    // "Could not connect to "

const QString kSection = QStringLiteral("connection");

// The identification table: model text, family, the build it is accepted in.
struct Model {
  int32_t textId;
  const char* model;
  // Must equal programType_ for the instrument to be accepted.
  int16_t family;
};
// The whole model text is compared, so "PLX4" does not match an instrument that answers "PLX4-N".
constexpr Model kModels[] = {{10094, "PLX4", 2}, {10095, "PLX4-N", 2}, {10096, "PLX8", 2},
                             {10097, "PLW3", 2}, {10098, "PLW6", 2},   {10101, "VDN", 3},
                             {10102, "VDN4", 3}, {10103, "VDN8", 3},   {10104, "VDK", 3},
                             {10105, "VDK4", 3}, {10106, "VDK8", 3},   {10099, "MQR4", 4},
                             {10100, "MQR8", 4}};
// Rows 4 and 5 are the compact spectrum analyzers, which this build does not serve.
bool IsCompactModel(int32_t textId) {
  return textId == 10097 || textId == 10098;
}

// A number part of an entry as a 16-bit integer (rounded half to even, as the conversion does);
// nothing when it is no number or does not fit.
std::optional<int32_t> ToInt16(const QString& part) {
  if (!general::GnlIsNumeric(part)) return std::nullopt;
  bool ok = false;
  const double v = QLocale::c().toDouble(part.trimmed(), &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double r = std::nearbyint(v);
  // Checked while still a double, because converting a value outside the integer's range is
  // undefined.
  if (r < -32768 || r > 32767) return std::nullopt;
  return static_cast<int32_t>(r);
}

// The port of a selection: a TCP port 0 to 65535 (the link takes it in 16 bits).
std::optional<uint16_t> ToPort(const QString& part) {
  if (!general::GnlIsNumeric(part)) return std::nullopt;
  bool ok = false;
  const double v = QLocale::c().toDouble(part.trimmed(), &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);
  if (r < 0 || r > 65535) return std::nullopt;
  return static_cast<uint16_t>(r);
}

// Nothing is escaped: a colon inside the name makes a fourth part, and IsValidConnectionEntry then
// refuses the entry.
QString Entry(const QString& name, const QString& address, const QString& port) {
  return name + ':' + address + ':' + port;
}

}  // namespace

bool IsValidConnectionEntry(const QString& entry) {
  const QStringList parts = entry.split(':');
  if (parts.size() != 3) return false;
  // Counts the parts that pass: four octets and the port must make exactly 5. An octet of 300 is
  // merely not counted, which leaves 4, while one of 40000 does not fit 16 bits and ends the test
  // at once.
  int count = 0;
  const QStringList octets = parts[1].split('.');
  if (octets.size() == 4)
    for (const QString& o : octets) {
      if (!general::GnlIsNumeric(o)) continue;
      const auto v = ToInt16(o);
      if (!v) return false;
      if (*v >= 0 && *v <= 255) ++count;
    }
  const QString& port = parts[2];
  // At most four characters, so 5025 passes and 50250 does not.
  if (general::GnlIsNumeric(port) && port.size() <= 4) {
    const auto v = ToInt16(port);
    if (!v) return false;
    if (*v >= 0 && *v <= 9999) ++count;
  }
  return count == 5;
}

Connection::Connection(InstrumentLink& link, const Lang& lang, Interval& interval,
                       int16_t programType)
    : link_(link), lang_(lang), interval_(interval), programType_(programType) {
  // The first slot holds the default entry until LoadConnectionSettings fills the list.
  conLanEntry[0] = kDefaultLanEntry;
}

bool Connection::AddConnectionEntry(const QString& name, const QString& address,
                                    const QString& port) {
  const QString entry = Entry(name, address, port);
  if (!IsValidConnectionEntry(entry)) return false;
  // Any slot without a valid entry counts as free, so a broken one is overwritten. False stands
  // for an invalid entry as well as for a full list.
  for (QString& slot : conLanEntry)
    if (!IsValidConnectionEntry(slot)) {
      slot = entry;
      conSelectedEntry = entry;
      return true;
    }
  return false;
}

bool Connection::ReplaceConnectionEntry(const QString& name, const QString& address,
                                        const QString& port) {
  const QString entry = Entry(name, address, port);
  if (!IsValidConnectionEntry(entry)) return false;
  // The slot to change is found by the full text of the selected entry, so this fails when the
  // selection is not in the LAN list.
  for (QString& slot : conLanEntry)
    if (slot == conSelectedEntry) {
      slot = entry;
      conSelectedEntry = entry;
      return true;
    }
  return false;
}

void Connection::RemoveConnectionEntry(const QString& name) {
  for (QString& slot : conLanEntry) {
    const QStringList parts = slot.split(':');
    // Clears every slot with this name, not just the first; conSelectedEntry is left as it is.
    if (parts.size() == 3 && parts[0] == name) slot.clear();
  }
  CompactConnectionList();
}

// Moves the valid entries to the front in their old order and drops the rest: A, empty, B becomes
// A, B, empty.
void Connection::CompactConnectionList() {
  std::array<QString, kLanEntries> kept;
  size_t n = 0;
  for (const QString& slot : conLanEntry)
    if (IsValidConnectionEntry(slot)) kept[n++] = slot;
  conLanEntry = kept;
}

bool Connection::IsConnectionNameFree(const QString& name) const {
  for (const QString& slot : conLanEntry) {
    const QStringList parts = slot.split(':');
    // Names are compared exactly, including case. A slot that does not have three parts blocks no
    // name.
    if (parts.size() == 3 && parts[0] == name) return false;
  }
  return true;
}

void Connection::NormalizeUsbEntry() {
  const bool family = programType_ >= 2 && programType_ <= 4;
  const QStringList parts = conUsbEntry.split(':');
  const QStringList def = kDefaultUsbEntry.split(':');
  // For program types 2 to 4 a broken entry gives way to the default; for other types it stays as
  // it is.
  if (parts.size() != 3 || (family && def.size() != 3)) {
    if (family) conUsbEntry = kDefaultUsbEntry;
    return;
  }
  // The address is fixed, so only the name and the port of a stored entry are kept.
  if (parts[1] != kDefaultUsbAddress) conUsbEntry = Entry(parts[0], kDefaultUsbAddress, parts[2]);
}

int Connection::ValidLanEntries() const {
  int n = 0;
  for (const QString& slot : conLanEntry)
    if (IsValidConnectionEntry(slot)) ++n;
  return n;
}

// Returns 0 when the entry was stored, otherwise the number of the text to show. An empty
// selection means a new entry; any other selection is the entry being edited.
int32_t Connection::ConnectionDialogOk(const QString& name, const QString& address,
                                       const QString& port) {
  constexpr int32_t kTextNameTaken = 10119;  // "The name of the Connection must be unique!"
  constexpr int32_t kTextInvalid = 10109;    // "Invalid IP Address."
  if (conSelectedEntry.isEmpty()) {
    if (!IsConnectionNameFree(name)) return kTextNameTaken;
    return AddConnectionEntry(name, address, port) ? 0 : kTextInvalid;
  }
  // An unchanged name is not checked, as it would collide with the entry being edited.
  if (name != conSelectedEntry.split(':').front() && !IsConnectionNameFree(name))
    return kTextNameTaken;
  return ReplaceConnectionEntry(name, address, port) ? 0 : kTextInvalid;
}

void Connection::LoadConnectionSettings(Ini& ini, const QString& iniFile) {
  conWasConnected = ini.IniReadBool(iniFile, kSection, "Connected", false);
  conLanEntry[0] = ini.IniReadText(iniFile, kSection, "ipAddressLan0", kDefaultLanEntry);
  for (int i = 1; i < kLanEntries; ++i)
    conLanEntry[static_cast<size_t>(i)] =
        ini.IniReadText(iniFile, kSection, QString("ipAddressLan%1").arg(i), QString());
  if (programType_ >= 2 && programType_ <= 4)
    conUsbEntry = ini.IniReadText(iniFile, kSection, "ipAddressUsb0", kDefaultUsbEntry);
  // Taken as stored; conHandleConnection checks it before anything is sent.
  conSelectedEntry = ini.IniReadText(iniFile, kSection, "ipAddressSelected", QString());
  // Runs after all slots are read, so an entry can end up in a lower slot than it was stored in.
  CompactConnectionList();
  NormalizeUsbEntry();
}

void Connection::SaveConnectionSettings(Ini& ini, const QString& iniFile) {
  // A failed write shows in the settings pass's commit.
  const bool connected = !conSelectedEntry.isEmpty() && link_.GetConnected() == 0;
  // GetConnected gives 0 for a live link. The flag comes back as conWasConnected at the next load.
  std::ignore = ini.IniWriteEntry(iniFile, kSection, "Connected", connected ? "1" : "0");
  for (int i = 0; i < kLanEntries; ++i)
    std::ignore = ini.IniWriteEntry(iniFile, kSection, QString("ipAddressLan%1").arg(i),
                                    conLanEntry[static_cast<size_t>(i)]);
  std::ignore = ini.IniWriteEntry(iniFile, kSection, "ipAddressUsb0", conUsbEntry);
  std::ignore = ini.IniWriteEntry(iniFile, kSection, "ipAddressSelected", conSelectedEntry);
}

void Connection::StartConnecting() {
  // A call that arrives while showConnecting is still running returns at once.
  if (conConnecting) return;
  conConnecting = true;
  if (showConnecting) showConnecting();
  conConnecting = false;
}

void Connection::AutoConnect(bool wasConnected) {
  if (wasConnected) StartConnecting();
  // Asked after the attempt, so the dialog appears both when connecting failed and when none was
  // tried. This relies on showConnecting returning only once the attempt is over.
  if (link_.GetConnected() != 0 && showConnectDialog) showConnectDialog();
}

double Connection::FirmwareNumber(const QString& field) {
  if (!general::GnlIsNumeric(field)) return 0;
  std::string text = field.trimmed().toStdString();
  // A decimal comma is accepted: "1,25" gives 1.25.
  for (char& c : text)
    if (c == ',') c = '.';
  const char* first = text.c_str();
  // std::from_chars takes a leading minus but no plus, so the plus is skipped.
  if (*first == '+') ++first;
  double v = 0;
  const auto [end, ec] = std::from_chars(first, text.c_str() + text.size(), v);
  if (ec != std::errc() || end == first || !std::isfinite(v)) return 0;
  return v;
}

// False means that the selection could not be used and no attempt was made. True means that the
// attempt ran its course, also when it failed, was cancelled or the instrument was refused; those
// texts are set here or by RunConnecting.
bool Connection::conHandleConnection(ConnectingView& view) {
  conConnecting = true;
  // Clears the flag on every way out, so that an early return cannot block later attempts.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{conConnecting};
  const QStringList parts = conSelectedEntry.split(':');
  // An empty or broken selection: nothing is sent, and no link stays open.
  const std::optional<uint16_t> port = parts.size() >= 3 ? ToPort(parts[2]) : std::nullopt;
  if (conSelectedEntry.isEmpty() || parts.size() < 3 || !port) {
    if (link_.GetConnected() == 0) link_.Disconnect();
    return false;
  }
  view.setStatus(lang_.LangGetStr(kTextStart) + parts[0]);
  view.pump();
  if (deleteRoute) deleteRoute(parts[1]);
  view.setDebug(QStringLiteral("route delete"));
  view.pump();
  interval_.IntWait(800);
  view.pump();

  // Nothing connects over a live link.
  if (link_.GetConnected() == 0) link_.Disconnect();
  // The instrument is waited for while the window runs on; its Cancel ends the wait (the link
  // is then closed, and the outcome shown is the cancel's).
  struct Reply {
    int16_t status = 1;
    QString text;
  };
  InstrumentLink& link = link_;
  // The job gets its own copies of address and port and does not depend on this method's local
  // variables.
  const QString address = parts[1];
  // Ports above 32767 turn negative but keep their 16 bits: 50000 becomes -15536.
  const auto portNumber = static_cast<int16_t>(*port);
  const std::optional<Reply> reply = LinkAwait(
      link,
      [&link, address, portNumber] {
        Reply r;
        r.text = link.Connect(r.status, 1, address, portNumber, kConnectTimeoutMs);
        return r;
      },
      [&view] { return view.cancelled(); }, true);
  // No reply means that the wait was cancelled. True keeps RunConnecting from showing the
  // connection error, and it then shows the cancel text.
  if (!reply) return true;
  const int16_t status = reply->status;
  const QString& answer = reply->text;
  if (status != 0) {
    view.setStatus(lang_.LangGetStr(kTextError));
    view.setDebug(QStringLiteral("SCPI connect not successful."));
    link_.Disconnect();
    return true;
  }
  view.setDebug(answer);
  // At most four fields; the fourth keeps any further commas.
  QStringList fields = answer.split(',');
  // "a,b,c,d,e" becomes the fields "a", "b", "c" and "d,e".
  if (fields.size() > 4) {
    const QString rest = fields.mid(3).join(',');
    fields = fields.mid(0, 3);
    fields << rest;
  }
  bool accepted = false;
  const bool makerMatches =
      fields.size() == 4 && (fields[0] == lang_.LangGetStrDef(10091, "NORVALIS") ||
                             fields[0] == lang_.LangGetStrDef(10090, "Norvalis"));
  if (makerMatches) {
    // Family, serial number and firmware version are set for every reply from this maker, even
    // when the model is refused below. A model that is not accepted leaves the family at 2.
    conFamily = 2;
    const QString model = fields[1].trimmed();
    for (const Model& m : kModels) {
      if (model != lang_.LangGetStrDef(m.textId, QLatin1String(m.model))) continue;
      // With program type 2, "VDN4" is refused because its family is 3, and "PLW3" because it is a
      // compact model, although its family fits.
      if (m.family == programType_ && !IsCompactModel(m.textId)) {
        accepted = true;
        conFamily = m.family;
      }
      // The first row with the model's text decides, accepted or not.
      break;
    }
    conSerialNumber = fields[2];
    conFirmwareVersion = FirmwareNumber(fields[3]);
  }
  if (accepted) {
    // Runs with the link open and the identification already stored, so the callback can use both.
    if (afterConnect) afterConnect();
    view.setStatus(lang_.LangGetStr(kTextConnected));
    return true;
  }
  link_.Disconnect();
  // With four fields the text names the maker and model that answered; with fewer there is nothing
  // reliable to name.
  view.setStatus(fields.size() == 4 ? lang_.LangGetStr(kTextRefused) + fields[0] + ' ' + fields[1]
                                    : lang_.LangGetStr(kTextUnknown));
  return true;
}

// Returns 1 after a cancel and 0 otherwise. As 0 also covers a failed attempt, a caller learns
// from the link whether it is connected.
int16_t Connection::RunConnecting(ConnectingView& view) {
  if (!conHandleConnection(view)) view.setStatus(lang_.LangGetStr(kTextError));
  view.pump();
  if (view.cancelled()) {
    view.setStatus(lang_.LangGetStr(kTextCanceling));
    view.setDebug(QString());
  }
  interval_.IntWait(view.cancelled() ? 1000 : 2000);
  // Asked again because the cancel can come during the wait above; the link is then closed even if
  // the connection had succeeded.
  if (view.cancelled()) {
    link_.Disconnect();
    return 1;
  }
  return 0;
}

}  // namespace vdk
