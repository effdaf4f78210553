// What the dataset manager needs outside its form, and the services other parts share: the
// current PC folder, the dataset name rule, a unique name for a file without extension, locking
// the selected datasets on the PC and on the instrument, and opening a dataset file in a new
// sweep window.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "modules/instrument/controlGeneral.h"

namespace vdk {

class DatasetViewer;
class Ini;
class InstrumentLink;
class Lang;
class Libraries;
class Windows;

// A row of a file manager's list: a file (its name as key and text) or a folder (key "F" and
// its name, picture "ClosedFolder"), its picture and whether it is selected.
struct FileRow {
  QString key;
  QString text;
  QString icon;  // "File", "LockedFile", "PresetFile", "RestrictedFile" or "ClosedFolder"
  bool selected = false;
  QString date;     // column 1
  QString time;     // column 2
  QString sortKey;  // column 3: "+" and the name of a folder, "-" and the name of a file
  QDateTime stamp;  // the file's date and time
};

inline const QString kIconFile = QStringLiteral("File");
inline const QString kIconLockedFile = QStringLiteral("LockedFile");
inline const QString kIconFolder = QStringLiteral("ClosedFolder");

// A folder row: its key is "F" followed by its text.
bool TrIsFolderItem(const FileRow& row);
// A plain name of one folder entry, safe to join to its folder, on the PC and on the instrument:
// not empty, not "." or "..", no separator, no ':' and no control character.
bool TrIsPlainName(const QString& name);

// The dataset name rule: 5 to 27 characters, a valid model name, and ending in the dataset
// extension (`extension`, ".set", compared without regard to case).
bool FcIsValidDatasetName(const QString& name, const QString& extension);
// A name with a "." comes back unchanged; otherwise the name with ".000", ".001", ... the first
// for which neither a file nor a folder exists in `folder`.
QString MakeUniqueFileName(const QString& folder, const QString& name);
// Locks (read-only) or unlocks the selected dataset rows of a PC list in `folder`; only "File"
// rows are locked and "LockedFile" rows unlocked, folders and other pictures are left alone.
// Each row's picture then shows what the file system says.
void SetPcFilesLocked(const QString& folder, std::vector<FileRow>& rows, bool lock);

// The instrument's file locks ("SYST:SET:LOCK", "SYST:SET:UNLOCK", "SYST:SET:LOCK?").
struct InstrumentFileLocks {
  std::function<void(const QString& name, bool lock)> set;
  std::function<bool(const QString& name)> isLocked;
};
// The same walk on an instrument list; each row's picture shows what the instrument answers.
void SetInstrumentFilesLocked(std::vector<FileRow>& rows, bool lock,
                              const InstrumentFileLocks& locks);

// The dataset manager's transfer buttons: ">>" needs a selected instrument row, "<<" a selected
// PC row, "<< as active" exactly one (folder rows count too); ">> active as" is always on.
struct DsButtonState {
  bool download = false;
  bool upload = false;
  bool uploadActive = false;
  bool downloadActive = true;
};
DsButtonState DsComputeButtons(int instrSelected, int pcSelected);

class DatasetControl {
 public:
  DatasetControl(Ini& ini, const Lang& lang, InstrumentLink& link, Libraries& libs, Windows& win,
                 DatasetViewer& viewer);

  // The current PC folder of the file managers and the connection dialog.
  QString FcPcFolder;

  // The PC folder and the instrument's current folder from the settings: a missing PC folder
  // gives the process's current folder, a folder the instrument refuses "\Public".
  void FcInitActiveFolder();
  bool FcIsValidDatasetName(const QString& name) const;
  QString MakeUniqueFileName(const QString& name) const;
  // A PC file of the current folder; empty when the name would leave the folder.
  QString FcPcPath(const QString& key) const;
  // Opens a dataset file in a new sweep window; false (with the reader's message 10398) when
  // it cannot be read, and then no window is left.
  bool OpenDatasetFile(const QString& path);
  // OpenDatasetFile for a PC dataset the user displays (the connection dialog's Dataset page):
  // the new window is tiled in with Auto Tile on, as File > Open tiles it.
  bool DisplayDatasetFile(const QString& path);

 private:
  Ini& ini_;
  const Lang& lang_;
  InstrumentLink& link_;
  Libraries& libs_;
  Windows& win_;
  DatasetViewer& viewer_;
};

}  // namespace vdk
