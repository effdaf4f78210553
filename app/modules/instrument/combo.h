// The folder combos of the file panes: the PC's drives and the path of the current PC folder, and
// the path of the instrument's current folder, each as an indented chain of items; going up,
// opening a subfolder and choosing an item change the current folder.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vdk {

class DatasetControl;
class InstrumentLink;
class Messages;

struct ComboItem {
  QString key;
  QString text;
  QString image;  // "HardDrive", "Floppy", "NetDrive", "Cdrom", "OpenFolder", "ClosedFolder"
  int indent = 1;
};

// A combo's items; `expanded` once the whole chain is built ("1" in the tag).
struct FolderCombo {
  std::vector<ComboItem> items;
  bool expanded = false;
  int selected = -1;
  QString toolTip;
  int find(const QString& key) const;
};

// A PC "drive": the root folder and the mounted volumes.
struct PcDrive {
  QString root;  // "/" or the mount point
  QString name;  // the volume's name
  bool ready = true;
  QString image = QStringLiteral("HardDrive");
};
std::vector<PcDrive> PcMountedDrives();

bool CmbIsRootPath(const QString& path);

class FolderCombos {
 public:
  FolderCombos(InstrumentLink& link, Messages& msg, DatasetControl& datasets);

  // The drives (replaceable for tests).
  std::function<std::vector<PcDrive>()> drives = PcMountedDrives;

  void CmbPcInit(FolderCombo& c);
  void CmbPcExpand(FolderCombo& c);
  void CmbPcSelectCurrent(FolderCombo& c);
  void CmbPcFolderUp(FolderCombo& c);
  void CmbPcFolderOpen(FolderCombo& c, const QString& name);
  void CmbPcSelectItem(FolderCombo& c, int index);
  // True when the current PC folder is the root of its drive.
  bool CmbPcIsRoot() const;

  bool CmbInstrInit(FolderCombo& c);
  bool CmbInstrExpand(FolderCombo& c);
  void CmbInstrSelectCurrent(FolderCombo& c);
  bool CmbInstrFolderUp(FolderCombo& c);
  bool CmbInstrFolderOpen(FolderCombo& c, const QString& name);
  bool CmbInstrSelectItem(FolderCombo& c, int index);

 private:
  const PcDrive* driveOf(const std::vector<PcDrive>& all, const QString& path) const;
  QString driveText(const PcDrive& d) const;
  void select(FolderCombo& c, const QString& key, const QString& toolTip);

  InstrumentLink& link_;
  Messages& msg_;
  DatasetControl& datasets_;
};

}  // namespace vdk
