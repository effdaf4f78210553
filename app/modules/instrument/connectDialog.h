// The state of the connection dialog as plain data: its first page, the buttons' state, the
// caption and the rows of the entry list, computed from the connection list and the link state.
// The dialog applies it to its widgets.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace vdk {

class Connection;

inline constexpr int kPageUsb = 0, kPageLan = 1, kPageDataset = 2;

// The first page: LAN or USB (by the chosen entry) while connected or when the settings said
// connected; else the Dataset page.
int ConInitialPage(const Connection& con, bool connected);

struct ConnectionRow {
  QString name;
  QString address;
  QString port;
  QString icon;  // "LanConnected", "LanNotConnected", "UsbConnected", "UsbNotConnected"
  bool selected = false;
};

struct ConnectDialogState {
  int32_t captionId = 10074;  // "Instrument Connect"; 10083 "Instrument Disconnect"
  bool connectEnabled = true;
  bool disconnectEnabled = false;
  bool addEnabled = true;
  bool editEnabled = true;
  bool removeEnabled = true;
  bool pagesEnabled = true;  // the tab strip and the entry frame
  bool entriesVisible = true;
  bool connectButtonsVisible = true;
  bool lanButtonsVisible = false;  // Add, Edit, Remove
  bool openVisible = false;
  std::vector<ConnectionRow> rows;
};

ConnectDialogState ConComputeDialog(const Connection& con, bool connected, int page);

}  // namespace vdk
