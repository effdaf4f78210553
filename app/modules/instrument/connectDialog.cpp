/*
 * Derives the dialog's first page and its full state from the connection list and a link flag,
 * changing neither. The page is an argument of ConComputeDialog, so the same list can be worked
 * out again for another tab.
 */
#include "modules/instrument/connectDialog.h"

#include <QStringList>

#include "modules/instrument/connect.h"

namespace vdk {

int ConInitialPage(const Connection& con, bool connected) {
  if (!connected && !con.conWasConnected) return kPageDataset;
  // An empty selection, one that matches no LAN slot, or one equal to the USB entry ends on the
  // USB page.
  for (const QString& e : con.conLanEntry)
    if (!e.isEmpty() && e == con.conSelectedEntry && e != con.conUsbEntry) return kPageLan;
  return kPageUsb;
}

ConnectDialogState ConComputeDialog(const Connection& con, bool connected, int page) {
  ConnectDialogState s;
  if (connected) {
    s.captionId = 10083;
    s.connectEnabled = s.addEnabled = s.editEnabled = s.removeEnabled = false;
    s.disconnectEnabled = true;
    s.pagesEnabled = false;
  } else {
    s.addEnabled = con.ValidLanEntries() < kLanEntries;
  }
  s.entriesVisible = page != kPageDataset;
  s.connectButtonsVisible = page != kPageDataset;
  s.lanButtonsVisible = page == kPageLan;
  s.openVisible = page == kPageDataset;
  // The validity check has to come before the split, because parts[1] and parts[2] are read
  // without a size check.
  const auto addRow = [&](const QString& entry, const char* kind) {
    if (!IsValidConnectionEntry(entry)) return;
    const QStringList parts = entry.split(':');
    const bool chosen = entry == con.conSelectedEntry;
    s.rows.push_back(
        {parts[0], parts[1], parts[2],
         QString::fromLatin1(kind) + (chosen && connected ? "Connected" : "NotConnected"), chosen});
  };
  if (page == kPageLan)
    for (const QString& e : con.conLanEntry) addRow(e, "Lan");
  else if (page == kPageUsb)
    addRow(con.conUsbEntry, "Usb");
  return s;
}

}  // namespace vdk
