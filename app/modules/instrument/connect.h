// The instrument connections: the stored list (nine LAN entries and one USB entry, each
// "name:address:port"), its validation and settings section, and the connect sequence that opens
// the link to the chosen entry, identifies the instrument and keeps the link only for an
// instrument of the family this program serves.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace vdk {

class Ini;
class InstrumentLink;
class Interval;
class Lang;

inline constexpr int kLanEntries = 9;
inline constexpr int16_t kDefaultPort = 5555;
inline const QString kDefaultLanAddress = QStringLiteral("192.168.0.1");
inline const QString kDefaultUsbAddress = QStringLiteral("172.16.10.10");
inline const QString kDefaultLanEntry = "Default:" + kDefaultLanAddress + ":5555";
inline const QString kDefaultUsbEntry = "USB (only 1 instance):" + kDefaultUsbAddress + ":5555";

// Four octets of 0 to 255 and a port of at most four digits (0 to 9999); the name is not looked at.
bool IsValidConnectionEntry(const QString& entry);

// What the connect sequence shows in its window, and the window's Cancel.
class ConnectingView {
 public:
  virtual ~ConnectingView() = default;
  virtual void setStatus(const QString& text) = 0;
  virtual void setDebug(const QString& text) = 0;
  // Lets pending events run (a click on Cancel among them).
  virtual void pump() = 0;
  virtual bool cancelled() const = 0;
};

class Connection {
 public:
  Connection(InstrumentLink& link, const Lang& lang, Interval& interval, int16_t programType);

  // ---- the list -------------------------------------------------------------------------------
  std::array<QString, kLanEntries> conLanEntry;
  QString conUsbEntry = kDefaultUsbEntry;
  // The entry to connect to or to edit ("" tells the entry dialog to add one).
  QString conSelectedEntry;
  // The settings said the link was up when they were last written.
  bool conWasConnected = false;

  // Stores a valid entry in the first free LAN slot and selects it; false when it is not valid or
  // all nine slots are taken.
  bool AddConnectionEntry(const QString& name, const QString& address, const QString& port);
  // Replaces the selected LAN entry; false when the entry is not valid or the selection is no LAN
  // entry.
  bool ReplaceConnectionEntry(const QString& name, const QString& address, const QString& port);
  void RemoveConnectionEntry(const QString& name);
  // Valid LAN entries to the front, in their order; the rest emptied.
  void CompactConnectionList();
  bool IsConnectionNameFree(const QString& name) const;
  // The USB entry always carries the default USB address; its name and port stay.
  void NormalizeUsbEntry();
  int ValidLanEntries() const;
  // The entry dialog's OK: adds (nothing selected) or replaces the selected entry. 0 when done,
  // else the message to show: 10119 a name another entry has, 10109 an invalid entry or a full
  // list.
  int32_t ConnectionDialogOk(const QString& name, const QString& address, const QString& port);
  void LoadConnectionSettings(Ini& ini, const QString& iniFile);
  // "Connected" is 1 when an entry is selected and the link is up.
  void SaveConnectionSettings(Ini& ini, const QString& iniFile);

  // ---- the connect sequence -------------------------------------------------------------------
  bool conConnecting = false;
  // The last identified instrument: family (2, 3, 4; 0 before any), serial number, firmware.
  int16_t conFamily = 0;
  QString conSerialNumber;
  double conFirmwareVersion = 0;

  // Removes a stale host route to the address; the platform's hook (nothing on Linux).
  std::function<void(const QString& address)> deleteRoute;
  // The connecting window, shown modally; the connection dialog.
  std::function<void()> showConnecting;
  std::function<void()> showConnectDialog;
  // Runs once the instrument is identified and accepted, before the window tells so.
  std::function<void()> afterConnect;

  // Shows the connecting window unless one runs already.
  void StartConnecting();
  // With the flag set, connects; then, unless the link is up, shows the connection dialog.
  void AutoConnect(bool wasConnected);
  // The sequence. Every outcome but an accepted instrument leaves the link closed. False for an
  // empty or broken selection (nothing is sent then).
  bool conHandleConnection(ConnectingView& view);
  // The connecting window's run: the sequence, its outcome shown for 2 s (1 s after Cancel), the
  // link closed after Cancel. The window's result: 0, or 1 after Cancel.
  int16_t RunConnecting(ConnectingView& view);

  // The firmware field as a number: "1.20" and "1,20" are 1.2 in any locale; 0 when it is no
  // number.
  static double FirmwareNumber(const QString& field);

 private:
  InstrumentLink& link_;
  const Lang& lang_;
  Interval& interval_;
  int16_t programType_;
};

}  // namespace vdk
