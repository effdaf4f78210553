// What the table-file manager and the table editors share: the rules for table names and
// descriptions, the start folders of the current kind, the folder an editor saves into, opening a
// file in the editor of its kind, and rewriting a table file's stored name after a rename.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace vdk {

class DatasetControl;
class InstrumentLink;
class Lang;
class Libraries;
class Messages;
class ModelTypes;

// True when the text holds none of " ; ' and the comma (the delimiters of table CSV files).
bool HasNoForbiddenChars(const QString& text);
// 1 to 33 characters and a valid file name (none of \ / : * ? " < > | and the comma).
bool IsValidModelName(const QString& name);

// What the manager's buttons and frames show: everything but Download and Upload follows
// `enabled`; Download needs a selected instrument row, Upload at least one selected PC row.
struct CgControlState {
  bool close = true;
  bool help = true;
  bool whatsThis = true;
  bool download = false;
  bool upload = false;
  bool instrFrame = true;
  bool pcFrame = true;
};
CgControlState CgComputeControls(bool enabled, bool instrSelected, int pcSelected);

// The element of the manager's Edit button array that serves `type`'s editor (0 to 12); 13 for a
// kind without one (screenshots, wizard results, data logs) and any other value.
int GetBtPcEditNumber(int16_t type);
// The picture key of the manager's window icon for `type`; empty: the window keeps its own icon
// (datasets, wizard sets and wizard results).
QString CgWindowIconKey(int16_t type);

class ControlGeneral {
 public:
  ControlGeneral(ModelTypes& model, Messages& msg, const Lang& lang, InstrumentLink& link,
                 Libraries& libs, DatasetControl& datasets, int16_t projectType);

  // The editor of the current kind opens `path` (empty: a new table) and returns when it is
  // closed; the editors set this. Unset, the command is not available yet.
  std::function<void(const QString& path)> openModelEditor;

  // Shows 10455 or 10460 with the kind's name and returns false for a name that cannot be a
  // table's name.
  bool CgIsValidTableName(const QString& name);
  // The manager's start folders: the kind's PC folder (else the process's current folder)
  // becomes the current PC folder; the instrument goes to the kind's folder, else "\Public".
  void CgInitActiveFolder();
  // The folder an editor offers when it saves: the folder of `editorFile` when it names one,
  // else the kind's PC folder when it exists, else the process's current folder.
  QString CgGetSaveFolder(const QString& editorFile) const;
  void CgEditFile(const QString& path);
  // After a PC table file got a new name, the name stored inside it becomes `newName` through
  // the kind's table family. Stops at the first failing step; nothing is reported.
  void RenameModelFile(const QString& path, const QString& newName);

 private:
  ModelTypes& model_;
  Messages& msg_;
  const Lang& lang_;
  InstrumentLink& link_;
  Libraries& libs_;
  DatasetControl& datasets_;
  int16_t projectType_;
};

}  // namespace vdk
