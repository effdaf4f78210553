// The File menu's Open and Save As and what they share: opening a file by its extension (also
// for the command line and dropped files), saving a window by the extension of the chosen name,
// the remembered folder and name of the last file dialog, and small file-system helpers (name
// and folder checks, folder creation, file dates on the PC and on the instrument).
//
// The branches of other areas (pictures, sweep files, CSV and text, Touchstone, table editors)
// are hooks; one that is still empty tells the user that the command is not available yet.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vdk {

class Ini;
class InstrumentLink;
class Lang;
class Messages;
class Project;
class StatusBar;
class Windows;

// What opening does with a file of an extension.
enum class OpenAction : int16_t { Picture, SweepFile, Dataset, Csv, Text, TableEditor };
struct FileOpenEntry {
  int32_t textId;   // the extension's text
  const char* ext;  // the text as designed
  OpenAction action;
  int16_t modelType;  // table editor
};
// In the order of the tests; the first match wins.
std::span<const FileOpenEntry> FileOpenTable();

// When a save branch may be used.
enum class SaveAllowed : int16_t { Always, SweepFiles, Csv, Touchstone };
struct FileSaveEntry {
  int32_t textId;
  const char* ext;
  SaveAllowed allowed;
};
std::span<const FileSaveEntry> FileSaveTable();

// One file type of the save dialog: "description|*ext|".
struct SaveFilter {
  int32_t textId;
  QString description;
  QString ext;  // with its dot
};
// What the Save As dialog is shown with.
struct SaveDialogRequest {
  QString title;
  std::vector<SaveFilter> filters;
  int16_t filterIndex = 0;  // from 1; 0 none preselected
  QString folder;
  QString name;
  int32_t helpContext = 10021;
  // The filter text "description|*ext|..." of the helper library's dialog.
  QString filterText() const;
};

// Writes window `winId` into the file at `path`; false with the reason when it could not. The
// sweep-file and picture writers get the target and save it safely themselves; the text writers
// get the path of the save's temporary file.
using FileWriter = std::function<bool(const QString& path, int16_t winId, QString& reason)>;
// The reason of a writer that has already told the user why it failed: nothing more is shown.
inline const QString kFileFailureShown = QStringLiteral("\x01shown");

// A date number (days since 30 December 1899, the fraction the time of day) as a date-time, to
// the second.
QDateTime FileDateOfNumber(double date);

// False for an empty name and for a name with \ / : * ? " < > | or a comma.
bool FileIsValidName(const QString& name);
bool FileFolderExists(const QString& path);
// The folder `source` names, with the source's base name and `ext`.
QString FileMakeTargetPath(const QString& source, const QString& folder, const QString& ext);

class Files {
 public:
  Files(Messages& msg, const Lang& lang, Ini& ini, Windows& win, StatusBar& sb, const Project& prj,
        InstrumentLink& link);

  // ---- the branches of other areas --------------------------------------------------------------
  std::function<bool(const QString& path, const QString& ext)> openPicture;
  std::function<bool(const QString& path)> openSweepFile;
  std::function<bool(const QString& path)> openDataset;
  std::function<bool(const QString& path, bool tableEditor)> importCsv;
  std::function<bool(const QString& path)> importText;
  std::function<void(int16_t modelType, const QString& path)> openTableEditor;
  // Picture writers get the extension (".bmp", ".png", ".pcx", ".wmf") and the target.
  std::function<bool(const QString& path, int16_t winId, const QString& ext, QString& reason)>
      savePicture;
  // A picture file has been written in full under its name: the window is no longer modified
  // (and a picture-file window takes the file's name).
  std::function<void(const QString& path, int16_t winId)> pictureSaved;
  FileWriter saveSweepFile;
  FileWriter saveCsv;
  FileWriter saveText;
  FileWriter saveTouchstone;
  // Locks a file on the instrument.
  std::function<void(const QString& name, bool lock)> setInstrumentFileLock;
  // The dialogs: the chosen files (none on cancel), the chosen path ("" on cancel).
  std::function<QStringList(const QString& title, const QString& folder, const QString& name)>
      openDialog;
  std::function<QString(const SaveDialogRequest& request)> saveDialog;

  // The open dialog's file types: all the program opens, then each type.
  QStringList FileOpenFilters() const;

  // ---- commands --------------------------------------------------------------------------------
  void FileCmdOpen();
  void FileCmdSaveAs();

  // ---- operations ------------------------------------------------------------------------------
  // Opens one file by its extension; true when it opened. `first` starts a batch (the remembered
  // answer of the overwrite-oldest-window question is forgotten); after a No to that question the
  // rest of the batch is skipped.
  bool FileOpen(const QString& path, bool first, bool tableCsvEditor);
  bool FileIsOpenable(const QString& path, bool tablesAccepted) const;
  // Opens the dialog's files one after the other.
  void FileOpenFiles();
  // Saves the window into `path` by its extension through a temporary file beside it. False when
  // the extension is not allowed (10431) or the file could not be written (the reason shown);
  // the old file is then unchanged.
  bool FileSave(const QString& path, int16_t winId, bool sweepAllowed, bool csvAllowed,
                bool touchstoneAllowed);
  // The Save As dialog for a window until a file is written or the user cancels.
  bool FileSaveAs(int16_t winId);
  // The filters and preselection of the Save As dialog for a window.
  SaveDialogRequest FileSaveAsRequest(int16_t winId) const;
  void FileRememberPath(const QString& path);
  // True when a file can be made in the path's folder and an existing file may be replaced; the
  // target itself is not touched. Otherwise the reason is shown.
  bool FileIsWritable(const QString& path);
  // Creates the folder and every missing folder above it; a level that cannot be made gives
  // 10433 with its name and the system's reason (when `report`).
  bool FileCreateFolder(const QString& path, bool report);
  void FileKill(const QString& path);
  // Message `textId` with the file's name as its argument.
  void FileCheckPath(int32_t textId, const QString& path);
  void FileMsgWithNameAndNumber(int32_t textId, const QString& path, int16_t number);
  // Sets the file's modification time (local time) and, with `readOnly`, makes it read-only.
  void FileSetPcFileTime(const QString& path, double date, bool readOnly);
  // Sends the file's date and time to the instrument ("MMEM:FILE:DATE", "MMEM:FILE:TIME") and
  // locks it there when asked; a name that could end the quoted text sends nothing.
  void FileSetInstrumentFileTime(const QString& name, double date, bool lock);

  // The remembered file: folder (with its closing "/"), name and extension (lower case).
  QString FileLastFolder() const;
  QString FileLastName() const;
  // The extension of the remembered name, however it was remembered (a dialog, the command line,
  // the settings file).
  QString FileLastExt() const;
  // The file a save is writing while its writer runs.
  QString FileSaveTarget;

 private:
  enum class SaveOutcome { Saved, BadExtension, Failed };
  SaveOutcome save(const QString& path, int16_t winId, bool sweepAllowed, bool csvAllowed,
                   bool touchstoneAllowed);
  QString extText(int32_t textId, const char* ext) const;
  QString extOf(const QString& path) const;
  void notAvailable();

  Messages& msg_;
  const Lang& lang_;
  Ini& ini_;
  Windows& win_;
  StatusBar& sb_;
  const Project& prj_;
  InstrumentLink& link_;
};

}  // namespace vdk
