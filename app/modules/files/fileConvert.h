// The destination of a file conversion (File > Convert Files and the older-generation
// conversion): the chosen source files, the destination folder and extension the destination
// dialog leaves, and the destination types every chosen source can be converted into.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace vdk {

class Files;
class Lang;
class Messages;
class Windows;

// What the destination dialog reads and leaves for its caller.
struct FileConvertState {
  // The source dialog's selection: one full path, or the folder and the names separated by NULs.
  QString FileConvertSources;
  // The destination folder (trimmed) and extension with its dot ("" for datasets and tables).
  QString FileConvertFolder;
  QString FileConvertExt;
};

// The selection's full paths: with NULs, each name after the first part joined to that folder;
// without, the selection itself.
QStringList FileSplitFileList(const QString& selection);
// The selection text of the chosen paths (they share one folder).
QString FileJoinSelection(const QStringList& paths);

struct FileConvertType {
  int32_t textId;
  QString text;
};
struct FileConvertChoice {
  std::vector<FileConvertType> types;  // in the order offered
  int32_t shownTextId = 0;             // the type shown at first (0: none offered)
  QString folder;                      // the sources' folder
};

// The types every source can be converted into (extensions compared in lower case) and the
// sources' folder.
FileConvertChoice FileConvertAllowedTypes(const Lang& lang, const QString& sources);
// The extension a destination type saves ("" for the dataset and table types).
QString FileConvertExtOf(const Lang& lang, int32_t typeTextId);

// Save of the destination dialog: the folder is tested and made without its surrounding blanks
// (10433 when it cannot be made, and false); then the trimmed folder and the type's extension
// are stored.
bool FileConvertSave(Files& files, const Lang& lang, FileConvertState& state,
                     const QString& folderText, int32_t typeTextId);

// File > Convert Files: each chosen file is opened and its window saved again in the chosen type
// in the destination folder (asking before a file is replaced), then closed. `openDialog` gives
// the chosen files, `destination` shows the destination dialog (true after Save).
void FileConvertFiles(Files& files, Windows& win, Messages& msg, FileConvertState& state,
                      const std::function<QStringList()>& openDialog,
                      const std::function<bool()>& destination);

}  // namespace vdk
