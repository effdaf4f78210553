// The instrument and files areas as the program composes them: the link, the timed wait, the
// connections, the dataset services and the file commands, wired into the shell's hooks and
// commands with their windows.
#pragma once

#include "forms/instrument/LinkWaitBox.h"
#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/instrument/combo.h"
#include "modules/instrument/connect.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/interval.h"
#include "modules/instrument/link.h"
#include "modules/instrument/multipleSweep.h"
#include "modules/instrument/transfer.h"
#include "modules/sweep/acquisition.h"
#include "modules/sweep/displaySweep.h"

namespace vdk {

class FmConnect;
class Workspace;

class InstrumentArea {
 public:
  explicit InstrumentArea(Workspace& shell);
  InstrumentArea(const InstrumentArea&) = delete;
  InstrumentArea& operator=(const InstrumentArea&) = delete;

  // The connection dialog as a command.
  void ShowConnectDialog();
  // What the connection dialog takes of the area: the Dataset page's PC list.
  void PrepareConnectDialog(FmConnect& dialog);
  // The dataset manager as a command.
  void ShowDatasetControl();
  // The table-file manager of a kind as a command.
  void ShowModelControl(int16_t type);
  // Shows the screenshot of the manager's PC list row `pcList.current` (the screen windows'
  // viewer); unset: not available yet.
  std::function<void(const FileList& pcList)> showScreenShot;

  Workspace& shell;
  QtWaitClock clock;
  // The busy state of every wait for the instrument.
  LinkWaitBox waitBox;
  Interval interval{clock};
  KxscpiLink link;
  MedaxDatasetLibrary medax;
  DatasetViewer viewer;
  DatasetControl datasets;
  // The current kind of file of the file managers and the editors, and the rules and folders the
  // table-file manager and the table editors share.
  ModelTypes model;
  ControlGeneral tables;
  Connection con;
  Files files;
  // The file managers' lists, transfers and folder combos.
  Transfers transfers;
  FolderCombos combos;
  // Display Sweep: the instrument's active dataset into a sweep window, in a run of the
  // repeated acquisition.
  WaitedActiveDataset activeDataset;
  RepeatedAcquisition ms;
  DisplaySweep displaySweep;
};

}  // namespace vdk
